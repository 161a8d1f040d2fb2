#include "project/RVLCompleterDefaults.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("RVLCompleter", text);
}

} // namespace

QStringList RVLCompleterDefaults::values(int kind)
{
    switch (kind) {
    case KIND_ROOMS:
        return {tr("Büro"), tr("Küche"), tr("WC"), tr("Flur"), tr("Treppenhaus"), tr("Zimmer")};
    case KIND_ROOMBOOK_NUMBERS:
        return {tr("UG-001"), tr("EG-001"), tr("OG-001"), tr("DG-001")};
    case KIND_DEFECT_TYPES:
        return {tr("Mangel vor Abnahme (§ 4 Nr. 7 VOB/B)"), tr("Gewährleistungsmangel (§ 13 Abs. 5 Nr. 1 VOB/B)"),
                tr("Mangelfolgeschaden"), tr("Mangel im Bestand")};
    case KIND_PRIORITIES:
        return {tr("Hoch"), tr("Normal"), tr("Niedrig")};
    default:
        return {};
    }
}

int RVLCompleterDefaults::kind4Column(int tableId, int columnId)
{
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
