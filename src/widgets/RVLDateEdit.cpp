#include "widgets/RVLDateEdit.h"

#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "widgets/RVLFieldFocus.h"

#include <QCalendarWidget>
#include <QCursor>
#include <QFontMetrics>
#include <QLocale>
#include <QStyle>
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
    // The text never runs under the arrow button.
    setTextMargins(0, 0, buttonRoom(style()), 0);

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
    if (holdsNoDate())
        warnAfterClick();
    return parsedDate();
}

bool RVLDateEdit::holdsNoDate() const
{
    // Read in the user's format as such: a table cell over a project that
    // is not the main window's reads its dates the same way.
    return !text().isEmpty() && !RVLProject::string2Date(text()).isValid();
}

void RVLDateEdit::warnAfterClick()
{
    if (m_askedWarningDue)
        return;
    m_askedWarningDue = true;
    RVLFieldFocus::afterClick(this, [this] { warnNow(true); });
}

void RVLDateEdit::warnAfterLeave()
{
    if (m_leaveWarningDue)
        return;
    m_leaveWarningDue = true;
    RVLFieldFocus::askAfterClick(this, [this](bool ask) { warnNow(ask); });
}

void RVLDateEdit::warnNow(bool ask)
{
    const bool leave = m_leaveWarningDue;
    const bool asked = m_askedWarningDue;
    m_leaveWarningDue = false;
    m_askedWarningDue = false;
    // A leave whose click closed the window asks nothing; a warning the
    // window itself asked for (its OK refusing the text) is shown all the
    // same, and is the leave's too.
    if (!asked && !(leave && ask))
        return;
    showFormatWarning();
    // Cleared only when the user really left the field: a window whose
    // button refused the text put him back into it, and he goes on there.
    if (leave && holdsNoDate() && window()->focusWidget() != this)
        clear();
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
    if (!RVLFieldFocus::of(this)->windowClosing() && holdsNoDate())
        warnAfterLeave();
}

RVLDateEdit* RVLDateEdit::refuseNoDate(std::initializer_list<RVLDateEdit*> fields)
{
    for (RVLDateEdit* field : fields) {
        if (field->isEnabled() && field->holdsNoDate()) {
            field->warnAfterClick();
            field->setFocus(Qt::OtherFocusReason);
            return field;
        }
    }
    return nullptr;
}

namespace {

const int ButtonWidth = 14;

} // namespace

int RVLDateEdit::buttonRoom(const QStyle* style)
{
    return ButtonWidth + style->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

int RVLDateEdit::widthShowing(const QString& text, const QWidget* where, bool frame)
{
    // As a line edit lays out its text: within the frame and the text
    // margins, two pixels on either side, and room for the cursor after
    // the last character.
    const QStyle* style = where->style();
    const int line = frame ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, where) : 0;
    return QFontMetrics(where->font()).horizontalAdvance(text) + 2 + 2 * 2 + buttonRoom(style) + 2 * line;
}

void RVLDateEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int frame = m_popupButton->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    m_popupButton->resize(ButtonWidth, height() - 1 - 2 * frame);
    m_popupButton->move(width() - ButtonWidth - frame, frame + 1);
}
