/*
 * Stores, replaces, shrinks and deletes the pictures in the image table. Encoding and most of the
 * writing go through RVLPictureStore, which gets the SQL texts below along with the encoded data.
 * Deletion runs here directly and spares every picture that a photo entry or header logo still
 * refers to, so references have to be removed before their pictures.
 */
#include "project/RVLProject.h"

#include "project/RVLPictureStore.h"

#include <QImage>
#include <QPixmap>
#include <QSqlQuery>

namespace {

const char* const InsertImage =
    "INSERT INTO image (image, image_ct, image_width, image_height, thumbnail, thumbnail_ct, thumbnail_width, "
    "thumbnail_height) VALUES (:image, :image_ct, :image_width, :image_height, :thumbnail, :thumbnail_ct, "
    ":thumbnail_width, :thumbnail_height)";

const char* const ExchangeImage =
    "UPDATE image "
    "SET image = :image, image_width = :image_width, image_height = :image_height, "
    "thumbnail = :thumbnail, thumbnail_ct = :thumbnail_ct, thumbnail_width = :thumbnail_width, "
    "thumbnail_height = :thumbnail_height "
    "WHERE id = :id";

// One side over the limit is enough: for 1000, a picture of 1200 x 800 is listed, while one of
// exactly 1000 x 1000 is not.
const char* const LargerImages =
    "SELECT id, image_width, image_height FROM image "
    "WHERE image_width > :imageWidth "
    "OR image_height > :imageHeight";

// The thumbnail columns are left out, so shrinking a picture keeps its thumbnail.
const char* const DownsizeImage =
    "UPDATE image "
    "SET image = :image, image_width = :image_width, image_height = :image_height "
    "WHERE id = :id";

// A picture is still needed while a stored photo entry or one of the two
// logos of the project header refers to it. (NOT IN over a list holding
// NULL is never true, hence the filters.)
const char* const Unreferenced =
    "id NOT IN (SELECT image_id FROM photo_info WHERE image_id IS NOT NULL) "
    "AND id NOT IN (SELECT logo_image_id FROM rvl WHERE logo_image_id IS NOT NULL) "
    "AND id NOT IN (SELECT logo2_image_id FROM rvl WHERE logo2_image_id IS NOT NULL)";

} // namespace

int RVLProject::createImage(const QString& path)
{
    // Files are loaded with the photo size limit, whereas the pixmap overload below encodes its
    // picture without passing one.
    const QImage image = RVLPictureStore::loadFile(path, RVLPictureStore::photoSizeLimit());
    RVLPictureStore::Encoded encoded;
    if (!RVLPictureStore::encode(image, &encoded))
        return -1;
    return RVLPictureStore::insert(InsertImage, "image", encoded);
}

int RVLProject::createImage(const QPixmap& pixmap)
{
    RVLPictureStore::Encoded encoded;
    if (!RVLPictureStore::encode(pixmap.toImage(), &encoded))
        return -1;
    return RVLPictureStore::insert(InsertImage, "image", encoded);
}

int RVLProject::exchangeImage(int id, const QPixmap& pixmap, bool resize)
{
    // Without resize, 0 is passed in place of the photo size limit.
    return RVLPictureStore::exchange(ExchangeImage, "image", id, pixmap,
                                     resize ? RVLPictureStore::photoSizeLimit() : 0);
}

int RVLProject::countImagesWithHigherResolution(int size, QList<int>& ids)
{
    return RVLPictureStore::countLarger(LargerImages, ":imageWidth", ":imageHeight", size, ids);
}

// A picture that cannot be decoded (or an id without a row) is counted and
// passed over, so one bad picture neither stops the others nor hides how
// many stayed as they were.
int RVLProject::downsizeImages(int size, const QList<int>& ids)
{
    int failed = 0;
    for (int id : ids) {
        const QImage image = RVLPictureStore::loadData(getImageData(id), size);
        if (image.isNull()) {
            ++failed;
            continue;
        }
        RVLPictureStore::Encoded encoded;
        // Only the picture and its size are filled in, matching PictureOnly and the columns
        // DownsizeImage sets.
        encoded.picture = RVLPictureStore::jpeg(image);
        encoded.pictureSize = image.size();
        // An empty encoding is caught before the update, so it cannot overwrite the stored
        // picture; it counts as failed, as does a refused update.
        if (encoded.picture.isEmpty()
            || !RVLPictureStore::update(DownsizeImage, "image", id, encoded, RVLPictureStore::PictureOnly, true))
            ++failed;
    }
    return failed;
}

bool RVLProject::deleteImage(int imageId, QSqlError* error)
{
    return deleteImages({imageId}, error);
}

// True means the statement ran, not that every picture is gone: those still referred to stay
// without an error. deletePhotosOfDefect therefore deletes the photo entries first.
bool RVLProject::deleteImages(const QList<int>& imageIds, QSqlError* error)
{
    if (imageIds.isEmpty())
        return true;
    QStringList placeholders;
    // Three ids give "?,?,?". The values are bound below in list order, and Unreferenced adds no
    // placeholders of its own.
    for (int i = 0; i < imageIds.size(); ++i)
        placeholders.append(QStringLiteral("?"));
    QSqlQuery query(_database);
    query.prepare(QString("DELETE FROM image WHERE id IN (%1) AND ").arg(placeholders.join(',')) + Unreferenced);
    for (int imageId : imageIds)
        query.addBindValue(imageId);
    if (query.exec())
        return true;
    // The caller may pass null when it does not need the reason; the refused write is noted either
    // way.
    if (error)
        *error = query.lastError();
    noteRefusedWrite(query.lastError());
    return false;
}

// Applies the same condition to the whole table, without a list of ids. A failure is only reported
// through the result.
bool RVLProject::removeUnreferencedPictures()
{
    QSqlQuery query(_database);
    return query.exec(QString("DELETE FROM image WHERE ") + Unreferenced);
}
