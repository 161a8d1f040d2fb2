#ifndef RVLCLICKQUEUE_H
#define RVLCLICKQUEUE_H

// The steps that wait for the click under way: a leave's format warning, a
// table cell closed with its warning. A box opened in the middle of a click
// would take its release, so the button clicked would not be clicked.
//
// The rules:
// - A step runs once control is back in the event loop and the click under
//   way, if any, is done, with everything the clicked widget did with it
//   finished. Steps run in the order they were asked for, each once; a step
//   whose context is gone is dropped.
// - What ends the wait depends on what the click did:
//   - a plain click: its release, handed on by the queue before any step;
//   - a loop of its own opened at the press (a spelling field's menu): a
//     marker whose deletion is asked at the press, as Qt deletes it only
//     once control is back at the click's level;
//   - a text dragged inside its field: the release Qt posts again when the
//     drag's loop ends (the marker went before the drag began);
//   - a popup the click opened at its press or its release (a line edit's
//     menu, a combo box's list, a date field's calendar): its closing, and
//     then the work of what was chosen in it, whether it runs at once (a
//     combo box's "Neu...", a plan chosen in the defect editor) or from the
//     event loop (the spelling menu's check), with the windows it opens and
//     the events it lets run meanwhile: the queue hands on the key or
//     release that chooses, and then every queued call that comes at the
//     click's level until the calls posted while the choice did its work
//     have run, as it hands on a click's release. The choice's own calls
//     cannot be told from others, so every queued call at the level is
//     waited for meanwhile, also one that the choice did not make. A press
//     that closes the popup is a click of its own, whose release is waited
//     for first;
//   - a release that never reached the program (a grab elsewhere): the
//     next move.
//   Two limits: Qt counts event nesting as well as loops, so a marker asked
//   two event levels deeper than the code that opens the loop goes inside
//   that loop, and the click waits for the next move; and the work of a
//   choice handed on to the event loop twice over (a queued call that
//   queues the window) is not waited for.
// - A popup that typing opened (a suggestion list) holds nothing back.
// - A click belongs to one level of event loop. A window that a click opens
//   (a dialog's exec(), a box), itself or by what was chosen in its popup,
//   runs one level deeper until it closes; the clicks made inside it are its
//   own, and their steps run while it is open. The click that opened it is
//   done once it has closed and the work around it is done.
// - A window shown meanwhile drops no step: a dialog that opened, or a box
//   about something else, told the user nothing about what the step is for.
//   Whether he was told already is for the step's owner to know (a date
//   field's leave and its window's refusal owe the same one warning).

#include <QMap>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

class RVLClickQueue : public QObject
{
public:
    static RVLClickQueue* instance();

    void add(QObject* context, std::function<void()> step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Step {
        QPointer<QObject> context;
        std::function<void()> run;
        // The level of event loop it was asked at.
        int level;
    };
    // What the queue knows of the click under way at one level.
    struct Level {
        bool waitingForRelease = false;
        // An event of its click is being handed on (its release, a key or
        // release choosing in its popup, a queued call that came while the
        // choice took effect): the click is not done.
        bool delivering = false;
        bool running = false;
        // The popup the click opened, while it is open.
        QPointer<QWidget> popup;
        // What was chosen in the popup is taking effect: the number of the
        // popup's closing, 0 for none. Meanwhile every queued call at the
        // level is handed on and waited for, whoever made it.
        quint64 choice = 0;
    };

    explicit RVLClickQueue(QObject* parent);

    void watch(int level);
    void stopWatchingWhenDone();
    // The click of this level waits for its release.
    void awaitRelease(int level);
    // A popup opened at this level: the click's, when it opened it.
    void popupShown(int level, QWidget* popup);
    void popupClosed(QWidget* popup);
    // The queued calls at the level, up to those posted while the choice
    // made in the popup closed as number choice did its work, have been
    // handed on.
    void choiceTookEffect(int level, quint64 choice);
    // Control is back in the loop of this level.
    void backAtLevel(int level);
    // The loops deeper than this level have ended; their steps wait for
    // the click of this one.
    void settle(int level);
    static bool popupOpen(const Level& state);
    bool hasSteps(int level) const;
    bool ready(int level) const;
    void scheduleRun();
    // Runs the steps of the level the program is in; those of a level
    // further out wait until the program is back there.
    void run();

    QList<Step> m_steps;
    QMap<int, Level> m_levels;
    // The level the last event was seen at.
    int m_level = 0;
    bool m_watching = false;
    bool m_runScheduled = false;
    // Numbers the popups' closings.
    quint64 m_choices = 0;
};

#endif // RVLCLICKQUEUE_H
