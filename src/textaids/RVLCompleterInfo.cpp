/*
 * Fills one field's record from the constructor arguments; the changed flag and the entry model
 * keep their defaults.
 */
#include "textaids/RVLCompleterInfo.h"

RVLCompleterInfo::RVLCompleterInfo(const QString& table, const QString& column, bool enabled, bool simple,
                                   const QStringList& values, QObject* parent)
    : QObject(parent)
    , table(table)
    , column(column)
    , enabled(enabled)
    , simple(simple)
    , values(values)
{
}
