/*
 * Runs the start-up object through whole starts and compares what it leaves behind: settings,
 * translators, spell checker, main window, boxes and exit codes. Most tests write settings, queue
 * answers for the expected boxes, call start(), check, and call finish(). Cases that need a fresh
 * process, another environment or restricted file rights launch this executable again with
 * --child, and childMain() reports back through its exit code or standard output. The tests share
 * one application object, one settings store, the box answerer and the globals spellChecker and
 * mainWindow, so init() and cleanup() bring these back to a known state around each run.
 */
#include "RVLTestSupport.h"
#include "RVLProjectFixture.h"

#include "app/MyProxyStyle.h"
#include "app/RVLApplication.h"
#include "app/RVLGlobals.h"
#include "app/RVLLanguageDialog.h"
#include "app/RVLMainWindow.h"
#include "app/RVLStartup.h"
#include "app/RVLUpdateDialog.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "textaids/RVLSpellChecker.h"

#include <QCheckBox>
#include <QFileOpenEvent>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTextStream>

#include <unistd.h>

#include <cstdio>

// The program's start-up as main runs it, with this test's own application
// object and the box answerer standing in for the user.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // the two names must change together.
    void sequence_data();
    void sequence();
    void cLocaleStartsInGerman();
    void overwritesDialogPlaceAndFilterHint();
    void applicationPathFileLocation();
    void applicationPathFile_data();
    void applicationPathFile();
    void applicationPathFileUnreadable();
    void dataImportHint();
    void silentUpdateCheck();
    void noSqliteDriver();
    void storedCompanyFormat();
    void restart_data();
    void restart();
    void restartFails();
    void fileOpenEvent();
    void proxyStyle();
};

namespace {

// The cast is unchecked. It holds because the main macro at the end of the file is given
// RVLApplication as the application type.
RVLApplication* application()
{
    return static_cast<RVLApplication*>(QCoreApplication::instance());
}

// Body of a process started with --child. The switch itself is not in the list: value(0) is the
// case name and the case's own arguments follow. A missing argument reads as an empty string, so a
// call without a case name falls through to 99.
int childMain(const QStringList& arguments)
{
    const QString what = arguments.value(0);
    if (what == "nosqlite") {
        // A plug-in folder without database drivers, before anything asked
        // for one.
        QCoreApplication::setLibraryPaths({RVLTest::newTempDir()});
        // 77 tells the parent that the driver is present even without plug-ins, so the case can't
        // be tried; noSqliteDriver() turns it into a skip.
        if (QSqlDatabase::drivers().contains("QSQLITE"))
            return 77;
        // Keeps the data import hint away, so that the critical box is the one box counted below.
        QSettings().setValue("Messages/dontShowDataImportHelpMsg", true);
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        RVLStartup startup(*application(), {"ravelund"});
        const bool started = startup.start();
        const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
        if (started || shown.size() != 1 || shown.first().icon != QMessageBox::Critical
            || shown.first().text != "Ihre QT-Installation unterstützt SQLITE nicht. Bitte kontaktieren Sie den "
                                     "Softwarehersteller."
            || startup.window())
            return 1;
        // Reached when the failed start showed the one expected box and made no window. The parent
        // compares this code with FailureExitCode.
        return startup.exitCode();
    }
    // Takes the parent's configuration folder as second argument and prints the same company
    // twice: first as the defect list shows it, then as it is formatted for printing. Exit codes 2
    // and 3 tell a failed start from failed model edits.
    if (what == "companyformat") {
        // The settings the first run left, read by a run started anew.
        qputenv("XDG_CONFIG_HOME", arguments.value(1).toLocal8Bit());
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok); // a missing dictionary, if any
        RVLStartup startup(*application(), {"ravelund"});
        if (!startup.start())
            return 2;
        RVLProject* project = startup.window()->project();
        RVLSqlTableModel* companies = project->modelCompany();
        const int company = project->appendCompany("Maler");
        companies->setData(company, "lastname", "Zeller");
        companies->setData(company, "company", "Farbe & Co");
        const int companyId = companies->data(company, "id", Qt::EditRole).toInt();
        RVLSqlTableModel* defects = project->modelDefect();
        const int defect = project->appendDefect();
        // The company is submitted before the defect refers to it. If submitting fails, the ||
        // stops there and the defect is left without the id.
        if (!companies->submitAll(true) || !defects->setData(defect, "company_id", companyId))
            return 3;
        // The same three values as the row above, so both output lines describe one company and
        // differ in layout alone.
        const QMap<QString, QString> fields{{"type", "Maler"}, {"lastname", "Zeller"}, {"company", "Farbe & Co"}};
        QTextStream(stdout) << defects->data(defect, "company_id", Qt::DisplayRole).toString() << "\n"
                            << RVLShared::getCompanyPrintFormat(fields, false) << "\n";
        modifiedProject = false;
        startup.finish(0);
        return 0;
    }
    if (what == "clocale") {
        // No language chosen yet, on a machine in the C locale.
        QSettings().clear();
        // clear() has just removed this flag along with the rest, so it has to be set again or the
        // hint box would appear and spoil the count of 0 boxes.
        QSettings().setValue("Messages/dontShowDataImportHelpMsg", true);
        RVLStartup startup(*application(), {"ravelund"});
        const bool started = startup.start();
        // The first project seeded the completer lists of the language the
        // program runs in.
        const QStringList lists = QSettings().childGroups().filter(QRegularExpression("^Completer_"));
        // The parent compares this line as a whole, so wording and order must match
        // cLocaleStartsInGerman(). The casts to int are needed because %d takes an int, and
        // neither the language enum nor a list size is sure to be passed as one.
        std::printf("STARTED %d LANGUAGE %d CHECKER %d MISSING '%s' BOXES %d LISTS %s\n", started,
                    int(QLocale().language()), spellChecker != nullptr, qPrintable(startup.missingDictionaryFile()),
                    int(RVLModalAnswerer::instance()->shown().size()), qPrintable(lists.join(',')));
        startup.finish(0);
        return 0;
    }
    // 10 means the file was written, 0 that it was left alone. The codes differ from 99, so an
    // unknown case name can't pass for either result.
    if (what == "pathfile")
        return RVLStartup::updateApplicationPathFile(arguments.value(1), arguments.value(2)) ? 10 : 0;
    return 99;
}

// A file that can't be opened gives a marker text instead of an empty array, so a comparison can
// tell it from an existing file without content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

} // namespace

// Qt Test calls this before each data row, not just once per slot. The hint flag goes in after
// clear(), and dataImportHint() takes it out again for itself.
void TestStartup::init()
{
    QSettings().clear();
    QSettings().setValue("Messages/dontShowDataImportHelpMsg", true);
    RVLModalAnswerer::instance()->clearShown();
}

// Also runs after a failed row. QVERIFY and QCOMPARE leave the test function at once, so answers
// still queued, a live checker or a changed locale would otherwise leak into the next test.
void TestStartup::cleanup()
{
    RVLModalAnswerer::instance()->clearAnswers();
    // The spell checker lives until the process ends in the program; each
    // start here makes a new one.
    delete spellChecker;
    // The null matters as much as the delete: the French row of sequence() checks that a start
    // without a dictionary leaves this pointer null.
    spellChecker = nullptr;
    // The default locale belongs to the process, and a start sets it to the stored language, so
    // the last row's language would stay in force.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// The numbers are stored as the Language and Country settings, and sequence() casts the first to
// QLocale::Language. An empty dictionary name marks a language without spell checking and switches
// sequence() to its other branch.
void TestStartup::sequence_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("country");
    QTest::addColumn<QString>("qtFile");
    QTest::addColumn<QString>("rvlFile");
    QTest::addColumn<QString>("cancel"); // the toolkit's own button text
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<QString>("userDictionary");

    QTest::newRow("German") << 42 << 82 << "qt_de_DE" << "rvl_de_DE" << "Abbrechen" << "jrn_DE"
                            << "rvl_userDict_DE.txt";
    QTest::newRow("English UK") << 31 << 224 << "qt_en_GB" << "rvl_en" << "Cancel" << "jrn_EN"
                                << "rvl_userDict_EN.txt";
    QTest::newRow("English US") << 31 << 225 << "qt_en_US" << "rvl_usa" << "Cancel" << "jrn_USA"
                                << "rvl_userDict_USA.txt";
    // Australia has a catalogue of its own but shares the dictionary and the user's word file with
    // the UK row, so catalogue and dictionary must be looked up separately.
    QTest::newRow("English Australia") << 31 << 13 << "qt_en_AU" << "rvl_en_AU" << "Cancel" << "jrn_EN"
                                       << "rvl_userDict_EN.txt";
    QTest::newRow("Spanish") << 111 << 197 << "qt_es_ES" << "rvl_es_ES" << "Cancelar" << "jrn_ES"
                             << "rvl_userDict_ES.txt";
    // Translated but without a dictionary: the start must succeed all the same, after one warning
    // box.
    QTest::newRow("French") << 37 << 74 << "qt_fr_FR" << "rvl_fr_FR" << "Annuler" << "" << "";
}

void TestStartup::sequence()
{
    QFETCH(int, language);
    QFETCH(int, country);
    QFETCH(QString, qtFile);
    QFETCH(QString, rvlFile);
    QFETCH(QString, cancel);
    QFETCH(QString, dictionary);
    QFETCH(QString, userDictionary);

    QSettings().setValue("Language", language);
    QSettings().setValue("Country", country);
    const bool withChecker = !dictionary.isEmpty();
    // The warning comes up inside start(), so its answer has to be queued beforehand. Rows with a
    // dictionary queue nothing, as no box is expected there.
    if (!withChecker)
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);

    {
        // The inner block ends the start-up object's life before the last checks, which look at
        // what remains once it is gone.
        RVLStartup startup(*application(), {"ravelund"});
        QVERIFY(startup.start());
        // A count of 0 proves that the queued answer was used, so the warning really came up
        // during start().
        QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);

        QCOMPARE(QLocale().language(), QLocale::Language(language));
        const RVLStartup::TranslationFiles files = RVLStartup::translationFiles(QLocale());
        QCOMPARE(files.qt, qtFile);
        // mid(3) cuts off "qt_": "qt_de_DE" leaves "de_DE", which gives "qtBase_de_DE".
        QCOMPARE(files.qtBase, "qtBase_" + qtFile.mid(3));
        QCOMPARE(files.rvl, rvlFile);
        // Qt's catalogue of the language is found by shortening the name
        // ("qt_de_DE" -> qt_de.qm) and is in use.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);

        QCOMPARE(RVLStartup::dictionaryFor(language, country).name, dictionary);
        QCOMPARE(RVLStartup::dictionaryFor(language, country).userDictionary, userDictionary);
        if (withChecker) {
            QVERIFY(spellChecker);
            QVERIFY(spellChecker->active());
            QVERIFY(startup.missingDictionaryFile().isEmpty());
            QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
            // The user's words go to the dictionary of the language.
            spellChecker->add2UserDictionary("Qwertzuiopü");
            const QString userFile
                = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/" + userDictionary;
            QVERIFY2(readAll(userFile).contains("Qwertzuiopü"), qPrintable(userFile));
        } else {
            QVERIFY(!spellChecker);
            // With an empty dictionary name the expected path is the executable's folder plus the
            // suffix: a program in /x/bin gives /x/bin.DIC. The same path must appear in the
            // warning text.
            const QString expected = QCoreApplication::applicationDirPath() + ".DIC";
            QCOMPARE(startup.missingDictionaryFile(), expected);
            const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().icon, QMessageBox::Warning);
            QCOMPARE(shown.first().title, QString("Fehler"));
            QCOMPARE(shown.first().text, "Wörterbuch-Datei " + expected + " existiert nicht.");
        }
        QVERIFY(startup.window());
        QCOMPARE(mainWindow, startup.window());
        QVERIFY(startup.window()->isVisible());
        startup.finish(0);
    }
    QVERIFY(!mainWindow);
    // The translators go with start-up's object.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
}

void TestStartup::cLocaleStartsInGerman()
{
    // Needs a process of its own because the system locale comes from the environment a process
    // starts with; this one already runs with its own.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LANG and the others are removed so that LC_ALL, put back as C below, is the one setting left
    // to decide the locale.
    for (const QString& name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"})
        environment.remove(name);
    environment.insert("LC_ALL", "C");
    child.setProcessEnvironment(environment);
    child.start(RVLTest::selfPath(), {"--child", "clocale"});
    QVERIFY(child.waitForFinished(60000));
    // arg() fills both %1 with the same number, so the language in force and the language of the
    // seeded completer list must agree. A list for a second language would lengthen the LISTS part
    // and fail the comparison.
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(),
             QString("STARTED 1 LANGUAGE %1 CHECKER 1 MISSING '' BOXES 0 LISTS Completer_%1")
                 .arg(int(QLocale::German)));
}

// Start-up treats stored values in two ways. The dialog place and the filter hint are set anew
// whatever was stored (17 becomes 200, 900 becomes 0, false becomes true), while the switched-off
// spell checker stays off.
void TestStartup::overwritesDialogPlaceAndFilterHint()
{
    QSettings settings;
    settings.setValue("Language", 42);
    settings.setValue("Country", 82);
    settings.setValue("SpellCheckerDialogX", 17);
    settings.setValue("SpellCheckerDialogY", 900);
    settings.setValue("Messages/showFilterUncheckMsgOnce", false);
    settings.setValue("SpellCheckerActive", false);
    settings.sync();

    RVLStartup startup(*application(), {"ravelund"});
    QVERIFY(startup.start());
    QSettings after;
    QCOMPARE(after.value("SpellCheckerDialogX").toInt(), 200);
    QCOMPARE(after.value("SpellCheckerDialogY").toInt(), 0);
    QCOMPARE(after.value("Messages/showFilterUncheckMsgOnce").toBool(), true);
    QVERIFY(spellChecker);
    // The checker exists but is inactive: the setting decides whether it works, not whether it is
    // made. Without a dictionary, as in the French row, there is no object at all.
    QVERIFY(!spellChecker->active());
    // The site journal finds this executable.
    QCOMPARE(readAll(RVLStartup::applicationPathFile()),
             QCoreApplication::applicationFilePath().toUtf8() + "\n");
    startup.finish(0);
}

// Walks through three environments: both variables set, HOME missing, both missing.
// XDG_CONFIG_HOME alone is enough for the path; with neither, the path must be empty.
void TestStartup::applicationPathFileLocation()
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    QCOMPARE(RVLStartup::applicationPathFile(),
             QString::fromLocal8Bit(config) + "/Tessarin - Software/RVLAppPathPellora.txt");
    qunsetenv("HOME");
    QCOMPARE(RVLStartup::applicationPathFile(),
             QString::fromLocal8Bit(config) + "/Tessarin - Software/RVLAppPathPellora.txt");
    qunsetenv("XDG_CONFIG_HOME");
    // Never the root of the file system.
    const QString withoutHome = RVLStartup::applicationPathFile();
    // Both variables are put back before the remaining checks, because a failing check returns at
    // once and would leave the later tests without them.
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", config);
    QVERIFY(withoutHome.isEmpty());
    // An empty path is refused and reported as not written.
    QVERIFY(!RVLStartup::updateApplicationPathFile(withoutHome, "/usr/bin/ravelund"));
}

void TestStartup::applicationPathFile_data()
{
    QTest::addColumn<QByteArray>("before"); // "-" for no file
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("missing") << QByteArray("-") << true << QByteArray("/opt/Ravelund/bin/ravelund\n");
    // The second line shows that the file was not written again.
    QTest::newRow("same path") << QByteArray("/opt/Ravelund/bin/ravelund\nkept\n") << false
                               << QByteArray("/opt/Ravelund/bin/ravelund\nkept\n");
    // Here the first line differs, so the whole file is replaced and the line "old" goes with it.
    // In the row above the first line matches, and what follows it is left untouched.
    QTest::newRow("other path") << QByteArray("/home/a/old/ravelund\nold\n") << true
                                << QByteArray("/opt/Ravelund/bin/ravelund\n");
    QTest::newRow("empty") << QByteArray("") << true << QByteArray("/opt/Ravelund/bin/ravelund\n");
}

void TestStartup::applicationPathFile()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, written);
    QFETCH(QByteArray, after);

    // The folder "new folder" does not exist yet. In the "missing" row the update has to create it
    // along with the file.
    const QString path = RVLTest::newTempDir() + "/new folder/RVLAppPathPellora.txt";
    if (before != "-") {
        // QFile does not create folders when it opens a file, so rows with earlier content make
        // the folder here.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The file object lives in this block alone, so its content is flushed and closed before
        // the update reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    QCOMPARE(RVLStartup::updateApplicationPathFile(path, "/opt/Ravelund/bin/ravelund"), written);
    QCOMPARE(readAll(path), after);
}

void TestStartup::applicationPathFileUnreadable()
{
    QString program, reason;
    QStringList prefix;
    // Without a suitable child command this test is skipped. The tests that pass false here can do
    // with an ordinary child and treat a missing command as a failure.
    if (!RVLTest::childCommand(true, &program, &prefix, &reason))
        QSKIP(qPrintable(reason));
    RVLTest::openTempRootToEveryone();
    const QString folder = RVLTest::tempRoot() + "/tmp";
    const QString path = folder + "/unreadable.txt";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("/somewhere/else\n");
    // Closing puts the text on disk before the rights are taken away and the child looks at the
    // file.
    file.close();
    // Writable but not readable for the child: it must not guess and write.
    QFile::setPermissions(path, QFile::WriteOwner | QFile::WriteOther
                                    | (geteuid() == 0 ? QFile::ReadOwner : QFile::Permissions()));

    QProcess child;
    child.start(program, prefix + QStringList{"--child", "pathfile", path, "/opt/ravelund"});
    QVERIFY(child.waitForFinished(30000));
    // 0 is the child's code for "not written"; a rewrite would give 10, and an unknown case name
    // 99.
    QCOMPARE(child.exitCode(), 0);
    // The owner's read right is given back so that readAll() can check the content; otherwise it
    // could return its marker text.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(readAll(path), QByteArray("/somewhere/else\n"));
}

// Three starts in a row on the same settings: closed unticked, closed ticked, and no box at all.
// Each start relies on what the one before it left stored.
void TestStartup::dataImportHint()
{
    QSettings().setValue("Language", 42);
    QSettings().setValue("Country", 82);
    // init() has set this flag for the benefit of the other tests; here the hint is wanted.
    QSettings().remove("Messages/dontShowDataImportHelpMsg");

    // Closed with the box unticked: it comes again at the next start.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    {
        RVLStartup startup(*application(), {"ravelund"});
        QVERIFY(startup.start());
        const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().title, QString("Hilfe zum Datenimport"));
        QCOMPARE(shown.first().icon, QMessageBox::Information);
        QVERIFY(shown.first().text.startsWith("Dieses Programm kann alleine eingesetzt werden (Standalone)"));
        QVERIFY(!QSettings().contains("Messages/dontShowDataImportHelpMsg"));
        startup.finish(0);
    }
    // cleanup() runs only after the whole test, so between starts the checker is removed by hand,
    // before the next start makes a new one.
    delete spellChecker;
    spellChecker = nullptr;

    RVLModalAnswerer::instance()->clearShown();
    // A function as answer gets the open box itself, which is needed to tick the check box; a
    // plain button answer can only close it. A failed check in here leaves just this function, not
    // the test.
    RVLModalAnswerer::instance()->answer([](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box && box->checkBox());
        QCOMPARE(box->checkBox()->text(), QString("Diese Meldung nicht mehr anzeigen"));
        QVERIFY(!box->checkBox()->isChecked());
        // The box belongs to the main window, so the global mainWindow must already be set when
        // the hint appears.
        QCOMPARE(box->parentWidget(), static_cast<QWidget*>(mainWindow));
        box->checkBox()->setChecked(true);
        // Comes last because the click closes the box; the tick has to be in place by then to be
        // stored.
        box->button(QMessageBox::Ok)->click();
    });
    {
        RVLStartup startup(*application(), {"ravelund"});
        QVERIFY(startup.start());
        QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
        QCOMPARE(QSettings().value("Messages/dontShowDataImportHelpMsg").toBool(), true);
        startup.finish(0);
    }
    delete spellChecker;
    spellChecker = nullptr;

    // Ticked once, it stays away (an unexpected box would fail the test).
    RVLModalAnswerer::instance()->clearShown();
    RVLStartup startup(*application(), {"ravelund"});
    QVERIFY(startup.start());
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    startup.finish(0);
}

void TestStartup::silentUpdateCheck()
{
    QSettings().setValue("Language", 42);
    QSettings().setValue("Country", 82);

    RVLStartup startup(*application(), {"ravelund"});
    QVERIFY(startup.start());
    // QPointer turns null when the dialog is deleted. That is how the end of the test can prove
    // that finish() removed it, without touching freed memory.
    QPointer<RVLUpdateDialog> dialog = startup.updateDialog();
    QVERIFY(dialog);
    // A window of its own, which the main window's closing does not take.
    QVERIFY(!dialog->parent());
    // This build names no version file, so the check asks nobody; being
    // silent, it tells nobody either, even once the loop has run: no box, no
    // dialog, and the "do not show again" box stays offered.
    QVERIFY(dialog->findChildren<QNetworkAccessManager*>().isEmpty());
    QTest::qWait(200);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QVERIFY(!dialog->isVisible());
    // isHidden() rather than !isVisible(): a child of a dialog never shown is invisible in any
    // case, but it counts as hidden only if it was hidden itself.
    QVERIFY(!dialog->findChild<QCheckBox*>("chbxDoNotShowAgain")->isHidden());

    startup.finish(0);
    QVERIFY(dialog.isNull());
    QVERIFY(!startup.updateDialog());
}

// Runs in a child because the plug-in folder must be changed before the process first asks for a
// database driver, which the other tests here have long done.
void TestStartup::noSqliteDriver()
{
    QString program, reason;
    QStringList prefix;
    QVERIFY2(RVLTest::childCommand(false, &program, &prefix, &reason), qPrintable(reason));
    QProcess child;
    child.start(program, prefix + QStringList{"--child", "nosqlite"});
    QVERIFY(child.waitForFinished(60000));
    if (child.exitCode() == 77)
        QSKIP("the SQLite driver is built into Qt here");
    QCOMPARE(child.exitCode(), RVLStartup::FailureExitCode);
}

void TestStartup::storedCompanyFormat()
{
    // A format stored by an earlier run: in force from the start, for the
    // defect list and for printing, before the master-data dialog was ever
    // opened.
    {
        // The block destroys the settings object, which writes its values to disk. The child is
        // another process and can read them only from there.
        QSettings settings;
        settings.beginGroup("MasterDataDialog/CompanyOutputFormats");
        settings.setValue("FormatField1", "lastname");
        settings.setValue("FormatField2", "company");
        settings.setValue("FormatField3", "type");
        settings.setValue("FormatField2InBrackets", true);
        settings.setValue("FormatField3InBrackets", true);
    }
    QString program;
    QStringList prefix;
    QString reason;
    QVERIFY2(RVLTest::childCommand(false, &program, &prefix, &reason), qPrintable(reason));
    QProcess child;
    // The child gets this process's configuration folder as an argument and sets it as its own, so
    // it finds the format stored above.
    child.start(program, prefix + QStringList{"--child", "companyformat",
                                              qEnvironmentVariable("XDG_CONFIG_HOME")});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n');
    // Field 1 is the last name, field 2 the company, field 3 the type. Fields 2 and 3 are both
    // marked for brackets and share one pair: "(Farbe & Co,  Maler)". The list puts two spaces
    // between the parts and no comma before the bracket; the printed form below has a comma and
    // single spaces.
    QCOMPARE(lines.value(0), QString("Zeller  (Farbe & Co,  Maler)"));
    QCOMPARE(lines.value(1), QString("Zeller, (Farbe & Co, Maler)"));
}

// Only the language dialog's restart code may launch the program again; 0 and another nonzero code
// must not.
void TestStartup::restart_data()
{
    QTest::addColumn<int>("loopResult");
    QTest::addColumn<int>("starts");
    QTest::newRow("restart code") << int(RVLLanguageDialog::RESTART_CODE) << 1;
    QTest::newRow("window closed") << 0 << 0;
    QTest::newRow("other code") << 1 << 0;
}

// finish() is called without start(), since restarting depends only on the loop's result and the
// arguments. processStarter() hands out a reference to a replaceable function, so no process is
// launched here.
void TestStartup::restart()
{
    QFETCH(int, loopResult);
    QFETCH(int, starts);

    QList<QPair<QString, QStringList>> started;
    const RVLStartup::ProcessStarter original = RVLStartup::processStarter();
    RVLStartup::processStarter() = [&started](const QString& program, const QStringList& arguments) {
        started.append({program, arguments});
        return true;
    };
    // The program is the executable itself, not the first argument as typed.
    RVLStartup startup(*application(), {"./ravelund", "-file", "Mängel Liste.rvp", ""});
    const int result = startup.finish(loopResult);
    RVLStartup::processStarter() = original;

    QCOMPARE(result, loopResult);
    QCOMPARE(started.size(), starts);
    if (starts) {
        QCOMPARE(started.first().first, QCoreApplication::applicationFilePath());
        // The first argument is dropped and the rest passed on one by one: the file name with a
        // space stays one argument, and the empty one is kept.
        QCOMPARE(started.first().second, (QStringList{"-file", "Mängel Liste.rvp", ""}));
    }
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
}

void TestStartup::restartFails()
{
    const RVLStartup::ProcessStarter original = RVLStartup::processStarter();
    RVLStartup::processStarter() = [](const QString&, const QStringList&) { return false; };
    // Queued before finish(), which shows the error box itself when the starter returns false.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    RVLStartup startup(*application(), {"ravelund"});
    const int result = startup.finish(RVLLanguageDialog::RESTART_CODE);
    RVLStartup::processStarter() = original;

    // A failed restart does not change the result: the loop's code is still returned.
    QCOMPARE(result, int(RVLLanguageDialog::RESTART_CODE));
    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().icon, QMessageBox::Critical);
    QCOMPARE(shown.first().text, QString("Das Programm konnte nicht neu gestartet werden.\n"
                                         "Bitte starten Sie es von Hand neu."));
}

// sendEvent() delivers at once, so no event loop is needed. Two files opened in a row give two
// signals, while fileOpenPath keeps only the later path and fileOpenHandled stays false.
void TestStartup::fileOpenEvent()
{
    RVLApplication* app = application();
    app->fileOpenPath.clear();
    QSignalSpy spy(app, &RVLApplication::fileOpentExtern);
    QFileOpenEvent first(QString("/p/first.rvp"));
    QVERIFY(QCoreApplication::sendEvent(app, &first));
    QFileOpenEvent second(QString("/p/Mängel zwei.rvp"));
    QVERIFY(QCoreApplication::sendEvent(app, &second));

    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QString("/p/first.rvp"));
    QCOMPARE(spy.at(1).at(0).toString(), QString("/p/Mängel zwei.rvp"));
    QCOMPARE(app->fileOpenPath, QString("/p/Mängel zwei.rvp"));
    QVERIFY(!app->fileOpenHandled);
    // The application object is shared by the tests, so the path is emptied again for those that
    // follow.
    app->fileOpenPath.clear();
}

void TestStartup::proxyStyle()
{
    MyProxyStyle style;
    QProxyStyle plain;
    // Zero overlap and a non-transient bar together mean that the scroll bar takes up room of its
    // own. The two comparisons after them check that other metrics and hints still come from the
    // base style.
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap), 0);
    QCOMPARE(style.styleHint(QStyle::SH_ScrollBar_Transient), 0);
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarExtent), plain.pixelMetric(QStyle::PM_ScrollBarExtent));
    QCOMPARE(style.styleHint(QStyle::SH_ScrollBar_ContextMenu), plain.styleHint(QStyle::SH_ScrollBar_ContextMenu));

    // A table with more rows than fit keeps its scroll bar beside the last
    // column, outside the content.
    QStandardItemModel model(200, 3);
    QTableView view;
    // setStyle() does not take ownership. The style is declared before the view and therefore
    // destroyed after it, and that order must be kept.
    view.setStyle(&style);
    view.setModel(&model);
    view.resize(300, 200);
    view.show();
    // The layout is settled only once the window is shown, so the positions are read after this
    // wait.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.verticalScrollBar()->isVisible());
    const int right = view.viewport()->geometry().right();
    // The viewport's geometry is relative to the view, so the bar's left edge is mapped to the
    // view as well before the two are compared. right() is the last pixel inside: a viewport at 0
    // and 280 wide ends at 279, and a bar starting at 280 passes.
    const int barLeft = view.verticalScrollBar()->mapTo(&view, QPoint(0, 0)).x();
    QVERIFY2(right < barLeft, qPrintable(QString("viewport ends at %1, scroll bar starts at %2").arg(right).arg(barLeft)));
}

// Supplies the program's main: it ties together the test class, the application type that
// application() casts to, and the function for --child runs.
RVL_TEST_MAIN_WITH_APP(TestStartup, RVLApplication, childMain)
#include "tst_startup.moc"
