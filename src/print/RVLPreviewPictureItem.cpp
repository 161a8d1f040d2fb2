/*
 * Draws stored pictures on the pages of the print preview at the moment the view needs them.
 * attach() hangs an item for each valid placement on its page; when the view paints it, paint()
 * works out how many screen pixels the picture covers and picture() returns it from the cache or
 * decodes it. The cache is shared by all items and keyed by source, id, band and shown size, so
 * another zoom step makes a new entry.
 */
#include "print/RVLPreviewPictureItem.h"

#include "project/RVLProject.h"

#include <QBuffer>
#include <QCache>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QSqlQuery>

#include <cmath>

namespace {

// Costs are bytes of decoded pixels. The pictures shown at once never
// cover more than the screen, so a screen's worth of pixels, at least 8 MB,
// lets the view repaint and scroll without decoding again.
QCache<QString, QImage>& cache()
{
    static QCache<QString, QImage> pictures([] {
        qint64 bytes = 8 * 1024 * 1024;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSizeF pixels = QSizeF(screen->size()) * screen->devicePixelRatio();
            // Four bytes per pixel: a 1920 x 1080 screen needs 8,294,400 bytes, so the minimum of
            // 8,388,608 holds, while 3840 x 2160 raises the limit to 33,177,600.
            bytes = qMax(bytes, qint64(pixels.width() * pixels.height() * 4));
        }
        return int(qMin<qint64>(bytes, INT_MAX));
    }());
    return pictures;
}

QByteArray storedBytes(RVLPreviewPictureItem::Source source, int id)
{
    QSqlQuery query(RVLProject::database());
    query.setForwardOnly(true);
    if (source == RVLPreviewPictureItem::Photo)
        query.prepare("SELECT image.image FROM photo_info INNER JOIN image ON image.id=photo_info.image_id "
                      "WHERE photo_info.id=:id");
    else
        query.prepare("SELECT thumbnail FROM image WHERE id=:id");
    query.bindValue(":id", id);
    // A picture that cannot be read keeps its place empty, as on paper.
    if (!query.exec() || !query.next())
        return QByteArray();
    return query.value(0).toByteArray();
}

} // namespace

RVLPreviewPictureItem::RVLPreviewPictureItem(const Placement& placement, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , place(placement)
{
}

QRectF RVLPreviewPictureItem::boundingRect() const
{
    return place.clip.isEmpty() ? place.target : place.target & place.clip;
}

void RVLPreviewPictureItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The pixels the view shows the whole target at, on this screen.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The world transform includes the zoom of the view. A target 1200 wide, shown at a quarter of
    // its size on a screen with ratio 2, needs 600 pixels.
    const QSizeF device = painter->worldTransform().mapRect(place.target).size() * ratio;
    const QSize shown(qMax(1, int(std::ceil(device.width()))), qMax(1, int(std::ceil(device.height()))));
    const QImage image = picture(shown);
    if (image.isNull())
        return;
    painter->save();
    if (!place.clip.isEmpty())
        painter->setClipRect(place.clip, Qt::IntersectClip);
    // The hints the pages are drawn with.
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->drawImage(place.target, image, QRectF(image.rect()));
    painter->restore();
}

QImage RVLPreviewPictureItem::picture(const QSize& shown) const
{
    const QString key = QString("%1 %2 %3,%4 %5x%6 %7x%8")
                            .arg(place.source)
                            .arg(place.id)
                            .arg(place.band.x())
                            .arg(place.band.y())
                            .arg(place.band.width())
                            .arg(place.band.height())
                            .arg(shown.width())
                            .arg(shown.height());
    if (const QImage* cached = cache().object(key))
        return *cached;
    const QImage image = decode(storedBytes(place.source, place.id), place.band, shown);
    // The cache owns the new QImage, which shares its pixels with the one returned. A picture
    // above the whole limit is not inserted, as QCache would delete it at once.
    if (!image.isNull() && image.sizeInBytes() <= cache().maxCost())
        cache().insert(key, new QImage(image), int(image.sizeInBytes()));
    return image;
}

QImage RVLPreviewPictureItem::decode(const QByteArray& bytes, const QRect& band, const QSize& most)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    limitReader(reader, band, most);
    return reader.read();
}

void RVLPreviewPictureItem::limitReader(QImageReader& reader, const QRect& band, const QSize& most)
{
    // When the format does not tell its size, the width here is -1; with an empty band nothing is
    // then cut or scaled.
    const QRect whole(QPoint(0, 0), reader.size());
    const QRect part = band.isEmpty() ? whole : band;
    if (part != whole)
        reader.setClipRect(part);
    // The size is taken exactly as given, without keeping proportions, so callers have to pass one
    // that suits the band. A band of 3000 x 4000 with 600 x 800 allowed is decoded to 600 x 800.
    if (most.isValid() && (part.width() > most.width() || part.height() > most.height()))
        reader.setScaledSize(most);
}

int RVLPreviewPictureItem::attach(QGraphicsScene* scene, const QVector<Placement>& placements)
{
    if (!scene)
        return 0;
    QList<QGraphicsItem*> pages;
    // Ascending order gives the pages from first to last. The list is complete before any picture
    // item is added.
    const QList<QGraphicsItem*> items = scene->items(Qt::AscendingOrder);
    for (QGraphicsItem* item : items) {
        if (!item->parentItem())
            pages.append(item);
    }
    int made = 0;
    for (const Placement& placement : placements) {
        if (placement.page < 0 || placement.page >= pages.size())
            continue;
        new RVLPreviewPictureItem(placement, pages.at(placement.page));
        ++made;
    }
    return made;
}

qint64 RVLPreviewPictureItem::cacheBytes()
{
    return cache().totalCost();
}

qint64 RVLPreviewPictureItem::cacheLimit()
{
    return cache().maxCost();
}

void RVLPreviewPictureItem::setCacheLimit(qint64 bytes)
{
    // QCache counts in int, hence the upper bound. Lowering the limit drops entries until the rest
    // fits.
    cache().setMaxCost(int(qBound<qint64>(0, bytes, INT_MAX)));
}

void RVLPreviewPictureItem::clearCache()
{
    cache().clear();
}
