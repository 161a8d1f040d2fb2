#ifndef RVLPICTURESTORE_H
#define RVLPICTURESTORE_H

// The steps that the image store (photos, logos) and the plan store share:
// reading a picture from outside, turning it upright, bringing it to the
// stored size, making its thumbnail, encoding both as JPEG, and binding
// them to a statement of the picture's table.
//
// Files from outside are checked before they are decoded: only a picture
// whose reader knows its size, whose JPEG data is complete, and whose
// decoded form stays within MaxDecodedSide a side is decoded at all. A
// JPEG is decoded at reduced size by the decoder itself when the stored
// size allows it, so a photo of 12 megapixels never exists in memory at
// full size.

#include <QByteArray>
#include <QList>
#include <QSize>

class QImage;
class QPixmap;
class QSqlQuery;
class QString;

class RVLPictureStore
{
public:
    RVLPictureStore() = delete;

    // A picture ready to be stored: JPEG bytes with their pixel sizes.
    struct Encoded {
        QByteArray picture;
        QSize pictureSize;
        QByteArray thumbnail;
        QSize thumbnailSize;
    };

    static const int ThumbnailBox = 240;
    static const int JpegQuality = 100;
    // Largest side of a picture as decoded; a picture from outside that
    // would be larger is refused (20000 x 20000 RGB32 is 1.6 GB).
    static const int MaxDecodedSide = 20000;

    // Reads a picture file, turns it upright by its EXIF orientation and
    // reduces it to fit limit x limit (never enlarging). Null when the file
    // is no picture, is cut short, is too large, or cannot be decoded.
    // originalSize receives the file's own pixel size (before the turn).
    static QImage loadFile(const QString& path, int limit, QSize* originalSize = nullptr);
    // Decodes stored JPEG bytes reduced to fit limit x limit; null when they
    // do not decode. originalSize as above.
    static QImage loadData(const QByteArray& data, int limit, QSize* originalSize = nullptr);

    // The size that fits inside box x box with the aspect ratio kept: the
    // longer side becomes box, the shorter follows rounded down (at least 1).
    // Without enlarge a size that already fits is returned unchanged.
    static QSize fitInside(const QSize& size, int box, bool enlarge);
    // The picture smoothly scaled to fitInside(size, box, enlarge).
    static QImage scaledToFit(const QImage& image, int box, bool enlarge);

    static QByteArray jpeg(const QImage& image);
    // Encodes the picture as it is and makes its thumbnail; false when
    // either comes out null.
    static bool encode(const QImage& image, Encoded* encoded);

    // Which placeholders a statement has: an insert binds everything, an
    // exchange leaves the picture's content type alone, a downsizing writes
    // the picture and its size only. (A bound name that the statement lacks
    // would make the statement fail.)
    enum Binding { Insert, Exchange, PictureOnly };
    // Binds ":<column>", ":<column>_ct", ":<column>_width", ":<column>_height"
    // and the same for ":thumbnail", as far as the binding has them.
    static void bind(QSqlQuery& query, const QString& column, const Encoded& encoded, Binding binding);

    // The largest side of stored photos ("Foto/Imagesize") and plans
    // ("Plans/Plansize") as the user set it.
    static int photoSizeLimit();
    static int planSizeLimit();

    // Runs an INSERT of an encoded picture; the new row's id, or -1.
    static int insert(const QString& statement, const QString& column, const Encoded& encoded);
    // Runs an UPDATE "... WHERE id = :id"; false when it fails or changes no
    // row (an id without a row is a failure). With reportErrors a database
    // error is shown in the "Datenbankfehler" box.
    static bool update(const QString& statement, const QString& column, int id, const Encoded& encoded,
                       Binding binding, bool reportErrors);
    // Replaces a stored picture and its thumbnail by the given picture,
    // reduced to fit limit x limit when limit is positive; 0 or -1.
    static int exchange(const QString& statement, const QString& column, int id, const QPixmap& pixmap,
                        int limit);

    // Runs a "wider or higher than size" SELECT whose first column is the id,
    // appends the ids found and returns their number; a database error is
    // shown in the "Datenbankfehler" box.
    static int countLarger(const QString& statement, const QString& widthKey, const QString& heightKey, int size,
                           QList<int>& ids);
    // The "Datenbankfehler" box with the query's error text, when it has one.
    static void showDatabaseError(const QSqlQuery& query);

    // True when the JPEG bytes run from their start to an end marker; a file
    // cut short would otherwise decode with a grey lower part.
    static bool jpegComplete(const uchar* data, qint64 size);
};

#endif // RVLPICTURESTORE_H
