// The photo annex: the album of the listed defects' photos, its grouping
// into pages, the captions and the two page painters.

#include "print/RVLPrintDefects.h"

#include "print/RVLAlbumLayout.h"
#include "print/RVLPrintTexts.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Marks where the head of a portrait caption ends and its tail begins. It
// cannot occur in a caption: getImage removes it from the user's texts.
const QChar TailMark(0x1E);

// Applied to caption and comment as they are read. A mark left in a comment could start a row of
// its own, and drawCell4Portrait would then count the rest of the head as tail.
QString withoutTailMark(QString text)
{
    return text.remove(TailMark);
}

} // namespace

QString RVLPrintDefects::overflowMark()
{
    return tr("usw...");
}

// Column 0 of a row is the defect id. The album is keyed by the row's index, not by that id, so an
// entry keeps its place in the list.
void RVLPrintDefects::createPhotoAlbum(QList<QVector<QString>> rows)
{
    // Every listed defect is asked: a stored photo count may be stale.
    for (int i = 0; i < rows.size(); ++i)
        addPhotoInfo2Album(rows.at(i).value(0).toInt(), i);
}

// Reads ids and pixel sizes only; the pictures themselves are fetched page by page in
// drawAlbumPage. Without photos the position's entry is removed, and after an SQL error the album
// stays as it was for this position.
void RVLPrintDefects::addPhotoInfo2Album(int defectId, int position)
{
    // The user's photo order, as in the list's thumbnails.
    static const QString statement = "SELECT photo_info.id as piid,\timage.image_width,\timage.image_height\t"
                                     "FROM photo_info,image\tON image.id=photo_info.image_id\t"
                                     "WHERE photo_info.defect_id=:defectId\tORDER BY photo_info.pos, photo_info.id";
    QSqlQuery query(RVLProject::database());
    query.prepare(statement);
    query.bindValue(":defectId", defectId);
    QList<CPhoto> photos;
    if (query.exec()) {
        while (query.next()) {
            CPhoto photo;
            photo.photoInfoId = query.value("piid").toInt();
            photo.width = query.value("image_width").toInt();
            photo.height = query.value("image_height").toInt();
            photos.append(photo);
        }
    }
    // Asked after the loop, so it covers a failed exec as well as a failed step to a next row. In
    // both cases the photos read so far are dropped.
    const QSqlError error = query.lastError();
    if (error.type() != QSqlError::NoError) {
        RVLShared::restoreCursor();
        RVLShared::checkSqlError(error, "RVLPrintDefects", "addPhotoInfo2Album", __LINE__);
        return;
    }
    if (photos.isEmpty()) {
        photoAlbum.remove(position);
        return;
    }
    photoAlbum.insert(position, photos);
    // Keyed by defect id, unlike the album, because readAlbumPhoto knows only the defect of a
    // photo when it fills in the total of the numbering line.
    albumPhotoCounts.insert(defectId, photos.size());
}

// Returns the number of annex pages, or 0 without photos. The dry run does the same grouping but
// paints nothing and leaves currentPage and the numbering alone, so both passes arrive at the same
// count.
int RVLPrintDefects::printAlbum(QPainter& painter, bool dryRun)
{
    if (photoAlbum.isEmpty())
        return 0;
    // The numbering carries over from photo to photo in readAlbumPhoto, so each painting pass has
    // to start it afresh.
    if (!dryRun) {
        albumLastDefectId = 0;
        albumPhotoNumber = 0;
    }
    // Photos of all defects form one sequence, so a page can hold the photos of several defects.
    QList<CPhoto> all;
    for (auto it = photoAlbum.cbegin(); it != photoAlbum.cend(); ++it)
        all += it.value();
    // The grouping sees nothing but the orientation of each photo, in album order.
    QVector<bool> portrait;
    portrait.reserve(all.size());
    for (const CPhoto& photo : all)
        portrait.append(photo.isPortrait());

    const QVector<RVLAlbumLayout::Page> pages = RVLAlbumLayout::groupPages(portrait);
    if (!dryRun) {
        // Pages take their photos in sequence. With counts 4, 2 and 3 the slices start at 0, 4 and
        // 6, so the counts have to add up to the number of photos.
        int first = 0;
        for (const RVLAlbumLayout::Page& page : pages) {
            const QList<CPhoto> photos = all.mid(first, page.count);
            first += page.count;
            // The annex begins on a sheet of its own after the list.
            if (currentPage > 0)
                printer->newPage();
            beforePagePrint(painter);
            // Raised after beforePagePrint and before the footer, so the footer is printed with
            // this page already counted.
            ++currentPage;
            if (page.type < 10)
                draw_photo_page1(painter, page.type, photos);
            else
                draw_photo_page10(painter, page.type, photos);
            printFooter(painter);
            printCopyright(painter);
        }
        // Frees the decoding buffers once the last page is painted. A recorded page that shares
        // one of the pictures keeps its own reference.
        albumPictures.clear();
    }
    return pages.size();
}

// Decodes the stored picture in full. It runs through the same numbering as the album pages, so a
// call moves the photo number on, and the caption lines are appended to whatever the list already
// holds.
bool RVLPrintDefects::getImage(int photoInfoId, QImage& picture, QList<CText>& lines)
{
    return readAlbumPhoto(photoInfoId, &picture, nullptr, nullptr, lines);
}

// With picture set, the stored picture is decoded into it; otherwise only
// its header is read, and its bytes and size are handed out so the page
// can decode it once at the size it prints at.
bool RVLPrintDefects::readAlbumPhoto(int photoInfoId, QImage* picture, QByteArray* bytes, QSize* size,
                                     QList<CText>& lines)
{
    // The inner joins give no row when the photo's image or defect is gone, and the result is then
    // false. The left join keeps photos of defects without a company, whose company fields come
    // back empty.
    static const QString statement =
        "SELECT\tphoto_info.defect_id,\tphoto_info.caption,\tphoto_info.comment,\tphoto_info.date,\t"
        "defect.number,\tdefect.image_cnt,\tcompany.type as ftype,\tcompany.firstname,\tcompany.lastname,\t"
        "company.company,\tcompany.street,\tcompany.plz,\tcompany.city,\tcompany.telephone,\tcompany.telefax,\t"
        "company.mobile,\tcompany.email,\timage.image\t"
        "FROM photo_info\tINNER JOIN image\tON image.id=photo_info.image_id\t"
        "INNER JOIN defect\tON photo_info.defect_id=defect.id\t"
        "LEFT JOIN company\tON defect.company_id=company.id\t"
        "WHERE photo_info.id=:id;";
    QSqlQuery query(RVLProject::database());
    query.prepare(statement);
    query.bindValue(":id", photoInfoId);
    bool loaded = false;
    if (query.exec() && query.next()) {
        const int defectId = query.value("defect_id").toInt();
        const QString caption = withoutTailMark(query.value("caption").toString().trimmed());
        const QString comment = withoutTailMark(query.value("comment").toString().trimmed());
        const QString date = reformatDate(query.value("date").toString().trimmed());
        const QString number = query.value("number").toString().trimmed();
        // The photos the album holds for the defect, so a stale stored
        // count never gives "Foto 3 von 2".
        const int count = albumPhotoCounts.value(defectId, query.value("image_cnt").toInt());
        // The keys are the column names of the query, with ftype standing for the company's type
        // column.
        QMap<QString, QString> fields;
        for (const char* key :
             {"ftype", "firstname", "lastname", "company", "street", "plz", "city", "telephone", "telefax", "mobile",
              "email"})
            fields.insert(key, query.value(key).toString().trimmed());
        const QString company = RVLShared::getCompanyPrintFormat(fields, true);

        const QByteArray stored = query.value("image").toByteArray();
        bool readable = false;
        if (picture) {
            readable = picture->loadFromData(stored);
        } else {
            QBuffer buffer;
            buffer.setData(stored);
            QImageReader reader(&buffer);
            *size = reader.size();
            // A picture whose header gives no usable size counts as unreadable here. It then gets
            // no bytes, no caption lines and no number.
            readable = reader.canRead() && size->isValid() && !size->isEmpty();
            *bytes = readable ? stored : QByteArray();
        }
        if (readable) {
            // Counts up while the photos stay with one defect and restarts at 1 on a change, so
            // photos have to arrive defect by defect. Defects 7, 7, 9 give 1, 2, 1. A photo
            // without a valid defect id simply takes the next number.
            if (defectId <= 0 || defectId == albumLastDefectId) {
                ++albumPhotoNumber;
            } else {
                albumPhotoNumber = 1;
                albumLastDefectId = defectId;
            }
            // The order of these five entries is fixed, because cell2str4DfcyPortrait picks them
            // by index: numbering, comment, caption, date, company. Missing texts are appended as
            // empty strings to keep the indexes. The defect number is filled in last, so a percent
            // sign in it is not taken for a placeholder.
            lines.append(CText(RVLPrintTexts::text(12).arg(albumPhotoNumber).arg(count).arg(number)));
            lines.append(CText(comment));
            lines.append(CText(caption.isEmpty() ? QString() : RVLPrintTexts::text(14) + caption));
            lines.append(CText(RVLPrintTexts::text(13).arg(date)));
            lines.append(CText(company.isEmpty() ? QString() : RVLPrintTexts::text(15) + company));
            loaded = true;
        } else if (picture) {
            *picture = QImage();
        } else {
            *size = QSize();
        }
    }
    // Reached on success too; it catches errors from exec and from next alike.
    const QSqlError error = query.lastError();
    if (error.type() != QSqlError::NoError) {
        RVLShared::restoreCursor();
        RVLShared::checkSqlError(error, "RVLPrintDefects", "getImage", __LINE__);
    }
    return loaded;
}

// Empty entries between two filled ones stay as empty lines, while those at either end are trimmed
// away, such as a missing company.
QString RVLPrintDefects::cell2str(const QList<CText>& lines) const
{
    QStringList texts;
    for (const CText& line : lines)
        texts.append(line.text);
    return texts.join('\n').trimmed();
}

// Builds head and tail of the caption: numbering and comment on the first line, then the mark, the
// caption's own line, and date and company joined by a comma. Fewer than five entries, as for an
// unreadable photo, give the plain form without a mark.
QString RVLPrintDefects::cell2str4DfcyPortrait(const QList<CText>& lines, int) const
{
    if (lines.size() < 5)
        return cell2str(lines);
    QString s = lines.at(0).text;
    if (!lines.at(1).text.isEmpty()) {
        if (!s.isEmpty())
            s += " ";
        s += lines.at(1).text + "\n";
    } else {
        s += "\n";
    }
    // Both branches above end in a line break, so the mark is the first character of its line.
    // drawCell4Portrait finds it only there.
    s += TailMark;
    if (!lines.at(2).text.isEmpty())
        s += lines.at(2).text + "\n";
    if (!lines.at(4).text.isEmpty())
        s += lines.at(3).text + ", " + lines.at(4).text;
    else
        s += lines.at(3).text;
    return s.trimmed();
}

// Turns a caption into the rows it prints as: split at its line breaks first, then each part
// wrapped to the width. The two cell painters place and cut whole rows of this list.
QStringList RVLPrintDefects::cellRows(QPainter& painter, int width, const QString& text) const
{
    QStringList rows;
    const QStringList parts = text.split('\n');
    for (const QString& part : parts) {
        const QStringList pieces = breakLine(painter, width, part);
        // An empty line inside a caption keeps its row.
        if (pieces.isEmpty())
            rows.append(QString());
        rows += pieces;
    }
    return rows;
}

// The rectangle handed to the painter is as wide as the cell but has no height, since its bottom
// lies one above its top. The height of the result therefore comes from the text alone and can
// reach below the cell, which is what the callers test for.
QRect RVLPrintDefects::cellRowRect(QPainter& painter, const QRect& cell, int top, const QString& row) const
{
    return painter.boundingRect(QRect(QPoint(cell.left(), top), QPoint(cell.right(), top - 1)), WRAP_FLAGS, row);
}

// Paints rows from the top and looks two rows ahead, so the cut is noticed while there is still a
// row left to carry the mark. Neighbouring rows share one pixel line: with rows 20 high from 100
// they start at 100, 119 and 138. In a cell ending at 150 the third would reach 157, so the second
// row gets the mark.
void RVLPrintDefects::drawCell(QPainter& painter, const QRect& cell, const QString& text) const
{
    const QStringList rows = cellRows(painter, cell.width(), text);
    const int n = rows.size();
    const QString mark = overflowMark();
    int y = cell.top();
    for (int i = 0; i < n; ++i) {
        const QRect r0 = cellRowRect(painter, cell, y, rows.at(i));
        const int h0 = r0.height();
        QRect r1, r2;
        if (i < n - 1)
            r1 = cellRowRect(painter, cell, y + h0 - 1, rows.at(i + 1));
        if (i < n - 2)
            r2 = cellRowRect(painter, cell, y + h0 - 1 + r1.height() - 1, rows.at(i + 2));
        // A valid rectangle exists only for a row that exists, so after an overflow there is a row
        // i + 1 to read.
        const bool overflow = (r2.isValid() && !cell.contains(r2)) || (r1.isValid() && !cell.contains(r1));
        if (!overflow) {
            drawMultiLineText(painter, r0, rows.at(i), WRAP_FLAGS);
            y += h0 - 1;
            continue;
        }
        // The next rows do not all fit: one more row, ending in the mark.
        const QRect e = painter.boundingRect(QRect(), SINGLE_LINE_FLAGS, mark);
        const int next = y + h0 - 1;
        drawMultiLineText(painter, r0, rows.at(i), WRAP_FLAGS);
        // With a single row left that is no taller than the mark, the mark would take as much room
        // as the row itself, so the row is printed instead.
        if (i == n - 2 && r1.height() <= e.height()) {
            drawSingleLineText(painter, r1.translated(cell.left() - r1.left(), next - r1.top()), rows.at(i + 1));
            return;
        }
        // Three attempts follow: the whole row with the mark, the row shortened by the mark's
        // length plus the blank, and the mark alone. With a mark of 6 characters a row of 40 keeps
        // 33 and is 40 long again.
        const QString t = rows.at(i + 1) + " " + mark;
        const QRect rt = cellRowRect(painter, cell, next, t);
        if (cell.contains(rt)) {
            // The measured rectangle can start anywhere in the cell's width depending on the
            // alignment, so it is moved to the left edge before the single line is drawn.
            drawSingleLineText(painter, rt.translated(cell.left() - rt.left(), 0), t);
            return;
        }
        const QString u = rows.at(i + 1).left(qMax(0, rows.at(i + 1).size() - (1 + mark.size()))) + " " + mark;
        const QRect ru = cellRowRect(painter, cell, next, u);
        if (cell.contains(ru)) {
            drawSingleLineText(painter, ru.translated(cell.left() - ru.left(), 0), u);
            return;
        }
        drawSingleLineText(painter, e.translated(cell.left() - e.left(), next - e.top()), mark);
        return;
    }
}

// Measures the tail first and then adds head rows until the cell is full, but paints the head on
// top. With rows 20 high in a cell of 100, a tail of two rows takes 38, and three head rows bring
// it to 95. A fourth would not fit, so the third gets the mark.
void RVLPrintDefects::drawCell4Portrait(QPainter& painter, const QRect& cell, const QString& text) const
{
    QStringList rows = cellRows(painter, cell.width(), text);
    QStringList head, tail;
    for (QString row : rows) {
        // Only the first tail row carries the mark. Rows wrapped from it and later lines belong to
        // the tail because the tail is no longer empty.
        if (row.startsWith(TailMark)) {
            row.remove(0, 1);
            tail.append(row);
        } else if (!tail.isEmpty()) {
            tail.append(row);
        } else {
            head.append(row);
        }
    }
    // The tail is always drawn whole; the head gets the room that is left.
    QRect united;
    const auto add = [&](const QString& row) {
        const QRect r = cellRowRect(painter, cell, cell.top() + united.height(), row);
        united = united.isNull() ? r : united.united(r);
    };
    // Takes back the pixel line that neighbouring rows share, in step with the painting loop
    // below, which advances by the row height less one.
    const auto moveBottomUp = [&]() {
        if (united.height() > 0)
            united.setBottom(united.bottom() - 1);
    };
    for (const QString& row : tail) {
        add(row);
        moveBottomUp();
    }
    const QString mark = overflowMark();
    QVector<int> heights;
    for (int k = 0; k < head.size(); ++k) {
        // Keeps the height of the stack before row k, so that the row before an overflowing one
        // can be measured again in its place with the mark added.
        heights.append(united.height());
        add(head.at(k));
        moveBottomUp();
        if (cell.contains(united))
            continue;
        // If not even the first head row fits, there is no row to carry the mark and the head is
        // left out entirely.
        if (k > 0) {
            const QString f = head.at(k - 1) + " " + mark;
            const QRect rf = cellRowRect(painter, cell, cell.top() + heights.at(k - 1), f);
            head[k - 1] = cell.contains(rf)
                              ? f
                              : head.at(k - 1).left(qMax(0, head.at(k - 1).size() - (1 + mark.size()))) + " " + mark;
        }
        head = head.mid(0, k);
        break;
    }
    int y = cell.top();
    for (const QString& row : head + tail) {
        const QRect r = cellRowRect(painter, cell, y, row);
        drawMultiLineText(painter, r, row, WRAP_FLAGS);
        y += r.height() - 1;
    }
}

// Fits the picture into the given box with its proportions kept. A size that comes out empty gives
// a null picture.
QImage RVLPrintDefects::scaleImage(int width, int height, QImage& image)
{
    const QSize size = RVLAlbumLayout::fit(image.size(), QSize(width, height));
    if (size.isEmpty())
        return QImage();
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A null picture, or one whose band is the whole picture, is returned as it is without copying
// pixels.
QImage RVLPrintDefects::cropImage(QImage image)
{
    const QRect band = RVLAlbumLayout::cropRect(image.size());
    if (image.isNull() || band.size() == image.size())
        return image;
    return image.copy(band);
}

// Pictures come in a few sizes: landscape, portrait, cut to a band. Each is
// decoded into the picture kept for its size, whose memory the decoder
// takes over. A fresh picture for every photo lets the allocator hand the
// same memory back to the system and fault it in again page by page on the
// next photo, which on a virtual machine can cost as much as the decoding
// itself. Whoever still holds an earlier picture (a recorded page) keeps
// it: the decoder then writes into a copy. Writing into a picture gives it
// a new cache key, so a PDF engine never mistakes it for the one before.
const QImage& RVLPrintDefects::decodeIntoKept(QImageReader& reader, QVector<QImage>& kept, int places)
{
    // Works out the size the reader will deliver: a scaled size wins over a clip, and a clip over
    // the full picture. Clip and scale must therefore be set before the call, or the wrong slot is
    // chosen.
    QSize size = reader.clipRect().isValid() ? reader.clipRect().size() : reader.size();
    if (reader.scaledSize().isValid())
        size = reader.scaledSize();
    int slot = -1;
    for (int i = 0; i < kept.size() && slot < 0; ++i) {
        if (kept.at(i).size() == size)
            slot = i;
    }
    if (slot < 0 && kept.size() < places) {
        kept.append(QImage());
        slot = kept.size() - 1;
    } else if (slot < 0) {
        // The oldest size gives way.
        kept.move(0, places - 1);
        // Moving the first entry to the end leaves its slot free for the new size: with A and B
        // kept in two places, C turns them into B and C. A hit does not move its entry, so age
        // counts from when a slot was taken. Each list has to be used with one fixed number of
        // places.
        slot = places - 1;
    }
    QImage& picture = kept[slot];
    // A failed read leaves a null picture, which callers test before painting. The returned
    // reference points into the list and holds only until the next decoding.
    if (!reader.read(&picture))
        picture = QImage();
    return picture;
}

RVLAlbumLayout::Measures RVLPrintDefects::albumMeasures(QPainter& painter) const
{
    RVLAlbumLayout::Measures m;
    m.A = printWidth;
    // Both edge lines belong to the body: 100 to 899 is a height of 800.
    m.B = bodyBottom - bodyTop + 1;
    m.T = bodyTop;
    m.E = bodyBottom;
    m.H = testTextHeight;
    m.H2 = testTextHalfHeight;
    m.W = testTextWidth;
    m.W2 = testTextHalfWidth;
    // Measured with the font the painter has at this moment, so drawAlbumPage sets the caption
    // font before it asks for the measures.
    m.c = textRectSingleLine(painter, TestText).height();
    return m;
}

void RVLPrintDefects::draw_photo_page1(QPainter& painter, int type, const QList<CPhoto>& photos)
{
    drawAlbumPage(painter, type, photos);
}

void RVLPrintDefects::draw_photo_page10(QPainter& painter, int type, const QList<CPhoto>& photos)
{
    drawAlbumPage(painter, type, photos);
}

// Works in two passes, because the layout needs the picture sizes and caption extents of the whole
// page before it can place anything. The first reads captions and picture headers, the second
// decodes and paints one photo at a time.
void RVLPrintDefects::drawAlbumPage(QPainter& painter, int type, const QList<CPhoto>& photos)
{
    QFont captionFont = contentsFont;
    captionFont.setPointSize(captionFont.pointSize() - 2);
    painter.setFont(captionFont);

    // A page has four slots at most. The vectors are always four long, and slots without a photo
    // keep an invalid size and an empty caption.
    const int count = qMin(photos.size(), 4);
    QVector<QByteArray> stored(4);
    QVector<QRect> bands(4);
    QVector<QString> captions(4);
    QVector<QSize> sizes(4);
    for (int i = 0; i < count; ++i) {
        QList<CText> lines;
        QSize size;
        readAlbumPhoto(photos.at(i).photoInfoId, nullptr, &stored[i], &size, lines);
        // The part of the stored picture to show, in its own pixels: a band on page types that
        // crop, otherwise all of it. The layout works with the size of this part.
        bands[i] = RVLAlbumLayout::cropsPictures(type) ? RVLAlbumLayout::cropRect(size) : QRect(QPoint(0, 0), size);
        captions[i] = RVLAlbumLayout::portraitCaption(type, i) ? cell2str4DfcyPortrait(lines, 0) : cell2str(lines);
        sizes[i] = bands.at(i).size();
    }
    // Lets the layout ask how large a slot's caption becomes when wrapped to a width. It uses the
    // caption font set above, the same one the text is painted with.
    const auto measure = [&](int slot, int width) {
        return painter.boundingRect(QRect(0, 0, width, 0), WRAP_FLAGS, captions.at(slot)).size();
    };
    const QVector<RVLAlbumLayout::Slot> placed = RVLAlbumLayout::layout(type, albumMeasures(painter), sizes, measure);

    for (int i = 0; i < count; ++i) {
        resetClipping(painter);
        const QRect target = placed.at(i).photo;
        // While pictures are being noted, only the photo's id, its part and its place are recorded
        // and nothing is decoded.
        if (notingPictures && !stored.at(i).isEmpty() && !target.isEmpty()) {
            notePicture(painter, RVLPreviewPictureItem::Photo, photos.at(i).photoInfoId, bands.at(i), target);
        } else if (!stored.at(i).isEmpty() && !target.isEmpty()) {
            // Decoded once, cut first, and never to more pixels than the
            // rectangle prints at; the painter scales it into place.
            QBuffer buffer;
            buffer.setData(stored.at(i));
            QImageReader reader(&buffer);
            // Has to come before decodeIntoKept, which reads the expected size from the reader's
            // clip and scale.
            RVLPreviewPictureItem::limitReader(reader, bands.at(i), target.size());
            const QImage& picture = decodeIntoKept(reader, albumPictures, 2);
            if (!picture.isNull())
                painter.drawImage(QRectF(target), picture, QRectF(picture.rect()));
        }
        // Must be the same test that chose the caption's form above: only drawCell4Portrait takes
        // the tail mark out of the text.
        if (RVLAlbumLayout::portraitCaption(type, i))
            drawCell4Portrait(painter, placed.at(i).cell, captions.at(i));
        else
            drawCell(painter, placed.at(i).cell, captions.at(i));
    }
}
