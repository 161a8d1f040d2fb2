#ifndef RVLFIELDDELEGATE_H
#define RVLFIELDDELEGATE_H

// The delegate between a form's fields and a project table row (the item
// delegate of a widget mapper) and the base of the table views' delegate.
//
// It keeps two promises. A stored value reaches its field whole: a line
// edit's maximum length and validator hold for typing only
// (RVLStoredTextValidator). And a field is written back only when the user
// changed it: the delegate remembers what it gave each field, and a field
// that still shows exactly that writes nothing, so a window opened and
// closed with OK leaves the row, its change flags and the project's
// modified state as they were, whatever the field would make of the value
// (a rich-text field its own HTML, a date field its own date format).
//
// The field the user is editing is never written: it holds the focus of its
// window, also while another window is active. What the user types there
// stays where the cursor stands; the row gets it when the field is handed
// over again.

#include <QStyledItemDelegate>

class RVLFieldDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Notes what the editor shows now as the value it was given.
    static void rememberLoaded(QWidget* editor);
    // True when the editor shows something else than it was last given; an
    // editor that was never given a value counts as changed.
    static bool changedSinceLoaded(const QWidget* editor);
    // True while the editor, or a part of it, is the focus widget of its
    // window.
    static bool beingEdited(const QWidget* editor);
};

#endif // RVLFIELDDELEGATE_H
