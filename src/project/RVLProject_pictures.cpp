/*
 * Reads pictures, thumbnails and stored sizes of images and plans by row id. The raw bytes come
 * from a fixed SELECT run by readBlob, and the pixmap getters decode them in a second step. Sizes
 * come from their own columns through storedSize, so no picture is decoded for them. A failed blob
 * read gives a null result without a message, while a size query that fails to execute is shown to
 * the user.
 */
#include "project/RVLProject.h"

#include "project/RVLMessage.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// The statement must name its parameter :id and select the blob as its first column. Callers
// cannot tell a failed query from a missing row.
QByteArray RVLProject::readBlob(const char* statement, int id)
{
    QSqlQuery query(_database);
    if (!query.prepare(QString::fromLatin1(statement)))
        return QByteArray();
    query.bindValue(":id", id);
    if (!query.exec() || !query.next())
        return QByteArray();
    return query.value(0).toByteArray();
}

QPixmap RVLProject::pixmapFromData(const QByteArray& data)
{
    QPixmap pixmap;
    if (!data.isEmpty() && !pixmap.loadFromData(data))
        return QPixmap();
    return pixmap;
}

QPixmap RVLProject::thumbnailPixmap(const QByteArray& data)
{
    // Empty but non-null data passes this check and ends as a null image from the reader instead.
    if (data.isNull())
        return QPixmap();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(image);
}

QByteArray RVLProject::getImageData(int id)
{
    return readBlob("SELECT image FROM image WHERE id = :id", id);
}

QByteArray RVLProject::getImageThumbnailData(int id)
{
    return readBlob("SELECT thumbnail FROM image WHERE id = :id", id);
}

QByteArray RVLProject::getPlanData(int id)
{
    return readBlob("SELECT plan FROM plan WHERE id = :id", id);
}

QByteArray RVLProject::getPlanThumbnailData(int id)
{
    return readBlob("SELECT thumbnail FROM plan WHERE id = :id", id);
}

QPixmap RVLProject::getImagePixmap(int id)
{
    return pixmapFromData(getImageData(id));
}

QPixmap RVLProject::getPlanPixmap(int id)
{
    return pixmapFromData(getPlanData(id));
}

QPixmap RVLProject::getImageThumbnailPixmap(int id)
{
    return thumbnailPixmap(getImageThumbnailData(id));
}

QPixmap RVLProject::getPlanThumbnailPixmap(int id)
{
    return thumbnailPixmap(getPlanThumbnailData(id));
}

QSize RVLProject::storedSize(const char* statement, int id)
{
    QSqlQuery query(_database);
    query.prepare(QString::fromLatin1(statement));
    query.bindValue(":id", id);
    if (!query.exec()) {
        RVLMessage::databaseError(query.lastError());
        return QSize(-1, -1);
    }
    if (!query.next())
        return QSize(-1, -1);
    // Width must be selected before height. NULL columns convert to 0, so such a row gives 0 x 0,
    // while a missing row gives -1 x -1.
    return QSize(query.value(0).toInt(), query.value(1).toInt());
}

QSize RVLProject::getPlanSize(int id)
{
    return storedSize("SELECT plan_width, plan_height FROM plan WHERE id = :id", id);
}

QSize RVLProject::getImageSize(int id)
{
    return storedSize("SELECT image_width, image_height FROM image WHERE id = :id", id);
}
