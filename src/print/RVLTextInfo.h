#ifndef RVLTEXTINFO_H
#define RVLTEXTINFO_H

#include <QString>

// One header text of the printed page with its box in device pixels; the
// numbers are 0 until the page frame lays the text out.
struct RVLTextInfo {
    QString text;
    int width = 0;
    int height = 0;
    int x = 0;
};

#endif // RVLTEXTINFO_H
