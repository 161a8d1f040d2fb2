#ifndef RVLPICTURESTORE_H
#define RVLPICTURESTORE_H

// The steps that the image store (photos, logos) and the plan store share:
// reading a picture from outside, turning it upright, bringing it to the
// stored size, making its thumbnail, encoding both as JPEG, and binding
// them to a statement of the picture's table.
//
// Files from outside are checked before they are decoded: only a regular
// file whose reader knows its size, whose own size stays within
// MaxDecodedSide a side and MaxPixels in all, and which holds all the data
// its headers promise is decoded at all. The size is bounded before
// decoding because a decoder may need memory for the whole picture even
// when asked for less (a progressive JPEG keeps every coefficient), and the
// completeness is checked because some readers return a cut-short picture
// as whole, its missing rows left as whatever the memory held. A JPEG is
// decoded at reduced size by the decoder itself when the stored size allows
// it, so a photo of 12 megapixels never exists in memory at full size.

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
    // Largest side and largest pixel count of a picture from outside, by its
    // own size. 150 megapixels hold any camera's photo and any scanned plan;
    // decoded at 32 bits they take 600 MB.
    static const int MaxDecodedSide = 20000;
    static const qint64 MaxPixels = 150000000;

    // Reads a picture file, turns it upright by its EXIF orientation and
    // reduces it to fit limit x limit (never enlarging). Null when the file
    // is no picture, is cut short, is too large, or cannot be decoded.
    // originalSize receives the file's own pixel size (before the turn).
    static QImage loadFile(const QString& path, int limit, QSize* originalSize = nullptr);
    // Decodes stored JPEG bytes reduced to fit limit x limit; null when they
    // do not decode. originalSize as above.
    static QImage loadData(const QByteArray& data, int limit, QSize* originalSize = nullptr);
    // Whether stored bytes decode, at the least cost their reader offers: a
    // JPEG at an eighth of its size, which still reads all of its coded
    // data. For a picture that is checked but not shown. originalSize as
    // above.
    static bool decodes(const QByteArray& data, QSize* originalSize = nullptr);
    // Checks picture bytes from outside as loadFile checks a file, without
    // decoding them: a format the readers know, its own size within the
    // bounds, and every byte its headers promise. The size its header gives
    // goes to *size, the format's name to *format.
    static bool checkData(const QByteArray& data, QSize* size, QByteArray* format = nullptr);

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

    // True when the file's bytes hold everything the format's headers
    // promise: a JPEG runs to its end marker with coded data enough for the
    // size its frame claims, a PNG to its IEND chunk, a GIF to its trailer;
    // a BMP holds the pixel rows its header implies, and its run-length
    // data covers every pixel and stays inside its rows. Other formats'
    // readers report a picture cut short themselves.
    static bool complete(const QByteArray& format, const uchar* data, qint64 size);
    // The number of bytes that make up the picture, where complete() finds
    // its end (bytes after it belong to no picture); size for formats whose
    // end is not looked for; -1 when it is not complete.
    static qint64 pictureLength(const QByteArray& format, const uchar* data, qint64 size);
    static qint64 jpegLength(const uchar* data, qint64 size);
    static qint64 pngLength(const uchar* data, qint64 size);
    static qint64 gifLength(const uchar* data, qint64 size);
    static qint64 bmpLength(const uchar* data, qint64 size);
};

#endif // RVLPICTURESTORE_H
