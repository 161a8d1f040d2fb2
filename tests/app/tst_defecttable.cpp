#include "RVLTestSupport.h"

#include "RVLJournalFixture.h"
#include "RVLProjectFixture.h"
#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "import/RVLSiteJournalDataImport.h"
#include "project/RVLCompleterDefaults.h"
#include "project/RVLFileOps.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLTableView.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QLineEdit>
#include <QGraphicsView>
#include <QHeaderView>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>

#include <algorithm>
#include <memory>

// The defect table of the main window: formats, widths, add, copy, delete
// and the selection kept across sorting and saving.
class TestDefectTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void planViewWidth_data();
    void planViewWidth();
    void storedFormat_data();
    void storedFormat();
    void widthsStoredPerFormat();
    void defaultWidthsCutNothing_data();
    void defaultWidthsCutNothing();
    void reopenedShortTableCutsNothing_data();
    void reopenedShortTableCutsNothing();
    void companySampleIsTheWidestBeginning();
    void columnsGiveWayBeforeScrolling_data();
    void columnsGiveWayBeforeScrolling();
    void draggedWidthComesBack_data();
    void draggedWidthComesBack();
    void shortListAfterLongAtItsLeftEnd();
    void shortListKeepsKeysGoing_data();
    void shortListKeepsKeysGoing();
    void addDefect_data();
    void addDefect();
    void copyDefect();
    void deleteLastDefect();
    void sortingKeepsSelection();
    void rebuildKeepsPlace_data();
    void rebuildKeepsPlace();
    void selectionById();
    void updateRunsGiveTheTableBack();
    void refusedNewDefect_data();
    void refusedNewDefect();
    void screenshot();

private:
    // window: one of the test's own kind, else a plain main window.
    void makeWindow(int width = 1024, RVLMainWindow* window = nullptr, int height = 700);
    int addDefect(const QString& room);
    int addCompany(const QString& type, const QString& name);
    // As start-up shows the program: the window's new project comes before
    // the window shows.
    void startAsTheProgram(const QSize& size);
    // A project with so many defects of companies with long names, saved
    // at path and put in the recent list.
    void saveProjectOfLongCompanies(const QString& path, int count = 30);
    void openFromRecentList(const QString& path);
    // Drags the right border of the column on the header by dx pixels, as
    // the mouse does.
    void dragBorder(int column, int dx);
    int idOfRow(int row) const { return defects()->data(row, "id", Qt::EditRole).toInt(); }
    int currentId() const { return idOfRow(table()->currentIndex().row()); }
    RVLSqlTableModel* defects() const { return m_window->project()->modelDefect(); }
    RVLTableView* table() const { return m_window->findChild<RVLTableView*>("tvDefects"); }
    QWidget* plan() const { return m_window->findChild<QWidget*>("gvPlan"); }
    QStringList visibleColumns() const;
    // Add and copy open the defect editor on the new row; closed unchanged.
    static void closeDefectEditor()
    {
        RVLModalAnswerer::instance()->answer([](QWidget* editor) { qobject_cast<QDialog*>(editor)->reject(); });
    }

    std::unique_ptr<RVLMainWindow> m_window;
};

namespace {

// The font an X11 desktop gives a program, not the offscreen platform's 12
// points, while it lives.
struct DesktopFont {
    DesktopFont()
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QApplication::setFont(QFont("Sans Serif", 9));
    }
    ~DesktopFont() { QApplication::setFont(saved); }
    const QFont saved = QApplication::font();
};

} // namespace

void TestDefectTable::init()
{
    showToolTips = true;
}

void TestDefectTable::makeWindow(int width, RVLMainWindow* window, int height)
{
    m_window.reset(window ? window : new RVLMainWindow);
    mainWindow = m_window.get();
    m_window->resize(width, height);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->init();
    QCoreApplication::processEvents();
}

void TestDefectTable::cleanup()
{
    RVLModalAnswerer::instance()->clearAnswers();
    if (m_window) {
        modifiedProject = false;
        m_window->project()->closeProject();
    }
    m_window.reset();
    mainWindow = nullptr;
    modifiedProject = false;
    QSettings().clear();
}

int TestDefectTable::addDefect(const QString& room)
{
    const int row = m_window->project()->appendDefect();
    const int id = idOfRow(row);
    defects()->setData(row, "roomname", room);
    defects()->setData(row, "description", "Riss " + room);
    defects()->submitAll(true);
    return id;
}

int TestDefectTable::addCompany(const QString& type, const QString& name)
{
    RVLSqlTableModel* companies = m_window->project()->modelCompany();
    const int row = m_window->project()->appendCompany(type);
    companies->setData(row, "company", name);
    const int id = companies->data(row, "id", Qt::EditRole).toInt();
    return companies->submitAll(true) ? id : -1;
}

void TestDefectTable::startAsTheProgram(const QSize& size)
{
    m_window.reset(new RVLMainWindow);
    mainWindow = m_window.get();
    m_window->init();
    m_window->resize(size);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCoreApplication::processEvents();
}

void TestDefectTable::saveProjectOfLongCompanies(const QString& path, int count)
{
    QList<int> companies;
    for (int i = 1; i <= 6; ++i)
        companies << addCompany("Rohbau", QString("Generalunternehmer Hoch- und Tiefbau Nummer %1 GmbH & Co. KG").arg(i));
    for (int i = 0; i < count; ++i) {
        const int row = defects()->rowById(addDefect(QString("Raum %1").arg(i)));
        defects()->setData(row, "company_id", companies.at(i % companies.size()));
        defects()->setData(row, "priority", "Normal");
        defects()->setData(row, "correction_date", QDate(2028, 12, 28));
        defects()->setData(row, "status_id", 1 + i % 4);
    }
    QVERIFY(defects()->submitAll(true));
    QCOMPARE(m_window->project()->saveProject(path), 0);
    m_window->addRecentFile(path);
    modifiedProject = false;
}

void TestDefectTable::openFromRecentList(const QString& path)
{
    const QList<QAction*> entries = m_window->findChild<QMenu*>("menuFileRecent")->actions();
    for (QAction* entry : entries) {
        if (entry->data().toString() == QFileInfo(path).absoluteFilePath()) {
            entry->trigger();
            QCoreApplication::processEvents();
            QCOMPARE(m_window->project()->getFilepath(), QFileInfo(path).absoluteFilePath());
            return;
        }
    }
    QFAIL("the project is not in the recent list");
}

void TestDefectTable::dragBorder(int column, int dx)
{
    RVLTest::dragHeaderBorder(table()->horizontalHeader(), column, dx);
}

QStringList TestDefectTable::visibleColumns() const
{
    QStringList columns;
    for (int c = 0; c < defects()->columnCount(); ++c)
        if (!table()->isColumnHidden(c))
            columns << defects()->record().fieldName(c);
    return columns;
}

void TestDefectTable::planViewWidth_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("width");
    QTest::newRow("short") << 1 << 500;
    QTest::newRow("long") << 2 << 150;
}

void TestDefectTable::planViewWidth()
{
    QFETCH(int, format);
    QFETCH(int, width);
    QSettings().setValue("TableView/Defect/DefectTableFormat", format);
    makeWindow(1024);
    QCOMPARE(m_window->width(), 1024);
    QTRY_COMPARE(plan()->width(), width);
}

void TestDefectTable::storedFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("scaled");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("3") << 3 << false;
}

void TestDefectTable::storedFormat()
{
    QFETCH(int, format);
    QFETCH(bool, scaled);
    QSettings settings;
    settings.setValue("TableView/Defect/DefectTableFormat", format);
    // Stored short widths: id hidden (0), then one width per column.
    makeWindow(1024);
    const QStringList shortColumns = {"number",   "description",     "company_id", "roomname",
                                      "priority", "correction_date", "status_id"};
    QCOMPARE(visibleColumns(), shortColumns);
    QCOMPARE(plan()->width(), 500);

    QStringList widths;
    for (int c = 0; c < defects()->columnCount(); ++c)
        widths << (table()->isColumnHidden(c) ? "0" : "60");
    settings.setValue("TableView/Defect/ShortColumnWidths", widths);
    settings.setValue("TableView/Defect/ShortColumnWidthsRoom", 7 * 60);
    addDefect("Büro");
    m_window->resizeDefectColumnWidths();
    const int number = defects()->fieldIndex("number");
    if (scaled)
        QVERIFY(table()->columnWidth(number) > 60);

    QTest::mouseClick(m_window->findChild<QPushButton*>("pbDefectTableDisplayFormat"), Qt::LeftButton);
    QCOMPARE(m_window->defectTableFormat(), 2);
    QCOMPARE(visibleColumns().size(), 16);
    QCOMPARE(settings.value("TableView/Defect/DefectTableFormat").toInt(), 2);
    QCOMPARE(m_window->findChild<QPushButton*>("pbDefectTableDisplayFormat")->text(), QString("Spalten ausblenden"));
}

void TestDefectTable::widthsStoredPerFormat()
{
    makeWindow(1024);
    // First start: the default rules of the short format.
    QSettings settings;
    QVERIFY(!settings.contains("TableView/Defect/ShortColumnWidths"));
    QTRY_VERIFY(table()->widths()->firstPaintDone());
    // The rules' pixels, or what the platform's font needs beyond them.
    QTRY_VERIFY(!table()->widths()->rulesWaitForPaint());
    QVERIFY(table()->columnWidth(defects()->fieldIndex("number")) >= 40);
    QVERIFY(table()->columnWidth(defects()->fieldIndex("roomname")) >= 50);

    dragBorder(defects()->fieldIndex("roomname"), 40);
    const int roomWidth = table()->columnWidth(defects()->fieldIndex("roomname"));
    QTest::mouseClick(m_window->findChild<QPushButton*>("pbDefectTableDisplayFormat"), Qt::LeftButton);
    QVERIFY(settings.contains("TableView/Defect/ShortColumnWidths"));
    QTRY_VERIFY(!table()->widths()->rulesWaitForPaint()); // long defaults
    QVERIFY(table()->columnWidth(defects()->fieldIndex("type")) >= 60);
    // The long list's columns are all fixed: a dragged border changes that
    // column alone, the others keep theirs.
    const int descriptionWidth = table()->columnWidth(defects()->fieldIndex("description"));
    dragBorder(defects()->fieldIndex("type"), 17);
    const int typeWidth = table()->columnWidth(defects()->fieldIndex("type"));
    QVERIFY(typeWidth >= 60 + 10);
    QCOMPARE(table()->columnWidth(defects()->fieldIndex("description")), descriptionWidth);

    modifiedProject = false;
    QVERIFY(m_window->close());
    const QStringList longWidths = settings.value("TableView/Defect/LongColumnWidths").toStringList();
    QCOMPARE(longWidths.value(defects() ? 0 : 0).isEmpty(), false);
    m_window.reset();

    makeWindow(1024); // starts in the long format now
    QCOMPARE(m_window->defectTableFormat(), 2);
    QTRY_COMPARE(table()->columnWidth(defects()->fieldIndex("type")), typeWidth);
    const QStringList shortWidths = settings.value("TableView/Defect/ShortColumnWidths").toStringList();
    QCOMPARE(shortWidths.value(defects()->fieldIndex("roomname")), QString::number(roomWidth));
}

void TestDefectTable::defaultWidthsCutNothing_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("company");
    // The defects' status: a user's of that name, else the default one.
    QTest::addColumn<QString>("status");
    const QString imported = QString("Generalunternehmer Hoch- und Tiefbau ").repeated(4).left(128);
    const QString named = QString("Nachbesserung angekündigt, Gutachter bestellt, ").repeated(10);
    QTest::newRow("short") << 1 << "Müller Bau GmbH" << QString();
    QTest::newRow("long") << 2 << "Müller Bau GmbH" << QString();
    // An address file's company of 128 characters cannot show whole; the
    // other columns still do.
    QTest::newRow("short, 128 characters") << 1 << imported << QString();
    QTest::newRow("long, 128 characters") << 2 << imported << QString();
    // Nor can a status the user named at length.
    QTest::newRow("short, a long status name") << 1 << "Müller Bau GmbH" << named;
    QTest::newRow("long, a long status name") << 2 << "Müller Bau GmbH" << named;
}

void TestDefectTable::defaultWidthsCutNothing()
{
    // A first start at the platform's fonts: numbers, dates, short fields,
    // status names (where the long list has room) and every header show in
    // full; the short list shares its free width with the company.
    QFETCH(int, format);
    QFETCH(QString, company);
    QFETCH(QString, status);
    const DesktopFont desktopFont;
    QSettings().setValue("TableView/Defect/DefectTableFormat", format);
    // A full-HD screen: the short list has room for its company and every
    // status name whole.
    makeWindow(1920);
    const int companyId = addCompany("Rohbau", company);
    QVERIFY(companyId > 0);
    int statusId = 3;
    if (!status.isEmpty()) {
        RVLSqlTableModel* statuses = m_window->project()->modelStatus();
        statusId = statuses->data(m_window->project()->appendStatus(status, "#859FAF", 2, 1), "id", Qt::EditRole).toInt();
        QVERIFY(statuses->submitAll(true));
    }
    for (const QString& room : {QString("Flur"), QString("Treppenhaus")}) {
        const int row = defects()->rowById(addDefect(room));
        const QHash<QString, QVariant> values = {
            {"company_id", companyId},        {"user_id", "WM"},          {"roombook_number", "UG-001"},
            {"priority", "Niedrig"},          {"status_id", statusId},    {"image_cnt", 12},
            {"creation_date", QDate(2018, 1, 15)}, {"correction_date", QDate(2018, 3, 5)},
            {"deadline_1", QDate(2018, 4, 28)},    {"deadline_2", QDate(2018, 5, 30)}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            QVERIFY2(defects()->setData(row, it.key(), it.value()), qPrintable(it.key()));
    }
    QVERIFY(defects()->submitAll(true));
    // The defaults as a project with these rows gets them when it opens.
    m_window->setDefectTableDefaultColumnWidths();
    table()->viewport()->update();
    QTRY_VERIFY(!table()->widths()->rulesWaitForPaint());

    QStringList cells = {"number",   "creation_date",   "correction_date", "deadline_1", "deadline_2",
                         "image_cnt", "user_id", "roombook_number", "priority"};
    if (status.isEmpty())
        cells << "status_id";
    // The company shares what the others leave; a status of half the
    // screen leaves it less.
    if (format == 1 && company.size() < 40 && status.isEmpty())
        cells << "company_id";
    QList<int> cellColumns;
    for (const QString& column : cells)
        cellColumns << defects()->fieldIndex(column);
    const QStringList cut = RVLTest::cutTexts(table(), cellColumns);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    // A name typed or imported at length takes no more than half the
    // screen; the table stays a table of all its columns.
    for (int column = 0; column < defects()->columnCount(); ++column) {
        if (!table()->isColumnHidden(column))
            QVERIFY2(table()->columnWidth(column) <= table()->screen()->availableGeometry().width() / 2,
                     qPrintable(QString("%1: %2").arg(defects()->headerData(column, Qt::Horizontal).toString())
                                    .arg(table()->columnWidth(column))));
    }
    QVERIFY(!table()->verticalHeader()->isVisible());
    // The short list fits its table; nothing is pushed out to the right.
    if (format == 1)
        QTRY_VERIFY(!table()->horizontalScrollBar()->isVisible());
    const QString folder = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        m_window->grab().save(QString("%1/main-table-%2-%3.png").arg(folder).arg(format).arg(company.size()));

    // No row numbers after switching the format twice, nor after reopening.
    QTest::mouseClick(m_window->findChild<QPushButton*>("pbDefectTableDisplayFormat"), Qt::LeftButton);
    QTest::mouseClick(m_window->findChild<QPushButton*>("pbDefectTableDisplayFormat"), Qt::LeftButton);
    QTRY_VERIFY(!table()->widths()->rulesWaitForPaint());
    QVERIFY(!table()->verticalHeader()->isVisible());
    const QString path = RVLTest::newTempDir() + "/breiten.rvp";
    QCOMPARE(m_window->project()->saveProject(path), 0);
    modifiedProject = false;
    QVERIFY(m_window->closeProject(false));
    QCOMPARE(m_window->openProject(path, true, true), 0);
    QCOMPARE(defects()->rowCount(), 2);
    QVERIFY(!table()->verticalHeader()->isVisible());
}

void TestDefectTable::reopenedShortTableCutsNothing_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QSize>("size");
    // The window's own size, and a common laptop screen.
    for (const char* locale : {"de_DE", "es_ES"}) {
        QTest::newRow(qPrintable(QString("%1, 1013 x 571").arg(locale))) << locale << QSize(1013, 571);
        QTest::newRow(qPrintable(QString("%1, 1366 x 768").arg(locale))) << locale << QSize(1366, 768);
    }
}

void TestDefectTable::reopenedShortTableCutsNothing()
{
    // A project filled by an import, saved and opened again, shows in the
    // short list its numbers, priorities, deadlines and statuses whole,
    // and every header; the other columns give way to them, and where even
    // that is not enough the table scrolls sideways.
    QFETCH(QString, locale);
    QFETCH(QSize, size);
    const DesktopFont desktopFont;
    RVLTest::ProgramLanguage language;
    QVERIFY(language.use(QLocale(locale)));

    makeWindow(size.width(), nullptr, size.height());
    const QString journalFolder = RVLTest::newTempDir();
    const QString journal = journalFolder + "/Bau.jr2";
    QVERIFY(RVLTest::writeJournal(journal, RVLTest::sampleJournal()));
    // The import's question and its closing box, whatever their language.
    RVLModalAnswerer::instance()->answer([](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->accept(); });
    RVLModalAnswerer::instance()->answer([](QWidget* box) { qobject_cast<QDialog*>(box)->reject(); });
    {
        RVLSiteJournalDataImport dataImport(m_window->project(), m_window.get());
        dataImport.initialImport(false, journal);
    }
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QVERIFY(defects()->rowCount() > 0);
    // Every status, every delivered priority and a wide date among them.
    RVLSqlTableModel* statuses = m_window->project()->modelStatus();
    statuses->fetch_all();
    const QStringList priorities = RVLCompleterDefaults::values(RVLCompleterDefaults::KIND_PRIORITIES);
    const int rows = qMax(defects()->rowCount(), statuses->rowCount());
    for (int i = defects()->rowCount(); i < rows; ++i)
        addDefect(QString("Raum %1").arg(i));
    for (int row = 0; row < rows; ++row) {
        defects()->setData(row, "status_id", statuses->data(row % statuses->rowCount(), "id", Qt::EditRole));
        defects()->setData(row, "priority", priorities.at(row % priorities.size()));
        defects()->setData(row, "correction_date", QDate(2028, 12, 28));
    }
    QVERIFY(defects()->submitAll(true));
    const QString path = journalFolder + "/Haus.rvp";
    QCOMPARE(m_window->project()->saveProject(path), 0);
    modifiedProject = false;
    QVERIFY(m_window->closeProject(false));
    QCOMPARE(m_window->openProject(path, true, true), 0);
    QCOMPARE(m_window->defectTableFormat(), 1);

    QList<int> whole;
    for (const char* column : {"number", "priority", "correction_date", "status_id"})
        whole << defects()->fieldIndex(column);
    const auto cutTexts = [this, &whole](const QString& when) {
        QCoreApplication::processEvents();
        const QStringList texts = RVLTest::cutTexts(table(), whole);
        return texts.isEmpty() ? QString() : when + ":\n" + texts.join('\n');
    };
    const QString pictures = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    const auto picture = [&](const QString& name) {
        if (!pictures.isEmpty())
            m_window->grab().save(QString("%1/reopened-%2-%3-%4.png").arg(pictures, locale).arg(size.width()).arg(name));
    };
    const int tableWidth = table()->width();
    picture("reopened");
    QString cut = cutTexts("reopened");
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
    // Opened again at the same size, the table looks the same.
    const auto widths = [this] {
        QList<int> list;
        for (int column = 0; column < defects()->columnCount(); ++column)
            list << (table()->isColumnHidden(column) ? 0 : table()->columnWidth(column));
        return list;
    };
    const QList<int> reopened = widths();
    modifiedProject = false;
    QVERIFY(m_window->closeProject(false));
    QCOMPARE(m_window->openProject(path, true, true), 0);
    QCoreApplication::processEvents();
    QCOMPARE(widths(), reopened);

    // Wider, on a full-HD screen: the description and company columns take
    // their share of the new room.
    const int description = defects()->fieldIndex("description");
    const int company = defects()->fieldIndex("company_id");
    const int descriptionWidth = table()->columnWidth(description);
    const int companyWidth = table()->columnWidth(company);
    m_window->resize(1920, size.height());
    QTRY_VERIFY(table()->columnWidth(description) > descriptionWidth);
    QVERIFY(table()->columnWidth(company) > companyWidth);
    cut = cutTexts("wider");
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
    m_window->resize(size);
    QTRY_COMPARE(table()->width(), tableWidth);
    cut = cutTexts("back to its size");
    QVERIFY2(cut.isEmpty(), qPrintable(cut));

    QPushButton* format = m_window->findChild<QPushButton*>("pbDefectTableDisplayFormat");
    QTest::mouseClick(format, Qt::LeftButton);
    QTest::mouseClick(format, Qt::LeftButton);
    QCOMPARE(m_window->defectTableFormat(), 1);
    picture("switched");
    cut = cutTexts("format switched twice");
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

void TestDefectTable::companySampleIsTheWidestBeginning()
{
    makeWindow();
    RVLSqlTableModel* companies = m_window->project()->modelCompany();
    const auto shown = [companies](int id) {
        return RVLShared::getCompanyFormat(companies, companies->rowById(id), "  ");
    };
    // Wider by its letters, though shorter.
    addCompany("Maler", QString(12, QChar('i')));
    const int wide = addCompany("Maler", "WMW Bau GmbH");
    QCOMPARE(m_window->defectColumnSample("company_id"), shown(wide));

    // A name longer than any column stands with its beginning.
    const int endless = addCompany("Rohbau", QString(300000, QChar('W')));
    const QString sample = m_window->defectColumnSample("company_id");
    QCOMPARE(sample.size(), RVLTableView::MeasuredSampleLength);
    QVERIFY(shown(endless).startsWith(sample));
}

void TestDefectTable::columnsGiveWayBeforeScrolling_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QSize>("size");
    // Whether the table still scrolls sideways with every giving column
    // down to its header.
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("de_DE, 1013 x 571") << "de_DE" << QSize(1013, 571) << true;
    QTest::newRow("de_DE, 1366 x 768") << "de_DE" << QSize(1366, 768) << false;
    QTest::newRow("en_GB, 1366 x 768") << "en_GB" << QSize(1366, 768) << false;
    QTest::newRow("en_US, 1366 x 768") << "en_US" << QSize(1366, 768) << false;
    QTest::newRow("es_ES, 1013 x 571") << "es_ES" << QSize(1013, 571) << true;
    // The long Spanish status names leave too little room.
    QTest::newRow("es_ES, 1366 x 768") << "es_ES" << QSize(1366, 768) << true;
}

void TestDefectTable::columnsGiveWayBeforeScrolling()
{
    // The program as it starts: its new project, then a project of long
    // company names opened from the recent list, then the other format and
    // back. Number, priority, deadline and status show whole; description,
    // company and room give way, down to their headers, before the table
    // scrolls sideways. The sort arrow stands beside the sorted column only.
    QFETCH(QString, locale);
    QFETCH(QSize, size);
    QFETCH(bool, scrolls);
    const DesktopFont desktopFont;
    RVLTest::ProgramLanguage language;
    QVERIFY(language.use(QLocale(locale)));
    startAsTheProgram(size);
    const QString path = RVLTest::newTempDir() + "/Firmen.rvp";
    saveProjectOfLongCompanies(path);

    const auto check = [&](const QString& when) {
        // A project opened anew takes its rules at its first paint, and the
        // table lays itself out after that.
        QTRY_VERIFY(!table()->widths()->rulesWaitForPaint());
        QTRY_COMPARE(table()->horizontalScrollBar()->isVisible(), scrolls);
        QList<int> whole;
        for (const char* column : {"number", "priority", "correction_date", "status_id"})
            whole << defects()->fieldIndex(column);
        const QStringList cut = RVLTest::cutTexts(table(), whole);
        QVERIFY2(cut.isEmpty(), qPrintable(when + ":\n" + cut.join('\n')));
        QList<int> shown;
        for (int column = 0; column < defects()->columnCount(); ++column)
            if (!table()->isColumnHidden(column))
                shown << table()->columnWidth(column) << table()->widths()->neededColumnWidth(column, QString());
        QVERIFY2(table()->horizontalScrollBar()->isVisible() == scrolls,
                 qPrintable(QString("%1: %2 in %3").arg(when, RVLShared::intlist2strlist(shown).join(' ')).arg(table()->viewport()->width())));
        if (!scrolls)
            return;
        for (const char* giving : {"description", "company_id", "roomname"}) {
            const int column = defects()->fieldIndex(giving);
            QVERIFY2(table()->columnWidth(column) <= table()->widths()->neededColumnWidth(column, QString()),
                     qPrintable(QString("%1 %2 when %3").arg(giving).arg(table()->columnWidth(column)).arg(when)));
        }
    };
    check("saved");
    QVERIFY(m_window->closeProject(false));
    openFromRecentList(path);
    check("opened from the recent list");
    QPushButton* format = m_window->findChild<QPushButton*>("pbDefectTableDisplayFormat");
    QTest::mouseClick(format, Qt::LeftButton);
    QTest::mouseClick(format, Qt::LeftButton);
    check("format switched twice");
    // Sorted by its status, the status column holds the arrow as well.
    QHeaderView* header = table()->horizontalHeader();
    const int status = defects()->fieldIndex("status_id");
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(status) + 5, header->height() / 2));
    QCOMPARE(header->sortIndicatorSection(), status);
    QCoreApplication::processEvents();
    const QStringList cut = RVLTest::cutTexts(table(), {status});
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
}

void TestDefectTable::draggedWidthComesBack_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("window resized by its grip") << "grip";
    QTest::newRow("project opened again") << "reopen";
    QTest::newRow("program started again") << "restart";
}

void TestDefectTable::draggedWidthComesBack()
{
    // A column the user dragged keeps the width he gave it, and the others
    // theirs: a window resized with the mouse held on its grip and back
    // shows both as they were, and so does the project opened again from
    // the recent list, also after a restart.
    QFETCH(QString, way);
    const DesktopFont desktopFont;
    // Room for the others to give what the dragged column takes.
    const QSize size(1920, 1080);
    startAsTheProgram(size);
    const QString path = RVLTest::newTempDir() + "/Firmen.rvp";
    saveProjectOfLongCompanies(path);
    QVERIFY(m_window->closeProject(false));
    openFromRecentList(path);

    const int description = defects()->fieldIndex("description");
    const int company = defects()->fieldIndex("company_id");
    const int before = table()->columnWidth(description);
    dragBorder(description, 60);
    const int dragged = table()->columnWidth(description);
    QVERIFY2(dragged >= before + 40, qPrintable(QString("%1 -> %2").arg(before).arg(dragged)));
    const int companyWidth = table()->columnWidth(company);

    if (way == "grip") {
        // The size grip holds the mouse while the window shrinks and grows.
        QWidget* grip = m_window->centralWidget();
        QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        m_window->resize(1013, 571);
        QCoreApplication::processEvents();
        m_window->resize(size);
        QCoreApplication::processEvents();
        QTest::mouseRelease(grip, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    } else if (way == "reopen") {
        QVERIFY(m_window->closeProject(false));
        openFromRecentList(path);
    } else {
        modifiedProject = false;
        QVERIFY(m_window->close());
        m_window->project()->closeProject();
        startAsTheProgram(size);
        openFromRecentList(path);
    }
    QCoreApplication::processEvents();
    QVERIFY2(qAbs(table()->columnWidth(description) - dragged) <= 2,
             qPrintable(QString("%1, not %2").arg(table()->columnWidth(description)).arg(dragged)));
    QVERIFY2(qAbs(table()->columnWidth(company) - companyWidth) <= 2,
             qPrintable(QString("company %1, not %2").arg(table()->columnWidth(company)).arg(companyWidth)));
}

void TestDefectTable::shortListAfterLongAtItsLeftEnd()
{
    // "Alle Spalten einblenden", the long list scrolled to its right end,
    // then "Spalten ausblenden": the short list shows its number column
    // again, scrolled to its left end.
    const DesktopFont desktopFont;
    makeWindow(1013, nullptr, 571);
    addDefect("Treppenhaus");
    QPushButton* format = m_window->findChild<QPushButton*>("pbDefectTableDisplayFormat");
    QTest::mouseClick(format, Qt::LeftButton);
    QCOMPARE(m_window->defectTableFormat(), 2);
    QTRY_VERIFY(!table()->widths()->rulesWaitForPaint());
    QScrollBar* sideways = table()->horizontalScrollBar();
    QTRY_VERIFY(sideways->maximum() > 0);
    sideways->setValue(sideways->maximum());
    QCoreApplication::processEvents();
    QTest::mouseClick(format, Qt::LeftButton);
    QCOMPARE(m_window->defectTableFormat(), 1);
    QTRY_VERIFY(!table()->widths()->rulesWaitForPaint());
    QCoreApplication::processEvents();
    // The short list does not fit either at this size.
    QVERIFY(sideways->maximum() > 0);
    QCOMPARE(sideways->value(), 0);
    QCOMPARE(table()->columnViewportPosition(defects()->fieldIndex("number")), 0);
}

void TestDefectTable::shortListKeepsKeysGoing_data()
{
    // The cell of the long list the user clicks; the column the short list
    // then has the current cell in, the nearest it shows.
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("shownIn");
    // A column the list is sorted by first; none when empty.
    QTest::addColumn<QString>("sortedBy");
    // The long list scrolled to its right end before the click.
    QTest::addColumn<bool>("rightEnd");
    QTest::newRow("type, beside the companies") << "type" << "company_id" << "" << false;
    QTest::newRow("photo count, midway to the priority") << "image_cnt" << "priority" << "" << false;
    QTest::newRow("second deadline, the last column only the long list shows, at its right end")
        << "deadline_2" << "correction_date" << "" << true;
    QTest::newRow("user, after a sort by the room") << "user_id" << "company_id" << "roomname" << false;
    QTest::newRow("room book number, after a sort by the status, at the right end")
        << "roombook_number" << "roomname" << "status_id" << true;
}

void TestDefectTable::shortListKeepsKeysGoing()
{
    // "Alle Spalten einblenden", a click on a cell of a column only the
    // long list shows, then "Spalten ausblenden": the clicked defect stays
    // chosen, its cell in the nearest column the short list shows, and the
    // arrow keys go on from it; back in the long list they still do.
    QFETCH(QString, clicked);
    QFETCH(QString, shownIn);
    QFETCH(QString, sortedBy);
    QFETCH(bool, rightEnd);
    makeWindow(1024);
    for (int i = 0; i < 40; ++i)
        addDefect(QString("Raum %1").arg(39 - i, 2, 10, QChar('0')));
    QVERIFY(RVLTest::putDefectsOnPlan(*m_window->project()));
    QPushButton* format = m_window->findChild<QPushButton*>("pbDefectTableDisplayFormat");
    QTest::mouseClick(format, Qt::LeftButton);
    QCOMPARE(m_window->defectTableFormat(), 2);
    QTRY_VERIFY(!table()->widths()->rulesWaitForPaint());
    QScrollBar* sideways = table()->horizontalScrollBar();
    if (rightEnd) {
        QTRY_VERIFY(sideways->maximum() > 0);
        sideways->setValue(sideways->maximum());
    }
    QCoreApplication::processEvents();
    if (!sortedBy.isEmpty()) {
        RVLTest::clickHeader(table(), defects()->fieldIndex(sortedBy));
        QCOMPARE(table()->horizontalHeader()->sortIndicatorSection(), defects()->fieldIndex(sortedBy));
    }
    const int row = 6;
    const QModelIndex cell = defects()->index(row, defects()->fieldIndex(clicked));
    table()->scrollTo(cell);
    RVLTest::clickThroughWindow(table()->viewport(), table()->visualRect(cell).center());
    QCOMPARE(table()->currentIndex(), cell);
    const int chosen = currentId();
    QString shown = RVLTest::chosenDefectShown(m_window.get());
    QVERIFY2(shown.isEmpty(), qPrintable(shown));

    QVERIFY(table()->hasFocus());
    QTest::mouseClick(format, Qt::LeftButton);
    QCOMPARE(m_window->defectTableFormat(), 1);
    QTRY_VERIFY(!table()->widths()->rulesWaitForPaint());
    QCoreApplication::processEvents();
    // The keys the user presses next go to the table, not to the button.
    QVERIFY2(table()->hasFocus(), QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName())
                                                              : "nothing has the focus");
    QCOMPARE(currentId(), chosen);
    QCOMPARE(table()->currentIndex(), defects()->index(row, defects()->fieldIndex(shownIn)));
    shown = RVLTest::chosenDefectShown(m_window.get());
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    QString keys = RVLTest::downGoesOn(table());
    QVERIFY2(keys.isEmpty(), qPrintable(keys));
    // The plan follows the defect the key chose.
    shown = RVLTest::chosenDefectShown(m_window.get());
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    QCOMPARE(currentId(), idOfRow(row + 1));

    // The long list hides nothing the short one shows: the cell stays.
    QTest::mouseClick(format, Qt::LeftButton);
    QCOMPARE(m_window->defectTableFormat(), 2);
    QCOMPARE(table()->currentIndex(), defects()->index(row + 1, defects()->fieldIndex(shownIn)));
    keys = RVLTest::downGoesOn(table());
    QVERIFY2(keys.isEmpty(), qPrintable(keys));
    shown = RVLTest::chosenDefectShown(m_window.get());
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
}

void TestDefectTable::addDefect_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("modifiedBefore");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("kept");
    QTest::newRow("add button, OK") << "button" << false << "ok" << true;
    // A defect made by the add and left as it was goes again with Cancel;
    // the project is as unchanged as it was before.
    QTest::newRow("add button, Cancel") << "button" << false << "cancel" << false;
    QTest::newRow("add button, Cancel, project changed before") << "button" << true << "cancel" << false;
    QTest::newRow("add button, typed, Cancel") << "button" << false << "type and cancel" << false;
    QTest::newRow("double click on the empty table, Cancel") << "double click" << false << "cancel" << false;
    QTest::newRow("menu, Cancel") << "menu" << false << "cancel" << false;
}

void TestDefectTable::addDefect()
{
    QFETCH(QString, how);
    QFETCH(bool, modifiedBefore);
    QFETCH(QString, editor);
    QFETCH(bool, kept);
    makeWindow();
    const int before = how == "double click" ? 0 : 1;
    if (before)
        addDefect("Flur");
    QTRY_VERIFY(table()->widths()->firstPaintDone());
    modifiedProject = modifiedBefore;
    RVLModalAnswerer::instance()->answer([editor](QWidget* widget) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        QVERIFY(dialog);
        if (editor == "ok") {
            dialog->accept();
            return;
        }
        if (editor == "type and cancel")
            QTest::keyClicks(dialog->findChild<QLineEdit*>("leRoomName"), "Bad");
        dialog->reject();
    });
    if (how == "button") {
        QTest::mouseClick(table()->findChild<QToolButton*>("addButton"), Qt::LeftButton);
    } else if (how == "double click") {
        const QPoint empty = table()->viewport()->rect().center();
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    } else {
        m_window->slotDefectTableAddButtonClicked();
    }
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(defects()->rowCount(), before + (kept ? 1 : 0));
    QSqlQuery count(RVLProject::database());
    QVERIFY(count.exec("SELECT COUNT(*) FROM defect") && count.next());
    QCOMPARE(count.value(0).toInt(), before + (kept ? 1 : 0));
    QCOMPARE(modifiedProject, kept || modifiedBefore);
    if (kept) {
        QCOMPARE(currentId(), defects()->last_id());
        QVERIFY(table()->selectionModel()->isRowSelected(table()->currentIndex().row(), QModelIndex()));
    }
}

void TestDefectTable::copyDefect()
{
    makeWindow();
    const QString picture = RVLTest::newTempDir() + "/p.png";
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QVERIFY(image.save(picture));
    const int planId = m_window->project()->createPlanFromImage(picture, -1, false, -1);
    QVERIFY(planId > 0);

    const int source = addDefect("Küche");
    const int row = defects()->rowById(source);
    const QHash<QString, QVariant> values = {
        {"company_id", 3},           {"type", "Mangel"},          {"user_id", "AB"},
        {"roombook_number", "EG-1"}, {"correction_instruction", "<p>neu</p>"}, {"priority", "Hoch"},
        {"reduction", 120.5},        {"creation_date", QDate(2024, 3, 1)}, {"correction_date", QDate(2024, 4, 1)},
        {"deadline_1", QDate(2024, 5, 1)}, {"deadline_2", QDate(2024, 6, 1)}, {"deadline_3", QDate(2024, 7, 1)},
        {"status_id", 4},            {"plan_id", planId},         {"plan_info_id", 1},
        {"image_cnt", 2}};
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QVERIFY2(defects()->setData(row, it.key(), it.value()), qPrintable(it.key()));
    QVERIFY(defects()->submitAll(true));
    table()->setCurrentRow(defects()->rowById(source));

    closeDefectEditor();
    m_window->slotDefectTableCopyButtonClicked();
    const int copy = currentId();
    QVERIFY(copy != source);
    const int a = defects()->rowById(source);
    const int b = defects()->rowById(copy);
    const QStringList fields = {"description",     "company_id",      "type",       "user_id",
                                "roomname",        "roombook_number", "correction_instruction",
                                "priority",        "reduction",       "creation_date", "correction_date",
                                "deadline_1",      "deadline_2",      "deadline_3", "status_id"};
    for (const QString& field : fields)
        QCOMPARE(defects()->data(b, field, Qt::EditRole), defects()->data(a, field, Qt::EditRole));
    QCOMPARE(defects()->data(b, "number", Qt::EditRole).toString(), QString("%1").arg(copy, 4, 10, QChar('0')));
    QVERIFY(defects()->data(b, "plan_id", Qt::EditRole).toInt() <= 0);
    QVERIFY(defects()->data(b, "plan_info_id", Qt::EditRole).toInt() <= 0);
    QCOMPARE(defects()->data(b, "image_cnt", Qt::EditRole).toInt(), 0);
    QVERIFY(m_window->project()->getMarker4Defect(copy).isEmpty());
}

void TestDefectTable::deleteLastDefect()
{
    makeWindow();
    addDefect("Bad");
    table()->setCurrentRow(0);
    RVLModalAnswerer::instance()->answer(QMessageBox::Yes);
    QTest::mouseClick(table()->findChild<QToolButton*>("deleteButton"), Qt::LeftButton);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(defects()->rowCount(), 0);
    QLabel* label = plan()->findChild<QLabel*>();
    QVERIFY(label->isVisible());
    QVERIFY(!m_window->findChild<QPushButton*>("pbShowTotalPlan")->isEnabled());
    const QList<QToolButton*> buttons = table()->findChildren<QToolButton*>();
    int visible = 0;
    for (QToolButton* button : buttons)
        visible += button->isVisibleTo(table());
    QCOMPARE(visible, 2); // add and delete; copy hidden
}

void TestDefectTable::sortingKeepsSelection()
{
    makeWindow();
    const int c = addDefect("C-Raum");
    addDefect("A-Raum");
    addDefect("B-Raum");
    table()->setCurrentRow(defects()->rowById(c));
    QCOMPARE(currentId(), c);
    const int room = defects()->fieldIndex("roomname");
    QHeaderView* header = table()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(room) + 5, header->height() / 2));
    QCOMPARE(header->sortIndicatorSection(), room);
    QCOMPARE(currentId(), c);
    QVERIFY(defects()->rowById(c) == 0 || defects()->rowById(c) == 2); // sorted by room

    // A save keeps the sort and the selection.
    const QString path = RVLTest::newTempDir() + "/s.rvp";
    RVLModalAnswerer::instance()->answer([path](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        // The name field takes an absolute path as it is.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QCOMPARE(m_window->saveProject(true, true), 0);
    QCOMPARE(header->sortIndicatorSection(), room);
    QCOMPARE(currentId(), c);
}

namespace {

// A window whose compaction does not hold its notice on screen for five
// seconds first.
class QuickWindow : public RVLMainWindow
{
public:
    void mySleep(int) override {}
};

} // namespace

void TestDefectTable::rebuildKeepsPlace_data()
{
    QTest::addColumn<int>("format");
    // An action of the window, or an update from the journal.
    QTest::addColumn<QString>("way");
    QTest::newRow("saved, short list") << 1 << "actionSaveFile";
    QTest::newRow("saved under another name, short list") << 1 << "actionFileSaveAs";
    QTest::newRow("compacted, short list") << 1 << "actionCompactDB";
    QTest::newRow("a save that fails, short list") << 1 << "failed save";
    QTest::newRow("updated from the journal, short list") << 1 << "update";
    QTest::newRow("saved, long list") << 2 << "actionSaveFile";
    QTest::newRow("updated from the journal, long list") << 2 << "update";
}

void TestDefectTable::rebuildKeepsPlace()
{
    // The defect table scrolled down, a defect far down chosen by a click,
    // the table scrolled to its right end; then a save, a save under
    // another name, a compaction or an update, each of which gives the
    // table a new model. The table stays where the user held it: at its
    // right end, the chosen defect chosen and at the height where it stood.
    QFETCH(int, format);
    QFETCH(QString, way);
    makeWindow(1024, new QuickWindow);
    if (format == 2)
        m_window->findChild<QPushButton*>("pbDefectTableDisplayFormat")->click();
    const QString folder = RVLTest::newTempDir();
    if (way == "update") {
        const QString journal = folder + "/Bau.jr2";
        QVERIFY(RVLTest::writeJournal(journal, RVLTest::JournalDescription()));
        QVERIFY(m_window->project()->storeMetaValue("siteJournalDatabasePath", journal));
    }
    saveProjectOfLongCompanies(folder + "/Haus.rvp", 60);
    QCoreApplication::processEvents();
    QScrollBar* down = table()->verticalScrollBar();
    QScrollBar* sideways = table()->horizontalScrollBar();
    sideways->setValue(0);
    down->setValue(30);
    QCoreApplication::processEvents();
    const int row = down->value() + 5;
    RVLTest::clickThroughWindow(table()->viewport(),
                                table()->visualRect(defects()->index(row, defects()->fieldIndex("number"))).center());
    QCOMPARE(table()->currentIndex().row(), row);
    const int chosen = currentId();
    const int height = table()->rowViewportPosition(row);
    sideways->setValue(sideways->maximum());
    QCoreApplication::processEvents();
    const int held = sideways->value();
    QVERIFY2(held > 0, "the table does not scroll sideways");

    RVLModalAnswerer* answers = RVLModalAnswerer::instance();
    if (way == "update") {
        answers->answer(QMessageBox::Ok);
        RVLSiteJournalDataImport dataImport(m_window->project(), m_window.get());
        dataImport.updateImport(false, RVLSiteJournalDataImport::RequestedUpdate, false);
    } else {
        if (way == "actionFileSaveAs") {
            const QString path = folder + "/Anders.rvp";
            answers->answer([path](QWidget* widget) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                // The name field takes an absolute path as it is.
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
                QMetaObject::invokeMethod(dialog, "accept");
            });
        } else if (way == "actionCompactDB") {
            answers->answer("Datenbank bereinigen");
            answers->answer(QMessageBox::Ok);
        } else if (way == "failed save") {
            // The project file cannot be kept as a backup: the save stops
            // with the working copy open again, and says so twice.
            static QString target;
            target = folder + "/Haus.rvp";
            RVLFileOps::checkpoint = [](const char* step) {
                if (qstrcmp(step, "reopened") == 0 && QFile::remove(target))
                    QDir().mkdir(target);
            };
            answers->answer(QMessageBox::Ok);
            answers->answer(QMessageBox::Ok);
        }
        m_window->findChild<QAction*>(way == "failed save" ? "actionSaveFile" : qPrintable(way))->trigger();
        RVLFileOps::checkpoint = nullptr;
    }
    QCOMPARE(answers->pendingAnswers(), 0);
    QCOMPARE(currentId(), chosen);
    const auto seen = [&] {
        return qPrintable(QString("scrolled %1 of %2 (%3 before); the chosen defect in row %4 at %5 px (%6 at %7 px before)")
                              .arg(sideways->value()).arg(sideways->maximum()).arg(held)
                              .arg(table()->currentIndex().row())
                              .arg(table()->rowViewportPosition(table()->currentIndex().row())).arg(row).arg(height));
    };
    // Once the table has shown itself with its model.
    QTRY_VERIFY2(sideways->value() == held, seen());
    QVERIFY2(table()->rowViewportPosition(table()->currentIndex().row()) == height, seen());
    QCOMPARE(table()->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table()->selectionModel()->selectedRows().first().row(), table()->currentIndex().row());
    // The arrow keys go on from the chosen defect.
    const QString keys = RVLTest::downGoesOn(table());
    QVERIFY2(keys.isEmpty(), qPrintable(keys));
    if (way == "failed save") {
        // Closed, the project says where the work is kept.
        answers->answer(QMessageBox::Ok);
        QVERIFY(m_window->project()->closeProject());
    }
}

void TestDefectTable::selectionById()
{
    makeWindow();
    addDefect("B");
    const int kept = addDefect("C");
    addDefect("A");
    table()->setCurrentRow(defects()->rowById(kept));
    m_window->storeDefectTableViewSelectionById();
    // Reorder the rows, as an import may.
    table()->sortByColumn(defects()->fieldIndex("roomname"), Qt::AscendingOrder);
    table()->setCurrentRow(0);
    m_window->resetDefectTableViewSelectionById();
    QCOMPARE(currentId(), kept);

    // Far down, the table at its right end: the defect comes back at the
    // height where it stood, the table at its right end.
    for (int i = 0; i < 60; ++i)
        addDefect(QString("Raum %1").arg(59 - i, 2, 10, QChar('0')));
    QCoreApplication::processEvents();
    QScrollBar* down = table()->verticalScrollBar();
    QScrollBar* sideways = table()->horizontalScrollBar();
    down->setValue(30);
    table()->setCurrentRow(down->value() + 5);
    const int far = currentId();
    const int height = table()->rowViewportPosition(table()->currentIndex().row());
    sideways->setValue(sideways->maximum());
    QVERIFY(sideways->value() > 0);
    m_window->storeDefectTableViewSelectionById();
    table()->sortByColumn(defects()->fieldIndex("roomname"), Qt::DescendingOrder);
    table()->setCurrentRow(0);
    sideways->setValue(0);
    m_window->resetDefectTableViewSelectionById();
    QCOMPARE(currentId(), far);
    QCOMPARE(sideways->value(), sideways->maximum());
    QCOMPARE(table()->rowViewportPosition(table()->currentIndex().row()), height);
    const QString keys = RVLTest::downGoesOn(table());
    QVERIFY2(keys.isEmpty(), qPrintable(keys));
}

namespace {

// Counts how often the plan follows the current defect.
class PlanCountingWindow : public RVLMainWindow
{
public:
    void planChanged(int row) override
    {
        ++planChanges;
        RVLMainWindow::planChanged(row);
    }
    int planChanges = 0;
};

} // namespace

void TestDefectTable::updateRunsGiveTheTableBack()
{
    auto* window = new PlanCountingWindow;
    makeWindow(1024, window);
    for (const char* room : {"B", "C", "A", "D"})
        addDefect(room);
    const QString folder = RVLTest::newTempDir();
    const QString journal = folder + "/Bau.jr2";
    QVERIFY(RVLTest::writeJournal(journal, RVLTest::JournalDescription()));
    QVERIFY(m_window->project()->storeMetaValue("siteJournalDatabasePath", journal));
    QCOMPARE(m_window->project()->saveProject(folder + "/Haus.rvp"), 0);
    modifiedProject = false;

    const int room = defects()->fieldIndex("roomname");
    table()->sortByColumn(room, Qt::DescendingOrder);
    table()->setCurrentRow(2);
    const int kept = currentId();
    QItemSelectionModel* selection = table()->selectionModel();
    const QStringList columns = visibleColumns();
    for (int run = 0; run < 5; ++run) {
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        RVLSiteJournalDataImport dataImport(m_window->project(), m_window.get());
        dataImport.updateImport(false, RVLSiteJournalDataImport::RequestedUpdate, false);
        QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    }
    QCOMPARE(table()->model(), defects());
    QCOMPARE(table()->selectionModel(), selection);
    QCOMPARE(table()->horizontalHeader()->sortIndicatorSection(), room);
    QCOMPARE(table()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(currentId(), kept);
    QCOMPARE(visibleColumns(), columns);

    // The plan follows each change of the current defect once, and a submit
    // that keeps the current defect draws it once.
    window->planChanges = 0;
    table()->setCurrentRow(0);
    QCOMPARE(window->planChanges, 1);
    window->planChanges = 0;
    defects()->setData(0, "description", "Riss neu");
    QVERIFY(defects()->submitAll(true));
    QCOMPARE(window->planChanges, 1);
    QCOMPARE(table()->selectionModel(), selection);
}

// A new defect the file refuses is told once, over the main window; the
// table shows the defects the file holds, and no editor opens on a defect
// that is not there.
void TestDefectTable::refusedNewDefect_data()
{
    QTest::addColumn<QString>("how");
    // "full": the working copy has run full; else the kind of write table
    // defect refuses.
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("modifiedAfter");
    QTest::newRow("add button") << "add" << "INSERT" << false;
    // The copy takes the long description along, which needs new pages.
    QTest::newRow("copy button, file full") << "copy" << "full" << false;
    // The defect the add made is left unchanged and goes again with
    // Cancel; the file keeps it, and so does the table.
    QTest::newRow("add button, Cancel, removal refused") << "add and cancel" << "DELETE" << true;
}

void TestDefectTable::refusedNewDefect()
{
    QFETCH(QString, how);
    QFETCH(QString, refusal);
    QFETCH(bool, modifiedAfter);
    makeWindow();
    const int source = addDefect("Flur");
    defects()->setData(defects()->rowById(source), "description", QString("Riss im Putz ").repeated(800));
    QVERIFY(defects()->submitAll(true));
    table()->setCurrentRow(defects()->rowById(source));
    QTRY_VERIFY(table()->widths()->firstPaintDone());
    QVERIFY(refusal == "full" ? RVLTest::fillDatabase() : RVLTest::refuseWrites("defect", refusal));
    modifiedProject = false;
    RVLModalAnswerer::instance()->clearShown();
    if (how == "add and cancel")
        closeDefectEditor();
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QTest::mouseClick(table()->findChild<QToolButton*>(how == "copy" ? "copyButton" : "addButton"), Qt::LeftButton);

    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    const QString told = RVLModalAnswerer::instance()->toldOnce(
        "RVLMainWindow", refusal == "full" ? "database or disk is full" : RVLTest::RefusedText);
    QVERIFY2(told.isEmpty(), qPrintable(told));
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), how == "add and cancel" ? 2 : 1);
    QList<int> listed;
    for (int row = 0; row < defects()->rowCount(); ++row)
        listed.append(idOfRow(row));
    std::sort(listed.begin(), listed.end());
    QStringList stored = RVLTest::queryRows("SELECT id FROM defect ORDER BY id");
    QCOMPARE(RVLShared::intlist2strlist(listed), stored);
    QCOMPARE(stored.size(), how == "add and cancel" ? 2 : 1);
    QVERIFY(!defects()->isDirty());
    QCOMPARE(modifiedProject, modifiedAfter);
    QVERIFY(!QApplication::overrideCursor());
    // The defect the user had stays chosen; one the file kept is chosen.
    QCOMPARE(currentId(), stored.last().toInt());
    const QString shown = RVLTest::chosenDefectShown(m_window.get());
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    // Closing asks to save a project changed, and only such a one.
    RVLModalAnswerer::instance()->clearShown();
    if (modifiedAfter)
        RVLModalAnswerer::instance()->answer(QMessageBox::Discard);
    QVERIFY(m_window->closeProject(true));
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(RVLTest::shownWindows(), modifiedAfter ? QStringList{"Projekt geändert"} : QStringList());
}

void TestDefectTable::screenshot()
{
    const QString folder = qEnvironmentVariable("RVL_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("set RVL_SCREENSHOTS to keep pictures of the main window");
    makeWindow(1400);
    const int company = addCompany("Rohbau", "Müller Bau GmbH");
    QVERIFY(company > 0);
    const QStringList rooms = {"Flur", "Treppenhaus", "Küche", "Büro 1.04"};
    for (int i = 0; i < rooms.size(); ++i) {
        const int row = defects()->rowById(addDefect(rooms.at(i)));
        defects()->setData(row, "company_id", company);
        defects()->setData(row, "type", "Mangel vor Abnahme");
        defects()->setData(row, "user_id", "KM");
        defects()->setData(row, "roombook_number", "EG-00" + QString::number(i + 1));
        defects()->setData(row, "priority", i % 2 ? "Hoch" : "Normal");
        defects()->setData(row, "status_id", i + 1);
        defects()->setData(row, "creation_date", QDate(2018, 1, 15 + i));
        defects()->setData(row, "correction_date", QDate(2018, 3, 5 + i));
        defects()->setData(row, "correction_instruction", "Nachbessern");
    }
    QVERIFY(defects()->submitAll(true));
    m_window->setDefectTableDefaultColumnWidths();
    table()->viewport()->update();
    QTRY_VERIFY(!table()->widths()->rulesWaitForPaint());
    QTest::qWait(200);
    m_window->grab().save(folder + "/mainwindow_short.png");
    QTest::mouseClick(m_window->findChild<QPushButton*>("pbDefectTableDisplayFormat"), Qt::LeftButton);
    QTRY_VERIFY(!table()->widths()->rulesWaitForPaint());
    QTest::qWait(200);
    m_window->grab().save(folder + "/mainwindow_long.png");
}

RVL_TEST_MAIN(TestDefectTable)
#include "tst_defecttable.moc"
