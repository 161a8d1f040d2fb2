// The six selection lists: filled once from the defects in use, read back
// as the checked ids or texts.

#include "filter/RVLFilterDialog.h"

#include "project/RVLProject.h"
#include "project/RVLShared.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>

namespace {

// Fills six item models from the values the project's defects refer to, and turns the check marks
// in them back into ids or texts for the query and for saving. Companies and statuses carry a
// database id beside their text and are read back by id; the four text lists are read back by the
// text itself. The models must be filled before a saved selection is restored, because restoring
// only ticks rows that exist. The three buttons for checking, unchecking and inverting work on
// whichever model currentListModel points at.
const char* const ClassName = "RVLFilterDialog";

// Entries can be checked but never edited: the getters return what the
// database holds.
QStandardItem* newEntry(const QString& text)
{
    // The item has no owner yet: the caller has to append it to a model, which then takes it over
    // and deletes it.
    auto* item = new QStandardItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

// Ids come back in row order. The model must be one whose entries had an id set under
// Qt::UserRole; an entry of a text list has none and would yield 0.
QList<int> checkedIds(const QStandardItemModel* model)
{
    QList<int> ids;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem* item = model->item(row);
        if (item->checkState() == Qt::Checked)
            ids.append(item->data(Qt::UserRole).toInt());
    }
    return ids;
}

QStringList checkedTexts(const QStandardItemModel* model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem* item = model->item(row);
        if (item->checkState() == Qt::Checked)
            texts.append(item->text());
    }
    return texts;
}

} // namespace

// Inner join: a company no defect points at does not appear. Two companies with the same
// description stay two entries, told apart by their id.
void RVLFilterDialog::populateCompanyModel()
{
    QSqlQuery query(RVLProject::database());
    if (query.exec("SELECT DISTINCT company.id, company.type, company.company\t\t\t\t\t\t\t\t\t\t\t"
                   "FROM defect, company\t\t                                    "
                   "ON company.id=defect.company_id ORDER BY company.company ASC")) {
        const QSqlRecord record = query.record();
        const int idColumn = record.indexOf("id");
        const int typeColumn = record.indexOf("type");
        const int nameColumn = record.indexOf("company");
        while (query.next()) {
            const QString text =
                RVLShared::companyDescription(query.value(typeColumn).toString().simplified(),
                                              query.value(nameColumn).toString().simplified(), false);
            // A company without any description would be a blank line to tick, so it gets no
            // entry.
            if (text.isEmpty())
                continue;
            QStandardItem* item = newEntry(text);
            item->setData(query.value(idColumn).toInt(), Qt::UserRole);
            companyModel->appendRow(item);
        }
    }
    RVLShared::checkSqlError(query.lastError(), ClassName, "populateCompanyModel", __LINE__);
}

// Sorted by id rather than by name, so the entries follow the numbering of the status table.
void RVLFilterDialog::populateStatusModel()
{
    QSqlQuery query(RVLProject::database());
    if (query.exec("SELECT DISTINCT status.id, status.status\t\t\t\t\t\t\t\t\t\t"
                   "FROM defect, status\t\t                                    "
                   "ON status.id=defect.status_id ORDER BY status.id ASC")) {
        const QSqlRecord record = query.record();
        const int idColumn = record.indexOf("id");
        const int statusColumn = record.indexOf("status");
        while (query.next()) {
            const QString text = query.value(statusColumn).toString().simplified();
            if (text.isEmpty())
                continue;
            QStandardItem* item = newEntry(text);
            item->setData(query.value(idColumn).toInt(), Qt::UserRole);
            statusModel->appendRow(item);
        }
    }
    RVLShared::checkSqlError(query.lastError(), ClassName, "populateStatusModel", __LINE__);
}

// The text lists keep their values exactly as stored: "Mangel" and
// "Mangel " are two entries.
void RVLFilterDialog::populateTextModel(QStandardItemModel* model, const char* column, const char* function)
{
    QSqlQuery query(RVLProject::database());
    // The column is one of four fixed names, never outside text.
    if (query.exec(QString("SELECT DISTINCT %1 from defect ORDER BY %1 ASC").arg(QLatin1String(column)))) {
        // A NULL column value reads as an empty text and is skipped below, so defects without a
        // value in this column cannot be picked through the list. Nothing is trimmed here, as the
        // text is later compared for equality, both in the IN clause and when a saved selection is
        // restored.
        const int textColumn = query.record().indexOf(QLatin1String(column));
        while (query.next()) {
            const QString text = query.value(textColumn).toString();
            if (!text.isEmpty())
                model->appendRow(newEntry(text));
        }
    }
    // The caller's name is passed through so that an error names the list that failed and not this
    // shared helper.
    RVLShared::checkSqlError(query.lastError(), ClassName, function, __LINE__);
}

void RVLFilterDialog::populateTypeModel()
{
    populateTextModel(typeModel, "type", "populateTypeModel");
}

void RVLFilterDialog::populateRoomNameModel()
{
    populateTextModel(roomNameModel, "roomname", "populateRoomNameModel");
}

void RVLFilterDialog::populateRoomBookNoModel()
{
    populateTextModel(roomBookNoModel, "roombook_number", "populateRoomBookNoModel");
}

void RVLFilterDialog::populatePriorityModel()
{
    populateTextModel(priorityModel, "priority", "populatePriorityModel");
}

QList<int> RVLFilterDialog::getSelectedCompanies() const
{
    return checkedIds(companyModel);
}

QList<int> RVLFilterDialog::getSelectedStatus() const
{
    return checkedIds(statusModel);
}

QStringList RVLFilterDialog::getSelectedTypes() const
{
    return checkedTexts(typeModel);
}

QStringList RVLFilterDialog::getSelectedRoomNames() const
{
    return checkedTexts(roomNameModel);
}

QStringList RVLFilterDialog::getSelectedRoomBookNos() const
{
    return checkedTexts(roomBookNoModel);
}

QStringList RVLFilterDialog::getSelectedPriorities() const
{
    return checkedTexts(priorityModel);
}

// how: 2 check, 0 uncheck, -1 invert.
void RVLFilterDialog::setAllChecks(int how)
{
    // Works on the list being shown; the other models keep their checks. With the empty model
    // there are no rows and the loop does nothing.
    for (int row = 0; row < currentListModel->rowCount(); ++row) {
        QStandardItem* item = currentListModel->item(row);
        Qt::CheckState state = Qt::CheckState(how);
        if (how < 0)
            state = item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        // Inverting the states checked, unchecked, checked gives unchecked, checked, unchecked.
        item->setCheckState(state);
    }
}

void RVLFilterDialog::slotSelectionListCheckAllClicked()
{
    setAllChecks(Qt::Checked);
}

void RVLFilterDialog::slotSelectionListUncheckAllClicked()
{
    setAllChecks(Qt::Unchecked);
}

void RVLFilterDialog::slotSelectionListReverseSeletionClicked()
{
    setAllChecks(-1);
}
