#ifndef RVLTABLEVIEW_H
#define RVLTABLEVIEW_H

// The table view of every list window. It shows one project table model,
// directly or through a sort/filter proxy, and adds add, delete and copy
// buttons under the vertical scroll bar, a hint over an empty table, column
// width rules and a width buffer kept in the settings per table, the item
// delegate of the model, and the selection kept across a submit.
//
// Add and copy only tell the owner through signals; the delete button
// deletes the selected row itself, with what hangs on it. A defect or a
// status goes in one project transaction: the first failed step rolls all
// of it back, the touched models are read again and the error is shown, so
// the file never keeps half a deletion.
//
// Widths: the columns are shared out by the owner's rules, or in the
// proportions of the width buffer (widths stored or dragged by the user),
// or set as they are; the first two are fitted again at every new width of
// the table, and only a border the user drags on the header changes the
// proportions, never a fit or a resized window. The header resizes
// cascading, squeezing the columns after the held one while he drags; of
// those widths only the held column's is his: let go, the others are back
// as they were and give way to it no further than what they show, and
// beyond, the table scrolls sideways. Widths are the user's only once he
// dragged a border: only then are they stored, together with the
// room the table had when he let go, and only widths stored with that room
// are read as his. A table whose widths nobody dragged stores nothing and
// opens by the rules at every size, however often it was closed. setModel
// installs a new delegate made by the model and clears the width rules, so
// owners declare their rules after setModel. The width buffer survives
// setModel. Only a view whose model is itself a project table model keeps
// its selection across submits; a proxy view does not.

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
    // view's font: its header text, and the sample (a number, a date) that
    // stands for its values.
    struct COLUMNWIDTH {
        COLUMNWIDTH_TYPE type;
        int value;
        QString sample;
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
                               const QString& sample = QString());
    void setDefaultColumnWidth(int column, COLUMNWIDTH_TYPE type, int value, const QString& sample = QString());
    // From now on the rules share the table's width, at this and every
    // later width.
    void resizeColumnsToDefault();
    // The width a column needs to show its header and the sample uncut.
    int neededColumnWidth(int column, const QString& sample) const;
    // The width of the table that shows every visible column side by side
    // as wide as it needs (its header, and the sample of its rule), beside
    // the row numbers and the vertical scroll bar.
    int leastWidthForColumns() const;
    // Off: the table shows no row numbers (the owner's rows carry their own).
    void setRowNumbersShown(bool shown);

    // A list window's table: only these columns show, and the user may sort
    // by them. Their widths are the ones stored last, else these rules,
    // applied at the first paint.
    struct ColumnRule {
        QString column;
        COLUMNWIDTH_TYPE type;
        int value;
        QString sample = QString();
    };
    void showOnlyColumns(const QList<ColumnRule>& columns);

    // The defect table keeps one width list per table format of its owner;
    // the owner hands in how to read its current format (2 is the long
    // format). Without it the short format's key is used.
    void setDefectTableFormatCallback(std::function<int()> callback) { m_defectTableFormat = std::move(callback); }
    QString settingsKey4ColumnWidths() const;
    // The key beside the widths that holds the room the table had when the
    // user let go of a border; stored only with his widths.
    QString settingsKey4ColumnRoom() const;
    // Whether the settings hold widths the user left by a drag. A list
    // without its room was written by an older build at every close,
    // dragged or not, and stands for nobody's choice.
    bool userWidthsStored() const;
    // Stores the user's widths with their room, or, when he dragged
    // nothing, removes what is stored, so the rules apply next time.
    void columnWidthsToSettings();
    void columnWidthsFromSettings();
    void bufferCurrentWidths();
    void setCurrentWidthsFromBuffer();
    QList<int> columnWidths() const { return m_columnWidths; }
    void setColumnWidths(const QList<int>& widths);
    // From now on widths (one per model column, a stored list or the
    // user's) are the proportions in which the visible columns share the
    // table's width, at this and every later width; they are what
    // columnWidthsToSettings stores. room: the room beside the row numbers
    // and the scroll bar at which the columns had exactly these widths (0:
    // their sum). Columns wider together than their room keep these widths
    // from that room up to their sum, so a table that scrolled when the
    // user let go shows the same widths at that size again.
    void fitColumnsToWidth(const QList<int>& widths, int room = 0);
    // Fits the widths the user left, as stored with their room; false
    // when the settings hold none of his.
    bool fitStoredUserWidths();
    // The room the columns share: the table's width beside the row numbers
    // and the scroll bar.
    int columnRoom() const;
    // The one way the table shares its width among the visible columns,
    // by the rules or in the proportions of the width buffer (nothing for
    // widths set as they are, setCurrentWidthsFromBuffer). Each visible
    // column is at least as wide as it needs to show its header; a fixed
    // column shows its sample whole. What the columns ask for beyond the
    // room is given by the others in proportion to what they have beyond
    // their floors; what even that does not make room for, the table
    // scrolls sideways. Runs again at every new width of the table, and
    // after an owner changed the rules (a wider sample). held: a column
    // that keeps its present width and gives nothing.
    void fitColumns(int held = -1);

    // Before a sort: hands an open cell editor's text to the model and
    // returns the ids of the selected rows.
    QList<int> selectedRowIds(RVLSqlTableModel* model);
    // Hands an open cell editor's text to the model and closes the editor.
    // A cell stays open while its window has lost the focus to another; a
    // list closed from outside then (the window manager's close button)
    // takes the text this way before it submits.
    void commitOpenEditor();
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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* createButton(const char* name, const char* icon, int tooltip);
    // A border the user drags on the header (a press on it, not a resized
    // window) sets the width of the column he holds, and the widths he
    // leaves become the proportions; let go, the others are fitted around
    // the column he dragged.
    void holdBorder(int column);
    void takeDraggedWidths();
    void fitDraggedWidths();
    void requestNewRow();
    // The steps of slotDeleteButtonClicked. Each returns false at the
    // first failed step, with its error in *error and the models it touched
    // added to *touched.
    bool deleteDefect(RVLSqlTableModel* model, int row, QSqlError* error, QList<RVLSqlTableModel*>* touched);
    bool deleteStatus(RVLSqlTableModel* model, int row, QSqlError* error, QList<RVLSqlTableModel*>* touched);
    void deleteCompany(RVLSqlTableModel* model, int row);
    static bool submitChecked(RVLSqlTableModel* model, QSqlError* error, QList<RVLSqlTableModel*>* touched);

    QToolButton* m_addButton;
    QToolButton* m_deleteButton;
    QToolButton* m_copyButton;
    QLabel* m_msgLabel;
    QList<int> m_storedRows;
    // Row and column of the current index before a submit; -1 for none.
    int m_storedCurrentRow = -1;
    int m_storedCurrentColumn = -1;
    bool m_ignoreCurrentChanged = false;
    QList<int> m_columnWidths;
    QMap<int, COLUMNWIDTH> m_columnWidthRules;
    std::function<int()> m_defectTableFormat;
    bool m_headerOffsetReset = false;
    bool m_rowNumbersShown = true;
    // How the columns get their widths: as set (the long defect list's
    // stored widths), shared by the rules, or in the proportions of the
    // width buffer (stored or dragged). The last two follow the width.
    enum WidthMode { WidthsAsSet, WidthsByRules, WidthsInProportion };
    WidthMode m_widthMode = WidthsAsSet;
    // Set while fitColumns sets the widths, which are no user's.
    bool m_fitting = false;
    // The widths are the user's: he dragged a border, or they were stored
    // from his drag (or an owner set them).
    bool m_userWidths = false;
    // The room at which the width buffer's widths were shown as they are;
    // 0: their sum.
    int m_widthsRoom = 0;
    // The column whose border the user holds since the last press on the
    // header, -1 for none; whether he moved it yet; and every column's
    // width when he took hold of it.
    int m_heldColumn = -1;
    bool m_dragMoved = false;
    QList<int> m_widthsAtPress;
    QMetaObject::Connection m_beforeSubmit;
    QMetaObject::Connection m_afterSubmit;
};

#endif // RVLTABLEVIEW_H
