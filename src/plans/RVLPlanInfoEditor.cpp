/*
 * Presets three fields, checks them on OK and hands the result over through plain members. Each
 * setter fills both the member and its field; the OK slot copies the fields back, so the getters
 * give edited values only after it has run. The tooltip handler shows the help text once per
 * dialog.
 */
#include "plans/RVLPlanInfoEditor.h"
#include "ui_RVLPlanInfoEditor.h"

#include "project/RVLGlobals.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLStoredTextValidator.h"

#include <QHelpEvent>
#include <QToolTip>

RVLPlanInfoEditor::RVLPlanInfoEditor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(new Ui_RVLPlanInfoEditorClass)
{
    ui->setupUi(this);
    ui->lePlanName->setFocus(Qt::OtherFocusReason);
    setToolTip(showToolTips ? RVLTooltips::self()->text(71) : QString());
}

RVLPlanInfoEditor::~RVLPlanInfoEditor()
{
    delete ui;
}

void RVLPlanInfoEditor::setPlanName(const QString& name)
{
    m_planName = name;
    RVLStoredTextValidator::setStoredText(ui->lePlanName, name);
}

void RVLPlanInfoEditor::setPlanIndex(const QString& index)
{
    m_planIndex = index;
    RVLStoredTextValidator::setStoredText(ui->lePlanIndex, index);
}

void RVLPlanInfoEditor::setDate(const QDate& date)
{
    m_date = date;
    ui->deDate->setDate(date);
}

void RVLPlanInfoEditor::on_pbOk_clicked()
{
    // A text that is no date: the date field's own warning explains, and
    // the dialog stays open with the user back in the field and his text
    // as typed, so the date is not silently dropped.
    if (RVLDateEdit::refuseNoDate({ui->deDate}))
        return;
    const QDate date = ui->deDate->date();
    m_planName = ui->lePlanName->text();
    m_planIndex = ui->lePlanIndex->text();
    m_date = date;
    // One value is enough to accept, for example a date alone; with all three empty, OK ends as a
    // rejection.
    if (!m_planName.isEmpty() || !m_planIndex.isEmpty() || m_date.isValid())
        accept();
    else
        reject();
}

void RVLPlanInfoEditor::on_pbCancel_clicked()
{
    // The presets go too, so the getters return empty values after Cancel.
    m_planName.clear();
    m_planIndex.clear();
    m_date = QDate();
    reject();
}

bool RVLPlanInfoEditor::event(QEvent* event)
{
    if (!showToolTips || event->type() != QEvent::ToolTip)
        return QDialog::event(event);
    // From the second request on, the empty text makes QToolTip hide a tip that is still showing.
    if (m_helpShown) {
        QToolTip::showText(QPoint(0, 0), QString());
        event->ignore();
        return true;
    }
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), RVLTooltips::self()->text(71));
    m_helpShown = true;
    return true;
}
