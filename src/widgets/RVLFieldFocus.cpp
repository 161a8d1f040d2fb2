#include "widgets/RVLFieldFocus.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMap>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// The level of event loop the program runs in: a window that runs its own
// loop (a dialog's exec(), a box) runs one level deeper than the code that
// opened it, until it closes.
int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

// The steps that wait for the click under way, in the order they were asked
// for. While steps wait, it watches the application: for the release that
// ends the click, and for a box (any modal window) that the click, or a
// step, shows the user meanwhile.
//
// A click is a click of one level of event loop. The click that opens a
// window (the plan list from the defect editor) is done only once that
// window has closed again; the clicks inside that window are clicks of its
// own level, whose steps run while it is open, as if it had been opened
// from the main window. So what the queue keeps about a click (a release
// awaited, a release being handed on, a box shown) is kept per level. A
// step left by a window that closed before its click was done joins the
// level the program is back in.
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
        const int level = loopLevel();
        watch(level);
        settle(level);
        m_level = level;
        Level& state = m_levels[level];
        if (!hasSteps(level) && !state.running)
            state.told = false;
        m_steps.append({QPointer<QObject>(context), std::move(step), level});
        // A button held now is the click under way: its release may come in
        // the same batch of the window system's events as its press, before
        // any timer.
        if (QApplication::mouseButtons() != Qt::NoButton)
            state.waitingForRelease = true;
        else if (!state.waitingForRelease)
            scheduleRun();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const int level = loopLevel();
        if (level < m_level) {
            // Back from a window that ran a loop of its own: what waited
            // for this level may run now.
            settle(level);
            if (ready(level))
                scheduleRun();
        }
        m_level = level;
        switch (event->type()) {
        case QEvent::Show:
            if (watched->isWidgetType()) {
                const auto* widget = static_cast<QWidget*>(watched);
                // Told at this level and to every click whose window is
                // still open beneath it.
                if (widget->isWindow() && widget->isModal()) {
                    for (Level& state : m_levels)
                        state.told = true;
                }
            }
            return false;
        case QEvent::MouseButtonRelease: {
            const Level state = m_levels.value(level);
            if (!state.waitingForRelease || state.delivering || QApplication::mouseButtons() != Qt::NoButton)
                return false;
            break;
        }
        case QEvent::MouseMove: {
            // A release that never reached the program (a grab elsewhere)
            // ends the wait too.
            auto state = m_levels.find(level);
            if (state != m_levels.end() && state->waitingForRelease && !state->delivering
                && QApplication::mouseButtons() == Qt::NoButton) {
                state->waitingForRelease = false;
                scheduleRun();
            }
            return false;
        }
        default:
            return false;
        }
        // The release is handed on here and now, so that everything the
        // click does (the clicked button's slot with the boxes and windows
        // it may open) is done before a step of this level runs.
        m_levels[level].waitingForRelease = false;
        m_levels[level].delivering = true;
        QCoreApplication::sendEvent(watched, event);
        settle(level);
        m_levels[level].delivering = false;
        event->accept();
        scheduleRun();
        return true;
    }

private:
    struct Step {
        QPointer<QObject> context;
        std::function<void(bool)> run;
        // The level of event loop it was asked at.
        int level;
    };
    // What the queue knows of the click under way at one level.
    struct Level {
        bool waitingForRelease = false;
        // Its release is being handed on: the click is not done.
        bool delivering = false;
        bool running = false;
        // A box or window was shown since the level's first step was asked.
        bool told = false;
    };

    explicit ClickQueue(QObject* parent)
        : QObject(parent)
    {
    }

    void watch(int level)
    {
        if (m_watching)
            return;
        m_watching = true;
        m_level = level;
        qApp->installEventFilter(this);
    }

    void stopWatchingWhenDone()
    {
        if (!m_steps.isEmpty())
            return;
        for (const Level& state : qAsConst(m_levels)) {
            if (state.delivering || state.running)
                return;
        }
        m_levels.clear();
        m_watching = false;
        qApp->removeEventFilter(this);
    }

    // The loops deeper than this level have ended; their steps wait for
    // the click of this one.
    void settle(int level)
    {
        auto deeper = m_levels.upperBound(level);
        if (deeper == m_levels.end())
            return;
        while (deeper != m_levels.end())
            deeper = m_levels.erase(deeper);
        for (Step& step : m_steps) {
            if (step.level > level)
                step.level = level;
        }
    }

    bool hasSteps(int level) const
    {
        return std::any_of(m_steps.cbegin(), m_steps.cend(), [level](const Step& step) { return step.level == level; });
    }

    bool ready(int level) const
    {
        const Level state = m_levels.value(level);
        return hasSteps(level) && !state.waitingForRelease && !state.delivering && !state.running;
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

    // Runs the steps of the level the program is in; those of a level
    // further out wait until the program is back there.
    void run()
    {
        const int level = loopLevel();
        settle(level);
        if (!ready(level)) {
            stopWatchingWhenDone();
            return;
        }
        // A press came first: its click is done first.
        if (QApplication::mouseButtons() != Qt::NoButton) {
            m_levels[level].waitingForRelease = true;
            return;
        }
        m_levels[level].running = true;
        for (;;) {
            const auto next = std::find_if(m_steps.begin(), m_steps.end(),
                                           [level](const Step& step) { return step.level == level; });
            if (next == m_steps.end())
                break;
            const Step step = *next;
            m_steps.erase(next);
            if (step.context)
                step.run(m_levels[level].told);
        }
        m_levels[level].running = false;
        stopWatchingWhenDone();
    }

    QList<Step> m_steps;
    QMap<int, Level> m_levels;
    // The level the last event was seen at.
    int m_level = 0;
    bool m_watching = false;
    bool m_runScheduled = false;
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
