/*
 * Connects a multi-line edit with a completer and a small button that keeps out of the text
 * cursor's way. Each key is offered to the open list first, then typed, and then the whole trimmed
 * text serves as the completion prefix. A chosen entry returns through insertCompletion, and
 * leaving the field emits updateCompleter, from which the attached completer learns.
 */
#include "textaids/RVLCompleterTextEdit.h"

#include "project/RVLShared.h"
#include "textaids/RVLCompleter.h"
#include "widgets/RVLFieldFocus.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>

namespace {

const int BUTTON_SIZE = 14;
// A longer completion prefix is no longer followed while typing.
const int MAX_PREFIX_LENGTH = 999;

} // namespace

RVLCompleterTextEdit::RVLCompleterTextEdit(QWidget* parent)
    : QTextEdit(parent)
{
    m_button = RVLCompleter::createButton(this, "RVLCompleterTextEdit");
    m_button->setGeometry(0, 0, BUTTON_SIZE, BUTTON_SIZE);
    connect(m_button, &QToolButton::clicked, this, &RVLCompleterTextEdit::on_toolButtonCompleter_clicked);
    connect(this, &QTextEdit::cursorPositionChanged, this, &RVLCompleterTextEdit::checkCursorPosition);
    // Only a text the user left is learned: not the half-typed one shown
    // when the field's own suggestion list opens, or when another window
    // takes the focus for a while.
    connect(RVLFieldFocus::of(this), &RVLFieldFocus::left, this,
            [this] { emit updateCompleter(toPlainText()); });
}

RVLCompleterTextEdit::~RVLCompleterTextEdit()
{
    delete m_completer;
}

void RVLCompleterTextEdit::setCompleter(RVLCompleter* completer)
{
    // Both directions are cut: otherwise the old completer would still insert its entries here and
    // go on learning this edit's texts. Setting the same completer again therefore does not double
    // its connections.
    if (m_completer)
        disconnect(m_completer, nullptr, this, nullptr);
    if (m_completer)
        disconnect(this, nullptr, m_completer, nullptr);
    m_completer = completer;
    if (!m_completer)
        return;
    m_completer->setWidget(this);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    connect(m_completer, QOverload<const QString&>::of(&QCompleter::activated), this,
            &RVLCompleterTextEdit::insertCompletion);
    connect(this, &RVLCompleterTextEdit::updateCompleter, m_completer, &RVLCompleter::appendEntry);
}

RVLCompleter* RVLCompleterTextEdit::completer() const
{
    return m_completer;
}

QString RVLCompleterTextEdit::textUnderCursor() const
{
    const QTextCursor cursor = textCursor();
    QTextCursor word = cursor;
    word.select(QTextCursor::WordUnderCursor);
    // For a word at positions 5 to 9, position 5 gives an empty string, while 6 up to and
    // including 9 give the word.
    if (!word.hasSelection() || cursor.position() <= word.selectionStart()
        || cursor.position() > word.selectionEnd())
        return QString();
    return word.selectedText();
}

void RVLCompleterTextEdit::enableCompleter(bool on)
{
    if (hasFocus())
        m_button->setVisible(on);
    // This also switches the completer itself, so with false keyPressEvent treats the field as a
    // plain text edit.
    if (m_completer)
        m_completer->setActive(on);
}

void RVLCompleterTextEdit::checkCursorPosition()
{
    if (!hasFocus())
        return;
    // With a width of 300, a button of 14, a scroll bar of 16 and a frame of 2, the button moves
    // to x 268, just left of the scroll bar.
    const int scrollBar = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
    const int frame = frameWidth4Button();
    m_button->move(width() - m_button->width() - scrollBar - frame, frame + 1);
    // cursorRect counts from the viewport, the button's geometry from the edit, so the cursor is
    // shifted before the two are compared. The button disappears while it would cover the cursor.
    const QRect cursor = cursorRect().translated(viewport()->pos());
    m_button->setVisible(!cursor.intersects(m_button->geometry()));
}

void RVLCompleterTextEdit::insertCompletion(const QString& completion)
{
    if (!m_completer)
        return;
    QTextCursor cursor = textCursor();
    // Selects from the start of the paragraph to the cursor, and insertText replaces that
    // selection. With the cursor between "ab" and "cd", "ab" gives way to the entry and "cd" stays
    // behind it; other paragraphs are untouched.
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(m_completer->getMultiLineEntry(completion));
    // textCursor returned a copy, so the visible cursor moves behind the inserted text only
    // through this call.
    setTextCursor(cursor);
}

void RVLCompleterTextEdit::on_toolButtonCompleter_clicked(bool)
{
    if (!m_completer || !m_completer->isActive())
        return;
    if (m_completer->size() == 0) {
        RVLCompleter::explainEmptyList("RVLCompleterTextEdit");
        return;
    }
    // The button completes the word at the cursor, whereas typing completes the whole text. With
    // an unchanged prefix the highlighted row is left as it is.
    const QString prefix = textUnderCursor();
    if (prefix != m_completer->completionPrefix()) {
        m_completer->setCompletionPrefix(prefix);
        m_completer->selectFirstRow();
    }
    m_completer->complete(popupRect());
}

void RVLCompleterTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (!m_completer || !m_completer->isActive()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    // A key claimed for the open list is ignored here, so that it is not typed into the text as
    // well.
    if (m_completer->popupTakesKey(event, false)) {
        event->ignore();
        return;
    }
    const bool shortcut = RVLCompleter::isShortcut(event);
    if (!shortcut)
        QTextEdit::keyPressEvent(event);

    // Taken after the key was typed. Trimming means that a space added after "Guten" leaves the
    // prefix unchanged.
    const QString prefix = toPlainText().trimmed();
    if (RVLCompleter::keyClosesPopup(event, prefix, shortcut)) {
        m_completer->popup()->hide();
        return;
    }
    const QString current = m_completer->completionPrefix();
    // The limit applies to the prefix in use, not to the new text: a prefix of 999 characters may
    // still be replaced by one of 1000, which is then kept. An empty text is taken even if the
    // prefix was already empty.
    const bool takePrefix = (prefix != current || prefix.isEmpty()) && current.size() <= MAX_PREFIX_LENGTH;
    m_completer->showCompletions(prefix, takePrefix, [this] { return popupRect(); });
}

void RVLCompleterTextEdit::focusInEvent(QFocusEvent* event)
{
    qCDebug(rvlTrace, "Foucus IN");
    if (m_completer && m_completer->isActive() && m_button->isHidden()) {
        const int frame = frameWidth4Button();
        m_button->move(width() - m_button->width() - frame, frame + 1);
        if (hasFocus())
            m_button->show();
    }
    QTextEdit::focusInEvent(event);
}

void RVLCompleterTextEdit::focusOutEvent(QFocusEvent* event)
{
    qCDebug(rvlTrace, "Foucus OUT");
    m_button->hide();
    QTextEdit::focusOutEvent(event);
}

void RVLCompleterTextEdit::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, since the new size can show or hide the scroll bar that is
    // measured next.
    QTextEdit::resizeEvent(event);
    const int scrollBar = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() + 2 : 0;
    const int frame = frameWidth4Button();
    m_button->setGeometry(width() - BUTTON_SIZE - scrollBar - frame, frame + 1, BUTTON_SIZE, BUTTON_SIZE);
}

QRect RVLCompleterTextEdit::popupRect() const
{
    QAbstractItemView* popup = m_completer->popup();
    QRect rect = cursorRect();
    // The scroll bar's width is added so that it does not cover the end of the longest entry.
    // Callers must have checked that a completer is set.
    rect.setWidth(popup->sizeHintForColumn(0) + popup->verticalScrollBar()->sizeHint().width());
    return rect;
}

int RVLCompleterTextEdit::frameWidth4Button() const
{
    return m_button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
}
