/*
 * Builds defects by SQL in a fresh project, opens the filter dialog on it and checks what the
 * selection lists offer. Tests that need rows insert them before they construct the dialog, then
 * check a filter's box to bring its list on show. From there they read the shown list through
 * Form, or the checked choices through the dialog's getters, which work on their own list whether
 * it is shown or not. One main window serves the whole run, while init() gives each test a new
 * project.
 */
#include "FilterTestFixture.h"


using namespace FilterTest;

// The six selection lists: which entries the defects give, in which order,
// and the three list buttons.
class TestFilterLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void companyEntry_data();
    void companyEntry();
    void textLists();
    void statusList();
    void projectWithoutDefects();
    void listButtons();
    void entriesAreCheckableNotEditable();

private:
    // Filled once by createMainWindow() and given back in cleanupTestCase(); the tests themselves
    // work through mainWindow.
    std::unique_ptr<RVLMainWindow> m_mainWindow;
};

void TestFilterLists::initTestCase()
{
    createMainWindow(m_mainWindow);
}

void TestFilterLists::cleanupTestCase()
{
    destroyMainWindow(m_mainWindow);
}

// Qt Test calls this before every test function and every data row, so the fixed ids in the INSERT
// statements cannot collide between tests. If it fails, the test that follows is not run.
void TestFilterLists::init()
{
    QVERIFY(mainWindow->project()->createProject());
}

void TestFilterLists::cleanup()
{
    finishTest();
}

// The two inner blanks and the trailing one in "Muster  GmbH " come out as "Muster GmbH", so the
// text is simplified inside as well as trimmed. A type beside a name goes into parentheses, a type
// alone stands without them. With both blank there is no entry, although defects use the company.
void TestFilterLists::companyEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("name and type") << "Muster  GmbH " << "Elektro" << QStringList{"Muster GmbH (Elektro)"};
    QTest::newRow("name only") << "Muster  GmbH " << "" << QStringList{"Muster GmbH"};
    QTest::newRow("type only") << "" << " Elektro" << QStringList{"Elektro"};
    QTest::newRow("neither") << " " << "" << QStringList{};
}

// One defect refers to the company; an unused company gives no entry.
void TestFilterLists::companyEntry()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QStringList, entries);

    QSqlQuery query(RVLProject::database());
    query.prepare("INSERT INTO company (id, type, firstname, lastname, company, street, plz, city, telephone, "
                  "telefax, mobile, email, pos) VALUES (4, :type, '', '', :name, '', '', '', '', '', '', '', 1)");
    query.bindValue(":type", type);
    query.bindValue(":name", name);
    QVERIFY(query.exec());
    QVERIFY(exec("INSERT INTO company (id, type, firstname, lastname, company, street, plz, city, telephone, "
                 "telefax, mobile, email, pos) VALUES (5, '', '', '', 'Unbenutzt', '', '', '', '', '', '', '', 2)"));
    // Defects 1 and 2 share company 4 and must give one entry between them; company_id 0 in defect
    // 3 must add none.
    QVERIFY(exec("INSERT INTO defect (id, description, company_id) VALUES (1, 'd', 4), (2, 'd', 4), (3, 'd', 0)"));

    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    form.check("cbCompany")->setChecked(true);
    QCOMPARE(form.entries(), entries);
    // The entry carries the company's id in Qt::UserRole, apart from its text. The guard is needed
    // because an empty list has no item 0 to read.
    if (!entries.isEmpty())
        QCOMPARE(form.shown()->item(0)->data(Qt::UserRole).toInt(), 4);
}

// Values as stored: white space kept, byte order (capitals first), empty
// and NULL values left out.
void TestFilterLists::textLists()
{
    // The blank after the second 'Mangel' and the pair 'b' and 'B' would merge under a simplifying
    // or case-blind comparison. Room-book numbers are sorted as text, so "10" comes before "2",
    // and by bytes the small "b" follows "Zimmer".
    QVERIFY(exec("INSERT INTO defect (id, description, type, roomname, roombook_number, priority) VALUES "
                 "(1, 'd', 'Mangel', 'b', '2', 'hoch'), (2, 'd', 'Mangel ', 'B', '10', 'hoch'), "
                 "(3, 'd', '', 'Büro', NULL, 'niedrig'), (4, 'd', NULL, 'Zimmer', '', 'mittel')"));
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    form.check("cbType")->setChecked(true);
    QCOMPARE(form.entries(), (QStringList{"Mangel", "Mangel "}));
    form.check("cbRoomname")->setChecked(true);
    QCOMPARE(form.entries(), (QStringList{"B", "Büro", "Zimmer", "b"}));
    form.check("cbRoombookNo")->setChecked(true);
    QCOMPARE(form.entries(), (QStringList{"10", "2"}));
    form.check("cbPriority")->setChecked(true);
    QCOMPARE(form.entries(), (QStringList{"hoch", "mittel", "niedrig"}));
    // The button works on the list on show, which is the priority list because its box was checked
    // last.
    form.button("pbSelectionListCheckAll")->click();
    QCOMPARE(dialog.getSelectedPriorities(), (QStringList{"hoch", "mittel", "niedrig"}));
    // Each getter reads its own list, shown or not.
    form.check("cbType")->setChecked(false); // checked and hidden: shows its list
    // Unchecking a checked filter whose list is hidden only brings that list back; the filter
    // stays on. A second uncheck, with the list on show, would turn it off.
    QVERIFY(form.check("cbType")->isChecked());
    form.shown()->item(1)->setCheckState(Qt::Checked);
    QCOMPARE(dialog.getSelectedTypes(), QStringList{"Mangel "});
    // The priorities checked earlier survive the change to the type list.
    QCOMPARE(dialog.getSelectedPriorities().size(), 3);
}

// A status is listed once however many defects use it, by id, with its
// name simplified; unused statuses and status 0 are not listed.
void TestFilterLists::statusList()
{
    QVERIFY(exec("UPDATE status SET status = '  In   Arbeit ' WHERE id = 3"));
    // Status 3 is used twice, and 0 and 77 must give nothing, so five defects leave two entries:
    // id 1, then id 3.
    QVERIFY(exec("INSERT INTO defect (id, description, status_id) VALUES (1, 'd', 3), (2, 'd', 3), (3, 'd', 1), "
                 "(4, 'd', 0), (5, 'd', 77)"));
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    form.check("cbStatus")->setChecked(true);
    QCOMPARE(form.entries().size(), 2);
    QCOMPARE(form.entries().at(1), QString("In Arbeit"));
    QCOMPARE(form.shown()->item(0)->data(Qt::UserRole).toInt(), 1);
    QCOMPARE(form.shown()->item(1)->data(Qt::UserRole).toInt(), 3);
    form.shown()->item(1)->setCheckState(Qt::Checked);
    // Puts another list on show first, so the getter has to find the status choice in a hidden
    // list.
    form.check("cbType")->setChecked(true);
    QCOMPARE(dialog.getSelectedStatus(), QList<int>{3});
}

void TestFilterLists::projectWithoutDefects()
{
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    // A list without entries is still enabled when its filter is checked, and showing it raises no
    // message box.
    for (const char* name : {"cbCompany", "cbStatus", "cbType", "cbRoomname", "cbRoombookNo", "cbPriority"}) {
        form.check(name)->setChecked(true);
        QCOMPARE(form.shown()->rowCount(), 0);
        QVERIFY(form.listEnabled());
    }
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
}

void TestFilterLists::listButtons()
{
    QVERIFY(exec("INSERT INTO defect (id, description, priority) VALUES (1, 'd', 'a'), (2, 'd', 'b'), "
                 "(3, 'd', 'c'), (4, 'd', 'd')"));
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    form.check("cbPriority")->setChecked(true);
    // Rows 0 and 2 are "a" and "c", so reversing must leave exactly "b" and "d".
    form.shown()->item(0)->setCheckState(Qt::Checked);
    form.shown()->item(2)->setCheckState(Qt::Checked);
    form.button("pbSelectionListReverseSeletion")->click();
    QCOMPARE(form.checkedEntries(), (QStringList{"b", "d"}));
    // Starts from a half-checked list: "a" and "c" have to be added while "b" and "d" stay
    // checked.
    form.button("pbSelectionListCheckAll")->click();
    QCOMPARE(form.checkedEntries(), (QStringList{"a", "b", "c", "d"}));
    form.button("pbSelectionListUncheckAll")->click();
    QCOMPARE(form.checkedEntries(), QStringList{});
}

// Space on an entry toggles its check; no key or double click edits it.
void TestFilterLists::entriesAreCheckableNotEditable()
{
    // The list is sorted, so "Bad" is row 0 and "Küche" row 1, the reverse of the insert order.
    QVERIFY(exec("INSERT INTO defect (id, description, roomname) VALUES (1, 'd', 'Küche'), (2, 'd', 'Bad')"));
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    // Shown without modality: the box answerer takes any modal window for a box.
    dialog.setWindowModality(Qt::NonModal);
    dialog.show();
    // setFocus() below gives the list the keyboard focus only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Aims at the indicator on the left. The default target is the centre of the widget, which in
    // a wide check box can lie beyond the text, where a click does nothing.
    QTest::mouseClick(form.check("cbRoomname"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    QVERIFY(form.check("cbRoomname")->isChecked());
    form.list()->setFocus();
    form.list()->setCurrentIndex(form.shown()->index(1, 0));
    QTest::keyClick(form.list(), Qt::Key_Space);
    QCOMPARE(dialog.getSelectedRoomNames(), QStringList{"Küche"});
    QTest::keyClick(form.list(), Qt::Key_F2);
    const QRect rect = form.list()->visualRect(form.shown()->index(0, 0));
    QTest::mouseDClick(form.list()->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // Qt's standard delegate edits text in a QLineEdit below the view, so finding none means that
    // neither F2 nor the double click opened an editor.
    QVERIFY(!form.list()->findChild<QLineEdit*>());
    // Typing a letter can also start an edit in an item view; the entries must read the same
    // afterwards.
    QTest::keyClicks(form.list(), "X");
    QCOMPARE(form.entries(), (QStringList{"Bad", "Küche"}));
    // The double click made the first entry current.
    QTest::keyClick(form.list(), Qt::Key_Space);
    // "Küche" is still checked from the first Space and "Bad" from the second. Had the double
    // click toggled "Bad", this Space would have unchecked it again.
    QCOMPARE(dialog.getSelectedRoomNames(), (QStringList{"Bad", "Küche"}));
}

RVL_TEST_MAIN(TestFilterLists)
#include "tst_filterlists.moc"
