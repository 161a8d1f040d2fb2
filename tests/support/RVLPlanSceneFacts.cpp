/*
 * Turns a graphics scene into lines of text that two scenes can be compared by. planSceneFacts()
 * writes one line for the scene and then one for each item; describe() starts an item's line with
 * type, placement and bounds and adds details by kind. The small helpers give rectangles, colours,
 * pens and brushes a fixed spelling. Nothing printed depends on addresses, so scenes built
 * separately can give equal lines.
 */
#include "RVLPlanSceneFacts.h"

#include "plans/RVLMarkerItem.h"
#include "plans/RVLMarkerTextItem.h"

#include <QCryptographicHash>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImage>
#include <QTextDocument>

namespace {

QString rect(const QRectF& r)
{
    return QString("[%1 %2 %3 %4]").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The alpha value is included, so half-transparent red reads #80ff0000 and differs from opaque
// red. An invalid colour gets its own word, as name() would print it like a real one.
QString colour(const QColor& c)
{
    return c.isValid() ? c.name(QColor::HexArgb) : QString("invalid");
}

QString pen(const QPen& p)
{
    return QString("pen %1 %2 w%3 cap%4 join%5")
        .arg(colour(p.color()))
        .arg(int(p.style()))
        .arg(p.widthF())
        .arg(int(p.capStyle()))
        .arg(int(p.joinStyle()));
}

QString brush(const QBrush& b)
{
    return QString("brush %1 %2").arg(colour(b.color())).arg(int(b.style()));
}

// The parent is given by its type, with 0 for none, because its address would differ between two
// equal scenes.
QString placement(const QGraphicsItem* item)
{
    return QString("pos %1,%2 scale %3 rot %4 origin %5,%6 z %7 flags %8 visible %9 parent %10")
        .arg(item->pos().x())
        .arg(item->pos().y())
        .arg(item->scale())
        .arg(item->rotation())
        .arg(item->transformOriginPoint().x())
        .arg(item->transformOriginPoint().y())
        .arg(item->zValue())
        .arg(int(item->flags()))
        .arg(item->isVisible())
        .arg(item->parentItem() ? item->parentItem()->type() : 0);
}

QString describe(const QGraphicsItem* item)
{
    QString line = QString("type %1 %2 bounds %3 ").arg(item->type()).arg(placement(item)).arg(rect(item->sceneBoundingRect()));
    if (item->type() == RVLMarkerItem::Type) {
        auto* marker = static_cast<const RVLMarkerItem*>(item);
        // The linked text is named by its id; -1 stands for a marker without a text item.
        line += QString("marker %1 defect %2 kind %3 highlighted %4 fill %5 posModified %6 text %7")
                    .arg(marker->markerId)
                    .arg(marker->defectId)
                    .arg(marker->markerType)
                    .arg(marker->highlighted)
                    .arg(colour(marker->fillColor))
                    .arg(marker->posModified)
                    .arg(marker->markerTextItem ? marker->markerTextItem->markerTextId : -1);
    } else if (auto* path = qgraphicsitem_cast<const QGraphicsPathItem*>(item)) {
        // The outline is summed up by its bounding rectangle and number of elements, not point by
        // point.
        line += QString("path %1 elements %2 %3 %4")
                    .arg(rect(path->path().boundingRect()))
                    .arg(path->path().elementCount())
                    .arg(pen(path->pen()))
                    .arg(brush(path->brush()));
    } else if (auto* pixmap = qgraphicsitem_cast<const QGraphicsPixmapItem*>(item)) {
        // One common format makes equal pixels give equal bytes, whatever format the pixmap used.
        // ARGB32 takes four bytes a pixel without row padding, so a 3x2 picture hashes exactly 24
        // bytes.
        const QImage image = pixmap->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        line += QString("picture %1x%2 %3")
                    .arg(image.width())
                    .arg(image.height())
                    .arg(QString(QCryptographicHash::hash(
                                     QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                                int(image.sizeInBytes())),
                                     QCryptographicHash::Md5)
                                     .toHex()));
    } else if (auto* text = dynamic_cast<const RVLMarkerTextItem*>(item)) {
        line += QString("text %1 defect %2 highlighted %3 colour %4 background %5 width %6 editable %7 "
                        "font %8 %9 %10%11%12 posModified %13 html %14")
                    .arg(text->markerTextId)
                    .arg(text->defectId)
                    .arg(text->highlighted)
                    .arg(colour(text->color()))
                    .arg(colour(text->backgroundColor()))
                    .arg(text->textWidth())
                    .arg(text->editable)
                    .arg(text->fontFamily())
                    .arg(text->fontSize())
                    .arg(text->bold())
                    .arg(text->italic())
                    .arg(text->underlined())
                    .arg(text->posModified)
                    .arg(text->document() ? text->document()->toHtml() : QString("none"));
    }
    // An item of a further kind keeps just the common part of the line.
    return line;
}

} // namespace

QStringList RVLTest::planSceneFacts(const QGraphicsScene* scene)
{
    QStringList facts;
    facts << QString("scene %1, %2 items").arg(rect(scene->sceneRect())).arg(scene->items().size());
    // The order of the lines is a fact too: an item that changes its place in the stack moves its
    // line. items() also returns child items, so these get lines of their own.
    for (const QGraphicsItem* item : scene->items(Qt::DescendingOrder))
        facts << describe(item);
    return facts;
}
