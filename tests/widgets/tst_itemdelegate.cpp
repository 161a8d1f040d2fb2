/*
 * Opens, fills and leaves cell editors in an RVLTableView over the models of a real project, then
 * checks the stored value, the row's dirty state and the marks modifiedProject and
 * modifiedCompanies. Other tests render single cells into an image and examine pixels or the text
 * handed to the style. One main window serves the whole run, while init makes a new project with
 * known rows and a new window with the view for each test. The usual path is show, openEditor, key
 * strokes and a wait until the editor is gone; after that the model holds the result.
 */
#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLCompleterDefaults.h"
#include "textaids/RVLCompleter.h"
#include "widgets/RVLDateEdit.h"
#include "widgets/RVLItemDelegate.h"
#include "widgets/RVLTableView.h"

#include <QCalendarWidget>
#include <QDate>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using RVLTest::editorOpen;

// Cell editors of the project tables: which edits mark the project, the
// company or the row, dates that are no dates, the completer of a cell,
// and the cells that are painted instead of edited.
class TestItemDelegate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void edits_data();
    void edits();
    void longTextKeptWhole_data();
    void longTextKeptWhole();
    void calendarKeepsTheEditorOpen();
    void companyInSortedProxy();
    void dateThatIsNoDate();
    void emptiedDate();
    void confirmedPlanNameIsLearned_data();
    void confirmedPlanNameIsLearned();
    void cellStaysOpenAcrossWindows_data();
    void cellStaysOpenAcrossWindows();
    void paintedCellsOpenNoEditor_data();
    void paintedCellsOpenNoEditor();
    void photoCount();
    void longTextPaintedByWhatItShows_data();
    void longTextPaintedByWhatItShows();
    void checkBoxBackground_data();
    void checkBoxBackground();

private:
    RVLProject* project() const { return m_mainWindow->project(); }
    RVLSqlTableModel* model(const QString& table) const;
    void show(QAbstractItemModel* model);
    QWidget* openEditor(const QModelIndex& index);
    // Also returns the painted rectangle, so that the caller can compute positions in the image.
    QImage paintCell(const QModelIndex& index, QRect* cell);

    std::unique_ptr<RVLMainWindow> m_mainWindow;
    // Holds the view and its open editors, and is separate from the main window, which is not
    // shown by these tests.
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its child, so cleanup just forgets the pointer.
    RVLTableView* m_view = nullptr;
};

void TestItemDelegate::initTestCase()
{
    m_mainWindow.reset(new RVLMainWindow);
    // The global pointer has to be set before a project is used, and it stays valid until
    // cleanupTestCase.
    mainWindow = m_mainWindow.get();
}

void TestItemDelegate::cleanupTestCase()
{
    // Cleared before the window is destroyed, so nothing that runs during the destruction finds
    // the window through the global pointer.
    mainWindow = nullptr;
    m_mainWindow.reset();
}

void TestItemDelegate::init()
{
    // The expected texts are German: dates such as 05.03.2015 and the title Format-Fehler. The
    // language setting is written again for each test because cleanup empties the settings.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QSettings().setValue("Language", int(QLocale::German));
    QVERIFY(project()->createProject());

    RVLSqlTableModel* defects = project()->modelDefect();
    // Two defects: one gets three photos and the other stays without, which photoCount relies on.
    QVERIFY(project()->appendDefect() >= 0);
    QVERIFY(project()->appendDefect() >= 0);
    defects->setData(1, "image_cnt", 3);
    QVERIFY(defects->submitAll(false));
    // The start values EG, a and 05.03.2015 come back as expected texts in the tests, as does the
    // caption Riss of the photo below.
    QVERIFY(project()->appendPlanInfo(0, "EG", "a", QDate(2015, 3, 5)) >= 0);
    QVERIFY(project()->modelPlanInfo()->submitAll(false));
    QVERIFY(project()->appendImageInfo(1, QDate(2015, 3, 5), "Riss", "", 0, -1) >= 0);
    QVERIFY(project()->modelImageInfo()->submitAll(false));
    // Deliberately out of alphabetical order, so that a sorted proxy shows the rows in another
    // order than they were added.
    const QStringList cities{"Köln", "Aachen", "Bonn"};
    RVLSqlTableModel* companies = project()->modelCompany();
    for (const QString& city : cities) {
        const int row = project()->appendCompany("Maler");
        companies->setData(row, "company", "Firma " + city);
        companies->setData(row, "city", city);
        companies->setData(row, "email", "info@" + city + ".de");
    }
    // Submitting leaves the rows clean, so that isDirty later speaks for the edit of the test
    // alone.
    QVERIFY(companies->submitAll(false));

    m_window.reset(new QWidget);
    auto* layout = new QVBoxLayout(m_window.get());
    m_view = new RVLTableView(m_window.get());
    layout->addWidget(m_view);
    m_window->resize(900, 400);
    m_window->show();
    // Editors take the keyboard focus only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Reset at the very end, since filling the tables may have set these marks.
    modifiedProject = false;
    project()->modifiedCompanies = false;
}

void TestItemDelegate::cleanup()
{
    // No box may come late.
    QTest::qWait(30);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    RVLModalAnswerer::instance()->clearShown();
    // The view goes before the project is closed, because it may still show one of the project's
    // models.
    m_window.reset();
    m_view = nullptr;
    project()->closeProject();
    QSettings().clear();
}

RVLSqlTableModel* TestItemDelegate::model(const QString& table) const
{
    return RVLTest::modelOf(*project(), table);
}

void TestItemDelegate::show(QAbstractItemModel* model)
{
    m_view->setModel(model);
    m_view->setFocus();
    // When this wait fails, it ends just this helper. The failure is recorded, but the calling
    // test goes on.
    QTRY_VERIFY(m_view->hasFocus());
}

// Returns null both when no editor opened and when the editor did not get the focus. Callers check
// the pointer before they send keys.
QWidget* TestItemDelegate::openEditor(const QModelIndex& index)
{
    m_view->edit(index);
    QWidget* editor = m_view->indexWidget(index);
    if (editor && !QTest::qWaitFor([editor] { return editor->hasFocus(); }))
        return nullptr;
    return editor;
}

// A row with a null text tests opening and closing alone. The rows marked as re-entered type the
// value that init stored, such as Riss, which must not count as a change.
void TestItemDelegate::edits_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed"); // null: the editor is left as it opened
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("rowFlag"); // site_journal_data_modified afterwards; -1: no such column

    QTest::newRow("status name kept") << "status" << "status" << QString() << false << -1;
    QTest::newRow("status name changed") << "status" << "status" << "Erledigt" << true << -1;
    QTest::newRow("plan date opened and closed") << "plan_info" << "date" << QString() << false << -1;
    QTest::newRow("plan date typed") << "plan_info" << "date" << "06.03.2015" << true << -1;
    QTest::newRow("plan index changed") << "plan_info" << "plan_index" << "b" << true << -1;
    QTest::newRow("photo caption re-entered") << "photo_info" << "caption" << "Riss" << false << 0;
    QTest::newRow("photo caption changed") << "photo_info" << "caption" << "Spalt" << true << 1;
    QTest::newRow("photo date changed") << "photo_info" << "date" << "01.01.2016" << true << 1;
    QTest::newRow("photo date re-entered") << "photo_info" << "date" << "05.03.2015" << false << 0;
}

void TestItemDelegate::edits()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(bool, modified);
    QFETCH(int, rowFlag);

    RVLSqlTableModel* model = this->model(table);
    show(model);
    const QModelIndex index = model->index(0, column);
    const QString before = model->data(index, Qt::EditRole).toString();
    auto* editor = qobject_cast<QLineEdit*>(openEditor(index));
    QVERIFY(editor);
    // The editor has to open with the text of the edit role. For dates this is the form in which
    // the new date is typed and compared later.
    QCOMPARE(editor->text(), before);
    if (!typed.isNull()) {
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, typed);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor is removed only after Return has been handled, so the test waits for it before it
    // reads the model.
    QTRY_VERIFY(!m_view->indexWidget(index));

    QCOMPARE(modifiedProject, modified);
    // A cell left as it was leaves its row clean, so nothing is stored.
    QCOMPARE(model->isDirty(), modified);
    QCOMPARE(model->data(index, Qt::EditRole).toString(), typed.isNull() ? before : typed);
    // The flag of the row follows the real change: a changed caption sets it to 1, while the same
    // caption typed again leaves it at 0.
    if (rowFlag >= 0)
        QCOMPARE(model->data(0, "site_journal_data_modified", Qt::EditRole).toInt(), rowFlag);
    // No table used in this test holds companies, so the mark for companies must stay unset.
    QVERIFY(!project()->modifiedCompanies);
}

void TestItemDelegate::longTextKeptWhole_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("rowFlag"); // -1: no such column

    QTest::newRow("status name") << "status" << "status" << -1;
    QTest::newRow("plan name, completing") << "plan_info" << "plan_name" << -1;
    QTest::newRow("photo caption") << "photo_info" << "caption" << 0;
    QTest::newRow("company") << "company" << "street" << -1;
}

void TestItemDelegate::longTextKeptWhole()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, rowFlag);

    // Longer than a line edit takes by default.
    const QString text = QString("Lang ").repeated(8000) + "Ende";
    // The text has 8000 times 5 plus 4, so 40004 characters, while a QLineEdit takes 32767 unless
    // told otherwise.
    RVLSqlTableModel* model = this->model(table);
    QVERIFY(model->setData(0, column, text, Qt::EditRole));
    QVERIFY(model->submitAll(false));
    // Storing the long text may itself mark the project, so the mark is cleared before the cell is
    // opened.
    modifiedProject = false;
    show(model);
    const QModelIndex index = model->index(0, column);
    auto* editor = qobject_cast<QLineEdit*>(openEditor(index));
    QVERIFY(editor);
    // An editor that cut the text would write the shorter one back on Return, and opening the cell
    // would lose data.
    QCOMPARE(editor->text(), text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!m_view->indexWidget(index));

    QVERIFY(!model->isDirty());
    QCOMPARE(model->data(index, Qt::EditRole).toString(), text);
    QVERIFY(!modifiedProject);
    QVERIFY(!project()->modifiedCompanies);
    if (rowFlag >= 0)
        QCOMPARE(model->data(0, "site_journal_data_modified", Qt::EditRole).toInt(), rowFlag);
}

void TestItemDelegate::calendarKeepsTheEditorOpen()
{
    RVLSqlTableModel* plans = project()->modelPlanInfo();
    show(plans);
    const QModelIndex index = plans->index(0, "date");
    auto* editor = qobject_cast<RVLDateEdit*>(openEditor(index));
    QVERIFY(editor);
    editor->findChild<QToolButton*>("toolButtonPopup")->click();
    auto* calendar = editor->findChild<QCalendarWidget*>();
    QTRY_VERIFY(calendar->isVisible());
    // Opening the calendar takes the focus from the editor. The pause gives a late closing of the
    // cell time to happen before the check.
    QTest::qWait(50);
    QCOMPARE(m_view->indexWidget(index), editor);
    QVERIFY(!modifiedProject);

    // Selecting the date makes its cell the current one in the calendar's inner table, which is
    // how the click below finds the right day.
    calendar->setSelectedDate(QDate(2015, 3, 18));
    auto* days = calendar->findChild<QTableView*>();
    QTest::mouseClick(days->viewport(), Qt::LeftButton, Qt::NoModifier,
                      days->visualRect(days->currentIndex()).center());
    QTRY_VERIFY(!calendar->isVisible());
    // Picking a day just fills the text of the editor; the cell stays open and the model gets the
    // date when it is left.
    QCOMPARE(m_view->indexWidget(index), editor);
    QCOMPARE(editor->text(), QString("18.03.2015"));

    // Leaving the cell stores the picked date.
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_VERIFY(!m_view->indexWidget(index));
    QCOMPARE(plans->data(0, "date", Qt::EditRole).toString(), QString("18.03.2015"));
    QVERIFY(modifiedProject);
}

void TestItemDelegate::companyInSortedProxy()
{
    RVLSqlTableModel* companies = project()->modelCompany();
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(companies);
    // The view now counts rows differently from the companies model, so the delegate has to
    // translate the row before it marks a company.
    proxy.sort(companies->fieldIndex("city"));
    show(&proxy);

    // Aachen, Bonn, Köln: the second row is Bonn.
    const QModelIndex index = proxy.index(1, companies->fieldIndex("email"));
    auto* editor = qobject_cast<QLineEdit*>(openEditor(index));
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("info@Bonn.de"));
    editor->selectAll();
    QTest::keyClicks(editor, "bau@bonn.de");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!m_view->indexWidget(index));

    // Goes through the rows of the source model, so a mark set with the row number of the proxy
    // would show up at the wrong company. Only Bonn may have the new address and the mark 1.
    for (int row = 0; row < companies->rowCount(); ++row) {
        const bool bonn = companies->data(row, "city", Qt::EditRole).toString() == "Bonn";
        QCOMPARE(companies->data(row, "modified", Qt::EditRole).toInt(), bonn ? 1 : 0);
        QCOMPARE(companies->data(row, "email", Qt::EditRole).toString(),
                 bonn ? QString("bau@bonn.de") : "info@" + companies->data(row, "city", Qt::EditRole).toString() + ".de");
    }
    // Companies have a mark of their own, and editing one does not count as a change of the
    // project.
    QVERIFY(project()->modifiedCompanies);
    QVERIFY(!modifiedProject);
    // The proxy is a local variable and ends with this function, earlier than the view, so the
    // view lets go of it first.
    m_view->setModel(nullptr);
}

void TestItemDelegate::dateThatIsNoDate()
{
    RVLSqlTableModel* plans = project()->modelPlanInfo();
    show(plans);
    const QModelIndex index = plans->index(0, "date");
    auto* editor = qobject_cast<RVLDateEdit*>(openEditor(index));
    QVERIFY(editor);
    editor->clear();
    // Complete in form but not a real date, as February 2016 had 29 days.
    QTest::keyClicks(editor, "31.02.2016");

    QWidget* boxParent = nullptr;
    // Queued before the cell is left, since the message box may block the key click until it is
    // answered.
    RVLModalAnswerer::instance()->answer([&boxParent](QWidget* box) {
        boxParent = box->parentWidget();
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_COMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    // Closing the box moves the focus again. The pause leaves time for a second box about the same
    // date, which must not come.
    QTest::qWait(100);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(RVLModalAnswerer::instance()->shown().at(0).title, QString("Format-Fehler"));
    // The box belongs to the window and not to the editor, which goes away when its cell is
    // closed.
    QCOMPARE(boxParent, m_window.get());

    // The stored date survives the rejected input and the row stays clean.
    QCOMPARE(plans->data(0, "date", Qt::EditRole).toString(), QString("05.03.2015"));
    QVERIFY(!plans->isDirty());
    QVERIFY(!modifiedProject);
}

void TestItemDelegate::emptiedDate()
{
    RVLSqlTableModel* plans = project()->modelPlanInfo();
    show(plans);
    const QModelIndex index = plans->index(0, "date");
    auto* editor = qobject_cast<RVLDateEdit*>(openEditor(index));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_VERIFY(!m_view->indexWidget(index));
    // Submitted first, so that the empty date is read after it has gone through storing.
    QVERIFY(plans->submitAll(false));
    QVERIFY(plans->data(0, "date", Qt::EditRole).toDate().isNull());
    QVERIFY(modifiedProject);
    // An empty field is accepted as no date, unlike a wrong one, so no message appears.
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());

    // Opened and closed again unchanged, the empty cell leaves its row clean.
    modifiedProject = false;
    auto* again = qobject_cast<RVLDateEdit*>(openEditor(index));
    QVERIFY(again);
    QTest::keyClick(again, Qt::Key_Tab);
    QTRY_VERIFY(!m_view->indexWidget(index));
    QVERIFY(!plans->isDirty());
    QVERIFY(!modifiedProject);
}

void TestItemDelegate::confirmedPlanNameIsLearned_data()
{
    QTest::addColumn<QString>("typed"); // null: confirmed unchanged
    QTest::addColumn<bool>("returnKey"); // false: the cell is handed to the model while its editor stays open
    QTest::addColumn<QString>("learned");
    QTest::newRow("unchanged") << QString() << true << "EG";
    QTest::newRow("changed") << "Dachgeschoss" << true << "Dachgeschoss";
    // Learning writes nothing to the project: an unchanged cell that writes
    // nothing back still teaches its completer.
    QTest::newRow("unchanged, handed over while open") << QString() << false << "EG";
}

void TestItemDelegate::confirmedPlanNameIsLearned()
{
    QFETCH(QString, typed);
    QFETCH(bool, returnKey);
    QFETCH(QString, learned);
    RVLSqlTableModel* plans = project()->modelPlanInfo();
    show(plans);
    const int column = plans->fieldIndex("plan_name");
    const QModelIndex index = plans->index(0, column);
    auto* editor = qobject_cast<QLineEdit*>(openEditor(index));
    QVERIFY(editor);
    if (!typed.isNull()) {
        editor->selectAll();
        QTest::keyClicks(editor, typed);
    }
    if (returnKey) {
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!m_view->indexWidget(index));
    } else {
        // Emitting the signal by hand gives the editor's value to the view as a commit but does
        // not close the editor, which the next check confirms.
        emit m_view->itemDelegate()->commitData(editor);
        QVERIFY(m_view->indexWidget(index));
    }

    QSettings settings;
    // The learned texts are kept per language, table and column heading, so the group is put
    // together from these three parts.
    settings.beginGroup(RVLCompleterDefaults::languageGroup() + "/" + plans->objectName() + "/"
                        + plans->headerData(column, Qt::Horizontal).toString());
    // The list must hold exactly this one text. Since cleanup empties the settings, nothing
    // learned in an earlier row can be in it.
    QCOMPARE(RVLCompleter::readValues(settings), QStringList{learned});
    // Learning and writing are separate: an unchanged name is learned although its row stays
    // clean.
    QCOMPARE(plans->isDirty(), !typed.isNull());
}

void TestItemDelegate::cellStaysOpenAcrossWindows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("before"); // typed before the change of window
    QTest::addColumn<QString>("after");
    QTest::newRow("status name") << "status" << "status" << "Riss in" << " der Wand";
    QTest::newRow("plan name, completing") << "plan_info" << "plan_name" << "Riss in" << " der Wand";
    QTest::newRow("company") << "company" << "street" << "Riss in" << " der Wand";
    QTest::newRow("photo caption") << "photo_info" << "caption" << "Riss in" << " der Wand";
    // The two parts make 12.03.2016, while the first alone is no date and would bring up the
    // message box if the cell were checked too early.
    QTest::newRow("plan date, half typed") << "plan_info" << "date" << "12.0" << "3.2016";
}

void TestItemDelegate::cellStaysOpenAcrossWindows()
{
    // The window loses the focus to another program while a cell is being
    // edited. Back in the window the user types on where the cursor stood:
    // the cell is still open and holds what was typed, with no box about a
    // half-typed date, and what the cell's list learned is the whole text.
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, before);
    QFETCH(QString, after);
    RVLSqlTableModel* model = this->model(table);
    show(model);
    const QModelIndex index = model->index(0, column);
    auto* editor = qobject_cast<QLineEdit*>(openEditor(index));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, before);

    // Done twice, so that a cell which survives the first change of window but not the next is
    // noticed.
    for (int round = 0; round < 2; ++round) {
        // Without an active window the application is in the state it has when another program is
        // in front.
        QApplication::setActiveWindow(nullptr);
        QTest::qWait(30);
        QCOMPARE(m_view->indexWidget(index), static_cast<QWidget*>(editor));
        QApplication::setActiveWindow(m_window.get());
        QTRY_VERIFY(editor->hasFocus());
        QCOMPARE(editor->text(), before);
        // The cursor has to stay at the end, since the second part is typed there without a
        // further click.
        QCOMPARE(editor->cursorPosition(), before.size());
    }
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QTest::keyClicks(editor, after);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!m_view->indexWidget(index));

    QCOMPARE(model->data(index, Qt::EditRole).toString(), before + after);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    if (column == "plan_name") {
        QSettings settings;
        settings.beginGroup(RVLCompleterDefaults::languageGroup() + "/" + model->objectName() + "/"
                            + model->headerData(index.column(), Qt::Horizontal).toString());
        // One entry with the whole text: the half typed "Riss in" must not have been learned when
        // the window lost the focus.
        QCOMPARE(RVLCompleter::readValues(settings), QStringList{before + after});
    }
}

void TestItemDelegate::paintedCellsOpenNoEditor_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("photo count") << "defect" << "image_cnt";
    QTest::newRow("bool column") << "defect" << "reduction";
    QTest::newRow("status type") << "status" << "type";
}

void TestItemDelegate::paintedCellsOpenNoEditor()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    RVLSqlTableModel* model = this->model(table);
    show(model);
    const QModelIndex index = model->index(0, column);
    const QRect cell = m_view->visualRect(index);
    // Three ways of starting an editor are tried on the same cell: a click, a double click and the
    // direct call of edit.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    m_view->edit(index);
    QVERIFY(!m_view->indexWidget(index));
    // Looks at the whole view and not just at this cell, in case an editor opened elsewhere.
    QVERIFY(!editorOpen(m_view));
}

// Calls the delegate directly on a white image, without the view's own painting. The size of 120
// by 40 does not depend on column widths, so the pixel positions expected by the tests stay fixed.
QImage TestItemDelegate::paintCell(const QModelIndex& index, QRect* cell)
{
    *cell = QRect(0, 0, 120, 40);
    QImage image(cell->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = *cell;
    option.widget = m_view;
    option.palette = m_view->palette();
    option.font = m_view->font();
    option.fontMetrics = m_view->fontMetrics();
    option.direction = m_view->layoutDirection();
    // Neither selected nor focused, so no highlight covers the background. The active state makes
    // the palette's Active group the right one to compare with in checkBoxBackground.
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    QPainter painter(&image);
    m_view->itemDelegate()->paint(&painter, option, index);
    return image;
}

namespace {

// Notes the texts the cells of a view hand to the style.
class TextsToStyle : public QProxyStyle
{
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // For this element the option is a QStyleOptionViewItem, which is what allows the static
        // cast. The call is then passed on, so painting goes on as usual.
        if (element == CE_ItemViewItem)
            texts << static_cast<const QStyleOptionViewItem*>(option)->text;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Mutable because drawControl is const and still has to record the text.
    mutable QStringList texts;
};

} // namespace

void TestItemDelegate::longTextPaintedByWhatItShows_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    const QString line = QString("Riss im Putz neben dem Fenster, Fuge offen, Anschluss undicht. ").repeated(10);
    QString plain;
    QString rich;
    // Both texts are built from the same line, so the plain and the rich version are expected to
    // show the same first line.
    while (plain.size() < 1000000) {
        plain += line + "\n";
        rich += "<p>" + line + "</p>";
    }
    QTest::newRow("plain text, a million characters") << line << plain;
    QTest::newRow("rich text, a million characters") << line << "<html><body>" + rich + "</body></html>";
    // Without a line break to stop at, the text is expected to be cut at the view's sample length.
    QTest::newRow("one line of a million characters") << QString(RVLTableView::MeasuredSampleLength, QChar('W'))
                                                       << QString(1000000, QChar('W'));
    QTest::newRow("a short text as it is") << "Riss im Putz" << "Riss im Putz";
}

void TestItemDelegate::longTextPaintedByWhatItShows()
{
    // A cell shows the first line of its text, cut to the cell: the text
    // handed to the style is that line, however long the whole text is.
    QFETCH(QString, line);
    QFETCH(QString, text);
    RVLSqlTableModel* defects = project()->modelDefect();
    const int row = 0;
    QVERIFY(defects->setData(row, "description", text, Qt::EditRole));
    show(defects);
    TextsToStyle style;
    // The style belongs to the view for just this one painting. It is a local variable and must be
    // taken off again before the function ends.
    m_view->setStyle(&style);
    QRect cell;
    paintCell(defects->index(row, defects->fieldIndex("description")), &cell);
    m_view->setStyle(nullptr);
    // One painted cell must give one text, so the comparison below looks at the right one.
    QCOMPARE(style.texts.size(), 1);
    // The repeated sentence ends with a space, which does not matter here.
    QCOMPARE(style.texts.first().trimmed(), line.trimmed());
}

void TestItemDelegate::photoCount()
{
    RVLSqlTableModel* defects = project()->modelDefect();
    show(defects);
    const int column = defects->fieldIndex("image_cnt");
    QRect cell;

    // The owner of the shared model may sort it; find the rows by their count.
    const int threeRow = defects->index(0, column).data(Qt::EditRole).toInt() == 3 ? 0 : 1;
    const int noneRow = 1 - threeRow;
    // A count of zero paints nothing at all, not even the digit 0, so the image has to stay white.
    const QImage none = paintCell(defects->index(noneRow, column), &cell);
    for (int y = 0; y < none.height(); ++y)
        for (int x = 0; x < none.width(); ++x)
            QCOMPARE(none.pixel(x, y), QColor(Qt::white).rgb());

    // Three photos: the number centred in the cell beside the camera, the
    // camera to its right, both at the top.
    const QImage three = paintCell(defects->index(threeRow, column), &cell);
    QList<int> inkColumns;
    // Start values outside the image, so the first pixel with ink sets both.
    int top = three.height(), bottom = -1;
    // Going through the columns from left to right fills the list in ascending order, which the
    // splitting into runs below needs.
    for (int x = 0; x < three.width(); ++x) {
        for (int y = 0; y < three.height(); ++y) {
            if (three.pixel(x, y) != QColor(Qt::white).rgb()) {
                if (!inkColumns.contains(x))
                    inkColumns.append(x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    QVERIFY(!inkColumns.isEmpty());
    // Split the ink into runs of columns; the last run is the 12-pixel camera.
    QList<QPair<int, int>> runs;
    for (int x : qAsConst(inkColumns)) {
        // A column joins the last run when it follows directly, and a gap starts a new one.
        // Columns 50, 51, 52 and 60 give the runs 50 to 52 and 60 to 60.
        if (runs.isEmpty() || x > runs.last().second + 1)
            runs.append({x, x});
        else
            runs.last().second = x;
    }
    QVERIFY2(runs.size() >= 2, "number and camera");
    QVERIFY(runs.last().second - runs.last().first + 1 <= 12);
    QVERIFY(runs.first().second < runs.last().first);
    const int textMiddle = (runs.first().first + runs.first().second) / 2;
    // The number is centred in the width left beside the camera: (120 - 12) / 2 is 54, so a middle
    // from 46 to 62 is accepted. The margin allows for different fonts.
    QVERIFY2(qAbs(textMiddle - (cell.width() - 12) / 2) <= 8, qPrintable(QString::number(textMiddle)));
    QVERIFY2(top <= 6, qPrintable(QString::number(top)));
    // With a height of 40 the lowest ink has to lie above row 24, so neither part sinks into the
    // lower half by more than a few pixels.
    QVERIFY(bottom < cell.height() / 2 + 4);
}

void TestItemDelegate::checkBoxBackground_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("bool column") << "defect" << "reduction";
    QTest::newRow("status type") << "status" << "type";
    QTest::newRow("plain text column") << "status" << "status";
}

void TestItemDelegate::checkBoxBackground()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    RVLSqlTableModel* model = this->model(table);
    show(model);
    QRect cell;
    const QImage image = paintCell(model->index(0, column), &cell);
    // The bottom right corner is clear of text and check box.
    const QRgb corner = image.pixel(cell.right() - 2, cell.bottom() - 2);
    const QRgb midlight = m_view->palette().brush(QPalette::Active, QPalette::Midlight).color().rgb();
    // The first two rows of the table expect the midlight colour of the palette. The column named
    // status holds plain text and must not have it.
    QCOMPARE(corner == midlight, column != "status");
}

RVL_TEST_MAIN(TestItemDelegate)
#include "tst_itemdelegate.moc"
