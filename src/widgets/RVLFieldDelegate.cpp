#include "widgets/RVLFieldDelegate.h"

#include "widgets/RVLDateEdit.h"
#include "widgets/RVLStoredTextValidator.h"

#include <QLineEdit>
#include <QMetaProperty>

namespace {

const char* const LoadedProperty = "_rvl_loadedValue";

QVariant shownValue(const QWidget* editor)
{
    const QMetaProperty user = editor->metaObject()->userProperty();
    return user.isValid() ? user.read(editor) : QVariant();
}

} // namespace

void RVLFieldDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The field hands its text to the row each time its window loses the
    // focus to another one, and the row's change comes straight back here:
    // written again, the text would lose its cursor, its selection and its
    // undo steps while the user is still typing. The row's value is taken
    // for the one the field was given, so what the field shows counts as
    // changed exactly when it differs from the row.
    if (beingEdited(editor)) {
        editor->setProperty(LoadedProperty, index.data(Qt::EditRole));
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        RVLStoredTextValidator::setStoredText(line, index.data(Qt::EditRole).toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
    rememberLoaded(editor);
}

void RVLFieldDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // A date field's text that is no date would reach the row as no date
    // at all, and the row's date would be gone before the field could warn
    // (it is then given the row's empty date back). The row keeps its date;
    // the field warns about its text itself.
    auto* date = qobject_cast<RVLDateEdit*>(editor);
    if (date && date->holdsNoDate())
        return;
    if (changedSinceLoaded(editor))
        QStyledItemDelegate::setModelData(editor, model, index);
}

void RVLFieldDelegate::rememberLoaded(QWidget* editor)
{
    editor->setProperty(LoadedProperty, shownValue(editor));
}

bool RVLFieldDelegate::beingEdited(const QWidget* editor)
{
    // A window that lost the focus to another keeps its focus widget, and
    // gets it back with the focus.
    const QWidget* focus = editor->window()->focusWidget();
    return focus && (focus == editor || editor->isAncestorOf(focus));
}

bool RVLFieldDelegate::changedSinceLoaded(const QWidget* editor)
{
    const QVariant loaded = editor->property(LoadedProperty);
    return !loaded.isValid() || loaded != shownValue(editor);
}
