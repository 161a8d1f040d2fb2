#ifndef RVLCOMPANYIMPORTDIALOG_H
#define RVLCOMPANYIMPORTDIALOG_H

// The first step of importing companies from an address file (a contact
// export: CSV, tab-separated and the like). The dialog reads the whole file
// in the chosen encoding, splits it into records and fields by the chosen
// separator, shows them in a preview and lets the user say at which line
// the import begins; the field assignment (RVLCompanyImportFieldAssignDialog)
// then creates the companies. This dialog writes nothing and never changes
// the file.
//
// The file is read as bytes and decoded here, so that line ends are exactly
// what initString() makes of them: CR LF becomes LF, a lone CR stays a
// character (Qt's text mode would drop every CR, also one inside quotes).
// A byte-order mark decides the encoding whatever the user chose.
//
// Every separator or encoding change walks the whole text again, making the
// records the preview shows and only counting the others, and hands them to
// the preview's model (RVLCompanyImportPreviewModel), which makes nothing
// per cell; the column widths are then measured once, over the first
// records, so that neither a large file nor one of many columns costs at
// each layout pass. Next makes every record once and hands them over.
//
// The file comes from elsewhere, so what it may cost is bounded whatever it
// holds: a file larger than MaxFileBytes is refused unread, a record keeps
// at most MaxColumns fields and a field at most MaxFieldLength characters
// (still longer than any company field, so that the import's cut to the
// company column is counted and told as before), and the preview shows the
// first MaxPreviewRows records. A file of nothing but blanks and line ends
// holds no records; one of more than MaxRecords records is refused, counted
// before more than the preview's records are made. Memory that runs out
// while the file is read, split or made into records ends the import with a
// box, with all of it let go; nothing is written then.
//
// A file that cannot serve (unreadable, too large, without a record, with
// too many) is refused: the construction tells the user why,
// fileAccepted() is false and the caller ends the import there, without
// showing the dialog. A reading after a change of encoding, or a split by
// another separator, that is refused ends the dialog the same way.

#include "masterdata/RVLCompanyImportPreviewModel.h"

#include <QChar>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <limits>

class RVLProject;
class Ui_RVLCompanyImportDialog;

class RVLCompanyImportDialog : public QDialog
{
    Q_OBJECT

public:
    // Contact exports are kilobytes, at most a few megabytes. The bound is
    // the one the refusal names, in megabytes as the user reads them.
    static constexpr int MaxFileMegabytes = 50;
    static constexpr qint64 MaxFileBytes = MaxFileMegabytes * qint64(1000000);
    static constexpr int MaxColumns = 1000;
    static constexpr int MaxFieldLength = 1024;
    static constexpr int MaxPreviewRows = 1000;
    // Far more than any address list.
    static constexpr int MaxRecords = 1000000;

    RVLCompanyImportDialog(RVLProject* project, QString fileName, QWidget* parent);
    ~RVLCompanyImportDialog() override;

    // False when the file was refused at construction (the user has been
    // told why): the import ends, the dialog is not to be shown.
    bool fileAccepted() const { return m_fileAccepted; }

    // Asks for the address file to import, starting in the documents folder
    // (the home folder when there is none); empty when cancelled.
    static QString chooseFile(QWidget* parent);

    // The file decoded with the named codec (a byte-order mark wins) and
    // normalised by initString(); a null string when it cannot be opened or
    // is larger than MaxFileBytes, and fileTooLarge() then tells which.
    QString readFromFile(const QString& fileName, const QString& codecName);
    bool fileTooLarge() const { return m_fileTooLarge; }
    // CR LF becomes LF, and the text ends in exactly the LF it had or one
    // added: an empty text becomes one LF.
    QString initString(const QString& text);
    // Records and fields of the text by the current separator, with double
    // quotes around any stretch that holds separators, line feeds or ""
    // for one quote. A record still open inside quotes when the text ends
    // is left out, and endedInsideQuotes() then says so. Characters past
    // MaxFieldLength are dropped; so are fields past MaxColumns, and
    // columnsCut() then says so. Only the first `keep` records are made;
    // all of them are counted, with their largest number of fields (at most
    // MaxColumns), for recordCount() and columnCount(). A text of more than
    // MaxRecords records gives none, and tooManyRecords() then says so.
    QList<QStringList> parse(const QString& text, int keep = std::numeric_limits<int>::max());
    bool endedInsideQuotes() const { return m_endedInsideQuotes; }
    bool columnsCut() const { return m_columnsCut; }
    bool tooManyRecords() const { return m_tooManyRecords; }

    void getAddressesRowsAndColumns(int& rows, int& columns) const;
    void setPreviewItems();
    void updatePreviewData();
    void showTooltips();

    QChar separator() const { return m_separator; }
    QString codecName() const { return m_codecName; }
    // Every record of the file as read now (the preview holds the first
    // MaxPreviewRows of them).
    QList<QStringList> records();
    int recordCount() const { return m_recordCount; }
    int columnCount() const { return m_columnCount; }

private slots:
    void slot_rbComma_clicked();
    void slot_rbTabStop_clicked();
    void slot_rbSemicolon_clicked();
    void slot_rbOther_clicked();
    void slot_leSeparator_changed(const QString& separator);
    void slot_cbxCodec_changed(int index);
    void slot_pbNext_clicked();
    void slot_pbCancel_clicked();

private:
    using Record = RVLCompanyImportPreviewModel::Record;

    // The walk of parse(): hands each of the first keep records to take
    // (which may move it away) and counts all of them.
    void split(const QString& text, int keep, const std::function<void(Record&)>& take);
    void setSeparator(QChar separator);
    // Reads the file anew into the held text.
    void readFile();
    // Reads the file anew when read is set, and splits the held text into
    // the preview; when memory runs out, lets go of the file.
    void load(bool read);
    // Tells why the file as read and split now cannot serve, if it cannot:
    // unreadable, too large, without a record, with too many, or memory ran
    // out; true then.
    bool tellRefusal(QWidget* parent);
    // Tells that the file ended inside quotes, if it did.
    void tellAboutQuotes(QWidget* parent);
    // Parses the held text and fills the preview in one pass.
    void fillPreview();

    Ui_RVLCompanyImportDialog* ui;
    RVLProject* project;
    QString fileName;
    QChar m_separator = QLatin1Char(',');
    QString m_codecName = QStringLiteral("UTF-8");
    QString fileText;
    RVLCompanyImportPreviewModel* m_model;
    // The records the preview shows.
    QVector<Record> m_records;
    int m_recordCount = 0;
    int m_columnCount = 0;
    bool m_endedInsideQuotes = false;
    bool m_columnsCut = false;
    bool m_tooManyRecords = false;
    bool m_outOfMemory = false;
    bool m_fileTooLarge = false;
    bool m_holdsNoRecords = false;
    bool m_fileAccepted = false;
};

#endif // RVLCOMPANYIMPORTDIALOG_H
