#ifndef RVLTOOLTIPS_H
#define RVLTOOLTIPS_H

// The help texts that every window shows as tool tips, looked up by a fixed
// number. Each window owns a range of numbers, so the numbers never move:
// a text no window needs any more stays in the table as an empty entry.
//
// The table is built once, by the first self(), through the translation
// lookup of the context "QObject"; its texts stay in the language that was
// loaded at that moment.

#include <QObject>
#include <QString>
#include <QStringList>

class RVLTooltips : public QObject
{
public:
    static RVLTooltips* self();

    // The text of the given number, or an empty string for a number outside
    // the table.
    QString text(int id) const;

private:
    RVLTooltips();

    static QStringList _tooltipList;
};

#endif // RVLTOOLTIPS_H
