#ifndef RVLPLANGRAPHICSSCENE_H
#define RVLPLANGRAPHICSSCENE_H

// The scene of one plan: the plan picture at the origin (scene coordinates
// are plan-picture pixels), the markers and the marker texts, and the
// drawing defaults new markers and texts receive.
//
// The scene owns its items. It also owns the document copy it holds in
// actualTextDocument (the text editor's latest state, waiting to be taken
// over): a copy that is replaced or forgotten is deleted, and one that a
// marker text takes over leaves the scene through takeActualTextDocument
// and becomes the text's child.

#include <QColor>
#include <QGraphicsScene>

class QTextDocument;
class RVLMarkerItem;
class RVLMarkerTextItem;

class RVLPlanGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    RVLPlanGraphicsScene();
    ~RVLPlanGraphicsScene() override;

    static QColor standardMarkerBorderColor;
    static constexpr double highlightBorderWidthFactor = 1.5;
    static constexpr double highlightWidthFactorMarker4 = 3.0;

    QColor markerColor() const { return m_markerColor; }
    void setMarkerColor(const QColor& color) { m_markerColor = color; }
    double markerBorderWidth() const { return m_markerBorderWidth; }
    void setMarkerBorderWidth(double width) { m_markerBorderWidth = width; }
    double defaultMarkerScaleFactor() const { return m_defaultMarkerScaleFactor; }
    void setDefaultMarkerScaleFactor(double factor) { m_defaultMarkerScaleFactor = factor; }
    double defaultMarkerTextScaleFactor() const { return m_defaultMarkerTextScaleFactor; }
    void setDefaultMarkerTextScaleFactor(double factor) { m_defaultMarkerTextScaleFactor = factor; }
    double text2MarkerDistance() const { return m_text2MarkerDistance; }
    void setText2MarkerDistance(double distance) { m_text2MarkerDistance = distance; }

    // Keeps a parentless copy of the document (deleting the one kept
    // before) and returns it.
    QTextDocument* cloneActualTextDocument(QTextDocument* document);
    QTextDocument* getActualTextDocument() const { return actualTextDocument; }
    // Forgets (and deletes) the kept copy.
    void resetActualTextDocument();
    // The kept copy, handed over to the caller; the scene forgets it.
    QTextDocument* takeActualTextDocument();
    void resetTempBuffers();

    // The topmost marker carrying the id; null when none does.
    RVLMarkerItem* getMarkerItemById(int markerId) const;
    // Every marker linked to the text drops the link.
    void unlinkMarkerText(RVLMarkerTextItem* text);
    // Every marker of the scene, topmost first.
    QList<RVLMarkerItem*> markerItems() const;
    QList<RVLMarkerTextItem*> markerTextItems() const;

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QTextDocument* actualTextDocument = nullptr;
    QColor m_markerColor;
    double m_markerBorderWidth = 5.0;
    double m_defaultMarkerScaleFactor = 1.0;
    double m_defaultMarkerTextScaleFactor = 1.0;
    double m_text2MarkerDistance = 0.0;
};

#endif // RVLPLANGRAPHICSSCENE_H
