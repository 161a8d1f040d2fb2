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

class QCalendarWidget;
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

public slots:
    void showFormatWarning();

protected slots:
    void on_calendarWidget_clicked(const QDate& date);
    void on_toolButtonPopup_clicked(bool checked);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QDate parsedDate() const;
    // Shows the format warning once control returns to the event loop,
    // then clears a text that is still no date when asked to.
    void warnLater(bool clearAfter);
    // The user left the field.
    void checkLeftText();

    QCalendarWidget* m_calendar;
    QToolButton* m_popupButton;
    bool m_warningPending = false;
    bool m_clearAfterWarning = false;
    // The warning was asked for by date(), not only by a leave.
    bool m_warningAsked = false;
};

#endif // RVLDATEEDIT_H
