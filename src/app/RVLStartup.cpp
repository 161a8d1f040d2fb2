/*
 * Carries the program from a bare application object to a running event loop and, once the loop
 * has ended, to its exit or restart. The steps feed each other: the locale set first decides the
 * translations and the dictionary, and a missing dictionary file is only remembered until the
 * window stands and showStartupMessages can tell of it. A failed step sets the exit code and makes
 * start() return false, so that main skips the loop. finish() then lets go of the update dialog
 * and the project before it may launch a new process.
 */
#include "app/RVLStartup.h"

#include "app/MyProxyStyle.h"
#include "app/RVLApplication.h"
#include "app/RVLGlobals.h"
#include "app/RVLLanguageDialog.h"
#include "app/RVLUpdateDialog.h"
#include "app/RVLMainWindow.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "textaids/RVLDictionaries.h"
#include "textaids/RVLSpellChecker.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTextStream>
#include <QTranslator>

namespace {

// The folders of the program's own translations: "../Translations" beside
// the executable, then the installed data folder.
QStringList rvlTranslationFolders()
{
    // cleanPath resolves the ".." in the text of the path: an executable in /opt/app/bin gives
    // /opt/app/Translations. The order of the list matters, because installTranslations stops at
    // the first folder with a fitting file.
    QStringList folders{QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../Translations")};
#ifdef RVL_INSTALL_DATADIR
    folders.append(QStringLiteral(RVL_INSTALL_DATADIR "/translations"));
#endif
    return folders;
}

} // namespace

// Keeps a reference to the application, which must therefore outlive this object, but its own copy
// of the arguments.
RVLStartup::RVLStartup(RVLApplication& application, const QStringList& arguments)
    : m_application(application)
    , m_arguments(arguments)
{
}

RVLStartup::~RVLStartup()
{
    // Runs before the members are destroyed, so the global pointer no longer names the window
    // while that is being torn down. A global that points to another window is left alone. The
    // window is declared after the translators and so goes before them.
    if (mainWindow == m_window.get())
        mainWindow = nullptr;
}

bool RVLStartup::start()
{
    setupApplication();
    installLocale();
    // The company output format is a setting of its own, read once per run.
    RVLShared::restoreCompanyOutputFormatFromSettings();
    // Needs the default locale of installLocale, and must come before the window is built, because
    // texts are translated when they are fetched.
    installTranslations();
    updateApplicationPathFile(applicationPathFile(), QCoreApplication::applicationFilePath());
    createSpellChecker();
    // Checked before the window exists; on failure no window is made and main returns the exit
    // code.
    if (!checkSqlDriver()) {
        m_exitCode = FailureExitCode;
        return false;
    }
    showMainWindow();
    // Its answer arrives inside the event loop.
    m_updateDialog = std::make_unique<RVLUpdateDialog>();
    // Silent: a failed check or an up-to-date program shows nothing, and only a newer version
    // opens the dialog.
    m_updateDialog->check4NewVersion(true);
    if (!openStartFile()) {
        m_exitCode = FailureExitCode;
        return false;
    }
    // The unique connection keeps a second start() on the same application from connecting quit
    // twice.
    QObject::connect(&m_application, &QGuiApplication::lastWindowClosed, &m_application, &QCoreApplication::quit,
                     Qt::UniqueConnection);
    showStartupMessages();
    return true;
}

void RVLStartup::setupApplication()
{
    QApplication::setWindowIcon(QIcon(":/RVLDatabase/Ravelund.ico"));
    // The application takes ownership of the style.
    QApplication::setStyle(new MyProxyStyle);
    // These names place the settings store; nothing reads a setting before.
    QCoreApplication::setOrganizationName("Tessarin - Software");
    QCoreApplication::setOrganizationDomain("tessarin-software.de");
    QCoreApplication::setApplicationName("Tessarin Ravelund");
    QSettings settings;
    // Written at each start, so a value left by an earlier run does not carry over into this one.
    settings.setValue("Messages/showFilterUncheckMsgOnce", true);
}

void RVLStartup::installLocale()
{
    QSettings settings;
    QLocale system = QLocale::system();
    // A bare machine without a language set (the C locale) gets the
    // program's own language, with its dictionary.
    if (system.language() == QLocale::C)
        system = QLocale(QLocale::German, QLocale::Germany);
    // The settings hold the numbers of Qt's enums. Each value falls back on its own: with only
    // "Language" stored, the country still comes from the system.
    const auto language = QLocale::Language(settings.value("Language", int(system.language())).toInt());
    const auto country = QLocale::Country(settings.value("Country", int(system.country())).toInt());
    // The language of this whole run (RVLLanguage): a choice in the language
    // dialog changes the settings, not the default locale.
    QLocale::setDefault(QLocale(language, country));
}

// The American and British files have names of their own; other locales use the plain locale name,
// so de_DE gives "qt_de_DE" and "rvl_de_DE", while en_US gives "rvl_usa".
RVLStartup::TranslationFiles RVLStartup::translationFiles(const QLocale& locale)
{
    const QString name = locale.name();
    TranslationFiles files;
    files.qt = "qt_" + name;
    files.qtBase = "qtBase_" + name;
    if (name == QLatin1String("en_US"))
        files.rvl = "rvl_usa";
    else if (name == QLatin1String("en_GB"))
        files.rvl = "rvl_en";
    else
        files.rvl = "rvl_" + name;
    return files;
}

// QTranslator::load shortens a name it cannot find at its underscores, so "rvl_de_DE" also finds a
// file for "rvl_de". Qt searches the translator installed last first, which gives the program's
// own texts precedence over the toolkit's. The members own the translators because installing one
// does not hand it over.
void RVLStartup::installTranslations()
{
    const TranslationFiles files = translationFiles(QLocale());
    // The toolkit's own catalogues live where the system installed Qt.
    const QString qtFolder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);

    m_qtTranslator = std::make_unique<QTranslator>();
    if (m_qtTranslator->load(files.qt, qtFolder))
        QCoreApplication::installTranslator(m_qtTranslator.get());
    m_qtBaseTranslator = std::make_unique<QTranslator>();
    if (m_qtBaseTranslator->load(files.qtBase, qtFolder))
        QCoreApplication::installTranslator(m_qtBaseTranslator.get());
    m_rvlTranslator = std::make_unique<QTranslator>();
    const QStringList folders = rvlTranslationFolders();
    for (const QString& folder : folders) {
        if (m_rvlTranslator->load(files.rvl, folder)) {
            QCoreApplication::installTranslator(m_rvlTranslator.get());
            // Only one folder is used; the installed data folder is a fallback and does not add to
            // the first.
            break;
        }
    }
}

QStringList RVLStartup::loadedTranslations() const
{
    QStringList files;
    for (const auto* translator : {m_qtTranslator.get(), m_qtBaseTranslator.get(), m_rvlTranslator.get()}) {
        // A translator is null before start() and empty after a failed load; both are skipped.
        if (translator && !translator->isEmpty())
            files.append(translator->filePath());
    }
    return files;
}

QString RVLStartup::applicationPathFile()
{
#ifdef Q_OS_MACOS
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return QString();
    return home + "/Library/Preferences/RVLAppPathPellora.txt";
#else
    // Without either variable the configuration folder would be the root of
    // the file system.
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME") && qEnvironmentVariableIsEmpty("HOME"))
        return QString();
    // With HOME=/home/u and no XDG_CONFIG_HOME this gives /home/u/.config, followed by the folder
    // and file name below.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + "/Tessarin - Software/RVLAppPathPellora.txt";
#endif
}

// False stands for two outcomes, a file that was already right and one that could not be written;
// start() ignores the result, so neither stops the program.
bool RVLStartup::updateApplicationPathFile(const QString& path, const QString& executable)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (file.exists()) {
        // A file this program cannot read is left as it is.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        QTextStream in(&file);
        in.setCodec("UTF-8");
        const QString firstLine = in.readLine();
        file.close();
        // The usual case at a repeated start: the file stays untouched unless the program has
        // moved.
        if (firstLine == executable)
            return false;
    } else {
        // The result needs no check, since opening the file below fails if the folder is still
        // missing.
        QDir().mkpath(QFileInfo(path).absolutePath());
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    // The same encoding as in the read above; otherwise a path with umlauts would not match itself
    // at the next start and would be written again.
    out.setCodec("UTF-8");
    out << executable << "\n";
    // The stream buffers its text, so a write error shows in the checks below only after the
    // flush.
    out.flush();
    return out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

// The country counts for English alone: the United States get their own pair, and English with
// another country, such as Australia, gets "jrn_EN". An unlisted language gives two empty strings,
// which createSpellChecker handles separately.
RVLStartup::Dictionary RVLStartup::dictionaryFor(int language, int country)
{
    switch (language) {
    case QLocale::Spanish:
        return {"jrn_ES", "rvl_userDict_ES.txt"};
    case QLocale::German:
        return {"jrn_DE", "rvl_userDict_DE.txt"};
    case QLocale::English:
        if (country == QLocale::UnitedStates)
            return {"jrn_USA", "rvl_userDict_USA.txt"};
        return {"jrn_EN", "rvl_userDict_EN.txt"};
    default:
        return {};
    }
}

// Reads the default locale and so must run after installLocale. Only the first missing file is
// remembered: if both are absent, the ".DIC" name is reported. In that case no spell checker is
// created and the global pointer stays as it was.
void RVLStartup::createSpellChecker()
{
    const QLocale locale;
    const Dictionary dictionary = dictionaryFor(locale.language(), locale.country());
    m_dictionaryBase = RVLDictionaries::dictionaryBase(dictionary.name);
    // The upper-case names are what a warning shows; the lookup finds the
    // pair in either case, as the spell checker opens it.
    if (!QFile::exists(RVLDictionaries::pairFile(m_dictionaryBase, ".dic")))
        m_missingDictionaryFile = m_dictionaryBase + ".DIC";
    else if (!QFile::exists(RVLDictionaries::pairFile(m_dictionaryBase, ".aff")))
        m_missingDictionaryFile = m_dictionaryBase + ".AFF";
    else
        m_missingDictionaryFile.clear();

    QSettings settings;
    if (m_missingDictionaryFile.isEmpty()) {
        // A language without a dictionary name has no user dictionary file name either, so the
        // base itself is passed.
        const QString userDictionary = dictionary.name.isEmpty()
                                           ? m_dictionaryBase
                                           : RVLDictionaries::userDictionaryPath(dictionary.userDictionary);
        spellChecker = new RVLSpellChecker(userDictionary);
        spellChecker->initHunspell(m_dictionaryBase);
        spellChecker->setActive(settings.value("SpellCheckerActive", true).toBool());
    }
    // The stored position of the spell checker dialog is set back at each start.
    settings.setValue("SpellCheckerDialogX", 200);
    settings.setValue("SpellCheckerDialogY", 0);
}

// Runs after installTranslations, so the message can be translated, and without a parent, since no
// window exists yet.
bool RVLStartup::checkSqlDriver()
{
    if (QSqlDatabase::drivers().contains(QStringLiteral("QSQLITE")))
        return true;
    RVLMessage::critical(nullptr, QCoreApplication::translate("Main", "Fehler"),
                         QCoreApplication::translate("Main",
                                                     "Ihre QT-Installation unterstützt SQLITE nicht. "
                                                     "Bitte kontaktieren Sie den Softwarehersteller."));
    return false;
}

void RVLStartup::showStartupMessages()
{
    if (!m_missingDictionaryFile.isEmpty())
        RVLMessage::warning(
            nullptr, QCoreApplication::translate("Main", "Fehler"),
            QCoreApplication::translate("Main", "Wörterbuch-Datei %1 existiert nicht.").arg(m_missingDictionaryFile));

    // The help appears at each start until its box is ticked; closing it unticked stores nothing.
    QSettings settings;
    if (settings.value("Messages/dontShowDataImportHelpMsg", false).toBool())
        return;
    QMessageBox box(QMessageBox::Information, QCoreApplication::translate("Main", "Hilfe zum Datenimport"),
                    QCoreApplication::translate(
                        "Main",
                        "Dieses Programm kann alleine eingesetzt werden (Standalone), oder zusammen mit dem "
                        "Tessarin Duduvidorar.\n\nDas Duduvidorar wird in diesem Fall als Datenquelle "
                        "verwendet: Mängel werden aus dem Duduvidorar automatisch importiert, aber nicht "
                        "zurückexportiert.\n\nDer Import kann sowohl aus dem Duduvidorar für PC und Mac, als "
                        "auch direkt aus der App für Android oder iOS erfolgen.\n\nZum Import von Mängeln "
                        "aus dem Duduvidorar oder aus der App für Smartphone lesen Sie bitte die "
                        "Schritt-für-Schritt-Anleitung im Menü Datenimport.\n"),
                    QMessageBox::Ok, mainWindowWidget());
    box.setWindowIcon(QIcon(":/RVLMainWindow/Resources/icon-help.ico"));
    auto* dontShow = new QCheckBox(QCoreApplication::translate("Main", "Diese Meldung nicht mehr anzeigen"));
    // The message box takes ownership of the check box. It lives until this function returns, so
    // reading it after exec is still valid.
    box.setCheckBox(dontShow);
    RVLMessage::exec(box);
    if (dontShow->isChecked())
        settings.setValue("Messages/dontShowDataImportHelpMsg", true);
}

// Returns a reference to one function object shared by the whole process: a replacement assigned
// through it stays in force for later restarts until it is set back.
RVLStartup::ProcessStarter& RVLStartup::processStarter()
{
    static ProcessStarter starter = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    return starter;
}

// The order matters for a restart: the project is closed before the new process starts, so that it
// can open the same file. Destroying the update dialog also ends a check still running. The
// restart code itself is returned to main as well.
int RVLStartup::finish(int loopResult)
{
    m_updateDialog.reset();
    // Normally the window's close or the language dialog has closed the
    // project; this only removes a working copy some other way left open.
    if (m_window && m_window->project()->validProject())
        m_window->project()->closeProject();
    if (loopResult == RVLLanguageDialog::RESTART_CODE)
        restart();
    return loopResult;
}

void RVLStartup::restart()
{
    // The executable as the system knows it, not the first argument, which
    // may be a relative name or a link.
    const QString program = QCoreApplication::applicationFilePath();
    // Drops the program name: ["ravelund", "a.file"] passes on ["a.file"].
    const QStringList arguments = m_arguments.mid(1);
    // A true result says only that the process was launched, not that its start-up succeeded.
    if (processStarter()(program, arguments))
        return;
    RVLMessage::critical(nullptr, QCoreApplication::translate("Main", "Fehler"),
                         QCoreApplication::translate("Main",
                                                     "Das Programm konnte nicht neu gestartet werden.\n"
                                                     "Bitte starten Sie es von Hand neu."));
}
