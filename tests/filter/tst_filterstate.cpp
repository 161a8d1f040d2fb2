/*
 * Checks how the filter dialog writes its settings to the filter_state table and how a new dialog
 * takes them up again. Some tests set the form, press the save button and compare the table's
 * rows, each read as key, value and date joined by "|". Others insert rows by SQL and then
 * construct a dialog, since the constructor restores the state; those rows have to be there first.
 * The last two plant temporary triggers that make an insert or the COMMIT fail, and expect one
 * error box, the old rows and a connection that still works.
 */
#include "FilterTestFixture.h"


using namespace FilterTest;

// The dialog's state in filter_state: the exact rows a save writes, what a
// new dialog makes of them, and saves that fail half-way.
class TestFilterState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void savedRows_data();
    void savedRows();
    void roundTrip();
    void freshProject();
    void restoreIsCaseSensitiveAndSkipsUnknownValues();
    void radioGroupWithoutRowKeepsItsChoice();
    void failedInsertLeavesRowsAsBefore_data();
    void failedInsertLeavesRowsAsBefore();
    void failedCommitIsRolledBack();

private:
    void saveThroughButton(RVLFilterDialog& dialog);
    void checkConnectionIsUsable();

    std::unique_ptr<RVLMainWindow> m_mainWindow;
};

void TestFilterState::initTestCase()
{
    createMainWindow(m_mainWindow);
}

void TestFilterState::cleanupTestCase()
{
    destroyMainWindow(m_mainWindow);
}

void TestFilterState::init()
{
    QVERIFY(mainWindow->project()->createProject());
    QVERIFY(insertDefects());
    // Cleared after the project and its defects are set up, so that savedRows() can tell whether a
    // save sets it.
    modifiedProject = false;
}

void TestFilterState::cleanup()
{
    finishTest();
}

// Saves as a user does, with a click on the button, and expects the dialog to close as accepted.
// That also holds when the save fails and its box has been answered. A failed check in here leaves
// only this helper; the test is marked as failed, but its function goes on.
void TestFilterState::saveThroughButton(RVLFilterDialog& dialog)
{
    // Shown without modality: the box answerer takes any modal window for a box.
    dialog.setWindowModality(Qt::NonModal);
    // Without this the check for a hidden dialog below would hold even if the click did nothing.
    dialog.show();
    QTest::mouseClick(Form(dialog).button("pbSave"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// No transaction is left open: a new one can begin.
void TestFilterState::checkConnectionIsUsable()
{
    // SQLite refuses a BEGIN inside an open transaction, so this line fails if a save left one
    // behind. The ROLLBACK ends the probe.
    QVERIFY(exec("BEGIN TRANSACTION"));
    QVERIFY(exec("ROLLBACK TRANSACTION"));
}

typedef std::function<void(const Form&)> Setting;
Q_DECLARE_METATYPE(Setting)

void TestFilterState::savedRows_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QStringList>("rows");

    // The three dates are stored even when their filters are off, in the date column with a NULL
    // value. Each radio group stores its checked button, also the reduction group whose filter is
    // off. Unchecked boxes leave no row. Date edits that were not touched hold today's date.
    QTest::newRow("nothing checked") << Setting([](const Form& form) {
        for (const char* name : {"cbPrintPhotosInList", "cbPrintPhotosAsAnnex", "cbPrintPlansAsAnnex"})
            form.check(name)->setChecked(false);
        form.date("deCreationDateTo")->setText("06.03.2018");
    }) << QStringList{"CreationDateFrom|NULL|" + QDate::currentDate().toString(Qt::ISODate),
                      "CreationDateTo|NULL|2018-03-06",
                      "DeadlineDate|NULL|" + QDate::currentDate().toString(Qt::ISODate),
                      "WithReductionKey|checked|NULL", "SortByCreationDate|checked|NULL", "SortAsc|checked|NULL"};
    // The rows follow a fixed order, not that of the clicks: dates, check boxes and radio buttons,
    // print options, then the list choices with companies and statuses first. A cleared date edit
    // is stored as NULL. Companies and statuses are stored by id ("Alpha" is 7, "Bau AG" is 9),
    // the other lists by text. The key "DefectsWithouCompanyFilter" is spelled like this in the
    // table, and a changed spelling would not find the rows of saved projects.
    QTest::newRow("everything") << Setting([](const Form& form) {
        form.check("cbCreationDate")->setChecked(true);
        form.date("deCreationDateFrom")->setText("01.03.2018");
        form.date("deCreationDateTo")->clear();
        form.check("cbDeadline")->setChecked(true);
        form.date("deDeadline")->setText("10.03.2018");
        form.choose("cbCompany", {"Alpha", "Bau AG"});
        form.check("cbDefectsWithoutCompany")->setChecked(true);
        form.choose("cbType", {"Mauer's Riss", "Mangel"});
        form.choose("cbRoomname", {"b"});
        form.choose("cbRoombookNo", {"R2"});
        form.choose("cbPriority", {"niedrig"});
        form.check("cbStatus")->setChecked(true);
        // The status list is on show because its box was checked last; its second entry has id 2.
        form.shown()->item(1)->setCheckState(Qt::Checked);
        form.check("cbReduction")->setChecked(true);
        form.radio("rbWithoutReduction")->setChecked(true);
        form.radio("rbSortByCompany")->setChecked(true);
        form.radio("rbSortDesc")->setChecked(true);
        form.check("cbPrintPhotosInList")->setChecked(true);
        form.check("cbPrintPlansAsAnnex")->setChecked(true);
    }) << QStringList{"CreationDateFrom|NULL|2018-03-01", "CreationDateTo|NULL|NULL",
                      "DeadlineDate|NULL|2018-03-10", "CreationDateFilter|checked|NULL",
                      "DeadlineFilter|checked|NULL", "CompanyFilter|checked|NULL",
                      "DefectsWithouCompanyFilter|checked|NULL", "TypeFilter|checked|NULL",
                      "RoomnameFilter|checked|NULL", "RoombookNoFilter|checked|NULL", "PriorityFilter|checked|NULL",
                      "StatusFilter|checked|NULL", "ReductionKey|checked|NULL", "WithoutReductionKey|checked|NULL",
                      "SortByCompany|checked|NULL", "SortDesc|checked|NULL", "PrintPhotosInList|checked|NULL",
                      "PrintPlansAsAnnex|checked|NULL", "CompanyList|7|NULL", "CompanyList|9|NULL",
                      "StatusList|2|NULL", "TypeList|Mangel|NULL", "TypeList|Mauer's Riss|NULL",
                      "RoomnameList|b|NULL", "RoombookNoList|R2|NULL", "PriorityList|niedrig|NULL"};
    // The uncheck takes effect because the company list is on show. The choice outlives it: there
    // is no CompanyFilter row, but company 3 is still written to CompanyList.
    QTest::newRow("companies checked under an unchecked filter") << Setting([](const Form& form) {
        form.choose("cbCompany", {"bau AG"});
        form.check("cbCompany")->setChecked(false);
        form.check("cbPrintPlansAsAnnex")->setChecked(true);
    }) << QStringList{"CreationDateFrom|NULL|" + QDate::currentDate().toString(Qt::ISODate),
                      "CreationDateTo|NULL|" + QDate::currentDate().toString(Qt::ISODate),
                      "DeadlineDate|NULL|" + QDate::currentDate().toString(Qt::ISODate),
                      "WithReductionKey|checked|NULL", "SortByCreationDate|checked|NULL", "SortAsc|checked|NULL",
                      "PrintPlansAsAnnex|checked|NULL", "CompanyList|3|NULL"};
}

void TestFilterState::savedRows()
{
    QFETCH(Setting, setting);
    QFETCH(QStringList, rows);

    // Rows of no control are dropped by a save.
    QVERIFY(exec("INSERT INTO filter_state (key, value) VALUES ('Stale', 'x'), ('CompanyList', '42')"));
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    setting(Form(dialog));
    saveThroughButton(dialog);
    QCOMPARE(filterStateRows(), rows);
    // Storing the filter state does not count as a change to the project.
    QVERIFY(!modifiedProject);
}

// What is saved comes back in a new dialog, also the companies checked
// under an unchecked company filter, and a second save writes the same rows.
void TestFilterState::roundTrip()
{
    {
        // The block destroys this dialog before the second one is built, so everything found later
        // has come through the table.
        RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
        const Form form(dialog);
        form.check("cbCreationDate")->setChecked(true);
        form.date("deCreationDateFrom")->setText("01.03.2018");
        form.date("deCreationDateTo")->setText("06.03.2018");
        form.choose("cbCompany", {"Alpha"});
        form.check("cbDefectsWithoutCompany")->setChecked(true);
        form.check("cbCompany")->setChecked(false); // list shown: this unchecks
        form.choose("cbPriority", {"hoch", "niedrig"});
        form.check("cbReduction")->setChecked(true);
        form.radio("rbWithoutReduction")->setChecked(true);
        form.radio("rbSortByDeadline")->setChecked(true);
        form.radio("rbSortDesc")->setChecked(true);
        form.check("cbPrintPhotosAsAnnex")->setChecked(true);
        saveThroughButton(dialog);
    }
    // Kept for the comparison with the second save at the end.
    const QStringList first = filterStateRows();

    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    QVERIFY(form.check("cbCreationDate")->isChecked());
    QVERIFY(form.date("deCreationDateFrom")->isEnabled());
    QCOMPARE(form.date("deCreationDateFrom")->text(), QString("01.03.2018"));
    QCOMPARE(form.date("deCreationDateTo")->text(), QString("06.03.2018"));
    // The deadline filter was not checked, so its date edit must stay disabled although a date was
    // stored for it.
    QVERIFY(!form.date("deDeadline")->isEnabled());
    QVERIFY(!form.check("cbCompany")->isChecked());
    // With the company filter off this box comes back checked but disabled: its state is kept, and
    // it cannot be changed until the filter is on.
    QVERIFY(form.check("cbDefectsWithoutCompany")->isChecked());
    QVERIFY(!form.check("cbDefectsWithoutCompany")->isEnabled());
    QVERIFY(form.check("cbPriority")->isChecked());
    QVERIFY(form.check("cbReduction")->isChecked());
    QVERIFY(form.radio("rbWithoutReduction")->isChecked());
    QVERIFY(form.radio("rbWithoutReduction")->isEnabled());
    QVERIFY(form.radio("rbSortByDeadline")->isChecked());
    QVERIFY(form.radio("rbSortDesc")->isChecked());
    QVERIFY(!form.check("cbPrintPhotosInList")->isChecked());
    QVERIFY(form.check("cbPrintPhotosAsAnnex")->isChecked());
    // Restoring shows no list.
    QCOMPARE(form.shown()->rowCount(), 0);
    QVERIFY(form.listDisabled());
    // Company 7 is "Alpha". The getter reports the choice even though the company filter is
    // unchecked.
    QCOMPARE(dialog.getSelectedCompanies(), QList<int>{7});
    QCOMPARE(dialog.getSelectedPriorities(), (QStringList{"hoch", "niedrig"}));

    // Saves without touching the form. Equal rows in equal order show that nothing is lost or
    // added on the way through a restore.
    saveThroughButton(dialog);
    QCOMPARE(filterStateRows(), first);
}

// Without saved state every check box starts unchecked, the annex options
// included, and the radio groups keep the defaults of the constructor.
void TestFilterState::freshProject()
{
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    // Goes through all check boxes of the dialog and not a list of names, so one that is added
    // later is covered too. The message names the box that fails.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    QVERIFY(form.radio("rbSortByCreationDate")->isChecked());
    QVERIFY(form.radio("rbSortAsc")->isChecked());
    // One reduction button is preselected although both are disabled while the reduction filter is
    // off.
    QVERIFY(form.radio("rbWithReduction")->isChecked());
    QVERIFY(!form.radio("rbWithReduction")->isEnabled());
    QVERIFY(!form.radio("rbWithoutReduction")->isEnabled());
    for (const char* name : {"deCreationDateFrom", "deCreationDateTo", "deDeadline"}) {
        QCOMPARE(form.date(name)->date(), QDate::currentDate());
        QVERIFY(!form.date(name)->isEnabled());
    }
    QVERIFY(!form.check("cbDefectsWithoutCompany")->isEnabled());
    QCOMPARE(form.shown()->rowCount(), 0);
    QVERIFY(form.listDisabled());
}

void TestFilterState::restoreIsCaseSensitiveAndSkipsUnknownValues()
{
    // Rows that must fail to match stand beside rows that must match: 'mangel' differs from the
    // entry "Mangel" in case, and company 42 is not in the list. There is no row for any of the
    // list filters, yet the choices inside the lists are restored.
    QVERIFY(exec("INSERT INTO filter_state (key, value) VALUES ('RoomnameList', 'b'), ('TypeList', 'mangel'), "
                 "('TypeList', 'Riss'), ('CompanyList', '42'), ('CompanyList', '9'), ('StatusList', '5'), "
                 "('DefectsWithoutCompanyFilter', 'checked'), ('SortByCompany', 'yes')"));
    // Two rows for one date key, and a key whose date is NULL.
    QVERIFY(exec("INSERT INTO filter_state (key, date) VALUES ('DeadlineDate', '2018-03-01'), "
                 "('DeadlineDate', '2018-03-02'), ('CreationDateTo', NULL)"));
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    // The room "B" differs only in case and must stay unchecked.
    QCOMPARE(dialog.getSelectedRoomNames(), QStringList{"b"});
    QCOMPARE(dialog.getSelectedTypes(), QStringList{"Riss"});
    QCOMPARE(dialog.getSelectedCompanies(), QList<int>{9});
    QCOMPARE(dialog.getSelectedStatus(), QList<int>{5});
    // Only the stored key with the missing letter counts, only as "checked".
    QVERIFY(!form.check("cbDefectsWithoutCompany")->isChecked());
    QVERIFY(form.radio("rbSortByCreationDate")->isChecked());
    // The last row wins; a NULL date leaves the edit as it was.
    QCOMPARE(form.date("deDeadline")->text(), QString("02.03.2018"));
    QCOMPARE(form.date("deCreationDateTo")->date(), QDate::currentDate());
}

// A radio button's row checks it; restoreFilters cannot uncheck one.
void TestFilterState::radioGroupWithoutRowKeepsItsChoice()
{
    // A row for one radio group only; sort key and reduction have none.
    QVERIFY(exec("INSERT INTO filter_state (key, value) VALUES ('SortDesc', 'checked')"));
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    QVERIFY(form.radio("rbSortDesc")->isChecked());
    form.radio("rbSortByCompany")->setChecked(true);
    form.radio("rbWithoutReduction")->setChecked(true);
    // Called a second time by hand, after the choices above. The groups without a row keep what
    // was just set, and do not fall back to the defaults of the constructor.
    dialog.restoreFilters();
    QVERIFY(form.radio("rbSortByCompany")->isChecked());
    QVERIFY(form.radio("rbWithoutReduction")->isChecked());
    QVERIFY(form.radio("rbSortDesc")->isChecked());
}

void TestFilterState::failedInsertLeavesRowsAsBefore_data()
{
    // The word for RAISE in the trigger. ABORT undoes the one statement and leaves the transaction
    // open, so the dialog has to roll it back itself.
    QTest::addColumn<QString>("raise");
    QTest::newRow("the row refused") << "ABORT";
    // As a full disk refuses it: the transaction undone with it, so that
    // the ROLLBACK after the box finds none, and says nothing more.
    QTest::newRow("the transaction undone") << "ROLLBACK";
}

// The third type row fails: the box names the writer, the table holds the
// previous state, and the project can still be saved.
void TestFilterState::failedInsertLeavesRowsAsBefore()
{
    QFETCH(QString, raise);
    // Gives the table an earlier state, so that a successful rollback can be told from an emptied
    // table.
    QVERIFY(exec("INSERT INTO filter_state (key, value) VALUES ('TypeFilter', 'checked'), ('TypeList', 'Riss')"));
    const QStringList before = filterStateRows();
    // Refuses a TypeList row once two are in the table, so the save fails with part of its rows
    // already written. The trigger is a TEMP one and therefore belongs to the connection, not to
    // the project's file. The word for RAISE is SQL syntax and cannot be bound, hence the joined
    // text.
    QVERIFY(exec("CREATE TEMP TRIGGER abortThirdType BEFORE INSERT ON main.filter_state "
                 "WHEN NEW.key = 'TypeList' AND (SELECT COUNT(*) FROM main.filter_state WHERE key = 'TypeList') = 2 "
                 "BEGIN SELECT RAISE("
                 + raise + ", 'third type refused'); END"));

    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    form.check("cbType")->setChecked(false); // checked and hidden: shows its list
    form.button("pbSelectionListCheckAll")->click();
    // At least three types must be checked for the trigger to fire.
    QCOMPARE(dialog.getSelectedTypes().size(), 4);
    // Has to be set before the click, because the box opens and waits for its answer inside it.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    saveThroughButton(dialog);

    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).icon, QMessageBox::Critical);
    QVERIFY(shown.at(0).text.contains("third type refused"));
    // The failure is reported by the function that writes the lists; a failed COMMIT names
    // saveFilterStates instead, as the next test shows.
    QVERIFY(shown.at(0).text.contains("Function name: saveFilterListSelection"));
    QCOMPARE(shown.at(0).overWindow, QString("RVLFilterDialog"));
    QCOMPARE(filterStateRows(), before);
    // Removed before the project is used again, so that it cannot interfere with the steps that
    // follow.
    QVERIFY(exec("DROP TRIGGER temp.abortThirdType"));
    checkConnectionIsUsable();

    // 0 means success. With a transaction left open or a broken connection, this is where the user
    // would notice it.
    QCOMPARE(mainWindow->project()->saveProject(RVLTest::newTempDir() + "/state.rvp"), 0);
}

// A COMMIT refused by a deferred foreign key is reported and rolled back,
// so the connection is not left inside the transaction.
void TestFilterState::failedCommitIsRolledBack()
{
    // The earlier state has SortDesc, so the later change to SortAsc writes a row that the table
    // did not hold before.
    QVERIFY(exec("INSERT INTO filter_state (key, value) VALUES ('SortDesc', 'checked')"));
    const QStringList before = filterStateRows();
    QVERIFY(exec("PRAGMA foreign_keys = ON"));
    QVERIFY(exec("CREATE TEMP TABLE parent (id INTEGER PRIMARY KEY)"));
    // Deferred, so a child without a parent passes when it is inserted and is refused only at
    // COMMIT.
    QVERIFY(exec("CREATE TEMP TABLE child (parent_id INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)"));
    // Fires when the save writes its SortAsc row. Parent is empty, so 99 refers to nothing; the
    // save's own inserts all succeed, and the COMMIT is the first statement to fail.
    QVERIFY(exec("CREATE TEMP TRIGGER orphan AFTER INSERT ON main.filter_state "
                 "WHEN NEW.key = 'SortAsc' BEGIN INSERT INTO child VALUES (99); END"));

    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    // Needed for the trigger: the dialog has restored SortDesc and would otherwise save that key.
    Form(dialog).radio("rbSortAsc")->setChecked(true);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    saveThroughButton(dialog);

    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).icon, QMessageBox::Critical);
    QVERIFY(shown.at(0).text.contains("FOREIGN KEY", Qt::CaseInsensitive));
    QVERIFY(shown.at(0).text.contains("Function name: saveFilterStates"));
    QCOMPARE(shown.at(0).overWindow, QString("RVLFilterDialog"));
    // After a COMMIT refused for a deferred key, SQLite keeps the transaction open with all its
    // changes. Only an explicit ROLLBACK brings the earlier rows back, and the call below checks
    // that it has ended the transaction too.
    QCOMPARE(filterStateRows(), before);
    checkConnectionIsUsable();

    QVERIFY(exec("DROP TRIGGER temp.orphan"));
    // The setting belongs to the connection and would otherwise stay on for the save below.
    QVERIFY(exec("PRAGMA foreign_keys = OFF"));
    QCOMPARE(mainWindow->project()->saveProject(RVLTest::newTempDir() + "/state.rvp"), 0);
}

RVL_TEST_MAIN(TestFilterState)
#include "tst_filterstate.moc"
