#ifndef RVLSPELLCHECKERTEXTEDIT_H
#define RVLSPELLCHECKERTEXTEDIT_H

// A multi-line field with spell checking: rejected words are underlined,
// the context menu offers suggestions for the word under the mouse and a
// spelling run over the whole text. The user of the edit connects the main
// window's rehighlightAllSpellCheckerWidgets() to slot_rehighlight(), so
// that switching spell checking on or off redraws the marks at once.

#include <QTextEdit>

#include <memory>

class RVLSpellCheckerEditHelper;

class RVLSpellCheckerTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit RVLSpellCheckerTextEdit(QWidget* parent = nullptr);
    ~RVLSpellCheckerTextEdit() override;

public slots:
    void slot_rehighlight();

protected slots:
    void slot_replaceWordBySuggestion();
    void slot_add2Dictionary();
    void slot_checkSpelling();

protected:
    void enterEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::unique_ptr<RVLSpellCheckerEditHelper> m_spelling;
};

#endif // RVLSPELLCHECKERTEXTEDIT_H
