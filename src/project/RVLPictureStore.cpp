#include "project/RVLPictureStore.h"

#include "project/RVLConfig.h"
#include "project/RVLExif.h"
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

const char* const ContentType = "image/jpeg";

// Decodes what the reader offers, reduced to fit limit x limit. The JPEG
// decoder can hand out 1/2, 1/4 or 1/8 of the picture directly; the largest
// of these that is not smaller than the target is asked for, and the rest
// is done by smooth scaling.
QImage decodeFitting(QImageReader& reader, int limit, QSize* originalSize)
{
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return QImage();
    if (originalSize)
        *originalSize = size;
    const QSize target = RVLPictureStore::fitInside(size, limit, false);

    QSize decoded = size;
    if (target != size && reader.format() == "jpeg") {
        for (int denominator : {8, 4, 2}) {
            const QSize reduced(size.width() / denominator, size.height() / denominator);
            if (reduced.width() >= target.width() && reduced.height() >= target.height()) {
                reader.setScaledSize(reduced);
                decoded = reduced;
                break;
            }
        }
    }
    if (decoded.width() > RVLPictureStore::MaxDecodedSide || decoded.height() > RVLPictureStore::MaxDecodedSide)
        return QImage();

    QImage image = reader.read();
    if (image.isNull())
        return QImage();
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
    return image.transformed(QTransform().rotate(angle), Qt::FastTransformation);
}

} // namespace

QImage RVLPictureStore::loadFile(const QString& path, int limit, QSize* originalSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return QImage();
    const QByteArray format = QImageReader::imageFormat(&file);
    if (format.isEmpty())
        return QImage();
    if (format == "jpeg") {
        const qint64 size = file.size();
        const uchar* mapped = file.map(0, size);
        bool complete;
        if (mapped) {
            complete = jpegComplete(mapped, size);
            file.unmap(const_cast<uchar*>(mapped));
        } else {
            const QByteArray bytes = file.readAll();
            complete = jpegComplete(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
        }
        if (!complete)
            return QImage();
    }
    if (!file.seek(0))
        return QImage();
    QImageReader reader(&file, format);
    const QImage image = decodeFitting(reader, limit, originalSize);
    if (image.isNull())
        return image;
    return turnUpright(image, exifOrientation(path));
}

QImage RVLPictureStore::loadData(const QByteArray& data, int limit, QSize* originalSize)
{
    if (data.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    return decodeFitting(reader, limit, originalSize);
}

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
    const QImage thumbnail = scaledToFit(image, ThumbnailBox, true);
    if (thumbnail.isNull())
        return false;
    encoded->picture = jpeg(image);
    encoded->thumbnail = jpeg(thumbnail);
    encoded->pictureSize = image.size();
    encoded->thumbnailSize = thumbnail.size();
    return !encoded->picture.isEmpty() && !encoded->thumbnail.isEmpty();
}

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
    return QSettings().value("Foto/Imagesize", RVLConfig::DefaultImageSize).toInt();
}

int RVLPictureStore::planSizeLimit()
{
    return QSettings().value("Plans/Plansize", RVLConfig::DefaultPlanSize).toInt();
}

int RVLPictureStore::insert(const QString& statement, const QString& column, const Encoded& encoded)
{
    QSqlQuery query(RVLProject::database());
    if (!query.prepare(statement))
        return -1;
    bind(query, column, encoded, Insert);
    if (!query.exec())
        return -1;
    const QVariant id = query.lastInsertId();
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
        ok = query.exec() && query.numRowsAffected() > 0;
    }
    if (reportErrors)
        showDatabaseError(query);
    return ok;
}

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

bool RVLPictureStore::jpegComplete(const uchar* data, qint64 size)
{
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    qint64 pos = 2;
    while (pos < size) {
        if (data[pos] != 0xFF)
            return false;
        while (pos < size && data[pos] == 0xFF) // fill bytes
            ++pos;
        if (pos >= size)
            return false;
        const uchar marker = data[pos++];
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (pos + 2 > size)
            return false;
        const int length = (data[pos] << 8) | data[pos + 1];
        if (length < 2 || pos + length > size)
            return false;
        pos += length;
        if (marker != 0xDA)
            continue;
        // Entropy-coded data up to the next marker that is neither a
        // stuffed 0xFF00 nor a restart marker.
        for (;;) {
            const void* found = std::memchr(data + pos, 0xFF, size_t(size - pos));
            if (!found)
                return false;
            pos = static_cast<const uchar*>(found) - data;
            if (pos + 1 >= size)
                return false;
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
    }
    return false;
}
