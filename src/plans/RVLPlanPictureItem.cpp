/*
 * Decodes a stored plan picture at about its size on screen and draws it as if it were the full
 * picture. The constructor picks a size, decodes, and sets a transform that stretches the result
 * to plan size. Painting then compares the device pixels needed with those decoded and reads a
 * sharper copy from the kept data when they fall short.
 */
#include "plans/RVLPlanPictureItem.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace {

// Below this many pixels a plan decodes fast enough in full.
const qint64 FullDecodeLimit = 4000000;

} // namespace

RVLPlanPictureItem::RVLPlanPictureItem(const QByteArray& data, const QSize& planSize, const QSize& shown)
    : m_data(data)
    , m_planSize(planSize)
{
    const QPixmap picture = decode(data, planSize, decodedSize(planSize, shown));
    // Without a known size, decodedSize() hands the invalid size back and decode() reads in full,
    // so the decoded size is the plan's own.
    if (!m_planSize.isValid())
        m_planSize = picture.size();
    showDecoded(picture);
}

QSize RVLPlanPictureItem::storedSize(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    return size.width() > 0 && size.height() > 0 ? size : QSize();
}

QSize RVLPlanPictureItem::decodedSize(const QSize& planSize, const QSize& shown)
{
    if (!planSize.isValid() || qint64(planSize.width()) * planSize.height() <= FullDecodeLimit
        || shown.width() <= 0 || shown.height() <= 0)
        return planSize;
    // The larger ratio makes the picture cover the shown area both ways: 5000 x 4000 shown in 1000
    // x 1000 gives 0.2 and 0.25, so it is read at 1250 x 1000.
    const double scale = qMax(double(shown.width()) / planSize.width(), double(shown.height()) / planSize.height());
    if (scale >= 1.0)
        return planSize;
    return QSize(qMax(1, int(std::ceil(planSize.width() * scale))), qMax(1, int(std::ceil(planSize.height() * scale))));
}

QPixmap RVLPlanPictureItem::decode(const QByteArray& data, const QSize& planSize, const QSize& size)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (size.isValid() && size != planSize)
        reader.setScaledSize(size);
    QPixmap picture = QPixmap::fromImage(reader.read());
    // A picture that does not decode at a size may still decode in full.
    if (picture.isNull() && size != planSize) {
        QPixmap full;
        full.loadFromData(data);
        return full;
    }
    return picture;
}

void RVLPlanPictureItem::showDecoded(const QPixmap& picture)
{
    setPixmap(picture);
    if (!picture.isNull() && m_planSize.isValid() && picture.size() != m_planSize)
        setTransform(QTransform::fromScale(double(m_planSize.width()) / picture.width(),
                                           double(m_planSize.height()) / picture.height()));
    else
        setTransform(QTransform());
}

void RVLPlanPictureItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const QPixmap shownPicture = pixmap();
    if (shownPicture.isNull() || shownPicture.size() == m_planSize) {
        QGraphicsPixmapItem::paint(painter, option, widget);
        return;
    }
    // Device pixels per pixel of the decoded picture.
    const QTransform device = painter->worldTransform();
    // The lengths of the transform's axes are taken, so a rotation does not change the result.
    // Decoded at 1250 of 5000, the item scales by 4; a view scale of 0.5 then gives 2, and a width
    // of 2500 is needed.
    const double perPixel = qMax(std::hypot(device.m11(), device.m12()), std::hypot(device.m21(), device.m22()));
    const QSize needed = QSize(int(std::ceil(shownPicture.width() * perPixel)),
                               int(std::ceil(shownPicture.height() * perPixel)))
                             .boundedTo(m_planSize);
    // One pixel of slack absorbs the rounding up above, which could otherwise start a needless
    // decode.
    if (needed.width() <= shownPicture.width() + 1) {
        QGraphicsPixmapItem::paint(painter, option, widget);
        return;
    }
    // Kept between paints and replaced only when more width is needed, so zooming out reuses it.
    if (m_sharper.width() < needed.width())
        m_sharper = decode(m_data, m_planSize, needed);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, transformationMode() == Qt::SmoothTransformation);
    // The target is the smaller picture's rectangle in item coordinates, so the item's transform
    // still brings it to plan size.
    painter->drawPixmap(QRectF(offset(), QSizeF(shownPicture.size())), m_sharper, QRectF(m_sharper.rect()));
}
