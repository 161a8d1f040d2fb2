#ifndef RVLPHOTOEDITORGRAPHICSSCENE_H
#define RVLPHOTOEDITORGRAPHICSSCENE_H

// The scene of the photo editor: the photo, the markers drawn over it, and
// everything the view needs to create the next marker (colour, widths, the
// marker scale, the attributes of the next text and the state of the rubber
// band with which lines and shapes are drawn).
//
// Ownership: the scene owns every item in it, the unfinished rubber-band
// items included; the rubber-band members only point at the shape being
// drawn, and the view clears them when a shape is complete, so
// resetTempBuffers deletes nothing but an unfinished shape.
//
// The text document being created is a parentless clone that the scene owns
// while it holds it. Replacing or forgetting it deletes it. Handing it to a
// text item goes through takeActualTextDocument, after which the item is its
// parent and it lives exactly as long as the item.
//
// Rubber-band types: odd values mean a shape tool is armed and waits for its
// first click, even values that the shape follows the pointer. 1/2 line,
// 3/4 square, 5/6 rectangle, 7/8 circle, 9/10 ellipse, 11/12 polyline,
// 13/14 freehand line.

#include <QColor>
#include <QGraphicsScene>
#include <QPointF>
#include <QString>

class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsPathItem;
class QGraphicsRectItem;
class QTextDocument;

class RVLPhotoEditorGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit RVLPhotoEditorGraphicsScene(QObject* parent = nullptr);
    ~RVLPhotoEditorGraphicsScene() override;

    QTextDocument* getActualTextDocument() const { return actualTextDocument; }
    void cloneActualTextDocument(QTextDocument* document);
    void resetActualTextDocument();
    // Gives up the document being created without deleting it; the caller
    // becomes its owner.
    QTextDocument* takeActualTextDocument();

    bool textBold() const { return bold; }
    void setTextBold(bool on) { bold = on; }
    bool textItalic() const { return italic; }
    void setTextItalic(bool on) { italic = on; }
    bool textUnderline() const { return underline; }
    void setTextUnderline(bool on) { underline = on; }
    QColor textColor() const { return actualTextColor; }
    void setTextColor(QColor color) { actualTextColor = color; }
    QString fontFamily() const { return actualFontFamily; }
    void setFontFamily(QString family) { actualFontFamily = family; }
    int fontSize() const { return actualFontSize; }
    void setFontSize(int size) { actualFontSize = size; }

    QColor markerColor() const { return actualMarkerColor; }
    void setMarkerColor(QColor color) { actualMarkerColor = color; }
    int markerLineWidth() const { return actualMarkerLineWidth; }
    void setMarkerLineWidth(int width) { actualMarkerLineWidth = width; }
    double markerBorderWidth() const { return actualMarkerBorderWidth; }
    void setMarkerBorderWidth(double width) { actualMarkerBorderWidth = width; }
    double defaultMarkerScaleFactor() const { return markerScaleFactor; }
    void setDefaultMarkerScaleFactor(double factor) { markerScaleFactor = factor; }

    QGraphicsLineItem* rubberbandingLineItem() const { return lineItem; }
    void setRubberbandingLineItem(QGraphicsLineItem* item) { lineItem = item; }
    QGraphicsRectItem* rubberbandingRectItem() const { return rectItem; }
    void setRubberbandingRectItem(QGraphicsRectItem* item) { rectItem = item; }
    QGraphicsEllipseItem* rubberbandingEllipseItem() const { return ellipseItem; }
    void setRubberbandingEllipseItem(QGraphicsEllipseItem* item) { ellipseItem = item; }
    QGraphicsPathItem* rubberbandingPathItem() const { return pathItem; }
    void setRubberbandingPathItem(QGraphicsPathItem* item) { pathItem = item; }
    int rubberbandingType() const { return rubberType; }
    void setRubberbandingType(int type) { rubberType = type; }
    QPointF getRubberbandingStartPnt() const { return rubberStart; }
    void setRubberbandingStartPnt(QPointF point) { rubberStart = point; }
    QPointF getRubberbandingEndPnt() const { return rubberEnd; }
    void setRubberbandingEndPnt(QPointF point) { rubberEnd = point; }

    // Abandons an unfinished shape and a text being created, and restores one
    // override cursor.
    void resetTempBuffers();

    // The square of the square tool: its corner stays at start and it grows
    // towards point by the larger of the two distances.
    static QRectF squareTowards(const QPointF& start, const QPointF& point);
    static QRectF circleAround(const QPointF& centre, const QPointF& point);

public slots:
    void slotTextBold(bool on);
    void slotTextItalic(bool on);
    void slotTextUnderline(bool on);
    void slotTextColor(QColor* color);
    void slotFontFamily(QString family);
    void slotFontSize(int size);

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void removeAndDelete(QGraphicsItem* item);

    QTextDocument* actualTextDocument = nullptr;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor actualTextColor;
    QString actualFontFamily;
    int actualFontSize = 16;
    QColor actualMarkerColor = Qt::red;
    int actualMarkerLineWidth = 5;
    double actualMarkerBorderWidth = 1.3;
    double markerScaleFactor = 1.0;
    QGraphicsLineItem* lineItem = nullptr;
    QGraphicsRectItem* rectItem = nullptr;
    QGraphicsEllipseItem* ellipseItem = nullptr;
    QGraphicsPathItem* pathItem = nullptr;
    int rubberType = 0;
    QPointF rubberStart;
    QPointF rubberEnd;
};

#endif // RVLPHOTOEDITORGRAPHICSSCENE_H
