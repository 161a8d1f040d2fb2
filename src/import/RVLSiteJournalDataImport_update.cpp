// What the reconciliation steps of an update share: the question about a
// record gone on one side, the shared project models narrowed to one
// defect and set back afterwards, and the project's dates read.

#include "import/RVLSiteJournalDataImport.h"

#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlError>

bool RVLSiteJournalDataImport::askUpdateQuestion(ApplyToAllAnswer& answer, const QString& text,
                                                 const QString& checkBoxText, const QString& actionText)
{
    if (answer == AnswerYesToAll)
        return true;
    if (answer == AnswerNoToAll)
        return false;
    RVLShared::restoreCursor();
    QMessageBox box(mainWindowWidget());
    setUpBox(box, messageTitle, UpdateImportIcon, QMessageBox::Question, text);
    auto* forAll = new QCheckBox(checkBoxText);
    box.setCheckBox(forAll);
    QPushButton* action = box.addButton(actionText, QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(tr("Nein"), QMessageBox::RejectRole);
    box.setDefaultButton(no);
    RVLMessage::exec(box);
    RVLShared::setBusyCursor();
    // Only the action button says yes; Escape and closing the box say no.
    const bool yes = box.clickedButton() == action;
    if (forAll->isChecked())
        answer = yes ? AnswerYesToAll : AnswerNoToAll;
    return yes;
}

// --- shared project models narrowed to one defect -------------------------------------

RVLSiteJournalDataImport::FilterKeeper::FilterKeeper(RVLSiteJournalDataImport* engine, RVLSqlTableModel* model)
    : engine(engine)
    , model(model)
{
    if (!model)
        return;
    KeptFilter& kept = engine->keptFilters[model];
    if (kept.depth++ == 0)
        kept.filter = model->filter();
}

RVLSiteJournalDataImport::FilterKeeper::~FilterKeeper()
{
    if (!model)
        return;
    auto it = engine->keptFilters.find(model.data());
    if (it == engine->keptFilters.end() || --it->depth > 0)
        return;
    const QString filter = it->filter;
    engine->keptFilters.erase(it);
    if (model->filter() != filter) {
        model->setFilter(filter);
        model->select();
        model->fetch_all();
    }
}

bool RVLSiteJournalDataImport::narrowProjectModel(RVLSqlTableModel* model, const QString& filter)
{
    if (!model)
        return false;
    if (model->isDirty() && !submitProjectModel(model, tr("Die Änderungen des Projekts konnten nicht gespeichert "
                                                          "werden.")))
        return false;
    model->setFilter(filter);
    if (!model->select()) {
        failImport(tr("Das Projekt kann nicht gelesen werden."), model->lastError());
        return false;
    }
    model->fetch_all();
    return true;
}

// --- dates ---------------------------------------------------------------------------

// The project model gives a date as text in the user's format.
QDate RVLSiteJournalDataImport::projectDate(const QVariant& value)
{
    const QString text = value.toString();
    if (text.isEmpty())
        return QDate();
    auto parsed = parsedUserDates.constFind(text);
    if (parsed == parsedUserDates.constEnd())
        parsed = parsedUserDates.insert(text, RVLProject::string2Date(text));
    return parsed.value();
}

// A date as the model gives it, or as the table stores it.
QDate RVLSiteJournalDataImport::storedDate(const QVariant& value)
{
    if (value.type() == QVariant::Date)
        return value.toDate();
    const QDate date = QDate::fromString(value.toString(), Qt::ISODate);
    return date.isValid() ? date : projectDate(value);
}
