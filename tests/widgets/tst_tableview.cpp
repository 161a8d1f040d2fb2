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
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolButton>

#include <algorithm>
#include <memory>

using RVLTest::editorOpen;

using ColumnRules = QList<RVLTableView::ColumnRule>;
Q_DECLARE_METATYPE(ColumnRules)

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
    void newRowByDoubleClick_data();
    void newRowByDoubleClick();
    void doubleClickOnCellEdits();
    void rightPressChangesNothing();
    void pressOnStatusColor_data();
    void pressOnStatusColor();
    void selectionAcrossSubmit_data();
    void selectionAcrossSubmit();
    void setCurrentRow_data();
    void setCurrentRow();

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
    void dragSetsOnlyTheHeldColumn_data();
    void dragSetsOnlyTheHeldColumn();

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
    bool openList(const QString& table, const ColumnRules& rules, int width);
    // The widths of every model column, hidden ones included.
    QList<int> shownWidths() const;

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
    QTRY_VERIFY(m_view->firstPaintDone);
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
        QCOMPARE(hintLabel()->width(), m_view->width() - m_view->verticalScrollBar()->width());
        QCOMPARE(hintLabel()->alignment(), Qt::AlignCenter);
    }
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

    if (onHint)
        QTest::mouseDClick(hintLabel(), Qt::LeftButton, Qt::NoModifier, hintLabel()->rect().center());
    else
        QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                           QPoint(20, m_view->viewport()->height() - 10));
    QCOMPARE(added.count(), 1);
    QVERIFY(modifiedProject);
    QVERIFY(!hintLabel()->isVisible());
}

void TestTableView::doubleClickOnCellEdits()
{
    QVERIFY(project()->appendDefect() >= 0);
    RVLSqlTableModel* defects = project()->modelDefect();
    QVERIFY(defects->submitAll(false));
    modifiedProject = false;
    showView(defects);
    QSignalSpy added(m_view.get(), &RVLTableView::signalAddButtonClicked);
    const QPoint where = cell(0, defects->fieldIndex("roomname")).center();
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
    QTest::addColumn<int>("removed"); // rows taken away before the submit
    QTest::addColumn<int>("expected"); // -1: nothing current afterwards
    QTest::newRow("rows kept") << 3 << 0 << 3;
    QTest::newRow("current row lost") << 7 << 2 << -1;
    QTest::newRow("rows lost before the current one") << 3 << 2 << 3;
}

void TestTableView::selectionAcrossSubmit()
{
    QFETCH(int, row);
    QFETCH(int, removed);
    QFETCH(int, expected);
    RVLSqlTableModel* statuses = project()->modelStatus();
    showView(statuses);
    statuses->fetch_all();
    QCOMPARE(statuses->rowCount(), 8);
    m_view->selectionModel()->setCurrentIndex(statuses->index(row, 1),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (removed > 0)
        statuses->removeRows(statuses->rowCount() - removed, removed);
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
    m_view->resizeColumnsToDefault();

    // At a 15-pixel scroll bar and a 20-pixel header: 520 -> 140, 260, 140.
    const int left = 600 - m_view->verticalScrollBar()->width() - m_view->verticalHeader()->sizeHint().width() - 5 - 140;
    QCOMPARE(m_view->columnWidth(statuses->fieldIndex("status")), 140);
    QCOMPARE(m_view->columnWidth(statuses->fieldIndex("color")), left * 65 / 100);
    QCOMPARE(m_view->columnWidth(statuses->fieldIndex("type")), left * 35 / 100);
    QVERIFY(m_view->verticalHeader()->isVisible());

    // The next paint applies the rules that an owner asked for.
    m_view->setColumnWidth(statuses->fieldIndex("status"), 90);
    m_view->applyDefaultWidths = true;
    m_view->viewport()->update();
    QTRY_VERIFY(!m_view->applyDefaultWidths);
    QCOMPARE(m_view->columnWidth(statuses->fieldIndex("status")), 140);

    // setModel forgets the rules.
    m_view->setModel(statuses);
    showStatusColumns();
    m_view->setColumnWidth(statuses->fieldIndex("status"), 90);
    m_view->resizeColumnsToDefault();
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
    m_view->resizeColumnsToDefault();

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
    m_view->resizeColumnsToDefault();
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
    m_view->resizeColumnsToDefault();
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
    m_view->setColumnWidths(buffer);
    m_view->setColumnWidths(given);
    QCOMPARE(m_view->columnWidths(), expected);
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
    m_view->bufferCurrentWidths();
    m_view->setCurrentWidthsFromBuffer();
    m_view->columnWidthsToSettings();
    QCOMPARE(settings.value(key).toStringList().size(), m_view->model()->columnCount());
    QCOMPARE(m_view->settingsKey4ColumnRoom(), key + "Room");
    QVERIFY(settings.value(key + "Room").toInt() > 0);
    QCOMPARE(settings.allKeys().filter("TableView").size(), 2);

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
    QTest::addColumn<QList<int>>("expected"); // widths of status, color, type; 0: as before
    QTest::newRow("no number") << QStringList{"x", "x", "x", "x", "x", "x"} << QList<int>{0, 0, 0};
    QTest::newRow("zeros") << QStringList{"0", "0", "0", "0", "0", "0"} << QList<int>{0, 0, 0};
    QTest::newRow("negative") << QStringList{"-5", "-5", "-5", "-5", "-5", "-5"} << QList<int>{0, 0, 0};
    QTest::newRow("too short") << QStringList{"0", "111"} << QList<int>{111, 0, 0};
    QTest::newRow("whole list") << QStringList{"0", "111", "122", "133", "0", "0"} << QList<int>{111, 122, 133};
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
    for (int i = 0; i < visible.size(); ++i) {
        QVERIFY(!m_view->isColumnHidden(visible.at(i)));
        QCOMPARE(m_view->columnWidth(visible.at(i)), expected.at(i) ? expected.at(i) : before.at(i));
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
    const int color = m_view->neededColumnWidth(project()->modelStatus()->fieldIndex("color"), QString());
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
    QTest::newRow("wider, the others give way") << 60;
    QTest::newRow("wider than the table") << 500;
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
    const bool scrolls = m_view->horizontalScrollBar()->maximum() > 0;
    QCOMPARE(scrolls, dx > 400);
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

bool TestTableView::openList(const QString& table, const ColumnRules& rules, int width)
{
    m_view.reset(new RVLTableView);
    m_view->setModel(model(table));
    m_view->resize(width, 300);
    m_view->showOnlyColumns(rules);
    m_view->show();
    return QTest::qWaitForWindowExposed(m_view.get())
           && QTest::qWaitFor([this] { return m_view->firstPaintDone && !m_view->applyDefaultWidths; });
}

QList<int> TestTableView::shownWidths() const
{
    QList<int> widths;
    for (int column = 0; column < m_view->model()->columnCount(); ++column)
        widths << m_view->columnWidth(column);
    return widths;
}

void TestTableView::dragSetsOnlyTheHeldColumn_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<ColumnRules>("rules");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("held");
    QTest::addColumn<int>("dx");
    // Whether the columns between the held one and the last keep the
    // widths they had: nothing asks them to give way.
    QTest::addColumn<bool>("othersKept");
    const auto percent = RVLTableView::COLUMNWIDTH_PERCENT;
    const auto fixed = RVLTableView::COLUMNWIDTH_FIXED;
    const ColumnRules statusList = {{"status", percent, 50}, {"color", percent, 20}, {"type", percent, 30}};
    QTest::newRow("status list, wider") << "status" << statusList << 400 << "status" << 80 << false;
    QTest::newRow("status list, wider than the table") << "status" << statusList << 400 << "status" << 400 << false;
    QTest::newRow("status list, narrower") << "status" << statusList << 500 << "status" << -40 << true;
    QTest::newRow("a date between")
        << "status"
        << ColumnRules{{"status", percent, 60}, {"color", fixed, 20, "28.12.2000"}, {"type", percent, 40}} << 400
        << "status" << 80 << false;
    QTest::newRow("fixed columns, set as they are")
        << "status" << ColumnRules{{"status", fixed, 150}, {"color", fixed, 90}, {"type", fixed, 100}} << 500
        << "status" << 80 << true;
    QTest::newRow("company list")
        << "company"
        << ColumnRules{{"type", percent, 9},   {"firstname", percent, 9}, {"lastname", percent, 9},
                       {"company", percent, 10}, {"street", percent, 9},   {"plz", percent, 9},
                       {"city", percent, 9},    {"telephone", percent, 9}, {"telefax", percent, 9},
                       {"mobile", percent, 9},  {"email", percent, 9}}
        << 900 << "lastname" << 70 << false;
}

void TestTableView::dragSetsOnlyTheHeldColumn()
{
    // The header resizes cascading: while the user drags one border, the
    // columns after it are squeezed to the header's least width (or, as he
    // narrows it, the next one widens). Let go, only the held column has
    // the width he gave it; every other shows at least its header (a fixed
    // column its value), the table scrolls where the room runs out, and
    // what is stored shows the same again at any size.
    QFETCH(QString, table);
    QFETCH(ColumnRules, rules);
    QFETCH(int, width);
    QFETCH(QString, held);
    QFETCH(int, dx);
    QFETCH(bool, othersKept);
    QVERIFY(openList(table, rules, width));
    const int column = model(table)->fieldIndex(held);
    QVERIFY(column >= 0);
    QList<int> visible;
    for (const RVLTableView::ColumnRule& rule : rules)
        visible << model(table)->fieldIndex(rule.column);
    const QList<int> before = shownWidths();
    QStringList cut = RVLTest::cutTexts(m_view.get(), {});
    QVERIFY2(cut.isEmpty(), qPrintable("before the drag: " + cut.join('\n')));

    RVLTest::dragHeaderBorder(m_view->horizontalHeader(), column, dx);
    const QList<int> left = shownWidths();
    const QString widths = QString("%1 before, %2 let go")
                               .arg(RVLShared::intlist2strlist(before).join(' '),
                                    RVLShared::intlist2strlist(left).join(' '));
    QVERIFY2(left.at(column) == before.at(column) + dx, qPrintable(widths));
    cut = RVLTest::cutTexts(m_view.get(), {});
    QVERIFY2(cut.isEmpty(), qPrintable(widths + "\n" + cut.join('\n')));
    for (const RVLTableView::ColumnRule& rule : rules) {
        const int other = model(table)->fieldIndex(rule.column);
        if (other == column || other == visible.last())
            continue;
        // A fixed column keeps what it shows; with nothing to give way
        // for, every column keeps its width.
        if (othersKept || rule.type == RVLTableView::COLUMNWIDTH_FIXED)
            QVERIFY2(left.at(other) == before.at(other), qPrintable(rule.column + ": " + widths));
    }
    int sum = 0;
    for (int each : visible)
        sum += left.at(each);
    QVERIFY2((m_view->horizontalScrollBar()->maximum() > 0) == (sum > m_view->viewport()->width()),
             qPrintable(widths));

    // What is stored is what he sees: no width squeezed while he dragged.
    m_view->columnWidthsToSettings();
    const QString key = m_view->settingsKey4ColumnWidths();
    QCOMPARE(RVLShared::strlist2intlist(QSettings().value(key).toStringList()), left);

    // Opened again, smaller, as large and larger: nothing cut.
    for (const int again : {width - 150, width, width + 300}) {
        QVERIFY(openList(table, rules, again));
        const QList<int> shown = shownWidths();
        cut = RVLTest::cutTexts(m_view.get(), {});
        QVERIFY2(cut.isEmpty(), qPrintable(QString("at %1: %2\n").arg(again).arg(RVLShared::intlist2strlist(shown).join(' '))
                                           + widths + "\n" + cut.join('\n')));
        if (again == width)
            QVERIFY2(qAbs(shown.at(column) - left.at(column)) <= 2, qPrintable(widths));
    }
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
