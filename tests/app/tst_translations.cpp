#include "RVLTestSupport.h"

#include "../print/PrintTestFixture.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "app/RVLStartup.h"
#include "defects/RVLDefectEditor.h"
#include "filter/RVLFilterDialog.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "textaids/RVLSpellChecker.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QXmlStreamReader>

#include <cstdio>
#include <memory>

// The program in English (UK and US) and in Spanish, and in German again.
//
// Each language runs in a process of its own, started from this test's own
// binary, because that is how the program changes its language: the language
// dialog restarts it, and start-up loads the translators before any window
// or text table (help texts, print texts) exists. The child loads the
// translation files that the build put beside the program, shows the main
// window with the help texts on, the defect editor, the filter dialog, a box
// of the project store and prints a compact list to PDF; it hands every text
// a user sees to this process, which looks in them for German words of the
// source texts: the words of the translation file's sources that none of its
// translations uses.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void noGermanLeft_data();
    void noGermanLeft();
    void backToGerman_data();
    void backToGerman();
    void screenshots_data();
    void screenshots();
};

namespace {

using Texts = QVector<QPair<QString, QString>>; // where it was seen, the text

const QDate Deadline(2026, 11, 23);

void addLanguages()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("date");
    // The spelling switch names the action it takes, not the state.
    QTest::addColumn<QString>("spellingOff");
    QTest::addColumn<QString>("spellingOn");
    QTest::addColumn<QString>("dontShowAgain");
    QTest::newRow("English (UK)") << "en_GB"
                                  << "rvl_en"
                                  << "23/11/2026"
                                  << "Switch spell checking off"
                                  << "Switch spell checking on"
                                  << "Do not show this message again";
    QTest::newRow("English (US)") << "en_US"
                                  << "rvl_usa"
                                  << "11/23/2026"
                                  << "Switch spell checking off"
                                  << "Switch spell checking on"
                                  << "Do not show this message again";
    QTest::newRow("Spanish") << "es_ES"
                             << "rvl_es"
                             << "23/11/2026"
                             << "Desactivar corrección ortográfica"
                             << "Activar corrección ortográfica"
                             << "No volver a mostrar este mensaje";
}

// --- the child: the program in one language ----------------------------------------

void add(Texts& texts, const QString& where, const QString& text)
{
    if (!text.trimmed().isEmpty())
        texts.append({where, text});
}

// Every text of a window: its title, labels, buttons, group and tab titles,
// combo box entries, table headers, tool tips and its actions.
void collect(Texts& texts, const QString& where, QWidget* root)
{
    add(texts, where, root->windowTitle());
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        add(texts, where, widget->toolTip());
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(texts, where, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(texts, where, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(texts, where, group->title());
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            add(texts, where, edit->placeholderText());
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(texts, where, tabs->tabText(i));
                add(texts, where, tabs->tabToolTip(i));
            }
        }
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                add(texts, where, combo->itemText(i));
        }
        // The captions of the columns a table shows; a hidden column has
        // none, its header is the database's column name.
        if (auto* table = qobject_cast<QTableView*>(widget)) {
            if (QAbstractItemModel* model = table->model()) {
                for (int column = 0; column < model->columnCount(); ++column) {
                    if (!table->isColumnHidden(column))
                        add(texts, where, model->headerData(column, Qt::Horizontal).toString());
                }
            }
        }
    }
    const QList<QAction*> actions = root->findChildren<QAction*>();
    for (QAction* action : actions) {
        add(texts, where, action->text());
        add(texts, where, action->toolTip());
    }
}

void collectMenus(Texts& texts, QMenu* menu)
{
    add(texts, "menu", menu->title());
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        add(texts, "menu", action->text());
        add(texts, "menu", action->toolTip());
        if (action->menu())
            collectMenus(texts, action->menu());
    }
}

void grab(QWidget* widget, const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return;
    QTest::qWait(300);
    widget->grab().save(folder + "/" + name + "-" + QLocale().name() + ".png");
}

// Arguments: the locale's name, the file the texts go to, the PDF to write,
// the folder for pictures (empty for none) and the folder of the settings
// (empty: the run's own), which a later run in another language may share.
int childMain(const QStringList& arguments)
{
    if (arguments.size() < 4 || arguments.at(0) != "language")
        return 2;
    const QLocale locale(arguments.at(1));
    const QString textFile = arguments.at(2);
    const QString pdf = arguments.at(3);
    const QString pictures = arguments.value(4);
    if (!arguments.value(5).isEmpty())
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, arguments.value(5));

    QSettings settings;
    settings.setValue("Language", int(locale.language()));
    settings.setValue("Country", int(locale.country()));
    settings.setValue("Messages/DontShowDataProtectionMsg", true);
    QLocale::setDefault(locale);
    RVLTest::installTranslators();
    showToolTips = true;

    Texts texts;
    RVLMainWindow window;
    mainWindow = &window;
    window.resize(1400, 860);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 3;

    // A box of the project store: a file that is not there.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    bool reportFailure = false;
    const QString missing = QDir::toNativeSeparators(RVLTest::newTempDir() + "/x.rvp");
    window.project()->openProject(missing, reportFailure);
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown()) {
        add(texts, "box", box.title);
        add(texts, "box", QString(box.text).remove(missing));
    }

    // The window's start: a new project.
    window.init();
    if (!window.project()->validProject())
        return 4;
    if (!PrintTest::insertDefect({{"id", 1}, {"number", "0001"}, {"description", "X1"},
                                  {"correction_date", Deadline.toString(Qt::ISODate)}}))
        return 5;
    PrintTest::reselect();
    QCoreApplication::processEvents();

    const QList<QMenu*> menus = window.menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
    for (QMenu* menu : menus)
        collectMenus(texts, menu);
    const QList<QToolButton*> buttons = window.findChild<QToolBar*>("mainToolBar")->findChildren<QToolButton*>();
    for (QToolButton* button : buttons)
        add(texts, "toolbar", button->toolTip());
    collect(texts, "main window", &window);
    grab(&window, pictures, "main-window");

    RVLModalAnswerer::instance()->answer([&texts, pictures](QWidget* widget) {
        QTimer::singleShot(0, widget, [&texts, pictures, widget] {
            collect(texts, "defect editor", widget);
            grab(widget, pictures, "defect-editor");
            static_cast<QDialog*>(widget)->reject();
        });
    });
    window.slotOpenDefectEditor(window.project()->modelDefect()->index(0, 0));

    {
        RVLFilterDialog filter(window.project(), 2, &window);
        collect(texts, "filter dialog", &filter);
        // The hint that comes with the first click on a ticked filter, with
        // its check box.
        settings.setValue("Messages/showFilterUncheckMsgOnce", true);
        filter.setWindowModality(Qt::NonModal);
        filter.show();
        if (!QTest::qWaitForWindowExposed(&filter))
            return 8;
        RVLModalAnswerer::instance()->answer([&texts](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box)
                return;
            add(texts, "filter box", box->text());
            add(texts, "filter box check box", box->checkBox() ? box->checkBox()->text() : QString());
            box->button(QMessageBox::Ok)->click();
        });
        // A ticked filter whose list is not the one shown.
        for (const char* name : {"cbType", "cbRoomname", "cbType"}) {
            auto* check = filter.findChild<QAbstractButton*>(name);
            QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(6, check->height() / 2));
            QTest::qWait(1);
        }
        if (RVLModalAnswerer::instance()->pendingAnswers() != 0)
            return 9;
    }

    // The spelling switch names what it does next, in both states.
    RVLSpellChecker checker(RVLTest::newTempDir() + "/user.txt");
    checker.setActive(false);
    spellChecker = &checker;
    QAction* spelling = window.findChild<QAction*>("actionStartSpellChecking");
    spelling->trigger();
    add(texts, "spelling switch while on", spelling->text());
    spelling->trigger();
    add(texts, "spelling switch while off", spelling->text());
    spellChecker = nullptr;

    PrintTest::Viewer viewer;
    viewer.install();
    PrintTest::printPdf(pdf);

    QFile file(textFile);
    if (!file.open(QIODevice::WriteOnly))
        return 6;
    QDataStream stream(&file);
    stream << texts;
    modifiedProject = false;
    window.project()->closeProject();
    mainWindow = nullptr;
    // What came up, for the parent's message when anything went wrong.
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
        fprintf(stderr, "shown: %s \"%s\"\n", qPrintable(box.className), qPrintable(box.title));
    return RVLModalAnswerer::instance()->pendingAnswers() == 0 ? 0 : 7;
}

// --- this process: what the child saw ----------------------------------------------

struct Run {
    Texts texts;
    QString page; // the printed list's first page, as pdftotext reads it
    QString output;
    bool ok = false;
};

Run runLanguage(const QString& locale, const QString& pictures = QString(), const QString& settings = QString())
{
    const QString folder = RVLTest::newTempDir();
    const QString textFile = folder + "/texts";
    const QString pdf = folder + "/list.pdf";
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(RVLTest::selfPath(), {"--child", "language", locale, textFile, pdf, pictures, settings});
    Run run;
    if (!child.waitForFinished(120000))
        child.kill();
    run.output = QString::fromLocal8Bit(child.readAll()) + QString("exit code %1").arg(child.exitCode());
    QFile file(textFile);
    run.ok = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && file.open(QIODevice::ReadOnly);
    if (run.ok) {
        QDataStream stream(&file);
        stream >> run.texts;
    }
    run.page = PrintTest::pageText(pdf, 1);
    if (!pictures.isEmpty())
        PrintTest::tool("pdftoppm", {"-r", "80", "-png", "-f", "1", "-l", "1", "-singlefile", pdf,
                                     pictures + "/printed-page-" + locale});
    return run;
}

QString translationFile(const QString& name)
{
    return qEnvironmentVariable("RVL_TEST_SOURCE_DIR") + "/../translations/" + name + ".ts";
}

QSet<QString> words(QString text)
{
    text.remove('&');
    QSet<QString> result;
    static const QRegularExpression word("\\p{L}{2,}");
    auto it = word.globalMatch(text);
    while (it.hasNext())
        result.insert(it.next().captured().toLower());
    return result;
}

// The words of a translation file's source texts, and those of its
// translations.
struct FileWords {
    QSet<QString> sources;
    QSet<QString> translations;
};

FileWords readWords(const QString& path)
{
    FileWords result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source"))
            result.sources += words(xml.readElementText());
        else if (xml.name() == QLatin1String("translation") || xml.name() == QLatin1String("numerusform"))
            result.translations += words(xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    return result;
}

// Each text that holds one of the words, with where it was seen and the
// words it holds.
QStringList textsWith(const Run& run, const QSet<QString>& unwanted)
{
    QStringList found;
    Texts all = run.texts;
    all.append({"printed page", run.page});
    for (const auto& text : qAsConst(all)) {
        const QSet<QString> hits = words(text.second) & unwanted;
        if (!hits.isEmpty()) {
            QStringList list = hits.values();
            list.sort();
            found << QString("%1: \"%2\" (%3)").arg(text.first, text.second.left(120), list.join(", "));
        }
    }
    found.removeDuplicates();
    return found;
}

// The first text seen at a place.
QString textAt(const Run& run, const QString& place)
{
    for (const auto& text : run.texts) {
        if (text.first == place)
            return text.second;
    }
    return QString();
}

QStringList where(const Run& run)
{
    QStringList places;
    for (const auto& text : run.texts)
        places.append(text.first);
    places.removeDuplicates();
    places.sort();
    return places;
}

} // namespace

void TestTranslations::noGermanLeft_data()
{
    addLanguages();
}

void TestTranslations::noGermanLeft()
{
    QFETCH(QString, locale);
    QFETCH(QString, file);
    QFETCH(QString, date);

    const FileWords fileWords = readWords(translationFile(file));
    QVERIFY2(!fileWords.sources.isEmpty(), qPrintable(translationFile(file)));
    const QSet<QString> german = fileWords.sources - fileWords.translations;

    const Run run = runLanguage(locale);
    QVERIFY2(run.ok, qPrintable(run.output));
    // Every window was seen, the printed page too.
    QCOMPARE(where(run).join(", "), QString("box, defect editor, filter box, filter box check box, filter dialog, "
                                            "main window, menu, spelling switch while off, spelling switch while on, "
                                            "toolbar"));
    QVERIFY2(!run.page.isEmpty(), qPrintable(run.output));

    const QStringList found = textsWith(run, german);
    QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    QFETCH(QString, spellingOff);
    QFETCH(QString, spellingOn);
    QFETCH(QString, dontShowAgain);
    QCOMPARE(textAt(run, "spelling switch while on"), spellingOff);
    QCOMPARE(textAt(run, "spelling switch while off"), spellingOn);
    QCOMPARE(textAt(run, "filter box check box"), dontShowAgain);

    // The deadline as the locale writes dates, not as German does.
    QVERIFY2(run.page.contains(date), qPrintable(run.page));
    QVERIFY2(!run.page.contains(Deadline.toString("dd.MM.yyyy")), qPrintable(run.page));
}

void TestTranslations::backToGerman_data()
{
    addLanguages();
}

void TestTranslations::backToGerman()
{
    // After a run in the language, the program starts in German with the
    // settings that run left, as the language dialog's restart does; no
    // word remains that only a translation uses.
    QFETCH(QString, locale);
    QSet<QString> foreign;
    for (const char* file : {"rvl_en", "rvl_usa", "rvl_es"}) {
        const FileWords fileWords = readWords(translationFile(file));
        QVERIFY2(!fileWords.translations.isEmpty(), qPrintable(translationFile(file)));
        foreign += fileWords.translations - fileWords.sources;
    }
    const QString settings = RVLTest::newTempDir();
    const Run before = runLanguage(locale, QString(), settings);
    QVERIFY2(before.ok, qPrintable(before.output));
    QVERIFY(QDir(settings).entryList(QDir::AllDirs | QDir::NoDotAndDotDot).size() > 0);
    const Run run = runLanguage("de_DE", QString(), settings);
    QVERIFY2(run.ok, qPrintable(run.output));
    const QStringList found = textsWith(run, foreign);
    QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    QVERIFY2(run.page.contains("Mängelliste"), qPrintable(run.page));
    QVERIFY2(run.page.contains(Deadline.toString("dd.MM.yyyy")), qPrintable(run.page));
}

void TestTranslations::screenshots_data()
{
    addLanguages();
    QTest::newRow("German") << "de_DE" << QString() << QString() << QString() << QString() << QString();
}

void TestTranslations::screenshots()
{
    const QString target = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    if (target.isEmpty())
        QSKIP("set RVL_SCREENSHOT_DIR to keep pictures of the main window, the defect editor and a printed page");
    QFETCH(QString, locale);
    const Run run = runLanguage(locale, target);
    QVERIFY2(run.ok, qPrintable(run.output));
}

RVL_TEST_MAIN_WITH_CHILD(TestTranslations, childMain)

#include "tst_translations.moc"
