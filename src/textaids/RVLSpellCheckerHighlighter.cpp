#include "textaids/RVLSpellCheckerHighlighter.h"

#include "project/RVLGlobals.h"
#include "textaids/RVLSpellChecker.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextCharFormat>

namespace {

// The word characters are named by their Unicode classes, so that "Büro" or
// "Straße" is one word whatever the regular-expression library counts as \w.
// A backslash begins a token of its own.
const QRegularExpression& tokenPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\\\[\\p{L}\\p{M}\\p{N}_,^]*|[\\p{L}\\p{M}\\p{N}_,^]+"));
    return pattern;
}

QTextCharFormat markFormat()
{
    QTextCharFormat format;
    format.setUnderlineColor(Qt::red);
    format.setUnderlineStyle(QTextCharFormat::DashUnderline);
    return format;
}

} // namespace

RVLSpellCheckerHighlighter::RVLSpellCheckerHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
}

void RVLSpellCheckerHighlighter::highlightBlock(const QString& text)
{
    if (!spellChecker || !spellChecker->active())
        return;

    const QTextCharFormat mark = markFormat();
    QHash<QString, bool> verdicts;
    QRegularExpressionMatchIterator tokens = tokenPattern().globalMatch(text);
    while (tokens.hasNext()) {
        const QRegularExpressionMatch token = tokens.next();
        int start = token.capturedStart();
        int end = token.capturedEnd();
        if (text.at(start) == QLatin1Char('\\'))
            continue;
        while (start < end && text.at(start) == QLatin1Char(','))
            ++start;
        while (end > start && text.at(end - 1) == QLatin1Char(','))
            --end;
        if (end - start < 2)
            continue;
        // A long paragraph repeats its words, and the whole paragraph is
        // checked again after every keystroke in it.
        const QString word = text.mid(start, end - start);
        auto verdict = verdicts.constFind(word);
        if (verdict == verdicts.constEnd())
            verdict = verdicts.insert(word, spellChecker->spell(word));
        if (!verdict.value())
            setFormat(start, end - start, mark);
    }
}
