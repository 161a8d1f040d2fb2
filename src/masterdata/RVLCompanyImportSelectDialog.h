#ifndef RVLCOMPANYIMPORTSELECTDIALOG_H
#define RVLCOMPANYIMPORTSELECTDIALOG_H

// "Quelle wählen": the small window in which the master-data dialog's
// button "Firmen importieren" lets the user choose where companies come
// from: an address file, another project file or a site-journal file. A
// source button asks for the file and runs the matching import window; the
// chooser then closes with that import's result (accepted when companies
// were written). It writes nothing itself and shows no message of its own:
// the import windows say what is wrong with a file.
//
// An unsuitable project file closes the chooser; an unsuitable site-journal
// file leaves it open, so that another source can be tried.

#include <QDialog>

class QPushButton;
class RVLProject;

class RVLCompanyImportSelectDialog : public QDialog
{
    Q_OBJECT

public:
    RVLCompanyImportSelectDialog(RVLProject* project, QWidget* parent);

    void showTooltips();

private slots:
    void pbImportExternalData_clicked();
    void pbImportRavelundData_clicked();
    void pbImportSiteJournalData_clicked();

private:
    // The result of the import window for a project (source 0) or
    // site-journal file (1), or NotRead when the file could not serve and
    // the window never opened.
    enum { NotRead = -1 };
    int runDatabaseImport(const QString& file, int source);
    QPushButton* addButton(const QString& text, const QString& icon, const char* name);

    RVLProject* project;
    QPushButton* pbCancel = nullptr;
    QPushButton* pbImportExternalData = nullptr;
    QPushButton* pbImportRavelundData = nullptr;
    QPushButton* pbImportSiteJournalData = nullptr;
};

#endif // RVLCOMPANYIMPORTSELECTDIALOG_H
