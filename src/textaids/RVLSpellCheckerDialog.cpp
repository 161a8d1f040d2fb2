/*
 * Asks the user about one rejected word at a time and turns the pressed button into a return code.
 * checkWord fills the widgets, runs the dialog modally and waits until a button handler passes its
 * action to answer(), which stores it and closes the dialog. The word is kept in a member
 * meanwhile, because the handlers that inform the spell checker get no argument.
 */
#include "textaids/RVLSpellCheckerDialog.h"
#include "ui_RVLSpellCheckerDialog.h"

#include "textaids/RVLSpellChecker.h"

#include <QPointer>
#include <QSettings>

RVLSpellCheckerDialog::RVLSpellCheckerDialog(RVLSpellChecker* checker, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::RVLSpellCheckerDialog)
    , m_spellChecker(checker)
{
    ui->setupUi(this);
    // Keeps the replacement field in step with the current suggestion; checkWord relies on this to
    // preset the first one.
    connect(ui->listWidget, &QListWidget::currentTextChanged, ui->ledtReplaceWith, &QLineEdit::setText);
    connect(ui->btnAdd2Dictionary, &QPushButton::clicked, this, &RVLSpellCheckerDialog::add2Dictionary);
    connect(ui->btnReplaceOnce, &QPushButton::clicked, this, &RVLSpellCheckerDialog::replaceOnce);
    connect(ui->btnReplaceAll, &QPushButton::clicked, this, &RVLSpellCheckerDialog::replaceAll);
    connect(ui->btnIgnoreOnce, &QPushButton::clicked, this, &RVLSpellCheckerDialog::ignoreOnce);
    connect(ui->btnIgnoreAll, &QPushButton::clicked, this, &RVLSpellCheckerDialog::ignoreAll);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

RVLSpellCheckerDialog::~RVLSpellCheckerDialog()
{
    delete ui;
}

QString RVLSpellCheckerDialog::replacement() const
{
    return ui->ledtReplaceWith->text();
}

RVLSpellCheckerDialog::SpellCheckAction RVLSpellCheckerDialog::checkWord(const QString& word)
{
    m_unknownWord = word;
    ui->lblUnknownWord->setText(QString("<b>%1</b>").arg(word));
    ui->ledtReplaceWith->clear();

    ui->listWidget->clear();
    if (m_spellChecker)
        ui->listWidget->addItems(m_spellChecker->suggest(word));
    if (ui->listWidget->count() > 0) {
        ui->listWidget->setCurrentRow(0);
        ui->listWidget->item(0)->setSelected(true);
    }

    // Reset for each word, since the dialog object is reused and would otherwise still hold the
    // previous answer.
    m_returnCode = CancelCheck;
    QSettings settings;
    move(settings.value("SpellCheckerDialogX", 200).toInt(), settings.value("SpellCheckerDialogY", 0).toInt());
    // The dialog goes with its edit when the edit's window is closed while it
    // is open; then there is nothing left to store.
    QPointer<RVLSpellCheckerDialog> alive(this);
    const int result = exec();
    if (!alive)
        return CancelCheck;
    // pos() and move() both include the window frame, so the dialog does not creep from word to
    // word.
    settings.setValue("SpellCheckerDialogX", pos().x());
    settings.setValue("SpellCheckerDialogY", pos().y());
    return result == QDialog::Accepted ? m_returnCode : CancelCheck;
}

void RVLSpellCheckerDialog::answer(SpellCheckAction action)
{
    // Must be set before accept(), which ends the exec() in checkWord, where the code is read.
    m_returnCode = action;
    accept();
}

void RVLSpellCheckerDialog::ignoreOnce()
{
    answer(IgnoreOnce);
}

void RVLSpellCheckerDialog::ignoreAll()
{
    if (m_spellChecker)
        m_spellChecker->ignoreWord(m_unknownWord);
    answer(IgnoreAll);
}

void RVLSpellCheckerDialog::replaceOnce()
{
    answer(ReplaceOnce);
}

void RVLSpellCheckerDialog::replaceAll()
{
    answer(ReplaceAll);
}

void RVLSpellCheckerDialog::add2Dictionary()
{
    if (m_spellChecker)
        m_spellChecker->add2UserDictionary(m_unknownWord);
    answer(AddToDictionary);
}
