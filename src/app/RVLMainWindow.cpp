#include "app/RVLMainWindow.h"

#include "app/RVLGlobals.h"
#include "app/RVLLanguageDialog.h"
#include "app/RVLUpdateDialog.h"
#include "defects/RVLStatusDialog.h"
#include "filter/RVLFilterDialog.h"
#include "masterdata/RVLMasterDataDialog.h"
#include "print/RVLLogoDialog.h"
#include "print/RVLPrintModeSelectDialog.h"
#include "photos/RVLSettingsImageSizeDialog.h"
#include "plans/RVLMarkerItem.h"
#include "plans/RVLPlanEditor.h"
#include "plans/RVLPlanGraphicsView.h"
#include "plans/RVLPlanInfoDialog.h"
#include "plans/RVLStandardMarkerDialog.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLTooltips.h"
#include "textaids/RVLSpellChecker.h"
#include "ui_RVLMainWindow.h"
#include "widgets/RVLGraphicsViewZoom.h"
#include "widgets/RVLTableView.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <cerrno>
#include <ctime>

RVLMainWindow::RVLMainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , ui(new Ui_RVLMainWindowClass)
{
    {
        QSettings settings;
        m_recentFiles = settings.value("MainWindow/RecentFileList").toStringList();
        m_defectTableFormat = settings.value("TableView/Defect/DefectTableFormat", 1).toInt();
    }

    ui->setupUi(this);

    // The zero-width non-joiner keeps the macOS menu bar from treating these
    // two menus as its own Help and Edit menus; elsewhere it shows nothing.
    const QChar zeroWidthNonJoiner(0x200C);
    ui->menuHelp->setTitle(zeroWidthNonJoiner + ui->menuHelp->title());
    ui->menuTables->setTitle(zeroWidthNonJoiner + ui->menuTables->title());

    m_defectTableView = ui->tvDefects;
    m_defectTableView->installEventFilter(this);

    ui->mainToolBar->setStyleSheet("background: rgb(255, 255, 255); border:none;");

    m_project = new RVLProject(this);
    m_updateDialog = new RVLUpdateDialog(this);
    connect(m_project, &RVLProject::projectOpened, this, &RVLMainWindow::slotProjectOpened);
    connect(m_project, &RVLProject::projectClosed, this, &RVLMainWindow::slotProjectClosed);

    updateGuiRecentFileList();

    ui->actionStartSpellChecking->setText(spellChecker && spellChecker->active() ? tr("Rechtschreibprüfung aus")
                                                                                 : tr("Rechtschreibprüfung ein"));

    // Cells are never edited in place; editing goes through the defect editor.
    m_defectTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_defectTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table's width key follows this window's format.
    m_defectTableView->setDefectTableFormatCallback([this] { return m_defectTableFormat; });
    // Each defect shows its own number; row numbers would only confuse.
    m_defectTableView->setRowNumbersShown(false);
    connect(m_defectTableView, &RVLTableView::signalAddButtonClicked, this,
            &RVLMainWindow::slotDefectTableAddButtonClicked);
    connect(m_defectTableView, &QAbstractItemView::doubleClicked, this, &RVLMainWindow::slotOpenDefectEditor);
    connect(m_defectTableView, &RVLTableView::signalCopyButtonClicked, this,
            &RVLMainWindow::slotDefectTableCopyButtonClicked);
    connect(m_defectTableView, &RVLTableView::signalDeleteButtonClicked, this,
            &RVLMainWindow::slotDefectTableDeleteButtonClicked);
    m_defectTableView->setCopyButtonVisible(false);

    RVLPlanGraphicsView* view = ui->gvPlan;
    new RVLGraphicsViewZoom(view);
    view->setDragMode(QGraphicsView::NoDrag);
    view->setBackgroundBrush(QBrush(Qt::lightGray, Qt::SolidPattern));
    view->setScene(&m_planScene);
    view->setActScene(&m_planScene);
    view->resetTransform();
    view->project = m_project;
    view->editMode = 0;
    view->planInfoId = 0;
    view->defectId = 0;

    m_noPlanLabel = new QLabel(tr("Dieser Mangel ist in keinem Plan verortet.\n"
                                  "Mit einem Doppelklick in dieses Fenster können Sie dem Mangel einen Plan zuordnen.\n"
                                  "Mit einem Doppelklick auf einen Mangel können Sie diesen Mangel bearbeiten.\n"),
                               view);
    m_noPlanLabel->setAlignment(Qt::AlignCenter);
    m_noPlanLabel->resize(view->size());
    m_noPlanLabel->setWordWrap(true);

    // Mouse events of a graphics view arrive at its viewport, so the double
    // click is watched there; enter and tool-tip events reach the view.
    // While the no-plan text is shown it lies over the viewport and takes
    // the clicks on it, so the double click is watched on the text as well;
    // each double click reaches one of the two.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    m_noPlanLabel->installEventFilter(this);

    ui->pbDefectTableDisplayFormat->setText(m_defectTableFormat == 2 ? tr("Spalten ausblenden")
                                                                     : tr("Alle Spalten einblenden"));

    clearGraphicsScene();
    ui->pbShowTotalPlan->setEnabled(false);
    // The style sizes a button with its margin once, shared by both sides,
    // so a long text ("Ajustar al tamaño de la ventana") runs into the
    // frame; this button keeps the margin on either side.
    QPushButton* fit = ui->pbShowTotalPlan;
    fit->setMinimumWidth(fit->sizeHint().width() + fit->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, fit));

    // Last: a toolbar button takes its action's tool tip again whenever the
    // action changes, enabled state included.
    initTooltipHelp();

    // From here on the areas below the window reach it, and its spelling
    // switch reaches their edits.
    connect(this, &RVLMainWindow::rehighlightAllSpellCheckerWidgets, notifier(),
            &RVLMainWindowNotifier::rehighlightAllSpellCheckerWidgets);
    registerMainWindow(this);
}

RVLMainWindow::~RVLMainWindow()
{
    // Children that go with the window must not take it for a box parent.
    unregisterMainWindow(this);
    if (mainWindow == this)
        mainWindow = nullptr;
    // The project is a child and outlives this body; it must not reach the
    // half-destroyed window.
    m_project->disconnect(this);
    m_defectTableView->removeEventFilter(this);
    ui->gvPlan->removeEventFilter(this);
    ui->gvPlan->viewport()->removeEventFilter(this);
    m_noPlanLabel->removeEventFilter(this);
    // The scene member dies before the view (a child widget): detach it.
    ui->gvPlan->setScene(nullptr);
    ui->gvPlan->setActScene(nullptr);
    delete ui;
}

void RVLMainWindow::init()
{
    // The new project's columns and widths come with it (slotProjectOpened).
    createProject();
    setDefectTableViewWidth();
    fitLabelInPlanView();
}

bool RVLMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->gvPlan->viewport() || watched == m_noPlanLabel) {
        // Not consumed: the view, or the text, still gets the double click.
        if (event->type() == QEvent::MouseButtonDblClick)
            planViewDoubleClicked();
        return false;
    }
    if (watched == m_defectTableView)
        return hoverHelp(event, m_helpShownOnDefectTable, 41);
    if (watched == ui->gvPlan)
        return hoverHelp(event, m_helpShownOnPlanView, 42);
    return false;
}

bool RVLMainWindow::hoverHelp(QEvent* event, bool& shown, int textId)
{
    switch (event->type()) {
    case QEvent::Enter:
        shown = false;
        return true;
    case QEvent::ToolTip:
        if (!shown && showToolTips) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), RVLTooltips::self()->text(textId));
            shown = true;
            return true;
        }
        QToolTip::showText(QPoint(0, 0), QString());
        event->ignore();
        return true;
    default:
        return false;
    }
}

void RVLMainWindow::updateProjectHeader()
{
    RVLSqlTableModel* model = m_project->modelRVL();
    if (!model)
        return;
    const QString name = model->data(0, "projectname", Qt::EditRole).toString();
    ui->lblProjectHeader->setText(tr("Projekt: %1").arg(name));
}

void RVLMainWindow::mySleep(int ms)
{
    if (ms <= 0)
        return;
    struct timespec ts;
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = (ms % 1000) * 1000000L;
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
}

void RVLMainWindow::storeDefectTableViewSelection()
{
    m_storedSelectedRows.clear();
    m_storedCurrentRow = -1;
    m_storedPlace = m_defectTableView->place();
    QItemSelectionModel* selection = m_defectTableView->selectionModel();
    if (!selection)
        return;
    for (const QModelIndex& index : selection->selectedRows())
        m_storedSelectedRows.append(index.row());
    std::sort(m_storedSelectedRows.begin(), m_storedSelectedRows.end());
    const QModelIndex current = selection->currentIndex();
    m_storedCurrentRow = current.isValid() ? current.row() : -1;
    m_storedCurrentColumn = current.isValid() ? current.column() : 0;
}

void RVLMainWindow::resetDefectTableViewSelection()
{
    QItemSelectionModel* selection = m_defectTableView->selectionModel();
    QAbstractItemModel* model = m_defectTableView->model();
    if (!selection || !model)
        return;
    const auto flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    for (int row : qAsConst(m_storedSelectedRows)) {
        if (row >= 0 && row < model->rowCount())
            selection->select(model->index(row, 0), flags);
    }
    // In the column the user had, a shown one: from a cell of a hidden
    // column the arrow keys go nowhere.
    if (m_storedCurrentRow < model->rowCount())
        selection->setCurrentIndex(
            m_defectTableView->shownCell(model->index(m_storedCurrentRow, m_storedCurrentColumn)), flags);
    // The new model showed its first row; the user's place comes back.
    m_defectTableView->showPlace(m_storedPlace);
}

int RVLMainWindow::getRowOfSelectedDefect()
{
    if (!m_project->modelDefect())
        return -1;
    const QModelIndex current = m_defectTableView->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int RVLMainWindow::getPlanInfoIdOfSelectedDefect()
{
    RVLSqlTableModel* model = m_project->modelDefect();
    if (!model)
        return -1;
    const int row = getRowOfSelectedDefect();
    if (row < 0)
        return 0;
    return model->data(row, "plan_info_id", Qt::EditRole).toInt();
}

void RVLMainWindow::clearGraphicsScene()
{
    m_noPlanLabel->hide();
    // A marker keeps a pointer to its text; drop every link before the
    // texts go, then let the scene destroy each item once.
    const QList<QGraphicsItem*> items = m_planScene.items();
    for (QGraphicsItem* item : items) {
        if (RVLMarkerItem* marker = qgraphicsitem_cast<RVLMarkerItem*>(item))
            marker->markerTextItem = nullptr;
    }
    m_planScene.clear();
    m_planPixmap = QPixmap();
    m_currentPlanId = -1;
    forgetBuiltPlan();
    ui->gvPlan->pixmap = QPixmap();
}

void RVLMainWindow::fitLabelInPlanView()
{
    m_noPlanLabel->setFixedSize(ui->gvPlan->width() - 4, ui->gvPlan->height() - 4);
}

void RVLMainWindow::showNoPlanLabel()
{
    clearGraphicsScene();
    m_noPlanLabel->setAlignment(Qt::AlignCenter);
    fitLabelInPlanView();
    m_noPlanLabel->show();
    ui->pbShowTotalPlan->setEnabled(false);
}

void RVLMainWindow::planChanged(int row)
{
    RVLSqlTableModel* model = m_project->modelDefect();
    if (!model)
        return;
    m_noPlanLabel->hide();
    const int planId = model->data(row, "plan_id", Qt::EditRole).toInt();
    if (planId > 0) {
        loadPlan(planId, model, row);
        ui->pbShowTotalPlan->setEnabled(true);
    } else {
        showNoPlanLabel();
    }
}

int RVLMainWindow::loadPlan(int planId, RVLSqlTableModel* model, int row)
{
    if (!model || planId < 0 || row < 0)
        return -1;
    RVLPlanGraphicsView* view = ui->gvPlan;
    view->zoomFactor = 1.0;
    clearGraphicsScene();
    view->resetTransform();

    m_planPixmap = m_project->getPlanPixmap(planId);
    if (m_planPixmap.isNull())
        return -1;
    m_planScene.addPixmap(m_planPixmap);
    view->pixmap = m_planPixmap;
    view->project = m_project;
    view->planInfoId = model->data(row, "plan_info_id", Qt::EditRole).toInt();
    view->defectId = model->data(row, "id", Qt::EditRole).toInt();

    // The plan editor uses the same reference, so markers look alike in both.
    m_planScene.setDefaultMarkerScaleFactor(double(m_planPixmap.height()) / RVLPlanEditor::defaultPixmapSize
                                            * RVLPlanEditor::defaultMarkerScaleFactor);
    m_planScene.setMarkerBorderWidth(RVLPlanEditor::defaultBorderWidth);

    view->loadMarkerItems();
    view->loadMarkerTextItems();

    m_planScene.setSceneRect(m_planScene.itemsBoundingRect());
    view->fitInView(m_planScene.sceneRect(), Qt::KeepAspectRatio);
    m_currentPlanId = planId;
    if (m_planSceneLent == 0) {
        m_builtPlanId = planId;
        m_builtPlanInfoId = view->planInfoId;
        m_builtStamp = m_project->planDrawingStamp();
    }
    return 0;
}

bool RVLMainWindow::showDefectOnBuiltPlan(int row)
{
    RVLSqlTableModel* model = m_project->modelDefect();
    RVLPlanGraphicsView* view = ui->gvPlan;
    if (!model || row < 0 || m_builtPlanId < 0 || m_currentPlanId != m_builtPlanId || m_planPixmap.isNull()
        || view->planInfoId != m_builtPlanInfoId || view->project != m_project)
        return false;
    if (model->data(row, "plan_id", Qt::EditRole).toInt() != m_builtPlanId
        || model->data(row, "plan_info_id", Qt::EditRole).toInt() != m_builtPlanInfoId)
        return false;
    const RVLProject::PlanDrawingStamp stamp = m_project->planDrawingStamp();
    if (!stamp.isValid() || !(stamp == m_builtStamp))
        return false;

    m_noPlanLabel->hide();
    view->highlightDefect(model->data(row, "id", Qt::EditRole).toInt());
    // As after a load: the whole plan fitted into the view, not zoomed. The
    // highlight widens outlines, which may widen the items' rectangle.
    view->zoomFactor = 1.0;
    view->resetTransform();
    m_planScene.setSceneRect(m_planScene.itemsBoundingRect());
    view->fitInView(m_planScene.sceneRect(), Qt::KeepAspectRatio);
    ui->pbShowTotalPlan->setEnabled(true);
    return true;
}

void RVLMainWindow::planViewDoubleClicked()
{
    RVLSqlTableModel* model = m_project->modelDefect();
    if (!m_noPlanLabel->isHidden()) {
        if (!model)
            return;
        const int row = getRowOfSelectedDefect();
        // Without a current row the list opens for plan management only.
        const int defectId = model->data(row, "id", Qt::EditRole).toInt();
        {
            RVLPlanInfoDialog dialog(m_project, defectId, this);
            dialog.init();
            dialog.exec();
        }
        // The list leaves the assignment pending. One the file refuses is
        // told, and the plan view shows the defect as the file holds it,
        // without a plan editor on a plan the defect does not have.
        const bool stored = RVLShared::submitChecked(model, this, "RVLMainWindow", __func__, __LINE__);
        if (!stored)
            model->revertAll();
        planChanged(row);
        if (stored && model->data(row, "plan_info_id", Qt::EditRole).toInt() > 0)
            runPlanEditor(row);
        return;
    }
    if (m_planPixmap.isNull() || m_currentPlanId == -1 || !model)
        return;
    runPlanEditor(getRowOfSelectedDefect());
}

void RVLMainWindow::runPlanEditor(int row)
{
    RVLSqlTableModel* model = m_project->modelDefect();
    if (!model || row < 0)
        return;
    const int defectId = model->data(row, "id", Qt::EditRole).toInt();
    const int planInfoId = model->data(row, "plan_info_id", Qt::EditRole).toInt();
    {
        ++m_planSceneLent;
        RVLPlanEditor editor(&m_planScene, m_project, planInfoId, m_planPixmap, defectId, true, false, this);
        editor.grabGestures({Qt::PanGesture, Qt::PinchGesture});
        editor.exec();
        --m_planSceneLent;
    }
    forgetBuiltPlan();
    // The editor left the items as it edited them; the rows tell the truth.
    const int current = model->rowById(defectId);
    if (current < 0)
        return;
    loadPlan(model->data(current, "plan_id", Qt::EditRole).toInt(), model, current);
    ui->gvPlan->setItemsEditable(false);
}

void RVLMainWindow::setPlanItemsEditable(bool editable)
{
    forgetBuiltPlan();
    ui->gvPlan->setItemsEditable(editable);
}

void RVLMainWindow::updateMarkerStatusColor(int defectId)
{
    forgetBuiltPlan();
    ui->gvPlan->updateMarkerStatusColor(defectId);
}

void RVLMainWindow::on_actionAddDefect_triggered()
{
    slotDefectTableAddButtonClicked();
}

void RVLMainWindow::on_pbShowTotalPlan_clicked()
{
    ui->gvPlan->fitInView(m_planScene.itemsBoundingRect(), Qt::KeepAspectRatio);
    ui->gvPlan->zoomFactor = 1.0;
}

void RVLMainWindow::on_actionEditStatusTable_triggered()
{
    RVLStatusDialog dialog(m_project, this);
    dialog.init();
    dialog.exec();
}

void RVLMainWindow::runMasterDataDialog(int tab)
{
    RVLMasterDataDialog dialog(m_project, this);
    dialog.init();
    dialog.activateTab(RVLMasterDataDialog::SettingsType(tab));
    dialog.exec();
    updateGui();
    // Company texts in the table follow a changed company or output format.
    m_defectTableView->viewport()->update();
}

void RVLMainWindow::on_actionEditProjectData_triggered()
{
    runMasterDataDialog(RVLMasterDataDialog::ProjectDataTab);
}

void RVLMainWindow::on_actionEditCompanyTable_triggered()
{
    runMasterDataDialog(RVLMasterDataDialog::CompanyListTab);
}

void RVLMainWindow::on_actionEditCompanyFormat_triggered()
{
    runMasterDataDialog(RVLMasterDataDialog::CompanyOutputFormatTab);
}

void RVLMainWindow::on_actionSettingsPlanSize_triggered()
{
    RVLSettingsImageSizeDialog dialog(RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PLANS, m_project, this);
    dialog.exec();
}

void RVLMainWindow::on_actionEditPlanTable_triggered()
{
    RVLPlanInfoDialog dialog(m_project, -1, this);
    dialog.init();
    dialog.exec();
}

void RVLMainWindow::on_actionStandardMarker_triggered()
{
    RVLStandardMarkerDialog dialog(m_project, this);
    dialog.exec();
}

void RVLMainWindow::on_actionSettingsImageSize_triggered()
{
    RVLSettingsImageSizeDialog dialog(RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PHOTOS, m_project, this);
    dialog.exec();
}

void RVLMainWindow::on_actionSettingsLanguage_triggered()
{
    RVLLanguageDialog dialog(this);
    dialog.project = m_project;
    dialog.exec();
}

void RVLMainWindow::on_actionUpdateTest_triggered()
{
    m_updateDialog->check4NewVersion(false);
}

void RVLMainWindow::on_pbZoomInfo_clicked()
{
    QToolTip::showText(ui->pbZoomInfo->mapToGlobal(QPoint(0, 0)), RVLTooltips::self()->text(45));
}

void RVLMainWindow::on_actionPrintDefectListShort_triggered()
{
    RVLFilterDialog dialog(m_project, 2, this);
    dialog.exec();
}

void RVLMainWindow::on_actionPrintPreview_triggered()
{
    RVLPrintModeSelectDialog dialog(m_project, this);
    dialog.exec();
}

void RVLMainWindow::on_actionEditLogos_triggered()
{
    RVLLogoDialog dialog(m_project, this);
    dialog.exec();
}

void RVLMainWindow::on_actionPrintDefectListLong_triggered()
{
    RVLFilterDialog dialog(m_project, 1, this);
    dialog.exec();
}
