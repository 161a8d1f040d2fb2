// Page geometry of the photo annex.

#include "print/RVLAlbumLayout.h"

#include <QtGlobal>

#include <algorithm>

// Fills pages greedily and keeps the photo order: each page starts with one photo and takes the
// next while a page type exists for the longer sequence. Portrait, portrait, portrait, landscape
// runs through types 10, 11 and 13; no type adds a landscape to 13, so the page closes with three
// and the last photo opens a page of type 1.
QVector<RVLAlbumLayout::Page> RVLAlbumLayout::groupPages(const QVector<bool>& portrait)
{
    QVector<Page> pages;
    const int n = portrait.size();
    int i = 0;
    while (i < n) {
        Page page;
        // Each round consumes at least this one photo, so the loop ends.
        page.type = portrait.at(i++) ? 10 : 1;
        page.count = 1;
        // Turns the page into the type for one more photo; count and index must move together, or
        // a photo would be lost or used twice.
        const auto take = [&](int type) {
            page.type = type;
            ++page.count;
            ++i;
        };
        if (i < n) {
            if (page.type == 10)
                take(portrait.at(i) ? 11 : 12);
            else
                take(portrait.at(i) ? 3 : 2);
        }
        // Type 12 is missing here because it is complete with two photos.
        if (i < n) {
            if (page.type == 11)
                take(portrait.at(i) ? 13 : 14);
            else if (page.type == 2 && !portrait.at(i))
                take(4);
            else if (page.type == 3 && portrait.at(i))
                take(5);
        }
        if (i < n && page.type == 13 && portrait.at(i))
            take(15);
        pages.append(page);
    }
    return pages;
}

// True for the slots whose caption layout() measures with measurePortrait(), so the two must
// change together. Types 10 and 11 also put captions below the photo, but limit them by the room
// left instead, and give false.
bool RVLAlbumLayout::portraitCaption(int type, int slot)
{
    switch (type) {
    case 5:
        return slot == 1 || slot == 2;
    case 14:
        return slot == 0 || slot == 1;
    case 13:
    case 15:
        return true;
    default:
        return false;
    }
}

// Enlarges as well as shrinks: 400 x 300 in a box of 1000 x 600 becomes 800 x 600. An empty or
// negative side gives 0 x 0, so a box with no room left yields an empty photo.
QSize RVLAlbumLayout::fit(const QSize& picture, const QSize& box)
{
    if (picture.width() <= 0 || picture.height() <= 0 || box.width() <= 0 || box.height() <= 0)
        return QSize(0, 0);
    return picture.scaled(box, Qt::KeepAspectRatio);
}

// Cuts a tall portrait to its middle 3:4 part: 900 x 1600 has a ratio of 1.78, keeps 1200 rows and
// starts at row 200. The limit of 1.34 lies just above 4/3, so an ordinary 3:4 photo stays whole.
QRect RVLAlbumLayout::cropRect(const QSize& picture)
{
    const int w = picture.width();
    const int h = picture.height();
    const QRect whole(QPoint(0, 0), picture);
    if (w <= 0 || h <= 0 || w > h || double(h) / w <= 1.34)
        return whole;
    const int cropHeight = 4 * w / 3;
    if (cropHeight > h)
        return whole;
    return QRect(0, (h - cropHeight) / 2, w, cropHeight);
}

// Raises the box for portraits taller than 1.34: with p 100, a 900 x 1600 picture gets 132, or 120
// if that is the limit. The result is never below p, even when the limit is.
int RVLAlbumLayout::portraitBoxHeight(int p, const QSize& picture, int limit)
{
    const int w = picture.width();
    const int h = picture.height();
    int height = p;
    if (w > 0 && h > w && double(h) / w > 1.34)
        height = int(p * ((double(h) / w) / 1.34));
    // A tall portrait still leaves room for one caption line.
    return qMax(p, qMin(height, limit));
}

namespace {

// Sizes are worked out here first; place() joins them with positions once they are final.
struct Work {
    QSize photo[4];
    QSize cell[4];
    int full[4] = {0, 0, 0, 0}; // caption heights before cutting
};

// A negative limit, from a box with no room left, gives height 0.
QSize cutHeight(QSize size, int maxHeight)
{
    if (size.height() > maxHeight)
        size.setHeight(qMax(0, maxHeight));
    return size;
}

} // namespace

// Returns four slots whatever the type; those not placed keep their default values, and an unknown
// type places none. Photo sizes missing from the list count as empty. The measure callback must
// also answer for slots without a photo, since types 10 and 13 ask for one more than they show,
// possibly at width 0.
QVector<RVLAlbumLayout::Slot> RVLAlbumLayout::layout(int type, const Measures& m, const QVector<QSize>& pictures,
                                                     const CaptionMeasure& measure)
{
    QVector<Slot> placed(4);
    const auto picture = [&](int i) { return i < pictures.size() ? pictures.at(i) : QSize(); };
    const int g = 3 * m.H / 10;
    const int g2 = 3 * m.H2 / 10;
    const int L = landscapeWidth(m.A - m.W2);
    const int C5 = 5 * m.c;
    const int cw = (m.A - m.W) / 2;
    Work w;
    const auto place = [&](int i, int px, int py, int cx, int cy) {
        placed[i].photo = QRect(QPoint(px, py), w.photo[i]);
        placed[i].cell = QRect(QPoint(cx, cy), w.cell[i]);
    };
    // A cell measured at a width and cut to C5; its full height is kept.
    const auto measurePortrait = [&](int i, int width) {
        const QSize size = measure(i, width);
        w.full[i] = size.height();
        w.cell[i] = cutHeight(size, C5);
    };
    // A cut cell grows back into the room its photo left in the box.
    const auto regain = [&](int i, int boxHeight) {
        // With C5 100, a box of 300, a photo 250 high and a caption of 180 cut to 100, the 50 left
        // over make the cell 150; it never exceeds its full height.
        if (w.photo[i].height() < boxHeight && w.full[i] > C5)
            w.cell[i].setHeight(qMin(boxHeight - w.photo[i].height() + w.cell[i].height(), w.full[i]));
    };
    // Cuts the width only; the height is not measured again.
    const auto narrow = [&](int i) {
        if (w.cell[i].width() > w.photo[i].width())
            w.cell[i].setWidth(w.photo[i].width());
    };
    const auto unite = [&](int i, int j) {
        const QSize both(qMax(w.cell[i].width(), w.cell[j].width()), qMax(w.cell[i].height(), w.cell[j].height()));
        w.cell[i] = w.cell[j] = both;
    };

    switch (type) {
    case 1:
    case 2:
    case 4: {
        const int n = type == 1 ? 1 : type == 2 ? 2 : 3;
        const QSize box(L, (m.B - (n - 1) * m.H) / n);
        int maxW = 0, maxH = 0;
        for (int i = 0; i < n; ++i) {
            w.photo[i] = fit(picture(i), box);
            maxW = qMax(maxW, w.photo[i].width());
            maxH = qMax(maxH, w.photo[i].height());
        }
        int y[3] = {m.T, 0, 0};
        // The second photo hangs from the lower end unless that would run into the first. With m.T
        // 0, m.E 999, m.H 20 and both photos 490 high the terms are 470 and 510, and 510 wins.
        if (type == 2) {
            // Two photos that fill their boxes would overlap by a line.
            y[1] = qMax(m.E - 2 * m.H - maxH + 1, m.T + w.photo[0].height() + m.H);
        }
        if (type == 4) {
            y[2] = m.E - maxH + 1;
            // Puts the middle photo halfway between the others: with m.T 0, m.B 1000, m.H 20 and
            // maxH 300 it starts at 350, and the third at 700 if m.E is 999, leaving 50 on either
            // side.
            y[1] = m.T + maxH + m.H + (m.B - 2 * m.H - 3 * maxH) / 2;
        }
        const int width = m.A - w.photo[0].width() - m.W2;
        for (int i = 0; i < n; ++i) {
            w.cell[i] = cutHeight(measure(i, width), w.photo[i].height());
            // The caption stands beside the photo with its lower edge level with the photo's.
            place(i, 0, y[i], maxW + m.W2, y[i] + w.photo[i].height() - w.cell[i].height());
        }
        break;
    }
    case 3: {
        // The landscape photo is sized first; the portrait one gets the height it leaves.
        w.photo[0] = fit(picture(0), QSize(L, (m.B - 3 * m.H) / 2));
        const int h1 = w.photo[0].height();
        w.photo[1] = fit(picture(1), QSize((m.A - m.W2) / 2, m.B - h1 - 3 * m.H));
        for (int i = 0; i < 2; ++i)
            w.cell[i] = cutHeight(measure(i, m.A - w.photo[i].width() - m.W2), w.photo[i].height());
        place(0, 0, m.T, w.photo[0].width() - 1 + m.W2, m.T + h1 - 1 - w.cell[0].height());
        const int y2 = m.E - 2 * m.H - w.photo[1].height() + 1;
        place(1, 0, y2, w.photo[1].width() - 1 + m.W2, y2 + w.photo[1].height() - 1 - w.cell[1].height());
        break;
    }
    case 5: {
        w.photo[0] = fit(picture(0), QSize(L, (m.B - g) / 2));
        const int h1 = w.photo[0].height();
        w.cell[0] = cutHeight(measure(0, m.A - w.photo[0].width() - m.W2), h1);
        // Captions come before photos here, because the photo box is what the united cells leave
        // over. regain() and narrow() need the fitted photo and so run last.
        measurePortrait(1, cw);
        measurePortrait(2, cw);
        unite(1, 2);
        const int boxHeight = m.B - 3 * g - g2 - h1 - w.cell[1].height();
        for (int i = 1; i < 3; ++i) {
            w.photo[i] = fit(picture(i), QSize(cw, boxHeight));
            regain(i, boxHeight);
            narrow(i);
        }
        place(0, 0, m.T, w.photo[0].width() - 1 + m.W2, m.T + h1 - 1 - w.cell[0].height());
        // The lower row is built upwards from m.E: first the cell, then the photo g2 above it.
        const int c2y = m.E - g2 - w.cell[1].height();
        const int c3y = m.E - g2 - w.cell[2].height();
        const int x3 = m.A - w.photo[2].width();
        place(1, 0, c2y - g2 - w.photo[1].height(), 0, c2y);
        place(2, x3, c3y - g2 - w.photo[2].height(), x3, c3y);
        break;
    }
    case 10:
    case 11: {
        const int n = type == 10 ? 1 : 2;
        const int half = (m.B - m.H - m.H2) / 2;
        const int p = 17 * (half - m.H2) / 20;
        const int room = m.B - m.H - 2 * m.H2;
        int cellLimit[2];
        for (int i = 0; i < 2; ++i) {
            const int boxHeight = portraitBoxHeight(p, picture(i), room - m.c);
            w.photo[i] = i < n ? fit(picture(i), QSize(cw, boxHeight)) : QSize(0, 0);
            // Whatever height the box takes is lost to the caption: with room 960 and a box of 534
            // the cell may have 426.
            cellLimit[i] = room - boxHeight;
            w.cell[i] = cutHeight(measure(i, w.photo[i].width()), cellLimit[i]);
        }
        unite(0, 1);
        // Each cell stays above the body's end below its own photo.
        for (int i = 0; i < 2; ++i)
            w.cell[i] = cutHeight(w.cell[i], cellLimit[i]);
        place(0, 0, m.T, 0, m.T + w.photo[0].height() - 1 + m.H2);
        const int x2 = m.A - 1 - w.photo[1].width();
        place(1, x2, m.T, x2, m.T + w.photo[1].height() - 1 + m.H2);
        break;
    }
    case 12: {
        // Mirror of type 3: the landscape photo is second on the page but still sized first.
        w.photo[1] = fit(picture(1), QSize(L, (m.B - m.H) / 2));
        const int h2 = w.photo[1].height();
        w.photo[0] = fit(picture(0), QSize((m.A - m.W2) / 2, m.B - h2 - 3 * m.H));
        for (int i = 0; i < 2; ++i)
            w.cell[i] = cutHeight(measure(i, m.A - w.photo[i].width() - m.W2), w.photo[i].height());
        place(0, 0, m.T, w.photo[0].width() + m.W2, m.T + w.photo[0].height() - w.cell[0].height());
        const int y2 = m.E - 2 * m.H - h2 + 1;
        place(1, 0, y2, w.photo[1].width() + m.W2, y2 + h2 - w.cell[1].height());
        break;
    }
    case 14: {
        w.photo[2] = fit(picture(2), QSize(L, (m.B - g) / 2));
        const int h3 = w.photo[2].height();
        measurePortrait(0, cw);
        measurePortrait(1, cw);
        unite(0, 1);
        // As in type 5, the pair of portraits shares what the landscape photo and the united
        // captions leave, here with the pair on top.
        const int boxHeight = m.B - 3 * g - g2 - h3 - w.cell[0].height();
        for (int i = 0; i < 2; ++i) {
            w.photo[i] = fit(picture(i), QSize(cw, boxHeight));
            regain(i, boxHeight);
            narrow(i);
        }
        w.cell[2] = cutHeight(measure(2, m.A - w.photo[2].width() - m.W2), h3);
        place(0, 0, m.T, 0, m.T + w.photo[0].height() - 1 + g2);
        const int x2 = m.A - 1 - w.photo[1].width();
        place(1, x2, m.T, x2, m.T + w.photo[1].height() - 1 + g2);
        place(2, 0, m.E - h3, w.photo[2].width() + m.W2, m.E - 1 - w.cell[2].height());
        break;
    }
    case 13:
    case 15: {
        const int n = type == 13 ? 3 : 4;
        const int r = (m.B - g - g2) / 2 - g2;
        int widths[4] = {cw, cw, cw, cw};
        int boxHeight[4] = {0, 0, 0, 0};
        // Caption and photo depend on each other: a narrower caption may need more height, which
        // shrinks the photo. So captions are measured at cw, then again at the photo widths found.
        // For example, a 3:4 photo in a box 300 x 392 is 294 wide, and a cell of 300 causes
        // another round. The third attempt cuts the widths instead, which ends the loop.
        for (int attempt = 1; attempt <= 3; ++attempt) {
            for (int i = 0; i < 4; ++i)
                measurePortrait(i, widths[i]);
            // The cells of a row share the taller height; widths stay their own.
            for (int row = 0; row < 4; row += 2) {
                const int height = qMax(w.cell[row].height(), w.cell[row + 1].height());
                w.cell[row].setHeight(height);
                w.cell[row + 1].setHeight(height);
            }
            for (int i = 0; i < 4; ++i) {
                // Both photos of a row get the same box height from the shared cell height;
                // regain() may then make the cells differ again.
                boxHeight[i] = r - w.cell[i].height();
                w.photo[i] = i < n ? fit(picture(i), QSize(cw, boxHeight[i])) : QSize(0, 0);
                regain(i, boxHeight[i]);
            }
            bool settled = true;
            // Only slots with a photo decide; the empty fourth of type 13 would never settle if
            // its cell had any width.
            for (int i = 0; i < n; ++i)
                settled = settled && w.cell[i].width() <= w.photo[i].width();
            if (settled)
                break;
            if (attempt == 3) {
                for (int i = 0; i < n; ++i)
                    narrow(i);
            } else {
                for (int i = 0; i < 4; ++i)
                    widths[i] = w.photo[i].width();
            }
        }
        place(0, 0, m.T, 0, m.T + w.photo[0].height() - 1 + g2);
        const int x2 = m.A - 1 - w.photo[1].width();
        place(1, x2, m.T, x2, m.T + w.photo[1].height() - 1 + g2);
        // The upper row starts at m.T and the lower one ends at m.E, so spare height gathers
        // between the rows.
        const int c3y = m.E - w.cell[2].height();
        place(2, 0, c3y - g2 - w.photo[2].height(), 0, c3y);
        const int x4 = m.A - w.photo[3].width();
        const int c4y = m.E - w.cell[3].height();
        place(3, x4, c4y - g2 - w.photo[3].height(), x4, c4y);
        // The fourth slot was measured and placed like the others; type 13 must hand it back
        // empty.
        if (n < 4)
            placed[3] = Slot();
        break;
    }
    default:
        break;
    }
    return placed;
}
