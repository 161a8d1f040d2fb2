#ifndef RVLSITEJOURNALDATAIMPORT_H
#define RVLSITEJOURNALDATAIMPORT_H

// The engine of every import from a site-journal file (.jr2) or from the
// companion app's export file, which has the same format.
//
// One engine carries one user action: the caller makes it on the stack,
// runs one import on it and destroys it. A run that goes on with a further
// file (a predecessor imported first, a successor linked afterwards) stays
// on the same engine, so the skip lists, counters and apply-to-all answers
// carry over, and so does the list of files already visited, which ends a
// chain of files that leads back to one of them.
//
// The journal belongs to the companion program and is never written: the
// connection "SITE_JOURNAL_DB" is opened read-only, in SQLite's exclusive
// locking mode (the shared lock taken by the first read is then held until
// the connection closes, so the companion cannot commit while an import
// reads), and with a busy timeout. Before anything is taken from the file,
// SQLite's quick check and the tables and columns that the import reads
// are checked; a file that fails is refused with the "Datenbankfehler" box
// naming the file and the problem, and the project is not touched. Every
// later read is checked the same way (selectSjModel and the query helpers),
// so a read error stops a run instead of looking like an empty journal.
//
// Filters on the journal models are built from ints only (the filter
// helpers below), never from a text read from the file.
//
// The journal models are owned by the engine and live from
// initSiteJournalModels until destroySiteJournalModels, the close of the
// journal or the destructor; the project's models belong to the project
// and are fetched anew at each use.

#include <QDate>
#include <QItemSelectionModel>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlQuery;
class RVLProgressDialog;
class RVLProject;
class RVLSqlTableModel;

// One journal defect of a re-exported report that found no partner in the
// project, offered to the user for assignment.
class UnassignedDefectListItem
{
public:
    UnassignedDefectListItem(const QString& reportNumber, int sjDefectId, const QString& description,
                             const QString& company, const QString& roomName, const QString& roombookNumber,
                             const QDate& deadline, int photoCount);

    QString reportNumber;
    int sjDefectId;
    QString description;
    QString company;
    QString roomName;
    QString roombookNumber;
    QDate deadline;
    int photoCount;
    QList<int> candidateIds;
};

class RVLSiteJournalDataImport : public QObject
{
    Q_OBJECT

public:
    // How a question about one record is answered for all further ones.
    typedef int ApplyToAllAnswer;
    enum { AnswerAsk = 0, AnswerYesToAll = 1, AnswerNoToAll = 2 };

    // The name of the journal connection.
    static const char* const SiteJournalConnection;
    // How long a read waits for the companion program's lock, in ms.
    static const int BusyTimeout = 3000;

    explicit RVLSiteJournalDataImport(RVLProject* project, QObject* parent = nullptr);
    ~RVLSiteJournalDataImport() override;

    // Chooses, checks and opens the journal. 0 opened; -1 no file chosen or
    // stopped at the lock warning; -2 held by another user or computer; -3
    // the file cannot be read as a journal (the user has been told). On 0,
    // path names the open file, nextPath the file to import after it (empty
    // for none) and minReportId the lowest report id of nextPath (-1: none).
    int openSiteJournalDatabase(QString& path, bool fromApp, bool checkSuccessor, QString& nextPath,
                                int& minReportId);
    // Drops the journal models and removes the connection; harmless twice.
    void closeSiteJournalDatabase();
    // The four journal models with their standard filters; false (after
    // the box) when one cannot be read.
    bool initSiteJournalModels();
    void destroySiteJournalModels();

    // The project's link to its journal (or app file) and the lowest report
    // id of the linked file. The stores change the meta model and submit it;
    // false when the submit failed, the key then keeps its old value.
    bool storeSiteJournalDatabasePath(const QString& path, bool fromApp);
    QString getSiteJournalDatabasePath(bool fromApp);
    bool storeLowestSiteJournalReportId(const QString& id);
    // -1 when the key is absent (no lower bound).
    int getLowestSiteJournalReportId();

    // Reads of the open journal; a failed statement is reported in the box.
    // -1 without a counter row for the reports.
    int getSiteJournalMaxReportId();
    // The stored texts of the meta keys exportedTo and exportedFrom.
    QString getSuccessiveSiteJournalDatabasePath();
    QString getPrecedentSiteJournalDatabasePath();
    // Moves the project's link to the successor of the open journal after
    // asking; true when it did.
    bool check4successiveSiteJournalDatabase();
    // The journal company ids named by the defects of locked reports; *ok
    // is false when the query failed.
    QList<int> getSjCompanyIds4ClosedReports(bool* ok = nullptr);

    // Filters of the journal models for one report's defects and one
    // defect's photos.
    static QString sjDefectFilter4Report(int reportId);
    static QString sjPhotoFilter4Defect(int defectId);
    // Sets the filter (unless null), selects and fetches every row; false
    // after the box when the journal cannot be read.
    bool selectSjModel(RVLSqlTableModel* model, const QString& filter = QString());
    // Runs a prepared statement on the journal; false after the box.
    bool execSjQuery(QSqlQuery& query);
    // The box of a journal that cannot be read, naming the file and the
    // problem.
    void showSiteJournalError(const QString& problem) const;
    // The file open on the journal connection; empty while none is.
    QString siteJournalPath() const { return sjPath; }

    RVLProject* project;
    QSqlDatabase sjDatabase;
    RVLSqlTableModel* sjModelEntry = nullptr;
    RVLSqlTableModel* sjModelEntryProgress = nullptr;
    RVLSqlTableModel* sjModelEntryPhoto = nullptr;
    RVLSqlTableModel* sjModelCompany = nullptr;
    RVLSqlTableModel* tmpDefectModel = nullptr;
    QItemSelectionModel* savedSelectionModel = nullptr;
    int savedCurrentDefectId = -1;
    int savedSortColumn = -1;
    Qt::SortOrder savedSortOrder = Qt::AscendingOrder;
    RVLProgressDialog* progressDialog = nullptr;
    int defectTotal = 0;
    int defectsDone = 0;
    QString textCompanyImport;
    QString textDefectImport;
    QString textDatabaseUpdate;
    QStringList skippedCompanies;
    QStringList skippedDefects;
    int skippedPhotoCount = 0;
    QString messageTitle;
    QList<UnassignedDefectListItem*> unassignedDefects;
    ApplyToAllAnswer answerReimportDeletedCompanies = AnswerAsk;
    ApplyToAllAnswer answerDeleteVanishedCompanies = AnswerAsk;
    ApplyToAllAnswer answerDeleteVanishedReports = AnswerAsk;
    ApplyToAllAnswer answerDeleteVanishedDefects = AnswerAsk;
    ApplyToAllAnswer answerReimportDeletedDefects = AnswerAsk;
    ApplyToAllAnswer answerRemoveVanishedPhotos = AnswerAsk;
    ApplyToAllAnswer answerReimportDeletedPhotos = AnswerAsk;

private:
    QString chooseSiteJournalFile(const QString& path, bool fromApp);
    int checkSiteJournalLock(const QString& path);
    // Opens path on the journal connection and checks it; false with the
    // problem in *problem (the connection is then removed again).
    bool openSiteJournalConnection(const QString& path, QString* problem);
    QString checkSiteJournalContent();
    // Either a text or an error: *failed says which.
    QString readSjMeta(const QString& key, bool* failed);
    int readSjMaxReportId(bool* failed);
    // The existing, not yet visited journal a stored chain path names;
    // empty for none.
    QString resolveChainPath(const QString& stored) const;
    bool visited(const QString& path) const;
    RVLSqlTableModel* makeSjModel(int kind, const QString& table);

    QString sjPath;
    QStringList visitedPaths;
};

#endif // RVLSITEJOURNALDATAIMPORT_H
