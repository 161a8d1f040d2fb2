// The detailed defect list: per defect its number, the wrapped description
// and correction instruction, four framed lines of fields and the photo
// thumbnails. A block breaks between its sections; a description or
// correction instruction taller than a whole body breaks between its lines
// and goes on at the top of the next page in its frame.

#include "print/RVLPrintDefects.h"

#include "print/RVLPrintTexts.h"
#include "project/RVLSqlTableModel.h"

#include <QPainter>
#include <QTextDocument>

// Fills one page body per call with defects and returns true while something is left for another
// page. A row goes through six sections in order: printFullText sets the two free texts,
// printFullSection the framed rows, and the photos follow. Between calls the caller must keep
// rowIndex, blockIndex, rowContinued and pendingThumbnails as they were left, while blockLine
// holds the place inside a split text. A dry run takes the same path with the same measuring, so
// that it breaks pages at the same places.
bool RVLPrintDefects::printPageFull(QPainter& painter, QList<QVector<QString>> rows, int& rowIndex, int& blockIndex,
                                    bool dryRun, bool& rowContinued, QVector<Thumbnail>& pendingThumbnails)
{
    int y = bodyTop;
    // Four columns share the width with three gaps between them: a width of 1000 with gaps of 20
    // gives (1000 - 60) / 4 = 235 each.
    const int c = (printWidth - 3 * testTextHalfWidth) / 4;
    // A blockIndex of 0 together with rowContinued means that all sections of this row are printed
    // and only photos remain. The row is counted off once none of them is left.
    if (photosInList && rowContinued && !pendingThumbnails.isEmpty() && blockIndex == 0) {
        printThumbnails(painter, y, dryRun, pendingThumbnails);
        if (!pendingThumbnails.isEmpty()) {
            rowContinued = true;
            return true;
        }
        ++rowIndex;
    }
    rowContinued = false;
    const int n = rows.size();
    while (rowIndex < n) {
        const QVector<QString>& row = rows.at(rowIndex);
        // The photos are fetched anew whenever a row is entered here, also one resumed between its
        // sections. None has been printed by then, so none appears twice.
        if (photosInList)
            pendingThumbnails = getThumbnailsOfDefect(row.value(0).toInt());
        for (int section = blockIndex; section <= 5; ++section) {
            if (!printFullSection(painter, section, row, y, c, dryRun))
                return true;
            // Advanced only after a section is complete, so one that did not fit or was split is
            // entered again on the next page.
            blockIndex = section + 1;
        }
        y += testTextHeight;
        if (photosInList && !pendingThumbnails.isEmpty()) {
            printThumbnails(painter, y, dryRun, pendingThumbnails);
            if (!pendingThumbnails.isEmpty()) {
                blockIndex = 0;
                rowContinued = true;
                return true;
            }
        }
        y += testTextHeight;
        ++rowIndex;
        blockIndex = 0;
    }
    return false;
}

// With both a name and an index, print text 27 goes between them; an index alone still gets it in
// front. With neither, the placeholder text 3 is returned.
QString RVLPrintDefects::planText(int defectId) const
{
    const int planInfoId = defectModel->dataById(defectId, "plan_info_id", Qt::EditRole).toInt();
    const QString name = planInfoModel->dataById(planInfoId, "plan_name", Qt::EditRole).toString();
    const QString index = planInfoModel->dataById(planInfoId, "plan_index", Qt::EditRole).toString();
    if (!name.isEmpty() && !index.isEmpty())
        return name + " " + RVLPrintTexts::text(27) + index;
    if (!name.isEmpty())
        return name;
    if (!index.isEmpty())
        return RVLPrintTexts::text(27) + index;
    return RVLPrintTexts::text(3);
}

// Returns true once the whole text is placed. blockLine carries a split from call to call: 0 means
// not begun, and a larger n means that the head and n - 1 lines of the rest are already on earlier
// pages.
bool RVLPrintDefects::printFullText(QPainter& painter, int section, const QVector<QString>& row, int& y, bool dryRun)
{
    const int W = printWidth;
    const int pt = dotsPerPoint;
    const int pw = penWidth;
    const int hp = int(0.5 * penWidth);
    const bool description = section == 0;
    const QRect& label = labelRects[description ? 5 : 6];
    const int id = row.value(0).toInt();
    const QString none = RVLPrintTexts::text(3);

    QString text = defectModel->dataById(id, description ? "description" : "correction_instruction", Qt::EditRole)
                       .toString();
    if (description && text.isEmpty())
        text = none;
    QTextDocument document;
    document.setHtml(text);
    text = document.toPlainText();
    if (!description && text.isEmpty())
        text = none;

    painter.setFont(contentsFont);
    // Only the first line stands beside the label, so it is broken to the narrower width. What
    // follows it is broken again over the full page width.
    const QStringList lines = breakLine(painter, W - label.width() - 2 * twoPoints - 2 * pw, text);
    const QString first = lines.isEmpty() ? QString(" ") : lines.first();
    QRect firstBox = textRectSingleLine(painter, first);
    if (description && firstBox.height() < label.height())
        firstBox.setHeight(label.height());
    QString rest;
    if (lines.size() > 1) {
        // Cutting by length relies on the first line being an unchanged start of the text. A
        // description also loses the line break after it: if "Crack" is the first line of
        // "Crack\nNorth wall", the rest is "North wall" with no empty line on top.
        rest = text.mid(first.length());
        if (description && rest.startsWith('\n'))
            rest.remove(0, 1);
    }
    const int restHeight = rest.isEmpty() ? 0 : painter.boundingRect(QRect(0, 0, W, 0), WRAP_FLAGS, rest).height();

    // The number line is as wide as the number, at most the page.
    QFont numberFont = contentsFont;
    numberFont.setWeight(QFont::Bold);
    numberFont.setPointSize(numberFont.pointSize() + 2);
    const QString number = RVLPrintTexts::text(4) + " " + row.value(1);
    painter.setFont(numberFont);
    const int numberWidth = qMin(W, qMax(labelRects[0].width(), textRectSingleLine(painter, number).width()));
    const int numberHeight = labelRects[0].height();
    painter.setFont(contentsFont);
    const int lineHeight = textRectSingleLine(painter, TestText).height();

    // The caller gives the frame height, because the frame also encloses those lines of the rest
    // that stand on this page. contentsFont is set again at the end, as later measuring and
    // drawing count on it.
    const auto drawHead = [&](int top, int frameHeight) {
        if (dryRun)
            return;
        drawFrame(painter, hp, top, W - pw, frameHeight);
        painter.setFont(contentsBoldFont);
        drawSingleLineText(painter, QRect(twoPoints, top + pt, label.width(), label.height()),
                           RVLPrintTexts::text(description ? 28 : 22));
        painter.setFont(contentsFont);
        drawSingleLineText(painter, QRect(twoPoints + label.width(), top + pt, firstBox.width(), firstBox.height()),
                           first);
    };
    const auto drawNumber = [&](int top) {
        if (dryRun || !description)
            return;
        painter.setFont(numberFont);
        drawMultiLineText(painter, QRect(0, top, numberWidth, numberHeight), number, WRAP_FLAGS);
        painter.setFont(contentsFont);
    };
    // Lines of the rest from `from` on, as many as fit below top; returns
    // how many were placed (at least one).
    const auto placeRestLines = [&](const QStringList& restLines, int from, int top) {
        const int room = (bodyBottom - 2 * pt - top) / qMax(1, lineHeight);
        // The minimum of one line makes each continued page move forward, even where the body is
        // lower than a line. from must be below the number of lines, or the two bounds would
        // cross.
        const int count = qBound(1, room, restLines.size() - from);
        if (!dryRun) {
            for (int i = 0; i < count; ++i)
                drawSingleLineText(painter, QRect(twoPoints, top + pt + i * lineHeight, W, lineHeight),
                                   restLines.at(from + i));
        }
        return count;
    };

    const int head = (description ? numberHeight : 0) + label.height();
    if (blockLine == 0) {
        const bool emptyBody = y == bodyTop;
        // With a bottom of 900, y at 800, a number of 30 and a label of 20, a rest of 40 ends at
        // 890 and is placed, while one of 60 would end at 910. Without a rest there is nothing to
        // split, so an empty body takes the text in any case.
        if (y + head + restHeight <= bodyBottom || (emptyBody && rest.isEmpty())) {
            cutY = y + head + restHeight <= bodyBottom ? -1 : bodyBottom;
            drawNumber(y);
            if (description)
                y += numberHeight;
            drawHead(y, label.height() + restHeight + 2 * pt);
            if (!rest.isEmpty() && !dryRun)
                drawMultiLineText(painter,
                                  QRect(twoPoints, y + label.height() + pt,
                                        painter.boundingRect(QRect(0, 0, W, 0), WRAP_FLAGS, rest).width(),
                                        restHeight + pt),
                                  rest, WRAP_FLAGS);
            cutY = -1;
            y += label.height() + 2 * pt + restHeight;
            return true;
        }
        // Nothing has been drawn and blockLine is still 0, so the section starts over on the next
        // page.
        if (!emptyBody)
            return false;
        // Taller than a whole body: the head and the lines of the rest that
        // fit stay here, the others follow on the next pages.
        const QStringList restLines = breakLine(painter, W, rest);
        drawNumber(y);
        if (description)
            y += numberHeight;
        const int restTop = y + label.height();
        // The count may be 0 here, since the head already moves the text forward. With restTop
        // 150, a bottom of 900, pt 2 and lines of 20, (900 - 4 - 150) / 20 gives 37 lines; of 50
        // lines, 13 are left and blockLine becomes 38.
        const int room = (bodyBottom - 2 * pt - restTop) / qMax(1, lineHeight);
        const int count = qBound(0, room, restLines.size());
        drawHead(y, label.height() + count * lineHeight + 2 * pt);
        if (!dryRun) {
            for (int i = 0; i < count; ++i)
                drawSingleLineText(painter, QRect(twoPoints, restTop + pt + i * lineHeight, W, lineHeight),
                                   restLines.at(i));
        }
        // The extra one keeps a split after no lines apart from 0, which means not begun.
        blockLine = count + 1;
        return false;
    }

    // Going on with a split text at the top of a page.
    const QStringList restLines = breakLine(painter, W, rest);
    // The rest is broken anew on each page, and the index still holds because text, font and width
    // are the same. A blockLine of 38 goes on at index 37.
    const int from = qMin(blockLine - 1, restLines.size());
    const int count = from < restLines.size() ? placeRestLines(restLines, from, y) : 0;
    if (!dryRun)
        drawFrame(painter, hp, y, W - pw, count * lineHeight + 2 * pt);
    if (from + count >= restLines.size()) {
        y += count * lineHeight + 2 * pt;
        // Without this reset the next text section would take itself for a continued one.
        blockLine = 0;
        return true;
    }
    blockLine += count;
    return false;
}

// Sections 2 to 5 are rows of cells, which are filled, placed by column and raised where a label
// wraps before the row is tested against the bottom. As measuring comes before drawing, a row that
// does not fit leaves nothing behind, and y moves only on success.
bool RVLPrintDefects::printFullSection(QPainter& painter, int section, const QVector<QString>& row, int& y, int c,
                                       bool dryRun)
{
    if (section <= 1)
        return printFullText(painter, section, row, y, dryRun);

    const int W = printWidth;
    const int pad = testTextHalfWidth;
    const int pt = dotsPerPoint;
    const int pw = penWidth;
    const int hp = int(0.5 * penWidth);
    const int id = row.value(0).toInt();
    const QString none = RVLPrintTexts::text(3);
    const auto orNone = [&none](const QString& value) { return value.isEmpty() ? none : value; };
    const auto column = [&](const char* name) { return defectModel->dataById(id, name, Qt::EditRole).toString(); };

    struct Cell {
        int text;    // print text of the label
        int label;   // its label rectangle
        int span;    // 1 to 4 one column, 12 and 34 two
        QString value;
        int maxWidth; // < 0: never shortened
    };
    const auto w = [this](int label) { return labelRects[label].width(); };
    QVector<Cell> cells;
    switch (section) {
    case 2:
        // A cell over two columns also gains the gap between them: with c 235, pad 20, a label of
        // 100 and twoPoints 6, the value gets 20 + 470 - 100 - 6 = 384.
        cells = {{5, 1, 12, row.value(2), pad + 2 * c - w(1) - twoPoints},
                 {23, 7, 34, column("type"), pad + 2 * c - w(7) - twoPoints}};
        break;
    case 3: {
        const int statusId = defectModel->dataById(id, "status_id", Qt::EditRole).toInt();
        cells = {{7, 3, 12, statusModel->dataById(statusId, "status", Qt::EditRole).toString(),
                  pad + 2 * c - w(3) - twoPoints},
                 {25, 9, 3, column("creation_date"), -1},
                 {24, 8, 4, column("user_id"), c - w(8)}};
        break;
    }
    case 4:
        cells = {{19, 11, 12, planText(id), pad + 2 * c - w(11) - twoPoints},
                 {6, 2, 3, column("roomname"), twoPoints + c - w(2)},
                 {26, 10, 4, column("roombook_number"), c - w(10) - twoPoints}};
        break;
    default:
        cells = {{8, 4, 1, column("priority"), c - w(4)},
                 {9, 12, 2, column("correction_date"), -1},
                 {10, 13, 3, column("deadline_1"), -1},
                 {11, 14, 4, column("deadline_2"), -1}};
        break;
    }

    // One line of the row is as high as its tallest label. Each cell's
    // label x and frame follow from its column span; its frame gets the
    // row's height once that is known.
    int lineHeight = 0;
    for (const Cell& cell : qAsConst(cells))
        lineHeight = qMax(lineHeight, labelRects[cell.label].height());
    // Where a cell stands and how its label runs.
    struct Place {
        int labelX;
        QRect frame;
        QStringList labelLines; // more than one where the label wraps
        bool valueBelow;        // the value on a line of its own below them
    };
    QVector<Place> places(cells.size());
    for (int k = 0; k < cells.size(); ++k) {
        Cell& cell = cells[k];
        Place& place = places[k];
        place.labelX = twoPoints;
        place.valueBelow = false;
        // Neighbouring frames meet on a shared edge in the middle of the gap. With W 1000, c 235,
        // pad 20 and pw 2, the single frames start at 1, 246, 501 and 756 and the last ends at
        // 1000. The two wide frames also meet at 501, so rows with different spans line up.
        switch (cell.span) {
        case 1:
            place.frame = QRect(hp, y, int(0.5 * pad + c), 0);
            break;
        case 2:
            place.labelX = pad + c;
            place.frame = QRect(int(c + 0.5 * pw + 0.5 * pad), y, pad + c, 0);
            break;
        case 3:
            place.labelX = section == 5 ? 2 * c + 2 * pad : 2 * c + testTextWidth;
            place.frame = QRect(int(2 * c + 0.5 * pw + 1.5 * pad), y, pad + c, 0);
            break;
        case 4:
            place.labelX = 3 * (pad + c);
            place.frame = QRect(int(3 * c + 0.5 * pw + 2.5 * pad), y, int(W - 0.5 * pw - 3 * c - 2.5 * pad), 0);
            break;
        case 12:
            place.frame = QRect(hp, y, int(1.5 * pad + 2 * c), 0);
            break;
        default:
            place.labelX = 2 * c + testTextWidth;
            place.frame = QRect(int(2 * c + 0.5 * pw + 1.5 * pad), y, int(W - 0.5 * pw - 2 * c - 1.5 * pad), 0);
            break;
        }
        cell.value = orNone(cell.value);
        place.labelLines = QStringList{RVLPrintTexts::text(cell.text)};
    }
    // A date is never shortened: where a translated label and its date are
    // wider than their cell, the label wraps inside the cell and the date
    // follows its last line, or stands on a line of its own below it. The
    // whole row grows to the tallest cell.
    int L = lineHeight;
    for (int k = 0; k < cells.size(); ++k) {
        const Cell& cell = cells.at(k);
        Place& place = places[k];
        if (cell.maxWidth >= 0)
            continue;
        // With the same widths and twoPoints 6, the third cell of section 5 has labelX 510 and
        // ends at 756, which leaves 240. A label of 150 and a date of 80 share a line. A label of
        // 180 does not wrap, but 180 + 80 exceeds 240, so the date goes below and the row becomes
        // two lines high.
        const int room = place.frame.left() + place.frame.width() - place.labelX - twoPoints;
        painter.setFont(contentsFont);
        const int valueWidth = textRectSingleLine(painter, cell.value).width();
        if (labelRects[cell.label].width() + valueWidth <= room)
            continue;
        painter.setFont(contentsBoldFont);
        place.labelLines = breakLine(painter, room, place.labelLines.first());
        place.valueBelow = textRectSingleLine(painter, place.labelLines.last()).width() + valueWidth > room;
        L = qMax(L, (place.labelLines.size() + (place.valueBelow ? 1 : 0)) * lineHeight);
    }
    const bool fits = y + L <= bodyBottom;
    // At the top of a body the row is drawn even if it is too tall, since moving it on would fail
    // the same way on every page.
    if (!fits && y != bodyTop)
        return false;

    cutY = fits ? -1 : bodyBottom;
    for (int k = 0; k < cells.size(); ++k) {
        const Cell& cell = cells.at(k);
        Place& place = places[k];
        place.frame.setHeight(L + 2 * pt);
        const int labelHeight = labelRects[cell.label].height();
        painter.setFont(contentsBoldFont);
        const int last = place.labelLines.size() - 1;
        for (int i = 0; i < last && !dryRun; ++i)
            drawSingleLineText(painter,
                               QRect(place.labelX, y + pt + i * lineHeight,
                                     textRectSingleLine(painter, place.labelLines.at(i)).width(), labelHeight),
                               place.labelLines.at(i));
        const QRect lastLabel(place.labelX, y + pt + last * lineHeight,
                              last == 0 ? labelRects[cell.label].width()
                                        : textRectSingleLine(painter, place.labelLines.at(last)).width(),
                              labelHeight);
        const int valueX = place.valueBelow ? place.labelX : lastLabel.right() + 1;
        const int valueY = place.valueBelow ? lastLabel.top() + lineHeight : lastLabel.top();
        printCell(painter, dryRun, place.labelLines.at(last), lastLabel, cell.value, valueX, valueY, cell.maxWidth,
                  lineHeight, place.frame);
    }
    cutY = -1;
    // No further row adjoins section 5, and printPageFull adds a gap of its own after it, so the
    // padding is left out there.
    y += section == 5 ? L : L + 2 * pt;
    return true;
}
