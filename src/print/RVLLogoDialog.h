#ifndef RVLLOGODIALOG_H
#define RVLLOGODIALOG_H

// The dialog of the project's two logos: one tab per logo, and below them
// the print height and whether the logos go under the header texts. OK
// writes the two settings, then stores each logo in a transaction of its
// own, first logo first; Cancel, Escape and the window's close button
// change nothing. Built in code; run modally by its caller on the stack.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class RVLLogoPanel;
class RVLProject;

class RVLLogoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RVLLogoDialog(RVLProject* project, QWidget* parent = nullptr);

    void showTooltips();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void slotAcceptClicked();

private:
    QTabWidget* tabs;
    RVLLogoPanel* firstPanel;
    RVLLogoPanel* secondPanel;
    QLabel* heightLabel;
    QSpinBox* heightBox;
    QCheckBox* underHeaderBox;
    QPushButton* okButton;
    QPushButton* cancelButton;
};

#endif // RVLLOGODIALOG_H
