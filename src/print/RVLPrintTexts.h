#ifndef RVLPRINTTEXTS_H
#define RVLPRINTTEXTS_H

// The fixed texts of the printed pages (labels, titles, the page number
// pattern, the ellipsis, photo captions and the maker's notice), looked up
// by number. The table is translated once, when the one instance is made,
// under the translation context "QObject"; a language chosen later takes
// effect after a restart.

#include <QObject>
#include <QString>
#include <QStringList>

class RVLPrintTexts : public QObject
{
    Q_OBJECT

public:
    static RVLPrintTexts* self();

    // Entry 0 to 28 of the table; any other number is a programming error
    // and gives an empty text.
    static QString text(int index);

    static const int Count = 29;

private:
    RVLPrintTexts();

    static QStringList TextList;
};

#endif // RVLPRINTTEXTS_H
