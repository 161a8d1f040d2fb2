#ifndef RVLDATEEDIT_H
#define RVLDATEEDIT_H

// The date field of the program: a line edit for a date in the user's
// format, with an arrow button that opens a calendar. Dates are shown and
// parsed only through the project's date conversion, so every date field
// follows the language setting.
//
// A text that is no date is never taken: date() returns an invalid date and
// leaving the field within its window clears it. Either way the format
// warning is shown only when control returns to the event loop, so that a
// box never opens in the middle of a focus change, and only once however
// often it was asked for meanwhile. The text is cleared after the warning,
// so that a dialog whose OK took the focus from the field still finds it and
// stays open. A field whose window merely lost the focus to another window,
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
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QDate parsedDate() const;
    // Shows the format warning once control returns to the event loop,
    // then clears a text that is still no date when asked to.
    void warnLater(bool clearAfter);

    QCalendarWidget* m_calendar;
    QToolButton* m_popupButton;
    bool m_warningPending = false;
    bool m_clearAfterWarning = false;
};

#endif // RVLDATEEDIT_H
