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
// the project defect's fields.
//
// Descriptions and correction instructions are shown by their first lines
// only, in the window and in the Details box: enough to tell the defects
// apart, and a text of megabytes is never laid out in a label. Where a
// text was shortened, "Ganzen Text anzeigen" opens the whole of it in a
// read-only text view.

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

    // The text of the Details box of a project defect, its description and
    // correction instruction by their first lines, or whole; empty when the
    // project has no such defect.
    QString defectMessageText(int defectId, bool whole = false) const;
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
    // The journal defect's text with its whole description, for the text
    // view; null when the window shows it whole.
    QString journalWholeText;

    void showWholeText(const QString& title, const QString& text);
};

#endif // RVLDATAIMPORTDEFECTASSIGNDIALOG_H
