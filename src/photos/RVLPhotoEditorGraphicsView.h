#ifndef RVLPHOTOEDITORGRAPHICSVIEW_H
#define RVLPHOTOEDITORGRAPHICSVIEW_H

// The view of the photo editor. The palette arms a marker type (1 to 72,
// 0 = none); the next release of a mouse button over the view creates that
// marker in the active scene, or, for lines and shapes, starts or completes
// the rubber band that the scene moves with the pointer.
//
// Click markers are placed with their centre on P, the scene point of the
// release position truncated to whole view pixels, and their transform
// origin on that centre, so later turning and scaling happens about it.
// Only the circled X and the asterisk are centred on the exact position.
//
// Polygon markers, the filled circle and the glyphs grow with the scene's
// marker scale (one marker unit is s photo pixels); the outline arrows, the
// circled X and the asterisk are built in view pixels, so their size on the
// photo follows the zoom at the moment of placing.
//
// Every marker placed, and every abandoned one, restores one application
// override cursor: the cursor that the view's enter and leave set while a
// type is armed.

#include <QGraphicsView>
#include <QPainterPath>
#include <QPolygonF>

class RVLPhotoEditorGraphicsScene;

class RVLPhotoEditorGraphicsView : public QGraphicsView
{
public:
    // One character marker: its code point, its font family (empty for the
    // application's font), its point size per unit of marker scale, and
    // whether it is set in bold.
    struct Glyph {
        int type;
        char32_t codePoint;
        const char* family;
        double pointFactor;
        bool bold;
    };

    explicit RVLPhotoEditorGraphicsView(QWidget* parent = nullptr);

    void setActScene(RVLPhotoEditorGraphicsScene* scene) { actScene = scene; }
    RVLPhotoEditorGraphicsScene* activeScene() const { return actScene; }

    int markerType() const { return type; }
    void setMarkerType(int markerType) { type = markerType; }
    void abortMarkerCreation();

    QPolygonF createMarkerPolygon(int markerType) const;
    QPainterPath createMarkerPainterPath(int markerType, QPointF point) const;

    // The glyph of a character marker type, or null for other types.
    static const Glyph* glyph(int markerType);
    // The font a glyph is set in at marker scale s.
    static QFont glyphFont(const Glyph& glyph, double scale);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void finish();
    void finishShape();
    void placeAtClick(QGraphicsItem* item, const QPointF& point);
    void placePolygon(const QPointF& point);
    void placeOutlineArrow(const QPointF& q, const QPointF& point);
    void placeCentredPath(const QPointF& q);
    void placeFilledCircle(const QPointF& point);
    void placeGlyph(const QPointF& point);
    void placeText(const QPointF& point);
    void drawShape(QMouseEvent* event, const QPointF& point);
    void endPolyline(bool withLastVertex, const QPointF& point);
    void swapOverrideCursor(Qt::CursorShape shape);

    RVLPhotoEditorGraphicsScene* actScene = nullptr;
    int type = 0;
};

#endif // RVLPHOTOEDITORGRAPHICSVIEW_H
