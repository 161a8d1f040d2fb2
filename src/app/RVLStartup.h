#ifndef RVLSTARTUP_H
#define RVLSTARTUP_H

// The program's start-up and end, as main runs them:
//
//   RVLApplication app(argc, argv);
//   RVLStartup startup(app, app.arguments());
//   if (!startup.start())
//       return startup.exitCode();
//   return startup.finish(app.exec());
//
// start() runs every step before the event loop in a fixed order: style,
// the names that place the settings store, locale, translations, the
// application-path file the site journal reads, the spell checker, the
// SQLite check, the main window, the silent update check, the start file
// (desktop, restart, command line) and the start-up messages. No setting may be touched before the
// names are set. finish() starts the program anew when the language dialog
// ended the loop with its restart code.
//
// The object owns the three translators and the main window; the spell
// checker it creates is the global one and lives until the process ends.
// Tests run the same functions with their own application object.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLocale;
class QTranslator;
class RVLApplication;
class RVLMainWindow;
class RVLUpdateDialog;

class RVLStartup
{
public:
    // Start-up ended before the event loop because the program cannot work
    // (no SQLite driver, or the project of connect mode 102 did not open).
    static const int FailureExitCode = 2;

    // arguments as QCoreApplication::arguments() gives them: the program
    // first, the toolkit's own options already taken out. They decide the
    // start file and are passed on unchanged to a restarted program.
    RVLStartup(RVLApplication& application, const QStringList& arguments);
    ~RVLStartup();

    RVLStartup(const RVLStartup&) = delete;
    RVLStartup& operator=(const RVLStartup&) = delete;

    // Everything before the event loop. False when start-up ended early;
    // main then returns exitCode().
    bool start();
    int exitCode() const { return m_exitCode; }
    // Everything after the event loop; returns the code main returns. The
    // language dialog's RVLLanguageDialog::RESTART_CODE starts the program
    // anew with the same arguments.
    int finish(int loopResult);

    RVLMainWindow* window() const { return m_window.get(); }
    // The dialog of the silent update check; null before start() and after
    // finish().
    RVLUpdateDialog* updateDialog() const { return m_updateDialog.get(); }

    // The base names the three translators look for.
    struct TranslationFiles {
        QString qt;
        QString qtBase;
        QString rvl;
    };
    static TranslationFiles translationFiles(const QLocale& locale);
    // The files the translators loaded (absolute paths), in load order.
    QStringList loadedTranslations() const;

    // The program's name of the dictionary of a "Language"/"Country" pair
    // (empty for a language without one) and the user dictionary's file name.
    struct Dictionary {
        QString name;
        QString userDictionary;
    };
    static Dictionary dictionaryFor(int language, int country);
    // The dictionary base start-up settled on, and the file of the pair it
    // found missing (base + ".DIC" or ".AFF"; empty when both exist).
    QString dictionaryBase() const { return m_dictionaryBase; }
    QString missingDictionaryFile() const { return m_missingDictionaryFile; }

    // The file in which the companion site journal finds this program's
    // executable; empty when there is no home folder to put it in.
    static QString applicationPathFile();
    // Writes the executable's path into the file unless its first line
    // already names it. True when the file was written.
    static bool updateApplicationPathFile(const QString& file, const QString& executable);

    // Starts a program detached; replaceable so that a test can record the
    // restart instead of starting a second program.
    using ProcessStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
    static ProcessStarter& processStarter();

private:
    void setupApplication();
    void installLocale();
    void installTranslations();
    void createSpellChecker();
    bool checkSqlDriver();
    void showMainWindow();
    bool openStartFile();
    // Opens a start file in place of the empty project; true when it
    // opened.
    bool openProject(const QString& path);
    bool runConnectMode(int mode, const QString& projectPath, const QString& siteJournalPath);
    void showStartupMessages();
    void restart();

    RVLApplication& m_application;
    const QStringList m_arguments;
    std::unique_ptr<QTranslator> m_qtTranslator;
    std::unique_ptr<QTranslator> m_qtBaseTranslator;
    std::unique_ptr<QTranslator> m_rvlTranslator;
    std::unique_ptr<RVLMainWindow> m_window;
    // The silent check's dialog; it has no parent and goes after the loop.
    std::unique_ptr<RVLUpdateDialog> m_updateDialog;
    QString m_dictionaryBase;
    QString m_missingDictionaryFile;
    int m_exitCode = 0;
};

#endif // RVLSTARTUP_H
