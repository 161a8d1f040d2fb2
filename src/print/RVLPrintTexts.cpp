/*
 * Keeps the print texts in one static list that the constructor fills and text() reads by
 * position. The list is empty until self() has made the instance, so text() calls self() before it
 * looks at the size. Later calls find the finished list and translate nothing again.
 */
#include "print/RVLPrintTexts.h"

#include <QCoreApplication>

QStringList RVLPrintTexts::TextList;

RVLPrintTexts* RVLPrintTexts::self()
{
    // Lives until the process ends, like the translators it was built from.
    static RVLPrintTexts* instance = new RVLPrintTexts;
    return instance;
}

QString RVLPrintTexts::text(int index)
{
    self();
    Q_ASSERT_X(index >= 0 && index < TextList.size(), "RVLPrintTexts::text", "no such print text");
    // Q_ASSERT_X is compiled out of release builds, so this test is what keeps -1 or 29 from
    // reading outside the list there.
    if (index < 0 || index >= TextList.size())
        return QString();
    return TextList.at(index);
}

RVLPrintTexts::RVLPrintTexts()
    : QObject(nullptr)
{
    // A text's position is its number: 2 is the ellipsis, 16 the plain list title. Inserting in
    // the middle shifts all later numbers, so new texts belong at the end, with Count raised to
    // match. The macro only marks a text for lupdate and leaves it untranslated; the loop below
    // does the lookup.
    static const char* const texts[Count] = {
        QT_TRANSLATE_NOOP("QObject", "© Tessarin - Software, www.tessarin-software.de"),
        QT_TRANSLATE_NOOP("QObject", "Seite ${page.cur}/${page.count}"),
        QT_TRANSLATE_NOOP("QObject", " ..."),
        QT_TRANSLATE_NOOP("QObject", " - "),
        QT_TRANSLATE_NOOP("QObject", "Mangel"),
        QT_TRANSLATE_NOOP("QObject", "Firma: "),
        QT_TRANSLATE_NOOP("QObject", "Raum: "),
        QT_TRANSLATE_NOOP("QObject", "Status: "),
        QT_TRANSLATE_NOOP("QObject", "Priorität: "),
        QT_TRANSLATE_NOOP("QObject", "Frist: "),
        QT_TRANSLATE_NOOP("QObject", "1. Nachfrist: "),
        QT_TRANSLATE_NOOP("QObject", "2. Nachfrist: "),
        QT_TRANSLATE_NOOP("QObject", "Foto %1 von %2 zu Mangel %3:"),
        QT_TRANSLATE_NOOP("QObject", "Datum: %1"),
        QT_TRANSLATE_NOOP("QObject", "Fototitel: "),
        QT_TRANSLATE_NOOP("QObject", "Firma: "),
        QT_TRANSLATE_NOOP("QObject", "Mängelliste"),
        QT_TRANSLATE_NOOP("QObject", "Mängelliste - Anhang Fotos"),
        QT_TRANSLATE_NOOP("QObject", "Mängelliste - Anhang Pläne"),
        QT_TRANSLATE_NOOP("QObject", "Plan: "),
        QT_TRANSLATE_NOOP("QObject", "Index: "),
        QT_TRANSLATE_NOOP("QObject", "Datum: "),
        QT_TRANSLATE_NOOP("QObject", "Beseitigungsanweisung: "),
        QT_TRANSLATE_NOOP("QObject", "Typ: "),
        QT_TRANSLATE_NOOP("QObject", "Erfasst von: "),
        QT_TRANSLATE_NOOP("QObject", "Erfasst am: "),
        QT_TRANSLATE_NOOP("QObject", "Raumbuch-Nr: "),
        QT_TRANSLATE_NOOP("QObject", "Index "),
        QT_TRANSLATE_NOOP("QObject", "Beschreibung: "),
    };
    TextList.clear();
    for (const char* text : texts)
        TextList.append(QCoreApplication::translate("QObject", text));
}
