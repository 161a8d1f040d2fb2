#ifndef RVLIMPORTFROMAPPDIALOG_H
#define RVLIMPORTFROMAPPDIALOG_H

// The window that explains the companion app and imports its export file:
// the first time an initial import, once the project is linked to an app
// file an update import, both from the app file. "Datei importieren" always
// closes the window; the import runs after it with the main window in view.

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class RVLProject;

namespace Ui {
class RVLImportFromAppDialogClass;
}

class RVLImportFromAppDialog : public QDialog
{
    Q_OBJECT

public:
    RVLImportFromAppDialog(RVLProject* project, QWidget* parent = nullptr);
    ~RVLImportFromAppDialog() override;

    // Where the instructions send the user for the app.
    static const char* const StoreUrl;

private slots:
    void slotImportClicked();
    void slotCancelClicked();

private:
    std::unique_ptr<Ui::RVLImportFromAppDialogClass> ui;
    QLabel* lblInstructions;
    QPushButton* pbImportFile;
    QPushButton* pbCancelImport;
    RVLProject* project;
};

#endif // RVLIMPORTFROMAPPDIALOG_H
