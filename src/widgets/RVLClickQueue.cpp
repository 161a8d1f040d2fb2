#include "widgets/RVLClickQueue.h"

#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// The level of event loop the program runs in: a window that runs its own
// loop (a dialog's exec(), a box, a menu) runs one level deeper than the
// code that opened it, until it closes.
int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

RVLClickQueue::RVLClickQueue(QObject* parent)
    : QObject(parent)
{
}

RVLClickQueue* RVLClickQueue::instance()
{
    static QPointer<RVLClickQueue> queue;
    if (!queue)
        queue = new RVLClickQueue(qApp);
    return queue;
}

void RVLClickQueue::add(QObject* context, std::function<void()> step)
{
    const int level = loopLevel();
    watch(level);
    settle(level);
    m_level = level;
    const Level& state = m_levels[level];
    m_steps.append({QPointer<QObject>(context), std::move(step), level});
    // A button held now is the click under way: its release may come in
    // the same batch of the window system's events as its press, before
    // any timer.
    if (QApplication::mouseButtons() != Qt::NoButton)
        awaitRelease(level);
    else if (!state.waitingForRelease)
        scheduleRun();
}

bool RVLClickQueue::eventFilter(QObject* watched, QEvent* event)
{
    const int level = loopLevel();
    if (level < m_level) {
        // Back from a window that ran a loop of its own: what waited for
        // this level may run now.
        settle(level);
        if (ready(level))
            scheduleRun();
    }
    m_level = level;
    switch (event->type()) {
    case QEvent::Show:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->windowType() == Qt::Popup)
            popupShown(level, static_cast<QWidget*>(watched));
        return false;
    case QEvent::Hide:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->windowType() == Qt::Popup)
            popupClosed(static_cast<QWidget*>(watched));
        return false;
    case QEvent::MouseButtonRelease: {
        // The click's own release, or one that chooses in the popup the
        // click opened.
        const Level state = m_levels.value(level);
        if (state.delivering || QApplication::mouseButtons() != Qt::NoButton
            || !(state.waitingForRelease || popupOpen(state)))
            return false;
        break;
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        // A key that chooses in the click's popup: a combo box's list takes
        // Return as it asks whether the key is a shortcut. It is handed on
        // where it enters, at the window: there it is delivered once, and
        // Qt takes it on to the widget that has the keys.
        const Level state = m_levels.value(level);
        if (!watched->isWindowType() || state.delivering || !popupOpen(state))
            return false;
        break;
    }
    case QEvent::MetaCall: {
        // Every queued call at the level while the choice made in the
        // click's popup takes effect: the choice's own (the spelling menu's
        // check) look like any other, so each is handed on and waited for.
        const Level state = m_levels.value(level);
        if (watched == this || state.delivering || state.choice == 0)
            return false;
        break;
    }
    case QEvent::MouseMove: {
        // A release that never reached the program (a grab elsewhere) ends
        // the wait too.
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
    // The event is handed on here and now, so that everything it does (the
    // clicked button's slot, the chosen entry's, with the boxes and windows
    // they open and the events they let run meanwhile) is done before a
    // step of this level runs.
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (release)
        m_levels[level].waitingForRelease = false;
    m_levels[level].delivering = true;
    QCoreApplication::sendEvent(watched, event);
    settle(level);
    m_levels[level].delivering = false;
    if (release)
        event->accept();
    scheduleRun();
    return true;
}

void RVLClickQueue::watch(int level)
{
    if (m_watching)
        return;
    m_watching = true;
    m_level = level;
    qApp->installEventFilter(this);
}

void RVLClickQueue::stopWatchingWhenDone()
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

void RVLClickQueue::awaitRelease(int level)
{
    Level& state = m_levels[level];
    if (state.waitingForRelease)
        return;
    state.waitingForRelease = true;
    // A loop of its own that the press opens (a spelling field's menu)
    // takes the release, and nothing need move afterwards. Qt holds a
    // deferred deletion back until control is in the loop it was asked from
    // again, and nowhere deeper: so the marker's end says that the click's
    // level runs again, after any loop its press opened. A loop opened
    // later (a drag, begun at a move) finds the marker gone already.
    auto* marker = new QObject(this);
    connect(marker, &QObject::destroyed, this, [this, level] { backAtLevel(level); });
    marker->deleteLater();
}

void RVLClickQueue::popupShown(int level, QWidget* popup)
{
    // Only the click opens a popup with its button held or as its release
    // is handed on; one that typing opened (a suggestion list) is no
    // click's, and what waits need not wait for it.
    if (QApplication::mouseButtons() == Qt::NoButton && !m_levels.value(level).delivering)
        return;
    m_levels[level].popup = popup;
    connect(popup, &QObject::destroyed, this, &RVLClickQueue::scheduleRun, Qt::UniqueConnection);
}

void RVLClickQueue::popupClosed(QWidget* popup)
{
    for (auto state = m_levels.begin(); state != m_levels.end(); ++state) {
        if (state->popup != popup)
            continue;
        state->popup.clear();
        // Qt closes the popup before it tells what was chosen (the action,
        // the list's item): the choice's own work runs within the key or
        // release that the queue hands on, and what it hands on to the
        // event loop is posted after this closing. The first call from the
        // event loop comes after what was posted before, the second after
        // what was posted meanwhile, and until then the queue hands on
        // every call it meets at the level, the choice's or another's, as
        // it hands on a click's release.
        const int level = state.key();
        const quint64 choice = ++m_choices;
        state->choice = choice;
        QMetaObject::invokeMethod(
            this,
            [this, level, choice] {
                QMetaObject::invokeMethod(
                    this, [this, level, choice] { choiceTookEffect(level, choice); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }
}

void RVLClickQueue::choiceTookEffect(int level, quint64 choice)
{
    auto state = m_levels.find(level);
    if (state == m_levels.end() || state->choice != choice)
        return;
    state->choice = 0;
    scheduleRun();
}

void RVLClickQueue::backAtLevel(int level)
{
    auto state = m_levels.find(level);
    // Still held: the release is on its way to this level, as usual.
    if (state == m_levels.end() || !state->waitingForRelease || state->delivering
        || QApplication::mouseButtons() != Qt::NoButton)
        return;
    state->waitingForRelease = false;
    scheduleRun();
}

void RVLClickQueue::settle(int level)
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

bool RVLClickQueue::hasSteps(int level) const
{
    return std::any_of(m_steps.cbegin(), m_steps.cend(), [level](const Step& step) { return step.level == level; });
}

bool RVLClickQueue::popupOpen(const Level& state)
{
    return state.popup && state.popup->isVisible();
}

bool RVLClickQueue::ready(int level) const
{
    const Level state = m_levels.value(level);
    return hasSteps(level) && !state.waitingForRelease && !state.delivering && !state.running
        && !popupOpen(state) && state.choice == 0;
}

void RVLClickQueue::scheduleRun()
{
    if (m_runScheduled)
        return;
    m_runScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_runScheduled = false;
        run();
    });
}

void RVLClickQueue::run()
{
    const int level = loopLevel();
    settle(level);
    if (!ready(level)) {
        stopWatchingWhenDone();
        return;
    }
    // A press came first: its click is done first.
    if (QApplication::mouseButtons() != Qt::NoButton) {
        awaitRelease(level);
        return;
    }
    m_levels[level].running = true;
    for (;;) {
        const auto next =
            std::find_if(m_steps.begin(), m_steps.end(), [level](const Step& step) { return step.level == level; });
        if (next == m_steps.end())
            break;
        const Step step = *next;
        m_steps.erase(next);
        if (step.context)
            step.run();
    }
    m_levels[level].running = false;
    stopWatchingWhenDone();
}
