/*
 * Offers the project's two logos and two print settings for editing in one window. The constructor
 * fills the controls from QSettings, and each panel reads its own logo from the project database
 * as it is built. Nothing is written before OK: slotAcceptClicked() stores the settings and then
 * lets the panels store their logos one after the other.
 */
#include "print/RVLLogoDialog.h"

#include "project/RVLGlobals.h"
#include "print/RVLLogoPanel.h"
#include "project/RVLShared.h"
#include "project/RVLTooltips.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

RVLLogoDialog::RVLLogoDialog(RVLProject* project, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , tabs(new QTabWidget(this))
    , firstPanel(new RVLLogoPanel(0, project, this))
    , secondPanel(new RVLLogoPanel(1, project, this))
    , heightLabel(new QLabel(tr("Logohöhe im Druck:"), this))
    , heightBox(new QSpinBox(this))
    , underHeaderBox(new QCheckBox(tr("Logos unter Kopfzeile anzeigen"), this))
    , okButton(new QPushButton(QIcon(":/RVLMainWindow/Resources/icon-allgemein-ok.png"), tr("OK"), this))
    , cancelButton(
          new QPushButton(QIcon(":/RVLMainWindow/Resources/icon-allgemein-cancel.png"), tr("Abbrechen"), this))
{
    setWindowTitle(tr("Logo bearbeiten"));
    setWindowIcon(QIcon(":/RVLMainWindow/Resources/icon-logo-dialog.ico"));
    // Enter always means "Abbrechen", wherever the focus stands.
    okButton->setAutoDefault(false);
    cancelButton->setDefault(true);

    heightBox->setSuffix(" mm");
    heightBox->setMinimum(0);
    // The print engine reads the same two keys with the same defaults, 25 and true, so a default
    // changed here has to change there too.
    QSettings settings;
    const int height = settings.value("Logo/LogoPrintHeight", 25).toInt();
    // The box's own maximum is for typing; a larger stored height stays.
    heightBox->setMaximum(qMax(heightBox->maximum(), height));
    // QSpinBox clamps a value to its range, so the maximum has to be raised first. A stored 150
    // against the usual maximum of 99 would otherwise show as 99 and be saved as 99 on OK.
    heightBox->setValue(height);
    underHeaderBox->setChecked(settings.value("Logo/printLogosUnderHeader", true).toBool());

    tabs->addTab(firstPanel, tr("Erstes Logo"));
    tabs->addTab(secondPanel, tr("Zweites Logo"));
    auto* row = new QHBoxLayout;
    row->addWidget(heightLabel);
    row->addWidget(heightBox);
    row->addStretch();
    row->addWidget(underHeaderBox);
    row->addStretch();
    row->addWidget(okButton);
    row->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(tabs);
    layout->addLayout(row);

    connect(okButton, &QPushButton::clicked, this, &RVLLogoDialog::slotAcceptClicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    showTooltips();
}

// With tool tips switched off every text is empty, which also clears a tip set earlier, so a
// repeated call brings the widgets in line with the switch.
void RVLLogoDialog::showTooltips()
{
    const auto tip = [](int id) { return showToolTips ? RVLTooltips::self()->text(id) : QString(); };
    heightBox->setToolTip(tip(209));
    underHeaderBox->setToolTip(tip(210));
    okButton->setToolTip(tip(211));
    cancelButton->setToolTip(tip(212));
}

void RVLLogoDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    RVLShared::resize(this, 40, 30, true);
}

void RVLLogoDialog::slotAcceptClicked()
{
    QSettings settings;
    // The settings go first and are outside the logo transactions, so they stay stored even when a
    // logo is rolled back.
    settings.setValue("Logo/printLogosUnderHeader", underHeaderBox->isChecked());
    settings.setValue("Logo/LogoPrintHeight", heightBox->value());
    // Each logo has its own transaction; a failed one has shown its error
    // and left that logo as it was, and the dialog closes all the same.
    firstPanel->accept();
    // Starts its transaction only after the first panel has ended its own by commit or rollback.
    secondPanel->accept();
    QDialog::accept();
}
