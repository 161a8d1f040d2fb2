/*
 * Delivers the built-in completion texts and decides which field gets which list. A caller maps a
 * table and column to a kind with kind4Column() and passes that kind to values(), which translates
 * the matching array afresh on each call. languageGroup() stands apart and names the settings
 * group for the running language.
 */
#include "project/RVLCompleterDefaults.h"

#include "project/RVLLanguage.h"

#include <QCoreApplication>

namespace {

// Translated in the completer's context, where lupdate finds them by these
// markers.
const char* const Rooms[]
    = {QT_TRANSLATE_NOOP("RVLCompleter", "Büro"),        QT_TRANSLATE_NOOP("RVLCompleter", "Küche"),
       QT_TRANSLATE_NOOP("RVLCompleter", "WC"),          QT_TRANSLATE_NOOP("RVLCompleter", "Flur"),
       QT_TRANSLATE_NOOP("RVLCompleter", "Treppenhaus"), QT_TRANSLATE_NOOP("RVLCompleter", "Zimmer")};
const char* const RoombookNumbers[]
    = {QT_TRANSLATE_NOOP("RVLCompleter", "UG-001"), QT_TRANSLATE_NOOP("RVLCompleter", "EG-001"),
       QT_TRANSLATE_NOOP("RVLCompleter", "OG-001"), QT_TRANSLATE_NOOP("RVLCompleter", "DG-001")};
const char* const DefectTypes[]
    = {QT_TRANSLATE_NOOP("RVLCompleter", "Mangel vor Abnahme (§ 4 Nr. 7 VOB/B)"),
       QT_TRANSLATE_NOOP("RVLCompleter", "Gewährleistungsmangel (§ 13 Abs. 5 Nr. 1 VOB/B)"),
       QT_TRANSLATE_NOOP("RVLCompleter", "Mangelfolgeschaden"), QT_TRANSLATE_NOOP("RVLCompleter", "Mangel im Bestand")};
const char* const Priorities[]
    = {QT_TRANSLATE_NOOP("RVLCompleter", "Hoch"), QT_TRANSLATE_NOOP("RVLCompleter", "Normal"),
       QT_TRANSLATE_NOOP("RVLCompleter", "Niedrig")};

// N is deduced from the array passed in, so a list can grow or shrink without a count to maintain.
// The order of the array is kept.
template <std::size_t N>
QStringList translated(const char* const (&texts)[N])
{
    QStringList list;
    for (const char* text : texts)
        list.append(QCoreApplication::translate("RVLCompleter", text));
    return list;
}

} // namespace

QStringList RVLCompleterDefaults::values(int kind)
{
    switch (kind) {
    case KIND_ROOMS:
        return translated(Rooms);
    case KIND_ROOMBOOK_NUMBERS:
        return translated(RoombookNumbers);
    case KIND_DEFECT_TYPES:
        return translated(DefectTypes);
    case KIND_PRIORITIES:
        return translated(Priorities);
    default:
        return {};
    }
}

int RVLCompleterDefaults::kind4Column(int tableId, int columnId)
{
    // Column numbers have a meaning only within their table, so this test comes first. Table 2
    // with column 7 gives KIND_ROOMS and thus six room names; column 7 of another table gives
    // KIND_NONE, for which values() returns an empty list.
    if (tableId != 2)
        return KIND_NONE;
    switch (columnId) {
    case 4:
        return KIND_DEFECT_TYPES;
    case 7:
        return KIND_ROOMS;
    case 8:
        return KIND_ROOMBOOK_NUMBERS;
    case 12:
        return KIND_PRIORITIES;
    default:
        return KIND_NONE;
    }
}

QString RVLCompleterDefaults::languageGroup()
{
    // The number becomes part of a stored key, so renumbering the languages would separate users
    // from the lists saved under the old group.
    return QString("Completer_%1").arg(int(RVLLanguage::inForce()));
}
