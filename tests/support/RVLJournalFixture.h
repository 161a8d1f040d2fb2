#ifndef RVLJOURNALFIXTURE_H
#define RVLJOURNALFIXTURE_H

// Site-journal files for tests, written with Qt SQL from a small
// description: companies, reports with their entries, photos with real
// small JPEG pictures and thumbnails, the meta rows naming the files before
// and after, and the id counter of the reports.
//
// A test describes a journal, writes it, changes the description the way
// the companion program changes its file between two imports (a report
// added, a defect changed or removed, a report exported anew with new ids,
// a thumbnail replaced) and writes it again over the same path. Columns that
// the import filters on (type, category, locked, entry_id, relation_id) are
// INTEGER, as the filters compare with quoted numbers; ids are INTEGER
// without being the row id, so that a test can store a malformed one.
//
// writeLargeJournal() streams the journal of the benchmarks straight into
// the file, since its pictures would not fit a description in memory.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace RVLTest {

struct JournalCompany {
    int id = 0;
    int category = 2;
    QString type;
    QString firstname;
    QString lastname;
    QString company;
    QString street;
    QString plz;
    QString city;
    QString telephone;
    QString telefax;
    QString mobile;
    QString email;
    int pos = 0;
};

struct JournalPhoto {
    int id = 0;
    int type = 2;
    QString caption;
    QDate date;
    // 0: the photo's own id.
    int imageId = 0;
    // Empty: a small JPEG made from the photo id; thumbnail: null for a
    // smaller one, empty (not null) for an empty one.
    QByteArray image;
    QByteArray thumbnail;
    // -1: the size of the picture written.
    int imageWidth = -1;
    int imageHeight = -1;
    int thumbnailWidth = -1;
    int thumbnailHeight = -1;
    QString imageCt = "image/jpeg";
    QString thumbnailCt = "image/jpeg";
};

struct JournalDefect {
    int id = 0;
    // 4: a defect; other entry types are never imported.
    int type = 4;
    QString description;
    int companyId = 0;
    QString roomname;
    QString roombookNumber;
    QDate date;
    // -1: the number of photos.
    int imageCnt = -1;
    QList<JournalPhoto> photos;
};

struct JournalReport {
    // An int normally; a text stands for a malformed id.
    QVariant id = 0;
    QString number;
    int locked = 0;
    QString userId;
    QDateTime creationDate;
    int exportedByApp = 0;
    QDateTime importVersion;
    QDate inspectionDate;
    QList<JournalDefect> defects;
};

struct JournalDescription {
    QList<JournalCompany> companies;
    QList<JournalReport> reports;
    // Null: no meta row for the key.
    QString exportedTo;
    QString exportedFrom;
    // The id_generator row of 'entry': -1 the largest report id, -2 no row.
    int entryCounter = -1;
    // Tables ("entry_photo") or columns ("entry_progress.image_cnt") left
    // out of the file, for journals the import must refuse.
    QSet<QString> leaveOut;

    JournalReport* report(int id);
    JournalDefect* defect(int id);
    JournalPhoto* photo(int id);
    JournalCompany* company(int id);
    bool removeDefect(int id);
    bool removeCompany(int id);
    // The largest id of the entries, photos and their images.
    int maxEntryId() const;
    int maxPhotoId() const;
    // What the companion does when it exports a report anew: a new
    // import_version and new ids for the report's entries and photos
    // (above every id in the file).
    bool reexportReport(int reportId, const QDateTime& importVersion);
    // A new thumbnail for the photo (a picture of another colour).
    bool changeThumbnail(int photoId);
};

// Two companies of category 2, one of -2 used by a locked report and one
// of -2 used by none; a locked report with two defects (one with two
// photos) and a type-3 entry, an open report with one defect whose
// image_cnt is 0 but which has a photo row, an open report without
// defects; id counter 3.
JournalDescription sampleJournal();

// Writes the journal to path, replacing a file there. False with the
// reason in *error when a statement fails.
bool writeJournal(const QString& path, const JournalDescription& journal, QString* error = nullptr);

// Runs statements on a journal written before, after its tables of
// companies, reports, entries, photos and pictures lost their constraints,
// for a file that stores what the companion never would (an id twice, a
// text for a number). False with the reason in *error.
bool changeJournalLoosely(const QString& path, const QStringList& statements, QString* error = nullptr);

// A small JPEG, different for every seed.
QByteArray journalPicture(int seed, const QSize& size);

struct LargeJournalSize {
    int companies = 40;
    int reports = 500;
    int defects = 10000;
    int photos = 5000;
    int photoBytes = 150 * 1024;
};

// The journal of the benchmarks: the companies of category 2, the reports
// with their defects spread evenly, and one photo for each of the first
// defects with a JPEG picture of about photoBytes and a thumbnail, every
// picture's bytes unique. One transaction.
bool writeLargeJournal(const QString& path, const LargeJournalSize& size = LargeJournalSize(),
                       QString* error = nullptr);

// SHA-256 of a regular file's bytes; empty for anything else.
QByteArray fileDigest(const QString& path);

} // namespace RVLTest

#endif // RVLJOURNALFIXTURE_H
