#ifndef RVLSPELLCHECKERHIGHLIGHTER_H
#define RVLSPELLCHECKERHIGHLIGHTER_H

// Underlines, with a red dashed line, every word of a document that the
// global spell checker rejects. It marks nothing while there is no spell
// checker or spell checking is switched off, so a re-run after switching it
// off clears every mark.
//
// A word is a run of letters, combining marks, digits and underscores in
// any script; commas and carets inside it belong to it, so that "1,5" is
// checked as one number, while commas at its ends are punctuation. A word
// that starts with a backslash is never checked, and neither is a single
// character. Each rejected word is marked where it stands.

#include <QSyntaxHighlighter>

class RVLSpellCheckerHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit RVLSpellCheckerHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};

#endif // RVLSPELLCHECKERHIGHLIGHTER_H
