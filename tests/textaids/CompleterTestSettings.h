#ifndef COMPLETERTESTSETTINGS_H
#define COMPLETERTESTSETTINGS_H

// Writing and reading completer fields in the settings exactly as they are
// stored, blank elements and missing keys included, so that a test can tell
// an untouched field from a rewritten one.

#include "textaids/RVLCompleter.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace CompleterTestSettings {

// Empties the settings and chooses German as interface language.
inline void reset()
{
    QSettings settings;
    settings.clear();
    settings.setValue("Language", 42);
}

inline QString fieldGroup(const QString& table, const QString& column)
{
    return RVLCompleter::languageGroup() + "/" + table + "/" + column;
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
