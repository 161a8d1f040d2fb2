#ifndef RVLPLANPICTUREITEM_H
#define RVLPLANPICTUREITEM_H

// The picture of a plan in a preview, decoded at the size the preview shows
// it. A plan of 5000 pixels shown in a window a fifth that wide would be
// decoded in full only to be thinned out on screen; read at its shown size
// (JPEG decodes at a half, a quarter or an eighth directly) it costs a
// fraction of the time and memory.
//
// Markers and texts sit in plan pixels, so the item lies where the full
// picture would: its transform scales the smaller picture up to the plan's
// own size, and the scene sees the plan's rectangle. Shown larger than it
// was decoded for (a zoom, a larger window), the item decodes the picture
// again with the pixels shown, at most the plan's own, and draws that.
//
// Plans small enough to decode quickly are decoded in full, as before.

#include <QByteArray>
#include <QGraphicsPixmapItem>
#include <QPixmap>
#include <QSize>

class RVLPlanPictureItem : public QGraphicsPixmapItem
{
public:
    // data: the stored picture; planSize: its own size; shown: the device
    // pixels the whole plan covers in the preview.
    RVLPlanPictureItem(const QByteArray& data, const QSize& planSize, const QSize& shown);

    QSize planSize() const { return m_planSize; }
    // The size a plan of planSize is read at to cover shown device pixels.
    static QSize decodedSize(const QSize& planSize, const QSize& shown);
    // The picture's size from its header; invalid when the data tells none.
    static QSize storedSize(const QByteArray& data);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    static QPixmap decode(const QByteArray& data, const QSize& planSize, const QSize& size);
    void showDecoded(const QPixmap& picture);

    QByteArray m_data;
    QSize m_planSize;
    QPixmap m_sharper;
};

#endif // RVLPLANPICTUREITEM_H
