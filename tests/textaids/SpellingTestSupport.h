#ifndef SPELLINGTESTSUPPORT_H
#define SPELLINGTESTSUPPORT_H

// The spell checker of the spelling tests: Debian's German dictionary, a
// user dictionary in a fresh temporary folder, switched on, and installed as
// the program's spellChecker for as long as the object lives.

#include "RVLTestSupport.h"

#include "project/RVLGlobals.h"
#include "textaids/RVLDictionaries.h"
#include "textaids/RVLSpellChecker.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

class GermanSpelling
{
public:
    GermanSpelling()
        : userDictionary(RVLTest::newTempDir() + "/rvl_userDict_DE.txt")
        , checker(userDictionary)
    {
        // A folder without an installed pair leads to the system's dictionary.
        checker.initHunspell(RVLDictionaries::dictionaryBase("jrn_DE", RVLTest::newTempDir() + "/bin"));
        checker.setActive(true);
        spellChecker = &checker;
    }
    ~GermanSpelling()
    {
        if (spellChecker == &checker)
            spellChecker = nullptr;
    }

    QByteArray userDictionaryContents() const
    {
        QFile file(userDictionary);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    const QString userDictionary;
    RVLSpellChecker checker;
};

// The words of a document that carry the spelling mark, as "word@position"
// with the position in the whole document, separated by blanks.
inline QString markedWords(const QTextDocument* document)
{
    QStringList marked;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (range.format.underlineStyle() != QTextCharFormat::DashUnderline
                || range.format.underlineColor() != QColor(Qt::red))
                continue;
            marked.append(block.text().mid(range.start, range.length) + "@"
                          + QString::number(block.position() + range.start));
        }
    }
    return marked.join(' ');
}

#endif // SPELLINGTESTSUPPORT_H
