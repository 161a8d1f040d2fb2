#include "widgets/RVLFieldFocus.h"

#include "widgets/RVLClickQueue.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

RVLFieldFocus::RVLFieldFocus(QWidget* field)
    : QObject(field)
    , m_field(field)
{
    field->installEventFilter(this);
    if (auto* lineEdit = qobject_cast<QLineEdit*>(field))
        connect(lineEdit, &QLineEdit::editingFinished, this, &RVLFieldFocus::lineEditFinished);
}

RVLFieldFocus* RVLFieldFocus::of(QWidget* field)
{
    if (auto* watcher = field->findChild<RVLFieldFocus*>(QString(), Qt::FindDirectChildrenOnly))
        return watcher;
    return new RVLFieldFocus(field);
}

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
    // gives it the focus back when it is active again. A closing window is
    // still visible as it gives up the focus; its hiding ends the editing.
    const QWidget* focus = window->focusWidget();
    return focus && (focus == field || field->isAncestorOf(focus));
}

void RVLFieldFocus::afterClick(QObject* context, std::function<void()> step)
{
    RVLClickQueue::instance()->add(context, std::move(step));
}

void RVLFieldFocus::askAfterClick(QWidget* widget, std::function<void(bool ask)> step)
{
    QPointer<QWidget> guarded(widget);
    RVLClickQueue::instance()->add(widget,
                                   [guarded, step = std::move(step)] { step(guarded && guarded->isVisible()); });
}

bool RVLFieldFocus::windowClosing() const
{
    return m_hiding || !m_field->isVisible();
}

bool RVLFieldFocus::fieldDestroyed() const
{
    // Qt takes the focus from a widget in QWidget's own destructor, when the
    // field's own part (a line edit's, a date field's) is already gone and
    // the object is no more than a QWidget. A field is always more.
    return m_field->metaObject() == &QWidget::staticMetaObject;
}

bool RVLFieldFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field || fieldDestroyed())
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        m_finishToldAtLeave = false;
        break;
    case QEvent::FocusOut:
        if (editingGoesOn(m_field))
            m_leaveOwed = true;
        else
            leave();
        break;
    case QEvent::Hide:
        // Its window closed (or it was hidden) while the user was still in
        // it; a minimised window hides only for the window system.
        if (m_leaveOwed && !event->spontaneous()) {
            m_hiding = true;
            leave();
            m_hiding = false;
        }
        break;
    default:
        break;
    }
    return false;
}

void RVLFieldFocus::leave()
{
    m_leaveOwed = false;
    emit left();
    if (m_finishOwed) {
        m_finishOwed = false;
        m_finishToldAtLeave = true;
        emit finished();
    }
}

void RVLFieldFocus::lineEditFinished()
{
    if (m_finishToldAtLeave) {
        m_finishToldAtLeave = false;
        return;
    }
    if (editingGoesOn(m_field)) {
        m_finishOwed = true;
        return;
    }
    // Return tells what a change of window set aside, too.
    m_finishOwed = false;
    emit finished();
}
