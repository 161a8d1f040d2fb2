#include "RVLTestSupport.h"

#include "RVLProjectFixture.h"
#include "app/RVLGlobals.h"
#include "app/RVLLanguageDialog.h"
#include "app/RVLMainWindow.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "textaids/RVLSpellChecker.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

const QString ICON_ON = ":/RVLMainWindow/Resources/icon-datenimport-automatisch-ein.ico";
const QString ICON_OFF = ":/RVLMainWindow/Resources/icon-datenimport-automatisch-aus.ico";
const QString NEW_ON = "Automatischen Import neuer Mängel und Firmen einschalten";
const QString NEW_OFF = "Automatischen Import neuer Mängel und Firmen ausschalten";
const QString UPDATE_ON = "Automatischen Import und Aktualisierung vorhandener Mängel und Firmen einschalten";
const QString UPDATE_OFF = "Automatischen Import und Aktualisierung vorhandener Mängel und Firmen ausschalten";

// The entries of the import menu whose visibility follows the project.
const QStringList IMPORT_ACTIONS = {"actionInitialDataImport",       "actionUpdateDataImport",
                                    "actionAutomaticNewRecordsImport", "actionAutomaticUpdateImport",
                                    "actionImportFromApp",           "actionImportRavelundCompanies",
                                    "actionImportSiteJournalCompanies", "actionImportCSVCompanies"};

bool sameIcon(const QIcon& icon, const QString& path)
{
    return icon.pixmap(32).toImage() == QIcon(path).pixmap(32).toImage();
}

int metaRowCount(const QString& key)
{
    QSqlQuery query(RVLProject::database());
    query.prepare("SELECT COUNT(*) FROM meta WHERE key = :key");
    query.bindValue(":key", key);
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toInt();
}

// Links the open project to a site journal and stores a mode; -1 stores none.
void setImportState(RVLProject* project, bool linked, int mode)
{
    if (linked) {
        project->modelMeta()->appendRow({{"key", "siteJournalDatabasePath"}, {"value", "/daten/bau.jr2"}});
        QVERIFY(project->modelMeta()->submitAll(true));
    }
    if (mode >= 0)
        project->setAutomaticImportFlag(mode);
}

// What a file dialog showed when it came up.
struct SeenFileDialog {
    QString caption;
    QString directory;
    QStringList filters;
};

// Answers the next file dialog with the typed name, or cancels it when the
// name is null.
void answerFileDialog(SeenFileDialog* seen, const QString& typed)
{
    RVLModalAnswerer::instance()->answerFileDialog(typed, [seen](QFileDialog* dialog) {
        seen->caption = dialog->windowTitle();
        seen->directory = dialog->directory().absolutePath();
        seen->filters = dialog->nameFilters();
    });
}

// In the completer dialog: reset to the delivered lists (the question is
// answered Ok), add "Keller" to the room names and two priorities, then OK.
void workCompleterDialog(QWidget* widget)
{
    auto* fields = widget->findChild<QTableView*>("tvFields");
    auto* values = widget->findChild<QListView*>("lvValues");
    auto choose = [fields](const QString& name) {
        for (int row = 0; row < fields->model()->rowCount(); ++row) {
            if (fields->model()->index(row, 0).data().toString() == name)
                fields->setCurrentIndex(fields->model()->index(row, 0));
        }
    };
    // Types an entry after the current one.
    auto add = [widget, values](const QString& entry) {
        widget->findChild<QPushButton*>("pbAddItem")->click();
        const QModelIndex added = values->currentIndex();
        auto* editor = qobject_cast<QTextEdit*>(values->indexWidget(added));
        QVERIFY(editor);
        editor->setPlainText(entry);
        // What leaving the editor does: commit, then close.
        QAbstractItemDelegate* delegate = values->itemDelegate();
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor);
        QTRY_VERIFY(!values->indexWidget(added));
    };
    widget->findChild<QPushButton*>("pbResetDefaults")->click();
    choose("Mängel - Raumname");
    add("Keller");
    choose("Mängel - Priorität");
    add("Sofort");
    add("Später");
    widget->findChild<QPushButton*>("pbOk")->click();
}

} // namespace

// The import menu and the menu entries that open dialogs or switch something.
class TestMenus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void importMenu_data();
    void importMenu();
    void openingLinkedProjectShowsUpdateEntries();
    void automaticSwitches_data();
    void automaticSwitches();
    void importEntriesStayQuietWithHelpOff();
    void updateQuestion_data();
    void updateQuestion();
    void updateQuestionBox();
    void companyImportFile_data();
    void companyImportFile();
    void addressFile_data();
    void addressFile();
    void importSlotsTakeTheirFirstStep_data();
    void importSlotsTakeTheirFirstStep();

    void spellingWithoutChecker();
    void spellingOffAndOn();

    void enabledEntries_data();
    void enabledEntries();
    void disabledEntries_data();
    void disabledEntries();
    void completerListsSurviveReset();

    void screenshotImportMenu();

private:
    void makeWindow();
    QAction* action(const QString& name) const { return m_window->findChild<QAction*>(name); }

    std::unique_ptr<RVLMainWindow> m_window;
};

void TestMenus::init()
{
    QSettings().setValue("Language", 42);
    makeWindow();
}

void TestMenus::makeWindow()
{
    m_window.reset(new RVLMainWindow);
    mainWindow = m_window.get();
    m_window->init();
    modifiedProject = false;
}

void TestMenus::cleanup()
{
    RVLModalAnswerer::instance()->clearAnswers();
    RVLModalAnswerer::instance()->clearShown();
    if (m_window) {
        modifiedProject = false;
        m_window->project()->closeProject();
    }
    m_window.reset();
    mainWindow = nullptr;
    spellChecker = nullptr;
    modifiedProject = false;
    QSettings().clear();
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/user-dirs.dirs");
}

void TestMenus::importMenu_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QString>("newRecordsText");
    QTest::addColumn<QString>("newRecordsIcon");
    QTest::addColumn<QString>("updateText");
    QTest::addColumn<QString>("updateIcon");

    const QStringList always = {"actionImportFromApp", "actionImportRavelundCompanies",
                                "actionImportSiteJournalCompanies", "actionImportCSVCompanies"};
    const QStringList unlinked = QStringList{"actionInitialDataImport"} + always;
    const QStringList linked =
        QStringList{"actionUpdateDataImport", "actionAutomaticNewRecordsImport", "actionAutomaticUpdateImport"}
        + always;
    const QStringList linkedMode2 = QStringList{"actionUpdateDataImport", "actionAutomaticUpdateImport"} + always;

    // Without a link the mode does not count and the form's labels stay.
    QTest::newRow("no link") << false << -1 << unlinked << NEW_ON << ICON_ON << UPDATE_ON << ICON_ON;
    QTest::newRow("no link, mode 1") << false << 1 << unlinked << NEW_ON << ICON_ON << UPDATE_ON << ICON_ON;
    QTest::newRow("linked, mode absent") << true << -1 << linked << NEW_ON << ICON_ON << UPDATE_ON << ICON_ON;
    QTest::newRow("linked, mode 0") << true << 0 << linked << NEW_ON << ICON_ON << UPDATE_ON << ICON_ON;
    QTest::newRow("linked, mode 1") << true << 1 << linked << NEW_OFF << ICON_OFF << UPDATE_ON << ICON_ON;
    QTest::newRow("linked, mode 2") << true << 2 << linkedMode2 << QString() << QString() << UPDATE_OFF << ICON_OFF;
}

void TestMenus::importMenu()
{
    QFETCH(bool, linked);
    QFETCH(int, mode);
    QFETCH(QStringList, visible);
    QFETCH(QString, newRecordsText);
    QFETCH(QString, newRecordsIcon);
    QFETCH(QString, updateText);
    QFETCH(QString, updateIcon);

    // The two icons must differ, or the icon checks below prove nothing.
    QVERIFY(!QIcon(ICON_OFF).pixmap(32).isNull());
    QVERIFY(!sameIcon(QIcon(ICON_ON), ICON_OFF));

    setImportState(m_window->project(), linked, mode);
    m_window->updateDataImportMenu();

    QStringList shown;
    for (const QString& name : IMPORT_ACTIONS) {
        if (action(name)->isVisible())
            shown << name;
    }
    QCOMPARE(shown, visible);
    if (!newRecordsText.isEmpty()) {
        QCOMPARE(action("actionAutomaticNewRecordsImport")->text(), newRecordsText);
        QVERIFY(sameIcon(action("actionAutomaticNewRecordsImport")->icon(), newRecordsIcon));
    }
    QCOMPARE(action("actionAutomaticUpdateImport")->text(), updateText);
    QVERIFY(sameIcon(action("actionAutomaticUpdateImport")->icon(), updateIcon));
    // A hidden entry leaves the toolbar as well.
    QCOMPARE(action("actionInitialDataImport")->isVisible(), !linked);
}

void TestMenus::openingLinkedProjectShowsUpdateEntries()
{
    const QString path = RVLTest::newTempDir() + "/linked.rvp";
    {
        m_window->project()->closeProject();
        RVLProject project;
        QVERIFY(project.createProject());
        setImportState(&project, true, 1);
        QCOMPARE(project.saveProject(path), 0);
        project.closeProject();
    }
    QCOMPARE(m_window->openProject(path, true, true), 0);
    QVERIFY(!action("actionInitialDataImport")->isVisible());
    QVERIFY(action("actionUpdateDataImport")->isVisible());
    QCOMPARE(action("actionAutomaticNewRecordsImport")->text(), NEW_OFF);

    // A new project is not linked again.
    QVERIFY(m_window->createProject());
    QVERIFY(action("actionInitialDataImport")->isVisible());
    QVERIFY(!action("actionUpdateDataImport")->isVisible());
}

void TestMenus::automaticSwitches_data()
{
    QTest::addColumn<QString>("switchName");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("new records 1 -> 0") << "actionAutomaticNewRecordsImport" << 1 << 0;
    QTest::newRow("new records 0 -> 1") << "actionAutomaticNewRecordsImport" << 0 << 1;
    QTest::newRow("new records absent -> 1") << "actionAutomaticNewRecordsImport" << -1 << 1;
    QTest::newRow("update 1 -> 2") << "actionAutomaticUpdateImport" << 1 << 2;
    QTest::newRow("update 2 -> 0") << "actionAutomaticUpdateImport" << 2 << 0;
    QTest::newRow("update absent -> 2") << "actionAutomaticUpdateImport" << -1 << 2;
}

void TestMenus::automaticSwitches()
{
    QFETCH(QString, switchName);
    QFETCH(int, before);
    QFETCH(int, after);

    setImportState(m_window->project(), true, before);
    m_window->updateDataImportMenu();
    modifiedProject = false;
    QVERIFY(action(switchName)->isEnabled());

    action(switchName)->trigger();
    QCOMPARE(m_window->project()->getAutomaticImportFlag(), after);
    QCOMPARE(metaRowCount("automaticImportMode"), 1);
    QVERIFY(modifiedProject);
    // The menu follows at once: the new-records switch is offered except in
    // mode 2, and the update switch offers to switch off only there.
    QCOMPARE(action("actionAutomaticNewRecordsImport")->isVisible(), after != 2);
    QCOMPARE(action("actionAutomaticUpdateImport")->text(), after == 2 ? UPDATE_OFF : UPDATE_ON);
}

// Showing, hiding or renaming an import entry hands the action's text to its
// toolbar button again; with help off the buttons must stay without one.
void TestMenus::importEntriesStayQuietWithHelpOff()
{
    action("actionTooltipHelp")->trigger();
    QVERIFY(!showToolTips);
    setImportState(m_window->project(), true, 1);
    m_window->updateDataImportMenu();
    action("actionAutomaticNewRecordsImport")->trigger();

    QStringList tips;
    for (QToolButton* button : m_window->findChild<QToolBar*>("mainToolBar")->findChildren<QToolButton*>()) {
        if (button->defaultAction() && button->defaultAction() != action("actionTooltipHelp")
            && !button->toolTip().isEmpty())
            tips << button->defaultAction()->objectName() + ": " + button->toolTip();
    }
    QCOMPARE(tips, QStringList());
}

void TestMenus::updateQuestion_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("answer"); // empty: no question expected
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("onlyNew");
    QTest::newRow("mode 2") << 2 << "" << true << false;
    QTest::newRow("mode 1") << 1 << "" << true << true;
    QTest::newRow("mode 0, OK") << 0 << "OK" << true << false;
    QTest::newRow("mode 0, OK ticked") << 0 << "OK ticked" << true << true;
    QTest::newRow("mode 0, Abbrechen") << 0 << "Abbrechen" << false << false;
    QTest::newRow("mode 0, Abbrechen ticked") << 0 << "Abbrechen ticked" << false << false;
    QTest::newRow("mode 0, close button") << 0 << "close" << false << false;
    QTest::newRow("absent, OK ticked") << -1 << "OK ticked" << true << true;
    QTest::newRow("absent, close button") << -1 << "close" << false << false;
}

void TestMenus::updateQuestion()
{
    QFETCH(int, mode);
    QFETCH(QString, answer);
    QFETCH(bool, start);
    QFETCH(bool, onlyNew);

    setImportState(m_window->project(), true, mode);
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();
    if (!answer.isEmpty()) {
        answerer->answer([answer](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->checkBox()) {
                widget->close();
                QFAIL("no question with a check box");
            }
            if (answer.endsWith("ticked"))
                box->checkBox()->setChecked(true);
            if (answer == "close") {
                box->close();
                return;
            }
            for (QAbstractButton* button : box->buttons()) {
                if (answer.startsWith(button->text()))
                    button->click();
            }
        });
    }
    bool chosenOnlyNew = !onlyNew;
    const bool started = m_window->askUpdateImportOnlyNew(chosenOnlyNew);
    QCOMPARE(answerer->pendingAnswers(), 0);
    QCOMPARE(answerer->shown().size(), answer.isEmpty() ? 0 : 1);
    QCOMPARE(started, start);
    if (start)
        QCOMPARE(chosenOnlyNew, onlyNew);
}

void TestMenus::updateQuestionBox()
{
    setImportState(m_window->project(), true, 0);
    QString text;
    QString checkText;
    bool ticked = true;
    bool iconSet = false;
    QWidget* parent = nullptr;
    QStringList buttons;
    QSize spacer;
    bool spansAllColumns = false;
    RVLModalAnswerer::instance()->answer([&](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box) {
            widget->close();
            QFAIL("no message box");
        }
        text = box->text();
        parent = box->parentWidget();
        iconSet = !box->windowIcon().pixmap(32).isNull()
                  && sameIcon(box->windowIcon(), ":/RVLMainWindow/Resources/icon-datenimport-update-import.ico");
        if (box->checkBox()) {
            checkText = box->checkBox()->text();
            ticked = box->checkBox()->isChecked();
        }
        for (QAbstractButton* button : box->buttons())
            buttons << button->text() + " " + QString::number(box->buttonRole(button));
        auto* grid = qobject_cast<QGridLayout*>(box->layout());
        for (int i = 0; grid && i < grid->count(); ++i) {
            QSpacerItem* item = grid->itemAt(i)->spacerItem();
            if (!item || item->sizeHint().width() != 550)
                continue;
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            spacer = item->sizeHint();
            spansAllColumns = row == grid->rowCount() - 1 && column == 0 && columnSpan == grid->columnCount();
            QCOMPARE(item->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
            QCOMPARE(item->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        }
        box->close();
    });
    bool onlyNew = true;
    QVERIFY(!m_window->askUpdateImportOnlyNew(onlyNew));

    const RVLShownBox shown = RVLModalAnswerer::instance()->shown().last();
    QCOMPARE(shown.title, QString("Mängel und Firmen aus dem Duduvidorar aktualisieren"));
    QCOMPARE(shown.icon, QMessageBox::Information);
    QCOMPARE(parent, m_window.get());
    QVERIFY(iconSet);
    QVERIFY(text.startsWith("\nMängel und Firmen aus dem Duduvidorar werden aktualisiert:\n\n"));
    QVERIFY(text.contains("- im Ravelund gelöschte Mängel / Firmen können erneut importiert werden\n"));
    QCOMPARE(checkText, QString("Nur neue Mängel und Firmen importieren"));
    QVERIFY(!ticked);
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QString("Abbrechen %1").arg(QMessageBox::RejectRole),
                                   QString("OK %1").arg(QMessageBox::AcceptRole)}));
    QCOMPARE(spacer.width(), 550);
    QVERIFY(spansAllColumns);
}

void TestMenus::companyImportFile_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("project file") << 0 << "Ravelund-Datei auswählen" << "Ravelund Projekt (*.rvp)" << "alt.rvp";
    QTest::newRow("site journal") << 1 << "Duduvidorar-Datei auswählen" << "Duduvidorar (*.jr2)" << "bau.jr2";
}

void TestMenus::companyImportFile()
{
    QFETCH(int, source);
    QFETCH(QString, caption);
    QFETCH(QString, filter);
    QFETCH(QString, fileName);

    // A saved project: the dialog starts beside it.
    const QString folder = RVLTest::newTempDir();
    QCOMPARE(m_window->project()->saveProject(folder + "/projekt.rvp"), 0);
    const QString other = RVLTest::makeFile(folder + "/" + fileName);

    SeenFileDialog seen;
    answerFileDialog(&seen, QString());
    QVERIFY(m_window->chooseCompanyImportFile(source).isEmpty());
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.filters, QStringList{filter});
    QCOMPARE(seen.directory, folder);

    answerFileDialog(&seen, other);
    QCOMPARE(m_window->chooseCompanyImportFile(source), other);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
}

void TestMenus::addressFile_data()
{
    QTest::addColumn<bool>("documentsExist");
    QTest::newRow("documents folder") << true;
    QTest::newRow("no documents folder") << false;
}

void TestMenus::addressFile()
{
    QFETCH(bool, documentsExist);

    // The documents folder is named in the test's own configuration folder.
    const QString documents = RVLTest::newTempDir() + "/Dokumente";
    if (documentsExist)
        QVERIFY(QDir().mkpath(documents));
    RVLTest::setDocumentsFolder(documents);
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);

    SeenFileDialog seen;
    answerFileDialog(&seen, QString());
    QVERIFY(m_window->chooseAddressFile().isEmpty());
    QCOMPARE(seen.caption, QString("Zu importierende Adressdatei auswählen"));
    // "*.asc", not "*asc": only files of that extension are offered.
    QCOMPARE(seen.filters,
             (QStringList{"Adressdateien (*.csv *.txt *.asc *.tab *.prn)", "alle Dateien (*.*)"}));
    QCOMPARE(seen.directory, documentsExist ? documents : QDir::home().absolutePath());

    const QString chosen = RVLTest::makeFile(RVLTest::newTempDir() + "/firmen.asc");
    answerFileDialog(&seen, chosen);
    QCOMPARE(m_window->chooseAddressFile(), chosen);
}

void TestMenus::importSlotsTakeTheirFirstStep_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("caption");
    QTest::newRow("update import") << "on_actionUpdateDataImport_triggered"
                                   << "Mängel und Firmen aus dem Duduvidorar aktualisieren";
    QTest::newRow("project companies") << "on_actionImportRavelundCompanies_triggered" << "Ravelund-Datei auswählen";
    QTest::newRow("site-journal companies") << "on_actionImportSiteJournalCompanies_triggered"
                                            << "Duduvidorar-Datei auswählen";
    QTest::newRow("address file") << "on_actionImportCSVCompanies_triggered"
                                  << "Zu importierende Adressdatei auswählen";
}

void TestMenus::importSlotsTakeTheirFirstStep()
{
    QFETCH(QString, slot);
    QFETCH(QString, caption);
    setImportState(m_window->project(), true, 0);

    // The actions are disabled until the import windows exist; their slots
    // still ask first, and a cancelled question or file dialog ends them.
    SeenFileDialog seen;
    const bool question = slot == "on_actionUpdateDataImport_triggered";
    if (question)
        RVLModalAnswerer::instance()->answer([](QWidget* widget) { widget->close(); });
    else
        answerFileDialog(&seen, QString());
    QVERIFY(QMetaObject::invokeMethod(m_window.get(), slot.toLatin1().constData(), Qt::DirectConnection));
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(question ? RVLModalAnswerer::instance()->shown().last().title : seen.caption, caption);
}

void TestMenus::spellingWithoutChecker()
{
    spellChecker = nullptr;
    QSignalSpy rehighlight(m_window.get(), &RVLMainWindow::rehighlightAllSpellCheckerWidgets);
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();
    QAction* entry = action("actionStartSpellChecking");
    QVERIFY(entry->isEnabled());
    for (int i = 0; i < 2; ++i) {
        answerer->answer(QMessageBox::Ok);
        entry->trigger();
    }
    QCOMPARE(answerer->pendingAnswers(), 0);
    const QList<RVLShownBox> shown = answerer->shown();
    QCOMPARE(shown.size(), 2);
    for (const RVLShownBox& box : shown) {
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QString("Fehler"));
        QCOMPARE(box.text, QString("Das Modul Rechtschreibprüfung ist nicht geladen!"));
    }
    QCOMPARE(entry->text(), QString("Rechtschreibprüfung ein"));
    QVERIFY(!QSettings().contains("SpellCheckerActive"));
    QCOMPARE(rehighlight.count(), 0);
}

void TestMenus::spellingOffAndOn()
{
    RVLSpellChecker checker(RVLTest::newTempDir() + "/user.txt");
    checker.setActive(true);
    spellChecker = &checker;
    makeWindow(); // the entry's first text follows the checker
    QSignalSpy rehighlight(m_window.get(), &RVLMainWindow::rehighlightAllSpellCheckerWidgets);
    QAction* entry = action("actionStartSpellChecking");
    QCOMPARE(entry->text(), QString("Rechtschreibprüfung aus"));

    entry->trigger();
    QVERIFY(!checker.active());
    QCOMPARE(entry->text(), QString("Rechtschreibprüfung ein"));
    QCOMPARE(QSettings().value("SpellCheckerActive").toBool(), false);
    QCOMPARE(rehighlight.count(), 1);

    entry->trigger();
    QVERIFY(checker.active());
    QCOMPARE(entry->text(), QString("Rechtschreibprüfung aus"));
    QCOMPARE(QSettings().value("SpellCheckerActive").toBool(), true);
    QCOMPARE(rehighlight.count(), 2);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
}

void TestMenus::enabledEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title"); // empty: not checked
    QTest::addColumn<bool>("ownWindow"); // shown without parent
    QTest::newRow("compact list") << "actionPrintDefectListShort" << "RVLFilterDialog" << "Mängelliste kompakt" << false;
    QTest::newRow("detailed list") << "actionPrintDefectListLong" << "RVLFilterDialog" << "Mängelliste detailliert"
                                   << false;
    QTest::newRow("print preview") << "actionPrintPreview" << "RVLPrintModeSelectDialog" << "Druckformat wählen"
                                   << false;
    QTest::newRow("add defect") << "actionAddDefect" << "RVLDefectEditor" << "" << false;
    QTest::newRow("status") << "actionEditStatusTable" << "RVLStatusDialog" << "" << false;
    QTest::newRow("standard marker") << "actionStandardMarker" << "RVLStandardMarkerDialog" << "" << false;
    QTest::newRow("marker-text defaults") << "actionStandardMarkerText" << "RVLTextEditor"
                                          << "Standardeinstellungen Plantexte" << true;
    QTest::newRow("language") << "actionSettingsLanguage" << "RVLLanguageDialog" << "" << false;
    QTest::newRow("completer") << "actionSettingsCompleter" << "RVLCompleterDialog" << "" << false;
    QTest::newRow("plan size") << "actionSettingsPlanSize" << "RVLSettingsImageSizeDialog" << "Bildgröße Pläne"
                               << false;
    QTest::newRow("photo size") << "actionSettingsImageSize" << "RVLSettingsImageSizeDialog" << "Bildgröße Fotos"
                                << false;
    QTest::newRow("project data") << "actionEditProjectData" << "RVLMasterDataDialog" << "Projektdaten" << false;
    QTest::newRow("company list") << "actionEditCompanyTable" << "RVLMasterDataDialog" << "Projektdaten" << false;
    QTest::newRow("company format") << "actionEditCompanyFormat" << "RVLMasterDataDialog" << "Projektdaten"
                                    << false;
}

void TestMenus::enabledEntries()
{
    QFETCH(QString, entry);
    QFETCH(QString, className);
    QFETCH(QString, title);
    QFETCH(bool, ownWindow);

    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->clearShown();
    QWidget* parent = nullptr;
    RVLProject* languageProject = nullptr;
    answerer->answer([&parent, &languageProject](QWidget* widget) {
        parent = widget->parentWidget();
        if (auto* language = qobject_cast<RVLLanguageDialog*>(widget))
            languageProject = language->project;
        qobject_cast<QDialog*>(widget)->reject();
    });
    QVERIFY(action(entry)->isEnabled());
    action(entry)->trigger();

    QCOMPARE(answerer->pendingAnswers(), 0);
    const QList<RVLShownBox> shown = answerer->shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).className, className);
    if (!title.isEmpty())
        QCOMPARE(shown.at(0).title, title);
    QCOMPARE(parent, ownWindow ? nullptr : static_cast<QWidget*>(m_window.get()));
    if (className == "RVLLanguageDialog")
        QCOMPARE(languageProject, m_window->project());
}

void TestMenus::disabledEntries_data()
{
    // Their windows are not part of the program yet.
    QTest::addColumn<QString>("entry");
    for (const char* name : {"actionInitialDataImport", "actionUpdateDataImport", "actionImportFromApp",
                             "actionImportRavelundCompanies", "actionImportSiteJournalCompanies",
                             "actionImportCSVCompanies"})
        QTest::newRow(name) << QString(name);
}

void TestMenus::disabledEntries()
{
    QFETCH(QString, entry);
    setImportState(m_window->project(), true, 0);
    m_window->updateDataImportMenu();
    QVERIFY(!action(entry)->isEnabled());
}

void TestMenus::completerListsSurviveReset()
{
    const QString path = RVLTest::newTempDir() + "/andere.rvp";
    {
        m_window->project()->closeProject();
        QVERIFY(RVLTest::makeProjectFile(path, "andere"));
        QVERIFY(m_window->createProject());
    }
    // The dialog is worked from its own event loop, so that the answerer can
    // take the reset question that comes up meanwhile.
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    answerer->answer([](QWidget* dialog) { QTimer::singleShot(0, dialog, [dialog] { workCompleterDialog(dialog); }); });
    answerer->answer(QMessageBox::Ok);
    action("actionSettingsCompleter")->trigger();
    QCOMPARE(answerer->pendingAnswers(), 0);

    auto stored = [](const QString& field) {
        QSettings settings;
        QStringList list;
        const int size = settings.beginReadArray("Completer_42/Mängel/" + field + "/Values");
        for (int i = 0; i < size; ++i) {
            settings.setArrayIndex(i);
            list << settings.value("Centry").toString();
        }
        settings.endArray();
        return list;
    };
    const QStringList rooms = {"Büro", "Küche", "WC", "Flur", "Treppenhaus", "Zimmer", "Keller"};
    const QStringList priorities = {"Hoch", "Normal", "Niedrig", "Sofort", "Später"};
    QCOMPARE(stored("Raumname"), rooms);
    QCOMPARE(stored("Priorität"), priorities);

    // Opening a project builds the models again, which seeds missing lists.
    QCOMPARE(m_window->openProject(path, true, true), 0);
    QCOMPARE(stored("Raumname"), rooms);
    QCOMPARE(stored("Priorität"), priorities);
    // A field the reset left without a list is still seeded.
    QVERIFY(QSettings().contains("Completer_42/Mängel/Beschreibung/Enabled"));
}

void TestMenus::screenshotImportMenu()
{
    const QString target = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    if (target.isEmpty())
        QSKIP("set RVL_SCREENSHOT_DIR to keep a picture of the open import menu");
    setImportState(m_window->project(), true, 1);
    m_window->updateDataImportMenu();
    m_window->resize(1100, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QMenu* menu = m_window->findChild<QMenu*>("menuDataImport");
    m_window->menuBar()->setActiveAction(menu->menuAction());
    QTRY_VERIFY(menu->isVisible());
    QTest::qWait(200);
    QPixmap picture = m_window->grab();
    {
        QPainter painter(&picture);
        painter.drawPixmap(m_window->mapFromGlobal(menu->pos()), menu->grab());
    }
    menu->close();
    QVERIFY(picture.save(target + "/importmenu.png"));
}

RVL_TEST_MAIN(TestMenus)
#include "tst_menus.moc"
