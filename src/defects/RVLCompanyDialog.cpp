/*
 * Copies the four line edits into members when OK is clicked, so the getters return empty strings
 * until then. Each button's slot ends in accept() or reject(). Tooltip events are intercepted to
 * limit how often the help text appears.
 */
#include "defects/RVLCompanyDialog.h"
#include "ui_RVLCompanyDialog.h"

#include "project/RVLGlobals.h"
#include "project/RVLProject.h"
#include "project/RVLTooltips.h"

#include <QHelpEvent>
#include <QToolTip>

namespace {

const int CompanyDialogHelpText = 72;

} // namespace

RVLCompanyDialog::RVLCompanyDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(new Ui_RVLCompanyDialogClass)
{
    ui->setupUi(this);
    setWindowTitle(tr("Gewerk / Baufirma anlegen"));
    ui->lblType->setText(tr("Gewerk:"));
    ui->leCompany->setFocus();
    setToolTip(showToolTips ? RVLTooltips::self()->text(CompanyDialogHelpText) : QString());
}

RVLCompanyDialog::~RVLCompanyDialog()
{
    delete ui;
}

void RVLCompanyDialog::on_pbOk_clicked()
{
    enteredCompany = ui->leCompany->text();
    enteredName = ui->leName->text();
    enteredFirstName = ui->leFirstName->text();
    enteredType = ui->leType->text();
    // Nothing is trimmed, so a single space in one field already counts as an entry.
    if (enteredCompany.isEmpty() && enteredName.isEmpty() && enteredFirstName.isEmpty() && enteredType.isEmpty()) {
        reject();
        return;
    }
    showDataProtectionMessage();
    accept();
}

void RVLCompanyDialog::on_pbCancel_clicked()
{
    // Without this, a reused dialog would still return the texts of an earlier OK.
    enteredCompany.clear();
    enteredName.clear();
    enteredFirstName.clear();
    enteredType.clear();
    reject();
}

void RVLCompanyDialog::showDataProtectionMessage()
{
    RVLProject::showDataProtectionMessage(this);
}

bool RVLCompanyDialog::event(QEvent* e)
{
    if (showToolTips && e->type() == QEvent::ToolTip) {
        if (!toolTipShown) {
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(),
                               RVLTooltips::self()->text(CompanyDialogHelpText), this);
            toolTipShown = true;
        } else {
            QToolTip::hideText();
            e->ignore();
        }
        // Returning true in both cases keeps QDialog from showing the tooltip set in the
        // constructor again.
        return true;
    }
    return QDialog::event(e);
}
