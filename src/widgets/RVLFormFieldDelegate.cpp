/*
 * Filters a form field's events: a focus-out not caused by a popup emits commitData, no focus-out
 * reaches the base delegate, Escape passes through unhandled, and other events go to the base.
 */
#include "widgets/RVLFormFieldDelegate.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

bool RVLFormFieldDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return false;
    if (event->type() == QEvent::FocusOut) {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            emit commitData(editor);
        return false;
    }
    return RVLFieldDelegate::eventFilter(object, event);
}
