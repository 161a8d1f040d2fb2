#include "widgets/RVLFieldDelegate.h"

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
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        RVLStoredTextValidator::setStoredText(line, index.data(Qt::EditRole).toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
    rememberLoaded(editor);
}

void RVLFieldDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (changedSinceLoaded(editor))
        QStyledItemDelegate::setModelData(editor, model, index);
}

void RVLFieldDelegate::rememberLoaded(QWidget* editor)
{
    editor->setProperty(LoadedProperty, shownValue(editor));
}

bool RVLFieldDelegate::changedSinceLoaded(const QWidget* editor)
{
    const QVariant loaded = editor->property(LoadedProperty);
    return !loaded.isValid() || loaded != shownValue(editor);
}
