/*
 * Sets up a one-line input dialog and hands back what was typed. init() belongs before exec(); the
 * two buttons only set the result, and text() reads the line edit whatever that result was.
 */
#include "RVLTextInputDialog.h"

#include "ui_RVLTextInputDialog.h"

#include <QRegExpValidator>

RVLTextInputDialog::RVLTextInputDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(new Ui_RVLTextInputDialogClass)
{
    ui->setupUi(this);
}

RVLTextInputDialog::~RVLTextInputDialog()
{
    // Runs before the base class deletes the child widgets: the validator is a child of the line
    // edit, leaves it here and so is not deleted twice.
    delete validator;
    delete ui;
}

void RVLTextInputDialog::init(const QString& title, const QIcon& icon, const QString& header, const QString& label,
                              const QString& text, int, const QSize& minimumSize, const QRegExp& expression)
{
    setWindowTitle(title);
    setWindowIcon(icon);
    ui->lblHeader->setText(header);
    ui->lblText->setText(label);
    ui->leText->setText(text);
    setMinimumSize(minimumSize);
    // Comes after the texts, because the size hint depends on them.
    resize(sizeHint());

    if (expression.isEmpty())
        return;
    // The line edit forgets a deleted validator by itself (guarded pointer).
    delete validator;
    validator = new QRegExpValidator(expression, ui->leText);
    ui->leText->setValidator(validator);
}

QString RVLTextInputDialog::text() const
{
    return ui->leText->text();
}

void RVLTextInputDialog::on_pbOK_clicked()
{
    accept();
}

void RVLTextInputDialog::on_pbCancel_clicked()
{
    reject();
}
