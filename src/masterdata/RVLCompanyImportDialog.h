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
// Every separator or encoding change parses the whole text again and fills
// the preview once, with fixed column widths while the items go in and one
// sizing to the contents afterwards, so that a file of thousands of lines
// stays responsive.

#include <QChar>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class RVLProject;
class Ui_RVLCompanyImportDialog;

class RVLCompanyImportDialog : public QDialog
{
    Q_OBJECT

public:
    RVLCompanyImportDialog(RVLProject* project, QString fileName, QWidget* parent);
    ~RVLCompanyImportDialog() override;

    // Asks for the address file to import, starting in the documents folder
    // (the home folder when there is none); empty when cancelled.
    static QString chooseFile(QWidget* parent);

    // The file decoded with the named codec (a byte-order mark wins) and
    // normalised by initString(); a null string when it cannot be opened.
    QString readFromFile(const QString& fileName, const QString& codecName);
    // CR LF becomes LF, and the text ends in exactly the LF it had or one
    // added: an empty text becomes one LF.
    QString initString(const QString& text);
    // Records and fields of the text by the current separator, with double
    // quotes around any stretch that holds separators, line feeds or ""
    // for one quote. A record still open inside quotes when the text ends
    // is left out, and endedInsideQuotes() then says so.
    QList<QStringList> parse(const QString& text);
    bool endedInsideQuotes() const { return m_endedInsideQuotes; }

    void getAddressesRowsAndColumns(int& rows, int& columns) const;
    void setPreviewItems();
    void updatePreviewData();
    void showTooltips();

    QChar separator() const { return m_separator; }
    QString codecName() const { return m_codecName; }
    const QList<QStringList>& records() const { return m_records; }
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
    void setSeparator(QChar separator);
    // Parses the held text and fills the preview in one pass.
    void fillPreview();
    // After a reading: a text that ended inside quotes is told about, with
    // the number of records that were read.
    void warnIfEndedInsideQuotes(QWidget* parent);

    Ui_RVLCompanyImportDialog* ui;
    RVLProject* project;
    QString fileName;
    QChar m_separator = QLatin1Char(',');
    QString m_codecName = QStringLiteral("UTF-8");
    QString fileText;
    QList<QStringList> m_records;
    int m_columnCount = 0;
    bool m_endedInsideQuotes = false;
};

#endif // RVLCOMPANYIMPORTDIALOG_H
