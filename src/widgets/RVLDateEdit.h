#ifndef RVLDATEEDIT_H
#define RVLDATEEDIT_H

// The date field of the program: a line edit for a date in the user's
// format, with an arrow button that opens a calendar. Dates are shown and
// parsed only through the project's date conversion, so every date field
// follows the language setting.
//
// A text that is no date is never taken: date() returns an invalid date and
// leaving the field within its window clears it. Either way the format
// warning is shown only when control returns to the event loop and the
// click that may have moved the focus is done, so that a box never opens in
// the middle of a focus change or takes a button's release, and only once
// however often it was asked for meanwhile. The text is cleared after the
// warning, and only when the user is elsewhere then: a dialog whose OK
// refuses the text puts the focus back into the field, which keeps what
// was typed. A field whose window merely lost the focus to another window,
// or that opened its calendar, keeps its half-typed text (RVLFieldFocus).

#include <QDate>
#include <QLineEdit>

#include <initializer_list>

class QCalendarWidget;
class QStyle;
class QToolButton;

class RVLDateEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate USER false)

public:
    explicit RVLDateEdit(QWidget* parent = nullptr);

    // The entered date; invalid for an empty text or a text that is no date
    // (the latter also schedules the format warning).
    QDate date();
    // Shows a valid date in the user's format; an invalid one changes nothing.
    void setDate(QDate date);

    // Where the calendar opens: 2 = above the mouse pointer, any other value
    // = at the mouse pointer, extending down and to the right.
    int popupPlacement = 1;

    // True for a text that is not empty and no date.
    bool holdsNoDate() const;

    // True while the calendar of this field is open.
    bool calendarVisible() const;
    // The format warning of the user's date format, over the given parent.
    static void formatWarning(QWidget* parent);

    // The width a field needs to show the text whole beside its arrow
    // button, in the font and style of where (a table's viewport, whose
    // font its cell editors take), with or without a frame.
    static int widthShowing(const QString& text, const QWidget* where, bool frame);

    // What a button that acts on its window's dates does first: the first
    // of the enabled fields that holds a text which is no date gets its
    // format warning, once the click is done, and the focus, with the text
    // as typed; it is returned, and the button does nothing else. Null when
    // every field holds a date or nothing.
    static RVLDateEdit* refuseNoDate(std::initializer_list<RVLDateEdit*> fields);

public slots:
    void showFormatWarning();

protected slots:
    void on_calendarWidget_clicked(const QDate& date);
    void on_toolButtonPopup_clicked(bool checked);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The arrow button's room at the right: its width and the frame's.
    static int buttonRoom(const QStyle* style);
    QDate parsedDate() const;
    // The format warning, once control returns to the event loop and the
    // click under way is done, once however often it was asked for
    // meanwhile: asked for by the window (date(), a refusal), it comes in
    // any case.
    void warnAfterClick();
    // Brought by a leave, it comes only when the click did not close the
    // window, after any window the click opened; afterwards a text that is
    // still no date is cleared when the user is elsewhere.
    void warnAfterLeave();
    void warnNow(bool ask);
    // The user left the field.
    void checkLeftText();

    QCalendarWidget* m_calendar;
    QToolButton* m_popupButton;
    // A warning brought by a leave waits for its click.
    bool m_leaveWarningDue = false;
    // A warning asked for by date() waits for the event loop.
    bool m_askedWarningDue = false;
};

#endif // RVLDATEEDIT_H
