/*
 * Builds SQLite journals for tests, either from a description held in memory or from a few size
 * figures, and edits such descriptions and files afterwards. A description is filled, changed
 * through its own methods and handed to writeJournal, which walks it from reports down to photos
 * and turns each record into a map of column names to values. JournalWriter stores these maps; one
 * table list drives both its CREATE and its INSERT statements, so the two agree. The large journal
 * takes the same way but generates its rows while writing. Failures travel upwards as text, with
 * an empty text meaning success. Default pictures depend only on a seed and a size, so a test can
 * produce the same picture again.
 */
#include "RVLJournalFixture.h"

#include "project/RVLFileOps.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace RVLTest {

namespace {

// One column of a CREATE TABLE statement; type is pasted into the SQL as it stands, so it may
// carry constraints such as NOT NULL UNIQUE.
struct Column {
    const char* name;
    const char* type;
};

struct Table {
    const char* name;
    QVector<Column> columns;
};

// The tables and columns the import reads, as the companion program keeps
// them.
const QVector<Table>& journalTables()
{
    // A column added here is created and gets a placeholder in the INSERT at once, so the function
    // that builds the values of that table has to supply it too. No foreign keys are declared,
    // which lets a description hold references that lead nowhere.
    static const QVector<Table> tables = {
        {"company",
         {{"id", "INTEGER NOT NULL UNIQUE"}, {"category", "INTEGER"}, {"type", "TEXT"}, {"firstname", "TEXT"},
          {"lastname", "TEXT"}, {"company", "TEXT"}, {"street", "TEXT"}, {"plz", "TEXT"}, {"city", "TEXT"},
          {"telephone", "TEXT"}, {"telefax", "TEXT"}, {"mobile", "TEXT"}, {"email", "TEXT"}, {"pos", "INTEGER"}}},
        {"entry",
         {{"id", "INTEGER NOT NULL UNIQUE"}, {"number", "TEXT"}, {"locked", "INTEGER"}, {"user_id", "TEXT"},
          {"creation_date", "TEXT"}, {"exported_by_app", "INTEGER"}, {"import_version", "TEXT"},
          {"inspection_date", "TEXT"}}},
        {"entry_progress",
         {{"id", "INTEGER NOT NULL UNIQUE"}, {"entry_id", "INTEGER"}, {"type", "INTEGER"}, {"description", "TEXT"},
          {"company_id", "INTEGER"}, {"roomname", "TEXT"}, {"roombook_number", "TEXT"}, {"date", "TEXT"},
          {"image_cnt", "INTEGER"}}},
        {"entry_photo",
         {{"id", "INTEGER NOT NULL UNIQUE"}, {"relation_id", "INTEGER"}, {"type", "INTEGER"}, {"caption", "TEXT"},
          {"date", "TEXT"}, {"photo_image_id", "INTEGER"}}},
        {"image",
         {{"id", "INTEGER NOT NULL UNIQUE"}, {"image", "BLOB"}, {"image_ct", "TEXT"}, {"image_width", "INTEGER"},
          {"image_height", "INTEGER"}, {"thumbnail", "BLOB"}, {"thumbnail_ct", "TEXT"},
          {"thumbnail_width", "INTEGER"}, {"thumbnail_height", "INTEGER"}}},
        {"meta", {{"key", "TEXT"}, {"value", "TEXT"}}},
        {"id_generator", {{"id_table", "TEXT"}, {"id_counter", "INTEGER"}}},
    };
    return tables;
}

// An invalid date becomes a null string variant, which is bound as SQL NULL rather than as an
// empty text. A valid one is stored like 2024-03-04.
QVariant dateValue(const QDate& date)
{
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant(QVariant::String);
}

// Whole seconds without a time zone, for example 2024-03-04T18:00:00; an invalid value becomes
// NULL as in dateValue.
QVariant dateTimeValue(const QDateTime& dateTime)
{
    return dateTime.isValid() ? QVariant(dateTime.toString("yyyy-MM-ddTHH:mm:ss")) : QVariant(QVariant::String);
}

// A JPEG comment segment right after the start marker: the picture stays
// the same, its bytes become unique.
QByteArray withComment(const QByteArray& jpeg, const QByteArray& comment)
{
    // The segment length counts its own two bytes but not the marker. For "picture 5" (9 bytes) it
    // is 11, stored high byte first as 00 0B, and the picture grows by 13 bytes. The field has 16
    // bits, so a comment may have at most 65533 bytes.
    const int length = comment.size() + 2;
    // The explicit length 2 takes the two marker bytes alone, without the terminating zero of the
    // literal.
    QByteArray segment("\xFF\xFE", 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(comment);
    // The first two bytes are the start marker, which has to stay in front; everything behind it
    // moves back unchanged.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// Encodes in memory. When the encoder writes nothing the result is empty, which callers that
// divide by its size have to allow for.
QByteArray encodeJpeg(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return bytes;
}

// The size the picture's header gives; a picture that is meant to be
// broken or huge is not decoded for it.
QSize jpegSize(const QByteArray& bytes)
{
    // The reader fetches the size from the buffer without decoding the pixels. Bytes it cannot
    // make sense of give an invalid size, that is -1 by -1, and those numbers then go into the row
    // unless the description sets others.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).size();
}

// Writes rows through one prepared INSERT per table, leaving out what the
// description leaves out.
class JournalWriter
{
public:
    // leaveOut holds table names and "table.column" names: "image" drops the whole table,
    // "image.thumbnail" only that column.
    JournalWriter(QSqlDatabase db, const QSet<QString>& leaveOut)
        : m_db(db)
        , m_leaveOut(leaveOut)
    {
    }

    // Stops at the first statement that fails, with the reason in error. It has to run before the
    // first insert, as the statements are prepared against these tables.
    bool createTables()
    {
        for (const Table& table : journalTables()) {
            if (m_leaveOut.contains(table.name))
                continue;
            QStringList columns;
            for (const Column& column : table.columns) {
                if (!leftOut(table.name, column.name))
                    columns.append(QString("%1 %2").arg(column.name, column.type));
            }
            if (!exec(QString("CREATE TABLE %1 (%2)").arg(table.name, columns.join(", "))))
                return false;
        }
        return true;
    }

    // The keys of values must be column names from journalTables. The prepared statement is reused
    // from row to row and nothing is reset in between, so values should name every column of the
    // table, with a null variant for NULL.
    bool insert(const QString& table, const QHash<QString, QVariant>& values)
    {
        // A row for a table that was left out counts as written, so the code that walks the
        // description needs no special cases.
        if (m_leaveOut.contains(table))
            return true;
        QSqlQuery& query = statement(table);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            // A column that was left out has no placeholder in the statement, so its value is
            // skipped instead of being bound.
            if (!leftOut(table, it.key()))
                query.bindValue(':' + it.key(), it.value());
        }
        if (!query.exec())
            return fail(query.lastError().text());
        return true;
    }

    // For statements without values; the SQL is added to the error text because the database's own
    // message may not show which statement failed.
    bool exec(const QString& sql)
    {
        QSqlQuery query(m_db);
        if (!query.exec(sql))
            return fail(query.lastError().text() + " in " + sql);
        return true;
    }

    // The text of the last failure, empty as long as nothing failed; writeDatabase reads it once
    // the chain of calls has stopped.
    QString error;

private:
    bool leftOut(const QString& table, const QString& column) const
    {
        return m_leaveOut.contains(table + '.' + column);
    }

    // Prepares the INSERT of a table at its first use and keeps it for the following rows. The
    // reference points into m_statements, so it is used at once and not held across calls.
    QSqlQuery& statement(const QString& table)
    {
        auto it = m_statements.find(table);
        if (it != m_statements.end())
            return it.value();
        // Names are collected in the order of the table list and without the columns left out,
        // exactly as createTables does it, so the statement never names a column that was not
        // created.
        QStringList names;
        for (const Table& t : journalTables()) {
            if (table != t.name)
                continue;
            for (const Column& column : t.columns) {
                if (!leftOut(table, column.name))
                    names.append(column.name);
            }
        }
        QSqlQuery query(m_db);
        // The colon before %3 covers the first placeholder and the separator ", :" the others. For
        // meta this gives INSERT INTO meta (key, value) VALUES (:key, :value).
        query.prepare(QString("INSERT INTO %1 (%2) VALUES (:%3)").arg(table, names.join(", "), names.join(", :")));
        return m_statements.insert(table, query).value();
    }

    // Returns false so that a caller can record the reason and leave in one statement.
    bool fail(const QString& text)
    {
        error = text;
        return false;
    }

    QSqlDatabase m_db;
    QSet<QString> m_leaveOut;
    // One prepared statement per table name. They belong to the connection, so the writer has to
    // be gone before that connection is closed and removed.
    QHash<QString, QSqlQuery> m_statements;
};

QHash<QString, QVariant> companyValues(const JournalCompany& c)
{
    return {{"id", c.id},           {"category", c.category},   {"type", c.type},   {"firstname", c.firstname},
            {"lastname", c.lastname}, {"company", c.company},   {"street", c.street}, {"plz", c.plz},
            {"city", c.city},       {"telephone", c.telephone}, {"telefax", c.telefax}, {"mobile", c.mobile},
            {"email", c.email},     {"pos", c.pos}};
}

QHash<QString, QVariant> reportValues(const JournalReport& r)
{
    return {{"id", r.id},
            {"number", r.number},
            {"locked", r.locked},
            {"user_id", r.userId},
            {"creation_date", dateTimeValue(r.creationDate)},
            {"exported_by_app", r.exportedByApp},
            {"import_version", dateTimeValue(r.importVersion)},
            {"inspection_date", dateValue(r.inspectionDate)}};
}

// The report's id comes in as a parameter because a defect does not hold it; its place in the
// description's tree gives the relation.
QHash<QString, QVariant> defectValues(const JournalDefect& d, const QVariant& reportId)
{
    // A negative imageCnt means that the number of photos listed is stored. Zero or more is stored
    // as given, even where it disagrees with the photo rows.
    return {{"id", d.id},
            {"entry_id", reportId},
            {"type", d.type},
            {"description", d.description},
            {"company_id", d.companyId},
            {"roomname", d.roomname},
            {"roombook_number", d.roombookNumber},
            {"date", dateValue(d.date)},
            {"image_cnt", d.imageCnt >= 0 ? d.imageCnt : d.photos.size()}};
}

QHash<QString, QVariant> imageValues(int id, const QByteArray& image, const QString& imageCt, QSize imageSize,
                                     const QByteArray& thumbnail, const QString& thumbnailCt, QSize thumbnailSize)
{
    return {{"id", id},
            {"image", image},
            {"image_ct", imageCt},
            {"image_width", imageSize.width()},
            {"image_height", imageSize.height()},
            {"thumbnail", thumbnail},
            {"thumbnail_ct", thumbnailCt},
            {"thumbnail_width", thumbnailSize.width()},
            {"thumbnail_height", thumbnailSize.height()}};
}

// Writes the two rows of a photo: entry_photo refers to its defect through relation_id and to the
// image row through photo_image_id. The image id is passed separately because it may differ from
// the photo's own.
bool writePhoto(JournalWriter& writer, const JournalPhoto& photo, int defectId, int imageId)
{
    // The defaults depend on the photo's id: photo 101 gets the picture of seed 101 and the
    // thumbnail of seed 1101. An empty image is always replaced, whereas a thumbnail is replaced
    // only when it is null, so an empty but not null array is stored as an empty thumbnail.
    const QByteArray image = photo.image.isEmpty() ? journalPicture(photo.id, QSize(64, 48)) : photo.image;
    const QByteArray thumbnail =
        photo.thumbnail.isNull() ? journalPicture(1000 + photo.id, QSize(16, 12)) : photo.thumbnail;
    QSize imageSize = jpegSize(image);
    // The width alone decides: from 0 upwards, width and height are both taken from the
    // description, even against the picture's header. A negative width keeps what the header says.
    if (photo.imageWidth >= 0)
        imageSize = QSize(photo.imageWidth, photo.imageHeight);
    QSize thumbnailSize = jpegSize(thumbnail);
    if (photo.thumbnailWidth >= 0)
        thumbnailSize = QSize(photo.thumbnailWidth, photo.thumbnailHeight);
    return writer.insert("entry_photo", {{"id", photo.id},
                                         {"relation_id", defectId},
                                         {"type", photo.type},
                                         {"caption", photo.caption},
                                         {"date", dateValue(photo.date)},
                                         {"photo_image_id", imageId}})
        && writer.insert("image", imageValues(imageId, image, photo.imageCt, imageSize, thumbnail,
                                              photo.thumbnailCt, thumbnailSize));
}

// A null value writes no row at all and counts as success; an empty string that is not null does
// get its row.
bool writeMeta(JournalWriter& writer, const QString& key, const QString& value)
{
    return value.isNull() || writer.insert("meta", {{"key", key}, {"value", value}});
}

bool writeRows(JournalWriter& writer, const JournalDescription& journal)
{
    for (const JournalCompany& company : journal.companies) {
        if (!writer.insert("company", companyValues(company)))
            return false;
    }
    // Feeds the default of the id counter below. Report ids are variants, and one that does not
    // convert to a number counts as 0.
    int largestReportId = 0;
    for (const JournalReport& report : journal.reports) {
        if (!writer.insert("entry", reportValues(report)))
            return false;
        largestReportId = std::max(largestReportId, report.id.toInt());
        for (const JournalDefect& defect : report.defects) {
            if (!writer.insert("entry_progress", defectValues(defect, report.id)))
                return false;
            for (const JournalPhoto& photo : defect.photos) {
                // An imageId of 0 or less means that the image row shares the photo's id.
                if (!writePhoto(writer, photo, defect.id, photo.imageId > 0 ? photo.imageId : photo.id))
                    return false;
            }
        }
    }
    if (!writeMeta(writer, "exportedTo", journal.exportedTo)
        || !writeMeta(writer, "exportedFrom", journal.exportedFrom))
        return false;
    // -2 leaves the id_generator table without a row. A counter of 0 or more is stored as it is,
    // and other negative values stand for the largest report id: 3 for the reports 2, 1 and 3.
    if (journal.entryCounter == -2)
        return true;
    const int counter = journal.entryCounter >= 0 ? journal.entryCounter : largestReportId;
    return writer.insert("id_generator", {{"id_table", "entry"}, {"id_counter", counter}});
}

// Opens the file at path under a connection of its own, runs work on it
// (the reason of a failure, or empty) and removes the connection again.
template <typename Work>
bool onDatabase(const QString& path, QString* error, Work work)
{
    // Counts up with each call, so a connection name is not reused within the process.
    static int serial = 0;
    const QString name = QString("JOURNALFIXTURE%1").arg(++serial);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        // SQLite creates a missing file on opening, so a wrong path may show up only at the first
        // statement, as a missing table.
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            // work must release its queries before it returns, since the connection is closed
            // right after it.
            failure = work(db);
            db.close();
        }
    }
    // Qt wants no copy of the connection in use when it is removed, which is why db lives in the
    // inner block and has ended here.
    QSqlDatabase::removeDatabase(name);
    if (error)
        *error = failure;
    return failure.isEmpty();
}

// Opens a fresh file at path, runs fill inside one transaction and removes
// the connection again.
template <typename Fill>
bool writeDatabase(const QString& path, const QSet<QString>& leaveOut, QString* error, Fill fill)
{
    // A rollback journal left beside an earlier file could be played back by SQLite into the new
    // one, so both are removed.
    QFile::remove(path);
    QFile::remove(path + "-journal");
    return onDatabase(path, error, [&](QSqlDatabase& db) {
        // The writer is local to this function, so its prepared statements end before onDatabase
        // closes the connection.
        JournalWriter writer(db, leaveOut);
        // The tables are created outside the transaction and the rows inside a single one, which
        // spares a commit per row. If a row fails, COMMIT is not reached: closing the connection
        // discards the rows, and the file stays behind with empty tables.
        const bool ok = writer.createTables() && writer.exec("BEGIN") && fill(writer) && writer.exec("COMMIT");
        // An empty text would count as success, so a failure without a reason of its own still
        // gets one.
        return ok ? QString() : writer.error.isEmpty() ? QString("write failed") : writer.error;
    });
}

} // namespace

// --- the description --------------------------------------------------------------

JournalReport* JournalDescription::report(int id)
{
    for (JournalReport& report : reports) {
        if (report.id == QVariant(id))
            return &report;
    }
    return nullptr;
}

JournalDefect* JournalDescription::defect(int id)
{
    for (JournalReport& report : reports) {
        for (JournalDefect& defect : report.defects) {
            if (defect.id == id)
                return &defect;
        }
    }
    return nullptr;
}

JournalPhoto* JournalDescription::photo(int id)
{
    for (JournalReport& report : reports) {
        for (JournalDefect& defect : report.defects) {
            for (JournalPhoto& photo : defect.photos) {
                if (photo.id == id)
                    return &photo;
            }
        }
    }
    return nullptr;
}

JournalCompany* JournalDescription::company(int id)
{
    for (JournalCompany& company : companies) {
        if (company.id == id)
            return &company;
    }
    return nullptr;
}

// Removes the first defect with this id and, as it holds them, its photos. It returns right after
// the removal, because the positions behind it have shifted.
bool JournalDescription::removeDefect(int id)
{
    for (JournalReport& report : reports) {
        for (int i = 0; i < report.defects.size(); ++i) {
            if (report.defects.at(i).id == id) {
                report.defects.removeAt(i);
                return true;
            }
        }
    }
    return false;
}

// Defects that name the company keep its id, so a journal written afterwards holds references to a
// company without a row.
bool JournalDescription::removeCompany(int id)
{
    for (int i = 0; i < companies.size(); ++i) {
        if (companies.at(i).id == id) {
            companies.removeAt(i);
            return true;
        }
    }
    return false;
}

// Looks at defects, not at reports, and gives 0 when there are none, so that the next free id is
// then 1.
int JournalDescription::maxEntryId() const
{
    int largest = 0;
    for (const JournalReport& report : reports) {
        for (const JournalDefect& defect : report.defects)
            largest = std::max(largest, defect.id);
    }
    return largest;
}

int JournalDescription::maxPhotoId() const
{
    int largest = 0;
    for (const JournalReport& report : reports) {
        for (const JournalDefect& defect : report.defects) {
            // Image ids count as well, because new photo and image ids are taken from one shared
            // sequence in reexportReport.
            for (const JournalPhoto& photo : defect.photos)
                largest = std::max({largest, photo.id, photo.imageId});
        }
    }
    return largest;
}

// The report keeps its id while its defects, photos and images get new ones. In the sample, report
// 1 turns its defects 11 to 14 into 32 to 35, as 31 is the largest id, and photo 101 becomes photo
// 105 with image 106. False, with nothing changed, when there is no such report.
bool JournalDescription::reexportReport(int reportId, const QDateTime& importVersion)
{
    JournalReport* exported = report(reportId);
    if (!exported)
        return false;
    // Both numbers are fixed before the first id changes and look at all reports, so a new id
    // cannot meet one that is still in use elsewhere.
    int nextEntry = maxEntryId() + 1;
    int nextPhoto = maxPhotoId() + 1;
    exported->importVersion = importVersion;
    for (JournalDefect& defect : exported->defects) {
        defect.id = nextEntry++;
        for (JournalPhoto& photo : defect.photos) {
            // Keep the pictures: the same bytes under new ids.
            if (photo.image.isEmpty())
                photo.image = journalPicture(photo.id, QSize(64, 48));
            if (photo.thumbnail.isNull())
                photo.thumbnail = journalPicture(1000 + photo.id, QSize(16, 12));
            // The pictures have to be pinned before this line: without that, writePhoto would
            // derive the default from the new id, and photo 105 would get seed 105 instead of 101.
            photo.id = nextPhoto++;
            photo.imageId = nextPhoto++;
        }
    }
    return true;
}

// Gives the photo a thumbnail that differs from the one it holds. False when there is no such
// photo.
bool JournalDescription::changeThumbnail(int photoId)
{
    JournalPhoto* changed = photo(photoId);
    if (!changed)
        return false;
    const QByteArray before = changed->thumbnail;
    // For photo 101 the first call takes seed 5101. A second call finds these bytes already in
    // place and moves on to 5102. Only the current thumbnail is compared, so a third call returns
    // to 5101.
    int seed = 5000 + photoId;
    do {
        changed->thumbnail = journalPicture(seed++, QSize(16, 12));
    } while (changed->thumbnail == before);
    return true;
}

// Three reports, five companies and a few deliberately uneven records. Tests can refer to the ids:
// defects 11 to 14 belong to report 1, 21 to report 2 and 31 to report 3, with photos 101 to 104
// under defects 11 and 21.
JournalDescription sampleJournal()
{
    JournalDescription journal;
    auto company = [](int id, int category, const QString& type, const QString& name, const QString& city) {
        JournalCompany c;
        c.id = id;
        c.category = category;
        c.type = type;
        c.company = name;
        c.lastname = "Ansprech " + QString::number(id);
        c.street = "Hauptstr. " + QString::number(id);
        c.plz = "1234" + QString::number(id);
        c.city = city;
        c.pos = id;
        return c;
    };
    journal.companies = {company(1, 2, "Maler", "Farbe GmbH", "Aachen"),
                         company(2, 2, "Elektro", "Strom KG", "Bonn"),
                         company(3, -2, "Dach", "Ziegel AG", "Celle"),
                         company(4, -2, "Fenster", "Glas OHG", "Dessau"),
                         company(5, 1, "Bauherr", "Privat", "Essen")};

    auto photo = [](int id, int type, const QString& caption, const QDate& date) {
        JournalPhoto p;
        p.id = id;
        p.type = type;
        p.caption = caption;
        p.date = date;
        return p;
    };
    auto defect = [](int id, int type, const QString& text, int companyId, const QString& room) {
        JournalDefect d;
        d.id = id;
        d.type = type;
        d.description = text;
        d.companyId = companyId;
        d.roomname = room;
        d.roombookNumber = "R-" + QString::number(id);
        // The date follows from the id: defect 11 gets 12 April 2024, defect 31 gets 2 May.
        d.date = QDate(2024, 4, 1).addDays(id);
        return d;
    };

    JournalReport locked;
    locked.id = 1;
    locked.number = "B-001";
    locked.locked = 1;
    locked.userId = "AB";
    locked.creationDate = QDateTime(QDate(2024, 3, 4), QTime(8, 0));
    locked.importVersion = QDateTime(QDate(2024, 3, 4), QTime(18, 0));
    locked.inspectionDate = QDate(2024, 3, 4);
    JournalDefect crack = defect(11, 4, "Riss in der Wand", 1, "Küche");
    crack.photos = {photo(101, 2, "Riss links", QDate(2024, 3, 4)), photo(102, 2, "Riss rechts", QDate(2024, 3, 4)),
                    photo(104, 1, "Übersicht", QDate(2024, 3, 4))};
    // Three photos are listed, two of them of type 2, and the stored count is 2; it is set because
    // the default would write 3.
    crack.imageCnt = 2;
    // Company id 0, as in defect 14, matches no company of the sample.
    locked.defects = {crack, defect(12, 4, "Ziegel lose", 3, "Dach"), defect(13, 3, "Besprechung", 2, ""),
                      defect(14, 4, "Fuge offen", 0, "Bad")};

    JournalReport open;
    open.id = 2;
    open.number = "B-002";
    open.userId = "CD";
    open.creationDate = QDateTime(QDate(2024, 3, 11), QTime(9, 30));
    open.importVersion = QDateTime(QDate(2024, 3, 11), QTime(17, 0));
    open.inspectionDate = QDate(2024, 3, 11);
    JournalDefect socket = defect(21, 4, "Steckdose fehlt", 2, "Flur");
    socket.photos = {photo(103, 2, "Flur", QDate(2024, 3, 11))};
    // Stored as 0 although the defect has a photo, so a reader that trusts the count and one that
    // looks for photo rows come to different results.
    socket.imageCnt = 0;
    open.defects = {socket};

    JournalReport empty;
    empty.id = 3;
    empty.number = "B-003";
    empty.userId = "AB";
    empty.creationDate = QDateTime(QDate(2024, 3, 18), QTime(10, 0));
    empty.importVersion = QDateTime(QDate(2024, 3, 18), QTime(16, 0));
    empty.inspectionDate = QDate(2024, 3, 18);
    empty.defects = {defect(31, 3, "Wetter: sonnig", 0, "")};

    // Not in the order of their inspection dates, which the report model sorts by.
    journal.reports = {open, locked, empty};
    return journal;
}

bool writeJournal(const QString& path, const JournalDescription& journal, QString* error)
{
    return writeDatabase(path, journal.leaveOut, error,
                         [&journal](JournalWriter& writer) { return writeRows(writer, journal); });
}

// Applies statements to an existing journal after lifting the constraints of its main tables.
// There is no surrounding transaction, so a statement that fails leaves the earlier ones in
// effect. All five tables must exist; one that was left out makes the call fail.
bool changeJournalLoosely(const QString& path, const QStringList& statements, QString* error)
{
    return onDatabase(path, error, [&statements](QSqlDatabase& db) {
        QSqlQuery query(db);
        QStringList sql;
        for (const char* table : {"company", "entry", "entry_progress", "entry_photo", "image"})
            sql << QString("CREATE TABLE loose AS SELECT * FROM %1").arg(table) << QString("DROP TABLE %1").arg(table)
                << QString("ALTER TABLE loose RENAME TO %1").arg(table);
        // The caller's statements come last, when the tables bear their old names again.
        sql << statements;
        for (const QString& statement : qAsConst(sql)) {
            if (!query.exec(statement))
                return statement + ": " + query.lastError().text();
        }
        return QString();
    });
}

// The same seed and size give the same picture, which is what lets callers leave pictures out of a
// description and still know them.
QByteArray journalPicture(int seed, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    // The hue step of 47 shares no factor with 360, so 360 seeds in a row have different hues;
    // after that the saturation moves by one within 160 to 255. Seeds 1 and 34561 share a colour,
    // and only the comment with the seed tells their bytes apart.
    image.fill(QColor::fromHsv((seed * 47) % 360, 160 + (seed / 360) % 96, 200));
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height() / 2, Qt::white);
    painter.end();
    return withComment(encodeJpeg(image, 80), "picture " + QByteArray::number(seed));
}

// Writes a journal of the asked dimensions without building a description first, so the rows need
// not be held in memory together.
bool writeLargeJournal(const QString& path, const LargeJournalSize& size, QString* error)
{
    // A few noisy pictures of about the asked size; every photo gets one of
    // them with a comment of its own.
    QRandomGenerator random(4711);
    QVector<QByteArray> bases;
    QVector<QSize> baseSizes;
    for (int i = 0; i < 8; ++i) {
        QSize pictureSize(640, 480);
        QByteArray bytes;
        for (int attempt = 0; attempt < 3; ++attempt) {
            QImage image(pictureSize, QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    // The diagonal gradient moves by 40 per picture, so the eight differ in more
                    // than noise. Random green values keep the JPEG from shrinking to a small
                    // file.
                    const int base = (x + y + 40 * i) % 256;
                    line[x] = qRgb(base, int(random.bounded(256)), (base * 3) % 256);
                }
            }
            bytes = encodeJpeg(image, 75);
            // The bytes grow roughly with the area, so each side is scaled by the square root of
            // the ratio: 400000 bytes for a wanted 100000 give 0.5, and 640 by 480 becomes 320 by
            // 240. The lower bound of 1 avoids a division by zero.
            const double scale = std::sqrt(double(size.photoBytes) / std::max(1, bytes.size()));
            // Within 5 percent per side is near enough; otherwise the third attempt is kept as it
            // comes out.
            if (std::abs(scale - 1.0) < 0.05)
                break;
            pictureSize = QSize(std::max(16, int(pictureSize.width() * scale)),
                                std::max(12, int(pictureSize.height() * scale)));
        }
        bases.append(bytes);
        // Read from the bytes, since pictureSize has already moved on to a further attempt when
        // the loop runs out.
        baseSizes.append(jpegSize(bytes));
    }

    const auto fill = [&](JournalWriter& writer) {
        for (int c = 1; c <= size.companies; ++c) {
            JournalCompany company;
            company.id = c;
            company.type = QString("Gewerk %1").arg(c);
            company.company = QString("Firma %1").arg(c);
            company.city = "Aachen";
            company.pos = c;
            if (!writer.insert("company", companyValues(company)))
                return false;
        }
        const QDate start(2023, 1, 2);
        int defectId = 0;
        int photoId = 0;
        for (int r = 1; r <= size.reports; ++r) {
            JournalReport report;
            report.id = r;
            report.number = QString("B-%1").arg(r, 4, 10, QChar('0'));
            // The first half is locked, rounded down: of five reports, 1 and 2.
            report.locked = r <= size.reports / 2 ? 1 : 0;
            report.userId = "AB";
            report.inspectionDate = start.addDays(r);
            report.creationDate = QDateTime(report.inspectionDate, QTime(8, 0));
            report.importVersion = QDateTime(report.inspectionDate, QTime(18, 0));
            if (!writer.insert("entry", reportValues(report)))
                return false;
            // The last defect id due by this report. Ten defects in three reports give 3, 6 and
            // 10, so the rounding loses none and the last report ends exactly at size.defects. The
            // product is formed in 64 bits so that large figures do not overflow.
            const int lastDefect = int(qint64(size.defects) * r / std::max(1, size.reports));
            while (defectId < lastDefect) {
                ++defectId;
                // Photos go to evenly spread defects.
                const bool withPhoto = qint64(defectId) * size.photos / size.defects
                                       > qint64(defectId - 1) * size.photos / size.defects;
                JournalDefect defect;
                defect.id = defectId;
                defect.description = QString("Mangel %1 im Bericht %2").arg(defectId).arg(r);
                // Goes round the companies: with four of them, defect 3 gets company 4 and defect
                // 4 gets company 1.
                defect.companyId = 1 + defectId % std::max(1, size.companies);
                defect.roomname = QString("Raum %1").arg(defectId % 50);
                defect.roombookNumber = QString("R-%1").arg(defectId);
                defect.date = report.inspectionDate.addDays(14);
                defect.imageCnt = withPhoto ? 1 : 0;
                if (!writer.insert("entry_progress", defectValues(defect, r)))
                    return false;
                if (!withPhoto)
                    continue;
                ++photoId;
                const int base = photoId % bases.size();
                // The number in the comment makes each picture's bytes unique although only eight
                // were encoded. The size in the header is untouched, so baseSizes still holds.
                const QByteArray image = withComment(bases.at(base), "photo " + QByteArray::number(photoId));
                const QByteArray thumbnail = journalPicture(photoId, QSize(160, 120));
                if (!writer.insert("entry_photo", {{"id", photoId},
                                                   {"relation_id", defectId},
                                                   {"type", 2},
                                                   {"caption", QString("Foto %1").arg(photoId)},
                                                   {"date", dateValue(report.inspectionDate)},
                                                   {"photo_image_id", photoId}})
                    || !writer.insert("image", imageValues(photoId, image, "image/jpeg", baseSizes.at(base), thumbnail,
                                                           "image/jpeg", QSize(160, 120))))
                    return false;
            }
        }
        return writer.insert("id_generator", {{"id_table", "entry"}, {"id_counter", size.reports}});
    };
    // Nothing is left out here, so the file has all tables; meta stays empty.
    return writeDatabase(path, QSet<QString>(), error, fill);
}

// The SHA-256 of the file's content, 32 bytes even for an empty file. An empty array means that
// the file could not be opened or read, so check for it before comparing: two failures would look
// equal.
QByteArray fileDigest(const QString& path)
{
    // A named pipe would block the read.
    QFile file;
    if (!RVLFileOps::openRegularFile(file, path))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result();
}

} // namespace RVLTest
