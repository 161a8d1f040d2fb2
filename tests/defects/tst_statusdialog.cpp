/*
 * Checks the status list against three places where its effects show: the database file, the table
 * model shared with the main window, and the stored settings. A typical test prepares rows through
 * the project's models, opens the dialog with run(), lets a script act on it, and compares the
 * outcome once the dialog has closed. Answers to message boxes are queued before the click that
 * raises them, because the click does not return until the box is gone. Scripts pass findings out
 * through captured variables, since a failing QVERIFY inside a lambda leaves just that lambda. The
 * global modifiedProject, which says whether the project counts as changed, is reset after setup
 * writes where a test depends on it.
 */
#include "DefectEditorFixture.h"
#include "RVLProjectFixture.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "defects/RVLStatusDialog.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLTableView.h"

#include <QAction>
#include <QColorDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

// The status dialog, opened by the main window's action and driven with
// clicks and keys; rows are read back from the database.
class TestStatusDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row, not just around each test function,
    // so a row does not build on the dialog or rows left by the one before.
    void init();
    void cleanup();

    void restoreDefaults_data();
    void restoreDefaults();
    void restoreDefaultsRefused();
    void removeUserStatuses();
    void removeUserStatusesRefused_data();
    void removeUserStatusesRefused();
    void removeWithoutUserStatuses();
    void renameStoredOnClosing_data();
    void renameStoredOnClosing();
    void refusedRenameOnClosing_data();
    void refusedRenameOnClosing();
    void colour_data();
    void colour();
    void addWhileSortedByName();
    void refusedAddChangesNothing_data();
    void refusedAddChangesNothing();
    void sortingKeepsSelection();
    void columnWidthsOnlyByCloseButton();
    void namesAndKindsShownWhole_data();
    void namesAndKindsShownWhole();
    void lastColumnDraggedNarrowerComesBack();
    void helpTexts();
    void screenshot();

private:
    // Runs the dialog through the main window's action; the script ends it.
    void run(const std::function<void(RVLStatusDialog*, RVLTableView*)>& script);
    int addUserStatus(const QString& name);
    static QVariant stored(int id, const QString& column);
    static void clickCell(RVLTableView* view, int row, const QString& column, bool doubleClick = false);
    // Both models are looked up through the window on each call rather than kept in a member,
    // because init() opens the fixture anew for the next row.
    RVLSqlTableModel* statuses() const { return f.window->project()->modelStatus(); }
    RVLSqlTableModel* defects() const { return f.window->project()->modelDefect(); }

    DefectEditorFixture f;
};

void TestStatusDialog::init()
{
    f.open();
}

void TestStatusDialog::cleanup()
{
    f.close();
}

// The handler has to be registered before the action is triggered, since trigger() comes back only
// when the dialog has ended. This is also why scripts may capture the caller's locals by
// reference.
void TestStatusDialog::run(const std::function<void(RVLStatusDialog*, RVLTableView*)>& script)
{
    RVLModalAnswerer::instance()->answer([script](QWidget* widget) {
        auto* dialog = qobject_cast<RVLStatusDialog*>(widget);
        // The handler just schedules the script, so the script runs from the dialog's own event
        // loop, after the handler has returned. With the widget as context object, the call is
        // dropped if the widget is destroyed first.
        QTimer::singleShot(0, widget, [dialog, script] {
            QVERIFY(dialog);
            // Key clicks and cell editors depend on focus, so the dialog is made the active window
            // and given a moment to process that before the script starts.
            QApplication::setActiveWindow(dialog);
            QTest::qWait(20);
            script(dialog, dialog->findChild<RVLTableView*>("tvStatus"));
            // Ends the dialog if the script did not, also when a check in the script failed and
            // returned early; otherwise trigger() would never return. A test about closing must
            // therefore note the visibility inside its script, before this click.
            if (dialog->isVisible())
                dialog->findChild<QPushButton*>("pbClose")->click();
        });
    });
    f.window->findChild<QAction*>("actionEditStatusTable")->trigger();
}

// Returns the id of the stored status, or -1 if the file refuses the row. The id is read before
// the submit, so the result does not depend on the row number still being right afterwards.
int TestStatusDialog::addUserStatus(const QString& name)
{
    const int row = f.window->project()->appendStatus(name, "#859FAF", 2, 1);
    const int id = statuses()->data(row, "id", Qt::EditRole).toInt();
    return statuses()->submitAll(true) ? id : -1;
}

// Reads past the model, straight from the file, so changes still pending in the model do not show.
// An invalid QVariant means that no such row exists or that the query failed; tests use it to
// prove a removal, so the column name must be a real one.
QVariant TestStatusDialog::stored(int id, const QString& column)
{
    QSqlQuery query(RVLProject::database());
    // A column name cannot be bound as a value, so it goes into the statement as text; pass
    // literal column names, not input.
    query.prepare(QString("SELECT %1 FROM status WHERE id = :id").arg(column));
    query.bindValue(":id", id);
    if (!query.exec() || !query.next())
        return QVariant();
    return query.value(0);
}

void TestStatusDialog::clickCell(RVLTableView* view, int row, const QString& column, bool doubleClick)
{
    const QModelIndex index = view->model()->index(row, qobject_cast<RVLSqlTableModel*>(view->model())->fieldIndex(column));
    // visualRect() gives viewport coordinates, so a row scrolled out of sight has to be brought in
    // first or the click would land outside the viewport.
    view->scrollTo(index);
    const QPoint centre = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    if (doubleClick)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

void TestStatusDialog::restoreDefaults_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Ok") << int(QMessageBox::Ok);
    QTest::newRow("Abort") << int(QMessageBox::Abort);
}

void TestStatusDialog::restoreDefaults()
{
    QFETCH(int, answer);
    // The Abort row goes through the same setup and must find each of these changes still in
    // place.
    const bool restored = answer == QMessageBox::Ok;
    for (int id : {7, 3}) {
        // The row is looked up by id on each pass, because removing status 7 and submitting may
        // change the row numbers before status 3 is removed.
        statuses()->removeRows(statuses()->rowById(id), 1, QModelIndex());
        QVERIFY(statuses()->submitAll(true));
    }
    // Status 2 by default: type 1, no reduction, "#cb2821".
    statuses()->setDataById(2, "status", "Umbenannt");
    statuses()->setDataById(2, "color", "#123456");
    // Type and reduction are moved off their defaults as well, so that the checks below can tell a
    // value left alone from one that was restored.
    statuses()->setDataById(2, "type", 2);
    statuses()->setDataById(2, "reduction_option", 1);
    QVERIFY(statuses()->submitAll(true));
    const int user = addUserStatus("Eigener");
    run([&](RVLStatusDialog* dialog, RVLTableView*) {
        // run() has used up its own answer by now, so this one goes to the question that the
        // button asks.
        RVLModalAnswerer::instance()->answer(QMessageBox::StandardButton(answer));
        QTest::mouseClick(dialog->findChild<QPushButton*>("pbDefaultStatus"), Qt::LeftButton);
    });
    QCOMPARE(stored(2, "status").toString(), restored ? QString("Offen, in Arbeit") : QString("Umbenannt"));
    QCOMPARE(stored(2, "color").toString(), restored ? QString("#cb2821") : QString("#123456"));
    // Only the name and the colour go back.
    QCOMPARE(stored(2, "type").toInt(), 2);
    QCOMPARE(stored(2, "reduction_option").toInt(), 1);
    QCOMPARE(stored(user, "status").toString(), QString("Eigener"));
    // The flag is not reset after the setup, so the Abort row also needs the direct model writes
    // above to leave it false.
    QCOMPARE(modifiedProject, restored);
    if (!restored) {
        // After Abort the two removed statuses stay away, and the checks on restored rows below
        // would have nothing to read.
        QVERIFY(!stored(3, "id").isValid());
        QVERIFY(!stored(7, "id").isValid());
        return;
    }
    QCOMPARE(stored(3, "type").toInt(), 1);
    QCOMPARE(stored(7, "type").toInt(), 1);
    QCOMPARE(stored(3, "color").toString(), QString("#ac323b"));
    QCOMPARE(stored(7, "color").toString(), QString("#0f8558"));
    QCOMPARE(stored(3, "reduction_option").toInt(), 0);
    QCOMPARE(stored(7, "reduction_option").toInt(), 1);
    QCOMPARE(stored(3, "status").toString(), QString("Offen, unzureichend beseitigt"));
    QSqlQuery last(RVLProject::database());
    // Statuses that were missing come back at the end of the order: the two highest positions
    // belong to 3 and 7. The ids are sorted before comparing, so either may be the last.
    QVERIFY(last.exec("SELECT id FROM status ORDER BY pos DESC LIMIT 2"));
    QList<int> lastIds;
    while (last.next())
        lastIds << last.value(0).toInt();
    std::sort(lastIds.begin(), lastIds.end());
    QCOMPARE(lastIds, QList<int>({3, 7}));
}

void TestStatusDialog::restoreDefaultsRefused()
{
    // The file refuses the change: it is taken back and told, and the
    // project is as unchanged as it was.
    statuses()->setDataById(2, "status", "Umbenannt");
    // The rename has to reach the file before the trigger exists, since the trigger aborts an
    // UPDATE of the status table.
    QVERIFY(statuses()->submitAll(true));
    modifiedProject = false;
    QVERIFY(QSqlQuery(RVLProject::database())
                .exec("CREATE TRIGGER block_test BEFORE UPDATE ON status BEGIN SELECT RAISE(ABORT, 'blocked'); END"));
    RVLModalAnswerer::instance()->clearShown();
    run([&](RVLStatusDialog* dialog, RVLTableView*) {
        // Two answers: the first confirms the question, the second dismisses the error message. If
        // the error were not shown, one would stay pending and the count below would fail.
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QTest::mouseClick(dialog->findChild<QPushButton*>("pbDefaultStatus"), Qt::LeftButton);
        // Dropped while the dialog is still open, so that closing it works on a file that accepts
        // writes again.
        QVERIFY(QSqlQuery(RVLProject::database()).exec("DROP TRIGGER block_test"));
    });
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(RVLModalAnswerer::instance()->shown().last().icon, QMessageBox::Critical);
    QCOMPARE(stored(2, "status").toString(), QString("Umbenannt"));
    QVERIFY(!modifiedProject);
}

// Removing the user statuses must also release the defects that use them. Of three defects with
// the statuses Eins, Zwei and 4, the first two end at status_id 0 and the third keeps 4.
void TestStatusDialog::removeUserStatuses()
{
    const int first = addUserStatus("Eins");
    const int second = addUserStatus("Zwei");
    QList<int> defectIds;
    for (int status : {first, second, 4}) {
        const int row = f.window->project()->appendDefect();
        defectIds << defects()->data(row, "id", Qt::EditRole).toInt();
        // The defects stay pending in the model and are written together by the one submit after
        // the loop.
        defects()->setData(row, "status_id", status);
    }
    QVERIFY(defects()->submitAll(true));
    // The setup is not what is being tested: from here on the flag can become true only through
    // the removal.
    modifiedProject = false;
    run([&](RVLStatusDialog* dialog, RVLTableView*) {
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QTest::mouseClick(dialog->findChild<QPushButton*>("pbRemoveUserStatus"), Qt::LeftButton);
    });
    QVERIFY(!stored(first, "id").isValid());
    QVERIFY(!stored(second, "id").isValid());
    QSqlQuery query(RVLProject::database());
    QList<int> statusIds;
    for (int id : defectIds) {
        query.prepare("SELECT status_id FROM defect WHERE id = :id");
        query.bindValue(":id", id);
        QVERIFY(query.exec() && query.next());
        statusIds << query.value(0).toInt();
    }
    QCOMPARE(statusIds, QList<int>({0, 0, 4}));
    QVERIFY(modifiedProject);
}

void TestStatusDialog::removeUserStatusesRefused_data()
{
    // Refused as a full disk refuses a write: the statuses' removal, written
    // first, is undone with the refused write of the defects.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("what");
    QTest::newRow("defects refused") << "defect" << "UPDATE";
    QTest::newRow("statuses refused") << "status" << "DELETE";
}

// Removal touches two tables, and a refusal in either must leave the file as it was. After that
// the same removal is tried again with writes allowed, to show that the failed attempt left
// nothing behind that blocks it.
void TestStatusDialog::removeUserStatusesRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, what);
    const int status = addUserStatus("Eins");
    const int row = f.window->project()->appendDefect();
    const int defect = defects()->data(row, "id", Qt::EditRole).toInt();
    defects()->setData(row, "status_id", status);
    QVERIFY(defects()->submitAll(true));
    modifiedProject = false;
    // Taken before the refusal is set up and compared after it is lifted, so both dumps describe
    // the file under the same conditions.
    const QStringList fileBefore = RVLTest::databaseDump(RVLProject::database());
    QVERIFY(RVLTest::refuseWritesUndoingAll(table, what));
    RVLModalAnswerer::instance()->clearShown();
    int rowsAfterRefusal = 0;
    run([&](RVLStatusDialog* dialog, RVLTableView* view) {
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QTest::mouseClick(dialog->findChild<QPushButton*>("pbRemoveUserStatus"), Qt::LeftButton);
        // Read inside the script, right after the refusal: the open list itself must show the
        // status again, not just the file.
        rowsAfterRefusal = view->model()->rowCount();
    });
    // toldOnce() returns an empty text when the message appeared as expected, and otherwise a text
    // that QVERIFY2 prints as the reason.
    const QString told = RVLModalAnswerer::instance()->toldOnce("RVLStatusDialog", RVLTest::RefusedText);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QVERIFY(RVLTest::allowWrites(table, what));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), fileBefore);
    // The 8 statuses of a fresh project plus Eins: the row whose removal was refused is back in
    // the list.
    QCOMPARE(rowsAfterRefusal, 9);
    QVERIFY(!modifiedProject);

    run([&](RVLStatusDialog* dialog, RVLTableView*) {
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QTest::mouseClick(dialog->findChild<QPushButton*>("pbRemoveUserStatus"), Qt::LeftButton);
    });
    QVERIFY(!stored(status, "id").isValid());
    QSqlQuery query(RVLProject::database());
    QVERIFY(query.exec(QString("SELECT status_id FROM defect WHERE id = %1").arg(defect)) && query.next());
    QCOMPARE(query.value(0).toInt(), 0);
    QVERIFY(modifiedProject);
}

// With nothing to remove, the button must neither drop a row nor mark the project as changed. The
// one queued Ok closes the box that the click brings up.
void TestStatusDialog::removeWithoutUserStatuses()
{
    int currentRow = -1;
    int rowsBefore = 0;
    int rowsAfter = 0;
    run([&](RVLStatusDialog* dialog, RVLTableView* view) {
        rowsBefore = view->model()->rowCount();
        // Row 5 is made current so that ending at row 0 is a real move and not the starting state.
        view->setCurrentIndex(view->model()->index(5, 1));
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QTest::mouseClick(dialog->findChild<QPushButton*>("pbRemoveUserStatus"), Qt::LeftButton);
        rowsAfter = view->model()->rowCount();
        currentRow = view->currentIndex().row();
    });
    QCOMPARE(rowsBefore, 8);
    QCOMPARE(rowsAfter, 8);
    QCOMPARE(currentRow, 0);
    QVERIFY(!modifiedProject);
}

void TestStatusDialog::renameStoredOnClosing_data()
{
    QTest::addColumn<QString>("way");
    // The cell is left open while another program has the focus, and the
    // list is closed from outside.
    QTest::addColumn<bool>("elsewhere");
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("window close button") << "close" << false;
    QTest::newRow("Schließen") << "pbClose" << false;
    QTest::newRow("window close button, cell open in the background") << "close" << true;
    QTest::newRow("Schließen, cell open in the background") << "pbCloseByKey" << true;
}

// Five ways of closing must store a name typed into a cell. In three the cell is confirmed with
// Return first; in the two background cases it is still open when the dialog closes, so closing
// itself has to commit the text.
void TestStatusDialog::renameStoredOnClosing()
{
    QFETCH(QString, way);
    QFETCH(bool, elsewhere);
    bool closed = false;
    run([&](RVLStatusDialog* dialog, RVLTableView* view) {
        // Row 1 holds status 2 when the list opens, which is why the name is read back from id 2
        // at the end.
        clickCell(view, 1, "status", true);
        QVERIFY(RVLTest::editorOpen(view));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor);
        // Selects the old name so that the typed text replaces it instead of being added to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "In Pruefung");
        if (elsewhere) {
            // Taking the active window away stands for another program getting the focus. The
            // editor must survive this, or the case would no longer test an open cell.
            QApplication::setActiveWindow(nullptr);
            QTest::qWait(20);
            QVERIFY(RVLTest::editorOpen(view));
        } else {
            // Return confirms the cell and nothing else: the list stays.
            QTest::keyClick(editor, Qt::Key_Return);
            QVERIFY(!RVLTest::editorOpen(view));
            QTest::qWait(20);
            QVERIFY(dialog->isVisible());
        }
        if (way == "escape")
            QTest::keyClick(view, Qt::Key_Escape);
        else if (way == "pbClose")
            QTest::mouseClick(dialog->findChild<QPushButton*>("pbClose"), Qt::LeftButton);
        else if (way == "pbCloseByKey")
            dialog->findChild<QPushButton*>("pbClose")->click();
        else
            dialog->close();
        // Noted before the script returns, because run() closes a dialog that is still visible and
        // would hide a way of closing that does not work.
        closed = !dialog->isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(stored(2, "status").toString(), QString("In Pruefung"));
    // A name that reached the file but stayed pending in the model would still count as an unsaved
    // change for the other windows sharing the model.
    QVERIFY(!statuses()->isDirty());
    QVERIFY(modifiedProject);
    QVERIFY(QSettings().contains("StatusDialog/Geometry"));
}

// A name the file refuses as the list closes is told once, over the list;
// the list closes, and the main window and the defect editor see the name
// the file holds, nothing pending.
void TestStatusDialog::refusedRenameOnClosing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Schließen") << "pbClose";
}

void TestStatusDialog::refusedRenameOnClosing()
{
    QFETCH(QString, way);
    // Read before the file is filled, as the value that both the file and the model must show at
    // the end.
    const QString before = stored(2, "status").toString();
    QVERIFY(RVLTest::fillDatabase());
    RVLModalAnswerer::instance()->clearShown();
    bool closed = false;
    run([&](RVLStatusDialog* dialog, RVLTableView* view) {
        // Longer than a page of the file: it needs a new one.
        QVERIFY(statuses()->setDataById(2, "status", QString("In Pruefung ").repeated(600)));
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        if (way == "escape")
            QTest::keyClick(view, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QPushButton*>("pbClose"), Qt::LeftButton);
        // The refusal must not keep the list open; checked here because run() would otherwise
        // close it.
        closed = !dialog->isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    const QString told = RVLModalAnswerer::instance()->toldOnce("RVLStatusDialog", "database or disk is full");
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QCOMPARE(stored(2, "status").toString(), before);
    // The file alone is not enough: the model must have dropped the refused text too, or other
    // windows would go on showing it.
    QCOMPARE(statuses()->dataById(2, "status", Qt::EditRole).toString(), before);
    QVERIFY(!statuses()->isDirty());
}

// Colours are compared as colours, not as text. Choosing #CB2821 over #cb2821 changes nothing, and
// a stored #859FAF keeps its capitals when the same colour is chosen. A different colour is stored
// in lower case: #1A2B3C becomes #1a2b3c.
void TestStatusDialog::colour_data()
{
    QTest::addColumn<bool>("userStatus");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("storedColour");
    QTest::addColumn<bool>("modified");
    QTest::newRow("same colour") << false << "#CB2821" << "#cb2821" << false;
    QTest::newRow("other colour") << false << "#1A2B3C" << "#1a2b3c" << true;
    // A user status keeps its colour as written when it was made.
    QTest::newRow("same colour, stored in capitals") << true << "#859faf" << "#859FAF" << false;
}

void TestStatusDialog::colour()
{
    QFETCH(bool, userStatus);
    QFETCH(QString, chosen);
    QFETCH(QString, storedColour);
    QFETCH(bool, modified);
    const int id = userStatus ? addUserStatus("Eigener") : 2;
    modifiedProject = false;
    QString title;
    run([&](RVLStatusDialog*, RVLTableView* view) {
        // A colour dialog needs a choice and not just a button, so the answer is a function that
        // gets the dialog, sets the colour and accepts. It is queued before the click, because a
        // single click on the colour cell opens the dialog.
        RVLModalAnswerer::instance()->answer([&](QWidget* widget) {
            auto* colours = qobject_cast<QColorDialog*>(widget);
            title = widget->windowTitle();
            // The test sets the colour and accepts through the Qt dialog object, which relies on
            // Qt drawing the dialog instead of handing over to the platform's own.
            QVERIFY(colours->testOption(QColorDialog::DontUseNativeDialog));
            colours->setCurrentColor(QColor(chosen));
            colours->accept();
        });
        clickCell(view, statuses()->rowById(id), "color");
    });
    QCOMPARE(title, QString("Statusfarbe wählen"));
    QCOMPARE(stored(id, "color").toString(), storedColour);
    QCOMPARE(modifiedProject, modified);
}

// With the list sorted by name, a new status need not appear in the last row. The editor must open
// on the name cell of the new status, wherever the sort puts it; an editor on another row would
// rename an existing status.
void TestStatusDialog::addWhileSortedByName()
{
    int newId = -1;
    bool editing = false;
    // Starts at a different value than newId, so the comparison fails if the script never gets as
    // far as setting them.
    int editedId = -2;
    QString editedColumn;
    run([&](RVLStatusDialog*, RVLTableView* view) {
        auto* model = qobject_cast<RVLSqlTableModel*>(view->model());
        const int nameColumn = model->fieldIndex("status");
        // A click on the header of the name column, 5 px in from its left edge, sorts the list by
        // name.
        QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(view->horizontalHeader()->sectionViewportPosition(nameColumn) + 5, 5));
        QTest::mouseClick(view->findChild<QToolButton*>("addButton"), Qt::LeftButton);
        newId = model->last_id();
        editing = RVLTest::editorOpen(view);
        editedId = model->data(view->currentIndex().row(), "id", Qt::EditRole).toInt();
        editedColumn = model->record().fieldName(view->currentIndex().column());
        // Typed without selecting anything first: the stored name is exactly Neu only if the
        // editor opens empty or with its text selected.
        QTest::keyClicks(QApplication::focusWidget(), "Neu");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QVERIFY(editing);
    QCOMPARE(editedId, newId);
    QCOMPARE(editedColumn, QString("status"));
    QCOMPARE(stored(newId, "status").toString(), QString("Neu"));
    QCOMPARE(stored(newId, "type").toInt(), 2);
    QCOMPARE(stored(newId, "color").toString(), QString("#859FAF"));
    QVERIFY(modifiedProject);
}

// Both starting states are needed: with false alone, a refusal that wrongly clears the flag would
// go unnoticed, and with true alone, one that sets it.
void TestStatusDialog::refusedAddChangesNothing_data()
{
    QTest::addColumn<bool>("modifiedBefore");
    QTest::newRow("project unchanged before") << false;
    QTest::newRow("project changed before") << true;
}

void TestStatusDialog::refusedAddChangesNothing()
{
    // The file refuses the new status: told once, over the list; the list
    // shows the statuses the file holds, and the project is as changed as
    // it was before.
    QFETCH(bool, modifiedBefore);
    const QStringList before = RVLTest::queryRows("SELECT id FROM status ORDER BY id");
    QVERIFY(RVLTest::refuseWrites("status", "INSERT"));
    modifiedProject = modifiedBefore;
    RVLModalAnswerer::instance()->clearShown();
    QStringList listed;
    run([&](RVLStatusDialog*, RVLTableView* view) {
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QTest::mouseClick(view->findChild<QToolButton*>("addButton"), Qt::LeftButton);
        // Checked right after the click, so the message must come from adding and not from a later
        // attempt to write as the dialog closes.
        QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
        for (int row = 0; row < view->model()->rowCount(); ++row)
            listed << QString::number(statuses()->data(row, "id", Qt::EditRole).toInt());
    });
    const QString told = RVLModalAnswerer::instance()->toldOnce("RVLStatusDialog", RVLTest::RefusedText);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    // The list is in display order and the query in id order. The ids are compared as numbers,
    // since as text 10 would come before 9.
    std::sort(listed.begin(), listed.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    QCOMPARE(listed, before);
    QCOMPARE(RVLTest::queryRows("SELECT id FROM status ORDER BY id"), before);
    QCOMPARE(modifiedProject, modifiedBefore);
}

// Sorting moves the rows, and the selection must follow the status rather than the row number. The
// selected cell must also end up wholly inside the viewport, not scrolled out of sight.
void TestStatusDialog::sortingKeepsSelection()
{
    addUserStatus("Aaa zuerst");
    int selectedBefore = -1;
    int selectedAfter = -2;
    int rowBefore = -1;
    int rowAfter = -1;
    bool visible = false;
    run([&](RVLStatusDialog*, RVLTableView* view) {
        auto* model = qobject_cast<RVLSqlTableModel*>(view->model());
        clickCell(view, 6, "status");
        rowBefore = view->currentIndex().row();
        selectedBefore = model->data(view->selectionModel()->selectedRows().value(0).row(), "id", Qt::EditRole).toInt();
        const int nameColumn = model->fieldIndex("status");
        QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(view->horizontalHeader()->sectionViewportPosition(nameColumn) + 5, 5));
        const QModelIndexList selected = view->selectionModel()->selectedRows();
        // Also guards first() below against an empty selection; if it fails, visible stays false
        // and the checks after run() fail too.
        QCOMPARE(selected.size(), 1);
        rowAfter = selected.first().row();
        selectedAfter = model->data(rowAfter, "id", Qt::EditRole).toInt();
        const QRect cell = view->visualRect(model->index(rowAfter, nameColumn));
        visible = !cell.isEmpty() && view->viewport()->rect().contains(cell);
    });
    QCOMPARE(selectedAfter, selectedBefore);
    // Without this the test would prove nothing: a sort that left the row where it was would keep
    // the selection trivially.
    QVERIFY(rowAfter != rowBefore);
    QVERIFY(visible);
}

void TestStatusDialog::columnWidthsOnlyByCloseButton()
{
    // Widths are stored once a border was dragged, and only by Schließen.
    const QString key = "TableView/status/ColumnWidths";
    const auto dragStatus = [](RVLTableView* view) {
        RVLTest::dragHeaderBorder(view->horizontalHeader(), view->RVLModel()->fieldIndex("status"), -30);
    };
    // This run has to come first, while the key does not exist yet; after the second run its
    // absence could no longer be checked.
    run([&](RVLStatusDialog* dialog, RVLTableView* view) {
        dragStatus(view);
        dialog->close();
    });
    QVERIFY(!QSettings().contains(key));
    run([&](RVLStatusDialog* dialog, RVLTableView* view) {
        dragStatus(view);
        QTest::mouseClick(dialog->findChild<QPushButton*>("pbClose"), Qt::LeftButton);
    });
    QVERIFY(QSettings().contains(key));
    // A second setting is stored beside the widths under the same key with Room added, and it must
    // hold a positive number.
    QVERIFY(QSettings().value(key + "Room").toInt() > 0);
}

void TestStatusDialog::namesAndKindsShownWhole_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("width"); // 0: the dialog's own size
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    QTest::newRow("German, its own size") << german << 0;
    QTest::newRow("German, wide") << german << 900;
    QTest::newRow("Spanish, its own size") << spanish << 0;
    QTest::newRow("Spanish, wide") << spanish << 900;
}

void TestStatusDialog::namesAndKindsShownWhole()
{
    // With fresh settings every status shows its name and its kind whole
    // beside each other, at the dialog's own size and wider; the kind
    // keeps its word whole also after the user dragged the name wider.
    QFETCH(QLocale, locale);
    QFETCH(int, width);
    RVLTest::ProgramLanguage language;
    QVERIFY(language.use(locale));
    // Adds a user status, so its name and kind are among the texts measured and not just those of
    // the statuses a project starts with.
    QVERIFY(addUserStatus("Eigener Status") > 0);
    QStringList opened;
    QStringList dragged;
    QString widths;
    run([&](RVLStatusDialog* dialog, RVLTableView* view) {
        if (width > 0) {
            dialog->resize(width, dialog->height());
            // The columns are measured only after the resize has been processed.
            QTest::qWait(20);
        }
        const int status = view->RVLModel()->fieldIndex("status");
        const int type = view->RVLModel()->fieldIndex("type");
        // Collected just for the failure message: the widths of name, colour and kind, and the
        // width of the viewport they share.
        widths = QString("%1 %2 %3 in %4")
                     .arg(view->columnWidth(status))
                     .arg(view->columnWidth(view->RVLModel()->fieldIndex("color")))
                     .arg(view->columnWidth(type))
                     .arg(view->viewport()->width());
        opened = RVLTest::cutTexts(view, {status, type});
        // Widening the name by 80 px must not take the room from the kind, so the texts are
        // measured a second time.
        RVLTest::dragHeaderBorder(view->horizontalHeader(), status, 80);
        dragged = RVLTest::cutTexts(view, {status, type});
    });
    QVERIFY2(opened.isEmpty(), qPrintable(widths + "\n" + opened.join('\n')));
    QVERIFY2(dragged.isEmpty(), qPrintable(dragged.join('\n')));
}

void TestStatusDialog::lastColumnDraggedNarrowerComesBack()
{
    // The names dragged wider than the list has room for, then, at the
    // list's right end, the kind's border 40 px to the left: while the
    // button is held and let go the kind ends where the pointer left it,
    // the list does not slide sideways. Closed and opened again, names and
    // kind are as he left them.
    int name = 0;
    int kindBefore = 0;
    int kind = 0;
    int endHeld = 0;
    int endLetGo = 0;
    bool scrolled = false;
    run([&](RVLStatusDialog*, RVLTableView* view) {
        const int status = view->RVLModel()->fieldIndex("status");
        const int type = view->RVLModel()->fieldIndex("type");
        // Makes the columns wider than the viewport, so there is a range to scroll; the check on
        // scrolled confirms this, since without it the list could not slide at all.
        RVLTest::dragHeaderBorder(view->horizontalHeader(), status, 150);
        QScrollBar* sideways = view->horizontalScrollBar();
        scrolled = sideways->maximum() > 0;
        sideways->setValue(sideways->maximum());
        QCoreApplication::processEvents();
        kindBefore = view->columnWidth(type);
        // The right end of the kind column in viewport coordinates, so it changes with the width
        // and also with sideways scrolling. If it ended at 400 and was dragged by -40, it must
        // stay at 360; a list that slid back as the range shrank would put it at 400 again.
        const auto end = [view, type] { return view->columnViewportPosition(type) + view->columnWidth(type); };
        // The callback runs while the mouse button is still held, which gives the position to
        // compare with the one after release.
        RVLTest::dragHeaderBorder(view->horizontalHeader(), type, -40, [&] { endHeld = end(); });
        endLetGo = end();
        name = view->columnWidth(status);
        kind = view->columnWidth(type);
    });
    QVERIFY(scrolled);
    QCOMPARE(kind, kindBefore - 40);
    QCOMPARE(endLetGo, endHeld);
    QList<int> again;
    // The first run left the closing to run(), which clicks Schließen, and that stores the widths
    // this second opening must show.
    run([&](RVLStatusDialog*, RVLTableView* view) {
        for (const char* column : {"status", "type"})
            again << view->columnWidth(view->RVLModel()->fieldIndex(column));
    });
    QCOMPARE(again, QList<int>({name, kind}));
}

void TestStatusDialog::helpTexts()
{
    QStringList buttonTips;
    QStringList tableTips;
    run([&](RVLStatusDialog* dialog, RVLTableView* view) {
        for (const char* name : {"pbDefaultStatus", "pbRemoveUserStatus", "pbClose"})
            buttonTips << dialog->findChild<QWidget*>(name)->toolTip();
        // Once per stay of the mouse over the table.
        for (int stay = 0; stay < 2; ++stay) {
            // The Enter event starts a new stay of the mouse. Of the two hovers in a stay only the
            // first may show the text, so two stays give text, nothing, text, nothing.
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(view, &enter);
            for (int hover = 0; hover < 2; ++hover) {
                QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(view, &help);
                // An empty entry stands for a hover without a tip, so the list keeps one entry per
                // hover and can be compared by position.
                tableTips << (QToolTip::isVisible() ? QToolTip::text() : QString());
                QToolTip::hideText();
                // A tip may take a moment to disappear after hideText(). If it were still visible,
                // the next hover would wrongly count it as shown again.
                QTRY_VERIFY(!QToolTip::isVisible());
            }
        }
    });
    RVLTooltips* texts = RVLTooltips::self();
    // Compared with the lookup by number instead of with literal texts, so rewording a help text
    // does not break the test while mixing up two numbers does.
    QCOMPARE(buttonTips, QStringList({texts->text(167), texts->text(168), texts->text(169)}));
    QCOMPARE(tableTips, QStringList({texts->text(166), QString(), texts->text(166), QString()}));
}

void TestStatusDialog::screenshot()
{
    const QString target = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    // Skipped before the dialog is opened, so an ordinary run writes no picture.
    if (target.isEmpty())
        QSKIP("set RVL_SCREENSHOT_DIR to keep a picture of the dialog");
    QVERIFY(addUserStatus("Mieter informiert") > 0);
    QVERIFY(addUserStatus("Gutachter") > 0);
    bool saved = false;
    // save() does not create missing directories; it returns false then, and the check below
    // fails.
    run([&](RVLStatusDialog* dialog, RVLTableView*) { saved = dialog->grab().save(target + "/statusdialog.png"); });
    QVERIFY(saved);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included here at the end, after the class.
RVL_TEST_MAIN(TestStatusDialog)
#include "tst_statusdialog.moc"
