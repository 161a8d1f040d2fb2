// The plan editor's construction with the standard marker and text, fitting
// the plan and the help texts.

#include "plans/RVLPlanEditor.h"
#include "ui_RVLPlanEditor.h"

#include "project/RVLGlobals.h"
#include "plans/RVLMarkerItem.h"
#include "plans/RVLMarkerTextItem.h"
#include "plans/RVLPlanGraphicsScene.h"
#include "plans/RVLPlanGraphicsView.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLGraphicsViewZoom.h"

#include <QHelpEvent>
#include <QToolTip>

namespace {

const char* const FallbackMarkerColor = "#ffff00";

} // namespace

// Sets up the widgets, gives scene and picture to the view, then creates the standard marker and
// text where the defect has none or forceNewMarker asks for them. The view needs its picture
// before that, because the marker is centred by the picture's size.
RVLPlanEditor::RVLPlanEditor(RVLPlanGraphicsScene* scene, RVLProject* project, int planInfoId, QPixmap plan,
                             int defectId, bool submitOnOk, bool forceNewMarker, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , ui(new Ui_RVLPlanEditorClass)
    , scene(scene)
    , project(project)
    , defectId(defectId)
    , planInfoId(planInfoId)
    , submitOnOk(submitOnOk)
    , markerButtonBox(new QWidget(this))
    , marker1Button(new QPushButton)
    , marker2Button(new QPushButton)
    , marker3Button(new QPushButton)
    , marker4Button(new QPushButton)
{
    const QList<QPushButton*> buttons = {marker1Button, marker2Button, marker3Button, marker4Button};
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setIcon(QIcon(QString(":/RVLMainWindow/Resources/icon-marker-%1.png").arg(i + 1)));

    ui->setupUi(this);
    // An empty widget as title bar hides the dock's own title bar.
    ui->dockWidget->setTitleBarWidget(new QWidget(ui->dockWidget));
    setEnabled(true);
    createMarkerButtonBox();

    RVLPlanGraphicsView* view = ui->gvPlanEditor;
    view->pixmap = plan;
    view->setScene(scene);
    view->resetTransform();
    view->setActScene(scene);
    view->editMode = 1;
    view->project = project;
    view->planInfoId = planInfoId;
    view->defectId = defectId;
    view->installEventFilter(this);

    connect(marker1Button, SIGNAL(clicked()), this, SLOT(slotMarker1Clicked()));
    connect(marker2Button, SIGNAL(clicked()), this, SLOT(slotMarker2Clicked()));
    connect(marker3Button, SIGNAL(clicked()), this, SLOT(slotMarker3Clicked()));
    connect(marker4Button, SIGNAL(clicked()), this, SLOT(slotMarker4Clicked()));
    new RVLGraphicsViewZoom(view);
    view->setDragMode(QGraphicsView::NoDrag);

    // A marker placed on an unreadable picture would get the scale 0 and
    // never be seen; exec() tells the user instead.
    planUnreadable = plan.isNull() || plan.height() <= 0;
    // Taken before the standard marker and text are added to the models, so it records only what
    // was pending when the dialog opened.
    if (project)
        pendingBefore = RVLWriteUnit::pendingOf({project->modelMarker(), project->modelMarkerText()});
    if (!planUnreadable && scene && project) {
        // Sizes follow the picture's height: twice defaultPixmapSize gives 2 and doubles them,
        // half gives 0.5. The border width is not scaled.
        const double unit = plan.height() / double(defaultPixmapSize);
        scene->setDefaultMarkerScaleFactor(defaultMarkerScaleFactor * unit);
        scene->setDefaultMarkerTextScaleFactor(defaultMarkerTextScaleFactor * unit);
        scene->setText2MarkerDistance(defaultText2MarkerDistance * unit);
        scene->setMarkerBorderWidth(defaultBorderWidth);

        // Stays -1 when no marker is created; createStandardMarkerText then looks for one the
        // defect already has.
        int newMarkerId = -1;
        if (forceNewMarker || project->getMarker4Defect(defectId).isEmpty())
            newMarkerId = createStandardMarker();
        if (forceNewMarker || project->getMarkerText4Defect(defectId).isEmpty())
            createStandardMarkerText(newMarkerId);

        view->setItemsEditable(true);
        // Placing the items may have set their position flags; cleared here, so that later moves
        // are what counts as a change.
        view->resetMarkerItemsModifiedPosFlag();
        // fitPlan shows this rectangle, so it is taken once the new items are in the scene.
        scene->setSceneRect(scene->itemsBoundingRect());
    }
    showTooltips();
}

RVLPlanEditor::~RVLPlanEditor()
{
    // The scene stays with the caller; the view must not reach it while
    // the dialog's children go.
    ui->gvPlanEditor->removeEventFilter(this);
    ui->gvPlanEditor->setScene(nullptr);
    ui->gvPlanEditor->setActScene(nullptr);
    // Frees the struct of pointers, not the widgets, which are children of the dialog. eventFilter
    // reads ui, so the filter is removed before this.
    delete ui;
}

int RVLPlanEditor::exec()
{
    if (planUnreadable) {
        RVLMessage::critical(this, tr("Plan bearbeiten"), tr("Das Planbild konnte nicht gelesen werden."));
        // The dialog is not shown at all; setResult makes result() agree with the value returned
        // to the caller.
        setResult(Rejected);
        return Rejected;
    }
    return QDialog::exec();
}

int RVLPlanEditor::createStandardMarker()
{
    int type = project->standardMarkerType;
    if (type < 1 || type > 4)
        type = 1;
    QColor colour(project->standardMarkerColor);
    if (!colour.isValid())
        colour = QColor(FallbackMarkerColor);
    scene->setMarkerColor(colour);

    RVLPlanGraphicsView* view = ui->gvPlanEditor;
    RVLMarkerItem* item = view->createMarker(type, defectId);
    if (!item)
        return -1;
    item->setScale(scene->defaultMarkerScaleFactor());
    item->setFlag(QGraphicsItem::ItemIsMovable);
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    const QPointF origin = markerTransformOrigin(type, item->boundingRect());
    item->setTransformOriginPoint(origin);
    view->highlightMarker(item);
    // The transform origin stays at position plus origin whatever the scale or rotation. With a
    // 1000 x 800 picture and origin (160, 512) the position is (340, -112), which puts the origin
    // on the centre (500, 400).
    item->setPos(QPointF(view->pixmap.width() * 0.5, view->pixmap.height() * 0.5) - origin);
    item->setSelected(true);
    item->setFlag(QGraphicsItem::ItemSendsScenePositionChanges);
    return addMarker2Model(item, origin);
}

void RVLPlanEditor::createStandardMarkerText(int newMarkerId)
{
    int markerId = newMarkerId;
    // No new marker: the text goes to the first one the defect has, or is not created at all.
    if (markerId == -1) {
        const QList<int> markers = project->getMarker4Defect(defectId);
        if (markers.isEmpty())
            return;
        markerId = markers.first();
    }
    // A marker of the defect on another plan has no item here.
    RVLMarkerItem* marker = scene->getMarkerItemById(markerId);
    if (!marker)
        return;

    RVLPlanGraphicsView* view = ui->gvPlanEditor;
    RVLMarkerTextItem* text = view->createMarkerText(defectId, scene);
    if (!text)
        return;
    text->setScale(scene->defaultMarkerTextScaleFactor());
    // scenePos maps the item's (0, 0) and so allows for scaling about the origin. The text goes
    // below the marker: top 100, scale 0.25, height 512 and distance 10 give y = 100 + 128 + 10 =
    // 238.
    const QPointF markerPos = marker->scenePos();
    text->setPos(markerPos.x(), markerPos.y()
                                    + scene->defaultMarkerScaleFactor() * marker->boundingRect().height()
                                    + scene->text2MarkerDistance());
    text->editable = 1;
    addMarkerText2Model(text);
    view->highlightMarkerText(text);
    text->setSelected(true);
    text->setFlag(QGraphicsItem::ItemIsMovable);
    text->setFlag(QGraphicsItem::ItemIsSelectable);
    text->setFlag(QGraphicsItem::ItemSendsScenePositionChanges);
}

// The point that stays fixed under scaling and rotation: bottom centre for 1 and 2, the pole's
// foot for 3, the middle for 4. For a flag whose box starts at x = 64 the result is x = 80, the
// lower end of the pole in createMarkerShapePath.
QPointF RVLPlanEditor::markerTransformOrigin(int markerType, const QRectF& r)
{
    switch (markerType) {
    case 1:
    case 2:
        return QPointF(r.x() + r.width() * 0.5, r.y() + r.height());
    case 3:
        return QPointF(r.x() + 16, r.y() + r.height());
    case 4:
        return QPointF(r.x() + r.width() * 0.5, r.y() + r.height() * 0.5);
    default:
        return QPointF(0, 0);
    }
}

void RVLPlanEditor::grabGestures(const QList<Qt::GestureType>& gestures)
{
    ui->gvPlanEditor->grabGestures(gestures);
}

void RVLPlanEditor::abortMarkerCreation()
{
    ui->gvPlanEditor->abortMarkerCreation();
}

void RVLPlanEditor::fitPlan()
{
    RVLPlanGraphicsView* view = ui->gvPlanEditor;
    if (view->scene())
        view->fitInView(view->scene()->sceneRect(), Qt::KeepAspectRatio);
    view->zoomFactor = 1.0;
}

void RVLPlanEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The view gets its final size only when shown; a fit in the constructor would use a
    // provisional one.
    fitPlan();
}

void RVLPlanEditor::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitPlan();
}

void RVLPlanEditor::on_pbShowTotalPlan_clicked()
{
    hideButtonbox();
    fitPlan();
}

void RVLPlanEditor::on_pbZoomInfo_clicked()
{
    hideButtonbox();
    QToolTip::showText(ui->pbZoomInfo->mapToGlobal(QPoint(0, 0)), RVLTooltips::self()->text(45));
}

void RVLPlanEditor::showTooltips()
{
    const QList<QPair<QWidget*, int>> helpTexts = {
        {ui->gvPlanEditor, 81},  {ui->pbColor, 82},         {ui->pbRotateRight, 83},
        {ui->pbRotateLeft, 84},  {ui->pbUpscale, 85},       {ui->pbDownscale, 86},
        {ui->pbExchangeMarker, 87}, {markerButtonBox, 88}, {ui->pbShowTotalPlan, 89},
        {ui->pbOk, 90},          {ui->pbCancel, 91},
    };
    // showToolTips is read at this moment; switching it later has no effect on these texts until
    // the next call.
    for (const auto& entry : helpTexts)
        entry.first->setToolTip(showToolTips ? RVLTooltips::self()->text(entry.second) : QString());
}

bool RVLPlanEditor::eventFilter(QObject* obj, QEvent* event)
{
    if (obj != ui->gvPlanEditor)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        // Entering the view allows the help text once more.
        helpTextShown = false;
        return true;
    case QEvent::ToolTip:
        // The first request after entering shows the help; later ones hide it, so it does not keep
        // covering the plan while the user works.
        if (!helpTextShown && showToolTips) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), RVLTooltips::self()->text(81));
            helpTextShown = true;
        } else {
            QToolTip::showText(QPoint(0, 0), QString());
            event->ignore();
        }
        return true;
    default:
        return false;
    }
}

void RVLPlanEditor::keyPressEvent(QKeyEvent* event)
{
    // Escape reaches reject() through QDialog, like Cancel.
    QDialog::keyPressEvent(event);
}

void RVLPlanEditor::slotTextDocumentChanged(QTextDocument* document)
{
    // Without a scene the change is dropped. Unlike the label's slot of the same name, no change
    // flag is raised here.
    if (scene)
        scene->cloneActualTextDocument(document);
}
