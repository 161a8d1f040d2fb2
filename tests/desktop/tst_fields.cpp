#include "RVLDesktopSession.h"
#include "RVLDesktopSteps.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

const char* const EditorTitle = "^Mangel bearbeiten$";
const char* const StatusListTitle = "^Statusverwaltung$";
const char* const FormatWarningTitle = "^Format-Fehler$";
// Places in the windows as a first start lays them out: the main window at
// its default size of 1013 x 571, the defect editor and the status list at
// their forms' sizes.
const QPoint AddButton(493, 466);
// "Frist", the correction date.
const QPoint DeadlineField(75, 635);
// From the editor's bottom right corner.
const QPoint OkButtonFromCorner(156, 24);
// The name of the first status in the status list.
const QPoint FirstStatusName(120, 40);

// One value of the stored project, read from its file.
QVariant storedValue(const QString& path, const QString& sql)
{
    QVariant value;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "stored");
        database.setDatabaseName(path);
        if (database.open()) {
            QSqlQuery query(database);
            if (!query.exec(sql))
                value = query.lastError().text();
            else if (query.next())
                value = query.value(0);
        } else {
            value = "cannot open " + path;
        }
    }
    QSqlDatabase::removeDatabase("stored");
    return value;
}

} // namespace

// A field left half-typed for another program and finished afterwards, as
// a user on a desktop does: the half-typed text waits in the field, with no
// box coming up meanwhile, and is stored whole once the user goes on.
class TestFields : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deadlineAcrossAnotherProgram();
    void statusNameAcrossAnotherProgram();

private:
    // Activates another program (xmessage) and comes back into the window,
    // the pointer resting at point.
    void awayAndBack(const QString& window, const QPoint& point);

    std::unique_ptr<RVLDesktopSession> m_session;
    QString m_main;
};

void TestFields::init()
{
    m_session.reset(new RVLDesktopSession);
    RVLDesktopSteps::startGerman(*m_session, &m_main);
}

void TestFields::cleanup()
{
    m_session.reset();
}

void TestFields::awayAndBack(const QString& window, const QPoint& point)
{
    QVERIFY2(m_session->startClient("xmessage", {"-name", "andere", "-geometry", "+1000+40", "Andere Anwendung"}),
             qPrintable(m_session->error()));
    const QString other = m_session->waitForWindow("^andere$");
    QVERIFY2(!other.isEmpty(), qPrintable(m_session->error()));
    QVERIFY2(m_session->activate(other), qPrintable(m_session->error()));
    // Back with the pointer over the field, without a click.
    QVERIFY2(m_session->activate(window, point), qPrintable(m_session->error()));
    // A box about the field would have come up by now, as the program
    // handles the loss of focus before it sees the focus again.
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "a format warning came up");
}

void TestFields::deadlineAcrossAnotherProgram()
{
    RVLDesktopSteps::newProject(*m_session, &m_main);
    QVERIFY2(m_session->activate(m_main), qPrintable(m_session->error()));
    QVERIFY(m_session->click(m_main, AddButton));
    const QString editor = m_session->waitForWindow(EditorTitle);
    QVERIFY2(!editor.isEmpty(), qPrintable(m_session->error()));
    QVERIFY2(m_session->activate(editor, DeadlineField), qPrintable(m_session->error()));
    QVERIFY(m_session->click(editor, DeadlineField));
    QVERIFY(m_session->type("12.0"));

    awayAndBack(editor, DeadlineField + QPoint(0, 3));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_session->type("3.2025"));

    const QRect frame = m_session->geometry(editor);
    QVERIFY2(m_session->activate(editor), qPrintable(m_session->error()));
    QVERIFY(m_session->click(editor, QPoint(frame.width(), frame.height()) - OkButtonFromCorner));
    QVERIFY2(m_session->waitForWindowGone(EditorTitle), qPrintable(m_session->error()));
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "a format warning came up");
    RVLDesktopSteps::saveAs(*m_session, "frist.rvp", &m_main);
    QVERIFY2(m_session->quitProgram(m_main), qPrintable(m_session->error()));
    QCOMPARE(storedValue(m_session->folder() + "/frist.rvp", "SELECT correction_date FROM defect").toDate(),
             QDate(2025, 3, 12));
}

void TestFields::statusNameAcrossAnotherProgram()
{
    RVLDesktopSteps::newProject(*m_session, &m_main);
    QVERIFY2(m_session->activate(m_main), qPrintable(m_session->error()));
    QVERIFY(m_session->click(m_main, RVLDesktopSteps::FileMenu));
    // Datei, Drucken, Datenimport, Bearbeiten, Stammdaten, Einstellungen:
    // the status list is the first entry of the last but one.
    QVERIFY(m_session->key("Right Right Right Right Right Return"));
    const QString list = m_session->waitForWindow(StatusListTitle);
    QVERIFY2(!list.isEmpty(), qPrintable(m_session->error()));
    QVERIFY2(m_session->activate(list, FirstStatusName), qPrintable(m_session->error()));
    QVERIFY(m_session->doubleClick(list, FirstStatusName));
    QVERIFY(m_session->key("ctrl+a"));
    QVERIFY(m_session->type("Riss in"));

    awayAndBack(list, FirstStatusName + QPoint(0, 3));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_session->type(" der Wand"));
    // Return takes the cell, then closes the list through its default
    // button.
    QVERIFY(m_session->key("Return"));
    QVERIFY2(m_session->waitForWindowGone(StatusListTitle), qPrintable(m_session->error()));
    RVLDesktopSteps::saveAs(*m_session, "status.rvp", &m_main);
    QVERIFY2(m_session->quitProgram(m_main), qPrintable(m_session->error()));
    QCOMPARE(storedValue(m_session->folder() + "/status.rvp", "SELECT group_concat(status, '|') FROM status WHERE status LIKE '%Wand%'")
                 .toString(),
             QString("Riss in der Wand"));
}

RVL_DESKTOP_TEST_MAIN(TestFields)
#include "tst_fields.moc"
