#ifndef CPHOTO_H
#define CPHOTO_H

#include "print/CText.h"

#include <QList>

// One photo of the photo annex: its photo_info id and stored size. The
// caption is read only when the photo's page is painted.
struct CPhoto {
    int photoInfoId = 0;
    int width = 0;
    int height = 0;
    QList<CText> lines;

    // A square photo counts as landscape.
    bool isPortrait() const { return width < height; }
};

#endif // CPHOTO_H
