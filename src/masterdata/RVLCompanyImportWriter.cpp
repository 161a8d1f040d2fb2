#include "masterdata/RVLCompanyImportWriter.h"

#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QSqlQuery>

RVLCompanyImportWriter::RVLCompanyImportWriter(RVLProject* project)
    : m_project(project)
    , m_model(project ? project->modelCompany() : nullptr)
{
    if (!m_model)
        return;
    m_nextPos = m_model->maxPos() + 1;
    m_project->beginTransaction();
    m_open = true;
}

RVLCompanyImportWriter::~RVLCompanyImportWriter()
{
    rollback();
}

int RVLCompanyImportWriter::appendCompany()
{
    if (!m_open)
        return -1;
    const int row = m_project->appendCompany(QString(""), m_nextPos);
    if (row < 0) {
        m_error = m_model->lastError();
        rollback();
        return -1;
    }
    ++m_nextPos;
    return row;
}

bool RVLCompanyImportWriter::setText(int row, const QString& column, const QString& text)
{
    if (!m_open)
        return false;
    if (m_model->setData(row, column, text, Qt::EditRole))
        return true;
    m_error = m_model->lastError();
    rollback();
    return false;
}

bool RVLCompanyImportWriter::commit()
{
    if (!m_open)
        return false;
    if (!m_model->submitAll(true)) {
        m_error = m_model->lastError();
        rollback();
        return false;
    }
    m_open = false;
    if (m_project->endTransaction())
        return true;
    // The rows were written but not committed: whatever SQLite left of the
    // transaction goes, and the list is read again as the file has it.
    m_error = m_project->lastTransactionError();
    QSqlQuery(RVLProject::database()).exec("ROLLBACK TRANSACTION");
    m_model->select();
    m_model->fetch_all();
    return false;
}

void RVLCompanyImportWriter::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    m_project->rollbackTransaction();
    m_model->revertAll();
    m_model->select();
    m_model->fetch_all();
}

void RVLCompanyImportWriter::reportFailure(QWidget* parent, const QString& title, const QString& className,
                                           const QString& function, int line) const
{
    RVLShared::checkSqlError(m_error, className, function, line);
    RVLMessage::warning(parent, title, tr("Es wurden keine Firmen importiert; die Firmenliste ist unverändert."));
}
