#include "RVLDesktopSession.h"
#include "RVLDesktopSteps.h"

#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

using RVLDesktopSteps::EditorTitle;

const char* const MainTitle = "^Ravelund-Projekt - Plan\\.rvp$";
const char* const PlanListTitle = "^Pl.*ne$";
const char* const VersionChooserTitle = "^neue Planversion ausw.*hlen$";
// The question after the new version is in; the warning that no plan is
// chosen would come under the same title.
const char* const VersionQuestionTitle = "^Neue Planversion laden$";

// The plan picture of the project, and the new version the user loads: of
// another size in both directions, and no larger, so that it is stored at
// its own size.
const QSize OldPlanSize(600, 400);
const QSize NewPlanSize(450, 200);

// Places in the windows as a first start lays them out: the main window
// at its default size of 1013 x 571, the dialogs at their forms' sizes.
// In the main window: the description of the table's first defect, the
// height of a row, and the plan view.
const QPoint FirstDefectDescription(100, 149);
const int DefectRowHeight = 17;
const QRect PlanView(510, 120, 490, 385);
// In the defect editor: the plan box and "Planverwaltung"; in the plan
// box's open list, its first entry, "Planzuordnung aufheben".
const QPoint PlanBox(157, 386);
const QPoint PlanListButton(406, 386);
const QPoint RemoveAssignmentEntry(60, 12);
// In the plan list: the header and the name of its first plan, "Neue
// Planversion laden" and "Schließen".
const QPoint FirstPlanHeader(18, 42);
const QPoint FirstPlanName(150, 42);
const QPoint NewVersionButton(397, 478);
const QPoint PlanListClose(983, 478);
// A question's "Abbrechen", from its bottom right corner.
const QPoint QuestionCancelFromCorner(61, 24);
// A screen that must show a change shows it within this many seconds.
const int ScreenGuard = 30;

// Waits until look holds of the window as the screen shows it, within
// ScreenGuard seconds; *shown says what was seen last.
bool windowShows(RVLDesktopSession& session, const QString& window, QString* shown,
                     const std::function<bool(const QImage& screen, const QRect& client)>& look)
{
    return session.waitUntil(
        [&] {
            QImage screen;
            QRect client;
            if (!RVLDesktopSteps::screenAndWindow(session, window, &screen, &client)) {
                *shown = session.error();
                return false;
            }
            return look(screen, client);
        },
        ScreenGuard);
}

// A marker or marker text row as the file holds it.
struct Item {
    double x = 0;
    double y = 0;
    double scale = 0;
    double originX = 0;
    double originY = 0;
    int planInfoId = 0;
};

// Where the new version moves an item: its transformation origin keeps its
// place relative to the picture, and it grows with the height.
Item moved(Item item, double fx, double fy)
{
    item.x = (item.x + item.originX) * fx - item.originX;
    item.y = (item.y + item.originY) * fy - item.originY;
    item.scale *= fy;
    return item;
}

bool same(const QList<Item>& shown, const QList<Item>& expected)
{
    const auto close = [](double a, double b) { return qAbs(a - b) < 1e-6; };
    if (shown.size() != expected.size())
        return false;
    for (int i = 0; i < shown.size(); ++i) {
        const Item& s = shown.at(i);
        const Item& e = expected.at(i);
        if (!close(s.x, e.x) || !close(s.y, e.y) || !close(s.scale, e.scale) || !close(s.originX, e.originX)
            || !close(s.originY, e.originY) || s.planInfoId != e.planInfoId)
            return false;
    }
    return true;
}

QString describe(const QList<Item>& items)
{
    QStringList parts;
    for (const Item& item : items)
        parts << QString("at %1, %2 scaled %3 on plan entry %4")
                     .arg(item.x)
                     .arg(item.y)
                     .arg(item.scale)
                     .arg(item.planInfoId);
    return parts.isEmpty() ? QString("none") : parts.join("; ");
}

// What the project file holds of the plan entry and the defects: the size
// of the entry's picture, each defect's plan entry and plan picture, and
// each defect's markers and marker texts.
struct Stored {
    QString error;
    QSize planSize;
    QHash<int, QPair<int, int>> planOf;
    QHash<int, QList<Item>> markers;
    QHash<int, QList<Item>> texts;
};

Stored readStored(const QString& path, int planInfoId)
{
    Stored stored;
    const QString connection = "planversion-stored";
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", connection);
        database.setDatabaseName(path);
        database.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (!database.open()) {
            stored.error = "cannot open " + path + ": " + database.lastError().text();
        } else {
            QSqlQuery query(database);
            query.prepare("SELECT p.plan_width, p.plan_height FROM plan_info i JOIN plan p ON p.id = i.plan_id "
                          "WHERE i.id = :entry");
            query.bindValue(":entry", planInfoId);
            if (query.exec() && query.next())
                stored.planSize = QSize(query.value(0).toInt(), query.value(1).toInt());
            else
                stored.error = "no plan entry " + QString::number(planInfoId) + " " + query.lastError().text();
            if (!query.exec("SELECT id, plan_info_id, plan_id FROM defect ORDER BY id"))
                stored.error = query.lastError().text();
            while (query.next())
                stored.planOf.insert(query.value(0).toInt(), {query.value(1).toInt(), query.value(2).toInt()});
            for (const char* table : {"marker", "marker_text"}) {
                QHash<int, QList<Item>>& items = QLatin1String(table) == "marker" ? stored.markers : stored.texts;
                if (!query.exec(QString("SELECT defect_id, pos_x, pos_y, scale_factor, transform_point_x, "
                                        "transform_point_y, plan_info_id FROM %1 ORDER BY id")
                                    .arg(QLatin1String(table))))
                    stored.error = query.lastError().text();
                while (query.next()) {
                    Item item;
                    item.x = query.value(1).toDouble();
                    item.y = query.value(2).toDouble();
                    item.scale = query.value(3).toDouble();
                    item.originX = query.value(4).toDouble();
                    item.originY = query.value(5).toDouble();
                    item.planInfoId = query.value(6).toInt();
                    items[query.value(0).toInt()] << item;
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return stored;
}

// Whether the program shows exactly one window for each title pattern and
// no other window with a title; *shown lists the titles it shows.
bool onlyWindows(RVLDesktopSession& session, QStringList patterns, QString* shown)
{
    QStringList titles;
    bool only = true;
    for (const QString& window : session.programWindows()) {
        const QString title = session.windowTitle(window);
        if (title.isEmpty())
            continue;
        titles << title;
        const auto match = std::find_if(patterns.begin(), patterns.end(), [&title](const QString& pattern) {
            return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(title).hasMatch();
        });
        if (match == patterns.end())
            only = false;
        else
            patterns.erase(match);
    }
    *shown = "windows shown: \"" + titles.join("\", \"") + "\"";
    return only && patterns.isEmpty();
}

// How many pixels of the rectangle stand out from the colour at its left
// edge, as a text or a line does from its background.
int inkIn(const QImage& screen, const QRect& rect)
{
    const int ground = qGray(screen.pixel(rect.left(), rect.center().y()));
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += qAbs(qGray(screen.pixel(x, y)) - ground) > 80;
    return ink;
}

// The white of the plan picture within the rectangle; empty when none.
QRect whiteIn(const QImage& screen, const QRect& rect)
{
    QRect white;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor colour = screen.pixelColor(x, y);
            if (colour.red() > 250 && colour.green() > 250 && colour.blue() > 250)
                white |= QRect(x, y, 1, 1);
        }
    return white;
}

// Whether the rectangle shows the yellow of a standard marker.
bool markerIn(const QImage& screen, const QRect& rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor colour = screen.pixelColor(x, y);
            if (colour.red() > 220 && colour.green() > 220 && colour.blue() < 80)
                return true;
        }
    return false;
}

} // namespace

// A new version of a plan loaded from the plan list, which the defect
// editor opened while the removal of its defect's plan assignment was
// still pending, and then the editor cancelled: the defect keeps its plan,
// its marker and its marker text, and they move onto the new picture as
// every other defect's do.
class TestPlanVersion : public QObject
{
    Q_OBJECT

private slots:
    void newVersionWhileRemovalPending();

private:
    // A project at path with one plan (picture OldPlanSize) and two defects
    // on it, each with a standard marker and a marker text; *newest is the
    // defect made last, *other the first.
    void makeProject(const QString& path, const QString& picture, int* entry, int* newest, int* other);
    // Opens the plan box's list with a held click, as a hand holds it, and
    // lets go on "Planzuordnung aufheben".
    void removePlanAssignment(RVLDesktopSession& session, const QString& editor);
};

void TestPlanVersion::makeProject(const QString& path, const QString& picture, int* entry, int* newest, int* other)
{
    QImage plan(OldPlanSize, QImage::Format_RGB32);
    plan.fill(Qt::white);
    QVERIFY(plan.save(picture));
    RVLProject project;
    QVERIFY(project.createProject());
    const int planId = project.createPlanFromImage(picture, -1, false, -1);
    QVERIFY(planId > 0);
    const int entryRow = project.appendPlanInfo(planId, "EG", "a", QDate(2024, 1, 2));
    QVERIFY(entryRow >= 0);
    *entry = project.modelPlanInfo()->data(entryRow, "id", Qt::EditRole).toInt();
    QVERIFY(project.modelPlanInfo()->submitAll(true));

    struct Made {
        QString description;
        QPointF tip;
        QString text;
    };
    // A standard marker points with its tip, the bottom middle of its
    // 512 x 512 box.
    const QPointF origin(256, 512);
    const QPointF textOrigin(30, 8);
    const QList<Made> made{{"Riss in der Wand", QPointF(150, 100), "Riss"},
                           {"Fleck an der Decke", QPointF(450, 300), "Fleck"}};
    RVLSqlTableModel* defects = project.modelDefect();
    QList<int> ids;
    for (const Made& defect : made) {
        const int row = project.appendDefect();
        QVERIFY(row >= 0);
        defects->setData(row, "number", QString::number(ids.size() + 1));
        defects->setData(row, "description", defect.description);
        defects->setData(row, "status_id", 1);
        defects->setData(row, "plan_id", planId);
        defects->setData(row, "plan_info_id", *entry);
        ids << defects->data(row, "id", Qt::EditRole).toInt();
    }
    QVERIFY(defects->submitAll(true));
    const double scale = OldPlanSize.height() / 600.0 * 0.09;
    for (int i = 0; i < made.size(); ++i) {
        const QPointF pos = made.at(i).tip - origin;
        QVERIFY(project.appendMarker(1, pos.x(), pos.y(), scale, 0, "#ffff00", "#000000", 9, origin.x(), origin.y(),
                                     *entry, ids.at(i))
                >= 0);
        const QPointF textPos = made.at(i).tip + QPointF(20, -20);
        QVERIFY(project.appendMarkerText(textPos.x(), textPos.y(), 1.0, 0, textOrigin.x(), textOrigin.y(),
                                         "<p>" + made.at(i).text + "</p>", "#000000", 0, "Arial", 12, *entry,
                                         ids.at(i))
                >= 0);
    }
    QVERIFY(project.modelMarker()->submitAll(true));
    QVERIFY(project.modelMarkerText()->submitAll(true));
    QCOMPARE(project.saveProject(path), 0);
    project.closeProject();
    *other = ids.first();
    *newest = ids.last();
}

void TestPlanVersion::removePlanAssignment(RVLDesktopSession& session, const QString& editor)
{
    QVERIFY2(session.activate(editor, PlanBox), qPrintable(session.error()));
    const QStringList before = session.programWindows();
    QString list;
    const auto listUp = [&] {
        for (const QString& window : session.programWindows())
            if (!before.contains(window))
                list = window;
        return !list.isEmpty();
    };
    // Under twm a quick click may show no list of a combo box; a hand
    // holding the button sees it, and lets go on the entry it wants. The
    // list opens with the current entry under the pointer, which a late
    // release would choose.
    const auto onEntry = [&] { return session.waitUntil(listUp) && session.mouseMove(list, RemoveAssignmentEntry); };
    QVERIFY2(session.heldClick(editor, PlanBox, 1, onEntry), "the plan box's list did not open");
    // A release that Qt takes for the end of the opening click leaves the
    // list open; the user then clicks the entry.
    const auto listGone = [&] { return !session.programWindows().contains(list); };
    if (!session.waitUntil(listGone, 5))
        QVERIFY2(session.click(list, RemoveAssignmentEntry), qPrintable(session.error()));
    QVERIFY2(session.waitUntil(listGone), "the plan box's list stays open");
}

void TestPlanVersion::newVersionWhileRemovalPending()
{
    RVLDesktopSession session;
    const QString path = session.folder() + "/Plan.rvp";
    int entry = 0;
    int a = 0;
    int b = 0;
    makeProject(path, session.folder() + "/grundriss.png", &entry, &a, &b);
    if (QTest::currentTestFailed())
        return;
    const Stored before = readStored(path, entry);
    QVERIFY2(before.error.isEmpty(), qPrintable(before.error));
    QCOMPARE(before.planSize, OldPlanSize);
    for (int defect : {a, b}) {
        QCOMPARE(before.planOf.value(defect).first, entry);
        QCOMPARE(before.markers.value(defect).size(), 1);
        QCOMPARE(before.texts.value(defect).size(), 1);
    }
    const QString version = session.folder() + "/grundriss-neu.png";
    QImage newPlan(NewPlanSize, QImage::Format_RGB32);
    newPlan.fill(Qt::white);
    QVERIFY(newPlan.save(version));

    QVERIFY2(session.startDisplay(), qPrintable(session.error()));
    session.setLanguage(QLocale(QLocale::German, QLocale::Germany));
    session.setSetting("Messages/dontShowDataImportHelpMsg", true);
    QVERIFY2(session.startProgram({path}), qPrintable(session.error()));
    const QString main = session.waitForWindow(MainTitle);
    QVERIFY2(!main.isEmpty(), qPrintable(session.error()));

    // The table shows the newest defect first: A. A double click on it
    // opens it in the editor, and there its plan assignment is removed.
    QVERIFY2(session.activate(main, FirstDefectDescription), qPrintable(session.error()));
    QVERIFY(session.doubleClick(main, FirstDefectDescription));
    const QString editor = session.waitForWindow(EditorTitle);
    QVERIFY2(!editor.isEmpty(), qPrintable(session.error()));
    removePlanAssignment(session, editor);
    if (QTest::currentTestFailed())
        return;
    // The plan box shows no plan any more.
    const QRect planBoxText(QPoint(PlanBox.x() - 130, PlanBox.y() - 7), QSize(230, 14));
    QVERIFY2(session.waitUntil(
                 [&] {
                     QImage screen;
                     QRect client;
                     return RVLDesktopSteps::screenAndWindow(session, editor, &screen, &client)
                            && inkIn(screen, planBoxText.translated(client.topLeft())) == 0;
                 },
                 ScreenGuard),
             "the plan box still shows a plan");

    // The plan list, its plan chosen, and a new version of it loaded.
    QVERIFY2(session.activate(editor, PlanListButton), qPrintable(session.error()));
    QVERIFY(session.click(editor, PlanListButton));
    const QString list = session.waitForWindow(PlanListTitle);
    QVERIFY2(!list.isEmpty(), qPrintable(session.error()));
    // The row's header chooses it whether it was chosen or not; a click
    // into a chosen cell would open it for editing.
    QVERIFY2(session.activate(list, FirstPlanHeader), qPrintable(session.error()));
    QVERIFY(session.click(list, FirstPlanHeader));
    QVERIFY2(session.waitUntil(
                 [&] {
                     const QColor shown = RVLDesktopSteps::colourAt(session, list, FirstPlanName);
                     return shown.isValid() && shown.blue() > shown.red() + 60;
                 },
                 ScreenGuard),
             "the plan is not chosen in the plan list");
    QVERIFY(session.click(list, NewVersionButton));
    const QString chooser = session.waitForWindow(VersionChooserTitle);
    QVERIFY2(!chooser.isEmpty(), qPrintable(session.error()));
    // The file name field has the keyboard.
    QVERIFY2(session.activate(chooser), qPrintable(session.error()));
    QVERIFY(session.type(version));
    QVERIFY(session.key("Return"));
    QVERIFY2(session.waitForWindowGone(VersionChooserTitle), qPrintable(session.error()));

    // Asked whether the plan editor is to open now: "Abbrechen".
    const QString question = session.waitForWindow(VersionQuestionTitle);
    QVERIFY2(!question.isEmpty(), qPrintable(session.error()));
    QString shown;
    QVERIFY2(onlyWindows(session, {MainTitle, EditorTitle, PlanListTitle, VersionQuestionTitle}, &shown),
             qPrintable(shown));
    const QRect questionFrame = session.geometry(question);
    QVERIFY2(session.activate(question), qPrintable(session.error()));
    QVERIFY(session.click(question, QPoint(questionFrame.width(), questionFrame.height()) - QuestionCancelFromCorner));
    QVERIFY2(session.waitForWindowGone(VersionQuestionTitle), qPrintable(session.error()));
    QVERIFY2(onlyWindows(session, {MainTitle, EditorTitle, PlanListTitle}, &shown), qPrintable(shown));

    // The plan list closed, and the editor cancelled.
    QVERIFY2(session.activate(list, PlanListClose), qPrintable(session.error()));
    QVERIFY(session.click(list, PlanListClose));
    QVERIFY2(session.waitForWindowGone(PlanListTitle), qPrintable(session.error()));
    QVERIFY2(onlyWindows(session, {MainTitle, EditorTitle}, &shown), qPrintable(shown));
    RVLDesktopSteps::clickCancel(session, editor);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(session.waitForWindowGone(EditorTitle), qPrintable(session.error()));
    QVERIFY2(onlyWindows(session, {MainTitle}, &shown), qPrintable(shown));

    // The table still shows both defects, and no third row.
    const bool bothListed = windowShows(
        session, main, &shown, [&](const QImage& screen, const QRect& client) {
            QStringList rows;
            for (int row = 0; row < 3; ++row) {
                const QRect cell(client.topLeft() + FirstDefectDescription
                                     + QPoint(-45, row * DefectRowHeight - 6),
                                 QSize(90, 12));
                rows << (inkIn(screen, cell) > 0 ? "a defect" : "nothing");
            }
            shown = rows.join(", ");
            return rows == QStringList({"a defect", "a defect", "nothing"});
        });
    QVERIFY2(bothListed, qPrintable("the table's first three rows show " + shown));

    // Saved from the File menu (Neu, Öffnen, Vorherige Dateien...,
    // Speichern): the file holds the new version.
    QVERIFY2(RVLDesktopSteps::chooseFromMenu(session, main, "Down Down Down Down Return"), qPrintable(session.error()));
    Stored after;
    QVERIFY2(session.waitUntil([&] {
                 after = readStored(path, entry);
                 return after.planSize == NewPlanSize;
             }),
             qPrintable(QString("the saved file holds a plan of %1 x %2 %3")
                            .arg(after.planSize.width())
                            .arg(after.planSize.height())
                            .arg(after.error)));
    QVERIFY2(onlyWindows(session, {MainTitle}, &shown), qPrintable(shown));

    // Both defects keep their plan, their marker and their marker text,
    // moved onto the new picture alike.
    QVERIFY2(after.error.isEmpty(), qPrintable(after.error));
    const double fx = double(after.planSize.width()) / before.planSize.width();
    const double fy = double(after.planSize.height()) / before.planSize.height();
    QCOMPARE(fx, 0.75);
    QCOMPARE(fy, 0.5);
    for (int defect : {a, b}) {
        const char* name = defect == a ? "A (edited, cancelled)" : "B";
        QVERIFY2(after.planOf.value(defect) == before.planOf.value(defect),
                 qPrintable(QString("defect %1 is on plan entry %2 with picture %3, not %4 with %5")
                                .arg(QLatin1String(name))
                                .arg(after.planOf.value(defect).first)
                                .arg(after.planOf.value(defect).second)
                                .arg(before.planOf.value(defect).first)
                                .arg(before.planOf.value(defect).second)));
        QList<Item> markers;
        for (const Item& item : before.markers.value(defect))
            markers << moved(item, fx, fy);
        QVERIFY2(same(after.markers.value(defect), markers),
                 qPrintable(QString("markers of defect %1 in the file: %2; expected: %3")
                                .arg(QLatin1String(name), describe(after.markers.value(defect)), describe(markers))));
        QList<Item> texts;
        for (const Item& item : before.texts.value(defect))
            texts << moved(item, fx, fy);
        QVERIFY2(same(after.texts.value(defect), texts),
                 qPrintable(QString("marker texts of defect %1 in the file: %2; expected: %3")
                                .arg(QLatin1String(name), describe(after.texts.value(defect)), describe(texts))));
    }

    // The plan view shows the new picture with both markers: A's in the
    // picture's lower right quarter, B's in its upper left.
    const bool bothShown = windowShows(
        session, main, &shown, [&](const QImage& screen, const QRect& client) {
            const QRect picture = whiteIn(screen, PlanView.translated(client.topLeft()));
            if (picture.isEmpty()) {
                shown = "no plan picture";
                return false;
            }
            const QSize quarter = picture.size() / 2;
            const bool markerA = markerIn(screen, QRect(picture.center(), quarter));
            const bool markerB = markerIn(screen, QRect(picture.topLeft(), quarter));
            shown = QString("a picture of %1 x %2, %3 marker of A, %4 marker of B")
                        .arg(picture.width())
                        .arg(picture.height())
                        .arg(markerA ? "a" : "no")
                        .arg(markerB ? "a" : "no");
            return markerA && markerB;
        });
    QVERIFY2(bothShown, qPrintable("the plan view shows " + shown));

    QVERIFY2(session.quitProgram(main), qPrintable(session.error()));
}

RVL_DESKTOP_TEST_MAIN(TestPlanVersion)
#include "tst_planversion.moc"
