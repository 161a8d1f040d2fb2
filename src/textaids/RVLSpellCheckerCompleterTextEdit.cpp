/*
 * Adds spelling to the completing field by handing each spelling slot and the context menu to a
 * helper that works on this edit's document; the class name passed along selects the translations.
 */
#include "textaids/RVLSpellCheckerCompleterTextEdit.h"

#include "textaids/RVLSpellCheckerEditHelper.h"

#include <QAction>

RVLSpellCheckerCompleterTextEdit::RVLSpellCheckerCompleterTextEdit(QWidget* parent)
    : RVLCompleterTextEdit(parent)
    , m_spelling(new RVLSpellCheckerEditHelper(this, "RVLSpellCheckerCompleterTextEdit"))
{
}

// Defined here because unique_ptr needs the complete helper type to delete it.
RVLSpellCheckerCompleterTextEdit::~RVLSpellCheckerCompleterTextEdit() = default;

void RVLSpellCheckerCompleterTextEdit::slot_rehighlight()
{
    m_spelling->rehighlight();
}

void RVLSpellCheckerCompleterTextEdit::slot_replaceWordBySuggestion()
{
    // The clicked menu entry is the sender; without a QAction as sender the helper gets null and
    // does nothing.
    m_spelling->replaceWordBySuggestion(qobject_cast<QAction*>(sender()));
}

void RVLSpellCheckerCompleterTextEdit::slot_add2Dictionary()
{
    m_spelling->add2Dictionary();
}

void RVLSpellCheckerCompleterTextEdit::slot_checkSpelling()
{
    // The edit may be gone when the run returns.
    RVLSpellCheckerEditHelper::checkSpelling(this, "RVLSpellCheckerCompleterTextEdit");
}

void RVLSpellCheckerCompleterTextEdit::enterEvent(QEvent* event)
{
    // Words may have been accepted in another field meanwhile.
    m_spelling->rehighlight();
    RVLCompleterTextEdit::enterEvent(event);
}

void RVLSpellCheckerCompleterTextEdit::contextMenuEvent(QContextMenuEvent* event)
{
    m_spelling->contextMenu(event);
}
