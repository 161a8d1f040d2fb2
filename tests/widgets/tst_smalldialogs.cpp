/*
 * Drives two small dialogs, a text input and a progress window, and reads the outcome back from
 * their child widgets, which are looked up by object name. The text input tests go through a
 * shared helper that initialises the dialog, so they differ mainly in the expression that limits
 * typing. Keys are sent to the line edit itself, which puts its validator in the path. Where the
 * dialog runs modally, the answer is queued before the blocking call and acts on the dialog from
 * inside it. The progress tests compare range, value and texts, then the label's style before and
 * after repeated calls.
 */
#include "RVLTestSupport.h"

#include "widgets/RVLProgressDialog.h"
#include "widgets/RVLTextInputDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegExp>
#include <QValidator>

namespace {

QLineEdit* lineEdit(RVLTextInputDialog& dialog)
{
    // Gives null if no line edit has this object name, and the callers use the result unchecked.
    return dialog.findChild<QLineEdit*>("leText");
}

// Types the text into an emptied field, as the user would.
QString typed(RVLTextInputDialog& dialog, const QString& text)
{
    QLineEdit* edit = lineEdit(dialog);
    // A refused key leaves the field as it was, so after clearing, the returned text is just what
    // got through: with digits only allowed, "AB" gives an empty string.
    edit->clear();
    QTest::keyClicks(edit, text);
    return edit->text();
}

// May be called again on the same dialog; the expression is the one thing that varies between
// calls.
void fill(RVLTextInputDialog& dialog, const QRegExp& expression)
{
    dialog.init("Neuer Status", QIcon(":/RVLMainWindow/Resources/icon-allgemein-ok.png"),
                "Geben Sie den Namen des neuen Status ein.", "Status:", "offen", 0, QSize(300, 150), expression);
}

} // namespace

class TestSmallDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void textInputFilled();
    void withoutExpressionAnyText();
    void secondInitReplacesValidator();
    void textInputAnswers_data();
    void textInputAnswers();
    void progressStartValue_data();
    void progressStartValue();
    void progressSetters();
    void progressTextStyleSetOnce();
};

// QtTest runs this before each test function and each data row, so an answer left queued by one
// cannot reach the next.
void TestSmallDialogs::init()
{
    RVLModalAnswerer::instance()->clearAnswers();
}

void TestSmallDialogs::textInputFilled()
{
    RVLTextInputDialog dialog;
    fill(dialog, QRegExp());
    QCOMPARE(dialog.windowTitle(), QString("Neuer Status"));
    QVERIFY(!dialog.windowIcon().isNull());
    QCOMPARE(dialog.findChild<QLabel*>("lblHeader")->text(), QString("Geben Sie den Namen des neuen Status ein."));
    QCOMPARE(dialog.findChild<QLabel*>("lblText")->text(), QString("Status:"));
    QCOMPARE(dialog.text(), QString("offen"));
    QCOMPARE(dialog.minimumSize(), QSize(300, 150));
    QVERIFY(dialog.width() >= 300 && dialog.height() >= 150);
    // An auto-default button that has the focus is pressed by Return, which would cancel the
    // input.
    QVERIFY(!dialog.findChild<QPushButton*>("pbCancel")->autoDefault());
}

void TestSmallDialogs::withoutExpressionAnyText()
{
    RVLTextInputDialog dialog;
    fill(dialog, QRegExp());
    QVERIFY(!lineEdit(dialog)->validator());
    QCOMPARE(typed(dialog, "Mangel 12/b %$§"), QString("Mangel 12/b %$§"));
    QCOMPARE(typed(dialog, ""), QString());
    // The dialog is never executed here; its result starts as Rejected, so Accepted can come only
    // from this click.
    dialog.findChild<QPushButton*>("pbOK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.text(), QString());
}

void TestSmallDialogs::secondInitReplacesValidator()
{
    RVLTextInputDialog dialog;
    fill(dialog, QRegExp("[0-9]{0,3}"));
    QCOMPARE(typed(dialog, "12"), QString("12"));
    QCOMPARE(typed(dialog, "AB"), QString());

    fill(dialog, QRegExp("[A-Z]*"));
    QCOMPARE(typed(dialog, "12"), QString());
    QCOMPARE(typed(dialog, "AB"), QString("AB"));
    // The validator is a child of the line edit, so one left over from the first call would be
    // counted here as a second.
    QCOMPARE(lineEdit(dialog)->findChildren<QValidator*>().size(), 1);

    // An empty expression keeps the validator that is there.
    fill(dialog, QRegExp());
    QCOMPARE(typed(dialog, "12"), QString());
}

void TestSmallDialogs::textInputAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");

    QTest::newRow("OK") << "ok" << int(QDialog::Accepted);
    QTest::newRow("Abbrechen") << "cancel" << int(QDialog::Rejected);
    QTest::newRow("Escape") << "escape" << int(QDialog::Rejected);
    QTest::newRow("close button") << "close" << int(QDialog::Rejected);
}

void TestSmallDialogs::textInputAnswers()
{
    QFETCH(QString, how);
    QFETCH(int, result);

    RVLTextInputDialog dialog;
    fill(dialog, QRegExp());
    // Queued before exec(), which blocks until the dialog ends. The captured locals outlive the
    // call because exec() returns first.
    RVLModalAnswerer::instance()->answer([&](QWidget* widget) {
        // On a mismatch QCOMPARE returns from the lambda alone, and the steps that would end the
        // dialog are skipped.
        QCOMPARE(widget, &dialog);
        typed(dialog, "Nachbesserung");
        if (how == "ok")
            dialog.findChild<QPushButton*>("pbOK")->click();
        else if (how == "cancel")
            dialog.findChild<QPushButton*>("pbCancel")->click();
        else if (how == "escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
    });
    QCOMPARE(dialog.exec(), result);
    // The typed text can be read after a rejection too, so a caller has to look at the result and
    // not at the text.
    QCOMPARE(dialog.text(), QString("Nachbesserung"));
}

void TestSmallDialogs::progressStartValue_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");

    QTest::newRow("0-100, 50") << 0 << 100 << 50;
    // A QProgressBar ranges from 0 to 100 by default and ignores a value outside its range, so 250
    // arrives only if the range is set before the value.
    QTest::newRow("0-500, 250") << 0 << 500 << 250;
    QTest::newRow("200-300, 250") << 200 << 300 << 250;
    QTest::newRow("0-7, 0") << 0 << 7 << 0;
}

void TestSmallDialogs::progressStartValue()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);

    RVLProgressDialog dialog(nullptr, "Mängel werden importiert ...", "Bericht 1", minimum, maximum, value);
    auto* bar = dialog.findChild<QProgressBar*>("progressBar");
    QCOMPARE(bar->minimum(), minimum);
    QCOMPARE(bar->maximum(), maximum);
    QCOMPARE(bar->value(), value);
    QCOMPARE(dialog.findChild<QLabel*>("lblDescription")->text(), QString("Mängel werden importiert ..."));
    QCOMPARE(dialog.findChild<QLabel*>("lblProgressBar")->text(), QString("Bericht 1"));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    // Qt::Tool shares bits with other window types such as Qt::Dialog, so the whole masked type is
    // compared instead of testing for a bit.
    QCOMPARE(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
}

void TestSmallDialogs::progressSetters()
{
    RVLProgressDialog dialog(nullptr, "", "", 0, 10, 0);
    auto* text = dialog.findChild<QLabel*>("lblProgressBar");
    auto* bar = dialog.findChild<QProgressBar*>("progressBar");

    dialog.setDescription("Firmendaten werden importiert ...");
    dialog.setProgressText("Firma 3 von 40");
    dialog.setMaximum(40);
    dialog.setValue(3);
    QCOMPARE(dialog.findChild<QLabel*>("lblDescription")->text(), QString("Firmendaten werden importiert ..."));
    QCOMPARE(text->text(), QString("Firma 3 von 40"));
    QCOMPARE(bar->value(), 3);
    QCOMPARE(bar->maximum(), 40);
    // The new minimum 2 lies below the current value 3, so the bar keeps its value.
    dialog.setMinimum(2);
    QCOMPARE(bar->minimum(), 2);

    dialog.setProcessTextBold();
    QCOMPARE(text->styleSheet(), QString("font-weight: bold; color: blue"));
    // A style sheet reaches the font and palette when the label is polished, which for a widget
    // not yet shown happens on showing; hence the checks on them come after this.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(text->font().bold());
    QCOMPARE(text->palette().color(QPalette::WindowText), QColor(Qt::blue));
    dialog.setProcessTextNormal();
    QCOMPARE(text->styleSheet(), QString("font-weight: normal; color: black"));
    QVERIFY(!text->font().bold());
    QCOMPARE(text->palette().color(QPalette::WindowText), QColor(Qt::black));
}

namespace {

// Counts the style changes a widget goes through.
class StyleChanges : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++count;
        // The base class returns false, so the label still receives the event.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void TestSmallDialogs::progressTextStyleSetOnce()
{
    // A run sets the text style with every progress text: the label is
    // polished anew only when the style changes.
    RVLProgressDialog dialog(nullptr, "", "", 0, 10, 0);
    auto* text = dialog.findChild<QLabel*>("lblProgressBar");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Sets the normal style before the filter is installed, so that the calls in the loop are pure
    // repeats and the first polish is not counted.
    dialog.setProcessTextNormal();
    StyleChanges changes;
    text->installEventFilter(&changes);
    for (int i = 0; i < 3; ++i) {
        dialog.setProgressText(QString("Mangel %1 von 10").arg(i));
        dialog.setProcessTextNormal();
    }
    QCOMPARE(changes.count, 0);
    dialog.setProcessTextBold();
    // Also shows that the filter does see style changes, without which the zero above would prove
    // nothing.
    QVERIFY(changes.count > 0);
    QVERIFY(text->font().bold());
}

RVL_TEST_MAIN(TestSmallDialogs)

#include "tst_smalldialogs.moc"
