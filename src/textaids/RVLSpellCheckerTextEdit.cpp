/*
 * Gives a plain QTextEdit the same spelling support: its slots and the context menu go to the
 * helper it owns, and on mouse entry the marks are refreshed before the base class sees the event.
 */
#include "textaids/RVLSpellCheckerTextEdit.h"

#include "textaids/RVLSpellCheckerEditHelper.h"

#include <QAction>

RVLSpellCheckerTextEdit::RVLSpellCheckerTextEdit(QWidget* parent)
    : QTextEdit(parent)
    , m_spelling(new RVLSpellCheckerEditHelper(this, "RVLSpellCheckerTextEdit"))
{
}

RVLSpellCheckerTextEdit::~RVLSpellCheckerTextEdit() = default;

void RVLSpellCheckerTextEdit::slot_rehighlight()
{
    m_spelling->rehighlight();
}

void RVLSpellCheckerTextEdit::slot_replaceWordBySuggestion()
{
    m_spelling->replaceWordBySuggestion(qobject_cast<QAction*>(sender()));
}

void RVLSpellCheckerTextEdit::slot_add2Dictionary()
{
    m_spelling->add2Dictionary();
}

void RVLSpellCheckerTextEdit::slot_checkSpelling()
{
    // The edit may be gone when the run returns.
    RVLSpellCheckerEditHelper::checkSpelling(this, "RVLSpellCheckerTextEdit");
}

void RVLSpellCheckerTextEdit::enterEvent(QEvent* event)
{
    // Words may have been accepted in another field meanwhile.
    m_spelling->rehighlight();
    QTextEdit::enterEvent(event);
}

void RVLSpellCheckerTextEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The base handler is not called, because the helper builds the standard menu itself where one
    // is due.
    m_spelling->contextMenu(event);
}
