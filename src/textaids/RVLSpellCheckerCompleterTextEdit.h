#ifndef RVLSPELLCHECKERCOMPLETERTEXTEDIT_H
#define RVLSPELLCHECKERCOMPLETERTEXTEDIT_H

// The completing multi-line field with spell checking: everything of
// RVLCompleterTextEdit, plus underlined rejected words, a context menu with
// suggestions for the word under the mouse and a spelling run over the
// whole text. The user of the edit connects the main window's
// rehighlightAllSpellCheckerWidgets() to slot_rehighlight(), so that
// switching spell checking on or off redraws the marks at once.

#include "textaids/RVLCompleterTextEdit.h"

#include <memory>

class RVLSpellCheckerEditHelper;

class RVLSpellCheckerCompleterTextEdit : public RVLCompleterTextEdit
{
    Q_OBJECT

public:
    explicit RVLSpellCheckerCompleterTextEdit(QWidget* parent = nullptr);
    ~RVLSpellCheckerCompleterTextEdit() override;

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

#endif // RVLSPELLCHECKERCOMPLETERTEXTEDIT_H
