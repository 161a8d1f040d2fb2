#include "../defects/DefectEditorFixture.h"
#include "RVLProjectFixture.h"
#include "RVLTestPictures.h"

#include "defects/RVLStatusDialog.h"
#include "masterdata/RVLMasterDataDialog.h"
#include "photos/RVLPhotoInfoDialog.h"
#include "plans/RVLPlanInfoDialog.h"
#include "widgets/RVLTableView.h"

#include <QDate>
#include <QHeaderView>
#include <QPixmap>
#include <QSignalSpy>

// A list whose header sort reads its project model again writes what is
// pending first. A write the file refuses is told once, with the program's
// SQL error box, before the sort reads the list again; the list sorts.
class TestSortWritesPending : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusedWriteIsReported_data();
    void refusedWriteIsReported();
    void writesOnlyWhatIsPending_data();
    void writesOnlyWhatIsPending();
    void listThroughProxyWritesNothing();

private:
    RVLProject* project() const { return f.project(); }
    // One stored row of the table, shown by its list; its id.
    int storeRow(const QString& table);
    // The list of the table, shown: the main window's defect table or a
    // list window opened on the project (kept in m_dialog).
    RVLTableView* showList(const QString& table);

    DefectEditorFixture f;
    std::unique_ptr<QDialog> m_dialog;
    int m_defectId = -1;
};

void TestSortWritesPending::init()
{
    f.open();
    m_defectId = f.addDefect({{"roomname", QString("Keller")}});
    QVERIFY(m_defectId > 0);
    modifiedProject = false;
    RVLModalAnswerer::instance()->clearShown();
}

void TestSortWritesPending::cleanup()
{
    const int pending = RVLModalAnswerer::instance()->pendingAnswers();
    m_dialog.reset();
    f.close();
    QCOMPARE(pending, 0);
}

int TestSortWritesPending::storeRow(const QString& table)
{
    if (table == QLatin1String("defect"))
        return m_defectId;
    RVLSqlTableModel* model = RVLTest::modelOf(*project(), table);
    int row = -1;
    if (table == QLatin1String("plan_info")) {
        const QString file = RVLTest::newTempDir() + "/plan.png";
        if (!RVLTest::writeFile(file, RVLTest::quadrantPng(QSize(200, 100))))
            return -1;
        row = project()->appendPlanInfo(project()->createPlanFromImage(file, -1, false, -1), "A-Plan", QString(""),
                                        QDate(2021, 1, 1));
    } else if (table == QLatin1String("photo_info")) {
        QPixmap photo(200, 100);
        photo.fill(Qt::darkGreen);
        row = project()->appendImageInfo(m_defectId, QDate(2021, 1, 1), "Ansicht", "Nord",
                                         project()->createImage(photo), -1);
    } else if (table == QLatin1String("status")) {
        row = project()->appendStatus("Offen am Bau", "#859FAF", 2, 1);
    }
    if (!model || row < 0)
        return -1;
    const int id = model->data(row, "id", Qt::EditRole).toInt();
    return model->submitAll(true) ? id : -1;
}

RVLTableView* TestSortWritesPending::showList(const QString& table)
{
    if (table == QLatin1String("defect"))
        return f.window->findChild<RVLTableView*>("tvDefects");
    QString name;
    if (table == QLatin1String("plan_info")) {
        auto* plans = new RVLPlanInfoDialog(project(), -1, nullptr);
        m_dialog.reset(plans);
        plans->init();
        name = "tvPlanInfo";
    } else if (table == QLatin1String("photo_info")) {
        auto* photos = new RVLPhotoInfoDialog(project(), m_defectId, nullptr);
        m_dialog.reset(photos);
        photos->init();
        name = "tvImageInfo";
    } else {
        auto* statuses = new RVLStatusDialog(project(), nullptr);
        m_dialog.reset(statuses);
        statuses->init();
        name = "tvStatus";
    }
    m_dialog->show();
    QApplication::setActiveWindow(m_dialog.get());
    auto* view = m_dialog->findChild<RVLTableView*>(name);
    if (!QTest::qWaitForWindowExposed(m_dialog.get())
        || !QTest::qWaitFor([view] { return view->widths()->firstPaintDone(); }))
        return nullptr;
    return view;
}

void TestSortWritesPending::refusedWriteIsReported_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column"); // of the changed cell
    QTest::addColumn<bool>("typed"); // into the cell; else left pending in the model
    QTest::addColumn<QString>("sortBy");
    QTest::newRow("plan list") << "plan_info" << "plan_name" << true << "date";
    QTest::newRow("photo list") << "photo_info" << "caption" << true << "comment";
    QTest::newRow("status list") << "status" << "status" << true << "type";
    // The defect table takes no typing; a write of the defect editor that
    // the file refused leaves its change pending there.
    QTest::newRow("defect table") << "defect" << "roomname" << false << "description";
}

void TestSortWritesPending::refusedWriteIsReported()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, typed);
    QFETCH(QString, sortBy);
    const int id = storeRow(table);
    QVERIFY(id > 0);
    const QVariant before = f.stored(id, column, table);
    RVLTableView* view = showList(table);
    QVERIFY(view);
    RVLSqlTableModel* model = view->RVLModel();
    QVERIFY(RVLTest::refuseWrites(table, "UPDATE"));
    if (!typed)
        QVERIFY(model->setDataById(id, column, QString("Getippt"), Qt::EditRole));

    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QVERIFY(RVLTest::rereadByUser(view, model->indexById(id, column), typed ? QString("Getippt") : QString(),
                                  sortBy));

    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().icon, QMessageBox::Critical);
    QVERIFY2(shown.first().text.contains(RVLTest::RefusedText), qPrintable(shown.first().text));
    // Over the list the user sorts.
    QCOMPARE(shown.first().overWindow, QString::fromLatin1(view->window()->metaObject()->className()));
    // The list shows what the file holds.
    QCOMPARE(f.stored(id, column, table), before);
    QCOMPARE(model->data(model->rowById(id), column, Qt::EditRole).toString(), before.toString());
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), model->fieldIndex(sortBy));
}

void TestSortWritesPending::writesOnlyWhatIsPending_data()
{
    refusedWriteIsReported_data();
}

void TestSortWritesPending::writesOnlyWhatIsPending()
{
    // A change pending when the user sorts is in the file and in the
    // sorted list; with nothing pending the sort writes nothing (a write
    // would read the whole list a second time).
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, typed);
    QFETCH(QString, sortBy);
    const int id = storeRow(table);
    QVERIFY(id > 0);
    RVLTableView* view = showList(table);
    QVERIFY(view);
    RVLSqlTableModel* model = view->RVLModel();
    QSignalSpy writes(model, &RVLSqlTableModel::beforeSubmit);
    QVERIFY(RVLTest::rereadByUser(view, model->indexById(id, column), QString(), sortBy));
    QCOMPARE(writes.count(), 0);
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), model->fieldIndex(sortBy));

    if (!typed)
        QVERIFY(model->setDataById(id, column, QString("Getippt"), Qt::EditRole));
    QVERIFY(RVLTest::rereadByUser(view, model->indexById(id, column), typed ? QString("Getippt") : QString(),
                                  column));
    QCOMPARE(writes.count(), 1);
    QCOMPARE(f.stored(id, column, table).toString(), QString("Getippt"));
    QCOMPARE(model->data(model->rowById(id), column, Qt::EditRole).toString(), QString("Getippt"));
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), model->fieldIndex(column));
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
}

// The master data show the companies through a proxy, which sorts what it
// holds: a change stays pending till the dialog's OK or Cancel, and the
// sort writes nothing.
void TestSortWritesPending::listThroughProxyWritesNothing()
{
    RVLSqlTableModel* companies = project()->modelCompany();
    const int row = project()->appendCompany("Maler");
    QVERIFY(companies->setData(row, "company", QString("Farbe & Co")));
    const int id = companies->data(row, "id", Qt::EditRole).toInt();
    QVERIFY(companies->submitAll(true));
    auto* dialog = new RVLMasterDataDialog(project(), nullptr);
    m_dialog.reset(dialog);
    dialog->init();
    dialog->activateTab(RVLMasterDataDialog::CompanyListTab);
    dialog->show();
    QApplication::setActiveWindow(dialog);
    auto* view = dialog->findChild<RVLTableView*>("tvCompanies");
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(QTest::qWaitFor([view] { return view->widths()->firstPaintDone(); }));
    QVERIFY(companies->setDataById(id, "company", QString("Getippt"), Qt::EditRole));

    QSignalSpy writes(companies, &RVLSqlTableModel::beforeSubmit);
    RVLTest::clickHeader(view, companies->fieldIndex("type"));
    QCOMPARE(writes.count(), 0);
    QVERIFY(companies->isDirty());
    QCOMPARE(f.stored(id, "company", "company").toString(), QString("Farbe & Co"));
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), companies->fieldIndex("type"));
    companies->revertAll();
}

RVL_TEST_MAIN(TestSortWritesPending)
#include "tst_sortwritespending.moc"
