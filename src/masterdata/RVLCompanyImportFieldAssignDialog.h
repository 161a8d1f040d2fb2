#ifndef RVLCOMPANYIMPORTFIELDASSIGNDIALOG_H
#define RVLCOMPANYIMPORTFIELDASSIGNDIALOG_H

// The second step of importing companies from an address file: the user
// assigns the file's columns to the eleven text fields of a company, one
// table row per file column (its text in the record shown, and a choice
// box), pages through the records, and imports. Every record from the
// first one to import on becomes one new company; a text longer than its
// company column is cut at a code point and counted.
//
// The assignment lives only in the choice boxes; the map of fields in use
// is derived from them at each focus-out of a box (see
// RVLCompanyImportFieldAssignComboBox). The companies are written as one
// unit through RVLCompanyImportWriter: all or nothing.

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class RVLProject;
class Ui_RVLCompanyImportFieldAssignDialog;

class RVLCompanyImportFieldAssignDialog : public QDialog
{
    Q_OBJECT

public:
    RVLCompanyImportFieldAssignDialog(RVLProject* project, QList<QStringList> records, int columnCount,
                                      int firstRecord, QWidget* parent);
    ~RVLCompanyImportFieldAssignDialog() override;

    void setTableDataColumn(int record);
    void createComboboxes4Table();
    void showTooltips();
    void updateAssignedFields();
    void flagComboboxItems();
    // Whether some box held the field (1 to 11) at the last focus-out.
    bool checkComboboxItem(int field) const;

    int shownRecord() const { return actRecord; }
    // The company column of a field number 1 to 11 and the number of code
    // points it holds.
    static QString columnOfField(int field);
    static int widthOfField(int field);
    // Cuts text to at most width code points, never inside a surrogate
    // pair; true when something was cut.
    static bool cutToWidth(QString& text, int width);

private slots:
    void slot_pbFirstRecord_clicked();
    void slot_pbNextRecord_clicked();
    void slot_pbPrevRecord_clicked();
    void slot_pbCancel_clicked();
    void slot_pbImport_clicked();

private:
    void showRecord(int record);

    Ui_RVLCompanyImportFieldAssignDialog* ui;
    RVLProject* project;
    QList<QStringList> records;
    int columnCount;
    int firstRecord;
    int actRecord = 0;
    QString recordLabelFormat;
    QMap<int, bool> assignedFields;
    int firstField = 1;
    int lastField = 11;
};

#endif // RVLCOMPANYIMPORTFIELDASSIGNDIALOG_H
