#ifndef RVLSPELLCHECKEREDITHELPER_H
#define RVLSPELLCHECKEREDITHELPER_H

// The spelling behaviour that RVLSpellCheckerTextEdit and
// RVLSpellCheckerCompleterTextEdit share: the highlighter on the edit's
// document, the spelling context menu and the spelling run. Each edit owns
// one helper and forwards its event handlers and slots to it; the menu
// actions are connected to the edit's own slots by name, so both edits must
// declare slot_replaceWordBySuggestion(), slot_add2Dictionary() and
// slot_checkSpelling().
//
// The spelling run processes pending events between words and runs modal
// dialogs, so the edit, and with it this helper and the run's spelling
// dialog, may be deleted in the middle of it (its window was closed). The
// run therefore lives in a static function that keeps only a guarded
// pointer to the edit and stops at once when the edit is gone. The menu
// entry that starts a run does so through a queued call, so the run never
// runs inside the menu's own event handling.

#include <QPoint>
#include <QPointer>

class QAction;
class QContextMenuEvent;
class QTextCursor;
class QTextEdit;
class RVLSpellCheckerHighlighter;

class RVLSpellCheckerEditHelper
{
public:
    // The context is the translation context of the edit's texts.
    RVLSpellCheckerEditHelper(QTextEdit* edit, const char* context);
    ~RVLSpellCheckerEditHelper();

    RVLSpellCheckerEditHelper(const RVLSpellCheckerEditHelper&) = delete;
    RVLSpellCheckerEditHelper& operator=(const RVLSpellCheckerEditHelper&) = delete;

    void rehighlight();
    void contextMenu(QContextMenuEvent* event);
    void replaceWordBySuggestion(const QAction* suggestion);
    void add2Dictionary();

    // Walks the whole text with the spelling dialog. When it returns, the
    // edit may no longer exist.
    static void checkSpelling(QTextEdit* edit, const char* context);

private:
    QTextCursor wordAt(const QPoint& position) const;

    QTextEdit* m_edit;
    const char* m_context;
    QPointer<RVLSpellCheckerHighlighter> m_highlighter;
    QPoint m_lastMenuPosition;
};

#endif // RVLSPELLCHECKEREDITHELPER_H
