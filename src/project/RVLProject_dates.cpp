/*
 * Converts dates to text and back in a numeric format picked from the default locale, which both
 * directions share through userDateFormat.
 */
#include "project/RVLProject.h"

#include <QDate>
#include <QLocale>

namespace {

QString userDateFormat()
{
    const QLocale locale;
    switch (locale.language()) {
    case QLocale::Spanish:
        return QStringLiteral("dd/MM/yyyy");
    case QLocale::English:
        // 4 March 2024 reads 03/04/2024 in the United States and 04/03/2024 for other English
        // locales.
        return locale.country() == QLocale::UnitedStates ? QStringLiteral("MM/dd/yyyy")
                                                          : QStringLiteral("dd/MM/yyyy");
    default:
        return QStringLiteral("dd.MM.yyyy");
    }
}

} // namespace

QString RVLProject::date2String(const QDate& date)
{
    // An invalid date becomes a null string, and string2Date turns empty text back into an invalid
    // date.
    if (!date.isValid())
        return QString();
    return QLocale().toString(date, userDateFormat());
}

QDate RVLProject::string2Date(const QString& text)
{
    if (text.isEmpty())
        return QDate();
    return QLocale().toDate(text, userDateFormat());
}
