#include "RVLDesktopSession.h"
#include "RVLDesktopSteps.h"

#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QImage>
#include <QtTest>

// The short defect table of the program as a user runs it: a project of
// long company names, saved before, opened from the recent list
// ("Zuletzt geöffnet") at the window's own size and maximised, and a
// border dragged on the header. What the table shows is read from the
// screen (the borders in its header, and whether they move when the mouse
// wheel scrolls it sideways); what the user's drag left, from the widths
// the program stores on closing.
namespace {
struct Both;
}

class TestTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void columnsGiveWay_data();
    void columnsGiveWay();
    void draggedWidthsShownAgain();
    void draggedWidthsKeptThroughResize();
    void successiveDragsKept();
    void lastColumnDraggedNarrower();
    void dragReadInAnotherLanguage();
    void companyListDragComesBack();
    void statusListShowsNamesWhole_data();
    void statusListShowsNamesWhole();
    void fittedWidthKept();
    void fitAtTheRightEnd();
    void narrowedAtTheRightEnd();
    void saveKeepsChosenDefect();
    void sortAtTheRightEnd();
    void shortListKeysGoOn();

private:
    struct Run {
        bool done = false;
        QList<int> widths;
    };
    // Starts the program on the session's settings, opens the project from
    // the recent list, maximises the window when asked, lets step act on
    // the window, and quits; the widths the program stored then.
    Run run(RVLDesktopSession& session, bool maximise,
            const std::function<bool(RVLDesktopSession&, const QString&)>& step = nullptr);
    // Fresh settings in that language with the project (the one of thirty
    // defects unless another is given) first in the recent list.
    void seed(RVLDesktopSession& session, const QLocale& locale, const QString& project = QString());
    // The program started again and the project opened, the window at that
    // size, the table looked at both ends; false when that fails.
    bool lookAgain(RVLDesktopSession& session, const QSize& size, Both* both);
    int column(const char* name) const { return m_columns.value(name); }

    QString m_project;
    // The same with eighty defects.
    QString m_longProject;
    // The project the next run opens from the recent list.
    QString m_opened;
    QHash<QString, int> m_columns;

};

namespace {

const QStringList ShortColumns = {"number",   "description",     "company_id", "roomname",
                                  "priority", "correction_date", "status_id"};


using RVLDesktopSteps::openFromMenu;
using RVLDesktopSteps::openStatusList;
using RVLDesktopSteps::screenAndWindow;
using RVLDesktopSteps::StatusListTitle;

// The light lines between the header's sections along row y, from x from
// up to x to.
QList<int> sectionBorders(const QImage& screen, int from, int to, int y)
{
    QList<int> borders;
    for (int x = from; x < to; ++x) {
        const int shade = qGray(screen.pixel(x, y));
        if (shade >= 0xc8 && shade <= 0xdc && (borders.isEmpty() || borders.last() < x - 1))
            borders << x;
    }
    return borders;
}

// Every row of a table is this high.
const int RowHeight = 17;

// What a table shows at one moment, as the screen has it: the picture, the
// table's frame (its left and top line), the line under its header, the
// borders between the header's sections (x on the screen, left to right;
// the last column has none), where the last column ends (the bare header
// beside it when it was made narrower), and the first pixel right of the
// columns (the vertical scroll bar's edge).
struct TableLook {
    QImage screen;
    int left = -1;
    int top = -1;
    int headerBottom = -1;
    int right = -1;
    int end = -1;
    QList<int> borders;

    bool valid() const { return !borders.isEmpty() && headerBottom > top && right > borders.last(); }
    // The i-th visible column from the left, inside its borders, from the
    // top of the header to the bottom of the table's ninth row.
    QRect column(int i) const
    {
        const int from = i == 0 ? left + 1 : borders.value(i - 1) + 1;
        const int to = i < borders.size() ? borders.at(i) : end;
        return QRect(from, top + 1, to - from, headerBottom - top + 9 * RowHeight);
    }
};

// Which table a look reads, and what it takes for one.
struct Where {
    // A dialog's table spans the dialog, and the pointer rests on the
    // dialog's title bar while the screen is read; the main window's table
    // stands in its left half, the pointer resting below it.
    bool dialog = false;
    // Taken also when the header shows no border (a column wider than the
    // table, or none at all).
    bool borderless = false;
    // The main window's long list, which reaches beyond the window's left
    // half.
    bool wide = false;
};
const Where MainTable{false, false};
const Where LongMainTable{false, false, true};
const Where DialogTable{true, false};
const Where DialogTableAsIs{true, true};

TableLook lookAtTable(RVLDesktopSession& session, const QString& window, const Where& where = MainTable)
{
    TableLook look;
    QRect client;
    if (!screenAndWindow(session, window, &look.screen, &client))
        return look;
    const QImage& screen = look.screen;
    const auto grey = [&screen](int x, int y) { return qGray(screen.pixel(x, y)); };
    // The frame's left line, then its top line.
    const int middle = client.y() + client.height() / 2;
    for (int x = client.x(); x < client.x() + 40 && look.left < 0; ++x) {
        if (grey(x, middle) >= 0xa8 && grey(x, middle) <= 0xc0)
            look.left = x;
    }
    for (int y = client.y(); y < client.y() + 300 && look.left >= 0 && look.top < 0; ++y) {
        if (grey(look.left + 30, y) >= 0xa8 && grey(look.left + 30, y) <= 0xc0)
            look.top = y;
    }
    if (look.top < 0)
        return look;
    // The scroll bar's edge along the header's top row, and the header's
    // lower line down the first border between two sections; no title
    // reaches either (scrolled sideways, a title may stand at either end).
    const int half = where.dialog || where.wide ? client.right() : client.x() + client.width() / 2;
    for (int x = look.left + 2; x < half && look.right < 0; ++x) {
        if (grey(x, look.top + 1) < 0xc8)
            look.right = x;
    }
    look.borders = sectionBorders(screen, look.left + 1, qMin(half, look.right > 0 ? look.right : half), look.top + 4);
    const int down = look.borders.isEmpty() ? look.right - 1 : look.borders.first();
    for (int y = look.top + 2; y < look.top + 60 && look.right > 0 && look.headerBottom < 0; ++y) {
        if (grey(down, y) < 0xc0)
            look.headerBottom = y;
    }
    // The header's sections are shaded apart from the bare header beside
    // the last one.
    look.end = look.right;
    if (!look.borders.isEmpty() && look.right > 0) {
        const int y = look.top + 2;
        const QRgb bare = screen.pixel(look.right - 1, y);
        if (screen.pixel(look.borders.last() + 2, y) != bare) {
            while (look.end > look.borders.last() + 2 && screen.pixel(look.end - 1, y) == bare)
                --look.end;
        }
    }
    return look;
}

// The borders between the columns of the table's header, as the screen
// shows them (x on the screen, left to right), on a row just below the top
// of the table's frame, whose y on the screen goes to *row; the last
// column, stretched to the scroll bar, has none. *left: the table's left
// edge inside its frame.
QList<int> headerBorders(RVLDesktopSession& session, const QString& window, int* row = nullptr, int* left = nullptr)
{
    const TableLook look = lookAtTable(session, window);
    if (look.top < 0)
        return {};
    if (row)
        *row = look.top + 10;
    if (left)
        *left = look.left;
    return look.borders;
}

// What sameShown compares of a column: its title, and with values the
// values of so many rows below the first (the first, current, is drawn as
// the focus has it); fitted, for a column the table fitted to what it
// shows (a double click on its border), which may end at its last pixel.
struct Compared {
    bool values = false;
    int rows = 5;
    bool fitted = false;
    Compared fittedToo() const { return {values, rows, true}; }
};
const Compared Title{};
Compared withValues(int rows = 5)
{
    return {true, rows, false};
}
Compared withValuesIf(bool values)
{
    return values ? withValues() : Title;
}

// Whether a column shows at the second look all it showed at the first,
// as far as compared says. What the first look shows reaches as far as
// its rightmost pixel that differs from the column's right margin on the
// same line (the first column begins with the row numbers), short of the
// section's edge, which the header draws in a lighter line; the second
// shows the same pixels up to one beyond (a fitted column: none beyond).
// A header cuts its title short, a cell ends its text in "…": either
// changes those pixels or leaves no room for them.
bool sameShown(const TableLook& was, int wasColumn, const TableLook& now, int nowColumn,
               const Compared& compared = Title)
{
    const QRect a = was.column(wasColumn);
    const QRect b = now.column(nowColumn);
    const int header = was.headerBottom - was.top - 1;
    if (a.width() < 2 || now.headerBottom - now.top - 1 != header)
        return false;
    QList<QPair<int, int>> bands = {{0, header}};
    if (compared.values)
        bands.append({header + 1 + RowHeight, compared.rows * RowHeight});
    int shown = 0;
    for (const auto& band : bands) {
        for (int y = band.first; y < band.first + band.second; ++y) {
            for (int x = 1; x < a.width() - 1; ++x) {
                if (was.screen.pixel(a.x() + x, a.y() + y) != was.screen.pixel(a.x() + a.width() - 2, a.y() + y))
                    shown = qMax(shown, x);
            }
        }
    }
    const int width = qMin(shown + (compared.fitted ? 1 : 2), a.width() - 1);
    if (b.width() < width)
        return false;
    for (const auto& band : bands) {
        for (int y = band.first; y < band.first + band.second; ++y) {
            for (int x = 0; x < width; ++x) {
                if (was.screen.pixel(a.x() + x, a.y() + y) != now.screen.pixel(b.x() + x, b.y() + y))
                    return false;
            }
        }
    }
    return true;
}

// The borders in the header of a dialog's table (x on the screen, left to
// right), its left frame line the last one near the dialog's left edge
// (inside the frames of a tab and a group), its top where that line, walked
// up from the dialog's middle, ends; a row through the header goes to *row.
QList<int> dialogHeaderBorders(RVLDesktopSession& session, const QString& dialog, int* row = nullptr)
{
    QImage screen;
    QRect client;
    QList<int> borders;
    if (!screenAndWindow(session, dialog, &screen, &client))
        return borders;
    const auto frameLine = [&screen](int x, int y) {
        const int shade = qGray(screen.pixel(x, y));
        return shade >= 0xa8 && shade <= 0xc0;
    };
    const int middle = client.y() + client.height() / 2;
    int frame = -1;
    for (int x = client.x(); x < client.x() + 45; ++x) {
        if (frameLine(x, middle))
            frame = x;
    }
    if (frame < 0)
        return borders;
    int top = middle;
    while (top > client.y() && frameLine(frame, top - 1))
        --top;
    if (row)
        *row = top + 10;
    return sectionBorders(screen, frame + 1, client.x() + client.width() - 30, top + 4);
}

// The header's borders once two looks in a row find the same: the table
// has fitted its columns to a new size.
QList<int> settledBorders(RVLDesktopSession& session, const QString& window, int* row = nullptr, int* left = nullptr)
{
    QList<int> last;
    QList<int> now;
    session.waitUntil([&] {
        now = headerBorders(session, window, row, left);
        const bool same = !now.isEmpty() && now == last;
        last = now;
        return same;
    });
    return now;
}

// The table once two looks in a row find the same picture, the pointer
// left where it is (on the header while the button holds a border).
bool lookInPlace(RVLDesktopSession& session, const QString& window, TableLook* look, const Where& where = MainTable)
{
    TableLook last;
    return session.waitUntil([&] {
        *look = lookAtTable(session, window, where);
        const bool same = (where.borderless ? look->top >= 0 : look->valid()) && look->screen == last.screen;
        last = *look;
        return same;
    });
}

// The table once it settled, the pointer resting below the table, where
// no tip shows.
bool settledLook(RVLDesktopSession& session, const QString& window, TableLook* look, const Where& where = MainTable)
{
    const QRect client = session.geometry(window);
    const QPoint aside(client.center().x(), client.bottom() - 4);
    return session.mouseMoveScreen(aside) && lookInPlace(session, window, look, where);
}

// A dialog's table once it settled, the pointer resting on the dialog's
// title bar, where no help text shows.
bool lookAtDialogTable(RVLDesktopSession& session, const QString& dialog, TableLook* table,
                       const Where& where = DialogTable)
{
    const QRect client = session.geometry(dialog);
    return session.mouseMoveScreen(QPoint(client.center().x(), qMax(1, client.top() - 8)))
           && lookInPlace(session, dialog, table, where);
}

// Turns the mouse wheel over the first row (6 left, 7 right) until a turn
// moves nothing more; the table as it shows then. A dialog's header may
// show no border on the way.
bool scrollToEnd(RVLDesktopSession& session, const QString& window, int button, TableLook* look,
                 const Where& where = MainTable)
{
    const bool dialog = where.dialog;
    const auto settled = [&](TableLook* table) {
        return dialog ? lookAtDialogTable(session, window, table, DialogTableAsIs) : settledLook(session, window, table);
    };
    if (!settled(look))
        return false;
    for (int turn = 0; turn < 50; ++turn) {
        const QPoint firstRow(look->left + 20, look->headerBottom + RowHeight / 2);
        for (int click = 0; click < 5; ++click) {
            if (!session.clickScreen(firstRow, button))
                return false;
        }
        TableLook now;
        if (!settled(&now))
            return false;
        const bool moved = dialog ? now.screen != look->screen : now.borders != look->borders;
        *look = now;
        if (!moved)
            return true;
    }
    return false;
}

// The table as the screen shows it at its left end and, turned there by
// the mouse wheel, at its right end (the same when it does not scroll).
// The pointer turns the wheel over the first row and rests below the table
// while the screen is read.
bool lookAtBothEnds(RVLDesktopSession& session, const QString& window, TableLook* leftEnd, TableLook* rightEnd,
                    const Where& where = MainTable)
{
    return scrollToEnd(session, window, 7, rightEnd, where) && scrollToEnd(session, window, 6, leftEnd, where);
}

// The window at that size, at the screen's top left corner.
bool sizeWindow(RVLDesktopSession& session, const QString& window, const QSize& size)
{
    return (session.geometry(window).size() == size || (session.move(window, QPoint(0, 0)) && session.resize(window, size)))
           && session.waitUntil([&] { return session.geometry(window).size() == size; });
}

// The table at both ends, as read from the screen.
struct Both {
    TableLook left;
    TableLook right;
    bool scrolls() const { return left.borders != right.borders; }
};

// The widths of the columns a look shows, left to right.
QString widthsShown(const TableLook& look)
{
    QStringList shown;
    for (int i = 0; i <= look.borders.size(); ++i)
        shown << QString::number(look.column(i).width());
    return shown.join(' ');
}

QString bothShown(const Both& both)
{
    return widthsShown(both.left) + " | " + widthsShown(both.right);
}

// The window at that size, then the table at both ends.
bool lookSized(RVLDesktopSession& session, const QString& window, const QSize& size, Both* both)
{
    return sizeWindow(session, window, size) && lookAtBothEnds(session, window, &both->left, &both->right);
}

// The short list as it opens at its left end: six borders, number to
// deadline.
bool shortListLooked(RVLDesktopSession& session, const QString& window, const QSize& size, Both* both)
{
    return lookSized(session, window, size, both) && both->left.borders.size() >= 6;
}

bool isMaximised(RVLDesktopSession& session, const QString& window)
{
    return session.geometry(window).width() >= 1300;
}

// A border dragged from x by dx along the header's row, as far as the
// screen reaches.
bool dragBorder(RVLDesktopSession& session, const TableLook& look, int x, int dx)
{
    const int row = look.top + 10;
    return session.drag(QString(), QPoint(x, row), QPoint(qBound(1, x + dx, look.screen.width() - 2), row));
}

// The status list of a first start in German, as it opened (*before); the
// border after the column dragged by dx, beyond the dialog's edge, and the
// table scrolled to its right end by the mouse wheel (*rightEnd). *window
// and *dialog become the ids of the main window and the list.
void widenedStatusList(RVLDesktopSession& session, int column, int dx, QString* window, QString* dialog,
                       TableLook* before, TableLook* rightEnd)
{
    RVLDesktopSteps::startGerman(session, window);
    if (QTest::currentTestFailed())
        return;
    *dialog = openStatusList(session, *window);
    QVERIFY2(!dialog->isEmpty(), qPrintable(session.error()));
    QVERIFY2(lookAtDialogTable(session, *dialog, before) && before->borders.size() == 2, qPrintable(session.error()));
    QVERIFY(dragBorder(session, *before, before->borders.at(column), dx));
    QVERIFY2(scrollToEnd(session, *dialog, 7, rightEnd, DialogTable), qPrintable(session.error()));
}

// Whether the last column reaches as far as in the other look, the right
// edge of the table when none is given: no more bare header lies beside
// it.
QString lastColumnShort(const TableLook& look, const TableLook* asIn = nullptr)
{
    const int gap = asIn ? asIn->right - asIn->end : 0;
    if (look.right - look.end == gap)
        return QString();
    return QString("the last column ends at %1, %2 px before the table's edge at %3")
        .arg(look.end)
        .arg(gap)
        .arg(look.right);
}

// The top of the chosen row in the look (y on the screen), drawn in the
// selection's blue across the table; -1 when no row shows it.
int chosenRowTop(const TableLook& look)
{
    const int x = look.left + 5;
    for (int y = look.headerBottom + 1; y < look.headerBottom + 40 * RowHeight && y < look.screen.height(); ++y) {
        const QColor colour = look.screen.pixelColor(x, y);
        if (colour.blue() > 150 && colour.red() < 120 && colour.blue() > colour.green() + 30)
            return y;
    }
    return -1;
}

// A project as a site journal leaves it: so many defects of six companies
// with long names, made through the program's own operations, saved at
// path.
void makeProject(const QString& path, int count)
{
    RVLProject project;
    QVERIFY(project.createProject());
    RVLSqlTableModel* companies = project.modelCompany();
    QList<int> ids;
    for (int i = 1; i <= 6; ++i) {
        const int row = project.appendCompany("Rohbau");
        QVERIFY(row >= 0);
        companies->setData(row, "company", QString("Generalunternehmer Hoch- und Tiefbau Nummer %1 GmbH & Co. KG").arg(i));
        ids << companies->data(row, "id", Qt::EditRole).toInt();
    }
    QVERIFY(companies->submitAll(true));
    RVLSqlTableModel* defects = project.modelDefect();
    for (int i = 0; i < count; ++i) {
        const int row = project.appendDefect();
        QVERIFY(row >= 0);
        defects->setData(row, "description", QString("Riss im Putz neben dem Fenster, Nummer %1").arg(i));
        defects->setData(row, "company_id", ids.at(i % ids.size()));
        defects->setData(row, "roomname", QString("Raum %1").arg(i));
        defects->setData(row, "priority", "Normal");
        defects->setData(row, "correction_date", QDate(2028, 12, 28));
        defects->setData(row, "status_id", 1 + i % 4);
    }
    QVERIFY(defects->submitAll(true));
    QCOMPARE(project.saveProject(path), 0);
    project.closeProject();
}

// The format button under the table ("Alle Spalten einblenden", "Spalten
// ausblenden"), on the screen: its left part, a little below where the
// table's frame ends.
QPoint formatButton(const TableLook& look)
{
    const auto frameLine = [&look](int y) {
        const int shade = qGray(look.screen.pixel(look.left, y));
        return shade >= 0xa8 && shade <= 0xc0;
    };
    int bottom = look.top;
    while (bottom + 1 < look.screen.height() && frameLine(bottom + 1))
        ++bottom;
    return QPoint(look.left + 30, bottom + 14);
}

// Whether the row whose top is at y shows chosen from its first column to
// its last: the selection's blue in the margin of every cell, which a cell
// drawn only in part would lack.
QString rowChosenWhole(const TableLook& look, int y)
{
    QStringList unchosen;
    for (int i = 0; i <= look.borders.size(); ++i) {
        const QPoint margin(look.column(i).left() + 1, y + RowHeight / 2);
        const QColor colour = look.screen.pixelColor(margin);
        if (!(colour.blue() > 150 && colour.red() < 120 && colour.blue() > colour.green() + 30))
            unchosen << QString("column %1 at %2,%3 is %4").arg(i).arg(margin.x()).arg(margin.y()).arg(colour.name());
    }
    return unchosen.join("; ");
}

} // namespace

void TestTable::initTestCase()
{
    const QString folder = RVLTest::newTempDir();
    m_project = folder + "/Firmen.rvp";
    m_longProject = folder + "/Lang.rvp";
    makeProject(m_project, 30);
    makeProject(m_longProject, 80);
    if (QTest::currentTestFailed())
        return;
    RVLProject project;
    bool report = true;
    QVERIFY(project.openProject(m_project, report));
    for (const QString& name : ShortColumns)
        m_columns.insert(name, project.modelDefect()->fieldIndex(name));
    project.closeProject();
}

void TestTable::seed(RVLDesktopSession& session, const QLocale& locale, const QString& project)
{
    m_opened = project.isEmpty() ? m_project : project;
    session.setLanguage(locale);
    session.setSetting("MainWindow/RecentFileList", QStringList{m_opened});
    session.setSetting("Messages/dontShowDataImportHelpMsg", true);
}

bool TestTable::lookAgain(RVLDesktopSession& session, const QSize& size, Both* both)
{
    return run(session, false, [&](RVLDesktopSession& s, const QString& window) {
               return lookSized(s, window, size, both);
           }).done;
}

TestTable::Run TestTable::run(RVLDesktopSession& session, bool maximise,
                              const std::function<bool(RVLDesktopSession&, const QString&)>& step)
{
    Run result;
    if (!session.startProgram())
        return result;
    QString window = session.waitForWindow("Ravelund");
    if (window.isEmpty())
        return result;
    // The file menu, its third entry (the recent files), the first file
    // there; each key once the menu it goes to is up.
    const QString opened = QString("^.*Ravelund.* - %1$").arg(QRegularExpression::escape(QFileInfo(m_opened).fileName()));
    const int shown = session.programWindows().size();
    const auto menusUp = [&session, shown](int menus) {
        return session.waitUntil([&] { return session.programWindows().size() >= shown + menus; });
    };
    if (!session.activate(window) || !session.click(window, QPoint(25, 10)) || !menusUp(1)
        || !session.key("Down Down Down Right") || !menusUp(2) || !session.key("Return"))
        return result;
    window = session.waitForWindow(opened);
    if (window.isEmpty())
        return result;
    if (maximise && !isMaximised(session, window)) {
        if (!session.toggleMaximised(window) || !session.waitUntil([&] { return isMaximised(session, window); }))
            return result;
    }
    if (step && !step(session, window))
        return result;
    if (!session.quitProgram(window))
        return result;
    result.done = true;
    for (const QString& width : session.setting("TableView/Defect/ShortColumnWidths").toStringList())
        result.widths << width.toInt();
    return result;
}

void TestTable::columnsGiveWay_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    // The long status names.
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain);
}

void TestTable::columnsGiveWay()
{
    // The user opens the project and quits, drags nothing, opens it again
    // and makes the window wider. What the header shows at each size (the
    // six columns with a border to their right: number, description,
    // company, room, priority, deadline), and whether the table scrolls
    // sideways: the header's borders move when the mouse wheel scrolls it
    // to the right.
    struct Shown {
        QList<int> widths;
        bool scrolls = false;
    };
    const auto look = [](RVLDesktopSession& session, const QString& window, Shown* shown) {
        int row = 0;
        int left = 0;
        const QList<int> borders = settledBorders(session, window, &row, &left);
        // A column beyond the edge counts 0.
        if (borders.size() < 3)
            return false;
        for (int i = 0; i < 6; ++i) {
            shown->widths << (i < borders.size() ? borders.at(i) - left : 0);
            left = borders.value(i);
        }
        const QPoint inTable(borders.at(2), row + 40);
        if (!session.clickScreen(inTable, 7) || !session.clickScreen(inTable, 7))
            return false;
        shown->scrolls = session.waitUntil([&] { return headerBorders(session, window) != borders; }, 3);
        // Back to its left edge.
        if (shown->scrolls && (!session.clickScreen(inTable, 6) || !session.clickScreen(inTable, 6)
                               || !session.waitUntil([&] { return headerBorders(session, window) == borders; })))
            return false;
        return true;
    };
    QFETCH(QLocale, locale);
    RVLDesktopSession session;
    QVERIFY2(session.startDisplay(), qPrintable(session.error()));
    seed(session, locale);
    const Run first = run(session, false);
    QVERIFY2(first.done, qPrintable(session.error() + "\n" + session.programOutput()));

    Shown own;
    Shown wide;
    const Run again = run(session, false, [&](RVLDesktopSession& s, const QString& window) {
        return look(s, window, &own) && s.toggleMaximised(window)
               && s.waitUntil([&] { return isMaximised(s, window); }) && look(s, window, &wide);
    });
    QVERIFY2(again.done, qPrintable(session.error() + "\n" + session.programOutput()));
    const QString widths = QString("%1 (%2) at its own size, %3 (%4) maximised")
                               .arg(RVLShared::intlist2strlist(own.widths).join(' '))
                               .arg(own.scrolls ? "scrolls" : "fits")
                               .arg(RVLShared::intlist2strlist(wide.widths).join(' '))
                               .arg(wide.scrolls ? "scrolls" : "fits");
    QCOMPARE(own.widths.size(), 6);
    QCOMPARE(wide.widths.size(), 6);
    // Number, priority and deadline as wide as their values and headers
    // need, at either size.
    for (const int whole : {0, 4, 5})
        QVERIFY2(qAbs(wide.widths.at(whole) - own.widths.at(whole)) <= 1, qPrintable(widths));
    // Maximised, every column shows side by side, the status with its
    // longest name (it never gives way); the room the wider
    // window gives goes to the description and the company, and the room
    // column never gets narrower.
    QVERIFY2(!wide.scrolls, qPrintable(widths));
    QVERIFY2(wide.widths.at(1) > own.widths.at(1), qPrintable(widths));
    QVERIFY2(wide.widths.at(2) > own.widths.at(2), qPrintable(widths));
    QVERIFY2(wide.widths.at(3) >= own.widths.at(3), qPrintable(widths));
    // Nothing dragged: nothing of the fitted widths was kept as the user's.
    QVERIFY2(first.widths.isEmpty(), qPrintable(RVLShared::intlist2strlist(first.widths).join(' ')));
    QVERIFY2(again.widths.isEmpty(), qPrintable(RVLShared::intlist2strlist(again.widths).join(' ')));
}

void TestTable::draggedWidthsShownAgain()
{
    // In a window of 1200 x 700 the user widens the description by its
    // right border, 80 px, further than the table has room for, lets go
    // and quits; then he starts the program again. Let go, and again
    // after the restart, every column shows what it showed before the drag
    // (the titles, and the numbers, priorities, deadlines and statuses
    // whole), the description as wide as he made it, and the table
    // scrolls sideways for what it has no room for.
    RVLDesktopSession session;
    QVERIFY2(session.startDisplay(), qPrintable(session.error()));
    seed(session, QLocale(QLocale::German, QLocale::Germany));
    const QSize size(1200, 700);
    Both before;
    Both letGo;
    Both again;
    const Run dragged = run(session, false, [&](RVLDesktopSession& s, const QString& window) {
        if (!shortListLooked(s, window, size, &before))
            return false;
        const int row = before.left.top + 10;
        const int border = before.left.borders.at(1);
        return s.drag(QString(), QPoint(border, row), QPoint(border + 80, row))
               && lookAtBothEnds(s, window, &letGo.left, &letGo.right);
    });
    QVERIFY2(dragged.done, qPrintable(session.error() + "\n" + session.programOutput()));
    QVERIFY2(lookAgain(session, size, &again), qPrintable(session.error() + "\n" + session.programOutput()));

    const QString seen = QString("before %1, let go %2, again %3 (left end | right end)")
                             .arg(bothShown(before), bothShown(letGo), bothShown(again));
    // Already before the drag the columns need more than the table's width.
    QVERIFY2(before.scrolls(), qPrintable(seen));
    const QStringList names = {"number", "description", "company", "room", "priority", "deadline", "status"};
    for (const Both* after : {&letGo, &again}) {
        const QString when = after == &letGo ? "let go: " : "again: ";
        QVERIFY2(after->left.borders.size() == 6 && after->scrolls(), qPrintable(when + seen));
        QVERIFY2(qAbs(after->left.column(1).width() - (before.left.column(1).width() + 80)) <= 1,
                 qPrintable(when + seen));
        // Number to deadline at the left end, the status at the right end.
        for (int i = 0; i < 6; ++i) {
            const bool values = i == 0 || i >= 4;
            QVERIFY2(sameShown(before.left, i, after->left, i, withValuesIf(values)),
                     qPrintable(when + names.at(i) + " cut: " + seen));
        }
        QVERIFY2(sameShown(before.right, before.right.borders.size(), after->right, after->right.borders.size(), withValues()),
                 qPrintable(when + "status cut: " + seen));
    }
}

void TestTable::draggedWidthsKeptThroughResize()
{
    RVLDesktopSession session;
    QVERIFY2(session.startDisplay(), qPrintable(session.error()));
    seed(session, QLocale(QLocale::German, QLocale::Germany));

    // The user widens the description by its right border.
    int before = 0;
    const Run dragged = run(session, true, [&before](RVLDesktopSession& s, const QString& window) {
        int row = 0;
        const QList<int> borders = headerBorders(s, window, &row);
        if (borders.size() < 2)
            return false;
        before = borders.at(1) - borders.at(0);
        return s.drag(QString(), QPoint(borders.at(1), row), QPoint(borders.at(1) + 80, row));
    });
    QVERIFY2(!dragged.widths.isEmpty(), qPrintable(session.error()));
    QVERIFY2(dragged.widths.value(column("description")) > before + 40,
             qPrintable(QString("%1 before, now %2").arg(before).arg(RVLShared::intlist2strlist(dragged.widths).join(' '))));

    // Opened again after a restart, the window made smaller and larger
    // again by its size grip (the mouse held all the while): the widths he
    // left stay his.
    const Run resized = run(session, true, [](RVLDesktopSession& s, const QString& window) {
        const QSize size = s.geometry(window).size();
        const QPoint grip(size.width() - 4, size.height() - 4);
        return s.drag(window, grip, grip - QPoint(400, 150)) && s.drag(window, grip - QPoint(400, 150), grip);
    });
    QVERIFY2(!resized.widths.isEmpty(), qPrintable(session.error()));
    QCOMPARE(resized.widths, dragged.widths);
}

void TestTable::successiveDragsKept()
{
    // German, fresh settings, 1200 x 700: the company's right border 160
    // px to the right, let go, then the room's 60 px. While the button is
    // held, let go, after the second drag and after a restart the company
    // is as wide as he made it; after the second drag and the restart the
    // room too; every other column shows what it showed before (number,
    // priority and deadline their values too).
    RVLDesktopSession session;
    QVERIFY2(session.startDisplay(), qPrintable(session.error()));
    seed(session, QLocale(QLocale::German, QLocale::Germany));
    const QSize size(1200, 700);
    Both before;
    TableLook held;
    Both first;
    Both second;
    Both again;
    const Run dragged = run(session, false, [&](RVLDesktopSession& s, const QString& window) {
        if (!shortListLooked(s, window, size, &before))
            return false;
        const int row = before.left.top + 10;
        const int company = before.left.borders.at(2);
        // While held: the look is taken with the pointer on the header.
        const auto whileHeld = [&] { return lookInPlace(s, window, &held); };
        if (!s.drag(QString(), QPoint(company, row), QPoint(company + 160, row), whileHeld)
            || !lookAtBothEnds(s, window, &first.left, &first.right) || first.left.borders.size() < 4)
            return false;
        const int room = first.left.borders.at(3);
        return s.drag(QString(), QPoint(room, row), QPoint(room + 60, row))
               && lookAtBothEnds(s, window, &second.left, &second.right);
    });
    QVERIFY2(dragged.done, qPrintable(session.error() + "\n" + session.programOutput()));
    QVERIFY2(lookAgain(session, size, &again), qPrintable(session.error() + "\n" + session.programOutput()));

    const QString seen = QString("before %1, held %2, let go %3, room dragged %4, again %5 (left end | right end)")
                             .arg(bothShown(before), widthsShown(held), bothShown(first), bothShown(second),
                                  bothShown(again));
    const int company = before.left.column(2).width() + 160;
    const int room = before.left.column(3).width() + 60;
    QVERIFY2(held.borders.size() >= 4 && qAbs(held.column(2).width() - company) <= 2, qPrintable(seen));
    // While held, the others as before: number, description, room.
    for (int i : {0, 1, 3})
        QVERIFY2(qAbs(held.column(i).width() - before.left.column(i).width()) <= 1, qPrintable(seen));
    const QStringList names = {"number", "description", "company", "room", "priority", "deadline"};
    for (const Both* after : {&first, &second, &again}) {
        const QString when = after == &first ? "let go: " : after == &second ? "room dragged: " : "again: ";
        QVERIFY2(after->left.borders.size() >= 5, qPrintable(when + seen));
        QVERIFY2(qAbs(after->left.column(2).width() - company) <= 2, qPrintable(when + seen));
        if (after != &first)
            QVERIFY2(qAbs(after->left.column(3).width() - room) <= 2, qPrintable(when + seen));
        for (int i : {0, 1, 3, 4, 5}) {
            if (i == 3 && after != &first)
                continue;
            // Priority and deadline may lie beyond the left end's edge now:
            // the right end shows them.
            const bool values = i == 0 || i >= 4;
            const bool atLeft = after->left.borders.size() > i;
            const int shownAt = atLeft ? i : after->right.borders.size() - (6 - i);
            QVERIFY2(sameShown(before.left, i, atLeft ? after->left : after->right, shownAt, withValuesIf(values)),
                     qPrintable(when + names.at(i) + " cut: " + seen));
        }
        QVERIFY2(sameShown(before.right, before.right.borders.size(), after->right, after->right.borders.size(), withValues()),
                 qPrintable(when + "status cut: " + seen));
    }
}

void TestTable::lastColumnDraggedNarrower()
{
    // The description widened by 80 px; then, at the table's right end,
    // the status's right border 40 px to the left. While the button is
    // held and let go, the status ends under the pointer and every other
    // border stands where it stood: the table does not slide. Let go and
    // after a restart: the status 40 px narrower, the description as he
    // made it, every other column as before.
    RVLDesktopSession session;
    QVERIFY2(session.startDisplay(), qPrintable(session.error()));
    seed(session, QLocale(QLocale::German, QLocale::Germany));
    const QSize size(1200, 700);
    Both before;
    Both widened;
    TableLook rightEnd;
    TableLook held;
    TableLook released;
    int pointer = 0;
    Both letGo;
    Both again;
    const Run dragged = run(session, false, [&](RVLDesktopSession& s, const QString& window) {
        if (!shortListLooked(s, window, size, &before))
            return false;
        const int row = before.left.top + 10;
        const int description = before.left.borders.at(1);
        if (!s.drag(QString(), QPoint(description, row), QPoint(description + 80, row))
            || !lookAtBothEnds(s, window, &widened.left, &widened.right)
            || !scrollToEnd(s, window, 7, &rightEnd))
            return false;
        // The status's right border, at the scroll bar. While held the
        // look is taken with the pointer on the header; let go, with the
        // pointer below the table, before anything scrolls.
        const int status = rightEnd.right - 2;
        pointer = status - 40;
        const auto whileHeld = [&] { return lookInPlace(s, window, &held); };
        return s.drag(QString(), QPoint(status, row), QPoint(pointer, row), whileHeld)
               && settledLook(s, window, &released) && lookAtBothEnds(s, window, &letGo.left, &letGo.right);
    });
    QVERIFY2(dragged.done, qPrintable(session.error() + "\n" + session.programOutput()));
    QVERIFY2(lookAgain(session, size, &again), qPrintable(session.error() + "\n" + session.programOutput()));

    const QString seen = QString("before %1, description widened %2, status narrowed %3, again %4 (left end | right end); "
                                 "held %5 ending at %6, let go %7 ending at %8, pointer at %9")
                             .arg(bothShown(before), bothShown(widened), bothShown(letGo), bothShown(again))
                             .arg(widthsShown(held)).arg(held.end).arg(widthsShown(released)).arg(released.end)
                             .arg(pointer);
    QVERIFY2(widened.scrolls(), qPrintable(seen));
    QVERIFY2(qAbs(held.end - pointer) <= 2 && released.end == held.end, qPrintable(seen));
    QVERIFY2(released.borders == held.borders, qPrintable(seen));
    const int status = widened.right.column(widened.right.borders.size()).width() - 40;
    const QStringList names = {"number", "description", "company", "room", "priority", "deadline"};
    for (const Both* after : {&letGo, &again}) {
        const QString when = after == &letGo ? "let go: " : "again: ";
        QVERIFY2(after->left.borders.size() >= 4, qPrintable(when + seen));
        QVERIFY2(qAbs(after->right.column(after->right.borders.size()).width() - status) <= 2, qPrintable(when + seen));
        QVERIFY2(qAbs(after->left.column(1).width() - widened.left.column(1).width()) <= 1, qPrintable(when + seen));
        for (int i : {0, 2, 3})
            QVERIFY2(sameShown(widened.left, i, after->left, i, withValuesIf(i == 0)), qPrintable(when + names.at(i) + " cut: " + seen));
    }
}

void TestTable::dragReadInAnotherLanguage()
{
    // The company dragged 100 px wider in German, the program started
    // again in Spanish: every column but the company shows what it shows
    // in Spanish with fresh settings (the headers whole, number, priority,
    // deadline and status their values), the company as he made it.
    const QSize size(1200, 700);
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    Both fresh;
    {
        RVLDesktopSession session;
        QVERIFY2(session.startDisplay(), qPrintable(session.error()));
        seed(session, spanish);
        QVERIFY2(lookAgain(session, size, &fresh), qPrintable(session.error() + "\n" + session.programOutput()));
    }
    RVLDesktopSession session;
    QVERIFY2(session.startDisplay(), qPrintable(session.error()));
    seed(session, QLocale(QLocale::German, QLocale::Germany));
    Both german;
    int company = 0;
    const Run dragged = run(session, false, [&](RVLDesktopSession& s, const QString& window) {
        if (!shortListLooked(s, window, size, &german))
            return false;
        const int row = german.left.top + 10;
        const int border = german.left.borders.at(2);
        company = german.left.column(2).width() + 100;
        return s.drag(QString(), QPoint(border, row), QPoint(border + 100, row));
    });
    QVERIFY2(dragged.done, qPrintable(session.error() + "\n" + session.programOutput()));
    session.setLanguage(spanish);
    Both again;
    QVERIFY2(lookAgain(session, size, &again), qPrintable(session.error() + "\n" + session.programOutput()));

    const QString seen = QString("Spanish fresh %1, German %2, Spanish after the German drag %3 (left end | right end)")
                             .arg(bothShown(fresh), bothShown(german), bothShown(again));
    QVERIFY2(again.left.borders.size() >= 4, qPrintable(seen));
    QVERIFY2(qAbs(again.left.column(2).width() - company) <= 2, qPrintable(seen));
    const QStringList names = {"number", "description", "company", "room"};
    for (int i : {0, 1, 3})
        QVERIFY2(sameShown(fresh.left, i, again.left, i, withValuesIf(i == 0)), qPrintable(names.at(i) + " cut: " + seen));
    // Priority, deadline and status at the right end, as fresh.
    for (int fromRight = 0; fromRight < 3; ++fromRight) {
        const int was = fresh.right.borders.size() - fromRight;
        const int now = again.right.borders.size() - fromRight;
        QVERIFY2(sameShown(fresh.right, was, again.right, now, withValues()),
                 qPrintable(QString("column %1 from the right cut: ").arg(fromRight + 1) + seen));
    }
}

void TestTable::companyListDragComesBack()
{
    // The user widens the company column of the company list and leaves
    // the dialog; opened again, it shows the company as wide as he left it.
    RVLDesktopSession session;
    QVERIFY2(session.startDisplay(), qPrintable(session.error()));
    seed(session, QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QString title = "^Project data$";
    // The master data menu (the fifth), its second entry.
    const auto openList = [&title](RVLDesktopSession& s, const QString& window) {
        return openFromMenu(s, window, "Right Right Right Right Down Return", title);
    };
    // The header's borders once two looks in a row find the same.
    const auto settled = [](RVLDesktopSession& s, const QString& dialog, int* row = nullptr) {
        QList<int> last;
        QList<int> now;
        s.waitUntil([&] {
            now = dialogHeaderBorders(s, dialog, row);
            const bool same = now.size() >= 4 && now == last;
            last = now;
            return same;
        });
        return now;
    };
    const auto leave = [&title](RVLDesktopSession& s, const QString& dialog) {
        return s.activate(dialog) && s.key("Escape") && s.waitForWindowGone(title);
    };
    // Trade, first name, surname, company: the company between the third
    // and the fourth border.
    int before = 0;
    int left = 0;
    int again = 0;
    const Run done = run(session, false, [&](RVLDesktopSession& s, const QString& window) {
        QString dialog = openList(s, window);
        int row = 0;
        QList<int> borders = settled(s, dialog, &row);
        if (dialog.isEmpty() || borders.size() < 4)
            return false;
        before = borders.at(3) - borders.at(2);
        if (!s.drag(QString(), QPoint(borders.at(3), row), QPoint(borders.at(3) + 70, row)))
            return false;
        borders = settled(s, dialog);
        left = borders.value(3) - borders.value(2);
        if (!leave(s, dialog))
            return false;
        dialog = openList(s, window);
        borders = settled(s, dialog);
        if (dialog.isEmpty() || borders.size() < 4)
            return false;
        again = borders.at(3) - borders.at(2);
        return leave(s, dialog);
    });
    QVERIFY2(done.done, qPrintable(session.error() + "\n" + session.programOutput()));
    const QString widths = QString("company %1 before, %2 let go, %3 again").arg(before).arg(left).arg(again);
    QVERIFY2(left >= before + 50, qPrintable(widths));
    QVERIFY2(qAbs(again - left) <= 2, qPrintable(widths));
}

void TestTable::statusListShowsNamesWhole_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("title");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << StatusListTitle;
    // The window manager hands the title over in its own encoding.
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain) << "^Gesti.*n de estados$";
}

void TestTable::statusListShowsNamesWhole()
{
    // Fresh settings: the status list at its own size shows every name
    // whole beside the kind, as it does with the whole screen to itself.
    QFETCH(QLocale, locale);
    QFETCH(QString, title);
    RVLDesktopSession session;
    QString window;
    RVLDesktopSteps::startIn(session, locale, &window);
    if (QTest::currentTestFailed())
        return;
    const QString dialog = openStatusList(session, window, title);
    QVERIFY2(!dialog.isEmpty(), qPrintable(session.error()));
    const auto look = [&](TableLook* table) { return lookAtDialogTable(session, dialog, table); };
    TableLook own;
    TableLook wide;
    QVERIFY2(look(&own), qPrintable(session.error()));
    const int ownWidth = session.geometry(dialog).width();
    QVERIFY2(session.toggleMaximised(dialog), qPrintable(session.error()));
    QVERIFY2(look(&wide), qPrintable(session.error()));
    const QString seen = QString("the dialog %1 px wide: %2; maximised: %3")
                             .arg(ownWidth).arg(widthsShown(own), widthsShown(wide));
    QCOMPARE(own.borders.size(), 2);
    QCOMPARE(wide.borders.size(), 2);
    // The eight statuses below the header, the first (current) one aside.
    QVERIFY2(sameShown(own, 0, wide, 0, withValues(7)), qPrintable("names cut: " + seen));
    QVERIFY2(sameShown(own, 1, wide, 1), qPrintable("colour cut: " + seen));
    QVERIFY2(sameShown(own, 2, wide, 2, withValues(7)), qPrintable("kinds cut: " + seen));
    QVERIFY(session.activate(dialog) && session.key("Escape") && session.waitForWindowGone(title));
    QVERIFY2(session.quitProgram(window), qPrintable(session.error()));
}

void TestTable::fittedWidthKept()
{
    // German, fresh settings: in the status list the user widens the names
    // by 80 px, then double-clicks their border, which fits them to the
    // longest name. The colour's border dragged 12 px leaves the names as
    // fitted; so does the list closed by "Schließen" and opened again.
    RVLDesktopSession session;
    QString window;
    RVLDesktopSteps::startGerman(session, &window);
    if (QTest::currentTestFailed())
        return;
    QString dialog = openStatusList(session, window);
    QVERIFY2(!dialog.isEmpty(), qPrintable(session.error()));
    const auto look = [&](TableLook* table) { return lookAtDialogTable(session, dialog, table); };
    TableLook before;
    QVERIFY2(look(&before) && before.borders.size() == 2, qPrintable(session.error()));
    const int row = before.top + 10;
    QVERIFY(session.drag(QString(), QPoint(before.borders.at(0), row), QPoint(before.borders.at(0) + 80, row)));
    TableLook widened;
    QVERIFY2(look(&widened) && widened.borders.size() == 2, qPrintable(session.error()));
    const QPoint corner = session.geometry(dialog).topLeft();
    QVERIFY(session.doubleClick(dialog, QPoint(widened.borders.at(0), row) - corner));
    TableLook fitted;
    QVERIFY2(look(&fitted) && fitted.borders.size() == 2, qPrintable(session.error()));
    QVERIFY(session.drag(QString(), QPoint(fitted.borders.at(1), row), QPoint(fitted.borders.at(1) + 12, row)));
    TableLook dragged;
    QVERIFY2(look(&dragged) && dragged.borders.size() == 2, qPrintable(session.error()));
    // "Schließen", at the dialog's lower right corner.
    const QSize size = session.geometry(dialog).size();
    QVERIFY(session.activate(dialog) && session.click(dialog, QPoint(size.width() - 50, size.height() - 24))
            && session.waitForWindowGone(StatusListTitle));
    dialog = openStatusList(session, window);
    QVERIFY2(!dialog.isEmpty(), qPrintable(session.error()));
    TableLook again;
    QVERIFY2(look(&again) && again.borders.size() == 2, qPrintable(session.error()));
    QVERIFY(session.activate(dialog) && session.key("Escape") && session.waitForWindowGone(StatusListTitle));
    QVERIFY2(session.quitProgram(window), qPrintable(session.error()));

    const QString seen = QString("before %1, widened %2, fitted %3, colour dragged %4, again %5")
                             .arg(widthsShown(before), widthsShown(widened), widthsShown(fitted), widthsShown(dragged),
                                  widthsShown(again));
    const int fit = fitted.column(0).width();
    QVERIFY2(qAbs(widened.column(0).width() - (before.column(0).width() + 80)) <= 1, qPrintable(seen));
    QVERIFY2(qAbs(fit - widened.column(0).width()) > 10, qPrintable(seen));
    QVERIFY2(qAbs(dragged.column(1).width() - (fitted.column(1).width() + 12)) <= 1, qPrintable(seen));
    for (const TableLook* after : {&dragged, &again}) {
        QVERIFY2(after->column(0).width() == fit, qPrintable(seen));
        QVERIFY2(sameShown(fitted, 0, *after, 0, withValues(7)), qPrintable("names cut: " + seen));
        QVERIFY2(sameShown(before, 2, *after, 2, withValues(7)), qPrintable("kinds cut: " + seen));
    }
    QVERIFY2(qAbs(again.column(1).width() - dragged.column(1).width()) <= 1, qPrintable(seen));
}

void TestTable::fitAtTheRightEnd()
{
    // German, fresh settings: in the status list the user widens the names
    // far beyond the dialog's edge, scrolls the table to its right end and
    // there double-clicks the names' right border, which fits them to the
    // longest name. The table shows its columns at once, as a plain table
    // does: the names, the colour and the kind beside them as they were,
    // the last column reaching as far as when the list opened.
    RVLDesktopSession session;
    QString window;
    QString dialog;
    TableLook before;
    TableLook rightEnd;
    widenedStatusList(session, 0, 700, &window, &dialog, &before, &rightEnd);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(rightEnd.borders.size() == 2, qPrintable("the names' border out of sight: " + widthsShown(rightEnd)));
    const QPoint border(rightEnd.borders.at(0), rightEnd.top + 10);
    QVERIFY(session.doubleClick(dialog, border - session.geometry(dialog).topLeft()));
    // Whatever it shows once it settled, blank or not.
    TableLook fitted;
    QVERIFY2(lookAtDialogTable(session, dialog, &fitted, DialogTableAsIs), qPrintable(session.error()));
    const QString seen = QString("before %1, at the right end %2, fitted %3")
                             .arg(widthsShown(before), widthsShown(rightEnd), widthsShown(fitted));
    QVERIFY2(fitted.valid() && fitted.borders.size() == 2, qPrintable("no columns shown: " + seen));
    // As the list opened: a last column nobody set takes the room the
    // others leave.
    QVERIFY2(lastColumnShort(fitted, &before).isEmpty(), qPrintable(lastColumnShort(fitted, &before) + ": " + seen));
    QVERIFY2(sameShown(before, 0, fitted, 0, withValues(7).fittedToo()), qPrintable("names cut: " + seen));
    QVERIFY2(sameShown(before, 1, fitted, 1), qPrintable("colour cut: " + seen));
    QVERIFY2(sameShown(before, 2, fitted, 2, withValues(7)), qPrintable("kinds cut: " + seen));
    QVERIFY(session.activate(dialog) && session.key("Escape") && session.waitForWindowGone(StatusListTitle));
    QVERIFY2(session.quitProgram(window), qPrintable(session.error()));
}

void TestTable::narrowedAtTheRightEnd()
{
    // German, fresh settings: in the status list the user widens the
    // colour far beyond the dialog's edge, scrolls the table to its right
    // end and there drags the colour's right border 250 px to the left.
    // Scrolled all the way left and right again, the kind reaches the
    // table's right edge, whole as it was; so after the dialog was made
    // wider, and after it was closed by "Schließen" and opened again.
    RVLDesktopSession session;
    QString window;
    QString dialog;
    TableLook before;
    TableLook wide;
    widenedStatusList(session, 1, 600, &window, &dialog, &before, &wide);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(dragBorder(session, wide, wide.borders.last(), -250));
    QStringList seen = {"before " + widthsShown(before), "widened, at the right end " + widthsShown(wide)};
    // Left, then right again, as the user scrolls.
    const auto scrolledBack = [&](const QString& when) {
        TableLook leftEnd;
        TableLook rightEnd;
        QVERIFY2(scrollToEnd(session, dialog, 6, &leftEnd, DialogTable) && scrollToEnd(session, dialog, 7, &rightEnd, DialogTable),
                 qPrintable(session.error()));
        seen << when + ": " + widthsShown(leftEnd) + " | " + widthsShown(rightEnd);
        QVERIFY2(lastColumnShort(rightEnd).isEmpty(), qPrintable(lastColumnShort(rightEnd) + "; " + seen.join(", ")));
        QVERIFY2(sameShown(before, 0, leftEnd, 0, withValues(7)), qPrintable("names cut: " + seen.join(", ")));
        QVERIFY2(sameShown(before, 2, rightEnd, rightEnd.borders.size(), withValues(7)),
                 qPrintable("kinds cut: " + seen.join(", ")));
    };
    scrolledBack("narrowed");
    if (QTest::currentTestFailed())
        return;
    const QRect client = session.geometry(dialog);
    QVERIFY(session.resize(dialog, client.size() + QSize(120, 0))
            && session.waitUntil([&] { return session.geometry(dialog).width() == client.width() + 120; }));
    scrolledBack("wider");
    if (QTest::currentTestFailed())
        return;
    // "Schließen", at the dialog's lower right corner.
    const QSize size = session.geometry(dialog).size();
    QVERIFY(session.activate(dialog) && session.click(dialog, QPoint(size.width() - 50, size.height() - 24))
            && session.waitForWindowGone(StatusListTitle));
    dialog = openStatusList(session, window);
    QVERIFY2(!dialog.isEmpty(), qPrintable(session.error()));
    scrolledBack("opened again");
    if (QTest::currentTestFailed())
        return;
    QVERIFY(session.activate(dialog) && session.key("Escape") && session.waitForWindowGone(StatusListTitle));
    QVERIFY2(session.quitProgram(window), qPrintable(session.error()));
}

void TestTable::saveKeepsChosenDefect()
{
    // German, a project of eighty defects opened from the recent list: the
    // user turns the wheel down over the table, chooses a defect far down
    // by a click on its number and saves from the File menu ("Speichern").
    // The table shows what it showed: the chosen defect chosen at its
    // height, every column where it was and whole, the same defects above.
    RVLDesktopSession session;
    QVERIFY2(session.startDisplay(), qPrintable(session.error()));
    const QString path = session.folder() + "/Lang.rvp";
    QVERIFY(QFile::copy(m_longProject, path));
    seed(session, QLocale(QLocale::German, QLocale::Germany), path);
    TableLook chosen;
    TableLook saved;
    const Run done = run(session, false, [&](RVLDesktopSession& s, const QString& window) {
        TableLook start;
        if (!settledLook(s, window, &start))
            return false;
        const QPoint inTable(start.left + 20, start.headerBottom + 5 * RowHeight);
        for (int turn = 0; turn < 8; ++turn) {
            if (!s.clickScreen(inTable, 5))
                return false;
        }
        TableLook down;
        if (!settledLook(s, window, &down) || down.screen == start.screen)
            return false;
        // The ninth row shown, by its number.
        if (!s.clickScreen(QPoint(down.left + 15, down.headerBottom + 8 * RowHeight + RowHeight / 2))
            || !settledLook(s, window, &chosen))
            return false;
        // Neu, Öffnen, Vorherige Dateien..., Speichern; saved, the file
        // before is the newest backup.
        return RVLDesktopSteps::chooseFromMenu(s, window, "Down Down Down Down Return")
               && s.waitUntil([&] { return QFileInfo::exists(path + ".bak"); }) && settledLook(s, window, &saved);
    });
    QVERIFY2(done.done, qPrintable(session.error() + "\n" + session.programOutput()));
    const QString seen = QString("chosen %1 with the row at %2, saved %3 with the row at %4")
                             .arg(widthsShown(chosen)).arg(chosenRowTop(chosen))
                             .arg(widthsShown(saved)).arg(chosenRowTop(saved));
    QVERIFY2(chosenRowTop(chosen) > chosen.headerBottom, qPrintable("no row chosen: " + seen));
    QVERIFY2(chosenRowTop(saved) == chosenRowTop(chosen), qPrintable(seen));
    QVERIFY2(saved.borders == chosen.borders, qPrintable(seen));
    // The seven rows below the first, above the chosen one, in every column.
    const QStringList names = {"number", "description", "company", "room", "priority", "deadline", "status"};
    for (int i = 0; i <= chosen.borders.size(); ++i)
        QVERIFY2(sameShown(chosen, i, saved, i, withValues(7)), qPrintable(names.value(i) + " not as before: " + seen));
}

void TestTable::sortAtTheRightEnd()
{
    // German, the project of thirty defects: the user chooses a defect by a
    // click on its number, turns the wheel to the table's right end and
    // there clicks the title "Status". The list sorts by the status and
    // stays at its right end: every column where it was with its title
    // whole, the status with its sort arrow, the chosen defect at its
    // height.
    RVLDesktopSession session;
    QVERIFY2(session.startDisplay(), qPrintable(session.error()));
    seed(session, QLocale(QLocale::German, QLocale::Germany));
    TableLook leftEnd;
    TableLook rightEnd;
    TableLook sorted;
    const Run done = run(session, false, [&](RVLDesktopSession& s, const QString& window) {
        if (!settledLook(s, window, &leftEnd)
            || !s.clickScreen(QPoint(leftEnd.left + 15, leftEnd.headerBottom + 5 * RowHeight + RowHeight / 2))
            || !scrollToEnd(s, window, 7, &rightEnd) || rightEnd.borders.isEmpty())
            return false;
        return s.clickScreen(QPoint(rightEnd.borders.last() + 20, rightEnd.top + 10)) && settledLook(s, window, &sorted);
    });
    QVERIFY2(done.done, qPrintable(session.error() + "\n" + session.programOutput()));
    const QString seen = QString("left end %1, right end %2 with the row at %3, sorted %4 with the row at %5")
                             .arg(widthsShown(leftEnd), widthsShown(rightEnd)).arg(chosenRowTop(rightEnd))
                             .arg(widthsShown(sorted)).arg(chosenRowTop(sorted));
    QVERIFY2(rightEnd.borders != leftEnd.borders, qPrintable("the table does not scroll sideways: " + seen));
    QVERIFY2(chosenRowTop(rightEnd) > rightEnd.headerBottom, qPrintable("no row chosen: " + seen));
    QVERIFY2(sorted.borders == rightEnd.borders, qPrintable(seen));
    QVERIFY2(chosenRowTop(sorted) == chosenRowTop(rightEnd), qPrintable(seen));
    for (int i = 0; i <= rightEnd.borders.size(); ++i)
        QVERIFY2(sameShown(rightEnd, i, sorted, i), qPrintable(QString("title %1 cut: ").arg(i) + seen));
    // The sort arrow beside the status's title, the title as before.
    const QRect status = sorted.column(sorted.borders.size());
    bool arrow = false;
    for (int y = status.top(); y < sorted.headerBottom && !arrow; ++y) {
        for (int x = status.left(); x < status.right() && !arrow; ++x)
            arrow = sorted.screen.pixel(x, y) != rightEnd.screen.pixel(x, y);
    }
    QVERIFY2(arrow, qPrintable("no sort arrow: " + seen));
}

void TestTable::shortListKeysGoOn()
{
    // German, the project of thirty defects opened in the long list ("Alle
    // Spalten einblenden" chosen before): the user clicks the cell of the
    // sixth defect in the type column, which only the long list shows,
    // clicks "Spalten ausblenden" and presses Down. The short list shows
    // the next defect chosen, one row lower, drawn chosen across the whole
    // row.
    RVLDesktopSession session;
    QVERIFY2(session.startDisplay(), qPrintable(session.error()));
    seed(session, QLocale(QLocale::German, QLocale::Germany));
    session.setSetting("TableView/Defect/DefectTableFormat", 2);
    TableLook longList;
    TableLook clicked;
    TableLook shortList;
    TableLook moved;
    const Run done = run(session, false, [&](RVLDesktopSession& s, const QString& window) {
        // Number, description, company, then the type.
        if (!settledLook(s, window, &longList, LongMainTable) || longList.borders.size() < 3)
            return false;
        const QRect type = longList.column(3);
        if (!s.clickScreen(QPoint(type.center().x(), longList.headerBottom + 5 * RowHeight + RowHeight / 2))
            || !settledLook(s, window, &clicked, LongMainTable))
            return false;
        if (!s.clickScreen(formatButton(clicked)) || !s.waitUntil([&] {
                return settledLook(s, window, &shortList) && shortList.borders.size() == ShortColumns.size() - 1;
            }))
            return false;
        // The keyboard goes where the pointer rests: on the table.
        return s.mouseMoveScreen(QPoint(shortList.left + 40, shortList.headerBottom + 12 * RowHeight)) && s.key("Down")
               && s.waitUntil([&] { return settledLook(s, window, &moved) && moved.screen != shortList.screen; });
    });
    const QString seen = QString("long list %1 with the row at %2, short %3 with the row at %4, after Down %5 at %6")
                             .arg(widthsShown(clicked)).arg(chosenRowTop(clicked))
                             .arg(widthsShown(shortList)).arg(chosenRowTop(shortList))
                             .arg(widthsShown(moved)).arg(chosenRowTop(moved));
    QVERIFY2(done.done, qPrintable(session.error() + "\n" + seen + "\n" + session.programOutput()));
    const int row = clicked.headerBottom + 1 + 5 * RowHeight;
    QVERIFY2(chosenRowTop(clicked) == row, qPrintable(seen));
    QVERIFY2(chosenRowTop(shortList) == row, qPrintable(seen));
    QVERIFY2(chosenRowTop(moved) == row + RowHeight, qPrintable(seen));
    const QString whole = rowChosenWhole(moved, chosenRowTop(moved));
    QVERIFY2(whole.isEmpty(), qPrintable(whole + "; " + seen));
}

RVL_DESKTOP_TEST_MAIN(TestTable)
#include "tst_table.moc"
