// The compact defect list: three framed lines per defect, with the
// defect's photo thumbnails in rows below when asked for.

#include "print/RVLPrintDefects.h"

#include "print/RVLPrintTexts.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextDocument>

// Prints or counts one page and returns true when another is needed. The row index, the continued
// flag and the thumbnails still to place carry the position from page to page, so the caller hands
// the same variables back unchanged. The body is filled with blocks, each followed by its
// thumbnail rows, until something no longer fits.
bool RVLPrintDefects::printPageCompact(QPainter& painter, QList<QVector<QString>> rows, int& rowIndex, bool dryRun,
                                       bool& rowContinued, QVector<Thumbnail>& pendingThumbnails)
{
    int y = bodyTop;
    // The previous page ended within a defect's thumbnails, and the row index still points at that
    // defect. Its remaining rows come first without repeating the text block, and only when they
    // are all placed does the index move on.
    if (photosInList && rowContinued && !pendingThumbnails.isEmpty()) {
        printThumbnails(painter, y, dryRun, pendingThumbnails);
        if (!pendingThumbnails.isEmpty()) {
            rowContinued = true;
            return true;
        }
        ++rowIndex;
    }

    // Width of one of three equal columns after the margins. A print width of 1000 with a half
    // width of 10 and two points of 5 gives 970 / 3, cut to 323.
    const int c = (printWidth - 2 * testTextHalfWidth - 2 * twoPoints) / 3;
    rowContinued = false;
    const int n = rows.size();
    while (rowIndex < n) {
        painter.setFont(contentsBoldFont);
        const int boldLine = textRectSingleLine(painter, TestText).height();
        // An empty body always takes its first block, so every page call
        // gets on; what does not fit is cut at the body's bottom.
        const bool emptyBody = y == bodyTop;
        // Three bold lines, each with one point of space above and below. With 4 dots per point,
        // lines of 50 and a body ending at 900, a block at 700 needs 874 and fits, while one at
        // 730 would need 904.
        const bool blockFits = 6 * dotsPerPoint + y + 3 * boldLine <= bodyBottom;
        if (!blockFits && !emptyBody)
            return true;
        const QVector<QString>& row = rows.at(rowIndex);
        if (photosInList) {
            pendingThumbnails = getThumbnailsOfDefect(row.value(0).toInt());
            // Keeps a block together with its first thumbnail row. When the row moves to the next
            // page here, the continued flag is still false, so the next call ignores the
            // thumbnails already fetched and starts the defect over with its text block.
            if (!pendingThumbnails.isEmpty() && !emptyBody
                && !checkThumbnails4Page(y + 3 * boldLine + testTextHeight, pendingThumbnails))
                return true;
        }
        // The cut applies to this block only and is lifted straight after it, so it does not reach
        // the thumbnails, which set their own.
        cutY = blockFits ? -1 : bodyBottom;
        printCompactBlock(painter, row, y, c, dryRun);
        cutY = -1;
        y += testTextHeight;
        if (photosInList && !pendingThumbnails.isEmpty()) {
            printThumbnails(painter, y, dryRun, pendingThumbnails);
            // What is left in the list did not fit. The row index stays on this defect, and the
            // next page goes on from there.
            if (!pendingThumbnails.isEmpty()) {
                rowContinued = true;
                return true;
            }
        }
        y += testTextHeight;
        ++rowIndex;
    }
    return false;
}

// Moves y down by the height of the block. Both passes have to add up the same height, or the
// counted pages would not match the painted ones.
void RVLPrintDefects::printCompactBlock(QPainter& painter, const QVector<QString>& row, int& y, int c, bool dryRun)
{
    const int W = printWidth;
    const int pad = testTextHalfWidth;
    const int pt = dotsPerPoint;
    const int pw = penWidth;
    const int hp = int(0.5 * penWidth);
    const QString none = RVLPrintTexts::text(3);
    const int id = row.value(0).toInt();
    const auto orNone = [&none](const QString& value) { return value.isEmpty() ? none : value; };
    // Values that are not among the row's columns are looked up in the defect model by the
    // defect's id.
    const auto column = [&](const char* name) { return defectModel->dataById(id, name, Qt::EditRole).toString(); };

    const auto cell = [&](int top, const QString& label, const QRect& labelBox, const QString& value, int valueX,
                          int maxWidth, const QRect& frame) {
        return printCell(painter, dryRun, label, labelBox, value, valueX, top + pt, maxWidth, -1, frame);
    };
    const auto labelBox = [&](int x, int top, const QRect& rect) { return QRect(x, top + pt, rect.width(), rect.height()); };

    // The block's height depends on the label heights and the deadline
    // alone: values are cut to their width, never wrapped. The counting pass
    // measures only that and reads no value.
    QString deadlineLabel = RVLPrintTexts::text(9);
    const QString deadline = row.value(4);
    if (!deadline.isEmpty()) {
        // The kind in column 3 chooses the label: 0, 1 and 2 give texts 9, 10 and 11. A deadline
        // with another or unreadable kind gets an empty label, and without a deadline text 9
        // stays.
        bool isNumber = false;
        const int kind = row.value(3).toInt(&isNumber);
        deadlineLabel = isNumber && kind >= 0 && kind <= 2 ? RVLPrintTexts::text(9 + kind) : QString();
    }
    const QRect& r1 = labelRects[1];
    const QRect& r2 = labelRects[2];
    // Company and room share a line, so the taller of their labels decides its height.
    const int line2 = qMax(r1.height(), r2.height()) + 2 * pt;
    // Adds the same three parts as the painting branch: the first label with its two points, the
    // second line, and the taller of deadline label and value. Label and value are measured in
    // bold and normal type, just as printCell prints them.
    if (dryRun) {
        painter.setFont(contentsBoldFont);
        const int labelHeight = textRectSingleLine(painter, deadlineLabel).height();
        painter.setFont(contentsFont);
        const int valueHeight = textRectSingleLine(painter, orNone(deadline)).height();
        y += labelRects[0].height() + 2 * pt + line2 + qMax(valueHeight, labelHeight);
        return;
    }

    // Line 1: number and description. A number longer than four digits
    // widens the label, and the description moves right with it.
    painter.setFont(contentsBoldFont);
    const QString numberLabel = RVLPrintTexts::text(4) + " " + row.value(1) + ": ";
    const QRect numberRect = textRectSingleLine(painter, numberLabel);
    // With a stored label width of 80 and a number label of 95, the description starts 95 after
    // the left inset and has 15 less to fill.
    const int w0 = qMax(labelRects[0].width(), numberRect.width());
    const int h0 = labelRects[0].height();
    // The description is HTML; the document reduces it to plain text, which is then cut to one
    // line.
    QTextDocument document;
    document.setHtml(column("description"));
    int top = y;
    cell(top, numberLabel, QRect(twoPoints, top + pt, w0, h0), document.toPlainText(), twoPoints + w0, W - w0,
         QRect(hp, top, W - pw, h0 + 2 * pt));
    y += h0 + 2 * pt;

    // Line 2: company and room.
    top = y;
    cell(top, RVLPrintTexts::text(5), labelBox(twoPoints, top, r1), orNone(row.value(2)), 2 * twoPoints + r1.width(),
         pad + 2 * c - r1.width(), QRect(hp, top, int(1.5 * pad + 2 * c), r1.height() + 2 * pt));
    cell(top, RVLPrintTexts::text(6), labelBox(2 * c + 2 * pad, top, r2), orNone(column("roomname")),
         2 * c + 2 * pad + r2.width(), c - r2.width(),
         QRect(int(2 * c + 0.5 * pw + 1.5 * pad), top, int(W - 0.5 * pw - 2 * c - 1.5 * pad), line2));
    y += line2;

    // Line 3: status, priority and the governing deadline.
    top = y;
    const QRect& r3 = labelRects[3];
    const QRect& r4 = labelRects[4];
    // The defect holds only the id of its status; the text comes from the status model.
    const int statusId = defectModel->dataById(id, "status_id", Qt::EditRole).toInt();
    const QString status = statusModel->dataById(statusId, "status", Qt::EditRole).toString();
    cell(top, RVLPrintTexts::text(7), labelBox(twoPoints, top, r3), orNone(status), 2 * twoPoints + r3.width(),
         c - r3.width(), QRect(hp, top, int(0.5 * pad + c), r3.height() + 2 * pt));
    cell(top, RVLPrintTexts::text(8), labelBox(pad + c, top, r4), orNone(column("priority")), pad + c + r4.width(),
         c - r4.width(), QRect(int(c + 0.5 * pw + 0.5 * pad), top, pad + c, r4.height() + 2 * pt));

    // The cell before it left the painter with the normal font. The label has to be measured in
    // bold, as it is printed.
    painter.setFont(contentsBoldFont);
    const QRect deadlineRect = textRectSingleLine(painter, deadlineLabel);
    // A maximum width of -1 lets the deadline through uncut.
    const int valueHeight = cell(top, deadlineLabel, labelBox(2 * c + 2 * pad, top, deadlineRect), orNone(deadline),
                                 2 * c + 2 * pad + deadlineRect.width(), -1,
                                 QRect(int(2 * c + 0.5 * pw + 1.5 * pad), top, int(W - 0.5 * pw - 2 * c - 1.5 * pad),
                                       deadlineRect.height() + 2 * pt));
    // The two points of the frame are not added here, nor in the counting branch, so the two sums
    // stay equal.
    y += qMax(valueHeight, deadlineRect.height());
}

// Prints label, frame and value of one cell and returns the height of the value. A negative
// maximum width means no cut, and a negative box height means the value's own height. The painter
// is left with the normal font, so callers that measure a bold label next must set the font again.
int RVLPrintDefects::printCell(QPainter& painter, bool dryRun, const QString& label, const QRect& labelBox,
                               QString value, int valueX, int valueY, int maxWidth, int boxHeight, const QRect& frame)
{
    painter.setFont(contentsBoldFont);
    if (!dryRun)
        drawSingleLineText(painter, labelBox, label);
    painter.setFont(contentsFont);
    // Measured before the cut, so the returned height comes from the full value.
    const QRect measured = textRectSingleLine(painter, value);
    int width = measured.width();
    if (maxWidth >= 0 && width > maxWidth) {
        value = clipText2SingleLineRectWidth(painter, maxWidth, value);
        width = maxWidth;
    }
    if (!dryRun) {
        drawFrame(painter, frame.left(), frame.top(), frame.width(), frame.height());
        drawSingleLineText(painter, QRect(valueX, valueY, width, boxHeight < 0 ? measured.height() : boxHeight),
                           value);
    }
    return measured.height();
}

// Pen and brush are put back as they were; the clipping is reset and stays so. The frame is drawn
// after the label, so it must not be filled or it would cover the text.
void RVLPrintDefects::drawFrame(QPainter& painter, int left, int top, int width, int height) const
{
    resetClipping(painter);
    const QPen previous = painter.pen();
    QPen pen = previous;
    pen.setWidth(penWidth);
    pen.setColor(Qt::gray);
    painter.setPen(pen);
    const QBrush brush = painter.brush();
    painter.setBrush(Qt::NoBrush);
    const QRect frame(left, top, width, height);
    painter.drawRects(&frame, 1);
    painter.setBrush(brush);
    painter.setPen(previous);
}

// Size on paper: the largest size with the stored proportions that fits the box at the printer's
// resolution, or at 72 without a printer. Small pictures are enlarged as well. In a box of 300 by
// 200, a picture of 800 by 600 becomes 266 by 200 and one of 100 by 50 becomes 300 by 150.
QSize RVLPrintDefects::thumbnailSize(const QSize& stored) const
{
    const int r = printer ? printer->resolution() : 72;
    const QSize box(int(thumbnailBoxWidthIn * r), int(thumbnailBoxHeightIn * r));
    return stored.scaled(box, Qt::KeepAspectRatio);
}

// Finds how many thumbnails from start on fit side by side and how tall the row gets. On a page
// 1000 wide with gaps of 20, thumbnails of 300 end at 300, 620 and 940, and a fourth would end at
// 1260, so the row holds three. If start lies within the list the count is at least 1, which
// printThumbnails needs to get on.
void RVLPrintDefects::measureThumbnailRow(const QVector<Thumbnail>& thumbnails, int start, int* count,
                                          int* rowHeight) const
{
    int x = 0;
    *count = 0;
    *rowHeight = 0;
    for (int i = start; i < thumbnails.size(); ++i) {
        const QSize size = thumbnailSize(thumbnails.at(i).size);
        x += size.width();
        // A thumbnail wider than the page still makes a row of its own.
        if (x > printWidth && *count > 0)
            break;
        *rowHeight = qMax(*rowHeight, size.height());
        x += testTextWidth;
        ++*count;
        // The gap alone already passes the page edge, so nothing more can follow in this row.
        if (x > printWidth)
            break;
    }
}

// Places whole rows and removes what it placed from the front of the list. An empty list
// afterwards tells the caller that the defect is done; otherwise the rest is for the next page.
// The counting pass moves y and shortens the list in the same way but paints nothing.
void RVLPrintDefects::printThumbnails(QPainter& painter, int& y, bool dryRun, QVector<Thumbnail>& thumbnails) const
{
    const int n = thumbnails.size();
    if (n == 0)
        return;
    // The first row of an empty body is placed even when it is too tall.
    const bool emptyBody = y == bodyTop;
    int placed = 0;
    int start = 0;
    while (start < n) {
        int count = 0;
        int rowHeight = 0;
        measureThumbnailRow(thumbnails, start, &count, &rowHeight);
        const bool fits = y + rowHeight <= bodyBottom;
        if (!fits && !(emptyBody && start == 0))
            break;
        if (!dryRun) {
            // A row that does not fit gets here only as the first of an empty body, and it is cut
            // at the bottom edge.
            cutY = fits ? -1 : bodyBottom;
            // The thumbnails of a row stand on a common lower edge: in a row 200 high, one of 150
            // starts 50 further down.
            int x = 0;
            for (int i = start; i < start + count; ++i) {
                const Thumbnail& thumbnail = thumbnails.at(i);
                const QSize size = thumbnailSize(thumbnail.size);
                resetClipping(painter);
                // Drawn at the size it prints at: the device scales the
                // stored picture, so the file keeps it as stored. A picture
                // whose data fails after its header keeps its place empty,
                // as the counting pass placed it.
                const QRect target(x, y + rowHeight - size.height(), size.width(), size.height());
                if (notingPictures) {
                    // Only the image id and the place are noted; the empty rectangle means that no
                    // part is cut out.
                    notePicture(painter, RVLPreviewPictureItem::Thumbnail, thumbnail.imageId, QRect(), target);
                } else {
                    const QImage& picture = decodeThumbnail(thumbnail);
                    if (!picture.isNull())
                        painter.drawImage(target, picture);
                }
                x += size.width() + testTextWidth;
            }
            cutY = -1;
        }
        y += rowHeight + testTextHeight;
        start += count;
        placed = start;
    }
    thumbnails.remove(0, placed);
}

QVector<RVLPrintDefects::Thumbnail> RVLPrintDefects::getThumbnailsOfDefect(int defectId) const
{
    // A defect is asked for again when its block moves to the next page,
    // and the painting pass asks for what the counting pass read.
    const auto known = thumbnailsRead.constFind(defectId);
    if (known != thumbnailsRead.cend())
        return known.value();

    QVector<Thumbnail> thumbnails;
    bool ok = true;
    // One query fetches the image ids of all defects at once. Its order puts each defect's ids in
    // the user's order, since they are appended as they come.
    if (!thumbnailImagesRead) {
        QSqlQuery query(RVLProject::database());
        query.setForwardOnly(true);
        thumbnailImages.clear();
        ok = query.exec("SELECT photo_info.defect_id, photo_info.image_id FROM photo_info "
                        "ORDER BY photo_info.pos ASC, photo_info.id ASC");
        while (ok && query.next())
            thumbnailImages[query.value(0).toInt()].append(query.value(1).toInt());
        if (!ok) {
            RVLShared::restoreCursor();
            RVLShared::checkSqlError(query.lastError(), "RVLPrintDefects", "getThumbnailsOfDefect", __LINE__);
        }
        // Set only after a successful read, so a failed one is tried again at the next call.
        thumbnailImagesRead = ok;
    }
    for (int imageId : thumbnailImages.value(defectId)) {
        if (!ok)
            break;
        QByteArray stored = readStoredThumbnail(imageId, &ok);
        // Skips images without a stored thumbnail. After an SQL error the bytes are null too, and
        // the check at the top of the loop then ends it.
        if (stored.isNull())
            continue;
        QBuffer buffer(&stored);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        Thumbnail thumbnail;
        thumbnail.imageId = imageId;
        thumbnail.size = reader.size();
        // A format whose header tells no size is decoded to learn it.
        if (!thumbnail.size.isValid())
            thumbnail.size = reader.read().size();
        // Unreadable thumbnails are dropped here, before either pass measures them, so they take
        // no room in a row.
        if (thumbnail.size.isEmpty())
            continue;
        // The preview's pages only note where their thumbnails go.
        if (!notingPictures && thumbnailBytesKept + stored.size() <= thumbnailKeepLimit()) {
            // Bytes are kept only while the total stays within the limit. Beyond it the field
            // stays null, and decodeThumbnail reads the picture from the database again when it is
            // painted.
            thumbnail.stored = stored;
            thumbnailBytesKept += stored.size();
        }
        thumbnails.append(thumbnail);
    }
    // A list cut short by an error is returned but not remembered, so the next call reads it anew.
    if (ok)
        thumbnailsRead.insert(defectId, thumbnails);
    return thumbnails;
}

// Null bytes can mean a missing row, an empty column or an error; only the ok flag tells an error
// from the others. The prepared query is kept between calls, so later ones just bind another id.
QByteArray RVLPrintDefects::readStoredThumbnail(int imageId, bool* ok) const
{
    *ok = true;
    if (!thumbnailQuery) {
        thumbnailQuery.reset(new QSqlQuery(RVLProject::database()));
        thumbnailQuery->setForwardOnly(true);
        *ok = thumbnailQuery->prepare("SELECT thumbnail FROM image WHERE id = :id");
    }
    QByteArray stored;
    if (*ok) {
        thumbnailQuery->bindValue(":id", imageId);
        *ok = thumbnailQuery->exec();
    }
    if (*ok && thumbnailQuery->next())
        stored = thumbnailQuery->value(0).toByteArray();
    if (!*ok) {
        RVLShared::restoreCursor();
        RVLShared::checkSqlError(thumbnailQuery->lastError(), "RVLPrintDefects", "readStoredThumbnail", __LINE__);
        // After an error the query is thrown away, so the next call prepares a new one.
        thumbnailQuery.reset();
    } else {
        // Releases the result but keeps the statement prepared for the next id.
        thumbnailQuery->finish();
    }
    return stored;
}

// Uses the bytes kept with the thumbnail or fetches them again. If neither works, the reader has
// nothing to decode and the result is a null picture, for which the caller leaves the place empty.
// The reference holds only until the next thumbnail is decoded.
const QImage& RVLPrintDefects::decodeThumbnail(const Thumbnail& thumbnail) const
{
    QByteArray stored = thumbnail.stored;
    bool ok = true;
    if (stored.isNull())
        stored = readStoredThumbnail(thumbnail.imageId, &ok);
    QBuffer buffer(&stored);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Printed from the preview window a thumbnail gets the pixels it prints
    // at; a printed list keeps the stored picture.
    if (outputType == RVLFilterDialog::PrintPreview)
        RVLPreviewPictureItem::limitReader(reader, QRect(), thumbnailSize(thumbnail.size));
    return decodeIntoKept(reader, thumbnailPictures, 4);
}

// Empties all that was remembered about thumbnails. Until then, lists already read do not notice
// changes in the database. The byte total has to go back to zero together with the lists whose
// bytes it counts, or later thumbnails would find the limit used up.
void RVLPrintDefects::forgetThumbnails() const
{
    thumbnailImagesRead = false;
    thumbnailImages.clear();
    thumbnailsRead.clear();
    thumbnailBytesKept = 0;
    thumbnailQuery.reset();
    thumbnailPictures.clear();
}

// Tests the first row only, since further rows may go on to the next page. Without thumbnails
// there is nothing to place and the answer is true.
bool RVLPrintDefects::checkThumbnails4Page(int y, const QVector<Thumbnail>& thumbnails) const
{
    if (thumbnails.isEmpty())
        return true;
    int count = 0;
    int rowHeight = 0;
    measureThumbnailRow(thumbnails, 0, &count, &rowHeight);
    return y + rowHeight <= bodyBottom;
}
