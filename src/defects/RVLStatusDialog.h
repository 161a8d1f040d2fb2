#ifndef RVLSTATUSDIALOG_H
#define RVLSTATUSDIALOG_H

// The project's statuses in a table: rename them, pick their colours, add
// and delete user statuses, restore the eight defaults, remove every user
// status at once.
//
// The table edits the project's shared status model, which keeps its
// changes pending until a submit. Sorting, adding, the two buttons and every
// way of closing (the close button, the window's close button and Escape)
// submit it, so no edit of this dialog stays pending in the model that the
// defect editor and the main window use. A write the file refuses is told
// at once; as the list closes, the model then goes back to what the file
// holds. Defects refer to a status by id; removing the user statuses takes
// them away from their defects too.

#include <QDialog>
#include <QModelIndex>

class QCloseEvent;
class QResizeEvent;
class QShowEvent;
class RVLProject;
class RVLSqlTableModel;
class Ui_RVLStatusDialogClass;

class RVLStatusDialog : public QDialog
{
    Q_OBJECT

public:
    RVLStatusDialog(RVLProject* project, QWidget* parent);
    ~RVLStatusDialog() override;

    void init();
    void showTooltips();

public slots:
    // Escape ends the dialog like the window's close button.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void slotAddStatus();
    void slotColorEditor(QModelIndex index);
    void on_pbDefaultStatus_clicked();
    void on_pbRemoveUserStatus_clicked();
    void on_pbClose_clicked();

private:
    void selectFirstRow();
    // Geometry saved and the status model stored, as every way out does.
    void finishClosing();
    // The status model written as the list closes; a refused write is told
    // and the model goes back to what the file holds. False then.
    bool storeOnLeaving();

    Ui_RVLStatusDialogClass* ui;
    RVLProject* project;
    RVLSqlTableModel* statusModel;
    bool tableToolTipShown = false;
};

#endif // RVLSTATUSDIALOG_H
