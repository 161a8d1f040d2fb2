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
// SQLite's quick check, the tables and columns that the import reads and
// the ids it pairs rows by are checked; a file that fails is refused with
// the "Datenbankfehler" box naming the file and the problem, and the
// project is not touched. Every later read is checked the same way
// (selectSjModel and the query helpers), so a read error stops a run
// instead of looking like an empty journal.
//
// Filters on the journal models are built from ints only (the filter
// helpers below), never from a text read from the file.
//
// The initial import is all or nothing: from the link to the last submit it
// runs in one project transaction (the store's nested one), and every
// submit, picture insert and append is checked. The first failure stops the
// run (importFailed() is then true and the steps return at once); the run
// rolls back, reverts and re-reads every project model it touched, and the
// project, its meta keys and modifiedProject are as they were before. Reads
// of the journal that fail during a run end it the same way, with the
// journal's problem as the cause, instead of a box of their own. Pictures
// of the journal are checked like files from outside before they are
// stored, ahead of the writes on the thread pool (RVLJournalPictureQueue);
// a photo whose picture fails is left out and counted, a thumbnail that
// fails is made anew from the photo.
//
// While the run holds row numbers of the project's models, its progress
// window is modal to the main window and pending events are processed
// without user input, so nobody can close, save or edit the project.
//
// The journal models are owned by the engine and live from
// initSiteJournalModels until destroySiteJournalModels, the close of the
// journal or the destructor; the project's models belong to the project
// and are fetched anew at each use.

#include "import/RVLJournalPictureQueue.h"
#include "project/RVLTableInserter.h"
#include "widgets/RVLTableView.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class QSqlError;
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

// One report of an update's report list: a journal report (source 0, the
// row of table entry) or a report imported earlier (source 1, the row of
// table imported_report). Made by fillReportList and owned by the list.
class ReportListItem
{
public:
    ReportListItem(int source, int reportId, QString number, int locked, QString userId, QDateTime creationDate,
                   int exportedByApp, QDateTime importVersion, int deleteOnImport);

    int source;
    // The journal's report id (for a project item its site_journal_id).
    int reportId;
    QString number;
    int locked;
    QString userId;
    QDateTime creationDate;
    int exportedByApp;
    QDateTime importVersion;
    // -1 for a journal item.
    int deleteOnImport;
    // The id of the imported_report row; -1 for a journal item.
    int importedReportId = -1;
    // Tells apart the reports of one creation date and user: the report id,
    // except that fillReportList gives a journal report whose id no project
    // report of that date and user has the id of such a project report
    // still without a partner (the app numbers a report anew when it
    // exports it again).
    int pairKey;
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
    // The window icons of the engine's boxes.
    static const char* const InitialImportIcon;
    static const char* const UpdateImportIcon;
    // How long a read waits for the companion program's lock, in ms.
    static const int BusyTimeout = 3000;
    // How much of the companion's user-data file is read: its user and
    // computer names stand in its first two lines.
    static const int UserDataReadLimit = 4096;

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
    // Makes the models of the journal's tables and, with select, selects
    // each under its standard filter; false (after the box) when one cannot
    // be read. The company model reads its rows as they are asked for (the
    // company walk reads the companies itself), the others are read whole.
    bool initSiteJournalModels(bool select = true);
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
    void showSiteJournalError(const QString& problem);
    void showSiteJournalError(const QSqlError& error);
    // The file open on the journal connection; empty while none is.
    QString siteJournalPath() const { return sjPath; }

    // Copies the companies, the reports with their defects and the photos
    // of a journal (fromApp: of the app's export file) into the open
    // project, once, and links the project to the file. Everything the user
    // needs to know is said in boxes.
    void initialImport(bool fromApp, QString path);

    // The first project company whose eleven address fields equal those of
    // the journal company (blanks around them left out); -1 for none.
    int scanCompanies4SiteJournalCompany(const QSqlRecord& record);
    // The project company that stands for a journal company by what earlier
    // imports stored; -1 for none. Found through companyIds.
    int getRvlCompanyId(int sjCompanyId);

    // Copies the report in that row of the report model with its defects;
    // 1 for a negative row, else 0 (a failure shows in importFailed()).
    int importReport(int row, const QHash<int, int>& companyMap, int& defects, int& photos, bool showProgress);
    // Copies the defect in that row of the defect model, under the filter
    // it has, with its photos; -1 for a negative row, else 0.
    int importDefect(int row, const QHash<int, int>& companyMap, const QString& userId, const QDate& inspectionDate,
                     int importedReportId, int& defects, int& photos);
    // One picture of the journal: 0 and its eight columns as stored, -1 when
    // it has no row or could not be read.
    int readSjImage(int imageId, QByteArray& image, QString& imageCt, int& width, int& height, QByteArray& thumbnail,
                    QString& thumbnailCt, int& thumbnailWidth, int& thumbnailHeight);
    // The thumbnail of a picture of the given database; 0 or -1.
    int readThumbnail(QSqlDatabase database, int imageId, QByteArray& thumbnail);
    // Stores a picture in the project; its id, or -1.
    int writeRvlImage(const QByteArray& image, const QString& imageCt, int width, int height,
                      const QByteArray& thumbnail, const QString& thumbnailCt, int thumbnailWidth,
                      int thumbnailHeight);

    // --- the update import ---
    //
    // AutomaticUpdate runs unattended (on opening, after an initial import,
    // on a successor of such a run): its summary shows only when something
    // changed or was skipped. RequestedUpdate always shows it.
    enum DataImportUpdateMode { AutomaticUpdate = 0, RequestedUpdate = 1 };
    // Brings the project up to date with its linked journal (fromApp: its
    // app file): new companies and reports come in; unless onlyNew, changed
    // ones are updated and vanished ones removed after a question. All or
    // nothing, in one project transaction; then the summary, and the same
    // again on a successor file the user accepts.
    void updateImport(bool onlyNew, DataImportUpdateMode mode, bool fromApp);
    // The question before an update the user asked for, with the box "Nur
    // neue Mängel und Firmen importieren"; false when it was cancelled. The
    // title is the caller's: the main window's is translated, the app
    // import's is not.
    static bool askUpdateOnlyNew(QWidget* parent, const QString& title, bool& onlyNew);
    // The main window's defect table shows a snapshot of the defect table
    // while the run rewrites the project's defect model, and gets the model
    // back afterwards with its sort order and current defect. Called as a
    // pair on one engine, with no save in between.
    void disableDefectTableView();
    void enableDefectTableView();
    // Delete the items of a report list, or the unassigned journal defects
    // of the run, and empty the list.
    void clearReportList(QList<ReportListItem*>& list);
    void clearUnassignedDefectList();

    // Whether the running import has failed; its cause, shown in the error
    // box, is importFailure.
    bool importFailed() const { return !importFailure.isNull(); }

    // --- the update's company reconciliation ---
    //
    // The company list holds one entry for every company that takes part,
    // of either side: five ints, indexed by CompanyListField. Sorted with
    // sortCompanyList, a journal company and the project company imported
    // from it stand next to each other, journal first, so the update walks
    // the list comparing neighbours only. A project entry's row stays valid
    // until the run submits the company model: the actions only append rows
    // and mark rows for removal, and none of them submits.
    enum CompanyListField { CompanyKey = 0, CompanySource, CompanyCategory, CompanyRow, CompanyModified };
    enum CompanySource { SourceJournal = 0, SourceProject = 1 };
    // Appends the journal companies that take part (category 2, and -2
    // while a locked report names it), then the project companies imported
    // from the journal. False (after the box) when the journal cannot be
    // read: an update must then not take the missing companies as gone.
    bool fillCompanyList(QList<QVector<int>>& list);
    // The list order: by journal company id, the journal entry first.
    static bool sortCompanyList(const QVector<int>& a, const QVector<int>& b);
    // Whether two company records carry the same address data.
    static bool compareCompanies(QSqlRecord a, QSqlRecord b);

    // The actions of the walk, on a journal entry j and a project entry p.
    // None submits; -1 is inconsistent input, nothing more is changed then.
    // Notes a company changed in the project whose data differ from the
    // journal's in skippedCompanies.
    void addSkippedCompany(QVector<int> j, QVector<int> p);
    // Copies changed address fields; 1 written, 0 nothing to write.
    int updateCompanyRecord(QVector<int> j, QVector<int> p);
    // Takes in a journal company without a project partner; 1 a company
    // appended, 0 none (matched, or deleted by the user and not taken in
    // again). companyMap is not read.
    int insertCompanyRecord(QVector<int> j, QHash<int, int>& companyMap);
    // Marks for removal a project company whose journal company is gone,
    // after asking; 1 marked, 0 kept.
    int deleteCompanyRecord(QVector<int> p);

    // --- the update's photo reconciliation ---
    //
    // A journal photo and a project photo of a paired defect are partners
    // by the journal id the project photo keeps, or, once the app exported
    // the report anew with new ids, by their data. Each photo has one
    // partner at most: a project photo already paired is passed in paired
    // and no longer found. The look-ups search the models under the filter
    // they have; comparePhotos4Defect and updatePhotos4Defect set the
    // filters they need and set the project's back (see FilterKeeper).
    //
    // 1 when the photos of the two defects are the same (equal numbers,
    // each journal photo with a partner of its own by data), 0 when not,
    // -1 for a negative id.
    int comparePhotos4Defect(int sjDefectId, int rvlDefectId);
    // The project photo whose thumbnail has the bytes of the journal
    // photo's, else the first whose caption (not empty) and date are the
    // journal photo's; an empty record for none.
    QSqlRecord getRvlImageInfoByData(int sjPhotoId, const QSet<int>& paired = QSet<int>());
    // The project photo that keeps the journal photo's id.
    QSqlRecord getRvlImageInfoById(int sjPhotoId, const QSet<int>& paired = QSet<int>());
    // The row of the record of a deleted project photo that came from the
    // journal photo; -1 for none, -2 without the model.
    int getRvlDeletedImageInfoById(int sjPhotoId);
    // Stores the journal picture as a new project picture (once it passed
    // the checks) and deletes the old one as soon as nothing stored refers
    // to it; the new id, or -1 when nothing changed.
    int updateImage(int sjImageId, int rvlImageId);
    // Reconciles the photos of a paired defect: partners take the journal's
    // caption, date and picture unless the user changed them in the
    // project; photos gone from the journal are removed after asking, new
    // journal photos come in, deleted ones again after asking. The counters
    // are only incremented. 0 done; 1 not run, or stopped without the
    // deleted-photo model; -1 failed (importFailed() tells why).
    int updatePhotos4Defect(int sjDefectId, int rvlDefectId, bool importVersionChanged, int& updatedPhotos,
                            int& importedPhotos, int& removedPhotos);
    // Gives the photos of a defect paired by its data the ids of the
    // journal photos they pair with by data, and changes nothing else: a
    // run that leaves the defect as it is must not leave its photos behind
    // its new id. 0 done, -1 failed (importFailed() tells why).
    int takeSjPhotoIds(int sjDefectId, int rvlDefectId);

    // A defect's description as plain text: rich text read as HTML, plain
    // text (as the import stores it) as it is.
    static QString descriptionText(const QString& stored);

    // --- the update's reports and defects ---
    //
    // Like the updates of companies and photos, these work on the project's
    // models and stop at the first failure: a failed submit or read is
    // noted with failImport (importFailed() is then true) and the result
    // says so, so that the run can roll back.
    //
    // Appends an item for every journal report, then one for every report
    // imported earlier, and sets their pair keys. 0; -1 without the
    // project's imported_report model (the journal items are in the list);
    // -2 when the journal cannot be read (nothing is appended: an update
    // must not take its reports as gone).
    int fillReportList(QList<ReportListItem*>& list);
    // The list order: by creation date (undated first, those by report id),
    // user id, pair key, and the journal item before the project item.
    static bool sortReportList(void const* a, void const* b);
    // Whether a journal item (a) and the project item after it (b) stand
    // for one report: both undated with equal report ids, or the same
    // creation date, user and pair key. Two items of one side never do.
    static bool reportsBelongTogether(const ReportListItem* a, const ReportListItem* b);
    // A report gone from the journal: asks once whether its defects go
    // (last to first, with everything hanging on them) and then removes
    // its imported_report row too. 1 for a negative id or a missing model;
    // 0 else; -1 failed.
    int deleteReport(int reportId, int& deletedDefects, int& deletedPhotos);
    // Brings the report imported into the imported_report row with the id
    // importedReportId up to date with the journal report sjReportId, the
    // report it was paired with: the report's data (its journal id
    // included), then its defects, one journal defect to one project
    // defect: paired ones updated, unpaired ones of a report the app
    // exported anew (importVersionChanged) offered for assignment, project
    // defects gone from the journal deleted after asking, defects deleted
    // by the user offered again, new ones imported. onlyNew leaves paired
    // defects as they are, deletes nothing and offers no assignment. The
    // counters are only incremented; unused is never written. The filters
    // of the shared project models are set back. 0 done; 1 nothing done
    // (a negative id, no such row, a missing model); -1 failed.
    int updateReport(bool onlyNew, int sjReportId, int importedReportId, bool importVersionChanged, int& unused,
                     int& updatedPhotos, int& importedDefects, int& importedPhotos, int& deletedDefects,
                     int& deletedPhotos);

    // The project defect, among the rows of the defect model under its
    // filter and not in paired (ids), that came from the journal defect; an
    // empty record for none. rowsBySjId holds the model's rows by their
    // journal ids, in order (rvlDefectRowsBySjId), while no row moves.
    QSqlRecord getRvlDefectById(int sjDefectId, const QSet<int>& paired, const QHash<int, QList<int>>& rowsBySjId);
    QHash<int, QList<int>> rvlDefectRowsBySjId();
    // The same by the defect's data, for a report the app exported anew:
    // the same description and room name; else one of the two and the same
    // room-book number, deadline and company; else the same photos.
    QSqlRecord getRvlDefectByData(int sjDefectId, const QSet<int>& paired = QSet<int>());
    // The row of the record of a defect the user deleted that came from the
    // journal defect, under the model's filter; -1 for none, -2 without the
    // model.
    int getRvlDeletedDefectById(int sjDefectId);
    // Brings a project defect (rvlDefect) up to date with its journal defect
    // (sjDefect) and reconciles its photos, unless the user changed it in
    // the project: then it is only noted in skippedDefects. reportRow is the
    // row of its report in the imported_report model, userId and
    // inspectionDate those of the journal report. Nothing is submitted but
    // the photos. 1 written, 0 nothing written, -1 inconsistent input or
    // failed (importFailed() tells).
    int updateDefect(QSqlRecord sjDefect, QSqlRecord rvlDefect, bool importVersionChanged, int reportRow,
                     QString userId, QDate inspectionDate, int& unused, int& updatedPhotos, int& importedPhotos,
                     int& deletedPhotos);
    // Notes the number of a defect changed in the project whose data differ
    // from the journal's in skippedDefects.
    void addSkippedDefect(QSqlRecord sjDefect, QSqlRecord rvlDefect, QString userId, QDate inspectionDate);
    // Deletes the defect in that row of the defect model (under its filter)
    // with its markers, marker texts, photo entries, the pictures no other
    // entry uses, and the records of its deleted photos; each step checked
    // and submitted. 0 deleted; -1 for a bad row or a missing model
    // (nothing deleted), or failed (importFailed() tells).
    int deleteDefect(int row, int& deletedDefects, int& deletedPhotos);

    // Keeps the filter of a shared project model while the import narrows
    // it to one defect, and sets it back (reading the model again) when the
    // outermost keeper of that model goes: other windows rely on the whole
    // table. The update run keeps its models for the whole walk, so they
    // are read back once instead of once per defect.
    class FilterKeeper
    {
    public:
        FilterKeeper(RVLSiteJournalDataImport* engine, RVLSqlTableModel* model);
        ~FilterKeeper();
        FilterKeeper(const FilterKeeper&) = delete;
        FilterKeeper& operator=(const FilterKeeper&) = delete;

    private:
        RVLSiteJournalDataImport* engine;
        QPointer<RVLSqlTableModel> model;
    };

    RVLProject* project;
    QSqlDatabase sjDatabase;
    RVLSqlTableModel* sjModelEntry = nullptr;
    RVLSqlTableModel* sjModelEntryProgress = nullptr;
    RVLSqlTableModel* sjModelEntryPhoto = nullptr;
    RVLSqlTableModel* sjModelCompany = nullptr;
    RVLSqlTableModel* tmpDefectModel = nullptr;
    // Held, not owned: a model rebuilt meanwhile takes its selection model
    // with it, and the table then keeps the one it was given anew.
    QPointer<QItemSelectionModel> savedSelectionModel;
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
    // The first failure of the running import; null while there is none.
    QString importFailure;
    // Photos of the running import left out because their picture could
    // not be read.
    int unreadablePhotos = 0;
    // The decodes of journal photos by this engine, by thread, and how many
    // of them were at the thumbnail box for a thumbnail made anew rather
    // than at the smallest scale: what an initial import costs is mostly
    // these decodes.
    struct PictureDecodes {
        QHash<Qt::HANDLE, int> byThread;
        int forThumbnails = 0;
    };
    PictureDecodes pictureDecodes;
    // How often each journal thumbnail was read by this engine, by picture
    // id: what an update costs is mostly these reads.
    QHash<int, int> sjThumbnailReads;
    // How many project rows this engine's look-ups by journal id have read
    // (companies, the records of deleted defects): through an index read
    // once per run each row counts once, a scan counts its rows again at
    // every look-up.
    int sjIdLookupRows = 0;

private:
    // A question of the update about a record gone on one side: the stored
    // answer decides, else the box with "Alle weiteren ... genauso
    // behandeln" asks, and a ticked box stores the answer. True for yes.
    bool askUpdateQuestion(ApplyToAllAnswer& answer, const QString& text, const QString& checkBoxText,
                           const QString& actionText);
    QSqlRecord sjCompanyRecord(int sjCompanyId);
    // The columns of the project defect in that row whose values differ
    // from what the journal defect stands for, with the journal's values;
    // imported_report_id only for an importedReportId of 0 or more.
    QList<QPair<QString, QVariant>> sjDefectChanges(const QSqlRecord& sjDefect, int row, const QString& userId,
                                                    const QDate& inspectionDate, int importedReportId);
    // The rows of a journal report's defects in the journal defect model;
    // false (and the run failed) when the journal cannot be read.
    bool sjDefectRows4Report(int sjReportId, QList<int>& rows);
    // The rows of a journal defect's photos in the journal photo model.
    bool sjPhotoRows4Defect(int sjDefectId, QList<int>& rows);
    // Sets a filter on a shared project model and reads it; what the model
    // still holds unsubmitted is written first, since reading drops it.
    bool narrowProjectModel(RVLSqlTableModel* model, const QString& filter);
    // A journal picture copied into the project once it passed the checks;
    // its id, or -1 (importFailed() tells a failure from a refused picture).
    int copySjPicture(int sjImageId);

    struct KeptFilter {
        int depth = 0;
        QString filter;
    };
    QHash<RVLSqlTableModel*, KeptFilter> keptFilters;

    // The first row of the whole model whose site_journal_id is sjId; -1
    // when there is none.
    int rowBySiteJournalId(RVLSqlTableModel* model, int sjId);

    // The project companies by journal id as getRvlCompanyId takes them:
    // the first company of the company list that carries the id, else the
    // company the first closed-report record of the id names. Each new
    // defect of an update looks its company up, so both lists are read in
    // one pass each when first asked and kept while neither changes; a
    // company added, changed or removed, or a list read again, gives its
    // model a new change stamp, and the next look-up reads them anew.
    struct CompanyIdIndex {
        bool read = false;
        quint64 companiesStamp = 0;
        quint64 closedStamp = 0;
        QHash<int, int> companies;
        QHash<int, int> closed;
    };
    CompanyIdIndex companyIds;
    // False (the run failed, or the error box shown) when a list could not
    // be read.
    bool readCompanyIds();
    // The engine's own boxes: over the main window, with the import's icon.
    static void setUpBox(QMessageBox& box, const QString& title, const char* windowIcon, QMessageBox::Icon icon,
                         const QString& text);
    // Notes the cause of the first failure of the run: the failed step, and
    // the database's text when there is one.
    void failImport(const QString& step, const QString& error = QString());
    void failImport(const QString& step, const QSqlError& error);
    // A journal id, reference or count read as an int; false (the run
    // failed, number 0) for a value that is no whole number of that size.
    bool sjIntValue(const QVariant& value, int& number, const QString& table, const QString& column);
    // Sets the journal id of the project photo in that row; false (the run
    // failed) when the model refuses it.
    bool takeSjPhotoId(RVLSqlTableModel* photos, int row, int sjId, bool& changed);
    // A statement failed: in a run the run ends with it, else the SQL error
    // box tells.
    void sqlFailure(const QString& step, const QSqlError& error, const char* function, int line);
    // A refused second initial import: the box naming the linked file.
    bool alreadyLinked();
    // The project saved before anything is read; false ends the run.
    bool saveBeforeImport(const char* windowIcon);
    // A project takes its data from one source: an update from the other
    // one is refused with a box.
    bool linkedToOtherSource(bool fromApp);
    // The update's steps between the opened file and the commit; false at
    // the first failure, or when a stop was shown (*stopped).
    bool updateSteps(bool onlyNew, bool fromApp, bool storePath, const QString& path, bool* stopped);
    bool updateWalks(bool onlyNew, const QString& path, bool* stopped);
    // A journal that holds none of the reports imported from the linked
    // file, or reads as empty while the project holds imported companies:
    // the warning is shown and true returned, and the run must stop.
    bool journalReadsAsOther(const QString& path, const QList<ReportListItem*>& reports);
    bool walkReports(bool onlyNew, const QList<ReportListItem*>& list, int& defectsImported, int& photosImported,
                     int& photosUpdated, int& defectsDeleted, int& photosDeleted);
    bool widenDefectFilters();
    bool walkCompanies(bool onlyNew, int& inserted, int& updated, int& deleted);
    void showUpdateSummary();
    // The journal copied into the project inside one transaction, with
    // mode (-1 none) stored as the automatic import mode; false after a
    // rollback.
    bool copySiteJournal(const QString& path, bool fromApp, int mode, int& companies, int& defects, int& photos);
    bool copySiteJournalSteps(const QString& path, bool fromApp, int mode, int& companies, int& defects,
                              int& photos);
    void undoImport(bool wasModified, bool transactionOpen);
    // The company phase: fills the map from journal to project companies.
    bool importSiteJournalCompanies(QHash<int, int>& companyMap, int& companies);
    // A new project company from a journal company; its id, or -1.
    int appendSiteJournalCompany(const QSqlRecord& record);
    // A journal company as the company phase takes it: its id and its
    // eleven address fields as texts, not trimmed.
    struct SjCompany {
        int sjId = 0;
        QStringList fields;
    };
    // New project companies from journal companies in one block beside the
    // company model, at consecutive positions from firstPos; the id of the
    // first (the others follow it), or -1 after failImport.
    int insertSiteJournalCompanies(const QList<SjCompany>& companies, int firstPos);
    // The statement of those inserts, and one company through it at the
    // given id and place; false after failImport.
    bool prepareSjCompanyInsert(QSqlQuery& insert);
    bool insertSjCompany(QSqlQuery& insert, int id, const SjCompany& company, int pos);
    // The first project company of each address (fields trimmed), in the
    // company model's order, as scanCompanies4SiteJournalCompany finds it.
    QHash<QString, int> projectCompaniesByAddress();

    // Where a company model keeps the journal id (id in the journal's
    // model, site_journal_id in the project's) and the eleven address
    // fields (-1 for one it lacks): a walk over thousands of companies
    // reads their cells by column, not by name.
    struct CompanyColumns {
        // The column named as key.
        int key = -1;
        QVector<int> address;
    };
    static CompanyColumns companyColumns(const RVLSqlTableModel* model, const char* keyColumn);
    // The eleven texts of a row as stored; a NULL or a missing field is an
    // empty text.
    static QStringList companyTexts(const RVLSqlTableModel* model, int row, const CompanyColumns& columns);
    // The eleven address fields by name, in their order, and their texts
    // among values read from values[first] on, as companyTexts gives them.
    static QStringList companyAddressFields();
    static QStringList storedTexts(const QVector<QVariant>& values, int first);
    CompanyColumns journalCompanyColumns() const;
    CompanyColumns projectCompanyColumns() const;
    // The int in the key column of a row.
    static int companyKey(const RVLSqlTableModel* model, int row, const CompanyColumns& columns);
    // The row of a journal company in the journal's company model; -1.
    int sjCompanyRow(int sjCompanyId) const;
    // The project's company model read as far as that row (it reads its
    // rows as they are asked for); false when it has no such row.
    bool loadProjectCompanyRow(int row);
    // One entry of the company list as the walk keeps it: the five ints of
    // CompanyListField, without a vector of their own for each company.
    struct CompanyEntry {
        int key = 0;
        int source = SourceJournal;
        int category = 0;
        int row = -1;
        int modified = 0;
    };
    static CompanyEntry companyEntry(const QVector<int>& entry);
    static QVector<int> companyVector(const CompanyEntry& entry);
    // The list order of sortCompanyList.
    static bool companyEntryBefore(const CompanyEntry& a, const CompanyEntry& b);
    // What fillCompanyList appends, as entries; and the entries brought into
    // the list order, in the order std::sort with sortCompanyList gives.
    bool fillCompanyEntries(QVector<CompanyEntry>& entries);
    static void sortCompanyEntries(QVector<CompanyEntry>& entries);
    // The actions of the walk on entries; the public ones take vectors.
    void addSkippedCompanyEntry(const CompanyEntry& j, const CompanyEntry& p);
    int updateCompanyEntry(const CompanyEntry& j, const CompanyEntry& p);
    int insertCompanyEntry(const CompanyEntry& j);
    int deleteCompanyEntry(const CompanyEntry& p);
    // The texts of a journal entry and of a project entry, and the journal
    // id the project row carries; false when either is not found.
    bool companyPair(const CompanyEntry& j, const CompanyEntry& p, QStringList& sjTexts, QStringList& texts,
                     int* projectKey);

    // The eleven texts of many companies in one block of characters: held
    // as texts of their own, each company would be eleven blocks to make
    // and to free.
    struct CompanyTextStore {
        QString chars;
        // Where each text ends in chars, eleven for each company.
        QVector<int> ends;
        // The texts at values[first] on, as storedTexts takes them.
        void append(const QVector<QVariant>& values, int first);
        QStringList texts(int company) const;
        // Whether the texts at values[first] on are those of the company,
        // exactly.
        bool equals(int company, const QVector<QVariant>& values, int first) const;
    };

    // What the update's company walk reads once for all its companies
    // (companyWalk is set while it runs). fillCompanyList reads both company
    // tables in one pass each, by the rows of the company models, without
    // reading the models themselves to their end: first the project's whole
    // table, then the journal's companies under the standard filter. Each
    // journal company is compared with the project companies of its id as
    // it is read, so that a pair that carries the same texts is passed over
    // by the walk, and only a journal company without such a partner keeps
    // its texts. An action reads a row of the project's model only to write
    // it. The walk also holds the columns of the project's model, the
    // deleted-company rows and the matched closed-report companies by
    // journal id. Its insert pass gathers the new companies here instead of
    // appending each to the company model, and writeNewCompanies writes
    // them after the last pass as the first import does: places counted up
    // from one largest place, ids from one block, one statement. Outside a
    // walk each action reads what it needs from the models and appends its
    // company on its own.
    struct CompanyWalk {
        CompanyColumns project;
        // By the row of the project's company model: the journal id, the id
        // and the eleven texts as read, the texts where the walk wrote
        // them, and the row of the journal company whose texts the row
        // carries exactly (-1 for none); the largest place.
        QVector<int> projectKeys;
        QVector<int> projectIds;
        CompanyTextStore projectTexts;
        QHash<int, QStringList> writtenTexts;
        QVector<int> sameAsJournalRow;
        int largestPos = 0;
        // The project rows of each journal id: the first and the last, and
        // for each row the next one of its id (-1 for none).
        QHash<int, QPair<int, int>> projectRowsOfKey;
        QVector<int> nextRowOfKey;
        // By the row of the journal's company model: the journal id, and the
        // eleven texts of a company without a partner of the same texts
        // (empty for the others).
        QVector<int> journalKeys;
        QVector<QStringList> journalTexts;
        QHash<int, QList<int>> deletedRows;
        QSet<int> closedReportIds;
        QList<SjCompany> newCompanies;
        // Read at the first closed-report company to match: the project
        // company of each address; a new company as -1 - its index.
        bool addressesRead = false;
        QHash<QString, int> byAddress;
        // Closed-report companies that stand for a new company: journal
        // id, index in newCompanies.
        QList<QPair<int, int>> standingForNew;
    };
    // The texts of the journal company in that row of the walk, and of the
    // project company in that row as the walk leaves them.
    QStringList walkJournalTexts(int sjRow) const;
    QStringList walkProjectTexts(int row) const;
    // Whether the walk found the project entry p carrying the texts of the
    // journal entry j: the pair has nothing to update or to report.
    bool walkPairSame(const CompanyEntry& j, const CompanyEntry& p) const;
    void beginCompanyWalk(CompanyWalk& walk);
    // Whether a project company or a new company of the walk has the
    // address: *match is the project company's id, or -1 - the index of
    // the new company.
    bool walkCompanyByAddress(const QStringList& texts, int* match);
    void addNewCompany(const SjCompany& company);
    // False after failImport.
    bool writeNewCompanies();
    CompanyWalk* companyWalk = nullptr;
    bool submitProjectModel(RVLSqlTableModel* model, const QString& step);
    // The largest place in the photo list of a stored defect; -1 when it
    // could not be read.
    int largestPhotoPos(int defectId);
    typedef RVLJournalPictureQueue::Picture SjPicture;
    // A journal picture's row as read: 0; -1 when it has no row; -2 when it
    // could not be read (the run has failed).
    int readSjPicture(int sjImageId, SjPicture& picture);
    // 0 and the picture as the project stores it, checked on this thread;
    // -1 when it has no row, fails the checks, or could not be read
    // (importFailed() tells).
    int prepareSjPicture(int sjImageId, SjPicture& picture);
    void noteDecode(const RVLJournalPictureQueue::Check& check);
    // The journal pictures that importReport copies for the report model's
    // rows from firstRow to before endRow, in the order it copies them.
    QVector<int> sjPictures4Reports(int firstRow, int endRow);
    // While it lives, the pictures importReport copies for those rows are
    // checked ahead on the thread pool, unless an outer scope's are.
    class PictureQueueScope
    {
    public:
        PictureQueueScope(RVLSiteJournalDataImport* engine, int firstRow, int endRow);
        ~PictureQueueScope();
        PictureQueueScope(const PictureQueueScope&) = delete;
        PictureQueueScope& operator=(const PictureQueueScope&) = delete;

    private:
        RVLSiteJournalDataImport* engine;
        std::unique_ptr<RVLJournalPictureQueue> queue;
    };
    RVLJournalPictureQueue* pictureQueue = nullptr;

    // Every import writes the reports, defects and photo entries it copies
    // straight into the tables, as the company phase writes the companies:
    // by statements prepared once while a DirectWritesScope holds them, with
    // the values the project's appends give them; the ids of reports and
    // defects in blocks taken ahead (a run reserves them for all the rows it
    // knows it will write: the initial import for the whole journal, an
    // update for its new reports and then for each report's new defects),
    // those of a report's photo entries in one block once its pictures are
    // stored (a picture that fails takes none), each in the order the
    // appends would take them; and when the outermost scope ends the models
    // read their tables again, lazily, as after opening. The scopes nest, so
    // importReport and updateReport hold one of their own and the run's
    // holds theirs together.
    //
    // An update finds the stored defects of a report through the ids of
    // each report's defects, read from the defect table once while the
    // scope lives and added to as defects are written: the report's rows
    // are then read by their ids, where a filter on the report scans the
    // whole table for every report.
    struct DirectWrites {
        explicit DirectWrites(RVLProject* project);
        RVLTableInserter reports;
        RVLTableInserter defects;
        RVLTableInserter photos;
        // Ids taken from the generator, handed out in order; -1 once all
        // are used.
        struct IdBlock {
            QList<QPair<int, int>> ranges;
            int left() const;
            int take();
            void add(int first, int count);
        };
        IdBlock reportIds;
        IdBlock defectIds;
        // The largest place of the photos the file holds already for an id
        // from the first block of defects on (a file whose photo entries
        // outlived their defect); a new defect's photos go after them.
        bool photoPosRead = false;
        QHash<int, int> photoPos;
        // The photo entries of the report being copied, without ids.
        QList<QHash<QString, QVariant>> reportPhotos;
        bool reportDefectsRead = false;
        QHash<int, QVector<int>> reportDefects;
        // The columns importDefect reads of the journal's defects, and the
        // values of the defects of one report (by its id) it writes.
        QVector<int> sjDefectFields;
        int defectValuesReport = -1;
        QHash<QString, QVariant> defectValues;
    };
    std::unique_ptr<DirectWrites> directWrites;
    class DirectWritesScope
    {
    public:
        explicit DirectWritesScope(RVLSiteJournalDataImport* engine);
        ~DirectWritesScope();
        DirectWritesScope(const DirectWritesScope&) = delete;
        DirectWritesScope& operator=(const DirectWritesScope&) = delete;
        // False when the statements could not be made (the run failed).
        bool ok() const;
        // Ends the outermost scope now; false after failImport.
        bool end();

    private:
        RVLSiteJournalDataImport* engine;
        bool outermost = false;
    };
    // The statements made; false after failImport.
    bool beginDirectWrites();
    // Ids for that many reports and defects beyond those the blocks still
    // hold; false after failImport.
    bool reserveDirectIds(int reports, int defects);
    // The same for the reports in those rows of the report model that have
    // defects, and their defects, as importReport writes them.
    bool reserveDirectIds4Reports(const QVector<int>& reportRows);
    // The photo entries of the report written; false after failImport.
    bool writeReportPhotos();
    // Writes the photo entries still held, drops the statements and has
    // the models read their tables again; false after failImport (a failed
    // run only drops them).
    bool endDirectWrites();
    // The filter of the project's defect model to the stored defects of an
    // imported report, by their ids; null after failImport.
    QString defectFilter4Report(int importedReportId);

    // The statements that read a journal picture and store a picture in the
    // project, each prepared at its first use and kept until the run ends
    // or the journal closes.
    struct PictureStatements {
        std::unique_ptr<QSqlQuery> read;
        std::unique_ptr<QSqlQuery> write;
    };
    PictureStatements pictureStatements;
    // The journal's thumbnail as an import would store it, to compare with
    // the project's; 0 or -1 as readThumbnail.
    int readStoredThumbnail(int sjImageId, QByteArray& thumbnail);
    void showSummary(int companies, int defects, int photos, bool& chain);
    // Saves at the user's request; false when nothing was saved.
    bool saveProjectNow();

    // The rows of a journal model under its standard filter, by the value
    // of one column (the defects of each report, the photos of each
    // defect): one pass over the model, where a filtered read for every
    // report and every defect would scan the whole table each time.
    struct SjRowIndex {
        const RVLSqlTableModel* model = nullptr;
        QHash<int, QList<int>> rows;
    };
    bool indexSjRows(RVLSqlTableModel* model, const QString& filter, const char* column, SjRowIndex& index);

    // The project's photos that came from the journal, by defect, and the
    // defects with records of deleted photos, read once while a walk over
    // many defects holds a PhotoSnapshotScope: a defect whose photos stand
    // as in the journal is then passed without narrowing the photo models
    // to it, which reads their whole tables each time. A defect whose
    // photos the run may have changed since the read (photosTouched) is
    // left to the full reconciliation. The scopes nest; the outermost one
    // drops the snapshot.
    struct SnapshotPhoto {
        int id = -1;
        int sjId = -1;
        QString caption;
        QDate date;
        int imageId = -1;
        bool deleteOnImport = false;
        bool changedByUser = false;
    };
    struct PhotoSnapshot {
        int depth = 0;
        bool read = false;
        QHash<int, QVector<SnapshotPhoto>> photosByDefect;
        QSet<int> defectsWithDeletedPhotos;
        QSet<int> touchedDefects;
    };
    class PhotoSnapshotScope
    {
    public:
        explicit PhotoSnapshotScope(RVLSiteJournalDataImport* engine);
        ~PhotoSnapshotScope();
        PhotoSnapshotScope(const PhotoSnapshotScope&) = delete;
        PhotoSnapshotScope& operator=(const PhotoSnapshotScope&) = delete;

    private:
        RVLSiteJournalDataImport* engine;
    };
    // A date of the project as its models give it: text in the user's
    // format (projectDate), or also a date or ISO text (storedDate). The
    // user's format is parsed once per text and run: the walk compares the
    // dates of thousands of rows that share few values, and that parse is
    // slow.
    QDate projectDate(const QVariant& value);
    QDate storedDate(const QVariant& value);
    QHash<QString, QDate> parsedUserDates;
    // Reads the snapshot when the first defect (rvlDefectId) asks for it.
    bool readPhotoSnapshot(int rvlDefectId);
    void photosTouched(int rvlDefectId);
    // Whether the photos of a defect paired by ids stand as in the journal,
    // so that their reconciliation would change and ask nothing: 1 they do
    // (the photos changed by the user are counted as skipped), 0 the full
    // reconciliation decides, -1 failed.
    int photosAsInJournal(int rvlDefectId, const QList<int>& sjRows);

    void showProgress(const QString& description, int maximum);
    void setProgressValue(int value);
    void setProgressText(const QString& text, bool bold);
    void closeProgress();

    QString chooseSiteJournalFile(const QString& path, bool fromApp);
    int checkSiteJournalLock(const QString& path);
    // Opens path on the journal connection and checks it; false with the
    // problem in *problem (the connection is then removed again).
    bool openSiteJournalConnection(const QString& path, QString* problem);
    QString checkSiteJournalContent();
    // Whether the ids and references the import pairs rows by are sound:
    // whole numbers, each id once in its table, every defect's report in
    // the file, photo counts of 0 or more. The problem, or empty.
    QString checkSiteJournalIds();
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
    // The defect table's header (hidden columns, widths, sort) while it is
    // detached, and where the user held the table.
    QByteArray savedHeaderState;
    RVLTableView::Place savedPlace;
    // True from the run's BEGIN to its COMMIT or ROLLBACK.
    bool runActive = false;
    SjRowIndex sjDefectRows;
    // The filter each journal model was last read whole under by
    // selectSjModel: the journal does not change while it is open, so an
    // index over the same rows reads them without selecting them again.
    QHash<const RVLSqlTableModel*, QString> sjSelectedFilters;
    SjRowIndex sjPhotoRows;
    PhotoSnapshot photoSnapshot;
    // Since the progress window last repainted, and how often it repaints
    // at most, in ms.
    QElapsedTimer progressPainted;
    static const int ProgressInterval = 100;
};

#endif // RVLSITEJOURNALDATAIMPORT_H
