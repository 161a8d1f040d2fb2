/*
 * Runs RVLCompanyDialog modally and checks its result code, the texts it returns, the boxes it
 * raises and its help text. A test builds the dialog on the stack and gives it to run(), which
 * queues a script with the modal answerer before exec() blocks; the script then types, clicks and
 * ends the dialog from the event loop. The answerer's list of shown widgets counts the dialog
 * itself, so a run without any further box adds one entry. Settings, the answerer and showToolTips
 * are global, and cleanup() resets them between tests.
 */
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "defects/RVLCompanyDialog.h"
#include "project/RVLTooltips.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolTip>

#include <functional>

// The small dialog for a new trade or company: what it hands back, when it
// rejects, the notice on personal data and its help text.
class TestCompanyDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void noticeOnceThenSwitchedOff();
    void noNoticeInOtherLanguages_data();
    void noNoticeInOtherLanguages();
    void emptyOkRejects();
    void textsHandedBackAsTyped();
    void helpTextOncePerOpening();

private:
    // Runs the dialog; the script fills it and ends it from the event loop.
    static int run(RVLCompanyDialog& dialog, const std::function<void(RVLCompanyDialog*)>& script);
    static void type(RVLCompanyDialog* dialog, const char* field, const QString& text);
    static void ok(RVLCompanyDialog* dialog);
};

void TestCompanyDialog::cleanup()
{
    RVLModalAnswerer::instance()->clearAnswers();
    RVLModalAnswerer::instance()->clearShown();
    showToolTips = true;
    QSettings().clear();
}

// The answer is queued first because exec() does not return until the dialog is closed. The zero
// timer lets the script run one turn later, inside the dialog's own event loop, and a script that
// leaves the dialog open ends in a reject, so the test cannot hang.
int TestCompanyDialog::run(RVLCompanyDialog& dialog, const std::function<void(RVLCompanyDialog*)>& script)
{
    RVLModalAnswerer::instance()->answer([script](QWidget* widget) {
        auto* dialog = qobject_cast<RVLCompanyDialog*>(widget);
        QTimer::singleShot(0, widget, [dialog, script] {
            script(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
    });
    return dialog.exec();
}

void TestCompanyDialog::type(RVLCompanyDialog* dialog, const char* field, const QString& text)
{
    QTest::keyClicks(dialog->findChild<QLineEdit*>(field), text);
}

void TestCompanyDialog::ok(RVLCompanyDialog* dialog)
{
    QTest::mouseClick(dialog->findChild<QPushButton*>("pbOk"), Qt::LeftButton);
}

void TestCompanyDialog::noticeOnceThenSwitchedOff()
{
    QSettings().setValue("Language", int(QLocale::German));
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();
    {
        RVLCompanyDialog dialog;
        QCOMPARE(run(dialog, [answerer](RVLCompanyDialog* d) {
                     // Queued from inside the script: the first answer was used up by the dialog
                     // itself, and this one must be waiting before OK raises the notice.
                     answerer->answer([](QWidget* box) {
                         box->findChild<QCheckBox*>()->setChecked(true);
                         static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
                     });
                     type(d, "leType", "Gewerk A");
                     ok(d);
                 }),
                 int(QDialog::Accepted));
        QCOMPARE(dialog.type(), QString("Gewerk A"));
    }
    // Entry 0 is the dialog, entry 1 the notice it raised.
    QCOMPARE(answerer->shown().size(), 2);
    QCOMPARE(answerer->shown().at(1).title, QString("Erfassung personenbezogener Daten"));
    QCOMPARE(answerer->shown().at(1).icon, QMessageBox::Information);
    QVERIFY(QSettings().value("Messages/DontShowDataProtectionMsg").toBool());

    RVLCompanyDialog second;
    QCOMPARE(run(second, [](RVLCompanyDialog* d) {
                 type(d, "leCompany", "Bau GmbH");
                 ok(d);
             }),
             int(QDialog::Accepted));
    QCOMPARE(answerer->shown().size(), 3); // only the dialog itself
}

void TestCompanyDialog::noNoticeInOtherLanguages_data()
{
    QTest::addColumn<QLocale>("inForce");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom);
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain);
}

void TestCompanyDialog::noNoticeInOtherLanguages()
{
    QFETCH(QLocale, inForce);
    RVLTest::LocaleInForce language(inForce);
    RVLCompanyDialog dialog;
    QCOMPARE(run(dialog, [](RVLCompanyDialog* d) {
                 type(d, "leName", "Huber");
                 ok(d);
             }),
             int(QDialog::Accepted));
    // The single entry is the dialog, so no notice followed OK.
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(RVLModalAnswerer::instance()->unexpectedCount(), 0);
}

void TestCompanyDialog::emptyOkRejects()
{
    QSettings().setValue("Language", int(QLocale::German));
    RVLCompanyDialog dialog;
    // OK with nothing typed ends like Cancel, and the count below shows that no notice came up on
    // the way.
    QCOMPARE(run(dialog, [](RVLCompanyDialog* d) { ok(d); }), int(QDialog::Rejected));
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
}

void TestCompanyDialog::textsHandedBackAsTyped()
{
    // With the notice switched off, OK ends the dialog directly and needs no second answer.
    QSettings().setValue("Messages/DontShowDataProtectionMsg", true);
    QSettings().setValue("Language", int(QLocale::German));
    RVLCompanyDialog dialog;
    QCOMPARE(run(dialog, [](RVLCompanyDialog* d) {
                 type(d, "leCompany", " Bau GmbH ");
                 type(d, "leType", "Dach ");
                 type(d, "leFirstName", " Eva");
                 type(d, "leName", " Huber ");
                 ok(d);
             }),
             int(QDialog::Accepted));
    QCOMPARE(dialog.company(), QString(" Bau GmbH "));
    QCOMPARE(dialog.type(), QString("Dach "));
    QCOMPARE(dialog.firstName(), QString(" Eva"));
    QCOMPARE(dialog.name(), QString(" Huber "));
}

void TestCompanyDialog::helpTextOncePerOpening()
{
    showToolTips = true;
    QStringList seen;
    for (int opening = 0; opening < 2; ++opening) {
        RVLCompanyDialog dialog;
        run(dialog, [&seen](RVLCompanyDialog* d) {
            for (int hover = 0; hover < 2; ++hover) {
                // The event is sent straight to the dialog, so the test depends on neither the
                // real pointer nor the hover delay.
                QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), d->mapToGlobal(QPoint(10, 10)));
                QApplication::sendEvent(d, &help);
                seen << (QToolTip::isVisible() ? QToolTip::text() : QString());
                QToolTip::hideText();
                // The tip may vanish with a delay; without the wait the second hover could still
                // read the first tip.
                QTRY_VERIFY(!QToolTip::isVisible());
            }
            QTest::mouseClick(d->findChild<QPushButton*>("pbCancel"), Qt::LeftButton);
        });
    }
    const QString text = RVLTooltips::self()->text(72);
    // If the text were empty, the comparison below would hold even when no tip was ever shown.
    QVERIFY(!text.isEmpty());
    // Two openings with two hovers each: the first hover of an opening shows the text, the second
    // shows nothing.
    QCOMPARE(seen, QStringList({text, QString(), text, QString()}));
}

RVL_TEST_MAIN(TestCompanyDialog)
#include "tst_companydialog.moc"
