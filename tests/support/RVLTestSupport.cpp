#include "RVLTestSupport.h"

#include "app/RVLMainWindow.h"
#include "app/RVLStartup.h"
#include "plans/RVLPlanGraphicsView.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "resources/RVLResources.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QSpontaneKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextStream>
#include <QTranslator>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Empty until prepareEnvironment fills it. Being a local static, it is made at first use and does
// not depend on the order in which other statics are set up.
QString& rootPath()
{
    static QString path;
    return path;
}

} // namespace

namespace RVLTest {

QString tempRoot()
{
    return rootPath();
}

QString newTempDir()
{
    static int counter = 0;
    // The number only has to be unique within this process, because mkdtemp already made the root
    // unique: the calls give dir1, dir2 and so on.
    const QString path = QString("%1/dir%2").arg(rootPath()).arg(++counter);
    QDir().mkpath(path);
    return path;
}

// Returns a folder whose device number differs from that of the given path, or null with the
// reason in why. The caller owns the folder, and it is deleted with the returned pointer.
std::unique_ptr<QTemporaryDir> folderOnOtherFileSystem(const QString& than, QString* why)
{
    struct stat reference;
    if (::stat(QFile::encodeName(than).constData(), &reference) != 0) {
        *why = than + " does not exist";
        return nullptr;
    }
    const QStringList candidates{"/dev/shm", QDir::currentPath(), "/var/tmp", QDir::homePath()};
    for (const QString& candidate : candidates) {
        struct stat st;
        // Equal device numbers mean the same file system. A candidate that does not exist is
        // passed over in the same way.
        if (::stat(QFile::encodeName(candidate).constData(), &st) != 0 || st.st_dev == reference.st_dev)
            continue;
        // A candidate that cannot be written to gives an invalid folder, and the loop goes on to
        // the next one.
        std::unique_ptr<QTemporaryDir> folder(new QTemporaryDir(candidate + "/rvltest-XXXXXX"));
        if (folder->isValid())
            return folder;
    }
    *why = QString("no writable folder on another file system than %1 (tried %2)")
               .arg(than, candidates.join(", "));
    return nullptr;
}

// Mounting needs the right to do so, which a test run may lack. Callers must expect null and can
// use why to explain a skipped test.
std::unique_ptr<SmallFileSystem> SmallFileSystem::mount(qint64 bytes, QString* why)
{
    static int counter = 0;
    const QString path = tempRoot() + QString("/small-%1").arg(++counter);
    if (!QDir().mkpath(path)) {
        *why = "cannot make " + path;
        return nullptr;
    }
    QProcess mount;
    mount.start("mount", {"-t", "tmpfs", "-o", QString("size=%1,mode=0777").arg(bytes), "tmpfs", path});
    if (!mount.waitForFinished(60000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
        *why = "mount: " + QString::fromLocal8Bit(mount.readAllStandardError()).trimmed() + mount.errorString();
        // Only the empty mount point is left over when the mount fails, so it is removed here.
        QDir().rmdir(path);
        return nullptr;
    }
    // The object is made only once the mount stands, so the destructor does not unmount something
    // that was not mounted.
    return std::unique_ptr<SmallFileSystem>(new SmallFileSystem(path));
}

SmallFileSystem::~SmallFileSystem()
{
    // Lazily: a file a test left open must not keep the mount.
    QProcess::execute("umount", {"-l", m_path});
    // The lazy unmount detaches the path at once, which leaves the plain empty folder that rmdir
    // can remove.
    QDir().rmdir(m_path);
}

// Makes the parent folders as needed and leaves a file of one byte. The result is the absolute
// path, or a null string when the file cannot be opened.
QString makeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("x");
    return QFileInfo(path).absoluteFilePath();
}

void setDocumentsFolder(const QString& path)
{
    // This location follows XDG_CONFIG_HOME, so prepareEnvironment must have run. Otherwise the
    // entry would replace the user's own user-dirs.dirs.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(config);
    QFile dirs(config + "/user-dirs.dirs");
    // QVERIFY records the failure and leaves only this function; the calling test goes on unless
    // it checks for itself.
    QVERIFY(dirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dirs.write(QString("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(path).toUtf8());
}

// Must run before the application object is made, because Qt reads the platform name at that
// point. Child processes inherit these variables too.
void prepareEnvironment()
{
    QByteArray pattern = QByteArray(qgetenv("TMPDIR").isEmpty() ? "/tmp" : qgetenv("TMPDIR").constData())
                         + "/rvltest-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs the writable buffer of pattern, and
    // the result points into that buffer. The path is copied out of it below.
    char* made = mkdtemp(pattern.data());
    if (!made)
        qFatal("Cannot create the test's temporary folder");
    rootPath() = QString::fromLocal8Bit(made);
    const QByteArray root = rootPath().toLocal8Bit();
    for (const char* sub : {"config", "data", "cache", "tmp", "runtime"})
        QDir().mkpath(rootPath() + "/" + sub);
    // Qt expects the runtime folder to be open to its owner alone and warns about other
    // permissions.
    QFile::setPermissions(rootPath() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    // Changed only after the root was made from the old value. From here on temporary files land
    // inside the root and go away with it.
    qputenv("TMPDIR", root + "/tmp");
    // A platform set from outside wins, so the tests can also be watched on a real screen.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void initApplication()
{
    RVLInitResources();
    // QSettings derives its file from these two names, so they have to be set before settings are
    // read or written.
    QCoreApplication::setOrganizationName("Tessarin - Software");
    QCoreApplication::setApplicationName("Tessarin Ravelund");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RVLModalAnswerer::instance();
}

void cleanupEnvironment()
{
    // The check for an empty root matters: QDir of an empty path is the current folder, which
    // would then be deleted with all its contents.
    if (!rootPath().isEmpty() && qgetenv("RVL_KEEP_TEST_FILES").isEmpty())
        QDir(rootPath()).removeRecursively();
}

// Runs the schema from the resources statement by statement and stops at the first failure, whose
// text goes to error when that is not null. Statements that ran before the failure are not undone
// here.
bool createSchemaDatabase(const QString& path, QString* error)
{
    QFile schema(":/RVLDatabase/Resources/database_create.sql");
    if (!schema.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = "schema resource missing";
        return false;
    }
    const QString text = QTextStream(&schema).readAll();
    const QString name = "schema-" + path;
    bool ok = true;
    {
        // The block ends the life of the connection and query objects before removeDatabase. Qt
        // warns and leaves queries unusable when a connection is removed while still in use.
        QSqlDatabase db = openDatabase(path, name);
        QSqlQuery query(db);
        // The SQLite driver runs one statement per exec, hence the split. The schema must
        // therefore hold no semicolon inside a string, comment or trigger body.
        for (const QString& piece : text.split(';')) {
            const QString statement = piece.trimmed();
            if (statement.isEmpty())
                continue;
            if (!query.exec(statement)) {
                if (error)
                    *error = query.lastError().text();
                ok = false;
                break;
            }
        }
        db.close();
    }
    removeDatabase(name);
    return ok;
}

// The connection is returned even when opening fails, so callers who care must ask isOpen. The
// name stays registered until removeDatabase is called with it.
QSqlDatabase openDatabase(const QString& path, const QString& connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connectionName);
    db.setDatabaseName(path);
    db.open();
    return db;
}

void removeDatabase(const QString& connectionName)
{
    {
        // The false keeps Qt from opening a closed connection just to look at it. The inner block
        // drops this handle before the name is removed.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

namespace {

// The pragma that new connections refuse; empty: none.
QByteArray refusedPragma;

// SQLite asks this while it prepares a statement, and SQLITE_DENY makes the preparation fail. The
// name is compared without regard to case and read anew at each call, so connections already
// opened under a refusal follow later changes to it.
int refusePragma(void*, int action, const char* name, const char*, const char*, const char*)
{
    return action == SQLITE_PRAGMA && name && sqlite3_stricmp(name, refusedPragma.constData()) == 0 ? SQLITE_DENY
                                                                                                     : SQLITE_OK;
}

// Anything but SQLITE_OK would make the opening of the connection itself fail.
int installPragmaRefusal(sqlite3* db, char**, const sqlite3_api_routines*)
{
    sqlite3_set_authorizer(db, refusePragma, nullptr);
    return SQLITE_OK;
}

// SQLite calls it as it opens a connection, with these arguments.
void (*const pragmaRefusalEntry)() = reinterpret_cast<void (*)()>(installPragmaRefusal);

} // namespace

// Works for connections opened after this point; earlier ones have no authorizer from here. The
// refused name is one for the whole process, so two of these objects must not overlap: the first
// to go would clear the name for both.
PragmaRefusal::PragmaRefusal(const QByteArray& pragma)
    : m_pragma(pragma)
{
    refusedPragma = pragma;
    sqlite3_auto_extension(pragmaRefusalEntry);
}

PragmaRefusal::~PragmaRefusal()
{
    // The entry is taken out first, so connections opened afterwards get no authorizer. Those
    // still open keep theirs.
    sqlite3_cancel_auto_extension(pragmaRefusalEntry);
    refusedPragma.clear();
}

// The extension reaches Qt's connections only when Qt's driver uses the same SQLite library as
// this code. A private in-memory connection shows whether it does.
bool PragmaRefusal::works() const
{
    const QString name = "PRAGMA_REFUSAL_PROBE";
    bool refused = false;
    {
        QSqlDatabase probe = openDatabase(":memory:", name);
        QSqlQuery query(probe);
        refused = probe.isOpen() && !query.exec("PRAGMA " + QString::fromLatin1(m_pragma))
                  && query.lastError().databaseText() == "not authorized";
    }
    removeDatabase(name);
    return refused;
}

// Item views put their cell editors directly into the viewport. Hidden children are left out,
// since a closed editor can linger until its deferred deletion.
bool editorOpen(QAbstractItemView* view)
{
    const auto children = view->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return std::any_of(children.begin(), children.end(), [](QWidget* child) { return child->isVisible(); });
}

// Leaves the editor open with the text typed and not yet committed, so the caller decides how
// editing ends. Returns null when the cell offers no line edit or the editor does not get the
// focus in time.
QLineEdit* typeIntoCell(QAbstractItemView* view, const QModelIndex& cell, const QString& text)
{
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(cell));
    if (!editor)
        return nullptr;
    editor->setFocus();
    if (!QTest::qWaitFor([editor] { return editor->hasFocus(); }))
        return nullptr;
    // With the old text selected, the first key replaces it instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    return editor;
}

// The view must use an RVLSqlTableModel. Only rows selected in full count, and the ids are sorted
// because the selection's own order depends on how it was made.
QList<int> selectedIds(QAbstractItemView* view)
{
    auto* model = qobject_cast<RVLSqlTableModel*>(view->model());
    QList<int> ids;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        ids.append(model->data(index.row(), "id", Qt::EditRole).toInt());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Returns -1 when no cell is current, so that a missing row can be compared like an id.
int currentId(QAbstractItemView* view)
{
    auto* model = qobject_cast<RVLSqlTableModel*>(view->model());
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? model->data(current.row(), "id", Qt::EditRole).toInt() : -1;
}

// Presses Down once and returns an empty string if the current cell moved exactly one row: from
// row 2, column 3 to row 3, column 3. On the last row the cell stays where it is, which is
// reported, so call it with a row below.
QString downGoesOn(QTableView* view)
{
    const QModelIndex before = view->currentIndex();
    if (!before.isValid())
        return "no current cell";
    if (view->isColumnHidden(before.column()))
        return QString("the current cell is in the hidden column %1").arg(before.column());
    QTest::keyClick(view, Qt::Key_Down);
    const QModelIndex after = view->currentIndex();
    if (after.row() != before.row() + 1 || after.column() != before.column())
        return QString("Down went from row %1, column %2 to row %3, column %4")
            .arg(before.row()).arg(before.column()).arg(after.row()).arg(after.column());
    return QString();
}

// Checks in turn that a defect is current in a visible column, that its row alone is selected and
// wholly in view, and that the plan view agrees with it. The first mismatch is returned as text,
// an empty string means none.
QString chosenDefectShown(RVLMainWindow* window)
{
    auto* table = window->findChild<QTableView*>("tvDefects");
    auto* plan = window->findChild<RVLPlanGraphicsView*>("gvPlan");
    RVLSqlTableModel* defects = window->project()->modelDefect();
    if (!table || !plan || !defects)
        return "no defect table";
    const QModelIndex current = table->currentIndex();
    if (!current.isValid())
        return "no defect is current";
    if (table->isColumnHidden(current.column()))
        return QString("the current cell is in the hidden column %1").arg(current.column());
    QStringList selected;
    for (const QModelIndex& row : table->selectionModel()->selectedRows())
        selected << QString::number(row.row());
    if (selected != QStringList{QString::number(current.row())})
        return QString("row %1 is current, rows %2 are selected").arg(current.row()).arg(selected.join(", "));
    const int top = table->rowViewportPosition(current.row());
    // The row must fit completely: at 180 px with a height of 30 in a viewport of 200 px it ends
    // at 210 and is reported.
    if (top < 0 || top + table->rowHeight(current.row()) > table->viewport()->height())
        return QString("the current row %1 stands at %2 px, outside the table's viewport")
            .arg(current.row()).arg(top);
    const int id = defects->data(current.row(), "id", Qt::EditRole).toInt();
    const int planEntry = defects->data(current.row(), "plan_info_id", Qt::EditRole).toInt();
    // A null plan_id converts to 0 and so counts as not on a plan.
    const bool onPlan = defects->data(current.row(), "plan_id", Qt::EditRole).toInt() > 0;
    auto* noPlan = plan->findChild<QLabel*>();
    // A pixmap alone is not enough, since the label can still be visible while the view holds one.
    const bool planShown = !plan->pixmap.isNull() && !(noPlan && noPlan->isVisible());
    if (onPlan && (!planShown || plan->defectId != id || plan->planInfoId != planEntry))
        return QString("defect %1 on the plan entry %2 is current; the plan view shows %3defect %4 on the entry %5")
            .arg(id).arg(planEntry).arg(planShown ? "" : "no plan, ").arg(plan->defectId).arg(plan->planInfoId);
    if (!onPlan && (planShown || !noPlan || !noPlan->isVisible()))
        return QString("defect %1 has no plan; the plan view does not say so").arg(id);
    return QString();
}

// The name in way is tried first as the object name of a push button and then as a field whose
// header is clicked. False means that the step could not be carried out.
bool rereadByUser(QTableView* view, const QModelIndex& cell, const QString& typed, const QString& way)
{
    // A null string skips typing, whereas an empty one that is not null opens the editor and
    // clears the cell.
    if (!typed.isNull() && !typeIntoCell(view, cell, typed))
        return false;
    if (auto* button = view->window()->findChild<QPushButton*>(way)) {
        // Set before the click, because a modal dialog opened by the click would hold up this
        // function until it is answered.
        RVLModalAnswerer::instance()->chooseFiles({});
        clickThroughWindow(button, button->rect().center());
    } else {
        auto* model = qobject_cast<RVLSqlTableModel*>(view->model());
        if (!model || model->fieldIndex(way) < 0)
            return false;
        clickHeader(view, model->fieldIndex(way));
    }
    if (!QTest::qWaitFor([] { return RVLModalAnswerer::instance()->pendingAnswers() == 0; }))
        return false;
    // Gives the event loop time for work that was queued behind the last answer.
    QTest::qWait(50);
    return true;
}

// The press goes to the native window and Qt finds the widget under the point, so a widget lying
// on top gets the click as it would from a user. The window must have been shown, or it has no
// handle.
void clickThroughWindow(QWidget* widget, const QPoint& at)
{
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at);
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    // Events are handled between press and release, so whatever the press sets off has happened
    // before the button comes up.
    QTest::qWait(20);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
}

void doubleClickThroughWindow(QWidget* widget, const QPoint& at)
{
    QWidget* window = widget->window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(window, at));
}

// The angle is in eighths of a degree, so one usual notch is 120. The pixel delta stays empty, as
// with a plain mouse wheel.
void turnWheelThroughWindow(QWidget* widget, const QPoint& at, const QPoint& angle, Qt::KeyboardModifiers modifiers)
{
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at);
    QWheelEvent wheel(inWindow, window->mapToGlobal(inWindow), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // As from the window system, so that a widget that does not take it
    // hands it to its parent (sendEvent would take that mark away).
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // notify is called directly, since it leaves the spontaneous mark as it is.
    qApp->notify(window->windowHandle(), &wheel);
}

void clickHeader(QTableView* view, int column)
{
    QHeaderView* header = view->horizontalHeader();
    // Ten pixels in from the left edge keeps the click off the border, where the header would take
    // it as the start of a resize. The section must be wider than that.
    clickThroughWindow(header->viewport(), QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
}

QStringList shownWindows()
{
    QStringList shown;
    // Message boxes share one class, so they are told apart by title, while other windows go by
    // class name.
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
        shown << (box.className == QLatin1String("QMessageBox") ? box.title : box.className);
    return shown;
}

// Presses on the right border of a section, moves by dx and releases. The optional whileHeld runs
// with the button still down, so a test can look at the state in the middle of a drag.
void dragHeaderBorder(QHeaderView* header, int column, int dx, const std::function<void()>& whileHeld)
{
    // The last pixel of the section: one that starts at 100 and is 80 wide is gripped at x = 179.
    const QPoint border(header->sectionViewportPosition(column) + header->sectionSize(column) - 1, header->height() / 2);
    QWidget* viewport = header->viewport();
    QWidget* window = viewport->window();
    const auto inWindow = [viewport, window](const QPoint& at) { return viewport->mapTo(window, at); };
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(border));
    // Two moves, for a dx of 40 first to 20 and then to 40, so that the header sees a drag under
    // way and not just a jump.
    for (const int step : {dx / 2, dx})
        QTest::mouseMove(window->windowHandle(), inWindow(border + QPoint(step, 0)));
    if (whileHeld) {
        // Pending layout and paint events run first, so whileHeld sees the widths that the moves
        // led to.
        QCoreApplication::processEvents();
        whileHeld();
    }
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(border + QPoint(dx, 0)));
    QCoreApplication::processEvents();
}

QString dateFieldCut(QLineEdit* field)
{
    const auto* button = field->findChild<QToolButton*>();
    field->end(false);
    // QLineEdit works out its scroll position as it paints, so the cursor rectangle is right only
    // after an immediate repaint.
    field->repaint();
    const int end = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    if (button && button->isVisible() && end >= button->x())
        return QString("\"%1\" ends at %2, under the button at %3").arg(field->text()).arg(end).arg(button->x());
    // With the cursor at the end, a text too long for the field has been scrolled left. The
    // character near the left edge is then no longer the first.
    if (field->cursorPositionAt(QPoint(3, field->height() / 2)) != 0)
        return QString("\"%1\" is scrolled away at its beginning").arg(field->text());
    return QString();
}

// Returns one line for each text wider than its column, an empty list when all fit. Headers of all
// visible columns are measured, cells only in cellColumns.
QStringList cutTexts(QTableView* view, const QList<int>& cellColumns)
{
    QStringList cut;
    QAbstractItemModel* model = view->model();
    QHeaderView* header = view->horizontalHeader();
    const QFontMetrics headerMetrics(header->font());
    const int headerMargin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The sort arrow needs about a line's height beside the title of the
    // column sorted by; the others show none.
    const int arrow = header->isSortIndicatorShown() ? headerMetrics.height() : 0;
    const QFontMetrics cellMetrics(view->font());
    // The item delegate keeps the focus margin plus one pixel free on both sides: a metric of 2
    // gives 2 * (2 + 1) = 6, so a text of 60 px needs 66.
    const int cellMargin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (view->isColumnHidden(column))
            continue;
        const int width = view->columnWidth(column);
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        const int sorted = column == header->sortIndicatorSection() ? arrow : 0;
        if (headerMetrics.horizontalAdvance(title) + 2 * headerMargin + sorted > width)
            cut << QString("header \"%1\" in %2 px").arg(title).arg(width);
        if (!cellColumns.contains(column))
            continue;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            int needed = cellMetrics.horizontalAdvance(text) + cellMargin;
            // An icon stands beside the text and takes its width from it.
            if (index.data(Qt::DecorationRole).isValid())
                needed += view->iconSize().width();
            if (needed > width)
                cut << QString("%1: \"%2\" in %3 px").arg(title, text).arg(width);
        }
    }
    return cut;
}

// The width a label lays its text out in, and how it wraps it there. A
// label that keeps its text in a document wraps it as the document is set
// to.
static int labelTextWidth(const QLabel* label)
{
    // Contents of 200 px with a margin of 5 and an indent of 10 leave 180. An indent that was not
    // set is negative and counts as 0 here.
    return label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
}

static QTextOption labelWrap(const QLabel* label)
{
    QTextOption option;
    // Without word wrap a row ends only where the text itself breaks, so an overlong line stays
    // one row and shows up as too wide.
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    if (const auto* document = label->findChild<QTextDocument*>())
        option.setWrapMode(document->defaultTextOption().wrapMode());
    return option;
}

// Calls row(line, start of the row) for each row of each line of the
// label's text, laid out as the label lays it out.
template <typename F>
static void forEachRow(const QLabel* label, F row)
{
    const int width = labelTextWidth(label);
    // QTextLayout does not take a newline as a line break, so each line gets a layout of its own.
    for (const QString& line : label->text().split('\n')) {
        QTextLayout layout(line, label->font());
        layout.setTextOption(labelWrap(label));
        layout.beginLayout();
        for (QTextLine shown = layout.createLine(); shown.isValid(); shown = layout.createLine()) {
            // The width must be set before the next createLine, because it decides how much text
            // this row takes and where the next one starts.
            shown.setLineWidth(width);
            row(line, shown);
        }
        layout.endLayout();
    }
}

// A read-only text view that shows a box's text in place of its hidden
// label; none when the label shows it.
static const QTextEdit* textView(const QMessageBox* box)
{
    // This is the object name Qt gives the text label of its message boxes. Its visibility tells
    // which of the two widgets shows the text.
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label && label->isVisible())
        return nullptr;
    const QList<QTextEdit*> views = box->findChildren<QTextEdit*>();
    for (const QTextEdit* view : views) {
        if (view->isVisible() && view->isReadOnly())
            return view;
    }
    return nullptr;
}

// Calls row(line, row) for each row of each line of the view's text, as
// the view lays it out.
template <typename F>
static void forEachShownRow(const QTextEdit* view, F row)
{
    const QTextDocument* document = view->document();
    // Laid out whole, also where the view has not shown it yet.
    document->size();
    // A block corresponds to one line of the text, and its layout already holds the rows, so
    // nothing has to be laid out again here.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            row(block.text(), layout->lineAt(i));
    }
}

// Gives the widget to click or measure for the box's text. For a text view that is the viewport,
// since the text is drawn there and mouse events arrive there. Null when the box has neither.
QWidget* shownText(QMessageBox* box)
{
    if (const QTextEdit* view = textView(box))
        return view->viewport();
    return box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

// linesNotWhole for a text shown in a view.
static QStringList viewLinesNotWhole(const QMessageBox* box, const QTextEdit* view)
{
    QStringList notWhole;
    const QWidget* port = view->viewport();
    // Brought into the box's coordinates, as the view can be nested and its own position would be
    // relative to its parent.
    const QRect shown(port->mapTo(box, QPoint(0, 0)), port->size());
    if (!box->rect().contains(shown))
        notWhole << QString("the text at %1 reaches beyond the box of width %2")
                        .arg(QString("%1+%2").arg(shown.x()).arg(shown.width()))
                        .arg(box->width());
    const int width = port->width();
    forEachShownRow(view, [&](const QString& line, const QTextLine& row) {
        if (row.naturalTextWidth() > width)
            notWhole << QString("\"%1\" is cut at %2 px").arg(line).arg(width);
        // Rows count from 0, so testing for the second one reports a wrapped line once, even when
        // it takes three rows or more.
        if (row.lineNumber() == 1)
            notWhole << QString("\"%1\" wraps in %2 px").arg(line).arg(width);
    });
    return notWhole;
}

// Reports lines that are cut or wrapped, and text reaching beyond its area or the box. An empty
// list means that every line stands whole on one row.
QStringList linesNotWhole(QMessageBox* box)
{
    if (const QTextEdit* view = textView(box))
        return viewLinesNotWhole(box, view);
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return {"the box has no text label"};
    QStringList notWhole;
    // What the box shows of the label: in a scroll area, the part in its
    // viewport. The label may be taller than that (the area scrolls), but
    // a label wider than it is cut at the right.
    QRect shown(label->mapTo(box, QPoint(0, 0)), label->size());
    // The label's parent is the viewport and the area is one level above. For a label placed
    // straight in the box the cast gives null and this part is skipped.
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(label->parentWidget()->parentWidget())) {
        const QRect port(area->viewport()->mapTo(box, QPoint(0, 0)), area->viewport()->size());
        if (shown.left() < port.left() || shown.right() > port.right())
            notWhole << QString("the text is %1 px wide at %2 in an area %3 px wide at %4")
                            .arg(shown.width())
                            .arg(shown.x())
                            .arg(port.width())
                            .arg(port.x());
        // Only the visible part is compared with the box below, so a tall label that scrolls is
        // not reported for its height.
        shown &= port;
    }
    if (!box->rect().contains(shown))
        notWhole << QString("the text at %1 reaches beyond the box of width %2")
                        .arg(QString("%1+%2").arg(shown.x()).arg(shown.width()))
                        .arg(box->width());
    const int width = labelTextWidth(label);
    forEachRow(label, [&](const QString& line, const QTextLine& row) {
        if (row.naturalTextWidth() > width)
            notWhole << QString("\"%1\" is cut at %2 px").arg(line).arg(width);
    });
    // A stand-alone label with the same settings measures one line at a time, so that Qt's own
    // label layout decides whether it wraps. Each setting that affects the size has to be copied,
    // or the heights would not match.
    QLabel alike;
    alike.setFont(label->font());
    alike.setContentsMargins(label->contentsMargins());
    alike.setMargin(label->margin());
    alike.setIndent(label->indent());
    alike.setAlignment(label->alignment());
    alike.setTextFormat(label->textFormat());
    alike.setTextInteractionFlags(label->textInteractionFlags());
    alike.setWordWrap(true);
    const int unbounded = 100000;
    for (const QString& line : label->text().split('\n')) {
        // A blank line has nothing to wrap.
        if (line.trimmed().isEmpty())
            continue;
        alike.setText(line);
        // A line that takes more height at the real width than with unlimited room has wrapped: at
        // 16 px a row, 32 against 16.
        if (alike.heightForWidth(label->width()) > alike.heightForWidth(unbounded))
            notWhole << QString("\"%1\" wraps in %2 px").arg(line).arg(label->width());
    }
    return notWhole;
}

// Wrapping between words is accepted here; only a row starting in the middle of a word is
// reported. linesNotWhole is the stricter check.
QStringList wordsBroken(QMessageBox* box)
{
    const QTextEdit* view = textView(box);
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!view && !label)
        return {"the box has no text label"};
    const int width = view ? view->viewport()->width() : labelTextWidth(label);
    QStringList broken;
    const auto named = [&](const QString& line, const QTextLine& row) {
        const int at = row.textStart();
        // A break is inside a word when letters or digits stand on both sides of it, so one after
        // a space or hyphen passes. In "Fensterrahmen" a row starting at 7 is reported as
        // "Fenster|rahmen". The first row starts at 0 and has nothing before it.
        if (at > 0 && at < line.size() && line.at(at - 1).isLetterOrNumber() && line.at(at).isLetterOrNumber())
            broken << QString("\"%1\" breaks at \"%2|%3\" (character %5) in %4 px")
                          .arg(line, line.mid(qMax(0, at - 8), qMin(at, 8)), line.mid(at, 8))
                          .arg(width)
                          .arg(at);
    };
    if (view)
        forEachShownRow(view, named);
    else
        forEachRow(label, named);
    return broken;
}

// The old font is kept before the new one is set and comes back in the destructor. Nested objects
// must go in reverse order, or the wrong font is left behind.
DesktopFont::DesktopFont(int points)
    : before(QApplication::font())
{
    QApplication::setFont(QFont("Sans Serif", points));
}

DesktopFont::~DesktopFont()
{
    QApplication::setFont(before);
}

// The program's own translations, where the build puts them beside it.
static QString programTranslationsFolder()
{
    // RVL_PROGRAM holds the path of the program: /build/bin/app leads to
    // /build/bin/../Translations.
    return QFileInfo(qEnvironmentVariable("RVL_PROGRAM")).absolutePath() + "/../Translations";
}

// The caller keeps the translator and must let it live as long as it is installed, since Qt stores
// only the pointer. False means that the file did not load or could not be installed.
bool useProgramLanguage(const QLocale& locale, QTranslator* translator)
{
    QLocale::setDefault(locale);
    QSettings().setValue("Language", int(locale.language()));
    // German ends here without loading a file, after locale and setting have been changed.
    if (locale.language() == QLocale::German)
        return true;
    if (!translator->load(RVLStartup::translationFiles(locale).rvl, programTranslationsFolder()))
        return false;
    return QCoreApplication::installTranslator(translator);
}

ProgramLanguage::~ProgramLanguage()
{
    // Harmless when nothing was installed, as after choosing German: Qt then just returns false.
    QCoreApplication::removeTranslator(&translator);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

QString selfPath()
{
    return QCoreApplication::applicationFilePath();
}

// Loads the files for the default locale, which must be set beforehand. A file that does not load
// is left out, so the length of the list tells how many are in use. The application owns the
// translators.
QList<QTranslator*> installTranslators()
{
    QList<QTranslator*> installed;
    const RVLStartup::TranslationFiles files = RVLStartup::translationFiles(QLocale());
    const QString qtFolder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    // Qt asks the translator installed last first, so the program's own texts take precedence over
    // Qt's.
    const QList<QPair<QString, QString>> wanted = {
        {files.qt, qtFolder}, {files.qtBase, qtFolder}, {files.rvl, programTranslationsFolder()}};
    for (const auto& file : wanted) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(file.first, file.second) && QCoreApplication::installTranslator(translator))
            installed.append(translator);
        else
            delete translator;
    }
    return installed;
}

// Starts this test program again and returns the lines it prints, without empty ones. Work that
// may crash or run out of memory can so be tried without ending the test itself.
QStringList childLines(const QStringList& arguments, int seconds)
{
    QProcess child;
    // The leading --child is what runTests looks for to call the child function in place of the
    // tests.
    child.start(selfPath(), QStringList{"--child"} + arguments);
    if (!child.waitForFinished(seconds * 1000)) {
        child.kill();
        // Waits for the killed process to end, as destroying a QProcess that still runs brings a
        // warning.
        child.waitForFinished();
        return {"TIMEOUT"};
    }
    // Only a crash counts here. A child that exits with a nonzero code still has its output
    // returned.
    if (child.exitStatus() != QProcess::NormalExit)
        return {"CRASHED"};
    return QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

namespace {

// The address space the process has in use, in bytes.
qint64 addressSpaceInUse()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The kernel gives the value in kB: "VmSize: 12345 kB" becomes 12345 * 1024 = 12641280
        // bytes.
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

} // namespace

// Lets the process grow by headroom bytes from its present size, so that large allocations fail in
// a controlled way. A negative value lifts the limit again.
void limitAddressSpace(qint64 headroom)
{
    struct rlimit limit;
    ::getrlimit(RLIMIT_AS, &limit);
    // The limit applies to the whole address space, so what is in use is added: 100 MB in use and
    // a headroom of 50 MB give 150 MB. Only the soft limit changes, as a lowered hard limit could
    // not be raised again without privileges.
    limit.rlim_cur = headroom < 0 ? limit.rlim_max : rlim_t(addressSpaceInUse() + headroom);
    ::setrlimit(RLIMIT_AS, &limit);
}

// The common end of each test's main: runs either the tests or, in a process started by
// childLines, the child function with the arguments after --child.
int runTests(QObject* test, int argc, char** argv, const std::function<int(const QStringList&)>& child)
{
    const QStringList args = QCoreApplication::arguments();
    int result;
    if (child && args.size() >= 2 && args.at(1) == "--child")
        result = child(args.mid(2));
    else
        result = QTest::qExec(test, argc, argv);
    // A window nobody expected turns a passed run into a failed one. A result that is already
    // nonzero is kept, since it carries the number of failures.
    if (RVLModalAnswerer::instance()->unexpectedCount() > 0 && result == 0)
        result = 1;
    // Comes last, after the tests and the child function are done with their files.
    cleanupEnvironment();
    return result;
}

} // namespace RVLTest
