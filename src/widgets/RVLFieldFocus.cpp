#include "widgets/RVLFieldFocus.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Waits for the last mouse button to come up, then runs its step once the
// release has been handled.
class ReleaseWait : public QObject
{
public:
    ReleaseWait(QObject* context, std::function<void()> step)
        : QObject(context)
        , m_context(context)
        , m_step(std::move(step))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease || QApplication::mouseButtons() != Qt::NoButton
            || m_done)
            return false;
        m_done = true;
        qApp->removeEventFilter(this);
        RVLFieldFocus::afterClick(m_context, std::move(m_step));
        deleteLater();
        return false;
    }

private:
    QObject* m_context;
    std::function<void()> m_step;
    bool m_done = false;
};

} // namespace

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
    QPointer<QObject> guarded(context);
    QTimer::singleShot(0, context, [guarded, step = std::move(step)]() mutable {
        if (!guarded)
            return;
        if (QApplication::mouseButtons() == Qt::NoButton)
            step();
        else
            new ReleaseWait(guarded, std::move(step));
    });
}

bool RVLFieldFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field)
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
        if (m_leaveOwed && !event->spontaneous())
            leave();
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
