/*
 * Types and clicks in the plan data dialog while its own modal loop runs. A new dialog is built
 * before each test row; run() queues the steps, starts the loop and hands back the result code,
 * and the test then reads name, index and date from the closed dialog. The modal answerer is one
 * shared object whose list of shown boxes includes the dialog itself, so a list of one entry means
 * that no message box came up.
 */
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "plans/RVLPlanInfoEditor.h"
#include "project/RVLProject.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLDateEdit.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

#include <memory>

// The plan data dialog as the plan import runs it: presets, typed values,
// OK, Cancel, Escape and its one help text. Dates are typed in the user's
// format, which needs the main window's project.
class TestPlanInfoEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void ok_data();
    void ok();
    void badDateStaysOpen();
    void cancelClears();
    void escapeKeepsPresets();
    void helpTextOnce();
    void noHelpWhenOff();
    void destroyedWithFocusedField_data();
    void destroyedWithFocusedField();
    void screenshot();

private:
    // Runs the dialog as its caller does; the steps run inside its event
    // loop, where the boxes they bring up are answered.
    int run(const std::function<void()>& steps);
    QLineEdit* field(const char* name) const { return m_dialog->findChild<QLineEdit*>(name); }
    void click(const char* name) { QTest::mouseClick(m_dialog->findChild<QPushButton*>(name), Qt::LeftButton); }

    // Declared before the dialog, so that the dialog is destroyed first should both still exist at
    // the end.
    std::unique_ptr<RVLMainWindow> m_window;
    std::unique_ptr<RVLPlanInfoEditor> m_dialog;
};

void TestPlanInfoEditor::initTestCase()
{
    m_window.reset(new RVLMainWindow);
    // The global only borrows the window, m_window stays the owner. That is why cleanupTestCase()
    // sets the global back to null after the window is gone.
    mainWindow = m_window.get();
    m_window->init();
    QVERIFY(m_window->project()->validProject());
}

void TestPlanInfoEditor::cleanupTestCase()
{
    m_window->project()->closeProject();
    m_window.reset();
    mainWindow = nullptr;
}

void TestPlanInfoEditor::init()
{
    // Set before the dialog is built, because the help text depends on the flag at construction;
    // noHelpWhenOff() leaves it false for whichever test comes next.
    showToolTips = true;
    m_dialog.reset(new RVLPlanInfoEditor);
}

int TestPlanInfoEditor::run(const std::function<void()>& steps)
{
    // The answerer calls back when the dialog comes up, and the zero timer puts the steps off
    // until the dialog's loop is running, so boxes raised by the steps can be answered in turn.
    // The steps must close the dialog, or exec() does not return.
    RVLModalAnswerer::instance()->answer([steps](QWidget*) { QTimer::singleShot(0, steps); });
    return m_dialog->exec();
}

void TestPlanInfoEditor::cleanup()
{
    m_dialog.reset();
    // An answer still queued here means that a box the test counted on never appeared.
    QVERIFY(RVLModalAnswerer::instance()->pendingAnswers() == 0);
    RVLModalAnswerer::instance()->clearAnswers();
    RVLModalAnswerer::instance()->clearShown();
    QToolTip::hideText();
}

void TestPlanInfoEditor::ok_data()
{
    QTest::addColumn<QString>("presetName");
    QTest::addColumn<QDate>("presetDate");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("accepted");
    // OK on three empty fields ends as Rejected; the rows below show that a single filled field is
    // enough for Accepted.
    QTest::newRow("all empty") << QString() << QDate() << "" << "" << QDate() << false;
    QTest::newRow("only index") << QString() << QDate() << "" << "b" << QDate() << true;
    QTest::newRow("only a date") << QString() << QDate() << "" << "" << QDate(2024, 5, 3) << true;
    // Two blanks count as a name and come back untrimmed.
    QTest::newRow("blanks as name") << QString() << QDate() << "  " << "" << QDate() << true;
    QTest::newRow("presets kept") << "EG.png" << QDate(2014, 5, 3) << "EG.png" << "" << QDate(2014, 5, 3) << true;
    // Longer than a line edit takes by default.
    const QString longName = QString("Erdgeschoss ").repeated(3000);
    // 12 characters times 3000 make 36000, above the 32767 a QLineEdit holds by default. The whole
    // name has to survive the trip through the field.
    QTest::newRow("long preset kept whole") << longName << QDate(2014, 5, 3) << longName << "" << QDate(2014, 5, 3)
                                            << true;
}

void TestPlanInfoEditor::ok()
{
    QFETCH(QString, presetName);
    QFETCH(QDate, presetDate);
    QFETCH(QString, name);
    QFETCH(QString, index);
    QFETCH(QDate, date);
    QFETCH(bool, accepted);
    // A null name, not merely an empty one, marks the rows without presets; in those the steps
    // type name and date instead.
    if (!presetName.isNull()) {
        m_dialog->setPlanName(presetName);
        m_dialog->setDate(presetDate);
    }
    const int result = run([&]() {
        QCOMPARE(QApplication::focusWidget(), field("lePlanName"));
        QTest::keyClicks(field("lePlanIndex"), index);
        if (presetName.isNull()) {
            QTest::keyClicks(field("lePlanName"), name);
            if (date.isValid())
                QTest::keyClicks(field("deDate"), RVLProject::date2String(date));
        }
        click("pbOk");
    });
    QCOMPARE(result, int(accepted ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(m_dialog->planName(), name);
    QCOMPARE(m_dialog->planIndex(), index);
    QCOMPARE(m_dialog->date(), date);
    // Gives a warning that is raised late, from the event loop, time to show up before the boxes
    // are counted.
    QTest::qWait(20);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
}

void TestPlanInfoEditor::badDateStaysOpen()
{
    bool stayedOpen = false;
    int warnings = 0;
    const int result = run([&]() {
        // Queued for the date warning; the answer queued by run() was already used up by the
        // dialog itself.
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QTest::keyClicks(field("lePlanName"), "EG");
        // February has no 31st and the year ends in a letter, so this cannot be read as a date.
        QTest::keyClicks(field("deDate"), "31.02.20x");
        click("pbOk");
        // The date field's warning comes once the event loop runs.
        QTRY_COMPARE(RVLModalAnswerer::instance()->shown().size(), 2);
        // Waits on after the first warning, so that a second one would be counted too.
        QTest::qWait(20);
        // Less one for the dialog, which is the first entry in the list.
        warnings = RVLModalAnswerer::instance()->shown().size() - 1;
        stayedOpen = m_dialog->isVisible();
        click("pbCancel");
    });
    QVERIFY(stayedOpen);
    QCOMPARE(warnings, 1);
    QCOMPARE(RVLModalAnswerer::instance()->shown().last().icon, QMessageBox::Warning);
    QCOMPARE(result, int(QDialog::Rejected));
}

// Cancel empties all three values, unlike Escape in the next test, although both return Rejected.
void TestPlanInfoEditor::cancelClears()
{
    m_dialog->setPlanName("EG.png");
    m_dialog->setPlanIndex("a");
    m_dialog->setDate(QDate(2020, 1, 2));
    QCOMPARE(run([&]() { click("pbCancel"); }), int(QDialog::Rejected));
    QVERIFY(m_dialog->planName().isEmpty());
    QVERIFY(m_dialog->planIndex().isEmpty());
    QVERIFY(m_dialog->date().isNull());
}

void TestPlanInfoEditor::escapeKeepsPresets()
{
    m_dialog->setPlanName("EG.png");
    m_dialog->setDate(QDate(2020, 1, 2));
    // The key goes to the dialog itself, not to the name field that has the focus.
    QCOMPARE(run([&]() { QTest::keyClick(m_dialog.get(), Qt::Key_Escape); }), int(QDialog::Rejected));
    QCOMPARE(m_dialog->planName(), QString("EG.png"));
    QCOMPARE(m_dialog->date(), QDate(2020, 1, 2));
}

void TestPlanInfoEditor::helpTextOnce()
{
    QCOMPARE(m_dialog->toolTip(), RVLTooltips::self()->text(71));
    QWidget* over = field("lePlanIndex");
    // The event is sent to a child field while the text belongs to the dialog: Qt hands a tool tip
    // event that a widget does not handle on to its parent.
    const auto hover = [&]() {
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), over->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(over, &help);
    };
    // Both start with the value that fails, so the test cannot pass if the steps never run.
    bool first = false;
    bool second = true;
    run([&]() {
        hover();
        QTRY_VERIFY(QToolTip::isVisible());
        first = QToolTip::text() == RVLTooltips::self()->text(71);
        QToolTip::hideText();
        // The first tip must be gone before the second hover, or it would be taken for a new one.
        QTRY_VERIFY(!QToolTip::isVisible());
        hover();
        QTest::qWait(50);
        second = QToolTip::isVisible();
        click("pbCancel");
    });
    QVERIFY(first);
    QVERIFY(!second);
}

void TestPlanInfoEditor::noHelpWhenOff()
{
    showToolTips = false;
    // The dialog from init() was built with the help switched on, so it is replaced by one built
    // after the switch.
    m_dialog.reset(new RVLPlanInfoEditor);
    QVERIFY(m_dialog->toolTip().isEmpty());
    bool shown = true;
    run([&]() {
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), m_dialog->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(m_dialog.get(), &help);
        QTest::qWait(50);
        shown = QToolTip::isVisible();
        click("pbCancel");
    });
    QVERIFY(!shown);
}

void TestPlanInfoEditor::screenshot()
{
    const QString target = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    if (target.isEmpty())
        QSKIP("set RVL_SCREENSHOT_DIR to keep a picture of the dialog");
    m_dialog->setPlanName("Erdgeschoss.pdf");
    m_dialog->setPlanIndex("C");
    m_dialog->setDate(QDate(2018, 3, 5));
    bool saved = false;
    run([&] {
        saved = m_dialog->grab().save(target + "/planinfoeditor.png");
        m_dialog->reject();
    });
    QVERIFY(saved);
}

void TestPlanInfoEditor::destroyedWithFocusedField_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("name") << "lePlanName";
    QTest::newRow("date") << "deDate";
}

void TestPlanInfoEditor::destroyedWithFocusedField()
{
    // Torn down while a field has the focus, half a date typed: nothing of
    // the dialog runs any more, and no warning comes.
    QFETCH(QString, name);
    RVLModalAnswerer::instance()->clearShown();
    // Shown without a modal loop, which the box answerer would close.
    m_dialog->setWindowModality(Qt::NonModal);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // Qt gives the keyboard focus only to a widget in the active window.
    QApplication::setActiveWindow(m_dialog.get());
    QLineEdit* edit = field(qPrintable(name));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, "05.03.20");
    // Destroys the dialog while the field still has the focus. The wait that follows would let a
    // warning queued by the field appear.
    m_dialog.reset();
    QTest::qWait(20);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
}

RVL_TEST_MAIN(TestPlanInfoEditor)
#include "tst_planinfoeditor.moc"
