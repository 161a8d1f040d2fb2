#ifndef RVLTESTSUPPORT_H
#define RVLTESTSUPPORT_H

// What every test needs: its own settings, data and temporary folders, an
// explicit locale, the modal-box answerer, and project databases made
// through the program's own schema.
//
// RVL_TEST_MAIN(Class) replaces QTEST_MAIN. Before the application object
// exists it points XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and TMPDIR
// at a fresh folder, so no test reads or writes the user's settings and
// every temporary project file of a test run stays in its own folder.
//
// A test that needs a second process runs its own binary again with
// "--child <name> args..."; RVL_TEST_MAIN_WITH_CHILD routes such a call to
// the given function instead of running the test class.

#include "RVLModalAnswerer.h"

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>

class QLineEdit;
class QTemporaryDir;
class RVLMainWindow;

class QAbstractItemView;
class QTranslator;
class QHeaderView;
class QTableView;
class QTranslator;
class QSqlDatabase;

namespace RVLTest {

// Root of this run's private folders (removed at exit).
QString tempRoot();
// A new empty folder below tempRoot().
QString newTempDir();
// Writes a small file at path, making its folders; its absolute path, or
// empty when it cannot be written.
QString makeFile(const QString& path);
// Points the desktop's documents folder at path, through the user-dirs file
// of the run's own configuration folder.
void setDocumentsFolder(const QString& path);

// A new empty folder on another file system than the folder named (a tmpfs
// such as /dev/shm beside the disk, or the test's working folder beside a
// tmpfs), removed with the object; null, and the reason in *why, when the
// machine offers no second file system.
std::unique_ptr<QTemporaryDir> folderOnOtherFileSystem(const QString& than, QString* why);

// A folder on a small file system of its own, as a USB stick with little
// room left: a tmpfs of the given size mounted for the test, unmounted and
// removed with the object. Null, with the reason in *why, where the test
// may not mount one (it must run as root with the right to mount).
class SmallFileSystem
{
public:
    static std::unique_ptr<SmallFileSystem> mount(qint64 bytes, QString* why);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    QString path() const { return m_path; }

private:
    explicit SmallFileSystem(const QString& path) : m_path(path) {}
    QString m_path;
};

void prepareEnvironment();
void initApplication();
void cleanupEnvironment();

// Creates a database file at path with the project schema run into it.
// Returns false (with the reason in *error) when any statement fails.
bool createSchemaDatabase(const QString& path, QString* error = nullptr);

// Opens a SQLite connection under a fresh name; the caller removes it.
QSqlDatabase openDatabase(const QString& path, const QString& connectionName);
void removeDatabase(const QString& connectionName);

// While it lives, every SQLite connection opened anew refuses to prepare
// the pragma of that name, as SQLite's authorizer refuses a statement
// ("not authorized"): a statement that a real file never makes fail, such
// as switching the locking mode, fails as it would when SQLite runs short.
// It reaches the program's connections only where Qt's driver uses the
// SQLite library the tests link; works() tells.
class PragmaRefusal
{
public:
    explicit PragmaRefusal(const QByteArray& pragma);
    ~PragmaRefusal();
    PragmaRefusal(const PragmaRefusal&) = delete;
    PragmaRefusal& operator=(const PragmaRefusal&) = delete;
    bool works() const;

private:
    QByteArray m_pragma;
};

// True while a cell editor of the view is open (editors are the only
// widgets placed on its viewport).
bool editorOpen(QAbstractItemView* view);

// Makes the cell current, opens its editor (a line edit), gives it the
// keys and types the text over what it holds, without confirming it; the
// editor, or null when none opened.
QLineEdit* typeIntoCell(QAbstractItemView* view, const QModelIndex& cell, const QString& text);

// The ids of a project list's selected rows, ascending, and of its current
// row (-1 for none), as the view shows them.
QList<int> selectedIds(QAbstractItemView* view);
int currentId(QAbstractItemView* view);
// Down pressed in a table: empty when its current cell stands in a shown
// column and the key took it one row down, else what the table did.
QString downGoesOn(QTableView* view);
// The main window's chosen defect as the user sees it: empty when a defect
// is current, its row the one selected and within the table's viewport, its
// cell in a shown column, and the plan view showing that defect on its plan
// (or saying that it has none); else what is not so.
QString chosenDefectShown(RVLMainWindow* window);
// A list window's list read again as a user has it done: the cell typed
// over without confirming it (nothing typed when the text is null), then a
// click on the title of the column of that field name, or on the window's
// button of that object name with its file choice cancelled; true once
// the click is done.
bool rereadByUser(QTableView* view, const QModelIndex& cell, const QString& typed, const QString& way);

// A click of the left button at the widget's point through the window
// system's queue, as the user's comes: pressed, held a moment, let go.
// Whatever lies on top at that point of the window gets it, as every mouse
// event of the tests does (the tests' QTest mouse calls on a widget go
// through its window: QTEST_QPA_MOUSE_HANDLING, tests/support).
void clickThroughWindow(QWidget* widget, const QPoint& at);
// The same on the title of the column in the view's header.
void clickHeader(QTableView* view, int column);
// A double click of the left button at the widget's point, the same way.
void doubleClickThroughWindow(QWidget* widget, const QPoint& at);
// The mouse wheel turned by angle (eighths of a degree) with the pointer at
// the widget's point, through its window: the widget on top there gets it.
void turnWheelThroughWindow(QWidget* widget, const QPoint& at, const QPoint& angle,
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// What the modal answerer saw come up, in order: a message box by its
// title, any other window by its class.
QStringList shownWindows();

// What the table's columns cut off, measured with the view's own fonts:
// every visible header whose text does not fit, and every cell of the
// given columns whose text does not fit.
QStringList cutTexts(QTableView* view, const QList<int>& cellColumns);

// What shows a message box's text: its label, or the viewport of a
// read-only text view that shows it in the label's place.
QWidget* shownText(QMessageBox* box);

// The lines of a shown message box's text that it does not show whole on
// one line (a text shown in a view: each line that takes more than one
// row there, or runs past its width; the rest as for a label): each line laid out alone in a label set up like the box's, once
// at the width of the box's label and once without a bound; a line that
// needs more height at that width wraps there. A label that reaches beyond
// the box's edge (in a scroll area: the part of it shown) is named too, as
// is a label wider than the scroll area that shows it and a line whose
// text runs past the label's own width: both are cut at the right.
QStringList linesNotWhole(QMessageBox* box);

// The lines of a shown message box's text that it breaks inside a word:
// each line laid out as the box's label is set to lay it out (its font,
// the width of its text and its wrap mode; a text shown in a view: as the
// view lays it out), each break between two letters or digits named with
// the character it comes before.
QStringList wordsBroken(QMessageBox* box);

// The font an X11 desktop gives a program, 9 points of its sans-serif
// (or as many as a desktop set to larger text gives), as the application's
// font while it lives (the offscreen platform's own is 12 points); the one
// before again after.
struct DesktopFont {
    explicit DesktopFont(int points = 9);
    ~DesktopFont();
    DesktopFont(const DesktopFont&) = delete;
    DesktopFont& operator=(const DesktopFont&) = delete;
    const QFont before;
};

// Whether a date field shows its text whole, as painted with the cursor
// after the last character: the text's end stands before the field's
// arrow button and its beginning is not scrolled away. Empty when it does,
// else what is cut.
QString dateFieldCut(QLineEdit* field);

// Drags the right border of the header's column by dx pixels with the left
// button held, as a hand does on the header (press, two moves, release),
// through the window.
// whileHeld, when given, runs after the moves, once the table has taken
// them, before the button is let go (a look at what the screen shows).
void dragHeaderBorder(QHeaderView* header, int column, int dx, const std::function<void()>& whileHeld = nullptr);

// Installs the program's own translation for the locale into translator,
// as start-up loads it from beside the built program (RVL_PROGRAM), and sets
// the locale as the default and the "Language" setting. German, the source
// language, needs no file. False when the file cannot be loaded.
bool useProgramLanguage(const QLocale& locale, QTranslator* translator);

// The program's own language (useProgramLanguage) while it lives, German
// again after.
struct ProgramLanguage {
    bool use(const QLocale& locale) { return useProgramLanguage(locale, &translator); }
    ~ProgramLanguage();
    QTranslator translator;
};

// The locale as the default while it lives, German again after: the
// language a session runs in, as start-up installs it, without its texts.
struct LocaleInForce {
    explicit LocaleInForce(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleInForce() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    LocaleInForce(const LocaleInForce&) = delete;
    LocaleInForce& operator=(const LocaleInForce&) = delete;
};

// The path of the running test binary, for child processes.
QString selfPath();

// Installs the translators for the default locale as start-up does, the
// program's own file taken from "../Translations" beside the built program
// (RVL_PROGRAM). A child that shows the program in another language calls
// it before any window or text table exists. Returns the translators it
// installed (children of the application), for a test that takes them away
// again.
QList<QTranslator*> installTranslators();

// Runs the test binary again with "--child" and the arguments; the lines
// it printed, {"TIMEOUT"} when it has not ended after the given seconds
// (its own alarm should end it first), or {"CRASHED"}.
QStringList childLines(const QStringList& arguments, int seconds);

// Sanitizers reserve far more address space than they use, so a child can
// be held to a small address space only in a build without them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSpaceLimitable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSpaceLimitable = false;
#else
constexpr bool AddressSpaceLimitable = true;
#endif
#else
constexpr bool AddressSpaceLimitable = true;
#endif

// From now on the process may take only this many bytes of address space
// more than it holds now (a soft limit); a headroom below 0 lifts the limit
// again. Every larger piece is mapped and given back on its own, so the
// figure is what is free.
void limitAddressSpace(qint64 headroom);

int runTests(QObject* test, int argc, char** argv,
             const std::function<int(const QStringList&)>& child = nullptr);

} // namespace RVLTest

// The program's own application object is made the same way by tests of
// start-up: RVL_TEST_MAIN_WITH_APP(TestClass, RVLApplication, child).
#define RVL_TEST_MAIN_WITH_APP(TestClass, ApplicationClass, childFunction)        \
    int main(int argc, char** argv)                                                 \
    {                                                                               \
        RVLTest::prepareEnvironment();                                              \
        ApplicationClass app(argc, argv);                                           \
        RVLTest::initApplication();                                                 \
        TestClass test;                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                  \
        return RVLTest::runTests(&test, argc, argv, childFunction);                 \
    }

#define RVL_TEST_MAIN_WITH_CHILD(TestClass, childFunction)                         \
    RVL_TEST_MAIN_WITH_APP(TestClass, QApplication, childFunction)

#define RVL_TEST_MAIN(TestClass) RVL_TEST_MAIN_WITH_CHILD(TestClass, nullptr)

#endif // RVLTESTSUPPORT_H
