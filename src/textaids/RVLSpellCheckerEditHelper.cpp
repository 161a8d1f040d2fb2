/*
 * Marks words, offers suggestions on a right click and walks the text with a dialog, for both
 * kinds of edit. The menu handler remembers where the mouse was, and the replacing and adding
 * functions, called without that position, find the word again through it. The run uses no helper
 * object: it steps its own cursor through the document, asks the global spell checker about the
 * words and tests its guarded pointer to the edit after each point where events may have been
 * processed.
 */
#include "textaids/RVLSpellCheckerEditHelper.h"

#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "textaids/RVLSpellChecker.h"
#include "textaids/RVLSpellCheckerDialog.h"
#include "textaids/RVLSpellCheckerHighlighter.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// The spelling texts speak in the context of the edit that shows them.
// lupdate only reads contexts spelt out, so each text stands here once per
// kind of edit; both entries hold the same source text.
struct EditText {
    const char* completerTextEdit;
    const char* textEdit;
};

const EditText AddToDictionary = {
    QT_TRANSLATE_NOOP("RVLSpellCheckerCompleterTextEdit", "Zum Wörterbuch hinzufügen"),
    QT_TRANSLATE_NOOP("RVLSpellCheckerTextEdit", "Zum Wörterbuch hinzufügen")};
const EditText CheckSpelling = {QT_TRANSLATE_NOOP("RVLSpellCheckerCompleterTextEdit", "Rechtschreibung prüfen"),
                                QT_TRANSLATE_NOOP("RVLSpellCheckerTextEdit", "Rechtschreibung prüfen")};
const EditText RunTitle = {QT_TRANSLATE_NOOP("RVLSpellCheckerCompleterTextEdit", "Rechtschreibprüfung"),
                           QT_TRANSLATE_NOOP("RVLSpellCheckerTextEdit", "Rechtschreibprüfung")};
const EditText RunFinished = {
    QT_TRANSLATE_NOOP("RVLSpellCheckerCompleterTextEdit", "Die Rechtschreibprüfung ist beendet."),
    QT_TRANSLATE_NOOP("RVLSpellCheckerTextEdit", "Die Rechtschreibprüfung ist beendet.")};
const EditText NothingFound = {
    QT_TRANSLATE_NOOP("RVLSpellCheckerCompleterTextEdit", "Die Rechtschreibprüfung konnte keinen Fehler finden."),
    QT_TRANSLATE_NOOP("RVLSpellCheckerTextEdit", "Die Rechtschreibprüfung konnte keinen Fehler finden.")};

QString editText(const char* context, const EditText& text)
{
    return QCoreApplication::translate(context, text.textEdit);
}

int clampedPosition(const QTextEdit* edit, int position)
{
    // The character count includes the final paragraph mark, so the last valid position is one
    // less: "abc" counts 4 and allows 0 to 3, an empty document counts 1 and allows only 0.
    return qBound(0, position, edit->document()->characterCount() - 1);
}

// Moves the walking cursor of a spelling run to the start of the next word;
// where Qt finds no further word start it steps one character, so the run
// always ends.
void moveToNextWord(QTextCursor& cursor)
{
    const int before = cursor.position();
    cursor.movePosition(QTextCursor::NextWord);
    if (cursor.position() <= before && !cursor.atEnd())
        cursor.movePosition(QTextCursor::NextCharacter);
}

// Replaces the selected word and every later whole-word occurrence of it,
// in any case, as one undo step; the cursor ends after the first
// replacement, so the words between the occurrences are still examined.
void replaceAll(QTextCursor& cursor, const QString& word, const QString& replacement)
{
    QTextDocument* document = cursor.document();
    cursor.beginEditBlock();
    cursor.insertText(replacement);
    const int endOfFirst = cursor.position();
    // The search goes on behind the inserted text, so replacing "und" by "und auch" does not find
    // its own result again and ends.
    QTextCursor found = document->find(word, cursor, QTextDocument::FindWholeWords);
    while (!found.isNull()) {
        found.insertText(replacement);
        found = document->find(word, found, QTextDocument::FindWholeWords);
    }
    cursor.endEditBlock();
    cursor.setPosition(endOfFirst);
}

} // namespace

RVLSpellCheckerEditHelper::RVLSpellCheckerEditHelper(QTextEdit* edit, const char* context)
    : m_edit(edit)
    , m_context(context)
    , m_highlighter(new RVLSpellCheckerHighlighter(edit->document()))
{
}

RVLSpellCheckerEditHelper::~RVLSpellCheckerEditHelper()
{
    // The highlighter is a child of the document and goes with it; the guarded pointer is then
    // null and the delete does nothing.
    delete m_highlighter;
}

void RVLSpellCheckerEditHelper::rehighlight()
{
    if (m_highlighter)
        m_highlighter->rehighlight();
}

QTextCursor RVLSpellCheckerEditHelper::wordAt(const QPoint& position) const
{
    QTextCursor cursor = m_edit->cursorForPosition(position);
    cursor.movePosition(QTextCursor::StartOfWord);
    cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    return cursor;
}

void RVLSpellCheckerEditHelper::contextMenu(QContextMenuEvent* event)
{
    m_lastMenuPosition = event->pos();
    event->accept();

    // A selection, a switched-off checker or an accepted word leads to the standard menu below;
    // the suggestion menu has none of its clipboard entries.
    if (!m_edit->textCursor().hasSelection() && spellChecker && spellChecker->active()) {
        const QString word = wordAt(event->pos()).selectedText();
        if (!word.isEmpty() && !spellChecker->spell(word)) {
            QMenu menu;
            QFont bold;
            bold.setWeight(75);
            const QStringList suggestions = spellChecker->suggest(word);
            for (const QString& suggestion : suggestions) {
                QAction* action = menu.addAction(suggestion);
                action->setFont(bold);
                QObject::connect(action, SIGNAL(triggered()), m_edit, SLOT(slot_replaceWordBySuggestion()));
            }
            if (!suggestions.isEmpty())
                menu.addSeparator();
            QAction* add = menu.addAction(editText(m_context, AddToDictionary));
            QObject::connect(add, SIGNAL(triggered()), m_edit, SLOT(slot_add2Dictionary()));
            menu.exec(event->globalPos());
            return;
        }
    }

    // The run starts once the menu has closed and is deleted, from the event
    // loop: the run may end with the edit deleted, and the edit's menu with
    // it, which must not happen while the menu is still handling the click.
    QPointer<QMenu> menu = m_edit->createStandardContextMenu(event->pos());
    menu->addSeparator();
    QAction* check = menu->addAction(editText(m_context, CheckSpelling));
    QObject::connect(check, SIGNAL(triggered()), m_edit, SLOT(slot_checkSpelling()), Qt::QueuedConnection);
    menu->exec(event->globalPos());
    // The caller has to delete a standard menu; if the edit took it along while it was open, the
    // pointer is null here.
    delete menu;
}

void RVLSpellCheckerEditHelper::replaceWordBySuggestion(const QAction* suggestion)
{
    if (!suggestion)
        return;
    const int oldPosition = m_edit->textCursor().position();
    QTextCursor word = wordAt(m_lastMenuPosition);
    // Both ends are read before insertText, which drops the selection.
    const int start = word.selectionStart();
    const int end = word.selectionEnd();
    const QString replacement = suggestion->text();
    word.insertText(replacement);

    // Only a cursor behind the word follows the change in length; one inside
    // the word stays inside the replacement.
    int position = oldPosition;
    // With a word at 10 to 13 replaced by five letters, a cursor at 20 moves to 20 + 5 - 3 = 22.
    // With a one-letter replacement, a cursor at 12 moves back to 11, the end of the new word. A
    // cursor at 10 or before stays.
    if (oldPosition >= end)
        position = oldPosition + replacement.size() - (end - start);
    else if (oldPosition > start)
        position = qMin(oldPosition, start + replacement.size());
    QTextCursor cursor = m_edit->textCursor();
    cursor.setPosition(clampedPosition(m_edit, position));
    m_edit->setTextCursor(cursor);
}

void RVLSpellCheckerEditHelper::add2Dictionary()
{
    if (!spellChecker || !spellChecker->active())
        return;
    QTextCursor cursor = m_edit->textCursor();
    const int position = cursor.position();
    spellChecker->add2UserDictionary(wordAt(m_lastMenuPosition).selectedText());
    cursor.setPosition(position);
    m_edit->setTextCursor(cursor);
    // Only this edit is redrawn now; the others follow when the mouse enters them.
    rehighlight();
}

void RVLSpellCheckerEditHelper::checkSpelling(QTextEdit* editToCheck, const char* context)
{
    // Unlike the marks and the suggestions, a run does not ask for active(), so it also works
    // while spell checking is switched off.
    if (!spellChecker)
        return;
    QPointer<QTextEdit> edit = editToCheck;
    // The dialog is a child of the edit, so a return taken because the edit is gone leaves no
    // dialog behind.
    QPointer<RVLSpellCheckerDialog> dialog = new RVLSpellCheckerDialog(spellChecker, edit);

    QTextEdit::ExtraSelection examined;
    examined.format.setBackground(QColor("#ff6060"));
    examined.format.setForeground(QColor("#000000"));

    QTextCursor kept = edit->textCursor();
    const int oldPosition = kept.position();
    QTextCursor walker(edit->document());
    bool wrongWordMet = false;

    while (!walker.atEnd()) {
        QCoreApplication::processEvents();
        if (!edit)
            return;
        walker.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        QString word = walker.selectedText();
        // Cuts leading characters that are not letters: "3fach" at 10 to 15 becomes "fach" at 11
        // to 15. A plain number shrinks to nothing and is skipped below. Moving the anchor drops
        // the selection, so the end is set again each time.
        while (!word.isEmpty() && !word.at(0).isLetter() && walker.anchor() < walker.position()) {
            const int position = walker.position();
            walker.setPosition(walker.anchor() + 1);
            walker.setPosition(position, QTextCursor::KeepAnchor);
            word = walker.selectedText();
        }
        if (word.isEmpty() || spellChecker->spell(word)) {
            moveToNextWord(walker);
            continue;
        }

        // The edit's cursor goes to the word only to scroll it into view; without a selection
        // there, the colours of the extra selection stay visible.
        QTextCursor wordStart = edit->textCursor();
        wordStart.setPosition(walker.anchor());
        edit->setTextCursor(wordStart);
        edit->ensureCursorVisible();
        examined.cursor = walker;
        edit->setExtraSelections({examined});
        QCoreApplication::processEvents();
        if (!edit || !dialog)
            return;

        // The word's bounds are kept as numbers to select it again after the dialog, because
        // insertText replaces just what the walker has selected.
        const int anchor = walker.anchor();
        const int position = walker.position();
        const RVLSpellCheckerDialog::SpellCheckAction action = dialog->checkWord(word);
        if (!edit)
            return;
        walker.setPosition(anchor);
        walker.setPosition(position, QTextCursor::KeepAnchor);
        edit->setTextCursor(walker);
        edit->setExtraSelections({});
        QCoreApplication::processEvents();
        if (!edit || !dialog)
            return;

        // Set before the cancel test, so a cancelled run reports that it has ended, not that it
        // found no mistake.
        wrongWordMet = true;
        if (action == RVLSpellCheckerDialog::CancelCheck)
            break;
        // Only replacing is left to do here; for "ignore all" and "add to dictionary" the dialog
        // has already told the spell checker.
        if (action == RVLSpellCheckerDialog::ReplaceOnce) {
            walker.insertText(dialog->replacement());
        } else if (action == RVLSpellCheckerDialog::ReplaceAll) {
            replaceAll(walker, word, dialog->replacement());
            edit->setTextCursor(walker);
        }
        QCoreApplication::processEvents();
        if (!edit)
            return;
        // After a replacement the walker stands behind the new text, so that text is not examined
        // itself.
        moveToNextWord(walker);
    }
    // The run's dialog is not kept: every run makes its own.
    delete dialog;

    RVLMessage::information(edit, editText(context, RunTitle),
                            editText(context, wrongWordMet ? RunFinished : NothingFound));
    if (!edit)
        return;
    // The old position is a plain number and may lie behind the end of a shortened text: 48
    // becomes 45 when only 45 characters are left.
    kept.setPosition(clampedPosition(edit, oldPosition));
    edit->setTextCursor(kept);
}
