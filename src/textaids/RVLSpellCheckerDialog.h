#ifndef RVLSPELLCHECKERDIALOG_H
#define RVLSPELLCHECKERDIALOG_H

// The dialog that a spelling run shows for each word the spell checker
// rejects. "Ignore all" and "add to dictionary" are carried out here through
// the spell checker; replacing is left to the caller, which reads
// replacement() after checkWord has returned. One dialog serves every word
// of a run; it opens where the user last left it during this program run.

#include <QDialog>

class RVLSpellChecker;
namespace Ui {
class RVLSpellCheckerDialog;
}

class RVLSpellCheckerDialog : public QDialog
{
    Q_OBJECT

public:
    enum SpellCheckAction {
        CancelCheck = 0,
        IgnoreOnce = 1,
        IgnoreAll = 2,
        ReplaceOnce = 3,
        ReplaceAll = 4,
        AddToDictionary = 5
    };

    RVLSpellCheckerDialog(RVLSpellChecker* checker, QWidget* parent = nullptr);
    ~RVLSpellCheckerDialog() override;

    QString replacement() const;

public slots:
    SpellCheckAction checkWord(const QString& word);

protected slots:
    void ignoreOnce();
    void ignoreAll();
    void replaceOnce();
    void replaceAll();
    void add2Dictionary();

private:
    void answer(SpellCheckAction action);

    Ui::RVLSpellCheckerDialog* ui;
    RVLSpellChecker* m_spellChecker;
    QString m_unknownWord;
    SpellCheckAction m_returnCode = CancelCheck;
};

#endif // RVLSPELLCHECKERDIALOG_H
