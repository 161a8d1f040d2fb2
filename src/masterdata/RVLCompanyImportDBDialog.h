#ifndef RVLCOMPANYIMPORTDBDIALOG_H
#define RVLCOMPANYIMPORTDBDIALOG_H

// Copies companies from another database file into the open project's
// company list: from another project file (source 0) or from a site-journal
// file (source 1, only its companies of category 2). init() reads the
// source's company table once and closes it again; the dialog then offers
// every company as a row with a check box, and Import appends one new
// company per checked row, as one unit through RVLCompanyImportWriter.
// There is no duplicate check and no cut of long texts; a source value that
// is NULL leaves the new company's own (empty) value.
//
// The source is somebody else's file: the connection "IMPORTDB" opens it
// read-only and only when it is an existing regular file, holds it with an
// exclusive lock while it is read, and checks it with SQLite's quick check
// before anything is taken from it; then its company table and columns are
// checked. A company whose texts together exceed
// RVLCompanyImportDBModel::MaxRecordLength refuses the file, and so do
// companies whose texts all together exceed MaxSourceLength: in a database
// larger than that bound SQLite sums their lengths before a single text is
// read, and the reading counts again.
// Should memory run out all the same, reading or importing stops with a
// message and nothing is written. Every message comes after the file is
// closed again.
//
// The list is a view on RVLCompanyImportDBModel, which holds the records
// (each company's texts in one string) and the check state of each row and
// shows long texts shortened; rows have one fixed height, so nothing is
// measured per row whatever the source holds. Import writes the checked
// companies straight from those records.

#include "masterdata/RVLCompanyImportDBModel.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class RVLProject;
class Ui_RVLCompanyImportDBDialog;

class RVLCompanyImportDBDialog : public QDialog
{
    Q_OBJECT

public:
    // The most characters the texts of all companies of a source may have
    // together, in millions as the refusal names them: a hundred thousand
    // companies are a fraction of it, and the records stay near 100 MB, as
    // an address file stays within 50 MB.
    static constexpr int MaxSourceMillions = 50;
    static constexpr qint64 MaxSourceLength = MaxSourceMillions * qint64(1000000);

    RVLCompanyImportDBDialog(RVLProject* project, QWidget* parent);
    ~RVLCompanyImportDBDialog() override;

    // Asks for a project file (source 0) or a site-journal file (source 1),
    // starting at the open project's file; empty when cancelled.
    static QString chooseFile(QWidget* parent, RVLProject* project, int source);

    // Reads the source and fills the table. 0 ready; -1 empty path (nothing
    // shown); -2 the file cannot be opened or is no sound SQLite database;
    // -3 its company table is missing or lacks a column; -4 the companies
    // cannot be read or the source is neither 0 nor 1; -5 there is no
    // company to offer. The user has been told in every case but -1.
    int init(QString path, int source);
    void showTooltips();

    // The companies read: type, firstname, lastname, company, street, plz,
    // city, telephone, telefax, mobile, email; a NULL of the source is a
    // null string.
    QList<QStringList> importRecords() const;
    bool isRowChecked(int row) const;

private slots:
    void slot_pbSelectAllCompanies_clicked();
    void slot_pbClearCompanySelection_clicked();
    void slot_pbImport_clicked();
    void slot_pbCancel_clicked();

private:
    // The reading of init() with the source open; the box to show after it
    // is closed goes to title and text.
    int readSource(const QString& path, int source, QString& title, QString& text);
    bool openImportDb(const QString& path, QString& error);
    bool checkFieldsOfImportDb(int source, QString& error);
    QHash<QString, QString> getCompanyTableInfo(bool& found);
    // False when the offered companies' texts together exceed
    // MaxSourceLength, or the sum cannot be had.
    bool checkTextLength(bool siteJournal, QString& error);
    static QString tooMuchText();
    bool getRecords4ImportFromSiteJournalFile(QString& error);
    bool getRecords4ImportFromRavelundFile(QString& error);
    bool readRecords(bool siteJournal, const QString& order, QString& error);
    QStringList tableCaptions() const;
    void setTableDataColumns();
    void closeDb();

    Ui_RVLCompanyImportDBDialog* ui;
    QSqlDatabase importDb;
    RVLProject* project;
    // While init() reads; the model keeps them afterwards.
    QVector<RVLCompanyImportDBModel::Record> records;
    RVLCompanyImportDBModel* companies;
    bool noPosColumn = false;
    // The last read stopped at texts too long, of one company or of all.
    bool textsTooLong = false;
};

#endif // RVLCOMPANYIMPORTDBDIALOG_H
