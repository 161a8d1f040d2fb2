#include "RVLDesktopSession.h"
#include "RVLDesktopSteps.h"

#include <QtTest>

namespace {

using RVLDesktopSteps::AddButton;
using RVLDesktopSteps::EditorTitle;

// Places in the windows as a first start lays them out: the main window at
// its default size of 1013 x 571, the defect editor at its form's size.
// Where the table's "+" stands once the project has defects and shows the
// copy button below it.
const QPoint AddButtonWithDefects(493, 448);
const QPoint DescriptionField(308, 99);
// Where the description's suggestion list opens below the first line while
// that line is still short.
const QPoint SuggestionList(150, 92);

} // namespace

// The description typed as a user types it on a desktop where other
// windows come and go: another program activated in between, or the
// description's own suggestion list opening and moving under the mouse
// pointer while the focus follows the mouse. The text is stored whole and
// in order, and the suggestion list learns only the whole texts.
class TestDescription : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void acrossAnotherProgram();
    void acrossTheSuggestionList();

private:
    // A new project from the File menu, as the main window shows it.
    void newProject();
    // Adds a defect with the table's "+" and clicks into its description.
    void addDefect(const QPoint& addButton = AddButton);
    void clickOk();
    // Saves through the File menu under the name in the session's folder.
    void saveAs(const QString& name);
    void quit();

    std::unique_ptr<RVLDesktopSession> m_session;
    QString m_main;
    QString m_editor;
};

void TestDescription::init()
{
    m_session.reset(new RVLDesktopSession);
    RVLDesktopSteps::startGerman(*m_session, &m_main);
}

void TestDescription::cleanup()
{
    m_session.reset();
}

void TestDescription::newProject()
{
    RVLDesktopSteps::newProject(*m_session, &m_main);
}

void TestDescription::addDefect(const QPoint& addButton)
{
    m_editor = RVLDesktopSteps::openNewDefect(*m_session, m_main, addButton);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_session->activate(m_editor, DescriptionField), qPrintable(m_session->error()));
    QVERIFY(m_session->click(m_editor, DescriptionField));
}

void TestDescription::clickOk()
{
    RVLDesktopSteps::clickOk(*m_session, m_editor);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_session->waitForWindowGone(EditorTitle), qPrintable(m_session->error()));
}

void TestDescription::saveAs(const QString& name)
{
    RVLDesktopSteps::saveAs(*m_session, name, &m_main);
}

void TestDescription::quit()
{
    QVERIFY2(m_session->quitProgram(m_main), qPrintable(m_session->error()));
}

void TestDescription::acrossAnotherProgram()
{
    newProject();
    addDefect();
    QVERIFY(m_session->type("Riss in"));

    QVERIFY2(m_session->startClient("xmessage", {"-name", "andere", "-geometry", "+1000+40", "Andere Anwendung"}),
             qPrintable(m_session->error()));
    const QString other = m_session->waitForWindow("^andere$");
    QVERIFY2(!other.isEmpty(), qPrintable(m_session->error()));
    QVERIFY2(m_session->activate(other), qPrintable(m_session->error()));
    // Back with the pointer over the description, without a click.
    QVERIFY2(m_session->activate(m_editor, DescriptionField + QPoint(0, 20)), qPrintable(m_session->error()));
    QVERIFY(m_session->type(" der Wand"));

    clickOk();
    saveAs("wand.rvp");
    quit();
    QCOMPARE(RVLDesktopSteps::storedDescriptions(m_session->folder() + "/wand.rvp"), QStringList{"Riss in der Wand"});
}

void TestDescription::acrossTheSuggestionList()
{
    const QString learned = "Riss in der Wand neben dem Fenster";
    newProject();
    addDefect();
    QVERIFY(m_session->type(learned));
    clickOk();

    addDefect(AddButtonWithDefects);
    // The pointer rests where the list will open; typed slowly, as a user
    // types, the list comes and moves along the line under it.
    QVERIFY(m_session->mouseMove(m_editor, SuggestionList));
    QVERIFY(m_session->type(learned + " links", 100));

    clickOk();
    saveAs("fenster.rvp");
    quit();
    QCOMPARE(RVLDesktopSteps::storedDescriptions(m_session->folder() + "/fenster.rvp"), (QStringList{learned, learned + " links"}));
    // The list learned the two texts the user left, nothing of what was
    // typed when it came up.
    QCOMPARE(RVLDesktopSteps::learnedEntries(m_session->settingsFile(), "Beschreibung"),
             (QStringList{learned + " links", learned}));
}

RVL_DESKTOP_TEST_MAIN(TestDescription)
#include "tst_description.moc"
