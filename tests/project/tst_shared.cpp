/*
 * Checks the RVLShared helpers for the busy cursor, widget sizes, database error boxes and display
 * texts. The override cursors form one stack for the whole application, so cleanup() empties it
 * between tests. Boxes are handled by the single RVLModalAnswerer: a test clears its record,
 * queues an answer, triggers the box and then reads what was shown. The answer has to be queued
 * first, because a modal box holds up the call that opened it until it is closed.
 */
#include "RVLTestSupport.h"

#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"

#include <QAbstractButton>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSqlError>
#include <QWidget>

// QSqlError travels through a test data column, and addColumn and QFETCH need its type known to
// the meta-type system. The macro must stand at global scope ahead of that use.
Q_DECLARE_METATYPE(QSqlError)

class TestShared : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void busyCursorDoesNotNest();
    void busyCursorAboveOtherCursor();
    void setCursorSameShapePushesNothing();
    void updatesCarryTheCursor();
    void resizeAndCentre();
    void sqlErrorReport_data();
    void sqlErrorReport();
    void refusedWriteToldOverItsWindow();
    void refusalWithoutTextToldAllTheSame();
    void companyDescription_data();
    void companyDescription();
    void listConversions();
    void planInfoText();

private:
    static int cursorDepth();
};

void TestShared::cleanup()
{
    // A failed check returns from its test at once and can leave several cursors behind, so one
    // restore would not be enough. QtTest calls this after each test function and each data row,
    // including failed ones.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

int TestShared::cursorDepth()
{
    // Counts the override cursors by taking them off and putting them back.
    QList<QCursor> stack;
    // overrideCursor() points to the topmost cursor and is null once the stack is empty, which
    // ends the loop.
    while (const QCursor* cursor = QGuiApplication::overrideCursor()) {
        // The copy has to be made before the restore, which destroys the cursor pointed to.
        // Prepending leaves the bottom cursor first: with a hand below a wait cursor the list
        // becomes hand, wait, and setting them in that order rebuilds the same stack and returns
        // 2.
        stack.prepend(*cursor);
        QGuiApplication::restoreOverrideCursor();
    }
    for (const QCursor& cursor : qAsConst(stack))
        QGuiApplication::setOverrideCursor(cursor);
    return stack.size();
}

void TestShared::busyCursorDoesNotNest()
{
    RVLShared::setBusyCursor();
    RVLShared::setBusyCursor();
    // Two calls leave one cursor, so a single restoreCursor() is enough to clear it. This check
    // also guards the next line, which dereferences a pointer that is null on an empty stack.
    QCOMPARE(cursorDepth(), 1);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    RVLShared::restoreCursor();
    QVERIFY(!QGuiApplication::overrideCursor());
    RVLShared::restoreCursor(); // nothing left to take down
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestShared::busyCursorAboveOtherCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::PointingHandCursor));
    RVLShared::setBusyCursor();
    // A cursor of another shape is kept below the busy one. The restore takes off only the top,
    // and the hand shows again.
    QCOMPARE(cursorDepth(), 2);
    RVLShared::restoreCursor();
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
}

void TestShared::setCursorSameShapePushesNothing()
{
    QCursor cross(Qt::CrossCursor);
    RVLShared::setCursor(cross);
    RVLShared::setCursor(cross);
    QCOMPARE(cursorDepth(), 1);
}

void TestShared::updatesCarryTheCursor()
{
    QWidget widget;
    // Stopping the updates also puts up the wait cursor, and enableUpdates takes it down again, so
    // the two calls belong in pairs.
    RVLShared::disableUpdates(&widget);
    QVERIFY(!widget.updatesEnabled());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    RVLShared::enableUpdates(&widget);
    QVERIFY(widget.updatesEnabled());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestShared::resizeAndCentre()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget widget;
    RVLShared::resize(&widget, 40, 30, true);
    // The sizes are percentages of the available screen area in whole numbers. Multiplying comes
    // first, as 40 / 100 alone would be 0; on a width of 1366, 40 percent gives 546.
    QCOMPARE(widget.size(), QSize(40 * area.width() / 100, 30 * area.height() / 100));
    QCOMPARE(widget.pos(), QPoint((area.width() - widget.width()) / 2, (area.height() - widget.height()) / 2));

    RVLShared::resizeWidth(&widget, 50, false);
    QCOMPARE(widget.width(), 50 * area.width() / 100);
    // The height is still the 30 percent set above, since resizeWidth changes only the width.
    QCOMPARE(widget.height(), 30 * area.height() / 100);

    // With 11 pixels more than the screen the expected x is -11 / 2, which is -5 in integer
    // division. The widget sticks out on both sides and is not pushed back to 0.
    widget.resize(area.width() + 11, 20);
    RVLShared::displayCentered(&widget);
    QCOMPARE(widget.pos().x(), (area.width() - widget.width()) / 2);
    QVERIFY(widget.pos().x() < 0);
}

void TestShared::sqlErrorReport_data()
{
    QTest::addColumn<QSqlError>("error");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("functionName");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text"); // empty: no box at all
    // A default QSqlError has the type NoError, so no box appears even though a place is given.
    QTest::newRow("no error") << QSqlError() << "A" << "b" << 3 << "";
    // Empty names and a line of -1 leave out their parts of the text.
    QTest::newRow("equal texts once") << QSqlError("locked", "locked", QSqlError::StatementError) << "" << "" << -1
                                      << "locked";
    // The QSqlError constructor takes the driver text first, while the box puts the database text
    // on top.
    QTest::newRow("all parts") << QSqlError("driver", "database", QSqlError::StatementError) << "RVLProject"
                               << "openProject" << 42
                               << "database\ndriver\nClass name: RVLProject\nFunction name: openProject\nLine: 42";
    // The type alone makes this an error, although both of its texts are empty. The box then
    // carries just the place, without a line for the empty class name.
    QTest::newRow("only the place") << QSqlError("", "", QSqlError::UnknownError) << "" << "f" << 7
                                    << "Function name: f\nLine: 7";
}

void TestShared::sqlErrorReport()
{
    QFETCH(QSqlError, error);
    QFETCH(QString, className);
    QFETCH(QString, functionName);
    QFETCH(int, line);
    QFETCH(QString, text);
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    // The answerer is shared by all tests, so boxes recorded earlier would spoil the count below.
    answerer->clearShown();
    if (!text.isEmpty())
        answerer->answer(QMessageBox::Ok);
    RVLShared::checkSqlError(error, className, functionName, line);
    if (text.isEmpty()) {
        QCOMPARE(answerer->shown().size(), 0);
        return;
    }
    QCOMPARE(answerer->shown().size(), 1);
    QCOMPARE(answerer->shown().first().icon, QMessageBox::Critical);
    QCOMPARE(answerer->shown().first().title, QString());
    QCOMPARE(answerer->shown().first().text, text);
}

// The one door for a write of a project model: a write that goes through
// shows nothing; one the file refuses is told once, over the window the
// user works in, with the busy cursor down.
void TestShared::refusedWriteToldOverItsWindow()
{
    RVLProject project;
    QVERIFY(project.createProject());
    RVLSqlTableModel* companies = project.modelCompany();
    QWidget window;
    window.show();
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();

    project.appendCompany("Maler");
    QVERIFY(RVLShared::submitChecked(companies, &window, "RVLTest", "write", 1));
    QCOMPARE(answerer->shown().size(), 0);

    // A row that breaks the NOT NULL columns.
    QVERIFY(companies->appendRow({{"type", "Dachdecker"}, {"pos", 2}}) >= 0);
    // The busy cursor is put up on purpose, so that the answer below can tell whether it was taken
    // down for the box.
    RVLShared::setBusyCursor();
    bool cursorDown = false;
    // This runs while the box is open, the one moment at which the cursor can be judged. Clicking
    // Ok then closes the box and lets submitChecked return.
    answerer->answer([&cursorDown](QWidget* box) {
        cursorDown = !QGuiApplication::overrideCursor();
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    // The row appended above has only type and pos, so its other NOT NULL columns make the
    // database refuse it.
    QVERIFY(!RVLShared::submitChecked(companies, &window, "RVLTest", "write", 2));
    // An empty result means that the box was told as expected; otherwise the text says what was
    // wrong and becomes the failure message.
    const QString told = answerer->toldOnce("QWidget", "NOT NULL");
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QVERIFY(answerer->shown().first().text.endsWith("Class name: RVLTest\nFunction name: write\nLine: 2"));
    QVERIFY(cursorDown);
    // The caller decides what becomes of the refused row.
    QVERIFY(companies->isDirty());
    // The refused row is still pending in the model and has to be dropped before the project is
    // closed.
    companies->revertAll();
    QVERIFY(project.closeProject());
}

// A refusal for which the database gave no text still gets its box.
void TestShared::refusalWithoutTextToldAllTheSame()
{
    QWidget window;
    window.show();
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();
    answerer->answer(QMessageBox::Ok);
    // The same empty QSqlError keeps checkSqlError silent. Here the caller already knows that the
    // write failed, so a general sentence takes the place of the missing text.
    RVLShared::tellRefusedWrite(QSqlError(), &window, "RVLTest", "write", 3);
    const QString told =
        answerer->toldOnce("QWidget", "Die Änderungen konnten nicht in die Projektdatei geschrieben werden.");
    QVERIFY2(told.isEmpty(), qPrintable(told));
}

void TestShared::companyDescription_data()
{
    QTest::addColumn<QString>("trade");
    QTest::addColumn<QString>("company");
    QTest::addColumn<bool>("newline");
    QTest::addColumn<QString>("text");
    QTest::newRow("both") << "Maler" << "Farbe & Co" << false << "Farbe & Co (Maler)";
    QTest::newRow("both, new line") << "Maler" << "Farbe & Co" << true << "Farbe & Co\n(Maler)";
    QTest::newRow("trade only") << "Maler" << "" << false << "Maler";
    QTest::newRow("company only") << "" << "Farbe & Co" << false << "Farbe & Co";
    // The line break belongs between two parts, so asking for one adds nothing when both are
    // empty.
    QTest::newRow("neither") << "" << "" << true << "";
}

void TestShared::companyDescription()
{
    QFETCH(QString, trade);
    QFETCH(QString, company);
    QFETCH(bool, newline);
    QFETCH(QString, text);
    QCOMPARE(RVLShared::companyDescription(trade, company, newline), text);
    // The form with four arguments joins its two middle texts with a comma, and an empty one takes
    // its comma along. These two checks do not depend on the data row.
    QCOMPARE(RVLShared::companyDescription("Maler", "Karl", "Mustermann", false), QString("Karl, Mustermann (Maler)"));
    QCOMPARE(RVLShared::companyDescription("", "", "Mustermann", false), QString("Mustermann"));
}

void TestShared::listConversions()
{
    // A text that is no number becomes 0 instead of being dropped, so three entries stay three and
    // keep their positions. The parentheses around the expected list stop the macro from splitting
    // it at its commas.
    QCOMPARE(RVLShared::strlist2intlist({"12", "x", ""}), (QList<int>{12, 0, 0}));
    QCOMPARE(RVLShared::intlist2strlist({3, -1, 0}), (QStringList{"3", "-1", "0"}));
    QCOMPARE(RVLShared::intlist2strlist({}), QStringList());
}

void TestShared::planInfoText()
{
    RVLProject project;
    QVERIFY(project.createProject());
    const int withIndex = project.appendPlanInfo(0, "Grundriss EG", "c", QDate());
    const int withoutIndex = project.appendPlanInfo(0, "Schnitt A-A", "", QDate());
    RVLSqlTableModel* plans = project.modelPlanInfo();
    // appendPlanInfo returns a row, but getPlanInfoText looks a plan up by id, so the row has to
    // be translated first.
    const auto idOf = [plans](int row) { return plans->data(row, "id", Qt::EditRole).toInt(); };
    QCOMPARE(RVLShared::getPlanInfoText(plans, idOf(withIndex), " - "), QString("Grundriss EG - c"));
    // Without an index the separator is left out as well. An id that no plan has, as in the next
    // check, gives an empty text.
    QCOMPARE(RVLShared::getPlanInfoText(plans, idOf(withoutIndex), " - "), QString("Schnitt A-A"));
    QCOMPARE(RVLShared::getPlanInfoText(plans, 999, " - "), QString());
    QVERIFY(project.closeProject());
}

RVL_TEST_MAIN(TestShared)
#include "tst_shared.moc"
