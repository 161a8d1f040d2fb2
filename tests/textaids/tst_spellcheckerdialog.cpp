/*
 * Checks the spelling dialog against a tiny Hunspell dictionary written to a temporary directory.
 * An answer is queued first, then checkWord() opens the dialog, and the answer works its widgets
 * like a user before the call returns the chosen action. The tests compare that action, the
 * replacement, the checker's view of the word and the user dictionary file. The main dictionary is
 * shared by the whole run, while the checker, the user dictionary and the stored window position
 * are set anew for each case.
 */
#include "RVLTestSupport.h"

#include "textaids/RVLSpellChecker.h"
#include "textaids/RVLSpellCheckerDialog.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>

#include <memory>

namespace {

// True only if the file opens and every byte is accepted, so a short write counts as a failure.
// The local QFile closes on return, which flushes the data before Hunspell reads it.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestSpellCheckerDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void actions_data();
    void actions();
    void positionKeptBetweenWords();

private:
    // Path without an extension; the .aff and .dic files both start with it.
    QString m_dictionaryBase;
    QString m_userDictionary;
    std::unique_ptr<RVLSpellChecker> m_checker;
};

void TestSpellCheckerDialog::initTestCase()
{
    const QString dir = RVLTest::newTempDir();
    QVERIFY(writeFile(dir + "/test.aff", "SET UTF-8\nTRY aeiouänrsHML\n"));
    // The leading 4 is Hunspell's word count. The bytes have to be UTF-8 because the affix file
    // declares SET UTF-8.
    QVERIFY(writeFile(dir + "/test.dic", QString("4\nHaus\nMaus\nLaus\nHausrat\n").toUtf8()));
    m_dictionaryBase = dir + "/test";
}

void TestSpellCheckerDialog::init()
{
    // Words ignored or added in one case must not leak into the next.
    m_userDictionary = RVLTest::newTempDir() + "/rvl_userDict_DE.txt";
    m_checker.reset(new RVLSpellChecker(m_userDictionary));
    m_checker->initHunspell(m_dictionaryBase);

    // A known start position, which positionKeptBetweenWords() expects its first dialog to open
    // at.
    QSettings settings;
    settings.setValue("SpellCheckerDialogX", 200);
    settings.setValue("SpellCheckerDialogY", 0);
}

void TestSpellCheckerDialog::cleanup()
{
    // The answerer is one shared instance and a failed check leaves a case early, so an unused
    // answer could otherwise reach the dialog of the next case.
    RVLModalAnswerer::instance()->clearAnswers();
    RVLModalAnswerer::instance()->clearShown();
}

void TestSpellCheckerDialog::actions_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("typed");   // typed into the replacement field first
    QTest::addColumn<int>("pickedRow");   // suggestion clicked afterwards, -1 for none
    QTest::addColumn<QString>("trigger"); // button name, "Escape" or "close"
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("replacement");

    using D = RVLSpellCheckerDialog;
    // Ignoring and cancelling still leave the prefilled first suggestion readable through
    // replacement(), hence "Haus" in rows that replace nothing.
    QTest::newRow("ignore once") << "Hauss" << "" << -1 << "btnIgnoreOnce" << int(D::IgnoreOnce) << "Haus";
    QTest::newRow("ignore all") << "Hauss" << "" << -1 << "btnIgnoreAll" << int(D::IgnoreAll) << "Haus";
    QTest::newRow("replace by the first suggestion") << "Hauss" << "" << -1 << "btnReplaceOnce"
                                                     << int(D::ReplaceOnce) << "Haus";
    QTest::newRow("replace all by a typed word") << "Hauss" << "Hauswand" << -1 << "btnReplaceAll"
                                                 << int(D::ReplaceAll) << "Hauswand";
    // "SECOND" is swapped for the second suggestion at run time, as Hunspell decides the order.
    // Row 1 is picked after "Hauswand" was typed, so the later choice has to win.
    QTest::newRow("suggestion chosen after typing") << "Xaus" << "Hauswand" << 1 << "btnReplaceOnce"
                                                    << int(D::ReplaceOnce) << "SECOND";
    QTest::newRow("no suggestions") << "Qxzvbn" << "" << -1 << "btnReplaceOnce" << int(D::ReplaceOnce) << "";
    QTest::newRow("add to dictionary") << "Qxzvbn" << "" << -1 << "btnAdd2Dictionary" << int(D::AddToDictionary)
                                       << "";
    QTest::newRow("cancel") << "Hauss" << "" << -1 << "btnCancel" << int(D::CancelCheck) << "Haus";
    QTest::newRow("Escape") << "Hauss" << "" << -1 << "Escape" << int(D::CancelCheck) << "Haus";
    QTest::newRow("window closed") << "Hauss" << "" << -1 << "close" << int(D::CancelCheck) << "Haus";
}

void TestSpellCheckerDialog::actions()
{
    QFETCH(QString, word);
    QFETCH(QString, typed);
    QFETCH(int, pickedRow);
    QFETCH(QString, trigger);
    QFETCH(int, action);
    QFETCH(QString, replacement);

    // Each word of a run meets the same dialog afresh.
    const QString previous = "Mauss";
    const QStringList suggestions = m_checker->suggest(word);
    QCOMPARE(suggestions.isEmpty(), word == "Qxzvbn");
    // With -1 this holds even for an empty list (0 > -1), while row 1 needs at least two
    // suggestions.
    QVERIFY(suggestions.size() > pickedRow);
    if (replacement == "SECOND")
        replacement = suggestions.value(1);
    QVERIFY(!m_checker->spell(word));

    RVLSpellCheckerDialog dialog(m_checker.get());
    // Leaves "Mausefalle" in the field, so the next word shows whether the text gives way to its
    // own first suggestion, or to nothing when there is none.
    RVLModalAnswerer::instance()->answer([](QWidget* w) {
        w->findChild<QLineEdit*>("ledtReplaceWith")->setText("Mausefalle");
        w->findChild<QPushButton*>("btnIgnoreOnce")->click();
    });
    QCOMPARE(dialog.checkWord(previous), RVLSpellCheckerDialog::IgnoreOnce);

    QString shownWord;
    QStringList shownSuggestions;
    QString fieldAtStart;
    // Capturing locals by reference works because the answer runs before checkWord() returns.
    RVLModalAnswerer::instance()->answer([&](QWidget* w) {
        shownWord = w->findChild<QLabel*>("lblUnknownWord")->text();
        auto* list = w->findChild<QListWidget*>("listWidget");
        for (int row = 0; row < list->count(); ++row)
            shownSuggestions.append(list->item(row)->text());
        auto* field = w->findChild<QLineEdit*>("ledtReplaceWith");
        fieldAtStart = field->text();
        // The field is prefilled, so without clearing it the typed word would be added to the
        // suggestion.
        if (!typed.isEmpty()) {
            field->clear();
            QTest::keyClicks(field, typed);
        }
        if (pickedRow >= 0)
            list->setCurrentRow(pickedRow);
        if (trigger == "Escape")
            QTest::keyClick(w, Qt::Key_Escape);
        else if (trigger == "close")
            w->close();
        else
            w->findChild<QPushButton*>(trigger)->click();
    });
    QCOMPARE(int(dialog.checkWord(word)), action);
    QCOMPARE(dialog.replacement(), replacement);

    QCOMPARE(shownWord, "<b>" + word + "</b>");
    QCOMPARE(shownSuggestions, suggestions);
    QCOMPARE(fieldAtStart, suggestions.value(0));

    // Only these two actions make the checker accept the word, and only adding also writes it to
    // the file. The file has to be readable even when nothing was added.
    const bool accepted = action == RVLSpellCheckerDialog::IgnoreAll || action == RVLSpellCheckerDialog::AddToDictionary;
    QCOMPARE(m_checker->spell(word), accepted);
    QFile file(m_userDictionary);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().contains(word.toUtf8()), action == RVLSpellCheckerDialog::AddToDictionary);
}

void TestSpellCheckerDialog::positionKeptBetweenWords()
{
    RVLSpellCheckerDialog dialog(m_checker.get());
    QPoint openedAt;
    RVLModalAnswerer::instance()->answer([&](QWidget* w) {
        openedAt = w->pos();
        w->move(340, 170);
        w->findChild<QPushButton*>("btnCancel")->click();
    });
    QCOMPARE(dialog.checkWord("Lauss"), RVLSpellCheckerDialog::CancelCheck);
    QCOMPARE(openedAt, QPoint(200, 0));
    // Read while the first dialog still exists, so the position must be stored by the time
    // checkWord() returns, not in a destructor.
    QSettings settings;
    QCOMPARE(settings.value("SpellCheckerDialogX").toInt(), 340);
    QCOMPARE(settings.value("SpellCheckerDialogY").toInt(), 170);

    RVLSpellCheckerDialog nextRun(m_checker.get());
    RVLModalAnswerer::instance()->answer([&](QWidget* w) {
        openedAt = w->pos();
        w->findChild<QPushButton*>("btnIgnoreOnce")->click();
    });
    QCOMPARE(nextRun.checkWord("Lauss"), RVLSpellCheckerDialog::IgnoreOnce);
    QCOMPARE(openedAt, QPoint(340, 170));
}

RVL_TEST_MAIN(TestSpellCheckerDialog)
#include "tst_spellcheckerdialog.moc"
