#ifndef RVLITEMDELEGATE_H
#define RVLITEMDELEGATE_H

// The item delegate of the table views over project tables. The table model
// that creates it decides, per column, which kind of cell editor it offers;
// columns without a kind get the standard editor.
//
// A cell's value reaches its editor whole, whatever the editor's limits,
// and an editor the user left as it was given writes nothing back
// (RVLFieldDelegate). Only real changes mark anything: setModelData compares
// the cell's value before and after, and sets modifiedProject (or, for
// company cells, the project's modifiedCompanies) and the row's change flag
// only when they differ. A cell's completer learns the confirmed entry all
// the same, changed or not, as learning writes nothing to the project.
// A cell editor stays open, with its text and cursor, while its window has
// lost the focus to another window or a popup is open over it; it is taken
// and closed when the user leaves it within the window (RVLFieldFocus).
// A date text that is no date never reaches the model. Return in its
// cell, or a click that the view refuses it at (RVLTableView::takeOpenCell),
// keeps it: one format warning, and the cell stays open with the text and
// the focus. A cell left for anything else keeps its date, and one format
// warning is shown over the view's window (the editor that held the text
// is being closed then), once the click that left the cell is done.

#include <QMap>
#include "widgets/RVLFieldDelegate.h"

class QAbstractItemView;
class RVLCompleterLineEdit;
class RVLDateEdit;
class RVLSpellCheckerCompleterTextEdit;
class RVLSqlTableModel;

class RVLItemDelegate : public RVLFieldDelegate
{
    Q_OBJECT

public:
    enum EDITOR {
        EDITOR_LINE = 1,
        EDITOR_COMPLETER_LINE = 2,
        EDITOR_SPELLCHECK_TEXT = 3,
        EDITOR_DATE = 4,
        EDITOR_PHOTO_COUNT = 5,
        EDITOR_COMPANY_LINE = 6,
        EDITOR_PHOTO_DATE = 7,
        EDITOR_PHOTO_CAPTION = 8,
        EDITOR_CHECKBOX = 9
    };

    explicit RVLItemDelegate(QObject* parent = nullptr);

    void setEditorType(int column, EDITOR kind);
    void setEditorType(RVLSqlTableModel* model, const QString& column, EDITOR kind);
    // The kind of a column; 0 for a column without kind or with a kind
    // outside 1 to 9.
    int editorType(int column) const;

    // The model itself, or the source of a proxy, when it is a project table
    // model; else null.
    RVLSqlTableModel* RVLModel(const QAbstractItemModel* model) const;

    RVLCompleterLineEdit* createEditorLine(const QString& tableName, const int& tableId, const QString& columnName,
                                           const int& columnId, QWidget* parent) const;
    RVLSpellCheckerCompleterTextEdit* createSpellCheckEditorText(const QString& tableName, const int& tableId,
                                                                 const QString& columnName, const int& columnId,
                                                                 QWidget* parent) const;

    bool eventFilter(QObject* object, QEvent* event) override;
    // A cell is painted by what it shows: a text longer than any cell
    // shows (a pasted report of a million characters) by its first line,
    // cut to the cell; the whole text is neither converted nor laid out.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The view this delegate serves; set by the model right after construction.
    QAbstractItemView* view = nullptr;

private slots:
    void slotCommitAndCloseEditor();

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    // What a cell of a text longer than any cell shows: the first line of
    // its beginning, as plain text; a null string for every other cell.
    static QString longTextShown(const QModelIndex& index);
    // The kind of the index's column, 0 without a project table model.
    int kindOf(const QModelIndex& index) const;
    void setDateData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const;
    // One format warning for a date cell closed without its text.
    void warnAboutLeftCell() const;
    // A date cell holding a text that is no date lost the focus.
    void leaveDateCellLater(RVLDateEdit* editor);

    QMap<int, EDITOR> m_editorTypes;
};

#endif // RVLITEMDELEGATE_H
