// The dialog's state in table filter_state: written whole inside one
// exclusive transaction, read back into the controls and lists.
//
// The transaction is the dialog's own, sent beside the project's nesting
// counter; it is only begun while that counter stands at 0, and COMMIT or
// ROLLBACK are only sent after its own BEGIN went through. A failed COMMIT
// (a deferred constraint, a full disk) would leave the connection inside
// the transaction, so it is rolled back like every other failure.

#include "filter/RVLFilterDialog.h"

#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "ui_RVLFilterDialog.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>

namespace {

// Writes the dialog's settings to filter_state as key rows and reads them back into the controls
// and lists. Saving deletes all rows and inserts the present ones, so a missing row is how an
// unchecked box, or an entry not chosen, is stored. Each write helper returns false on its first
// error after reporting it, which stops the chain in saveFilterStates and leads to the rollback.
// Restoring sets the dates, then the buttons, then the list checks, and needs the list models to
// be filled already. A failed read counts as nothing stored and is not reported.
const char* const ClassName = "RVLFilterDialog";

// An invalid date is written as NULL, which storedDate reads as an invalid date again, so an empty
// field survives saving and restoring.
QVariant dateValue(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant(QVariant::Date);
}

} // namespace

// Not a key but the text in the value column of a checked button; restoreFilter accepts nothing
// else as checked.
const char* const RVLFilterDialog::Checked = "checked";
const char* const RVLFilterDialog::CreationDateFilterKey = "CreationDateFilter";
const char* const RVLFilterDialog::CreationDateFromKey = "CreationDateFrom";
const char* const RVLFilterDialog::CreationDateToKey = "CreationDateTo";
const char* const RVLFilterDialog::DeadlineFilterKey = "DeadlineFilter";
const char* const RVLFilterDialog::DeadlineDateKey = "DeadlineDate";
const char* const RVLFilterDialog::CompanyFilterKey = "CompanyFilter";
// The missing letter is part of the file format.
const char* const RVLFilterDialog::DefectsWithoutCompanyFilterKey = "DefectsWithouCompanyFilter";
const char* const RVLFilterDialog::CompanyListKey = "CompanyList";
const char* const RVLFilterDialog::TypeFilterKey = "TypeFilter";
const char* const RVLFilterDialog::TypeListKey = "TypeList";
const char* const RVLFilterDialog::RoomnameFilterKey = "RoomnameFilter";
const char* const RVLFilterDialog::RoomnameListKey = "RoomnameList";
const char* const RVLFilterDialog::RoombookNoFilterKey = "RoombookNoFilter";
const char* const RVLFilterDialog::RoombookNoListKey = "RoombookNoList";
const char* const RVLFilterDialog::PriorityFilterKey = "PriorityFilter";
const char* const RVLFilterDialog::PriorityListKey = "PriorityList";
const char* const RVLFilterDialog::StatusFilterKey = "StatusFilter";
const char* const RVLFilterDialog::StatusListKey = "StatusList";
const char* const RVLFilterDialog::ReductionKey = "ReductionKey";
const char* const RVLFilterDialog::WithReductionKey = "WithReductionKey";
const char* const RVLFilterDialog::WithoutReductionKey = "WithoutReductionKey";
const char* const RVLFilterDialog::SortByCreationDateKey = "SortByCreationDate";
const char* const RVLFilterDialog::SortByDeadlineKey = "SortByDeadline";
const char* const RVLFilterDialog::SortByCompanyKey = "SortByCompany";
const char* const RVLFilterDialog::SortAscKey = "SortAsc";
const char* const RVLFilterDialog::SortDescKey = "SortDesc";
const char* const RVLFilterDialog::PrintPhotosInListKey = "PrintPhotosInList";
const char* const RVLFilterDialog::PrintPhotosAsAnnexKey = "PrintPhotosAsAnnex";
const char* const RVLFilterDialog::PrintPlansAsAnnexKey = "PrintPlansAsAnnex";

// The line is passed in by callers that report for someone else, so the message points at the
// failing step.
void RVLFilterDialog::reportSqlError(const QSqlError& error, const char* function, int line)
{
    if (error.type() == QSqlError::NoError)
        return;
    // No box under the busy cursor; the caller's cursor comes back after it.
    const bool busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    // The cursor is only taken off when it really is the wait cursor, because a save may also run
    // without one. Putting it back afterwards keeps the count right for the caller, who still
    // restores it once.
    if (busy)
        RVLShared::restoreCursor();
    RVLShared::checkSqlError(error, ClassName, function, line, this);
    if (busy)
        RVLShared::setBusyCursor();
}

// Runs BEGIN, DELETE and COMMIT. The result must be checked each time, as the next step is only
// allowed after a success.
bool RVLFilterDialog::execTransactionStatement(const char* statement, int line)
{
    QSqlQuery query(RVLProject::database());
    if (query.exec(QLatin1String(statement)))
        return true;
    reportSqlError(query.lastError(), "saveFilterStates", line);
    return false;
}

QDate RVLFilterDialog::storedDate(const QString& key) const
{
    // The last valid one, should there be several rows.
    QDate stored;
    QSqlQuery query(RVLProject::database());
    // NULL dates and a failed query both leave the result invalid.
    query.prepare("SELECT date FROM filter_state WHERE key=:key");
    query.bindValue(":key", key);
    if (query.exec()) {
        while (query.next()) {
            const QDate date = query.value(0).toDate();
            if (date.isValid())
                stored = date;
        }
    }
    return stored;
}

QDate RVLFilterDialog::dateToStore(RVLDateEdit* edit, const QString& key) const
{
    // A field switched off is not read: a text left in it that is no date
    // asks for no warning once the dialog is gone, and the date stored for
    // it before stays.
    if (!edit->isEnabled() && edit->holdsNoDate())
        return storedDate(key);
    // This date may itself be invalid and is then stored as NULL, replacing the former one.
    return edit->date();
}

// A plain INSERT that replaces nothing: without the DELETE before it, each save would add another
// row for the same key.
bool RVLFilterDialog::saveDate(const QString& key, const QDate& date)
{
    QSqlQuery query(RVLProject::database());
    query.prepare("INSERT INTO filter_state (key, date) VALUES (:key, :date)");
    query.bindValue(":key", key);
    query.bindValue(":date", dateValue(date));
    if (query.exec())
        return true;
    reportSqlError(query.lastError(), "saveFilterStates", __LINE__);
    return false;
}

// One row per id under the same key: ids 3 and 7 of the company list become two CompanyList rows.
// An empty list writes nothing and counts as success.
bool RVLFilterDialog::saveFilterIdSelection(const QString& key, const QList<int>& ids)
{
    QSqlQuery query(RVLProject::database());
    query.prepare("INSERT INTO filter_state (key, value) VALUES (:key, :value)");
    // The statement is prepared once and only bound anew for each id.
    for (int id : ids) {
        query.bindValue(":key", key);
        query.bindValue(":value", id);
        if (!query.exec()) {
            reportSqlError(query.lastError(), "saveFilterStates", __LINE__);
            return false;
        }
    }
    return true;
}

// Called for checked buttons only; there is no row that says unchecked.
bool RVLFilterDialog::saveSelectedFilter(const QString& key)
{
    QSqlQuery query(RVLProject::database());
    query.prepare("INSERT INTO filter_state (key, value) VALUES (:key, :value)");
    query.bindValue(":key", key);
    query.bindValue(":value", QString::fromLatin1(Checked));
    if (query.exec())
        return true;
    reportSqlError(query.lastError(), "saveSelectedFilter", __LINE__);
    return false;
}

// One row per text, so a text may contain commas or any other separator and needs no escaping.
bool RVLFilterDialog::saveFilterListSelection(const QString& key, const QStringList& texts)
{
    QSqlQuery query(RVLProject::database());
    query.prepare("INSERT INTO filter_state (key, value) VALUES (:key, :value)");
    for (const QString& text : texts) {
        query.bindValue(":key", key);
        query.bindValue(":value", text);
        if (!query.exec()) {
            reportSqlError(query.lastError(), "saveFilterListSelection", __LINE__);
            return false;
        }
    }
    return true;
}

// Every check box and radio button with its key, in the order of saving
// and restoring. Of a radio group (1 sort key, 2 direction) only the
// checked member is saved.
QList<RVLFilterDialog::Option> RVLFilterDialog::options() const
{
    // Group 0 means the button is saved on its own. The two reduction buttons are in group 0 as
    // well, so each is stored by its own state. cbReduction stands before them so that their
    // enabled state is settled by the time they are restored.
    return {{ui->cbCreationDate, CreationDateFilterKey, 0},
            {ui->cbDeadline, DeadlineFilterKey, 0},
            {ui->cbCompany, CompanyFilterKey, 0},
            {ui->cbDefectsWithoutCompany, DefectsWithoutCompanyFilterKey, 0},
            {ui->cbType, TypeFilterKey, 0},
            {ui->cbRoomname, RoomnameFilterKey, 0},
            {ui->cbRoombookNo, RoombookNoFilterKey, 0},
            {ui->cbPriority, PriorityFilterKey, 0},
            {ui->cbStatus, StatusFilterKey, 0},
            {ui->cbReduction, ReductionKey, 0},
            {ui->rbWithReduction, WithReductionKey, 0},
            {ui->rbWithoutReduction, WithoutReductionKey, 0},
            {ui->rbSortByCreationDate, SortByCreationDateKey, 1},
            {ui->rbSortByDeadline, SortByDeadlineKey, 1},
            {ui->rbSortByCompany, SortByCompanyKey, 1},
            {ui->rbSortAsc, SortAscKey, 2},
            {ui->rbSortDesc, SortDescKey, 2},
            {ui->cbPrintPhotosInList, PrintPhotosInListKey, 0},
            {ui->cbPrintPhotosAsAnnex, PrintPhotosAsAnnexKey, 0},
            {ui->cbPrintPlansAsAnnex, PrintPlansAsAnnexKey, 0}};
}

bool RVLFilterDialog::saveSelectedFilters()
{
    // Holds the radio groups that already have their row. With sorting by deadline checked, that
    // button is written and group 1 noted, so no second sort key can follow. Group 0 is never
    // added and so never holds a button back.
    QList<int> groupsWritten;
    for (const Option& option : options()) {
        if (!option.button->isChecked() || groupsWritten.contains(option.group))
            continue;
        if (!saveSelectedFilter(QLatin1String(option.key)))
            return false;
        if (option.group != 0)
            groupsWritten.append(option.group);
    }
    return true;
}

void RVLFilterDialog::saveFilterStates()
{
    // The assertion is checked in debug builds only. In a release build a BEGIN inside an open
    // transaction is refused by SQLite and the save ends there with a message.
    Q_ASSERT(!project || project->transactionDepth() == 0);
    QElapsedTimer timer;
    timer.start();
    // When BEGIN fails, for instance because another connection holds a lock, there is nothing of
    // this dialog's to roll back, hence the plain return.
    if (!execTransactionStatement("BEGIN EXCLUSIVE TRANSACTION", __LINE__))
        return;

    // The three dates have to be fetched before the DELETE: dateToStore may read the old row,
    // which is gone afterwards.
    const QDate from = dateToStore(ui->deCreationDateFrom, QLatin1String(CreationDateFromKey));
    const QDate to = dateToStore(ui->deCreationDateTo, QLatin1String(CreationDateToKey));
    const QDate deadline = dateToStore(ui->deDeadline, QLatin1String(DeadlineDateKey));
    // The chain stops at the first failure, so at most one error is reported and no further insert
    // is tried. COMMIT below is sent only when all of it succeeded.
    const bool written = execTransactionStatement("DELETE FROM filter_state", __LINE__)
        && saveDate(QLatin1String(CreationDateFromKey), from) && saveDate(QLatin1String(CreationDateToKey), to)
        && saveDate(QLatin1String(DeadlineDateKey), deadline)
        && saveSelectedFilters()
        && saveFilterIdSelection(QLatin1String(CompanyListKey), getSelectedCompanies())
        && saveFilterIdSelection(QLatin1String(StatusListKey), getSelectedStatus())
        && saveFilterListSelection(QLatin1String(TypeListKey), getSelectedTypes())
        && saveFilterListSelection(QLatin1String(RoomnameListKey), getSelectedRoomNames())
        && saveFilterListSelection(QLatin1String(RoombookNoListKey), getSelectedRoomBookNos())
        && saveFilterListSelection(QLatin1String(PriorityListKey), getSelectedPriorities());

    if (written && execTransactionStatement("COMMIT TRANSACTION", __LINE__)) {
        qCDebug(rvlTrace, "Time elapsed: %d ms", int(timer.elapsed()));
        return;
    }
    // The refusal has been told. A full disk may have undone the
    // transaction already, and this ROLLBACK then fails: no second box.
    QSqlQuery(RVLProject::database()).exec("ROLLBACK TRANSACTION");
}

// Looks at the first row of the key. No row, a failed query or another value all mean unchecked.
bool RVLFilterDialog::restoreFilter(const QString& key)
{
    QSqlQuery query(RVLProject::database());
    query.prepare("SELECT value FROM filter_state WHERE key=:key");
    query.bindValue(":key", key);
    return query.exec() && query.next() && query.value(0).toString() == QLatin1String(Checked);
}

// Serves ids as well as texts: ids come back as text and are converted by the caller.
QStringList RVLFilterDialog::readFilterListSelection(const QString& key)
{
    QSqlQuery query(RVLProject::database());
    query.prepare("SELECT value FROM filter_state WHERE key=:key");
    query.bindValue(":key", key);
    QStringList values;
    if (query.exec()) {
        while (query.next())
            values.append(query.value(0).toString());
    }
    return values;
}

// Only the four text lists are known here; for another key the method does nothing. Company and
// status go through restoreFilterIdSelection, which compares ids.
void RVLFilterDialog::restoreFilterListSelection(const QString& key)
{
    QStandardItemModel* model = nullptr;
    if (key == QLatin1String(TypeListKey))
        model = typeModel;
    else if (key == QLatin1String(RoomnameListKey))
        model = roomNameModel;
    else if (key == QLatin1String(RoombookNoListKey))
        model = roomBookNoModel;
    else if (key == QLatin1String(PriorityListKey))
        model = priorityModel;
    if (!model)
        return;
    const QStringList saved = readFilterListSelection(key);
    // Checks are only added, never removed, so the lists must come in unchecked for the result to
    // equal the saved selection. A saved text that no defect uses any more has no row here and
    // disappears with the next save.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (saved.contains(model->item(row)->text(), Qt::CaseSensitive))
            model->item(row)->setCheckState(Qt::Checked);
    }
}

void RVLFilterDialog::restoreFilterIdSelection(const QString& key, QStandardItemModel* model)
{
    QList<int> saved;
    // Comparing by id keeps the check on a company or status whose name has changed since the
    // save.
    for (const QString& value : readFilterListSelection(key))
        saved.append(value.toInt());
    for (int row = 0; row < model->rowCount(); ++row) {
        if (saved.contains(model->item(row)->data(Qt::UserRole).toInt()))
            model->item(row)->setCheckState(Qt::Checked);
    }
}

void RVLFilterDialog::restoreFilterStates()
{
    const QList<QPair<const char*, RVLDateEdit*>> dates = {{CreationDateFromKey, ui->deCreationDateFrom},
                                                           {CreationDateToKey, ui->deCreationDateTo},
                                                           {DeadlineDateKey, ui->deDeadline}};
    // A date without a stored row is set as an invalid date, so it overwrites what the field held
    // before.
    for (const auto& date : dates)
        date.second->setDate(storedDate(QLatin1String(date.first)));
    restoreFilters();
    restoreFilterIdSelection(QLatin1String(CompanyListKey), companyModel);
    restoreFilterIdSelection(QLatin1String(StatusListKey), statusModel);
    restoreFilterListSelection(QLatin1String(TypeListKey));
    restoreFilterListSelection(QLatin1String(RoomnameListKey));
    restoreFilterListSelection(QLatin1String(RoombookNoListKey));
    restoreFilterListSelection(QLatin1String(PriorityListKey));
}

// In an exclusive group unchecking does nothing, so a radio group without
// a stored row keeps its choice.
void RVLFilterDialog::restoreFilters()
{
    for (const Option& option : options()) {
        // With SortByCompany stored and the creation date button checked, unchecking the latter
        // has no effect at first; it goes off when the company button is checked later in the
        // loop.
        option.button->setChecked(restoreFilter(QLatin1String(option.key)));
        if (option.button == ui->cbReduction) {
            // Set directly, because a check box sends its change signal only when its state really
            // changes; if the restored state equals the present one, no slot would run to enable
            // or disable these two.
            ui->rbWithReduction->setEnabled(ui->cbReduction->isChecked());
            ui->rbWithoutReduction->setEnabled(ui->cbReduction->isChecked());
        }
    }
}
