/*
 * Drives the master-data dialog with synthetic mouse and key events and checks what reaches the
 * project database, QSettings and the program-wide company format. Each test row gets a fresh main
 * window from init(), fills the project through its models and then usually calls run(), which
 * queues a script with the modal answerer and triggers a menu entry. That entry blocks while the
 * dialog is open, so the script works inside the dialog's event loop and the code after run() sees
 * the finished result. A message box raised on the way needs its answer queued before the click
 * that raises it. The tests share the globals modifiedProject, mainWindow and showToolTips, the
 * settings and the RVLShared format, which init() and cleanup() put back to known values.
 */
#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "masterdata/RVLMasterDataDialog.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLTableView.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSqlQuery>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>

// The master-data dialog as the user reaches it, through the main window's
// three menu entries, on the main window's own project. Rows are read back
// from the project's database, so that only what was really written counts.
class TestMasterDataDialog : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() before and cleanup() after each data row, not just once per test
    // function, so every row starts on its own window and project state.
    void init();
    void cleanup();

    void menuEntryShowsTab_data();
    void menuEntryShowsTab();
    void projectText_data();
    void projectText();
    void okWithoutChange();
    void longTextSurvivesOk_data();
    void longTextSurvivesOk();
    void waysOutWithoutOk_data();
    void waysOutWithoutOk();
    void companyFlagLowered_data();
    void companyFlagLowered();
    void addCompany();
    void editCompanyInSortedList();
    void deleteCompany_data();
    void deleteCompany();
    void selectionStaysAfterSorting();
    void columnWidths_data();
    void columnWidths();
    void postcodeShownWhole_data();
    void postcodeShownWhole();
    void failedWriteKeepsEdits_data();
    void failedWriteKeepsEdits();
    void importCompanies_data();
    void importCompanies();
    void leftHeaderHint_data();
    void leftHeaderHint();
    void leftHeaderHintAfterChangeOfWindow_data();
    void leftHeaderHintAfterChangeOfWindow();
    void formatExample_data();
    void formatExample();
    void formatItems();
    void storedFormat_data();
    void storedFormat();
    void formatDefaults();
    void helpTexts();
    void screenshot_data();
    void screenshot();
    void typingGoesOnAcrossWindows_data();
    void typingGoesOnAcrossWindows();

private:
    using Script = std::function<void(RVLMasterDataDialog*)>;
    // Opens the dialog through a menu entry; the script runs once it is
    // shown. A dialog the script leaves open is cancelled.
    void run(const char* action, const Script& script);
    // This overload shares its name with the test slot addCompany(). QtTest runs private slots
    // without parameters, and this one stands outside the slots section, so it stays a plain
    // helper. It returns the new company's id, or -1 when the submit fails.
    int addCompany(const QHash<QString, QVariant>& values);
    // Gives the first column of the first result row. A failing statement and an empty result both
    // give an invalid QVariant, which reads as 0 through count() and as an empty string through
    // toString().
    static QVariant stored(const QString& sql);
    static int count(const QString& sql) { return stored(sql).toInt(); }
    // findChild() gives null when no child has both this type and this object name, and callers
    // use the result without a check. A renamed widget in the dialog therefore shows up as a crash
    // of the test, not as a failed comparison.
    template <typename T> static T* child(QWidget* dialog, const char* name)
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    // The message boxes shown so far (the dialog itself is logged too).
    static QList<RVLShownBox> boxes();
    static void click(QWidget* dialog, const char* button);
    // Types into a project field and presses Return.
    static void type(QLineEdit* edit, const QString& text);
    // The index belongs to the view's proxy model, not to the SQL table model. cell() gives such
    // an index for a company id.
    static void typeIntoCell(RVLTableView* view, const QModelIndex& index, const QString& text);
    static QModelIndex cell(RVLTableView* view, int companyId, const QString& column);
    static void setFormat(int f1, int f2, int f3, bool b2, bool b3);
    RVLProject* project() const { return m_window->project(); }
    RVLSqlTableModel* companies() const { return project()->modelCompany(); }

    // Owns the window and, through it, the way to the project. The global mainWindow is a plain
    // second pointer to the same object, set in init() and nulled in cleanup().
    std::unique_ptr<RVLMainWindow> m_window;
};

// The order matters: language, notice and format are set before the window is constructed, and the
// global mainWindow is set before the window's own init() runs. modifiedProject is lowered last,
// so nothing that start-up does to it can be taken for a change made by a test.
void TestMasterDataDialog::init()
{
    QSettings().setValue("Language", int(QLocale::German));
    // The notice on personal data has its own tests.
    QSettings().setValue("Messages/DontShowDataProtectionMsg", true);
    // Field indices follow the list in formatItems(): 0 is the empty entry, 4 the company, 1 the
    // type. With the third field in brackets this gives texts such as "Mustermann & Söhne
    // (Architekt)".
    setFormat(0, 4, 1, false, true);
    m_window.reset(new RVLMainWindow);
    mainWindow = m_window.get();
    m_window->resize(1200, 800);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Runs after the window is exposed and the global pointer is set. The events it posts are then
    // processed at once, so that they do not arrive in the middle of a test.
    m_window->init();
    QCoreApplication::processEvents();
    modifiedProject = false;
}

// Undoes what a test may have left in process-wide state, also after a test that failed halfway.
// Answers still queued would otherwise be given to the first modal widget of the next row, and
// boxes still logged would be counted there.
void TestMasterDataDialog::cleanup()
{
    RVLModalAnswerer::instance()->clearAnswers();
    RVLModalAnswerer::instance()->clearShown();
    modifiedProject = false;
    m_window->project()->closeProject();
    m_window.reset();
    // The global keeps its value while the window is being destroyed and is nulled directly
    // afterwards, so that no dangling pointer reaches the next init().
    mainWindow = nullptr;
    modifiedProject = false;
    showToolTips = true;
    setFormat(0, 4, 1, false, true);
    // Comes last and removes every key the row has written, among them column widths and stored
    // formats. Tests that speak of defaults rely on starting without these keys.
    QSettings().clear();
}

// Queues the script first and triggers the entry second, because trigger() does not return until
// the modal dialog is closed. A failed QVERIFY or QCOMPARE inside a script leaves just the script;
// the dialog is then rejected below, so the test goes on instead of hanging in the open dialog.
void TestMasterDataDialog::run(const char* action, const Script& script)
{
    RVLModalAnswerer::instance()->answer([script](QWidget* widget) {
        auto* dialog = qobject_cast<RVLMasterDataDialog*>(widget);
        // The zero timer lets the answerer's callback return before the script starts. The script
        // then runs from the event loop, where it may open further modal boxes of its own. The
        // widget is the timer's context object, so the script is dropped if the dialog is
        // destroyed first. Both captures are by value, since the callback's own variables are gone
        // when the timer fires.
        QTimer::singleShot(0, widget, [dialog, script] {
            // The cast gives null when some other modal widget came up instead, for example a
            // message box. The failure is recorded here and the script is not run with a null
            // dialog.
            if (!dialog) {
                QTest::qFail("The modal widget is not the master-data dialog", __FILE__, __LINE__);
                return;
            }
            // Keyboard focus needs an active window, and the short wait lets the activation and
            // pending layout events be handled before the script sends keys.
            QApplication::setActiveWindow(dialog);
            QTest::qWait(20);
            script(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
    });
    QAction* entry = m_window->findChild<QAction*>(action);
    // In a helper a failed QVERIFY returns to the calling test and does not end it, so the
    // caller's later checks still run and may fail as well.
    QVERIFY(entry && entry->isEnabled());
    entry->trigger();
    // An answer still pending means that a box the script expected, or the dialog itself, never
    // came up.
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
}

// Writes through the project's model and not through the dialog, so the company counts as given
// data. Tests rely on its modified column staying 0 until the dialog changes it.
int TestMasterDataDialog::addCompany(const QHash<QString, QVariant>& values)
{
    // The id is read straight after appending, while the row number is known to belong to the new
    // company. Tests keep the id, because row numbers change meaning once the list is sorted.
    const int row = project()->appendCompany(values.value("type").toString());
    const int id = companies()->data(row, "id", Qt::EditRole).toInt();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        companies()->setData(row, it.key(), it.value(), Qt::EditRole);
    // The row is submitted here, so it is in the file before a dialog opens and SQL queries see
    // it.
    return companies()->submitAll(true) ? id : -1;
}

QVariant TestMasterDataDialog::stored(const QString& sql)
{
    // Uses the project's own connection, so the query also sees writes of a transaction that is
    // still open on it. Edits held in a model's cache do not show here, which is what the "nothing
    // written yet" checks build on.
    QSqlQuery query(RVLProject::database());
    if (!query.exec(sql) || !query.next())
        return QVariant();
    return query.value(0);
}

// The answerer logs each modal widget it meets. Filtering by class name leaves out the master-data
// dialog and the import windows, so the sizes compared in the tests count message boxes alone.
QList<RVLShownBox> TestMasterDataDialog::boxes()
{
    QList<RVLShownBox> boxes;
    for (const RVLShownBox& shown : RVLModalAnswerer::instance()->shown()) {
        if (shown.className == QLatin1String("QMessageBox"))
            boxes.append(shown);
    }
    return boxes;
}

// When the button opens a modal box, the click does not return until that box is closed. Answers
// for it must therefore be queued before this call.
void TestMasterDataDialog::click(QWidget* dialog, const char* button)
{
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
}

// Selecting everything first makes the typed text replace the old one. An empty text sends no
// letters, so the selection has to be removed with Delete instead. The closing Return finishes the
// editing, which is also what can raise the left header's hint.
void TestMasterDataDialog::type(QLineEdit* edit, const QString& text)
{
    // The offscreen platform does not hand the activation back after a box.
    QApplication::setActiveWindow(edit->window());
    // Focus comes before selectAll(), since a line edit may set its own selection or cursor as it
    // receives the focus.
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    // Letters beyond ASCII have no key of their own in the test's keyboard.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    // Return hands the text to the header row; the field keeps the focus.
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Works through the real cell editor, so the delegate's commit path is tested and not just
// setData(). The editor is found as the focus widget. If none opened inside this view, the check
// leaves this helper and the calling script carries on without the edit.
void TestMasterDataDialog::typeIntoCell(RVLTableView* view, const QModelIndex& index, const QString& text)
{
    // The offscreen platform does not hand the activation back after a box.
    QApplication::setActiveWindow(view->window());
    view->setCurrentIndex(index);
    view->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor && view->viewport()->isAncestorOf(editor));
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // Return commits the editor's text to the model. It is a pending edit there until the dialog's
    // OK submits it.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Looks the company up by id in the source model and maps the result to the proxy. The index is
// correct for the present sort order only, so callers ask again after sorting or adding rows
// instead of keeping an old one.
QModelIndex TestMasterDataDialog::cell(RVLTableView* view, int companyId, const QString& column)
{
    auto* proxy = qobject_cast<QAbstractProxyModel*>(view->model());
    auto* source = qobject_cast<RVLSqlTableModel*>(proxy->sourceModel());
    return proxy->mapFromSource(source->indexById(companyId, column));
}

// Writes the format held by RVLShared, not the stored settings. It is in force for the whole
// process, hence the same start values in init() and cleanup().
void TestMasterDataDialog::setFormat(int f1, int f2, int f3, bool b2, bool b3)
{
    RVLShared::setCompanyOutputFormatFieldIdx1(f1);
    RVLShared::setCompanyOutputFormatFieldIdx2(f2);
    RVLShared::setCompanyOutputFormatFieldIdx3(f3);
    RVLShared::setCompanyOutputFormatField2InBrackets(b2);
    RVLShared::setCompanyOutputFormatField3InBrackets(b3);
}

// ---------------------------------------------------------------------------

void TestMasterDataDialog::menuEntryShowsTab_data()
{
    QTest::addColumn<QString>("entry");
    // For a value of 0 or more the dialog is built directly and activateTab() gets the number. The
    // last row passes 5, a value past the three tabs, and expects the output format page.
    QTest::addColumn<int>("tab"); // activateTab's argument; -1 through the entry
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("icon");
    const QString project = ":/RVLMainWindow/Resources/icon-projektdaten.ico";
    const QString companyList = ":/RVLMainWindow/Resources/icon-firmenliste.ico";
    QTest::newRow("project data") << "actionEditProjectData" << -1 << "tabProjectdata" << project;
    QTest::newRow("company list") << "actionEditCompanyTable" << -1 << "tabCompanies" << companyList;
    QTest::newRow("company format") << "actionEditCompanyFormat" << -1 << "tabCompanyOutputFormat" << companyList;
    QTest::newRow("beyond the list") << "" << 5 << "tabCompanyOutputFormat" << companyList;
}

void TestMasterDataDialog::menuEntryShowsTab()
{
    QFETCH(QString, entry);
    QFETCH(int, tab);
    QFETCH(QString, page);
    QFETCH(QString, icon);

    // The checks are shared by both ways of opening. Icons are compared as 16-pixel images because
    // QIcon offers no comparison of its content.
    const auto check = [&](RVLMasterDataDialog* dialog) {
        QCOMPARE(dialog->findChild<QTabWidget*>("tabWidget")->currentWidget()->objectName(), page);
        QCOMPARE(dialog->windowIcon().pixmap(16).toImage(), QIcon(icon).pixmap(16).toImage());
        QCOMPARE(dialog->windowTitle(), QString("Projektdaten"));
        QCOMPARE(dialog->parentWidget(), m_window.get());
        // isHidden() tells whether the button itself was hidden explicitly. isVisible() would also
        // be false for a button in a dialog that is not shown, as in the direct case below.
        QVERIFY(!child<QPushButton>(dialog, "pbImport")->isHidden());
    };
    if (tab < 0) {
        run(qPrintable(entry), check);
        return;
    }
    // Built on the stack and never executed, so the answerer is not involved. init() is called
    // before the tab is chosen.
    RVLMasterDataDialog dialog(project(), m_window.get());
    dialog.init();
    dialog.activateTab(RVLMasterDataDialog::SettingsType(tab));
    check(&dialog);
}

// Pairs each line edit with its column in table rvl. typingGoesOnAcrossWindows_data() uses the
// same rows, so a new field added here is covered by both tests.
void TestMasterDataDialog::projectText_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("column");
    QTest::newRow("name") << "leProjectName" << "projectname";
    QTest::newRow("number") << "leProjectNumber" << "projectnumber";
    QTest::newRow("header left") << "leHeaderLeft" << "headline_left";
    QTest::newRow("header centre") << "leHeaderCenter" << "headline_center";
    QTest::newRow("header right") << "leHeaderRight" << "headline_right";
    QTest::newRow("footer left") << "leFooterLeft" << "footer_left";
    QTest::newRow("footer centre") << "leFooterCenter" << "footer_center";
    QTest::newRow("footer right") << "leFooterRight" << "footer_right";
}

// Types one text, presses OK and checks three things: the text reached its own column, a
// neighbouring column kept its value, and the project counts as changed. The text contains "ü", so
// non-ASCII letters are covered on the whole way from key event to database.
void TestMasterDataDialog::projectText()
{
    QFETCH(QString, edit);
    QFETCH(QString, column);
    auto* header = m_window->findChild<QLabel*>("lblProjectHeader");
    const QString headerBefore = header->text();
    // Each text is written whether it changed or not: the others keep theirs.
    QVERIFY(project()->modelRVL()->setData(0, "footer_right", "Seite", Qt::EditRole));
    QVERIFY(project()->modelRVL()->submitAll(true));
    // The neighbour is footer_right, which has just been given a text, so that losing it would be
    // noticed. For the footer_right row itself footer_left takes its place.
    const QString otherColumn = column == "footer_right" ? "footer_left" : "footer_right";
    const QString otherBefore = stored("SELECT " + otherColumn + " FROM rvl").toString();

    // A left header equal to the project name asks nothing.
    if (column != "projectname") {
        // The name is set to the very text the script types. In the left header row this keeps the
        // hint about the project name away, for which no answer is queued.
        QVERIFY(project()->modelRVL()->setData(0, "projectname", "Wohnanlage Süd, Bauteil B", Qt::EditRole));
        QVERIFY(project()->modelRVL()->submitAll(true));
    }
    const QString nameBefore = stored("SELECT projectname FROM rvl").toString();
    run("actionEditProjectData", [&](RVLMasterDataDialog* dialog) {
        type(child<QLineEdit>(dialog, qPrintable(edit)), "Wohnanlage Süd, Bauteil B");
        click(dialog, "pbOk");
        QVERIFY(!dialog->isVisible());
    });

    QCOMPARE(stored("SELECT " + column + " FROM rvl").toString(), QString("Wohnanlage Süd, Bauteil B"));
    QCOMPARE(stored("SELECT " + otherColumn + " FROM rvl").toString(), otherBefore);
    QCOMPARE(stored("SELECT project_data_modified FROM rvl").toInt(), 1);
    QVERIFY(modifiedProject);
    // OK must leave no pending edit in the model, or a later submit from elsewhere would write it
    // a second time.
    QVERIFY(!project()->modelRVL()->isDirty());
    if (column == "projectname") {
        QCOMPARE(header->text(), QString("Projekt: Wohnanlage Süd, Bauteil B"));
    } else {
        // The label was read before the name was written through the model. An OK that leaves the
        // name alone must not touch it, although the stored name is by then a different one.
        QCOMPARE(header->text(), headerBefore);
        QCOMPARE(stored("SELECT projectname FROM rvl").toString(), nameBefore);
    }
}

// What counts is the value, not the act of typing: the field goes through selecting, typing and
// Return, yet both the project_data_modified column and the global flag stay down.
void TestMasterDataDialog::okWithoutChange()
{
    QVERIFY(project()->modelRVL()->setData(0, "projectname", "Schule", Qt::EditRole));
    QVERIFY(project()->modelRVL()->submitAll(true));
    modifiedProject = false;
    run("actionEditProjectData", [&](RVLMasterDataDialog* dialog) {
        // Retyped as it was: no change.
        type(child<QLineEdit>(dialog, "leProjectName"), "Schule");
        click(dialog, "pbOk");
    });
    QCOMPARE(stored("SELECT project_data_modified FROM rvl").toInt(), 0);
    QVERIFY(!modifiedProject);
}

// The place strings steer the test below by comparison and by prefix or suffix. "header, other
// edited" must keep both its start and its end, since the start chooses the column and the end the
// expected flags.
void TestMasterDataDialog::longTextSurvivesOk_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("footer, left alone") << "footer";
    QTest::newRow("footer, visited") << "footer visited";
    QTest::newRow("header, another text edited") << "header, other edited";
    QTest::newRow("company, cell opened and confirmed") << "company";
}

// QLineEdit cuts texts at 32767 characters by default. A dialog that read such a field back and
// wrote it on OK would lose the rest, so 40000 characters have to come through unchanged whether
// the field was left alone, visited or confirmed.
void TestMasterDataDialog::longTextSurvivesOk()
{
    QFETCH(QString, place);
    // Longer than a line edit takes by default.
    QString text;
    // Numbered pieces make each part of the text different, so a loss in the middle would show as
    // well as one at the end. The loop overshoots a little and truncate() sets the exact length.
    for (int i = 0; text.size() < 40000; ++i)
        text += QString("Zeile %1; ").arg(i);
    text.truncate(40000);

    int company = -1;
    const QString column = place.startsWith("header") ? "headline_center" : "footer_left";
    if (place == "company") {
        company = addCompany({{"type", "Maler"}, {"company", text}, {"site_journal_id", 3}});
        QVERIFY(company > 0);
    } else {
        QVERIFY(project()->modelRVL()->setData(0, column, text, Qt::EditRole));
        QVERIFY(project()->modelRVL()->submitAll(true));
    }
    // Lowered after the preparation, so that the flag checked at the end can come from the dialog
    // alone.
    modifiedProject = false;

    run(place == "company" ? "actionEditCompanyTable" : "actionEditProjectData", [&](RVLMasterDataDialog* dialog) {
        if (place == "footer visited") {
            // Moving the focus on to the right footer finishes the editing of the left one without
            // a change of its text.
            child<QLineEdit>(dialog, "leFooterLeft")->setFocus();
            child<QLineEdit>(dialog, "leFooterRight")->setFocus();
        } else if (place.startsWith("header")) {
            type(child<QLineEdit>(dialog, "leFooterRight"), "Seite");
        } else if (place == "company") {
            auto* view = child<RVLTableView>(dialog, "tvCompanies");
            const QModelIndex index = cell(view, company, "company");
            view->setCurrentIndex(index);
            view->edit(index);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor && view->viewport()->isAncestorOf(editor));
            // The cell editor must hold the full 40000 characters before Return commits them; a
            // cut text would be written back as a change.
            QCOMPARE(editor->text().size(), text.size());
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        click(dialog, "pbOk");
        QVERIFY(!dialog->isVisible());
    });

    if (place == "company") {
        QCOMPARE(stored(QString("SELECT company FROM company WHERE id = %1").arg(company)).toString(), text);
        // Opening a cell and confirming the same text is no edit, so neither the company's
        // modified column nor the project flag may rise.
        QCOMPARE(count(QString("SELECT modified FROM company WHERE id = %1").arg(company)), 0);
        QVERIFY(!modifiedProject);
        return;
    }
    QCOMPARE(stored("SELECT " + column + " FROM rvl").toString(), text);
    const bool otherEdited = place.endsWith("other edited");
    // Just the row that typed "Seite" into the right footer has changed project data. In the other
    // two rvl rows the flag stays 0 although OK was pressed.
    QCOMPARE(count("SELECT project_data_modified FROM rvl"), otherEdited ? 1 : 0);
    QCOMPARE(modifiedProject, otherEdited);
}

void TestMasterDataDialog::waysOutWithoutOk_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("modifiedBefore");
    QTest::newRow("Cancel") << "cancel" << false;
    QTest::newRow("Cancel, project modified before") << "cancel" << true;
    QTest::newRow("Escape in a project field") << "escape field" << false;
    QTest::newRow("Escape in the company list") << "escape list" << false;
    QTest::newRow("close button") << "close" << false;
}

// Makes one pending edit of each kind: project texts, a changed company, a removed one, a new one
// and another output format. Then it leaves the dialog without OK. Afterwards database, models,
// flags and format must be as before, and a later submit must not bring any of it back.
void TestMasterDataDialog::waysOutWithoutOk()
{
    QFETCH(QString, way);
    QFETCH(bool, modifiedBefore);
    const int kept = addCompany({{"type", "Maler"}, {"company", "Farbe & Co"}});
    // The positive site_journal_id matters: removing such a company with OK leaves a record in
    // deleted_site_journal_company, so the zero count below shows that no record was made here.
    const int removed = addCompany({{"type", "Dachdecker"}, {"site_journal_id", 31}});
    QVERIFY(project()->modelRVL()->setData(0, "projectname", "Schule", Qt::EditRole));
    QVERIFY(project()->modelRVL()->submitAll(true));
    modifiedProject = modifiedBefore;

    run("actionEditProjectData", [&](RVLMasterDataDialog* dialog) {
        auto* view = child<RVLTableView>(dialog, "tvCompanies");
        type(child<QLineEdit>(dialog, "leProjectNumber"), "4711");
        type(child<QLineEdit>(dialog, "leProjectName"), "Kindergarten");
        child<QTabWidget>(dialog, "tabWidget")->setCurrentWidget(child<QWidget>(dialog, "tabCompanies"));
        typeIntoCell(view, cell(view, kept, "company"), "Neuer Name");
        view->selectRow(cell(view, removed, "type").row());
        // Answers the question whether the entry is really to be removed. Adding a company needs
        // no answer, because init() has switched off the notice on personal data.
        RVLModalAnswerer::instance()->answer(QMessageBox::Yes);
        QTest::mouseClick(view->findChild<QToolButton*>("deleteButton"), Qt::LeftButton);
        QTest::mouseClick(view->findChild<QToolButton*>("addButton"), Qt::LeftButton);
        child<QComboBox>(dialog, "cbxCompaniesOutputFormatField2")->setCurrentIndex(3);
        // The format takes effect as soon as the box changes, before OK. Leaving without OK
        // therefore has to put the old one back actively, which is checked after run().
        QCOMPARE(RVLShared::companyOutputFormatFieldIdx2(), 3);

        if (way == "cancel") {
            click(dialog, "pbCancel");
        } else if (way == "escape field") {
            child<QTabWidget>(dialog, "tabWidget")->setCurrentIndex(0);
            auto* name = child<QLineEdit>(dialog, "leProjectName");
            name->setFocus();
            QTest::keyClick(name, Qt::Key_Escape);
        } else if (way == "escape list") {
            // The focus is on the list itself and no cell editor is open, so Escape is not used up
            // by closing an editor.
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Escape);
        } else {
            dialog->close();
        }
        QVERIFY(!dialog->isVisible());
    });

    // In the second row the flag was already up before the dialog opened, and Cancel must not
    // lower it: earlier changes of the project are still unsaved.
    QCOMPARE(modifiedProject, modifiedBefore);
    QVERIFY(!project()->modifiedCompanies);
    // Nothing written and nothing left pending for a later submit.
    for (RVLSqlTableModel* model : {companies(), project()->modelRVL(), project()->modelDeletedCompany()})
        QVERIFY2(!model->isDirty(), qPrintable(model->tableName()));
    QCOMPARE(stored("SELECT projectname FROM rvl").toString(), QString("Schule"));
    QCOMPARE(stored("SELECT project_data_modified FROM rvl").toInt(), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM company"), 2);
    QCOMPARE(stored(QString("SELECT company FROM company WHERE id = %1").arg(kept)).toString(), QString("Farbe & Co"));
    QCOMPARE(count("SELECT COUNT(*) FROM deleted_site_journal_company"), 0);
    // Reads the model anew before counting. Two rows means that the removed company is back and
    // the added one is gone, from the model as well as from the table.
    companies()->fetch_all();
    QCOMPARE(companies()->rowCount(), 2);
    QCOMPARE(project()->modelRVL()->data(0, "projectname", Qt::EditRole).toString(), QString("Schule"));
    // The stored format is in force again.
    QCOMPARE(RVLShared::companyOutputFormatFieldIdx2(), 4);
    QVERIFY(!QSettings().contains("MasterDataDialog/CompanyOutputFormats/FormatField2"));

    // The next unrelated submit writes nothing of the dialog.
    QVERIFY(companies()->submitAll(true));
    QVERIFY(project()->modelRVL()->submitAll(true));
    QCOMPARE(count("SELECT COUNT(*) FROM company"), 2);
    QCOMPARE(stored("SELECT projectnumber FROM rvl").toString(), QString());
}

void TestMasterDataDialog::companyFlagLowered_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("OK") << "ok";
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("new project") << "create";
    QTest::newRow("opened project") << "open";
}

// The project's modifiedCompanies flag is raised by an edit in the list and has to come down on
// four occasions: OK, Cancel, a new project and an opened one. Otherwise it would be carried into
// the next use of the dialog.
void TestMasterDataDialog::companyFlagLowered()
{
    QFETCH(QString, when);
    const int id = addCompany({{"type", "Maler"}});
    if (when == "ok" || when == "cancel") {
        run("actionEditCompanyTable", [&](RVLMasterDataDialog* dialog) {
            auto* view = child<RVLTableView>(dialog, "tvCompanies");
            typeIntoCell(view, cell(view, id, "type"), "Maurer");
            QVERIFY(project()->modifiedCompanies);
            click(dialog, when == "ok" ? "pbOk" : "pbCancel");
        });
        // OK hands the change on to the project flag before the company flag is lowered; Cancel
        // discards both.
        QCOMPARE(modifiedProject, when == "ok");
    } else {
        // The file is made through a project of its own, on the same
        // connection: the window's project is closed first.
        QVERIFY(project()->closeProject());
        const QString path = RVLTest::newTempDir() + "/anderes.rvp";
        QVERIFY(RVLTest::makeProjectFile(path, "anderes"));
        // Raised by hand, because the project was closed without a visit to the dialog. This
        // stands for a flag left over from the project before.
        project()->modifiedCompanies = true;
        if (when == "create") {
            QVERIFY(project()->createProject());
        } else {
            bool report = true;
            QVERIFY(project()->openProject(path, report));
        }
    }
    QVERIFY(!project()->modifiedCompanies);

    // A later OK without any change is no change of the project.
    modifiedProject = false;
    run("actionEditCompanyTable", [&](RVLMasterDataDialog* dialog) { click(dialog, "pbOk"); });
    QVERIFY(!modifiedProject);
}

// Checks the position, the selected cell and the keyboard focus of a new company. The highest
// position sits on the first company and not on the last: 7 and 3 are stored, so the new one must
// get 7 + 1 = 8. Counting rows would give 3, and going by the last row would give 4.
void TestMasterDataDialog::addCompany()
{
    const int first = addCompany({{"type", "Maler"}});
    QVERIFY(companies()->setDataById(first, "pos", 7, Qt::EditRole));
    QVERIFY(companies()->submitAll(true));
    addCompany({{"type", "Dachdecker"}});
    // Takes the second company's id to be the first one's plus 1, which holds as long as the
    // project hands out consecutive ids.
    QVERIFY(companies()->setDataById(first + 1, "pos", 3, Qt::EditRole));
    QVERIFY(companies()->submitAll(true));
    modifiedProject = false;
    // init() has switched the notice off for the other tests; without the key it appears again.
    QSettings().remove("Messages/DontShowDataProtectionMsg");

    int added = -1;
    run("actionEditCompanyTable", [&](RVLMasterDataDialog* dialog) {
        auto* view = child<RVLTableView>(dialog, "tvCompanies");
        // A new company is personal data: the notice comes first.
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QTest::mouseClick(view->findChild<QToolButton*>("addButton"), Qt::LeftButton);
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().first().title, QString("Erfassung personenbezogener Daten"));
        // The message box took the activation. Without this the check for the list's focus further
        // down could not hold.
        QApplication::setActiveWindow(dialog);
        QCOMPARE(view->model()->rowCount(), 3);
        const QModelIndex current = view->currentIndex();
        QVERIFY(current.isValid());
        QCOMPARE(current.column(), companies()->fieldIndex("type"));
        auto* proxy = qobject_cast<QAbstractProxyModel*>(view->model());
        // The current index belongs to the proxy, so it is mapped to the table model before its
        // row number is used there.
        added = companies()->data(proxy->mapToSource(current).row(), "id", Qt::EditRole).toInt();
        QCOMPARE(companies()->dataById(added, "pos", Qt::EditRole).toInt(), 8);
        QVERIFY(view->hasFocus());
        // Typing goes straight into the new company's first cell.
        QTest::keyClicks(view, "E");
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, "lektro Huber");
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        click(dialog, "pbOk");
    });
    QCOMPARE(stored(QString("SELECT type FROM company WHERE id = %1").arg(added)).toString(),
             QString("Elektro Huber"));
    QCOMPARE(stored(QString("SELECT pos FROM company WHERE id = %1").arg(added)).toInt(), 8);
    QVERIFY(modifiedProject);
}

// Edits in a sorted list must reach the right company although shown rows and table rows differ,
// and a company must stay in its place while the user works on it.
void TestMasterDataDialog::editCompanyInSortedList()
{
    const int a = addCompany({{"type", "Maler"}, {"lastname", "Zeller"}, {"site_journal_id", 4}});
    const int b = addCompany({{"type", "Dachdecker"}, {"lastname", "Albers"}, {"site_journal_id", 5}});
    const int c = addCompany({{"type", "Elektro"}, {"lastname", "Meier"}, {"site_journal_id", 6}});
    run("actionEditCompanyTable", [&](RVLMasterDataDialog* dialog) {
        auto* view = child<RVLTableView>(dialog, "tvCompanies");
        QHeaderView* header = view->horizontalHeader();
        const int lastname = companies()->fieldIndex("lastname");
        // Clicks five pixels inside the section's left edge at half height, which keeps clear of
        // the middle of the section and stays within narrow columns too. One click sorts
        // ascending.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(lastname) + 5, header->height() / 2));
        QCOMPARE(header->sortIndicatorSection(), lastname);
        // Albers, Meier, Zeller: the shown rows are no longer table rows.
        QCOMPARE(cell(view, b, "type").row(), 0);
        QCOMPARE(cell(view, a, "type").row(), 2);
        typeIntoCell(view, cell(view, c, "type"), "Elektro Meier GmbH");
        // Sorted by the edited column, the company may not jump away.
        typeIntoCell(view, cell(view, b, "lastname"), "Zwerg");
        QCOMPARE(cell(view, b, "lastname").row(), 0);
        click(dialog, "pbOk");
    });
    QCOMPARE(stored(QString("SELECT type FROM company WHERE id = %1").arg(c)).toString(),
             QString("Elektro Meier GmbH"));
    QCOMPARE(stored(QString("SELECT lastname FROM company WHERE id = %1").arg(b)).toString(), QString("Zwerg"));
    // The modified column marks single companies. The untouched one stays at 0 even though it was
    // submitted together with the others.
    QCOMPARE(count(QString("SELECT modified FROM company WHERE id = %1").arg(a)), 0);
    QCOMPARE(count(QString("SELECT modified FROM company WHERE id = %1").arg(b)), 1);
    QCOMPARE(count(QString("SELECT modified FROM company WHERE id = %1").arg(c)), 1);
    QVERIFY(modifiedProject);
}

void TestMasterDataDialog::deleteCompany_data()
{
    // A positive id means that the company came from a journal, and its removal has to be
    // remembered. The value -1 stands for a company made in the project, which leaves no trace.
    QTest::addColumn<int>("siteJournalId");
    QTest::addColumn<int>("answer");
    QTest::newRow("from a journal") << 17 << int(QMessageBox::Yes);
    QTest::newRow("made in the project") << -1 << int(QMessageBox::Yes);
    QTest::newRow("No") << 17 << int(QMessageBox::No);
}

void TestMasterDataDialog::deleteCompany()
{
    QFETCH(int, siteJournalId);
    QFETCH(int, answer);
    const bool deleted = answer == QMessageBox::Yes;
    // A second company that is not removed shows that the delete button takes the selected row
    // alone: one company is left after Yes, two after No.
    addCompany({{"type", "Maler"}});
    const int id = addCompany({{"type", "Dachdecker"}, {"site_journal_id", siteJournalId}});
    modifiedProject = false;
    run("actionEditCompanyTable", [&](RVLMasterDataDialog* dialog) {
        auto* view = child<RVLTableView>(dialog, "tvCompanies");
        view->selectRow(cell(view, id, "type").row());
        // Queued before the click, as the question blocks the click until it is answered.
        RVLModalAnswerer::instance()->answer(QMessageBox::StandardButton(answer));
        QTest::mouseClick(view->findChild<QToolButton*>("deleteButton"), Qt::LeftButton);
        // Pending until OK.
        QCOMPARE(count(QString("SELECT COUNT(*) FROM company WHERE id = %1").arg(id)), 1);
        click(dialog, "pbOk");
    });
    const QList<RVLShownBox> shown = boxes();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QString("Eintrag entfernen"));
    QCOMPARE(shown.first().text, QString("Soll der gewählte Eintrag tatsächlich entfernt werden?"));
    QCOMPARE(count(QString("SELECT COUNT(*) FROM company WHERE id = %1").arg(id)), deleted ? 0 : 1);
    QCOMPARE(count("SELECT COUNT(*) FROM company"), deleted ? 1 : 2);
    // Asked twice, once for id 17 and once for the whole table, so that a record under a wrong id
    // would not go unnoticed. With -1 or with the answer No both counts are 0.
    QCOMPARE(count("SELECT COUNT(*) FROM deleted_site_journal_company WHERE site_journal_id = 17"),
             deleted && siteJournalId > 0 ? 1 : 0);
    QCOMPARE(count("SELECT COUNT(*) FROM deleted_site_journal_company"), deleted && siteJournalId > 0 ? 1 : 0);
    QCOMPARE(modifiedProject, deleted);
}

// The chosen company has to stay current, selected and in view when sorting moves it far down the
// list.
void TestMasterDataDialog::selectionStaysAfterSorting()
{
    int chosen = -1;
    for (int i = 0; i < 60; ++i) {
        // Type and city run in opposite directions: company 5 is "Gewerk 05" in "Stadt 54". Two
        // digits with a leading zero make the order of the texts equal to the order of the
        // numbers, so sorting by city moves it from sixth place to row 54.
        const int id = addCompany({{"type", QString("Gewerk %1").arg(i, 2, 10, QChar('0'))},
                                   {"city", QString("Stadt %1").arg(59 - i, 2, 10, QChar('0'))}});
        if (i == 5)
            chosen = id;
    }
    run("actionEditCompanyTable", [&](RVLMasterDataDialog* dialog) {
        auto* view = child<RVLTableView>(dialog, "tvCompanies");
        const QModelIndex before = cell(view, chosen, "type");
        view->setCurrentIndex(before);
        view->selectRow(before.row());
        QHeaderView* header = view->horizontalHeader();
        const int city = companies()->fieldIndex("city");
        // The section must be inside the viewport before it can be clicked, and the city column
        // may lie beyond the right edge.
        view->scrollTo(view->model()->index(0, city));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(city) + 5, header->height() / 2));
        QCOMPARE(header->sortIndicatorSection(), city);
        const QModelIndex after = cell(view, chosen, "type");
        QCOMPARE(after.row(), 54); // "Stadt 54" of 00 to 59, ascending
        QCOMPARE(view->currentIndex().row(), after.row());
        const QModelIndexList selected = view->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), after.row());
        // The middle of the current cell has to lie in the visible area. With 60 rows this needs
        // scrolling, since row 54 is far below the first screen.
        QVERIFY(view->viewport()->rect().contains(view->visualRect(view->currentIndex()).center()));
    });
}

void TestMasterDataDialog::columnWidths_data()
{
    QTest::addColumn<QString>("widths");
    QTest::newRow("defaults, wide window") << "wide";
    QTest::newRow("defaults, smallest window") << "smallest";
    QTest::newRow("stored") << "stored";
}

// One body serves three cases. "wide" and "stored" open the dialog, note the widths and enlarge it
// to 1400; "smallest" keeps the opening width of 665. The widths are gathered while the dialog is
// open and compared after it has closed.
void TestMasterDataDialog::columnWidths()
{
    QFETCH(QString, widths);
    const QStringList visible = {"type", "firstname", "lastname", "company", "street", "plz",
                                 "city", "telephone", "telefax", "mobile", "email"};
    QList<int> storedList;
    if (widths == "stored") {
        // id, type ... email, pos, modified, site_journal_id, delete_on_import
        storedList = {0, 61, 62, 63, 300, 65, 66, 67, 68, 69, 70, 71, 0, 0, 0, 0};
        QSettings().setValue("TableView/company/ColumnWidths", RVLShared::intlist2strlist(storedList));
        QSettings().setValue("TableView/company/ColumnWidthsRoom", 600);
    }
    QList<int> shown;
    QList<int> needed;
    QList<int> before;
    int room = 0;
    run("actionEditCompanyTable", [&](RVLMasterDataDialog* dialog) {
        auto* view = child<RVLTableView>(dialog, "tvCompanies");
        // Widths are set after the view has got its size, so the event loop needs a moment before
        // they can be read. The same holds after the resize below.
        QTest::qWait(50);
        if (widths == "wide" || widths == "stored") {
            // The user widens the window: the columns share the new width.
            for (const QString& column : visible)
                before << view->columnWidth(companies()->fieldIndex(column));
            dialog->resize(1400, 600);
            QTest::qWait(50);
        }
        for (const char* hidden : {"id", "pos", "modified", "site_journal_id", "delete_on_import"})
            QVERIFY(view->isColumnHidden(companies()->fieldIndex(hidden)));
        for (const QString& column : visible) {
            const int index = companies()->fieldIndex(column);
            QVERIFY(!view->isColumnHidden(index));
            shown << view->columnWidth(index);
            // The header's text, its margins and, on the sorted column, the
            // arrow; a postcode shows whole.
            needed << view->widths()->neededColumnWidth(index, column == "plz" ? QString("00000") : QString());
        }
        // The viewport's width is what the columns share. It is taken inside the script, because
        // the view is no longer there to ask later.
        room = view->viewport()->width();
        QCOMPARE(dialog->width(), widths == "wide" || widths == "stored" ? 1400 : 665);
        click(dialog, "pbCancel");
    });
    // Cancel keeps the user's widths for the next opening; the rules' are
    // nobody's and are not stored.
    QCOMPARE(QSettings().contains("TableView/company/ColumnWidths"), widths == "stored");
    if (widths == "stored") {
        // The stored widths are the proportions in which the columns share
        // the table, each at least as wide as its header.
        const int company = visible.indexOf("company");
        int sum = 0;
        for (int i = 0; i < visible.size(); ++i) {
            QVERIFY2(shown.at(i) >= needed.at(i), qPrintable(visible.at(i)));
            // Stored as 300 against at most 71, the company must stay more than 40 pixels ahead of
            // each other column, even where a header forces a column to be wider than its
            // proportion.
            if (i != company)
                QVERIFY2(shown.at(company) > shown.at(i) + 40, qPrintable(visible.at(i)));
            sum += shown.at(i);
        }
        // The columns may be wider than the table only when their headers need it. The extra of
        // one pixel per column, 11 in all, covers rounding.
        QVERIFY(sum <= std::max(room, std::accumulate(needed.cbegin(), needed.cend(), 0)) + int(visible.size()));
        return;
    }
    if (widths == "smallest") {
        // Shares of 9 percent would cut "Nachname": every header text fits,
        // and side by side when the fonts leave room for that.
        int sum = 0;
        int sumNeeded = 0;
        for (int i = 0; i < visible.size(); ++i) {
            QVERIFY2(shown.at(i) >= needed.at(i), qPrintable(visible.at(i)));
            sum += shown.at(i);
            sumNeeded += needed.at(i);
        }
        QVERIFY(sum <= std::max(room, sumNeeded) + int(visible.size())); // rounding
        return;
    }
    // Shares of 9 percent, 10 for the company; a column whose header needs
    // more (the sorted one carries the arrow) takes it from the others' room.
    int sum = 0;
    // Stops before the e-mail, the last of the eleven columns, which is handled on its own below.
    // Ten shares of 9 percent and one of 10 make 100.
    for (int i = 0; i < 10; ++i) {
        QVERIFY2(shown.at(i) >= needed.at(i), qPrintable(visible.at(i)));
        sum += shown.at(i);
    }
    QVERIFY(sum <= room);
    // The added width is shared out: no column is narrower than before,
    // and the columns fill the wider table (at the smallest size they were
    // wider together than the table).
    int grown = 0;
    for (int i = 0; i < visible.size(); ++i) {
        QVERIFY2(shown.at(i) >= before.at(i), qPrintable(QString("%1: %2 -> %3").arg(visible.at(i)).arg(before.at(i)).arg(shown.at(i))));
        grown += shown.at(i) > before.at(i);
    }
    // At least 5 of the 11 columns must have grown. Not all of them have to, as a header may
    // already have held a column above its share.
    QVERIFY(grown >= visible.size() / 2);
    // Together with the last column the widths fill the viewport to within 10 pixels, so no wide
    // gap is left on the right.
    QVERIFY(sum + shown.at(10) >= room - 10);
    // A little less than the share of 9 percent is accepted, because headers that need more take
    // it from the others. In a viewport of 1300 pixels the type must be wider than 104, where its
    // full share would be 117.
    QVERIFY(shown.at(visible.indexOf("type")) > room * 8 / 100);
}

void TestMasterDataDialog::postcodeShownWhole_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("width"); // 0: the dialog's own size
    QTest::addColumn<QString>("postcode");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    QTest::newRow("German, its own size") << german << 0 << "45127";
    QTest::newRow("German, wide") << german << 1400 << "45127";
    QTest::newRow("Spanish, its own size") << spanish << 0 << "28013";
    QTest::newRow("Spanish, wide") << spanish << 1400 << "28013";
    // An address file's text in the postcode field cannot show whole; it
    // asks for room within the postcode's share only.
    QTest::newRow("German, a long text imported") << german << 1400 << QString("Postfach 4711, ").repeated(20);
}

void TestMasterDataDialog::postcodeShownWhole()
{
    // With fresh settings the company list shows a postcode and every
    // header whole, at the dialog's own size and wider. Wide, every column
    // has its share: none takes the room of another (the last one too).
    QFETCH(QLocale, locale);
    QFETCH(int, width);
    QFETCH(QString, postcode);
    RVLTest::ProgramLanguage language;
    // The language is switched for this row because the header texts, and with them the widths
    // they need, differ between languages.
    QVERIFY(language.use(locale));
    QVERIFY(addCompany({{"type", "Maler"}, {"company", "Farbe & Co"}, {"plz", postcode}, {"city", "Essen"}}) > 0);
    // A postcode of up to five characters must show whole. For the long text the column is left
    // out of the list given to cutTexts(), and the limits further down are a little wider.
    const bool whole = postcode.size() <= 5;
    // The columns with an equal share. Postcode and company are missing on purpose: the first has
    // its own upper limit, the second a larger share.
    const QStringList shares = {"type", "firstname", "lastname", "street", "city", "telephone", "telefax", "mobile",
                                "email"};
    QStringList cut;
    QMap<QString, int> shown;
    QMap<QString, int> headers;
    run("actionEditCompanyTable", [&](RVLMasterDataDialog* dialog) {
        auto* view = child<RVLTableView>(dialog, "tvCompanies");
        if (width > 0)
            dialog->resize(width, dialog->height());
        QTest::qWait(50);
        cut = RVLTest::cutTexts(view, whole ? QList<int>{companies()->fieldIndex("plz")} : QList<int>{});
        for (const QString& column : shares + QStringList{"plz", "company"}) {
            shown.insert(column, view->columnWidth(companies()->fieldIndex(column)));
            headers.insert(column, view->widths()->neededColumnWidth(companies()->fieldIndex(column), QString()));
        }
    });
    QString widths;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        widths += QString(" %1 %2").arg(it.key()).arg(it.value());
    // The widths go into the message along with the cut texts, since a failure depends on the
    // fonts of the machine and can hardly be judged without them.
    QVERIFY2(cut.isEmpty(), qPrintable(widths + "\n" + cut.join('\n')));
    if (width == 0)
        return;
    // Nine percent each: as wide as the type's share, or its header where
    // that needs more, to a few pixels of what such a header takes from the
    // others; the postcode no more than twice that.
    const int share = shown.value("type");
    for (const QString& column : shares) {
        // Example for a five-digit postcode: with a share of 120 and a header that needs 150, the
        // column may be 114 to 152 wide, from min(120, 150) - 6 to max(120, 150) + 2.
        QVERIFY2(shown.value(column) <= qMax(share, headers.value(column)) + (whole ? 2 : 6), qPrintable(column + widths));
        QVERIFY2(shown.value(column) >= qMin(share, headers.value(column)) - (whole ? 6 : 12), qPrintable(column + widths));
    }
    QVERIFY2(shown.value("plz") <= 2 * share, qPrintable(widths));
}

void TestMasterDataDialog::failedWriteKeepsEdits_data()
{
    // The trigger refuses one kind of write to table company; the other
    // writes of the same OK come before it or after it.
    QTest::addColumn<QString>("refused");
    // ABORT undoes the refused statement; ROLLBACK the whole transaction,
    // as a full disk does, also the writes that went through before it.
    QTest::addColumn<QString>("undoing");
    QTest::newRow("new company") << "INSERT" << "ABORT";
    QTest::newRow("changed company") << "UPDATE" << "ABORT";
    QTest::newRow("removed company") << "DELETE" << "ABORT";
    QTest::newRow("new company, whole transaction undone") << "INSERT" << "ROLLBACK";
    QTest::newRow("removed company, whole transaction undone") << "DELETE" << "ROLLBACK";
}

// Puts one edit of each kind into a single OK and lets the database refuse one of them. The dialog
// must stay open, tell the reason, write nothing at all and keep the edits, so that a second OK
// can write everything once the refusal is gone.
void TestMasterDataDialog::failedWriteKeepsEdits()
{
    QFETCH(QString, refused);
    QFETCH(QString, undoing);
    const int changed = addCompany({{"type", "Maler"}});
    const int removed = addCompany({{"type", "Dachdecker"}, {"site_journal_id", 9}});
    const QString nameBefore = stored("SELECT projectname FROM rvl").toString();
    // The trigger belongs to the project's own database and fires before the statement, so the
    // message in RAISE comes back as the error text that the box has to show.
    QSqlQuery trigger(RVLProject::database());
    QVERIFY(trigger.exec(QString("CREATE TRIGGER refuse BEFORE %1 ON company BEGIN "
                                 "SELECT RAISE(%2, 'refused for the test'); END")
                             .arg(refused, undoing)));
    modifiedProject = false;

    int added = -1;
    run("actionEditProjectData", [&](RVLMasterDataDialog* dialog) {
        auto* view = child<RVLTableView>(dialog, "tvCompanies");
        type(child<QLineEdit>(dialog, "leProjectName"), "Rathaus");
        child<QTabWidget>(dialog, "tabWidget")->setCurrentWidget(child<QWidget>(dialog, "tabCompanies"));
        typeIntoCell(view, cell(view, changed, "company"), "Farbe & Co");
        view->selectRow(cell(view, removed, "type").row());
        RVLModalAnswerer::instance()->answer(QMessageBox::Yes);
        QTest::mouseClick(view->findChild<QToolButton*>("deleteButton"), Qt::LeftButton);
        QTest::mouseClick(view->findChild<QToolButton*>("addButton"), Qt::LeftButton);
        // The new company is the last row of the table model, which is not sorted as the view may
        // be. Its id is kept for the checks after the failed write and after the successful one.
        added = companies()->data(companies()->rowCount() - 1, "id", Qt::EditRole).toInt();
        // Adding has left the current index on the new company's type cell, so no lookup is
        // needed.
        typeIntoCell(view, view->currentIndex(), "Elektro");
        // The list at its right end, where the user reads the e-mails.
        QScrollBar* sideways = view->horizontalScrollBar();
        // Without a scroll range the comparison of the position after the failed write would hold
        // for any behaviour.
        QVERIFY(sideways->maximum() > 0);
        sideways->setValue(sideways->maximum());
        // The distance of the current row from the top of the viewport, not its row number, is
        // compared later. It tells whether the list has jumped vertically.
        const int height = view->rowViewportPosition(view->currentIndex().row());

        // The question about the removal is already in the log. Clearing it leaves the error box
        // as the sole entry to be counted.
        RVLModalAnswerer::instance()->clearShown();
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        click(dialog, "pbOk");
        QVERIFY(dialog->isVisible());
        // Read again, the list stays where he held it.
        QCOMPARE(sideways->value(), sideways->maximum());
        QCOMPARE(view->rowViewportPosition(view->currentIndex().row()), height);
        const QList<RVLShownBox> shown = boxes();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().icon, QMessageBox::Critical);
        QVERIFY2(shown.first().text.contains("refused for the test"), qPrintable(shown.first().text));
        // The box must belong to the dialog and not to the main window behind it.
        QCOMPARE(shown.first().overWindow, QString("RVLMasterDataDialog"));

        // Nothing written ...
        QCOMPARE(stored("SELECT projectname FROM rvl").toString(), nameBefore);
        QCOMPARE(count("SELECT COUNT(*) FROM company"), 2);
        QCOMPARE(stored(QString("SELECT company FROM company WHERE id = %1").arg(changed)).toString(), QString());
        QCOMPARE(count("SELECT COUNT(*) FROM deleted_site_journal_company"), 0);
        // ... and every edit still there, as typed.
        QCOMPARE(child<QLineEdit>(dialog, "leProjectName")->text(), QString("Rathaus"));
        QCOMPARE(cell(view, changed, "company").data().toString(), QString("Farbe & Co"));
        QCOMPARE(cell(view, added, "type").data().toString(), QString("Elektro"));
        // Three rows: the changed company, the new one and the removed one, which the model still
        // counts until its removal is written.
        QCOMPARE(view->model()->rowCount(), 3);
        QCOMPARE(view->currentIndex().row(), cell(view, added, "type").row());

        // Once the file takes it, the same OK writes all of it.
        QSqlQuery drop(RVLProject::database());
        QVERIFY(drop.exec("DROP TRIGGER refuse"));
        // No answer is queued this time, because a write that goes through raises no box.
        click(dialog, "pbOk");
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(stored("SELECT projectname FROM rvl").toString(), QString("Rathaus"));
    QCOMPARE(stored(QString("SELECT company FROM company WHERE id = %1").arg(changed)).toString(),
             QString("Farbe & Co"));
    QCOMPARE(count(QString("SELECT modified FROM company WHERE id = %1").arg(changed)), 1);
    QCOMPARE(stored(QString("SELECT type FROM company WHERE id = %1").arg(added)).toString(), QString("Elektro"));
    QCOMPARE(count(QString("SELECT COUNT(*) FROM company WHERE id = %1").arg(removed)), 0);
    // The record of the removed journal company must exist exactly once, although its removal was
    // tried twice.
    QCOMPARE(count("SELECT COUNT(*) FROM deleted_site_journal_company WHERE site_journal_id = 9"), 1);
    QVERIFY(modifiedProject);
}

void TestMasterDataDialog::importCompanies_data()
{
    QTest::addColumn<bool>("imported"); // else the chooser is cancelled
    QTest::addColumn<bool>("refused");  // the pending edits cannot be written
    QTest::newRow("imported") << true << false;
    QTest::newRow("chooser cancelled") << false << false;
    QTest::newRow("pending edits refused") << false << true;
}

// Follows the import button through its chain of modal windows: chooser, file dialog, import
// window and closing message. The edit pending at the time of the click has to be written first.
// If that is refused, the import does not start and the edit stays pending.
void TestMasterDataDialog::importCompanies()
{
    QFETCH(bool, imported);
    QFETCH(bool, refused);
    const int maler = addCompany({{"type", "Maler"}});
    // Another project file with two companies.
    const QString other = RVLTest::newTempDir() + "/anderes.rvp";
    QVERIFY(RVLTest::createSchemaDatabase(other));
    {
        QSqlDatabase db = RVLTest::openDatabase(other, "FIXTURE");
        QSqlQuery insert(db);
        QVERIFY(insert.exec("INSERT INTO company (id, type, firstname, lastname, company, street, plz, city, "
                            "telephone, telefax, mobile, email, pos) VALUES "
                            "(1, 'Dach', '', '', 'Holzbau Ried', '', '', '', '', '', '', '', 1), "
                            "(2, 'Estrich', '', '', 'Boden & Co', '', '', '', '', '', '', '', 2)"));
        db.close();
    }
    RVLTest::removeDatabase("FIXTURE");
    // Refuses updates alone, so the pending edit of the existing company cannot be written.
    if (refused) {
        QVERIFY(QSqlQuery(RVLProject::database())
                    .exec("CREATE TRIGGER refuse BEFORE UPDATE ON company BEGIN "
                          "SELECT RAISE(ABORT, 'refused for the test'); END"));
    }
    modifiedProject = false;

    run("actionEditCompanyTable", [&](RVLMasterDataDialog* dialog) {
        auto* view = child<RVLTableView>(dialog, "tvCompanies");
        typeIntoCell(view, cell(view, maler, "company"), "Farbe & Co");
        QApplication::setActiveWindow(dialog);
        RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
        answerer->clearShown();
        if (refused) {
            answerer->answer(QMessageBox::Ok);
        } else {
            // The outer callback may capture by reference, because the script waits in the click
            // on pbImport while the callback runs. The timer's lambda takes copies, since the
            // callback has returned by the time it fires.
            answerer->answer([&](QWidget* chooser) {
                QCOMPARE(chooser->parentWidget(), static_cast<QWidget*>(dialog));
                // Before the chooser comes up, the edit is in the file.
                QCOMPARE(stored(QString("SELECT company FROM company WHERE id = %1").arg(maler)).toString(),
                         QString("Farbe & Co"));
                QTimer::singleShot(0, chooser, [chooser, imported] {
                    if (!imported) {
                        chooser->findChild<QPushButton*>("pbCancel")->click();
                        return;
                    }
                    // Each inner answer is queued before the click that opens the window it is
                    // meant for. The click on pbImportRavelundData leads to the import window,
                    // whose callback in turn queues the Ok for the message that follows its own
                    // click.
                    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
                    answerer->answer([](QWidget* window) {
                        QTimer::singleShot(0, window, [window] {
                            RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
                            window->findChild<QPushButton*>("pbImport")->click();
                        });
                    });
                    chooser->findChild<QPushButton*>("pbImportRavelundData")->click();
                });
            });
        }
        // Queued before the import starts, since the file dialog comes up in the middle of the
        // nested clicks. In the other two rows it is never reached.
        if (imported)
            RVLModalAnswerer::instance()->answerFileDialog(other);
        click(dialog, "pbImport");
        // An empty queue shows that each expected window really appeared, in the refused case the
        // error box.
        QCOMPARE(answerer->pendingAnswers(), 0);
        QVERIFY(dialog->isVisible());

        if (refused) {
            // Told, no chooser, and the edit still there to be written.
            QCOMPARE(boxes().size(), 1);
            // The log holds other modal widgets besides message boxes. One entry in total
            // therefore means that the chooser was not opened.
            QCOMPARE(answerer->shown().size(), 1);
            QCOMPARE(cell(view, maler, "company").data().toString(), QString("Farbe & Co"));
            QVERIFY(companies()->isDirty());
            // Leaves the script with the dialog still open. run() then rejects it, and the checks
            // below find the edit discarded and the model no longer dirty.
            return;
        }
        // The list shows the new companies after the old one.
        QCOMPARE(view->model()->rowCount(), imported ? 3 : 1);
        QStringList shown;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            shown.append(view->model()->index(row, companies()->fieldIndex("company")).data().toString());
        // The order counts too: the imported companies follow the existing one and keep the order
        // they had in their own file.
        QCOMPARE(shown, imported ? (QStringList{"Farbe & Co", "Holzbau Ried", "Boden & Co"})
                                 : QStringList{"Farbe & Co"});
        // Cancel takes back neither the edit nor the import.
        click(dialog, "pbCancel");
    });

    QCOMPARE(stored(QString("SELECT company FROM company WHERE id = %1").arg(maler)).toString(),
             refused ? QString() : QString("Farbe & Co"));
    QCOMPARE(count("SELECT COUNT(*) FROM company"), imported ? 3 : 1);
    QVERIFY(!companies()->isDirty());
    // Also true when the chooser was cancelled, because the pending edit had been written to the
    // file before the chooser opened.
    QCOMPARE(modifiedProject, !refused);
}

void TestMasterDataDialog::leftHeaderHint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hint");
    QTest::newRow("the project name") << "Schule" << false;
    QTest::newRow("another text") << "Bauleitung" << true;
    QTest::newRow("empty") << "" << true;
}

// Confirms the field twice in a row. The hint has to come each time the text differs from the
// project name, so two rounds make two boxes, and the Escape that follows adds none.
void TestMasterDataDialog::leftHeaderHint()
{
    QFETCH(QString, text);
    QFETCH(bool, hint);
    QVERIFY(project()->modelRVL()->setData(0, "projectname", "Schule", Qt::EditRole));
    QVERIFY(project()->modelRVL()->submitAll(true));
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    run("actionEditProjectData", [&](RVLMasterDataDialog* dialog) {
        for (int i = 0; i < 2; ++i) {
            // Queued just where a hint is expected. The check for pending answers after typing
            // then proves that the box did come up in this round.
            if (hint)
                answerer->answer(QMessageBox::Ok);
            type(child<QLineEdit>(dialog, "leHeaderLeft"), text);
            QCOMPARE(answerer->pendingAnswers(), 0);
        }
        // Not again when Escape closes the dialog from the field.
        auto* left = child<QLineEdit>(dialog, "leHeaderLeft");
        left->setFocus();
        QTest::keyClick(left, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
    });
    const QList<RVLShownBox> shown = boxes();
    QCOMPARE(shown.size(), hint ? 2 : 0);
    for (const RVLShownBox& box : shown) {
        QCOMPARE(box.title, QString("Projektname"));
        QCOMPARE(box.text, QString("Bitte denken Sie daran, den Projektnamen in der Kopfzeile zu platzieren "
                                   "(empfohlen)!"));
    }
}

void TestMasterDataDialog::leftHeaderHintAfterChangeOfWindow_data()
{
    QTest::addColumn<QString>("wayOut");
    QTest::addColumn<int>("hints");
    QTest::newRow("Tab") << "tab" << 1;
    QTest::newRow("Return") << "return" << 1;
    // The dialog is closing: nobody is left to remind.
    QTest::newRow("Escape") << "escape" << 0;
}

// Types a text that differs from the project name, takes the focus away twice by a change of
// window and then leaves the field in one of three ways. The hint may come neither during the
// changes nor more than once in the end.
void TestMasterDataDialog::leftHeaderHintAfterChangeOfWindow()
{
    // The left header's editing finishes as another program takes the
    // focus, and Qt says so only once; the hint comes when the user does
    // leave the field, even without typing more.
    QFETCH(QString, wayOut);
    QFETCH(int, hints);
    QVERIFY(project()->modelRVL()->setData(0, "projectname", "Schule", Qt::EditRole));
    QVERIFY(project()->modelRVL()->submitAll(true));
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    run("actionEditProjectData", [&](RVLMasterDataDialog* dialog) {
        auto* field = child<QLineEdit>(dialog, "leHeaderLeft");
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // Keys sent to the window handle take the way of real key events through the focused
        // widget, so Tab, Return and Escape also get their usual meaning in the dialog.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : QString("Bauleitung"))
            QTest::keyClick(dialog->windowHandle(), c.toLatin1());
        for (int round = 0; round < 2; ++round) {
            // Without an active window no widget has the focus, which is how a switch to another
            // program appears to the field.
            QApplication::setActiveWindow(nullptr);
            QVERIFY(!field->hasFocus());
            QApplication::setActiveWindow(dialog);
            QTRY_VERIFY(field->hasFocus());
        }
        QVERIFY(boxes().isEmpty());
        if (hints > 0)
            answerer->answer(QMessageBox::Ok);
        if (wayOut == "tab") {
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Tab);
            QVERIFY(!field->hasFocus());
        } else if (wayOut == "return") {
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        } else {
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
        }
        // Retried, so that a hint raised from the event loop shortly after the key is still seen.
        // In the Escape row nothing was queued and the comparison holds at once.
        QTRY_COMPARE(answerer->pendingAnswers(), 0);
        if (dialog->isVisible()) {
            QCOMPARE(field->text(), QString("Bauleitung"));
            // Cancel must not raise the hint again. The number of boxes compared at the end would
            // otherwise be 2.
            click(dialog, "pbCancel");
        }
    });
    const QList<RVLShownBox> shown = boxes();
    QCOMPARE(shown.size(), hints);
    for (const RVLShownBox& box : shown)
        QCOMPARE(box.title, QString("Projektname"));
}

void TestMasterDataDialog::formatExample_data()
{
    // The three numbers are positions in the list of formatItems(). {4, 2, 3} stands for company,
    // first name and last name.
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<bool>("brackets2");
    QTest::addColumn<bool>("brackets3");
    QTest::addColumn<QString>("example");
    // Parts are joined by two spaces and empty fields are left out. When fields 2 and 3 are both
    // bracketed and filled they share one pair of brackets with a comma between them, as in the
    // next row; when field 3 is empty, the bracket closes after field 2.
    QTest::newRow("start values") << QList<int>{0, 4, 1} << false << true << "Mustermann & Söhne  (Architekt)";
    QTest::newRow("2 and 3 share a bracket") << QList<int>{4, 2, 3} << true << true
                                             << "Mustermann & Söhne  (Karl,  Mustermann)";
    QTest::newRow("only 2 bracketed") << QList<int>{4, 2, 3} << true << false
                                      << "Mustermann & Söhne  (Karl)  Mustermann";
    QTest::newRow("3 empty closes the bracket") << QList<int>{4, 2, 0} << true << true << "Mustermann & Söhne  (Karl)";
    QTest::newRow("only 3") << QList<int>{0, 0, 1} << false << true << "(Architekt)";
    QTest::newRow("all empty") << QList<int>{0, 0, 0} << true << true << "";
    QTest::newRow("one field twice") << QList<int>{11, 11, 8} << false << false
                                     << "karl.mustermann@example.com  karl.mustermann@example.com  Tel. 0123-45678";
}

void TestMasterDataDialog::formatExample()
{
    QFETCH(QList<int>, fields);
    QFETCH(bool, brackets2);
    QFETCH(bool, brackets3);
    QFETCH(QString, example);
    // The stored company has the same values as the dialog's built-in example. One expected text
    // therefore serves both for the example field and for getCompanyFormat() on a real table row.
    const int id = addCompany({{"type", "Architekt"},
                               {"firstname", "Karl"},
                               {"lastname", "Mustermann"},
                               {"company", "Mustermann & Söhne"},
                               {"telephone", "Tel. 0123-45678"},
                               {"email", "karl.mustermann@example.com"}});
    run("actionEditCompanyFormat", [&](RVLMasterDataDialog* dialog) {
        child<QComboBox>(dialog, "cbxCompaniesOutputFormatField1")->setCurrentIndex(fields.at(0));
        child<QComboBox>(dialog, "cbxCompaniesOutputFormatField2")->setCurrentIndex(fields.at(1));
        child<QComboBox>(dialog, "cbxCompaniesOutputFormatField3")->setCurrentIndex(fields.at(2));
        child<QCheckBox>(dialog, "chbxCompaniesOutputFormatField2InBrackets")->setChecked(brackets2);
        child<QCheckBox>(dialog, "chbxCompaniesOutputFormatField3InBrackets")->setChecked(brackets3);
        QCOMPARE(child<QLineEdit>(dialog, "leCompaniesOutputFormatExample")->text(), example);
        // In force at once, before OK, for every company text.
        QCOMPARE(RVLShared::getCompanyFormat(companies(), companies()->rowById(id), "  "), example);
        click(dialog, "pbOk");
    });
    // After OK the chosen format must still be in force, not the one that held when the dialog
    // opened.
    QCOMPARE(RVLShared::companyOutputFormatFieldIdx1(), fields.at(0));
    QCOMPARE(RVLShared::companyOutputFormatFieldIdx2(), fields.at(1));
    QCOMPARE(RVLShared::companyOutputFormatFieldIdx3(), fields.at(2));
    QCOMPARE(RVLShared::companyOutputFormatField2InBrackets(), brackets2);
    QCOMPARE(RVLShared::companyOutputFormatField3InBrackets(), brackets3);
}

// The order of the entries is part of the contract: RVLShared holds the format as positions in
// this list, so a moved entry would change the meaning of each format in use. The dialog is
// neither initialised nor shown here, so the boxes are filled by its constructor.
void TestMasterDataDialog::formatItems()
{
    const QStringList items = {"- leer -", "Typ/Gewerk", "Vorname", "Nachname", "Firma",  "Straße",
                               "PLZ",      "Stadt",      "Telefon", "Fax",      "Handy", "E-Mail"};
    RVLMasterDataDialog dialog(project(), m_window.get());
    for (const char* name :
         {"cbxCompaniesOutputFormatField1", "cbxCompaniesOutputFormatField2", "cbxCompaniesOutputFormatField3"}) {
        auto* box = child<QComboBox>(&dialog, name);
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        QCOMPARE(shown, items);
    }
    // The boxes start on the format in force, positions 4 and 1 as set by init().
    QCOMPARE(child<QComboBox>(&dialog, "cbxCompaniesOutputFormatField2")->currentText(), QString("Firma"));
    QCOMPARE(child<QComboBox>(&dialog, "cbxCompaniesOutputFormatField3")->currentText(), QString("Typ/Gewerk"));
}

// Settings hold a field by its name, the boxes by position: "lastname" loads as 3. "Nachname" is
// the text shown to the user and not a stored name, so it falls back to 0, the empty entry.
void TestMasterDataDialog::storedFormat_data()
{
    QTest::addColumn<QString>("storedField2"); // empty: no stored format
    QTest::addColumn<int>("loaded");
    QTest::addColumn<QString>("way");
    QTest::newRow("nothing stored, OK") << "" << 4 << "ok";
    QTest::newRow("stored by name, OK") << "lastname" << 3 << "ok";
    QTest::newRow("stored by name, Cancel") << "lastname" << 3 << "cancel";
    QTest::newRow("stored by name, close button") << "lastname" << 3 << "close";
    QTest::newRow("unknown name") << "Nachname" << 0 << "ok";
}

// Loads a format, changes field 2 to position 10 and leaves the dialog in one of three ways. OK
// stores the name for position 10, "mobile"; the other two must leave the settings alone and bring
// back the loaded format.
void TestMasterDataDialog::storedFormat()
{
    QFETCH(QString, storedField2);
    QFETCH(int, loaded);
    QFETCH(QString, way);
    const QString group = "MasterDataDialog/CompanyOutputFormats/";
    if (!storedField2.isEmpty()) {
        QSettings settings;
        // The empty entry has a stored name of its own, "empty", which differs from a key that is
        // not there.
        settings.setValue(group + "FormatField1", "empty");
        settings.setValue(group + "FormatField2", storedField2);
        settings.setValue(group + "FormatField3", "city");
        settings.setValue(group + "FormatField2InBrackets", true);
        settings.setValue(group + "FormatField3InBrackets", false);
    }
    run("actionEditCompanyFormat", [&](RVLMasterDataDialog* dialog) {
        auto* field2 = child<QComboBox>(dialog, "cbxCompaniesOutputFormatField2");
        QCOMPARE(field2->currentIndex(), loaded);
        // Opening the dialog already brings the stored format into force, in RVLShared as well as
        // in the box.
        QCOMPARE(RVLShared::companyOutputFormatFieldIdx2(), loaded);
        field2->setCurrentIndex(10);
        QCOMPARE(RVLShared::companyOutputFormatFieldIdx2(), 10);
        if (way == "ok")
            click(dialog, "pbOk");
        else if (way == "cancel")
            click(dialog, "pbCancel");
        else
            dialog->close();
    });
    QSettings settings;
    if (way == "ok") {
        QCOMPARE(settings.value(group + "FormatField2").toString(), QString("mobile"));
        QCOMPARE(RVLShared::companyOutputFormatFieldIdx2(), 10);
        QCOMPARE(settings.value(group + "FormatField1").toString(), QString("empty"));
        // Untouched fields are stored along with the changed one. With nothing stored before, they
        // carry the start values from init(), "type" in brackets; otherwise they keep "city"
        // without brackets.
        QCOMPARE(settings.value(group + "FormatField3").toString(), storedField2.isEmpty() ? "type" : "city");
        QCOMPARE(settings.value(group + "FormatField3InBrackets").toBool(), storedField2.isEmpty());
    } else {
        QCOMPARE(settings.value(group + "FormatField2").toString(), storedField2);
        QCOMPARE(RVLShared::companyOutputFormatFieldIdx2(), loaded);
        // The rows that come here have "city" stored for field 3, which is position 7. The format
        // restored is thus the one loaded from the settings and not the start value 1 from init().
        QCOMPARE(RVLShared::companyOutputFormatFieldIdx3(), 7);
    }
}

// The defaults button changes the format in force at once, but the settings only on OK. Stored
// beforehand are two values that differ from the defaults, "city" and brackets around field 2, so
// both steps can be seen.
void TestMasterDataDialog::formatDefaults()
{
    QSettings settings;
    settings.setValue("MasterDataDialog/CompanyOutputFormats/FormatField1", "city");
    settings.setValue("MasterDataDialog/CompanyOutputFormats/FormatField2InBrackets", true);
    run("actionEditCompanyFormat", [&](RVLMasterDataDialog* dialog) {
        click(dialog, "pbCompaniesOutputFormatDefaults");
        QCOMPARE(child<QLineEdit>(dialog, "leCompaniesOutputFormatExample")->text(),
                 QString("Mustermann & Söhne  (Architekt)"));
        QCOMPARE(RVLShared::companyOutputFormatFieldIdx1(), 0);
        QVERIFY(!RVLShared::companyOutputFormatField2InBrackets());
        // Nothing is stored before OK.
        QCOMPARE(QSettings().value("MasterDataDialog/CompanyOutputFormats/FormatField1").toString(), QString("city"));
        click(dialog, "pbOk");
    });
    // The object created before the dialog opened may be used again, because QSettings objects for
    // the same store share their values within one process.
    QCOMPARE(settings.value("MasterDataDialog/CompanyOutputFormats/FormatField1").toString(), QString("empty"));
    QCOMPARE(settings.value("MasterDataDialog/CompanyOutputFormats/FormatField2InBrackets").toBool(), false);
}

void TestMasterDataDialog::helpTexts()
{
    // Numbers are keys into RVLTooltips. The selection takes widgets from each of the three tabs
    // and one button outside them.
    const QList<QPair<const char*, int>> texts = {
        {"leProjectName", 146},  {"leFooterRight", 153}, {"tvCompanies", 154},
        {"gbxCompaniesOutputFormat", 155}, {"pbCompaniesOutputFormatDefaults", 162}, {"pbCancel", 165}};
    for (bool on : {true, false}) {
        showToolTips = on;
        // A new dialog for each setting, as the texts are expected to be in place right after
        // construction.
        RVLMasterDataDialog dialog(project(), m_window.get());
        for (const auto& text : texts) {
            QCOMPARE(child<QWidget>(&dialog, text.first)->toolTip(),
                     on ? RVLTooltips::self()->text(text.second) : QString());
        }
    }

    // Over the company list the longer text comes once per stay of the mouse.
    showToolTips = true;
    QStringList tableTips;
    run("actionEditCompanyTable", [&](RVLMasterDataDialog* dialog) {
        auto* view = child<RVLTableView>(dialog, "tvCompanies");
        for (int stay = 0; stay < 2; ++stay) {
            // A synthetic Enter event starts a new stay of the mouse. Within one stay two help
            // events are sent, and just the first may show the text.
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(view, &enter);
            for (int hover = 0; hover < 2; ++hover) {
                QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(view, &help);
                tableTips << (QToolTip::isVisible() ? QToolTip::text() : QString());
                QToolTip::hideText();
                // A tooltip can take a moment to go away after hideText(). Waiting for it keeps an
                // old text from being read as the answer to the next event.
                QTRY_VERIFY(!QToolTip::isVisible());
            }
        }
    });
    const QString help = RVLTooltips::self()->text(154);
    // Two stays with two events each give four entries: text, nothing, text, nothing.
    QCOMPARE(tableTips, QStringList({help, QString(), help, QString()}));
}

void TestMasterDataDialog::screenshot_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("project data") << int(RVLMasterDataDialog::ProjectDataTab);
    QTest::newRow("company list") << int(RVLMasterDataDialog::CompanyListTab);
    QTest::newRow("output format") << int(RVLMasterDataDialog::CompanyOutputFormatTab);
}

// Saves a picture and compares no pixels. Without the target directory in the environment the row
// is skipped before any data is made.
void TestMasterDataDialog::screenshot()
{
    QFETCH(int, tab);
    const QString target = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    if (target.isEmpty())
        QSKIP("set RVL_SCREENSHOT_DIR to keep a picture of the dialog");
    // Both this array and the entries below are indexed by the tab's enum value, so their order
    // must follow the enum.
    const QString names[] = {"projectdata", "companies", "outputformat"};
    addCompany({{"type", "Architekt"},
                {"firstname", "Karl"},
                {"lastname", "Mustermann"},
                {"company", "Mustermann & Söhne"},
                {"street", "Musterstraße 99"},
                {"plz", "12345"},
                {"city", "Musterstadt"},
                {"telephone", "0123-45678"},
                {"email", "karl.mustermann@example.com"}});
    addCompany({{"type", "Elektroinstallation"}, {"company", "Elektro Huber GmbH & Co. KG"}, {"city", "Rosenheim"}});
    QVERIFY(project()->modelRVL()->setData(0, "projectname", "Wohnanlage Am Stadtpark, Bauteil B", Qt::EditRole));
    QVERIFY(project()->modelRVL()->setData(0, "projectnumber", "2024-117", Qt::EditRole));
    QVERIFY(project()->modelRVL()->setData(0, "headline_left", "Wohnanlage Am Stadtpark, Bauteil B", Qt::EditRole));
    QVERIFY(project()->modelRVL()->setData(0, "footer_right", "Bauleitung Ost", Qt::EditRole));
    QVERIFY(project()->modelRVL()->submitAll(true));
    const char* entries[] = {"actionEditProjectData", "actionEditCompanyTable", "actionEditCompanyFormat"};
    // Stays false if the script is never reached or the file cannot be written, so either case
    // fails the test.
    bool saved = false;
    run(entries[tab], [&](RVLMasterDataDialog* dialog) {
        QTest::qWait(100);
        saved = dialog->grab().save(target + "/masterdata-" + names[tab] + ".png");
    });
    QVERIFY(saved);
}

// Same fields and columns as in projectText(), so the two tests cannot drift apart.
void TestMasterDataDialog::typingGoesOnAcrossWindows_data()
{
    projectText_data();
}

void TestMasterDataDialog::typingGoesOnAcrossWindows()
{
    // The dialog loses the focus to another window while a text is typed
    // into one of its fields, which hands the text to the header row. Back
    // in the dialog, typing goes on where the cursor stood, also into a
    // selection.
    QFETCH(QString, edit);
    QFETCH(QString, column);
    // The left header asks for the project name when the user leaves it
    // with another text; it is left with the name.
    const QString result = "Riss in der Decke";
    // Stored beforehand with the final text. When OK takes the focus from the left header, its
    // text equals the project name and no hint comes up, for which no answer is queued.
    QVERIFY(project()->modelRVL()->setData(0, "projectname", result, Qt::EditRole));
    QVERIFY(project()->modelRVL()->submitAll(true));
    QString shown;
    run("actionEditProjectData", [&](RVLMasterDataDialog* dialog) {
        // Keys as the window system delivers them, to the focused field.
        const auto typeKeys = [dialog](const QString& text) {
            for (const QChar c : text)
                QTest::keyClick(dialog->windowHandle(), c.toLatin1());
        };
        // The text grows as follows: "Riss der Wand" has 13 letters, so eight steps left put the
        // cursor at position 5, after "Riss ". Typing "in " there gives "Riss in der Wand", and
        // "Decke" over the selected last word gives the result.
        auto* field = child<QLineEdit>(dialog, qPrintable(edit));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(dialog->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        typeKeys("Riss der Wand");
        // The cursor after "Riss ", then "Wand" selected.
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Left);
        // The first round changes windows with a bare cursor, the second with the selection made
        // at the end of the first. Both have to survive, otherwise the next keys land elsewhere or
        // replace the whole text.
        for (int round = 0; round < 2; ++round) {
            // Another program's window becomes the active one.
            QApplication::setActiveWindow(nullptr);
            QVERIFY(!field->hasFocus());
            QApplication::setActiveWindow(dialog);
            QTRY_VERIFY(field->hasFocus());
            // The left header's hint waits for the user to leave the field.
            QVERIFY(boxes().isEmpty());
            if (round == 0) {
                typeKeys("in ");
                QTest::keyClick(dialog->windowHandle(), Qt::Key_End);
                for (int i = 0; i < 4; ++i)
                    QTest::keyClick(dialog->windowHandle(), Qt::Key_Left, Qt::ShiftModifier);
            }
        }
        typeKeys("Decke");
        // Read before OK, so a difference between this text and the stored one tells a typing
        // problem from a writing problem.
        shown = field->text();
        click(dialog, "pbOk");
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(shown, result);
    QCOMPARE(stored("SELECT " + column + " FROM rvl").toString(), result);
}

// The moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
RVL_TEST_MAIN(TestMasterDataDialog)
#include "tst_masterdatadialog.moc"
