/*
 * Clicks the delete button of an RVLTableView over the models of a newly created project and
 * compares the database and the models before and after. A test fills the project, mostly through
 * addDefect(), puts a model into the view with show(), picks a row with select(), and queues the
 * answers to the message boxes before the click. count() and dump() read the tables by SQL, so
 * they see what was written and not what a model still holds as pending. One main window serves
 * all tests, while the project and the view are made anew for each. The tests share the global
 * modifiedProject, which they clear just before the click they judge.
 */
#include "RVLProjectFixture.h"
#include "RVLImportTestSupport.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLTableView.h"

#include <QDate>
#include <QPixmap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>

#include <memory>

// The delete button of the table view: the question, what goes with a
// defect, a status or a company, and a failed deletion that leaves the
// file as it was.
class TestRowDeletion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void nothingSelectedAsksNothing();
    void declined_data();
    void declined();
    void defectWithWhatHangsOnIt();
    void keepsWhatOtherDefectsHold();
    void deletedDefectRecord_data();
    void deletedDefectRecord();
    void status_data();
    void status();
    void companyInSortedProxy();
    void planOrPhotoRowAlone_data();
    void planOrPhotoRowAlone();
    void failedDeletionLeavesEverything_data();
    void failedDeletionLeavesEverything();

private:
    // Needs the main window, so it can be used between initTestCase() and cleanupTestCase().
    RVLProject* project() const { return m_mainWindow->project(); }
    RVLSqlTableModel* model(const QString& table) const { return RVLTest::modelOf(*project(), table); }
    // A defect with markers, marker texts and photos; returns its id.
    int addDefect(int markers, int texts, int photos, QList<int>* imageIds = nullptr);
    void show(QAbstractItemModel* model);
    void select(int row);
    void pressDelete(QMessageBox::StandardButton answer);
    int count(const QString& sql) const;
    // Every row of the tables a deletion may touch, as text.
    QStringList dump() const;

    // Lives through the whole run and gives access to the project; the global mainWindow points to
    // it without owning it.
    std::unique_ptr<RVLMainWindow> m_mainWindow;
    // Replaced in init() and destroyed in cleanup(), so no selection or model carries over from
    // one test to the next.
    std::unique_ptr<RVLTableView> m_view;
};

void TestRowDeletion::initTestCase()
{
    m_mainWindow.reset(new RVLMainWindow);
    mainWindow = m_mainWindow.get();
}

void TestRowDeletion::cleanupTestCase()
{
    // The global is cleared first, so that it does not point to a window that is being destroyed.
    mainWindow = nullptr;
    m_mainWindow.reset();
}

void TestRowDeletion::init()
{
    // The default locale is process-wide, so it is set before each project is created rather than
    // left to the machine the test runs on.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(project()->createProject());
    m_view.reset(new RVLTableView);
    // companyInSortedProxy() expects this flag to be set at its end, so each test starts with it
    // cleared.
    project()->modifiedCompanies = false;
}

void TestRowDeletion::cleanup()
{
    // Runs the event loop briefly before the count. An answer still pending then means that a
    // message box the test expected was not shown.
    QTest::qWait(20);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    // Drops the recorded boxes, because tests compare the full list of shown boxes and would
    // otherwise count those of the test before.
    RVLModalAnswerer::instance()->clearShown();
    // The view goes before the project is closed, since it may still be showing one of the
    // project's models.
    m_view.reset();
    project()->closeProject();
}

// Submits the defect first and then what refers to it by id. Returns -1 if a submission or the
// creation of a picture fails, which callers check with "> 0". The ids of the created images are
// appended to imageIds if it is given; for example addDefect(2, 1, 3) leaves two markers, one
// text, and three photo entries with an image each.
int TestRowDeletion::addDefect(int markers, int texts, int photos, QList<int>* imageIds)
{
    // appendDefect() gives a row, not an id; the id is read from that row before the submission,
    // while the row number is known to fit.
    const int row = project()->appendDefect();
    RVLSqlTableModel* defects = project()->modelDefect();
    const int id = defects->data(row, "id", Qt::EditRole).toInt();
    if (!defects->submitAll(false))
        return -1;
    for (int i = 0; i < markers; ++i)
        project()->appendMarker(1, 10 * i, 20, 1, 0, "#ff0000", "#00ff00", 1, 0, 0, 1, id);
    for (int i = 0; i < texts; ++i)
        project()->appendMarkerText(5, 5, 1, 0, 0, 0, "Text", "#000000", 0, "Sans", 10, 1, id);
    for (int i = 0; i < photos; ++i) {
        QPixmap picture(8, 8);
        // Each picture gets a colour of its own, so that no two are alike. The red value 40 * i
        // stays within 255 for up to seven photos.
        picture.fill(QColor(40 * i, 90, 200));
        const int imageId = project()->createImage(picture);
        if (imageId < 0)
            return -1;
        if (imageIds)
            imageIds->append(imageId);
        project()->appendImageInfo(id, QDate(2016, 1, 1), QString("Foto %1").arg(i), QString(), imageId, -1);
    }
    // The appended rows are pending in their models up to here; the tests need them in the file,
    // because they count by SQL and expect clean models.
    if (!project()->modelMarker()->submitAll(false) || !project()->modelMarkerText()->submitAll(false)
        || !project()->modelImageInfo()->submitAll(false))
        return -1;
    return id;
}

// Has to come before select(): setModel() gives the view a new selection model, and a selection
// made earlier would be lost.
void TestRowDeletion::show(QAbstractItemModel* model)
{
    m_view->setModel(model);
    m_view->resize(600, 300);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

// The row is one of the model shown in the view, so with a proxy it is the proxy's row and not the
// source model's. It becomes the current index and replaces any earlier selection.
void TestRowDeletion::select(int row)
{
    m_view->selectionModel()->setCurrentIndex(m_view->model()->index(row, 1), QItemSelectionModel::ClearAndSelect);
}

// The answer is queued first, because click() does not return while the modal question is open.
void TestRowDeletion::pressDelete(QMessageBox::StandardButton answer)
{
    RVLModalAnswerer::instance()->answer(answer);
    m_view->findChild<QToolButton*>("deleteButton")->click();
}

// Returns the first column of the first row, or -1 if the query fails, so that a mistyped
// statement cannot pass for an expected count of 0.
int TestRowDeletion::count(const QString& sql) const
{
    QSqlQuery query(RVLProject::database());
    if (!query.exec(sql) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// Writes each row as the table name and its values joined by bars, for example "status|4|...",
// sorted by id so that two dumps can be compared as lists. For images the id alone is listed. NULL
// and an empty string give the same text, and plan_info is not among the tables.
QStringList TestRowDeletion::dump() const
{
    QStringList rows;
    const QStringList tables{"defect", "status", "marker", "marker_text", "photo_info", "company",
                             "deleted_site_journal_defect", "deleted_site_journal_company"};
    QSqlQuery query(RVLProject::database());
    for (const QString& table : tables) {
        query.exec("SELECT * FROM " + table + " ORDER BY id");
        while (query.next()) {
            QStringList values{table};
            for (int i = 0; i < query.record().count(); ++i)
                values.append(query.value(i).toString());
            rows.append(values.join('|'));
        }
    }
    query.exec("SELECT id FROM image ORDER BY id");
    while (query.next())
        rows.append("image|" + query.value(0).toString());
    return rows;
}

void TestRowDeletion::nothingSelectedAsksNothing()
{
    QVERIFY(addDefect(1, 0, 0) > 0);
    show(project()->modelDefect());
    // Clears the selection but leaves the current index as it is, so the button has to go by more
    // than the current index.
    m_view->clearSelection();
    const QStringList before = dump();
    m_view->findChild<QToolButton*>("deleteButton")->click();
    // Leaves time for a question that would open only after the click has returned. No answer is
    // queued, so the list of shown boxes must stay empty.
    QTest::qWait(50);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QCOMPARE(dump(), before);
}

void TestRowDeletion::declined_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("escape");
    QTest::newRow("defect, No") << "defect" << false;
    QTest::newRow("defect, Escape") << "defect" << true;
    QTest::newRow("status, No") << "status" << false;
    QTest::newRow("status, Escape") << "status" << true;
}

// Both ways of refusing, the No button and the Escape key, must leave the file, the models and the
// modified flag alone. The defect carries markers, a text and photos, so that a deletion begun too
// early would show in the dump.
void TestRowDeletion::declined()
{
    QFETCH(QString, table);
    QFETCH(bool, escape);
    QVERIFY(addDefect(2, 1, 2) > 0);
    // The local variable hides the method of the same name, hence this-> here and in the loop
    // below.
    RVLSqlTableModel* model = this->model(table);
    show(model);
    select(0);
    const QStringList before = dump();
    modifiedProject = false;
    // Connected before the click; the signal must not be emitted for a refused deletion.
    QSignalSpy deleted(m_view.get(), &RVLTableView::signalDeleteButtonClicked);

    if (escape)
        RVLModalAnswerer::instance()->answer([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    else
        RVLModalAnswerer::instance()->answer(QMessageBox::No);
    m_view->findChild<QToolButton*>("deleteButton")->click();

    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), 1);
    // The status table asks a question of its own, so the title tells which of the two was shown.
    QCOMPARE(shown.at(0).title, table == "status" ? QString("Status löschen") : QString("Eintrag entfernen"));
    QCOMPARE(dump(), before);
    for (const QString& name : {"defect", "status", "marker", "marker_text", "photo_info"})
        QVERIFY2(!this->model(name)->isDirty(), qPrintable(name));
    // A new project comes with 8 statuses, and addDefect() has made the one defect.
    QCOMPARE(model->rowCount(), table == "status" ? 8 : 1);
    QVERIFY(!modifiedProject);
    QCOMPARE(deleted.count(), 0);
}

// Deletes one of two defects that are both fully equipped: the markers, texts, photo entries and
// images of the first must go, and those of the second must stay. Without the second defect, a
// deletion that emptied whole tables would pass too.
void TestRowDeletion::defectWithWhatHangsOnIt()
{
    QList<int> goneImages, keptImages;
    const int gone = addDefect(2, 1, 3, &goneImages);
    const int kept = addDefect(1, 1, 1, &keptImages);
    QVERIFY(gone > 0 && kept > 0);
    RVLSqlTableModel* defects = project()->modelDefect();
    show(defects);
    // Looked up by id, as the tests do not rely on the order in which the model holds its rows.
    select(defects->rowById(gone));
    modifiedProject = false;
    QSignalSpy deleted(m_view.get(), &RVLTableView::signalDeleteButtonClicked);
    pressDelete(QMessageBox::Yes);

    QCOMPARE(deleted.count(), 1);
    QVERIFY(modifiedProject);
    QCOMPARE(RVLModalAnswerer::instance()->shownTexts(),
             QStringList{"Soll der gewählte Eintrag tatsächlich entfernt werden?"});
    const QString ofGone = QString(" WHERE defect_id = %1").arg(gone);
    const QString ofKept = QString(" WHERE defect_id = %1").arg(kept);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM defect WHERE id = %1").arg(gone)), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM marker" + ofGone), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM marker_text" + ofGone), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM photo_info" + ofGone), 0);
    for (int image : qAsConst(goneImages))
        QCOMPARE(count(QString("SELECT COUNT(*) FROM image WHERE id = %1").arg(image)), 0);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM defect WHERE id = %1").arg(kept)), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM marker" + ofKept), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM marker_text" + ofKept), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM photo_info" + ofKept), 1);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM image WHERE id = %1").arg(keptImages.at(0))), 1);
    // addDefect() sets no site-journal id, and a defect without one leaves no record;
    // deletedDefectRecord() covers the other case.
    QCOMPARE(count("SELECT COUNT(*) FROM deleted_site_journal_defect"), 0);
    QCOMPARE(defects->rowCount(), 1);
    QCOMPARE(project()->modelImageInfo()->rowCount(), 1);
    QVERIFY(!project()->modelMarker()->isDirty());
}

// An image may be used by photo entries of several defects, so deleting a defect may remove just
// those images that no other entry uses. The deletion must also not lose changes still pending in
// the marker models.
void TestRowDeletion::keepsWhatOtherDefectsHold()
{
    QList<int> goneImages;
    const int gone = addDefect(1, 1, 2, &goneImages);
    const int kept = addDefect(0, 0, 0);
    QVERIFY(gone > 0 && kept > 0);
    // The kept defect shares a picture of the deleted one, and has a marker
    // and a marker text not yet submitted.
    project()->appendImageInfo(kept, QDate(2016, 1, 1), "geteilt", QString(), goneImages.at(1), -1);
    QVERIFY(project()->modelImageInfo()->submitAll(false));
    project()->appendMarker(1, 30, 40, 1, 0, "#ff0000", "#00ff00", 1, 0, 0, 1, kept);
    project()->appendMarkerText(5, 5, 1, 0, 0, 0, "offen", "#000000", 0, "Sans", 10, 1, kept);
    // Checks the premise: if the models were already clean here, the counts at the end would say
    // nothing about pending rows.
    QVERIFY(project()->modelMarker()->isDirty() && project()->modelMarkerText()->isDirty());

    RVLSqlTableModel* defects = project()->modelDefect();
    show(defects);
    select(defects->rowById(gone));
    pressDelete(QMessageBox::Yes);

    const QString ofGone = QString(" WHERE defect_id = %1").arg(gone);
    const QString ofKept = QString(" WHERE defect_id = %1").arg(kept);
    QCOMPARE(count("SELECT COUNT(*) FROM marker" + ofGone), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM marker_text" + ofGone), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM photo_info" + ofGone), 0);
    // The first image belonged to the deleted defect alone and goes; the second is still used by
    // the kept defect's entry and stays.
    QCOMPARE(count(QString("SELECT COUNT(*) FROM image WHERE id = %1").arg(goneImages.at(0))), 0);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM image WHERE id = %1").arg(goneImages.at(1))), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM photo_info" + ofKept), 1);
    // The test never submits this marker itself, so finding it by SQL shows that the deletion
    // wrote the pending rows along with its own changes.
    QCOMPARE(count("SELECT COUNT(*) FROM marker" + ofKept), 1);
    QCOMPARE(count(QString("SELECT COUNT(*) FROM marker_text WHERE text = 'offen' AND defect_id = %1").arg(kept)), 1);
    // The models show the file.
    QVERIFY(!project()->modelMarker()->isDirty() && !project()->modelMarkerText()->isDirty());
    QCOMPARE(project()->modelMarker()->rowCount(), 1);
    QCOMPARE(project()->modelMarkerText()->rowCount(), 1);
    QCOMPARE(project()->modelImageInfo()->rowCount(), 1);
    // The one entry left in the model must be the shared one of the kept defect, which the row
    // count alone would not tell.
    QCOMPARE(project()->modelImageInfo()->data(0, "defect_id", Qt::EditRole).toInt(), kept);
}

void TestRowDeletion::deletedDefectRecord_data()
{
    QTest::addColumn<int>("siteJournalId");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("from the site journal") << 17 << true;
    QTest::newRow("site-journal id -1") << -1 << false;
    QTest::newRow("site-journal id 0") << 0 << false;
}

// Deleting a defect with a site-journal id leaves a row in deleted_site_journal_defect. The ids -1
// and 0 both stand for no such id and leave none, yet the defect itself goes in all three cases.
void TestRowDeletion::deletedDefectRecord()
{
    QFETCH(int, siteJournalId);
    QFETCH(bool, recorded);
    const int id = addDefect(0, 0, 0);
    RVLSqlTableModel* defects = project()->modelDefect();
    const int row = defects->rowById(id);
    defects->setData(row, "site_journal_id", siteJournalId);
    defects->setData(row, "number", "0012");
    defects->setData(row, "imported_report_id", 4);
    // Submitted before the deletion, so that the record is made from a defect whose values are
    // already in the file.
    QVERIFY(defects->submitAll(false));
    show(defects);
    select(row);
    pressDelete(QMessageBox::Yes);

    QSqlQuery query(RVLProject::database());
    QVERIFY(query.exec("SELECT site_journal_id, number, imported_report_id, restore_on_import "
                       "FROM deleted_site_journal_defect"));
    QStringList rows;
    while (query.next())
        rows.append(QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                                query.value(3).toString()}
                        .join(','));
    // For id 17 the row reads "17,0012,4,1": the id, the number as text with its leading zeros,
    // the imported report, and restore_on_import, which the test does not set and the deletion
    // must fill with 1.
    QCOMPARE(rows, recorded ? QStringList{"17,0012,4,1"} : QStringList{});
    QCOMPARE(count("SELECT COUNT(*) FROM defect"), 0);
}

void TestRowDeletion::status_data()
{
    QTest::addColumn<int>("carriers");
    QTest::newRow("status of three defects") << 3;
    QTest::newRow("status of no defect") << 0;
}

// Deleting a status keeps the defects that carry it and sets their status_id to 0. With three
// carriers among five defects, three end at 0 and two keep status 1; with no carrier, all five
// keep it.
void TestRowDeletion::status()
{
    QFETCH(int, carriers);
    RVLSqlTableModel* defects = project()->modelDefect();
    RVLSqlTableModel* statuses = project()->modelStatus();
    QList<int> ids;
    for (int i = 0; i < 5; ++i)
        ids.append(addDefect(0, 0, 0));
    // Taken before the deletion, since row 3 holds another status or none afterwards.
    const int statusId = statuses->data(3, "id", Qt::EditRole).toInt();
    for (int i = 0; i < carriers; ++i)
        defects->setData(defects->rowById(ids.at(i)), "status_id", statusId);
    QVERIFY(defects->submitAll(false));
    const int untouched = count("SELECT COUNT(*) FROM defect WHERE status_id = 1");
    // New defects start with status 1. The check also shows that the status in row 3 is a
    // different one, as its carriers no longer count here.
    QCOMPARE(untouched, 5 - carriers);

    show(statuses);
    select(3);
    modifiedProject = false;
    QSignalSpy deleted(m_view.get(), &RVLTableView::signalDeleteButtonClicked);
    pressDelete(QMessageBox::Yes);

    QCOMPARE(RVLModalAnswerer::instance()->shownTexts(),
             QStringList{"Wenn Sie einen Status löschen, der bereits Mängeln zugeordnet ist, verlieren diese "
                         "Mängel ihren Status!\nSoll der gewählte Status tatsächlich gelöscht werden?"});
    QCOMPARE(count(QString("SELECT COUNT(*) FROM status WHERE id = %1").arg(statusId)), 0);
    QCOMPARE(statuses->rowCount(), 7);
    QCOMPARE(count("SELECT COUNT(*) FROM defect WHERE status_id = 0"), carriers);
    QCOMPARE(count("SELECT COUNT(*) FROM defect WHERE status_id = 1"), untouched);
    // The first defect is a carrier whenever there are any. Reading it through the model shows
    // that the defect model was brought up to date, not just the file.
    QCOMPARE(defects->data(defects->rowById(ids.at(0)), "status_id", Qt::EditRole).toInt(),
             carriers ? 0 : 1);
    QVERIFY(modifiedProject);
    // Unlike the deletion of a defect, that of a status does not emit this signal, although it
    // changes the project.
    QCOMPARE(deleted.count(), 0);
}

// Companies are deleted in the models alone and written later, when the dialog confirms. The view
// shows them through a sorting proxy, so the selected row has to be mapped to the source model
// first.
void TestRowDeletion::companyInSortedProxy()
{
    RVLSqlTableModel* companies = project()->modelCompany();
    const QStringList names{"Delta", "Alpha", "Charlie", "Bravo"};
    for (int i = 0; i < names.size(); ++i) {
        const int row = project()->appendCompany("Maler");
        companies->setData(row, "company", names.at(i));
        companies->setData(row, "site_journal_id", 100 + i);
    }
    QVERIFY(companies->submitAll(false));
    // Taken after the submission, so the dump holds all four companies and must still equal the
    // file after the deletion.
    const QStringList before = dump();

    QSortFilterProxyModel proxy;
    proxy.setSourceModel(companies);
    proxy.sort(companies->fieldIndex("company"));
    // Sorted by name the proxy shows Alpha, Bravo, Charlie, Delta, so its row 2 is Charlie.
    show(&proxy);
    select(2); // Charlie
    modifiedProject = false;
    pressDelete(QMessageBox::Yes);

    RVLSqlTableModel* deletedCompanies = project()->modelDeletedCompany();
    QCOMPARE(deletedCompanies->rowCount(), 1);
    // Charlie is entry 2 of the names and was given the site-journal id 100 + 2 = 102.
    QCOMPARE(deletedCompanies->data(0, "site_journal_id", Qt::EditRole).toInt(), 102);
    // The deleted company stays in the model as a dirty row until it is submitted. Going through
    // all rows shows that no other company was marked.
    for (int row = 0; row < companies->rowCount(); ++row) {
        const bool charlie = companies->data(row, "company", Qt::EditRole).toString() == "Charlie";
        QCOMPARE(companies->isDirty(companies->index(row, 0)), charlie);
    }
    QVERIFY(project()->modifiedCompanies);
    // A pending change to the companies is tracked by modifiedCompanies; the project counts as
    // unmodified as long as nothing is written.
    QVERIFY(!modifiedProject);
    QCOMPARE(dump(), before); // nothing written until the dialog confirms

    // Cancel in the master-data dialog reverts both models.
    companies->revertAll();
    deletedCompanies->revertAll();
    QCOMPARE(companies->rowCount(), 4);
    QVERIFY(!companies->isDirty());
    QCOMPARE(deletedCompanies->rowCount(), 0);
    // The proxy is a local object and the view outlives it, so the view lets go of it before it is
    // destroyed.
    m_view->setModel(nullptr);
}

void TestRowDeletion::planOrPhotoRowAlone_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("plan") << "plan_info";
    QTest::newRow("photo") << "photo_info";
}

// Deleting a plan or a photo entry by itself removes that one row and nothing else, so the images
// stay, unlike when a whole defect is deleted. Each table holds two rows beforehand, one to delete
// and one to keep.
void TestRowDeletion::planOrPhotoRowAlone()
{
    QFETCH(QString, table);
    QList<int> images;
    QVERIFY(addDefect(1, 1, 2, &images) > 0);
    QVERIFY(project()->appendPlanInfo(0, "EG", "a", QDate(2016, 1, 1)) >= 0);
    QVERIFY(project()->appendPlanInfo(0, "OG", "b", QDate(2016, 1, 1)) >= 0);
    QVERIFY(project()->modelPlanInfo()->submitAll(false));
    RVLSqlTableModel* model = this->model(table);
    const QStringList before = dump();
    const int id = model->data(0, "id", Qt::EditRole).toInt();

    show(model);
    select(0);
    modifiedProject = false;
    pressDelete(QMessageBox::Yes);

    QCOMPARE(count(QString("SELECT COUNT(*) FROM %1 WHERE id = %2").arg(table).arg(id)), 0);
    QCOMPARE(model->rowCount(), 1);
    QStringList expected = before;
    // The bar after the id keeps row 1 from matching row 10 as well. For plan_info, which dump()
    // leaves out, nothing is removed and the two dumps must be equal.
    for (const QString& row : before) {
        if (row.startsWith(table + "|" + QString::number(id) + "|"))
            expected.removeOne(row);
    }
    QCOMPARE(dump(), expected); // the pictures stay with their rows
    QVERIFY(modifiedProject);
}

void TestRowDeletion::failedDeletionLeavesEverything_data()
{
    // A trigger to set up, or "begin": the deletion's BEGIN is refused (the
    // file locked by another connection).
    QTest::addColumn<QString>("trigger");
    // Text that the error box must contain, so that the user is told the actual reason.
    QTest::addColumn<QString>("told");
    // RAISE(ABORT) undoes the refused statement but leaves the transaction open, so the deletion
    // has to roll back its earlier steps itself.
    QTest::newRow("deleted-defect record refused")
        << "CREATE TEMP TRIGGER refuse BEFORE INSERT ON deleted_site_journal_defect "
           "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"
        << "refused by the test";
    // Refuses at another table than the record, so that the failure meets the deletion at a
    // different step.
    QTest::newRow("photo entry delete refused")
        << "CREATE TEMP TRIGGER refuse BEFORE DELETE ON photo_info "
           "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"
        << "refused by the test";
    // As a full disk refuses a write: the whole transaction undone.
    QTest::newRow("deleted-defect record refused, all undone")
        << "CREATE TEMP TRIGGER refuse BEFORE INSERT ON deleted_site_journal_defect "
           "BEGIN SELECT RAISE(ROLLBACK, 'refused by the test'); END"
        << "refused by the test";
    // RAISE(ROLLBACK) ends the transaction within SQLite, so the deletion must cope with finding
    // none left to roll back.
    QTest::newRow("photo entry delete refused, all undone")
        << "CREATE TEMP TRIGGER refuse BEFORE DELETE ON photo_info "
           "BEGIN SELECT RAISE(ROLLBACK, 'refused by the test'); END"
        << "refused by the test";
    QTest::newRow("BEGIN refused") << "begin" << "database is locked";
    // Refused while the writes would each go through on their own.
    QTest::newRow("BEGIN refused, writes taken") << "begin refused" << "not authorized";
}

// Puts one obstacle in the way of a deletion and expects the question, an error box, and then a
// file, models and flags as before. After that the obstacle is removed and the same deletion must
// succeed, which shows that the failed attempt left nothing behind that blocks the next.
void TestRowDeletion::failedDeletionLeavesEverything()
{
    QFETCH(QString, trigger);
    QFETCH(QString, told);
    const int id = addDefect(2, 1, 3);
    RVLSqlTableModel* defects = project()->modelDefect();
    // A site-journal id makes the deletion write a record, without which the triggers on
    // deleted_site_journal_defect would never fire.
    defects->setData(defects->rowById(id), "site_journal_id", 17);
    QVERIFY(defects->submitAll(false));
    QSqlQuery query(RVLProject::database());
    const QStringList before = dump();
    // Declared out here because the refusal has to outlast the branch that sets it up; it is
    // lifted by the reset() after the click.
    std::unique_ptr<RVLTest::BeginRefusal> beginRefusal;
    if (trigger == "begin") {
        QVERIFY(RVLTest::obstructTransactions("begin"));
    } else if (trigger == "begin refused") {
        beginRefusal.reset(new RVLTest::BeginRefusal);
        QVERIFY(beginRefusal->works());
    } else {
        QVERIFY2(query.exec(trigger), qPrintable(query.lastError().text()));
    }
    // Checks the premise that the dump lists the three images, as the comparison after the failure
    // relies on it to notice a lost one.
    QCOMPARE(before.filter(QRegularExpression("^image\\|")).size(), 3);

    show(defects);
    select(defects->rowById(id));
    modifiedProject = false;
    QSignalSpy deleted(m_view.get(), &RVLTableView::signalDeleteButtonClicked);
    // Two answers in the order of the boxes: Yes to the question, then Ok to the error message.
    RVLModalAnswerer::instance()->answer(QMessageBox::Yes);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    m_view->findChild<QToolButton*>("deleteButton")->click();

    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(1).icon, QMessageBox::Critical);
    QVERIFY2(shown.at(1).text.contains(told), qPrintable(shown.at(1).text));
    // Over the table's window, here the table itself.
    QCOMPARE(shown.at(1).overWindow, QString("RVLTableView"));
    // The obstacle is lifted before the file is read again, so that the checks below do not run
    // into it themselves.
    if (trigger == "begin")
        RVLTest::freeTransactions();
    beginRefusal.reset();
    QCOMPARE(dump(), before);
    // No transaction may be left open, whether it was refused at BEGIN, aborted midway or already
    // rolled back by SQLite.
    QCOMPARE(project()->transactionDepth(), 0);
    QVERIFY(!modifiedProject);
    QCOMPARE(deleted.count(), 0);
    // The models show the file again.
    QCOMPARE(defects->rowCount(), 1);
    QCOMPARE(project()->modelMarker()->rowCount(), 2);
    QCOMPARE(project()->modelMarkerText()->rowCount(), 1);
    QCOMPARE(project()->modelImageInfo()->rowCount(), 3);
    QCOMPARE(project()->modelDeletedDefect()->rowCount(), 0);
    // A row still marked for deletion in one of these models would be written by the next
    // submission, even though the user was told that the deletion failed.
    for (const QString& name : {"defect", "marker", "marker_text", "photo_info", "deleted_site_journal_defect"})
        QVERIFY2(!this->model(name)->isDirty(), qPrintable(name));

    // Without the obstacle the same deletion goes through.
    if (!trigger.startsWith("begin"))
        QVERIFY(query.exec("DROP TRIGGER refuse"));
    // The row is looked up and selected afresh rather than relying on a selection from before the
    // failure.
    select(defects->rowById(id));
    pressDelete(QMessageBox::Yes);
    QCOMPARE(count("SELECT COUNT(*) FROM defect"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM image"), 0);
    // The spy has watched both attempts: none from the failed one, as checked above, and one from
    // this.
    QCOMPARE(deleted.count(), 1);
}

RVL_TEST_MAIN(TestRowDeletion)
#include "tst_rowdeletion.moc"
