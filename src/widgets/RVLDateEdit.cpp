#include "widgets/RVLDateEdit.h"

#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "widgets/RVLFieldFocus.h"

#include <QCalendarWidget>
#include <QCursor>
#include <QLocale>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

RVLDateEdit::RVLDateEdit(QWidget* parent)
    : QLineEdit(parent)
{
    m_popupButton = new QToolButton(this);
    m_popupButton->setObjectName("toolButtonPopup");
    m_popupButton->setArrowType(Qt::DownArrow);
    m_popupButton->setCursor(Qt::ArrowCursor);
    m_popupButton->show();
    connect(m_popupButton, &QToolButton::clicked, this, &RVLDateEdit::on_toolButtonPopup_clicked);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName("calendarWidget");
    m_calendar->setWindowFlags(Qt::Popup | Qt::WindowStaysOnTopHint);
    m_calendar->setWindowTitle(toolTip().isEmpty() ? tr("Datum auswählen") : toolTip());
    connect(m_calendar, &QCalendarWidget::clicked, this, &RVLDateEdit::on_calendarWidget_clicked);
    connect(m_calendar, &QCalendarWidget::clicked, m_calendar, &QCalendarWidget::setSelectedDate);
    connect(RVLFieldFocus::of(this), &RVLFieldFocus::left, this, &RVLDateEdit::checkLeftText);
}

QDate RVLDateEdit::parsedDate() const
{
    if (!mainWindowInterface()->project())
        return QDate();
    return RVLProject::string2Date(text());
}

QDate RVLDateEdit::date()
{
    const QDate result = parsedDate();
    if (!text().isEmpty() && !result.isValid())
        warnLater(false);
    return result;
}

bool RVLDateEdit::holdsNoDate() const
{
    return !text().isEmpty() && !parsedDate().isValid();
}

void RVLDateEdit::warnLater(bool clearAfter)
{
    if (clearAfter)
        m_clearAfterWarning = true;
    else
        m_warningAsked = true;
    if (m_warningPending)
        return;
    m_warningPending = true;
    RVLFieldFocus::afterClick(this, [this] {
        m_warningPending = false;
        const bool asked = m_warningAsked;
        const bool clearAfter = m_clearAfterWarning;
        m_warningAsked = false;
        m_clearAfterWarning = false;
        // A field left for a button that closed its window has nobody to
        // warn any more.
        if (!asked && !isVisible())
            return;
        showFormatWarning();
        // Cleared only when the user really left the field: a dialog whose
        // OK refused the text put him back into it, and he goes on there.
        if (clearAfter && holdsNoDate() && window()->focusWidget() != this)
            clear();
    });
}

void RVLDateEdit::setDate(QDate date)
{
    if (!date.isValid())
        return;
    if (!mainWindowInterface()->project())
        setText(QString());
    else
        setText(RVLProject::date2String(date));
}

void RVLDateEdit::showFormatWarning()
{
    formatWarning(this);
}

bool RVLDateEdit::calendarVisible() const
{
    return m_calendar->isVisible();
}

void RVLDateEdit::formatWarning(QWidget* parent)
{
    const QLocale locale;
    QString hint;
    switch (locale.language()) {
    case QLocale::Spanish:
        hint = "DD/MM/AAAA";
        break;
    case QLocale::English:
        hint = locale.country() == QLocale::UnitedStates ? "MM/DD/YYYY" : "DD/MM/YYYY";
        break;
    default:
        hint = "TT.MM.JJJJ";
        break;
    }
    RVLMessage::warning(parent, tr("Format-Fehler"),
                        tr("Das eingegebene Datum ist nicht korrekt.\nBitte verwenden Sie das Format %1!").arg(hint));
}

void RVLDateEdit::on_calendarWidget_clicked(const QDate& date)
{
    setDate(date);
    m_calendar->hide();
}

void RVLDateEdit::on_toolButtonPopup_clicked(bool checked)
{
    Q_UNUSED(checked)
    const QPoint pointer = QCursor::pos();
    if (popupPlacement == 2) {
        m_calendar->resize(m_calendar->sizeHint());
        m_calendar->move(pointer.x(), pointer.y() - m_calendar->height());
    } else {
        m_calendar->move(pointer);
        m_calendar->resize(m_calendar->sizeHint());
    }
    // A half-typed text is no reason for a warning yet: the user may be
    // about to pick the day instead.
    const QDate current = parsedDate();
    m_calendar->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    m_calendar->setSelectionMode(QCalendarWidget::SingleSelection);
    m_calendar->show();
    m_calendar->activateWindow();
}

void RVLDateEdit::checkLeftText()
{
    // Only a field the user left within its window is checked: opening its
    // calendar or another window leaves the half-typed text as it is, with
    // its cursor, and a closing window has nothing left to ask.
    if (isVisible() && holdsNoDate())
        warnLater(true);
}

void RVLDateEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int frame = m_popupButton->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    m_popupButton->resize(14, height() - 1 - 2 * frame);
    m_popupButton->move(width() - 14 - frame, frame + 1);
}
