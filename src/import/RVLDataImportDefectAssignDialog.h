#ifndef RVLDATAIMPORTDEFECTASSIGNDIALOG_H
#define RVLDATAIMPORTDEFECTASSIGNDIALOG_H

// A journal defect of a report the app exported anew that found no partner
// in the project: the user imports it as a new defect or assigns it to one
// of the project defects of that report that found none either. The dialog
// only reads the project; its outcome is selectedDefectId, read after
// exec(): the chosen project defect's id, 0 for a new defect, -1 when it
// was closed otherwise.
//
// The candidates stand in a scroll area, so that the buttons stay on the
// screen however many there are; each has its Details button, which shows
// the whole project defect.

#include <QDialog>
#include <QList>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class RVLProject;
class UnassignedDefectListItem;

class RVLDataImportDefectAssignDialog : public QDialog
{
    Q_OBJECT

public:
    RVLDataImportDefectAssignDialog(RVLProject* project, UnassignedDefectListItem* item, QWidget* parent);

    // The text of the Details box of a project defect; empty when the
    // project has no such defect.
    QString defectMessageText(int defectId) const;
    // The Details box of a project defect.
    void showDefectMessage(int defectId);

    int selectedDefectId = -1;

private slots:
    void slotNewDefectClicked();
    void slotAssignDefectClicked();

private:
    QLabel* labelExplanation;
    QGroupBox* groupBoxSiteJournalDefect;
    QGroupBox* groupBoxRavelundDefects;
    QPushButton* pushButtonNewDefect;
    QPushButton* pushButtonAssignDefect;
    RVLProject* project;
    QList<int> candidateIds;
    QList<QRadioButton*> radioButtons;
    QList<QPushButton*> detailButtons;
    QList<QHBoxLayout*> rowLayouts;
    // The ids of the candidates that got a line, in the order of the lines.
    QList<int> shownIds;
    QScrollArea* scrollArea;
};

#endif // RVLDATAIMPORTDEFECTASSIGNDIALOG_H
