#include "RVLTestSupport.h"

#include "widgets/RVLStoredTextValidator.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

// A line edit given a stored text through RVLStoredTextValidator, then
// typed into as the user types: the text arrives whole, and what the user
// types keeps the edit's limits.
class TestStoredTextValidator : public QObject
{
    Q_OBJECT

private slots:
    void typingKeepsLimits_data();
    void typingKeepsLimits();
};

void TestStoredTextValidator::typingKeepsLimits_data()
{
    QTest::addColumn<int>("maxLength"); // 0: the edit's default
    QTest::addColumn<QString>("pattern"); // empty: no validator
    QTest::addColumn<QString>("earlier"); // a stored text given before, or none
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    const QString initials = "([a-z]|[A-Z]|){2}";
    const QString longText = QString(40000, QLatin1Char('x'));
    QTest::newRow("imported author shown whole") << 2 << initials << "" << "Schäfer" << "none" << "" << "Schäfer";
    QTest::newRow("imported author: a typed letter is refused")
        << 2 << initials << "" << "Schäfer" << "append" << "x" << "Schäfer";
    QTest::newRow("imported author: deleting shortens it")
        << 2 << initials << "" << "Schäfer" << "backspace" << "" << "Schäfe";
    QTest::newRow("imported author replaced by initials")
        << 2 << initials << "" << "Schäfer" << "replace" << "ab1c" << "ab";
    QTest::newRow("fitting author keeps the limits") << 2 << initials << "" << "A" << "append" << "b1c" << "Ab";
    QTest::newRow("fitting author after a long one")
        << 2 << initials << "Schäfer" << "A" << "append" << "bc" << "Ab";
    QTest::newRow("text beyond the default length shown whole") << 0 << "" << "" << longText << "none" << ""
                                                                << longText;
    QTest::newRow("text beyond the default length: typing refused")
        << 0 << "" << "" << longText << "append" << "y" << longText;
    QTest::newRow("text beyond the default length: deleting shortens it")
        << 0 << "" << "" << longText << "backspace" << "" << longText.left(39999);
    QTest::newRow("short text typed into after a long one")
        << 5 << "" << "abcdefgh" << "abc" << "append" << "def" << "abcde";
}

void TestStoredTextValidator::typingKeepsLimits()
{
    QFETCH(int, maxLength);
    QFETCH(QString, pattern);
    QFETCH(QString, earlier);
    QFETCH(QString, stored);
    QFETCH(QString, action);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    QLineEdit edit;
    if (maxLength > 0)
        edit.setMaxLength(maxLength);
    if (!pattern.isEmpty())
        edit.setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), &edit));
    if (!earlier.isEmpty())
        RVLStoredTextValidator::setStoredText(&edit, earlier);
    RVLStoredTextValidator::setStoredText(&edit, stored);
    QCOMPARE(edit.text(), stored);
    // A stored text counts as finished input: Return and leaving the field
    // report it as usual.
    QVERIFY(edit.hasAcceptableInput());

    edit.setFocus();
    if (action == "append") {
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClicks(&edit, typed);
    } else if (action == "backspace") {
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClick(&edit, Qt::Key_Backspace);
    } else if (action == "replace") {
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&edit, typed);
    } else {
        // Too long for the field it is shown in: its start is in view.
        QCOMPARE(edit.cursorPosition(), 0);
    }
    QCOMPARE(edit.text(), expected);
    QVERIFY(edit.hasAcceptableInput());
}

RVL_TEST_MAIN(TestStoredTextValidator)

#include "tst_storedtextvalidator.moc"
