/*
 * Drives the update dialog against a small TCP server in the same process and checks which boxes
 * come up, with which text, and what ends up in the settings. The boxes are modal, so each test
 * queues its answer with RVLModalAnswerer before the call that raises the box; pendingAnswers()
 * being 0 afterwards shows that the answer was used. Queued answers, the list of shown boxes and
 * QSettings outlive a single test, which is why init() and cleanup() reset them. Version
 * comparison and build date conversion are tested by direct calls, and the download through URL
 * handlers for made-up schemes.
 */
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "app/RVLUpdateDialog.h"
#include "project/RVLProject.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextEdit>
#include <QTimer>

// The update check against a server on this machine's loopback address,
// the version comparison and the download of a newer version.
class TestUpdateDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this pair around each data row, not just around each test function, so one row
    // does not see the settings or answers of another.
    void init();
    void cleanup();

    void form();
    // Qt Test matches a slot with the one of the same name plus _data: that one fills the table,
    // and the test then runs once per row.
    void serverAnswers_data();
    void serverAnswers();
    void silencedVersion_data();
    void silencedVersion();
    void tickAndUntick();
    void noAddressSendsNothing();
    void menuEntry();
    void compareVersions_data();
    void compareVersions();
    void buildDate_data();
    void buildDate();
    void download_data();
    void download();
    void screenshot();
};

namespace {

// Answers every request on 127.0.0.1 in one fixed way: with the raw bytes
// given, by closing the connection at once ("close") or never ("hang").
class VersionServer : public QObject
{
public:
    // The reply is either one of the words "close", "hang", "endless" and "trickle", or bytes that
    // go out as they stand. Such bytes have to be a whole HTTP response, status line and headers
    // included; http() builds one.
    explicit VersionServer(const QByteArray& reply)
        : m_answer(reply)
    {
        // No port is given, so the system picks a free one and parallel runs do not collide; url()
        // reads the number back.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Takes every connection that is waiting; nextPendingConnection() returns null when
            // none is left.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { respond(socket); });
                // A socket goes as soon as its connection ends, and takes the timer of an unending
                // body with it.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QUrl url() const { return QUrl(QString("http://127.0.0.1:%1/versions.txt").arg(m_server.serverPort())); }
    int requests() const { return m_requests; }

private:
    // Called for each piece of data that arrives. The pieces are gathered in m_request until the
    // blank line that ends the request header is there; a GET has no body to wait for. One buffer
    // serves all connections, so requests have to come one after the other.
    void respond(QTcpSocket* socket)
    {
        m_request += socket->readAll();
        if (!m_request.contains("\r\n\r\n"))
            return;
        // Emptied for the next request, which would otherwise find the old blank line and be
        // answered too early.
        m_request.clear();
        // Counted before the kind of answer is chosen, so requests that are left hanging or cut
        // off count as well.
        ++m_requests;
        // The socket stays open and silent, so it is up to the dialog's timeout to end the check.
        if (m_answer == "hang")
            return;
        if (m_answer == "endless" || m_answer == "trickle") {
            // A body that never ends: fast and without a length, or slow,
            // one byte at a time, with a length it never reaches.
            const bool endless = m_answer == "endless";
            socket->write(endless ? QByteArray("HTTP/1.1 200 X\r\nContent-Type: text/plain\r\n\r\n")
                                  : QByteArray("HTTP/1.1 200 X\r\nContent-Type: text/plain\r\n"
                                               "Content-Length: 1000\r\n\r\n"));
            // A child of the socket, so the sending stops when the client hangs up and the socket
            // is deleted.
            auto* timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket, endless] {
                // Adds nothing while 1 MiB is still unsent, so a client that stops reading does
                // not make the buffer grow on and on.
                if (socket->bytesToWrite() < 1024 * 1024)
                    socket->write(endless ? QByteArray(16 * 1024, 'x') : QByteArray("x"));
            });
            // The slow body sends a byte every 100 ms, well within the 500 ms transfer timeout set
            // in runCheck(). Its promised 1000 bytes would take about 100 seconds, so the deadline
            // of 2000 ms strikes first, after some 20 bytes.
            timer->start(endless ? 1 : 100);
            return;
        }
        if (m_answer != "close")
            socket->write(m_answer);
        // Closes only after the pending bytes are written, so the answer still arrives whole. For
        // "close" nothing was written and the client sees a connection that ends without a reply.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_answer;
    QByteArray m_request;
    int m_requests = 0;
};

// Builds a complete response whose length header is taken from the body: "nothing here" gives
// Content-Length 12. Each header line in extra has to end with its own CRLF, because the blank
// line before the body follows it directly.
QByteArray http(int status, const QByteArray& body, const QByteArray& extra = QByteArray())
{
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

// The part after the last blank: "Linux 2999-01-01" gives "2999-01-01". A text without a blank,
// such as "unknown", comes back whole.
QString date(const QString& version)
{
    return version.section(' ', -1);
}

// Expected when no HTTP reply arrives at all, and also when no server address is set.
const QString unreachable = "Der Update-Server ist nicht erreichbar.\nBitte beachten Sie, dass für die Prüfung auf "
                            "Updates eine Internetverbindung erforderlich ist.\n";
// Expected when the server does reply, but with a status such as 301, 404 or 500.
const QString later = "Der Update-Server ist nicht erreichbar.\nBitte versuchen sie es später erneut.";
// Expected when a body is turned down as a whole: XML in the first line, too long, or not complete
// by the deadline.
const QString readError = "Fehler beim Lesen der Versionsdatei!\nBitte wenden Sie sich an den Support.";
// Expected when the body was read but holds no Linux key with a value.
const QString noEntry = "Fehler beim Lesen der Versionsdatei!\nEs wurde kein Versionseintrag für Linux gefunden.\n"
                        "Bitte wenden Sie sich an den Support.";

// The text of the update dialog when it is shown; it is closed at once.
QString* answerUpdateDialog(QString* text)
{
    // The text is filled in only when the dialog opens, so the string behind the pointer has to
    // live until the check is over.
    RVLModalAnswerer::instance()->answer([text](QWidget* widget) {
        auto* dialog = qobject_cast<RVLUpdateDialog*>(widget);
        QVERIFY(dialog);
        *text = dialog->findChild<QTextEdit*>("teUpdateText")->toPlainText();
        dialog->findChild<QPushButton*>("pbClose")->click();
    });
    return text;
}

// Runs one check and waits until its answer was handled.
void runCheck(RVLUpdateDialog& dialog, const QUrl& url, bool silent)
{
    dialog.setVersionFileUrl(url);
    // Short limits keep the rows with a silent or unending server quick. The first ends a transfer
    // that makes no progress, the second the check as a whole.
    dialog.setTransferTimeout(500);
    dialog.setDeadline(2000);
    // Each check adds a network manager as a child of the dialog. Counting before and after proves
    // that a request was started and that the last child belongs to this check, even when the
    // dialog has run one before.
    const int managers = dialog.findChildren<QNetworkAccessManager*>().size();
    dialog.check4NewVersion(silent);
    const QList<QNetworkAccessManager*> all = dialog.findChildren<QNetworkAccessManager*>();
    QCOMPARE(all.size(), managers + 1);
    // The spy is attached after the check has begun, so this relies on check4NewVersion()
    // returning before the reply is in; an earlier signal would not be counted.
    QSignalSpy finished(all.last(), &QNetworkAccessManager::finished);
    // The event loop runs in here, so the reply is received and the boxes are shown and answered
    // during this wait. The minute is only an upper bound, far above the 2 second deadline.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
}

} // namespace

void TestUpdateDialog::init()
{
    // QSignalSpy stores signal arguments as QVariant, which needs the pointer type of finished()
    // to be registered.
    qRegisterMetaType<QNetworkReply*>();
    // A silenced version left by an earlier test would keep the update dialog from coming up on a
    // silent check.
    QSettings().clear();
    RVLModalAnswerer::instance()->clearShown();
}

void TestUpdateDialog::cleanup()
{
    // A test that fails early can leave answers in the queue, and the next test's first box would
    // then get the wrong one.
    RVLModalAnswerer::instance()->clearAnswers();
}

void TestUpdateDialog::form()
{
    RVLUpdateDialog dialog;
    QCOMPARE(dialog.objectName(), QString("RVLUpdateDialogClass"));
    QCOMPARE(dialog.windowTitle(), QString("Tessarin Update Manager"));
    QCOMPARE(dialog.minimumSize(), QSize(400, 200));
    QCOMPARE(dialog.size(), QSize(403, 200));
    QCOMPARE(dialog.findChild<QLabel*>("lblHeader")->text(), QString("Es ist eine neue Programmversion verfügbar:"));
    QCOMPARE(dialog.findChild<QTextEdit*>("teUpdateText")->textInteractionFlags(), Qt::NoTextInteraction);
    auto* box = dialog.findChild<QCheckBox*>("chbxDoNotShowAgain");
    QCOMPARE(box->text(), QString("Diese Meldung nicht mehr anzeigen"));
    QVERIFY(!box->isChecked());
    QCOMPARE(dialog.findChild<QPushButton*>("pbUpdate")->text(), QString("Update..."));
    QCOMPARE(dialog.findChild<QPushButton*>("pbClose")->text(), QString("Abbrechen"));
    // The hint combines the minimise and maximise flags, so either of them being set fails the
    // test.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
}

void TestUpdateDialog::serverAnswers_data()
{
    // Each row is checked twice, on request and silently. The icon and text describe the box on
    // request; silentDialog tells whether the silent check shows anything, which only a newer
    // version does.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("icon"); // of the box on request; NoIcon: the update dialog
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("silentDialog");

    // Taken from the running build, so the "same version" row holds whatever day the program was
    // built.
    const QByteArray installed = RVLUpdateDialog::installedVersion().toLatin1();
    // The version under test sits between a Mac entry and a second Linux entry, so the rows also
    // prove that the Mac line is passed over and the first Linux line wins: "same version" reports
    // no update although 2998-01-01 follows.
    const auto file = [](const QByteArray& version) {
        return http(200, "# Tessarin\r\nRavelund Mac: MacOS 2001-01-01\r\nRavelund Linux: " + version
                             + "\r\nRavelund Linux: Linux 2998-01-01\r\n");
    };
    // The surplus blanks have to vanish: offeredVersion() is later compared with "Linux
    // 2999-01-01".
    QTest::newRow("newer version") << file("  Linux   2999-01-01 ") << int(QMessageBox::NoIcon) << "" << true;
    QTest::newRow("same version") << file(installed) << int(QMessageBox::Information)
                                  << "Ihr Ravelund ist auf dem neuesten Stand." << false;
    // Here the installed program is newer than the one on offer, which is reported as error 100.
    QTest::newRow("older version") << file("Linux 2000-01-01") << int(QMessageBox::Warning)
                                   << "Fehler bei der Versionsprüfung!\nFehlercode: 100\nBitte wenden Sie sich an "
                                      "den Support."
                                   << false;
    // -4 is what compareVersions() returns when its first argument is not a version, so the
    // offered version is passed first and the installed one second.
    QTest::newRow("not a version") << file("Linux 2999/01/01") << int(QMessageBox::Warning)
                                   << "Fehler bei der Versionsprüfung!\nFehlercode: -4\nBitte wenden Sie sich an "
                                      "den Support."
                                   << false;
    QTest::newRow("404") << http(404, "nothing here") << int(QMessageBox::Critical) << later << false;
    QTest::newRow("500") << http(500, "") << int(QMessageBox::Critical) << later << false;
    // Redirects are not followed, wherever they point.
    QTest::newRow("301") << http(301, "", "Location: http://127.0.0.1:1/versions.txt\r\n")
                         << int(QMessageBox::Critical) << later << false;
    // The second line would be a valid entry for a newer version; the first line alone decides.
    QTest::newRow("xml in the first line")
        << http(200, "<?xml version=\"1.0\"?>\r\nRavelund Linux: Linux 2999-01-01\r\n") << int(QMessageBox::Warning)
        << readError << false;
    QTest::newRow("empty body") << http(200, "") << int(QMessageBox::Warning) << noEntry << false;
    // The Linux line lacks the colon after the key, so it does not count as an entry.
    QTest::newRow("no key") << http(200, "Ravelund Mac: MacOS 2999-01-01\r\nRavelund Linux 2999-01-01\r\n")
                            << int(QMessageBox::Warning) << noEntry << false;
    QTest::newRow("key with blanks only") << http(200, "Ravelund Linux:   \t \r\n") << int(QMessageBox::Warning)
                                          << noEntry << false;
    QTest::newRow("connection closed at once") << QByteArray("close") << int(QMessageBox::Critical) << unreachable
                                               << false;
    QTest::newRow("never answered") << QByteArray("hang") << int(QMessageBox::Critical) << unreachable << false;
    // This body has no key either, yet readError is expected and not noEntry: it is turned down
    // before a missing entry could be reported.
    QTest::newRow("100 KiB body") << http(200, QByteArray(100 * 1024, 'x')) << int(QMessageBox::Warning)
                                  << readError << false;
    // Given up once more than the limit has come, not buffered without end.
    QTest::newRow("endless body") << QByteArray("endless") << int(QMessageBox::Warning) << readError << false;
    // Every byte is progress, so only the overall deadline ends it.
    QTest::newRow("trickling body") << QByteArray("trickle") << int(QMessageBox::Warning) << readError << false;
}

void TestUpdateDialog::serverAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, icon);
    QFETCH(QString, text);
    QFETCH(bool, silentDialog);

    // Declared before the dialogs, as is shownText, so both are still there while a dialog may use
    // them.
    VersionServer server(answer);
    QString shownText;
    {
        RVLUpdateDialog dialog;
        // NoIcon stands for the update dialog, which is read and closed by its own button; the
        // other rows raise a plain message box that is answered with OK.
        if (icon == QMessageBox::NoIcon)
            answerUpdateDialog(&shownText);
        else
            RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        runCheck(dialog, server.url(), false);
        QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
        // The toolkit sends a GET once more when the connection drops at once.
        QCOMPARE(server.requests(), answer == "close" ? 2 : 1);
        const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().title, QString("Tessarin Update Manager"));
        if (icon == QMessageBox::NoIcon) {
            QCOMPARE(shown.first().className, QString("RVLUpdateDialog"));
            QCOMPARE(shownText, "Ravelund Linux\nInstalliert: " + date(RVLUpdateDialog::installedVersion())
                                    + "\nVerfügbar: 2999-01-01");
            QCOMPARE(dialog.offeredVersion(), QString("Linux 2999-01-01"));
            // A check on request offers no way to silence it.
            QVERIFY(dialog.findChild<QCheckBox*>("chbxDoNotShowAgain")->isHidden());
        } else {
            QCOMPARE(int(shown.first().icon), icon);
            QCOMPARE(shown.first().text, text);
        }
    }

    // init() ran only once for this row, so the box of the first half is removed here before the
    // silent half counts its own.
    RVLModalAnswerer::instance()->clearShown();
    RVLUpdateDialog silent;
    if (silentDialog)
        answerUpdateDialog(&shownText);
    // For the error rows no answer is queued and no box is expected: a silent check keeps failures
    // to itself.
    runCheck(silent, server.url(), true);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), silentDialog ? 1 : 0);
    if (silentDialog)
        QVERIFY(!silent.findChild<QCheckBox*>("chbxDoNotShowAgain")->isHidden());
}

// The server offers 2999-01-01 in each row. Silencing covers the stored version and those before
// it, so only a stored 2998-12-31 lets the dialog through.
void TestUpdateDialog::silencedVersion_data()
{
    QTest::addColumn<QString>("silenced");
    QTest::addColumn<bool>("shown");
    QTest::newRow("the offered version") << "Linux 2999-01-01" << false;
    QTest::newRow("an older version") << "Linux 2998-12-31" << true;
    QTest::newRow("a newer version") << "Linux 3000-01-01" << false;
}

void TestUpdateDialog::silencedVersion()
{
    QFETCH(QString, silenced);
    QFETCH(bool, shown);
    QSettings settings;
    // The same two keys that ticking the check box writes; tickAndUntick() checks that side.
    settings.setValue("updateCheck/showDialog", 0);
    settings.setValue("updateCheck/lastCheckedVersion", silenced);

    VersionServer server(http(200, "Ravelund Linux: Linux 2999-01-01\n"));
    RVLUpdateDialog dialog;
    // Starts as true so that the last check also fails when the answer never ran.
    bool ticked = true;
    if (shown) {
        RVLModalAnswerer::instance()->answer([&ticked](QWidget* widget) {
            // For a version not yet silenced the box comes up unticked, even though showDialog is
            // still 0 in the settings.
            ticked = widget->findChild<QCheckBox*>("chbxDoNotShowAgain")->isChecked();
            widget->findChild<QPushButton*>("pbClose")->click();
        });
    }
    runCheck(dialog, server.url(), true);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), shown ? 1 : 0);
    if (shown)
        QVERIFY(!ticked);
}

void TestUpdateDialog::tickAndUntick()
{
    VersionServer server(http(200, "Ravelund Linux: Linux 2999-01-01\n"));
    RVLUpdateDialog dialog;
    QString afterTick;
    RVLModalAnswerer::instance()->answer([&afterTick](QWidget* widget) {
        auto* box = widget->findChild<QCheckBox*>("chbxDoNotShowAgain");
        // The settings are read between the two clicks, while the dialog is still open, so this
        // proves that the tick is stored at once and not on closing.
        box->click();
        QSettings settings;
        afterTick = settings.value("updateCheck/showDialog").toString() + " "
                    + settings.value("updateCheck/lastCheckedVersion").toString();
        box->click();
        widget->findChild<QPushButton*>("pbClose")->click();
    });
    // A silent check, because one on request hides the check box.
    runCheck(dialog, server.url(), true);
    QCOMPARE(afterTick, QString("0 Linux 2999-01-01"));
    QSettings settings;
    QCOMPARE(settings.value("updateCheck/showDialog").toInt(), 1);
    // Unticking removes the stored version altogether and sets showDialog back to 1.
    QVERIFY(!settings.contains("updateCheck/lastCheckedVersion"));
}

void TestUpdateDialog::noAddressSendsNothing()
{
    RVLUpdateDialog dialog;
    // An empty address is invalid. runCheck() cannot be used here, since it waits for a network
    // manager that must not be created.
    dialog.setVersionFileUrl(QUrl());
    dialog.check4NewVersion(true);
    QVERIFY(dialog.findChildren<QNetworkAccessManager*>().isEmpty());
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());

    // Queued only after the silent call, which must not raise a box; the call on request must
    // raise exactly one.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    dialog.check4NewVersion(false);
    QVERIFY(dialog.findChildren<QNetworkAccessManager*>().isEmpty());
    QCOMPARE(RVLModalAnswerer::instance()->shownTexts(), QStringList{unreachable});
}

void TestUpdateDialog::menuEntry()
{
    // The window's own dialog reports every outcome; this build has no
    // server address.
    RVLMainWindow window;
    mainWindow = &window;
    window.init();
    QAction* entry = window.findChild<QAction*>("actionUpdateTest");
    QVERIFY(entry->isEnabled());
    RVLModalAnswerer::instance()->answer([&window](QWidget* widget) {
        // The box belongs to the update dialog and that dialog to the main window, which shows
        // that the menu entry uses the window's own dialog.
        QVERIFY(qobject_cast<RVLUpdateDialog*>(widget->parentWidget()));
        QCOMPARE(widget->parentWidget()->parentWidget(), static_cast<QWidget*>(&window));
        qobject_cast<QMessageBox*>(widget)->button(QMessageBox::Ok)->click();
    });
    // Without an address no reply is awaited, so the box is raised and answered before trigger()
    // returns.
    entry->trigger();
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(RVLModalAnswerer::instance()->shownTexts(), QStringList{unreachable});
    window.project()->closeProject();
    // The window is a local object, so the global pointer must not keep its address for later
    // tests.
    mainWindow = nullptr;
}

// 1 means that the first version is newer, -1 that the second is. The codes from -2 to -5 name the
// argument at fault: -2 and -3 for an empty first or second, -4 and -5 for a malformed one.
void TestUpdateDialog::compareVersions_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("result");
    QTest::newRow("equal") << "Linux 2022-06-10" << "Linux 2022-06-10" << 0;
    QTest::newRow("equal after simplifying") << " Linux  2022-06-10\n" << "Linux 2022-06-10" << 0;
    QTest::newRow("newer day") << "Linux 2022-06-10" << "Linux 2022-05-31" << 1;
    // Compared as text, "10" would sort before "9" and give -1; the expected 1 requires month and
    // day to be compared as numbers.
    QTest::newRow("newer month, no leading zero") << "Linux 2022-10-01" << "Linux 2022-9-30" << 1;
    QTest::newRow("older year") << "Linux 2022-06-10" << "Linux 2023-01-01" << -1;
    QTest::newRow("first not a version") << "MacOS 2022-06-10" << "Linux 2022-06-10" << -4;
    QTest::newRow("first without dashes") << "Linux 20220610" << "Linux 2022-06-10" << -4;
    QTest::newRow("slashes in the second") << "Linux 2022-06-10" << "Linux 2022/06/10" << -5;
    QTest::newRow("second unknown") << "Linux 2022-06-10" << "unknown" << -5;
    QTest::newRow("first empty") << "" << "Linux 2022-06-10" << -2;
    // The first argument is examined first, so its code wins when both are empty.
    QTest::newRow("both empty") << "" << "" << -2;
    QTest::newRow("second empty") << "Linux 2022-06-10" << "" << -3;
}

void TestUpdateDialog::compareVersions()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, result);
    QCOMPARE(RVLUpdateDialog::compareVersions(first, second), result);
}

// The input has the form of the compiler's __DATE__ macro, which pads a one-digit day with a
// blank; hence the two blanks in "Jun  1 2022".
void TestUpdateDialog::buildDate_data()
{
    QTest::addColumn<QString>("buildDate");
    QTest::addColumn<QString>("version");
    QTest::newRow("one-digit day") << "Jun  1 2022" << "Linux 2022-06-01";
    QTest::newRow("two-digit day") << "Dec 24 2021" << "Linux 2021-12-24";
    QTest::newRow("unknown month") << "Foo 10 2022" << "unknown";
}

void TestUpdateDialog::buildDate()
{
    QFETCH(QString, buildDate);
    QFETCH(QString, version);
    QCOMPARE(RVLUpdateDialog::versionOfBuildDate(buildDate), version);
    // Every check of an unknown build ends with the second version refused.
    if (version == "unknown")
        QCOMPARE(RVLUpdateDialog::compareVersions("Linux 2999-01-01", version), -5);
    else
        QCOMPARE(RVLUpdateDialog::installedVersion().left(6), QString("Linux "));
}

namespace {

// Needs Q_OBJECT, unlike VersionServer, because QDesktopServices calls the handler by its slot
// name.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void record(const QUrl& url) { opened.append(url); }
};

} // namespace

void TestUpdateDialog::download_data()
{
    QTest::addColumn<QString>("download");
    QTest::addColumn<QString>("homePage");
    QTest::addColumn<QStringList>("opened");
    // The number of boxes grows with each failure: one that names the setup file, another when the
    // download cannot be opened, a third when the home page fails as well.
    QTest::addColumn<int>("boxes");

    // Schemes of this test only: "rvlok" reaches the recorder, "rvlfail" a
    // handler that cannot be called, as a desktop that cannot open it.
    QTest::newRow("download opens") << "rvlok://tessarin/setup/Ravelund-Setup.tar.gz" << "rvlok://tessarin/"
                                    << QStringList{"rvlok://tessarin/setup/Ravelund-Setup.tar.gz"} << 1;
    QTest::newRow("home page instead") << "rvlfail://tessarin/setup/Ravelund-Setup.tar.gz" << "rvlok://tessarin/"
                                       << QStringList{"rvlok://tessarin/"} << 2;
    QTest::newRow("both fail") << "rvlfail://tessarin/setup/Ravelund-Setup.tar.gz" << "rvlfail://tessarin/"
                               << QStringList{} << 3;
    // A build with a version address but without a download address.
    QTest::newRow("no download address") << "" << "rvlok://tessarin/" << QStringList{} << 1;
}

void TestUpdateDialog::download()
{
    QFETCH(QString, download);
    QFETCH(QString, homePage);
    QFETCH(QStringList, opened);
    QFETCH(int, boxes);

    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("rvlok", &recorder, "record");
    // The recorder has no slot of this name, so the call fails and the address counts as not
    // opened.
    QDesktopServices::setUrlHandler("rvlfail", &recorder, "cannotOpen");
    RVLUpdateDialog dialog;
    dialog.setDownloadUrl(QUrl(download));
    dialog.setHomePageUrl(QUrl(homePage));
    for (int i = 0; i < boxes; ++i)
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    dialog.downloadSetupImage();
    // Handlers are registered for the whole process while the recorder is local. They are removed
    // before the checks, since a failing check leaves the function at once.
    QDesktopServices::unsetUrlHandler("rvlok");
    QDesktopServices::unsetUrlHandler("rvlfail");

    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QStringList urls;
    for (const QUrl& url : recorder.opened)
        urls.append(url.toString());
    QCOMPARE(urls, opened);
    const QStringList texts = RVLModalAnswerer::instance()->shownTexts();
    QCOMPARE(texts.size(), boxes);
    if (download.isEmpty()) {
        QCOMPARE(texts.first(), QString("Für diese Programmversion ist kein Download eingerichtet.\n"
                                        "Bitte wenden Sie sich an den Support."));
        // The checks below expect the name of the setup file, which this box does not mention.
        return;
    }
    QVERIFY(texts.first().contains("Ravelund-Setup.tar.gz"));
    if (boxes == 3) {
        QCOMPARE(texts.last(), QString("Das Öffnen der Download-Seite<br><a href=\"rvlfail://tessarin/\">"
                                       "rvlfail://tessarin/</a><br>ist fehlgeschlagen."));
        QCOMPARE(RVLModalAnswerer::instance()->shown().last().icon, QMessageBox::Warning);
    }
}

void TestUpdateDialog::screenshot()
{
    const QString target = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    if (target.isEmpty())
        QSKIP("set RVL_SCREENSHOT_DIR to keep a picture of the dialog");
    VersionServer server(http(200, "Ravelund Linux: Linux 2999-01-01\n"));
    RVLUpdateDialog dialog;
    bool saved = false;
    RVLModalAnswerer::instance()->answer([&saved, target](QWidget* widget) {
        // Grabbing before the window is exposed could yield a picture of an unfinished layout.
        QVERIFY(QTest::qWaitForWindowExposed(widget));
        saved = widget->grab().save(target + "/updatedialog.png");
        widget->findChild<QPushButton*>("pbClose")->click();
    });
    // Run as a silent check so that the check box is visible in the picture.
    runCheck(dialog, server.url(), true);
    QVERIFY(saved);
}

// Two classes in this source file carry Q_OBJECT, so the generated moc code is included at the
// very end, where both are defined.
RVL_TEST_MAIN(TestUpdateDialog)
#include "tst_updatedialog.moc"
