#ifndef RVLEXIF_H
#define RVLEXIF_H

// The EXIF data of picture files, read with libexif.
//
// Four thin functions stand between the program and libexif: load a file's
// data, take one tag's entry from one IFD, write an entry's value as text,
// release the data. Whoever loads the data releases it.
//
// The orientation is read as the tag's number: libexif's text for it is a
// translated word ("Right-top"), not the code the picture needs.

#include <libexif/exif-data.h>

class QDateTime;
class QString;

// The file's EXIF data with its five IFD contents (IFD 0, IFD 1, EXIF, GPS,
// Interoperability), or null when the file has none or cannot be read. The
// name is in the file system's encoding (QFile::encodeName).
ExifData* getExifDataByFile(const char* fileName);
// The entry of the tag in that IFD content, or null.
ExifEntry* getContentEntry(ExifContent* content, int tag);
// Writes the entry's value as a terminated text of at most length bytes.
void getExifEntryValue(ExifEntry* entry, char* buffer, unsigned int length);
void freeExifData(ExifData* data);

// The EXIF orientation code (tag 274 of IFD 0) of a picture file, 0 when the
// file has none.
int exifOrientation(const QString& path);
// The capture time (DateTimeOriginal) of a picture file; invalid when the
// file has none or it is no date (a camera without a clock writes zeros).
QDateTime exifDateTimeOriginal(const QString& path);

#endif // RVLEXIF_H
