#ifndef RVLFIELDFOCUS_H
#define RVLFIELDFOCUS_H

// When the user is done with a field.
//
// A field loses the keyboard in two ways that mean different things. The
// user leaves it within its window (Tab, a click on another widget, OK):
// then the field's text is finished, so it is learned by its suggestion
// list, checked (a date) and taken (a table cell). Or the field keeps its
// place and only the keys go elsewhere for a while: a popup of its own
// opens over it (its suggestion list, its calendar, its context menu), or
// its window loses the focus to another window or program. Qt reports
// both as a focus-out, and a line edit emits editingFinished for both; in
// the second case nothing may happen that belongs to the end of editing:
// the half-typed text waits where it was, with its cursor, and the user
// goes on there when the window is active again.
//
// What was set aside is owed: Qt emits editingFinished once per edit, so a
// line edit that finished its editing at a change of window does not say
// so again when the user later leaves it without typing more. The watcher
// of a field (of()) remembers it and tells its listeners at the real leave.
//
// A field whose window closes while the user is still in it (Escape, the
// window's close button, OK by Return) is left too: Qt takes the focus from
// it as the window is deactivated, which looks like a change of window, and
// the watcher makes that up as the window hides. A field that is being
// destroyed tells nothing: its own part is gone by the time Qt takes its
// focus, and nobody may read it any more.
//
// A leave that asks the user something (a hint, a format warning, a date
// out of order) never opens its box from inside the focus change: the
// click that moved the focus is pressed, not yet released, and a box opened
// then would take the release, so the button clicked would not be clicked,
// and the widget clicked would get its focus twice. askAfterClick() waits
// until that click is done, whatever it did, and then lets the listener
// ask only if the field is still shown (the click did not close its
// window). A window the click opened, itself or by what was chosen in a
// popup (the status dialog of "Neu...", the spelling check), has closed by
// then; it told the user nothing about the field, nor did a box about
// another one, so the question comes after it. Only the field's own word
// counts, and its owner knows it: the date field's warning that its
// window's OK asks for is the one its leave owes, shown once. So a click
// does what it was aimed at, once, with one box at a time, under every
// window manager. When a click is done, also in a window that a click
// opened, after a menu that took its release or after a popup it opened
// and what was chosen there, is the click queue's to say (RVLClickQueue).

#include <QObject>

#include <functional>

class QWidget;

class RVLFieldFocus : public QObject
{
    Q_OBJECT

public:
    // The field's watcher, made at the first call; a child of the field.
    static RVLFieldFocus* of(QWidget* field);

    // True while the field, though it has not got the keys now, is still the
    // one the user works in: a popup is open, or its window is not the active
    // one while the field is that window's focus widget.
    static bool editingGoesOn(const QWidget* field);

    // Runs the step once control is back in the event loop and the click
    // under way, if any, is done: its release delivered and everything the
    // clicked button did finished. Nothing runs once the context is gone.
    // Steps run in the order they were asked for.
    static void afterClick(QObject* context, std::function<void()> step);

    // For a step that would ask the user something (a leave's box, a box
    // about a table cell closed as it was left): runs the step after the
    // click as afterClick does, with ask false when nobody is to be asked
    // any more: the widget is no longer shown (its window closed).
    static void askAfterClick(QWidget* widget, std::function<void(bool ask)> step);

    // True when the field's window is closing or closed, so that a leave
    // told now has nobody to ask.
    bool windowClosing() const;

signals:
    // The focus left the field for good: within its window, or with the
    // window closing.
    void left();
    // A line edit finished its editing (Return, or a leave after a change,
    // as Qt's editingFinished), told when the user really left it: at once,
    // or at the leave that was set aside.
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit RVLFieldFocus(QWidget* field);
    void lineEditFinished();
    void leave();
    bool fieldDestroyed() const;

    QWidget* m_field;
    // A focus-out was set aside and the user has not left the field since.
    bool m_leaveOwed = false;
    // An editingFinished was set aside and has not been told yet.
    bool m_finishOwed = false;
    // finished() was told at this focus-out; Qt's own editingFinished of the
    // same focus-out, should the user have typed more, says nothing new.
    bool m_finishToldAtLeave = false;
    // The leave being told is the window hiding.
    bool m_hiding = false;
};

#endif // RVLFIELDFOCUS_H
