/*
 * Gives a desktop test its own X desktop: an Xvfb server, twm as window manager, the program under
 * test and helper clients, with home and settings in a temporary folder. startDisplay() has to
 * succeed before startProgram(), since every child process gets the display's name through
 * environment(). Input and window queries go through xdotool and xwininfo, each run as a short
 * process by run(), and waitUntil() polls until the desktop shows the expected state. Steps return
 * false or an empty result on failure and leave the reason in m_error, which a later failure
 * overwrites. The destructor saves traces of a failed test while the display still runs, then ends
 * the processes, server last.
 */
#include "RVLDesktopSession.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <algorithm>

namespace {

// twm as the user meets it (focus follows the mouse), without asking where
// to put each new window, with its fonts taken from the X server's own
// "fixed" (Xvfb has no other), and two keys the roads use for what the
// title bar's buttons do.
const char* const TwmConfiguration = R"(NoGrabServer
RandomPlacement
UsePPosition "on"
DecorateTransients
TitleFont "fixed"
ResizeFont "fixed"
MenuFont "fixed"
IconFont "fixed"
IconManagerFont "fixed"
"F4" = m : window|frame|title : f.delete
"F10" = m : window|frame|title : f.fullzoom
)";

// Waits for a complete line, not just some bytes, so a number that arrives in pieces is not cut
// short. A line that is already buffered is accepted even if the process has ended since; without
// one, the end of the process stops the wait at once instead of using up the time.
bool waitForLine(QProcess* process, QString* line, int seconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!process->canReadLine()) {
        if (process->state() == QProcess::NotRunning || timer.elapsed() > seconds * 1000)
            return false;
        process->waitForReadyRead(100);
    }
    *line = QString::fromLocal8Bit(process->readLine()).trimmed();
    return true;
}

} // namespace

// The folders exist before any process starts, because environment() names them and settingsFile()
// lies below .config.
RVLDesktopSession::RVLDesktopSession()
    : m_root(new QTemporaryDir(QDir::tempPath() + "/rvldesktop-XXXXXX"))
{
    QDir().mkpath(home() + "/.config");
    QDir().mkpath(home() + "/.local/share");
    QDir().mkpath(home() + "/.cache");
    QDir().mkpath(home() + "/runtime");
    // XDG_RUNTIME_DIR is meant to be accessible to its owner alone; Qt complains about one with
    // wider permissions.
    QFile::setPermissions(home() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(folder());
}

RVLDesktopSession::~RVLDesktopSession()
{
    // The traces come first: the screenshot needs the running server, and the program's log lies
    // in the temporary folder.
    if (QTest::currentTestFailed())
        keepFailureTraces();
    stopProcess(m_program.get());
    // A second client is only there to take the focus; some (xmessage)
    // outlive a request to end.
    for (QProcess* client : qAsConst(m_clients)) {
        client->kill();
        client->waitForFinished(10000);
        delete client;
    }
    // The server goes last, because the program, the clients and twm are all connected to it and
    // would lose their display while still ending.
    stopProcess(m_windowManager.get());
    stopProcess(m_xserver.get());
}

// Asks the process to end and kills it only after 10 s, which leaves the program time to finish in
// its own way. Null and already ended processes are accepted, so the destructor can call this
// however far the session got.
void RVLDesktopSession::stopProcess(QProcess* process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(10000)) {
        process->kill();
        process->waitForFinished(10000);
    }
}

// Returns false in every case, so that a step can record its reason and leave in one statement.
// Success does not clear m_error: the text is meaningful only after a step that failed.
bool RVLDesktopSession::fail(const QString& reason)
{
    m_error = reason;
    return false;
}

QString RVLDesktopSession::error() const
{
    return m_error;
}

QString RVLDesktopSession::home() const
{
    return m_root->path() + "/home";
}

QString RVLDesktopSession::folder() const
{
    return m_root->path() + "/files";
}

QString RVLDesktopSession::display() const
{
    return m_display;
}

QString RVLDesktopSession::settingsFile() const
{
    return home() + "/.config/Tessarin - Software/Tessarin Ravelund.conf";
}

// The QSettings object ends with the function and thereby writes the file, so a program started
// afterwards reads the value. A program that is already running may have read its settings before.
void RVLDesktopSession::setSetting(const QString& key, const QVariant& value)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(key, value);
}

QVariant RVLDesktopSession::setting(const QString& key) const
{
    return QSettings(settingsFile(), QSettings::IniFormat).value(key);
}

// Both values are stored as the numbers of QLocale's enums, not as a locale name such as "en_GB".
void RVLDesktopSession::setLanguage(const QLocale& locale)
{
    setSetting("Language", int(locale.language()));
    setSetting("Country", int(locale.country()));
}

// Reaches only processes started afterwards, since environment() is put together anew for each
// start. An empty path brings back the session's own folder as TMPDIR.
void RVLDesktopSession::setTemporaryFolder(const QString& path)
{
    m_temporaryFolder = path;
}

// Builds the environment for every process of the session: the test's own, minus the variables
// that would tie a child to the outer desktop, plus this session's values. It uses m_display, so a
// process that needs the display must be started after that is set.
QStringList RVLDesktopSession::environment() const
{
    QStringList environment = QProcess::systemEnvironment();
    // The test itself runs offscreen, in the settings folders of its own
    // run; what the program and the tools see is this session's desktop.
    static const QRegularExpression replaced(
        "^(DISPLAY|QT_QPA_PLATFORM|QT_QPA_PLATFORMTHEME|HOME|XDG_[A-Z_]+|TMPDIR|LANG|LANGUAGE|LC_[A-Z]+|"
        "DBUS_SESSION_BUS_ADDRESS|SESSION_MANAGER|XAUTHORITY|QT_SCALE_FACTOR|QT_SCREEN_SCALE_FACTORS)=");
    // Inherited entries are removed rather than left beside the new ones, because a name listed
    // twice has no dependable value. LC_ALL and LANGUAGE must go too, as they take precedence over
    // LANG. The "=" at the end of the pattern makes whole names match: "HOME=/x" is dropped, while
    // "HOMEPAGE=x" would stay.
    environment.erase(std::remove_if(environment.begin(), environment.end(),
                                     [](const QString& entry) { return replaced.match(entry).hasMatch(); }),
                      environment.end());
    environment << "DISPLAY=" + m_display << "QT_QPA_PLATFORM=xcb" << "HOME=" + home()
                << "XDG_CONFIG_HOME=" + home() + "/.config" << "XDG_DATA_HOME=" + home() + "/.local/share"
                << "XDG_CACHE_HOME=" + home() + "/.cache" << "XDG_RUNTIME_DIR=" + home() + "/runtime"
                << "TMPDIR=" + (m_temporaryFolder.isEmpty() ? m_root->path() : m_temporaryFolder)
                // A German desktop, as the program's own language is; a
                // road that wants another seeds the language setting.
                << "LANG=de_DE.UTF-8"
                // No session bus: nothing waits for accessibility or
                // desktop services that a bare X server does not have.
                << "DBUS_SESSION_BUS_ADDRESS=unix:path=" + m_root->path() + "/no-bus" << "NO_AT_BRIDGE=1";
    return environment;
}

// Runs a tool to its end and succeeds only on a normal exit with code 0. The limit applies to
// starting and to finishing separately. Being const, it still records the reason in m_error, which
// the const queries rely on.
bool RVLDesktopSession::run(const QString& program, const QStringList& arguments, QString* output,
                            int seconds) const
{
    QProcess process;
    process.setEnvironment(environment());
    process.start(program, arguments);
    if (!process.waitForStarted(seconds * 1000)) {
        m_error = QString("%1 did not start (%2)").arg(program, process.errorString());
        return false;
    }
    if (!process.waitForFinished(seconds * 1000)) {
        process.kill();
        process.waitForFinished();
        m_error = QString("%1 %2 did not end within %3 s").arg(program, arguments.join(' ')).arg(seconds);
        return false;
    }
    // Filled before the exit code is looked at, so callers such as windows() get the output of a
    // tool that reports "nothing found" as a failure. After a timeout it stays as the caller
    // passed it.
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = QString("%1 %2 failed: %3")
                      .arg(program, arguments.join(' '), QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    return true;
}

bool RVLDesktopSession::xdotool(const QStringList& arguments, QString* output, int seconds) const
{
    return run("xdotool", arguments, output, seconds);
}

// Brings up the server, then twm, then checks that xdotool runs. The order is fixed: the display
// number has to be read before environment() can hand it to twm, and the wait for twm already
// needs a working display.
bool RVLDesktopSession::startDisplay(const QSize& screen)
{
    // Xvfb picks a free display itself and names it on the descriptor
    // given: several tests may run at once.
    m_xserver.reset(new QProcess);
    // Standard output carries nothing but the display number, through "-displayfd 1"; the server's
    // messages go to a log so that they cannot be taken for it.
    m_xserver->setProcessChannelMode(QProcess::SeparateChannels);
    m_xserver->setStandardErrorFile(m_root->path() + "/xvfb.log");
    // "-noreset" keeps the server as it is when its last client disconnects. Without it the server
    // would reset itself, which could happen between two short-lived tools.
    m_xserver->start("Xvfb", {"-displayfd", "1", "-screen", "0",
                              QString("%1x%2x24").arg(screen.width()).arg(screen.height()), "-nolisten", "tcp",
                              "-noreset"});
    if (!m_xserver->waitForStarted(HangGuard * 1000))
        return fail("Xvfb (package xvfb) did not start: " + m_xserver->errorString());
    QString number;
    if (!waitForLine(m_xserver.get(), &number, HangGuard) || number.isEmpty())
        return fail("Xvfb named no display");
    // A line "99" becomes the display name ":99".
    m_display = ":" + number;

    QFile configuration(m_root->path() + "/twmrc");
    if (!configuration.open(QIODevice::WriteOnly) || configuration.write(TwmConfiguration) < 0)
        return fail("cannot write " + configuration.fileName());
    configuration.close();
    m_windowManager.reset(new QProcess);
    m_windowManager->setEnvironment(environment());
    // twm complains about every character set its one font lacks.
    m_windowManager->setStandardOutputFile(m_root->path() + "/twm.log");
    // Both streams share one log. Append keeps the opening of the second from emptying what the
    // first has just opened.
    m_windowManager->setStandardErrorFile(m_root->path() + "/twm.log", QIODevice::Append);
    m_windowManager->start("twm", {"-f", configuration.fileName()});
    if (!m_windowManager->waitForStarted(HangGuard * 1000))
        return fail("twm (package twm) did not start: " + m_windowManager->errorString());
    // twm makes its own windows on the root window once it manages the
    // screen; a bare server's root window has none.
    const bool managing = waitUntil([this] {
        QString tree;
        return m_windowManager->state() == QProcess::Running
               && run("xwininfo", {"-root", "-children"}, &tree, HangGuard)
               && !tree.contains(QRegularExpression("\\b0 children"));
    });
    if (!managing)
        return fail("twm does not manage the display: " + m_error);
    QString probe;
    if (!xdotool({"version"}, &probe))
        return fail("xdotool (package xdotool) does not run: " + m_error);
    return true;
}

// Starts the executable named by the environment variable RVL_PROGRAM; an unset variable gives an
// empty path and fails here. A second call replaces m_program, and destroying a QProcess kills a
// process that still runs, so end the first program before.
bool RVLDesktopSession::startProgram(const QStringList& arguments)
{
    const QString program = qEnvironmentVariable("RVL_PROGRAM");
    if (!QFileInfo(program).isExecutable())
        return fail("no built program in RVL_PROGRAM: " + program);
    if (m_display.isEmpty())
        return fail("no display: startDisplay() first");
    m_program.reset(new QProcess);
    m_program->setEnvironment(environment());
    m_program->setWorkingDirectory(home());
    m_program->setProcessChannelMode(QProcess::MergedChannels);
    // Holds both output streams, as they are merged. The file is emptied at each start, so
    // programOutput() covers the latest run only.
    m_program->setStandardOutputFile(m_root->path() + "/program.log");
    m_program->start(program, arguments);
    if (!m_program->waitForStarted(HangGuard * 1000))
        return fail("the program did not start: " + m_program->errorString());
    return true;
}

// False both before the first start and after the end; waitForWindow() looks at m_program as well
// to tell the two apart.
bool RVLDesktopSession::programRunning() const
{
    return m_program && m_program->state() != QProcess::NotRunning;
}

QString RVLDesktopSession::programOutput() const
{
    QFile log(m_root->path() + "/program.log");
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

// Succeeds only for a clean end with code 0. A crash or another code fails with the program's
// output in the message, so that the test's report shows the cause.
bool RVLDesktopSession::waitForProgramEnd(int seconds)
{
    if (!m_program)
        return fail("no program started");
    if (!waitUntil([this] { return m_program->state() == QProcess::NotRunning; }, seconds))
        return fail(QString("the program has not ended after %1 s").arg(seconds));
    if (m_program->exitStatus() != QProcess::NormalExit)
        return fail("the program crashed:\n" + programOutput());
    if (m_program->exitCode() != 0)
        return fail(QString("the program ended with code %1:\n%2").arg(m_program->exitCode()).arg(programOutput()));
    return true;
}

// Closes the program the way a user does: alt+F4 is bound to f.delete in the twm configuration and
// acts on the window with the focus, so the window has to be activated first.
bool RVLDesktopSession::quitProgram(const QString& mainWindow)
{
    return activate(mainWindow) && key("alt+F4") && waitForProgramEnd();
}

bool RVLDesktopSession::startClient(const QString& program, const QStringList& arguments)
{
    auto* client = new QProcess;
    // Listed before the start, so the destructor deletes the object even if the program cannot be
    // started.
    m_clients << client;
    client->setEnvironment(environment());
    client->setProcessChannelMode(QProcess::MergedChannels);
    client->setStandardOutputFile(QProcess::nullDevice());
    client->start(program, arguments);
    if (!client->waitForStarted(HangGuard * 1000))
        return fail(QString("%1 did not start: %2").arg(program, client->errorString()));
    return true;
}

// Returns the ids of the visible windows whose title matches the regular expression, one per
// output line. No match leaves the output empty and so gives an empty list.
QStringList RVLDesktopSession::windows(const QString& titlePattern) const
{
    QString output;
    // search ends with 1 when nothing matches.
    run("xdotool", {"search", "--onlyvisible", "--name", titlePattern}, &output, HangGuard);
    return output.split('\n', Qt::SkipEmptyParts);
}

QString RVLDesktopSession::waitForWindow(const QString& titlePattern, int seconds)
{
    QString found;
    const bool shown = waitUntil(
        [&] {
            const QStringList ids = windows(titlePattern);
            // The first match is taken when several windows fit; value(0) gives an empty string
            // for an empty list, which keeps the wait going.
            found = ids.value(0);
            return !found.isEmpty();
        },
        seconds);
    if (!shown) {
        QStringList titles;
        // Listing the titles runs more tools, which may overwrite m_error, so the message is put
        // together only afterwards.
        const QStringList all = windows(".");
        for (const QString& id : all)
            titles << windowTitle(id);
        m_error = QString("no window \"%1\" after %2 s; visible: \"%3\"")
                      .arg(titlePattern)
                      .arg(seconds)
                      .arg(titles.join("\", \""));
        if (!programRunning() && m_program)
            m_error += "\nthe program has ended:\n" + programOutput();
        return QString();
    }
    return found;
}

bool RVLDesktopSession::waitForWindowGone(const QString& titlePattern, int seconds)
{
    if (!waitUntil([&] { return windows(titlePattern).isEmpty(); }, seconds))
        return fail(QString("window \"%1\" still there after %2 s").arg(titlePattern).arg(seconds));
    return true;
}

QString RVLDesktopSession::windowTitle(const QString& window) const
{
    QString title;
    run("xdotool", {"getwindowname", window}, &title, HangGuard);
    return title.trimmed();
}

// Gives the window's position on the screen and its size, without the frame. A window that cannot
// be queried gives a null rectangle, which callers recognise by isEmpty().
QRect RVLDesktopSession::geometry(const QString& window) const
{
    // xdotool counts the window manager's frame twice; xwininfo does not.
    QString info;
    if (!run("xwininfo", {"-id", window}, &info, HangGuard))
        return QRect();
    // Picks the number after a label in xwininfo's text. The sign is allowed because a window may
    // lie partly left of or above the screen; a label that is not found yields 0.
    const auto value = [&info](const char* name) {
        const QRegularExpression line(QString("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
        return line.match(info).captured(1).toInt();
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height"));
}

// Checks the condition before the time, so it is tried at least once even with a limit of 0. A
// slow condition is never interrupted and can overrun the limit.
bool RVLDesktopSession::waitUntil(const std::function<bool()>& condition, int seconds)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (condition())
            return true;
        if (timer.elapsed() > seconds * 1000)
            return false;
        // qWait() keeps the event loop running, which a plain sleep would not; through it QProcess
        // notices that a process has ended, as waitForProgramEnd() needs.
        QTest::qWait(50);
    }
}

// The point counts from the window's upper left corner inside the frame: for a window at (100,
// 80), the point (5, 7) is (105, 87) on the screen.
bool RVLDesktopSession::mouseMove(const QString& window, const QPoint& point)
{
    const QRect inner = geometry(window);
    if (inner.isEmpty())
        return fail("no window " + window + ": " + m_error);
    return mouseMoveScreen(inner.topLeft() + point);
}

bool RVLDesktopSession::mouseMoveScreen(const QPoint& point)
{
    // xdotool's wait for the move waits long for a pointer that is
    // already there.
    QString location;
    if (!xdotool({"getmouselocation", "--shell"}, &location))
        return false;
    // The line break belongs to the comparison: without it, "X=10" would also be found in "X=105".
    if (location.contains(QString("X=%1\n").arg(point.x())) && location.contains(QString("Y=%1\n").arg(point.y())))
        return true;
    return xdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y())});
}

bool RVLDesktopSession::activate(const QString& window, const QPoint& point)
{
    const QRect frame = geometry(window);
    if (frame.isEmpty())
        return fail("no window " + window + ": " + m_error);
    // A negative x asks for the middle of the window: 800 x 600 gives (400, 300).
    const QPoint inside = point.x() < 0 ? QPoint(frame.width() / 2, frame.height() / 2) : point;
    // With the focus following the mouse, the pointer decides: the window
    // manager gives the window the keyboard as the pointer enters it. A
    // pointer that was inside already enters nothing, so the window is
    // given the focus as well; keys are sent once the server has it there.
    if (!xdotool({"windowraise", window}) || !mouseMove(window, inside) || !xdotool({"windowfocus", window}))
        return false;
    const bool focused = waitUntil([&] {
        QString focus;
        return xdotool({"getwindowfocus"}, &focus) && focus.trimmed() == window;
    });
    return focused || fail("window " + window + " does not get the keyboard");
}

bool RVLDesktopSession::click(const QString& window, const QPoint& point, int button)
{
    return mouseMove(window, point) && xdotool({"click", QString::number(button)});
}

bool RVLDesktopSession::doubleClick(const QString& window, const QPoint& point)
{
    return mouseMove(window, point) && xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
}

// Searches by window class instead of title, so a window is listed whatever its title says. The
// class is expected to match the executable's file name.
QStringList RVLDesktopSession::programWindows() const
{
    QString output;
    // xdotool reports no match as a failure.
    xdotool({"search", "--onlyvisible", "--classname", QFileInfo(qEnvironmentVariable("RVL_PROGRAM")).fileName()},
            &output);
    return output.split('\n', Qt::SkipEmptyParts);
}

// Positions are relative to the window, or to the screen if the window id is empty. whileHeld may
// be empty; otherwise it runs at the target with the button still down, to look at the state
// during the drag.
bool RVLDesktopSession::drag(const QString& window, const QPoint& from, const QPoint& to,
                             const std::function<bool()>& whileHeld)
{
    const auto moveTo = [this, &window](const QPoint& point) {
        return window.isEmpty() ? mouseMoveScreen(point) : mouseMove(window, point);
    };
    if (!moveTo(from) || !xdotool({"mousedown", "1"}))
        return false;
    const int steps = 4;
    for (int step = 1; step <= steps; ++step) {
        // Moves in parts, since a program recognises a drag by the movements it receives. From
        // (10, 10) to (50, 30) the pointer passes (20, 15), (30, 20) and (40, 25); the last step
        // is exactly the target, because the multiplication comes before the division.
        if (!moveTo(from + (to - from) * step / steps))
            return false;
    }
    // The result is kept until the button is released, so a whileHeld that returns false does not
    // leave the button down.
    const bool looked = !whileHeld || whileHeld();
    return xdotool({"mouseup", "1"}) && looked;
}

// Unlike in drag(), whileHeld must hold a function here, as it is called without a check. Its
// result is returned only after the button has been released.
bool RVLDesktopSession::heldClick(const QString& window, const QPoint& point, int button,
                                  const std::function<bool()>& whileHeld)
{
    if (!mouseMove(window, point) || !xdotool({"mousedown", QString::number(button)}))
        return false;
    const bool held = whileHeld();
    return xdotool({"mouseup", QString::number(button)}) && held;
}

bool RVLDesktopSession::clickScreen(const QPoint& point, int button)
{
    return mouseMoveScreen(point) && xdotool({"click", QString::number(button)});
}

// The text goes to whichever window has the focus, so activate() comes first. The "--" lets a text
// begin with a minus sign without being read as an option.
bool RVLDesktopSession::type(const QString& text, int delay)
{
    return xdotool({"type", "--delay", QString::number(delay), "--", text});
}

// Takes several key strokes separated by spaces: "ctrl+a Delete" presses ctrl+a, then Delete. Like
// type(), it reaches the window with the focus.
bool RVLDesktopSession::key(const QString& keys)
{
    return xdotool(QStringList{"key", "--delay", "40", "--"} + keys.split(' ', Qt::SkipEmptyParts));
}

bool RVLDesktopSession::move(const QString& window, const QPoint& topLeft)
{
    return xdotool({"windowmove", "--sync", window, QString::number(topLeft.x()), QString::number(topLeft.y())});
}

bool RVLDesktopSession::resize(const QString& window, const QSize& size)
{
    return xdotool(
        {"windowsize", "--sync", window, QString::number(size.width()), QString::number(size.height())});
}

// alt+F10 is bound to twm's f.fullzoom, which zooms a window and, used again, restores it. The
// geometry is therefore read beforehand, and any change from it counts as done.
bool RVLDesktopSession::toggleMaximised(const QString& window)
{
    const QRect before = geometry(window);
    if (!activate(window) || !key("alt+F10"))
        return false;
    if (!waitUntil([&] { return geometry(window) != before; }))
        return fail("the window manager did not zoom window " + window);
    return true;
}

// A separate process is needed because the test runs on the offscreen platform and cannot see this
// display. The child gets the xcb platform and the session's DISPLAY from environment().
bool RVLDesktopSession::screenshot(const QString& path)
{
    // The test binary itself takes it, on this display.
    QProcess child;
    child.setEnvironment(environment());
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--child", "screenshot", path});
    if (!child.waitForFinished(HangGuard * 1000)) {
        child.kill();
        child.waitForFinished();
        return fail("the screenshot did not end");
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return fail("no screenshot: " + QString::fromLocal8Bit(child.readAll()));
    return true;
}

// The child's side of screenshot(); it expects the arguments that follow "--child", so exactly
// "screenshot" and the path. The exit code names the step that failed: 3 for the arguments, 4 for
// no screen, 5 for grabbing or saving.
int RVLDesktopSession::childMain(const QStringList& arguments)
{
    if (arguments.value(0) != "screenshot" || arguments.size() != 2)
        return 3;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 4;
    // Window 0 stands for the whole screen, so frames, menus and other clients are in the picture
    // too.
    return screen->grabWindow(0).save(arguments.at(1), "PNG") ? 0 : 5;
}

// Names the folder after the test binary and the test function, or "session" outside a function,
// below the current directory. It has to lie outside the session's temporary folder to outlast it.
void RVLDesktopSession::keepFailureTraces()
{
    const QString name = QString("%1-%2").arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                                              QTest::currentTestFunction() ? QTest::currentTestFunction() : "session");
    const QString traces = QDir::current().absoluteFilePath("desktop-failures/" + name);
    QDir().mkpath(traces);
    // A session that failed before its display was up has nothing to photograph, but its log is
    // still collected.
    if (!m_display.isEmpty() && m_xserver && m_xserver->state() == QProcess::Running)
        screenshot(traces + "/screen.png");
    // QFile::copy() does not overwrite, so the log of an earlier run has to go first.
    QFile::remove(traces + "/program.log");
    QFile::copy(m_root->path() + "/program.log", traces + "/program.log");
    qWarning("desktop session traces kept in %s", qPrintable(traces));
}
