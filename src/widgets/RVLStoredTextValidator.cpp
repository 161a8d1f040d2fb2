/*
 * Keeps a line edit's typing limits beside the text last stored in it. setStoredText() records
 * that text and whether it breaks the limits, then fills the edit, which from there calls
 * validate() itself. The limits are asked first; isLeftOfStored() decides only while the stored
 * text breaks them.
 */
#include "widgets/RVLStoredTextValidator.h"

#include <QLineEdit>

RVLStoredTextValidator::RVLStoredTextValidator(QLineEdit* edit)
    : QValidator(edit)
    , m_typed(edit->validator())
    , m_typedMaxLength(edit->maxLength())
{
}

void RVLStoredTextValidator::setStoredText(QLineEdit* edit, const QString& text)
{
    auto* guard = const_cast<RVLStoredTextValidator*>(qobject_cast<const RVLStoredTextValidator*>(edit->validator()));
    if (!guard) {
        // Made once per edit: a second one would take a raised maximum length and this validator
        // itself for the typing limits.
        guard = new RVLStoredTextValidator(edit);
        edit->setValidator(guard);
    }
    // Set before the edit changes below, as setText() runs validate() against these members.
    guard->m_stored = text;
    guard->m_storedBreaksLimits = !guard->admits(text);
    const int limit = guard->m_storedBreaksLimits ? qMax(guard->m_typedMaxLength, text.length())
                                                  : guard->m_typedMaxLength;
    // The edit cuts its text to the limit whenever either changes.
    if (limit >= edit->maxLength()) {
        edit->setMaxLength(limit);
        edit->setText(text);
    } else {
        edit->setText(text);
        edit->setMaxLength(limit);
    }
    // A text longer than the field was meant for shows from its start.
    if (guard->m_storedBreaksLimits)
        edit->setCursorPosition(0);
}

bool RVLStoredTextValidator::typedLimitsAdmit(const QLineEdit* edit, const QString& text)
{
    if (const auto* guard = qobject_cast<const RVLStoredTextValidator*>(edit->validator()))
        return guard->admits(text);
    if (text.length() > edit->maxLength())
        return false;
    QString copy = text;
    int pos = 0;
    return !edit->validator() || edit->validator()->validate(copy, pos) != Invalid;
}

bool RVLStoredTextValidator::admits(const QString& text) const
{
    if (text.length() > m_typedMaxLength)
        return false;
    // A validator may rewrite what it is given, so it gets a copy; Intermediate counts as
    // admitted.
    QString copy = text;
    int pos = 0;
    return !m_typed || m_typed->validate(copy, pos) != Invalid;
}

bool RVLStoredTextValidator::isLeftOfStored(const QString& text) const
{
    if (text.length() > m_stored.length())
        return false;
    int next = 0;
    // Matches in order: of a stored "abcd", "bd" brings next to 2 and passes, "db" stops at 1 and
    // fails.
    for (const QChar c : m_stored) {
        if (next == text.length())
            break;
        if (text.at(next) == c)
            ++next;
    }
    return next == text.length();
}

QValidator::State RVLStoredTextValidator::validate(QString& input, int& pos) const
{
    if (input.length() <= m_typedMaxLength) {
        const State typed = m_typed ? m_typed->validate(input, pos) : Acceptable;
        if (typed != Invalid || !m_storedBreaksLimits)
            return typed;
    } else if (!m_storedBreaksLimits) {
        return Invalid;
    }
    // With a limit of 5 and "abcdefgh" stored, "abcdefg" passes here and "abcdefx" is refused.
    return isLeftOfStored(input) ? Acceptable : Invalid;
}

void RVLStoredTextValidator::fixup(QString& input) const
{
    if (m_typed)
        m_typed->fixup(input);
}
