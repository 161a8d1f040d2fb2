#ifndef RVLMASTERDATADIALOG_H
#define RVLMASTERDATADIALOG_H

// The project's master data in three tabs: project name, number and the six
// texts of the printed header and footer; the company list; and the company
// output format, the way a company is written as one text everywhere in the
// program.
//
// Nothing here is the dialog's own: the texts live in the project header
// row (a widget mapper writes them into the shared header model as each
// edit loses focus), the companies in the project's shared company model
// (shown through a sort proxy that does not re-sort while a cell is edited)
// and the format in RVLShared, where every company text is built from it at
// once. So every way out must settle all three. OK writes the models in one
// project transaction and stores the format; when a submit fails the
// transaction is rolled back, the edits are put back pending as they were
// and the dialog stays open. Cancel, Escape and the window's close button
// all do the same: the pending edits are reverted, the stored format is in
// force again and modifiedProject is what it was when the dialog started.
// Nothing of a closed dialog stays pending, where the next unrelated submit
// of the shared models would write it. A company import started here writes
// the pending edits first and the imported companies at once; Cancel keeps
// both.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QDataWidgetMapper;
class QLineEdit;
class QSortFilterProxyModel;
class RVLProject;
class RVLSqlTableModel;
class Ui_RVLMasterDataDialogClass;

class RVLMasterDataDialog : public QDialog
{
    Q_OBJECT

public:
    enum SettingsType { ProjectDataTab = 0, CompanyListTab = 1, CompanyOutputFormatTab = 2 };

    RVLMasterDataDialog(RVLProject* project, QWidget* parent);
    ~RVLMasterDataDialog() override;

    // Once after construction: the company columns and the project texts as
    // they stand, which OK compares with.
    void init();
    // Any value beyond the list shows the output-format tab.
    void activateTab(SettingsType type);
    void showTooltips();

    // The company output format.
    void restoreCompanyOutputFormatFromSettings();
    void saveCompanyOutputFormatToSettings();
    void updateFormatExample();
    void createExampleCompany();

public slots:
    int exec() override;
    bool eventFilter(QObject* obj, QEvent* event) override;
    // Escape and the window's close button end the dialog as Cancel does.
    void reject() override;

protected slots:
    // Writes the companies, the deleted-company rows and the project texts in
    // one transaction. False when that failed: the user has been told, and
    // every edit is pending again as it was typed.
    bool actionSubmit();
    void actionRevert();

private slots:
    void slotHeaderLeftEditingFinished();
    void on_pbOk_clicked();
    void on_pbCancel_clicked();
    void slotAddCompany();
    // "Firmen importieren": writes every pending edit, then lets the user
    // choose the source of the import; Cancel keeps both.
    void slotImportCompanyData();

    void slotUpdateCompanyOutputFormatFieldIdx1(int index);
    void slotUpdateCompanyOutputFormatFieldIdx2(int index);
    void slotUpdateCompanyOutputFormatFieldIdx3(int index);
    void slotUpdateCompanyOutputFormatField2InBrackets(int state);
    void slotUpdateCompanyOutputFormatField3InBrackets(int state);
    void on_pbCompaniesOutputFormatDefaults_clicked();

private:
    struct ProjectText {
        const char* column;
        QLineEdit* edit;
        QString* remembered;
    };
    // In the order OK compares and writes them.
    QList<ProjectText> projectTexts();
    // A cell or field still being edited hands its text over now, before the
    // models are written or reverted, and not later when the closing dialog
    // takes its focus away.
    void finishEditing();

    void setupOutputFormatTab();
    // The combo boxes and check boxes show the format in force.
    void showCompanyOutputFormat();
    void storeCompanyColumnWidths();
    // Puts back the selection of the company with this id after the company
    // list was read again; nothing for -1.
    void selectCompany(int companyId);
    int selectedCompanyId() const;

    Ui_RVLMasterDataDialogClass* ui;
    QSortFilterProxyModel* companyProxy;
    RVLProject* project;
    RVLSqlTableModel* companyModel;
    QDataWidgetMapper* mapper = nullptr;
    bool savedModifiedProject = true;
    QStringList exampleCompany;
    QString projectname;
    QString projectnumber;
    QString headlineLeft;
    QString headlineCenter;
    QString headlineRight;
    QString footerLeft;
    QString footerCenter;
    QString footerRight;
    bool companyHelpShown = false;
};

#endif // RVLMASTERDATADIALOG_H
