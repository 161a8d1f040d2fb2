#include "widgets/RVLFieldFocus.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// The steps that wait for the click under way, in the order they were asked
// for. While steps wait, it watches the application: for the release that
// ends the click, and for a box (any modal window) that the click, or a
// step, shows the user meanwhile.
class ClickQueue : public QObject
{
public:
    static ClickQueue* instance()
    {
        static QPointer<ClickQueue> queue;
        if (!queue)
            queue = new ClickQueue(qApp);
        return queue;
    }

    void add(QObject* context, std::function<void(bool told)> step)
    {
        if (m_steps.isEmpty() && !m_running) {
            m_told = false;
            qApp->installEventFilter(this);
        }
        m_steps.append({QPointer<QObject>(context), std::move(step)});
        // A button held now is the click under way: its release may come in
        // the same batch of the window system's events as its press, before
        // any timer.
        if (QApplication::mouseButtons() != Qt::NoButton)
            m_waitingForRelease = true;
        else if (!m_waitingForRelease)
            scheduleRun();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched->isWidgetType()) {
                const auto* widget = static_cast<QWidget*>(watched);
                if (widget->isWindow() && widget->isModal())
                    m_told = true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (!m_waitingForRelease || m_delivering || QApplication::mouseButtons() != Qt::NoButton)
                return false;
            break;
        case QEvent::MouseMove:
            // A release that never reached the program (a grab elsewhere)
            // ends the wait too.
            if (m_waitingForRelease && !m_delivering && QApplication::mouseButtons() == Qt::NoButton) {
                m_waitingForRelease = false;
                scheduleRun();
            }
            return false;
        default:
            return false;
        }
        // The release is handed on here and now, so that everything the
        // click does (the clicked button's slot with the boxes and event
        // loops it may run) is done before a step runs.
        m_waitingForRelease = false;
        m_delivering = true;
        QCoreApplication::sendEvent(watched, event);
        m_delivering = false;
        event->accept();
        scheduleRun();
        return true;
    }

private:
    struct Step {
        QPointer<QObject> context;
        std::function<void(bool)> run;
    };

    explicit ClickQueue(QObject* parent)
        : QObject(parent)
    {
    }

    void scheduleRun()
    {
        if (m_runScheduled)
            return;
        m_runScheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_runScheduled = false;
            run();
        });
    }

    void run()
    {
        if (m_steps.isEmpty() || m_running)
            return;
        // A press came first: its click is done first.
        if (QApplication::mouseButtons() != Qt::NoButton) {
            m_waitingForRelease = true;
            return;
        }
        m_running = true;
        while (!m_steps.isEmpty()) {
            const Step step = m_steps.takeFirst();
            if (step.context)
                step.run(m_told);
        }
        m_running = false;
        if (m_steps.isEmpty())
            qApp->removeEventFilter(this);
    }

    QList<Step> m_steps;
    bool m_waitingForRelease = false;
    bool m_delivering = false;
    bool m_runScheduled = false;
    bool m_running = false;
    bool m_told = false;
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
    ClickQueue::instance()->add(context, [step = std::move(step)](bool) { step(); });
}

void RVLFieldFocus::askAfterLeave(std::function<void(bool ask)> step)
{
    QPointer<RVLFieldFocus> self(this);
    ClickQueue::instance()->add(this, [self, step = std::move(step)](bool told) {
        step(self && !told && !self->windowClosing());
    });
}

void RVLFieldFocus::askAfterClick(QWidget* widget, std::function<void(bool ask)> step)
{
    QPointer<QWidget> guarded(widget);
    ClickQueue::instance()->add(widget, [guarded, step = std::move(step)](bool told) {
        step(guarded && !told && guarded->isVisible());
    });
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
