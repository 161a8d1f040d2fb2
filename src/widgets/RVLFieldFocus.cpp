#include "widgets/RVLFieldFocus.h"

#include <QApplication>
#include <QWidget>

bool RVLFieldFocus::editingGoesOn(const QWidget* field)
{
    if (!field)
        return false;
    // A popup takes the keys without taking the focus away for good; the
    // field gets them back when it closes.
    if (QApplication::activePopupWidget())
        return true;
    const QWidget* window = field->window();
    if (!window->isVisible() || window->isActiveWindow())
        return false;
    // A window that lost the focus to another keeps its focus widget, and
    // gives it the focus back when it is active again.
    const QWidget* focus = window->focusWidget();
    return focus && (focus == field || field->isAncestorOf(focus));
}
