#ifndef RVLDATEEDIT_H
#define RVLDATEEDIT_H

// The date field of the program: a line edit for a date in the user's
// format, with an arrow button that opens a calendar. Dates are shown and
// parsed only through the project's date conversion, so every date field
// follows the language setting.
//
// A text that is no date is never taken: date() returns an invalid date and
// leaving the field clears it. Either way the format warning is shown only
// when control returns to the event loop, so that a box never opens in the
// middle of a focus change.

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

    QCalendarWidget* m_calendar;
    QToolButton* m_popupButton;
};

#endif // RVLDATEEDIT_H
