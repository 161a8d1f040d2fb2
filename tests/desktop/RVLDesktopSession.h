#ifndef RVLDESKTOPSESSION_H
#define RVLDESKTOPSESSION_H

// The program as a user runs it: the built ravelund, started through its
// own main on a virtual X display of its own (Xvfb) with a window manager
// (twm, whose focus follows the mouse pointer), driven by real X input
// (XTEST through xdotool). The offscreen tests never see what only a real
// desktop does: windows losing the focus to other programs, a window
// manager placing and resizing windows, the start-up with fresh settings.
//
// Every session has its own temporary home folder with its own XDG folders,
// so the program starts with fresh settings; settings may be seeded before
// the start (setSetting) and are read back from the file afterwards. The
// display, the window manager, the program and any second client end with
// the session. When a test function failed, the session keeps a screenshot
// and the program's output in "desktop-failures/" below the test's working
// folder.
//
// Writing a road (a test function in a tests/desktop/tst_*.cpp, whose main
// is RVL_DESKTOP_TEST_MAIN):
//
//   RVLDesktopSession session;
//   QVERIFY2(session.startDisplay(), qPrintable(session.error()));
//   session.setSetting("Language", int(QLocale::German));   // optional
//   QVERIFY2(session.startProgram(), qPrintable(session.error()));
//   const QString main = session.waitForWindow("^Neues Ravelund-Projekt$");
//   QVERIFY2(!main.isEmpty(), qPrintable(session.error()));
//   QVERIFY(session.click(main, QPoint(20, 10)));   // window coordinates
//   QVERIFY(session.type("Riss in"));
//   ...
//   QVERIFY2(session.quitProgram(), qPrintable(session.error()));
//   then check the stored .rvp (QSqlDatabase) or session.setting(...).
//
// A road waits for the window or state it needs (waitForWindow,
// waitForWindowGone, waitUntil), never for a fixed time alone; each wait
// has a hang guard far above the time it normally takes. Keyboard input
// goes where the pointer is (focus follows the mouse): activate() a window
// before typing into it. Every operation returns false (or an empty id)
// on failure and says why in error().

#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QProcess;
class QTemporaryDir;

class RVLDesktopSession
{
public:
    // Hang guard of every wait, in seconds: far above what any step takes
    // on a loaded machine.
    static const int HangGuard = 120;

    RVLDesktopSession();
    ~RVLDesktopSession();

    RVLDesktopSession(const RVLDesktopSession&) = delete;
    RVLDesktopSession& operator=(const RVLDesktopSession&) = delete;

    // Starts Xvfb with one screen of the given size and twm on it; false
    // (with the reason) when either is missing or does not come up.
    bool startDisplay(const QSize& screen = QSize(1366, 768));
    // ":N", empty before startDisplay().
    QString display() const;

    // The session's home folder (HOME; XDG folders below it), a folder for
    // the road's own files, and the program's settings file.
    QString home() const;
    QString folder() const;
    QString settingsFile() const;
    // Writes a setting into the program's settings file (before the start,
    // or after the program ended); reads one as the file holds it now.
    void setSetting(const QString& key, const QVariant& value);
    QVariant setting(const QString& key) const;
    // Seeds the interface language as the language dialog stores it.
    void setLanguage(const QLocale& locale);
    // The temporary folder (TMPDIR) the program and the tools get from the
    // next start on; the session's own folder unless one is given.
    void setTemporaryFolder(const QString& path);

    // Starts the built program (RVL_PROGRAM) on the display with the
    // arguments; true once it runs. Its window is then for waitForWindow.
    bool startProgram(const QStringList& arguments = {});
    bool programRunning() const;
    // Closes the window through the window manager as the user does (the
    // close request of the title bar), then waits for the program to end;
    // true when it ended by itself with exit code 0.
    bool quitProgram(const QString& mainWindow);
    // Waits for the program to end by itself; true when it did with code 0.
    bool waitForProgramEnd(int seconds = HangGuard);
    // What the program wrote to stdout and stderr so far.
    QString programOutput() const;

    // Starts another X client on the display (a second program the user
    // switches to), e.g. startClient("xmessage", {"-name", "other", "x"}).
    bool startClient(const QString& program, const QStringList& arguments);

    // The id of the first visible window whose title matches the regular
    // expression, once one is there; empty (and the reason in error())
    // after the hang guard.
    QString waitForWindow(const QString& titlePattern, int seconds = HangGuard);
    // True once no visible window's title matches any more.
    bool waitForWindowGone(const QString& titlePattern, int seconds = HangGuard);
    // The visible windows whose titles match, as ids.
    QStringList windows(const QString& titlePattern) const;
    // The program's visible windows, its menus opened among them, as ids.
    QStringList programWindows() const;
    QString windowTitle(const QString& window) const;
    // The window's inner rectangle (without the frame) in screen coordinates.
    QRect geometry(const QString& window) const;
    // Polls the condition (every 50 ms) until it holds; false after the
    // hang guard.
    bool waitUntil(const std::function<bool()>& condition, int seconds = HangGuard);

    // Moves the pointer into the window (at point, window coordinates; the
    // middle when none is given), raises it and gives it the keyboard.
    bool activate(const QString& window, const QPoint& point = QPoint(-1, -1));
    bool mouseMove(const QString& window, const QPoint& point);
    bool mouseMoveScreen(const QPoint& point);
    bool click(const QString& window, const QPoint& point, int button = 1);
    // A click held as a hand holds it: the button is pressed at point,
    // whileHeld runs (a wait for the menu the press opened), and then the
    // button is let go there; false from whileHeld lets go and fails.
    bool heldClick(const QString& window, const QPoint& point, int button,
                   const std::function<bool()>& whileHeld);
    bool doubleClick(const QString& window, const QPoint& point);
    // Presses the left button at from, moves to to in a few steps as a hand
    // does, and lets go there (a border, a size grip); window coordinates,
    // or screen coordinates without a window. whileHeld, when given, runs
    // before the button is let go (a look at the screen); false from it
    // lets go and fails the drag.
    bool drag(const QString& window, const QPoint& from, const QPoint& to,
              const std::function<bool()>& whileHeld = nullptr);
    // A click at a point of the screen (button 7: the wheel to the right).
    bool clickScreen(const QPoint& point, int button = 1);
    // Types the text key by key where the keyboard is, delay in ms between
    // keys.
    bool type(const QString& text, int delay = 20);
    // Presses keys as xdotool names them ("Return", "ctrl+s", "Tab Tab").
    bool key(const QString& keys);

    // Window geometry through the window manager.
    bool move(const QString& window, const QPoint& topLeft);
    bool resize(const QString& window, const QSize& size);
    // Toggles the window between its size and the whole screen, as the
    // window manager's zoom does.
    bool toggleMaximised(const QString& window);

    // Saves the whole screen as a PNG.
    bool screenshot(const QString& path);

    QString error() const;

    // The test binary's child call that takes a screenshot; main routes
    // "--child screenshot <path>" here (RVL_DESKTOP_TEST_MAIN).
    static int childMain(const QStringList& arguments);

private:
    bool fail(const QString& reason);
    bool xdotool(const QStringList& arguments, QString* output = nullptr, int seconds = HangGuard) const;
    bool run(const QString& program, const QStringList& arguments, QString* output, int seconds) const;
    QStringList environment() const;
    void keepFailureTraces();
    void stopProcess(QProcess* process);

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_display;
    QString m_temporaryFolder;
    std::unique_ptr<QProcess> m_xserver;
    std::unique_ptr<QProcess> m_windowManager;
    std::unique_ptr<QProcess> m_program;
    QList<QProcess*> m_clients;
    mutable QString m_error;
};

#include "RVLTestSupport.h"

#define RVL_DESKTOP_TEST_MAIN(TestClass) RVL_TEST_MAIN_WITH_CHILD(TestClass, RVLDesktopSession::childMain)

#endif // RVLDESKTOPSESSION_H
