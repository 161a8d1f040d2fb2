#ifndef RVLDEFECTEDITOR_H
#define RVLDEFECTEDITOR_H

// The modal dialog that edits one stored defect with all its fields.
//
// The editor works on the row in the project's shared defect model through
// a widget mapper; the model is in manual-submit mode, so everything typed
// stays pending until OK submits it, and Cancel reverts it. The company,
// status and plan lists are not mapped: their slots write the ids into the
// row. What dialogs opened from here store themselves (photos, new
// companies and statuses) survives Cancel; Cancel then writes back into the
// row what has to agree with that stored data (the photo count).
//
// A snapshot of the row is taken when the editor opens. OK compares the row
// against it to decide whether the project counts as modified and whether
// one of the fields the site journal also holds was changed, which marks
// the defect so that the update import leaves it alone.
//
// Return reaches the dialog's OK before the mapper's delegate commits the
// field being edited (that commit is queued), so OK commits the mapper
// itself before it trims, compares and stores.
//
// The editor owns its mapper, the mapper's delegate and the camera action
// of the photo count field; the models, the project and the plan scene
// belong to the main window's project and are only used here.

#include <QDate>
#include <QDialog>
#include <QModelIndex>
#include <QString>

#include <functional>

class QAction;
class QComboBox;
class QDataWidgetMapper;
class RVLDateEdit;
class RVLPlanGraphicsScene;
class RVLProject;
class RVLSqlTableModel;

class Ui_RVLDefectEditorClass;

class RVLDefectEditor : public QDialog
{
    Q_OBJECT

public:
    RVLDefectEditor(QModelIndex index, RVLProject* project, RVLSqlTableModel* defectModel,
                    RVLPlanGraphicsScene* planScene, int defectId, QWidget* parent);
    ~RVLDefectEditor() override;

    void init();
    void setStatusListData();
    void setCompanyListData();
    void setPlanListData();
    void enableReduction();
    void enablePlanEditorButton();
    void showTooltips();
    void checkModifiedState();

    // Runs the photo list of a defect modally and returns the number of the
    // defect's photos as they stand when it closes. The photo slot goes
    // through this runner; see RVLDefectEditor_photos.cpp for the one in use.
    using PhotoListRunner = std::function<int(RVLProject* project, int defectId, QWidget* parent)>;
    static PhotoListRunner& photoListRunner();

private slots:
    void slotAccepted();
    void slotRejected();
    void slotPlanDialogButtonClicked();
    void slotPlanEditorButtonClicked();
    void slotImageEditorButtonClicked();
    void slotSelectedStatusChanged(int index);
    void slotSelectedCompanyChanged(int index);
    void slotSelectedPlanChanged(int index);
    void on_pbUserIdInfo_clicked();
    void on_leUserId_textEdited(const QString& str);
    void slotTypeEditingFinished();
    void slotRoomNameEditingFinished();
    void slotRoomBookNoEditingFinished();
    void slotPriorityEditingFinished();
    void slotReductionChanged(int state);

private:
    // Hands every field's text to the defect row. Whatever reads the defect
    // model anew (the plan list, the plan editor, the photo list, a company
    // or status made on the spot) comes after this, so nothing typed is
    // lost; followDefectRow() then points the fields at the row again.
    void commitFields();
    void followDefectRow();
    // Writes the trimmed text into a column that was changed since the
    // editor opened and holds blanks at either end.
    void trimChangedColumn(const QString& column, const QString& initial);
    void trimChangedColumns();
    // The entry of a list whose data is the id; -1 for none and for ids
    // below 1, which no row carries.
    static int entryOfId(const QComboBox* list, int id);
    void saveGeometrySetting();

    // The three ways of giving the defect a plan from cbxPlan.
    void importAndAssignPlan();
    void removePlanAssignment();
    void assignChosenPlan(int planInfoId);
    // Writes the assignment into the defect row and the editor's record;
    // with dropMarkers the defect's markers go and the plan editor will
    // place new ones.
    void assignPlan(int planInfoId, int planId, bool dropMarkers);
    // Makes current the entry of the assigned plan, or none.
    void returnPlanListToAssignment();
    // "Plan austauschen": true when the user answered Ok.
    bool confirmPlanExchange();
    // The name and date a new plan from that file is proposed with.
    static QDate proposedPlanDate(const QString& path);
    // Runs the plan editor on the main window's plan scene; true when it
    // was confirmed, which stored the markers and texts. A cancelled run
    // leaves the defect's markers as they were before it.
    bool runPlanEditor(int planId, int planInfoId, bool force);
    // The plan editor run that ends a choice in cbxPlan: confirmed, the
    // assignment is kept even by Cancel; otherwise the defect's half-placed
    // markers go, unless the choice was the plan the defect already had.
    void runPlanEditorForChoice(bool samePlan);
    void removeDefectMarkers();
    // Shows the plan in the main window again, read only.
    void reloadMainWindowPlan(int planId);

    RVLProject* project;
    int defectId;
    RVLPlanGraphicsScene* planScene;
    RVLSqlTableModel* defectModel;
    RVLSqlTableModel* planInfoModel;
    RVLSqlTableModel* statusModel;
    RVLSqlTableModel* companyModel;
    Ui_RVLDefectEditorClass* ui;
    bool forceNewMarker = true;
    QDataWidgetMapper* mapper = nullptr;
    QAction* photoCountAction = nullptr;
    bool photoCountChanged = false;
    int newPhotoCount = -1;

    QString initialNumber;
    QString initialDescription;
    int initialCompanyId = -1;
    QString initialType;
    QString initialUserId;
    QString initialCreationDate;
    QString initialRoomName;
    QString initialRoomBookNumber;
    int initialPhotoCount = -1;
    QString initialCorrectionInstruction;
    QString initialPriority;
    QString initialCorrectionDate;
    QString initialDeadline1;
    QString initialDeadline2;
    QString initialDeadline3;
    int initialStatusId = -1;
    int initialReduction = -1;
    int initialPlanInfoId = -1;
    int initialPlanId = -1;
    int initialSiteJournalDataModified = 0;

    int planAssignmentRemoved = 0;
    int currentPlanInfoId = -1;
    int currentPlanId = -1;
    bool keepPlanAssignment = false;
    // The defect's markers and texts are removed in their models but not
    // yet stored; a plan editor that is cancelled reverts both models and
    // so brings them back.
    bool markerRemovalPending = false;
};

#endif // RVLDEFECTEDITOR_H
