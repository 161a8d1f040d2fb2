#include "RVLImportTestSupport.h"
#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLWriteUnit.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QWidget>

// A change of several writes, stored whole or not at all, refused as a full
// disk refuses it: SQLite undoes the whole transaction, also the submits
// that went through before the refused write.
class TestWriteUnit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusedUnitKeepsAllPending_data();
    void refusedUnitKeepsAllPending();
    void refusedUnitShowsStored();
    void puttingBackCostsOneReset();
    void idsNotHandedOutTwice_data();
    void idsNotHandedOutTwice();

private:
    // A stored defect and status to change, a stored defect to remove, a
    // new defect and a new status, all pending in the two models.
    void makePendingChange();
    // Each pending row as a line: its kind, its id and its values.
    static QStringList pendingLines(RVLSqlTableModel* model);
    static int count(const QString& sql);

    RVLProject* m_project = nullptr;
    QWidget m_window;
    int m_changedDefect = 0;
    int m_removedDefect = 0;
    int m_newDefect = 0;
    int m_changedStatus = 0;
    int m_newStatus = 0;
};

void TestWriteUnit::init()
{
    m_project = new RVLProject;
    QVERIFY(m_project->createProject());
    RVLModalAnswerer::instance()->clearShown();
}

void TestWriteUnit::cleanup()
{
    RVLTest::freeTransactions();
    m_project->closeProject();
    delete m_project;
    m_project = nullptr;
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    RVLModalAnswerer::instance()->clearAnswers();
}

int TestWriteUnit::count(const QString& sql)
{
    QSqlQuery query(RVLProject::database());
    return query.exec(sql) && query.next() ? query.value(0).toInt() : -1;
}

void TestWriteUnit::makePendingChange()
{
    RVLSqlTableModel* defects = m_project->modelDefect();
    RVLSqlTableModel* statuses = m_project->modelStatus();
    const int changedRow = m_project->appendDefect();
    const int removedRow = m_project->appendDefect();
    QVERIFY(defects->submitAll(true));
    m_changedDefect = defects->data(changedRow, "id", Qt::EditRole).toInt();
    m_removedDefect = defects->data(removedRow, "id", Qt::EditRole).toInt();
    m_changedStatus = statuses->data(0, "id", Qt::EditRole).toInt();

    QVERIFY(defects->setDataById(m_changedDefect, "description", "Riss im Putz", Qt::EditRole));
    QVERIFY(defects->removeRows(defects->rowById(m_removedDefect), 1, QModelIndex()));
    const int newRow = m_project->appendDefect();
    QVERIFY(defects->setData(newRow, "roomname", "Küche", Qt::EditRole));
    m_newDefect = defects->data(newRow, "id", Qt::EditRole).toInt();
    QVERIFY(statuses->setDataById(m_changedStatus, "status", "geprüft", Qt::EditRole));
    m_newStatus = statuses->data(m_project->appendStatus("vertagt", "#123456", 2, 0), "id", Qt::EditRole).toInt();
}

QStringList TestWriteUnit::pendingLines(RVLSqlTableModel* model)
{
    QStringList lines;
    for (const RVLSqlTableModel::PendingRow& row : model->pendingRows()) {
        QStringList values;
        for (int column = 0; column < row.record.count(); ++column)
            values << row.record.value(column).toString();
        lines << QString("%1 %2: %3").arg(row.kind).arg(row.record.value("id").toInt()).arg(values.join('|'));
    }
    return lines;
}

void TestWriteUnit::refusedUnitKeepsAllPending_data()
{
    // Which write the file refuses. The defects are written first, so a
    // refused status write undoes defect rows their model took as stored.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("what");
    QTest::newRow("new defect") << "defect" << "INSERT";
    QTest::newRow("removed defect") << "defect" << "DELETE";
    QTest::newRow("new status") << "status" << "INSERT";
    QTest::newRow("changed status") << "status" << "UPDATE";
    QTest::newRow("commit") << QString() << "COMMIT";
}

void TestWriteUnit::refusedUnitKeepsAllPending()
{
    QFETCH(QString, table);
    QFETCH(QString, what);
    makePendingChange();
    RVLSqlTableModel* defects = m_project->modelDefect();
    RVLSqlTableModel* statuses = m_project->modelStatus();
    const QStringList pendingDefects = pendingLines(defects);
    const QStringList pendingStatuses = pendingLines(statuses);
    QCOMPARE(pendingDefects.size(), 3);
    QCOMPARE(pendingStatuses.size(), 2);
    const QStringList fileBefore = RVLTest::databaseDump(RVLProject::database());

    QVERIFY(table.isEmpty() ? RVLTest::obstructTransactions("end")
                            : RVLTest::refuseWritesUndoingAll(table, what));
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QVERIFY(!RVLWriteUnit::submit(m_project, {defects, statuses}, {&m_window, "TestWindow", "ok", 1}));
    const QString told = RVLModalAnswerer::instance()->toldOnce(
        "QWidget", table.isEmpty() ? "FOREIGN KEY constraint failed" : RVLTest::RefusedText);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QCOMPARE(m_project->transactionDepth(), 0);
    // Nothing of the change is in the file; all of it is pending again.
    if (table.isEmpty())
        RVLTest::freeTransactions();
    else
        QVERIFY(RVLTest::allowWrites(table, what));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), fileBefore);
    QCOMPARE(pendingLines(defects), pendingDefects);
    QCOMPARE(pendingLines(statuses), pendingStatuses);

    // The next try stores the whole change.
    RVLModalAnswerer::instance()->clearShown();
    QVERIFY(RVLWriteUnit::submit(m_project, {defects, statuses}, {&m_window, "TestWindow", "ok", 1}));
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QCOMPARE(count(QString("SELECT COUNT(*) FROM defect WHERE id = %1 AND description = 'Riss im Putz'")
                       .arg(m_changedDefect)),
             1);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM defect WHERE id = %1").arg(m_removedDefect)), 0);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM defect WHERE id = %1 AND roomname = 'Küche'").arg(m_newDefect)), 1);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM status WHERE id = %1 AND status = 'geprüft'").arg(m_changedStatus)),
             1);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM status WHERE id = %1 AND color = '#123456'").arg(m_newStatus)), 1);
    QVERIFY(!defects->isDirty());
    QVERIFY(!statuses->isDirty());
}

void TestWriteUnit::refusedUnitShowsStored()
{
    // A unit whose own steps make rows pending (a removal, a record
    // appended) and that is refused leaves the models as the file has them.
    makePendingChange();
    RVLSqlTableModel* defects = m_project->modelDefect();
    RVLSqlTableModel* statuses = m_project->modelStatus();
    QVERIFY(defects->submitAll(true));
    QVERIFY(statuses->submitAll(true));
    const QStringList fileBefore = RVLTest::databaseDump(RVLProject::database());
    QVERIFY(RVLTest::refuseWritesUndoingAll("status", "INSERT"));
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    const bool stored = RVLWriteUnit::run(
        m_project, {defects, statuses},
        [&](QSqlError* error) {
            return defects->removeRows(defects->rowById(m_newDefect), 1, QModelIndex())
                   && RVLWriteUnit::submitted(defects, error) && m_project->appendStatus("neu", "#000000", 2, 0) >= 0
                   && RVLWriteUnit::submitted(statuses, error);
        },
        {&m_window, "TestWindow", "remove", 1}, RVLWriteUnit::ShowStored);
    QVERIFY(!stored);
    const QString told = RVLModalAnswerer::instance()->toldOnce("QWidget", RVLTest::RefusedText);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QVERIFY(RVLTest::allowWrites("status", "INSERT"));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), fileBefore);
    QVERIFY(!defects->isDirty());
    QVERIFY(!statuses->isDirty());
    QVERIFY(defects->rowById(m_newDefect) >= 0);
}

void TestWriteUnit::puttingBackCostsOneReset()
{
    // Hundreds of rows come back as one reset of the model, with no
    // signal per row and no id written for any of them.
    RVLSqlTableModel* defects = m_project->modelDefect();
    RVLSqlTableModel* statuses = m_project->modelStatus();
    const int rows = 300;
    for (int i = 0; i < rows; ++i)
        QVERIFY(m_project->appendDefect() >= 0);
    QVERIFY(statuses->setData(0, "status", "geprüft", Qt::EditRole));
    const QStringList pendingDefects = pendingLines(defects);
    QCOMPARE(pendingDefects.size(), rows);
    const int counter = count("SELECT id_counter FROM id_generator WHERE id_table = 'defect'");
    QVERIFY(RVLTest::refuseWritesUndoingAll("status", "UPDATE"));

    qRegisterMetaType<Qt::Orientation>();
    QSignalSpy resets(defects, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(defects, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(defects, &QAbstractItemModel::dataChanged);
    QSignalSpy header(defects, &QAbstractItemModel::headerDataChanged);
    // The statuses go first and are refused: the defects are only put back.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QVERIFY(!RVLWriteUnit::submit(m_project, {statuses, defects}, {&m_window, "TestWindow", "ok", 1}));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(header.count(), 0);
    QCOMPARE(count("SELECT id_counter FROM id_generator WHERE id_table = 'defect'"), counter);
    QCOMPARE(pendingLines(defects), pendingDefects);
    QCOMPARE(defects->rowCount(), rows);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
}

void TestWriteUnit::idsNotHandedOutTwice_data()
{
    // How the generator's counter fell behind an id a pending row holds.
    QTest::addColumn<bool>("inUnit");
    QTest::newRow("counter refused") << false;
    QTest::newRow("unit refused") << true;
}

void TestWriteUnit::idsNotHandedOutTwice()
{
    QFETCH(bool, inUnit);
    RVLSqlTableModel* defects = m_project->modelDefect();
    RVLSqlTableModel* statuses = m_project->modelStatus();
    int held = 0;
    if (inUnit) {
        // The row of a model outside the unit gets its id inside the
        // unit's transaction, and the refusal takes the counter back with
        // everything else; the row stays pending.
        QVERIFY(RVLTest::refuseWritesUndoingAll("status", "INSERT"));
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QVERIFY(!RVLWriteUnit::run(
            m_project, {statuses},
            [&](QSqlError* error) {
                held = defects->data(m_project->appendDefect(), "id", Qt::EditRole).toInt();
                m_project->appendStatus("neu", "#000000", 2, 0);
                return RVLWriteUnit::submitted(statuses, error);
            },
            {&m_window, "TestWindow", "ok", 1}));
        QVERIFY(RVLTest::allowWrites("status", "INSERT"));
    } else {
        // The counter's write is refused (a full disk); the row keeps the id.
        QVERIFY(RVLTest::refuseWrites("id_generator", "INSERT"));
        QVERIFY(RVLTest::refuseWrites("id_generator", "UPDATE"));
        held = defects->data(m_project->appendDefect(), "id", Qt::EditRole).toInt();
        QVERIFY(RVLTest::allowWrites("id_generator", "INSERT"));
        QVERIFY(RVLTest::allowWrites("id_generator", "UPDATE"));
    }
    QVERIFY(held > 0);
    QCOMPARE(defects->pendingRows().size(), 1);

    const int next = defects->data(m_project->appendDefect(), "id", Qt::EditRole).toInt();
    QVERIFY2(next > held, qPrintable(QString("%1 after %2").arg(next).arg(held)));
    QVERIFY2(defects->submitAll(true), qPrintable(defects->lastError().text()));
    QCOMPARE(count("SELECT COUNT(*) FROM defect"), 2);
}

RVL_TEST_MAIN(TestWriteUnit)
#include "tst_writeunit.moc"
