/*
 * Drives the filter dialog of the defect list with simulated mouse and keyboard input and checks
 * titles, lists, message boxes, stored filter rows and the output it hands over. Each test builds
 * its own dialog on a fresh project, reaches the controls by object name through Form, and queues
 * an answer in RVLModalAnswerer before the step that opens a modal window, because that step
 * blocks until the window closes. Output is not printed: init installs a recorder, and the tests
 * read the calls from m_handOver. The settings, the tooltip switch and the print hand-over are
 * shared by the whole process, so init, cleanup and cleanupTestCase put them back.
 */
#include "FilterTestFixture.h"

#include "project/RVLTooltips.h"

#include <QAction>
#include <QCalendarWidget>
#include <QHelpEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QToolTip>

using namespace FilterTest;

// The dialog as the user drives it: which list the selection area shows,
// what is enabled, the reset, the two informing boxes, help texts, the
// output buttons and the two print modes.
class TestFilterDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: the first two run once around the whole class, init and
    // cleanup run around each test function and again for each data row. A slot ending in _data
    // supplies the rows for the test of the same name.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void printModes_data();
    void printModes();
    void mainWindowActions_data();
    void mainWindowActions();
    void listRule();
    void uncheckMessageOncePerRun();
    void uncheckMessageNeverAfterTicked();
    void focusRule();
    void reset_data();
    void reset();
    void dateOrderWarningOnce_data();
    void dateOrderWarningOnce();
    void noDateWarningWhileCalendarIsOpen();
    void outputButtons();
    void halfTypedDateRefused_data();
    void halfTypedDateRefused();
    void switchedOffDateNotRead();
    void dateOrderThenButton_data();
    void dateOrderThenButton();
    void helpTexts_data();
    void helpTexts();
    void destroyedWithFocusedDate_data();
    void destroyedWithFocusedDate();

private:
    // The QVERIFY and QTRY macros inside these helpers return from the helper, not from the test
    // that called it. After a failure there the test is marked as failed but runs on.
    void showDialog(RVLFilterDialog& dialog);
    void click(QAbstractButton* button);
    // A click as the window system brings it: the press takes the focus,
    // the release clicks.
    void clickThroughWindow(QWidget* widget);
    // The user's text in place of the field's, typed.
    void typeInto(QLineEdit* field, const QString& text);

    // One main window serves the whole run, while project and defects are made anew for each row.
    std::unique_ptr<RVLMainWindow> m_mainWindow;
    // The hand-over found at the start, kept so that cleanupTestCase can put it back.
    RVLFilterDialog::PrintHandOver m_engine;
    // A member and not a local of init, because the recorder gets its address there and goes on
    // using it while the test runs.
    HandOver m_handOver;
};

void TestFilterDialog::initTestCase()
{
    // Has to be read before the first init, which installs the recorder in its place.
    m_engine = RVLFilterDialog::printHandOver();
    createMainWindow(m_mainWindow);
}

void TestFilterDialog::cleanupTestCase()
{
    // printHandOver() returns a reference, so assigning to the call replaces the stored hand-over
    // itself.
    RVLFilterDialog::printHandOver() = m_engine;
    destroyMainWindow(m_mainWindow);
}

void TestFilterDialog::init()
{
    // A new project for each row keeps filter states saved by one test from being loaded by the
    // next.
    QVERIFY(mainWindow->project()->createProject());
    QVERIFY(insertDefects());
    // Emptied before it is registered again, so the call counts in a test start afresh and can be
    // compared with exact numbers.
    m_handOver = HandOver();
    recordHandOver(&m_handOver);
    showToolTips = true;
    // As the program sets it at every start.
    QSettings().setValue("Messages/showFilterUncheckMsgOnce", true);
}

void TestFilterDialog::cleanup()
{
    finishTest();
    // helpTexts switches this off in one of its rows. Restoring it here works even if that row
    // fails halfway, since cleanup runs after a failed test too.
    showToolTips = true;
}

// Shown without modality: the box answerer takes any modal window for a box.
void TestFilterDialog::showDialog(RVLFilterDialog& dialog)
{
    // Must come before show(): Qt does not apply a change of modality to a window that is already
    // visible.
    dialog.setWindowModality(Qt::NonModal);
    dialog.show();
    // hasFocus() is true only in the active window, so the focus checks in the tests depend on
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

void TestFilterDialog::click(QAbstractButton* button)
{
    // Six pixels from the left edge hits the indicator of a check box or radio button. The middle
    // of a wide one may lie beside its label, where a click does nothing.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    // What a click leaves for the event loop is done before the next one.
    QTest::qWait(1);
}

// For tests in which the focus must leave a field before the button acts. The events go to the
// native window, which finds the widget under the point itself, so the dialog must already be
// shown.
void TestFilterDialog::clickThroughWindow(QWidget* widget)
{
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(6, widget->height() / 2));
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    // The pause lets the field that lost the focus finish its work, and whatever it queued, before
    // the release turns the press into a click.
    QTest::qWait(20);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// Sends single key events, so the field sees an edit by the user; setText() would change the text
// without that. Selecting everything first makes the first key replace the old text.
void TestFilterDialog::typeInto(QLineEdit* field, const QString& text)
{
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, text);
}

void TestFilterDialog::printModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");

    QTest::newRow("detailed") << 1 << "Mängelliste detailliert"
                              << ":/RVLMainWindow/Resources/icon-liste drucken lang.ico";
    QTest::newRow("compact") << 2 << "Mängelliste kompakt" << ":/RVLMainWindow/Resources/icon-liste-drucken.ico";
    // A mode that is neither detailed nor compact: it gets the general title and shares the window
    // icon of the compact list.
    QTest::newRow("other") << 3 << "Mängelliste drucken" << ":/RVLMainWindow/Resources/icon-liste-drucken.ico";
}

void TestFilterDialog::printModes()
{
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QString, icon);

    RVLFilterDialog dialog(mainWindow->project(), mode, mainWindow);
    const Form form(dialog);
    QCOMPARE(dialog.windowTitle(), title);
    // QIcon has no comparison of its own, so both icons are drawn at the same size and compared
    // pixel by pixel.
    const QImage expected = QIcon(icon).pixmap(32).toImage();
    QCOMPARE(dialog.windowIcon().pixmap(32).toImage(), expected);
    // In the mode without a list style of its own the print button carries no icon, though the
    // window has one.
    if (mode == 3)
        QVERIFY(form.button("pbPrint")->icon().isNull());
    else
        QCOMPARE(form.button("pbPrint")->icon().pixmap(32).toImage(), expected);
    // Checked on a dialog that was not shown, so the constructor alone must have set it;
    // showDialog would overwrite the value.
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
}

void TestFilterDialog::mainWindowActions_data()
{
    // The column holds the object name of the action, by which the test looks it up in the main
    // window.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    QTest::newRow("compact list") << "actionPrintDefectListShort" << "Mängelliste kompakt";
    QTest::newRow("detailed list") << "actionPrintDefectListLong" << "Mängelliste detailliert";
}

// The two print actions run the dialog modally in their print mode.
void TestFilterDialog::mainWindowActions()
{
    QFETCH(QString, action);
    QFETCH(QString, title);
    auto* trigger = mainWindow->findChild<QAction*>(action);
    QVERIFY(trigger && trigger->isEnabled());
    // Queued before the trigger, which does not return until the dialog is closed. The function
    // gets the dialog itself as the modal window and cancels it from inside.
    RVLModalAnswerer::instance()->answer(
        [](QWidget* dialog) { dialog->findChild<QPushButton*>("pbCancel")->click(); });
    trigger->trigger();
    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    // Exactly one modal window means that the dialog opened and no message box came with it.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).className, QString("RVLFilterDialog"));
    QCOMPARE(shown.at(0).title, title);
    QCOMPARE(m_handOver.calls, 0);
}

// Click sequences on the list filters: a checked filter whose list is
// hidden only brings its list up; then clicks switch it off and on.
void TestFilterDialog::listRule()
{
    // Silences the uncheck message for this test, so that each click shows the list rule alone;
    // the last check confirms that no box came.
    QSettings().setValue("Messages/dontShowFilterUncheckMsg", true);
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    showDialog(dialog);

    // The first click on an unchecked filter checks it and loads its list. "Bau AG" and "bau AG"
    // differ only in case and must stay two entries.
    click(form.check("cbCompany"));
    QVERIFY(form.check("cbCompany")->isChecked());
    QCOMPARE(form.entries(), (QStringList{"Alpha", "Bau AG", "bau AG"}));
    QVERIFY(form.listEnabled());
    QVERIFY(form.check("cbDefectsWithoutCompany")->isEnabled());
    // Ticks rows 0 and 2, "Alpha" and "bau AG", and leaves "Bau AG" between them open. If the
    // ticks were matched without regard to case, the later comparisons would find three entries.
    form.shown()->item(0)->setCheckState(Qt::Checked);
    form.shown()->item(2)->setCheckState(Qt::Checked);

    click(form.check("cbType"));
    // Entries with apostrophes must arrive in the list exactly as they were entered in the
    // defects.
    QCOMPARE(form.entries(), (QStringList{"Mangel", "Mauer's Riss", "Riss", "x' OR '1'='1"}));
    QVERIFY(form.listEnabled());

    // Company is checked but the type list is showing, so this click leaves the check alone and
    // brings the company list back with its two ticks.
    click(form.check("cbCompany"));
    QVERIFY(form.check("cbCompany")->isChecked());
    QCOMPARE(form.checkedEntries(), (QStringList{"Alpha", "bau AG"}));
    QVERIFY(form.listEnabled());

    // The company list is showing now, so the click on the company filter really unchecks it. The
    // list stays visible with its ticks but is disabled, and "without company" is disabled without
    // losing its check.
    click(form.check("cbDefectsWithoutCompany"));
    click(form.check("cbCompany"));
    QVERIFY(!form.check("cbCompany")->isChecked());
    QVERIFY(form.listDisabled());
    QCOMPARE(form.checkedEntries(), (QStringList{"Alpha", "bau AG"}));
    QVERIFY(!form.check("cbDefectsWithoutCompany")->isEnabled());
    QVERIFY(form.check("cbDefectsWithoutCompany")->isChecked());

    // The same list is still in view, so one click is enough to check the filter again and enable
    // what depends on it.
    click(form.check("cbCompany"));
    QVERIFY(form.check("cbCompany")->isChecked());
    QVERIFY(form.listEnabled());
    QVERIFY(form.check("cbDefectsWithoutCompany")->isEnabled());
    QVERIFY(form.check("cbDefectsWithoutCompany")->isChecked());

    // "Without company" brings the company list, enabled by the company filter.
    click(form.check("cbStatus"));
    // Status has four entries and company three, so the count alone tells which list is showing.
    QCOMPARE(form.entries().size(), 4);
    // This click takes the check off "without company", and the company list comes up all the
    // same.
    click(form.check("cbDefectsWithoutCompany"));
    QCOMPARE(form.entries(), (QStringList{"Alpha", "Bau AG", "bau AG"}));
    QVERIFY(form.listEnabled());
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
}

// Type is checked first and room name second, which hides the type list. The third click, on type
// again, is therefore the one that has to explain itself.
void TestFilterDialog::uncheckMessageOncePerRun()
{
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    showDialog(dialog);
    click(form.check("cbType"));
    click(form.check("cbRoomname"));
    // Starts as true, so the check further down also fails if the box never came and the function
    // below never ran.
    bool busyUnderBox = true;
    RVLModalAnswerer::instance()->answer([&busyUnderBox](QWidget* box) {
        busyUnderBox = cursorBusy();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    // Blocks while the box is open. Afterwards the filter is still checked and its four entries
    // are showing, as the message promises.
    click(form.check("cbType"));
    QVERIFY(form.check("cbType")->isChecked());
    QCOMPARE(form.entries().size(), 4);
    QVERIFY(form.listEnabled());
    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).icon, QMessageBox::Information);
    QCOMPARE(shown.at(0).title, QString("Datenauswahl zur Mängelliste"));
    QVERIFY(shown.at(0).text.startsWith("Möchten Sie das Häkchen entfernen?\n\nDann klicken Sie bitte nochmals."));
    QVERIFY(!busyUnderBox);
    // The message has used up its one showing for this run. The lasting setting must stay absent,
    // because the check box in the message was not ticked.
    QCOMPARE(QSettings().value("Messages/showFilterUncheckMsgOnce").toBool(), false);
    QVERIFY(!QSettings().contains("Messages/dontShowFilterUncheckMsg"));

    // Not again in this run, nor in another dialog.
    click(form.check("cbRoomname"));
    RVLFilterDialog second(mainWindow->project(), 2, mainWindow);
    const Form secondForm(second);
    showDialog(second);
    // The same three steps as in the first dialog: type, then another filter, then type again. The
    // count of boxes stays at one because the flag lives in the settings and not in the dialog.
    click(secondForm.check("cbType"));
    click(secondForm.check("cbStatus"));
    click(secondForm.check("cbType"));
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
}

void TestFilterDialog::uncheckMessageNeverAfterTicked()
{
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    showDialog(dialog);
    click(form.check("cbPriority"));
    click(form.check("cbStatus"));
    // Ticks the check box in the message before closing it, which is what has to write the lasting
    // setting checked below.
    RVLModalAnswerer::instance()->answer([](QWidget* widget) {
        auto* box = static_cast<QMessageBox*>(widget);
        QCOMPARE(box->checkBox()->text(), QString("Diese Meldung nicht mehr anzeigen"));
        QVERIFY(!box->checkBox()->isChecked());
        box->checkBox()->setChecked(true);
        box->button(QMessageBox::Ok)->click();
    });
    click(form.check("cbPriority"));
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(QSettings().value("Messages/dontShowFilterUncheckMsg").toBool(), true);

    // The next start arms the message again; the tick keeps it away.
    QSettings().setValue("Messages/showFilterUncheckMsgOnce", true);
    // The previous click brought up the priority list, so status is checked with its list hidden:
    // the very case that would show the message if the tick did not count.
    click(form.check("cbStatus"));
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
}

// Keyboard focus on a watched control empties the list area; the list
// filters and "without company" are not watched.
void TestFilterDialog::focusRule()
{
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    showDialog(dialog);

    click(form.check("cbCompany"));
    QTRY_VERIFY(form.check("cbCompany")->hasFocus());
    // Tab moves the focus without clicking, so changes seen after it come from the focus alone.
    QTest::keyClick(form.check("cbCompany"), Qt::Key_Tab);
    QTRY_VERIFY(form.check("cbDefectsWithoutCompany")->hasFocus());
    QCOMPARE(form.entries().size(), 3);
    QVERIFY(form.listEnabled());
    QTest::keyClick(form.check("cbDefectsWithoutCompany"), Qt::Key_Tab);
    QTRY_VERIFY(form.check("cbType")->hasFocus());
    // Type has the focus but was not clicked, so the three company entries are still there; a
    // loaded type list would have four.
    QCOMPARE(form.entries().size(), 3);

    click(form.check("cbStatus"));
    QTRY_VERIFY(form.check("cbStatus")->hasFocus());
    QCOMPARE(form.entries().size(), 4);
    // The next stop is the reduction filter, which is watched: its focus alone empties and
    // disables the list area.
    QTest::keyClick(form.check("cbStatus"), Qt::Key_Tab);
    QTRY_VERIFY(form.check("cbReduction")->hasFocus());
    QCOMPARE(form.shown()->rowCount(), 0);
    QVERIFY(form.listDisabled());

    // The list keeps its checks: status checked again finds them.
    QVERIFY(form.check("cbStatus")->isChecked());
}

void TestFilterDialog::reset_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("Abbrechen") << "Abbrechen";
    QTest::newRow("Fortfahren") << "Fortfahren";
}

void TestFilterDialog::reset()
{
    QFETCH(QString, answer);
    {
        // Stores a state with the type "Riss", so the dialog under test starts with a filter it
        // loaded and not just with those set by hand. The block ends the first dialog before the
        // second is built.
        RVLFilterDialog saver(mainWindow->project(), 2, mainWindow);
        Form(saver).choose("cbType", {"Riss"});
        saver.saveFilterStates();
    }
    // The rows as stored before the reset; compared again at the end.
    const QStringList saved = filterStateRows();

    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    showDialog(dialog);
    // Moves filters, dates, sorting and annex away from what a reset would give, so that each
    // later check can tell a reset value from an untouched one.
    form.check("cbCreationDate")->setChecked(true);
    form.date("deCreationDateFrom")->setText("01.01.2018");
    form.check("cbDeadline")->setChecked(true);
    form.choose("cbCompany", {"Alpha"});
    form.check("cbDefectsWithoutCompany")->setChecked(true);
    form.choose("cbPriority", {"hoch"});
    form.check("cbReduction")->setChecked(true);
    form.radio("rbWithoutReduction")->setChecked(true);
    form.radio("rbSortByCompany")->setChecked(true);
    form.radio("rbSortDesc")->setChecked(true);
    form.check("cbPrintPlansAsAnnex")->setChecked(true);
    // Makes sure that the disabled list seen after the reset is the work of the reset.
    QVERIFY(form.listEnabled());

    RVLModalAnswerer::instance()->answer(answer);
    click(form.button("pbResetFilters"));
    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).icon, QMessageBox::Information);
    QCOMPARE(shown.at(0).text, QString("Wollen Sie wirklich alle Filter, Daten und Auswahllisten zurücksetzen?"));

    // Declining must leave everything as it was, both what was set by hand and the type loaded
    // from the stored state. "Alpha" was chosen by name, but the dialog reports companies by id,
    // here 7.
    if (answer == "Abbrechen") {
        QVERIFY(form.check("cbCreationDate")->isChecked());
        QCOMPARE(form.date("deCreationDateFrom")->text(), QString("01.01.2018"));
        QVERIFY(form.radio("rbWithoutReduction")->isChecked());
        QCOMPARE(dialog.getSelectedCompanies(), QList<int>{7});
        QCOMPARE(dialog.getSelectedTypes(), QStringList{"Riss"});
        QVERIFY(form.check("cbDefectsWithoutCompany")->isEnabled());
        return;
    }
    // Includes filters that this test never switched on; they must be off after the reset as well.
    for (const char* name :
         {"cbCreationDate", "cbDeadline", "cbCompany", "cbStatus", "cbType", "cbRoomname", "cbRoombookNo",
          "cbPriority", "cbReduction"})
        QVERIFY2(!form.check(name)->isChecked(), name);
    // Each date goes back to today and is disabled, as its filter is off.
    for (const char* name : {"deCreationDateFrom", "deCreationDateTo", "deDeadline"}) {
        QCOMPARE(form.date(name)->date(), QDate::currentDate());
        QVERIFY(!form.date(name)->isEnabled());
    }
    QVERIFY(dialog.getSelectedCompanies().isEmpty());
    QVERIFY(dialog.getSelectedTypes().isEmpty());
    QVERIFY(dialog.getSelectedPriorities().isEmpty());
    // The choice returns to "with reduction", and both buttons are disabled because the reduction
    // filter they belong to is off.
    QVERIFY(form.radio("rbWithReduction")->isChecked());
    QVERIFY(!form.radio("rbWithReduction")->isEnabled());
    QVERIFY(!form.radio("rbWithoutReduction")->isEnabled());
    QVERIFY(!form.check("cbDefectsWithoutCompany")->isEnabled());
    // Not everything is reset: "without company" is disabled but keeps its check, and sorting and
    // annex stay as the user chose them.
    QVERIFY(form.check("cbDefectsWithoutCompany")->isChecked());
    QVERIFY(form.radio("rbSortByCompany")->isChecked());
    QVERIFY(form.radio("rbSortDesc")->isChecked());
    QVERIFY(form.check("cbPrintPlansAsAnnex")->isChecked());
    QCOMPARE(form.shown()->rowCount(), 0);
    QVERIFY(form.listDisabled());
    // No list slot ran, so no uncheck message came.
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);

    // The reset changed the dialog and not the stored state. Leaving by cancel must therefore keep
    // the rows written by the first dialog.
    click(form.button("pbCancel"));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(filterStateRows(), saved);
}

void TestFilterDialog::dateOrderWarningOnce_data()
{
    QTest::addColumn<int>("changesOfWindow");
    QTest::newRow("left at once") << 0;
    // The date's editing finished with the first change of window; the
    // warning waits for the user to leave the field.
    QTest::newRow("left after two changes of window") << 2;
}

void TestFilterDialog::dateOrderWarningOnce()
{
    QFETCH(int, changesOfWindow);
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    showDialog(dialog);
    click(form.check("cbCreationDate"));
    RVLDateEdit* from = form.date("deCreationDateFrom");
    RVLDateEdit* to = form.date("deCreationDateTo");
    // Set by code while "from" is typed, so the user's edit is in one field only. 06.03.2018 after
    // 05.03.2018 is the wrong order by one day.
    to->setText("05.03.2018");
    from->setFocus();
    QTRY_VERIFY(from->hasFocus());
    from->clear();
    QTest::keyClicks(from, "06.03.2018");
    for (int i = 0; i < changesOfWindow; ++i) {
        // Taking the activation away removes the focus from the field without the user leaving it;
        // giving it back returns the focus to the same field.
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!from->hasFocus());
        QApplication::setActiveWindow(&dialog);
        QTRY_VERIFY(from->hasFocus());
    }
    // Gives a delayed warning time to appear before the test states that there was none.
    QTest::qWait(20);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QCOMPARE(from->text(), QString("06.03.2018"));
    bool busyUnderBox = true;
    RVLModalAnswerer::instance()->answer([&busyUnderBox](QWidget* box) {
        busyUnderBox = cursorBusy();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    // Tab is the real leave. The warning may come from the event loop after the key was handled,
    // so the next line waits for it.
    QTest::keyClick(from, Qt::Key_Tab);
    QTRY_COMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    const RVLShownBox box = RVLModalAnswerer::instance()->shown().at(0);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QString("Datenauswahl zur Mängelliste"));
    QCOMPARE(box.text, QString("Beachten Sie, dass das Von-Datum vor dem Bis-Datum liegen muss."));
    QVERIFY(!busyUnderBox);
    // Asks the dialog for its focus widget and not the field for hasFocus(), which would be false
    // while the dialog is inactive after the box.
    QTRY_COMPARE(dialog.focusWidget(), from);
    // The offscreen platform does not hand activation back after a box.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(from->hasFocus());
    QCOMPARE(from->text(), QString("06.03.2018"));

    // Later wrong orders in this dialog pass silently.
    QTest::keyClick(from, Qt::Key_Tab);
    QTRY_VERIFY(to->hasFocus());
    to->clear();
    // 01.03.2018 lies before the 06.03.2018 in "from", so the order is wrong again. Return
    // finishes the edit without leaving the field, and the count must stay at one.
    QTest::keyClicks(to, "01.03.2018");
    QTest::keyClick(to, Qt::Key_Return);
    QTest::qWait(50);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
}

void TestFilterDialog::noDateWarningWhileCalendarIsOpen()
{
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    showDialog(dialog);
    click(form.check("cbCreationDate"));
    RVLDateEdit* from = form.date("deCreationDateFrom");
    form.date("deCreationDateTo")->setText("05.03.2018");
    // Wrong by one day against 05.03.2018 and set by code, so no leave of the field has used up
    // the warning yet.
    from->setText("06.03.2018");
    from->setFocus();
    QTRY_VERIFY(from->hasFocus());
    from->findChild<QToolButton*>()->click();
    QCalendarWidget* calendar = from->findChild<QCalendarWidget*>();
    QTRY_VERIFY(calendar->isVisible());
    QVERIFY(from->calendarVisible());
    // Emitted by hand to bring about exactly the moment in question: editing reported as finished
    // while the calendar is open.
    emit from->editingFinished();
    QTest::qWait(50);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    calendar->hide();

    // Closed again, the warning is still due.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    // The same signal with the calendar hidden now brings the box. The suppressed case must not
    // have counted as the one warning of this dialog.
    emit from->editingFinished();
    QTRY_COMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
}

// The preview leaves the dialog open for another output; print and PDF
// close it, also after a refusal; the save button stores and closes.
void TestFilterDialog::outputButtons()
{
    RVLFilterDialog dialog(mainWindow->project(), 1, mainWindow);
    const Form form(dialog);
    showDialog(dialog);
    click(form.button("pbPrintPreview"));
    QCOMPARE(m_handOver.calls, 1);
    QCOMPARE(m_handOver.output, RVLFilterDialog::PrintPreview);
    QCOMPARE(m_handOver.printMode, 1);
    QVERIFY(dialog.isVisible());
    // The preview also stores the filter state, although the dialog stays open.
    QVERIFY(!filterStateRows().isEmpty());

    click(form.button("pbPrint"));
    QCOMPARE(m_handOver.calls, 2);
    QCOMPARE(m_handOver.output, RVLFilterDialog::Printer);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    RVLFilterDialog refused(mainWindow->project(), 2, mainWindow);
    const Form refusedForm(refused);
    showDialog(refused);
    // The priority filter is switched on with no entry ticked. The PDF button then brings a box
    // and no output, so the count of calls stays at 2 from the first dialog.
    refusedForm.check("cbPriority")->setChecked(true);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    click(refusedForm.button("pbPDF"));
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(m_handOver.calls, 2);
    QVERIFY(!refused.isVisible());
    QCOMPARE(refused.result(), int(QDialog::Accepted));

    RVLFilterDialog escaped(mainWindow->project(), 2, mainWindow);
    showDialog(escaped);
    Form(escaped).check("cbPriority")->setChecked(true);
    // Rows already exist from the buttons used above, so the state is compared with this copy and
    // not with an empty one.
    const QStringList before = filterStateRows();
    // Escape counts as cancel: the dialog is rejected and the priority filter just switched on is
    // not stored.
    QTest::keyClick(&escaped, Qt::Key_Escape);
    QVERIFY(!escaped.isVisible());
    QCOMPARE(escaped.result(), int(QDialog::Rejected));
    QCOMPARE(filterStateRows(), before);
}

void TestFilterDialog::halfTypedDateRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("output"); // -1: none, the state is saved

    QTest::newRow("Drucken, from") << "pbPrint" << "deCreationDateFrom" << int(RVLFilterDialog::Printer);
    QTest::newRow("PDF speichern, from") << "pbPDF" << "deCreationDateFrom" << int(RVLFilterDialog::PDF);
    QTest::newRow("PDF speichern, to") << "pbPDF" << "deCreationDateTo" << int(RVLFilterDialog::PDF);
    QTest::newRow("Druckvorschau, deadline")
        << "pbPrintPreview" << "deDeadline" << int(RVLFilterDialog::PrintPreview);
    QTest::newRow("Speichern und beenden, from") << "pbSave" << "deCreationDateFrom" << -1;
}

void TestFilterDialog::halfTypedDateRefused()
{
    // A button that reads the dates refuses a text that is no date: one
    // warning, nothing output or saved, the dialog open with the text as
    // typed and the user back in it. Finished, the date is taken.
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(int, output);
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    showDialog(dialog);
    click(form.check(field == "deDeadline" ? "cbDeadline" : "cbCreationDate"));
    // The other dates are valid and leave room on both sides. The finished 05.03.2018 lies after
    // 01.01.2018 and before 31.12.2018, so it raises no order error in either field.
    form.date("deCreationDateFrom")->setText("01.01.2018");
    form.date("deCreationDateTo")->setText("31.12.2018");
    RVLDateEdit* date = form.date(qPrintable(field));
    typeInto(date, "05.0");
    const QStringList before = filterStateRows();

    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    clickThroughWindow(form.button(qPrintable(button)));
    QTRY_COMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    // The line above is satisfied by the first box. This wait would let a second one show, for
    // instance one from leaving the field and one from the button.
    QTest::qWait(30);
    QCOMPARE(RVLModalAnswerer::instance()->shownTexts(),
             QStringList{"Das eingegebene Datum ist nicht korrekt.\nBitte verwenden Sie das Format TT.MM.JJJJ!"});
    QVERIFY(dialog.isVisible());
    QCOMPARE(date->text(), QString("05.0"));
    QCOMPARE(dialog.focusWidget(), date);
    QCOMPARE(m_handOver.calls, 0);
    QCOMPARE(filterStateRows(), before);

    // The offscreen platform does not hand activation back after a box.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // End drops a selection and puts the cursor behind the text, so "3.2018" is added to "05.0"
    // and gives 05.03.2018 instead of replacing it.
    QTest::keyClick(date, Qt::Key_End);
    QTest::keyClicks(date, "3.2018");
    clickThroughWindow(form.button(qPrintable(button)));
    QTest::qWait(30);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    // Saving hands nothing over, so its proof is the stored row, where the date appears as
    // 2018-03-05.
    if (output < 0) {
        QCOMPARE(m_handOver.calls, 0);
        QVERIFY(filterStateRows().join(' ').contains("2018-03-05"));
    } else {
        QCOMPARE(m_handOver.calls, 1);
        QCOMPARE(int(m_handOver.output), output);
    }
    // The preview is the one output that leaves the dialog open; for saving, -1 matches no output,
    // and closed is expected.
    QCOMPARE(dialog.isVisible(), output == RVLFilterDialog::PrintPreview);
}

void TestFilterDialog::switchedOffDateNotRead()
{
    // "20.1" in "von", put there while the user was elsewhere (a leave
    // would warn and clear it), then the date filter switched off: saving
    // neither reads nor warns about the field it switched off, and the
    // date stored before stays.
    {
        // Stores the filter as on, with 2018-01-01 as its date; the second dialog loads both.
        RVLFilterDialog first(mainWindow->project(), 2, mainWindow);
        const Form form(first);
        showDialog(first);
        click(form.check("cbCreationDate"));
        form.date("deCreationDateFrom")->setText("01.01.2018");
        click(form.button("pbSave"));
        QVERIFY(!first.isVisible());
    }
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    showDialog(dialog);
    QVERIFY(form.check("cbCreationDate")->isChecked());
    RVLDateEdit* from = form.date("deCreationDateFrom");
    QVERIFY(!from->hasFocus());
    from->setText("20.1");
    // Unchecks the filter, which was loaded as on. The field is disabled but keeps the unfinished
    // "20.1", so the save below meets a text that is no date.
    click(form.check("cbCreationDate"));
    QVERIFY(!from->isEnabled());
    QCOMPARE(from->text(), QString("20.1"));

    clickThroughWindow(form.button("pbSave"));
    QTRY_VERIFY(!dialog.isVisible());
    QTest::qWait(50);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    const QStringList rows = filterStateRows();
    // The stored date survives from the first dialog, while the row for the filter itself is gone
    // because the filter is off.
    QVERIFY2(rows.contains("CreationDateFrom|NULL|2018-01-01"), qPrintable(rows.join(' ')));
    QVERIFY2(!rows.join(' ').contains("CreationDateFilter"), qPrintable(rows.join(' ')));
}

void TestFilterDialog::dateOrderThenButton_data()
{
    QTest::addColumn<QString>("button");
    // The texts of the expected boxes in the order they must appear; an empty list means that none
    // may come.
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("open");
    // The hint comes at the next wrong order: it was not shown yet.
    QTest::addColumn<bool>("hintDue");

    const QString refusal = "Fehler bei den Erfassungsdaten:\n Das Von-Datum muss vor dem Bis-Datum liegen.";
    const QString hint = "Beachten Sie, dass das Von-Datum vor dem Bis-Datum liegen muss.";
    // Print and preview are refused with the same box, but print closes the dialog and preview
    // keeps it open. Saving takes the wrong order without a word.
    QTest::newRow("Drucken") << "pbPrint" << QStringList{refusal} << false << false;
    QTest::newRow("Druckvorschau") << "pbPrintPreview" << QStringList{refusal} << true << true;
    QTest::newRow("Speichern und beenden") << "pbSave" << QStringList{} << false << false;
    QTest::newRow("Abbrechen") << "pbCancel" << QStringList{} << false << false;
    QTest::newRow("a sort key") << "rbSortByDeadline" << QStringList{hint} << true << false;
    // Its box speaks of the list filter, not of the dates: the hint after it.
    const QString uncheck = "Möchten Sie das Häkchen entfernen?\n\nDann klicken Sie bitte nochmals. Beim ersten "
                            "Klick wird die Auswahl-Liste des Filters geladen, erst beim zweiten Klick wird das "
                            "Häkchen entfernt.\n";
    QTest::newRow("a list filter that shows its hint")
        << "cbType" << QStringList{uncheck, hint} << true << false;
}

void TestFilterDialog::dateOrderThenButton()
{
    // "von" after "bis", and a button clicked at once: the click does what
    // it was aimed at, with at most one box, and the order hint comes only
    // when nothing else has spoken and the dialog is still there.
    QFETCH(QString, button);
    QFETCH(QStringList, boxes);
    QFETCH(bool, open);
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    showDialog(dialog);
    click(form.check("cbCreationDate"));
    if (button == "cbType") {
        // Its list no longer shown, the checked filter explains at the
        // click that the first click only shows it.
        click(form.check("cbType"));
        click(form.check("cbRoomname"));
    }
    form.date("deCreationDateTo")->setText("05.03.2018");
    typeInto(form.date("deCreationDateFrom"), "06.03.2018");
    // One answer for each expected box, queued before the click, since the boxes open while it is
    // being handled.
    for (int i = 0; i < boxes.size(); ++i)
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    // Looked up as a plain QWidget because the rows name push buttons, a radio button and a check
    // box.
    QWidget* target = dialog.findChild<QWidget*>(button);
    clickThroughWindow(target);
    QTest::qWait(50);
    QCOMPARE(RVLModalAnswerer::instance()->shownTexts(), boxes);
    QCOMPARE(dialog.isVisible(), open);
    // Holds for each row: print and preview are refused, and the other controls give no output.
    QCOMPARE(m_handOver.calls, 0);
    if (button == "pbSave")
        QVERIFY(filterStateRows().join(' ').contains("2018-03-06"));
    if (!open)
        return;

    // Another wrong order, left for a sort key: the hint, if it is still due.
    QFETCH(bool, hintDue);
    if (hintDue)
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // 07.03.2018 is still after 05.03.2018, so the order is wrong once more after a fresh edit.
    typeInto(form.date("deCreationDateFrom"), "07.03.2018");
    clickThroughWindow(form.radio("rbSortByCompany"));
    QTest::qWait(50);
    // After the preview the hint is still due, giving 1 + 1 = 2 boxes. After the sort key it stays
    // at 1 and after the list filter at 2, because the hint was already among them.
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), boxes.size() + (hintDue ? 1 : 0));
}

void TestFilterDialog::helpTexts_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("help texts on") << true;
    QTest::newRow("help texts off") << false;
}

// Every numbered control has its help text, or none while they are off;
// the list shows its own once per entry of the mouse.
void TestFilterDialog::helpTexts()
{
    QFETCH(bool, on);
    showToolTips = on;
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    showDialog(dialog);
    // Object names with the number of the help text each must carry, picked from different parts
    // of the dialog.
    const QList<QPair<const char*, int>> numbered = {
        {"cbCreationDate", 170}, {"deDeadline", 174}, {"cbDefectsWithoutCompany", 176},
        {"rbWithoutReduction", 184}, {"pbSelectionListReverseSeletion", 188}, {"rbSortDesc", 193},
        {"cbPrintPlansAsAnnex", 196}, {"pbPrint", 200}, {"pbCancel", 202}};
    for (const auto& help : numbered) {
        QWidget* widget = dialog.findChild<QWidget*>(help.first);
        QCOMPARE(widget->toolTip(), on ? RVLTooltips::self()->text(help.second) : QString());
        if (on)
            QVERIFY(!widget->toolTip().isEmpty());
    }
    // Goes through every child widget, so with help texts off a tooltip on a control outside the
    // table is found too.
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!on)
            QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
    }

    QWidget* viewport = form.list()->viewport();
    // Sends the tooltip request straight to the viewport, where an item view receives it, so the
    // test need not wait for the mouse to rest.
    const auto hover = [viewport]() {
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(viewport, &event);
    };
    // The entry of the mouse is what makes the list ready to show its text; without this event the
    // first hover would not stand for a fresh entry.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(viewport, &enter);
    hover();
    if (!on) {
        QVERIFY(!QToolTip::isVisible() || QToolTip::text().isEmpty());
        return;
    }
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), RVLTooltips::self()->text(185));
    // A second request without a new entry must take the text away. The hiding may be delayed, so
    // the next line waits for it.
    hover();
    QTRY_VERIFY(!QToolTip::isVisible());
    QApplication::sendEvent(viewport, &enter);
    hover();
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), RVLTooltips::self()->text(185));
    // The tooltip is a window of its own and would otherwise stay on the screen into the next
    // test.
    QToolTip::hideText();
}

void TestFilterDialog::destroyedWithFocusedDate_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("from") << "deCreationDateFrom";
    QTest::newRow("to") << "deCreationDateTo";
    QTest::newRow("deadline") << "deDeadline";
}

void TestFilterDialog::destroyedWithFocusedDate()
{
    // The field loses its focus from inside the dialog's destruction: no
    // slot of the dialog may run then (a build with the undefined-behaviour
    // checks reports one), and no warning comes.
    QFETCH(QString, field);
    RVLModalAnswerer::instance()->clearShown();
    // On the heap, so that the test can destroy the dialog at a chosen moment, with the focus
    // still in the field.
    auto* dialog = new RVLFilterDialog(mainWindow->project(), 2, mainWindow);
    showDialog(*dialog);
    auto* date = dialog->findChild<QLineEdit*>(field);
    // Enabled directly, without its filter: a disabled field cannot take the focus.
    date->setEnabled(true);
    date->setFocus();
    QTRY_VERIFY(date->hasFocus());
    // The year is unfinished, so a check of the text during destruction would have a reason to
    // warn.
    QTest::keyClicks(date, "05.03.20");
    delete dialog;
    // Lets calls queued during the destruction run, so that a late warning would still be counted.
    QTest::qWait(20);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
}

// The moc include after this line is needed because a class with Q_OBJECT is defined in a source
// file here; without it the build lacks the meta-object code through which the test slots are
// found.
RVL_TEST_MAIN(TestFilterDialog)
#include "tst_filterdialog.moc"
