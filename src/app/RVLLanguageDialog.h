#ifndef RVLLANGUAGEDIALOG_H
#define RVLLANGUAGEDIALOG_H

// The choice of the interface language, stored as "Language" and "Country".
// Start-up reads the pair, so a new choice takes effect at the next start;
// the dialog offers to restart at once. The restart closes the project
// through the main window (which asks to save it first), leaves the path the
// project had when it was closed in "File/ReopenFilename" and the defect
// chosen in its table with the table's place in "File/ReopenChosenDefect"
// for the new process, and ends the event loop with RESTART_CODE, on which
// start-up launches the program again.

#include <QDialog>

#include <functional>

class RVLProject;
namespace Ui {
class RVLLanguageDialogClass;
}

class RVLLanguageDialog : public QDialog
{
    Q_OBJECT

public:
    static const int RESTART_CODE = 1000;

    explicit RVLLanguageDialog(QWidget* parent = nullptr);
    ~RVLLanguageDialog() override;

    // The open project; set by the creator before the modal run.
    RVLProject* project = nullptr;

    // How the dialog ends the program for its restart; by default it ends
    // the event loop with RESTART_CODE. Replaceable so that a test can see
    // the request without ending its own loop.
    static std::function<void()>& restartFunction();

protected slots:
    void actionLoad();
    void actionSave();

private slots:
    void on_pbOk_clicked();
    void on_pbCancel_clicked();

private:
    void restartNow();

    Ui::RVLLanguageDialogClass* ui;
    int m_loadedLanguage = 0;
    int m_loadedCountry = 0;
    int m_savedLanguage = 0;
    int m_savedCountry = 0;
};

#endif // RVLLANGUAGEDIALOG_H
