/*
 * Reads pictures from files or bytes, scales them, encodes them as JPEG with a thumbnail and
 * writes them to the project database. A file is first walked by the length function of its
 * format, so that a cut-off picture is refused before the decoder fills in what is missing;
 * checkData does the same for bytes without decoding them. Decoding then runs through
 * decodeFitting, which tests the size in the header before memory is spent on pixels. On the way
 * to the database, encode fills an Encoded and bind spreads it over the placeholders of the
 * caller's statement.
 */
#include "project/RVLPictureStore.h"

#include "project/RVLConfig.h"
#include "project/RVLExif.h"
#include "project/RVLFileOps.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmap>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTransform>
#include <QVariant>

#include <cstring>

namespace {

// Matches what jpeg() writes; bind stores it beside the bytes.
const char* const ContentType = "image/jpeg";

// A reader that cannot tell the size gives an invalid one, which fails here too. The product is
// formed in 64 bits, since two large sides would overflow an int.
bool withinBounds(const QSize& size)
{
    return size.isValid() && !size.isEmpty() && size.width() <= RVLPictureStore::MaxDecodedSide
           && size.height() <= RVLPictureStore::MaxDecodedSide
           && qint64(size.width()) * size.height() <= RVLPictureStore::MaxPixels;
}

// Decodes what the reader offers, reduced to fit limit x limit. The JPEG
// decoder can hand out 1/2, 1/4 or 1/8 of the picture directly; the largest
// of these that is not smaller than the target is asked for, and the rest
// is done by smooth scaling. With smallest, a decode that only checks the
// picture, the limit is left aside: the picture comes as small as the
// reader hands it out, without scaling it further.
QImage decodeFitting(QImageReader& reader, int limit, QSize* originalSize, bool smallest = false)
{
    reader.setDecideFormatFromContent(true);
    // loadFile turns the picture itself afterwards; a reader that also did so would turn it twice.
    // Pictures decoded from bytes stay as they are stored.
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!withinBounds(size))
        return QImage();
    // Set before the pixels are read, so a caller may receive a size although the decode then
    // fails.
    if (originalSize)
        *originalSize = size;
    if (smallest) {
        // Other readers decode the whole picture whatever size is asked
        // for; a smaller one would only add a scaling.
        if (reader.format() == "jpeg")
            reader.setScaledSize(QSize(qMax(1, size.width() / 8), qMax(1, size.height() / 8)));
        return reader.read();
    }
    // A limit below 1 leaves the target at the full size.
    const QSize target = RVLPictureStore::fitInside(size, limit, false);

    if (target != size && reader.format() == "jpeg") {
        // The strongest reduction is tried first. For 4000 x 3000 and limit 900 the target is 900
        // x 675: 1/8 gives 500 x 375, too small, and 1/4 gives 1000 x 750, which is taken and then
        // scaled down smoothly.
        for (int denominator : {8, 4, 2}) {
            const QSize reduced(size.width() / denominator, size.height() / denominator);
            if (reduced.width() >= target.width() && reduced.height() >= target.height()) {
                reader.setScaledSize(reduced);
                break;
            }
        }
    }

    QImage image = reader.read();
    if (image.isNull())
        return QImage();
    // The target already has the picture's proportions, rounded to whole pixels, so it is to be
    // met exactly.
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

// Turns a picture upright by its EXIF orientation code. The mirrored codes
// (2, 4, 5, 7) are left as they are.
QImage turnUpright(const QImage& image, int orientation)
{
    int angle = 0;
    switch (orientation) {
    case 6:
        angle = 90;
        break;
    case 8:
        angle = 270;
        break;
    case 3:
        angle = 180;
        break;
    default:
        return image;
    }
    // Right angles only move whole pixels, so the fast transformation loses nothing.
    return image.transformed(QTransform().rotate(angle), Qt::FastTransformation);
}

} // namespace

// Returns a null image for anything that is no regular file, is empty, has no known format, is cut
// off or is out of bounds.
QImage RVLPictureStore::loadFile(const QString& path, int limit, QSize* originalSize)
{
    QFile file;
    if (!RVLFileOps::openRegularFile(file, path) || file.size() == 0)
        return QImage();
    const QByteArray format = QImageReader::imageFormat(&file);
    if (format.isEmpty())
        return QImage();
    const qint64 size = file.size();
    // Mapping lets the walk over the file do without a copy in memory. Where the file cannot be
    // mapped, its bytes are read instead.
    const uchar* mapped = file.map(0, size);
    bool whole;
    if (mapped) {
        whole = complete(format, mapped, size);
        file.unmap(const_cast<uchar*>(mapped));
    } else {
        const QByteArray bytes = file.readAll();
        whole = complete(format, reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    }
    if (!whole)
        return QImage();
    // The check may have read to the end of the file, and the reader starts at the current
    // position.
    if (!file.seek(0))
        return QImage();
    QImageReader reader(&file, format);
    const QImage image = decodeFitting(reader, limit, originalSize);
    if (image.isNull())
        return image;
    // originalSize keeps the size before the turn: a 4000 x 3000 file with code 6 reports just
    // that, though the image returned is upright. The limit still holds, as it is the same for
    // both sides.
    return turnUpright(image, exifOrientation(path));
}

namespace {

QImage decodeData(const QByteArray& data, int limit, QSize* originalSize, bool smallest)
{
    if (data.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    return decodeFitting(reader, limit, originalSize, smallest);
}

} // namespace

QImage RVLPictureStore::loadData(const QByteArray& data, int limit, QSize* originalSize)
{
    return decodeData(data, limit, originalSize, false);
}

// The limit of 0 has no effect here, because the smallest decode returns before a target is worked
// out.
bool RVLPictureStore::decodes(const QByteArray& data, QSize* originalSize)
{
    return !decodeData(data, 0, originalSize, true).isNull();
}

// Cheaper than decodes(), as only the structure and the header are looked at. size must not be
// null and, like format, is written only on success.
bool RVLPictureStore::checkData(const QByteArray& data, QSize* size, QByteArray* format)
{
    if (data.isEmpty())
        return false;
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    const QByteArray found = QImageReader::imageFormat(&buffer);
    if (found.isEmpty() || !complete(found, reinterpret_cast<const uchar*>(data.constData()), data.size()))
        return false;
    buffer.seek(0);
    QImageReader reader(&buffer, found);
    const QSize pixels = reader.size();
    if (!withinBounds(pixels))
        return false;
    *size = pixels;
    if (format)
        *format = found;
    return true;
}

// The longer side becomes box and the other follows, rounded down but never below 1. 3000 x 2000
// in a box of 1000 gives 1000 x 666; 10000 x 3 in a box of 100 gives 100 x 1. A box below 1 means
// no limit. With enlarge, 50 x 40 in a box of 100 grows to 100 x 80; without it, it stays.
QSize RVLPictureStore::fitInside(const QSize& size, int box, bool enlarge)
{
    if (box < 1 || size.isEmpty())
        return size;
    if (!enlarge && size.width() <= box && size.height() <= box)
        return size;
    const qint64 width = size.width();
    const qint64 height = size.height();
    if (width >= height)
        return QSize(box, int(qMax<qint64>(1, height * box / width)));
    return QSize(int(qMax<qint64>(1, width * box / height)), box);
}

QImage RVLPictureStore::scaledToFit(const QImage& image, int box, bool enlarge)
{
    const QSize size = fitInside(image.size(), box, enlarge);
    if (size == image.size())
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Empty bytes mean failure, which encode tests for.
QByteArray RVLPictureStore::jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return QByteArray();
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(JpegQuality);
    if (!writer.write(image))
        return QByteArray();
    return bytes;
}

bool RVLPictureStore::encode(const QImage& image, Encoded* encoded)
{
    if (image.isNull())
        return false;
    // Small pictures are enlarged to the thumbnail box as well. The picture itself is encoded at
    // the size it comes in, so callers reduce it beforehand.
    const QImage thumbnail = scaledToFit(image, ThumbnailBox, true);
    if (thumbnail.isNull())
        return false;
    encoded->picture = jpeg(image);
    encoded->thumbnail = jpeg(thumbnail);
    encoded->pictureSize = image.size();
    encoded->thumbnailSize = thumbnail.size();
    // When this is false, encoded may be filled in part and must not be stored.
    return !encoded->picture.isEmpty() && !encoded->thumbnail.isEmpty();
}

// The statement's placeholders must follow the column name: "plan" would need :plan, :plan_width
// and :plan_height, and for Insert also :plan_ct. The thumbnail placeholders have fixed names and
// are left out for PictureOnly.
void RVLPictureStore::bind(QSqlQuery& query, const QString& column, const Encoded& encoded, Binding binding)
{
    const QString key = ":" + column;
    query.bindValue(key, encoded.picture);
    if (binding == Insert)
        query.bindValue(key + "_ct", ContentType);
    query.bindValue(key + "_width", encoded.pictureSize.width());
    query.bindValue(key + "_height", encoded.pictureSize.height());
    if (binding == PictureOnly)
        return;
    query.bindValue(":thumbnail", encoded.thumbnail);
    query.bindValue(":thumbnail_ct", ContentType);
    query.bindValue(":thumbnail_width", encoded.thumbnailSize.width());
    query.bindValue(":thumbnail_height", encoded.thumbnailSize.height());
}

int RVLPictureStore::photoSizeLimit()
{
    // A stored value that is no number becomes 0, which fitInside takes as no limit.
    return QSettings().value("Foto/Imagesize", RVLConfig::DefaultImageSize).toInt();
}

int RVLPictureStore::planSizeLimit()
{
    return QSettings().value("Plans/Plansize", RVLConfig::DefaultPlanSize).toInt();
}

// Returns the new row's id, or -1 on failure without telling the user.
int RVLPictureStore::insert(const QString& statement, const QString& column, const Encoded& encoded)
{
    QSqlQuery query(RVLProject::database());
    if (!query.prepare(statement))
        return -1;
    bind(query, column, encoded, Insert);
    if (!query.exec())
        return -1;
    const QVariant id = query.lastInsertId();
    // A driver that cannot name the new row gives an invalid id, and that counts as a failure
    // although the row was written.
    return id.isValid() ? id.toInt() : -1;
}

bool RVLPictureStore::update(const QString& statement, const QString& column, int id, const Encoded& encoded,
                             Binding binding, bool reportErrors)
{
    QSqlQuery query(RVLProject::database());
    bool ok = query.prepare(statement);
    if (ok) {
        bind(query, column, encoded, binding);
        query.bindValue(":id", id);
        // An id that no row has is no SQL error, so only the row count reveals it; the result is
        // then false and no box appears.
        ok = query.exec() && query.numRowsAffected() > 0;
    }
    if (reportErrors)
        showDatabaseError(query);
    return ok;
}

// Replaces picture and thumbnail together and returns 0 or -1. Database errors are not shown, so
// the caller has to react to -1.
int RVLPictureStore::exchange(const QString& statement, const QString& column, int id, const QPixmap& pixmap,
                              int limit)
{
    QImage image = pixmap.toImage();
    if (image.isNull())
        return -1;
    if (limit > 0)
        image = scaledToFit(image, limit, false);
    Encoded encoded;
    if (!encode(image, &encoded))
        return -1;
    return update(statement, column, id, encoded, Exchange, false) ? 0 : -1;
}

// The same size is bound to both keys, and the first result column must be the id. ids is added
// to, not cleared, while the result counts only this call's rows.
int RVLPictureStore::countLarger(const QString& statement, const QString& widthKey, const QString& heightKey,
                                 int size, QList<int>& ids)
{
    QSqlQuery query(RVLProject::database());
    int count = 0;
    query.prepare(statement);
    query.bindValue(widthKey, size);
    query.bindValue(heightKey, size);
    if (query.exec()) {
        while (query.next()) {
            ids.append(query.value(0).toInt());
            ++count;
        }
    }
    showDatabaseError(query);
    return count;
}

void RVLPictureStore::showDatabaseError(const QSqlQuery& query)
{
    if (query.lastError().isValid())
        RVLMessage::databaseError(query.lastError());
}

// Bytes after the picture's end do no harm, since only a length of -1 counts as cut off.
bool RVLPictureStore::complete(const QByteArray& format, const uchar* data, qint64 size)
{
    return pictureLength(format, data, size) >= 0;
}

qint64 RVLPictureStore::pictureLength(const QByteArray& format, const uchar* data, qint64 size)
{
    if (format == "jpeg")
        return jpegLength(data, size);
    if (format == "png")
        return pngLength(data, size);
    if (format == "gif")
        return gifLength(data, size);
    if (format == "bmp")
        return bmpLength(data, size);
    // Formats without a walker of their own count as whole; whether they are is left to the
    // decoder.
    return size;
}

// Walks the segments from marker to marker and returns the position after the end marker, or -1
// when the data breaks off or a segment does not fit.
qint64 RVLPictureStore::jpegLength(const uchar* data, qint64 size)
{
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return -1;
    // What the frame header says, to weigh the coded data against it.
    qint64 width = 0;
    qint64 height = 0;
    int maxH = 1;
    int maxV = 1;
    bool huffman = true;
    qint64 coded = 0;
    qint64 pos = 2;
    while (pos < size) {
        if (data[pos] != 0xFF)
            return -1;
        while (pos < size && data[pos] == 0xFF) // fill bytes
            ++pos;
        if (pos >= size)
            return -1;
        const uchar marker = data[pos++];
        if (marker == 0xD9) {
            // Huffman coding spends at least one bit on every block of a
            // scan, so a picture needs at least one bit for each unit of
            // its blocks (MCU); less data cannot hold the size its frame
            // claims, and a decoder would make up the rest.
            if (huffman && width > 0 && height > 0) {
                // Both divisions round up. At 4000 x 3000 with 2 x 2 sampling a unit covers 16 x
                // 16 pixels, which makes 250 * 188 = 47000 units, so fewer than 5875 coded bytes
                // are refused.
                const qint64 units = ((width + 8 * maxH - 1) / (8 * maxH)) * ((height + 8 * maxV - 1) / (8 * maxV));
                if (coded * 8 < units)
                    return -1;
            }
            return pos;
        }
        // These markers stand alone and have no length field to read.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (pos + 2 > size)
            return -1;
        // The length counts its own two bytes, so anything below 2 is invalid and could keep the
        // walk from moving on.
        const int length = (data[pos] << 8) | data[pos + 1];
        if (length < 2 || pos + length > size)
            return -1;
        // Frame headers: SOF0-3, 5-7 (Huffman), 9-11, 13-15 (arithmetic).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC && length >= 8) {
            height = (data[pos + 3] << 8) | data[pos + 4];
            width = (data[pos + 5] << 8) | data[pos + 6];
            // Arithmetic coding can spend less than a bit on a block, so the weighing at the end
            // marker is left out for it.
            huffman = marker < 0xC8;
            const int components = data[pos + 7];
            // Three bytes describe a component, the second holding the sampling: 0x21 means 2
            // across and 1 down. The condition keeps the read inside the segment even if the count
            // claims more components.
            for (int c = 0; c < components && 8 + 3 * c + 2 <= length; ++c) {
                const uchar sampling = data[pos + 8 + 3 * c + 1];
                maxH = qMax(maxH, qMax(1, sampling >> 4));
                maxV = qMax(maxV, qMax(1, sampling & 0x0F));
            }
        }
        // Jumping by length also passes over a preview embedded in a segment, whose own end marker
        // must not be taken for the picture's.
        pos += length;
        if (marker != 0xDA)
            continue;
        // Entropy-coded data up to the next marker that is neither a
        // stuffed 0xFF00 nor a restart marker.
        const qint64 scanStart = pos;
        for (;;) {
            const void* found = std::memchr(data + pos, 0xFF, size_t(size - pos));
            if (!found)
                return -1;
            pos = static_cast<const uchar*>(found) - data;
            if (pos + 1 >= size)
                return -1;
            const uchar next = data[pos + 1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                pos += 2;
                continue;
            }
            if (next == 0xFF) { // fill byte before a marker
                ++pos;
                continue;
            }
            break;
        }
        // Progressive pictures have several scans, so the sizes add up. pos now stands on the 0xFF
        // of the next marker, where the outer loop goes on.
        coded += pos - scanStart;
    }
    return -1;
}

namespace {

quint32 bigEndian32(const uchar* p)
{
    // The cast comes before the shift, because a first byte of 0x80 or more would not fit a signed
    // int.
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

quint32 littleEndian32(const uchar* p)
{
    return quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
}

quint16 littleEndian16(const uchar* p)
{
    return quint16(p[1] << 8 | p[0]);
}

// Skips GIF data sub-blocks up to their zero terminator.
bool skipSubBlocks(const uchar* data, qint64 size, qint64& pos)
{
    while (pos < size) {
        const int length = data[pos++];
        if (length == 0)
            return true;
        // This may step past the end; the loop then stops and the data counts as cut off.
        pos += length;
    }
    return false;
}

// Walks run-length coded BMP rows (8 or 4 bits a pixel). Only data that sets
// every pixel of every row is whole: a run past its row's end, a jump over
// pixels, a row ended early, or data ending before its end mark would leave
// pixels the reader never writes. The number of bytes up to the end mark,
// or -1.
qint64 rleLength(const uchar* data, qint64 size, qint64 width, qint64 height, int bits)
{
    qint64 pos = 0;
    qint64 x = 0;
    qint64 y = 0;
    while (pos + 2 <= size) {
        const int count = data[pos];
        const int code = data[pos + 1];
        pos += 2;
        // A run: count pixels from a single code byte. With a count of 0 the second byte is a
        // command or the number of literal pixels.
        if (count > 0) {
            x += count;
            if (x > width)
                return -1;
            continue;
        }
        switch (code) {
        case 0: // end of row
            if (x != width || y >= height)
                return -1;
            x = 0;
            ++y;
            break;
        case 1: // end of picture
            // The end mark may follow the last row's own end mark or come directly after its last
            // pixel.
            return (x == 0 && y == height) || (x == width && y == height - 1) ? pos : -1;
        case 2: // jump
            return -1;
        default: { // pixels stored as they are, padded to 16 bits
            x += code;
            if (x > width)
                return -1;
            // With 4 bits two pixels share a byte: 5 pixels take 3 bytes and, padded to an even
            // number, 4.
            const qint64 bytes = bits == 8 ? code : (code + 1) / 2;
            pos += (bytes + 1) & ~qint64(1);
            break;
        }
        }
    }
    return -1;
}

} // namespace

// Follows the chunk lengths up to IEND; checksums are not compared. A chunk takes 12 bytes besides
// its data: length, type and checksum of 4 each. The 64-bit position cannot overflow on a huge
// length.
qint64 RVLPictureStore::pngLength(const uchar* data, qint64 size)
{
    qint64 pos = 8; // signature
    while (pos + 12 <= size) {
        const qint64 length = bigEndian32(data + pos);
        const bool end = std::memcmp(data + pos + 4, "IEND", 4) == 0;
        pos += 12 + length;
        if (pos > size)
            return -1;
        if (end)
            return pos;
    }
    return -1;
}

qint64 RVLPictureStore::gifLength(const uchar* data, qint64 size)
{
    if (size < 13)
        return -1;
    // Signature and screen descriptor take 13 bytes. The low three bits of the flags give the
    // colour table's size: 7 means 3 << 8 = 768 bytes, or 256 colours of 3 bytes.
    qint64 pos = 13;
    if (data[10] & 0x80)
        pos += 3 << ((data[10] & 7) + 1);
    // Animated pictures bring several image blocks, so the walk goes on until the trailer.
    while (pos < size) {
        const uchar block = data[pos++];
        if (block == 0x3B) // trailer
            return pos;
        if (block == 0x21) { // extension: label, then sub-blocks
            ++pos;
            if (!skipSubBlocks(data, size, pos))
                return -1;
        } else if (block == 0x2C) { // image: descriptor, colours, code size, sub-blocks
            if (pos + 9 > size)
                return -1;
            const uchar flags = data[pos + 8];
            pos += 9;
            if (flags & 0x80)
                pos += 3 << ((flags & 7) + 1);
            ++pos;
            if (!skipSubBlocks(data, size, pos))
                return -1;
        } else {
            return -1;
        }
    }
    return -1;
}

// Works out where the pixel data ends from the header, or walks it when it is run-length coded.
qint64 RVLPictureStore::bmpLength(const uchar* data, qint64 size)
{
    if (size < 26 || data[0] != 'B' || data[1] != 'M')
        return -1;
    const qint64 offset = littleEndian32(data + 10);
    const qint64 headerSize = littleEndian32(data + 14);
    qint64 width;
    qint64 height;
    int bits;
    quint32 compression = 0;
    // The old 12-byte header has unsigned 16-bit sides and no compression field.
    if (headerSize == 12) {
        width = littleEndian16(data + 18);
        height = littleEndian16(data + 20);
        bits = littleEndian16(data + 24);
    } else if (headerSize >= 40 && size >= 14 + 40) {
        width = qint32(littleEndian32(data + 18));
        // The sign matters: a negative height marks rows stored from top to bottom.
        height = qint32(littleEndian32(data + 22));
        bits = littleEndian16(data + 28);
        compression = littleEndian32(data + 30);
    } else {
        return -1;
    }
    // Keeps size - offset from going negative in the calls below.
    if (14 + headerSize > size || offset > size || width <= 0 || height == 0 || bits <= 0)
        return -1;
    qint64 rle = -1;
    switch (compression) {
    case 0: // rows as they are
    case 3: // bit fields
    case 6: { // bit fields with alpha
        // Rows are padded to 4 bytes: 10 pixels of 24 bits need 30 bytes and take 32, so 5 rows at
        // offset 54 end at 214.
        const qint64 end = offset + (width * bits + 31) / 32 * 4 * qAbs(height);
        return end <= size ? end : -1;
    }
    case 1:
        // Compressed rows must run from bottom to top; with a negative height rle stays -1 and the
        // picture is refused.
        if (bits == 8 && height > 0)
            rle = rleLength(data + offset, size - offset, width, height, 8);
        break;
    case 2:
        if (bits == 4 && height > 0)
            rle = rleLength(data + offset, size - offset, width, height, 4);
        break;
    default:
        break;
    }
    // rleLength counts from the start of the pixel data, so the offset is added back.
    return rle < 0 ? -1 : offset + rle;
}
