#ifndef RVLTESTPICTURES_H
#define RVLTESTPICTURES_H

// Pictures made in the test: a pattern whose four quadrants have four
// colours (so every turn and mirror shows), and JPEG files carrying EXIF
// data written with libexif.

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

namespace RVLTest {

// Quadrants: top left red, top right green, bottom left blue, bottom right
// white (written "RGBW").
QImage quadrantPicture(const QSize& size, QImage::Format format = QImage::Format_RGB32);
// The colours of the four quadrants of a picture as letters (R, G, B, W,
// or ? for none of them), sampled at each quadrant's centre: top left, top
// right, bottom left, bottom right.
QString quadrantColours(const QImage& image);

struct ExifFields {
    int orientation = 0;           // 0: no Orientation entry
    QByteArray dateTimeOriginal;   // 19 characters, empty: no entry
    bool motorolaByteOrder = false;
};

// The picture as JPEG with an APP1 segment holding the EXIF fields (none
// when both are unset).
QByteArray jpegWithExif(const QImage& image, const ExifFields& fields, int quality = 90);
bool writeFile(const QString& path, const QByteArray& bytes);
// The same into a folder made when missing, with the file's modification
// time set.
bool writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified);
// The quadrant picture of that size as PNG.
QByteArray quadrantPng(const QSize& size);
// A whole PNG that claims the given size and holds a few bytes of picture
// data, its chunks with their right checksums.
QByteArray pngHeaderOnly(quint32 width, quint32 height);
// The number of rows of a table of the open project; -1 on error.
int storedRows(const QString& table);

} // namespace RVLTest

#endif // RVLTESTPICTURES_H
