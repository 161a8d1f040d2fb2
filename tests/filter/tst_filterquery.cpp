/*
 * Runs RVLFilterDialog::filterDefectRecords() over a fixed set of defects and checks what reaches
 * the print engine. initTestCase() keeps the engine's hand-over function, and init() has each
 * hand-over recorded in m_handOver, so a test can look at the call count, rows, flags and cursor
 * afterwards. The data functions describe settings as small callables that are applied to a new
 * dialog's form before the run. An accepted run gives one call; a refused or failed one gives one
 * message box and no call. inClauses() and comparators() test the static helpers directly, without
 * a dialog.
 */
#include "FilterTestFixture.h"

#include "project/RVLShared.h"


using namespace FilterTest;

// The defect query: which defects each filter lets through, in which order,
// as which rows, and what stops the output before the hand-over.
class TestFilterQuery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void selection_data();
    void selection();
    void order_data();
    void order();
    void defectRows();
    void refusals_data();
    void refusals();
    void outputsAndFlags_data();
    void outputsAndFlags();
    void inClauses();
    void comparators();
    void sqlErrorIsReportedWithoutBusyCursor();

private:
    std::unique_ptr<RVLMainWindow> m_mainWindow;
    // The hand-over function found at the start, put back in cleanupTestCase().
    RVLFilterDialog::PrintHandOver m_engine;
    // Record of the current test's hand-over. The recorder gets its address, so it is a member
    // that outlives the dialogs, and init() resets it so that calls counts from 0.
    HandOver m_handOver;
};

void TestFilterQuery::initTestCase()
{
    // Has to be read before init() first calls recordHandOver(); afterwards it would be the
    // recorder that is kept and later put back as the engine.
    m_engine = RVLFilterDialog::printHandOver();
    createMainWindow(m_mainWindow);
}

void TestFilterQuery::cleanupTestCase()
{
    // printHandOver() gives access to the stored function itself, so this assignment replaces it
    // for all dialogs.
    RVLFilterDialog::printHandOver() = m_engine;
    destroyMainWindow(m_mainWindow);
}

void TestFilterQuery::init()
{
    QVERIFY(mainWindow->project()->createProject());
    // Puts in the eight defects 101 to 108 that the expected lists below refer to.
    QVERIFY(insertDefects());
    m_handOver = HandOver();
    recordHandOver(&m_handOver);
}

void TestFilterQuery::cleanup()
{
    finishTest();
}

// Each setting as a small script on the dialog's form.
typedef std::function<void(const Form&)> Setting;
// Makes the callable known to QVariant's type system, which addColumn() and QFETCH need.
Q_DECLARE_METATYPE(Setting)

void TestFilterQuery::selection_data()
{
    // The type of each streamed value must match its column exactly. A lambda has a type of its
    // own, so every row wraps it in Setting.
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QStringList>("ids"); // sorted

    QTest::newRow("no filter") << Setting([](const Form&) {})
                               << QStringList{"101", "102", "103", "104", "105", "106", "107", "108"};
    // From and To name the same day and still find its three defects, so both ends of the range
    // count.
    QTest::newRow("created on one day") << Setting([](const Form& form) {
        form.check("cbCreationDate")->setChecked(true);
        form.date("deCreationDateFrom")->setText("05.03.2018");
        form.date("deCreationDateTo")->setText("05.03.2018");
    }) << QStringList{"101", "102", "106"};
    // These are the first four of the "deadline asc" order below. Defects 103 and 106 have no
    // deadline and do not pass the filter.
    QTest::newRow("deadline on or before 10.03.") << Setting([](const Form& form) {
        form.check("cbDeadline")->setChecked(true);
        form.date("deDeadline")->setText("10.03.2018");
    }) << QStringList{"102", "104", "107", "108"};
    // Defect 107 is missing here although it prints without a company: it refers to company 12,
    // which has no row, and that is not the same as having no company.
    QTest::newRow("only defects without company") << Setting([](const Form& form) {
        form.check("cbCompany")->setChecked(true);
        form.check("cbDefectsWithoutCompany")->setChecked(true);
    }) << QStringList{"103", "104"};
    // The last line unchecks the company filter while its list is on show, which turns it off. The
    // box for defects without company stays checked but then has no effect, so all eight pass.
    QTest::newRow("without company, company filter off") << Setting([](const Form& form) {
        form.check("cbCompany")->setChecked(true);
        form.check("cbDefectsWithoutCompany")->setChecked(true);
        form.check("cbCompany")->setChecked(false);
    }) << QStringList{"101", "102", "103", "104", "105", "106", "107", "108"};
    // "bau AG" is company 3. Another company, "Bau AG", differs only in case, so the entry must be
    // picked by its exact text.
    QTest::newRow("companies 3 and 7") << Setting([](const Form& form) {
        form.choose("cbCompany", {"bau AG", "Alpha"});
    }) << QStringList{"101", "102", "106"};
    // The extra box widens the choice instead of narrowing it: 101, 102 and 106 from the two
    // companies, plus 103 and 104.
    QTest::newRow("companies 3, 7 and without company") << Setting([](const Form& form) {
        form.choose("cbCompany", {"bau AG", "Alpha"});
        form.check("cbDefectsWithoutCompany")->setChecked(true);
    }) << QStringList{"101", "102", "103", "104", "106"};
    // The apostrophe would end a quoted SQL literal, so the value has to reach the statement as a
    // bound parameter.
    QTest::newRow("type with apostrophe") << Setting([](const Form& form) {
        form.choose("cbType", {"Mauer's Riss"});
    }) << QStringList{"101"};
    // As a plain value this text matches only the defect that has it as its type. If it became
    // part of the statement, the OR would let other defects through as well.
    QTest::newRow("type that is an injection") << Setting([](const Form& form) {
        form.choose("cbType", {"x' OR '1'='1"});
    }) << QStringList{"102"};
    QTest::newRow("rooms are case-sensitive") << Setting([](const Form& form) {
        form.choose("cbRoomname", {"b"});
    }) << QStringList{"102"};
    // Within one list any checked value is enough, so "hoch" and "mittel" both pass; between two
    // filters both conditions must hold.
    QTest::newRow("room-book number and priority") << Setting([](const Form& form) {
        form.choose("cbRoombookNo", {"R1"});
        form.choose("cbPriority", {"hoch", "mittel"});
    }) << QStringList{"101", "105"};
    // Picks the entries by the id in Qt::UserRole, so the row depends neither on the names of the
    // statuses nor on their position in the list.
    QTest::newRow("statuses 2 and 3") << Setting([](const Form& form) {
        form.check("cbStatus")->setChecked(true);
        for (int row = 0; row < form.shown()->rowCount(); ++row) {
            const int id = form.shown()->item(row)->data(Qt::UserRole).toInt();
            if (id == 2 || id == 3)
                form.shown()->item(row)->setCheckState(Qt::Checked);
        }
    }) << QStringList{"102", "104", "108"};
    QTest::newRow("with reduction") << Setting([](const Form& form) {
        form.check("cbReduction")->setChecked(true);
        form.radio("rbWithReduction")->setChecked(true);
    }) << QStringList{"101", "104", "107"};
    // Together with the row above this gives seven defects. Defect 103 is in neither result, so
    // the two radio buttons do not split the defects into two complete halves.
    QTest::newRow("without reduction") << Setting([](const Form& form) {
        form.check("cbReduction")->setChecked(true);
        form.radio("rbWithoutReduction")->setChecked(true);
    }) << QStringList{"102", "105", "106", "108"};
    // Each filter removes something. 102 and 106 have no reduction and were created on 05.03.,
    // inside the range, so it is the type that drops them. 105 and 108 are left.
    QTest::newRow("filters combine") << Setting([](const Form& form) {
        form.choose("cbType", {"Mangel"});
        form.check("cbReduction")->setChecked(true);
        form.radio("rbWithoutReduction")->setChecked(true);
        form.check("cbCreationDate")->setChecked(true);
        form.date("deCreationDateFrom")->setText("03.03.2018");
        form.date("deCreationDateTo")->setText("10.03.2018");
    }) << QStringList{"105", "108"};
}

void TestFilterQuery::selection()
{
    QFETCH(Setting, setting);
    QFETCH(QStringList, ids);

    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    setting(Form(dialog));
    dialog.filterDefectRecords(RVLFilterDialog::PDF);
    // Checked before the ids, so that a run without hand-over fails here and not on an empty list.
    QCOMPARE(m_handOver.calls, 1);
    QStringList handed = m_handOver.ids();
    // Only the selection is tested here; order() tests the sequence.
    handed.sort();
    QCOMPARE(handed, ids);
}

void TestFilterQuery::order_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("ids");

    // Company: case ignored, defects without company last, per company
    // the earlier deadline first and no deadline before any.
    QTest::newRow("company asc") << "rbSortByCompany" << true
                                 << QStringList{"102", "106", "108", "101", "105", "103", "104", "107"};
    // Only the companies change places. The block 106, 108, 101, 105 moves ahead of 102 but keeps
    // its inner order by deadline, and 103, 104, 107 without a company stay at the end.
    QTest::newRow("company desc") << "rbSortByCompany" << false
                                  << QStringList{"106", "108", "101", "105", "102", "103", "104", "107"};
    // Deadline: no deadline last both ways, those in the statement's order.
    QTest::newRow("deadline asc") << "rbSortByDeadline" << true
                                  << QStringList{"104", "102", "107", "108", "101", "105", "103", "106"};
    // The six dated defects are the exact reverse of the ascending row, while 103 and 106 without
    // a deadline keep both their place and their order.
    QTest::newRow("deadline desc") << "rbSortByDeadline" << false
                                   << QStringList{"105", "101", "108", "107", "102", "104", "103", "106"};
    // 101, 102 and 106 were created on the same day; order() accepts them in any sequence among
    // themselves.
    QTest::newRow("creation date asc") << "rbSortByCreationDate" << true
                                       << QStringList{"107", "108", "103", "101", "102", "106", "104", "105"};
    QTest::newRow("creation date desc") << "rbSortByCreationDate" << false
                                        << QStringList{"105", "104", "101", "102", "106", "103", "108", "107"};
}

void TestFilterQuery::order()
{
    QFETCH(QString, key);
    QFETCH(bool, ascending);
    QFETCH(QStringList, ids);

    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    const Form form(dialog);
    form.radio(qPrintable(key))->setChecked(true);
    // Sort key and direction are two separate radio groups, so setting one leaves the other alone.
    form.radio(ascending ? "rbSortAsc" : "rbSortDesc")->setChecked(true);
    dialog.filterDefectRecords(RVLFilterDialog::PDF);
    QCOMPARE(m_handOver.calls, 1);
    QStringList handed = m_handOver.ids();
    if (key == "rbSortByCreationDate") {
        // Rows of one day have no defined order in the statement.
        const int first = ids.indexOf("101");
        // For "creation date desc" first is 2, so handed rows 2 to 4 must be 101, 102 and 106 in
        // some order. They are then replaced by the expected sequence, and the last comparison
        // still covers the other five places exactly.
        QStringList sameDay = handed.mid(first, 3);
        sameDay.sort();
        QCOMPARE(sameDay, ids.mid(first, 3));
        handed = handed.mid(0, first) + ids.mid(first, 3) + handed.mid(first + 3);
    }
    QCOMPARE(handed, ids);
}

void TestFilterQuery::defectRows()
{
    RVLFilterDialog dialog(mainWindow->project(), 1, mainWindow);
    dialog.filterDefectRecords(RVLFilterDialog::PDF);
    // Keyed by the defect id in column 0, so the checks below do not depend on the order of the
    // rows.
    QMap<QString, DefectRow> rows;
    for (const DefectRow& row : m_handOver.rows) {
        // Fixes the row length that the at() calls below, and the engine that receives the rows,
        // rely on.
        QCOMPARE(row.size(), 6);
        rows.insert(row.at(0), row);
    }
    RVLSqlTableModel* companies = mainWindow->project()->modelCompany();
    // The expected company text comes from the formatting helper itself, so a change of layout
    // does not break this test. The contains() check makes sure that it is not two empty texts
    // that are found equal.
    const QString bauAg = RVLShared::getCompanyFormat(companies, companies->rowById(3), ",");
    QVERIFY(bauAg.contains("bau AG"));

    QCOMPARE(rows.value("101"), (DefectRow{"101", "0001", bauAg, "1", "20.03.2018", "2"}));
    // A defect without a company gets an empty text in column 2, and the other columns are filled
    // as usual. Column 4 holds the deadline as day, month and year, or an empty text as for 106.
    QCOMPARE(rows.value("104"), (DefectRow{"104", "0004", "", "1", "20.02.2018", "1"}));
    QCOMPARE(rows.value("102").at(3), QString("0"));
    QCOMPARE(rows.value("102").at(4), QString("08.03.2018"));
    QCOMPARE(rows.value("102").at(5), QString("0")); // image_cnt NULL
    QCOMPARE(rows.value("105").at(3), QString("2"));
    QCOMPARE(rows.value("105").at(4), QString("07.05.2018"));
    QCOMPARE(rows.value("106").at(1), QString("0006"));
    QCOMPARE(rows.value("106").at(4), QString());
    QCOMPARE(rows.value("107").at(2), QString()); // company 12 has no row
    QCOMPARE(rows.value("103").at(2), QString());
}

// Each row gives a form setting with the exact title and text of the box it must raise.
void TestFilterQuery::refusals_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    const QString inputError = "Fehleingabe bei der Datenauswahl der Mängelliste";
    const QString missing = "Sie haben folgende Filter eingeschaltet ohne eine Auswahl zu treffen:\n";
    QTest::newRow("From set, To empty") << Setting([](const Form& form) {
        form.check("cbCreationDate")->setChecked(true);
        form.date("deCreationDateFrom")->setText("05.03.2018");
        form.date("deCreationDateTo")->clear();
        form.check("cbStatus")->setChecked(true); // the date check comes first
    }) << inputError << "Fehler bei den Erfassungsdaten:\n Das Von-Datum muss vor dem Bis-Datum liegen.";
    // One day too late is enough, while equal dates pass, as "created on one day" in
    // selection_data() shows.
    QTest::newRow("From after To") << Setting([](const Form& form) {
        form.check("cbCreationDate")->setChecked(true);
        form.date("deCreationDateFrom")->setText("06.03.2018");
        form.date("deCreationDateTo")->setText("05.03.2018");
    }) << inputError << "Fehler bei den Erfassungsdaten:\n Das Von-Datum muss vor dem Bis-Datum liegen.";
    // An empty From with a set To is not stopped by the date check. The refusal is the one for an
    // empty result.
    QTest::newRow("From empty, To set") << Setting([](const Form& form) {
        form.check("cbCreationDate")->setChecked(true);
        form.date("deCreationDateFrom")->clear();
        form.date("deCreationDateTo")->setText("05.03.2018");
    }) << "Datenauswahl zur Mängelliste"
       << "Die Liste der ausgewählten Mängel ist leer, da kein Mangel die eingestellten Auswahlkriterien erfüllt.";
    // Checked as priority, type, status, but reported as status, type, priority: the message
    // follows a fixed order and not the order of the clicks.
    QTest::newRow("status, type, priority without choice") << Setting([](const Form& form) {
        form.check("cbPriority")->setChecked(true);
        form.check("cbType")->setChecked(true);
        form.check("cbStatus")->setChecked(true);
    }) << inputError << missing + "Nach Status\nNach Typ\nNach Priorität\n";
    // All the missing choices are gathered into one box, one line for each filter.
    QTest::newRow("every list filter without choice") << Setting([](const Form& form) {
        for (const char* name : {"cbCompany", "cbStatus", "cbType", "cbRoomname", "cbRoombookNo", "cbPriority"})
            form.check(name)->setChecked(true);
    }) << inputError
       << missing + "Nach Firma\nNach Status\nNach Typ\nNach Raum\nNach Raumbuch-Nr.\nNach Priorität\n";
    // choose() needs an entry that exists, so the type on its own is found; it is the reduction
    // filter that leaves no defect.
    QTest::newRow("no defect matches") << Setting([](const Form& form) {
        form.choose("cbType", {"Riss"});
        form.check("cbReduction")->setChecked(true);
        form.radio("rbWithReduction")->setChecked(true);
    }) << "Datenauswahl zur Mängelliste"
       << "Die Liste der ausgewählten Mängel ist leer, da kein Mangel die eingestellten Auswahlkriterien erfüllt.";
}

// A refused output shows its one box without a busy cursor, hands nothing
// over and leaves the saved state as it was.
void TestFilterQuery::refusals()
{
    QFETCH(Setting, setting);
    QFETCH(QString, title);
    QFETCH(QString, text);

    {
        // Saves a state that differs from the default sort key, so that "unchanged" below means
        // more than "still empty". Rows read as key, value and date, joined by "|".
        RVLFilterDialog saver(mainWindow->project(), 2, mainWindow);
        Form(saver).radio("rbSortByCompany")->setChecked(true);
        saver.saveFilterStates();
    }
    const QStringList before = filterStateRows();
    QVERIFY(before.contains("SortByCompany|checked|NULL"));

    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    setting(Form(dialog));
    // Starts as true, so the check below also fails if the box never appears and the callback
    // never runs.
    bool busyUnderBox = true;
    QString windowIconKey;
    // Runs while the box is open, the one moment at which the cursor under it can be read. The
    // click on OK then closes the box and lets filterDefectRecords() return.
    RVLModalAnswerer::instance()->answer([&busyUnderBox](QWidget* box) {
        busyUnderBox = cursorBusy();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    dialog.filterDefectRecords(RVLFilterDialog::PDF);

    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).icon, QMessageBox::Warning);
    QCOMPARE(shown.at(0).title, title);
    QCOMPARE(shown.at(0).text, text);
    QVERIFY(!busyUnderBox);
    QVERIFY(!cursorBusy());
    QCOMPARE(m_handOver.calls, 0);
    // A refusal must come before the state is saved; otherwise the rows of this dialog's form
    // would stand here.
    QCOMPARE(filterStateRows(), before);
}

void TestFilterQuery::outputsAndFlags_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("printMode");
    QTest::addColumn<bool>("inList");
    QTest::addColumn<bool>("asAnnex");
    QTest::addColumn<bool>("plans");

    // The three flags are mixed so that each two of them differ in at least one row: photos in
    // list and annex in this one, photos in list and plans in the last. Two flags swapped on the
    // way would therefore be noticed.
    QTest::newRow("printer, compact") << 0 << 2 << true << false << true;
    QTest::newRow("preview, detailed") << 1 << 1 << false << true << false;
    QTest::newRow("PDF, compact") << 2 << 2 << false << false << true;
}

// Output kind, print mode and the three flags reach the engine; the state
// is saved on the way, and the cursor is busy for printer and PDF only.
void TestFilterQuery::outputsAndFlags()
{
    QFETCH(int, output);
    QFETCH(int, printMode);
    QFETCH(bool, inList);
    QFETCH(bool, asAnnex);
    QFETCH(bool, plans);

    RVLFilterDialog dialog(mainWindow->project(), printMode, mainWindow);
    const Form form(dialog);
    form.check("cbPrintPhotosInList")->setChecked(inList);
    form.check("cbPrintPhotosAsAnnex")->setChecked(asAnnex);
    form.check("cbPrintPlansAsAnnex")->setChecked(plans);
    // No state exists yet, so the rows found after the run were written by filterDefectRecords().
    QVERIFY(filterStateRows().isEmpty());
    dialog.filterDefectRecords(RVLFilterDialog::OutputType(output));

    QCOMPARE(m_handOver.calls, 1);
    QCOMPARE(int(m_handOver.output), output);
    QCOMPARE(m_handOver.printMode, printMode);
    QCOMPARE(m_handOver.photosInList, inList);
    QCOMPARE(m_handOver.photosAsAnnex, asAnnex);
    QCOMPARE(m_handOver.plansAsAnnex, plans);
    // This is the cursor at the moment of the hand-over; the next line checks that it is released
    // once the call has returned.
    QCOMPARE(m_handOver.cursorBusy, output != RVLFilterDialog::PrintPreview);
    QVERIFY(!cursorBusy());
    // An unchecked box writes no row, so the presence of the row must equal the flag.
    QCOMPARE(filterStateRows().contains("PrintPlansAsAnnex|checked|NULL"), plans);
    // Saving the filter state does not mark the project as modified.
    QVERIFY(!modifiedProject);
}

void TestFilterQuery::inClauses()
{
    QCOMPARE(RVLFilterDialog::selectFromIdList("defect", "status_id", {3, 7}),
             QString(" defect.status_id IN (3,7)"));
    // No ids give an empty text and not an "IN ()".
    QCOMPARE(RVLFilterDialog::selectFromIdList("defect", "status_id", {}), QString());

    // Takes the placeholder names with their values. The clause holds only the names, and the
    // caller binds the values.
    QList<QPair<QString, QString>> bindings;
    const QString clause =
        RVLFilterDialog::selectFromStringList("defect", "type", {"x') OR 1=1 --", "Mauer's Riss"}, &bindings);
    // The names are built from the column and a running index, so two values of one column do not
    // share a placeholder. Quotes and comment signs stay in the bound values, unchanged.
    QCOMPARE(clause, QString(" defect.type IN (:type_0,:type_1)"));
    QCOMPARE(bindings.size(), 2);
    QCOMPARE(bindings.at(0), qMakePair(QString(":type_0"), QString("x') OR 1=1 --")));
    QCOMPARE(bindings.at(1), qMakePair(QString(":type_1"), QString("Mauer's Riss")));
    QCOMPARE(RVLFilterDialog::selectFromStringList("defect", "type", {}, &bindings), QString());
}

// The four orders on single pairs: case ignored, no company last both
// ways, no deadline first within a company and last when ordering by it.
void TestFilterQuery::comparators()
{
    // The orders look at column 2, the company, and column 4, the deadline. "Bau" and "bau" count
    // as the same company, so between the first two rows the deadline decides.
    const DefectRow bauNone{"1", "", "Bau", "", "", "0"};
    const DefectRow bauMarch{"2", "", "bau", "0", "01.03.2018", "0"};
    const DefectRow alphaApril{"3", "", "Alpha", "0", "01.04.2018", "0"};
    const DefectRow noneFebruary{"4", "", "", "1", "01.02.2018", "0"};

    QVERIFY(RVLFilterDialog::compareByCompanyAsc(bauNone, bauMarch));
    // The swapped call must be false: a sort needs a strict order, in which two rows cannot both
    // come before each other.
    QVERIFY(!RVLFilterDialog::compareByCompanyAsc(bauMarch, bauNone));
    // Descending turns only the companies round. Within one company the row without a deadline
    // still comes first.
    QVERIFY(RVLFilterDialog::compareByCompanyDesc(bauNone, bauMarch));
    QVERIFY(RVLFilterDialog::compareByCompanyAsc(alphaApril, bauNone));
    QVERIFY(RVLFilterDialog::compareByCompanyDesc(bauNone, alphaApril));
    // The row without a company goes last although its deadline in February is the earlier one.
    QVERIFY(RVLFilterDialog::compareByCompanyAsc(alphaApril, noneFebruary));
    QVERIFY(!RVLFilterDialog::compareByCompanyAsc(noneFebruary, alphaApril));
    QVERIFY(RVLFilterDialog::compareByCompanyDesc(alphaApril, noneFebruary));
    QVERIFY(!RVLFilterDialog::compareByCompanyDesc(noneFebruary, alphaApril));

    QVERIFY(RVLFilterDialog::compareByDeadlineAsc(noneFebruary, bauMarch));
    QVERIFY(RVLFilterDialog::compareByDeadlineDesc(bauMarch, noneFebruary));
    // Each dated row must come before the undated one in both directions, and the swapped calls
    // must be false in both.
    for (const DefectRow& dated : {bauMarch, alphaApril, noneFebruary}) {
        QVERIFY(RVLFilterDialog::compareByDeadlineAsc(dated, bauNone));
        QVERIFY(RVLFilterDialog::compareByDeadlineDesc(dated, bauNone));
        QVERIFY(!RVLFilterDialog::compareByDeadlineAsc(bauNone, dated));
        QVERIFY(!RVLFilterDialog::compareByDeadlineDesc(bauNone, dated));
    }
}

// A statement that fails (table gone) is reported in the critical box,
// which never shows under the busy cursor; nothing is handed over.
void TestFilterQuery::sqlErrorIsReportedWithoutBusyCursor()
{
    // Constructed while the table still exists, so that the failure comes from
    // filterDefectRecords() and not from opening the dialog.
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    // An unfinished read can keep SQLite from changing the table, so the models' queries are ended
    // before the rename.
    mainWindow->project()->finishModelQueries();
    QVERIFY(exec("ALTER TABLE defect RENAME TO defect_gone"));
    bool busyUnderBox = true;
    RVLModalAnswerer::instance()->answer([&busyUnderBox](QWidget* box) {
        busyUnderBox = cursorBusy();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    dialog.filterDefectRecords(RVLFilterDialog::PDF);
    // Renamed back before the checks, because a failing QCOMPARE leaves the function at once and
    // the table would stay missing.
    QVERIFY(exec("ALTER TABLE defect_gone RENAME TO defect"));

    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).icon, QMessageBox::Critical);
    QVERIFY(shown.at(0).text.contains("Function name: filterDefectRecords"));
    QVERIFY(!busyUnderBox);
    QVERIFY(!cursorBusy());
    QCOMPARE(m_handOver.calls, 0);
    // The failed query ends the run before anything of the filter state is written.
    QVERIFY(filterStateRows().isEmpty());
}

RVL_TEST_MAIN(TestFilterQuery)
#include "tst_filterquery.moc"
