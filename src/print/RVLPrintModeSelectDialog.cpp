/*
 * Turns the choice between two list forms into a print mode number for the filter dialog. The
 * constructor builds and connects the three buttons and sets the tooltips last, once the buttons
 * exist. Either list button leads through its slot to preview(), which closes the dialog as
 * accepted; the cancel button rejects it. The project pointer is only passed on, so it must stay
 * valid until preview() has run.
 */
#include "print/RVLPrintModeSelectDialog.h"

#include "project/RVLGlobals.h"
#include "filter/RVLFilterDialog.h"
#include "project/RVLTooltips.h"

#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

RVLPrintModeSelectDialog::RVLPrintModeSelectDialog(RVLProject* project, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , project(project)
    , cancelButton(new QPushButton(tr("&Abbrechen"), this))
    , compactButton(new QPushButton(tr("Mängelliste &kompakt"), this))
    , detailedButton(new QPushButton(tr("Mängelliste &detailliert"), this))
{
    setMinimumWidth(180);
    setWindowTitle(tr("Druckformat wählen"));
    setWindowIcon(QIcon(":/RVLMainWindow/Resources/icon-druckvorschau.ico"));
    compactButton->setIcon(QIcon(":/RVLMainWindow/Resources/icon-liste-drucken.ico"));
    detailedButton->setIcon(QIcon(":/RVLMainWindow/Resources/icon-liste drucken lang.ico"));
    cancelButton->setIcon(QIcon(":/RVLMainWindow/Resources/icon-allgemein-cancel.png"));
    // Push buttons in a QDialog are auto-default, so Enter could start a preview by accident;
    // without it they need a click, the space bar or their mnemonic.
    for (QPushButton* button : {compactButton, detailedButton, cancelButton})
        button->setAutoDefault(false);
    compactButton->setStyleSheet("QPushButton {text-align: left;}");
    detailedButton->setStyleSheet("QPushButton {text-align: left;}");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(compactButton);
    layout->addWidget(detailedButton);
    layout->addWidget(cancelButton);

    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(compactButton, &QPushButton::clicked, this, &RVLPrintModeSelectDialog::pbPrintModeShort_clicked);
    connect(detailedButton, &QPushButton::clicked, this, &RVLPrintModeSelectDialog::pbPrintModeLong_clicked);
    showTooltips();
}

void RVLPrintModeSelectDialog::showTooltips()
{
    // An empty text removes a tooltip, so a repeated call also takes back texts set earlier.
    compactButton->setToolTip(showToolTips ? RVLTooltips::self()->text(247) : QString());
    detailedButton->setToolTip(showToolTips ? RVLTooltips::self()->text(248) : QString());
}

void RVLPrintModeSelectDialog::pbPrintModeShort_clicked()
{
    preview(2);
}

void RVLPrintModeSelectDialog::pbPrintModeLong_clicked()
{
    preview(1);
}

// Takes 2 for the compact list and 1 for the detailed one.
void RVLPrintModeSelectDialog::preview(int printMode)
{
    // The filter dialog is never shown: its saved state goes straight to
    // the preview, and its own boxes report a selection that gives nothing.
    RVLFilterDialog filter(project, printMode, this);
    filter.restoreFilters();
    filter.filterDefectRecords(RVLFilterDialog::PrintPreview);
    // Runs after the filter call has returned, whatever the selection gave.
    accept();
}
