/*
 * Lays out a read-only text area above a close button in a two-row grid. setText and
 * setMinimumSize both pass straight to the text area, and the button ends the dialog through
 * closeClicked.
 */
#include "app/RVLShortHelpDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>

RVLShortHelpDialog::RVLShortHelpDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    m_closeButton = new QPushButton(tr("Schließen"), this);

    m_textEdit = new QTextEdit(this);
    m_textEdit->setReadOnly(true);
    m_textEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_textEdit->setMinimumSize(400, 400);
    m_textEdit->setMaximumSize(1000, 1000);
    QFont font = m_textEdit->font();
    font.setPointSize(14);
    m_textEdit->setFont(font);
    QPalette palette = m_textEdit->palette();
    palette.setColor(QPalette::All, QPalette::Base, QColor(229, 229, 233));
    m_textEdit->setPalette(palette);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_textEdit, 0, 1);
    auto* buttonRow = new QHBoxLayout;
    // Equal spacers on both sides keep the button centred under the text.
    buttonRow->addSpacerItem(new QSpacerItem(200, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
    buttonRow->addWidget(m_closeButton);
    buttonRow->addSpacerItem(new QSpacerItem(200, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
    layout->addLayout(buttonRow, 1, 1);

    connect(m_closeButton, &QPushButton::clicked, this, &RVLShortHelpDialog::closeClicked);
}

// Hides the non-virtual QWidget function of the same name: a call through a QWidget pointer would
// size the window instead.
void RVLShortHelpDialog::setMinimumSize(int width, int height)
{
    m_textEdit->setMinimumSize(width, height);
}

void RVLShortHelpDialog::setText(const QString& text)
{
    // Plain text, so markup in a guide appears literally.
    m_textEdit->setPlainText(text);
}

void RVLShortHelpDialog::closeClicked()
{
    accept();
}
