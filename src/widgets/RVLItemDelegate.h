#ifndef RVLITEMDELEGATE_H
#define RVLITEMDELEGATE_H

// The item delegate of the table views over project tables. The table model
// that creates it decides, per column, which kind of cell editor it offers;
// columns without a kind get the standard editor.

#include <QMap>
#include <QStyledItemDelegate>

class QAbstractItemView;
class RVLSqlTableModel;

class RVLItemDelegate : public QStyledItemDelegate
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
    // The kind of a column; 0 for a column without kind.
    int editorType(int column) const { return m_editorTypes.contains(column) ? int(m_editorTypes.value(column)) : 0; }

    // The view this delegate serves; set by the model right after construction.
    QAbstractItemView* view = nullptr;

private:
    QMap<int, EDITOR> m_editorTypes;
};

#endif // RVLITEMDELEGATE_H
