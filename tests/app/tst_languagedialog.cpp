/*
 * Checks RVLLanguageDialog against the Language and Country values in QSettings, from ticking a
 * button for a stored pair to restarting the program. Tests store a pair with storePair(), open
 * the dialog, click, and read the settings back. Answers to message boxes are queued beforehand,
 * because the click on OK returns only after the boxes have closed. Several tests swap the
 * function behind restartFunction() for one that sets a flag; restartNowAfterSaveAs() keeps the
 * real one and runs an event loop to receive its exit code. Tests with a main window also set the
 * globals mainWindow and modifiedProject, and clear mainWindow again at their end.
 */
#include "RVLTestSupport.h"

#include "RVLProjectFixture.h"
#include "app/RVLGlobals.h"
#include "app/RVLLanguageDialog.h"
#include "app/RVLMainWindow.h"
#include "project/RVLProject.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>

#include <memory>

// The language choice: which button a stored pair ticks, what OK and Cancel
// store, and when a restart is asked for.
class TestLanguageDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void form();
    void ticked_data();
    void ticked();
    void nothingStoredTicksLanguageInForce_data();
    void nothingStoredTicksLanguageInForce();
    void okUnchanged_data();
    void okUnchanged();
    void changeRestartLater();
    void cancelWritesNothing();
    void restartNowCancelled();
    void restartNowAfterSaveAs();
    void completerListsStayWithLanguageInForce_data();
    void completerListsStayWithLanguageInForce();
    void menuEntry();
    void screenshot();
};

namespace {

// In the order they stand in the dialog from left to right; form() also uses this as the expected
// tab order.
const char* const buttonNames[] = {"radioButtonLangGerman", "radioButtonLangSpanish", "radioButtonLangEnglish",
                                   "radioButtonLangEnglishUS"};

QRadioButton* button(QDialog& dialog, const char* name)
{
    return dialog.findChild<QRadioButton*>(name);
}

// Returns an empty string when nothing is ticked and joins several names with "+", so two buttons
// ticked at once show up in a comparison instead of hiding behind the first.
QString tickedButton(QDialog& dialog)
{
    QString ticked;
    for (const char* name : buttonNames) {
        if (button(dialog, name)->isChecked())
            ticked += (ticked.isEmpty() ? "" : "+") + QString(name);
    }
    return ticked;
}

// An invalid QVariant leaves its key unwritten, which is how a row says that nothing is stored.
// Keys already present are not removed, so a test that stores a second pair has to clear the
// settings first.
void storePair(const QVariant& language, const QVariant& country)
{
    QSettings settings;
    if (language.isValid())
        settings.setValue("Language", language);
    if (country.isValid())
        settings.setValue("Country", country);
}

} // namespace

void TestLanguageDialog::init()
{
    // A pair stored by an earlier test would decide which button the next dialog ticks.
    QSettings().clear();
    RVLModalAnswerer::instance()->clearShown();
}

void TestLanguageDialog::cleanup()
{
    // Answers that a failed test did not use up must not reach the boxes of the next one.
    RVLModalAnswerer::instance()->clearAnswers();
}

void TestLanguageDialog::form()
{
    RVLLanguageDialog dialog;
    QCOMPARE(dialog.objectName(), QString("RVLLanguageDialogClass"));
    QCOMPARE(dialog.size(), QSize(500, 175));
    QCOMPARE(dialog.windowTitle(), QString("Sprachauswahl"));
    // Stays null until the caller sets it; the menu entry hands over the window's project, as
    // menuEntry() checks.
    QVERIFY(!dialog.project);
    // The exit code with which the event loop ends for a restart; restartNowAfterSaveAs() receives
    // it from exec().
    QCOMPARE(int(RVLLanguageDialog::RESTART_CODE), 1000);
    // Masks out four flags and expects only two of them, so the minimise, maximise and context
    // help buttons have to be absent.
    QCOMPARE(dialog.windowFlags() & (Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint
                                     | Qt::WindowContextHelpButtonHint),
             Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* group = dialog.findChild<QGroupBox*>("groupBox");
    QCOMPARE(group->geometry(), QRect(10, 10, 471, 91));
    QCOMPARE(group->title(), QString("Sprache wählen"));
    const QList<QPair<const char*, QRect>> places{{"radioButtonLangGerman", QRect(20, 30, 91, 19)},
                                                  {"radioButtonLangSpanish", QRect(120, 30, 101, 19)},
                                                  {"radioButtonLangEnglish", QRect(230, 30, 101, 19)},
                                                  {"radioButtonLangEnglishUS", QRect(340, 30, 121, 19)}};
    const QStringList texts{"Deutsch", "Spanisch", "Englisch", "Englisch USA"};
    for (int i = 0; i < places.size(); ++i) {
        QRadioButton* radio = button(dialog, places.at(i).first);
        // Radio buttons exclude each other only among siblings, so all four need the same parent.
        QCOMPARE(radio->parentWidget(), group);
        QCOMPARE(radio->geometry(), places.at(i).second);
        QCOMPARE(radio->text(), texts.at(i));
    }
    // The label ends at 60 + 30 = 90, within the group's height of 91, and at 10 + 451 = 461 of
    // its width of 471.
    auto* label = dialog.findChild<QLabel*>("label");
    // Two lines where the sentence is wider than the group, still inside it.
    QCOMPARE(label->geometry(), QRect(10, 60, 451, 30));
    QVERIFY(label->wordWrap());
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    QCOMPARE(dialog.findChild<QWidget*>("horizontalLayoutWidget")->geometry(), QRect(10, 120, 471, 41));
    auto* ok = dialog.findChild<QPushButton*>("pbOk");
    auto* cancel = dialog.findChild<QPushButton*>("pbCancel");
    QCOMPARE(ok->text(), QString("OK"));
    QCOMPARE(cancel->text(), QString("Abbrechen"));
    // Buttons in a dialog are autoDefault unless told otherwise, and such a button takes the Enter
    // key while it has the focus. Abbrechen is first in the tab order, so with the flag set Enter
    // would cancel.
    QVERIFY(!cancel->autoDefault());
    QVERIFY(!ok->icon().isNull());
    QVERIFY(!cancel->icon().isNull());

    // Tab order: Abbrechen, OK, then the four languages from the left.
    QList<QWidget*> chain{cancel, ok};
    for (const char* name : buttonNames)
        chain.append(button(dialog, name));
    // The focus chain also holds widgets that Tab passes over, such as labels, so those are
    // skipped until the next one Tab would stop at. Six widgets give five steps; the way back from
    // the last to the first is not compared.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QWidget* next = chain.at(i)->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        QCOMPARE(next->objectName(), chain.at(i + 1)->objectName());
    }
}

// The numbers are language and country as the row names give them. German and Spanish are ticked
// whatever the country, while English is decided by it: 224 ticks one button, 225 the other, and
// 13 none. A language without a button ticks nothing.
void TestLanguageDialog::ticked_data()
{
    QTest::addColumn<QVariant>("language");
    QTest::addColumn<QVariant>("country");
    QTest::addColumn<QString>("ticked");

    QTest::newRow("German, Germany") << QVariant(42) << QVariant(82) << "radioButtonLangGerman";
    QTest::newRow("German, Austria") << QVariant(42) << QVariant(14) << "radioButtonLangGerman";
    QTest::newRow("Spanish, Spain") << QVariant(111) << QVariant(197) << "radioButtonLangSpanish";
    QTest::newRow("Spanish, Mexico") << QVariant(111) << QVariant(139) << "radioButtonLangSpanish";
    QTest::newRow("English, UK") << QVariant(31) << QVariant(224) << "radioButtonLangEnglish";
    QTest::newRow("English, US") << QVariant(31) << QVariant(225) << "radioButtonLangEnglishUS";
    QTest::newRow("English, Australia") << QVariant(31) << QVariant(13) << "";
    QTest::newRow("French") << QVariant(37) << QVariant(74) << "";
}

void TestLanguageDialog::ticked()
{
    QFETCH(QVariant, language);
    QFETCH(QVariant, country);
    QFETCH(QString, ticked);

    // A dialog that showed another choice before the load must not keep it.
    storePair(31, 225);
    RVLLanguageDialog dialog;
    QCOMPARE(tickedButton(dialog), QString("radioButtonLangEnglishUS"));
    // Removes the pair 31/225 first, since storePair() only adds or overwrites.
    QSettings().clear();
    storePair(language, country);
    dialog.show();
    dialog.reject(); // loads again
    // The rows that expect no button are the hard ones here: Qt refuses to untick the checked
    // button of an exclusive set, so merely setting it to false would leave English USA ticked.
    QCOMPARE(tickedButton(dialog), ticked);
    // The same pair seen by a new dialog, so that loading on construction and loading after
    // reject() are held to the same result.
    RVLLanguageDialog fresh;
    QCOMPARE(tickedButton(fresh), ticked);
}

// Expected buttons for an empty store, where the default QLocale takes the place of the stored
// pair. French has no button, so nothing is ticked.
void TestLanguageDialog::nothingStoredTicksLanguageInForce_data()
{
    QTest::addColumn<QLocale>("inForce");
    QTest::addColumn<QString>("ticked");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "radioButtonLangGerman";
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain) << "radioButtonLangSpanish";
    QTest::newRow("English, US") << QLocale(QLocale::English, QLocale::UnitedStates) << "radioButtonLangEnglishUS";
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "";
}

void TestLanguageDialog::nothingStoredTicksLanguageInForce()
{
    // The first run: no choice stored yet, the program speaks the language
    // start-up chose.
    QFETCH(QLocale, inForce);
    QFETCH(QString, ticked);
    QSettings().clear();
    QLocale::setDefault(inForce);
    RVLLanguageDialog dialog;
    const QString shown = tickedButton(dialog);
    // Put back before the comparison, because a failing QCOMPARE leaves the function and later
    // tests would run in the wrong language.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(shown, ticked);
}

void TestLanguageDialog::okUnchanged_data()
{
    QTest::addColumn<QVariant>("language");
    QTest::addColumn<QVariant>("country");
    QTest::addColumn<QVariant>("storedLanguage");
    QTest::addColumn<QVariant>("storedCountry");

    // The ticked button's own pair is written, which for German in Austria
    // is German/Germany; an unchanged choice asks nothing.
    QTest::newRow("German, Germany") << QVariant(42) << QVariant(82) << QVariant(42) << QVariant(82);
    QTest::newRow("English US") << QVariant(31) << QVariant(225) << QVariant(31) << QVariant(225);
    // Nothing stored: the language in force (German here) is ticked, and OK
    // stores it without asking for a restart.
    QTest::newRow("no pair") << QVariant() << QVariant() << QVariant(42) << QVariant(82);
    // No button is ticked for this pair, so OK has no choice to write and must leave the stored
    // values as they are.
    QTest::newRow("English, Australia") << QVariant(31) << QVariant(13) << QVariant(31) << QVariant(13);
}

void TestLanguageDialog::okUnchanged()
{
    QFETCH(QVariant, language);
    QFETCH(QVariant, country);
    QFETCH(QVariant, storedLanguage);
    QFETCH(QVariant, storedCountry);

    storePair(language, country);
    bool restarted = false;
    const auto original = RVLLanguageDialog::restartFunction();
    RVLLanguageDialog::restartFunction() = [&restarted] { restarted = true; };
    {
        RVLLanguageDialog dialog;
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>("pbOk"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    RVLLanguageDialog::restartFunction() = original;
    QVERIFY(!restarted);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QSettings settings;
    QCOMPARE(settings.value("Language"), storedLanguage);
    QCOMPARE(settings.value("Country"), storedCountry);
    // The file name to reopen belongs to a restart, so it must not appear when none takes place.
    QVERIFY(!settings.contains("File/ReopenFilename"));
}

void TestLanguageDialog::changeRestartLater()
{
    // English with country 13 ticks no button, so the change is from nothing ticked to Spanish,
    // and it must still count as a change.
    storePair(31, 13);
    bool restarted = false;
    const auto original = RVLLanguageDialog::restartFunction();
    RVLLanguageDialog::restartFunction() = [&restarted] { restarted = true; };
    // The box is answered by the text on its button, so this string has to match the dialog's
    // wording exactly.
    RVLModalAnswerer::instance()->answer("Später neu starten");
    {
        RVLLanguageDialog dialog;
        dialog.show();
        QTest::mouseClick(button(dialog, "radioButtonLangSpanish"), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>("pbOk"), Qt::LeftButton);
    }
    RVLLanguageDialog::restartFunction() = original;

    QVERIFY(!restarted);
    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().icon, QMessageBox::Question);
    QCOMPARE(shown.first().title, QString("Sprache wurde geändert"));
    QCOMPARE(shown.first().text, QString("Soll das Programm jetzt neu gestartet werden?"));
    QSettings settings;
    // The choice is stored although the restart was put off, so the next start will find it.
    QCOMPARE(settings.value("Language").toInt(), 111);
    QCOMPARE(settings.value("Country").toInt(), 197);
    QVERIFY(!settings.contains("File/ReopenFilename"));
}

void TestLanguageDialog::cancelWritesNothing()
{
    // Country 14 ticks the German button but is not the 82 of the pair for Germany. If Cancel
    // rewrote the ticked button's pair, the country check at the end would notice it.
    storePair(42, 14);
    {
        RVLLanguageDialog dialog;
        dialog.show();
        QTest::mouseClick(button(dialog, "radioButtonLangEnglish"), Qt::LeftButton);
        QCOMPARE(tickedButton(dialog), QString("radioButtonLangEnglish"));
        QTest::mouseClick(dialog.findChild<QPushButton*>("pbCancel"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // The stored choice shows again.
        QCOMPARE(tickedButton(dialog), QString("radioButtonLangGerman"));
    }
    QSettings settings;
    QCOMPARE(settings.value("Language").toInt(), 42);
    QCOMPARE(settings.value("Country").toInt(), 14);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
}

namespace {

// A window with a changed project that was never saved, as the language
// dialog finds it in the program.
std::unique_ptr<RVLMainWindow> windowWithChangedProject()
{
    auto window = std::make_unique<RVLMainWindow>();
    mainWindow = window.get();
    window->init();
    // Shown, so that closing the language dialog does not close the last
    // window of the program.
    window->show();
    // Stands for unsaved edits without making any, and is set last so that the set-up before it
    // cannot reset it. It is what brings up the save question on a restart.
    modifiedProject = true;
    return window;
}

// Ticks Spanish and clicks OK; the answers given before decide the rest.
void chooseSpanish(RVLLanguageDialog& dialog)
{
    dialog.show();
    QTest::mouseClick(button(dialog, "radioButtonLangSpanish"), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>("pbOk"), Qt::LeftButton);
}

// Spanish chosen in the language dialog over the window, as its menu entry
// opens it; true when the dialog restarted the program, which is recorded
// instead of done.
bool chooseSpanishOver(RVLMainWindow* window)
{
    bool restarted = false;
    const auto original = RVLLanguageDialog::restartFunction();
    RVLLanguageDialog::restartFunction() = [&restarted] { restarted = true; };
    {
        RVLLanguageDialog dialog(window);
        // Set by hand because constructing the dialog does not go through the menu action, which
        // otherwise does this.
        dialog.project = window->project();
        chooseSpanish(dialog);
    }
    RVLLanguageDialog::restartFunction() = original;
    return restarted;
}

} // namespace

void TestLanguageDialog::restartNowCancelled()
{
    storePair(42, 82);
    auto window = windowWithChangedProject();
    // Answers are used in the order they are queued: the restart question comes first, then the
    // question about the changed project.
    RVLModalAnswerer::instance()->answer("Jetzt neu starten");
    RVLModalAnswerer::instance()->answer(QMessageBox::Cancel); // the save question
    const bool restarted = chooseSpanishOver(window.get());

    // Shows that both questions were really asked. Without this, a dialog that skipped the save
    // question would look the same as one that was cancelled.
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(RVLModalAnswerer::instance()->shown().last().title, QString("Projekt geändert"));
    QVERIFY(!restarted);
    // Cancelling the save question stops the restart before anything is closed: the project is
    // still open and still counts as changed.
    QVERIFY(window->project()->validProject());
    QVERIFY(modifiedProject);
    QSettings settings;
    // The choice is stored; the restart is left for later.
    QCOMPARE(settings.value("Language").toInt(), 111);
    QVERIFY(!settings.contains("File/ReopenFilename"));
    // Cleared before closing so that there are no unsaved changes left to ask about; no answer is
    // queued for such a question.
    modifiedProject = false;
    window->project()->closeProject();
    mainWindow = nullptr;
}

void TestLanguageDialog::restartNowAfterSaveAs()
{
    storePair(42, 82);
    auto window = windowWithChangedProject();
    // Given without a suffix; the program appends .rvp, and the checks below look for the
    // completed name.
    const QString path = RVLTest::newTempDir() + "/gespeichert";
    RVLLanguageDialog dialog(window.get());
    dialog.project = window->project();
    RVLModalAnswerer::instance()->answer("Jetzt neu starten");
    RVLModalAnswerer::instance()->answer(QMessageBox::Save);
    RVLModalAnswerer::instance()->answer([path](QWidget* widget) {
        auto* files = qobject_cast<QFileDialog*>(widget);
        QVERIFY(files);
        // This line edit exists in Qt's own file dialog, not in a native one, so the answer
        // depends on the Qt version being shown.
        files->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        // accept() is protected in QFileDialog, but as a slot it can be called by name through the
        // meta-object system.
        QMetaObject::invokeMethod(files, "accept");
    });
    // The dialog ends the program's own event loop.
    QTimer::singleShot(0, &dialog, [&dialog] { chooseSpanish(dialog); });
    // A restart that never comes must not hang the test.
    QTimer::singleShot(30000, &dialog, [] { QCoreApplication::exit(-1); });
    const int loopResult = QCoreApplication::exec();

    QCOMPARE(loopResult, 1000);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    // Unlike in the cancelled case, the project is closed on the way out, after it was saved.
    QVERIFY(!window->project()->validProject());
    QVERIFY(QFileInfo::exists(path + ".rvp"));
    // The name the project got on its way out, not the empty one it had.
    QCOMPARE(QSettings().value("File/ReopenFilename").toString(), path + ".rvp");
    mainWindow = nullptr;
}

// The two moments at which the lists can be seeded after the language was changed but before the
// program runs in it.
void TestLanguageDialog::completerListsStayWithLanguageInForce_data()
{
    QTest::addColumn<bool>("restartNow");
    QTest::newRow("restart later, then a new project") << false;
    QTest::newRow("restart now, saved on the way out") << true;
}

void TestLanguageDialog::completerListsStayWithLanguageInForce()
{
    // The program runs in German and names its fields in German until the
    // restart: the lists that the project's model set-up seeds, at a new
    // project or at the save on the way out, stay German's.
    QFETCH(bool, restartNow);
    storePair(42, 82);
    auto window = windowWithChangedProject();
    // The restart path needs three answers, to the restart question, the save question and the
    // file dialog; the other path needs only the first.
    if (restartNow) {
        RVLModalAnswerer::instance()->answer("Jetzt neu starten");
        RVLModalAnswerer::instance()->answer(QMessageBox::Save);
        RVLModalAnswerer::instance()->answerFileDialog(RVLTest::newTempDir() + "/gespeichert");
    } else {
        RVLModalAnswerer::instance()->answer("Später neu starten");
    }
    // Checks the path as well: the recorded restart must happen in exactly the row that asks for
    // it.
    QCOMPARE(chooseSpanishOver(window.get()), restartNow);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    if (!restartNow) {
        // Lets the new project be created without a save question; its model set-up then seeds the
        // lists.
        modifiedProject = false;
        QVERIFY(window->createProject());
    }

    QSettings settings;
    QCOMPARE(settings.value("Language").toInt(), 111);
    // Language is already 111 at this point, yet the only group is Completer_42. Comparing the
    // whole filtered list also rules out a Completer_111 created alongside it.
    QCOMPARE(settings.childGroups().filter(QRegularExpression("^Completer_")), QStringList{"Completer_42"});
    // The German field name is part of the key, so this shows that the group was really filled,
    // and with German names.
    QCOMPARE(settings.value("Completer_42/Mängel/Raumname/Enabled").toString(), QString("true"));
    modifiedProject = false;
    window->project()->closeProject();
    mainWindow = nullptr;
}

void TestLanguageDialog::menuEntry()
{
    auto window = windowWithChangedProject();
    // This test is only about opening the dialog, so the project should not count as changed.
    modifiedProject = false;
    QAction* entry = window->findChild<QAction*>("actionSettingsLanguage");
    QVERIFY(entry->isEnabled());
    // Capturing window by reference works because the answer runs inside entry->trigger(), while
    // the variable is still alive.
    RVLModalAnswerer::instance()->answer([&window](QWidget* widget) {
        auto* dialog = qobject_cast<RVLLanguageDialog*>(widget);
        QVERIFY(dialog);
        QCOMPARE(dialog->parentWidget(), static_cast<QWidget*>(window.get()));
        QCOMPARE(dialog->project, window->project());
        // Leaves through Cancel, so nothing is stored and the trigger can return.
        dialog->findChild<QPushButton*>("pbCancel")->click();
    });
    entry->trigger();
    // The checks inside the answer count only if it ran. An entry that opened nothing would leave
    // it pending and fail here.
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    window->project()->closeProject();
    mainWindow = nullptr;
}

void TestLanguageDialog::screenshot()
{
    // Runs only when a target directory is given, and is otherwise reported as skipped rather than
    // passed.
    const QString target = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    if (target.isEmpty())
        QSKIP("set RVL_SCREENSHOT_DIR to keep a picture of the dialog");
    // English, UK, so the picture shows a ticked button that does not depend on the default
    // language.
    storePair(31, 224);
    RVLLanguageDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.grab().save(target + "/languagedialog.png"));
}

RVL_TEST_MAIN(TestLanguageDialog)
#include "tst_languagedialog.moc"
