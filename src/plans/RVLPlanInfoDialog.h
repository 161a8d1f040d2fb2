#ifndef RVLPLANINFODIALOG_H
#define RVLPLANINFODIALOG_H

// The plan list: every plan_info row of the project beside a preview of the
// selected plan with all its markers and marker texts. Opened with a defect
// id of 1 or more it can also give that defect the selected plan; the
// defect's plan_info_id and plan_id are then left pending in the project's
// shared defect model, and the caller submits them.
//
// The plan model belongs to the project; the sort set here stays on it
// after the dialog ends. The preview scene is a member and owns what it
// shows: emptying the preview deletes the picture, marker and text items,
// so a list of large plans browsed row by row holds one plan in memory, not
// all of them. actPlanId is the plan the preview was last asked to show,
// which keeps a current-row change from loading the same plan again.
//
// Every way of leaving (Schließen, the window's close button, Escape) ends
// in done(), which stores the window geometry and submits the plan model,
// so no in-place edit stays pending for an unrelated later submit (a write
// the file refuses is told, and the model goes back to what it holds); only
// Schließen also stores the column widths and accepts. Every button, a
// header click that sorts and every way of leaving first take a cell left
// open, so its text is kept; a date cell whose text is no date is refused
// instead: one warning, and the user goes on in the cell (RVLTableView).

#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QPixmap>
#include <QSize>

#include "plans/RVLPlanGraphicsScene.h"

class QSqlError;
class RVLProject;
class RVLSqlTableModel;
class Ui_RVLPlanInfoDialogClass;

class RVLPlanInfoDialog : public QDialog
{
    Q_OBJECT

public:
    RVLPlanInfoDialog(RVLProject* project, int defectId, QWidget* parent = nullptr);
    ~RVLPlanInfoDialog() override;

    void init();
    void showTooltips();
    void grabGestures(const QList<Qt::GestureType>& gestures);

public slots:
    bool eventFilter(QObject* obj, QEvent* event) override;
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_pbClose_clicked();
    void on_tvPlanInfo_clicked(const QModelIndex& index);
    void on_pbAddPlans_clicked();
    void on_pbRemovePlans_clicked();
    void on_pbNewPlanVersion_clicked();
    void on_pbAssignPlanToDefect_clicked();
    void on_pbPlanSize_clicked();
    void rowChanged(const QModelIndex& current, const QModelIndex& previous);
    void slotReselectRows(int row, int cnt);
    void slotScroll2Row(int row, int col);

private:
    void clearGraphicsScene();
    int loadPlan(int planId, int row);
    void resizeTable();
    // The number of defects whose plan_info_id is planInfoId.
    int assignedPlan(int planInfoId);
    // The defects with those ids lose their plan with their markers and
    // texts, written at once; a step of a write unit: false with *error at
    // the first submit the file refuses.
    bool dropPlanOfDefects(const QList<int>& defectIds, QSqlError* error);

    // Geometry and submit, what every way of leaving does.
    void storeOnLeaving();
    // The preview and the main window's plan view after a new version the
    // file refused: the plan as the file holds it.
    void showPlanAsStored(int planInfoId);
    void fitPreview(const QRectF& rect);
    // Row made current, centred, selected and shown: after opening and
    // after a removal.
    void showStartRow(int row);
    // The rows of the selection, ascending; empty without a selection model.
    QList<int> selectedRowNumbers() const;
    // The one selected row for an operation that needs exactly one; -1 after
    // the warning under the given title.
    int singleSelectedRow(const QString& title);
    // The date a plan picture file gives its plan: the EXIF capture date,
    // else the file's modification date.
    static QDate pictureDate(const QString& path);
    static bool isPdf(const QString& path);
    // The size of the plan picture before an exchange: the stored size,
    // else the stored picture's own; invalid when neither is known.
    QSize storedPlanSize(int planId);
    // Removes the plan of one row after its own question; false when a
    // step failed (shown), which ends the removal.
    bool removePlan(int row);
    // Puts a plan's picture into the preview, decoded at the size the
    // preview shows; false when there is none or it does not decode.
    bool addPlanPicture(int planId);

    Ui_RVLPlanInfoDialogClass* ui;
    RVLProject* project;
    int defectId;
    RVLSqlTableModel* planInfoModel;
    bool tableHelpShown = false;
    bool viewHelpShown = false;
    RVLPlanGraphicsScene scene;
    int actPlanId = 0;
    // The shown plan's own size; invalid while none is shown.
    QSize planSize;
};

#endif // RVLPLANINFODIALOG_H
