/*
 * Makes small pictures and image files in memory, writes bytes to disk and reads results back for
 * comparison. The quadrant painter feeds both the PNG and the JPEG side, and the colour reader
 * turns a decoded picture back into letters, so a test can follow a turn or mirror through a whole
 * load. The EXIF segment and the header-only PNG are put together byte by byte, because their
 * contents must be exactly what the test asked for. Failures come back as an empty array, false or
 * -1, not as exceptions.
 */
#include "RVLTestPictures.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSqlQuery>
#include <QVariant>
#include <QtEndian>

#include "project/RVLProject.h"

#include <libexif/exif-data.h>
#include <libexif/exif-utils.h>

#include <cstdlib>
#include <cstring>

namespace RVLTest {

// With an odd size the right and bottom quadrants take the spare pixel: a width of 5 splits into 2
// and 3, so no column stays unpainted.
QImage quadrantPicture(const QSize& size, QImage::Format format)
{
    QImage image(size, format);
    const int halfWidth = size.width() / 2;
    const int halfHeight = size.height() / 2;
    QPainter painter(&image);
    painter.fillRect(0, 0, halfWidth, halfHeight, Qt::red);
    painter.fillRect(halfWidth, 0, size.width() - halfWidth, halfHeight, Qt::green);
    painter.fillRect(0, halfHeight, halfWidth, size.height() - halfHeight, Qt::blue);
    painter.fillRect(halfWidth, halfHeight, size.width() - halfWidth, size.height() - halfHeight, Qt::white);
    return image;
}

QString quadrantColours(const QImage& image)
{
    QString letters;
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
        // Quadrants 0 to 3 run row by row. A picture 8 pixels wide is sampled at x = 2 and x = 6,
        // well away from the borders where JPEG blurs the colours.
        const int x = (quadrant % 2 == 0 ? 1 : 3) * image.width() / 4;
        const int y = (quadrant / 2 == 0 ? 1 : 3) * image.height() / 4;
        const QColor c = image.pixelColor(x, y);
        // JPEG does not keep colours exactly, so a channel may be off by up to 39 and still count.
        auto near = [](int value, int target) { return qAbs(value - target) < 40; };
        if (near(c.red(), 255) && near(c.green(), 0) && near(c.blue(), 0))
            letters += 'R';
        else if (near(c.red(), 0) && near(c.green(), 255) && near(c.blue(), 0))
            letters += 'G';
        else if (near(c.red(), 0) && near(c.green(), 0) && near(c.blue(), 255))
            letters += 'B';
        else if (near(c.red(), 255) && near(c.green(), 255) && near(c.blue(), 255))
            letters += 'W';
        else
            letters += '?';
    }
    return letters;
}

QByteArray jpegWithExif(const QImage& image, const ExifFields& fields, int quality)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", quality))
        return QByteArray();
    if (fields.orientation == 0 && fields.dateTimeOriginal.isEmpty())
        return jpeg;

    ExifData* data = exif_data_new();
    // Only the entries asked for: no mandatory entries filled in on save.
    exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    const ExifByteOrder order = fields.motorolaByteOrder ? EXIF_BYTE_ORDER_MOTOROLA : EXIF_BYTE_ORDER_INTEL;
    exif_data_set_byte_order(data, order);
    if (fields.orientation != 0) {
        ExifEntry* entry = exif_entry_new();
        // The entry must be in its IFD before it is initialized, since libexif takes the byte
        // order from the data the entry belongs to.
        exif_content_add_entry(data->ifd[EXIF_IFD_0], entry);
        exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
        exif_set_short(entry->data, order, ExifShort(fields.orientation));
        // The IFD holds its own reference, so this gives up only the one from exif_entry_new.
        exif_entry_unref(entry);
    }
    if (!fields.dateTimeOriginal.isEmpty()) {
        ExifEntry* entry = exif_entry_new();
        exif_content_add_entry(data->ifd[EXIF_IFD_EXIF], entry);
        exif_entry_initialize(entry, EXIF_TAG_DATE_TIME_ORIGINAL); // 20 bytes of ASCII
        std::memset(entry->data, 0, entry->size);
        // At most size - 1 bytes are copied, here 19, so the zero from the memset stays as the
        // terminator.
        std::memcpy(entry->data, fields.dateTimeOriginal.constData(),
                    qMin<size_t>(entry->size - 1, size_t(fields.dateTimeOriginal.size())));
        exif_entry_unref(entry);
    }
    unsigned char* exif = nullptr;
    unsigned int exifSize = 0;
    exif_data_save_data(data, &exif, &exifSize);
    exif_data_unref(data);
    if (!exif)
        return QByteArray();

    QByteArray segment("\xFF\xE1", 2);
    // The segment length counts its own two bytes but not the marker: 100 bytes of EXIF give 102,
    // written as 00 66.
    const unsigned int length = exifSize + 2;
    segment.append(char(length >> 8)).append(char(length & 0xFF));
    segment.append(reinterpret_cast<const char*>(exif), int(exifSize));
    std::free(exif);
    // Offset 2 is just behind the start-of-image marker, ahead of the other segments.
    jpeg.insert(2, segment);
    return jpeg;
}

namespace {

// The length field covers the payload alone, while the checksum covers type and payload. An empty
// payload still gives a chunk of 12 bytes.
QByteArray pngChunk(const char* type, const QByteArray& payload)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(payload.size()), chunk.data());
    const QByteArray typed = QByteArray(type) + payload;
    QByteArray crc(4, '\0');
    // CRC-32 as PNG defines it.
    quint32 c = 0xFFFFFFFFu;
    for (char byte : typed) {
        c ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    qToBigEndian<quint32>(c ^ 0xFFFFFFFFu, crc.data());
    return chunk + typed + crc;
}

} // namespace

QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 2; // RGB
    // The file length does not depend on the claimed size: 8 + 25 + 76 + 12 = 121 bytes, even for
    // 50000 x 50000.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", QByteArray(64, '\0'))
           + pngChunk("IEND", QByteArray());
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // The flush comes before the time is set, as a later write of buffered bytes would change the
    // modification time again.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
           && file.setFileTime(modified, QFileDevice::FileModificationTime);
}

QByteArray quadrantPng(const QSize& size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    quadrantPicture(size).save(&buffer, "PNG");
    return bytes;
}

int storedRows(const QString& table)
{
    // A table name cannot be a bound value in SQL, so it goes into the statement text as it is.
    QSqlQuery query(RVLProject::database());
    if (!query.exec(QString("SELECT COUNT(*) FROM %1").arg(table)) || !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace RVLTest
