/*
 * Drives the defect editor through its modal dialogs, then compares the database, the table models
 * and modifiedProject with what the choice has to leave behind. Answers are queued in
 * RVLModalAnswerer before the click that opens a dialog, so the order of queueing in a test is the
 * order of dialogs it expects. The editor is open only while the lambda given to f.edit() runs;
 * values seen there are often copied to locals or fields and checked after it has closed. init()
 * rebuilds the project and keeps the ids in fields that the helpers share. A pending change sits
 * in the models while the SQL counts read the database, and several tests rest on that difference.
 */
#include "DefectEditorFixture.h"
#include "RVLProjectFixture.h"
#include "RVLTestPictures.h"

#include "plans/RVLPlanEditor.h"
#include "plans/RVLPlanGraphicsView.h"
#include "plans/RVLPlanInfoDialog.h"
#include "plans/RVLPlanInfoEditor.h"
#include "widgets/RVLTableView.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>

// The defect's plan chosen, imported and removed in the defect editor, as
// the user does it: entries of the plan list picked in its popup, the plan
// editor, the plan data dialog, the file dialog and the questions answered
// as they come. The project has plans A (400 x 300) and B (300 x 500) and
// a defect on A with a marker and a marker text; the main window shows it.
class TestDefectPlans : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around every data row, not just around every test
    // function, so a row can change plans and markers without affecting the next one.
    void init();
    void cleanup();

    void choices_data();
    void choices();
    void newPlanWithoutPlan();
    void proposedDate_data();
    void proposedDate();
    void removedThenChosenAsksNothing();
    void markerButtonOpensAssignedPlan();
    void failedPlanEntryStoreChangesNothing();
    void refusedOkStoresWholeChangeNext_data();
    void refusedOkStoresWholeChangeNext();
    void planList_data();
    void planList();
    void newVersionWhileRemovalPending_data();
    void newVersionWhileRemovalPending();
    void cancelKeepingAssignmentRefused();

private:
    // Returns the id of the plan_info row, not of the plan row that holds the picture, or -1 if
    // the picture could not be imported or the entry not stored.
    int addPlan(const QString& name, const QSize& size);
    // A defect stores both ids, plan_info_id and plan_id. This looks up the second from the first,
    // so tests can check that the two still belong together.
    int planIdOf(int planInfoId) const;
    // Returns the path of a white picture in a new temporary directory, or an empty string if
    // saving failed.
    QString writePicture(const QString& name, const QSize& size);
    // Picks the entry with that data in the popup of cbxPlan, as a click
    // on it does: also an entry that is already current.
    static void choose(RVLDefectEditor* editor, int data);
    // The next modal widget must be the plan editor; it is confirmed or
    // cancelled, and the size of its plan picture is noted.
    void answerPlanEditor(bool confirm);
    // The next modal widget must be the file dialog; it returns path.
    void answerFileDialog(const QString& path);
    // The next modal widget must be the plan data dialog; its proposals
    // are noted, then it is confirmed or cancelled.
    void answerPlanData(bool confirm);
    // Counts rows in the database for the current value of defect; a removal that is only pending
    // in the model still counts here.
    int markers(int planInfoId) const;
    int markerTexts(int planInfoId) const;

    // Opened in init() and closed in cleanup(); the project, the main window and the editor are
    // reached through it.
    DefectEditorFixture f;
    // The ids are set anew by init(). choices() points defect at another defect for some rows, and
    // markers() and markerTexts() follow it.
    int planA = -1;
    int planB = -1;
    int defect = -1;
    int markerId = -1;
    int markerTextId = -1;
    // Plans A and B and the imported pictures differ in size, so the size tells which plan the
    // editor was opened on and the length of the list tells how often.
    QList<QSize> planEditorPictures;
    QString proposedName;
    QString proposedDateText;
    // Holds whether an override cursor was active while the error box was up. It has to be read at
    // that moment, because the cursor may have changed once the box is closed.
    bool cursorShownAtBox = false;
};

// The order follows the ids: plans first, then the defect that refers to plan A, then the marker
// and text that refer to both.
void TestDefectPlans::init()
{
    f.open();
    planEditorPictures.clear();
    proposedName.clear();
    proposedDateText.clear();
    cursorShownAtBox = false;
    // The answerer is one instance for the whole program, so boxes shown in an earlier test would
    // otherwise turn up in shown().
    RVLModalAnswerer::instance()->clearShown();

    planA = addPlan("A", QSize(400, 300));
    planB = addPlan("B", QSize(300, 500));
    defect = f.addDefect({{"description", "Riss"}, {"status_id", 1}, {"plan_info_id", planA},
                          {"plan_id", planIdOf(planA)}});
    QVERIFY(defect > 0);
    RVLProject* project = f.project();
    const int markerRow = project->appendMarker(1, 180, 120, 0.045, 0, "#ff0000", "#000000", 9, 0, 0, planA, defect);
    // The id is already there before the row is submitted. It is read first because the row number
    // need not hold after a submit.
    markerId = project->modelMarker()->data(markerRow, "id", Qt::EditRole).toInt();
    QVERIFY(project->modelMarker()->submitAll(true));
    const int textRow = project->appendMarkerText(180, 150, 0.5, 0, 0, 0, "Riss", "#000000", 0, "Arial", 12, planA,
                                                  defect);
    markerTextId = project->modelMarkerText()->data(textRow, "id", Qt::EditRole).toInt();
    QVERIFY(project->modelMarkerText()->submitAll(true));
    // As a click on the defect in the table does.
    f.window->planChanged(f.defects()->rowById(defect));
    // Comes last, so that a true value in a test stems from the test's own actions and not from
    // the setup above.
    modifiedProject = false;
}

void TestDefectPlans::cleanup()
{
    // failedPlanEntryStoreChangesNothing() leaves this trigger in place. It is dropped while the
    // database is still open, and IF EXISTS lets the other tests pass through here as well.
    QSqlQuery(RVLProject::database()).exec("DROP TRIGGER IF EXISTS block_test");
    f.close();
}

QString TestDefectPlans::writePicture(const QString& name, const QSize& size)
{
    // A new directory on each call lets two pictures share a name: addPlan() writes "plan.png" for
    // both A and B.
    const QString path = RVLTest::newTempDir() + "/" + name;
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture.save(path) ? path : QString();
}

int TestDefectPlans::addPlan(const QString& name, const QSize& size)
{
    // An id below 1 means that the import failed; no plan_info row is added then.
    const int planId = f.project()->createPlanFromImage(writePicture("plan.png", size), -1, false, -1);
    if (planId < 1)
        return -1;
    RVLSqlTableModel* plans = f.project()->modelPlanInfo();
    const int row = f.project()->appendPlanInfo(planId, name, QString(), QDate(2018, 1, 1));
    const int id = plans->data(row, "id", Qt::EditRole).toInt();
    return plans->submitAll(true) ? id : -1;
}

int TestDefectPlans::planIdOf(int planInfoId) const
{
    return f.stored(planInfoId, "plan_id", "plan_info").toInt();
}

// Works through the popup because QComboBox emits activated() only for a user's choice, and does
// so even if the entry was already current; setCurrentIndex() on the box would emit nothing for
// that entry. Values below zero are actions rather than plans: -2 is "Neu..." and -3 is
// "Planzuordnung aufheben".
void TestDefectPlans::choose(RVLDefectEditor* editor, int data)
{
    QComboBox* plans = DefectEditorFixture::child<QComboBox>(editor, "cbxPlan");
    const int index = plans->findData(data);
    // A missing entry fails the test but returns only from this function; the caller's lambda goes
    // on.
    QVERIFY2(index >= 0, qPrintable(QString("no entry %1").arg(data)));
    plans->showPopup();
    plans->view()->setCurrentIndex(plans->model()->index(index, 0));
    // The dialogs that follow from the choice run inside this key click, so their answers have to
    // be queued before choose() is called.
    QTest::keyClick(plans->view(), Qt::Key_Return);
}

void TestDefectPlans::answerPlanEditor(bool confirm)
{
    // The lambda runs later, when the dialog appears, so confirm is captured by value.
    RVLModalAnswerer::instance()->answer([this, confirm](QWidget* widget) {
        auto* editor = qobject_cast<RVLPlanEditor*>(widget);
        if (!editor) {
            // qFail() only records the failure. The reject() after it is needed to end the modal
            // loop, without which the test would hang on the unexpected dialog.
            QTest::qFail("The modal widget is not the plan editor", __FILE__, __LINE__);
            static_cast<QDialog*>(widget)->reject();
            return;
        }
        // Noted before the click, since the click closes the plan editor.
        planEditorPictures.append(editor->findChild<RVLPlanGraphicsView*>("gvPlanEditor")->pixmap.size());
        editor->findChild<QPushButton*>(confirm ? "pbOk" : "pbCancel")->click();
    });
}

void TestDefectPlans::answerFileDialog(const QString& path)
{
    RVLModalAnswerer::instance()->answer([path](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        if (!dialog) {
            QTest::qFail("The modal widget is not the file dialog", __FILE__, __LINE__);
            static_cast<QDialog*>(widget)->reject();
            return;
        }
        QCOMPARE(dialog->windowTitle(), QString("Plan auswählen"));
        // "fileNameEdit" is the object name inside Qt's own file dialog, so this works only while
        // the dialog is not the platform's native one.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        // accept() is protected in QFileDialog but public in QDialog. The call through the base
        // class compiles and, being virtual, still runs the file dialog's version, which takes
        // over the typed path.
        static_cast<QDialog*>(dialog)->accept();
    });
}

void TestDefectPlans::answerPlanData(bool confirm)
{
    RVLModalAnswerer::instance()->answer([this, confirm](QWidget* widget) {
        auto* dialog = qobject_cast<RVLPlanInfoEditor*>(widget);
        if (!dialog) {
            QTest::qFail("The modal widget is not the plan data dialog", __FILE__, __LINE__);
            static_cast<QDialog*>(widget)->reject();
            return;
        }
        // The proposals are read before the click because the dialog may clear or destroy its
        // fields on closing.
        proposedName = dialog->findChild<QLineEdit*>("lePlanName")->text();
        proposedDateText = dialog->findChild<QLineEdit*>("deDate")->text();
        dialog->findChild<QPushButton*>(confirm ? "pbOk" : "pbCancel")->click();
    });
}

int TestDefectPlans::markers(int planInfoId) const
{
    return f.count(QString("SELECT COUNT(*) FROM marker WHERE defect_id = %1 AND plan_info_id = %2")
                       .arg(defect)
                       .arg(planInfoId));
}

int TestDefectPlans::markerTexts(int planInfoId) const
{
    return f.count(QString("SELECT COUNT(*) FROM marker_text WHERE defect_id = %1 AND plan_info_id = %2")
                       .arg(defect)
                       .arg(planInfoId));
}

// --- the choices in cbxPlan ------------------------------------------------------

void TestDefectPlans::choices_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("cancelEditor");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("markersAfter");
    QTest::addColumn<bool>("modified");
    // The plan pictures the plan editor was opened on, one per run.
    QTest::addColumn<QList<QSize>>("planEditor");

    // The sizes given to the two plans in init(); the expected lists name a plan by its picture
    // size.
    const QSize a(400, 300);
    const QSize b(300, 500);
    QTest::newRow("Neu..., exchange refused") << "new-abort" << false << "A" << "kept" << false << QList<QSize>();
    QTest::newRow("Neu..., no picture") << "new-broken" << false << "A" << "kept" << false << QList<QSize>();
    QTest::newRow("Neu..., plan editor cancelled")
        << "new-cancel" << false << "neu.png" << "removed" << true << QList<QSize>({QSize(200, 600)});
    // The removal asks no question and opens no dialog, hence the empty list of plan editor runs.
    QTest::newRow("Planzuordnung aufheben") << "remove" << false << "none" << "removed" << true << QList<QSize>();
    // Choosing the plan the defect already has opens the plan editor but neither asks nor removes
    // anything, so the project stays unmodified.
    QTest::newRow("A again, plan editor cancelled")
        << "A-cancel" << false << "A" << "kept" << false << QList<QSize>({a});
    // Cancelling the plan editor does not take back the choice of B: the defect moves to B and
    // loses its marker and text on A, with none placed on B.
    QTest::newRow("B, plan editor cancelled") << "B-cancel" << false << "B" << "removed" << true << QList<QSize>({b});
    // The defect editor's Cancel keeps an assignment already made. B stays stored together with
    // the marker and text the confirmed plan editor placed on it.
    QTest::newRow("B, plan editor confirmed, editor cancelled")
        << "B-ok" << true << "B" << "new on B" << true << QList<QSize>({b});
    // The plan editor's Cancel reverts the marker models, removals included.
    QTest::newRow("B, plan editor cancelled, then the marker button's too")
        << "B-cancel-button" << false << "B" << "removed" << true << QList<QSize>({b, b});
    // "removed" here just means zero rows: this defect never had a marker or text, and the
    // cancelled plan editor adds none.
    QTest::newRow("B as the first plan, plan editor cancelled")
        << "first-B-cancel" << false << "B" << "removed" << true << QList<QSize>({b});
}

void TestDefectPlans::choices()
{
    QFETCH(QString, action);
    QFETCH(bool, cancelEditor);
    QFETCH(QString, plan);
    QFETCH(QString, markersAfter);
    QFETCH(bool, modified);
    QFETCH(QList<QSize>, planEditor);

    if (action.startsWith("first")) {
        // A defect that never had a plan: choosing one asks nothing.
        defect = f.addDefect({{"description", "Fleck"}, {"status_id", 1}});
        modifiedProject = false;
    }
    // A text file with a picture's suffix gets through the file dialog and fails only when the
    // picture is read.
    const QString notAPicture = RVLTest::newTempDir() + "/x.png";
    QVERIFY(RVLTest::writeFile(notAPicture, "kein Bild"));
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    f.edit(defect, [&](RVLDefectEditor* editor) {
        if (action == "new-abort") {
            // Abort on the question ends the action. Neither a file dialog nor any later answer is
            // expected.
            answerer->answer(QMessageBox::Abort);
            choose(editor, -2);
        } else if (action == "new-broken") {
            // Four dialogs in this order: the question about the exchange, the file dialog, the
            // plan data dialog and the error box. The picture is found to be unreadable only after
            // the plan data was confirmed.
            answerer->answer(QMessageBox::Ok);
            answerFileDialog(notAPicture);
            answerPlanData(true);
            answerer->answer([this](QWidget* box) {
                cursorShownAtBox = QApplication::overrideCursor() != nullptr;
                static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
            });
            choose(editor, -2);
        } else if (action == "new-cancel") {
            answerer->answer(QMessageBox::Ok);
            answerFileDialog(writePicture("neu.png", QSize(200, 600)));
            answerPlanData(true);
            answerPlanEditor(false);
            choose(editor, -2);
        } else if (action == "remove") {
            choose(editor, -3);
        } else if (action == "A-cancel" || action == "first-B-cancel") {
            // No question is queued for these two: A is already the defect's plan, and the other
            // defect has no plan to exchange.
            answerPlanEditor(false);
            choose(editor, action == "A-cancel" ? planA : planB);
        } else {
            // Leaving plan A for B asks first; only then does the plan editor open on B.
            answerer->answer(QMessageBox::Ok);
            answerPlanEditor(action == "B-ok");
            choose(editor, planB);
            if (action == "B-cancel-button") {
                answerPlanEditor(false);
                // The second run starts from a defect already on B whose removals on A are still
                // pending, and its Cancel must not bring them back.
                QTest::mouseClick(f.child<QPushButton>(editor, "pbPlanEditor"), Qt::LeftButton);
            }
        }
        // An answer left over means that an expected dialog did not come. It would also be taken
        // by the next modal widget and confuse the checks that follow.
        QCOMPARE(answerer->pendingAnswers(), 0);
        QComboBox* plans = f.child<QComboBox>(editor, "cbxPlan");
        if (plan == "none")
            QCOMPARE(plans->currentIndex(), -1);
        else
            QCOMPARE(plans->currentText(), plan);
        QTest::mouseClick(cancelEditor ? f.cancelButton(editor) : f.okButton(editor), Qt::LeftButton);
    });

    // f.count() returns the number a query yields, so it serves here to read an id. The name is
    // unique among A, B and neu.png.
    const int planInfoId =
        plan == "none" ? -1 : f.count(QString("SELECT id FROM plan_info WHERE plan_name = '%1'").arg(plan));
    QVERIFY2(plan == "none" || planInfoId > 0, qPrintable(plan));
    // "No plan" is stored as -1. A NULL would read as 0 and fail the comparison.
    QCOMPARE(f.stored(defect, "plan_info_id").toInt(), planInfoId);
    QCOMPARE(f.stored(defect, "plan_id").toInt(), planInfoId > 0 ? planIdOf(planInfoId) : -1);
    QCOMPARE(modifiedProject, modified);
    // The imported plan stays in the project although the plan editor was cancelled: A, B and
    // neu.png make 3.
    QCOMPARE(f.count("SELECT COUNT(*) FROM plan_info"), action == "new-cancel" ? 3 : 2);

    const int allMarkers = f.count(QString("SELECT COUNT(*) FROM marker WHERE defect_id = %1").arg(defect));
    const int allTexts = f.count(QString("SELECT COUNT(*) FROM marker_text WHERE defect_id = %1").arg(defect));
    if (markersAfter == "kept") {
        // Looked up by id, so a marker deleted and placed anew on A would not pass as kept.
        QCOMPARE(f.stored(markerId, "plan_info_id", "marker").toInt(), planA);
        QCOMPARE(f.stored(markerTextId, "plan_info_id", "marker_text").toInt(), planA);
        QCOMPARE(allMarkers, 1);
        QCOMPARE(allTexts, 1);
    } else if (markersAfter == "removed") {
        QCOMPARE(allMarkers, 0);
        QCOMPARE(allTexts, 0);
    } else {
        // One on B and one in all together show that the marker on A is gone, not merely joined by
        // a second.
        QCOMPARE(markers(planB), 1);
        QCOMPARE(markerTexts(planB), 1);
        QCOMPARE(allMarkers, 1);
        QCOMPARE(allTexts, 1);
    }

    if (action == "new-broken") {
        const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
        // The question comes before the import, so the error box is the last one shown.
        QCOMPARE(shown.last().icon, QMessageBox::Critical);
        QCOMPARE(shown.last().title, QString("Fehler Plan Import"));
        QCOMPARE(shown.last().text, QString("Der Plan %1 konnte nicht importiert werden.").arg(notAPicture));
        QVERIFY(!cursorShownAtBox);
        // The failed import leaves no picture row behind, only those of A and B.
        QCOMPARE(f.count("SELECT COUNT(*) FROM plan"), 2);
    }
    QCOMPARE(planEditorPictures, planEditor);
}

// --- "Neu..." on a defect without plan ------------------------------------------

void TestDefectPlans::newPlanWithoutPlan()
{
    // The defect has no plan, so "Neu..." starts with the file dialog and without a question.
    const int id = f.addDefect({{"description", "Fleck"}, {"status_id", 1}});
    modifiedProject = false;
    const QString path = writePicture("plan.png", QSize(200, 600));
    const int plansBefore = f.count("SELECT COUNT(*) FROM plan");
    QStringList entries;
    QString current;
    bool markerButton = false;
    f.edit(id, [&](RVLDefectEditor* editor) {
        // All three answers are confirmed, which takes the plan through import, entry and marker
        // placement in one go.
        answerFileDialog(path);
        answerPlanData(true);
        answerPlanEditor(true);
        choose(editor, -2);
        QComboBox* plans = f.child<QComboBox>(editor, "cbxPlan");
        for (int i = 0; i < plans->count(); ++i)
            entries << plans->itemText(i);
        // The name is taken only if the current entry is also the last one; otherwise the string
        // stays empty and the comparison below fails.
        current = plans->currentIndex() == plans->count() - 1 ? plans->currentText() : QString();
        markerButton = f.child<QPushButton>(editor, "pbPlanEditor")->isEnabled();
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    QCOMPARE(proposedName, QString("plan.png"));
    // The box was filled for a defect without plan, so it lacks "Planzuordnung aufheben" even
    // after the new plan has been chosen. The new entry comes last.
    QCOMPARE(entries, QStringList({"Neu...", "", "A", "B", "plan.png"}));
    QCOMPARE(current, QString("plan.png"));
    QVERIFY(markerButton);

    const int planInfoId = f.stored(id, "plan_info_id").toInt();
    QVERIFY(planInfoId != planA && planInfoId != planB && planInfoId > 0);
    QCOMPARE(f.stored(planInfoId, "plan_name", "plan_info").toString(), QString("plan.png"));
    QCOMPARE(f.stored(id, "plan_id").toInt(), planIdOf(planInfoId));
    QCOMPARE(f.count("SELECT COUNT(*) FROM plan"), plansBefore + 1);
    QCOMPARE(planEditorPictures, QList<QSize>({QSize(200, 600)}));
    // Counted by id here because markers() works on the field defect, which still names the defect
    // on A.
    QCOMPARE(f.count(QString("SELECT COUNT(*) FROM marker WHERE defect_id = %1 AND plan_info_id = %2")
                         .arg(id)
                         .arg(planInfoId)),
             1);
    QCOMPARE(f.count(QString("SELECT COUNT(*) FROM marker_text WHERE defect_id = %1 AND plan_info_id = %2")
                         .arg(id)
                         .arg(planInfoId)),
             1);
    QVERIFY(modifiedProject);
}

// --- the date the plan data dialog proposes -------------------------------------

void TestDefectPlans::proposedDate_data()
{
    // The name decides how the file is treated, while its content is JPEG in all rows.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withExif");
    QTest::addColumn<QString>("expected");

    // The file's time is set to 09.07.2017; a PDF is never asked for EXIF,
    // so the PDFs here carry JPEG bytes with a capture date.
    QTest::newRow("JPEG with capture date") << "plan.jpg" << true << "05.03.2018";
    QTest::newRow("JPEG without") << "plan.jpg" << false << "09.07.2017";
    QTest::newRow("plan.pdf") << "plan.pdf" << true << "09.07.2017";
    // The mixed case checks that the suffix is compared without regard to case; a case-sensitive
    // check would read the EXIF date and propose 05.03.2018.
    QTest::newRow("plan.Pdf") << "plan.Pdf" << true << "09.07.2017";
}

void TestDefectPlans::proposedDate()
{
    QFETCH(QString, name);
    QFETCH(bool, withExif);
    QFETCH(QString, expected);

    const QString path = RVLTest::newTempDir() + "/" + name;
    RVLTest::ExifFields fields;
    if (withExif)
        fields.dateTimeOriginal = "2018:03:05 10:11:12";
    QVERIFY(RVLTest::writeFile(path, RVLTest::jpegWithExif(RVLTest::quadrantPicture({80, 60}), fields)));
    QFile file(path);
    // setFileTime() works only on an open file. It comes after the content is written, since
    // writing would set the time to now.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime(QDate(2017, 7, 9), QTime(12, 0)), QFileDevice::FileModificationTime));
    file.close();

    f.edit(defect, [&](RVLDefectEditor* editor) {
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        answerFileDialog(path);
        // Cancelled after the proposals are noted: the test needs only these, and the choice must
        // then fall back to A with nothing imported.
        answerPlanData(false);
        choose(editor, -2);
        QCOMPARE(f.child<QComboBox>(editor, "cbxPlan")->currentText(), QString("A"));
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    // The whole file name is proposed, suffix and case included, as with "plan.Pdf".
    QCOMPARE(proposedName, name);
    QCOMPARE(proposedDateText, expected);
    QCOMPARE(f.count("SELECT COUNT(*) FROM plan_info"), 2);
    QCOMPARE(f.stored(defect, "plan_info_id").toInt(), planA);
    QVERIFY(!modifiedProject);
}

// --- after "Planzuordnung aufheben" ----------------------------------------------

void TestDefectPlans::removedThenChosenAsksNothing()
{
    // The start values are the opposite of what is expected, so the test fails if the lambda does
    // not get as far as setting them.
    int currentAfterRemoval = -2;
    bool markerButtonAfterRemoval = true;
    bool markerButtonAtEnd = false;
    f.edit(defect, [&](RVLDefectEditor* editor) {
        // The removal is only pending in the models at this point, yet the box shows no entry and
        // the marker button is disabled at once.
        choose(editor, -3);
        currentAfterRemoval = f.child<QComboBox>(editor, "cbxPlan")->currentIndex();
        markerButtonAfterRemoval = f.child<QPushButton>(editor, "pbPlanEditor")->isEnabled();
        // No question: only the plan editor comes.
        answerPlanEditor(true);
        choose(editor, planB);
        markerButtonAtEnd = f.child<QPushButton>(editor, "pbPlanEditor")->isEnabled();
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    QCOMPARE(currentAfterRemoval, -1);
    QVERIFY(!markerButtonAfterRemoval);
    QVERIFY(markerButtonAtEnd);
    QCOMPARE(f.stored(defect, "plan_info_id").toInt(), planB);
    QCOMPARE(f.stored(defect, "plan_id").toInt(), planIdOf(planB));
    // The OK stores both parts together: the removal from A and the new marker and text on B.
    QCOMPARE(markers(planA), 0);
    QCOMPARE(markers(planB), 1);
    QCOMPARE(markerTexts(planB), 1);
}

// --- the marker button -----------------------------------------------------------

void TestDefectPlans::markerButtonOpensAssignedPlan()
{
    f.edit(defect, [&](RVLDefectEditor* editor) {
        answerPlanEditor(true);
        // The button opens the plan editor on the assigned plan directly, without a question.
        QTest::mouseClick(f.child<QPushButton>(editor, "pbPlanEditor"), Qt::LeftButton);
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    // The defect has its marker and text on A, so nothing new is placed.
    QCOMPARE(planEditorPictures, QList<QSize>({QSize(400, 300)}));
    QCOMPARE(f.count(QString("SELECT COUNT(*) FROM marker WHERE defect_id = %1").arg(defect)), 1);
    QCOMPARE(f.count(QString("SELECT COUNT(*) FROM marker_text WHERE defect_id = %1").arg(defect)), 1);
    QCOMPARE(f.stored(defect, "plan_info_id").toInt(), planA);
}

// --- a plan entry that cannot be stored -----------------------------------------

void TestDefectPlans::failedPlanEntryStoreChangesNothing()
{
    // RAISE(ABORT) undoes only the failing insert and leaves the transaction open, unlike
    // refuseWritesUndoingAll(). The picture row written for the new plan therefore has to be taken
    // back by the import itself.
    QVERIFY(QSqlQuery(RVLProject::database())
                .exec("CREATE TRIGGER block_test BEFORE INSERT ON plan_info BEGIN SELECT RAISE(ABORT, 'blocked'); "
                      "END"));
    const QString path = writePicture("neu.png", QSize(100, 100));
    QString current;
    f.edit(defect, [&](RVLDefectEditor* editor) {
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        answerFileDialog(path);
        answerPlanData(true);
        // Answered with a lambda instead of a plain button because the cursor must be looked at
        // while the box is up.
        RVLModalAnswerer::instance()->answer([this](QWidget* box) {
            cursorShownAtBox = QApplication::overrideCursor() != nullptr;
            static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
        choose(editor, -2);
        current = f.child<QComboBox>(editor, "cbxPlan")->currentText();
        // OK after the failure must store nothing of the attempted exchange; the checks below find
        // the defect, its marker and its text on A.
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.last().icon, QMessageBox::Critical);
    // The text given to the trigger reaches the user, so the box reports the database's own
    // reason.
    QVERIFY2(shown.last().text.contains("blocked"), qPrintable(shown.last().text));
    QCOMPARE(shown.last().overWindow, QString("RVLDefectEditor"));
    QVERIFY(!cursorShownAtBox);
    QCOMPARE(current, QString("A"));
    QCOMPARE(f.stored(defect, "plan_info_id").toInt(), planA);
    QCOMPARE(f.count("SELECT COUNT(*) FROM plan_info"), 2);
    // Two pictures, A and B: that of neu.png did not stay behind without an entry.
    QCOMPARE(f.count("SELECT COUNT(*) FROM plan"), 2);
    QCOMPARE(markers(planA), 1);
    QCOMPARE(markerTexts(planA), 1);
}

void TestDefectPlans::refusedOkStoresWholeChangeNext_data()
{
    // The defect is written first; a full disk refusing the removal of its
    // marker or text undoes the defect's write too.
    QTest::addColumn<QString>("table");
    QTest::newRow("marker removal refused") << "marker";
    QTest::newRow("text removal refused") << "marker_text";
}

// After a refused OK the editor has to stay open with the whole change still pending, so that a
// second OK stores defect, marker and text together.
void TestDefectPlans::refusedOkStoresWholeChangeNext()
{
    QFETCH(QString, table);
    QStringList fileBefore;
    QStringList fileAfterRefusal;
    bool openAfterRefusal = false;
    f.edit(defect, [&](RVLDefectEditor* editor) {
        // Taken before the choice, so equality later shows that neither the choice nor the refused
        // OK left a trace in the database.
        fileBefore = RVLTest::databaseDump(RVLProject::database());
        choose(editor, -3);
        QVERIFY(RVLTest::refuseWritesUndoingAll(table, "DELETE"));
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
        // Read before the second OK, which succeeds and closes the editor.
        openAfterRefusal = editor->isVisible();
        QVERIFY(RVLTest::allowWrites(table, "DELETE"));
        // The dump has to come before the second click; afterwards the database holds the change.
        fileAfterRefusal = RVLTest::databaseDump(RVLProject::database());
        QTest::mouseClick(f.okButton(editor), Qt::LeftButton);
    });
    QVERIFY(openAfterRefusal);
    // toldOnce() returns an empty string if the refusal was reported once over that window,
    // otherwise a text that serves as the failure message.
    const QString told = RVLModalAnswerer::instance()->toldOnce("RVLDefectEditor", RVLTest::RefusedText);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QCOMPARE(fileAfterRefusal, fileBefore);
    QCOMPARE(f.stored(defect, "plan_info_id").toInt(), -1);
    QCOMPARE(f.stored(defect, "plan_id").toInt(), -1);
    QCOMPARE(markers(planA), 0);
    QCOMPARE(markerTexts(planA), 0);
    QVERIFY(modifiedProject);
}

// --- "Planverwaltung" -----------------------------------------------------------

void TestDefectPlans::planList_data()
{
    // What is done in the plan list. The words are matched by their beginning too: "assign B"
    // covers both assigning rows with a question, "removed" the one that first takes A away.
    QTest::addColumn<QString>("inList");
    QTest::addColumn<bool>("cancelEditor");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<bool>("markersKept");
    QTest::addColumn<int>("markersOnB");
    QTest::addColumn<bool>("modified");
    // The plan pictures the plan editor was opened on, one per run.
    QTest::addColumn<QList<QSize>>("planEditor");

    const QSize b(300, 500);
    QTest::newRow("closed without a change") << "nothing" << false << "A" << true << 0 << false << QList<QSize>();
    // Deleting the defect's plan leaves the defect without one and takes its marker and text
    // along. This is stored by the list, before OK in the editor.
    QTest::newRow("A deleted") << "delete A" << false << "none" << false << 0 << true << QList<QSize>();
    QTest::newRow("B assigned, plan editor and editor cancelled")
        << "assign B" << true << "B" << false << 0 << true << QList<QSize>({b});
    // The marker button still asks for a new marker, although B has one.
    QTest::newRow("B assigned, plan editor confirmed, then the marker button's")
        << "assign B, marker button" << false << "B" << false << 2 << true << QList<QSize>({b, b});
    // The removal from A was only pending when the list assigned B: the
    // kept assignment takes the marker and text off A all the same.
    QTest::newRow("assignment removed, B assigned, plan editor and editor cancelled")
        << "removed, assign B" << true << "B" << false << 0 << true << QList<QSize>({b});
}

void TestDefectPlans::planList()
{
    QFETCH(QString, inList);
    QFETCH(bool, cancelEditor);
    QFETCH(QString, plan);
    QFETCH(bool, markersKept);
    QFETCH(int, markersOnB);
    QFETCH(bool, modified);
    QFETCH(QList<QSize>, planEditor);

    QStringList entries;
    QString current;
    bool markerButton = false;
    // Kept apart from the final value of modifiedProject, because storing the priority typed later
    // may set that flag by itself.
    bool modifiedAfterList = false;
    f.edit(defect, [&](RVLDefectEditor* editor) {
        // inList and this are captured by value, as the lambda runs only once the button below has
        // opened the list.
        RVLModalAnswerer::instance()->answer([this, inList](QWidget* widget) {
            auto* list = qobject_cast<RVLPlanInfoDialog*>(widget);
            if (!list) {
                QTest::qFail("The modal widget is not the plan list", __FILE__, __LINE__);
                static_cast<QDialog*>(widget)->reject();
                return;
            }
            // The list's own questions come from its buttons, so the clicks
            // run after this answer has returned.
            QTimer::singleShot(0, list, [this, list, inList] {
                auto* table = list->findChild<RVLTableView*>("tvPlanInfo");
                // "nothing" also selects B: a selection alone must not change the defect.
                const int row = f.project()->modelPlanInfo()->rowById(inList == "delete A" ? planA : planB);
                table->selectionModel()->select(table->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                if (inList == "delete A") {
                    // Deleting brings up two boxes, and both are confirmed.
                    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
                    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
                    QTest::mouseClick(list->findChild<QPushButton*>("pbRemovePlans"), Qt::LeftButton);
                } else if (inList == "removed, assign B") {
                    // No question: the defect has no plan in the list's eyes.
                    answerPlanEditor(false);
                    QTest::mouseClick(list->findChild<QPushButton*>("pbAssignPlanToDefect"), Qt::LeftButton);
                } else if (inList.startsWith("assign B")) {
                    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
                    // Only the row that goes on to the marker button confirms here, so its B
                    // already has one marker and text when the button is clicked.
                    answerPlanEditor(inList == "assign B, marker button");
                    QTest::mouseClick(list->findChild<QPushButton*>("pbAssignPlanToDefect"), Qt::LeftButton);
                }
                // An assignment may already have closed the list. If it is still open it has to be
                // closed here, since the click on pbPlanDialog returns only when the modal list
                // has ended.
                if (list->isVisible())
                    QTest::mouseClick(list->findChild<QPushButton*>("pbClose"), Qt::LeftButton);
            });
        });
        // Leaves the removal from A pending in the models while the list opens over the editor.
        if (inList.startsWith("removed"))
            choose(editor, -3);
        QTest::mouseClick(f.child<QPushButton>(editor, "pbPlanDialog"), Qt::LeftButton);
        modifiedAfterList = modifiedProject;
        QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
        if (inList == "assign B, marker button") {
            // Queued only after the check for leftover answers, which would otherwise count it.
            answerPlanEditor(true);
            QTest::mouseClick(f.child<QPushButton>(editor, "pbPlanEditor"), Qt::LeftButton);
        }

        QComboBox* plans = f.child<QComboBox>(editor, "cbxPlan");
        for (int i = 0; i < plans->count(); ++i)
            entries << plans->itemText(i);
        current = plans->currentIndex() < 0 ? QString("none") : plans->currentText();
        markerButton = f.child<QPushButton>(editor, "pbPlanEditor")->isEnabled();
        // A field typed after the list must still reach the row.
        auto* priority = f.child<QLineEdit>(editor, "lePriority");
        priority->setFocus();
        QTest::keyClicks(priority, "P2");
        QTest::mouseClick(cancelEditor ? f.cancelButton(editor) : f.okButton(editor), Qt::LeftButton);
    });

    // Box and button must follow what happened in the list while the editor was open, before OK or
    // Cancel.
    QCOMPARE(current, plan);
    QCOMPARE(markerButton, plan != "none");
    if (plan == "none")
        QCOMPARE(entries, QStringList({"Neu...", "", "B"}));
    else
        QCOMPARE(entries, QStringList({"Planzuordnung aufheben", "Neu...", "", "A", "B"}));

    // Deleting A leaves no valid id to compare with, so "none" maps to the stored -1.
    const int planInfoId = plan == "A" ? planA : plan == "B" ? planB : -1;
    QCOMPARE(f.stored(defect, "plan_info_id").toInt(), planInfoId);
    QCOMPARE(f.stored(defect, "plan_id").toInt(), planInfoId > 0 ? planIdOf(planInfoId) : -1);
    if (!cancelEditor)
        QCOMPARE(f.stored(defect, "priority").toString(), QString("P2"));
    QCOMPARE(modifiedAfterList, modified);
    QCOMPARE(markers(planA), markersKept ? 1 : 0);
    QCOMPARE(markerTexts(planA), markersKept ? 1 : 0);
    // Markers and texts share one number because a confirmed plan editor places one of each: two
    // confirmed runs give 2, a cancelled one gives 0.
    QCOMPARE(markers(planB), markersOnB);
    QCOMPARE(markerTexts(planB), markersOnB);
    QCOMPARE(planEditorPictures, planEditor);
}

// "Planzuordnung aufheben" leaves the defect's marker and text removed
// only in the models until OK or Cancel. A new version of the plan loaded
// meanwhile from "Planverwaltung" moves the plan's markers in the file and
// leaves that removal pending, stored or refused alike; the plan editor it
// may open stores and takes back only its own rows. OK then stores the
// defect without plan, marker and text; Cancel keeps all three, moved with
// the plan. A second defect on the plan moves only when the version is
// stored.
void TestDefectPlans::newVersionWhileRemovalPending_data()
{
    // Table and statement to refuse, separated by a space, or empty if the version is to be
    // stored.
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("planEditor");
    QTest::addColumn<bool>("ok");

    QTest::newRow("stored, Cancel") << "" << "" << false;
    QTest::newRow("stored, OK") << "" << "" << true;
    QTest::newRow("stored, the list's plan editor confirmed, Cancel") << "" << "Ok" << false;
    QTest::newRow("stored, the list's plan editor cancelled, OK") << "" << "Cancel" << true;
    // As a full disk refuses a write: the whole transaction undone.
    QTest::newRow("refused at the plan entry, OK") << "plan_info UPDATE" << "" << true;
    QTest::newRow("refused at the markers' new places, OK") << "marker UPDATE" << "" << true;
    QTest::newRow("refused at the texts' new places, Cancel") << "marker_text UPDATE" << "" << false;
}

void TestDefectPlans::newVersionWhileRemovalPending()
{
    QFETCH(QString, refusal);
    QFETCH(QString, planEditor);
    QFETCH(bool, ok);

    RVLProject* project = f.project();
    // This defect shares plan A and has a marker but no text. Its marker shows whether the version
    // moved, and the missing text shows whether the plan editor was confirmed.
    const int other = f.addDefect({{"description", "Fleck"}, {"status_id", 1}, {"plan_info_id", planA},
                                   {"plan_id", planIdOf(planA)}});
    const int otherRow = project->appendMarker(1, 100, 100, 0.045, 0, "#ff0000", "#000000", 9, 0, 0, planA, other);
    const int otherMarker = project->modelMarker()->data(otherRow, "id", Qt::EditRole).toInt();
    QVERIFY(project->modelMarker()->submitAll(true));
    // Exactly half of A's 400 x 300, so all places and scales on the plan are expected to halve.
    const QString picture = writePicture("neu.png", QSize(200, 150));
    // Yields one string per row such as "180|120|0.045|" followed by the plan id, or an empty list
    // if the row is gone, so places and existence are compared in one step.
    const auto item = [](const char* table, int id) {
        return RVLTest::queryRows(
            QString("SELECT pos_x, pos_y, scale_factor, plan_info_id FROM %1 WHERE id = %2").arg(table).arg(id));
    };
    const QStringList before = item("marker", markerId) + item("marker_text", markerTextId)
                               + item("marker", otherMarker);
    RVLModalAnswerer::instance()->clearShown();

    f.edit(defect, [&](RVLDefectEditor* editor) {
        choose(editor, -3);
        RVLModalAnswerer::instance()->answer([&](QWidget* widget) {
            auto* list = qobject_cast<RVLPlanInfoDialog*>(widget);
            if (!list) {
                QTest::qFail("The modal widget is not the plan list", __FILE__, __LINE__);
                static_cast<QDialog*>(widget)->reject();
                return;
            }
            // The locals of the test are captured by reference, as they outlive the list. The
            // pointer list is copied, because it belongs to the answer's lambda, which has
            // returned when the timer fires.
            QTimer::singleShot(0, list, [&, list] {
                auto* table = list->findChild<RVLTableView*>("tvPlanInfo");
                const int row = project->modelPlanInfo()->rowById(planA);
                table->selectionModel()->select(table->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                if (!refusal.isEmpty())
                    QVERIFY(RVLTest::refuseWritesUndoingAll(refusal.section(' ', 0, 0), refusal.section(' ', 1)));
                RVLModalAnswerer::instance()->chooseFiles({picture});
                if (!refusal.isEmpty()) {
                    // A refused version brings one error box and no question about the plan
                    // editor.
                    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
                } else if (planEditor.isEmpty()) {
                    // Abort declines the plan editor only; the version itself stays stored, as the
                    // width of 200 checked below shows.
                    RVLModalAnswerer::instance()->answer(QMessageBox::Abort);
                } else {
                    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
                    answerPlanEditor(planEditor == "Ok");
                }
                QTest::mouseClick(list->findChild<QPushButton*>("pbNewPlanVersion"), Qt::LeftButton);
                // Lifted before the editor's OK or Cancel, which have to be able to write.
                if (!refusal.isEmpty())
                    QVERIFY(RVLTest::allowWrites(refusal.section(' ', 0, 0), refusal.section(' ', 1)));
                QTest::mouseClick(list->findChild<QPushButton*>("pbClose"), Qt::LeftButton);
            });
        });
        QTest::mouseClick(f.child<QPushButton>(editor, "pbPlanDialog"), Qt::LeftButton);
        QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
        QTest::mouseClick(ok ? f.okButton(editor) : f.cancelButton(editor), Qt::LeftButton);
    });

    if (refusal.isEmpty()) {
        for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
            QVERIFY2(box.icon != QMessageBox::Critical, qPrintable(box.text));
        // The plan keeps its id and gets the new picture's width, 200; after a refusal the old 400
        // is still there.
        QCOMPARE(f.count(QString("SELECT plan_width FROM plan WHERE id = %1").arg(planIdOf(planA))), 200);
    } else {
        const QString told = RVLModalAnswerer::instance()->toldOnce("RVLPlanInfoDialog", RVLTest::RefusedText);
        QVERIFY2(told.isEmpty(), qPrintable(told));
        QCOMPARE(f.count(QString("SELECT plan_width FROM plan WHERE id = %1").arg(planIdOf(planA))), 400);
    }
    // A version stored halves every place and scale on the plan.
    const QStringList moved{"90|60|0.0225|" + QString::number(planA), "90|75|0.25|" + QString::number(planA),
                            "50|50|0.0225|" + QString::number(planA)};
    const QStringList expected = refusal.isEmpty() ? moved : before;
    // The third entry is the other defect's marker, which follows the version whether the editor
    // ends with OK or Cancel.
    QCOMPARE(item("marker", otherMarker), expected.mid(2));
    if (ok) {
        QCOMPARE(f.stored(defect, "plan_info_id").toInt(), -1);
        QCOMPARE(f.stored(defect, "plan_id").toInt(), -1);
        QCOMPARE(item("marker", markerId) + item("marker_text", markerTextId), QStringList());
    } else {
        QCOMPARE(f.stored(defect, "plan_info_id").toInt(), planA);
        QCOMPARE(f.stored(defect, "plan_id").toInt(), planIdOf(planA));
        // Cancel takes back the removal but not the version: marker and text return at their moved
        // places, or at the old ones if the version was refused.
        QCOMPARE(item("marker", markerId) + item("marker_text", markerTextId), expected.mid(0, 2));
    }
    // Nothing of it is left pending for a later submit to store.
    QVERIFY(!project->modelMarker()->isDirty());
    QVERIFY(!project->modelMarkerText()->isDirty());
    // OK removes only the edited defect's marker; the other defect keeps its own.
    QCOMPARE(f.count("SELECT COUNT(*) FROM marker"), ok ? 1 : 2);
    // The plan editor gave the other defect the text it lacked.
    QCOMPARE(f.count("SELECT COUNT(*) FROM marker_text"), (ok ? 0 : 1) + (planEditor == "Ok" ? 1 : 0));
}

// Cancel stores the kept assignment with the removal of the marker and text
// from the old plan as one unit. A full disk refusing the removal undoes
// the defect's write too: one box, and the lists show the file, where the
// defect still lies on its old plan with its marker and text.
void TestDefectPlans::cancelKeepingAssignmentRefused()
{
    // The ids the plan editor's new marker and text took stay taken.
    const auto file = [] {
        QStringList rows = RVLTest::databaseDump(RVLProject::database());
        // Rows of id_generator are left out of the dump: their counters move on although the rows
        // that took the ids are gone.
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [](const QString& row) { return row.startsWith("id_generator"); }),
                   rows.end());
        return rows;
    };
    const QStringList before = file();
    f.edit(defect, [&](RVLDefectEditor* editor) {
        // The marker and text are marked as removed from A first, so the list finds no assigned
        // plan and assigns B without a question.
        choose(editor, -3);
        RVLModalAnswerer::instance()->answer([this](QWidget* widget) {
            auto* list = qobject_cast<RVLPlanInfoDialog*>(widget);
            if (!list) {
                QTest::qFail("The modal widget is not the plan list", __FILE__, __LINE__);
                static_cast<QDialog*>(widget)->reject();
                return;
            }
            QTimer::singleShot(0, list, [this, list] {
                auto* table = list->findChild<RVLTableView*>("tvPlanInfo");
                table->selectionModel()->select(table->model()->index(f.project()->modelPlanInfo()->rowById(planB), 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                // The cancelled plan editor leaves the assignment to B standing. No click on
                // pbClose follows, so the list has to close through the assignment itself.
                answerPlanEditor(false);
                QTest::mouseClick(list->findChild<QPushButton*>("pbAssignPlanToDefect"), Qt::LeftButton);
            });
        });
        QTest::mouseClick(f.child<QPushButton>(editor, "pbPlanDialog"), Qt::LeftButton);
        // Set up only after the list has closed, so that the refusal meets the editor's Cancel and
        // not the assignment.
        QVERIFY(RVLTest::refuseWritesUndoingAll("marker_text", "DELETE"));
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QTest::mouseClick(f.cancelButton(editor), Qt::LeftButton);
    });
    QVERIFY(RVLTest::allowWrites("marker_text", "DELETE"));
    const QString told = RVLModalAnswerer::instance()->toldOnce("RVLDefectEditor", RVLTest::RefusedText);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    // The dump equals the one from before the editor opened, so neither the assignment to B nor
    // the removal of the marker reached the database.
    QCOMPARE(file(), before);
    // Read from the model, not the database: it has to show A again, although B was assigned in it
    // before the refusal.
    QCOMPARE(f.defects()->dataById(defect, "plan_info_id", Qt::EditRole).toInt(), planA);
    // A change left pending in one of these models would be written by the next submit, long after
    // the user was told of the refusal.
    for (RVLSqlTableModel* model : {f.defects(), f.project()->modelMarker(), f.project()->modelMarkerText()})
        QVERIFY(!model->isDirty());
    // The removed rows must be back in the models too; rowById() gives a row number of 0 or more
    // only for an id it finds.
    QCOMPARE(f.project()->modelMarker()->rowById(markerId) >= 0, true);
    QCOMPARE(f.project()->modelMarkerText()->rowById(markerTextId) >= 0, true);
}

// A class with Q_OBJECT defined in a .cpp file needs its .moc file included at the end, after the
// class is complete.
RVL_TEST_MAIN(TestDefectPlans)
#include "tst_defectplans.moc"
