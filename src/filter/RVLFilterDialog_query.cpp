// From the dialog's settings to the ordered defect rows handed to printing.

#include "filter/RVLFilterDialog.h"

#include "print/RVLPrintDefects.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "ui_RVLFilterDialog.h"

#include <QMessageBox>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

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
        const QString placeholder = QString(":%1_%2").arg(column).arg(i);
        placeholders.append(placeholder);
        bindings->append({placeholder, texts.at(i)});
    }
    return QString(" %1.%2 IN (%3)").arg(table, column, placeholders.join(','));
}

namespace {

QDate deadlineOf(const DefectRow& row)
{
    return RVLProject::string2Date(row.at(4));
}

// Earlier governing deadline first; a row without one counts as earliest.
bool earlierDeadline(const DefectRow& a, const DefectRow& b)
{
    return deadlineOf(a) < deadlineOf(b);
}

} // namespace

bool RVLFilterDialog::compareByCompanyAsc(const DefectRow& a, const DefectRow& b)
{
    const QString left = a.at(2).toLower();
    const QString right = b.at(2).toLower();
    if (left == right)
        return earlierDeadline(a, b);
    if (left.isEmpty() || right.isEmpty())
        return right.isEmpty();
    return left < right;
}

bool RVLFilterDialog::compareByCompanyDesc(const DefectRow& a, const DefectRow& b)
{
    const QString left = a.at(2).toLower();
    const QString right = b.at(2).toLower();
    if (left == right)
        return earlierDeadline(a, b);
    return right < left;
}

bool RVLFilterDialog::compareByDeadlineAsc(const DefectRow& a, const DefectRow& b)
{
    const QDate left = deadlineOf(a);
    const QDate right = deadlineOf(b);
    return left.isValid() && (!right.isValid() || left < right);
}

bool RVLFilterDialog::compareByDeadlineDesc(const DefectRow& a, const DefectRow& b)
{
    const QDate left = deadlineOf(a);
    const QDate right = deadlineOf(b);
    return left.isValid() && (!right.isValid() || left > right);
}

void RVLFilterDialog::filterDefectRecords(OutputType output)
{
    RVLShared::setBusyCursor();
    QString statement = "SELECT id, number, company_id, correction_date, deadline_1, deadline_2, image_cnt FROM defect";
    QString message = tr("Sie haben folgende Filter eingeschaltet ohne eine Auswahl zu treffen:\n");
    const QString errorTitle = tr("Fehleingabe bei der Datenauswahl der Mängelliste");
    bool selectionMissing = false;
    bool firstClause = true;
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
            RVLShared::restoreCursor();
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
        addClause(" ((correction_date is not null OR deadline_1 is not null OR deadline_2 is not null)"
                  " \t\t\t\t\t\tAND NOT(correction_date is not null AND correction_date > :deadlineDate OR"
                  " \t\t\t\t\t\t        deadline_1 is not null AND deadline_1 > :deadlineDate OR"
                  " \t\t\t\t\t\t\t\tdeadline_2 is not null AND deadline_2 > :deadlineDate))");
    }

    if (ui->cbCompany->isChecked()) {
        const QList<int> ids = getSelectedCompanies();
        const bool withoutCompany = ui->cbDefectsWithoutCompany->isChecked();
        if (ids.isEmpty() && !withoutCompany) {
            message += tr("Nach Firma\n");
            selectionMissing = true;
        } else if (ids.isEmpty()) {
            addClause(" (company_id=0 OR company_id is null)");
        } else if (!withoutCompany) {
            addClause(selectFromIdList("defect", "company_id", ids));
        } else {
            addClause(" (" + selectFromIdList("defect", "company_id", ids) + " OR company_id=0 OR company_id is null)");
        }
    }

    if (ui->cbStatus->isChecked()) {
        const QList<int> ids = getSelectedStatus();
        if (ids.isEmpty()) {
            message += tr("Nach Status\n");
            selectionMissing = true;
        } else {
            addClause(selectFromIdList("defect", "status_id", ids));
        }
    }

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

    if (selectionMissing) {
        RVLShared::restoreCursor();
        showMessage(QMessageBox::Warning, errorTitle, message);
        return;
    }

    if (ui->rbSortByCreationDate->isChecked())
        statement += ui->rbSortAsc->isChecked() ? " ORDER BY creation_date ASC" : " ORDER BY creation_date DESC";

    QSqlQuery query(RVLProject::database());
    query.setForwardOnly(true);
    QList<DefectRow> rows;
    if (query.prepare(statement)) {
        const auto dateValue = [](const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(QVariant::Date); };
        if (byCreationDate) {
            query.bindValue(":fromDate", dateValue(from));
            query.bindValue(":toDate", dateValue(to));
        }
        if (byDeadline)
            query.bindValue(":deadlineDate", dateValue(deadline));
        for (const auto& binding : qAsConst(textBindings))
            query.bindValue(binding.first, binding.second);
        if (query.exec()) {
            RVLSqlTableModel* companies = project ? project->modelCompany() : nullptr;
            while (query.next()) {
                DefectRow row(6);
                row[0] = QString::number(query.value(0).toInt());
                row[1] = query.value(1).toString().trimmed();
                const int companyId = query.value(2).toInt();
                if (companyId != 0 && companies)
                    row[2] = RVLShared::getCompanyFormat(companies, companies->rowById(companyId), ",");
                // The highest-numbered deadline that is set governs.
                for (int kind = 2; kind >= 0; --kind) {
                    const QDate date = query.value(3 + kind).toDate();
                    if (date.isValid()) {
                        row[3] = QString::number(kind);
                        row[4] = RVLProject::date2String(date);
                        break;
                    }
                }
                row[5] = QString::number(query.value(6).toInt());
                rows.append(row);
            }
        }
    }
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

    // Stable: rows that compare equal keep the statement's order.
    if (ui->rbSortByCompany->isChecked())
        std::stable_sort(rows.begin(), rows.end(),
                         ui->rbSortAsc->isChecked() ? compareByCompanyAsc : compareByCompanyDesc);
    else if (ui->rbSortByDeadline->isChecked())
        std::stable_sort(rows.begin(), rows.end(),
                         ui->rbSortAsc->isChecked() ? compareByDeadlineAsc : compareByDeadlineDesc);

    saveFilterStates();

    if (output == PrintPreview)
        RVLShared::restoreCursor();
    printHandOver()(project, this, output, rows, printMode, ui->cbPrintPhotosInList->isChecked(),
                    ui->cbPrintPhotosAsAnnex->isChecked(), ui->cbPrintPlansAsAnnex->isChecked());
    if (output != PrintPreview)
        RVLShared::restoreCursor();
}
