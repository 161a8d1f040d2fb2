#ifndef RVLPLANGRAPHICSVIEW_H
#define RVLPLANGRAPHICSVIEW_H

// The view of one plan with its markers and marker texts: the main window's
// plan pane, the plan list's preview, the plan editor and printing's plan
// annex each have one.
//
// The view owns neither its scene (actScene) nor the project, and keeps no
// list of items: every operation looks the items up in actScene. Its user
// puts the plan picture at the scene origin and sets the scene's marker
// scale and border width before loading the markers, then the texts.
//
// Items the Delete key removes are taken out of the scene and destroyed at
// once, each once, after the links of markers to removed texts are dropped;
// their rows stay in the models, marked removed, until the plan editor
// submits or reverts.

#include <QGraphicsView>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>

class QGestureEvent;
class RVLMarkerItem;
class RVLMarkerTextItem;
class RVLPlanGraphicsScene;
class RVLProject;

class RVLPlanGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit RVLPlanGraphicsView(QWidget* parent = nullptr);
    ~RVLPlanGraphicsView() override;

    void setActScene(RVLPlanGraphicsScene* scene) { actScene = scene; }
    void setMarkerType(int type) { m_markerType = type; }
    int markerType() const { return m_markerType; }
    void abortMarkerCreation();

    void loadMarkerItems();
    void loadMarkerTextItems();
    RVLMarkerItem* addMarkerItem2Scene(int markerId);
    RVLMarkerTextItem* addMarkerTextItem2Scene(int markerTextId);
    RVLMarkerItem* createMarker(int markerType, int defectId);
    RVLMarkerTextItem* createMarkerText(int defectId, RVLPlanGraphicsScene* scene);

    void highlightMarker(RVLMarkerItem* marker);
    void highlightMarkerText(RVLMarkerTextItem* text);
    // Take the highlight away again: the marker or text looks as it was
    // built, in its own colours.
    void unhighlightMarker(RVLMarkerItem* marker);
    void unhighlightMarkerText(RVLMarkerTextItem* text);
    // Moves the highlight from the markers and texts of the view's defect to
    // those of the given defect, which becomes the view's defect; the scene
    // then looks as if it had been loaded for that defect. Nothing else of
    // the scene is touched.
    void highlightDefect(int defectId);
    void setItemsEditable(bool editable);
    void resetMarkerItemsModifiedPosFlag();
    void updateMarkerStatusColor(int unused);

    void grabGestures(const QList<Qt::GestureType>& gestures);
    bool gestureEvent(QGestureEvent* event);
    // The plan picture's rectangle; of a tall portrait plan only the band
    // of height width / 3 * 4 in its middle.
    QRect calcSceneRect();

    // The outline of a pushpin: none, of width 0, so that its stored line
    // width is 0 whether it was made new or by an exchange.
    static QPen noOutline(const QBrush& brush = QBrush());

    static QPainterPath createMarkerShapePath(int markerType);
    static QPainterPath createMarkerShapePath2(int markerType);
    static QPainterPath createMarkerStatusPath(int markerType);

    RVLProject* project = nullptr;
    RVLPlanGraphicsScene* actScene = nullptr;
    int editMode = 0;
    QPixmap pixmap;
    int planInfoId = 0;
    int defectId = 0;
    bool itemsDeleted = false;
    double zoomFactor = 1.0;

protected:
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // The marker of a row or a new one: paths, pens and fills, children in
    // their stacking order. Flags, id, geometry and the scene are the
    // caller's.
    RVLMarkerItem* assembleMarker(int type, int defectId, const QColor& fill, const QPen& outline);
    void deleteSelectedItems();
    // While a marker type is armed: the cursor telling where it can be placed.
    void showArmedCursor(Qt::CursorShape shape);
    void linkToOnlyMarker(RVLMarkerTextItem* text, RVLPlanGraphicsScene* scene,
                          const QList<int>& markerIdsOfDefect);

    int m_markerType = 0;
};

#endif // RVLPLANGRAPHICSVIEW_H
