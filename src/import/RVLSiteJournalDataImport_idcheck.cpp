// The ids of a journal checked before anything is taken from it. The
// import pairs reports, defects and photos by their ids, finds a photo's
// picture by its id, and keeps the ids in the project, so an id that is no
// whole number, an id that two rows share or a defect whose report is
// missing would not stop it: it would take rows for 0, hang one defect's
// photos on another or lose them, store one photo with another's picture,
// and an update would take defects still in the journal for gone. Such a
// file is refused like a damaged one.
//
// Each check is one statement that stops at the first bad row (the unique
// checks sort the ids of one table, which SQLite does on disk where memory
// runs short), so an open stays quick on a large journal. Only the rows the
// import reads are checked, under the filters of the journal models; a
// table whose ids all differ is passed on a first look at its ids alone.

#include "import/RVLSiteJournalDataImport.h"

#include "project/RVLShared.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <climits>

namespace {

enum ValueRule {
    // A positive int: the ids the project keeps (it uses -1 and 0 for rows
    // of its own).
    PositiveId,
    // An int; a reference that may name no row.
    Reference,
    // An int or NULL, both of which may mean none.
    OptionalReference,
    // An int of 0 or more.
    Count
};

struct ValueCheck {
    const char* table;
    const char* column;
    // The rows the import reads, as the journal models filter them.
    const char* rows;
    ValueRule rule;
};

const char* const CompanyRows = "category = '2' OR category = '-2'";
const char* const AllRows = "1";
const char* const DefectRows = "type = '4'";
const char* const PhotoRows = "type = '2'";

const QList<ValueCheck>& valueChecks()
{
    static const QList<ValueCheck> checks = {
        // A company under an id of 0 or below is passed over by the update,
        // which could not tell it from one made in the project.
        {"company", "id", CompanyRows, Reference},
        {"entry", "id", AllRows, PositiveId},
        {"entry_progress", "id", DefectRows, PositiveId},
        {"entry_progress", "entry_id", DefectRows, Reference},
        {"entry_progress", "company_id", DefectRows, OptionalReference},
        {"entry_progress", "image_cnt", DefectRows, Count},
        {"entry_photo", "id", PhotoRows, PositiveId},
        {"entry_photo", "relation_id", PhotoRows, Reference},
        {"entry_photo", "photo_image_id", PhotoRows, Reference},
    };
    return checks;
}

QString validCondition(const QString& column, ValueRule rule)
{
    const QString isInt = QString("typeof(%1) = 'integer'").arg(column);
    switch (rule) {
    case PositiveId:
        return QString("%1 AND %2 BETWEEN 1 AND %3").arg(isInt, column).arg(INT_MAX);
    case Count:
        return QString("%1 AND %2 BETWEEN 0 AND %3").arg(isInt, column).arg(INT_MAX);
    case Reference:
        return QString("%1 AND %2 BETWEEN %3 AND %4").arg(isInt, column).arg(INT_MIN).arg(INT_MAX);
    case OptionalReference:
        return QString("%1 IS NULL OR (%2 AND %1 BETWEEN %3 AND %4)").arg(column, isInt).arg(INT_MIN).arg(INT_MAX);
    }
    return QString("0");
}

// The value as the box shows it: short, and never a picture's bytes.
QString shownValue(const QString& type, const QVariant& value)
{
    if (type == "null")
        return RVLSiteJournalDataImport::tr("(leer)");
    if (type == "blob")
        return RVLSiteJournalDataImport::tr("(Binärdaten)");
    QString text = value.toString();
    if (text.size() > 40)
        text = text.left(40) + QChar(0x2026);
    return RVLSiteJournalDataImport::tr("„%1“").arg(text);
}

} // namespace

QString RVLSiteJournalDataImport::checkSiteJournalIds()
{
    QSqlQuery query(sjDatabase);
    const auto failed = [&query] { return RVLShared::sqlErrorText(query.lastError()); };

    for (const ValueCheck& check : valueChecks()) {
        // Text is cut in the statement, so a long value is never read whole.
        const QString sql =
            QString("SELECT rowid, typeof(%1), CASE typeof(%1) WHEN 'text' THEN substr(%1, 1, 41) WHEN 'blob' "
                    "THEN NULL ELSE %1 END FROM %2 WHERE (%3) AND NOT (%4) LIMIT 1")
                .arg(check.column, check.table, check.rows, validCondition(check.column, check.rule));
        if (!query.exec(sql))
            return failed();
        if (query.next())
            return tr("Die Datei ist fehlerhaft: in der Tabelle „%1“ hat die Spalte „%2“ in Zeile %3 den ungültigen "
                      "Wert %4.")
                .arg(check.table, check.column, query.value(0).toString(),
                     shownValue(query.value(1).toString(), query.value(2)));
    }

    // Every id the import pairs by stands for one row; a picture that
    // shares its id with another would be taken for it, so the pictures
    // the photos name are checked too.
    static const QList<QPair<const char*, const char*>> uniqueIds = {
        {"company", "(category = '2' OR category = '-2') AND id > 0"},
        {"entry", AllRows},
        {"entry_progress", DefectRows},
        {"entry_photo", PhotoRows},
        {"image", "id IN (SELECT photo_image_id FROM entry_photo WHERE type = '2')"}};
    for (const auto& table : uniqueIds) {
        // Where no two rows of the table share an id, no two rows the
        // import reads do. With an index on the ids (the companion keeps
        // one) this reads the index alone; the filter reads every row.
        if (!query.exec(QString("SELECT 1 FROM %1 GROUP BY id HAVING COUNT(*) > 1 LIMIT 1").arg(table.first)))
            return failed();
        if (!query.next())
            continue;
        if (!query.exec(QString("SELECT id, MIN(rowid) FROM %1 WHERE (%2) GROUP BY id HAVING COUNT(*) > 1 ORDER BY "
                                "MIN(rowid) LIMIT 1")
                            .arg(table.first, table.second)))
            return failed();
        if (!query.next())
            continue;
        const QVariant id = query.value(0);
        const QVariant first = query.value(1);
        QSqlQuery second(sjDatabase);
        second.prepare(QString("SELECT rowid FROM %1 WHERE (%2) AND id = :id AND rowid > :first ORDER BY rowid "
                               "LIMIT 1")
                           .arg(table.first, table.second));
        second.bindValue(":id", id);
        second.bindValue(":first", first);
        if (!second.exec())
            return RVLShared::sqlErrorText(second.lastError());
        const QString secondRow = second.next() ? second.value(0).toString() : QString("?");
        return tr("Die Datei ist fehlerhaft: in der Tabelle „%1“ haben die Zeilen %2 und %3 in der Spalte „id“ "
                  "denselben Wert %4.")
            .arg(table.first, first.toString(), secondRow, id.toString());
    }

    // Every defect belongs to a report of the file.
    if (!query.exec(QString("SELECT d.rowid, d.entry_id FROM entry_progress d LEFT JOIN entry e ON e.id = d.entry_id "
                            "WHERE (d.%1) AND e.id IS NULL LIMIT 1")
                        .arg(DefectRows)))
        return failed();
    if (query.next())
        return tr("Die Datei ist fehlerhaft: in der Tabelle „entry_progress“ nennt die Spalte „entry_id“ in Zeile "
                  "%1 den Bericht %2, den es in der Tabelle „entry“ nicht gibt.")
            .arg(query.value(0).toString(), query.value(1).toString());
    return QString();
}

bool RVLSiteJournalDataImport::sjIntValue(const QVariant& value, int& number, const QString& table,
                                          const QString& column)
{
    // toInt() takes a text or a real for some number and cuts a large one
    // off; an id read so would pair the wrong rows.
    bool ok = false;
    const qlonglong wide = value.toLongLong(&ok);
    const bool whole = value.type() == QVariant::LongLong || value.type() == QVariant::Int
                       || value.type() == QVariant::ULongLong || value.type() == QVariant::UInt;
    if (!value.isNull() && whole && ok && wide >= INT_MIN && wide <= INT_MAX) {
        number = int(wide);
        return true;
    }
    number = 0;
    failImport(tr("Die Duduvidorar-Datei ist fehlerhaft: in der Tabelle „%1“ ist der Wert „%2“ der Spalte „%3“ "
                  "keine ganze Zahl.")
                   .arg(table, value.toString().left(40), column));
    return false;
}
