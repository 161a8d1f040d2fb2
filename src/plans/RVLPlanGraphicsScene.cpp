/*
 * Holds at most one spare text document and looks up markers and texts by walking the scene's
 * items anew on each call. No list of its own has to be kept in step when items are added or
 * deleted, but a lookup costs a pass over all items.
 */
#include "plans/RVLPlanGraphicsScene.h"

#include "plans/RVLMarkerItem.h"
#include "plans/RVLMarkerTextDocument.h"
#include "plans/RVLMarkerTextItem.h"
#include "project/RVLShared.h"

QColor RVLPlanGraphicsScene::standardMarkerBorderColor = QColor(Qt::black);

RVLPlanGraphicsScene::RVLPlanGraphicsScene()
    : QGraphicsScene()
    , m_markerColor(Qt::yellow)
{
}

RVLPlanGraphicsScene::~RVLPlanGraphicsScene()
{
    delete actualTextDocument;
}

QTextDocument* RVLPlanGraphicsScene::cloneActualTextDocument(QTextDocument* document)
{
    // The copy is made before the old one is deleted, so even the kept document itself may be
    // passed in. Null just clears the kept copy.
    QTextDocument* copy = document ? RVLMarkerTextDocument::copyOf(document) : nullptr;
    delete actualTextDocument;
    actualTextDocument = copy;
    return copy;
}

void RVLPlanGraphicsScene::resetActualTextDocument()
{
    delete actualTextDocument;
    actualTextDocument = nullptr;
}

QTextDocument* RVLPlanGraphicsScene::takeActualTextDocument()
{
    // The pointer is cleared so that neither the destructor nor a later reset deletes a document
    // that now belongs to the caller.
    QTextDocument* document = actualTextDocument;
    actualTextDocument = nullptr;
    return document;
}

void RVLPlanGraphicsScene::resetTempBuffers()
{
    resetActualTextDocument();
    RVLShared::restoreCursor();
}

RVLMarkerItem* RVLPlanGraphicsScene::getMarkerItemById(int markerId) const
{
    const QList<RVLMarkerItem*> markers = markerItems();
    for (RVLMarkerItem* marker : markers) {
        if (marker->markerId == markerId)
            return marker;
    }
    return nullptr;
}

// Call this before a text is deleted, as clearGraphicsScene does; the markers' plain pointers
// would otherwise dangle.
void RVLPlanGraphicsScene::unlinkMarkerText(RVLMarkerTextItem* text)
{
    const QList<RVLMarkerItem*> markers = markerItems();
    for (RVLMarkerItem* marker : markers) {
        if (marker->markerTextItem == text)
            marker->markerTextItem = nullptr;
    }
}

QList<RVLMarkerItem*> RVLPlanGraphicsScene::markerItems() const
{
    QList<RVLMarkerItem*> markers;
    const QList<QGraphicsItem*> all = items();
    for (QGraphicsItem* item : all) {
        // The type test is what makes the static_cast valid.
        if (item->type() == RVLMarkerItem::Type)
            markers.append(static_cast<RVLMarkerItem*>(item));
    }
    return markers;
}

QList<RVLMarkerTextItem*> RVLPlanGraphicsScene::markerTextItems() const
{
    QList<RVLMarkerTextItem*> texts;
    const QList<QGraphicsItem*> all = items();
    for (QGraphicsItem* item : all) {
        if (auto* text = dynamic_cast<RVLMarkerTextItem*>(item))
            texts.append(text);
    }
    return texts;
}

void RVLPlanGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseMoveEvent(event);
}
