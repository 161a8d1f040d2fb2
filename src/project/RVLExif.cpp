/*
 * Reads orientation and capture time from a picture through libexif. Both readers load the data,
 * look up one tag in one IFD, convert the value and release the data before returning. Entries
 * belong to the loaded data, so a value must be copied out before freeExifData().
 */
#include "project/RVLExif.h"

#include "project/RVLFileOps.h"

#include <QDateTime>
#include <QFile>
#include <QString>

#include <libexif/exif-utils.h>

namespace {

const int OrientationTag = 0x0112;       // 274, IFD 0
const int DateTimeOriginalTag = 0x9003; // 36867, EXIF IFD

} // namespace

ExifData* getExifDataByFile(const char* fileName)
{
    // libexif reads whatever it is given: a named pipe would hold the
    // program there, a device would be read without end.
    if (!fileName || !RVLFileOps::isRegularFile(QFile::decodeName(fileName)))
        return nullptr;
    return exif_data_new_from_file(fileName);
}

ExifEntry* getContentEntry(ExifContent* content, int tag)
{
    if (!content)
        return nullptr;
    return exif_content_get_entry(content, static_cast<ExifTag>(tag));
}

void getExifEntryValue(ExifEntry* entry, char* buffer, unsigned int length)
{
    // With length 0 the index length - 1 below would wrap round to a huge number.
    if (length == 0)
        return;
    // Makes a null entry yield an empty text.
    buffer[0] = '\0';
    if (entry)
        exif_entry_get_value(entry, buffer, length);
    buffer[length - 1] = '\0';
}

void freeExifData(ExifData* data)
{
    if (data)
        exif_data_unref(data);
}

int exifOrientation(const QString& path)
{
    ExifData* data = getExifDataByFile(QFile::encodeName(path).constData());
    if (!data)
        return 0;
    int orientation = 0;
    const ExifEntry* entry = getContentEntry(data->ifd[EXIF_IFD_0], OrientationTag);
    // exif_get_short reads two bytes, hence the checks on format and size. The byte order comes
    // from the file: 00 06 in Motorola order and 06 00 in Intel order both give 6.
    if (entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->size >= 2)
        orientation = exif_get_short(entry->data, exif_data_get_byte_order(data));
    freeExifData(data);
    return orientation;
}

QDateTime exifDateTimeOriginal(const QString& path)
{
    QDateTime result;
    ExifData* data = getExifDataByFile(QFile::encodeName(path).constData());
    if (!data)
        return result;
    ExifEntry* entry = getContentEntry(data->ifd[EXIF_IFD_EXIF], DateTimeOriginalTag);
    if (entry) {
        // The EXIF form "2021:03:09 14:05:00" takes 19 characters and a terminator. Zeros
        // throughout fail to parse, as there is no month 0, and leave the result invalid.
        char buffer[32];
        getExifEntryValue(entry, buffer, sizeof buffer);
        result = QDateTime::fromString(QString::fromLatin1(buffer), "yyyy:MM:dd hh:mm:ss");
    }
    freeExifData(data);
    return result;
}
