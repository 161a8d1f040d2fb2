/*
 * Asks its question through widgets built and laid out in code, each owned by the dialog. Both
 * answers live only in the check boxes: the getters read them at the moment of the call, and
 * cancelling does not reset them. They therefore count as a choice only after the dialog was
 * accepted, and only while it still exists.
 */
#include "import/RVLInitialImportDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RVLInitialImportDialog::RVLInitialImportDialog(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_text(new QLabel(this))
    , m_automaticImport(new QCheckBox(tr("Automatischer Import neuer Mängel und Firmen beim Öffnen des Projekts"), this))
    , m_automaticUpdateImport(new QCheckBox(tr("Zusätzlich auch bereits importierte Daten aktualisieren"), this))
    , m_cancel(new QPushButton(QIcon(":/RVLMainWindow/Resources/icon-allgemein-cancel.png"), tr("Abbrechen"), this))
    , m_ok(new QPushButton(QIcon(":/RVLMainWindow/Resources/icon-allgemein-ok.png"), tr("OK"), this))
{
    setWindowTitle(tr("Datenimport aus Duduvidorar"));
    setWindowIcon(QIcon(":/RVLMainWindow/Resources/icon-datenimport-initial-import.ico"));
    setStyleSheet("background-color:white");

    m_text->setText(text);
    m_text->setWordWrap(false);
    // An explicit hide keeps the box out of sight when the dialog is shown. Nothing else does it
    // at the start, because the slot runs only on a change and the first box begins unticked.
    m_automaticUpdateImport->hide();
    m_ok->setDefault(true);

    auto* content = new QVBoxLayout;
    content->addWidget(m_text);
    content->addStretch();
    content->addWidget(m_automaticImport);
    content->addWidget(m_automaticUpdateImport);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);
    outer->addLayout(content);
    outer->addSpacing(10);
    outer->addLayout(buttons);

    connect(m_automaticImport, &QCheckBox::stateChanged, this, &RVLInitialImportDialog::slotAutomaticImportStateChanged);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool RVLInitialImportDialog::automaticImportChecked() const
{
    return m_automaticImport->checkState() != Qt::Unchecked;
}

bool RVLInitialImportDialog::automaticUpdateImportChecked() const
{
    return m_automaticUpdateImport->checkState() != Qt::Unchecked;
}

void RVLInitialImportDialog::slotAutomaticImportStateChanged(int state)
{
    if (state != Qt::Checked && state != Qt::Unchecked)
        return;
    // Cleared on both changes, before the box is shown or hidden, since the getter does not look
    // at visibility. With both boxes ticked, unticking the first makes both getters return false.
    m_automaticUpdateImport->setChecked(false);
    m_automaticUpdateImport->setVisible(state == Qt::Checked);
}
