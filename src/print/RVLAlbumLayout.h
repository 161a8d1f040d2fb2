#ifndef RVLALBUMLAYOUT_H
#define RVLALBUMLAYOUT_H

// Where the photos and caption cells of one photo annex page go, and how
// the album's photos are grouped into pages. Pure geometry: it knows the
// page's measures, the pictures' sizes and a function that measures a
// caption, and draws nothing, so it can be checked without a printer.
//
// Types led by a landscape photo: 1 (L), 2 (L L), 3 (L P), 4 (L L L),
// 5 (L P P); led by a portrait photo: 10 (P), 11 (P P), 12 (P L),
// 13 (P P P), 14 (P P L), 15 (P P P P).

#include <QRect>
#include <QSize>
#include <QVector>

#include <functional>

class RVLAlbumLayout
{
public:
    // Measures of the page in device pixels.
    struct Measures {
        int A = 0;  // printable width
        int B = 0;  // body height
        int T = 0;  // first body row
        int E = 0;  // last body row, T + B - 1
        int H = 0;  // height of "Xy" in the contents font
        int H2 = 0; // H / 2
        int W = 0;  // width of "Xy" in the contents font
        int W2 = 0; // W / 2
        int c = 0;  // line height of the caption font
    };

    struct Slot {
        QRect photo;
        QRect cell;
    };

    // The size of a slot's caption wrapped at the given width: its widest
    // line and its height.
    typedef std::function<QSize(int slot, int width)> CaptionMeasure;

    struct Page {
        int type = 0;
        int count = 0; // photos on the page
    };

    // Pages of the album from the orientations of its photos in album
    // order (true: portrait).
    static QVector<Page> groupPages(const QVector<bool>& portrait);

    // Slots of one page: pictures holds the size of each photo's picture
    // (cut by cropImage for types 13 and 15; an empty size for a picture
    // that did not load). Four slots are returned; those beyond the
    // page's photos stay empty.
    static QVector<Slot> layout(int type, const Measures& m, const QVector<QSize>& pictures,
                                const CaptionMeasure& measure);

    // Whether a slot's caption uses the portrait form (head and tail).
    static bool portraitCaption(int type, int slot);
    // Whether the page cuts its pictures to 3:4 before fitting.
    static bool cropsPictures(int type) { return type == 13 || type == 15; }

    // The largest size of the picture's proportion inside the box; empty
    // for an empty picture or a box without area.
    static QSize fit(const QSize& picture, const QSize& box);
    // The width of a landscape photo box: seven tenths of the given width.
    static int landscapeWidth(int width) { return 7 * width / 10; }
    // The band of a portrait taller than 1.34 times its width that has the
    // proportion 3:4; the whole picture otherwise.
    static QRect cropRect(const QSize& picture);
    // Box height of a portrait on pages 10 and 11: p, or more for a
    // picture taller than 1.34 times its width, at most limit.
    static int portraitBoxHeight(int p, const QSize& picture, int limit);
};

#endif // RVLALBUMLAYOUT_H
