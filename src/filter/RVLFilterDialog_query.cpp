// From the dialog's settings to the ordered defect rows handed to printing.

#include "filter/RVLFilterDialog.h"

#include "print/RVLPrintDefects.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "ui_RVLFilterDialog.h"

#include <QHash>
#include <QMessageBox>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <utility>
#include <vector>

// Turns the settings of the dialog into one SELECT on table defect, reads the result into rows of
// six texts, sorts them, saves the state and passes them on. Clauses are collected first and
// values are bound only after the statement is prepared, so placeholder names have to agree
// between the two steps. Sorting by creation date is left to the database, while company and
// deadline are sorted here through precomputed keys. The hand-over target is a function-local
// static returned by reference, so an assignment to it holds for all later outputs in the process.
RVLFilterDialog::PrintHandOver& RVLFilterDialog::printHandOver()
{
    static PrintHandOver handOver = [](RVLProject* project, QObject* parent, OutputType output,
                                       const QList<DefectRow>& rows, int printMode, bool photosInList,
                                       bool photosAsAnnex, bool plansAsAnnex) {
        RVLPrintDefects engine(project, parent);
        engine.print(output, rows, printMode, photosInList, photosAsAnnex, plansAsAnnex);
    };
    return handOver;
}

// Ids 3 and 7 for defect and company_id give " defect.company_id IN (3,7)". The leading blank lets
// the clause follow WHERE, AND or a bracket directly. An empty list gives an empty text, which
// must not be added as a clause: it would leave a WHERE or AND with nothing behind it.
QString RVLFilterDialog::selectFromIdList(const QString& table, const QString& column, const QList<int>& ids)
{
    if (ids.isEmpty())
        return QString();
    return QString(" %1.%2 IN (%3)").arg(table, column, RVLShared::intlist2strlist(ids).join(','));
}

// Placeholders are named by position, never from the text they stand for.
QString RVLFilterDialog::selectFromStringList(const QString& table, const QString& column, const QStringList& texts,
                                              QList<QPair<QString, QString>>* bindings)
{
    if (texts.isEmpty())
        return QString();
    QStringList placeholders;
    for (int i = 0; i < texts.size(); ++i) {
        // Two texts for column type become :type_0 and :type_1. The column name keeps the
        // placeholders of several text filters apart within one statement.
        const QString placeholder = QString(":%1_%2").arg(column).arg(i);
        placeholders.append(placeholder);
        bindings->append({placeholder, texts.at(i)});
    }
    return QString(" %1.%2 IN (%3)").arg(table, column, placeholders.join(','));
}

namespace {

// What the orders look at: the lower-cased company text and the governing
// deadline as a date, read back from its text. Parsing a date in the
// user's format costs far more than comparing it, so a sort parses each
// distinct text once; a list holds few distinct dates and companies.
struct SortKey {
    // Parses and lower-cases on the spot, which suits a single comparison; sortRows uses the other
    // constructor with values it has already looked up.
    explicit SortKey(const DefectRow& row)
        : company(row.at(2).toLower())
        , deadline(RVLProject::string2Date(row.at(4)))
    {
    }
    SortKey(const QString& company, const QDate& deadline)
        : company(company)
        , deadline(deadline)
    {
    }
    QString company;
    QDate deadline; // invalid: none, earlier than every date
};

// Rows of one company run from the earliest deadline to the latest, those without a deadline
// first. Rows without a company go to the end: for "" against "abc" the middle test returns false,
// the other way round true. Names are compared by character code and not by language rules, so
// "ärger" comes after "zander".
bool companyAsc(const SortKey& a, const SortKey& b)
{
    if (a.company == b.company)
        return a.deadline < b.deadline;
    if (a.company.isEmpty() || b.company.isEmpty())
        return b.company.isEmpty();
    return a.company < b.company;
}

// Only the company order is reversed; within a company deadlines still ascend. Rows without a
// company need no special case, since an empty text is smaller than any other and so ends up last.
bool companyDesc(const SortKey& a, const SortKey& b)
{
    if (a.company == b.company)
        return a.deadline < b.deadline;
    return b.company < a.company;
}

// Rows without a deadline come last, unlike in companyAsc. Two such rows give false in both
// directions and so count as equal, as a stable sort requires.
bool deadlineAsc(const SortKey& a, const SortKey& b)
{
    return a.deadline.isValid() && (!b.deadline.isValid() || a.deadline < b.deadline);
}

// Not the mirror image of deadlineAsc: the latest date comes first, but rows without a deadline
// still come last.
bool deadlineDesc(const SortKey& a, const SortKey& b)
{
    return a.deadline.isValid() && (!b.deadline.isValid() || a.deadline > b.deadline);
}

// Stable: rows that compare equal keep the statement's order.
void sortRows(QList<DefectRow>& rows, bool (*less)(const SortKey&, const SortKey&))
{
    // Each key travels with the index of its row, so the sort moves small pairs and the rows are
    // copied once at the end.
    std::vector<std::pair<SortKey, int>> keys;
    keys.reserve(rows.size());
    QHash<QString, QDate> dates;
    QHash<QString, QString> companies;
    for (int i = 0; i < rows.size(); ++i) {
        const DefectRow& row = rows.at(i);
        // With 500 rows and 12 different deadline texts, string2Date runs 12 times. An unreadable
        // or empty text is remembered too, as an invalid date.
        auto date = dates.constFind(row.at(4));
        if (date == dates.constEnd())
            date = dates.insert(row.at(4), RVLProject::string2Date(row.at(4)));
        auto company = companies.constFind(row.at(2));
        if (company == companies.constEnd())
            company = companies.insert(row.at(2), row.at(2).toLower());
        keys.emplace_back(SortKey(*company, *date), i);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [less](const std::pair<SortKey, int>& a, const std::pair<SortKey, int>& b) {
                         // The index stays out of the comparison; stable_sort alone settles ties.
                         return less(a.first, b.first);
                     });
    QList<DefectRow> sorted;
    sorted.reserve(rows.size());
    for (const auto& key : keys)
        sorted.append(rows.at(key.second));
    rows = sorted;
}

} // namespace

// These four build two fresh keys per call and so parse both dates each time. They give the same
// order as sortRows because both go through the same key comparisons.
bool RVLFilterDialog::compareByCompanyAsc(const DefectRow& a, const DefectRow& b)
{
    return companyAsc(SortKey(a), SortKey(b));
}

bool RVLFilterDialog::compareByCompanyDesc(const DefectRow& a, const DefectRow& b)
{
    return companyDesc(SortKey(a), SortKey(b));
}

bool RVLFilterDialog::compareByDeadlineAsc(const DefectRow& a, const DefectRow& b)
{
    return deadlineAsc(SortKey(a), SortKey(b));
}

bool RVLFilterDialog::compareByDeadlineDesc(const DefectRow& a, const DefectRow& b)
{
    return deadlineDesc(SortKey(a), SortKey(b));
}

// Every early return restores the busy cursor before a message appears, and happens before the
// state is saved, so a refused, failed or empty output leaves the stored filters as they were.
void RVLFilterDialog::filterDefectRecords(OutputType output)
{
    RVLShared::setBusyCursor();
    QString statement = "SELECT id, number, company_id, correction_date, deadline_1, deadline_2, image_cnt FROM defect";
    QString message = tr("Sie haben folgende Filter eingeschaltet ohne eine Auswahl zu treffen:\n");
    const QString errorTitle = tr("Fehleingabe bei der Datenauswahl der Mängelliste");
    bool selectionMissing = false;
    bool firstClause = true;
    // The first clause gets WHERE, later ones AND. A clause that contains OR at its top level has
    // to bring its own brackets, because AND binds tighter.
    const auto addClause = [&](const QString& clause) {
        statement += firstClause ? " WHERE" : " AND";
        statement += clause;
        firstClause = false;
    };
    QList<QPair<QString, QString>> textBindings;

    const bool byCreationDate = ui->cbCreationDate->isChecked();
    QDate from, to;
    if (byCreationDate) {
        from = ui->deCreationDateFrom->date();
        to = ui->deCreationDateTo->date();
        // An invalid date is earlier than every valid one.
        if (to < from) {
            // Equal dates pass this check. A missing end date with a valid start is refused here;
            // a missing start date passes, is bound as NULL and then matches no defect.
            RVLShared::restoreCursor();
            ++dateOrderRefusals;
            showMessage(QMessageBox::Warning, errorTitle,
                        tr("Fehler bei den Erfassungsdaten:\n Das Von-Datum muss vor dem Bis-Datum liegen."));
            return;
        }
        addClause(" creation_date BETWEEN :fromDate AND :toDate");
    }

    const bool byDeadline = ui->cbDeadline->isChecked();
    QDate deadline;
    if (byDeadline) {
        deadline = ui->deDeadline->date();
        // Takes defects that have at least one deadline and none later than the chosen date; a
        // deadline on that very day still counts. With 10 May chosen, 3 May as deadline_1 and 20
        // May as deadline_2 exclude the defect. The null tests inside NOT are needed: a bare
        // comparison with NULL would make the whole condition NULL and drop defects that have only
        // one or two of the dates.
        addClause(" ((correction_date is not null OR deadline_1 is not null OR deadline_2 is not null)"
                  " \t\t\t\t\t\tAND NOT(correction_date is not null AND correction_date > :deadlineDate OR"
                  " \t\t\t\t\t\t        deadline_1 is not null AND deadline_1 > :deadlineDate OR"
                  " \t\t\t\t\t\t\t\tdeadline_2 is not null AND deadline_2 > :deadlineDate))");
    }

    if (ui->cbCompany->isChecked()) {
        const QList<int> ids = getSelectedCompanies();
        const bool withoutCompany = ui->cbDefectsWithoutCompany->isChecked();
        // Asking for defects without a company is a choice in itself, so an empty list is only an
        // error when that box is off too.
        if (ids.isEmpty() && !withoutCompany) {
            message += tr("Nach Firma\n");
            selectionMissing = true;
        } else if (ids.isEmpty()) {
            // Both 0 and NULL stand for no company, so both are tested here and in the combined
            // case below.
            addClause(" (company_id=0 OR company_id is null)");
        } else if (!withoutCompany) {
            addClause(selectFromIdList("defect", "company_id", ids));
        } else {
            // The outer brackets keep the OR parts together; otherwise a defect without a company
            // would slip past the other filters.
            addClause(" (" + selectFromIdList("defect", "company_id", ids) + " OR company_id=0 OR company_id is null)");
        }
    }

    if (ui->cbStatus->isChecked()) {
        const QList<int> ids = getSelectedStatus();
        // A missing choice is noted and the checks go on, so that one message can name all the
        // filters left empty.
        if (ids.isEmpty()) {
            message += tr("Nach Status\n");
            selectionMissing = true;
        } else {
            addClause(selectFromIdList("defect", "status_id", ids));
        }
    }

    // The column name serves both the clause and the placeholders. The member function reads the
    // matching list, and the line is marked for translation here and translated when it is added
    // to the message.
    const struct {
        QCheckBox* box;
        QStringList (RVLFilterDialog::*selection)() const;
        const char* column;
        const char* line;
    } textFilters[] = {
        {ui->cbType, &RVLFilterDialog::getSelectedTypes, "type", QT_TR_NOOP("Nach Typ\n")},
        {ui->cbRoomname, &RVLFilterDialog::getSelectedRoomNames, "roomname", QT_TR_NOOP("Nach Raum\n")},
        {ui->cbRoombookNo, &RVLFilterDialog::getSelectedRoomBookNos, "roombook_number",
         QT_TR_NOOP("Nach Raumbuch-Nr.\n")},
        {ui->cbPriority, &RVLFilterDialog::getSelectedPriorities, "priority", QT_TR_NOOP("Nach Priorität\n")}};
    for (const auto& filter : textFilters) {
        if (!filter.box->isChecked())
            continue;
        const QStringList texts = (this->*filter.selection)();
        if (texts.isEmpty()) {
            message += tr(filter.line);
            selectionMissing = true;
        } else {
            addClause(selectFromStringList("defect", QLatin1String(filter.column), texts, &textBindings));
        }
    }

    if (ui->cbReduction->isChecked())
        addClause(ui->rbWithReduction->isChecked() ? " reduction=1" : " reduction=0");

    // The statement lacks the clauses of the filters left empty and would select too much, so it
    // must not run.
    if (selectionMissing) {
        RVLShared::restoreCursor();
        showMessage(QMessageBox::Warning, errorTitle, message);
        return;
    }

    // The other two orders depend on the formatted company text and on the governing deadline,
    // neither of which is a column, so they are applied to the finished rows.
    if (ui->rbSortByCreationDate->isChecked())
        statement += ui->rbSortAsc->isChecked() ? " ORDER BY creation_date ASC" : " ORDER BY creation_date DESC";

    QSqlQuery query(RVLProject::database());
    // The rows are read once from first to last, so the driver need not keep earlier ones for
    // going back.
    query.setForwardOnly(true);
    QList<DefectRow> rows;
    if (query.prepare(statement)) {
        // An invalid date is bound as NULL of type date; a comparison with it is never true, so no
        // defect matches.
        const auto dateValue = [](const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(QVariant::Date); };
        if (byCreationDate) {
            query.bindValue(":fromDate", dateValue(from));
            query.bindValue(":toDate", dateValue(to));
        }
        // Bound once by name for the three places where the deadline clause uses it.
        if (byDeadline)
            query.bindValue(":deadlineDate", dateValue(deadline));
        for (const auto& binding : qAsConst(textBindings))
            query.bindValue(binding.first, binding.second);
        if (query.exec()) {
            RVLSqlTableModel* companies = project ? project->modelCompany() : nullptr;
            // Each company and each date is formatted once per list.
            QHash<int, QString> companyTexts;
            QHash<QDate, QString> dateTexts;
            const QString kinds[3] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
            while (query.next()) {
                // Starts as six empty texts. Company, deadline kind and deadline stay empty when
                // the defect has none, and the sort keys rely on that.
                DefectRow row(6);
                row[0] = QString::number(query.value(0).toInt());
                row[1] = query.value(1).toString().trimmed();
                // NULL reads as 0, so both forms of no company skip the lookup.
                const int companyId = query.value(2).toInt();
                if (companyId != 0 && companies) {
                    auto text = companyTexts.constFind(companyId);
                    if (text == companyTexts.constEnd())
                        text = companyTexts.insert(
                            companyId, RVLShared::getCompanyFormat(companies, companies->rowById(companyId), ","));
                    row[2] = *text;
                }
                // The highest-numbered deadline that is set governs.
                for (int kind = 2; kind >= 0; --kind) {
                    // Columns 3, 4 and 5 of the SELECT are correction_date, deadline_1 and
                    // deadline_2, so their order there must not change. With a correction date of
                    // 1 March, a first extension to 15 March and no second one, the loop stops at
                    // kind 1 with 15 March. The number decides, not which date is later.
                    const QDate date = query.value(3 + kind).toDate();
                    if (date.isValid()) {
                        auto text = dateTexts.constFind(date);
                        if (text == dateTexts.constEnd())
                            text = dateTexts.insert(date, RVLProject::date2String(date));
                        row[3] = kinds[kind];
                        row[4] = *text;
                        break;
                    }
                }
                row[5] = QString::number(query.value(6).toInt());
                rows.append(row);
            }
        }
    }
    // A failed prepare, a failed execution and an error while reading all arrive here; rows read
    // up to then are dropped.
    if (query.lastError().type() != QSqlError::NoError) {
        RVLShared::restoreCursor();
        RVLShared::checkSqlError(query.lastError(), "RVLFilterDialog", "filterDefectRecords", __LINE__);
        return;
    }
    if (rows.isEmpty()) {
        RVLShared::restoreCursor();
        showMessage(QMessageBox::Warning, tr("Datenauswahl zur Mängelliste"),
                    tr("Die Liste der ausgewählten Mängel ist leer, da kein Mangel die eingestellten "
                       "Auswahlkriterien erfüllt."));
        return;
    }

    // When sorting by creation date neither branch applies and the rows keep the order of the
    // ORDER BY.
    if (ui->rbSortByCompany->isChecked())
        sortRows(rows, ui->rbSortAsc->isChecked() ? companyAsc : companyDesc);
    else if (ui->rbSortByDeadline->isChecked())
        sortRows(rows, ui->rbSortAsc->isChecked() ? deadlineAsc : deadlineDesc);

    // Saving reports its own errors and returns nothing, so the output goes ahead even when the
    // state could not be written.
    saveFilterStates();

    // A preview gets the normal cursor before the hand-over, so that the user can work in it;
    // printing and PDF keep the busy cursor until the hand-over returns.
    if (output == PrintPreview)
        RVLShared::restoreCursor();
    printHandOver()(project, this, output, rows, printMode, ui->cbPrintPhotosInList->isChecked(),
                    ui->cbPrintPhotosAsAnnex->isChecked(), ui->cbPrintPlansAsAnnex->isChecked());
    if (output != PrintPreview)
        RVLShared::restoreCursor();
}
