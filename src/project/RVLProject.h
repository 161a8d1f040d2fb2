#ifndef RVLPROJECT_H
#define RVLPROJECT_H

// The one open project of the program.
//
// RVLProject owns the SQLite connection "RVLPROJECT" to the working copy of
// the project file and the table models over the project's tables. The
// object itself lives as long as the main window; "no project open" is the
// state valid == false, never a missing object.
//
// The models exist only while a project is open and are deleted and rebuilt
// on every save. Whoever holds a model pointer drops it on projectClosed()
// (the models still exist while that signal is delivered) and fetches it
// again from the getter on projectOpened().
//
// Transactions nest through a counter: only the outermost begin/end pair
// sends BEGIN EXCLUSIVE / COMMIT to the database. A rollback at any level
// dooms the whole transaction: the outermost level then sends ROLLBACK
// instead of COMMIT, so a caller never commits half of a unit that an inner
// step gave up.
//
// SQLite itself may undo the whole transaction with a refused write (a full
// disk does), and every later write would then be stored on its own. Each
// level's begin and end, and every write that reports its refusal here
// (noteRefusedWrite), looks whether the database is still in the
// transaction; once it is not, the transaction counts as lost: it is doomed,
// an empty one stands in for it until the outermost end rolls that back and
// reports the refusal, and model submits are refused meanwhile, so nothing
// of the change reaches the file.

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSize>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>

#include <functional>

class QByteArray;
class QDate;
class QDateTime;
class QPixmap;
class QSqlRecord;
class QStringList;
class QWidget;
class RVLSqlTableModel;

class RVLProject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ validProject)
    Q_PROPERTY(bool newProject READ newProject)
    Q_PROPERTY(QString filepath READ getFilepath)
    Q_PROPERTY(QString filepathWorkingCopy READ getFilepathWorkingCopy)
    Q_PROPERTY(bool saved READ savedProject)

public:
    explicit RVLProject(QObject* parent = nullptr);
    ~RVLProject() override;

    static QSqlDatabase& database();

    bool validProject() const { return m_valid; }
    bool newProject() const { return m_newProject; }
    bool savedProject() const { return m_saved; }
    QString getFilepath() const { return m_filepath; }
    QString getFilepathWorkingCopy() const { return m_filepathWorkingCopy; }
    QString fileVersion() const { return m_fileVersion; }

    RVLSqlTableModel* modelMeta() const { return m_modelMeta; }
    RVLSqlTableModel* modelRVL() const { return m_modelRVL; }
    RVLSqlTableModel* modelDefect() const { return m_modelDefect; }
    RVLSqlTableModel* modelStatus() const { return m_modelStatus; }
    RVLSqlTableModel* modelPlanInfo() const { return m_modelPlanInfo; }
    RVLSqlTableModel* modelImageInfo() const { return m_modelImageInfo; }
    RVLSqlTableModel* modelCompany() const { return m_modelCompany; }
    RVLSqlTableModel* modelMarker() const { return m_modelMarker; }
    RVLSqlTableModel* modelMarkerText() const { return m_modelMarkerText; }
    RVLSqlTableModel* modelImportedReport() const { return m_modelImportedReport; }
    RVLSqlTableModel* modelImportedClosedReportCompany() const { return m_modelImportedClosedReportCompany; }
    RVLSqlTableModel* modelDeletedDefect() const { return m_modelDeletedDefect; }
    RVLSqlTableModel* modelDeletedImageInfo() const { return m_modelDeletedImageInfo; }
    RVLSqlTableModel* modelDeletedCompany() const { return m_modelDeletedCompany; }
    // A second model of the defect table, owned by the project, with the
    // captions, value types and display kinds of modelDefect() but no ids
    // and no completers: only for showing, not selected yet.
    RVLSqlTableModel* buildDefectDisplayModel();

    RVLSqlTableModel* modelAddresslist() const { return m_modelAddresslist; }
    RVLSqlTableModel* modelAddresslistItem(int addresslistId);
    void initAddresslistModels(int addresslistId);
    int appendAddresslist();
    int appendAddresslistItem(int addresslistId, bool active, bool bcc);

    // False when the outermost BEGIN failed; the level counts all the same,
    // so the caller still ends it.
    bool beginTransaction();
    // False when the outermost COMMIT failed (the failure is also logged).
    bool endTransaction();
    // Ends one level like endTransaction, and the outermost end rolls back.
    void rollbackTransaction();
    // Ends one level: as endTransaction when ok, else as rollbackTransaction.
    // True when the unit is committed; a failed COMMIT's error goes to *error.
    bool endTransaction(bool ok, QSqlError* error);
    // The error of the last failed BEGIN, COMMIT or ROLLBACK, or of the
    // write that lost the transaction.
    QSqlError lastTransactionError() const;
    int transactionDepth() const { return m_transactionDepth; }
    // A write inside the open transaction was refused with error; when the
    // database undid the transaction with it, the transaction is lost (see
    // above). Nothing happens outside a transaction.
    void noteRefusedWrite(const QSqlError& error);
    // True, with the refusal in *error, while the open transaction is lost
    // (the database asked anew).
    bool transactionLost(QSqlError* error = nullptr);

    // Creating and closing.
    bool createProject();
    // Deletes the working copy and the user-data file, except where the
    // working copy is the only copy of the work: the project file is gone,
    // or the last save failed while the project held unsaved work.
    bool closeProject();
    // Whether the close keeps the working copy of a failed save. The user's
    // Discard clears it (what he drops goes at the close like any change);
    // a Discard he takes back sets it again.
    bool keepsFailedSaveWork() const { return m_lastSaveFailed; }
    void setKeepsFailedSaveWork(bool keep) { m_lastSaveFailed = keep; }
    static QString findFreeTempFile(const QString& suffix);
    // The schema run into a new project; tests point it at a broken one.
    static QString& schemaPath();

    // Table models.
    void initModels();
    void destroyModels();
    // The first of count new ids of the table; the generator's counter then
    // stands at the last. A counter that cannot be written sets error.
    int nextIds(const QString& table, int count, QSqlError* error);
    // Reads every model to its end, so that no statement of theirs is open.
    void finishModelQueries();
    void completerSettingsInit();
    const QList<QPair<int, QString>>& completerFields() const { return m_completerFields; }
    // False when a default status or its counter could not be written.
    bool initTableStatus();

    // Meta keys and file version.
    // The value of the first row with the key; null when there is none.
    QString metaValue(const QString& key);
    // Sets the first row with the key, or appends one, and submits the meta
    // model. False when that failed; the model then holds the old value.
    bool storeMetaValue(const QString& key, const QString& value);
    int getAutomaticImportFlag();
    // False when the meta model could not be submitted.
    bool setAutomaticImportFlag(int mode);
    void getFileVersion();
    // Writes the version into every fileversion row. False when the file
    // refused the write, with *error; the model then holds the old value.
    bool setFileVersion(const QString& version, QSqlError* error);
    QHash<QString, QHash<QString, QString>> readTablesInfo() const;
    // The columns of a CREATE TABLE text, name to declaration.
    static QHash<QString, QString> readFieldsInfo(const QString& sql);

    // Opening, saving, restoring and compacting.
    bool openProject(QString path, bool& reportFailure);
    static QString checkDbIntegrity(QSqlDatabase db);
    QString getBackupFile4Restore(QString path, int& count);
    int restoreBackupFile(QString path, QString backup, QString& renamedTo, QString& errorText);
    // 0 saved, 1 the project file is write-protected, 2 error.
    int saveProject(QString path);
    void reopenWorkingCopyAfterError();
    void compactDB(bool silent);
    // Backup generation k of a project file: P.bak, P.01.bak ... P.10.bak.
    static QString backupName(const QString& path, int generation);
    // "%1 MB" from 1,024,000 bytes on, else "%1 KB".
    static QString sizeText(qint64 bytes);
    static bool sizeWentDown(const QString& before, const QString& after);

    // Row creators; each returns the new row of its model or -1.
    int appendCompany(QString type);
    // Writes count new companies at once, straight into the table, with ids
    // from the generator and positions counted up from firstPos; for
    // imports, which then have the company model read the list again. The
    // texts come from text(company, field), field 0 to 10 being type,
    // firstname, lastname, company, street, plz, city, telephone, telefax,
    // mobile and email; a null text is written empty. All or nothing: on
    // failure (false, with the reason in error) the transaction it runs in
    // is doomed; so it is when memory runs out, and the std::bad_alloc then
    // goes on to the caller.
    bool insertCompanies(int count, const std::function<QString(int, int)>& text, int firstPos, QSqlError& error);
    int appendDefect();
    int appendDefect(QString description, int companyId, QString userId, QDate creationDate, QString roomName,
                     QString roombookNumber, QDate correctionDate, int importedReportId, int siteJournalId);
    int appendPlanInfo(int planId, QString planName, QString planIndex, QDate date);
    // Appends and stores the plan entry of a newly stored plan picture and
    // returns its id. An entry that cannot be stored is taken back with its
    // picture, so that no picture is left that no list shows; error then
    // says why, and the project's modified flag is as before.
    int storeNewPlanInfo(int planId, const QString& planName, const QString& planIndex, const QDate& date,
                         QSqlError& error);
    int appendImageInfo(int defectId, QDate date, QString caption, QString comment, int imageId,
                        int siteJournalId);
    // The same at a given place in the defect's photo list, for callers
    // that know the places of the defect's photos.
    int appendImageInfo(int defectId, QDate date, QString caption, QString comment, int imageId,
                        int siteJournalId, int pos);
    int appendStatus(QString status, QString color, int type, int reductionOption);
    int appendMarker(int type, double posX, double posY, double scaleFactor, double rotationAngle,
                     QString color1, QString color2, double linewidth, double transformPointX,
                     double transformPointY, int planInfoId, int defectId);
    int appendMarkerText(double posX, double posY, double scaleFactor, double rotationAngle,
                         double transformPointX, double transformPointY, QString text, QString color,
                         int textProperties, QString fontFamily, int fontSize, int planInfoId, int defectId);

    // Import bookkeeping rows. An imported report gets its id from the id
    // generator when it is appended, since its defects refer to it; the
    // others get theirs from the database on submit.
    int appendImportedReport(int siteJournalId, QString number, int locked, QString userId,
                             QDateTime creationDate, int exportedByApp, QDateTime importVersion);

    // The values that appendDefect (with a journal's values),
    // appendImageInfo and appendImportedReport give a new row, without its
    // id (and a defect without its number): for an import that writes its
    // rows straight into the tables (RVLTableInserter) with ids it took in
    // one block, and stores what the appends would.
    static QHash<QString, QVariant> importedDefectValues(const QString& description, int companyId,
                                                         const QString& userId, const QDate& creationDate,
                                                         const QString& roomName, const QString& roombookNumber,
                                                         const QDate& correctionDate, int importedReportId,
                                                         int siteJournalId);
    static QHash<QString, QVariant> imageInfoValues(int defectId, const QDate& date, const QString& caption,
                                                    const QString& comment, int imageId, int siteJournalId, int pos);
    static QHash<QString, QVariant> importedReportValues(int siteJournalId, const QString& number, int locked,
                                                         const QString& userId, const QDateTime& creationDate,
                                                         int exportedByApp, const QDateTime& importVersion);
    // A defect's number: its id with at least four digits.
    static QString defectNumber(int id);
    int appendImportedClosedReportCompany(int siteJournalId, int companyId);
    int appendDeletedDefect(int siteJournalId, QString number, int importedReportId);
    int appendDeletedImageInfo(int defectId, int siteJournalId);
    int appendDeletedCompany(int siteJournalId);

    // Colours of the eight default statuses, in id order.
    static const QStringList& defaultStatusColors();
    // Source texts of the eight default statuses (context "DefaultStatus").
    static QStringList defaultStatusNames();
    // Whether a defect with default status id (1 to 8) may carry a reduction.
    static int defaultStatusReductionOption(int id);

    // Dates in the user's language (format chosen from the default locale).
    static QString date2String(const QDate& date);
    static QDate string2Date(const QString& text);

    // Stored pictures.
    QByteArray getImageData(int id);
    QByteArray getImageThumbnailData(int id);
    QPixmap getImagePixmap(int id);
    QPixmap getImageThumbnailPixmap(int id);
    QByteArray getPlanData(int id);
    QByteArray getPlanThumbnailData(int id);
    QPixmap getPlanPixmap(int id);
    QPixmap getPlanThumbnailPixmap(int id);
    // The stored width and height of a picture; (-1, -1) when there is none.
    QSize getPlanSize(int id);
    QSize getImageSize(int id);

    // Storing pictures. Photos and logos go to table image, plans to table
    // plan, each as JPEG with a thumbnail. Failures give -1 (false) without
    // a box; only database errors of counting and downsizing are shown.
    int createImage(const QString& path);
    int createImage(const QPixmap& pixmap);
    int exchangeImage(int id, const QPixmap& pixmap, bool resize);
    int countImagesWithHigherResolution(int size, QList<int>& ids);
    // Shrinks the listed pictures to fit size x size; the number of listed
    // pictures that stayed unchanged (0 when all were shrunk).
    int downsizeImages(int size, const QList<int>& ids);
    // Deletes the picture at once unless a stored photo entry or logo still
    // refers to it (a pending removal may yet be reverted); such a picture
    // goes with the next removeUnreferencedPictures(). False, with the
    // database's error in *error when given, when the file refused it.
    bool deleteImage(int imageId, QSqlError* error = nullptr);
    // Deletes every picture that no photo entry and no logo refers to.
    bool removeUnreferencedPictures();
    // deleteImage for several pictures in one statement, which looks at the
    // photo entries once instead of once per picture.
    bool deleteImages(const QList<int>& imageIds, QSqlError* error = nullptr);
    // Deletes the rows of a defect from the table of a model with a defect_id
    // column (markers, marker texts, photo entries) in one statement. Pending
    // changes of the model are submitted first, as a submit of the removal
    // would; a model that lost rows reads its table again (select). False
    // on an error, which goes to *error; *deleted counts the rows.
    bool deleteRowsOfDefect(RVLSqlTableModel* model, int defectId, QSqlError* error, int* deleted);
    // The same for the defect's photo entries, with each picture that no
    // other entry or logo uses; *deleted counts the entries.
    bool deletePhotosOfDefect(int defectId, QSqlError* error, int* deleted);

    int createPlanFromImage(const QString& path, int size, bool exchange, int planId);
    int exchangePlan(int id, const QPixmap& pixmap, bool resize);
    // Removes a plan picture that no stored plan entry shows; true also
    // when it stays for one.
    bool deletePlan(int id);
    int countPlansWithHigherResolution(int size, QList<int>& ids);
    // As downsizeImages, with the markers of every plan entry of a shrunk
    // plan moved along. A plan whose markers the file refused to move keeps
    // its picture as it was and counts as not changed.
    int downsizePlans(int size, const QList<int>& ids);
    // Moves and scales the markers and marker texts of a plan entry from a
    // picture of oldSize onto one of newSize: one statement per table, in a
    // transaction (the caller's, when one is open). The shared marker models
    // are not submitted for it, as a window below the caller may hold rows
    // of them pending (a defect editor's removed marker): once the outermost
    // transaction has committed, both are read again with their pending
    // rows put back, those of the moved entry moved as the stored ones, and
    // the main window redraws the plan when it shows it. A rollback leaves
    // the models as they were. False with *error when the file refused it.
    bool repositionMarkers(int planInfoId, QSize oldSize, QSize newSize, QSqlError* error);

    // PDF plans go through an external converter (pdftoppm by default;
    // tests put a stand-in here); pdfinfo tells the page size and count.
    int storePdfPlan(const QString& path, int size, bool limitInConverter, bool exchange, int planId);
    static QString& pdfConverter();
    static QString& pdfInfoProgram();
    static QDateTime getExifDateTime(const QString& path);

    // Markers and marker texts of a defect, and its status colour.
    QList<int> getMarker4Defect(int defectId);
    QList<int> getMarkerText4Defect(int defectId);
    void removeMarker4Defect(int defectId);
    void removeMarkerText4Defect(int defectId);
    QString defectStatusColor(int defectId);

    // What a drawn plan (its picture, markers, texts and status colours) is
    // built from, as one comparable value: it differs from every earlier
    // one once a defect, status, plan entry, marker or marker text row may
    // have changed (pending edits included), or anything was written to the
    // file, plan pictures included. Invalid without an open project.
    struct PlanDrawingStamp {
        quint64 rows = 0;
        qint64 writes = -1;
        bool isValid() const { return rows > 0 && writes >= 0; }
        bool operator==(const PlanDrawingStamp& other) const
        {
            return rows == other.rows && writes == other.writes;
        }
    };
    PlanDrawingStamp planDrawingStamp() const;

    // The notice on personal data, shown to users of the German interface
    // until they tick it off; over the main window when parent is null.
    static void showDataProtectionMessage(QWidget* parent = nullptr);

    // A company row was added, changed or removed in the master-data list
    // since its last OK or Cancel. Its OK turns this into modifiedProject
    // and lowers it; Cancel, creating and opening a project lower it too.
    bool modifiedCompanies = false;
    // Marker defaults of the plan editor.
    int standardMarkerType;
    QString standardMarkerColor;

signals:
    void projectOpened();
    void projectClosed();

private slots:
    void sqlTableIdGenerator(int row, QSqlRecord& record);

protected:
    bool m_valid = false;
    bool m_newProject = true;
    bool m_saved = false;
    QString m_filepath;
    QString m_filepathWorkingCopy;
    QString m_filepathUserData;
    QString m_fileVersion;
    int m_transactionDepth = 0;
    bool m_transactionDoomed = false;
    // The largest id handed out per table while the models live. A
    // rollback takes the generator's counter back but not the ids the
    // models hold in pending rows, and a counter the file refused to
    // write stays behind them too; no id is handed out twice all the same.
    QHash<QString, int> m_idsHandedOut;
    QSqlError m_transactionError;
    void noteTransactionError(const QSqlError& error);
    // The refusal with which the database undid the open transaction.
    QSqlError m_transactionLost;
    bool databaseInTransaction() const;
    void noticeLostTransaction();
    // Plan entries whose markers the open transaction moved, in order,
    // with their factors; the models take them over once it commits, or,
    // while a caller of many transactions holds them (m_markerMovesHeld),
    // all at once when it lets go: reading the models again is a walk over
    // all their rows.
    struct MarkerMove {
        int planInfoId;
        double fx;
        double fy;
    };
    QList<MarkerMove> m_markerMoves;
    QList<MarkerMove> m_committedMarkerMoves;
    int m_markerMovesHeld = 0;
    void takeMarkerMovesIntoModels();
    // The last save did not reach the project file while the project held
    // unsaved work; closing keeps the working copy then, since it holds the
    // only copy of that work. The working copy of a project without
    // unsaved work holds what the project file holds, and goes as always.
    bool m_lastSaveFailed = false;

    RVLSqlTableModel* m_modelMeta = nullptr;
    RVLSqlTableModel* m_modelRVL = nullptr;
    RVLSqlTableModel* m_modelDefect = nullptr;
    RVLSqlTableModel* m_modelImageInfo = nullptr;
    RVLSqlTableModel* m_modelPlanInfo = nullptr;
    RVLSqlTableModel* m_modelStatus = nullptr;
    RVLSqlTableModel* m_modelMarker = nullptr;
    RVLSqlTableModel* m_modelMarkerText = nullptr;
    RVLSqlTableModel* m_modelAddresslist = nullptr;
    QMap<int, RVLSqlTableModel*> m_modelsAddresslistItem;
    RVLSqlTableModel* m_modelCompany = nullptr;
    RVLSqlTableModel* m_modelImportedReport = nullptr;
    RVLSqlTableModel* m_modelDeletedDefect = nullptr;
    RVLSqlTableModel* m_modelDeletedImageInfo = nullptr;
    RVLSqlTableModel* m_modelDeletedCompany = nullptr;
    RVLSqlTableModel* m_modelImportedClosedReportCompany = nullptr;

    QList<QPair<int, QString>> m_completerFields;

    static QSqlDatabase _database;

private:
    RVLSqlTableModel* buildModel(int kind, const QString& table, bool manualSubmit);
    bool failCreation(const QString& workingCopy);
    void closeConnection();
    // flushTestRow false: the commits of the lock's test row do not wait
    // for the disk.
    bool openWorkingCopyConnection(const QString& workingCopy, QString* error, bool* openFailed,
                                   bool flushTestRow = true);
    bool replaceWorkingCopy(const QString& replacement, const QString& workingCopy, const QString& target,
                            QString* error);
    enum LeftoverState { LeftoverCannotOpen, LeftoverHeld, LeftoverUndeletableRow, LeftoverChecked };
    static LeftoverState probeWorkingCopy(const QString& workingCopy, QString* detail);
    static QString setAsideWorkingCopy(const QString& workingCopy);
    static bool isHeldByAnotherInstance(const QString& projectPath);
    bool projectFileWriteProtected() const;
    int writeProjectFile(const QString& target, bool saveAs, const QString& compactState);
    int finishFailedSave(bool modifiedBefore);
    void rotateBackups(const QString& target, const QString& previous, int generations);

    QByteArray readBlob(const char* statement, int id);
    static QPixmap pixmapFromData(const QByteArray& data);
    static QPixmap thumbnailPixmap(const QByteArray& data);
    QSize storedSize(const char* statement, int id);
};

#endif // RVLPROJECT_H
