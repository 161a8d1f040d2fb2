/*
 * Checks which words a highlighter marks as misspelled, after text is set, after an edit and once
 * checking has stopped. The German spelling fixture is rebuilt for every test row, and the tests
 * reach the checker through the global spellChecker. A highlighter is attached to a laid-out
 * document before the text goes in, and markedWords() gives the marks back as word@position,
 * counted from the start of the document.
 */
#include "RVLTestSupport.h"

#include "SpellingTestSupport.h"
#include "textaids/RVLSpellCheckerHighlighter.h"

#include <QTextDocument>

#include <memory>

namespace {

// A document reports its changes, and so reaches its highlighter, only once
// it has a layout, as every document shown in an edit has.
class LaidOutDocument : public QTextDocument
{
public:
    LaidOutDocument() { documentLayout(); }
};

} // namespace

class TestSpellCheckerHighlighter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void marks_data();
    void marks();
    void noMarksWithoutActiveChecker_data();
    void noMarksWithoutActiveChecker();
    void editedBlockIsMarkedAgain();

private:
    std::unique_ptr<GermanSpelling> m_spelling;
};

void TestSpellCheckerHighlighter::init()
{
    m_spelling.reset(new GermanSpelling);
    // With no active checker nothing is marked, so rows that expect no marks would pass for the
    // wrong reason; this stops the test before that.
    QVERIFY(spellChecker->spell("Büro"));
}

void TestSpellCheckerHighlighter::cleanup()
{
    // Destroyed here and not by the next init(), whose reset(new ...) would construct the new
    // fixture before destroying the old one.
    m_spelling.reset();
}

void TestSpellCheckerHighlighter::marks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marked");

    QTest::newRow("umlaut word") << "Büro" << "";
    QTest::newRow("umlauts and sharp s") << "Mängel an der Straße" << "";
    QTest::newRow("misspelled umlaut word") << "Das Bürro ist falsch" << "Bürro@4";
    QTest::newRow("one mistake") << "Ein Fehlr hier" << "Fehlr@4";
    QTest::newRow("mistake before a comma") << "Ein Fehlr, hier" << "Fehlr@4";
    QTest::newRow("correct word before a comma") << "Haus, Hof und Garten" << "";
    // A comma with letters on both sides does not split the word, so the mark covers it whole from
    // 0; the comma in "Fehlr, hier" stays outside the mark.
    QTest::newRow("comma between words") << "Haus,Fehlr" << "Haus,Fehlr@0";
    QTest::newRow("decimal number") << "1,5" << "";
    QTest::newRow("measure") << "Riss von 1,5 Meter" << "";
    QTest::newRow("letter and digit") << "x1" << "x1@0";
    QTest::newRow("caret") << "a^b" << "a^b@0";
    QTest::newRow("single letters") << "a b c" << "";
    QTest::newRow("backslash tokens") << "\\Fehlr und \\xyz" << "";
    QTest::newRow("backslash inside a word") << "Haus\\Fehlr" << "";
    QTest::newRow("every occurrence") << "Fehlr und Fehlr" << "Fehlr@0 Fehlr@10";
    QTest::newRow("word inside a longer one") << "Fehlrhaft ist Fehlr" << "Fehlrhaft@0 Fehlr@14";
    QTest::newRow("runs of white space") << "  Ein \t  Fehlr  " << "Fehlr@9";
    // The line break counts as one character: Büro takes 0 to 3, the break 4, "Ein " 5 to 8, so
    // Fehlr starts at 9.
    QTest::newRow("second paragraph") << "Büro\nEin Fehlr" << "Fehlr@9";
    QTest::newRow("brackets") << "(Fehlr)" << "Fehlr@1";
}

void TestSpellCheckerHighlighter::marks()
{
    QFETCH(QString, text);
    QFETCH(QString, marked);

    LaidOutDocument document;
    new RVLSpellCheckerHighlighter(&document);
    document.setPlainText(text);
    QCOMPARE(markedWords(&document), marked);
}

void TestSpellCheckerHighlighter::noMarksWithoutActiveChecker_data()
{
    QTest::addColumn<bool>("withChecker");
    QTest::newRow("switched off") << true;
    QTest::newRow("no dictionary") << false;
}

void TestSpellCheckerHighlighter::noMarksWithoutActiveChecker()
{
    QFETCH(bool, withChecker);

    LaidOutDocument document;
    auto* highlighter = new RVLSpellCheckerHighlighter(&document);
    document.setPlainText("Ein Fehlr hier");
    QCOMPARE(markedWords(&document), QString("Fehlr@4"));

    if (withChecker)
        spellChecker->setActive(false);
    else
        spellChecker = nullptr;
    // Neither change touches the document, so a new pass is requested; it has to remove the mark
    // set before.
    highlighter->rehighlight();
    QCOMPARE(markedWords(&document), QString());
}

void TestSpellCheckerHighlighter::editedBlockIsMarkedAgain()
{
    LaidOutDocument document;
    new RVLSpellCheckerHighlighter(&document);
    document.setPlainText("Ein Fehlr hier");
    QCOMPARE(markedWords(&document), QString("Fehlr@4"));
    QTextCursor cursor(&document);
    // Position 8 lies before the r, so the e turns Fehlr into Fehler and the mark must go. The
    // text is then 15 characters long, which puts Mangl at 15 + 5 = 20.
    cursor.setPosition(8);
    cursor.insertText("e");
    QCOMPARE(markedWords(&document), QString());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(" und Mangl");
    QCOMPARE(markedWords(&document), QString("Mangl@20"));
}

RVL_TEST_MAIN(TestSpellCheckerHighlighter)
#include "tst_spellcheckerhighlighter.moc"
