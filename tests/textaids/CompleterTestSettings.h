#ifndef COMPLETERTESTSETTINGS_H
#define COMPLETERTESTSETTINGS_H

// Writing and reading completer fields in the settings exactly as they are
// stored, blank elements and missing keys included, so that a test can tell
// an untouched field from a rewritten one.

#include "project/RVLCompleterDefaults.h"
#include "textaids/RVLCompleter.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QTest>
#include <QVariant>

namespace CompleterTestSettings {

// Empties the settings and stores German as the chosen interface language,
// the language the tests run in.
inline void reset()
{
    QSettings settings;
    settings.clear();
    settings.setValue("Language", 42);
}

// Sessions in one language whose "Language" setting names another, as the
// language dialog leaves it until the restart, each with the completer
// group of the language the session runs in.
inline void addLanguageInForceRows()
{
    QTest::addColumn<QLocale>("inForce");
    QTest::addColumn<QVariant>("chosen"); // the "Language" setting; none when invalid
    QTest::addColumn<QString>("group");
    QTest::newRow("German, Spanish chosen")
        << QLocale(QLocale::German, QLocale::Germany) << QVariant(111) << "Completer_42";
    QTest::newRow("Spanish, English chosen")
        << QLocale(QLocale::Spanish, QLocale::Spain) << QVariant(31) << "Completer_111";
    QTest::newRow("English, German chosen")
        << QLocale(QLocale::English, QLocale::UnitedKingdom) << QVariant(42) << "Completer_31";
    QTest::newRow("English, nothing chosen")
        << QLocale(QLocale::English, QLocale::UnitedStates) << QVariant() << "Completer_31";
}

// Empties the settings and stores the language chosen for the next start.
inline void chooseLanguage(const QVariant& chosen)
{
    QSettings settings;
    settings.clear();
    if (chosen.isValid())
        settings.setValue("Language", chosen);
}

// The completer groups of every language the settings hold.
inline QStringList languageGroups()
{
    return QSettings().childGroups().filter(QRegularExpression("^Completer_"));
}

inline QString fieldGroup(const QString& table, const QString& column)
{
    return RVLCompleterDefaults::languageGroup() + "/" + table + "/" + column;
}

// An invalid "enabled" leaves the key out, an invalid "values" the array.
inline void storeField(const QString& table, const QString& column, const QVariant& enabled,
                       const QVariant& values)
{
    QSettings settings;
    settings.beginGroup(fieldGroup(table, column));
    if (enabled.isValid())
        settings.setValue("Enabled", enabled);
    if (values.isValid()) {
        const QStringList list = values.toStringList();
        settings.beginWriteArray("Values", list.size());
        for (int i = 0; i < list.size(); ++i) {
            settings.setArrayIndex(i);
            settings.setValue("Centry", list.at(i));
        }
        settings.endArray();
    }
}

// The raw array, blank elements included; invalid when there is none.
inline QVariant storedValues(const QString& table, const QString& column)
{
    QSettings settings;
    settings.beginGroup(fieldGroup(table, column));
    if (!settings.childGroups().contains("Values"))
        return QVariant();
    QStringList list;
    const int count = settings.beginReadArray("Values");
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        list.append(settings.value("Centry").toString());
    }
    settings.endArray();
    return list;
}

inline QVariant storedKey(const QString& table, const QString& column, const QString& key)
{
    return QSettings().value(fieldGroup(table, column) + "/" + key);
}

} // namespace CompleterTestSettings

#endif // COMPLETERTESTSETTINGS_H
