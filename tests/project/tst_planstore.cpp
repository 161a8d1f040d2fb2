/*
 * Stores test pictures as plans in a fresh project and checks what exchanging, deleting and
 * shrinking do to the pictures and to the markers placed on them. Helpers build the chain from
 * picture file over plan and plan entry to marker, saving their rows at once, since a move is made
 * in the database and not just in the models. The marker tests compare the tables, read by SQL,
 * with what the table models show, while edits that are pending must stay pending. When a write is
 * refused, a picture and its markers have to stay as they were together.
 */
#include "RVLProjectFixture.h"
#include "RVLTestPictures.h"
#include "RVLTestSupport.h"

#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QDate>
#include <QMessageBox>
#include <QPixmap>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

// Plans in table plan: brought to the plan size, exchanged in their row,
// counted and shrunk, with the markers and marker texts of their plan entry
// moving along.
class TestPlanStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scanAtHalfSize();
    void sizeArgument_data();
    void sizeArgument();
    void exchangeKeepsTheRow();
    void exchangeOfAMissingRowFails();
    void exchangePlan_data();
    void exchangePlan();
    void deletePlan();

    void downsizeMovesMarkers();
    void downsizeWithoutStoredSize_data();
    void downsizeWithoutStoredSize();
    void downsizeGoesPastAMissingPlan();
    void downsizeReadsMarkerModelsOnce_data();
    void downsizeReadsMarkerModelsOnce();
    void refusedMarkerMoveKeepsThePlan_data();
    void refusedMarkerMoveKeepsThePlan();
    void deletePlanKeepsAShownPicture();
    void reposition_data();
    void reposition();
    void repositionRolledBack();
    void repositionWithoutTransaction();
    void downsizeWithoutReadableEntries();

private:
    // NaN stands for a row that was not found. It equals no number, so a comparison with an
    // expected position fails, and reposition() uses it to show that a row is not in the table
    // yet.
    struct Item {
        double x = NAN;
        double y = NAN;
        double scale = NAN;
    };
    QString writePlanFile(const QSize& size, int orientation = 0);
    int storePlan(const QSize& size);
    int planEntry(int planId);
    // origin is stored for both axes. Position plus origin is the point that moves with the
    // picture, while the origin itself keeps its size: at half size, 1000 with origin 20 becomes
    // (1000 + 20) * 0.5 - 20 = 490.
    int marker(int planInfoId, double x, double y, double origin);
    int markerText(int planInfoId, double x, double y, double origin);
    Item stored(const char* table, int id);

    RVLProject* m_project = nullptr;
    QString m_dir;
    int m_defectId = 0;
};

void TestPlanStore::init()
{
    m_project = new RVLProject;
    QVERIFY(m_project->createProject());
    m_dir = RVLTest::newTempDir();
    // Markers and marker texts are stored with the id of a defect, so one is saved for each test
    // before any of them is placed.
    const int row = m_project->appendDefect();
    m_defectId = m_project->modelDefect()->data(row, "id", Qt::EditRole).toInt();
    QVERIFY(m_project->modelDefect()->submitAll(true));
    RVLModalAnswerer::instance()->clearShown();
}

void TestPlanStore::cleanup()
{
    // A box still recorded here fails the test. A test that expects one has to call clearShown()
    // after checking it, as downsizeWithoutReadableEntries() does.
    QCOMPARE(RVLModalAnswerer::instance()->shownTexts(), QStringList());
    m_project->closeProject();
    delete m_project;
    QSettings().clear();
}

QString TestPlanStore::writePlanFile(const QSize& size, int orientation)
{
    // The counter goes on from test to test, so calls never share a file name, even within one
    // directory.
    static int counter = 0;
    const QString path = QString("%1/plan%2.jpg").arg(m_dir).arg(++counter);
    RVLTest::ExifFields exif;
    exif.orientation = orientation;
    // Large scans are grey; that keeps the test's memory small.
    const QImage::Format format = size.width() * size.height() > 4000000 ? QImage::Format_Grayscale8
                                                                          : QImage::Format_RGB32;
    // A scan of 10000 x 6000 has 60 million pixels, which take one byte each in grey instead of
    // four. A picture of 2000 x 1000 stays below the limit and keeps its colours, which
    // exchangeKeepsTheRow() reads back.
    RVLTest::writeFile(path, RVLTest::jpegWithExif(RVLTest::quadrantPicture(size, format), exif));
    return path;
}

int TestPlanStore::storePlan(const QSize& size)
{
    // The first -1 leaves the size to the setting, the last one asks for a new row instead of an
    // exchange.
    return m_project->createPlanFromImage(writePlanFile(size), -1, false, -1);
}

int TestPlanStore::planEntry(int planId)
{
    RVLSqlTableModel* entries = m_project->modelPlanInfo();
    const int row = m_project->appendPlanInfo(planId, "EG", "a", QDate(2024, 1, 2));
    if (!entries->submitAll(true))
        return -1;
    // The row number from appendPlanInfo() is used again after saving, so this relies on
    // submitAll() leaving the new row in its place. The same holds for marker() and markerText().
    return entries->data(row, "id", Qt::EditRole).toInt();
}

int TestPlanStore::marker(int planInfoId, double x, double y, double origin)
{
    RVLSqlTableModel* model = m_project->modelMarker();
    const int row = m_project->appendMarker(1, x, y, 1.0, 0.0, "#ff0000", "#000000", 1.0, origin, origin,
                                            planInfoId, m_defectId);
    if (!model->submitAll(true))
        return -1;
    return model->data(row, "id", Qt::EditRole).toInt();
}

int TestPlanStore::markerText(int planInfoId, double x, double y, double origin)
{
    RVLSqlTableModel* model = m_project->modelMarkerText();
    const int row = m_project->appendMarkerText(x, y, 1.0, 0.0, origin, origin, "Riss", "#000000", 0, "Arial", 12,
                                                planInfoId, m_defectId);
    if (!model->submitAll(true))
        return -1;
    return model->data(row, "id", Qt::EditRole).toInt();
}

TestPlanStore::Item TestPlanStore::stored(const char* table, int id)
{
    QSqlQuery query(RVLProject::database());
    // A table name cannot be bound as a value, so it becomes part of the statement, while the id
    // is bound. The query goes to the table itself and therefore does not see what is only pending
    // in a model.
    query.prepare(QString("SELECT pos_x, pos_y, scale_factor FROM %1 WHERE id = :id").arg(table));
    query.bindValue(":id", id);
    Item item;
    if (query.exec() && query.next()) {
        item.x = query.value(0).toDouble();
        item.y = query.value(1).toDouble();
        item.scale = query.value(2).toDouble();
    }
    return item;
}


void TestPlanStore::scanAtHalfSize()
{
    // The longer side is brought from 10000 to the default plan size of 5000, which halves both
    // sides. The thumbnail follows the same rule with 240: 3000 * 240 / 5000 = 144.
    const int id = storePlan(QSize(10000, 6000));
    QVERIFY(id > 0);
    QCOMPARE(m_project->getPlanSize(id), QSize(5000, 3000));
    QCOMPARE(m_project->getPlanPixmap(id).size(), QSize(5000, 3000));
    QCOMPARE(m_project->getPlanThumbnailPixmap(id).size(), QSize(240, 144));
    QSqlQuery query(RVLProject::database());
    QVERIFY(query.exec(QString("SELECT plan_ct, thumbnail_ct FROM plan WHERE id = %1").arg(id)) && query.next());
    QCOMPARE(query.value(0).toString(), QString("image/jpeg"));
    QCOMPARE(query.value(1).toString(), QString("image/jpeg"));
}

void TestPlanStore::sizeArgument_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("stored");

    // The setting 0 is not written at all by the test. The picture of 2000 x 1000 is then below
    // the default size and stays as it is.
    QTest::newRow("default plan size") << 0 << -1 << QSize(2000, 1000);
    QTest::newRow("-1 means the setting") << 800 << -1 << QSize(800, 400);
    QTest::newRow("0 means the setting") << 800 << 0 << QSize(800, 400);
    QTest::newRow("a given size is not enlarged") << 800 << 3000 << QSize(2000, 1000);
    QTest::newRow("a given size wins over the setting") << 800 << 1000 << QSize(1000, 500);
    // Half a pixel would be left for the height at a width of 1; the stored picture still has one
    // pixel there. The row also shows that 1 is taken as a size, unlike 0 and -1.
    QTest::newRow("size 1 is a one-pixel limit") << 800 << 1 << QSize(1, 1);
}

void TestPlanStore::sizeArgument()
{
    QFETCH(int, setting);
    QFETCH(int, size);
    QFETCH(QSize, stored);
    if (setting > 0)
        QSettings().setValue("Plans/Plansize", setting);
    const int id = m_project->createPlanFromImage(writePlanFile(QSize(2000, 1000)), size, false, -1);
    QVERIFY(id > 0);
    QCOMPARE(m_project->getPlanSize(id), stored);
}

void TestPlanStore::exchangeKeepsTheRow()
{
    const int id = storePlan(QSize(3000, 2000));
    // The second plan shows that an exchange writes to the given row only.
    const int other = storePlan(QSize(400, 300));
    // A new version, turned by its EXIF orientation, never larger than the old one.
    QCOMPARE(m_project->createPlanFromImage(writePlanFile(QSize(2000, 1000), 6), 3000, true, id), id);
    QCOMPARE(RVLTest::storedRows("plan"), 2);
    // Orientation 6 asks for a quarter turn, so 2000 x 1000 is stored as 1000 x 2000 and the
    // colours of the quadrants change places. The limit of 3000 does not enlarge it.
    QCOMPARE(m_project->getPlanSize(id), QSize(1000, 2000));
    QCOMPARE(RVLTest::quadrantColours(m_project->getPlanPixmap(id).toImage()), QString("BRWG"));
    QCOMPARE(m_project->getPlanThumbnailPixmap(id).size(), QSize(120, 240));
    QCOMPARE(m_project->getPlanSize(other), QSize(400, 300));
}

void TestPlanStore::exchangeOfAMissingRowFails()
{
    const int id = storePlan(QSize(400, 300));
    // No plan has this id. The exchange reports -1 and does not fall back to adding a row, so the
    // count below stays at 1.
    QCOMPARE(m_project->createPlanFromImage(writePlanFile(QSize(2000, 1000)), 3000, true, id + 10), -1);
    QCOMPARE(RVLTest::storedRows("plan"), 1);
    QCOMPARE(m_project->getPlanSize(id + 10), QSize(-1, -1));
}

void TestPlanStore::exchangePlan_data()
{
    QTest::addColumn<bool>("resize");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("result");
    QTest::addColumn<QSize>("stored");

    QTest::newRow("kept at its own size") << false << true << 0 << QSize(2000, 1500);
    QTest::newRow("resized to the plan size") << true << true << 0 << QSize(1000, 750);
    // The test passes id + 1 for this row, but the size is read from the plan that exists: it must
    // still be 400 x 300.
    QTest::newRow("id without a row") << true << false << -1 << QSize(400, 300);
}

void TestPlanStore::exchangePlan()
{
    QFETCH(bool, resize);
    QFETCH(bool, existing);
    QFETCH(int, result);
    QFETCH(QSize, stored);
    QSettings().setValue("Plans/Plansize", 1000);
    const int id = storePlan(QSize(400, 300));
    const QPixmap pixmap = QPixmap::fromImage(RVLTest::quadrantPicture(QSize(2000, 1500)));
    QCOMPARE(m_project->exchangePlan(existing ? id : id + 1, pixmap, resize), result);
    QCOMPARE(m_project->getPlanSize(id), stored);
    QCOMPARE(RVLTest::storedRows("plan"), 1);
    // An empty pixmap is refused with -1 even though the id has a row.
    QCOMPARE(m_project->exchangePlan(id, QPixmap(), false), -1);
}

void TestPlanStore::deletePlan()
{
    const int id = storePlan(QSize(400, 300));
    const int kept = storePlan(QSize(400, 300));
    QVERIFY(m_project->deletePlan(id));
    QCOMPARE(m_project->getPlanSize(id), QSize(-1, -1));
    QCOMPARE(m_project->getPlanSize(kept), QSize(400, 300));
    // Deleting an id that is already gone succeeds as well: true means that nothing went wrong,
    // not that a row was removed.
    QVERIFY(m_project->deletePlan(id));
}

void TestPlanStore::downsizeMovesMarkers()
{
    const int planId = storePlan(QSize(5000, 3000));
    const int smallPlanId = storePlan(QSize(400, 300));
    const int entry = planEntry(planId);
    // Two entries show the same plan, so shrinking one picture has to move the markers of both.
    // The third entry, on the small plan, must not be touched.
    const int secondEntry = planEntry(planId);
    const int otherEntry = planEntry(smallPlanId);
    const int moved = marker(entry, 1000, 600, 20);
    const int movedText = markerText(entry, 1000, 600, 20);
    const int movedOnSecond = marker(secondEntry, 1000, 600, 20);
    const int untouched = marker(otherEntry, 1000, 600, 20);
    // Kept to compare the bytes later: shrinking a plan does not write its thumbnail anew.
    const QByteArray thumbnail = m_project->getPlanThumbnailData(planId);
    // A marker that a window below the image-size dialog has removed stays
    // removed, pending.
    RVLSqlTableModel* markers = m_project->modelMarker();
    QVERIFY(markers->removeRows(markers->rowById(movedOnSecond), 1, QModelIndex()));

    QList<int> ids;
    // The call also fills ids with the plans it counted. Only the plan of 5000 x 3000 is above
    // 2500, the one of 400 x 300 is not.
    QCOMPARE(m_project->countPlansWithHigherResolution(2500, ids), 1);
    QCOMPARE(ids, QList<int>{planId});
    // The result is the number of plans that were not shrunk, so 0 means that the whole list was
    // done.
    QCOMPARE(m_project->downsizePlans(2500, ids), 0);

    QCOMPARE(m_project->getPlanSize(planId), QSize(2500, 1500));
    QCOMPARE(m_project->getPlanPixmap(planId).size(), QSize(2500, 1500));
    QCOMPARE(m_project->getPlanThumbnailData(planId), thumbnail);
    // Every entry that shows the plan has its markers moved.
    for (const Item& item : {stored("marker", moved), stored("marker_text", movedText),
                             stored("marker", movedOnSecond)}) {
        // The picture shrinks to half, so with origin 20 the values are (1000 + 20) * 0.5 - 20 =
        // 490 and (600 + 20) * 0.5 - 20 = 290. The marker removed in the model moves too, because
        // its row is still in the table.
        QCOMPARE(item.x, 490.0);
        QCOMPARE(item.y, 290.0);
        QCOMPARE(item.scale, 0.5);
    }
    const Item other = stored("marker", untouched);
    QCOMPARE(other.x, 1000.0);
    QCOMPARE(other.y, 600.0);
    QCOMPARE(other.scale, 1.0);
    // Only the removal may be pending. If the model held the moves as edits of its own, more rows
    // would be listed here.
    const QList<RVLSqlTableModel::PendingRow> pending = markers->pendingRows();
    QCOMPARE(pending.size(), 1);
    QCOMPARE(pending.first().kind, RVLSqlTableModel::PendingRow::Removed);
    QCOMPARE(pending.first().record.value("id").toInt(), movedOnSecond);
    QCOMPARE(markers->dataById(moved, "pos_x", Qt::EditRole).toDouble(), 490.0);
}

void TestPlanStore::downsizeWithoutStoredSize_data()
{
    QTest::addColumn<QString>("storedSize");
    QTest::newRow("NULL") << "NULL";
    QTest::newRow("zero") << "0";
}

void TestPlanStore::downsizeWithoutStoredSize()
{
    QFETCH(QString, storedSize);
    const int planId = storePlan(QSize(2000, 1200));
    const int moved = marker(planEntry(planId), 1000, 600, 0);
    QSqlQuery query(RVLProject::database());
    // The value is put into the text so that NULL arrives as an SQL NULL and not as a string.
    // Without a WHERE the statement changes each plan, and here there is only one.
    QVERIFY(query.exec(QString("UPDATE plan SET plan_width = %1, plan_height = %1").arg(storedSize)));

    // The picture's own size stands in for the missing one.
    QCOMPARE(m_project->downsizePlans(1000, {planId}), 0);
    QCOMPARE(m_project->getPlanSize(planId), QSize(1000, 600));
    const Item item = stored("marker", moved);
    // With origin 0 the position is simply halved, 1000 * 0.5 = 500. This needs the true old width
    // of 2000, which the table no longer gives.
    QCOMPARE(item.x, 500.0);
    QCOMPARE(item.y, 300.0);
    QCOMPARE(item.scale, 0.5);
}

void TestPlanStore::downsizeGoesPastAMissingPlan()
{
    const int first = storePlan(QSize(2000, 1000));
    const int last = storePlan(QSize(2000, 1000));
    // The id without a row stands between two good ones, so the last plan is only shrunk if the
    // loop goes on after a failure. The failure is counted once.
    QCOMPARE(m_project->downsizePlans(500, {first, last + 1, last}), 1);
    QCOMPARE(m_project->getPlanSize(first), QSize(500, 250));
    QCOMPARE(m_project->getPlanSize(last), QSize(500, 250));
}

// A plan is shrunk with its markers moved along or not at all: a marker
// write the file refuses leaves the picture as it was, counted as not
// changed, and the next plan is shrunk all the same.
void TestPlanStore::downsizeReadsMarkerModelsOnce_data()
{
    QTest::addColumn<bool>("secondRefused");
    QTest::newRow("both shrunk") << false;
    // A full disk undoes the second plan's whole transaction; the first
    // plan's moves stand.
    QTest::newRow("second refused") << true;
}

// Each plan is shrunk in a transaction of its own; the marker models take
// the moves of all of them over in one read, after the last, and later
// moves are taken over at once again.
void TestPlanStore::downsizeReadsMarkerModelsOnce()
{
    QFETCH(bool, secondRefused);
    const int firstPlan = storePlan(QSize(2000, 1000));
    const int secondPlan = storePlan(QSize(2000, 1000));
    const int firstEntry = planEntry(firstPlan);
    const int secondEntry = planEntry(secondPlan);
    const int onFirst = marker(firstEntry, 1000, 600, 20);
    const int onSecond = marker(secondEntry, 1000, 600, 20);
    const int textOnFirst = markerText(firstEntry, 1000, 600, 20);
    RVLSqlTableModel* markers = m_project->modelMarker();
    RVLSqlTableModel* texts = m_project->modelMarkerText();
    QSqlQuery query(RVLProject::database());
    // The trigger fires only for markers on the second entry, so the first plan goes through.
    // RAISE(ROLLBACK) ends the whole transaction in SQLite and not just the failing statement. As
    // a TEMP trigger it lives only as long as this connection.
    if (secondRefused)
        QVERIFY(query.exec(QString("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON marker WHEN OLD.plan_info_id = %1 "
                                   "BEGIN SELECT RAISE(ROLLBACK, '%2'); END")
                               .arg(secondEntry)
                               .arg(RVLTest::RefusedText)));
    // The spies are created after the markers have been saved, so that resets from the setup are
    // not counted.
    QSignalSpy markersRead(markers, &QAbstractItemModel::modelReset);
    QSignalSpy textsRead(texts, &QAbstractItemModel::modelReset);

    QCOMPARE(m_project->downsizePlans(1000, {firstPlan, secondPlan}), secondRefused ? 1 : 0);
    // One reset for two plans, and also just one when the second plan fails: the models are read
    // after the whole list and not once per plan.
    QCOMPARE(markersRead.count(), 1);
    QCOMPARE(textsRead.count(), 1);
    const double second = secondRefused ? 1000.0 : 490.0;
    QCOMPARE(m_project->getPlanSize(secondPlan), secondRefused ? QSize(2000, 1000) : QSize(1000, 500));
    QCOMPARE(stored("marker", onFirst).x, 490.0);
    QCOMPARE(stored("marker", onSecond).x, second);
    QCOMPARE(markers->dataById(onFirst, "pos_x", Qt::EditRole).toDouble(), 490.0);
    QCOMPARE(markers->dataById(onSecond, "pos_x", Qt::EditRole).toDouble(), second);
    QCOMPARE(texts->dataById(textOnFirst, "pos_x", Qt::EditRole).toDouble(), 490.0);

    QSqlError error;
    // A move outside downsizePlans() reaches the models without waiting for a later read. It
    // starts from the position already moved: (490 + 20) * 0.5 - 20 = 235.
    QVERIFY(m_project->repositionMarkers(firstEntry, QSize(1000, 500), QSize(500, 250), &error));
    QCOMPARE(markers->dataById(onFirst, "pos_x", Qt::EditRole).toDouble(), 235.0);
    QCOMPARE(markers->dataById(onSecond, "pos_x", Qt::EditRole).toDouble(), second);
    QVERIFY(!markers->isDirty());
}

void TestPlanStore::refusedMarkerMoveKeepsThePlan_data()
{
    QTest::addColumn<QString>("refusingTable");
    QTest::newRow("markers") << "marker";
    QTest::newRow("marker texts") << "marker_text";
}

void TestPlanStore::refusedMarkerMoveKeepsThePlan()
{
    QFETCH(QString, refusingTable);
    const int kept = storePlan(QSize(2000, 1000));
    const int entry = planEntry(kept);
    const int keptMarker = marker(entry, 1000, 600, 20);
    const int keptText = markerText(entry, 1000, 600, 20);
    // This plan has no entry and so no markers; the refused writes cannot stop it from being
    // shrunk.
    const int shrunk = storePlan(QSize(2000, 1000));
    const QByteArray picture = m_project->getPlanData(kept);
    // Refused only from here on, after the markers are in place. Whichever of the two tables
    // refuses, the rows of both are checked below, since a move of one without the other must not
    // remain.
    QVERIFY(RVLTest::refuseWrites(refusingTable, "UPDATE"));

    QCOMPARE(m_project->downsizePlans(500, {kept, shrunk}), 1);
    QCOMPARE(m_project->getPlanSize(kept), QSize(2000, 1000));
    QCOMPARE(m_project->getPlanData(kept), picture);
    QCOMPARE(m_project->getPlanSize(shrunk), QSize(500, 250));
    for (const Item& item : {stored("marker", keptMarker), stored("marker_text", keptText)}) {
        QCOMPARE(item.x, 1000.0);
        QCOMPARE(item.y, 600.0);
        QCOMPARE(item.scale, 1.0);
    }
    // The models show the markers where the file holds them.
    QCOMPARE(m_project->modelMarker()->dataById(keptMarker, "pos_x", Qt::EditRole).toDouble(), 1000.0);
    QCOMPARE(m_project->modelMarkerText()->dataById(keptText, "pos_x", Qt::EditRole).toDouble(), 1000.0);
    QVERIFY(!m_project->modelMarker()->isDirty());
    QVERIFY(!m_project->modelMarkerText()->isDirty());
}

// A picture a stored plan entry still shows stays.
void TestPlanStore::deletePlanKeepsAShownPicture()
{
    const int shown = storePlan(QSize(400, 300));
    QVERIFY(planEntry(shown) > 0);
    // The call reports success although the picture stays, so callers cannot take true as proof
    // that the row is gone.
    QVERIFY(m_project->deletePlan(shown));
    QCOMPARE(m_project->getPlanSize(shown), QSize(400, 300));
}

void TestPlanStore::reposition_data()
{
    QTest::addColumn<QSize>("oldSize");
    QTest::addColumn<QSize>("newSize");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("scale");

    // Each axis has its own factor, new size / old size, applied to position plus origin. With 0.5
    // and origin 20, x is 1020 * 0.5 - 20 = 490 and y is 620 * 0.5 - 20 = 290.
    QTest::newRow("half size") << QSize(5000, 3000) << QSize(2500, 1500) << 490.0 << 290.0 << 0.5;
    // The width factor is 1 and leaves x at 1000, while y is halved. The scale takes the 0.5 of
    // the side that changed.
    QTest::newRow("only the height changes") << QSize(1000, 1000) << QSize(1000, 500) << 1000.0 << 290.0 << 0.5;
    // Growing uses the same rule: 1020 * 2 - 20 = 2020 and 620 * 2 - 20 = 1220.
    QTest::newRow("double size") << QSize(1000, 800) << QSize(2000, 1600) << 2020.0 << 1220.0 << 2.0;
    QTest::newRow("equal sizes") << QSize(1000, 800) << QSize(1000, 800) << 1000.0 << 600.0 << 1.0;
    // Without a usable old size there is no factor, so the markers stay where they are and the
    // call still succeeds. Dividing by a zero size would store infinite or undefined positions.
    QTest::newRow("old size unknown") << QSize(-1, -1) << QSize(2500, 1500) << 1000.0 << 600.0 << 1.0;
    QTest::newRow("old size zero") << QSize(0, 0) << QSize(2500, 1500) << 1000.0 << 600.0 << 1.0;
    // One side of zero is enough to leave both axes alone, although the height alone would give a
    // factor of 0.5.
    QTest::newRow("new size zero") << QSize(5000, 3000) << QSize(0, 1500) << 1000.0 << 600.0 << 1.0;
}

// The plan entry's rows move in the file; what another window holds
// pending in the models stays pending, and a row it placed on the entry
// moves along.
void TestPlanStore::reposition()
{
    QFETCH(QSize, oldSize);
    QFETCH(QSize, newSize);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, scale);

    // The size of this plan plays no part, because repositionMarkers() is given both sizes.
    const int entry = planEntry(storePlan(QSize(400, 300)));
    const int moved = marker(entry, 1000, 600, 20);
    const int movedText = markerText(entry, 1000, 600, 20);
    // This marker belongs to another entry id, so it must keep its position while the edit of its
    // colour below is still pending.
    const int other = marker(entry + 1, 10, 10, 0);
    const int removed = marker(entry, 1000, 600, 20);
    RVLSqlTableModel* markers = m_project->modelMarker();
    markers->setData(markers->rowById(other), "color1", "#00ff00", Qt::EditRole);
    QVERIFY(markers->removeRows(markers->rowById(removed), 1, QModelIndex()));
    // This row is appended but not saved: it exists in the model only, yet already has an id by
    // which it can be found.
    const int placedRow =
        m_project->appendMarker(1, 1000, 600, 1.0, 0.0, "#ff0000", "#000000", 1.0, 20, 20, entry, m_defectId);
    const int placed = markers->data(placedRow, "id", Qt::EditRole).toInt();

    QSqlError error;
    QVERIFY(m_project->repositionMarkers(entry, oldSize, newSize, &error));

    for (const Item& item : {stored("marker", moved), stored("marker_text", movedText), stored("marker", removed)}) {
        // Checked first, because a position that is infinite or NaN would point to a division by a
        // zero size.
        QVERIFY(std::isfinite(item.x) && std::isfinite(item.y) && std::isfinite(item.scale));
        QCOMPARE(item.x, x);
        QCOMPARE(item.y, y);
        QCOMPARE(item.scale, scale);
    }
    QCOMPARE(stored("marker", other).x, 10.0);
    // The table still has the old colour: moving markers must not save edits that are waiting in
    // the model.
    QCOMPARE(RVLTest::queryRows(QString("SELECT color1 FROM marker WHERE id = %1").arg(other)),
             QStringList{"#ff0000"});
    QVERIFY(std::isnan(stored("marker", placed).x));

    // The models show the file's rows, with the same rows pending.
    QMap<int, RVLSqlTableModel::PendingRow::Kind> pending;
    for (const RVLSqlTableModel::PendingRow& row : markers->pendingRows())
        pending.insert(row.record.value("id").toInt(), row.kind);
    // Moved rows are missing from this list on purpose. Their new position comes from the table,
    // so the model must not treat it as an edit.
    const QMap<int, RVLSqlTableModel::PendingRow::Kind> expected{{other, RVLSqlTableModel::PendingRow::Changed},
                                                                  {removed, RVLSqlTableModel::PendingRow::Removed},
                                                                  {placed, RVLSqlTableModel::PendingRow::Inserted}};
    QCOMPARE(pending, expected);
    QCOMPARE(markers->dataById(other, "color1", Qt::EditRole).toString(), QString("#00ff00"));
    // One of these rows was moved in the table and read again, the other was moved within the
    // model only. Both must show the same position.
    for (int id : {moved, placed}) {
        QCOMPARE(markers->dataById(id, "pos_x", Qt::EditRole).toDouble(), x);
        QCOMPARE(markers->dataById(id, "pos_y", Qt::EditRole).toDouble(), y);
        QCOMPARE(markers->dataById(id, "scale_factor", Qt::EditRole).toDouble(), scale);
    }
    QCOMPARE(m_project->modelMarkerText()->dataById(movedText, "pos_x", Qt::EditRole).toDouble(), x);
    QVERIFY(!m_project->modelMarkerText()->isDirty());
}

// Moved inside a transaction that is rolled back: the file and the models
// as they were, pending rows still pending, unmoved.
void TestPlanStore::repositionRolledBack()
{
    const int entry = planEntry(storePlan(QSize(400, 300)));
    const int moved = marker(entry, 1000, 600, 20);
    RVLSqlTableModel* markers = m_project->modelMarker();
    const int placedRow =
        m_project->appendMarker(1, 1000, 600, 1.0, 0.0, "#ff0000", "#000000", 1.0, 20, 20, entry, m_defectId);
    const int placed = markers->data(placedRow, "id", Qt::EditRole).toInt();

    QVERIFY(m_project->beginTransaction());
    QSqlError error;
    // Inside the open transaction the markers move to 1020 * 0.5 - 20 = 490, in the table and in
    // the pending row alike. The rollback has to take back both, though the database knows only
    // the saved one.
    QVERIFY(m_project->repositionMarkers(entry, QSize(1000, 800), QSize(500, 400), &error));
    m_project->rollbackTransaction();

    QCOMPARE(stored("marker", moved).x, 1000.0);
    for (int id : {moved, placed}) {
        QCOMPARE(markers->dataById(id, "pos_x", Qt::EditRole).toDouble(), 1000.0);
        QCOMPARE(markers->dataById(id, "scale_factor", Qt::EditRole).toDouble(), 1.0);
    }
    // The placed marker is still the one pending row: the rollback neither drops it nor leaves an
    // edit behind for the marker that was moved.
    QCOMPARE(markers->pendingRows().size(), 1);
}

// A transaction that cannot begin moves nothing: each table's move would
// be stored on its own.
void TestPlanStore::repositionWithoutTransaction()
{
    const int entry = planEntry(storePlan(QSize(400, 300)));
    const int kept = marker(entry, 1000, 600, 20);
    const int keptText = markerText(entry, 1000, 600, 20);
    QSqlError error;
    {
        // The refusal lasts as long as this object, so the block ends it before the positions are
        // read. works() makes sure that a transaction really cannot begin; the test would
        // otherwise prove nothing.
        RVLTest::BeginRefusal refusal;
        QVERIFY(refusal.works());
        QVERIFY(!m_project->repositionMarkers(entry, QSize(1000, 800), QSize(500, 400), &error));
    }
    // The text comes from SQLite and shows that the call failed because of the refused begin and
    // not for some other reason.
    QVERIFY2(error.text().contains("not authorized"), qPrintable(error.text()));
    QCOMPARE(stored("marker", kept).x, 1000.0);
    QCOMPARE(stored("marker_text", keptText).x, 1000.0);
    QCOMPARE(m_project->modelMarker()->dataById(kept, "pos_x", Qt::EditRole).toDouble(), 1000.0);
    // A begin that failed must not count as an open level, or later transactions would be taken
    // for nested ones.
    QCOMPARE(m_project->transactionDepth(), 0);
}

// Without its plan entries the markers could not follow a shrunk picture:
// the picture stays as it was and counts as not shrunk.
void TestPlanStore::downsizeWithoutReadableEntries()
{
    const int planId = storePlan(QSize(2000, 1000));
    const int kept = marker(planEntry(planId), 1000, 600, 0);
    const QByteArray picture = m_project->getPlanData(planId);
    QSqlQuery query(RVLProject::database());
    // With the table renamed, reading the plan entries fails, while the plan and its marker can
    // still be read. The name is restored before the results are compared.
    QVERIFY(query.exec("ALTER TABLE plan_info RENAME TO plan_info_away"));
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    // The one plan counts as not shrunk. A missing table must not be taken for a plan without
    // entries, which would be shrunk without moving its marker.
    QCOMPARE(m_project->downsizePlans(500, {planId}), 1);
    QVERIFY(query.exec("ALTER TABLE plan_info_away RENAME TO plan_info"));
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(RVLModalAnswerer::instance()->shown().first().title, QString("Datenbankfehler"));
    // The expected box has been checked and is dropped here, because cleanup() accepts none.
    RVLModalAnswerer::instance()->clearShown();
    QCOMPARE(m_project->getPlanData(planId), picture);
    QCOMPARE(m_project->getPlanSize(planId), QSize(2000, 1000));
    QCOMPARE(stored("marker", kept).x, 1000.0);
    QCOMPARE(m_project->transactionDepth(), 0);
}

RVL_TEST_MAIN(TestPlanStore)
#include "tst_planstore.moc"
