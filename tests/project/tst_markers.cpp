/*
 * Runs the marker and marker text functions of RVLProject against a project that init() creates
 * anew before each test function or data row and cleanup() closes again. Three tests take a bool
 * "text" from their data rows; the private helpers turn it into the matching model, append, lookup
 * or remove call, so one test body covers both tables. Changes wait in a model until submitAll()
 * writes them, so the removal tests compare what the model answers with what storedCount() reads
 * from the database itself.
 */
#include "RVLTestSupport.h"

#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QSettings>
#include <QSqlQuery>

// The markers and marker texts of a defect: looked up in model order,
// marked for removal without a submit, and the colour they are drawn in.
class TestMarkers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lookup_data();
    void lookup();
    void removalIsPending_data();
    void removalIsPending();
    void pendingInsertIsDropped_data();
    void pendingInsertIsDropped();

    void statusColour();
    void withoutProject();

private:
    int defect();
    int appendItem(bool text, int planInfoId, int defectId);
    RVLSqlTableModel* model(bool text) const;
    QList<int> lookup(bool text, int defectId);
    void remove(bool text, int defectId);
    int storedCount(bool text, int defectId);

    // Owned by the test object: set in init() and deleted in cleanup(), so it can be used just
    // between the two.
    RVLProject* m_project = nullptr;
};

void TestMarkers::init()
{
    m_project = new RVLProject;
    QVERIFY(m_project->createProject());
}

void TestMarkers::cleanup()
{
    m_project->closeProject();
    delete m_project;
    QSettings().clear();
}

int TestMarkers::defect()
{
    // The row number stays usable across the submit, which is why the id can be read from the same
    // row afterwards. The caller gets a defect that is already stored.
    const int row = m_project->appendDefect();
    m_project->modelDefect()->submitAll(true);
    return m_project->modelDefect()->data(row, "id", Qt::EditRole).toInt();
}

RVLSqlTableModel* TestMarkers::model(bool text) const
{
    return text ? m_project->modelMarkerText() : m_project->modelMarker();
}

// Returns the row in the model, not the id, and submits nothing. Apart from the plan info and the
// defect all values are fixed, so these two are what tells the test items apart.
int TestMarkers::appendItem(bool text, int planInfoId, int defectId)
{
    if (text)
        return m_project->appendMarkerText(10, 20, 1, 0, 0, 0, "Riss", "#000000", 0, "Arial", 12, planInfoId,
                                           defectId);
    return m_project->appendMarker(1, 10, 20, 1, 0, "#ff0000", "#000000", 1, 0, 0, planInfoId, defectId);
}

QList<int> TestMarkers::lookup(bool text, int defectId)
{
    return text ? m_project->getMarkerText4Defect(defectId) : m_project->getMarker4Defect(defectId);
}

void TestMarkers::remove(bool text, int defectId)
{
    if (text)
        m_project->removeMarkerText4Defect(defectId);
    else
        m_project->removeMarker4Defect(defectId);
}

int TestMarkers::storedCount(bool text, int defectId)
{
    // Goes past the models on purpose, so changes that are still pending do not count. A failed
    // query gives -1, which no expected count can equal.
    QSqlQuery query(RVLProject::database());
    query.prepare(QString("SELECT COUNT(*) FROM %1 WHERE defect_id = :id").arg(text ? "marker_text" : "marker"));
    query.bindValue(":id", defectId);
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toInt();
}

void TestMarkers::lookup_data()
{
    QTest::addColumn<bool>("text");
    QTest::newRow("markers") << false;
    QTest::newRow("marker texts") << true;
}

void TestMarkers::lookup()
{
    QFETCH(bool, text);
    const int first = defect();
    const int second = defect();
    QList<int> expected;
    // The items of both defects alternate, and the plan info goes 1, 2, 1. A lookup that grouped
    // by plan info would return the first, third and second id, and one that ignored the defect
    // would return six ids instead of three.
    for (int planInfoId : {1, 2, 1}) {
        const int row = appendItem(text, planInfoId, first);
        appendItem(text, planInfoId, second);
        QVERIFY(model(text)->submitAll(true));
        expected.append(model(text)->data(row, "id", Qt::EditRole).toInt());
    }
    QCOMPARE(lookup(text, first), expected);
    QCOMPARE(lookup(text, 999), QList<int>());
    // Removing for a defect without items must not even mark the model as changed.
    remove(text, 999);
    QVERIFY(!model(text)->isDirty());
}

void TestMarkers::removalIsPending_data()
{
    lookup_data();
}

void TestMarkers::removalIsPending()
{
    QFETCH(bool, text);
    const int first = defect();
    const int second = defect();
    for (int i = 0; i < 3; ++i) {
        appendItem(text, 1, first);
        appendItem(text, 1, second);
    }
    QVERIFY(model(text)->submitAll(true));
    const QList<int> ids = lookup(text, first);

    remove(text, first);
    QCOMPARE(storedCount(text, first), 3);
    QCOMPARE(lookup(text, first), ids);
    // The second call meets rows that are already marked. It must not disturb them, as the revert
    // that follows has to bring back all three ids in the same order.
    remove(text, first);
    model(text)->revertAll();
    QCOMPARE(lookup(text, first), ids);

    remove(text, first);
    QVERIFY(model(text)->submitAll(true));
    QCOMPARE(storedCount(text, first), 0);
    QCOMPARE(storedCount(text, second), 3);
    QCOMPARE(lookup(text, first), QList<int>());
}

void TestMarkers::pendingInsertIsDropped_data()
{
    lookup_data();
}

void TestMarkers::pendingInsertIsDropped()
{
    QFETCH(bool, text);
    const int first = defect();
    appendItem(text, 1, first);
    appendItem(text, 1, first);
    QVERIFY(model(text)->submitAll(true));
    const int rowsBefore = model(text)->rowCount();
    // Model rows from here: 2 stored, then 3 and 4 with the two pending inserts. The removal drops
    // the pending row of the first defect at once, which leaves 3, or rowsBefore + 1. Its two
    // stored rows go with the submit, which leaves 1, the item of the other defect.
    appendItem(text, 2, first); // not submitted
    appendItem(text, 2, defect());

    remove(text, first);
    QCOMPARE(model(text)->rowCount(), rowsBefore + 1);
    QVERIFY(model(text)->submitAll(true));
    QCOMPARE(storedCount(text, first), 0);
    QCOMPARE(model(text)->rowCount(), 1);
}

void TestMarkers::statusColour()
{
    const int id = defect();
    RVLSqlTableModel* defects = m_project->modelDefect();
    const int statusRow = m_project->appendStatus("Geprüft", "#123456", 1, 0);
    const int statusId = m_project->modelStatus()->data(statusRow, "id", Qt::EditRole).toInt();
    QVERIFY(m_project->modelStatus()->submitAll(true));
    // The defect is not submitted here, so the colour has to come from the value pending in the
    // model.
    QVERIFY(defects->setDataById(id, "status_id", statusId, Qt::EditRole));
    QCOMPARE(m_project->defectStatusColor(id), QString("#123456"));

    QVERIFY(defects->setDataById(id, "status_id", 1, Qt::EditRole));
    QCOMPARE(m_project->defectStatusColor(id), RVLProject::defaultStatusColors().at(0));

    // The defect still refers to status 1 after that row is removed. The colour then falls back to
    // the same fixed grey that an unknown defect id gets.
    QVERIFY(m_project->modelStatus()->removeRows(m_project->modelStatus()->rowById(1), 1, QModelIndex(), true));
    QCOMPARE(m_project->defectStatusColor(id), QString("#859FAF"));
    QCOMPARE(m_project->defectStatusColor(4711), QString("#859FAF"));
}

void TestMarkers::withoutProject()
{
    // init() has opened m_project here too, so the empty answers show that this second object
    // looks at its own state. The remove calls have to return without a model to work on.
    RVLProject closed;
    QCOMPARE(closed.getMarker4Defect(1), QList<int>());
    QCOMPARE(closed.getMarkerText4Defect(1), QList<int>());
    closed.removeMarker4Defect(1);
    closed.removeMarkerText4Defect(1);
    QCOMPARE(closed.defectStatusColor(1), QString("#859FAF"));
}

RVL_TEST_MAIN(TestMarkers)
#include "tst_markers.moc"
