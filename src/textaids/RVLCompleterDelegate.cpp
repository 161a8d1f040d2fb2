/*
 * Opens a plain text editor over a list row, fills it from the row's edit role and writes the text
 * back to that role. Editors of another type get their data handling from the base class.
 */
#include "textaids/RVLCompleterDelegate.h"

#include <QKeyEvent>
#include <QTextEdit>

namespace {

const int MIN_EDITOR_HEIGHT = 24;

} // namespace

RVLCompleterDelegate::RVLCompleterDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

QWidget* RVLCompleterDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return new QTextEdit(parent);
}

void RVLCompleterDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* textEdit = qobject_cast<QTextEdit*>(editor);
    if (!textEdit) {
        QItemDelegate::setEditorData(editor, index);
        return;
    }
    textEdit->setPlainText(index.data(Qt::EditRole).toString());
    // With the whole text selected, the first typed character replaces it, which suits a freshly
    // added placeholder entry.
    textEdit->selectAll();
}

void RVLCompleterDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* textEdit = qobject_cast<QTextEdit*>(editor);
    if (!textEdit) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    model->setData(index, textEdit->toPlainText(), Qt::EditRole);
}

void RVLCompleterDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex&) const
{
    QRect rect = option.rect;
    // The editor lives in the list's viewport.
    if (const QWidget* viewport = editor->parentWidget()) {
        rect.setRight(qMin(rect.right(), viewport->rect().right()));
        rect.setBottom(qMin(rect.bottom(), viewport->rect().bottom()));
    }
    // Applied after the clipping: a row 16 pixels high, or one cut to 10 at the lower edge, still
    // gets an editor of 24.
    if (qobject_cast<QTextEdit*>(editor) && rect.height() < MIN_EDITOR_HEIGHT)
        rect.setHeight(MIN_EDITOR_HEIGHT);
    editor->setGeometry(rect);
}

bool RVLCompleterDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // False hands the key to the editor itself; the base class, which ends edits on keys such
        // as Tab and Escape, does not see it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return false;
    }
    return QItemDelegate::eventFilter(editor, event);
}
