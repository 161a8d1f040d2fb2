#ifndef RVLPRINTMODESELECTDIALOG_H
#define RVLPRINTMODESELECTDIALOG_H

// The small chooser of the print preview: compact or detailed list. A list
// button builds the filter dialog of that form without showing it, loads
// the saved filter state and asks it for the preview, so the preview opens
// with the choices of the last print. Built in code; run modally by its
// caller on the stack.

#include <QDialog>

class QPushButton;
class RVLProject;

class RVLPrintModeSelectDialog : public QDialog
{
    Q_OBJECT

public:
    RVLPrintModeSelectDialog(RVLProject* project, QWidget* parent = nullptr);

    void showTooltips();

private slots:
    void pbPrintModeShort_clicked();
    void pbPrintModeLong_clicked();

private:
    void preview(int printMode);

    RVLProject* project;
    QPushButton* cancelButton;
    QPushButton* compactButton;
    QPushButton* detailedButton;
};

#endif // RVLPRINTMODESELECTDIALOG_H
