#ifndef RVLINITIALIMPORTDIALOG_H
#define RVLINITIALIMPORTDIALOG_H

// The question before the first import from a site journal: which file is
// imported, and whether the project imports from it again on every opening.
// The second box (also update what was imported before) is offered only
// while the first is ticked, and always comes up unticked.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class RVLInitialImportDialog : public QDialog
{
    Q_OBJECT

public:
    RVLInitialImportDialog(const QString& text, QWidget* parent = nullptr);

    bool automaticImportChecked() const;
    bool automaticUpdateImportChecked() const;

private slots:
    void slotAutomaticImportStateChanged(int state);

private:
    QLabel* m_text;
    QCheckBox* m_automaticImport;
    QCheckBox* m_automaticUpdateImport;
    QPushButton* m_cancel;
    QPushButton* m_ok;
};

#endif // RVLINITIALIMPORTDIALOG_H
