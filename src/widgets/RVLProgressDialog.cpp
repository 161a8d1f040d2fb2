#include "RVLProgressDialog.h"

#include "ui_RVLProgressDialog.h"

RVLProgressDialog::RVLProgressDialog(QWidget* parent, const QString& description, const QString& processText,
                                     int minimum, int maximum, int value)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
    , ui(new Ui_RVLProgressDialog)
{
    ui->setupUi(this);
    ui->lblDescription->setText(description);
    ui->lblProgressBar->setText(processText);
    // The range comes first, so a starting value inside it is not refused
    // by the form's range.
    ui->progressBar->setMinimum(minimum);
    ui->progressBar->setMaximum(maximum);
    ui->progressBar->setValue(value);
}

RVLProgressDialog::~RVLProgressDialog()
{
    delete ui;
}

void RVLProgressDialog::setDescription(const QString& description)
{
    ui->lblDescription->setText(description);
}

void RVLProgressDialog::setProgressText(const QString& text)
{
    ui->lblProgressBar->setText(text);
}

void RVLProgressDialog::setMinimum(int minimum)
{
    ui->progressBar->setMinimum(minimum);
}

void RVLProgressDialog::setMaximum(int maximum)
{
    ui->progressBar->setMaximum(maximum);
}

void RVLProgressDialog::setValue(int value)
{
    ui->progressBar->setValue(value);
}

void RVLProgressDialog::setProcessTextBold()
{
    setProcessTextStyle("font-weight: bold; color: blue");
}

void RVLProgressDialog::setProcessTextNormal()
{
    setProcessTextStyle("font-weight: normal; color: black");
}

void RVLProgressDialog::setProcessTextStyle(const QString& style)
{
    // Setting a style sheet polishes the label anew, even an equal one; a
    // run that sets its text style with every progress text would spend
    // more on that than on its progress.
    if (ui->lblProgressBar->styleSheet() != style)
        ui->lblProgressBar->setStyleSheet(style);
}
