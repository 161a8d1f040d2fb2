/*
 * Creates the rows of the project's tables with their starting values. Most creators append a row
 * to a table model and hand back its row number, or -1 if the model does not exist, so callers
 * must check for a negative result. Functions that only build a column map are kept apart from
 * those that append it. Default statuses and bulk companies go past the models instead, straight
 * into the database by SQL, each inside one transaction that is rolled back when an insert fails.
 * Appending a defect or a plan entry also sets the global modifiedProject.
 */
#include "project/RVLProject.h"

#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLSqlTableModel.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <new>

namespace {

// The order is the id: entry 0 becomes status 1. The colours, the reduction rule and the loop up
// to 8 in initTableStatus all count on these eight entries in this order. The macro only marks the
// texts for the translation tools; the lookup happens in defaultStatusNames.
const char* const DefaultStatusNames[] = {
    QT_TRANSLATE_NOOP("DefaultStatus", "Offen, zu beseitigen"),
    QT_TRANSLATE_NOOP("DefaultStatus", "Offen, in Arbeit"),
    QT_TRANSLATE_NOOP("DefaultStatus", "Offen, unzureichend beseitigt"),
    QT_TRANSLATE_NOOP("DefaultStatus", "Offen, streitig"),
    QT_TRANSLATE_NOOP("DefaultStatus", "Erledigt, komplett beseitigt"),
    QT_TRANSLATE_NOOP("DefaultStatus", "Erledigt, teilweise beseitigt"),
    QT_TRANSLATE_NOOP("DefaultStatus", "Erledigt, bleibt"),
    QT_TRANSLATE_NOOP("DefaultStatus", "Erledigt, streitig abgelehnt"),
};

// Turns the id 0, meaning no reference, into a typed null that is stored as SQL NULL. Other values
// pass unchanged, -1 included.
QVariant intOrNull(int value)
{
    return value != 0 ? QVariant(value) : QVariant(QVariant::Int);
}

} // namespace

// Parallel to DefaultStatusNames, so the colour of a status is found at id - 1: status 5 has index
// 4, "#88ff00".
const QStringList& RVLProject::defaultStatusColors()
{
    static const QStringList colors{"#f3752c", "#cb2821", "#ac323b", "#75151e",
                                    "#88ff00", "#70b69e", "#0f8558", "#005d52"};
    return colors;
}

// Translates anew on each call, so the texts follow the language installed at that moment. What
// initTableStatus has written to the table stays in the language of that time.
QStringList RVLProject::defaultStatusNames()
{
    QStringList names;
    for (const char* name : DefaultStatusNames)
        names.append(QCoreApplication::translate("DefaultStatus", name));
    return names;
}

// Ids 1 to 5 yield 0, which includes 5, the first of the "done" statuses; 6, 7 and 8 yield 1.
int RVLProject::defaultStatusReductionOption(int id)
{
    // Only the three "done" statuses that leave something behind allow one.
    return id >= 6 ? 1 : 0;
}

// Fills the status table with the defaults unless it already has rows, so a project with its own
// statuses keeps them and a repeated call adds nothing. Returns true when rows were there or the
// defaults were committed.
bool RVLProject::initTableStatus()
{
    QSqlQuery count(_database);
    int rows = -1;
    if (count.exec("SELECT COUNT(*) as cnt FROM status") && count.next())
        rows = count.value(0).toInt();
    if (count.lastError().isValid())
        RVLMessage::databaseError(count.lastError());
    if (rows > 0)
        return true;

    // The first refusal ends the unit: one box, nothing half written.
    bool ok = beginTransaction();
    const QStringList names = defaultStatusNames();
    for (int id = 1; ok && id <= 8; ++id) {
        const int reductionOption = defaultStatusReductionOption(id);
        QSqlQuery insert(_database);
        // The marker %1 stands twice and arg() replaces both, so id and pos get the same number.
        // For id 6 the values read (6, :status, :color, :type, 1, 6). The texts are bound rather
        // than pasted in, so quotes in a translation do no harm to the statement.
        insert.prepare(QString("INSERT INTO status (id, status, color, type, reduction_option, pos) "
                               "VALUES (%1, :status, :color, :type, %2, %1)")
                           .arg(id)
                           .arg(reductionOption));
        insert.bindValue(":status", names.at(id - 1));
        insert.bindValue(":color", defaultStatusColors().at(id - 1));
        insert.bindValue(":type", 1);
        if (!insert.exec()) {
            ok = false;
            RVLMessage::databaseError(insert.lastError());
        }
    }
    QSqlQuery counter(_database);
    // Records 8, the highest id used by the loop, as the counter for the status table. It belongs
    // to the same transaction as the rows, so neither is kept without the other; changing the
    // number of defaults means changing this 8 as well.
    counter.prepare("INSERT INTO id_generator (id_table, id_counter) VALUES (:tablename, 8)");
    counter.bindValue(":tablename", "status");
    if (ok && !counter.exec()) {
        ok = false;
        RVLMessage::databaseError(counter.lastError());
    }
    if (!ok) {
        rollbackTransaction();
        return false;
    }
    return endTransaction();
}

// --- row creators ------------------------------------------------------------------

int RVLProject::appendCompany(QString type)
{
    if (!m_modelCompany)
        return -1;
    // Empty but not null: Qt binds a null QString as SQL NULL, while "" is stored as an empty
    // text.
    const QString empty("");
    return m_modelCompany->appendRow({{"type", type},
                                      {"firstname", empty},
                                      {"lastname", empty},
                                      {"company", empty},
                                      {"street", empty},
                                      {"plz", empty},
                                      {"city", empty},
                                      {"telephone", empty},
                                      {"telefax", empty},
                                      {"mobile", empty},
                                      {"email", empty},
                                      {"pos", m_modelCompany->maxPos() + 1},
                                      {"modified", 0},
                                      {"site_journal_id", -1},
                                      {"delete_on_import", 1}});
}

// Inserts count companies in one transaction, either all of them or none. The callback text(i,
// field) supplies the texts of company i, with field running from 0 to 10 in the column order of
// the statement: 0 is type, 1 firstname, up to 10 for email. A count of zero or less succeeds
// without touching the database. The rows do not pass through m_modelCompany here.
bool RVLProject::insertCompanies(int count, const std::function<QString(int, int)>& text, int firstPos,
                                 QSqlError& error)
{
    if (count <= 0)
        return true;
    beginTransaction();
    QSqlError idError;
    const int firstId = nextIds("company", count, &idError);
    if (idError.isValid()) {
        error = idError;
        rollbackTransaction();
        return false;
    }
    // The values appendCompany gives a new company, with the texts given.
    QSqlQuery insert(_database);
    // Thirteen placeholders: the id, the eleven texts and pos. The last three columns are fixed in
    // the statement and must stay equal to the values in appendCompany.
    bool ok = insert.prepare("INSERT INTO company (id, type, firstname, lastname, company, street, plz, city, "
                             "telephone, telefax, mobile, email, pos, modified, site_journal_id, delete_on_import) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, -1, 1)");
    const QString empty("");
    try {
        // The statement is prepared once and run for each row. Values are bound by position, so
        // the calls must keep the order of the placeholders. With firstId 40, firstPos 7 and count
        // 3, the rows get ids 40 to 42 and places 7 to 9.
        for (int i = 0; ok && i < count; ++i) {
            insert.addBindValue(firstId + i);
            for (int field = 0; field < 11; ++field) {
                const QString value = text(i, field);
                insert.addBindValue(value.isNull() ? empty : value);
            }
            insert.addBindValue(firstPos + i);
            ok = insert.exec();
        }
    } catch (const std::bad_alloc&) {
        // Memory ran out while the texts were made or bound: the rows so
        // far go, and the caller learns why.
        rollbackTransaction();
        // Thrown on only after the rollback, so the caller does not inherit an open transaction.
        throw;
    }
    if (!ok) {
        error = insert.lastError();
        rollbackTransaction();
        return false;
    }
    if (!endTransaction()) {
        error = lastTransactionError();
        return false;
    }
    return true;
}

namespace {

// The common starting point of defects made by hand and imported ones; a column added here reaches
// both. The company and plan references start as null, not 0. The number stays empty because it
// depends on the id, which appendDefectRow reads once the row exists. Status 1 is the first entry
// of the default statuses.
QHash<QString, QVariant> newDefectValues()
{
    const QString empty("");
    const QVariant noDate(QVariant::Date);
    return {{"description", empty},
            {"company_id", QVariant(QVariant::Int)},
            {"type", empty},
            {"user_id", empty},
            {"creation_date", QDate::currentDate()},
            {"number", empty},
            {"roomname", empty},
            {"roombook_number", empty},
            {"plan_info_id", QVariant(QVariant::Int)},
            {"image_cnt", 0},
            {"correction_instruction", empty},
            {"priority", empty},
            {"correction_date", noDate},
            {"deadline_1", noDate},
            {"deadline_2", noDate},
            {"deadline_3", noDate},
            {"status_id", 1},
            {"reduction", 0},
            {"site_journal_data_modified", 0},
            {"imported_report_id", -1},
            {"site_journal_id", -1},
            {"delete_on_import", 1}};
}

} // namespace

// Pads with zeros to at least four digits and never cuts: 7 becomes "0007" and 12345 stays
// "12345".
QString RVLProject::defectNumber(int id)
{
    return QString("%1").arg(id, 4, 10, QChar('0'));
}

// Appends the defect and gives it its number.
static int appendDefectRow(RVLSqlTableModel* model, const QHash<QString, QVariant>& values)
{
    if (!model)
        return -1;
    // The row has to come first: the number is made from the id, and that is read back from the
    // appended row. A failed append leaves the modified flag alone.
    const int row = model->appendRow(values);
    if (row < 0)
        return -1;
    modifiedProject = true;
    const int id = model->data(row, "id", Qt::EditRole).toInt();
    model->setData(row, "number", RVLProject::defectNumber(id), Qt::EditRole);
    return row;
}

int RVLProject::appendDefect()
{
    return appendDefectRow(m_modelDefect, newDefectValues());
}

// Starts from the values of a new defect and overwrites what the import knows. Everything else
// keeps its default, such as status 1, reduction 0 and the three empty deadlines. A companyId of 0
// is stored as null. The priority is set to the translated "Normal", whereas a defect made by hand
// starts with none.
QHash<QString, QVariant> RVLProject::importedDefectValues(const QString& description, int companyId,
                                                          const QString& userId, const QDate& creationDate,
                                                          const QString& roomName, const QString& roombookNumber,
                                                          const QDate& correctionDate, int importedReportId,
                                                          int siteJournalId)
{
    QHash<QString, QVariant> values = newDefectValues();
    values["description"] = description;
    values["company_id"] = intOrNull(companyId);
    values["user_id"] = userId;
    values["creation_date"] = creationDate;
    values["roomname"] = roomName;
    values["roombook_number"] = roombookNumber;
    values["correction_date"] = correctionDate;
    values["priority"] = tr("Normal");
    values["imported_report_id"] = importedReportId;
    values["site_journal_id"] = siteJournalId;
    return values;
}

int RVLProject::appendDefect(QString description, int companyId, QString userId, QDate creationDate,
                             QString roomName, QString roombookNumber, QDate correctionDate, int importedReportId,
                             int siteJournalId)
{
    return appendDefectRow(m_modelDefect,
                           importedDefectValues(description, companyId, userId, creationDate, roomName,
                                                roombookNumber, correctionDate, importedReportId, siteJournalId));
}

namespace {

// Plan entries and statuses go after the rows the model holds.
int nextPosByCount(RVLSqlTableModel* model)
{
    // The model reads its rows lazily, so rowCount() may fall short until all are fetched. With
    // 300 rows held, the new one gets place 301. The model is used unchecked, so callers test it
    // for null before they build their values.
    model->fetch_all();
    return model->rowCount() + 1;
}

} // namespace

int RVLProject::appendPlanInfo(int planId, QString planName, QString planIndex, QDate date)
{
    if (!m_modelPlanInfo)
        return -1;
    const int row = m_modelPlanInfo->appendRow({{"plan_id", planId},
                                                {"plan_name", planName},
                                                {"plan_index", planIndex},
                                                {"date", date},
                                                {"pos", nextPosByCount(m_modelPlanInfo)}});
    if (row >= 0)
        modifiedProject = true;
    return row;
}

// Appends a plan entry and submits it at once, returning the id of the entry rather than its row.
// On failure it undoes the whole step: the appended row is reverted, the plan planId is deleted
// too, and the modified flag gets back the value it had before appendPlanInfo set it.
int RVLProject::storeNewPlanInfo(int planId, const QString& planName, const QString& planIndex, const QDate& date,
                                 QSqlError& error)
{
    const bool wasModified = modifiedProject;
    const int row = appendPlanInfo(planId, planName, planIndex, date);
    if (row >= 0) {
        // Read before the submit, so that nothing relies on the row number afterwards.
        const int id = m_modelPlanInfo->data(row, "id", Qt::EditRole).toInt();
        if (m_modelPlanInfo->submitAll(true))
            return id;
    }
    // Taken before the clean-up below, which works on the same model. Without a model the error is
    // an empty QSqlError, so the caller has to go by the -1 and not by the error.
    error = m_modelPlanInfo ? m_modelPlanInfo->lastError() : QSqlError();
    if (row >= 0)
        m_modelPlanInfo->revertRow(row);
    deletePlan(planId);
    modifiedProject = wasModified;
    return -1;
}

// Chooses the place itself and leaves the rest to the overload with pos. If the photos held have
// places 1, 2 and 4, the new one gets 5; counting rows would give 4 a second time.
int RVLProject::appendImageInfo(int defectId, QDate date, QString caption, QString comment, int imageId,
                                int siteJournalId)
{
    if (!m_modelImageInfo)
        return -1;
    // After the largest place of the photos the model holds (the photo list
    // filters it to one defect), so that removals leave no place taken twice.
    return appendImageInfo(defectId, date, caption, comment, imageId, siteJournalId, m_modelImageInfo->maxPos() + 1);
}

// An imageId of 0 is stored as null, while defectId is written as given.
QHash<QString, QVariant> RVLProject::imageInfoValues(int defectId, const QDate& date, const QString& caption,
                                                     const QString& comment, int imageId, int siteJournalId, int pos)
{
    return {{"pos", pos},
            {"image_id", intOrNull(imageId)},
            {"caption", caption},
            {"comment", comment},
            {"date", date},
            {"defect_id", defectId},
            {"site_journal_id", siteJournalId},
            {"delete_on_import", 1},
            {"site_journal_data_modified", 0}};
}

// For callers that set the place themselves; pos is stored without a check for duplicates.
int RVLProject::appendImageInfo(int defectId, QDate date, QString caption, QString comment, int imageId,
                                int siteJournalId, int pos)
{
    if (!m_modelImageInfo)
        return -1;
    return m_modelImageInfo->appendRow(
        imageInfoValues(defectId, date, caption, comment, imageId, siteJournalId, pos));
}

// The place comes from the number of rows, not from the largest place as with companies and
// photos.
int RVLProject::appendStatus(QString status, QString color, int type, int reductionOption)
{
    if (!m_modelStatus)
        return -1;
    return m_modelStatus->appendRow({{"status", status},
                                     {"color", color},
                                     {"type", type},
                                     {"reduction_option", reductionOption},
                                     {"pos", nextPosByCount(m_modelStatus)}});
}

// Stores the values as given: planInfoId and defectId do not go through intOrNull, so a 0 would be
// stored as 0 and not as null.
int RVLProject::appendMarker(int type, double posX, double posY, double scaleFactor, double rotationAngle,
                             QString color1, QString color2, double linewidth, double transformPointX,
                             double transformPointY, int planInfoId, int defectId)
{
    if (!m_modelMarker)
        return -1;
    return m_modelMarker->appendRow({{"type", type},
                                     {"pos_x", posX},
                                     {"pos_y", posY},
                                     {"scale_factor", scaleFactor},
                                     {"rotation_angle", rotationAngle},
                                     {"color1", color1},
                                     {"color2", color2},
                                     {"linewidth", linewidth},
                                     {"transform_point_x", transformPointX},
                                     {"transform_point_y", transformPointY},
                                     {"plan_info_id", planInfoId},
                                     {"defect_id", defectId}});
}

int RVLProject::appendMarkerText(double posX, double posY, double scaleFactor, double rotationAngle,
                                 double transformPointX, double transformPointY, QString text, QString color,
                                 int textProperties, QString fontFamily, int fontSize, int planInfoId, int defectId)
{
    if (!m_modelMarkerText)
        return -1;
    return m_modelMarkerText->appendRow({{"pos_x", posX},
                                         {"pos_y", posY},
                                         {"scale_factor", scaleFactor},
                                         {"rotation_angle", rotationAngle},
                                         {"transform_point_x", transformPointX},
                                         {"transform_point_y", transformPointY},
                                         {"text", text},
                                         {"color", color},
                                         {"text_properties", textProperties},
                                         {"font_family", fontFamily},
                                         {"font_size", fontSize},
                                         {"plan_info_id", planInfoId},
                                         {"defect_id", defectId}});
}

// --- import bookkeeping ----------------------------------------------------------------

namespace {

// Covers the null check for the import tables in one place: a missing model gives -1, just like
// the creators above that test it themselves.
int appendTo(RVLSqlTableModel* model, const QHash<QString, QVariant>& values)
{
    return model ? model->appendRow(values) : -1;
}

} // namespace

QHash<QString, QVariant> RVLProject::importedReportValues(int siteJournalId, const QString& number, int locked,
                                                          const QString& userId, const QDateTime& creationDate,
                                                          int exportedByApp, const QDateTime& importVersion)
{
    return {{"site_journal_id", siteJournalId},
            {"number", number},
            {"locked", locked},
            {"user_id", userId},
            {"creation_date", creationDate},
            {"exported_by_app", exportedByApp},
            {"import_version", importVersion},
            {"delete_on_import", 1}};
}

// The column values come from importedReportValues, so a change to the columns of an imported
// report belongs there.
int RVLProject::appendImportedReport(int siteJournalId, QString number, int locked, QString userId,
                                     QDateTime creationDate, int exportedByApp, QDateTime importVersion)
{
    return appendTo(m_modelImportedReport, importedReportValues(siteJournalId, number, locked, userId, creationDate,
                                                                exportedByApp, importVersion));
}

// The company id goes into the column ravelund_id.
int RVLProject::appendImportedClosedReportCompany(int siteJournalId, int companyId)
{
    return appendTo(m_modelImportedClosedReportCompany,
                    {{"site_journal_id", siteJournalId}, {"ravelund_id", companyId}});
}

// Rows that record a deletion carry restore_on_import 1, where the creators for companies,
// defects, photos and imported reports set delete_on_import 1.
int RVLProject::appendDeletedDefect(int siteJournalId, QString number, int importedReportId)
{
    return appendTo(m_modelDeletedDefect, {{"site_journal_id", siteJournalId},
                                           {"number", number},
                                           {"imported_report_id", importedReportId},
                                           {"restore_on_import", 1}});
}

int RVLProject::appendDeletedImageInfo(int defectId, int siteJournalId)
{
    return appendTo(m_modelDeletedImageInfo,
                    {{"defect_id", defectId}, {"site_journal_id", siteJournalId}, {"restore_on_import", 1}});
}

int RVLProject::appendDeletedCompany(int siteJournalId)
{
    return appendTo(m_modelDeletedCompany, {{"site_journal_id", siteJournalId}, {"restore_on_import", 1}});
}
