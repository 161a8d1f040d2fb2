#include "RVLDesktopSession.h"

#include <QtTest>

// The program started as a user starts it the first time: fresh settings
// and home folder, a real display with a window manager.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void freshSettingsShowMainWindow();
};

void TestStartup::freshSettingsShowMainWindow()
{
    RVLDesktopSession session;
    QVERIFY2(session.startDisplay(), qPrintable(session.error()));
    QVERIFY(!QFileInfo::exists(session.settingsFile()));
    QVERIFY2(session.startProgram(), qPrintable(session.error()));

    const QString window = session.waitForWindow("^Neues Ravelund-Projekt$");
    QVERIFY2(!window.isEmpty(), qPrintable(session.error()));
    const QRect frame = session.geometry(window);
    QVERIFY2(frame.width() > 400 && frame.height() > 300, qPrintable(QString("%1x%2").arg(frame.width()).arg(frame.height())));

    // A first start explains the data import; the box holds the program
    // until the user answers it.
    const QString help = session.waitForWindow("^Hilfe zum Datenimport$");
    QVERIFY2(!help.isEmpty(), qPrintable(session.error()));
    QVERIFY(session.activate(help));
    QVERIFY(session.key("Return"));
    QVERIFY2(session.waitForWindowGone("^Hilfe zum Datenimport$"), qPrintable(session.error()));

    QVERIFY2(session.quitProgram(window), qPrintable(session.error()));
    // The program ended through its own close, which stores its window.
    QCOMPARE(session.setting("MainWindow/Geometry").isNull(), false);
}

RVL_DESKTOP_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
