#ifndef RVLTABLEVIEW_H
#define RVLTABLEVIEW_H

// The table view of every list window. It shows one project table model,
// directly or through a sort/filter proxy, and adds add, delete and copy
// buttons under the vertical scroll bar, a hint over an empty table, column
// width rules and a width buffer kept in the settings per table, the item
// delegate of the model, and the rows the user chose kept across every
// re-read of the model.
//
// Add and copy only tell the owner through signals; the delete button
// deletes the selected row itself, with what hangs on it. A defect or a
// status goes in one project transaction: the first failed step rolls all
// of it back, the touched models are read again and the error is shown, so
// the file never keeps half a deletion.
//
// Widths, in a few rules:
// - A column nobody dragged follows the owner's rules at the table's
//   present room and in the language shown. Every column shows its header
//   and its sample whole: a text that stands for all its values (a date, a
//   number, a status's kind, a postcode). A fixed column takes its pixels;
//   the sharing (percentage) columns share all that the fixed ones leave,
//   their percentages taken as parts of the whole, so no room is left
//   over for a column that does not share. A sharing column with a widest
//   value (a company's name) grows towards it within its part of what the
//   headers leave. When that is more than the room, the sharing columns
//   give way in proportion, first down to what their widest values got,
//   then to their headers and samples, and beyond, the table scrolls
//   sideways. No sample counts wider than half the screen: a value typed or
//   imported at any length never takes over the table.
// - A column the user dragged, or fitted to what it shows by a double click
//   on its border, keeps the width he gave it, at every size, after a
//   restart and in another language, and no other column moves for it: the
//   rules' widths never count what he set, so the others keep theirs and
//   the table scrolls where they no longer fit. Only he makes a column
//   narrower than what it shows, the last and a fixed one too.
// - The last visible column, when nobody dragged it, takes what the others
//   leave of the room.
// The header does not resize cascading: while he drags, only the held
// column changes (and a last column nobody dragged, with what is left), so
// the screen shows what the release keeps. Nor does the table slide
// sideways when he lets go: scrolled to its right end, a column he made
// narrower leaves blank room at the right until he scrolls himself.
// Stored are the widths of the columns he dragged (0 for the others),
// which ones, and the room the table had when he let go; nothing is stored
// while he dragged nothing, so a table opens by the rules. A stored width
// wider than all the screens together is read as that wide. A list of an
// older build holds every column, dragged or not, and is read as it was
// then: every column is his, at least what it shows, in the list windows
// and the short defect list in proportion to the room.
//
// setModel installs a new delegate made by the model and clears the width
// rules, so owners declare their rules after setModel; the user's widths
// survive setModel.
//
// The row the user chose is the row the window shows and acts on, also
// after the model was read again: a submit, a sort and a read after plain
// statements each reset the model, and the view selects the same rows by
// their ids wherever they now stand, and makes the same row current (its
// window's preview and buttons follow the current row), also through a
// proxy. A current row that is gone leaves its place to the row now
// there, which is then selected alone, as after a deletion.
//
// What is typed into a cell is never dropped by a click beside it: a
// button of the list's window (takeOpenCellAtButtons) or a header click
// that sorts first takes the open cell, or refuses a date cell whose text
// is no date, and a submit of the model, which reads it again, takes the
// cell before it writes. A column resized or the list scrolled is no
// leaving of the cell: it stays open, with its text and the keys
// (RVLOpenCellKeeper).

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QTableView>

#include <functional>

class QLabel;
class QSqlError;
class QToolButton;
class RVLSqlTableModel;

class RVLTableView : public QTableView
{
    Q_OBJECT

public:
    enum COLUMNWIDTH_TYPE {
        COLUMNWIDTH_FIXED = 0,
        COLUMNWIDTH_MINIMUM = 1,
        COLUMNWIDTH_PERCENT = 2
    };

    // A rule's width is never less than what the column shows needs at the
    // view's font: its header text, and the sample (a number, a date, a
    // word) that stands for its values. A sharing column's widest value (a
    // company's name) is room it asks for within its part.
    struct COLUMNWIDTH {
        COLUMNWIDTH_TYPE type;
        int value;
        QString sample;
        QString widest;
    };
    // A sample's characters beyond these are never measured: no glyph of
    // the table's font is narrower than two pixels, so the beginning is
    // wider than any screen a column could span.
    static constexpr int MeasuredSampleLength = 4096;

    explicit RVLTableView(QWidget* parent = nullptr);

    RVLSqlTableModel* RVLModel() const;

    void setCurrentRow(int row);
    void setAllColumnsHidden();
    using QTableView::setColumnHidden;
    void setColumnHidden(const QString& column, bool hide);
    void setAddButtonVisible(bool visible);
    void setDeleteButtonVisible(bool visible);
    void setCopyButtonVisible(bool visible);

    void setDefaultColumnWidth(const QString& column, COLUMNWIDTH_TYPE type, int value,
                               const QString& sample = QString(), const QString& widest = QString());
    void setDefaultColumnWidth(int column, COLUMNWIDTH_TYPE type, int value, const QString& sample = QString(),
                               const QString& widest = QString());
    // From now on the rules alone give the columns their widths, at this
    // and every later width; nothing the user dragged is kept.
    void resizeColumnsToDefault();
    // The width a column needs to show its header and the sample uncut.
    int neededColumnWidth(int column, const QString& sample) const;
    // Of the texts, the one that needs the most room at the view's font,
    // by its beginning (MeasuredSampleLength characters): a sample.
    QString widestSample(const QStringList& texts) const;
    // The width of the table that shows every visible column side by side
    // as wide as it needs (its header, and the sample of its rule), beside
    // the row numbers and the vertical scroll bar.
    int leastWidthForColumns() const;
    // Off: the table shows no row numbers (the owner's rows carry their own).
    void setRowNumbersShown(bool shown);

    // A list window's table: only these columns show, and the user may sort
    // by them. The columns the user dragged have the widths stored last;
    // every other follows these rules, from the first paint on.
    struct ColumnRule {
        QString column;
        COLUMNWIDTH_TYPE type;
        int value;
        QString sample = QString();
        QString widest = QString();
    };
    void showOnlyColumns(const QList<ColumnRule>& columns);

    // The defect table keeps one width list per table format of its owner;
    // the owner hands in how to read its current format (2 is the long
    // format). Without it the short format's key is used.
    void setDefectTableFormatCallback(std::function<int()> callback) { m_defectTableFormat = std::move(callback); }
    QString settingsKey4ColumnWidths() const;
    // The keys beside the widths: the room the table had when the user let
    // go of a border, and the columns he dragged; stored only with his
    // widths.
    QString settingsKey4ColumnRoom() const;
    QString settingsKey4DraggedColumns() const;
    // Whether the settings hold widths the user left by a drag. A list
    // without its room was written by an older build at every close,
    // dragged or not, and stands for nobody's choice.
    bool userWidthsStored() const;
    // Stores the user's widths with their room, or, when he dragged
    // nothing, removes what is stored, so the rules apply next time.
    void columnWidthsToSettings();
    // Reads the user's widths, when the settings hold his, and fits the
    // columns. A list of an older build keeps its widths as they are.
    void columnWidthsFromSettings();
    // Every column's present width becomes the user's.
    void bufferCurrentWidths();
    // The widths of the buffer are the user's from now on; the columns are
    // fitted around them.
    void setCurrentWidthsFromBuffer();
    // The width buffer: one width per model column, the user's for the
    // columns he set, 0 for the others.
    QList<int> columnWidths() const { return m_columnWidths; }
    void setColumnWidths(const QList<int>& widths);
    // As columnWidthsFromSettings, but a list of an older build is read in
    // proportion to the table's room; false when the settings hold none of
    // the user's widths.
    bool fitStoredUserWidths();
    // The room the columns share: the table's width beside the row numbers
    // and the scroll bar.
    int columnRoom() const;

    // One visible column as the widths are reckoned.
    struct ColumnFit {
        COLUMNWIDTH_TYPE type = COLUMNWIDTH_MINIMUM;
        // Fixed: its pixels; minimum: the header's least section size;
        // percentage: its share of what the others leave.
        int value = 0;
        // The least it shows whole: its header and its sample.
        int floor = 0;
        // A sharing column's widest value: it grows towards it within its
        // part of what the sharing columns' headers leave; 0 for none.
        int widest = 0;
        // The width the user dragged it to; 0 when nobody did.
        int user = 0;
    };
    // The widths of the visible columns, left to right, at that room, by
    // the rules at the top of this header.
    static QList<int> fitWidths(const QList<ColumnFit>& columns, int room);
    // Sets the visible columns to fitWidths at the present room. Runs at
    // every new width of the table, when the row numbers or the sort arrow
    // change what a column needs, and after an owner changed the rules.
    void fitColumns();

    // Before a sort: the ids of the selected rows.
    QList<int> selectedRowIds(RVLSqlTableModel* model);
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
    // After a sort: selects the rows with these ids again and scrolls the
    // last one into view by a visible column (the id column is hidden).
    void reselectRowIds(RVLSqlTableModel* model, const QList<int>& ids, const QString& visibleField);

    // Set after the first paint.
    bool firstPaintDone = false;
    // Set by an owner after declaring rules; the next paint applies them.
    bool applyDefaultWidths = false;
    // The project's modified flag as it was when the last new row was asked
    // for; an owner that drops the row unused puts the flag back.
    bool modifiedBeforeAddRequest = false;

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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* createButton(const char* name, const char* icon, int tooltip);
    // A border the user drags on the header (a press on it, not a resized
    // window or code) sets the width of the column he holds, and that
    // width is his from then on.
    void holdBorder(int column);
    void takeDraggedWidth(int column, int oldWidth, int newWidth);
    // A border double-clicked: the width the column was fitted to is the
    // user's, as one he dragged.
    void takeFittedWidth(int column);
    void takeUserWidth(int column, int width);
    void letGoBorder();
    // The visible columns as fitWidths takes them, in the header's order.
    QList<ColumnFit> columnFits(QList<int>* columns) const;
    // What a column needs for its header and the text, the text counted
    // no wider than half the screen the table is on.
    int sampleWidth(int column, const QString& text) const;
    // Takes the user's widths as the settings hold them, one per model
    // column. A list of an older build: every visible column at least what
    // it shows, and, when proportional, in proportion to the table's room
    // once the table has its size (olderListInProportion).
    void readStoredUserWidths(bool proportional);
    void olderListInProportion();
    void requestNewRow();
    // The steps of slotDeleteButtonClicked. Each returns false at the
    // first failed step, with its error in *error and the models it touched
    // added to *touched.
    bool deleteDefect(RVLSqlTableModel* model, int row, QSqlError* error, QList<RVLSqlTableModel*>* touched);
    bool deleteStatus(RVLSqlTableModel* model, int row, QSqlError* error, QList<RVLSqlTableModel*>* touched);
    void deleteCompany(RVLSqlTableModel* model, int row);
    static bool submitChecked(RVLSqlTableModel* model, QSqlError* error, QList<RVLSqlTableModel*>* touched);
    // The id of a row as the view shows it, -1 for none; the row of an id.
    int idOfRow(int row) const;
    int rowOfId(int id) const;

    QToolButton* m_addButton;
    QToolButton* m_deleteButton;
    QToolButton* m_copyButton;
    QLabel* m_msgLabel;
    // The selected rows before a re-read of the model, ascending, with
    // their ids (-1 for a table without ids).
    QList<int> m_storedRows;
    QList<int> m_storedIds;
    // Row, column and id of the current index before a re-read; -1 for none.
    int m_storedCurrentRow = -1;
    int m_storedCurrentColumn = -1;
    int m_storedCurrentId = -1;
    bool m_ignoreCurrentChanged = false;
    // The user's widths, one per model column, 0 for the columns he never
    // dragged.
    QList<int> m_columnWidths;
    QMap<int, COLUMNWIDTH> m_columnWidthRules;
    std::function<int()> m_defectTableFormat;
    bool m_headerOffsetReset = false;
    bool m_rowNumbersShown = true;
    // Set once the rules or the user's widths were applied; before that
    // the columns keep what they were given.
    bool m_fitted = false;
    // Set while fitColumns sets the widths, which are no user's.
    bool m_fitting = false;
    // The room the table had when the user last let go of a border.
    int m_widthsRoom = 0;
    // The room an older build's list was left at, while it waits for the
    // table's first paint to be read in proportion; 0 for none.
    int m_olderListRoom = 0;
    // The column whose border the user holds, -1 for none.
    int m_heldColumn = -1;
    // Where the table stood sideways when the user took hold of a border,
    // kept until he scrolls himself or the table changes its width; -1
    // when the table follows its columns.
    int m_keptSideways = -1;
    bool m_updatingGeometries = false;
    QMetaObject::Connection m_beforeRead;
    QMetaObject::Connection m_beforeReset;
    QMetaObject::Connection m_afterReset;
};

#endif // RVLTABLEVIEW_H
