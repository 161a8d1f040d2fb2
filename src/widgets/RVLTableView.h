#ifndef RVLTABLEVIEW_H
#define RVLTABLEVIEW_H

// The table view of every list window. It shows one project table model,
// directly or through a sort/filter proxy, and adds add, delete and copy
// buttons under the vertical scroll bar, a hint over an empty table, the
// item delegate of the model, and three jobs that live in rooms of their
// own beside it:
// - the column widths: the owner's rules, the widths the user set and
//   their place in the settings (RVLColumnWidths); the view keeps the
//   operations its windows call and hands them on;
// - the rows the user chose, kept across every re-read of the model
//   (RVLChosenRows): the row the window shows is the row it acts on, and
//   the table stays where he held it (place, showPlace);
// - an open cell kept while a column is resized or the list scrolled
//   (RVLOpenCellKeeper).
//
// Add and copy only tell the owner through signals; the delete button
// deletes the selected row itself, with what hangs on it. A defect or a
// status goes in one project transaction: the first failed step rolls all
// of it back, the touched models are read again and the error is shown, so
// the file never keeps half a deletion.
//
// What is typed into a cell is never dropped by a click beside it: a
// button of the list's window (takeOpenCellAtButtons) or a header click
// that sorts first takes the open cell, or refuses a date cell whose text
// is no date, and a submit of the model, which reads it again, takes the
// cell before it writes.
//
// A sort reads a model shown directly again, which would drop what is
// pending in it: the text just typed, or a change a refused write left
// behind. So the view writes the model first, itself, before the sort it
// connects when sorting is switched on; no owner has to mind the order. A
// write the file refuses is told at once with the program's SQL error box,
// and the sort then shows the list as the file holds it.

#include "widgets/RVLColumnWidths.h"

#include <QItemSelectionModel>
#include <QList>
#include <QModelIndex>
#include <QTableView>

#include <functional>

class QLabel;
class QSqlError;
class QToolButton;
class RVLChosenRows;
class RVLSqlTableModel;

class RVLTableView : public QTableView
{
    Q_OBJECT

public:
    using COLUMNWIDTH_TYPE = RVLColumnWidths::COLUMNWIDTH_TYPE;
    static constexpr COLUMNWIDTH_TYPE COLUMNWIDTH_FIXED = RVLColumnWidths::COLUMNWIDTH_FIXED;
    static constexpr COLUMNWIDTH_TYPE COLUMNWIDTH_MINIMUM = RVLColumnWidths::COLUMNWIDTH_MINIMUM;
    static constexpr COLUMNWIDTH_TYPE COLUMNWIDTH_PERCENT = RVLColumnWidths::COLUMNWIDTH_PERCENT;
    using COLUMNWIDTH = RVLColumnWidths::COLUMNWIDTH;
    using ColumnRule = RVLColumnWidths::ColumnRule;
    static constexpr int MeasuredSampleLength = RVLColumnWidths::MeasuredSampleLength;

    explicit RVLTableView(QWidget* parent = nullptr);

    RVLSqlTableModel* RVLModel() const;

    // Where the user holds the table: how far it is scrolled sideways (at
    // its right end or not) and down, and the height in the viewport at
    // which the current row stands (above or below it when scrolled out of
    // sight).
    struct Place {
        // False for a table never painted: nobody held it anywhere yet.
        bool seen = false;
        int sideways = 0;
        bool atRightEnd = false;
        int down = 0;
        bool current = false;
        int currentTop = 0;
    };
    Place place() const;
    // Back to the place, after a re-read or a new model of the same rows:
    // the same sideways position (at the right end still, should the
    // columns have grown there, say for the sort arrow of the column just
    // clicked), and the current row at the height where it stood, within
    // the viewport; without a current row, as far down as before; each as
    // far as the columns and rows allow. Rules waiting for a paint give the
    // columns their widths first: at once in a table painted before, else
    // at its first paint, which the place then waits for.
    void showPlace(const Place& place);

    void setCurrentRow(int row);
    // Makes the index current as a re-read brings it back: no cell editor
    // opens for it, while the selection model still tells its listeners.
    void setCurrentQuietly(const QModelIndex& index, QItemSelectionModel::SelectionFlags flags);
    // Hides every column; a current cell stays where it is till columns
    // show again.
    void setAllColumnsHidden();
    // Hides or shows one column. A current cell in a column hidden goes to
    // a shown column of its row.
    void setColumnHidden(int column, bool hide);
    void setColumnHidden(const QString& column, bool hide);
    // Exactly these columns (field names of the project table model) show,
    // in one step: the current cell stays in its column where that still
    // shows, else it goes to a shown column of its row.
    void setShownColumns(const QStringList& columns);
    // The cell of the index's row in its column where that column shows,
    // else in the nearest shown one as the header orders them (the left one
    // of two as near). Invalid for an invalid index and while no column
    // shows.
    QModelIndex shownCell(const QModelIndex& index) const;
    void setAddButtonVisible(bool visible);
    void setDeleteButtonVisible(bool visible);
    void setCopyButtonVisible(bool visible);
    // Off: the table shows no row numbers (the owner's rows carry their own).
    void setRowNumbersShown(bool shown);
    bool rowNumbersShown() const { return m_rowNumbersShown; }

    // The column widths (RVLColumnWidths), as the windows use them.
    RVLColumnWidths* widths() const { return m_widths; }
    void setDefaultColumnWidth(const QString& column, COLUMNWIDTH_TYPE type, int value,
                               const QString& sample = QString(), const QString& widest = QString());
    void setDefaultColumnWidth(int column, COLUMNWIDTH_TYPE type, int value, const QString& sample = QString(),
                               const QString& widest = QString());
    QString widestSample(const QStringList& texts) const { return m_widths->widestSample(texts); }
    int leastWidthForColumns() const { return m_widths->leastWidthForColumns(); }
    void fitColumns() { m_widths->fitColumns(); }
    // A list window's table: only these columns show, and the user may sort
    // by them. The columns the user set have the widths stored last; every
    // other follows these rules, from the first paint on.
    void showOnlyColumns(const QList<ColumnRule>& columns);
    // The rules apply at the next paint (the first, when the table has
    // not been painted yet).
    void applyRulesAtNextPaint() { m_widths->applyRulesAtNextPaint(); }
    void setDefectTableFormatCallback(std::function<int()> callback)
    {
        m_widths->setDefectTableFormatCallback(std::move(callback));
    }
    QString settingsKey4ColumnWidths() const { return m_widths->settingsKey4ColumnWidths(); }
    bool userWidthsStored() const { return m_widths->userWidthsStored(); }
    void columnWidthsToSettings() { m_widths->toSettings(); }
    void columnWidthsFromSettings() { m_widths->fromSettings(); }
    bool fitStoredUserWidths() { return m_widths->fitStoredUserWidths(); }
    void setCurrentWidthsFromBuffer() { m_widths->setCurrentWidthsFromBuffer(); }
    // The options the cells are drawn with, for measuring what they show.
    QStyleOptionViewItem cellOptions() const { return viewOptions(); }

    // The cell editor open in the table, found by its cell; null for none.
    QWidget* openEditor() const;
    // Hands an open cell editor's text to the model and closes the editor.
    // A cell stays open while its window has lost the focus to another; a
    // list closed from outside then (the window manager's close button)
    // takes the text this way before it submits. Every submit of the model
    // does it first, so no re-read drops what was typed.
    void commitOpenEditor();
    // What a click beside an open cell does before it acts (a button of
    // the list's window, a header that sorts, a way of leaving): the cell
    // is taken, its text handed to the model and the editor closed; true.
    // A date cell whose text is no date is refused instead: one format
    // warning once the click is done, the user back in the cell with the
    // text as typed, and false; the click then does nothing else.
    bool takeOpenCell();
    // Every button of the window takes the open cell, or is refused,
    // at its click and before it acts, whatever its focus policy: the
    // buttons the window has when this is called, but for the table's own
    // corner button (RVLOpenCellGuard, owned by the window).
    void takeOpenCellAtButtons(QWidget* window);

    // The project's modified flag as it was when the last new or copied row
    // was asked for; an owner that gets no row, or drops it unused, puts the
    // flag back.
    bool modifiedBeforeRowRequest = false;

    void setModel(QAbstractItemModel* model) override;

signals:
    void mouseClickOnStatusColorField(QModelIndex index);
    void signalAddButtonClicked();
    void signalDeleteButtonClicked();
    void signalCopyButtonClicked();

public slots:
    void slotSetItemFocus(int row, int col);
    void slotStoreSelection();
    void slotResetSelection();
    bool eventFilter(QObject* object, QEvent* event) override;

protected slots:
    void slotAddButtonClicked();
    void slotDeleteButtonClicked();
    void slotCopyButtonClicked();
    void slotHideMsgLabel();
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

protected:
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* createButton(const char* name, const char* icon, int tooltip);
    // From a cell of a hidden column the arrow keys go nowhere: a current
    // cell there goes to its shownCell, quietly, the selection kept.
    void currentToShownColumn();
    void requestNewRow();
    void writeBeforeSort();
    // The steps of slotDeleteButtonClicked. Each returns false at the
    // first failed step, with its error in *error and the models it touched
    // added to *touched.
    bool deleteDefect(RVLSqlTableModel* model, int row, QSqlError* error, QList<RVLSqlTableModel*>* touched);
    bool deleteStatus(RVLSqlTableModel* model, int row, QSqlError* error, QList<RVLSqlTableModel*>* touched);
    void deleteCompany(RVLSqlTableModel* model, int row);
    // A write inside the deletion's transaction. It tells nothing itself:
    // a refusal rolls the whole deletion back, and that is told once.
    static bool submitInDeletion(RVLSqlTableModel* model, QSqlError* error, QList<RVLSqlTableModel*>* touched);

    QToolButton* m_addButton;
    QToolButton* m_deleteButton;
    QToolButton* m_copyButton;
    QLabel* m_msgLabel;
    RVLColumnWidths* m_widths = nullptr;
    RVLChosenRows* m_chosenRows = nullptr;
    bool m_ignoreCurrentChanged = false;
    bool m_headerOffsetReset = false;
    bool m_rowNumbersShown = true;
    QMetaObject::Connection m_beforeRead;
    // A place waiting for the paint that applies the rules; shown once that
    // paint is done.
    bool m_placeWaits = false;
    Place m_waitingPlace;
};

#endif // RVLTABLEVIEW_H
