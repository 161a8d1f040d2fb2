// How long the spelling marks take on a long description: one paragraph of
// 5,000 words of which every tenth is unknown to the German dictionary.
// A paragraph is one text block, and the highlighter goes over the whole
// block again after every change in it, so the cost of one keystroke is the
// cost of the whole paragraph.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "textaids/RVLDictionaries.h"
#include "textaids/RVLSpellChecker.h"
#include "textaids/RVLSpellCheckerTextEdit.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextLayout>

#include <cstdio>

namespace {

const int WORDS = 5000;

QString paragraph()
{
    const QStringList known = {"Riss",    "im",       "Innenputz", "der",     "Nordwand", "Büro",    "Mängel",
                               "an",      "Straße",   "Fenster",   "undicht", "Fliesen",  "lose",    "Decke",
                               "feucht",  "Boden",    "uneben",    "Tür",     "klemmt",   "Sockel",  "fehlt",
                               "Farbe",   "blättert", "ab",        "1,5",     "Meter",    "bei",     "Treppe"};
    QStringList words;
    words.reserve(WORDS);
    for (int i = 0; i < WORDS; ++i) {
        if (i % 10 == 9) {
            // Each unknown word differs, as misspellings do.
            QString suffix;
            for (int n = i; n > 0; n /= 26)
                suffix.append(QChar('a' + n % 26));
            words.append("Qwrtz" + suffix);
        } else {
            words.append(known.at(i % known.size()));
        }
    }
    return words.join(' ');
}

int marks(const QTextEdit& edit)
{
    int count = 0;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        count += block.layout()->formats().size();
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    RVLSpellChecker checker(RVLTest::newTempDir() + "/rvl_userDict_DE.txt");
    checker.initHunspell(RVLDictionaries::dictionaryBase("jrn_DE", RVLTest::newTempDir() + "/bin"));
    checker.setActive(true);
    spellChecker = &checker;
    const QString text = paragraph();

    QElapsedTimer timer;
    timer.start();
    for (const QString& word : text.split(' '))
        checker.spell(word);
    std::printf("spell() on all %d words alone:          %8.2f ms\n", WORDS, RVLBench::msSince(timer));

    QTextEdit plain;
    plain.resize(600, 400);
    timer.restart();
    plain.setPlainText(text);
    std::printf("set the text, no spell checking:        %8.2f ms\n", RVLBench::msSince(timer));

    RVLSpellCheckerTextEdit edit;
    edit.resize(600, 400);
    timer.restart();
    edit.setPlainText(text);
    QCoreApplication::processEvents();
    const double withMarks = RVLBench::msSince(timer); // before counting the marks
    std::printf("set the text with spelling marks:       %8.2f ms (%d words marked)\n", withMarks, marks(edit));

    const int runs = 10;
    timer.restart();
    for (int i = 0; i < runs; ++i)
        edit.slot_rehighlight();
    std::printf("mark the whole text again:              %8.2f ms per run\n", RVLBench::msSince(timer) / runs);

    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::End);
    timer.restart();
    for (int i = 0; i < runs; ++i)
        cursor.insertText("x");
    std::printf("one typed character at the end:         %8.2f ms per key\n", RVLBench::msSince(timer) / runs);

    spellChecker = nullptr;
    RVLTest::cleanupEnvironment();
    return 0;
}
