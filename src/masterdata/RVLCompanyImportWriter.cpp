#include "masterdata/RVLCompanyImportWriter.h"

#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"


#include <new>

RVLCompanyImportWriter::RVLCompanyImportWriter(RVLProject* project)
    : m_project(project)
{
}

bool RVLCompanyImportWriter::commit()
{
    RVLSqlTableModel* model = m_project ? m_project->modelCompany() : nullptr;
    if (!model)
        return false;

    m_outOfMemory = false;
    // Rows the model still holds unwritten go in with the import (a submit
    // reads the list again); otherwise the list is read again as after
    // opening the project. A failed import leaves them pending as they were.
    const bool pending = model->isDirty();
    const QList<RVLSqlTableModel::PendingRow> pendingRows = model->pendingRows();
    if (!m_project->beginTransaction()) {
        m_error = m_project->lastTransactionError();
        m_source = nullptr;
        m_project->rollbackTransaction();
        return false;
    }
    bool ok = false;
    try {
        const int firstPos = model->maxPos() + 1;
        ok = !m_source || m_project->insertCompanies(m_count, m_source, firstPos, m_error);
        // Written: what the source reads is not needed any more.
        m_source = nullptr;
        if (ok && !(pending ? model->submitAll(true) : model->select())) {
            m_error = model->lastError();
            ok = false;
        }
    } catch (const std::bad_alloc&) {
        m_source = nullptr;
        m_outOfMemory = true;
        ok = false;
    }
    if (!ok) {
        m_project->rollbackTransaction();
        model->putBackPendingRows(pendingRows);
        return false;
    }
    if (m_project->endTransaction())
        return true;
    // Written but not committed: the store has rolled back whatever SQLite
    // left of the transaction, and the list is read again as the file has
    // it, with the rows that were pending.
    m_error = m_project->lastTransactionError();
    model->putBackPendingRows(pendingRows);
    return false;
}

void RVLCompanyImportWriter::reportFailure(QWidget* parent, const QString& title, const QString& className,
                                           const QString& function, int line) const
{
    if (m_outOfMemory) {
        reportOutOfMemory(parent, title);
        return;
    }
    RVLShared::checkSqlError(m_error, className, function, line, parent);
    RVLMessage::warning(parent, title, tr("Es wurden keine Firmen importiert; die Firmenliste ist unverändert."));
}

void RVLCompanyImportWriter::reportOutOfMemory(QWidget* parent, const QString& title)
{
    RVLMessage::warning(parent, title,
                        tr("Für diesen Import reicht der Arbeitsspeicher nicht. Es wurden keine Firmen importiert; "
                           "die Firmenliste ist unverändert."));
}
