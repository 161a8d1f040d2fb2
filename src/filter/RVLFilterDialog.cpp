/*
 * Lets the user choose which defects go into a defect list, how they are sorted and what is
 * printed with them. Six filters share one list view: each has its own item model, and
 * currentListModel tells which one is in view. Ticking a filter brings up its list, while focus on
 * a date, sort or print option puts emptyModel there instead. The creation dates are checked for
 * order once the user is done with them. Saving, PDF, printing and preview first refuse a
 * half-typed date, then store the filter states or run filterDefectRecords().
 */
#include "filter/RVLFilterDialog.h"

#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLFieldFocus.h"
#include "ui_RVLFilterDialog.h"

#include <QCheckBox>
#include <QDate>
#include <QHelpEvent>
#include <QMessageBox>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolTip>

namespace {

// Also the window icon of the message boxes built here, whatever the print mode is.
const char* const ListIcon = ":/RVLMainWindow/Resources/icon-liste-drucken.ico";
const char* const LongListIcon = ":/RVLMainWindow/Resources/icon-liste drucken lang.ico";

} // namespace

RVLFilterDialog::RVLFilterDialog(RVLProject* project, int printMode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(new Ui_RVLFilterDialogClass)
    , project(project)
    , printMode(printMode)
{
    ui->setupUi(this);

    // Mode 1 is the detailed list and mode 2 the compact one. In other modes the title and icons
    // from the form stay.
    if (printMode == 1 || printMode == 2) {
        const QIcon icon(QString::fromUtf8(printMode == 1 ? LongListIcon : ListIcon));
        setWindowTitle(printMode == 1 ? tr("Mängelliste detailliert") : tr("Mängelliste kompakt"));
        setWindowIcon(icon);
        ui->pbPrint->setIcon(icon);
    }

    // Dates start as today and disabled; ticking the matching check box enables them.
    for (RVLDateEdit* edit : {ui->deCreationDateFrom, ui->deCreationDateTo, ui->deDeadline}) {
        edit->setDate(QDate::currentDate());
        edit->setEnabled(false);
    }

    ui->rbSortByDeadline->setChecked(true);
    ui->rbSortByCreationDate->setChecked(true);
    // The two radio buttons are disabled by hand, as slotReductionStateChanged() is not connected
    // yet and would not follow this call.
    ui->cbReduction->setChecked(false);
    ui->rbWithReduction->setChecked(true);
    ui->rbWithReduction->setEnabled(false);
    ui->rbWithoutReduction->setEnabled(false);
    ui->rbSortAsc->setChecked(true);
    ui->cbPrintPhotosInList->setChecked(true);
    ui->cbPrintPhotosAsAnnex->setChecked(true);
    ui->cbPrintPlansAsAnnex->setChecked(true);

    // Focus on these empties the list area; the list filters, "without
    // company" and the push buttons leave it alone.
    const QList<QWidget*> watched = {
        ui->cbCreationDate,  ui->deCreationDateFrom,   ui->deCreationDateTo,  ui->cbDeadline,
        ui->deDeadline,      ui->cbReduction,          ui->rbWithReduction,   ui->rbWithoutReduction,
        ui->rbSortByCreationDate, ui->rbSortByDeadline, ui->rbSortByCompany,  ui->rbSortAsc,
        ui->rbSortDesc,      ui->cbPrintPhotosInList,  ui->cbPrintPhotosAsAnnex, ui->cbPrintPlansAsAnnex};
    // For these widgets eventFilter() reacts to FocusIn only and lets the event pass on.
    for (QWidget* widget : watched)
        widget->installEventFilter(this);

    // Connected before restoreFilterStates(), so that a tick changed there also enables or
    // disables its date fields. The list filters are connected only after it.
    connect(ui->cbCreationDate, &QCheckBox::stateChanged, this, &RVLFilterDialog::slotCreationDateStateChanged);
    connect(ui->cbDeadline, &QCheckBox::stateChanged, this, &RVLFilterDialog::slotDeadlineStateChanged);

    // All item models are children of the list view and are deleted with it. They live as long as
    // the dialog's widgets, so ticks in a list survive while another list is in view.
    companyModel = new QStandardItemModel(ui->lvSelectionList);
    statusModel = new QStandardItemModel(ui->lvSelectionList);
    typeModel = new QStandardItemModel(ui->lvSelectionList);
    roomNameModel = new QStandardItemModel(ui->lvSelectionList);
    roomBookNoModel = new QStandardItemModel(ui->lvSelectionList);
    priorityModel = new QStandardItemModel(ui->lvSelectionList);
    populateCompanyModel();
    populateStatusModel();
    populateTypeModel();
    populateRoomNameModel();
    populateRoomBookNoModel();
    populatePriorityModel();

    restoreFilterStates();

    // Stands for "no list in view". As it differs from each filter's model, the first click on a
    // filter that was restored as ticked only brings up its list.
    emptyModel = new QStandardItemModel(ui->lvSelectionList);
    showList(emptyModel);
    enableListView(0);
    // The list's help text arrives at its viewport first and at the list
    // when the viewport leaves it unhandled.
    ui->lvSelectionList->installEventFilter(this);
    ui->lvSelectionList->viewport()->installEventFilter(this);

    // Same rule as in slotCompanyStateChanged(), applied by hand because that slot is connected
    // only below.
    ui->cbDefectsWithoutCompany->setEnabled(ui->cbCompany->isChecked());

    // Has to come after restoreFilterStates(): with the slots connected, a tick changed there
    // would switch the list in view and could open the uncheck message.
    connectListFilters(true);
    connect(ui->cbDefectsWithoutCompany, &QCheckBox::stateChanged, this,
            &RVLFilterDialog::slotDefectsWithoutCompanyStateChanged);
    connect(ui->pbSelectionListCheckAll, &QPushButton::clicked, this,
            &RVLFilterDialog::slotSelectionListCheckAllClicked);
    connect(ui->pbSelectionListUncheckAll, &QPushButton::clicked, this,
            &RVLFilterDialog::slotSelectionListUncheckAllClicked);
    connect(ui->pbSelectionListReverseSeletion, &QPushButton::clicked, this,
            &RVLFilterDialog::slotSelectionListReverseSeletionClicked);
    connect(ui->pbResetFilters, &QPushButton::clicked, this, &RVLFilterDialog::slotResetFiltersClicked);
    connect(ui->pbSave, &QPushButton::clicked, this, &RVLFilterDialog::slotSaveClicked);
    connect(ui->pbCancel, &QPushButton::clicked, this, &RVLFilterDialog::reject);
    connect(ui->pbPDF, &QPushButton::clicked, this, &RVLFilterDialog::slotPDFClicked);
    connect(ui->pbPrint, &QPushButton::clicked, this, &RVLFilterDialog::slotPrintClicked);
    connect(ui->pbPrintPreview, &QPushButton::clicked, this, &RVLFilterDialog::slotPrintPreviewClicked);
    connect(ui->cbPrintPhotosInList, &QCheckBox::stateChanged, this,
            &RVLFilterDialog::slotPrintPhotosInListChanged);
    connect(ui->cbPrintPhotosAsAnnex, &QCheckBox::stateChanged, this,
            &RVLFilterDialog::slotPrintPhotosAsAnnexChanged);
    connect(ui->cbPrintPlansAsAnnex, &QCheckBox::stateChanged, this,
            &RVLFilterDialog::slotPrintPlansAsAnnexChanged);
    // The date order is checked when the user is done with a date (Return,
    // or leaving it within the dialog), not while its calendar is open or
    // another window has the focus.
    connect(RVLFieldFocus::of(ui->deCreationDateFrom), &RVLFieldFocus::finished, this,
            &RVLFilterDialog::slotCreationDateFromEditingFinished);
    connect(RVLFieldFocus::of(ui->deCreationDateTo), &RVLFieldFocus::finished, this,
            &RVLFilterDialog::slotCreationDateToEditingFinished);

    showTooltips();
}

RVLFilterDialog::~RVLFilterDialog()
{
    // Closing a shown dialog takes the focus out of a date field, and what
    // its leave tells must not reach a dialog that is being torn down.
    disconnect(RVLFieldFocus::of(ui->deCreationDateFrom), nullptr, this, nullptr);
    disconnect(RVLFieldFocus::of(ui->deCreationDateTo), nullptr, this, nullptr);
    // Comes last, since both disconnects above reach the date fields through ui.
    delete ui;
}

// Connects or disconnects the filter slots as one group, so that check boxes can be changed in
// code without their slots running. Calls have to alternate: connecting twice would run each slot
// twice per click. The date filters are not part of the group.
void RVLFilterDialog::connectListFilters(bool on)
{
    const QList<QPair<QCheckBox*, void (RVLFilterDialog::*)(int)>> filters = {
        {ui->cbCompany, &RVLFilterDialog::slotCompanyStateChanged},
        {ui->cbType, &RVLFilterDialog::slotTypeStateChanged},
        {ui->cbRoomname, &RVLFilterDialog::slotRoomnameStateChanged},
        {ui->cbRoombookNo, &RVLFilterDialog::slotRoombookNoStateChanged},
        {ui->cbPriority, &RVLFilterDialog::slotPriorityStateChanged},
        {ui->cbStatus, &RVLFilterDialog::slotStatusStateChanged},
        {ui->cbReduction, &RVLFilterDialog::slotReductionStateChanged}};
    for (const auto& filter : filters) {
        if (on)
            connect(filter.first, &QCheckBox::stateChanged, this, filter.second);
        else
            disconnect(filter.first, &QCheckBox::stateChanged, this, filter.second);
    }
}

void RVLFilterDialog::showTooltips()
{
    // The help text numbers run from 170 to 202 in the order of this list. Number 185 for the
    // selection list is used in eventFilter() as well, so both places have to change together.
    const QList<QPair<QWidget*, int>> helpTexts = {
        {ui->cbCreationDate, 170},       {ui->deCreationDateFrom, 171},
        {ui->deCreationDateTo, 172},     {ui->cbDeadline, 173},
        {ui->deDeadline, 174},           {ui->cbCompany, 175},
        {ui->cbDefectsWithoutCompany, 176}, {ui->cbType, 177},
        {ui->cbRoomname, 178},           {ui->cbRoombookNo, 179},
        {ui->cbPriority, 180},           {ui->cbStatus, 181},
        {ui->cbReduction, 182},          {ui->rbWithReduction, 183},
        {ui->rbWithoutReduction, 184},   {ui->lvSelectionList, 185},
        {ui->pbSelectionListCheckAll, 186}, {ui->pbSelectionListUncheckAll, 187},
        {ui->pbSelectionListReverseSeletion, 188}, {ui->rbSortByCreationDate, 189},
        {ui->rbSortByDeadline, 190},     {ui->rbSortByCompany, 191},
        {ui->rbSortAsc, 192},            {ui->rbSortDesc, 193},
        {ui->cbPrintPhotosInList, 194},  {ui->cbPrintPhotosAsAnnex, 195},
        {ui->cbPrintPlansAsAnnex, 196},  {ui->pbResetFilters, 197},
        {ui->pbPrintPreview, 198},       {ui->pbPDF, 199},
        {ui->pbPrint, 200},              {ui->pbSave, 201},
        {ui->pbCancel, 202}};
    for (const auto& help : helpTexts)
        help.first->setToolTip(showToolTips ? RVLTooltips::self()->text(help.second) : QString());
}

// The icon comes in as a plain int and is cast, so callers must pass a value of QMessageBox::Icon.
void RVLFilterDialog::showMessage(int icon, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Icon(icon), title, text, QMessageBox::Ok, this);
    box.setWindowIcon(QIcon(QString::fromUtf8(ListIcon)));
    RVLMessage::exec(box);
}

bool RVLFilterDialog::eventFilter(QObject* watched, QEvent* event)
{
    QListView* list = ui->lvSelectionList;
    if (watched == list || watched == list->viewport()) {
        if (event->type() == QEvent::Enter) {
            // The flag allows one tooltip per visit of the mouse. Enter itself is not consumed, so
            // the view still handles it.
            listToolTipShown = false;
        } else if (event->type() == QEvent::ToolTip) {
            if (!listToolTipShown && showToolTips) {
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), RVLTooltips::self()->text(185),
                                   list);
                listToolTipShown = true;
            } else {
                QToolTip::showText(QPoint(), QString());
                event->ignore();
            }
            // Consumes the tooltip event in both cases. At the viewport this keeps the same event
            // from going on to the list, where it would find the flag set and hide the text just
            // shown.
            return true;
        }
        return false;
    }
    // Only the widgets in the constructor's watched list get this far. The event is passed on
    // afterwards, so the widget still receives its focus.
    if (event->type() == QEvent::FocusIn) {
        showList(emptyModel);
        enableListView(0);
    }
    return false;
}

// Takes a Qt::CheckState as int. The literal 0 passed by several callers equals Qt::Unchecked and
// turns the list and its three buttons off; the other states turn them on.
void RVLFilterDialog::enableListView(int state)
{
    const bool on = state != Qt::Unchecked;
    ui->lvSelectionList->setEnabled(on);
    ui->pbSelectionListCheckAll->setEnabled(on);
    ui->pbSelectionListUncheckAll->setEnabled(on);
    ui->pbSelectionListReverseSeletion->setEnabled(on);
}

// The one place that changes the view's model, which keeps currentListModel in step with it.
// listFilterStateChanged() relies on that to tell whether a filter's list was already in view.
void RVLFilterDialog::showList(QStandardItemModel* model)
{
    if (currentListModel == model)
        return;
    ui->lvSelectionList->setModel(model);
    currentListModel = model;
}

// A click on a checked filter whose list is hidden only brings the list up;
// the filter goes off with the next click, once its list is in view.
void RVLFilterDialog::listFilterStateChanged(QWidget* checkBox, QStandardItemModel* model)
{
    auto* box = static_cast<QCheckBox*>(checkBox);
    if (currentListModel != model) {
        showList(model);
        // The state is the one after the click. If the box was off, it is on now and stays so: one
        // click both sets the filter and shows its list. If it was on, it is off now and is ticked
        // again. Example: the type filter is ticked while the company list is in view; the first
        // click shows the type list and keeps the tick, the second finds typeModel in view and
        // lets it go.
        if (box->checkState() == Qt::Unchecked) {
            box->setChecked(true);
            // A check box that is set back while it reports a click keeps
            // the clicked state as the one it last reported, and would stay
            // silent when the user really unchecks it. Once the click is
            // done, the box learns its state again, silently.
            QTimer::singleShot(0, box, [box]() {
                // Both changes below would otherwise report to the filter's slot and run this
                // method again. The timer is bound to the box, so nothing runs if the box is gone
                // by then.
                const QSignalBlocker blocker(box);
                const Qt::CheckState state = box->checkState();
                box->setCheckState(state == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                box->setCheckState(state);
            });
            showFilterUncheckMsg();
        }
    }
    // Reads the box again instead of using the clicked state, as the box may have been ticked
    // again above; the list then has to be enabled.
    enableListView(box->checkState());
}

void RVLFilterDialog::slotCreationDateStateChanged(int state)
{
    // Both ends of the range follow the one check box; the dates themselves are kept while
    // disabled.
    ui->deCreationDateFrom->setEnabled(state == Qt::Checked);
    ui->deCreationDateTo->setEnabled(state == Qt::Checked);
}

void RVLFilterDialog::slotDeadlineStateChanged(int state)
{
    ui->deDeadline->setEnabled(state == Qt::Checked);
}

void RVLFilterDialog::slotCompanyStateChanged(int)
{
    listFilterStateChanged(ui->cbCompany, companyModel);
    // Comes after listFilterStateChanged(), which may have ticked the box again. The signal's
    // argument would still say unchecked, so the box itself is asked.
    ui->cbDefectsWithoutCompany->setEnabled(ui->cbCompany->isChecked());
}

// Brings up the company list without changing the company filter; whether the list can be used
// still depends on that filter's own box.
void RVLFilterDialog::slotDefectsWithoutCompanyStateChanged(int)
{
    showList(companyModel);
    enableListView(ui->cbCompany->checkState());
}

void RVLFilterDialog::slotTypeStateChanged(int)
{
    listFilterStateChanged(ui->cbType, typeModel);
}

void RVLFilterDialog::slotRoomnameStateChanged(int)
{
    listFilterStateChanged(ui->cbRoomname, roomNameModel);
}

void RVLFilterDialog::slotRoombookNoStateChanged(int)
{
    listFilterStateChanged(ui->cbRoombookNo, roomBookNoModel);
}

void RVLFilterDialog::slotPriorityStateChanged(int)
{
    listFilterStateChanged(ui->cbPriority, priorityModel);
}

void RVLFilterDialog::slotStatusStateChanged(int)
{
    listFilterStateChanged(ui->cbStatus, statusModel);
}

// This filter has no selection list, so it only switches its two radio buttons and does not go
// through listFilterStateChanged().
void RVLFilterDialog::slotReductionStateChanged(int state)
{
    ui->rbWithReduction->setEnabled(state != Qt::Unchecked);
    ui->rbWithoutReduction->setEnabled(state != Qt::Unchecked);
}

// Resets dates, filters and the ticks in all lists after a confirmation. The sort order and the
// print options keep their settings.
void RVLFilterDialog::slotResetFiltersClicked()
{
    QMessageBox box(QMessageBox::Information, tr("Datenauswahl zur Mängelliste"),
                    tr("Wollen Sie wirklich alle Filter, Daten und Auswahllisten zurücksetzen?"),
                    QMessageBox::NoButton, this);
    box.setWindowIcon(QIcon(QString::fromUtf8(ListIcon)));
    QPushButton* proceed = box.addButton(tr("Fortfahren"), QMessageBox::AcceptRole);
    box.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
    RVLMessage::exec(box);
    // Only the proceed button goes on; cancelling or closing the box with Escape leaves everything
    // as it is.
    if (box.clickedButton() != proceed)
        return;

    for (RVLDateEdit* edit : {ui->deCreationDateFrom, ui->deCreationDateTo, ui->deDeadline}) {
        edit->setDate(QDate::currentDate());
        edit->setEnabled(false);
    }
    // Done by hand because the slots that normally do it are disconnected while the boxes are
    // cleared below.
    ui->rbWithReduction->setChecked(true);
    ui->rbWithReduction->setEnabled(false);
    ui->rbWithoutReduction->setEnabled(false);
    ui->cbDefectsWithoutCompany->setEnabled(false);

    // With the slots connected, clearing a ticked filter whose list is not in view would count as
    // a first click: the filter would be ticked again and its message could appear. With the
    // company list in view, the status filter would stay on.
    connectListFilters(false);
    for (QCheckBox* box : {ui->cbCreationDate, ui->cbDeadline, ui->cbCompany, ui->cbStatus, ui->cbType,
                           ui->cbRoomname, ui->cbRoombookNo, ui->cbPriority, ui->cbReduction})
        box->setChecked(false);
    connectListFilters(true);

    for (QStandardItemModel* model :
         {companyModel, statusModel, typeModel, roomNameModel, roomBookNoModel, priorityModel}) {
        // Clears all six models, not just the one in view, since each keeps its ticks while
        // hidden.
        for (int row = 0; row < model->rowCount(); ++row)
            model->item(row)->setCheckState(Qt::Unchecked);
    }

    // Back to the state the constructor leaves: no list in view and the list buttons off.
    showList(emptyModel);
    enableListView(0);
}

// Shared by both date fields; the argument is the one just left. Only an end before the start
// counts as wrong: from 10 March to 9 March leads to the warning, from 10 March to 10 March does
// not.
void RVLFilterDialog::creationDateEditingFinished(QWidget* finished)
{
    auto* edit = static_cast<RVLDateEdit*>(finished);
    // Opening the calendar does not end the editing of the date. A text
    // that is no date has its own warning, and a date out of order is
    // only worth a word once.
    if (edit->calendarVisible() || !dateRangeWarningArmed || ui->deCreationDateFrom->holdsNoDate()
        || ui->deCreationDateTo->holdsNoDate())
        return;
    // An invalid date is earlier than every valid one.
    if (!(ui->deCreationDateTo->date() < ui->deCreationDateFrom->date()))
        return;
    // The box waits until the click that left the date is done: a button
    // that closed the dialog leaves nobody to ask, and one that refused
    // the dates' order with a box of its own has said it, so the hint is
    // still due later. A window the click opened, or a box about anything
    // else, said nothing about the dates: the hint comes after it.
    const int refusalsBefore = dateOrderRefusals;
    // The tests are repeated inside because time has passed since the first check. If
    // dateOrderRefusals was 2 when the field was left and is 3 now, the click has already brought
    // its own refusal; the hint is skipped and stays armed.
    RVLFieldFocus::askAfterClick(edit, [this, edit, refusalsBefore](bool ask) {
        if (!ask || !dateRangeWarningArmed || dateOrderRefusals != refusalsBefore)
            return;
        // Disarmed before the box opens, so a date field that reports again while it is shown is
        // stopped by the first test.
        dateRangeWarningArmed = false;
        showMessage(QMessageBox::Warning, tr("Datenauswahl zur Mängelliste"),
                    tr("Beachten Sie, dass das Von-Datum vor dem Bis-Datum liegen muss."));
        // Returns the user to the date just left. It is a watched widget, so gaining focus also
        // empties the list area.
        edit->setFocus();
    });
}

void RVLFilterDialog::slotCreationDateFromEditingFinished()
{
    creationDateEditingFinished(ui->deCreationDateFrom);
}

void RVLFilterDialog::slotCreationDateToEditingFinished()
{
    creationDateEditingFinished(ui->deCreationDateTo);
}

// Shown when two settings agree: the "Once" key must be true and the "dontShow" key must not be.
// With both keys missing, the defaults of false mean no message. Showing it sets "Once" to false,
// so it stays away until that key is set to true again.
void RVLFilterDialog::showFilterUncheckMsg()
{
    QSettings settings;
    if (settings.value("Messages/dontShowFilterUncheckMsg", false).toBool()
        || !settings.value("Messages/showFilterUncheckMsgOnce", false).toBool())
        return;
    QMessageBox box(QMessageBox::Information, tr("Datenauswahl zur Mängelliste"),
                    tr("Möchten Sie das Häkchen entfernen?\n\nDann klicken Sie bitte nochmals. Beim ersten Klick "
                       "wird die Auswahl-Liste des Filters geladen, erst beim zweiten Klick wird das Häkchen "
                       "entfernt.\n"),
                    QMessageBox::Ok, this);
    box.setWindowIcon(QIcon(QString::fromUtf8(ListIcon)));
    auto* dontShow = new QCheckBox(tr("Diese Meldung nicht mehr anzeigen"));
    // The message box takes the check box over and deletes it with itself, so its state is read
    // while the box still exists.
    box.setCheckBox(dontShow);
    RVLMessage::exec(box);
    if (dontShow->isChecked())
        settings.setValue("Messages/dontShowFilterUncheckMsg", true);
    settings.setValue("Messages/showFilterUncheckMsgOnce", false);
}

bool RVLFilterDialog::refuseNoDate()
{
    // A date half typed is no reason to print without it, nor to store it
    // as no date: its warning, and the user goes on in it.
    return RVLDateEdit::refuseNoDate({ui->deCreationDateFrom, ui->deCreationDateTo, ui->deDeadline});
}

// Stores the filter states and closes without producing a list. A refused date returns before
// anything is stored, and the dialog stays open.
void RVLFilterDialog::slotSaveClicked()
{
    if (refuseNoDate())
        return;
    saveFilterStates();
    accept();
}

void RVLFilterDialog::slotPDFClicked()
{
    if (refuseNoDate())
        return;
    // The filtering runs while the dialog is still open; accept() closes it only once the call has
    // returned.
    filterDefectRecords(PDF);
    accept();
}

void RVLFilterDialog::slotPrintClicked()
{
    if (refuseNoDate())
        return;
    // Same path as the PDF button; only the output target differs.
    filterDefectRecords(Printer);
    accept();
}

void RVLFilterDialog::slotPrintPreviewClicked()
{
    if (refuseNoDate())
        return;
    // No accept() here: the dialog stays open after the preview, so the user can change filters
    // and look again or go on to print.
    filterDefectRecords(PrintPreview);
}

// Read at output only.
void RVLFilterDialog::slotPrintPhotosInListChanged(int) {}
void RVLFilterDialog::slotPrintPhotosAsAnnexChanged(int) {}
void RVLFilterDialog::slotPrintPlansAsAnnexChanged(int) {}
