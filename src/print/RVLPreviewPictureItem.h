#ifndef RVLPREVIEWPICTUREITEM_H
#define RVLPREVIEWPICTUREITEM_H

// A stored photo or thumbnail on a page of the print preview, decoded only
// when the preview shows it.
//
// The preview records every page as a picture, and a recorded picture
// keeps each image drawn into it decoded for as long as the window is
// open: a few hundred photos would fill the memory. So while the preview
// records its pages, the report engine draws no stored picture into them;
// it notes where each one goes (a Placement), and once the preview has laid
// its pages out as items of its scene, attach() puts one such item on each
// page item. An item reads its stored picture when it is painted, decodes
// it at the size the view shows it (never more than the picture's own
// pixels) and keeps it in a cache that all items share, bounded in bytes,
// the least recently used picture dropped first.
//
// Ownership: a page item owns its picture items, and the preview deletes
// both when it lays out new pages (after a change of page set-up) or
// closes. An item holds only ids and rectangles; it reads the project's
// database, which stays open while the modal preview runs.

#include <QByteArray>
#include <QGraphicsItem>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QVector>

class QGraphicsScene;
class QImageReader;

class RVLPreviewPictureItem : public QGraphicsItem
{
public:
    // Where the picture is stored: the photo of a photo entry (by the
    // entry's id), or the thumbnail of a stored picture (by its id).
    enum Source { Photo, Thumbnail };

    // One picture of one page. Rectangles are in page item coordinates:
    // printer device pixels from the paper's top left corner.
    struct Placement {
        int page = -1;
        Source source = Photo;
        int id = 0;
        // The part of the stored picture drawn; empty for all of it.
        QRect band;
        QRectF target;
        // Nothing is drawn outside it; empty for no clip.
        QRectF clip;
    };

    enum { Type = UserType + 0x5250 };

    explicit RVLPreviewPictureItem(const Placement& placement, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }
    const Placement& placement() const { return place; }

    // Puts each placement on its page: the scene's top-level items, one
    // per page in page order. Returns the number of items made.
    static int attach(QGraphicsScene* scene, const QVector<Placement>& placements);

    // The band of a stored picture (empty: all of it), decoded once to no
    // more than the given pixels when it has more (an invalid size: as
    // stored).
    static QImage decode(const QByteArray& bytes, const QRect& band, const QSize& most);
    // Sets reader up for that: the band cut first (none when it is the
    // whole picture), then scaled down to most when it has more pixels.
    // The printed album decodes its photos the same way.
    static void limitReader(QImageReader& reader, const QRect& band, const QSize& most);

    // The shared cache of decoded pictures.
    static qint64 cacheBytes();
    static qint64 cacheLimit();
    static void setCacheLimit(qint64 bytes);
    static void clearCache();

private:
    QImage picture(const QSize& shown) const;

    Placement place;
};

#endif // RVLPREVIEWPICTUREITEM_H
