/*
 * Lets the user edit the project's statuses through a table view that sits directly on the shared
 * status model. The constructor joins view and model, and init() then sets columns, row order and
 * window geometry. The slots change the model, submit it and undo what a failed submit leaves
 * behind; a picked colour or a cell edit may stay pending until a later submit, at the latest on
 * closing. Rows are found by id, since row numbers need not survive a submit. The flag
 * modifiedProject is raised along with changes and put back when a new row fails.
 */
#include "defects/RVLStatusDialog.h"
#include "ui_RVLStatusDialog.h"

#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLWriteUnit.h"
#include "project/RVLTooltips.h"

#include <QColorDialog>
#include <QHelpEvent>
#include <QSettings>
#include <QSet>
#include <QToolTip>

namespace {

const char* const GeometryKey = "StatusDialog/Geometry";
const char* const UserStatusColor = "#859FAF";
// Type 2 marks a user's own status: slotAddStatus() writes it, and on_pbRemoveUserStatus_clicked()
// deletes the rows that carry it. Restored default statuses get type 1, which keeps them out of
// that deletion.
const int UserStatusType = 2;
const int DefaultStatusType = 1;
const int TableHelpText = 166;

} // namespace

RVLStatusDialog::RVLStatusDialog(RVLProject* project, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , ui(new Ui_RVLStatusDialogClass)
    , project(project)
    , statusModel(project->modelStatus())
{
    statusModel->setSort(statusModel->fieldIndex("pos"), Qt::AscendingOrder);
    ui->setupUi(this);
    ui->pbClose->setDefault(true);

    ui->tvStatus->setModel(statusModel);
    ui->tvStatus->setAddButtonVisible(true);
    ui->tvStatus->setDeleteButtonVisible(true);
    ui->tvStatus->setCopyButtonVisible(false);
    ui->tvStatus->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                  | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    ui->tvStatus->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tvStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tvStatus->installEventFilter(this);

    connect(ui->tvStatus, &RVLTableView::signalAddButtonClicked, this, &RVLStatusDialog::slotAddStatus);
    connect(ui->tvStatus, &RVLTableView::mouseClickOnStatusColorField, this, &RVLStatusDialog::slotColorEditor);

    showTooltips();
}

RVLStatusDialog::~RVLStatusDialog()
{
    // Frees only the structure that holds the widget pointers; the widgets are children of the
    // dialog and go with it. The status model came from the project and is not deleted here.
    delete ui;
}

void RVLStatusDialog::init()
{
    // The kind is one of two words, always shown whole; the names ask for
    // room for the longest within their share.
    const QString kinds = ui->tvStatus->widestSample({RVLSqlTableModel::tr("Standardstatus"),
                                                      RVLSqlTableModel::tr("Benutzerstatus")});
    QStringList names;
    // All rows have to be loaded before the loop, or a long name further down would not count
    // towards the width of the name column.
    statusModel->fetch_all();
    for (int row = 0; row < statusModel->rowCount(); ++row)
        names << statusModel->data(row, "status", Qt::EditRole).toString();
    const auto percent = RVLTableView::COLUMNWIDTH_PERCENT;
    // The three shares add up to the full width: 50 + 20 + 30 = 100 percent. Only the name and the
    // kind bring a sample text, as the colour column has no text to make room for.
    ui->tvStatus->showOnlyColumns({{"status", percent, 50, QString(), ui->tvStatus->widestSample(names)},
                                   {"color", percent, 20},
                                   {"type", percent, 30, kinds}});

    // From here on the rows stand in id order, which replaces the pos order set in the
    // constructor.
    statusModel->setSort(statusModel->fieldIndex("id"), Qt::AscendingOrder);
    statusModel->select();

    // Without a stored geometry, as before the first close, the dialog keeps the size it has.
    const QByteArray geometry = QSettings().value(GeometryKey).toByteArray();
    if (!geometry.isEmpty())
        RVLShared::restoreGeometryOnScreen(this, geometry);
}

void RVLStatusDialog::showTooltips()
{
    // The order of this list decides the help text: entry i gets number 166 + i, so the table has
    // 166, the default button 167, the remove button 168 and the close button 169. A widget put in
    // between shifts all those after it.
    const QList<QWidget*> widgets = {ui->tvStatus, ui->pbDefaultStatus, ui->pbRemoveUserStatus, ui->pbClose};
    for (int i = 0; i < widgets.size(); ++i)
        widgets.at(i)->setToolTip(showToolTips ? RVLTooltips::self()->text(TableHelpText + i) : QString());
}

void RVLStatusDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    selectFirstRow();
}

// Used on showing the dialog and after the user statuses are removed, when the row selected before
// may be gone. An empty table is left without a selection.
void RVLStatusDialog::selectFirstRow()
{
    statusModel->fetch_all();
    if (statusModel->rowCount() < 1)
        return;
    const QModelIndex first = statusModel->index(0, statusModel->fieldIndex("status"));
    ui->tvStatus->setCurrentIndex(first);
    ui->tvStatus->scrollTo(first, QAbstractItemView::PositionAtCenter);
    ui->tvStatus->selectRow(0);
    ui->tvStatus->slotSetItemFocus(0, 1);
}

void RVLStatusDialog::slotAddStatus()
{
    // The table's request marked the project; a status not added takes the
    // mark back.
    const int row = project->appendStatus(QString(""), UserStatusColor, UserStatusType, 1);
    // A negative row means nothing was appended, so there is no row to revert, only the project's
    // mark to put back.
    if (row < 0) {
        modifiedProject = ui->tvStatus->modifiedBeforeRowRequest;
        return;
    }
    // The id is read before the submit, because afterwards the row number may no longer point to
    // the new status; indexById() then finds it again.
    const int id = statusModel->data(row, "id", Qt::EditRole).toInt();
    if (!RVLShared::submitChecked(statusModel, this, "RVLStatusDialog", __func__, __LINE__)) {
        // Only the new row is taken back here, not other pending edits, unlike the revertAll()
        // used on closing.
        statusModel->revertRow(row);
        modifiedProject = ui->tvStatus->modifiedBeforeRowRequest;
        return;
    }
    modifiedProject = true;
    const QModelIndex name = statusModel->indexById(id, "status");
    ui->tvStatus->setCurrentIndex(name);
    ui->tvStatus->scrollTo(name);
    // Opens the name cell at once, so the user can type the name of the new status. That text is a
    // further edit, stored by a later submit.
    ui->tvStatus->edit(name);
}

void RVLStatusDialog::slotColorEditor(QModelIndex index)
{
    const QString current = statusModel->data(index, Qt::EditRole).toString();
    // Cancelling the colour dialog gives an invalid colour, which the test below treats like an
    // unchanged one: neither touches the model or the project's mark.
    const QColor color = QColorDialog::getColor(QColor(current), this, tr("Statusfarbe wählen"),
                                                QColorDialog::DontUseNativeDialog);
    // Colour names are stored in either case ("#859FAF" for a new status).
    if (!color.isValid() || color == QColor(current))
        return;
    modifiedProject = true;
    // QColor::name() writes lower case, so picking a colour turns "#859FAF" into the form
    // "#859faf". The value stays pending in the model until the next submit.
    statusModel->setData(index, color.name(), Qt::EditRole);
}

void RVLStatusDialog::on_pbDefaultStatus_clicked()
{
    if (RVLMessage::question(this, tr("Standard Status wiederherstellen"),
                             tr("Die Standard Status werden auf die Werkseinstellungen zurückgesetzt."),
                             QMessageBox::Ok | QMessageBox::Abort, QMessageBox::NoButton)
        != QMessageBox::Ok)
        return;
    const QStringList names = RVLProject::defaultStatusNames();
    const QStringList colors = RVLProject::defaultStatusColors();
    // Default statuses own the ids from 1 up to the number of names, and id n takes entry n - 1 of
    // both lists: id 3 gets names.at(2) and colors.at(2). A default the user has deleted is
    // appended again and given its old id, so defects referring to that id find it.
    for (int id = 1; id <= names.size(); ++id) {
        const int row = statusModel->rowById(id);
        if (row < 0) {
            const int added = project->appendStatus(names.at(id - 1), colors.at(id - 1), DefaultStatusType,
                                                    RVLProject::defaultStatusReductionOption(id));
            if (added >= 0)
                statusModel->setData(added, "id", id, Qt::EditRole);
        } else {
            statusModel->setData(row, "status", names.at(id - 1), Qt::EditRole);
            statusModel->setData(row, "color", colors.at(id - 1), Qt::EditRole);
        }
        // Asked before the submit, since a successful submit leaves nothing pending and the answer
        // would be lost.
        const bool changed = statusModel->isDirty();
        // Each status is submitted by itself. If the fourth fails, the first three stay restored,
        // the pending change is dropped and the loop ends.
        if (!RVLShared::submitChecked(statusModel, this, "RVLStatusDialog", __func__, __LINE__)) {
            statusModel->revertAll();
            break;
        }
        // Only what was stored changes the project.
        if (changed)
            modifiedProject = true;
    }
}

void RVLStatusDialog::on_pbRemoveUserStatus_clicked()
{
    if (RVLMessage::question(this, tr("Benutzerstatus löschen"),
                             tr("Wenn Sie einen Status löschen, der bereits Mängeln zugeordnet ist, verlieren diese "
                                "Mängel ihren Status!\nWollen Sie wirklich alle Benutzerstatus löschen?"),
                             QMessageBox::Ok | QMessageBox::Abort, QMessageBox::NoButton)
        != QMessageBox::Ok)
        return;
    statusModel->fetch_all();
    // Collects ids first instead of deleting in this loop, as the same set is needed to find the
    // defects that use these statuses.
    QSet<int> userStatuses;
    for (int row = 0; row < statusModel->rowCount(); ++row)
        if (statusModel->data(row, "type", Qt::EditRole).toInt() == UserStatusType)
            userStatuses << statusModel->data(row, "id", Qt::EditRole).toInt();
    // The statuses go together with the defects' hold on them, or not at
    // all: a defect never keeps a status the file no longer has.
    RVLSqlTableModel* defects = project->modelDefect();
    // Runs inside RVLWriteUnit::run(); returning false reports failure for both models. The row is
    // looked up for each id just before it is removed, so no row number is kept across a removal.
    const auto removeAll = [&](QSqlError* error) {
        for (int id : qAsConst(userStatuses))
            statusModel->removeRows(statusModel->rowById(id), 1, QModelIndex());
        if (!RVLWriteUnit::submitted(statusModel, error))
            return false;
        if (!defects)
            return true;
        // Defects not loaded yet could also use a removed status, so all are fetched. With ids 9
        // and 10 in the set, a defect with status_id 9 gets 0, while one with status_id 2 is left
        // alone.
        defects->fetch_all();
        for (int row = 0; row < defects->rowCount(); ++row) {
            if (userStatuses.contains(defects->data(row, "status_id", Qt::EditRole).toInt()))
                defects->setData(row, "status_id", 0, Qt::EditRole);
        }
        return !defects->isDirty() || RVLWriteUnit::submitted(defects, error);
    };
    // With no user status the write is skipped and counts as done, but the project is not marked
    // as modified.
    const bool removed = userStatuses.isEmpty()
                         || RVLWriteUnit::run(project, {statusModel, defects}, removeAll,
                                              {this, "RVLStatusDialog", __func__, __LINE__});
    if (removed && !userStatuses.isEmpty())
        modifiedProject = true;
    selectFirstRow();
}

void RVLStatusDialog::on_pbClose_clicked()
{
    // A cell still open in the background hands its text over first.
    ui->tvStatus->commitOpenEditor();
    // Saved before showNormal(), so that a maximized window is remembered as maximized.
    QSettings().setValue(GeometryKey, saveGeometry());
    // Pending defect changes are written only after the statuses went through; if the defects are
    // refused, they are reverted and the dialog closes all the same.
    if (storeOnLeaving())
        if (RVLSqlTableModel* defects = project->modelDefect())
            if (!RVLShared::submitChecked(defects, this, "RVLStatusDialog", __func__, __LINE__))
                defects->revertAll();
    showNormal();
    ui->tvStatus->columnWidthsToSettings();
    accept();
}

// Shared by closeEvent() and reject(). The geometry is taken before showNormal() changes the
// window state, and open cell text must reach the model before storeOnLeaving() submits it.
void RVLStatusDialog::finishClosing()
{
    // A cell being edited hands its text to the model first.
    if (QWidget* editor = QApplication::focusWidget())
        if (ui->tvStatus->isAncestorOf(editor))
            ui->tvStatus->setFocus();
    ui->tvStatus->commitOpenEditor();
    QSettings().setValue(GeometryKey, saveGeometry());
    storeOnLeaving();
    showNormal();
}

bool RVLStatusDialog::storeOnLeaving()
{
    if (RVLShared::submitChecked(statusModel, this, "RVLStatusDialog", __func__, __LINE__))
        return true;
    // The list closes all the same: the main window and the defect editor
    // show the statuses as the file holds them, not a name it lacks.
    statusModel->revertAll();
    return false;
}

void RVLStatusDialog::closeEvent(QCloseEvent* event)
{
    // The base class is not called, because QDialog::closeEvent() would go through reject() and
    // run finishClosing() a second time.
    finishClosing();
    event->accept();
}

void RVLStatusDialog::reject()
{
    finishClosing();
    QDialog::reject();
}

// Shows the table's help once per visit of the mouse: Enter resets the flag, the first ToolTip
// event shows the text and sets it, and later ones hide it until the mouse enters again.
bool RVLStatusDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ui->tvStatus)
        return false;
    if (event->type() == QEvent::Enter) {
        tableToolTipShown = false;
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        if (!tableToolTipShown && showToolTips) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), RVLTooltips::self()->text(TableHelpText),
                               ui->tvStatus);
            tableToolTipShown = true;
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return false;
}
