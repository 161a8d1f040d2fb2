#include "RVLImportTestSupport.h"
#include "RVLJournalFixture.h"
#include "RVLProjectFixture.h"
#include "RVLTestSupport.h"

#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLLinesMessageBox.h"
#include "widgets/RVLTableView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSqlError>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>

#include <algorithm>
#include <functional>

typedef std::function<void(RVLTest::JournalDescription&)> JournalChange;
Q_DECLARE_METATYPE(JournalChange)

// The update import run end to end: a project filled by the initial import
// of one version of a journal is updated from the next version. What it
// writes, asks and sums up; only new records; the unattended mode; the
// files that continue a journal; the stops that leave the project alone;
// and all or nothing when a write fails.
class TestUpdateImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void endToEnd_data();
    void endToEnd();
    void longSummaryWithinScreen_data();
    void longSummaryWithinScreen();
    void summaryWithLongWord_data();
    void summaryWithLongWord();
    void companiesOnly_data();
    void companiesOnly();
    void newCompaniesInOneBlock_data();
    void newCompaniesInOneBlock();
    void manyCompanies_data();
    void manyCompanies();
    void newRowsInBlocks();
    void lookupsByJournalId_data();
    void lookupsByJournalId();
    void addressesPartedElsewhere_data();
    void addressesPartedElsewhere();
    void automaticWithoutChanges();
    void reportsOfOneInstant_data();
    void reportsOfOneInstant();
    void reexportedPhotosTakeNewIds_data();
    void reexportedPhotosTakeNewIds();
    void malformedIdsRefused_data();
    void damagedThumbnails_data();
    void damagedThumbnails();
    void malformedIdsRefused();
    void successorChain();
    void successorLinkRefused();
    void stops_data();
    void stops();
    void oneSourcePerProject_data();
    void oneSourcePerProject();
    void failure_data();
    void failure();
    void transactionRefused_data();
    void transactionRefused();
    void photoCounterRefusedUndoingAll();
    void pictureDeletionRefusedUndoingAll_data();
    void pictureDeletionRefusedUndoingAll();
    void defectTable();

private:
    // The project saved and filled by the initial import of the journal
    // written at m_journal.
    void importFirstVersion(const RVLTest::JournalDescription& description);
    void writeJournal(const QString& path, const RVLTest::JournalDescription& description);
    void update(bool onlyNew, RVLSiteJournalDataImport::DataImportUpdateMode mode);
    // The boxes the run showed, by icon and first line.
    QStringList shownBoxes() const;

    RVLProject* m_project = nullptr;
    QString m_folder;
    QString m_journal;
};

namespace {

RVLModalAnswerer* answerer()
{
    return RVLModalAnswerer::instance();
}

const char* const Title = "Datenimport aus dem Duduvidorar";
const char* const Failed = "Die Aktualisierung aus dem Duduvidorar ist fehlgeschlagen. Es wurde nichts geändert.\n\n";

// The main window as the engine sees it: the box parent, the save flow,
// and a defect table on the project's defect model.
class StandInWindow : public QWidget, public RVLMainWindowInterface
{
public:
    explicit StandInWindow(RVLProject* project)
        : m_project(project)
    {
        table = new RVLTableView(this);
        table->setModel(project->modelDefect());
        table->setSortingEnabled(true);
        registerMainWindow(this);
    }
    QWidget* windowWidget() override { return this; }
    RVLProject* project() const override { return m_project; }
    QTableView* defectTableView() override { return table; }
    void defectTableModelAttached() override { ++attached; }
    int saveProject(bool saveAs, bool explicitSave) override
    {
        Q_UNUSED(saveAs)
        Q_UNUSED(explicitSave)
        const int result = m_project->saveProject(QString());
        if (result == 0)
            modifiedProject = false;
        return result;
    }

    RVLTableView* table;
    int attached = 0;

private:
    RVLProject* m_project;
};

StandInWindow* window = nullptr;

RVLTest::JournalCompany company(int id, const QString& type, const QString& name)
{
    RVLTest::JournalCompany c;
    c.id = id;
    c.type = type;
    c.company = name;
    c.city = "Aachen";
    c.pos = id;
    return c;
}

RVLTest::JournalDefect defect(int id, int companyId, const QString& text)
{
    RVLTest::JournalDefect d;
    d.id = id;
    d.description = text;
    d.companyId = companyId;
    d.roomname = "Raum " + QString::number(id);
    d.date = QDate(2024, 5, 1).addDays(id);
    return d;
}

RVLTest::JournalPhoto photo(int id, const QString& caption)
{
    RVLTest::JournalPhoto p;
    p.id = id;
    p.caption = caption;
    p.date = QDate(2024, 5, 1);
    return p;
}

RVLTest::JournalReport report(int id, const QString& userId, int day)
{
    RVLTest::JournalReport r;
    r.id = id;
    r.number = QString("B-%1").arg(id, 3, 10, QChar('0'));
    r.userId = userId;
    r.creationDate = QDateTime(QDate(2024, 5, day), QTime(8, 0));
    r.importVersion = QDateTime(QDate(2024, 5, day), QTime(17, 0));
    r.inspectionDate = QDate(2024, 5, day);
    return r;
}

// Three companies; three open reports, the third one from the app.
RVLTest::JournalDescription firstVersion()
{
    RVLTest::JournalDescription journal;
    journal.companies = {company(1, "Maler", "Farbe GmbH"), company(2, "Elektro", "Strom KG"),
                         company(3, "Tischler", "Holz & Co")};
    RVLTest::JournalReport first = report(1, "AB", 6);
    RVLTest::JournalDefect crack = defect(11, 1, "Riss in der Wand");
    crack.photos = {photo(101, "Riss")};
    first.defects = {crack, defect(12, 2, "Steckdose fehlt")};
    RVLTest::JournalReport second = report(2, "CD", 13);
    RVLTest::JournalDefect door = defect(21, 3, "Tür klemmt");
    door.photos = {photo(201, "Tür")};
    second.defects = {door, defect(22, 1, "Farbe blättert")};
    RVLTest::JournalReport app = report(3, "EF", 20);
    app.exportedByApp = 1;
    RVLTest::JournalDefect sill = defect(31, 2, "Fensterbank lose");
    sill.photos = {photo(301, "Fensterbank")};
    app.defects = {sill, defect(32, 1, "Sockel beschädigt")};
    journal.reports = {first, second, app};
    return journal;
}

// The report the companion adds in its second version, with one defect.
void addPlasterReport(RVLTest::JournalDescription* journal)
{
    RVLTest::JournalReport added = report(4, "AB", 27);
    added.defects = {defect(41, 1, "Putz rissig")};
    journal->reports.append(added);
}

// What the companion did between the two versions: a report added, a
// defect's text changed, a defect and a company removed, the app's report
// exported anew with new ids, a thumbnail changed, a report locked.
RVLTest::JournalDescription secondVersion()
{
    RVLTest::JournalDescription journal = firstVersion();
    addPlasterReport(&journal);
    journal.defect(11)->description = "Riss in der Wand, 2 m lang";
    journal.removeDefect(12);
    journal.removeCompany(3);
    journal.defect(21)->companyId = 2;
    journal.reexportReport(3, QDateTime(QDate(2024, 5, 28), QTime(12, 0)));
    journal.changeThumbnail(201);
    journal.report(2)->locked = 1;
    return journal;
}

int idOfJournalDefect(int sjId)
{
    const QStringList rows = RVLTest::queryRows(QString("SELECT id FROM defect WHERE site_journal_id = %1").arg(sjId));
    return rows.isEmpty() ? -1 : rows.first().toInt();
}

QString tableText(const QString& table, const QString& columns)
{
    return RVLTest::queryRows(QString("SELECT %1 FROM %2 ORDER BY id").arg(columns, table)).join('\n');
}

} // namespace

void TestUpdateImport::init()
{
    m_folder = RVLTest::newTempDir();
    m_journal = m_folder + "/Bau.jr2";
    m_project = new RVLProject;
    QVERIFY(m_project->createProject());
    QCOMPARE(m_project->saveProject(m_folder + "/Haus.rvp"), 0);
    window = new StandInWindow(m_project);
    modifiedProject = false;
    answerer()->clearShown();
}

void TestUpdateImport::cleanup()
{
    const int unused = answerer()->pendingAnswers();
    answerer()->clearAnswers();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    delete window;
    window = nullptr;
    m_project->closeProject();
    delete m_project;
    QSettings().clear();
    modifiedProject = false;
    QCOMPARE(unused, 0);
}

void TestUpdateImport::writeJournal(const QString& path, const RVLTest::JournalDescription& description)
{
    QString error;
    QVERIFY2(RVLTest::writeJournal(path, description, &error), qPrintable(error));
}

void TestUpdateImport::importFirstVersion(const RVLTest::JournalDescription& description)
{
    writeJournal(m_journal, description);
    answerer()->answer("OK");
    answerer()->answer("Jetzt speichern");
    {
        RVLSiteJournalDataImport engine(m_project);
        engine.initialImport(false, m_journal);
    }
    QCOMPARE(answerer()->pendingAnswers(), 0);
    QVERIFY(!modifiedProject);
    // The table as the main window shows it after opening.
    window->table->setModel(m_project->modelDefect());
    answerer()->clearShown();
}

void TestUpdateImport::update(bool onlyNew, RVLSiteJournalDataImport::DataImportUpdateMode mode)
{
    RVLSiteJournalDataImport engine(m_project);
    engine.updateImport(onlyNew, mode, false);
}

QStringList TestUpdateImport::shownBoxes() const
{
    QStringList boxes;
    for (const RVLShownBox& box : answerer()->shown()) {
        const QString icon = box.icon == QMessageBox::Question      ? "?"
                             : box.icon == QMessageBox::Information ? "i"
                             : box.icon == QMessageBox::Warning     ? "!"
                             : box.icon == QMessageBox::Critical    ? "x"
                                                                    : "-";
        boxes.append(icon + " " + box.text.section('\n', 0, 0));
    }
    return boxes;
}

// --- end to end ----------------------------------------------------------------------------

void TestUpdateImport::endToEnd_data()
{
    QTest::addColumn<bool>("onlyNew");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("defects");
    QTest::addColumn<QString>("photos");
    QTest::addColumn<QString>("companies");
    // Defects: journal id, text, company, photos, report. Photos: journal
    // id, caption, picture.
    QTest::newRow("all") << false
                         << QStringList{"? Die Firma", "? Der Mangel 0002 wurde im Duduvidorar gelöscht.",
                                        "i Die Daten wurden aktualisiert."}
                         << "Die Daten wurden aktualisiert.\n\nFolgende Mängel wurden nicht aktualisiert, da sie "
                            "bereits im Ravelund geändert wurden:\n\nMangel 0004\n"
                         << "11|Riss in der Wand, 2 m lang|1|1|1\n21|Tür klemmt|2|1|2\n22|Farbe blättert|1|0|2\n"
                            "42|Fensterbank lose|2|1|3\n43|Sockel beschädigt|1|0|3\n41|Putz rissig|1|0|4"
                         << "101|Riss|1\n201|Tür|4\n302|Fensterbank|3" << "1|Farbe GmbH\n2|Strom KG";
    // New reports and new companies only; the app's report is paired anew.
    QTest::newRow("only new") << true << QStringList{"i Die Daten wurden aktualisiert."}
                              << "Die Daten wurden aktualisiert."
                              << "11|Riss in der Wand|1|1|1\n12|Steckdose fehlt|2|0|1\n21|Tür klemmt|3|1|2\n"
                                 "22|Farbe blättert|1|0|2\n42|Fensterbank lose|2|1|3\n43|Sockel beschädigt|1|0|3\n"
                                 "41|Putz rissig|1|0|4"
                              << "101|Riss|1\n201|Tür|2\n302|Fensterbank|3"
                              << "1|Farbe GmbH\n2|Strom KG\n3|Holz & Co";
}

void TestUpdateImport::endToEnd()
{
    QFETCH(bool, onlyNew);
    QFETCH(QStringList, boxes);
    QFETCH(QString, summary);
    QFETCH(QString, defects);
    QFETCH(QString, photos);
    QFETCH(QString, companies);

    importFirstVersion(firstVersion());
    // The user changed a defect in the project that the journal changes
    // too: it is left alone and named in the summary.
    {
        QSqlQuery query(RVLProject::database());
        QVERIFY(query.exec("UPDATE defect SET site_journal_data_modified = 1 WHERE site_journal_id = 22"));
        m_project->modelDefect()->select();
        m_project->modelDefect()->fetch_all();
    }
    RVLTest::JournalDescription journal = secondVersion();
    journal.defect(22)->roomname = "Flur";
    writeJournal(m_journal, journal);
    // The current defect goes with the update: the first row follows it.
    RVLSqlTableModel* model = m_project->modelDefect();
    window->table->setCurrentIndex(model->index(model->rowById(idOfJournalDefect(12)), 1));

    if (!onlyNew) {
        answerer()->answer("Firma im Ravelund löschen");
        answerer()->answer("Mangel im Ravelund löschen");
    }
    // The summary shows each of its lines whole, the long one before the
    // defects left alone too.
    const RVLTest::DesktopFont font;
    QStringList notWhole{"no summary"};
    answerer()->answer([&notWhole](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box) {
            widget->close();
            return;
        }
        notWhole = RVLTest::linesNotWhole(box);
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == "Später speichern")
                button->click();
        }
    });
    update(onlyNew, RVLSiteJournalDataImport::RequestedUpdate);

    QCOMPARE(shownBoxes(), boxes);
    QVERIFY2(notWhole.isEmpty(), qPrintable(notWhole.join('\n')));
    if (onlyNew)
        summary = "Die Daten wurden aktualisiert.";
    QCOMPARE(answerer()->shown().last().text, summary);
    QCOMPARE(tableText("defect", "site_journal_id, description, company_id, image_cnt, imported_report_id"),
             defects);
    QCOMPARE(RVLTest::queryRows("SELECT site_journal_id, caption, image_id FROM photo_info ORDER BY id").join('\n'),
             photos);
    QCOMPARE(tableText("company", "site_journal_id, company"), companies);
    QCOMPARE(tableText("imported_report", "site_journal_id, number, locked"),
             QString("1|B-001|0\n2|B-002|1\n3|B-003|0\n4|B-004|0"));
    QVERIFY(modifiedProject);
    const int current = model->data(window->table->currentIndex().row(), "id", Qt::EditRole).toInt();
    QCOMPARE(current, onlyNew ? idOfJournalDefect(12) : model->data(0, "id", Qt::EditRole).toInt());

    // A second run finds nothing more to do and asks nothing (the only-new
    // run's left-overs included: its questions are not asked).
    answerer()->clearShown();
    QCOMPARE(m_project->saveProject(QString()), 0);
    modifiedProject = false;
    window->table->setModel(m_project->modelDefect());
    const QStringList before = RVLTest::databaseDump(RVLProject::database());
    // The locked report, reconciled once after it was locked, is passed over.
    update(onlyNew, RVLSiteJournalDataImport::AutomaticUpdate);
    QVERIFY2(answerer()->shown().isEmpty(), qPrintable(shownBoxes().join('\n')));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
}

namespace {

// Longer than any message box may be wide, on a wide screen too.
const QString LongCompanyName = "Ravelund Gebäudetechnik, Sanierung und Instandhaltung von Wohn- und "
                                "Geschäftshäusern GmbH & Co. KG, Niederlassung Aachen-Brand";

// Ten companies, one with a long name, and sixty defects in one report.
RVLTest::JournalDescription manyRecords()
{
    RVLTest::JournalDescription journal;
    for (int id = 1; id <= 10; ++id)
        journal.companies.append(company(id, "Maler", QString("Farbe %1 GmbH").arg(id)));
    journal.companies.last().company = LongCompanyName;
    RVLTest::JournalReport first = report(1, "AB", 6);
    for (int id = 1; id <= 60; ++id)
        first.defects.append(defect(100 + id, 1 + id % 10, QString("Riss %1").arg(id)));
    journal.reports = {first};
    return journal;
}

// What the user sees of a message box on a screen.
struct SeenBox {
    QRect frame;
    QStringList buttonsOutside;
    QString text;
    QString labelText;
    // The height of the text the label shows, and how far the box lets
    // the user see: the whole text when no less.
    int textHeight = 0;
    int reachable = 0;
    QStringList notWhole;
    QStringList wordsBroken;
};

SeenBox lookAt(QMessageBox* box)
{
    SeenBox seen;
    seen.frame = box->frameGeometry();
    for (QAbstractButton* button : box->buttons()) {
        if (!box->rect().contains(QRect(button->mapTo(box, QPoint(0, 0)), button->size())) || !button->isVisible())
            seen.buttonsOutside << button->text();
    }
    seen.text = box->text();
    if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        seen.labelText = label->text();
    const QWidget* shown = RVLTest::shownText(box);
    if (const auto* view = qobject_cast<const QTextEdit*>(shown ? shown->parentWidget() : nullptr)) {
        seen.textHeight = qCeil(view->document()->size().height());
        seen.reachable = view->viewport()->height() + view->verticalScrollBar()->maximum();
    } else if (const auto* label = qobject_cast<const QLabel*>(shown)) {
        seen.textHeight = qMax(label->height(), label->heightForWidth(label->width()));
        const auto* area = qobject_cast<const QScrollArea*>(label->parentWidget()->parentWidget());
        seen.reachable = area ? area->viewport()->height() + area->verticalScrollBar()->maximum()
                              : box->height() - label->mapTo(box, QPoint(0, 0)).y();
    }
    seen.notWhole = RVLTest::linesNotWhole(box);
    seen.wordsBroken = RVLTest::wordsBroken(box);
    return seen;
}

// Answers the next message box, shown on the screen area given (null: on
// the screen it is shown on, whose area *area becomes), with a look at it,
// then closes it; any other window is closed.
void lookAtNextBox(const QRect& screen, QRect* area, SeenBox* seen)
{
    *area = screen;
    answerer()->answer([=](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box) {
            widget->close();
            return;
        }
        if (!screen.isNull()) {
            if (auto* fitting = qobject_cast<RVLLinesMessageBox*>(box))
                fitting->fitInto(screen);
        } else {
            *area = box->screen()->availableGeometry();
        }
        *seen = lookAt(box);
        box->reject();
    });
}

} // namespace

void TestUpdateImport::longSummaryWithinScreen_data()
{
    QTest::addColumn<QRect>("screen"); // null: the screen the box is shown on
    QTest::addColumn<bool>("fromApp");
    // The offscreen platform's one screen is 800 x 600.
    QTest::newRow("the screen shown on") << QRect() << false;
    QTest::newRow("the screen shown on, after an app import") << QRect() << true;
    QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 768) << false;
}

void TestUpdateImport::longSummaryWithinScreen()
{
    QFETCH(QRect, screen);
    QFETCH(bool, fromApp);

    // A long site day: every defect and company changed in the project
    // and in the journal, so that the summary names them all.
    RVLTest::JournalDescription journal = manyRecords();
    importFirstVersion(journal);
    {
        QSqlQuery query(RVLProject::database());
        QVERIFY(query.exec("UPDATE defect SET site_journal_data_modified = 1"));
        QVERIFY(query.exec("UPDATE company SET modified = 1"));
        if (fromApp)
            QVERIFY(query.exec("UPDATE meta SET key = 'appImportlDatabasePath' WHERE key = 'siteJournalDatabasePath'"));
        m_project->modelDefect()->select();
        m_project->modelCompany()->select();
        m_project->modelMeta()->select();
    }
    for (RVLTest::JournalCompany& c : journal.companies)
        c.city = "Eschweiler";
    for (RVLTest::JournalDefect& d : journal.reports[0].defects)
        d.roomname = "Flur";
    writeJournal(m_journal, journal);

    const RVLTest::DesktopFont font;
    if (fromApp)
        answerer()->answerFileDialog(m_journal);
    SeenBox seen;
    QRect area;
    lookAtNextBox(screen, &area, &seen);
    {
        RVLSiteJournalDataImport engine(m_project);
        engine.updateImport(false, RVLSiteJournalDataImport::RequestedUpdate, fromApp);
    }

    // The app file is chosen anew in its file dialog.
    QCOMPARE(shownBoxes(), (fromApp ? QStringList{"- ", "i Die Daten wurden aktualisiert."}
                                    : QStringList{"i Die Daten wurden aktualisiert."}));
    QCOMPARE(seen.text.count("\nMangel "), 60);
    QVERIFY(seen.text.contains("\n" + LongCompanyName + "\n"));
    QVERIFY2(area.contains(seen.frame), qPrintable(QString("%1,%2 %3x%4 on %5x%6")
                                                       .arg(seen.frame.x())
                                                       .arg(seen.frame.y())
                                                       .arg(seen.frame.width())
                                                       .arg(seen.frame.height())
                                                       .arg(area.width())
                                                       .arg(area.height())));
    QVERIFY2(seen.buttonsOutside.isEmpty(), qPrintable(seen.buttonsOutside.join(", ")));
    // The whole list, by scrolling.
    QCOMPARE(seen.labelText, seen.text);
    QVERIFY2(seen.reachable >= seen.textHeight,
             qPrintable(QString("%1 of %2").arg(seen.reachable).arg(seen.textHeight)));
    // Only the company name that no box may be wide enough for wraps, and
    // between words.
    QCOMPARE(seen.notWhole.size(), 1);
    QVERIFY2(seen.notWhole.first().startsWith("\"" + LongCompanyName + "\""), qPrintable(seen.notWhole.first()));
    QVERIFY2(seen.wordsBroken.isEmpty(), qPrintable(seen.wordsBroken.join('\n')));
}

void TestUpdateImport::summaryWithLongWord_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QRect>("screen"); // null: the screen the box is shown on
    // The offscreen platform's one screen is 800 x 600.
    for (const QString& locale : {"de_DE", "en_GB", "es_ES"}) {
        QTest::addRow("%s, the screen shown on", qPrintable(locale)) << locale << QRect();
        QTest::addRow("%s, 1366 x 768", qPrintable(locale)) << locale << QRect(0, 0, 1366, 768);
    }
}

void TestUpdateImport::summaryWithLongWord()
{
    // A company name with no place to break, longer than any box is wide:
    // it breaks inside itself, every other line stays whole or breaks
    // between words, and nothing is cut at the box's right edge.
    QFETCH(QString, locale);
    QFETCH(QRect, screen);

    const QString longWord = QString("Wohnanlage").repeated(40);
    RVLTest::JournalDescription journal = manyRecords();
    journal.companies.first().company = longWord;
    importFirstVersion(journal);
    {
        QSqlQuery query(RVLProject::database());
        QVERIFY(query.exec("UPDATE company SET modified = 1"));
        m_project->modelCompany()->select();
    }
    for (RVLTest::JournalCompany& c : journal.companies)
        c.city = "Eschweiler";
    writeJournal(m_journal, journal);

    // The update, not the import before it, in the language.
    RVLTest::ProgramLanguage language;
    QVERIFY(language.use(QLocale(locale)));
    const RVLTest::DesktopFont font;
    SeenBox seen;
    QRect area;
    lookAtNextBox(screen, &area, &seen);
    {
        RVLSiteJournalDataImport engine(m_project);
        engine.updateImport(false, RVLSiteJournalDataImport::RequestedUpdate, false);
    }

    QCOMPARE(answerer()->shown().size(), 1);
    QVERIFY(seen.text.contains("\n" + longWord + "\n"));
    QCOMPARE(seen.labelText, seen.text);
    QVERIFY(area.contains(seen.frame));
    QVERIFY2(seen.buttonsOutside.isEmpty(), qPrintable(seen.buttonsOutside.join(", ")));
    QVERIFY2(seen.reachable >= seen.textHeight,
             qPrintable(QString("%1 of %2").arg(seen.reachable).arg(seen.textHeight)));
    // The long word and the long name wrap, nothing else, and nothing is
    // cut.
    QStringList wrapped;
    for (const QString& line : {longWord, LongCompanyName})
        wrapped << QString("\"%1\" wraps in ").arg(line);
    for (const QString& entry : qAsConst(seen.notWhole)) {
        const bool expected = entry.startsWith(wrapped.first()) || entry.startsWith(wrapped.last());
        QVERIFY2(expected, qPrintable(entry.left(300)));
    }
    QVERIFY2(seen.notWhole.size() == 2, qPrintable(seen.notWhole.join('\n').left(2000)));
    // Only the long word breaks inside itself.
    QVERIFY(!seen.wordsBroken.isEmpty());
    for (const QString& entry : qAsConst(seen.wordsBroken))
        QVERIFY2(entry.startsWith("\"" + longWord + "\""), qPrintable(entry.left(300)));
}

// --- companies ---------------------------------------------------------------------------

void TestUpdateImport::companiesOnly_data()
{
    QTest::addColumn<bool>("onlyNew");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("companies");
    // Holz & Co gone from the journal, Strom KG renamed, Glas OHG new.
    QTest::newRow("all") << false
                         << QStringList{"? Die Firma",
                                        "i Die Daten wurden aktualisiert."}
                         << "1|Farbe GmbH\n2|Strom und Licht KG\n4|Glas OHG";
    QTest::newRow("only new") << true << QStringList{"i Die Daten wurden aktualisiert."}
                              << "1|Farbe GmbH\n2|Strom KG\n3|Holz & Co\n4|Glas OHG";
}

void TestUpdateImport::companiesOnly()
{
    QFETCH(bool, onlyNew);
    QFETCH(QStringList, boxes);
    QFETCH(QString, companies);

    RVLTest::JournalDescription journal = firstVersion();
    importFirstVersion(journal);
    QVERIFY(journal.removeCompany(3));
    journal.company(2)->company = "Strom und Licht KG";
    journal.companies.append(company(4, "Glaser", "Glas OHG"));
    writeJournal(m_journal, journal);

    if (!onlyNew)
        answerer()->answer("Firma im Ravelund löschen");
    answerer()->answer("Später speichern");
    update(onlyNew, RVLSiteJournalDataImport::RequestedUpdate);

    QStringList shown = shownBoxes();
    QCOMPARE(shown, boxes);
    QCOMPARE(tableText("company", "site_journal_id, company"), companies);
    QCOMPARE(answerer()->shown().last().text, QString("Die Daten wurden aktualisiert."));
    QVERIFY(modifiedProject);
}

void TestUpdateImport::newCompaniesInOneBlock_data()
{
    QTest::addColumn<int>("added");
    // A company the user deleted in the project and takes in again.
    QTest::addColumn<bool>("reimported");
    // Two companies the journal keeps for a locked report, one equal to
    // the first new company, one to a company of the project: each stands
    // for its equal instead of coming in itself.
    QTest::addColumn<bool>("closedReport");
    QTest::newRow("one") << 1 << false << false;
    QTest::newRow("forty") << 40 << false << false;
    QTest::newRow("forty, one taken in again, two of a locked report") << 40 << true << true;
}

void TestUpdateImport::newCompaniesInOneBlock()
{
    QFETCH(int, added);
    QFETCH(bool, reimported);
    QFETCH(bool, closedReport);

    RVLTest::JournalDescription journal = firstVersion();
    importFirstVersion(journal);
    // The largest id handed out so far, also when its company is gone.
    const int largestId = RVLTest::queryRows("SELECT MAX(id) FROM company").value(0).toInt();
    QStringList changes{"UPDATE company SET pos = 7 WHERE site_journal_id = 2"};
    if (reimported)
        changes << "DELETE FROM company WHERE site_journal_id = 3"
                << "INSERT INTO deleted_site_journal_company (site_journal_id, restore_on_import) VALUES (3, 1)";
    {
        QSqlQuery query(RVLProject::database());
        for (const QString& change : qAsConst(changes))
            QVERIFY2(query.exec(change), qPrintable(query.lastError().text()));
        QVERIFY(m_project->modelCompany()->select());
        QVERIFY(m_project->modelDeletedCompany()->select());
    }
    // The journal lists its new companies out of order; they come in by
    // their journal ids.
    for (int i = added - 1; i >= 0; --i)
        journal.companies.append(company(100 + i, "Gewerk", QString("Neu %1").arg(100 + i)));
    if (closedReport) {
        RVLTest::JournalCompany keptNew = company(100, "Gewerk", "Neu 100");
        keptNew.id = 150;
        keptNew.category = -2;
        RVLTest::JournalCompany keptKnown = company(1, "Maler", " Farbe GmbH ");
        keptKnown.id = 151;
        keptKnown.category = -2;
        journal.companies << keptNew << keptKnown;
        RVLTest::JournalReport locked = report(4, "AB", 27);
        locked.locked = 1;
        locked.defects = {defect(41, 150, "Fuge offen"), defect(42, 151, "Farbe fleckig")};
        journal.reports.append(locked);
    }
    writeJournal(m_journal, journal);

    // Every id the company table hands out, counted beside the project.
    {
        QSqlQuery query(RVLProject::database());
        for (const char* statement :
             {"CREATE TEMP TABLE company_id_requests (n INTEGER)", "INSERT INTO company_id_requests VALUES (0)",
              "CREATE TEMP TRIGGER count_new_counter AFTER INSERT ON main.id_generator WHEN NEW.id_table = "
              "'company' BEGIN UPDATE company_id_requests SET n = n + 1; END",
              "CREATE TEMP TRIGGER count_counter AFTER UPDATE ON main.id_generator WHEN NEW.id_table = 'company' "
              "BEGIN UPDATE company_id_requests SET n = n + 1; END"})
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }

    if (reimported)
        answerer()->answer("Firma erneut importieren");
    answerer()->answer("Später speichern");
    update(false, RVLSiteJournalDataImport::RequestedUpdate);
    QCOMPARE(shownBoxes().last(), QString("i Die Daten wurden aktualisiert."));

    QCOMPARE(RVLTest::queryRows("SELECT n FROM company_id_requests"), QStringList{"1"});
    // One block of ids and places after the largest ones, in the order of
    // the journal ids.
    QStringList expected;
    const QList<int> sjIds = [&] {
        QList<int> ids;
        if (reimported)
            ids.append(3);
        for (int i = 0; i < added; ++i)
            ids.append(100 + i);
        return ids;
    }();
    for (int i = 0; i < sjIds.size(); ++i)
        expected.append(QString("%1|%2|%3").arg(sjIds.at(i)).arg(largestId + 1 + i).arg(8 + i));
    QCOMPARE(RVLTest::queryRows("SELECT site_journal_id, id, pos FROM company WHERE pos > 7 ORDER BY pos"), expected);
    QCOMPARE(m_project->modelCompany()->rowCount(), 3 + added);
    if (reimported)
        QCOMPARE(RVLTest::queryRows("SELECT COUNT(*) FROM deleted_site_journal_company"), QStringList{"0"});
    if (closedReport) {
        const QString firstNew = QString::number(largestId + 1 + (reimported ? 1 : 0));
        const QString farbe = RVLTest::queryRows("SELECT id FROM company WHERE site_journal_id = 1").value(0);
        QCOMPARE(RVLTest::queryRows("SELECT site_journal_id, ravelund_id FROM imported_closed_report_company ORDER "
                                    "BY site_journal_id"),
                 (QStringList{"150|" + firstNew, "151|" + farbe}));
        QCOMPARE(RVLTest::queryRows("SELECT site_journal_id, company_id FROM defect WHERE site_journal_id > 40 ORDER "
                                    "BY site_journal_id"),
                 (QStringList{"41|" + firstNew, "42|" + farbe}));
    }
}

void TestUpdateImport::manyCompanies_data()
{
    QTest::addColumn<bool>("onlyAdded");
    // 300 new companies, and one the user deleted, asked about again.
    QTest::newRow("new companies") << true;
    // Beyond the rows a list reads at first: one renamed in the journal,
    // one gone from it.
    QTest::newRow("one renamed and one gone, far down the list") << false;
}

void TestUpdateImport::manyCompanies()
{
    QFETCH(bool, onlyAdded);

    // More companies than a list reads at once.
    const int existing = 600;
    RVLTest::JournalDescription journal;
    for (int id = 1; id <= existing; ++id)
        journal.companies.append(company(id, "Gewerk", QString("Firma %1").arg(id)));
    importFirstVersion(journal);
    QStringList expected;
    for (int id = 1; id <= existing; ++id)
        expected.append(QString("%1|Firma %1").arg(id));
    QString question;
    if (onlyAdded) {
        for (int id = existing + 1; id <= existing + 300; ++id) {
            journal.companies.append(company(id, "Gewerk", QString("Firma %1").arg(id)));
            expected.append(QString("%1|Firma %1").arg(id));
        }
        QSqlQuery query(RVLProject::database());
        QVERIFY(query.exec("DELETE FROM company WHERE site_journal_id = 450"));
        QVERIFY(query.exec(
            "INSERT INTO deleted_site_journal_company (site_journal_id, restore_on_import) VALUES (450, 1)"));
        QVERIFY(m_project->modelCompany()->select());
        QVERIFY(m_project->modelDeletedCompany()->select());
        // Taken in again, it stands first among the new companies.
        expected.removeAll("450|Firma 450");
        expected.insert(existing - 1, "450|Firma 450");
        question = "Firma erneut importieren";
    } else {
        journal.company(400)->company = "Firma 400 umbenannt";
        expected.replace(399, "400|Firma 400 umbenannt");
        QVERIFY(journal.removeCompany(300));
        expected.removeAt(299);
        question = "Firma im Ravelund löschen";
    }
    writeJournal(m_journal, journal);

    RVLSiteJournalDataImport engine(m_project);
    // While the question is up: whether the journal's company list, and the
    // project's, still have rows they have not read.
    bool asked = false;
    bool journalUnread = false;
    bool projectUnread = false;
    answerer()->answer([&](QWidget* widget) {
        asked = true;
        journalUnread = engine.sjModelCompany && engine.sjModelCompany->canFetchMore();
        projectUnread = m_project->modelCompany()->canFetchMore();
        for (QAbstractButton* button : qobject_cast<QMessageBox*>(widget)->buttons()) {
            if (button->text() == question)
                button->click();
        }
    });
    answerer()->answer("Später speichern");
    engine.updateImport(false, RVLSiteJournalDataImport::RequestedUpdate, false);
    QVERIFY(asked);
    // The walk read the journal's companies, and the project's, in a pass
    // of its own: the lists themselves are read only as far as they were
    // asked for.
    QVERIFY(journalUnread);
    if (onlyAdded)
        QVERIFY(projectUnread);
    QCOMPARE(shownBoxes().last(), QString("i Die Daten wurden aktualisiert."));
    QCOMPARE(RVLTest::queryRows("SELECT site_journal_id || '|' || company FROM company ORDER BY pos"), expected);

    if (onlyAdded) {
        // Committed, with the company list read again as after opening the
        // project, only as far as shown: a new transaction can begin, and
        // rolling it back keeps the companies.
        QVERIFY(m_project->modelCompany()->canFetchMore());
        QCOMPARE(m_project->transactionDepth(), 0);
        QSqlQuery transaction(RVLProject::database());
        QVERIFY2(transaction.exec("BEGIN TRANSACTION"), qPrintable(transaction.lastError().text()));
        QVERIFY(transaction.exec("ROLLBACK TRANSACTION"));
        QCOMPARE(RVLTest::queryRows("SELECT COUNT(*) FROM company"), QStringList{QString::number(expected.size())});
    }
}

namespace {

// The journal defect 12 deleted by the user in the project, to be taken in
// again, and a photo entry left over under the id the next defect takes.
void deletionsBeforeUpdate(RVLProject& project)
{
    QSqlQuery query(RVLProject::database());
    for (const char* statement :
         {"INSERT INTO deleted_site_journal_defect (site_journal_id, number, imported_report_id, restore_on_import) "
          "SELECT site_journal_id, number, imported_report_id, 1 FROM defect WHERE site_journal_id = 12",
          "DELETE FROM defect WHERE site_journal_id = 12",
          "INSERT INTO photo_info (id, caption, comment, date, defect_id, image_id, pos) SELECT 90, 'alt', '', "
          "'2024-01-02', id_counter + 1, NULL, 3 FROM id_generator WHERE id_table = 'defect'"})
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    for (RVLSqlTableModel* model : {project.modelDefect(), project.modelDeletedDefect(), project.modelImageInfo()})
        QVERIFY(model->select());
    modifiedProject = false;
}

} // namespace

void TestUpdateImport::newRowsInBlocks()
{
    // Two new reports, one photo of them refused; two new defects in a
    // known report (one of them deleted by the user and taken in again)
    // and one in another.
    RVLTest::JournalDescription journal = firstVersion();
    RVLTest::JournalReport fourth = report(4, "AB", 27);
    RVLTest::JournalDefect plaster = defect(41, 1, "Putz rissig");
    plaster.photos = {photo(401, "Putz")};
    RVLTest::JournalDefect tiles = defect(42, 2, "Fliese lose");
    tiles.photos = {photo(402, "Fliese"), photo(403, "Fuge")};
    tiles.photos.first().image = "kein Bild";
    fourth.defects = {plaster, tiles};
    RVLTest::JournalReport fifth = report(5, "CD", 28);
    fifth.defects = {defect(51, 3, "Tür schleift")};
    RVLTest::JournalDefect hook = defect(13, 2, "Haken fehlt");
    hook.photos = {photo(131, "Haken")};
    RVLTest::JournalDescription second = journal;
    second.reports << fourth << fifth;
    second.report(1)->defects.append(hook);
    // Without company and deadline.
    RVLTest::JournalDefect sill = defect(23, 0, "Schwelle hoch");
    sill.date = QDate();
    second.report(2)->defects.append(sill);

    importFirstVersion(journal);
    deletionsBeforeUpdate(*m_project);
    writeJournal(m_journal, second);
    QString error;
    QVERIFY2(RVLTest::countIdRequests(&error), qPrintable(error));
    answerer()->answer("Mangel erneut importieren");
    answerer()->answer("Später speichern");
    update(false, RVLSiteJournalDataImport::RequestedUpdate);
    QCOMPARE(shownBoxes(), (QStringList{"? Der Mangel 0002 wurde im Ravelund gelöscht.",
                                        "i Die Daten wurden aktualisiert."}));
    // One block of ids for the new reports, one for their defects and one
    // for the new defects of each known report; the photo entries' one
    // report at a time.
    QCOMPARE(RVLTest::idRequests(), (QStringList{"defect|3", "imported_report|1", "photo_info|2"}));
    QVERIFY(!m_project->modelDefect()->isDirty());
    QCOMPARE(m_project->modelDefect()->rowCount(), 11);
    const QStringList written = RVLTest::databaseDump(RVLProject::database());

    // The same rows appended one by one through the project's models into
    // a project that holds the same, in the order the update takes them.
    QVERIFY(m_project->closeProject());
    QVERIFY(m_project->createProject());
    QCOMPARE(m_project->saveProject(m_folder + "/Haus2.rvp"), 0);
    importFirstVersion(journal);
    deletionsBeforeUpdate(*m_project);
    writeJournal(m_journal, second);
    {
        RVLSiteJournalDataImport engine(m_project);
        QVERIFY(RVLTest::openJournalFile(engine, m_journal));
        const auto importedReport = [](int sjId) {
            return RVLTest::queryRows(QString("SELECT id FROM imported_report WHERE site_journal_id = %1").arg(sjId))
                .value(0)
                .toInt();
        };
        RVLTest::ModelAppend newFourth;
        newFourth.reportId = 4;
        RVLTest::ModelAppend newFifth;
        newFifth.reportId = 5;
        RVLTest::ModelAppend inFirst;
        inFirst.reportId = 1;
        inFirst.defectIds = {12, 13};
        inFirst.importedReportId = importedReport(1);
        RVLTest::ModelAppend inSecond;
        inSecond.reportId = 2;
        inSecond.defectIds = {23};
        inSecond.importedReportId = importedReport(2);
        QVERIFY2(RVLTest::appendThroughModels(m_project, engine, second, {newFourth, newFifth, inFirst, inSecond},
                                              {402}, &error),
                 qPrintable(error));
        engine.closeSiteJournalDatabase();
    }
    QSqlQuery query(RVLProject::database());
    QVERIFY(query.exec("DELETE FROM deleted_site_journal_defect"));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), written);
}

void TestUpdateImport::lookupsByJournalId_data()
{
    QTest::addColumn<bool>("knownReport");
    // Two new reports whose defects name the project's companies, one new
    // in this run, one gone in it and one a locked report's company stands
    // for.
    QTest::newRow("new reports") << false;
    // New defects in a report whose other defects the user deleted.
    QTest::newRow("new defects beside deleted ones") << true;
}

void TestUpdateImport::lookupsByJournalId()
{
    QFETCH(bool, knownReport);

    const int companies = 60;
    RVLTest::JournalDescription journal;
    for (int id = 1; id <= companies; ++id)
        journal.companies.append(company(id, "Gewerk", QString("Firma %1").arg(id)));
    RVLTest::JournalReport first = report(1, "AB", 6);
    const int deleted = knownReport ? 40 : 0;
    for (int i = 1; i <= deleted; ++i)
        first.defects.append(defect(1000 + i, i, QString("Gelöscht %1").arg(i)));
    first.defects.append(defect(999, 1, "Bleibt"));
    journal.reports = {first};
    importFirstVersion(journal);
    if (knownReport) {
        QSqlQuery query(RVLProject::database());
        // Deleted by the user, not to be taken in again.
        QVERIFY(query.exec("INSERT INTO deleted_site_journal_defect (site_journal_id, number, imported_report_id, "
                           "restore_on_import) SELECT site_journal_id, number, imported_report_id, 0 FROM defect "
                           "WHERE site_journal_id > 1000"));
        QVERIFY(query.exec("DELETE FROM defect WHERE site_journal_id > 1000"));
        QVERIFY(m_project->modelDefect()->select());
        QVERIFY(m_project->modelDeletedDefect()->select());
    }

    // The journal defect id, and the journal id of the company it names
    // (0 for none), of each new defect.
    QList<QPair<int, int>> added;
    QStringList answers;
    if (knownReport) {
        for (int i = 1; i <= 60; ++i)
            added.append({2000 + i, 1 + i % companies});
    } else {
        journal.companies.append(company(companies + 1, "Neu", "Neue Firma"));
        QVERIFY(journal.removeCompany(5));
        answers << "Firma im Ravelund löschen";
        RVLTest::JournalCompany kept = company(2, "Gewerk", "Firma 2");
        kept.id = 150;
        kept.category = -2;
        journal.companies.append(kept);
        RVLTest::JournalReport locked = report(3, "AB", 20);
        locked.locked = 1;
        locked.defects = {defect(3001, 150, "Kabel lose")};
        journal.reports.append(locked);
        added.append({3001, 2});
        for (int i = 1; i <= 80; ++i)
            added.append({2000 + i, 1 + i % companies});
        added.append({2081, companies + 1});
        added.append({2082, 5});
    }
    RVLTest::JournalReport* target = &journal.reports[0];
    if (!knownReport) {
        journal.reports.append(report(2, "CD", 13));
        target = &journal.reports.last();
    }
    for (const auto& entry : qAsConst(added)) {
        if (entry.first < 3000)
            target->defects.append(defect(entry.first, entry.second, QString("Neu %1").arg(entry.first)));
    }
    writeJournal(m_journal, journal);

    RVLSiteJournalDataImport engine(m_project);
    // Looked up before the run, which adds a company and removes one: the
    // run's defects must find the companies as they are then.
    QCOMPARE(engine.getRvlCompanyId(companies + 1), -1);
    QVERIFY(engine.getRvlCompanyId(5) > 0);
    engine.sjIdLookupRows = 0;
    for (const QString& answer : qAsConst(answers))
        answerer()->answer(answer);
    answerer()->answer("Später speichern");
    engine.updateImport(false, RVLSiteJournalDataImport::RequestedUpdate, false);
    QCOMPARE(shownBoxes().last(), QString("i Die Daten wurden aktualisiert."));

    // Each new defect has the company its journal company stands for: none
    // for the one gone in this run.
    std::sort(added.begin(), added.end());
    QStringList expected;
    for (const auto& entry : qAsConst(added)) {
        const QStringList company = !knownReport && entry.second == 5 ? QStringList()
                                                       : RVLTest::queryRows(
                                                             QString("SELECT id FROM company WHERE "
                                                                     "site_journal_id = %1")
                                                                 .arg(entry.second));
        expected.append(QString("%1|%2").arg(entry.first).arg(company.value(0)));
    }
    QCOMPARE(RVLTest::queryRows("SELECT site_journal_id || '|' || IFNULL(company_id, '') FROM defect WHERE "
                                "site_journal_id > 2000 ORDER BY site_journal_id"),
             expected);
    QCOMPARE(RVLTest::queryRows("SELECT COUNT(*) FROM defect WHERE site_journal_id BETWEEN 1001 AND 1999"),
             QStringList{"0"});

    // Every row a defect is looked up in was read once in this run, not
    // once for every new defect.
    const int rows = RVLTest::queryRows("SELECT (SELECT COUNT(*) FROM company) + (SELECT COUNT(*) FROM "
                                        "imported_closed_report_company) + (SELECT COUNT(*) FROM "
                                        "deleted_site_journal_defect)")
                         .value(0)
                         .toInt();
    QVERIFY2(engine.sjIdLookupRows <= rows, qPrintable(QString("%1 rows read, %2 there").arg(engine.sjIdLookupRows)
                                                           .arg(rows)));
}

void TestUpdateImport::addressesPartedElsewhere_data()
{
    // Whether the company of the list with the texts "X\x1fY" and "Z" is in
    // the project already or comes in with this run.
    QTest::addColumn<bool>("inProject");
    // The type and first name of the locked report's company, the other
    // texts the same.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("firstname");
    QTest::addColumn<bool>("same");
    QTest::newRow("in the project, the same texts") << true << QString("X\x1fY") << QString("Z") << true;
    QTest::newRow("in the project, a unit separator a text further")
        << true << QString("X") << QString("Y\x1fZ") << false;
    QTest::newRow("new, the same texts") << false << QString("X\x1fY") << QString("Z") << true;
    QTest::newRow("new, a unit separator a text further") << false << QString("X") << QString("Y\x1fZ") << false;
}

// A company the journal keeps for a locked report stands for a company of
// the project or of this run only where each of the eleven texts is the
// same: a control character inside a text does not let two addresses run
// together.
void TestUpdateImport::addressesPartedElsewhere()
{
    QFETCH(bool, inProject);
    QFETCH(QString, type);
    QFETCH(QString, firstname);
    QFETCH(bool, same);

    RVLTest::JournalDescription journal = firstVersion();
    RVLTest::JournalCompany listed = company(5, "X\x1fY", "Bau GmbH");
    listed.firstname = "Z";
    if (inProject)
        journal.companies.append(listed);
    importFirstVersion(journal);
    if (!inProject)
        journal.companies.append(listed);
    RVLTest::JournalCompany kept = listed;
    kept.id = 150;
    kept.category = -2;
    kept.type = type;
    kept.firstname = firstname;
    journal.companies.append(kept);
    RVLTest::JournalReport locked = report(4, "AB", 27);
    locked.locked = 1;
    locked.defects = {defect(41, 150, "Fuge offen")};
    journal.reports.append(locked);
    writeJournal(m_journal, journal);

    answerer()->answer("Später speichern");
    update(false, RVLSiteJournalDataImport::RequestedUpdate);
    QCOMPARE(shownBoxes().last(), QString("i Die Daten wurden aktualisiert."));

    const QString listedId = RVLTest::queryRows("SELECT id FROM company WHERE site_journal_id = 5").value(0);
    QVERIFY(!listedId.isEmpty());
    const QString defectCompany = "SELECT company_id FROM defect WHERE site_journal_id = 41";
    if (same) {
        QCOMPARE(RVLTest::queryRows("SELECT site_journal_id, ravelund_id FROM imported_closed_report_company"),
                 QStringList{"150|" + listedId});
        QCOMPARE(RVLTest::queryRows(defectCompany), QStringList{listedId});
        return;
    }
    QCOMPARE(RVLTest::queryRows("SELECT COUNT(*) FROM imported_closed_report_company"), QStringList{"0"});
    const QStringList keptRow =
        RVLTest::queryRows("SELECT id, type, firstname FROM company WHERE site_journal_id = 150");
    QCOMPARE(keptRow.size(), 1);
    QCOMPARE(keptRow.first().section('|', 1), type + '|' + firstname);
    QCOMPARE(RVLTest::queryRows(defectCompany), QStringList{keptRow.first().section('|', 0, 0)});
}

void TestUpdateImport::automaticWithoutChanges()
{
    importFirstVersion(firstVersion());
    const QStringList before = RVLTest::databaseDump(RVLProject::database());
    update(false, RVLSiteJournalDataImport::AutomaticUpdate);
    QVERIFY2(answerer()->shown().isEmpty(), qPrintable(shownBoxes().join('\n')));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
    QVERIFY(!modifiedProject);

    // Asked for, the summary always comes, with only its Ok button.
    answerer()->answer(QMessageBox::Ok);
    update(false, RVLSiteJournalDataImport::RequestedUpdate);
    QCOMPARE(shownBoxes(), QStringList{"i Die Daten wurden aktualisiert."});
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
}

namespace {

// The companion writes a report's date-times with the zone it ran in: two
// reports of one user, created and exported at one instant each, written
// the one at +02:00 and the other in UTC.
void writeInstantForms(const QString& path, int plusTwo, int utc)
{
    QString error;
    QVERIFY2(RVLTest::changeJournalLoosely(
                 path,
                 {QString("UPDATE entry SET creation_date = '2024-05-06T12:00:00+02:00', import_version = "
                          "'2024-05-06T19:00:00+02:00' WHERE id = %1")
                      .arg(plusTwo),
                  QString("UPDATE entry SET creation_date = '2024-05-06T10:00:00Z', import_version = "
                          "'2024-05-06T17:00:00Z' WHERE id = %1")
                      .arg(utc)},
                 &error),
             qPrintable(error));
}

} // namespace

void TestUpdateImport::reportsOfOneInstant_data()
{
    QTest::addColumn<bool>("newInUpdate");
    QTest::newRow("initial import") << false;
    QTest::newRow("new in an update") << true;
}

void TestUpdateImport::reportsOfOneInstant()
{
    QFETCH(bool, newInUpdate);

    // Report 1 of another user and day; reports 2 and 3 of one instant in
    // two forms, 3 with a photo.
    RVLTest::JournalDescription journal;
    journal.companies = {company(1, "Maler", "Farbe GmbH")};
    RVLTest::JournalReport other = report(1, "CD", 2);
    other.defects = {defect(11, 1, "Putz rissig")};
    RVLTest::JournalReport plusTwo = report(2, "AB", 6);
    plusTwo.defects = {defect(21, 1, "Riss in der Wand"), defect(22, 1, "Fuge offen")};
    RVLTest::JournalReport utc = report(3, "AB", 6);
    RVLTest::JournalDefect door = defect(31, 1, "Tür klemmt");
    door.photos = {photo(301, "Tür")};
    utc.defects = {door};
    journal.reports = {other};
    if (!newInUpdate)
        journal.reports << plusTwo << utc;
    writeJournal(m_journal, journal);
    writeInstantForms(m_journal, 2, 3);
    answerer()->answer("OK");
    answerer()->answer("Jetzt speichern");
    {
        RVLSiteJournalDataImport engine(m_project);
        engine.initialImport(false, m_journal);
    }
    QCOMPARE(answerer()->pendingAnswers(), 0);
    if (newInUpdate) {
        journal.reports << plusTwo << utc;
        writeJournal(m_journal, journal);
        writeInstantForms(m_journal, 2, 3);
        answerer()->answer("Später speichern");
        update(false, RVLSiteJournalDataImport::RequestedUpdate);
        QCOMPARE(answerer()->pendingAnswers(), 0);
    }

    // Each report keeps its own texts.
    const QString reports = "SELECT site_journal_id, creation_date, import_version FROM imported_report WHERE "
                            "user_id = 'AB' ORDER BY site_journal_id";
    QCOMPARE(RVLTest::queryRows(reports),
             (QStringList{"2|2024-05-06T12:00:00.000+02:00|2024-05-06T19:00:00.000+02:00",
                          "3|2024-05-06T10:00:00.000Z|2024-05-06T17:00:00.000Z"}));

    // The companion numbers report 3 anew: the update finds its partner by
    // the creation date and user, asks nothing, takes nothing in twice and
    // only says that the report's number changed.
    QCOMPARE(m_project->saveProject(QString()), 0);
    modifiedProject = false;
    window->table->setModel(m_project->modelDefect());
    answerer()->clearShown();
    journal.report(3)->id = 4;
    writeJournal(m_journal, journal);
    writeInstantForms(m_journal, 2, 4);
    answerer()->answer("Später speichern");
    update(false, RVLSiteJournalDataImport::AutomaticUpdate);
    QCOMPARE(shownBoxes(), QStringList{"i Die Daten wurden aktualisiert."});
    QCOMPARE(RVLTest::queryRows("SELECT d.site_journal_id, r.site_journal_id, d.image_cnt FROM defect d JOIN "
                                "imported_report r ON r.id = d.imported_report_id ORDER BY d.site_journal_id"),
             (QStringList{"11|1|0", "21|2|0", "22|2|0", "31|4|1"}));
    QCOMPARE(RVLTest::queryRows("SELECT site_journal_id FROM photo_info"), QStringList{"301"});
    QCOMPARE(RVLTest::queryRows(reports),
             (QStringList{"2|2024-05-06T12:00:00.000+02:00|2024-05-06T19:00:00.000+02:00",
                          "4|2024-05-06T10:00:00.000Z|2024-05-06T17:00:00.000Z"}));
}

void TestUpdateImport::reexportedPhotosTakeNewIds_data()
{
    QTest::addColumn<bool>("onlyNew");
    QTest::addColumn<bool>("changedInProject");
    QTest::newRow("only new") << true << false;
    QTest::newRow("all, defect changed in the project") << false << true;
}

void TestUpdateImport::reexportedPhotosTakeNewIds()
{
    QFETCH(bool, onlyNew);
    QFETCH(bool, changedInProject);

    RVLTest::JournalDescription journal;
    RVLTest::JournalReport first = report(1, "AB", 6);
    first.exportedByApp = 1;
    RVLTest::JournalDefect crack = defect(11, 0, "Riss");
    RVLTest::JournalPhoto wall = photo(1, "Wand");
    wall.date = QDate(2015, 6, 2);
    crack.photos = {wall};
    first.defects = {crack};
    journal.reports = {first};
    importFirstVersion(journal);
    if (changedInProject) {
        QSqlQuery query(RVLProject::database());
        QVERIFY(query.exec("UPDATE defect SET site_journal_data_modified = 1"));
        m_project->modelDefect()->select();
    }

    // The app exports the report again: the same defect and picture under
    // new ids. The run pairs the defect by its data and gives it the new
    // id; its photo goes with it, although the run changes nothing else of
    // either.
    QVERIFY(journal.reexportReport(1, QDateTime(QDate(2015, 6, 9), QTime(12, 0))));
    journal.reports[0].defects[0].id = 111;
    journal.reports[0].defects[0].photos[0].id = 101;
    writeJournal(m_journal, journal);
    answerer()->answer("Später speichern");
    update(onlyNew, RVLSiteJournalDataImport::RequestedUpdate);
    QCOMPARE(shownBoxes(), QStringList{"i Die Daten wurden aktualisiert."});
    const QString stored = "111|101|Wand|1";
    const QString photoRows = "SELECT d.site_journal_id, p.site_journal_id, p.caption, (SELECT COUNT(*) FROM image) "
                              "FROM photo_info p JOIN defect d ON d.id = p.defect_id";
    QCOMPARE(RVLTest::queryRows(photoRows), QStringList{stored});

    // A full update afterwards pairs both by their ids: nothing to ask,
    // nothing to take in again.
    QCOMPARE(m_project->saveProject(QString()), 0);
    modifiedProject = false;
    answerer()->clearShown();
    update(false, RVLSiteJournalDataImport::AutomaticUpdate);
    QVERIFY2(answerer()->shown().isEmpty(), qPrintable(shownBoxes().join('\n')));
    QCOMPARE(RVLTest::queryRows(photoRows), QStringList{stored});
}

void TestUpdateImport::malformedIdsRefused_data()
{
    QTest::addColumn<JournalChange>("change");
    // Statements run on the file once written without its constraints.
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("problem");
    // A report id that is no number: read as 0, the report's defects would
    // look gone from the journal and be offered for deletion.
    QTest::newRow("report id no number")
        << JournalChange([](RVLTest::JournalDescription& journal) { journal.reports[0].id = "B-001"; })
        << QStringList() << "in der Tabelle „entry“ hat die Spalte „id“ in Zeile 1";
    // Two pictures under one id: one new photo would be stored with the
    // other's picture, and the other counted as unreadable.
    QTest::newRow("pictures under one id") << JournalChange([](RVLTest::JournalDescription& journal) {
        RVLTest::JournalReport added = report(4, "AB", 27);
        RVLTest::JournalDefect crack = defect(41, 1, "Putz rissig");
        crack.photos = {photo(401, "links"), photo(402, "rechts")};
        added.defects = {crack};
        journal.reports.append(added);
    }) << QStringList{"UPDATE image SET id = 401 WHERE id = 402"}
                                           << "in der Tabelle „image“ haben die Zeilen";
}

void TestUpdateImport::damagedThumbnails_data()
{
    QTest::addColumn<QByteArray>("thumbnail");
    const QByteArray whole = RVLTest::journalPicture(77, QSize(16, 12));
    QTest::newRow("text") << QByteArray("Vorschau folgt\n");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("half a JPEG") << whole.left(whole.size() / 2);
}

void TestUpdateImport::damagedThumbnails()
{
    QFETCH(QByteArray, thumbnail);

    RVLTest::JournalDescription journal = firstVersion();
    importFirstVersion(journal);
    // New in the journal, with sound pictures and damaged thumbnails: a
    // photo of a defect the project has, and a report with a photo.
    RVLTest::JournalPhoto second = photo(102, "Riss oben");
    RVLTest::JournalReport added = report(4, "AB", 27);
    RVLTest::JournalDefect plaster = defect(41, 1, "Putz rissig");
    plaster.photos = {photo(401, "Putz")};
    added.defects = {plaster};
    journal.reports.append(added);
    journal.defect(11)->photos.append(second);
    for (int id : {102, 401}) {
        RVLTest::JournalPhoto* p = journal.photo(id);
        p->thumbnail = thumbnail;
        p->thumbnailWidth = 16;
        p->thumbnailHeight = 12;
    }
    writeJournal(m_journal, journal);

    answerer()->answer("Später speichern");
    update(false, RVLSiteJournalDataImport::RequestedUpdate);
    QCOMPARE(shownBoxes(), QStringList{"i Die Daten wurden aktualisiert."});
    QCOMPARE(answerer()->shown().last().text, QString("Die Daten wurden aktualisiert."));
    // Each photo with its picture as the journal holds it, and a thumbnail
    // made from it.
    const QStringList stored = RVLTest::queryRows(
        "SELECT p.site_journal_id, length(i.image), i.thumbnail_ct, i.thumbnail_width, i.thumbnail_height, "
        "hex(i.thumbnail) FROM photo_info p JOIN image i ON i.id = p.image_id WHERE p.site_journal_id IN (102, 401) "
        "ORDER BY p.site_journal_id");
    QCOMPARE(stored.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QStringList row = stored.at(i).split('|');
        const int id = i == 0 ? 102 : 401;
        QCOMPARE(row.mid(0, 5), (QStringList{QString::number(id),
                                            QString::number(RVLTest::journalPicture(id, QSize(64, 48)).size()),
                                            "image/jpeg", "240", "180"}));
        const QImage made = QImage::fromData(QByteArray::fromHex(row.at(5).toLatin1()), "JPEG");
        QCOMPARE(made.size(), QSize(240, 180));
        QVERIFY(qGray(made.pixel(20, 20)) > 240);
        QVERIFY(qGray(made.pixel(220, 160)) < 230);
    }
    QCOMPARE(RVLTest::queryRows("SELECT image_cnt FROM defect WHERE site_journal_id IN (11, 41) ORDER BY id"),
             (QStringList{"2", "1"}));

    // The next update finds the photos as the journal has them.
    QCOMPARE(m_project->saveProject(QString()), 0);
    modifiedProject = false;
    answerer()->clearShown();
    const QStringList before = RVLTest::databaseDump(RVLProject::database());
    update(false, RVLSiteJournalDataImport::AutomaticUpdate);
    QVERIFY2(answerer()->shown().isEmpty(), qPrintable(shownBoxes().join('\n')));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
}

void TestUpdateImport::malformedIdsRefused()
{
    QFETCH(JournalChange, change);
    QFETCH(QStringList, statements);
    QFETCH(QString, problem);

    importFirstVersion(firstVersion());
    QVERIFY(m_project->saveProject(QString()) == 0);
    const QStringList before = RVLTest::databaseDump(RVLProject::database());

    RVLTest::JournalDescription journal = firstVersion();
    change(journal);
    writeJournal(m_journal, journal);
    QString error;
    QVERIFY2(RVLTest::changeJournalLoosely(m_journal, statements, &error), qPrintable(error));
    answerer()->answer(QMessageBox::Ok);
    update(false, RVLSiteJournalDataImport::RequestedUpdate);
    QCOMPARE(shownBoxes(), QStringList{"! Die Duduvidorar-Datei"});
    QVERIFY2(answerer()->shown().first().text.contains(problem), qPrintable(answerer()->shown().first().text));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
    QVERIFY(!modifiedProject);
}

// --- files that continue the journal -------------------------------------------------------

void TestUpdateImport::successorChain()
{
    // Bau -> Folge -> Dritte -> Bau: each file is updated once.
    RVLTest::JournalDescription first = firstVersion();
    first.companies.append(company(4, "Glaser", "Glas OHG"));
    importFirstVersion(first);
    const QString second = m_folder + "/Folge.jr2";
    const QString third = m_folder + "/Dritte.jr2";

    // Glas OHG goes in the first file, Holz & Co in the second: the answer
    // for all further companies given in the first decides in the second.
    QVERIFY(first.removeCompany(4));
    first.exportedTo = second;
    first.entryCounter = 3;
    writeJournal(m_journal, first);
    RVLTest::JournalDescription next = firstVersion();
    QVERIFY(next.removeCompany(3));
    next.exportedFrom = m_journal;
    next.exportedTo = third;
    next.entryCounter = 3;
    writeJournal(second, next);
    RVLTest::JournalDescription last = next;
    last.exportedFrom = second;
    last.exportedTo = m_journal;
    writeJournal(third, last);

    answerer()->answer([](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box && box->checkBox());
        box->checkBox()->setChecked(true);
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::AcceptRole)
                button->click();
        }
    });
    answerer()->answer("Später speichern");
    answerer()->answer("OK"); // on to Folge
    answerer()->answer("Später speichern");
    answerer()->answer("OK"); // on to Dritte
    answerer()->answer(QMessageBox::Ok);
    update(false, RVLSiteJournalDataImport::RequestedUpdate);

    QCOMPARE(shownBoxes(), (QStringList{"? Die Firma", "i Die Daten wurden aktualisiert.",
                                        "i Für das mit dem Ravelund Projekt verknüpfte Duduvidorar wurde seit dem "
                                        "letzten Import eine Folgedatei angelegt.",
                                        "i Die Daten wurden aktualisiert.",
                                        "i Für das mit dem Ravelund Projekt verknüpfte Duduvidorar wurde seit dem "
                                        "letzten Import eine Folgedatei angelegt.",
                                        "i Die Daten wurden aktualisiert."}));
    QCOMPARE(tableText("company", "site_journal_id, company"), QString("1|Farbe GmbH\n2|Strom KG"));
    QCOMPARE(m_project->metaValue("siteJournalDatabasePath"), QFileInfo(third).absoluteFilePath());
    QCOMPARE(m_project->metaValue("siteJournalMinReportId"), QString("4"));
    // Each successor was reached through a save; the last run's changes wait.
    QVERIFY(!modifiedProject);
}

// --- stops ---------------------------------------------------------------------------------

void TestUpdateImport::stops_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("box");
    QTest::newRow("not a journal any more") << "garbage" << "! Die Duduvidorar-Datei";
    QTest::newRow("empty journal") << "empty" << "! Die Datei ";
    QTest::newRow("another project's journal") << "other" << "! Die Datei ";
    QTest::newRow("held by a writer") << "locked" << "! Die Duduvidorar-Datei";
}

void TestUpdateImport::stops()
{
    QFETCH(QString, how);
    QFETCH(QString, box);

    importFirstVersion(firstVersion());
    const QStringList before = RVLTest::databaseDump(RVLProject::database());
    const QByteArray file = RVLTest::fileDigest(m_project->getFilepath());
    window->table->sortByColumn(m_project->modelDefect()->fieldIndex("description"), Qt::DescendingOrder);
    window->table->setCurrentIndex(m_project->modelDefect()->index(2, 1));
    const int current = m_project->modelDefect()->data(2, "id", Qt::EditRole).toInt();

    const QString holder = "HOLDER";
    if (how == "garbage") {
        QFile out(m_journal);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(QByteArray(4096, 'x'));
    } else if (how == "empty") {
        writeJournal(m_journal, RVLTest::JournalDescription());
    } else if (how == "other") {
        RVLTest::JournalDescription other;
        other.companies = {company(1, "Maler", "Farbe GmbH"), company(7, "Dach", "Ziegel AG")};
        RVLTest::JournalReport foreign = report(1, "XY", 2);
        foreign.defects = {defect(11, 7, "Ziegel lose")};
        other.reports = {foreign};
        writeJournal(m_journal, other);
    } else {
        QSqlDatabase db = RVLTest::openDatabase(m_journal, holder);
        QSqlQuery query(db);
        QVERIFY2(query.exec("BEGIN EXCLUSIVE TRANSACTION"), qPrintable(query.lastError().text()));
    }

    answerer()->answer(QMessageBox::Ok);
    update(false, RVLSiteJournalDataImport::RequestedUpdate);
    if (how == "locked") {
        {
            QSqlQuery rollback(QSqlDatabase::database(holder));
            rollback.exec("ROLLBACK");
        }
        RVLTest::removeDatabase(holder);
    }

    const QStringList shown = shownBoxes();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith(box), qPrintable(shown.first()));
    if (how == "empty" || how == "other")
        QCOMPARE(answerer()->shown().first().text,
                 QString("Die Datei %1 enthält keinen der Berichte, die aus ihr importiert wurden. Wurde eine andere "
                         "Datei gewählt? Es wurde nichts geändert.")
                     .arg(QDir::toNativeSeparators(m_journal)));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
    QCOMPARE(RVLTest::fileDigest(m_project->getFilepath()), file);
    QVERIFY(!modifiedProject);
    QCOMPARE(window->table->model(), m_project->modelDefect());
    QCOMPARE(window->table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(m_project->modelDefect()->data(window->table->currentIndex().row(), "id", Qt::EditRole).toInt(),
             current);
}

void TestUpdateImport::oneSourcePerProject_data()
{
    QTest::addColumn<bool>("fromApp");
    QTest::newRow("app file into a journal's project") << true;
    QTest::newRow("journal into an app file's project") << false;
}

void TestUpdateImport::oneSourcePerProject()
{
    QFETCH(bool, fromApp);
    QVERIFY(m_project->storeMetaValue(fromApp ? "siteJournalDatabasePath" : "appImportlDatabasePath", m_journal));
    QCOMPARE(m_project->saveProject(QString()), 0);
    modifiedProject = false;
    const QStringList before = RVLTest::databaseDump(RVLProject::database());

    answerer()->answer(QMessageBox::Ok);
    {
        RVLSiteJournalDataImport engine(m_project);
        engine.updateImport(false, RVLSiteJournalDataImport::RequestedUpdate, fromApp);
    }
    QCOMPARE(answerer()->shown().size(), 1);
    QCOMPARE(answerer()->shown().first().title, QString(Title));
    QCOMPARE(answerer()->shown().first().icon, QMessageBox::Warning);
    QVERIFY(answerer()->shown().first().text.contains(QDir::toNativeSeparators(m_journal)));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
}

// --- all or nothing ------------------------------------------------------------------------

void TestUpdateImport::failure_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QStringList>("answers"); // before the failure
    const QStringList company{"Firma im Ravelund löschen"};
    // The company model is written after its last pass.
    QTest::newRow("new company") << "BEFORE INSERT ON company" << company;
    QTest::newRow("changed company") << "BEFORE UPDATE ON company" << company;
    QTest::newRow("defect of a new report") << "BEFORE INSERT ON defect" << company;
    QTest::newRow("changed defect") << "BEFORE UPDATE OF description ON defect" << company;
    QTest::newRow("changed picture") << "BEFORE INSERT ON image"
                                     << QStringList{"Firma im Ravelund löschen", "Mangel im Ravelund löschen"};
}

void TestUpdateImport::failure()
{
    QFETCH(QString, trigger);
    QFETCH(QStringList, answers);

    importFirstVersion(firstVersion());
    RVLTest::JournalDescription journal = secondVersion();
    journal.company(2)->company = "Strom und Licht KG";
    journal.companies.append(company(4, "Glaser", "Glas OHG"));
    writeJournal(m_journal, journal);
    QSqlQuery create(RVLProject::database());
    QVERIFY2(create.exec("CREATE TRIGGER stop " + trigger + " BEGIN SELECT RAISE(ABORT, 'Testabbruch'); END"),
             qPrintable(create.lastError().text()));
    QCOMPARE(m_project->saveProject(QString()), 0);
    modifiedProject = false;
    window->table->setModel(m_project->modelDefect());
    const QStringList before = RVLTest::databaseDump(RVLProject::database());
    const QByteArray file = RVLTest::fileDigest(m_project->getFilepath());
    window->table->setCurrentIndex(m_project->modelDefect()->index(1, 1));
    const int current = m_project->modelDefect()->data(1, "id", Qt::EditRole).toInt();

    for (const QString& answer : qAsConst(answers))
        answerer()->answer(answer);
    answerer()->answer(QMessageBox::Ok);
    RVLSiteJournalDataImport engine(m_project);
    engine.updateImport(false, RVLSiteJournalDataImport::RequestedUpdate, false);

    const QList<RVLShownBox> shown = answerer()->shown();
    QCOMPARE(shown.size(), answers.size() + 1);
    QCOMPARE(shown.last().title, QString(Title));
    QCOMPARE(shown.last().icon, QMessageBox::Critical);
    QVERIFY2(shown.last().text.startsWith(Failed), qPrintable(shown.last().text));
    // The database's text on a line of its own, not run into the driver's.
    QVERIFY2(shown.last().text.split('\n').contains("Testabbruch"), qPrintable(shown.last().text));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
    QCOMPARE(RVLTest::fileDigest(m_project->getFilepath()), file);
    QCOMPARE(m_project->modelCompany()->rowCount(), 3);
    QCOMPARE(m_project->modelDefect()->rowCount(), 6);
    QCOMPARE(m_project->modelDefect()->filter(), QString());
    QVERIFY(!modifiedProject);
    QCOMPARE(window->table->model(), m_project->modelDefect());
    QCOMPARE(m_project->modelDefect()->data(window->table->currentIndex().row(), "id", Qt::EditRole).toInt(),
             current);

    // The same engine runs again once the cause is gone: the failure was
    // that run's alone. The rollback kept the questions due, so they come
    // again.
    QVERIFY(QSqlQuery(RVLProject::database()).exec("DROP TRIGGER stop"));
    answerer()->clearShown();
    answerer()->answer("Firma im Ravelund löschen");
    answerer()->answer("Mangel im Ravelund löschen");
    answerer()->answer("Später speichern");
    engine.updateImport(false, RVLSiteJournalDataImport::RequestedUpdate, false);
    QCOMPARE(shownBoxes(), (QStringList{"? Die Firma", "? Der Mangel 0002 wurde im Duduvidorar gelöscht.",
                                        "i Die Daten wurden aktualisiert."}));
    QCOMPARE(tableText("company", "company"), QString("Farbe GmbH\nStrom und Licht KG\nGlas OHG"));
}

void TestUpdateImport::transactionRefused_data()
{
    RVLTest::addTransactionRefusals();
}

// The database's text stands on a line of its own below the step that
// failed, and the driver's on the next: run into one another they would
// read as one sentence.
void TestUpdateImport::transactionRefused()
{
    QFETCH(QString, how);
    QFETCH(QString, step);
    QFETCH(QString, problem);

    RVLTest::JournalDescription journal = firstVersion();
    importFirstVersion(journal);
    addPlasterReport(&journal);
    writeJournal(m_journal, journal);
    const QStringList before = RVLTest::databaseDump(RVLProject::database());

    QVERIFY(RVLTest::obstructTransactions(how));
    answerer()->answer(QMessageBox::Ok);
    update(false, RVLSiteJournalDataImport::RequestedUpdate);
    RVLTest::freeTransactions();

    const RVLShownBox box = answerer()->shown().last();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(box.text.startsWith(Failed), qPrintable(box.text));
    QVERIFY2(RVLTest::problemOnItsOwnLine(box.text, step, problem), qPrintable(box.text));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
}

// A new photo of a defect imported before takes its id with a write of the
// id counter. A full disk refusing that write undoes the whole run so far
// with it: the run stops there, nothing of it reaches the file, and the
// user is told once, with the database's reason. With room on the disk the
// same run stores whole.
void TestUpdateImport::photoCounterRefusedUndoingAll()
{
    RVLTest::JournalDescription journal = firstVersion();
    importFirstVersion(journal);
    journal.companies.append(company(4, "Dach", "Ziegel AG"));
    RVLTest::JournalReport added = report(4, "AB", 27);
    added.defects = {defect(41, 4, "Putz rissig"), defect(42, 1, "Sockel nass")};
    journal.reports.append(added);
    journal.defect(11)->photos.append(photo(102, "Riss, näher"));
    journal.report(1)->defects.append(defect(13, 2, "Fliese gesprungen"));
    writeJournal(m_journal, journal);

    QSqlQuery query(RVLProject::database());
    QVERIFY(query.exec(QString("CREATE TEMP TRIGGER refuse_photo_counter BEFORE UPDATE ON id_generator "
                               "WHEN NEW.id_table = 'photo_info' BEGIN SELECT RAISE(ROLLBACK, '%1'); END")
                           .arg(RVLTest::RefusedText)));
    const QStringList before = RVLTest::databaseDump(RVLProject::database());
    answerer()->answer(QMessageBox::Ok);
    update(false, RVLSiteJournalDataImport::RequestedUpdate);

    QCOMPARE(shownBoxes(), QStringList{"x " + QString(Failed).section('\n', 0, 0)});
    // The run stops at the photo whose id was refused.
    QVERIFY2(RVLTest::problemOnItsOwnLine(answerer()->shown().last().text, "Ein Foto konnte nicht angelegt werden.",
                                          RVLTest::RefusedText),
             qPrintable(answerer()->shown().last().text));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
    // No transaction is left open: the next one begins.
    QCOMPARE(m_project->transactionDepth(), 0);
    QVERIFY2(query.exec("BEGIN TRANSACTION"), qPrintable(query.lastError().text()));
    QVERIFY(query.exec("ROLLBACK TRANSACTION"));
    // The lists show what the file holds.
    for (const char* table : {"defect", "photo_info", "company", "imported_report"}) {
        RVLSqlTableModel* model = RVLTest::modelOf(*m_project, table);
        if (!model)
            model = m_project->modelImportedReport();
        QVERIFY(model);
        model->fetch_all();
        QVERIFY2(!model->isDirty(), table);
        QCOMPARE(model->rowCount(), RVLTest::queryRows(QString("SELECT id FROM %1").arg(table)).size());
    }
    QVERIFY(!modifiedProject);

    QVERIFY(query.exec("DROP TRIGGER temp.refuse_photo_counter"));
    answerer()->clearShown();
    answerer()->answer("Später speichern");
    update(false, RVLSiteJournalDataImport::RequestedUpdate);
    QCOMPARE(shownBoxes(), QStringList{"i Die Daten wurden aktualisiert."});
    QCOMPARE(tableText("defect", "site_journal_id, description"),
             QString("11|Riss in der Wand\n12|Steckdose fehlt\n21|Tür klemmt\n22|Farbe blättert\n"
                     "31|Fensterbank lose\n32|Sockel beschädigt\n41|Putz rissig\n42|Sockel nass\n"
                     "13|Fliese gesprungen"));
    QCOMPARE(RVLTest::queryRows("SELECT p.site_journal_id, d.site_journal_id, d.image_cnt FROM photo_info p "
                                "JOIN defect d ON d.id = p.defect_id ORDER BY p.id")
                 .join(' '),
             QString("101|11|2 201|21|1 301|31|1 102|11|2"));
    QCOMPARE(tableText("company", "site_journal_id, company"), QString("1|Farbe GmbH\n2|Strom KG\n3|Holz & Co\n"
                                                                       "4|Ziegel AG"));
    QCOMPARE(RVLTest::queryRows("SELECT COUNT(*) FROM image WHERE id IN (SELECT image_id FROM photo_info)"),
             QStringList{"4"});
}

void TestUpdateImport::pictureDeletionRefusedUndoingAll_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("step");
    QTest::newRow("picture of a photo replaced") << "thumbnail" << "Die Fotos konnten nicht gespeichert werden.";
    QTest::newRow("photo removed") << "removed" << "Die Fotos konnten nicht entfernt werden.";
}

// A picture the run no longer needs goes after its photo entry; a full disk
// refusing that deletion undoes the run so far, which stops there and is
// told once.
void TestUpdateImport::pictureDeletionRefusedUndoingAll()
{
    QFETCH(QString, change);
    QFETCH(QString, step);
    RVLTest::JournalDescription journal = firstVersion();
    importFirstVersion(journal);
    addPlasterReport(&journal);
    if (change == "thumbnail") {
        journal.changeThumbnail(201);
    } else {
        journal.defect(21)->photos.clear();
        answerer()->answer("Foto im Ravelund entfernen");
    }
    writeJournal(m_journal, journal);
    QVERIFY(RVLTest::refuseWritesUndoingAll("image", "DELETE"));
    const QStringList before = RVLTest::databaseDump(RVLProject::database());

    answerer()->answer(QMessageBox::Ok);
    update(false, RVLSiteJournalDataImport::RequestedUpdate);
    const RVLShownBox box = answerer()->shown().last();
    QVERIFY2(box.text.startsWith(Failed), qPrintable(box.text));
    QVERIFY2(RVLTest::problemOnItsOwnLine(box.text, step, RVLTest::RefusedText), qPrintable(box.text));
    QCOMPARE(shownBoxes().filter(QRegularExpression("^x ")).size(), 1);
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
    QCOMPARE(m_project->transactionDepth(), 0);
    QVERIFY(!modifiedProject);
}

// The link to a successor file and the first report to take from it are
// stored together: a full disk refusing the second leaves the first link
// as it was, told once, and the successor is not followed.
void TestUpdateImport::successorLinkRefused()
{
    RVLTest::JournalDescription first = firstVersion();
    importFirstVersion(first);
    const QString second = m_folder + "/Folge.jr2";
    first.exportedTo = second;
    first.entryCounter = 3;
    writeJournal(m_journal, first);
    RVLTest::JournalDescription next = firstVersion();
    next.exportedFrom = m_journal;
    writeJournal(second, next);
    const QString minReportId = m_project->metaValue("siteJournalMinReportId");
    QSqlQuery query(RVLProject::database());
    for (const char* what : {"INSERT", "UPDATE"})
        QVERIFY(query.exec(QString("CREATE TEMP TRIGGER refuse_min_%1 BEFORE %1 ON meta WHEN NEW.key = "
                                   "'siteJournalMinReportId' BEGIN SELECT RAISE(ROLLBACK, '%2'); END")
                               .arg(what, RVLTest::RefusedText)));
    const QStringList before = RVLTest::databaseDump(RVLProject::database());

    answerer()->answer(QMessageBox::Ok); // the summary
    answerer()->answer("OK");            // on to Folge
    answerer()->answer(QMessageBox::Ok); // the refusal
    update(false, RVLSiteJournalDataImport::RequestedUpdate);
    for (const char* what : {"INSERT", "UPDATE"})
        QVERIFY(query.exec(QString("DROP TRIGGER temp.refuse_min_%1").arg(what)));

    const QStringList boxes = shownBoxes();
    QCOMPARE(boxes.filter(QRegularExpression("^x ")).size(), 1);
    QVERIFY2(answerer()->shown().last().text.contains(RVLTest::RefusedText), qPrintable(boxes.join('\n')));
    QCOMPARE(RVLTest::databaseDump(RVLProject::database()), before);
    QCOMPARE(m_project->metaValue("siteJournalDatabasePath"), QFileInfo(m_journal).absoluteFilePath());
    QCOMPARE(m_project->metaValue("siteJournalMinReportId"), minReportId);
    QVERIFY(!m_project->modelMeta()->isDirty());
}

// --- the defect table ----------------------------------------------------------------------

void TestUpdateImport::defectTable()
{
    RVLTest::JournalDescription journal = firstVersion();
    importFirstVersion(journal);
    QVERIFY(journal.removeCompany(3));
    writeJournal(m_journal, journal);

    RVLTableView* table = window->table;
    RVLSqlTableModel* defects = m_project->modelDefect();
    const int frist = defects->fieldIndex("correction_date");
    table->setColumnHidden(defects->fieldIndex("id"), true);
    table->sortByColumn(frist, Qt::DescendingOrder);
    table->setCurrentIndex(defects->index(3, 1));
    const int current = defects->data(3, "id", Qt::EditRole).toInt();
    QItemSelectionModel* selection = table->selectionModel();
    const int models = m_project->findChildren<RVLSqlTableModel*>().size();
    // Selection models of models gone before are deleted later; not ours.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int selectionModels = table->findChildren<QItemSelectionModel*>(QString(), Qt::FindDirectChildrenOnly).size();
    QStringList order;
    for (int row = 0; row < defects->rowCount(); ++row)
        order.append(defects->data(row, "number", Qt::EditRole).toString());

    // While the question is up the table shows the snapshot, as it was.
    bool looked = false;
    answerer()->answer([&](QWidget* box) {
        looked = true;
        auto* shown = qobject_cast<RVLSqlTableModel*>(table->model());
        QVERIFY(shown && shown != defects);
        QStringList seen;
        for (int row = 0; row < shown->rowCount(); ++row)
            seen.append(shown->data(row, "number", Qt::EditRole).toString());
        QCOMPARE(seen, order);
        QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), frist);
        QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        QVERIFY(table->isColumnHidden(shown->fieldIndex("id")));
        QCOMPARE(shown->data(table->currentIndex().row(), "id", Qt::EditRole).toInt(), current);
        for (QAbstractButton* button : qobject_cast<QMessageBox*>(box)->buttons()) {
            if (qobject_cast<QMessageBox*>(box)->buttonRole(button) == QMessageBox::AcceptRole)
                button->click();
        }
    });
    answerer()->answer("Später speichern");
    update(false, RVLSiteJournalDataImport::RequestedUpdate);
    QVERIFY(looked);

    QCOMPARE(table->model(), defects);
    QCOMPARE(table->selectionModel(), selection);
    QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), frist);
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QVERIFY(table->isColumnHidden(defects->fieldIndex("id")));
    QCOMPARE(defects->data(table->currentIndex().row(), "id", Qt::EditRole).toInt(), current);
    QVERIFY(selection->isSelected(table->currentIndex()));
    QCOMPARE(window->attached, 1);
    // The snapshot and its selection model are gone.
    QCOMPARE(m_project->findChildren<RVLSqlTableModel*>().size(), models);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(table->findChildren<QItemSelectionModel*>(QString(), Qt::FindDirectChildrenOnly).size(), selectionModels);
}

RVL_TEST_MAIN(TestUpdateImport)
#include "tst_updateimport.moc"
