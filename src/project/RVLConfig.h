#ifndef RVLCONFIG_H
#define RVLCONFIG_H

// Fixed defaults of the whole program: the fonts and page margins of every
// print-out, and the default largest side of stored photos and plans (the
// values the settings "Foto/Imagesize" and "Plans/Plansize" fall back to).
//
// The one instance is made by the first self() and owned by the application
// object. Its values are set once and never stored in the settings; the
// fonts keep the family name "Arial" and leave the choice of the actual
// typeface to the platform's font matching.

#include <QFont>
#include <QObject>

class RVLConfig : public QObject
{
    Q_OBJECT

public:
    static RVLConfig* self();

    static const int DefaultLeftMargin = 15;   // millimetres
    static const int DefaultRightMargin = 15;  // millimetres
    static const int DefaultTopMargin = 10;    // millimetres
    static const int DefaultBottomMargin = 10; // millimetres
    static const int DefaultImageSize = 1000;  // pixels, largest side of a stored photo
    static const int DefaultPlanSize = 5000;   // pixels, largest side of a stored plan

    // Font descriptions as QFont::fromString reads them.
    static constexpr const char PrintDefaultContentsFont[] = "Arial,9,-1,5,50,0,0,0,0,0";
    static constexpr const char PrintDefaultHeaderFont[] = "Arial, 10,-1,5,75,0,0,0,0,0";
    static constexpr const char PrintDefaultTitleFont[] = "Arial,17,-1,5,75,0,0,0,0,0";
    static constexpr const char PrintDefaultFooterFont[] = "Arial, 7,-1,5,50,0,0,0,0,0";
    static constexpr const char PrintDefaultCopyrightFont[] = "Arial, 5,-1,5,50,0,0,0,0,0";

    int leftMargin = 0;   // millimetres
    int rightMargin = 0;  // millimetres
    int topMargin = 0;    // millimetres
    int bottomMargin = 0; // millimetres
    QFont headerFont;
    QFont titleFont;
    QFont contentsFont;
    QFont contentsBoldFont;
    QFont footerFont;
    QFont copyrightFont;

private:
    RVLConfig();

    void setDefaultValues();
};

#endif // RVLCONFIG_H
