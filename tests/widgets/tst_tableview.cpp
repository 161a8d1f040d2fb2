#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLHeaderView.h"
#include "widgets/RVLTableView.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <memory>

using RVLTest::editorOpen;

using ColumnRules = QList<RVLTableView::ColumnRule>;
Q_DECLARE_METATYPE(ColumnRules)
using ColumnFits = QList<RVLColumnWidths::ColumnFit>;
Q_DECLARE_METATYPE(ColumnFits)

// The shared table view: hint and new rows, presses, the selection across
// submits, quiet row selection, width rules and stored widths.
class TestTableView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void buttons_data();
    void buttons();
    void hint_data();
    void hint();
    void withinReachBesideHint_data();
    void withinReachBesideHint();
    void newRowByDoubleClick_data();
    void newRowByDoubleClick();
    void doubleClickOnCellEdits();
    void rightPressChangesNothing();
    void pressOnStatusColor_data();
    void pressOnStatusColor();
    void selectionAcrossSubmit_data();
    void selectionAcrossSubmit();
    void chosenRowsAcrossReread_data();
    void chosenRowsAcrossReread();
    void submitTakesOpenCell_data();
    void submitTakesOpenCell();
    void resizeOrScrollKeepsOpenCell_data();
    void resizeOrScrollKeepsOpenCell();
    void setCurrentRow_data();
    void setCurrentRow();
    void hiddenColumnKeepsNoCurrentCell_data();
    void hiddenColumnKeepsNoCurrentCell();

    void widthRules();
    void shareNotBelowHeaderText();
    void narrowRulesGrowToTheirTexts();
    void hiddenColumnKeepsWidthAndStoresZero();
    void setColumnWidths_data();
    void setColumnWidths();
    void settingsKeys_data();
    void settingsKeys();
    void storedWidthsKeepColumnsVisible_data();
    void storedWidthsKeepColumnsVisible();
    void fittedWidthsAreNobodys();
    void draggedWidthsComeBack_data();
    void draggedWidthsComeBack();
    void fitWidths_data();
    void fitWidths();
    void successiveDrags_data();
    void successiveDrags();
    void fittedWidthKept_data();
    void fittedWidthKept();
    void scrolledToTheRightEnd_data();
    void scrolledToTheRightEnd();
    void widenedAtTheRightEndKeepsNothing();
    void storedListInAnotherLanguage_data();
    void storedListInAnotherLanguage();
    void shortListAfterLongStartsAtLeft();
    void sortKeepsPlace_data();
    void sortKeepsPlace();
    void blankRoomEndsAtAnyScroll_data();
    void blankRoomEndsAtAnyScroll();
    void noEmptyViewportAfterDrag_data();
    void noEmptyViewportAfterDrag();
    void editedDateShownWhole_data();
    void editedDateShownWhole();

    void headerViewTracksPress();

private:
    RVLProject* project() const { return m_project.get(); }
    RVLSqlTableModel* model(const QString& table) const;
    void showView(QAbstractItemModel* model, int width = 600);
    QLabel* hintLabel() const { return m_view->findChild<QLabel*>("msgLabel"); }
    QRect cell(int row, int column) const { return m_view->visualRect(m_view->model()->index(row, column)); }
    void showStatusColumns();
    // A status list as its window opens it at that width: the stored
    // widths, else its rules. The widths of status, color and type.
    QList<int> openStatusList(int width);
    // A list window's table of that table at that width, as its window
    // opens it: the stored widths, else the rules; false when it does not
    // come up.
    bool openList(const QString& table, const ColumnRules& rules, int width, QAbstractItemModel* shown = nullptr);
    // Sixty rows in the table, each one's sorted columns (the colour, the
    // status, the dates, the e-mail) a step of a shuffle of 0 to 59, so
    // that a sort puts them in another order. The id of the row whose step
    // is 30, in the middle after a sort by any of them as before.
    int shuffledRows(const QString& table);
    // The widths of every model column, hidden ones included.
    QList<int> shownWidths() const;
    // Where the table stands when a drag begins: at its left end, or at
    // its right end where the border lies beyond the edge there; or at its
    // right end.
    enum class DragFrom { LeftEnd, RightEnd };
    // Drags the right border of the column by dx as a hand does (press,
    // two moves, release), the border scrolled into view first; the widths
    // of every model column after the first move, the button still held.
    // shownHeld: where every model column ends in the viewport after the
    // last move, the button still held.
    QList<int> dragBorder(int column, int dx, QList<int>* shownHeld = nullptr, DragFrom from = DragFrom::LeftEnd);
    // Where every model column ends in the viewport, as the table shows it.
    QList<int> shownEnds() const;

    // The view needs no main window: the project stands alone, and the
    // lower areas meet the quiet default.
    std::unique_ptr<RVLProject> m_project;
    std::unique_ptr<RVLTableView> m_view;
};

void TestTableView::initTestCase()
{
    QVERIFY(!mainWindowWidget());
    QVERIFY(!mainWindowInterface()->project());
    m_project.reset(new RVLProject);
}

void TestTableView::cleanupTestCase()
{
    m_project.reset();
}

void TestTableView::init()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(project()->createProject());
    m_view.reset(new RVLTableView);
    modifiedProject = false;
}

void TestTableView::cleanup()
{
    QTest::qWait(20);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    RVLModalAnswerer::instance()->clearShown();
    m_view.reset();
    project()->closeProject();
    QSettings().clear();
}

RVLSqlTableModel* TestTableView::model(const QString& table) const
{
    return RVLTest::modelOf(*project(), table);
}

void TestTableView::showView(QAbstractItemModel* model, int width)
{
    m_view->setModel(model);
    m_view->resize(width, 300);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    QTRY_VERIFY(m_view->widths()->firstPaintDone());
}

void TestTableView::showStatusColumns()
{
    m_view->setAllColumnsHidden();
    for (const char* column : {"status", "color", "type"})
        m_view->setColumnHidden(column, false);
}

void TestTableView::buttons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("add");
    QTest::newRow("add") << "addButton" << true;
    QTest::newRow("copy") << "copyButton" << false;
}

void TestTableView::buttons()
{
    QFETCH(QString, button);
    QFETCH(bool, add);
    showView(project()->modelDefect());
    QSignalSpy added(m_view.get(), &RVLTableView::signalAddButtonClicked);
    QSignalSpy copied(m_view.get(), &RVLTableView::signalCopyButtonClicked);
    auto* toolButton = m_view->findChild<QToolButton*>(button);
    QVERIFY(toolButton->isVisible());
    QTest::mouseClick(toolButton, Qt::LeftButton);
    QCOMPARE(added.count(), add ? 1 : 0);
    QCOMPARE(copied.count(), add ? 0 : 1);
    QVERIFY(modifiedProject);

    // Stacked under the scroll bar: add, copy, delete from top to bottom.
    const int addY = m_view->findChild<QToolButton*>("addButton")->mapTo(m_view.get(), QPoint()).y();
    const int copyY = m_view->findChild<QToolButton*>("copyButton")->mapTo(m_view.get(), QPoint()).y();
    const int deleteY = m_view->findChild<QToolButton*>("deleteButton")->mapTo(m_view.get(), QPoint()).y();
    QVERIFY(m_view->verticalScrollBar()->mapTo(m_view.get(), QPoint()).y() < addY);
    QVERIFY(addY < copyY);
    QVERIFY(copyY < deleteY);
}

void TestTableView::hint_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("rows");
    QTest::addColumn<bool>("hint");
    QTest::newRow("empty defect table") << "defect" << false << true;
    QTest::newRow("defect table with a row") << "defect" << true << false;
    QTest::newRow("empty status table") << "status" << false << true;
    QTest::newRow("status table with rows") << "status" << true << false;
    QTest::newRow("empty company table") << "company" << false << true;
    QTest::newRow("empty plan list") << "plan_info" << false << false;
    QTest::newRow("empty photo list") << "photo_info" << false << false;
}

void TestTableView::hint()
{
    QFETCH(QString, table);
    QFETCH(bool, rows);
    QFETCH(bool, hint);
    RVLSqlTableModel* model = this->model(table);
    model->fetch_all();
    if (rows && model->rowCount() == 0)
        QVERIFY(project()->appendDefect() >= 0);
    if (!rows)
        model->removeRows(0, model->rowCount());
    QVERIFY(model->submitAll(false));
    QCOMPARE(model->rowCount() > 0, rows);

    showView(model);
    m_view->viewport()->update();
    QTest::qWait(50);
    QCOMPARE(hintLabel()->isVisible(), hint);
    if (hint) {
        QCOMPARE(hintLabel()->text(), QString("Doppelklick für neue Zeile"));
        // Over the empty rows only, not over the header.
        QCOMPARE(hintLabel()->geometry(), m_view->viewport()->geometry());
        QCOMPARE(hintLabel()->alignment(), Qt::AlignCenter);
    }
}

void TestTableView::withinReachBesideHint_data()
{
    QTest::addColumn<QString>("act");
    QTest::newRow("title clicked") << "title";
    QTest::newRow("border dragged") << "border";
}

// The hint over an empty table leaves the header to the user: a title
// takes its click, a border its drag.
void TestTableView::withinReachBesideHint()
{
    QFETCH(QString, act);
    showView(project()->modelDefect());
    QTRY_VERIFY(hintLabel()->isVisible());
    QHeaderView* header = m_view->horizontalHeader();
    const int column = header->logicalIndexAt(10);
    if (act == "title") {
        QSignalSpy clicked(header, &QHeaderView::sectionClicked);
        RVLTest::clickHeader(m_view.get(), column);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().toInt(), column);
    } else {
        const int before = header->sectionSize(column);
        RVLTest::dragHeaderBorder(header, column, 30);
        QCOMPARE(header->sectionSize(column), before + 30);
    }
    QVERIFY(hintLabel()->isVisible());
}

void TestTableView::newRowByDoubleClick_data()
{
    QTest::addColumn<bool>("onHint");
    QTest::newRow("on the hint") << true;
    QTest::newRow("below the last row") << false;
}

void TestTableView::newRowByDoubleClick()
{
    QFETCH(bool, onHint);
    if (!onHint) {
        QVERIFY(project()->appendDefect() >= 0);
        QVERIFY(project()->modelDefect()->submitAll(false));
        modifiedProject = false;
    }
    showView(project()->modelDefect());
    QTRY_COMPARE(hintLabel()->isVisible(), onHint);
    QSignalSpy added(m_view.get(), &RVLTableView::signalAddButtonClicked);
    // The owner adds the row when asked; the hint is gone by then.
    bool hintShownWhenAsked = true;
    connect(m_view.get(), &RVLTableView::signalAddButtonClicked, this,
            [&] { hintShownWhenAsked = hintLabel()->isVisible(); });

    if (onHint)
        QTest::mouseDClick(hintLabel(), Qt::LeftButton, Qt::NoModifier, hintLabel()->rect().center());
    else
        QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                           QPoint(20, m_view->viewport()->height() - 10));
    QCOMPARE(added.count(), 1);
    QVERIFY(modifiedProject);
    QVERIFY(!hintShownWhenAsked);
}

void TestTableView::doubleClickOnCellEdits()
{
    QVERIFY(project()->appendDefect() >= 0);
    RVLSqlTableModel* defects = project()->modelDefect();
    QVERIFY(defects->submitAll(false));
    modifiedProject = false;
    showView(defects);
    QSignalSpy added(m_view.get(), &RVLTableView::signalAddButtonClicked);
    // The room lies beyond the table's right edge until scrolled to.
    m_view->scrollTo(defects->index(0, defects->fieldIndex("roomname")));
    const QPoint where = cell(0, defects->fieldIndex("roomname")).center();
    QVERIFY(m_view->viewport()->rect().contains(where));
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    QCOMPARE(added.count(), 0);
    QVERIFY(editorOpen(m_view.get()));
    QVERIFY(m_view->indexWidget(defects->index(0, "roomname")));
    QVERIFY(!modifiedProject);
}

void TestTableView::rightPressChangesNothing()
{
    RVLSqlTableModel* statuses = project()->modelStatus();
    showView(statuses);
    m_view->setCurrentRow(1);
    const QModelIndex current = m_view->currentIndex();
    QCOMPARE(m_view->childAt(m_view->viewport()->mapTo(m_view.get(), cell(5, 1).center())), m_view->viewport());
    QTest::mousePress(m_view->viewport(), Qt::RightButton, Qt::NoModifier, cell(5, 1).center());
    QTest::mouseRelease(m_view->viewport(), Qt::RightButton, Qt::NoModifier, cell(5, 1).center());
    QCOMPARE(m_view->currentIndex(), current);
    QCOMPARE(m_view->selectionModel()->selectedIndexes(), QModelIndexList{current});
    QVERIFY(!editorOpen(m_view.get()));
}

void TestTableView::pressOnStatusColor_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("emitted");
    QTest::newRow("color") << "color" << true;
    QTest::newRow("status") << "status" << false;
    QTest::newRow("type") << "type" << false;
}

void TestTableView::pressOnStatusColor()
{
    QFETCH(QString, column);
    QFETCH(bool, emitted);
    RVLSqlTableModel* statuses = project()->modelStatus();
    showView(statuses, 800);
    const QModelIndex index = statuses->index(2, column);

    QList<QModelIndex> received;
    QList<bool> selectedWhenReceived;
    connect(m_view.get(), &RVLTableView::mouseClickOnStatusColorField, this, [&](const QModelIndex& at) {
        received.append(at);
        selectedWhenReceived.append(m_view->selectionModel()->isRowSelected(2, QModelIndex()));
    });
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, m_view->visualRect(index).center());
    if (emitted) {
        QCOMPARE(received, QList<QModelIndex>{index});
        QCOMPARE(selectedWhenReceived, QList<bool>{false});
    } else {
        QVERIFY(received.isEmpty());
    }
    QCOMPARE(m_view->currentIndex().row(), 2);
}

void TestTableView::selectionAcrossSubmit_data()
{
    QTest::addColumn<int>("row");
    // Rows taken away before the submit: from this row on, so many.
    QTest::addColumn<int>("removedFrom");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("expected"); // -1: nothing current afterwards
    QTest::newRow("rows kept") << 3 << 0 << 0 << 3;
    QTest::newRow("current row lost, none in its place") << 7 << 6 << 2 << -1;
    QTest::newRow("current row lost, the next in its place") << 3 << 3 << 1 << 3;
    QTest::newRow("rows lost after the current one") << 3 << 6 << 2 << 3;
    // The row moves up: it is found by its id, not by its number.
    QTest::newRow("rows lost before the current one") << 3 << 0 << 2 << 1;
}

void TestTableView::selectionAcrossSubmit()
{
    QFETCH(int, row);
    QFETCH(int, removedFrom);
    QFETCH(int, removed);
    QFETCH(int, expected);
    RVLSqlTableModel* statuses = project()->modelStatus();
    showView(statuses);
    statuses->fetch_all();
    QCOMPARE(statuses->rowCount(), 8);
    m_view->selectionModel()->setCurrentIndex(statuses->index(row, 1),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (removed > 0)
        statuses->removeRows(removedFrom, removed);
    QVERIFY(statuses->submitAll(true));
    QCOMPARE(statuses->rowCount(), 8 - removed);

    if (expected < 0) {
        QVERIFY(!m_view->currentIndex().isValid());
        QVERIFY(m_view->selectionModel()->selectedRows().isEmpty());
    } else {
        QCOMPARE(m_view->currentIndex(), statuses->index(expected, 1));
        QCOMPARE(m_view->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(m_view->selectionModel()->selectedRows().at(0).row(), expected);
    }
}

void TestTableView::chosenRowsAcrossReread_data()
{
    // The rows the user chose come back by their ids when the model is
    // read again and they stand elsewhere, also through a proxy, and also
    // beyond the rows a model reads at first.
    QTest::addColumn<bool>("proxy");
    QTest::addColumn<QString>("reread");
    QTest::addColumn<int>("added"); // statuses added to the eight
    for (const int added : {0, 600}) {
        for (const bool proxy : {false, true}) {
            const QString shown = QString(proxy ? "through a proxy" : "directly") + (added ? ", a long list" : "");
            for (const char* reread : {"submit", "sort", "read after a statement"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(reread, shown))) << proxy << QString(reread) << added;
        }
    }
}

void TestTableView::chosenRowsAcrossReread()
{
    QFETCH(bool, proxy);
    QFETCH(QString, reread);
    QFETCH(int, added);
    RVLSqlTableModel* statuses = project()->modelStatus();
    const int name = statuses->fieldIndex("status");
    QSqlQuery insert(RVLProject::database());
    insert.prepare("INSERT INTO status (id, status, color, type, reduction_option, pos) "
                   "VALUES (:id, :status, '#859FAF', 2, 0, :id)");
    for (int i = 0; i < added; ++i) {
        insert.bindValue(":id", 100 + i);
        insert.bindValue(":status", QString("Los %1").arg(i, 3, 10, QChar('0')));
        QVERIFY(insert.exec());
    }
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(statuses);
    sorted.setDynamicSortFilter(false);
    QAbstractItemModel* shown = proxy ? static_cast<QAbstractItemModel*>(&sorted) : statuses;
    // The names sorted; the status the user holds gets a name that puts it
    // last.
    if (proxy)
        sorted.sort(name);
    else
        statuses->setSort(name, Qt::AscendingOrder);
    QVERIFY(statuses->select());
    showView(shown);
    // As the list windows have it.
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    statuses->fetch_all();
    const auto rowOf = [&](int id) {
        const int row = statuses->rowById(id);
        return proxy ? sorted.mapFromSource(statuses->index(row, 0)).row() : row;
    };
    const auto idOf = [&](int row) {
        const QModelIndex index = proxy ? sorted.mapToSource(sorted.index(row, 0)) : statuses->index(row, 0);
        return statuses->data(index.row(), "id", Qt::EditRole).toInt();
    };
    const int held = idOf(added ? 500 : 5);
    const int alsoChosen = idOf(added ? 300 : 2);
    const int heldRow = rowOf(held);
    QItemSelectionModel* selection = m_view->selectionModel();
    selection->select(shown->index(rowOf(alsoChosen), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->setCurrentIndex(shown->index(rowOf(held), name), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QSignalSpy told(selection, &QItemSelectionModel::currentRowChanged);

    if (reread == "submit") {
        statuses->setDataById(held, "status", "zzz", Qt::EditRole);
        QVERIFY(statuses->submitAll(true));
    } else if (reread == "sort") {
        m_view->sortByColumn(name, Qt::DescendingOrder);
    } else {
        QSqlQuery query(RVLProject::database());
        QVERIFY(query.exec(QString("UPDATE status SET status = 'zzz' WHERE id = %1").arg(held)));
        QVERIFY(statuses->select());
    }
    QVERIFY(rowOf(held) != heldRow);

    QList<int> chosen;
    for (const QModelIndex& index : selection->selectedRows())
        chosen << idOf(index.row());
    std::sort(chosen.begin(), chosen.end());
    QCOMPARE(chosen, (QList<int>{qMin(held, alsoChosen), qMax(held, alsoChosen)}));
    QCOMPARE(m_view->currentIndex().row(), rowOf(held));
    QCOMPARE(m_view->currentIndex().column(), name);
    // The window hears of it when the model was reset (a proxy's own sort
    // only moves its rows), and no cell editor opened for it.
    if (!(proxy && reread == "sort")) {
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.last().at(0).toModelIndex().row(), rowOf(held));
    }
    QVERIFY(!editorOpen(m_view.get()));
    // The current row is shown, wherever the re-read put it.
    QCoreApplication::processEvents();
    QVERIFY(m_view->viewport()->rect().contains(m_view->visualRect(m_view->currentIndex())));
}

void TestTableView::submitTakesOpenCell_data()
{
    // A submit reads the model again, which closes the open cell: its text
    // goes to the model first, and a date that is no date is warned about,
    // the cell keeping its date.
    QTest::addColumn<bool>("proxy");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    for (const bool proxy : {false, true}) {
        const QString shown = proxy ? "through a proxy" : "directly";
        QTest::newRow(qPrintable("a name typed, " + shown)) << proxy << "plan_name" << "Keller" << "Keller";
        QTest::newRow(qPrintable("a half-typed date, " + shown)) << proxy << "date" << "05.0" << "2020-05-04";
    }
}

void TestTableView::submitTakesOpenCell()
{
    QFETCH(bool, proxy);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    RVLSqlTableModel* plans = project()->modelPlanInfo();
    const int row = project()->appendPlanInfo(1, "Erdgeschoss", QString(), QDate(2020, 5, 4));
    QVERIFY(row >= 0);
    const int id = plans->data(row, "id", Qt::EditRole).toInt();
    QVERIFY(plans->submitAll(false));
    QSortFilterProxyModel passed;
    passed.setSourceModel(plans);
    showView(proxy ? static_cast<QAbstractItemModel*>(&passed) : plans);
    const QModelIndex cell = plans->indexById(id, column);
    QVERIFY(RVLTest::typeIntoCell(m_view.get(), proxy ? passed.mapFromSource(cell) : cell, typed));
    const bool date = column == "date";
    if (date)
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);

    QVERIFY(plans->submitAll(true));
    QVERIFY(!editorOpen(m_view.get()));
    QSqlQuery query(RVLProject::database());
    QVERIFY(query.exec(QString("SELECT %1 FROM plan_info WHERE id = %2").arg(column).arg(id)) && query.next());
    QCOMPARE(query.value(0).toString(), stored);
    QTRY_COMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QTest::qWait(50);
    QCOMPARE(RVLTest::shownWindows(), date ? QStringList{"Format-Fehler"} : QStringList());
}

void TestTableView::resizeOrScrollKeepsOpenCell_data()
{
    // "05.0" half-typed into a date cell: resizing a column or scrolling
    // the list leaves the cell open with its text and the keys, and says
    // nothing; a click into another cell still leaves it, with its date
    // and one warning.
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("left");
    QTest::newRow("a press on a column border") << "border press" << false;
    QTest::newRow("a column border dragged") << "border drag" << false;
    QTest::newRow("a press on the vertical scroll bar") << "vertical" << false;
    QTest::newRow("a press on the horizontal scroll bar") << "horizontal" << false;
    QTest::newRow("a click into another cell") << "cell" << true;
}

void TestTableView::resizeOrScrollKeepsOpenCell()
{
    QFETCH(QString, way);
    QFETCH(bool, left);
    RVLSqlTableModel* plans = project()->modelPlanInfo();
    for (int i = 0; i < 40; ++i)
        QVERIFY(project()->appendPlanInfo(1, QString("Plan %1").arg(i, 2, 10, QChar('0')), QString(),
                                          QDate(2020, 5, 4)) >= 0);
    QVERIFY(plans->submitAll(false));
    // Narrower than its columns, lower than its rows: both scroll bars.
    showView(plans, 300);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    const int name = plans->fieldIndex("plan_name");
    const int dateColumn = plans->fieldIndex("date");
    m_view->scrollTo(plans->index(0, dateColumn));
    const QModelIndex cell = plans->index(0, dateColumn);
    QLineEdit* editor = RVLTest::typeIntoCell(m_view.get(), cell, "05.0");
    QVERIFY(editor);
    QHeaderView* header = m_view->horizontalHeader();
    QScrollBar* down = m_view->verticalScrollBar();
    QScrollBar* sideways = m_view->horizontalScrollBar();
    QVERIFY(down->maximum() > 0 && sideways->maximum() > 0);
    const int width = header->sectionSize(name);
    const int downAt = down->value();
    const int sidewaysAt = sideways->value();

    QWindow* window = m_view->windowHandle();
    const auto at = [this](QWidget* widget, const QPoint& point) { return widget->mapTo(m_view.get(), point); };
    const QPoint border = at(header->viewport(), QPoint(header->sectionViewportPosition(name) + width - 1,
                                                        header->height() / 2));
    if (way == "border press" || way == "border drag") {
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, border);
        if (way == "border drag") {
            QTest::mouseMove(window, border + QPoint(15, 0));
            QTest::mouseMove(window, border + QPoint(30, 0));
        }
        QTest::qWait(20);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, border + QPoint(way == "border drag" ? 30 : 0, 0));
    } else if (way == "vertical") {
        // The groove below the handle: a page down.
        RVLTest::clickThroughWindow(down, QPoint(down->width() / 2, down->height() - down->width() * 2));
    } else if (way == "horizontal") {
        RVLTest::clickThroughWindow(sideways, QPoint(sideways->width() - sideways->height() * 2, sideways->height() / 2));
    } else {
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        RVLTest::clickThroughWindow(m_view->viewport(), m_view->visualRect(plans->index(1, dateColumn)).center());
    }
    QTest::qWait(100);

    if (left) {
        QTRY_COMPARE(RVLTest::shownWindows(), QStringList{"Format-Fehler"});
        QTRY_VERIFY(!editorOpen(m_view.get()));
        QCOMPARE(plans->data(0, "date", Qt::EditRole).toString(), QString("04.05.2020"));
        return;
    }
    // What the press was aimed at happened.
    if (way == "border drag")
        QCOMPARE(header->sectionSize(name), width + 30);
    else if (way == "vertical")
        QVERIFY(down->value() > downAt);
    else if (way == "horizontal")
        QVERIFY(sideways->value() > sidewaysAt);
    // Nothing said; the cell open as it was, with the keys.
    QVERIFY(RVLTest::shownWindows().isEmpty());
    QCOMPARE(m_view->indexWidget(cell), editor);
    QCOMPARE(editor->text(), QString("05.0"));
    QVERIFY(editor->hasFocus());
    QTest::keyClicks(editor, "5.2021");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!editorOpen(m_view.get()));
    QCOMPARE(plans->data(0, "date", Qt::EditRole).toString(), QString("05.05.2021"));
    QVERIFY(RVLTest::shownWindows().isEmpty());
}

void TestTableView::setCurrentRow_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("expected"); // -1: nothing selected
    QTest::newRow("status table") << "status" << 4;
    QTest::newRow("two-column table") << "meta" << -1;
}

void TestTableView::setCurrentRow()
{
    QFETCH(QString, table);
    QFETCH(int, expected);
    RVLSqlTableModel* model = this->model(table);
    showView(model);
    m_view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    m_view->clearFocus();
    QVERIFY(!m_view->hasFocus());

    QSignalSpy dataChanged(model, &QAbstractItemModel::dataChanged);
    m_view->setCurrentRow(4);
    // The focus may pass on to the editor of the cell that the view makes
    // current when it gets the focus without one.
    QTRY_VERIFY(m_view->hasFocus() || m_view->isAncestorOf(QApplication::focusWidget()));
    if (expected < 0) {
        QVERIFY(m_view->selectionModel()->selectedIndexes().isEmpty());
    } else {
        QVERIFY(m_view->hasFocus());
        QCOMPARE(m_view->currentIndex(), model->index(4, 4));
        QCOMPARE(m_view->selectionModel()->selectedIndexes(), QModelIndexList{model->index(4, 4)});
        // Quietly: no cell editor opened for the new current cell.
        QVERIFY(!editorOpen(m_view.get()));
    }
    QCOMPARE(dataChanged.count(), 0);
}

void TestTableView::hiddenColumnKeepsNoCurrentCell_data()
{
    // How the list shows the statuses: directly, or through a proxy that
    // sorts them, or one that leaves some out.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("current"); // the column of the current cell
    QTest::addColumn<QStringList>("kept"); // the columns shown then
    QTest::addColumn<QString>("expected"); // the column it is in after
    QTest::newRow("middle column, directly") << "directly" << "color" << QStringList{"status", "type"} << "status";
    QTest::newRow("first column, directly") << "directly" << "status" << QStringList{"color", "type"} << "color";
    QTest::newRow("middle column, sorted through a proxy")
        << "sorted" << "color" << QStringList{"status", "type"} << "status";
    QTest::newRow("last column, filtered through a proxy")
        << "filtered" << "type" << QStringList{"status", "color"} << "color";
}

void TestTableView::hiddenColumnKeepsNoCurrentCell()
{
    // A list's current cell in a column the list then hides: the cell goes
    // to the nearest column shown, in its row; the row stays selected, and
    // the arrow keys go on from it.
    QFETCH(QString, shown);
    QFETCH(QString, current);
    QFETCH(QStringList, kept);
    QFETCH(QString, expected);
    RVLSqlTableModel* statuses = project()->modelStatus();
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(statuses);
    if (shown == "sorted")
        proxy.sort(statuses->fieldIndex("status"), Qt::DescendingOrder);
    if (shown == "filtered") {
        proxy.setFilterKeyColumn(statuses->fieldIndex("status"));
        proxy.setFilterFixedString("Offen");
    }
    QAbstractItemModel* model = shown == "directly" ? static_cast<QAbstractItemModel*>(statuses) : &proxy;
    showView(model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Chosen, not edited.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const auto percent = RVLTableView::COLUMNWIDTH_PERCENT;
    m_view->showOnlyColumns({{"status", percent, 40}, {"color", percent, 30}, {"type", percent, 30}});
    QTRY_VERIFY(!m_view->widths()->rulesWaitForPaint());
    QVERIFY(model->rowCount() > 3 && model->rowCount() < (shown == "filtered" ? 8 : 9));
    const int row = 2;
    const QModelIndex cell = model->index(row, statuses->fieldIndex(current));
    RVLTest::clickThroughWindow(m_view->viewport(), m_view->visualRect(cell).center());
    QCOMPARE(m_view->currentIndex(), cell);
    const auto idOf = [&](int r) { return model->index(r, statuses->fieldIndex("id")).data(Qt::EditRole).toInt(); };
    const int id = idOf(row);

    QList<RVLTableView::ColumnRule> rules;
    for (const QString& column : kept)
        rules.append({column, percent, 50});
    m_view->showOnlyColumns(rules);
    QCOMPARE(m_view->currentIndex(), model->index(row, statuses->fieldIndex(expected)));
    const QModelIndexList selected = m_view->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(idOf(selected.first().row()), id);
    const QString keys = RVLTest::downGoesOn(m_view.get());
    QVERIFY2(keys.isEmpty(), qPrintable(keys));
}

void TestTableView::widthRules()
{
    RVLSqlTableModel* statuses = project()->modelStatus();
    showView(statuses, 600);
    showStatusColumns();
    m_view->setDefaultColumnWidth("status", RVLTableView::COLUMNWIDTH_FIXED, 140);
    m_view->setDefaultColumnWidth("color", RVLTableView::COLUMNWIDTH_PERCENT, 65);
    m_view->setDefaultColumnWidth("type", RVLTableView::COLUMNWIDTH_PERCENT, 35);
    // Without the stretch that the next paint puts on the last column.
    m_view->horizontalHeader()->setStretchLastSection(false);
    m_view->widths()->resizeColumnsToDefault();

    // At a 15-pixel scroll bar and a 20-pixel header: 520 -> 140, 260, 140;
    // the last column takes what the rounding leaves.
    const int left = 600 - m_view->verticalScrollBar()->width() - m_view->verticalHeader()->sizeHint().width() - 5 - 140;
    QCOMPARE(m_view->columnWidth(statuses->fieldIndex("status")), 140);
    QCOMPARE(m_view->columnWidth(statuses->fieldIndex("color")), left * 65 / 100);
    QCOMPARE(m_view->columnWidth(statuses->fieldIndex("type")), left - left * 65 / 100);
    QVERIFY(m_view->verticalHeader()->isVisible());

    // The next paint applies the rules that an owner asked for.
    m_view->setColumnWidth(statuses->fieldIndex("status"), 90);
    m_view->applyRulesAtNextPaint();
    m_view->viewport()->update();
    QTRY_VERIFY(!m_view->widths()->rulesWaitForPaint());
    QCOMPARE(m_view->columnWidth(statuses->fieldIndex("status")), 140);

    // setModel forgets the rules.
    m_view->setModel(statuses);
    showStatusColumns();
    m_view->setColumnWidth(statuses->fieldIndex("status"), 90);
    m_view->widths()->resizeColumnsToDefault();
    QCOMPARE(m_view->columnWidth(statuses->fieldIndex("status")), 90);
}

void TestTableView::shareNotBelowHeaderText()
{
    RVLSqlTableModel* statuses = project()->modelStatus();
    showView(statuses, 300);
    showStatusColumns();
    m_view->setDefaultColumnWidth("status", RVLTableView::COLUMNWIDTH_PERCENT, 94);
    m_view->setDefaultColumnWidth("color", RVLTableView::COLUMNWIDTH_PERCENT, 3);
    m_view->setDefaultColumnWidth("type", RVLTableView::COLUMNWIDTH_PERCENT, 3);
    m_view->horizontalHeader()->setStretchLastSection(false);
    m_view->widths()->resizeColumnsToDefault();

    // Three percent would cut "Farbe" and "Typ"; the wide column pays.
    const int rowNumbers = m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->sizeHint().width() : 0;
    const int available = 300 - m_view->verticalScrollBar()->width() - rowNumbers - 5;
    const QFontMetrics metrics = m_view->horizontalHeader()->fontMetrics();
    const int color = m_view->columnWidth(statuses->fieldIndex("color"));
    const int type = m_view->columnWidth(statuses->fieldIndex("type"));
    const int status = m_view->columnWidth(statuses->fieldIndex("status"));
    QVERIFY(color > metrics.horizontalAdvance("Farbe"));
    QVERIFY(type > metrics.horizontalAdvance("Typ"));
    QVERIFY(status < available * 94 / 100);
    QVERIFY(qAbs(status + color + type - available) <= 2);
}

void TestTableView::narrowRulesGrowToTheirTexts()
{
    // Pixels chosen for another font never cut the header or the sample
    // that stands for the column's values.
    RVLSqlTableModel* statuses = project()->modelStatus();
    showView(statuses, 600);
    showStatusColumns();
    m_view->horizontalHeader()->setStretchLastSection(false);
    const QString date = "28.12.2000";
    m_view->setDefaultColumnWidth("status", RVLTableView::COLUMNWIDTH_FIXED, 10, date);
    m_view->setDefaultColumnWidth("color", RVLTableView::COLUMNWIDTH_FIXED, 10);
    m_view->setDefaultColumnWidth("type", RVLTableView::COLUMNWIDTH_PERCENT, 1);
    m_view->widths()->resizeColumnsToDefault();
    const QStringList cut = RVLTest::cutTexts(m_view.get(), {});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    const int dateWidth = QFontMetrics(m_view->font()).horizontalAdvance(date);
    QVERIFY(m_view->columnWidth(statuses->fieldIndex("status")) > dateWidth);
}

void TestTableView::hiddenColumnKeepsWidthAndStoresZero()
{
    RVLSqlTableModel* statuses = project()->modelStatus();
    showView(statuses, 600);
    m_view->horizontalHeader()->setStretchLastSection(false);
    const int pos = statuses->fieldIndex("pos");
    m_view->setColumnWidth(pos, 77);
    m_view->setColumnHidden("pos", true);
    m_view->setDefaultColumnWidth("pos", RVLTableView::COLUMNWIDTH_FIXED, 150);
    m_view->setDefaultColumnWidth("status", RVLTableView::COLUMNWIDTH_FIXED, 150);
    m_view->widths()->resizeColumnsToDefault();
    QCOMPARE(m_view->columnWidth(statuses->fieldIndex("status")), 150);

    m_view->setColumnHidden("pos", false);
    QCOMPARE(m_view->columnWidth(pos), 77);
    m_view->setColumnHidden("pos", true);

    // Stored once the user dragged a border.
    RVLTest::dragHeaderBorder(m_view->horizontalHeader(), statuses->fieldIndex("status"), 10);
    m_view->columnWidthsToSettings();
    const QStringList stored = QSettings().value("TableView/status/ColumnWidths").toStringList();
    QCOMPARE(stored.size(), statuses->columnCount());
    QCOMPARE(stored.at(pos), QString("0"));
    QCOMPARE(stored.at(statuses->fieldIndex("status")), QString("160"));
}

void TestTableView::setColumnWidths_data()
{
    QTest::addColumn<QList<int>>("buffer");
    QTest::addColumn<QList<int>>("given");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("empty buffer takes all") << QList<int>{} << QList<int>{1, 2, 3} << QList<int>{1, 2, 3};
    QTest::newRow("same length overwrites") << QList<int>{1, 2, 3} << QList<int>{4, 5, 6} << QList<int>{4, 5, 6};
    QTest::newRow("other length changes nothing") << QList<int>{1, 2, 3} << QList<int>{4, 5} << QList<int>{1, 2, 3};
    QTest::newRow("empty list changes nothing") << QList<int>{1, 2} << QList<int>{} << QList<int>{1, 2};
}

void TestTableView::setColumnWidths()
{
    QFETCH(QList<int>, buffer);
    QFETCH(QList<int>, given);
    QFETCH(QList<int>, expected);
    m_view->widths()->setUserWidths(buffer);
    m_view->widths()->setUserWidths(given);
    QCOMPARE(m_view->widths()->userWidths(), expected);
}

void TestTableView::settingsKeys_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("format"); // 0: no callback
    QTest::addColumn<QString>("key");
    QTest::newRow("status") << "status" << 0 << "TableView/status/ColumnWidths";
    QTest::newRow("company") << "company" << 0 << "TableView/company/ColumnWidths";
    QTest::newRow("defect, long format") << "defect" << 2 << "TableView/Defect/LongColumnWidths";
    QTest::newRow("defect, short format") << "defect" << 1 << "TableView/Defect/ShortColumnWidths";
    QTest::newRow("defect, no owner") << "defect" << 0 << "TableView/Defect/ShortColumnWidths";
    QTest::newRow("no project table") << "" << 0 << "";
}

void TestTableView::settingsKeys()
{
    QFETCH(QString, table);
    QFETCH(int, format);
    QFETCH(QString, key);
    QStandardItemModel plain(2, 3);
    showView(table.isEmpty() ? static_cast<QAbstractItemModel*>(&plain) : model(table));
    if (format > 0)
        m_view->setDefectTableFormatCallback([format] { return format; });
    QCOMPARE(m_view->settingsKey4ColumnWidths(), key);

    // Nobody chose widths yet: nothing is stored.
    m_view->columnWidthsToSettings();
    QSettings settings;
    QVERIFY(settings.allKeys().filter("TableView").isEmpty());
    if (key.isEmpty())
        return;
    // Widths set by their owner are stored, with the room they showed in.
    m_view->widths()->bufferCurrentWidths();
    m_view->setCurrentWidthsFromBuffer();
    m_view->columnWidthsToSettings();
    QCOMPARE(settings.value(key).toStringList().size(), m_view->model()->columnCount());
    QCOMPARE(m_view->widths()->settingsKey4ColumnRoom(), key + "Room");
    QVERIFY(settings.value(key + "Room").toInt() > 0);
    // Every shown column counts as set by him.
    QCOMPARE(m_view->widths()->settingsKey4DraggedColumns(), key + "Dragged");
    QStringList shown;
    for (int column = 0; column < m_view->model()->columnCount(); ++column) {
        if (!m_view->isColumnHidden(column))
            shown << QString::number(column);
    }
    QCOMPARE(settings.value(key + "Dragged").toStringList(), shown);
    QCOMPARE(settings.allKeys().filter("TableView").size(), 3);

    // Read back under the same key.
    QStringList widths = settings.value(key).toStringList();
    widths[1] = "123";
    settings.setValue(key, widths);
    m_view->columnWidthsFromSettings();
    QCOMPARE(m_view->columnWidth(1), 123);
}

void TestTableView::storedWidthsKeepColumnsVisible_data()
{
    QTest::addColumn<QStringList>("stored");
    // Widths of status, color, type; 0: as before, -1: as wide as the
    // screens together.
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("no number") << QStringList{"x", "x", "x", "x", "x", "x"} << QList<int>{0, 0, 0};
    QTest::newRow("zeros") << QStringList{"0", "0", "0", "0", "0", "0"} << QList<int>{0, 0, 0};
    QTest::newRow("negative") << QStringList{"-5", "-5", "-5", "-5", "-5", "-5"} << QList<int>{0, 0, 0};
    QTest::newRow("too short") << QStringList{"0", "111"} << QList<int>{111, 0, 0};
    QTest::newRow("whole list") << QStringList{"0", "111", "122", "133", "0", "0"} << QList<int>{111, 122, 133};
    QTest::newRow("far beyond any screen") << QStringList{"0", "99999999", "122", "2147483647", "0", "0"}
                                           << QList<int>{-1, 122, -1};
}

void TestTableView::storedWidthsKeepColumnsVisible()
{
    QFETCH(QStringList, stored);
    QFETCH(QList<int>, expected);
    RVLSqlTableModel* statuses = project()->modelStatus();
    showView(statuses, 600);
    showStatusColumns();
    const QList<int> visible{statuses->fieldIndex("status"), statuses->fieldIndex("color"),
                             statuses->fieldIndex("type")};
    // Without the stretch of the last column, which the next paint restores.
    m_view->horizontalHeader()->setStretchLastSection(false);
    QList<int> before;
    for (int column : visible)
        before.append(m_view->columnWidth(column));

    QSettings().setValue("TableView/status/ColumnWidths", stored);
    QSettings().setValue("TableView/status/ColumnWidthsRoom", 500);
    m_view->columnWidthsFromSettings();
    const int screens = QGuiApplication::primaryScreen()->virtualSize().width();
    for (int i = 0; i < visible.size(); ++i) {
        QVERIFY(!m_view->isColumnHidden(visible.at(i)));
        const int width = expected.at(i) < 0 ? screens : expected.at(i) ? expected.at(i) : before.at(i);
        QCOMPARE(m_view->columnWidth(visible.at(i)), width);
    }
    // Kept as read: what is stored again is what shows.
    for (int i = 0; i < visible.size(); ++i) {
        if (expected.at(i))
            QCOMPARE(m_view->widths()->userWidths().value(visible.at(i)), m_view->columnWidth(visible.at(i)));
    }
    QVERIFY(m_view->isColumnHidden(statuses->fieldIndex("id")));
    QVERIFY(m_view->isColumnHidden(statuses->fieldIndex("pos")));
}

QList<int> TestTableView::openStatusList(int width)
{
    // The color a fixed column as wide as its header needs, the names
    // sharing the rest.
    QList<int> widths;
    if (!openList("status", {{"status", RVLTableView::COLUMNWIDTH_PERCENT, 60},
                             {"color", RVLTableView::COLUMNWIDTH_FIXED, 60},
                             {"type", RVLTableView::COLUMNWIDTH_PERCENT, 40}},
                  width))
        return widths;
    for (const char* column : {"status", "color", "type"})
        widths << m_view->columnWidth(project()->modelStatus()->fieldIndex(column));
    return widths;
}

void TestTableView::fittedWidthsAreNobodys()
{
    // What an older build stored at every close, dragged or not: the
    // widths it fitted in a narrow window, without their room.
    const QString key = "TableView/status/ColumnWidths";
    QSettings().setValue(key, QStringList{"0", "0", "90", "20", "60", "0"});

    const QList<int> narrow = openStatusList(400);
    QCOMPARE(narrow.size(), 3);
    const int color = m_view->widths()->neededColumnWidth(project()->modelStatus()->fieldIndex("color"), QString());
    QCOMPARE(narrow.at(1), qMax(60, color));
    // Closed with nothing dragged: nothing is stored, and the old list is gone.
    m_view->columnWidthsToSettings();
    QVERIFY(!QSettings().contains(key));
    QVERIFY(!QSettings().contains(key + "Room"));

    // Opened again in a wide window: the fixed column keeps its width, the
    // names take the room.
    const QList<int> wide = openStatusList(900);
    QCOMPARE(wide.size(), 3);
    QCOMPARE(wide.at(1), narrow.at(1));
    QVERIFY2(wide.at(0) >= narrow.at(0) + 250 && wide.at(2) >= narrow.at(2) + 150,
             qPrintable(QString("%1 -> %2").arg(RVLShared::intlist2strlist(narrow).join(' '),
                                                RVLShared::intlist2strlist(wide).join(' '))));
}

void TestTableView::draggedWidthsComeBack_data()
{
    QTest::addColumn<int>("dx");
    QTest::newRow("narrower") << -60;
    QTest::newRow("wider, the others keep theirs") << 60;
    // As far as a pointer goes on the test's screen of 800 pixels: a
    // width beyond all the screens is read back as that wide.
    QTest::newRow("wider than the table") << 400;
}

void TestTableView::draggedWidthsComeBack()
{
    QFETCH(int, dx);
    const QList<int> before = openStatusList(600);
    QCOMPARE(before.size(), 3);
    const int status = project()->modelStatus()->fieldIndex("status");
    RVLTest::dragHeaderBorder(m_view->horizontalHeader(), status, dx);
    // Let go, the column keeps the width he gave it.
    QCOMPARE(m_view->columnWidth(status), before.at(0) + dx);
    QList<int> shown;
    for (const char* column : {"status", "color", "type"})
        shown << m_view->columnWidth(project()->modelStatus()->fieldIndex(column));
    // The rules filled the table: wider, it scrolls sideways.
    const bool scrolls = m_view->horizontalScrollBar()->maximum() > 0;
    QCOMPARE(scrolls, dx > 0);
    m_view->columnWidthsToSettings();

    // Opened again at the same size: what he left, to the pixel or two.
    const QList<int> again = openStatusList(600);
    QCOMPARE(again.size(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(qAbs(again.at(i) - shown.at(i)) <= 2,
                 qPrintable(QString("%1 left, %2 again").arg(RVLShared::intlist2strlist(shown).join(' '),
                                                            RVLShared::intlist2strlist(again).join(' '))));
    QCOMPARE(m_view->horizontalScrollBar()->maximum() > 0, scrolls);
}

bool TestTableView::openList(const QString& table, const ColumnRules& rules, int width, QAbstractItemModel* shown)
{
    m_view.reset(new RVLTableView);
    m_view->setModel(shown ? shown : model(table));
    m_view->resize(width, 300);
    m_view->showOnlyColumns(rules);
    m_view->show();
    return QTest::qWaitForWindowExposed(m_view.get())
           && QTest::qWaitFor([this] {
                  return m_view->widths()->firstPaintDone() && !m_view->widths()->rulesWaitForPaint();
              });
}

QList<int> TestTableView::shownWidths() const
{
    QList<int> widths;
    for (int column = 0; column < m_view->model()->columnCount(); ++column)
        widths << m_view->columnWidth(column);
    return widths;
}

void TestTableView::fitWidths_data()
{
    QTest::addColumn<ColumnFits>("columns");
    QTest::addColumn<int>("room");
    QTest::addColumn<QList<int>>("widths");
    const auto fixed = [](int value, int floor, int user = 0) {
        return RVLColumnWidths::ColumnFit{RVLTableView::COLUMNWIDTH_FIXED, value, floor, 0, user};
    };
    // A share's floor is its header, or the word it must show whole.
    const auto share = [](int percent, int floor, int user = 0, int widest = 0) {
        return RVLColumnWidths::ColumnFit{RVLTableView::COLUMNWIDTH_PERCENT, percent, floor, widest, user};
    };
    QTest::newRow("the rules fill the room") << ColumnFits{fixed(40, 30), share(60, 20), share(40, 20)} << 240
                                             << QList<int>{40, 120, 80};
    QTest::newRow("a fixed column shows what it shows") << ColumnFits{fixed(40, 50), share(100, 20)} << 200
                                                        << QList<int>{50, 150};
    QTest::newRow("fixed columns never give way") << ColumnFits{fixed(100, 50), fixed(100, 50)} << 150
                                                  << QList<int>{100, 100};
    QTest::newRow("a share gives way for another's header")
        << ColumnFits{fixed(50, 50), share(90, 20), share(10, 60)} << 250 << QList<int>{50, 140, 60};
    QTest::newRow("sharing columns at their headers, then the table scrolls")
        << ColumnFits{fixed(100, 100), share(50, 60), share(50, 30)} << 150 << QList<int>{100, 60, 30};
    QTest::newRow("a sample within its part of what the headers leave")
        << ColumnFits{share(50, 20), share(50, 20, 0, 150)} << 200 << QList<int>{50, 150};
    QTest::newRow("a sample gives way last")
        << ColumnFits{fixed(150, 150), share(50, 20), share(50, 20, 0, 60)} << 230 << QList<int>{150, 20, 60};
    QTest::newRow("a dragged column takes no room from the others")
        << ColumnFits{fixed(40, 30), share(60, 20, 300), share(40, 20)} << 240 << QList<int>{40, 300, 80};
    QTest::newRow("a dragged fixed column, the rules as before")
        << ColumnFits{fixed(100, 50, 400), share(100, 20)} << 300 << QList<int>{400, 200};
    QTest::newRow("dragged narrower than what it shows, the last takes the rest")
        << ColumnFits{fixed(40, 50, 20), share(100, 20)} << 200 << QList<int>{20, 180};
    QTest::newRow("the last column dragged narrower leaves its room")
        << ColumnFits{share(50, 20), share(50, 20, 40)} << 200 << QList<int>{100, 40};
    QTest::newRow("shares that add up to less than the whole share all of it")
        << ColumnFits{fixed(40, 30), share(50, 20), share(20, 20), fixed(60, 50)} << 300
        << QList<int>{40, 142, 58, 60};
    QTest::newRow("a word on the last share is its least, the others give way")
        << ColumnFits{share(50, 20), share(20, 20), share(30, 100)} << 300 << QList<int>{142, 58, 100};
    QTest::newRow("a word on the last share within its part")
        << ColumnFits{share(50, 20), share(20, 20), share(30, 60)} << 300 << QList<int>{150, 60, 90};
    QTest::newRow("a word on a share keeps it, the table scrolls")
        << ColumnFits{share(50, 20), share(20, 20), share(30, 100)} << 100 << QList<int>{20, 20, 100};
    QTest::newRow("a dragged last column that is fixed keeps his width")
        << ColumnFits{share(50, 20), share(50, 20), fixed(60, 50, 30)} << 300 << QList<int>{120, 120, 30};
    QTest::newRow("a dragged last share with a word keeps his width")
        << ColumnFits{share(50, 20), share(20, 20), share(30, 100, 60)} << 300 << QList<int>{142, 58, 60};
    QTest::newRow("no room: every column at its least")
        << ColumnFits{fixed(40, 30), share(60, 20), share(40, 20, 0, 90)} << 0 << QList<int>{40, 20, 20};
    QTest::newRow("a negative room as none")
        << ColumnFits{fixed(40, 30), share(60, 20), share(40, 20, 0, 90)} << -50 << QList<int>{40, 20, 20};
    QTest::newRow("no room, a dragged column as he left it")
        << ColumnFits{fixed(40, 30, 70), share(100, 20)} << 0 << QList<int>{70, 20};
}

void TestTableView::fitWidths()
{
    QFETCH(ColumnFits, columns);
    QFETCH(int, room);
    QFETCH(QList<int>, widths);
    QCOMPARE(RVLColumnWidths::fitWidths(columns, room), widths);
}

QList<int> TestTableView::shownEnds() const
{
    QList<int> ends;
    for (int column = 0; column < m_view->model()->columnCount(); ++column)
        ends << m_view->columnViewportPosition(column) + m_view->columnWidth(column);
    return ends;
}

QList<int> TestTableView::dragBorder(int column, int dx, QList<int>* shownHeld, DragFrom from)
{
    QHeaderView* header = m_view->horizontalHeader();
    QScrollBar* sideways = m_view->horizontalScrollBar();
    sideways->setValue(from == DragFrom::RightEnd ? sideways->maximum() : 0);
    QCoreApplication::processEvents();
    // A border beyond the right edge: the table at its right end.
    if (header->sectionViewportPosition(column) + header->sectionSize(column) > header->viewport()->width()) {
        sideways->setValue(sideways->maximum());
        QCoreApplication::processEvents();
    }
    const QPoint border(header->sectionViewportPosition(column) + header->sectionSize(column) - 1, header->height() / 2);
    QWidget* viewport = header->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, border);
    QList<int> held;
    for (const int step : {dx / 2, dx}) {
        QTest::mouseMove(viewport, border + QPoint(step, 0));
        QCoreApplication::processEvents();
        if (held.isEmpty())
            held = shownWidths();
    }
    if (shownHeld)
        *shownHeld = shownEnds();
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, border + QPoint(dx, 0));
    QCoreApplication::processEvents();
    return held;
}

namespace {

const auto Percent = RVLTableView::COLUMNWIDTH_PERCENT;
const auto Fixed = RVLTableView::COLUMNWIDTH_FIXED;
const QString Date = "28.12.2000";

// The rules of the program's lists.
// The kind of a status in the language shown.
ColumnRules statusList()
{
    return {{"status", Percent, 50}, {"color", Percent, 20}, {"type", Percent, 30, RVLSqlTableModel::tr("Standardstatus")}};
}

ColumnRules companyList()
{
    return {{"type", Percent, 9},      {"firstname", Percent, 9}, {"lastname", Percent, 9},
            {"company", Percent, 10},  {"street", Percent, 9},    {"plz", Percent, 9, "00000"},
            {"city", Percent, 9},      {"telephone", Percent, 9}, {"telefax", Percent, 9},
            {"mobile", Percent, 9},    {"email", Percent, 9}};
}

ColumnRules shortDefectList()
{
    return {{"number", Fixed, 40, "0000"},       {"description", Percent, 55},
            {"company_id", Percent, 30},         {"roomname", Percent, 15},
            {"priority", Fixed, 75, "Niedrig"},  {"correction_date", Fixed, 70, Date},
            {"status_id", Fixed, 80, "Offen, unzureichend beseitigt"}};
}

ColumnRules longDefectList()
{
    return {{"number", Fixed, 40, "0000"},        {"description", Fixed, 120},
            {"company_id", Fixed, 100},           {"type", Fixed, 60},
            {"user_id", Fixed, 75, "WW"},         {"creation_date", Fixed, 75, Date},
            {"roomname", Fixed, 50},              {"roombook_number", Fixed, 90, "UG-001"},
            {"plan_info_id", Fixed, 70},          {"image_cnt", Fixed, 40, "000"},
            {"correction_instruction", Fixed, 140}, {"priority", Fixed, 80, "Niedrig"},
            {"correction_date", Fixed, 80, Date}, {"deadline_1", Fixed, 80, Date},
            {"deadline_2", Fixed, 80, Date},      {"status_id", Fixed, 100, "Offen, unzureichend beseitigt"}};
}

} // namespace

void TestTableView::successiveDrags_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<ColumnRules>("rules");
    QTest::addColumn<int>("width");
    // Borders dragged one after the other, and by how much.
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<QList<int>>("dx");
    // The drags after the first begin with the table at its right end.
    QTest::addColumn<bool>("thenAtRightEnd");
    QTest::newRow("status list") << "status" << statusList() << 400 << QStringList{"status", "color"}
                                 << QList<int>{80, 40} << false;
    QTest::newRow("status list, the last column narrower")
        << "status" << statusList() << 500 << QStringList{"status", "type"} << QList<int>{-40, -50} << false;
    QTest::newRow("status list, the last column narrower at the right end")
        << "status" << statusList() << 500 << QStringList{"status", "type"} << QList<int>{150, -40} << false;
    QTest::newRow("status list, narrowed at the right end till every column fits")
        << "status" << statusList() << 900 << QStringList{"color", "color"} << QList<int>{200, -250} << true;
    QTest::newRow("a date between") << "status"
                                    << ColumnRules{{"status", Percent, 60}, {"color", Fixed, 20, Date}, {"type", Percent, 40}}
                                    << 400 << QStringList{"color", "status"} << QList<int>{30, 80} << false;
    QTest::newRow("fixed columns") << "status"
                                   << ColumnRules{{"status", Fixed, 150}, {"color", Fixed, 90}, {"type", Fixed, 100}}
                                   << 500 << QStringList{"status", "color"} << QList<int>{80, -30} << false;
    QTest::newRow("plan list") << "plan_info"
                               << ColumnRules{{"plan_name", Percent, 75}, {"plan_index", Percent, 25}, {"date", Fixed, 70, Date}}
                               << 500 << QStringList{"plan_name", "plan_index"} << QList<int>{-60, 40} << false;
    QTest::newRow("plan list, a border far beyond the edge")
        << "plan_info" << ColumnRules{{"plan_name", Percent, 75}, {"plan_index", Percent, 25}, {"date", Fixed, 70, Date}}
        << 400 << QStringList{"plan_index", "plan_name"} << QList<int>{700, 300} << false;
    QTest::newRow("photo list") << "photo_info"
                                << ColumnRules{{"caption", Percent, 35}, {"comment", Percent, 65}, {"date", Fixed, 80, Date}}
                                << 500 << QStringList{"caption", "comment"} << QList<int>{60, -40} << false;
    QTest::newRow("status list at its least width, beside the kind")
        << "status" << statusList() << 200 << QStringList{"color", "status"} << QList<int>{120, 200} << false;
    QTest::newRow("company list") << "company" << companyList() << 900 << QStringList{"company", "street"}
                                  << QList<int>{70, 50} << false;
    QTest::newRow("company list, the last column narrower")
        << "company" << companyList() << 600 << QStringList{"lastname", "email"} << QList<int>{40, -20} << false;
    QTest::newRow("short defect list") << "defect" << shortDefectList() << 700
                                       << QStringList{"company_id", "roomname"} << QList<int>{160, 60} << false;
    QTest::newRow("short defect list, maximised") << "defect" << shortDefectList() << 1100
                                                  << QStringList{"description", "company_id"} << QList<int>{100, 100} << false;
    QTest::newRow("long defect list") << "defect" << longDefectList() << 900
                                      << QStringList{"description", "company_id", "status_id"}
                                      << QList<int>{100, 50, -40} << false;
}

void TestTableView::successiveDrags()
{
    // Each drag changes the held column alone, while the button is held
    // and after; the columns dragged before keep what he gave them; the
    // table scrolls sideways where the columns do not fit. Stored are the
    // dragged columns, and opened again at any size they come back as he
    // left them while every other column shows at least its header (a
    // fixed one its sample).
    QFETCH(QString, table);
    QFETCH(ColumnRules, rules);
    QFETCH(int, width);
    QFETCH(QStringList, held);
    QFETCH(QList<int>, dx);
    QFETCH(bool, thenAtRightEnd);
    QVERIFY(openList(table, rules, width));
    QList<int> visible;
    for (const RVLTableView::ColumnRule& rule : rules)
        visible << model(table)->fieldIndex(rule.column);
    const int last = visible.last();
    QMap<int, int> dragged;
    QList<int> narrower;
    for (int i = 0; i < held.size(); ++i) {
        const int column = model(table)->fieldIndex(held.at(i));
        const QList<int> before = shownWidths();
        QList<int> endsHeld;
        const bool atRightEnd = thenAtRightEnd && i > 0;
        QScrollBar* sideways = m_view->horizontalScrollBar();
        const int heldAt = atRightEnd ? sideways->maximum() : 0;
        QVERIFY2(!atRightEnd || heldAt > 0, "the table does not scroll sideways before the drag at its right end");
        const QList<int> holding = dragBorder(column, dx.at(i), &endsHeld, atRightEnd ? DragFrom::RightEnd : DragFrom::LeftEnd);
        const QList<int> left = shownWidths();
        const QList<int> endsLeft = shownEnds();
        const QString seen = QString("%1: %2 before, %3 while held, %4 let go; ends %5 held, %6 let go")
                                 .arg(held.at(i), RVLShared::intlist2strlist(before).join(' '),
                                      RVLShared::intlist2strlist(holding).join(' '),
                                      RVLShared::intlist2strlist(left).join(' '),
                                      RVLShared::intlist2strlist(endsHeld).join(' '),
                                      RVLShared::intlist2strlist(endsLeft).join(' '));
        QVERIFY2(holding.at(column) == before.at(column) + dx.at(i) / 2, qPrintable(seen));
        QVERIFY2(left.at(column) == before.at(column) + dx.at(i), qPrintable(seen));
        dragged.insert(column, left.at(column));
        if (dx.at(i) < 0)
            narrower << column;
        // The others keep their widths; a last column nobody dragged only
        // takes what the others leave, never less than what it shows.
        for (int other : qAsConst(visible)) {
            if (other == column)
                continue;
            if (other == last && !dragged.contains(last)) {
                const int least = m_view->widths()->neededColumnWidth(last, rules.last().sample);
                QVERIFY2(holding.at(other) >= least && left.at(other) >= least, qPrintable(seen));
                continue;
            }
            QVERIFY2(holding.at(other) == before.at(other), qPrintable(seen));
            QVERIFY2(left.at(other) == before.at(other), qPrintable(seen));
        }
        int sum = 0;
        for (int each : qAsConst(visible))
            sum += left.at(each);
        // Narrowed at its right end till every column fits, the table
        // still reaches as far as where he held it.
        const bool kept = atRightEnd && dx.at(i) < 0 && sideways->maximum() == heldAt;
        QVERIFY2((sideways->maximum() > 0) == (sum > m_view->viewport()->width()) || kept, qPrintable(seen));
        // What the table showed while the button was held is what it
        // shows let go: every column ends where it ended, the held one
        // under the pointer, also when a column was made narrower at the
        // table's right end (the table does not slide sideways).
        QCoreApplication::processEvents();
        for (int each : qAsConst(visible))
            QVERIFY2(shownEnds().at(each) == endsHeld.at(each), qPrintable(seen));
        // Scrolled to its right end, the table shows its last column whole.
        m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QVERIFY2(shownEnds().at(last) <= m_view->viewport()->width(), qPrintable(seen));
    }
    const QList<int> left = shownWidths();
    for (auto it = dragged.cbegin(); it != dragged.cend(); ++it)
        QCOMPARE(left.at(it.key()), it.value());

    // Stored: his columns and their widths, 0 for the others.
    m_view->columnWidthsToSettings();
    const QString key = m_view->settingsKey4ColumnWidths();
    const QList<int> stored = RVLShared::strlist2intlist(QSettings().value(key).toStringList());
    QCOMPARE(stored.size(), model(table)->columnCount());
    QStringList which;
    for (int column = 0; column < stored.size(); ++column) {
        QCOMPARE(stored.at(column), dragged.value(column, 0));
        if (dragged.contains(column))
            which << QString::number(column);
    }
    QCOMPARE(QSettings().value(key + "Dragged").toStringList(), which);

    // Opened again: at the same size as he left it, smaller and larger his
    // columns as he left them and nothing else cut.
    for (const int again : {width, width - 150, width + 300}) {
        QVERIFY(openList(table, rules, again));
        const QList<int> shown = shownWidths();
        const QString seen = QString("at %1: %2, let go %3").arg(again).arg(RVLShared::intlist2strlist(shown).join(' '),
                                                                          RVLShared::intlist2strlist(left).join(' '));
        for (auto it = dragged.cbegin(); it != dragged.cend(); ++it)
            QVERIFY2(shown.at(it.key()) == it.value(), qPrintable(seen));
        if (again == width) {
            for (int column : qAsConst(visible))
                QVERIFY2(qAbs(shown.at(column) - left.at(column)) <= 1, qPrintable(seen));
        }
        // Only a column he made narrower may cut its header.
        QStringList cut = RVLTest::cutTexts(m_view.get(), {});
        for (int column : qAsConst(narrower)) {
            const QString title = model(table)->headerData(column, Qt::Horizontal).toString();
            cut.erase(std::remove_if(cut.begin(), cut.end(),
                                     [&title](const QString& line) { return line.startsWith("header \"" + title + "\""); }),
                      cut.end());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(seen + "\n" + cut.join('\n')));
    }
}

void TestTableView::fittedWidthKept_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<ColumnRules>("rules");
    QTest::addColumn<int>("width");
    // Widened by 80 px, then fitted by a double click on its border.
    QTest::addColumn<QString>("fitted");
    // Dragged by 12 px after the fit.
    QTest::addColumn<QString>("other");
    QTest::newRow("status list") << "status" << statusList() << 500 << "status" << "color";
    QTest::newRow("status list, the last column fitted") << "status" << statusList() << 500 << "type" << "status";
    QTest::newRow("plan list") << "plan_info"
                               << ColumnRules{{"plan_name", Percent, 75}, {"plan_index", Percent, 25}, {"date", Fixed, 70, Date}}
                               << 500 << "plan_name" << "plan_index";
    QTest::newRow("photo list") << "photo_info"
                                << ColumnRules{{"caption", Percent, 35}, {"comment", Percent, 65}, {"date", Fixed, 80, Date}}
                                << 500 << "date" << "caption";
    QTest::newRow("company list") << "company" << companyList() << 900 << "company" << "street";
    QTest::newRow("short defect list") << "defect" << shortDefectList() << 700 << "description" << "roomname";
}

void TestTableView::fittedWidthKept()
{
    // A double click on a border fits the column to what it shows; that
    // width is the user's as a dragged one is: the drag of another border,
    // a new size of the table and a new opening keep it, and the last
    // column nobody set takes what the others leave.
    QFETCH(QString, table);
    QFETCH(ColumnRules, rules);
    QFETCH(int, width);
    QFETCH(QString, fitted);
    QFETCH(QString, other);
    // Two rows of texts of different lengths.
    RVLSqlTableModel* rows = model(table);
    for (const QString& text : {QString("Erdgeschoss Nordflügel"), QString("Dach")}) {
        if (table == "plan_info") {
            QVERIFY(project()->appendPlanInfo(1, text, "B", QDate(2020, 5, 4)) >= 0);
        } else if (table == "photo_info") {
            QVERIFY(project()->appendImageInfo(1, QDate(2020, 5, 4), text, text, 1, -1) >= 0);
        } else if (table == "company") {
            const int row = project()->appendCompany("Rohbau");
            QVERIFY(row >= 0);
            rows->setData(row, "company", text);
            rows->setData(row, "street", text);
        } else if (table == "defect") {
            const int row = project()->appendDefect();
            QVERIFY(row >= 0);
            rows->setData(row, "description", text);
            rows->setData(row, "roomname", text);
        }
    }
    QVERIFY(rows->submitAll(false));
    QVERIFY(openList(table, rules, width));
    const int column = model(table)->fieldIndex(fitted);
    const int dragged = model(table)->fieldIndex(other);
    const int last = model(table)->fieldIndex(rules.last().column);
    const int widened = shownWidths().at(column) + 80;
    dragBorder(column, 80);
    QCOMPARE(shownWidths().at(column), widened);

    QHeaderView* header = m_view->horizontalHeader();
    if (header->sectionViewportPosition(column) + header->sectionSize(column) > header->viewport()->width())
        m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    RVLTest::doubleClickThroughWindow(header->viewport(), QPoint(header->sectionViewportPosition(column)
                                                                     + header->sectionSize(column) - 1,
                                                                 header->height() / 2));
    QCoreApplication::processEvents();
    const int fit = shownWidths().at(column);
    QVERIFY2(fit != widened, qPrintable(QString("%1 still %2 px after the double click").arg(fitted).arg(fit)));
    const auto seen = [&](const QString& when) {
        return qPrintable(QString("%1: %2 fitted to %3, now %4").arg(when, fitted).arg(fit)
                              .arg(RVLShared::intlist2strlist(shownWidths()).join(' ')));
    };
    // A last column nobody set fills the room the fit left.
    if (column != last) {
        int sum = 0;
        for (const RVLTableView::ColumnRule& rule : qAsConst(rules))
            sum += m_view->columnWidth(model(table)->fieldIndex(rule.column));
        QVERIFY2(sum >= m_view->widths()->columnRoom(), seen("fitted"));
    }

    dragBorder(dragged, 12);
    QVERIFY2(shownWidths().at(column) == fit, seen("another border dragged"));
    const int otherWidth = shownWidths().at(dragged);
    for (const int size : {width - 150, width + 300}) {
        m_view->resize(size, 300);
        QCoreApplication::processEvents();
        QVERIFY2(shownWidths().at(column) == fit, seen(QString("at %1 px").arg(size)));
    }

    m_view->columnWidthsToSettings();
    const QList<int> stored =
        RVLShared::strlist2intlist(QSettings().value(m_view->settingsKey4ColumnWidths()).toStringList());
    QCOMPARE(stored.value(column), fit);
    QCOMPARE(stored.value(dragged), otherWidth);
    QVERIFY(openList(table, rules, width));
    QVERIFY2(shownWidths().at(column) == fit, seen("opened again"));
    QVERIFY2(shownWidths().at(dragged) == otherWidth, seen("opened again"));
}

void TestTableView::scrolledToTheRightEnd_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<ColumnRules>("rules");
    QTest::addColumn<int>("width");
    // Widened far beyond the table's edge, so that it scrolls sideways.
    QTest::addColumn<QString>("widened");
    // At the right end, the border of this column double-clicked (a dx of
    // 0) or dragged by dx.
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("dx");
    // After the drag, still where he held it, the same border
    // double-clicked.
    QTest::addColumn<bool>("thenFit");
    const ColumnRules plans{{"plan_name", Percent, 75}, {"plan_index", Percent, 25}, {"date", Fixed, 70, Date}};
    const ColumnRules photos{{"caption", Percent, 35}, {"comment", Percent, 65}, {"date", Fixed, 80, Date}};
    QTest::newRow("status list, a fit") << "status" << statusList() << 500 << "status" << "status" << 0 << false;
    QTest::newRow("status list, the last column fitted")
        << "status" << statusList() << 500 << "status" << "type" << 0 << false;
    QTest::newRow("status list, a narrowing")
        << "status" << statusList() << 500 << "color" << "color" << -250 << false;
    QTest::newRow("plan list, a fit") << "plan_info" << plans << 500 << "plan_name" << "plan_name" << 0 << false;
    QTest::newRow("photo list, a fit") << "photo_info" << photos << 500 << "comment" << "comment" << 0 << false;
    QTest::newRow("photo list, a narrowing")
        << "photo_info" << photos << 500 << "comment" << "comment" << -250 << false;
    QTest::newRow("company list, a narrowing")
        << "company" << companyList() << 700 << "telephone" << "telephone" << -250 << false;
    QTest::newRow("short defect list, a fit")
        << "defect" << shortDefectList() << 700 << "roomname" << "roomname" << 0 << false;
    QTest::newRow("short defect list, a narrowing")
        << "defect" << shortDefectList() << 700 << "correction_date" << "correction_date" << -250 << false;
    QTest::newRow("long defect list, a narrowing")
        << "defect" << longDefectList() << 900 << "priority" << "priority" << -250 << false;
    QTest::newRow("status list, a narrowing, then a fit")
        << "status" << statusList() << 500 << "color" << "color" << -250 << true;
    QTest::newRow("short defect list, a narrowing, then a fit")
        << "defect" << shortDefectList() << 700 << "correction_date" << "correction_date" << -250 << true;
}

void TestTableView::scrolledToTheRightEnd()
{
    // A column widened far beyond the table's edge, the table scrolled to
    // its right end, and there a border double-clicked or dragged. A fit
    // shows the columns at once, as a plain table does. A drag may leave
    // the table where the user held it; once he scrolls, the table ends at
    // its last column: at its right end no blank room lies beyond it.
    QFETCH(QString, table);
    QFETCH(ColumnRules, rules);
    QFETCH(int, width);
    QFETCH(QString, widened);
    QFETCH(QString, column);
    QFETCH(int, dx);
    QFETCH(bool, thenFit);
    QVERIFY(openList(table, rules, width));
    const int wide = model(table)->fieldIndex(widened);
    const int acted = model(table)->fieldIndex(column);
    const int last = model(table)->fieldIndex(rules.last().column);
    dragBorder(wide, 700);
    QScrollBar* sideways = m_view->horizontalScrollBar();
    QHeaderView* header = m_view->horizontalHeader();
    QVERIFY(sideways->maximum() > 0);
    sideways->setValue(sideways->maximum());
    QCoreApplication::processEvents();
    const auto seen = [&](const QString& when) {
        return qPrintable(QString("%1: scrolled %2 of %3, the header %4 px long in a viewport of %5; "
                                  "widths %6, ends %7")
                              .arg(when).arg(sideways->value()).arg(sideways->maximum()).arg(header->length())
                              .arg(m_view->viewport()->width())
                              .arg(RVLShared::intlist2strlist(shownWidths()).join(' '),
                                   RVLShared::intlist2strlist(shownEnds()).join(' ')));
    };
    // The range ends at the last column and the table lies within it, so
    // the columns fill the viewport (or all show); at the right end the
    // last column reaches the viewport's right edge.
    const auto atTheEnd = [&](const QString& when) {
        QCoreApplication::processEvents();
        const int viewport = m_view->viewport()->width();
        QVERIFY2(sideways->maximum() == qMax(0, header->length() - viewport), seen(when));
        QVERIFY2(sideways->value() <= sideways->maximum(), seen(when));
        if (sideways->value() == sideways->maximum() && sideways->maximum() > 0)
            QVERIFY2(shownEnds().at(last) == viewport, seen(when));
    };
    const auto fit = [&](const QString& when) {
        const int border = header->sectionViewportPosition(acted) + header->sectionSize(acted) - 1;
        QVERIFY2(border > 0 && border < header->viewport()->width(), seen("the border out of reach"));
        RVLTest::doubleClickThroughWindow(header->viewport(), QPoint(border, header->height() / 2));
        atTheEnd(when);
    };
    if (dx != 0)
        dragBorder(acted, dx);
    if (dx == 0 || thenFit)
        fit(dx == 0 ? "fitted" : "fitted after the narrowing");
    if (QTest::currentTestFailed())
        return;
    // Scrolled all the way left, then right again.
    sideways->setValue(0);
    QCoreApplication::processEvents();
    sideways->setValue(sideways->maximum());
    atTheEnd("scrolled left and right again");
    // Nothing cut but what he made narrower: a last column nobody set
    // shows what it shows at least.
    const QString title = model(table)->headerData(acted, Qt::Horizontal).toString();
    QStringList cut = RVLTest::cutTexts(m_view.get(), {});
    const auto narrowed = [&](const QString& line) {
        return dx < 0 && !thenFit && line.startsWith("header \"" + title + "\"");
    };
    cut.erase(std::remove_if(cut.begin(), cut.end(), narrowed), cut.end());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
}

void TestTableView::widenedAtTheRightEndKeepsNothing()
{
    // At the table's right end the colour dragged wider: nothing lies
    // beyond the last column, so nothing is kept. When the columns later
    // take less room without the user (the names narrowed here, as the row
    // numbers or the rules may), the table ends at its last column as a
    // plain table does.
    QVERIFY(openList("status", statusList(), 500));
    const int status = model("status")->fieldIndex("status");
    dragBorder(status, 700);
    QScrollBar* sideways = m_view->horizontalScrollBar();
    sideways->setValue(sideways->maximum());
    QCoreApplication::processEvents();
    dragBorder(model("status")->fieldIndex("color"), 100);
    m_view->setColumnWidth(status, m_view->columnWidth(status) - 400);
    QCoreApplication::processEvents();
    QHeaderView* header = m_view->horizontalHeader();
    const QString seen = QString("scrolled %1 of %2, the header %3 px long in a viewport of %4")
                             .arg(sideways->value())
                             .arg(sideways->maximum())
                             .arg(header->length())
                             .arg(m_view->viewport()->width());
    QVERIFY2(sideways->maximum() == qMax(0, header->length() - m_view->viewport()->width()), qPrintable(seen));
    QVERIFY2(sideways->value() <= sideways->maximum(), qPrintable(seen));
}

void TestTableView::storedListInAnotherLanguage_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("held");
    QTest::addColumn<int>("dx");
    QTest::newRow("status list") << "status" << 300 << "status" << 60;
    QTest::newRow("company list") << "company" << 900 << "company" << 70;
    QTest::newRow("short defect list") << "defect" << 700 << "company_id" << 100;
}

void TestTableView::storedListInAnotherLanguage()
{
    // A border dragged in German; the program started again in Spanish:
    // the dragged column as he left it, every other header whole in the
    // language shown, and the status list's kinds.
    QFETCH(QString, table);
    QFETCH(int, width);
    const auto rules = [&table] {
        return table == "status" ? statusList() : table == "company" ? companyList() : shortDefectList();
    };
    QFETCH(QString, held);
    QFETCH(int, dx);
    QVERIFY(openList(table, rules(), width));
    const int column = model(table)->fieldIndex(held);
    dragBorder(column, dx);
    const int dragged = m_view->columnWidth(column);
    m_view->columnWidthsToSettings();
    m_view.reset();

    RVLTest::ProgramLanguage spanish;
    project()->closeProject();
    QVERIFY(spanish.use(QLocale(QLocale::Spanish, QLocale::Spain)));
    QVERIFY(project()->createProject());
    QVERIFY(model(table)->headerData(column, Qt::Horizontal).toString() != QString(held));
    QVERIFY(openList(table, rules(), width));
    QCOMPARE(m_view->columnWidth(column), dragged);
    const QStringList cut =
        RVLTest::cutTexts(m_view.get(), {table == "status" ? model(table)->fieldIndex("type") : -1});
    QVERIFY2(cut.isEmpty(), qPrintable(RVLShared::intlist2strlist(shownWidths()).join(' ') + "\n" + cut.join('\n')));
}

void TestTableView::shortListAfterLongStartsAtLeft()
{
    // The long defect list scrolled to its right end, then the short one
    // shown in its place: the short list starts at its number column.
    QVERIFY(openList("defect", longDefectList(), 600));
    QScrollBar* sideways = m_view->horizontalScrollBar();
    QVERIFY(sideways->maximum() > 0);
    sideways->setValue(sideways->maximum());
    QCoreApplication::processEvents();
    m_view->showOnlyColumns(shortDefectList());
    m_view->viewport()->update();
    QTRY_VERIFY(!m_view->widths()->rulesWaitForPaint());
    QCoreApplication::processEvents();
    // It does not fit either, and scrolls from its left end.
    QVERIFY(sideways->maximum() > 0);
    QCOMPARE(sideways->value(), 0);
    QCOMPARE(m_view->columnViewportPosition(project()->modelDefect()->fieldIndex("number")), 0);
}

int TestTableView::shuffledRows(const QString& table)
{
    RVLSqlTableModel* rows = model(table);
    int chosen = -1;
    for (int k = 0; k < 60; ++k) {
        const int step = k * 7 % 60;
        const QString two = QString("%1").arg(step, 2, 10, QChar('0'));
        const QDate date = QDate(2030, 1, 1).addDays(step);
        int row = -1;
        if (table == "status") {
            row = project()->appendStatus(QString("Status %1").arg(k), QString("#0000%1").arg(step, 2, 16, QChar('0')),
                                          2, 0);
        } else if (table == "defect") {
            row = project()->appendDefect();
            rows->setData(row, "description", QString("Riss %1").arg(k));
            rows->setData(row, "roomname", QString("Raum %1").arg(k));
            rows->setData(row, "correction_date", date);
            // Eight rows of each status.
            rows->setData(row, "status_id", 1 + step / 8);
        } else if (table == "company") {
            row = project()->appendCompany("Rohbau");
            rows->setData(row, "company", QString("Firma %1").arg(k));
            rows->setData(row, "email", "bau" + two + "@firma.de");
        } else if (table == "plan_info") {
            row = project()->appendPlanInfo(1, QString("Plan %1").arg(k), "A", date);
        } else if (table == "photo_info") {
            row = project()->appendImageInfo(1, date, QString("Foto %1").arg(k), QString(), 1, -1);
        }
        if (row < 0)
            return -1;
        if (step == 30)
            chosen = rows->data(row, "id", Qt::EditRole).toInt();
    }
    return rows->submitAll(false) ? chosen : -1;
}

void TestTableView::sortKeepsPlace_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<ColumnRules>("rules");
    QTest::addColumn<bool>("proxy");
    QTest::addColumn<int>("width");
    // The header at the right the user clicks.
    QTest::addColumn<QString>("sortedBy");
    const ColumnRules plans{{"plan_name", Percent, 75}, {"plan_index", Percent, 25}, {"date", Fixed, 70, Date}};
    const ColumnRules photos{{"caption", Percent, 35}, {"comment", Percent, 65}, {"date", Fixed, 80, Date}};
    QTest::newRow("status list, by the colour") << "status" << statusList() << false << 400 << "color";
    QTest::newRow("short defect list, by the deadline")
        << "defect" << shortDefectList() << false << 500 << "correction_date";
    QTest::newRow("short defect list, by the status") << "defect" << shortDefectList() << false << 400 << "status_id";
    QTest::newRow("long defect list, by the status") << "defect" << longDefectList() << false << 600 << "status_id";
    QTest::newRow("company list through its proxy, by the e-mail")
        << "company" << companyList() << true << 400 << "email";
    QTest::newRow("plan list, by the date") << "plan_info" << plans << false << 400 << "date";
    QTest::newRow("photo list, by the date") << "photo_info" << photos << false << 400 << "date";
}

void TestTableView::sortKeepsPlace()
{
    // The user widens the first column far, so that the list scrolls
    // sideways, scrolls down and chooses a row by a click in its first
    // column, scrolls to the right end and there clicks a header. The
    // list sorts and stays where he held it: at the right end, the
    // clicked column with its sort arrow in view, and the chosen row at
    // the height where it stood.
    QFETCH(QString, table);
    QFETCH(ColumnRules, rules);
    QFETCH(bool, proxy);
    QFETCH(int, width);
    QFETCH(QString, sortedBy);
    const int chosen = shuffledRows(table);
    QVERIFY(chosen >= 0);
    RVLSqlTableModel* rows = model(table);
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(rows);
    sorted.setDynamicSortFilter(false);
    QVERIFY(openList(table, rules, width, proxy ? &sorted : nullptr));
    // As the lists have it: a click chooses a cell without opening it.
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    const int first = rows->fieldIndex(rules.first().column);
    const int clicked = rows->fieldIndex(sortedBy);
    dragBorder(first, 400);
    QAbstractItemModel* shown = m_view->model();
    const auto rowOf = [&](int id) {
        const int row = rows->rowById(id);
        return proxy ? sorted.mapFromSource(rows->index(row, 0)).row() : row;
    };
    QScrollBar* sideways = m_view->horizontalScrollBar();
    QScrollBar* down = m_view->verticalScrollBar();
    sideways->setValue(0);
    down->setValue(rowOf(chosen) - 4);
    QCoreApplication::processEvents();
    RVLTest::clickThroughWindow(m_view->viewport(), cell(rowOf(chosen), first).center());
    QCOMPARE(m_view->currentIndex(), shown->index(rowOf(chosen), first));
    const int before = rowOf(chosen);
    const int height = m_view->rowViewportPosition(before);
    QVERIFY(height > 0);
    sideways->setValue(sideways->maximum());
    QCoreApplication::processEvents();
    const int held = sideways->value();
    QHeaderView* header = m_view->horizontalHeader();
    const auto whole = [&] {
        return header->sectionViewportPosition(clicked) >= 0
               && header->sectionViewportPosition(clicked) + header->sectionSize(clicked) <= header->viewport()->width();
    };
    QVERIFY2(held > 0 && whole(), "the header to click is not in view at the right end");

    RVLTest::clickHeader(m_view.get(), clicked);
    QCoreApplication::processEvents();
    QCOMPARE(header->sortIndicatorSection(), clicked);
    QVERIFY2(rowOf(chosen) != before, "the sort left the chosen row where it stood");
    const QString seen = QString("scrolled %1 of %2 (%3 before); the chosen row %4 at %5 px (%6 at %7 px before)")
                             .arg(sideways->value()).arg(sideways->maximum()).arg(held).arg(rowOf(chosen))
                             .arg(m_view->rowViewportPosition(rowOf(chosen))).arg(before).arg(height);
    // Still at the right end, which lies further right when the arrow
    // widened the column.
    QVERIFY2(sideways->value() == sideways->maximum() && sideways->value() >= held, qPrintable(seen));
    QVERIFY2(whole(), qPrintable(seen));
    QCOMPARE(m_view->currentIndex().row(), rowOf(chosen));
    QVERIFY2(m_view->rowViewportPosition(rowOf(chosen)) == height, qPrintable(seen));
}

void TestTableView::blankRoomEndsAtAnyScroll_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("the scroll bar's right arrow") << "arrow";
    QTest::newRow("the wheel turned right") << "wheel";
    QTest::newRow("End in a cell") << "End";
}

void TestTableView::blankRoomEndsAtAnyScroll()
{
    // The colour widened far, the table at its right end, and there the
    // colour dragged narrower: the table stays where he held it, with
    // blank room beside the last column. A scroll to the right, where the
    // range already ends, is still a scroll: the table ends at its last
    // column again.
    QVERIFY(openList("status", statusList(), 500));
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    const int color = model("status")->fieldIndex("color");
    const int last = model("status")->fieldIndex("type");
    dragBorder(color, 700);
    QScrollBar* sideways = m_view->horizontalScrollBar();
    sideways->setValue(sideways->maximum());
    QCoreApplication::processEvents();
    dragBorder(color, -150);
    QWidget* viewport = m_view->viewport();
    QVERIFY2(shownEnds().at(last) < viewport->width(), "no blank room after the narrowing");

    QFETCH(QString, way);
    if (way == "arrow") {
        RVLTest::clickThroughWindow(sideways, QPoint(sideways->width() - sideways->height() / 2, sideways->height() / 2));
    } else if (way == "wheel") {
        RVLTest::turnWheelThroughWindow(viewport, viewport->rect().center(), QPoint(-120, 0));
    } else {
        // A click chooses the colour of the first row, beside the kind.
        m_view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
        RVLTest::clickThroughWindow(viewport, QPoint(shownEnds().at(color) - 5, cell(0, color).center().y()));
        QCOMPARE(m_view->currentIndex().column(), color);
        QVERIFY2(shownEnds().at(last) < viewport->width(), "the click ended the blank room");
        QTest::keyClick(m_view.get(), Qt::Key_End);
        QCOMPARE(m_view->currentIndex().column(), last);
    }
    QCoreApplication::processEvents();
    QHeaderView* header = m_view->horizontalHeader();
    const QString seen = QString("scrolled %1 of %2, the header %3 px long in a viewport of %4, the last column ends at %5")
                             .arg(sideways->value()).arg(sideways->maximum()).arg(header->length())
                             .arg(viewport->width()).arg(shownEnds().at(last));
    QVERIFY2(sideways->maximum() == header->length() - viewport->width(), qPrintable(seen));
    QVERIFY2(shownEnds().at(last) == viewport->width(), qPrintable(seen));
}

void TestTableView::noEmptyViewportAfterDrag_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<ColumnRules>("rules");
    QTest::addColumn<int>("width");
    QTest::newRow("status list") << "status" << statusList() << 500;
    QTest::newRow("short defect list") << "defect" << shortDefectList() << 700;
}

void TestTableView::noEmptyViewportAfterDrag()
{
    // The last column widened far, the table at its right end, and its
    // border dragged back to the table's left edge: let go, the table
    // shows its columns over at least half its width, and a double click
    // there is on a row, not a request for a new one.
    QFETCH(QString, table);
    QFETCH(ColumnRules, rules);
    QFETCH(int, width);
    if (table == "defect")
        QVERIFY(project()->appendDefect() >= 0 && model(table)->submitAll(false));
    QVERIFY(openList(table, rules, width));
    const int last = model(table)->fieldIndex(rules.last().column);
    dragBorder(last, 700);
    QScrollBar* sideways = m_view->horizontalScrollBar();
    sideways->setValue(sideways->maximum());
    QCoreApplication::processEvents();
    QWidget* viewport = m_view->viewport();
    QCOMPARE(shownEnds().at(last), viewport->width());
    dragBorder(last, 4 - viewport->width());
    const QString seen = QString("scrolled %1 of %2, the header %3 px long in a viewport of %4; ends %5")
                             .arg(sideways->value()).arg(sideways->maximum())
                             .arg(m_view->horizontalHeader()->length()).arg(viewport->width())
                             .arg(RVLShared::intlist2strlist(shownEnds()).join(' '));
    QVERIFY2(shownEnds().at(last) >= viewport->width() / 2, qPrintable(seen));
    QSignalSpy newRow(m_view.get(), &RVLTableView::signalAddButtonClicked);
    RVLTest::doubleClickThroughWindow(viewport, QPoint(viewport->width() / 4, 5));
    QVERIFY2(newRow.isEmpty(), qPrintable(seen));
}

void TestTableView::editedDateShownWhole_data()
{
    // The plan and the photo list narrowed to their least: the date column
    // keeps what the whole date needs while it is edited, beside the
    // field's arrow button, in every language the program speaks.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QLocale>("language");
    const QList<QPair<QString, QLocale>> languages = {
        {"German", QLocale(QLocale::German, QLocale::Germany)},
        {"English (UK)", QLocale(QLocale::English, QLocale::UnitedKingdom)},
        {"English (US)", QLocale(QLocale::English, QLocale::UnitedStates)},
        {"Spanish", QLocale(QLocale::Spanish, QLocale::Spain)}};
    for (const char* table : {"plan_info", "photo_info"}) {
        for (const auto& language : languages)
            QTest::newRow(qPrintable(QString("%1, %2").arg(table, language.first))) << table << language.second;
    }
}

void TestTableView::editedDateShownWhole()
{
    QFETCH(QString, table);
    QFETCH(QLocale, language);
    RVLTest::ProgramLanguage shown;
    project()->closeProject();
    QVERIFY(shown.use(language));
    QVERIFY(project()->createProject());
    const QString sample = RVLProject::date2String(QDate(2000, 12, 28));
    const bool plans = table == "plan_info";
    if (plans)
        QVERIFY(project()->appendPlanInfo(1, "Erdgeschoss", QString(), QDate(2020, 5, 4)) >= 0);
    else
        QVERIFY(project()->appendImageInfo(1, QDate(2020, 5, 4), "Riss", QString(), 1, -1) >= 0);
    QVERIFY(model(table)->submitAll(false));
    const ColumnRules rules =
        plans ? ColumnRules{{"plan_name", Percent, 75}, {"plan_index", Percent, 25}, {"date", Fixed, 70, sample}}
              : ColumnRules{{"caption", Percent, 35}, {"comment", Percent, 65}, {"date", Fixed, 80, sample}};
    m_view.reset(new RVLTableView);
    m_view->setModel(model(table));
    // As the lists have it: edited in place.
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_view->resize(200, 300);
    m_view->showOnlyColumns(rules);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    QTRY_VERIFY(m_view->widths()->firstPaintDone() && !m_view->widths()->rulesWaitForPaint());

    const QString typed = RVLProject::date2String(QDate(2026, 5, 28));
    QLineEdit* editor = RVLTest::typeIntoCell(m_view.get(), model(table)->index(0, "date"), typed);
    QVERIFY(editor);
    QCOMPARE(editor->text(), typed);
    auto* button = editor->findChild<QToolButton*>();
    QVERIFY(button && button->isVisible());
    // The end of the date stands before the button, and its beginning at
    // the field's left: nothing of it scrolled away or hidden, as painted.
    const QString cut = RVLTest::dateFieldCut(editor);
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
    QTest::keyClick(editor, Qt::Key_Escape);
}

void TestTableView::headerViewTracksPress()
{
    auto* header = new RVLHeaderView(Qt::Horizontal, m_view.get());
    QVERIFY(header->isSortIndicatorShown());
    QVERIFY(header->sectionsClickable());
    QVERIFY(!header->mousePressed);
    m_view->setHorizontalHeader(header);
    showView(project()->modelStatus());
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(header->mousePressed);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!header->mousePressed);
}

RVL_TEST_MAIN(TestTableView)
#include "tst_tableview.moc"
