#include "plans/RVLPlanInfoDialog.h"

#include "ui_RVLPlanInfoDialog.h"

#include "project/RVLGlobals.h"
#include "plans/RVLPlanEditor.h"
#include "plans/RVLPlanPictureItem.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLGraphicsViewZoom.h"
#include "widgets/RVLTableView.h"

#include <QDate>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSettings>
#include <QSqlError>
#include <QToolTip>

namespace {

const char* const GeometryKey = "PlanInfoDialog/Geometry";

} // namespace

RVLPlanInfoDialog::RVLPlanInfoDialog(RVLProject* project, int defectId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowCloseButtonHint)
    , ui(new Ui_RVLPlanInfoDialogClass)
    , project(project)
    , defectId(defectId)
    , planInfoModel(project ? project->modelPlanInfo() : nullptr)
{
    if (objectName().isEmpty())
        setObjectName("RVLPlanInfoDialogClass");
    ui->setupUi(this);

    RVLPlanGraphicsView* view = ui->gvPlan;
    new RVLGraphicsViewZoom(view);
    view->setDragMode(QGraphicsView::NoDrag);
    view->setBackgroundBrush(QBrush(Qt::lightGray, Qt::SolidPattern));
    view->setScene(&scene);
    view->setActScene(&scene);
    view->resetTransform();
    view->editMode = 0;
    view->project = project;
    view->planInfoId = -1;
    view->defectId = -1;
    // Tool-tip and enter events of a scroll area arrive at its viewport.
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);

    RVLTableView* table = ui->tvPlanInfo;
    table->setModel(planInfoModel);
    table->setAddButtonVisible(false);
    table->setDeleteButtonVisible(false);
    table->setCopyButtonVisible(false);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                           | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);
    table->takeOpenCellAtButtons(this);

    ui->pbAssignPlanToDefect->setVisible(defectId >= 1);

    if (planInfoModel) {
        connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &RVLPlanInfoDialog::rowChanged);
        connect(planInfoModel, QOverload<int, int>::of(&RVLSqlTableModel::setItemFocus), table,
                &RVLTableView::slotSetItemFocus);
        connect(planInfoModel, QOverload<int, int>::of(&RVLSqlTableModel::setItemFocus), this,
                &RVLPlanInfoDialog::slotScroll2Row);
        connect(planInfoModel, &RVLSqlTableModel::reselectRows, this, &RVLPlanInfoDialog::slotReselectRows);
    }
    clearGraphicsScene();
    if (defectId >= 1)
        ui->pbAssignPlanToDefect->setDefault(true);
    else
        ui->pbClose->setDefault(true);
    showTooltips();
}

RVLPlanInfoDialog::~RVLPlanInfoDialog()
{
    for (QObject* watched : {static_cast<QObject*>(ui->tvPlanInfo), static_cast<QObject*>(ui->tvPlanInfo->viewport()),
                             static_cast<QObject*>(ui->gvPlan), static_cast<QObject*>(ui->gvPlan->viewport())})
        watched->removeEventFilter(this);
    // The scene member goes before the view, a child widget.
    ui->gvPlan->setScene(nullptr);
    ui->gvPlan->setActScene(nullptr);
    scene.clear();
    delete ui;
}

void RVLPlanInfoDialog::init()
{
    grabGestures({Qt::PanGesture, Qt::PinchGesture});

    ui->tvPlanInfo->showOnlyColumns({{"plan_name", RVLTableView::COLUMNWIDTH_PERCENT, 75},
                                     {"plan_index", RVLTableView::COLUMNWIDTH_PERCENT, 25},
                                     {"date", RVLTableView::COLUMNWIDTH_FIXED, 70,
                                      RVLProject::date2String(QDate(2000, 12, 28))}});

    if (planInfoModel) {
        // The header keeps its indicator on the hidden first column, so no
        // visible column claims an order until the user sorts.
        planInfoModel->setSort(planInfoModel->fieldIndex("plan_name"), Qt::AscendingOrder);
        planInfoModel->select();
    }

    const QSettings settings;
    if (settings.contains(GeometryKey))
        RVLShared::restoreGeometryOnScreen(this, settings.value(GeometryKey).toByteArray());
}

void RVLPlanInfoDialog::grabGestures(const QList<Qt::GestureType>& gestures)
{
    ui->gvPlan->grabGestures(gestures);
}

void RVLPlanInfoDialog::showTooltips()
{
    const QList<QPair<QWidget*, int>> texts = {
        {ui->tvPlanInfo, 73},       {ui->gvPlan, 74},   {ui->pbAddPlans, 75},
        {ui->pbRemovePlans, 76},    {ui->pbNewPlanVersion, 77}, {ui->pbPlanSize, 78},
        {ui->pbAssignPlanToDefect, 79}, {ui->pbClose, 80}};
    for (const auto& entry : texts)
        entry.first->setToolTip(showToolTips ? RVLTooltips::self()->text(entry.second) : QString());
}

// ---------------------------------------------------------------------------
// Preview

void RVLPlanInfoDialog::clearGraphicsScene()
{
    // Deleted, not only taken out: a plan of 5000 pixels with its markers
    // holds about 100 MB, and a taken-out item is never shown again.
    scene.clear();
    scene.resetTempBuffers();
    planSize = QSize();
    ui->gvPlan->pixmap = QPixmap();
}

bool RVLPlanInfoDialog::addPlanPicture(int planId)
{
    const QByteArray data = project->getPlanData(planId);
    if (data.isEmpty())
        return false;
    const QSize stored = RVLPlanPictureItem::storedSize(data);
    const QWidget* viewport = ui->gvPlan->viewport();
    const QSize shown =
        stored.isValid() ? stored.scaled(viewport->size() * viewport->devicePixelRatioF(), Qt::KeepAspectRatio) : QSize();
    auto* picture = new RVLPlanPictureItem(data, stored, shown);
    if (picture->pixmap().isNull()) {
        delete picture;
        return false;
    }
    scene.addItem(picture);
    planSize = picture->planSize();
    ui->gvPlan->pixmap = picture->pixmap();
    return true;
}

void RVLPlanInfoDialog::fitPreview(const QRectF& rect)
{
    ui->gvPlan->fitInView(rect, Qt::KeepAspectRatio);
    ui->gvPlan->zoomFactor = 1.0;
}

int RVLPlanInfoDialog::loadPlan(int planId, int row)
{
    if (planId < 0 || row < 0 || !project || !planInfoModel)
        return -1;
    clearGraphicsScene();
    RVLPlanGraphicsView* view = ui->gvPlan;
    view->resetTransform();
    if (!addPlanPicture(planId))
        return -1;
    view->project = project;
    view->planInfoId = planInfoModel->data(row, "id", Qt::EditRole).toInt();
    view->defectId = defectId;
    scene.setDefaultMarkerScaleFactor(planSize.height() / double(RVLPlanEditor::defaultPixmapSize)
                                      * RVLPlanEditor::defaultMarkerScaleFactor);
    scene.setMarkerBorderWidth(RVLPlanEditor::defaultBorderWidth);
    view->loadMarkerItems();
    view->loadMarkerTextItems();
    scene.setSceneRect(scene.itemsBoundingRect());
    fitPreview(scene.sceneRect());
    return 0;
}

void RVLPlanInfoDialog::rowChanged(const QModelIndex& current, const QModelIndex& /*previous*/)
{
    if (!current.isValid() || !planInfoModel)
        return;
    const int planId = planInfoModel->data(current.row(), "plan_id", Qt::EditRole).toInt();
    if (planId == actPlanId)
        return;
    actPlanId = planId;
    loadPlan(planId, current.row());
}

// A click on the current row whose plan is not the one shown brings its
// picture back; markers come with a change of the current row only.
void RVLPlanInfoDialog::on_tvPlanInfo_clicked(const QModelIndex& index)
{
    if (!index.isValid() || !planInfoModel || !project)
        return;
    const int planId = planInfoModel->data(index.row(), "plan_id", Qt::EditRole).toInt();
    if (planId == actPlanId)
        return;
    clearGraphicsScene();
    actPlanId = planId;
    if (!addPlanPicture(planId))
        return;
    const QRect rect(QPoint(0, 0), planSize);
    scene.setSceneRect(rect);
    ui->gvPlan->setSceneRect(rect);
    fitPreview(rect);
}

void RVLPlanInfoDialog::slotReselectRows(int row, int cnt)
{
    QItemSelectionModel* selection = ui->tvPlanInfo->selectionModel();
    if (!selection || !planInfoModel)
        return;
    for (int k = 0; k < cnt; ++k) {
        const QModelIndex index = planInfoModel->index(row + k, 0);
        if (index.isValid())
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    actPlanId = row >= 0 && row < planInfoModel->rowCount()
                    ? planInfoModel->data(row, "plan_id", Qt::EditRole).toInt()
                    : 0;
    loadPlan(actPlanId, row);
}

void RVLPlanInfoDialog::slotScroll2Row(int row, int /*col*/)
{
    RVLTableView* table = ui->tvPlanInfo;
    table->setCurrentRow(row);
    table->scrollTo(table->currentIndex(), QAbstractItemView::PositionAtCenter);
    clearGraphicsScene();
}

void RVLPlanInfoDialog::showStartRow(int row)
{
    RVLTableView* table = ui->tvPlanInfo;
    // A table taking the focus without a current index makes its first
    // row current, which would show a plan the defect does not have.
    if (row < 0)
        table->setCurrentIndex(QModelIndex());
    table->setCurrentRow(row);
    table->scrollTo(table->currentIndex(), QAbstractItemView::PositionAtCenter);
    clearGraphicsScene();
    slotReselectRows(row, 1);
    table->slotSetItemFocus(row, 1);
}

void RVLPlanInfoDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    clearGraphicsScene();
    if (planInfoModel) {
        planInfoModel->fetch_all();
        if (planInfoModel->rowCount() == 0) {
            actPlanId = 0;
        } else if (defectId < 1) {
            showStartRow(0);
        } else if (RVLSqlTableModel* defects = project->modelDefect()) {
            const int defectRow = defects->rowById(defectId);
            const int planInfoId = defects->data(defectRow, "plan_info_id", Qt::EditRole).toInt();
            showStartRow(planInfoId > 0 ? planInfoModel->rowById(planInfoId) : -1);
        }
    }
    resizeTable();
}

// ---------------------------------------------------------------------------
// Column widths

void RVLPlanInfoDialog::resizeTable()
{
    // The table fits its columns to its own width.
    // A preview the user has zoomed into (scroll bars shown) keeps its zoom.
    RVLPlanGraphicsView* view = ui->gvPlan;
    if (planSize.isValid() && !view->horizontalScrollBar()->isVisible() && !view->verticalScrollBar()->isVisible())
        fitPreview(QRect(QPoint(0, 0), planSize));
}

void RVLPlanInfoDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    resizeTable();
}

// ---------------------------------------------------------------------------
// Leaving, keys and help texts

void RVLPlanInfoDialog::storeOnLeaving()
{
    // The normal geometry is stored, also of a maximised window; the window
    // system may apply the state change later than this call.
    const QRect normal = normalGeometry();
    const bool notNormal = windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (notNormal && normal.isValid())
        setGeometry(normal);
    QSettings().setValue(GeometryKey, saveGeometry());
    // The list closes all the same; a refused write is told, and the main
    // window and the defect editor show the plans as the file holds them.
    if (planInfoModel && !RVLShared::submitChecked(planInfoModel, this, "RVLPlanInfoDialog", __func__, __LINE__))
        planInfoModel->revertAll();
}

void RVLPlanInfoDialog::on_pbClose_clicked()
{
    ui->tvPlanInfo->columnWidthsToSettings();
    accept();
}

// Schließen, the close button and Escape all end here, once each. A date
// cell left open with a text that is no date keeps the list open, with the
// user back in the cell.
void RVLPlanInfoDialog::done(int result)
{
    if (!ui->tvPlanInfo->takeOpenCell())
        return;
    storeOnLeaving();
    QDialog::done(result);
}

void RVLPlanInfoDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        if (ui->tvPlanInfo->takeOpenCell())
            on_pbRemovePlans_clicked();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool RVLPlanInfoDialog::eventFilter(QObject* obj, QEvent* event)
{
    RVLTableView* table = ui->tvPlanInfo;
    // The table would take Delete as the start of a cell edit.
    if (obj == table && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (table->takeOpenCell())
            on_pbRemovePlans_clicked();
        return true;
    }
    // The layout may give the table its new width after the dialog's own
    // resize event; the fit follows the table.
    if (obj == table && event->type() == QEvent::Resize) {
        resizeTable();
        return false;
    }
    bool* shown = nullptr;
    int text = 0;
    if (obj == table || obj == table->viewport()) {
        shown = &tableHelpShown;
        text = 73;
    } else if (obj == ui->gvPlan || obj == ui->gvPlan->viewport()) {
        shown = &viewHelpShown;
        text = 74;
    } else {
        return false;
    }
    if (event->type() == QEvent::Enter) {
        *shown = false;
        return true;
    }
    if (event->type() != QEvent::ToolTip)
        return false;
    if (!*shown && showToolTips) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), RVLTooltips::self()->text(text));
        *shown = true;
    } else {
        QToolTip::showText(QPoint(0, 0), QString());
        event->ignore();
    }
    return true;
}
