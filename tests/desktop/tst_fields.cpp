#include "RVLDesktopSession.h"
#include "RVLDesktopSteps.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyleHints>
#include <QtTest>

namespace {

using RVLDesktopSteps::AddButton;
using RVLDesktopSteps::EditorTitle;
using RVLDesktopSteps::OkButtonFromCorner;
using RVLDesktopSteps::StatusListTitle;

const char* const FormatWarningTitle = "^Format-Fehler$";
const char* const ProjectDataTitle = "^Projektdaten$";
const char* const HeaderHintTitle = "^Projektname$";
// Places in the windows as a first start lays them out: the main window at
// its default size of 1013 x 571, the defect editor and the status list at
// their forms' sizes.
// "Frist", the correction date, and "1. Nachfrist".
const QPoint DeadlineField(75, 635);
const QPoint FirstExtensionField(200, 635);
// Blank space right of the heading "Erfassung".
const QPoint BesideHeading(400, 20);
const QPoint DescriptionField(308, 99);
const QPoint TypeField(308, 218);
const QPoint StatusBox(384, 581);
const QPoint CompanyBox(308, 171);
const QPoint RoomNameField(220, 338);
// The left header line in the project data.
const QPoint HeaderLeftField(356, 229);
const QPoint ProjectDataOkFromCorner(157, 24);
// The name of the first status in the status list.
const QPoint FirstStatusName(120, 40);
// In the defect editor, its button that opens the plan list.
const QPoint PlanListButton(406, 386);
// In the plan list: its buttons that add and remove plans, the date of its
// first row, the name of that row, and "Schließen".
const QPoint AddPlansButton(70, 478);
const QPoint RemovePlansButton(192, 478);
const QPoint FirstPlanDate(421, 42);
const QPoint FirstPlanName(150, 42);
const int PlanRowHeight = 17;
const QPoint PlanListClose(983, 478);
// The title of the plan list's first column, "Plan-Name oder Nummer".
const QPoint PlanNameHeader(150, 22);
// The middle of the plan list's preview.
const QPoint PlanPreviewMiddle(780, 230);
// In the main window: the plan view's no-plan text, on its line "Mit einem
// Doppelklick in dieses Fenster ...", and a place in the view beside the
// text; the description of the table's first defect.
const QPoint NoPlanText(755, 289);
const QPoint BesideNoPlanText(530, 140);
const QPoint FirstDefectDescription(100, 149);
// In the defect editor, its button that opens the photo list; in the photo
// list, its buttons "Fotos hinzufügen", "In das Foto zeichnen und
// schreiben" and "Schließen", and the first photo's comment and date.
const QPoint PhotoListButton(221, 434);
const QPoint AddPhotosButton(71, 530);
const QPoint PhotoEditorButton(474, 530);
const QPoint PhotoListClose(884, 530);
const QPoint FirstPhotoComment(170, 41);
const QPoint FirstPhotoDate(283, 41);
const char* const PhotoListTitle = "^Fotos$";
const char* const PhotoChooserTitle = "^Fotos ausw.*hlen$";
// In the photo editor: the photo turned to the left, and OK; then its
// question whether the change is kept.
const char* const PhotoEditorTitle = "^Foto bearbeiten$";
const QPoint TurnLeftButton(25, 56);
const QPoint PhotoEditorOk(643, 676);
const char* const KeepChangesTitle = "^.*nderungen .*bernehmen$";
const char* const PlanListTitle = "^Pl.*ne$";
const char* const PlanChooserTitle = "^Plan ausw.*hlen$";
const char* const RemovalQuestionTitle = "^Pl.*ne? l.*schen$";
// In the compact list's filter: "Nach Erfassungsdatum", "von", "PDF
// speichern" and "Speichern und beenden".
const char* const FilterTitle = "^M.*ngelliste kompakt$";
const QPoint CreationDateCheck(29, 110);
const QPoint CreationDateFrom(338, 110);
const QPoint PdfButton(479, 542);
const QPoint SaveAndCloseButton(835, 542);
// The language dialog: "Englisch" and OK; then its question whether to
// restart now.
const char* const LanguageDialogTitle = "^Sprachauswahl$";
const QPoint EnglishChoice(250, 49);
const QPoint LanguageOk(324, 140);
const char* const LanguageChangedTitle = "^Sprache wurde ge.*ndert$";

// One value of the stored project, read from its file.
QVariant storedValue(const QString& path, const QString& sql)
{
    QVariant value;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "stored");
        database.setDatabaseName(path);
        if (database.open()) {
            QSqlQuery query(database);
            if (!query.exec(sql))
                value = query.lastError().text();
            else if (query.next())
                value = query.value(0);
        } else {
            value = "cannot open " + path;
        }
    }
    QSqlDatabase::removeDatabase("stored");
    return value;
}

} // namespace

// A field left half-typed for another program and finished afterwards, as
// a user on a desktop does: the half-typed text waits in the field, with no
// box coming up meanwhile, and is stored whole once the user goes on.
class TestFields : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deadlineAcrossAnotherProgram();
    void deadlineRefusedAtOk();
    void typeLearnedAcrossAnotherProgram();
    void typeLearnedInLanguageInForce();
    void headerHintAcrossAnotherProgram();
    void statusNameAcrossAnotherProgram();
    void headerOkClickedAtOnce();
    void halfTypedDateRefusedByPdf();
    void halfTypedPlanDateStaysInCell();
    void okWhileSuggestionListOpen();
    void planDateRefusedInListOpenedByClick();
    void planRemovalRefusedBesideHalfTypedDate();
    void blankClickKeepsDeadline();
    void deadlineWarnedAfterPopup_data();
    void deadlineWarnedAfterPopup();
    void sortRefusedBesideHalfTypedDate();
    void photoEditorKeepsTypedDate();
    void sortedPlanListShowsHighlightedPlan();
    void planListByDoubleClickOnNoPlanText();

private:
    // The project data from the main window's menu, with the text typed
    // over the left header line.
    QString typeLeftHeader(const QString& text);
    // Waits for the box, and closes it with Return.
    void closeBox(const QString& title);
    // The one format warning comes within ten seconds (else the test fails,
    // saying why) and is closed; no second one comes.
    void onlyWarning(const char* why);
    // True while the point of the window shows the selection's blue.
    bool highlighted(const QString& window, const QPoint& point);
    // A new project with the table's "+", the defect editor open.
    QString addDefect();
    // Clicks into the field and types the text.
    void typeInto(const QString& window, const QPoint& field, const QString& text);
    void clickOk(const QString& editor);
    // Saves the project under the name, quits and returns the file's path.
    QString saveAndQuit(const QString& name);
    // Activates another program (xmessage) and comes back into the window,
    // the pointer resting at point.
    void awayAndBack(const QString& window, const QPoint& point);
    // The plan list from the editor's "Planverwaltung", with a plan added
    // for each name (pictures of 300 x 200 in the session's folder, white
    // or of the colour given for the name); the last one added is selected.
    QString planListWithPlans(const QString& editor, const QStringList& names,
                              const QList<QColor>& colours = QList<QColor>());
    // The colour the plan list's preview shows in its middle.
    QColor previewColour(const QString& list);
    // "01.0" typed over the first plan's date, its cell open.
    void halfTypeFirstPlanDate(const QString& list);
    // Closes the one format warning over the plan list; no second one
    // comes, and the list stays open.
    void onlyWarningOver(const QString& list);
    // The plan list from the editor with one plan, "01.0" typed over its
    // date, then a click at the point of the list: the one warning comes
    // (else the test fails, saying why) and is closed, and the date is
    // finished in its cell and the list closed (finishFirstPlanDate).
    void halfTypedPlanDateRefusedAt(const QString& editor, const QPoint& point, const char* why,
                                    bool editorWarningOwed = false);
    // Finishes the first plan's date as 01.03.2021 in its open cell and
    // closes the plan list with "Schließen", without a warning about it;
    // the one warning about a field of the editor comes after the list
    // has closed when it is owed, and is closed.
    void finishFirstPlanDate(const QString& list, bool editorWarningOwed = false);

    std::unique_ptr<RVLDesktopSession> m_session;
    QString m_main;
};

void TestFields::init()
{
    m_session.reset(new RVLDesktopSession);
    RVLDesktopSteps::startGerman(*m_session, &m_main);
}

void TestFields::cleanup()
{
    m_session.reset();
}

void TestFields::awayAndBack(const QString& window, const QPoint& point)
{
    QVERIFY2(m_session->startClient("xmessage", {"-name", "andere", "-geometry", "+1000+40", "Andere Anwendung"}),
             qPrintable(m_session->error()));
    const QString other = m_session->waitForWindow("^andere$");
    QVERIFY2(!other.isEmpty(), qPrintable(m_session->error()));
    QVERIFY2(m_session->activate(other), qPrintable(m_session->error()));
    // Back with the pointer over the field, without a click.
    QVERIFY2(m_session->activate(window, point), qPrintable(m_session->error()));
    // A box about the field would have come up by now, as the program
    // handles the loss of focus before it sees the focus again.
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "a format warning came up");
}

QString TestFields::addDefect()
{
    RVLDesktopSteps::newProject(*m_session, &m_main);
    if (QTest::currentTestFailed())
        return QString();
    return RVLDesktopSteps::openNewDefect(*m_session, m_main);
}

void TestFields::typeInto(const QString& window, const QPoint& field, const QString& text)
{
    QVERIFY2(m_session->activate(window, field), qPrintable(m_session->error()));
    QVERIFY(m_session->click(window, field));
    QVERIFY(m_session->type(text));
}

QString TestFields::saveAndQuit(const QString& name)
{
    RVLDesktopSteps::saveAs(*m_session, name, &m_main);
    if (QTest::currentTestFailed())
        return QString();
    if (!m_session->quitProgram(m_main))
        QTest::qFail(qPrintable(m_session->error()), __FILE__, __LINE__);
    return m_session->folder() + "/" + name;
}

QString TestFields::typeLeftHeader(const QString& text)
{
    // Datei, Drucken, Datenimport, Bearbeiten, Stammdaten: the project data
    // are the first entry.
    const QString dialog
        = RVLDesktopSteps::openFromMenu(*m_session, m_main, "Right Right Right Right Return", ProjectDataTitle);
    if (dialog.isEmpty() || !m_session->activate(dialog, HeaderLeftField) || !m_session->click(dialog, HeaderLeftField)
        || !m_session->key("ctrl+a") || !m_session->type(text)) {
        QTest::qFail(qPrintable(m_session->error()), __FILE__, __LINE__);
        return QString();
    }
    return dialog;
}

void TestFields::closeBox(const QString& title)
{
    const QString box = m_session->waitForWindow(title);
    QVERIFY2(!box.isEmpty(), qPrintable(m_session->error()));
    QVERIFY2(m_session->activate(box), qPrintable(m_session->error()));
    QVERIFY(m_session->key("Return"));
    QVERIFY2(m_session->waitForWindowGone(title), qPrintable(m_session->error()));
}

void TestFields::onlyWarning(const char* why)
{
    QVERIFY2(!m_session->waitForWindow(FormatWarningTitle, 10).isEmpty(), why);
    closeBox(FormatWarningTitle);
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(300);
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "a second warning came");
}

bool TestFields::highlighted(const QString& window, const QPoint& point)
{
    const QColor shown = RVLDesktopSteps::colourAt(*m_session, window, point);
    return shown.isValid() && shown.blue() > shown.red() + 60;
}

void TestFields::clickOk(const QString& editor)
{
    RVLDesktopSteps::clickOk(*m_session, editor);
}

void TestFields::deadlineAcrossAnotherProgram()
{
    const QString editor = addDefect();
    if (QTest::currentTestFailed())
        return;
    typeInto(editor, DeadlineField, "12.0");

    awayAndBack(editor, DeadlineField + QPoint(0, 3));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_session->type("3.2025"));

    clickOk(editor);
    QVERIFY2(m_session->waitForWindowGone(EditorTitle), qPrintable(m_session->error()));
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "a format warning came up");
    const QString file = saveAndQuit("frist.rvp");
    QCOMPARE(storedValue(file, "SELECT correction_date FROM defect").toDate(), QDate(2025, 3, 12));
}

void TestFields::deadlineRefusedAtOk()
{
    // OK clicked while "Frist" holds a half-typed date: the warning comes
    // once, and the editor stays open with the text as typed, so the user
    // finishes it there.
    const QString editor = addDefect();
    if (QTest::currentTestFailed())
        return;
    typeInto(editor, DeadlineField, "12.0");
    clickOk(editor);
    closeBox(FormatWarningTitle);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!m_session->windows(EditorTitle).isEmpty(), "the editor closed over a half-typed date");

    // The user goes on where he left off, the keyboard still in the field.
    QVERIFY2(m_session->activate(editor, DeadlineField + QPoint(0, 3)), qPrintable(m_session->error()));
    QVERIFY(m_session->key("End"));
    QVERIFY(m_session->type("3.2025"));
    clickOk(editor);
    QVERIFY(m_session->waitUntil([this] {
        return m_session->windows(EditorTitle).isEmpty() || !m_session->windows(FormatWarningTitle).isEmpty();
    }));
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "the half-typed date was cleared");
    const QString file = saveAndQuit("frist.rvp");
    QCOMPARE(storedValue(file, "SELECT correction_date FROM defect").toDate(), QDate(2025, 3, 12));
}

void TestFields::typeLearnedAcrossAnotherProgram()
{
    // A type typed, another program activated and left, the field left by a
    // click into another: the type's suggestion list learns the whole text,
    // though the field's editing finished already as the other program
    // took the focus.
    const QString editor = addDefect();
    if (QTest::currentTestFailed())
        return;
    typeInto(editor, TypeField, "Wasserschaden");
    awayAndBack(editor, TypeField + QPoint(0, 3));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_session->click(editor, RoomNameField));
    QVERIFY(m_session->type("Heizraum"));
    clickOk(editor);
    QVERIFY2(m_session->waitForWindowGone(EditorTitle), qPrintable(m_session->error()));
    const QString file = saveAndQuit("typ.rvp");
    QCOMPARE(storedValue(file, "SELECT type || '|' || roomname FROM defect").toString(),
             QString("Wasserschaden|Heizraum"));
    QCOMPARE(RVLDesktopSteps::learnedEntries(m_session->settingsFile(), "Typ").value(0), QString("Wasserschaden"));
    QCOMPARE(RVLDesktopSteps::learnedEntries(m_session->settingsFile(), "Raumname").value(0), QString("Heizraum"));
}

void TestFields::typeLearnedInLanguageInForce()
{
    // English chosen in the language dialog with "Später neu starten": until
    // the restart the program names its fields in German, so the lists it
    // seeds and learns meanwhile are German's. The restart in English brings
    // lists of English's own, named in English.
    // Datei, Drucken, Datenimport, Bearbeiten, Stammdaten, Einstellungen;
    // there "Sprache wählen" is the fifth entry.
    const QString dialog = RVLDesktopSteps::openFromMenu(
        *m_session, m_main, "Right Right Right Right Right Down Down Down Down Return", LanguageDialogTitle);
    QVERIFY2(!dialog.isEmpty(), qPrintable(m_session->error()));
    QVERIFY2(m_session->activate(dialog, EnglishChoice), qPrintable(m_session->error()));
    QVERIFY(m_session->click(dialog, EnglishChoice));
    QVERIFY(m_session->click(dialog, LanguageOk));
    const QString question = m_session->waitForWindow(LanguageChangedTitle);
    QVERIFY2(!question.isEmpty(), qPrintable(m_session->error()));
    QVERIFY2(m_session->activate(question), qPrintable(m_session->error()));
    // Escape answers with the question's one "no": "Später neu starten".
    QVERIFY(m_session->key("Escape"));
    QVERIFY2(m_session->waitForWindowGone(LanguageChangedTitle), qPrintable(m_session->error()));
    QCOMPARE(m_session->setting("Language").toInt(), int(QLocale::English));

    const QString editor = addDefect();
    if (QTest::currentTestFailed())
        return;
    typeInto(editor, TypeField, "Wasserschaden");
    QVERIFY(m_session->click(editor, RoomNameField));
    clickOk(editor);
    QVERIFY2(m_session->waitForWindowGone(EditorTitle), qPrintable(m_session->error()));
    saveAndQuit("sprache.rvp");
    if (QTest::currentTestFailed())
        return;
    const QString settings = m_session->settingsFile();
    QCOMPARE(RVLDesktopSteps::completerFields(settings, QLocale::English), QStringList());
    QCOMPARE(RVLDesktopSteps::learnedEntries(settings, "Typ").value(0), QString("Wasserschaden"));

    QVERIFY2(m_session->startProgram(), qPrintable(m_session->error()));
    const QString english = m_session->waitForWindow("^New Ravelund project$");
    QVERIFY2(!english.isEmpty(), qPrintable(m_session->error()));
    QVERIFY2(m_session->quitProgram(english), qPrintable(m_session->error()));
    const QStringList englishFields = RVLDesktopSteps::completerFields(settings, QLocale::English);
    QVERIFY2(englishFields.contains("Defects/Type"), qPrintable(englishFields.join(", ")));
    const QStringList germanFields = RVLDesktopSteps::completerFields(settings, QLocale::German);
    for (const QString& field : englishFields)
        QVERIFY2(!germanFields.contains(field), qPrintable(field + " is named in German"));
}

void TestFields::headerHintAcrossAnotherProgram()
{
    // The left header line typed, another program activated and left, then
    // Tab: the reminder to put the project name there comes as the user
    // leaves the field, not while he was away.
    const QString dialog = typeLeftHeader("Bauleitung Nord");
    if (QTest::currentTestFailed())
        return;
    awayAndBack(dialog, HeaderLeftField + QPoint(0, 3));
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_session->windows(HeaderHintTitle).isEmpty(), "the hint came while the user was away");
    QVERIFY(m_session->key("Tab"));
    closeBox(HeaderHintTitle);
    if (QTest::currentTestFailed())
        return;

    const QRect frame = m_session->geometry(dialog);
    QVERIFY2(m_session->activate(dialog), qPrintable(m_session->error()));
    QVERIFY(m_session->click(dialog, QPoint(frame.width(), frame.height()) - ProjectDataOkFromCorner));
    QVERIFY2(m_session->waitForWindowGone(ProjectDataTitle), qPrintable(m_session->error()));
    QVERIFY2(m_session->windows(HeaderHintTitle).isEmpty(), "the hint came again");
    const QString file = saveAndQuit("kopf.rvp");
    QCOMPARE(storedValue(file, "SELECT projectname || '|' || headline_left FROM rvl").toString(),
             QString("Neues Projekt|Bauleitung Nord"));
}

void TestFields::statusNameAcrossAnotherProgram()
{
    RVLDesktopSteps::newProject(*m_session, &m_main);
    const QString list = RVLDesktopSteps::openStatusList(*m_session, m_main);
    QVERIFY2(!list.isEmpty(), qPrintable(m_session->error()));
    QVERIFY2(m_session->activate(list, FirstStatusName), qPrintable(m_session->error()));
    QVERIFY(m_session->doubleClick(list, FirstStatusName));
    QVERIFY(m_session->key("ctrl+a"));
    QVERIFY(m_session->type("Riss in"));

    awayAndBack(list, FirstStatusName + QPoint(0, 3));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_session->type(" der Wand"));
    // Return takes the cell and nothing else; the list goes with Escape.
    QVERIFY(m_session->key("Return"));
    QTest::qWait(300);
    QVERIFY2(!m_session->windows(StatusListTitle).isEmpty(), "Return in the cell closed the list");
    QVERIFY(m_session->key("Escape"));
    QVERIFY2(m_session->waitForWindowGone(StatusListTitle), qPrintable(m_session->error()));
    const QString file = saveAndQuit("status.rvp");
    QCOMPARE(storedValue(file, "SELECT group_concat(status, '|') FROM status WHERE status LIKE '%Wand%'")
                 .toString(),
             QString("Riss in der Wand"));
}

void TestFields::headerOkClickedAtOnce()
{
    // The left header line changed and OK clicked at once: that one click
    // closes the project data and stores the text; the reminder to put the
    // project name there has nobody left to remind.
    const QString dialog = typeLeftHeader("Bauleitung Ost");
    if (QTest::currentTestFailed())
        return;
    const QRect frame = m_session->geometry(dialog);
    QVERIFY(m_session->click(dialog, QPoint(frame.width(), frame.height()) - ProjectDataOkFromCorner));
    QVERIFY2(m_session->waitForWindowGone(ProjectDataTitle), "one click on OK did not close the project data");
    QTest::qWait(300);
    QVERIFY2(m_session->windows(HeaderHintTitle).isEmpty(), "the hint came over a closed dialog");
    const QString file = saveAndQuit("kopf.rvp");
    QCOMPARE(storedValue(file, "SELECT headline_left FROM rvl").toString(), QString("Bauleitung Ost"));
}

void TestFields::halfTypedDateRefusedByPdf()
{
    // "20.1" in "von" and "PDF speichern": one warning, no file chosen, no
    // list made, the filter open with the text; finished there, the date
    // is stored with the filter.
    // Datei, Drucken: the compact list is the first entry.
    const QString filter = RVLDesktopSteps::openFromMenu(*m_session, m_main, "Right Return", FilterTitle);
    QVERIFY2(!filter.isEmpty(), qPrintable(m_session->error()));
    QVERIFY2(m_session->activate(filter, CreationDateCheck), qPrintable(m_session->error()));
    QVERIFY(m_session->click(filter, CreationDateCheck));
    QVERIFY(m_session->click(filter, CreationDateFrom));
    QVERIFY(m_session->key("ctrl+a"));
    QVERIFY(m_session->type("20.1"));
    QVERIFY(m_session->click(filter, PdfButton));
    QVERIFY2(!m_session->waitForWindow(FormatWarningTitle).isEmpty(), qPrintable(m_session->error()));
    QTest::qWait(300);
    // Nothing but the main window, the filter and the one warning.
    QCOMPARE(m_session->programWindows().size(), 3);
    closeBox(FormatWarningTitle);
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(300);
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "a second warning came");
    QCOMPARE(m_session->windows(FilterTitle), QStringList{filter});

    // The keyboard is still in "von", after the text as typed.
    QVERIFY2(m_session->activate(filter, CreationDateFrom + QPoint(0, 3)), qPrintable(m_session->error()));
    QVERIFY(m_session->key("End"));
    QVERIFY(m_session->type("1.2025"));
    QVERIFY(m_session->click(filter, SaveAndCloseButton));
    QVERIFY2(m_session->waitForWindowGone(FilterTitle), qPrintable(m_session->error()));
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "the finished date was refused");
    const QString file = saveAndQuit("filter.rvp");
    QCOMPARE(storedValue(file, "SELECT date FROM filter_state WHERE key = 'CreationDateFrom'").toDate(),
             QDate(2025, 11, 20));
}

QString TestFields::planListWithPlans(const QString& editor, const QStringList& names, const QList<QColor>& colours)
{
    if (!m_session->activate(editor, PlanListButton) || !m_session->click(editor, PlanListButton)) {
        QTest::qFail(qPrintable(m_session->error()), __FILE__, __LINE__);
        return QString();
    }
    const QString list = m_session->waitForWindow(PlanListTitle);
    if (list.isEmpty()) {
        QTest::qFail(qPrintable(m_session->error()), __FILE__, __LINE__);
        return QString();
    }
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        QImage plan(300, 200, QImage::Format_RGB32);
        plan.fill(colours.value(i, Qt::white));
        const QString planFile = m_session->folder() + "/" + name;
        if (!plan.save(planFile)) {
            QTest::qFail(qPrintable("cannot write " + planFile), __FILE__, __LINE__);
            return QString();
        }
        QString chooser;
        if (!m_session->activate(list, AddPlansButton) || !m_session->click(list, AddPlansButton)
            || (chooser = m_session->waitForWindow(PlanChooserTitle)).isEmpty() || !m_session->activate(chooser)
            || !m_session->type(planFile) || !m_session->key("Return")
            || !m_session->waitForWindowGone(PlanChooserTitle)) {
            QTest::qFail(qPrintable(m_session->error()), __FILE__, __LINE__);
            return QString();
        }
    }
    // The last plan's row, selected.
    const QPoint lastName = FirstPlanName + QPoint(0, PlanRowHeight * (names.size() - 1));
    if (!m_session->waitUntil([&] { return highlighted(list, lastName); })) {
        QTest::qFail("no plan was added", __FILE__, __LINE__);
        return QString();
    }
    return list;
}

void TestFields::halfTypeFirstPlanDate(const QString& list)
{
    QVERIFY2(m_session->activate(list, FirstPlanDate), qPrintable(m_session->error()));
    QVERIFY(m_session->doubleClick(list, FirstPlanDate));
    QVERIFY(m_session->key("ctrl+a"));
    QVERIFY(m_session->type("01.0"));
}

void TestFields::onlyWarningOver(const QString& list)
{
    closeBox(FormatWarningTitle);
    if (QTest::currentTestFailed())
        return;
    QTest::qWait(300);
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "a second warning came");
    QCOMPARE(m_session->windows(PlanListTitle), QStringList{list});
}

void TestFields::halfTypedPlanDateRefusedAt(const QString& editor, const QPoint& point, const char* why,
                                            bool editorWarningOwed)
{
    const QString list = planListWithPlans(editor, {"grundriss.png"});
    if (QTest::currentTestFailed())
        return;
    halfTypeFirstPlanDate(list);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_session->click(list, point));
    QVERIFY2(!m_session->waitForWindow(FormatWarningTitle, 10).isEmpty(), why);
    onlyWarningOver(list);
    if (QTest::currentTestFailed())
        return;
    finishFirstPlanDate(list, editorWarningOwed);
}

void TestFields::finishFirstPlanDate(const QString& list, bool editorWarningOwed)
{
    // The keyboard is still in the cell, after the text as typed.
    QVERIFY2(m_session->activate(list, FirstPlanDate + QPoint(0, 3)), qPrintable(m_session->error()));
    QVERIFY(m_session->key("End"));
    QVERIFY(m_session->type("3.2021"));
    QVERIFY(m_session->key("Return"));
    QTest::qWait(300);
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "the finished date was refused");
    QVERIFY(m_session->click(list, PlanListClose));
    QVERIFY2(m_session->waitForWindowGone(PlanListTitle), qPrintable(m_session->error()));
    if (editorWarningOwed)
        onlyWarning("the editor's field was not warned about");
    else
        QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "the finished date was refused");
}

void TestFields::halfTypedPlanDateStaysInCell()
{
    // "01.0" in a plan's date cell and Return: one warning, and the cell
    // stays open with the text; finished there, the date is stored.
    const QString editor = addDefect();
    if (QTest::currentTestFailed())
        return;
    const QString list = planListWithPlans(editor, {"grundriss.png"});
    if (QTest::currentTestFailed())
        return;
    halfTypeFirstPlanDate(list);
    QVERIFY(m_session->key("Return"));
    onlyWarningOver(list);
    if (QTest::currentTestFailed())
        return;

    finishFirstPlanDate(list);
    if (QTest::currentTestFailed())
        return;
    clickOk(editor);
    QVERIFY2(m_session->waitForWindowGone(EditorTitle), qPrintable(m_session->error()));
    const QString file = saveAndQuit("plan.rvp");
    QCOMPARE(storedValue(file, "SELECT date FROM plan_info").toDate(), QDate(2021, 3, 1));
}

void TestFields::okWhileSuggestionListOpen()
{
    // "Mangel" typed into "Typ" opens its suggestion list; OK clicked while
    // it is open closes the list and the editor with that one click.
    const QString editor = addDefect();
    if (QTest::currentTestFailed())
        return;
    typeInto(editor, TypeField, "Mangel");
    // The list's first row, highlighted, under the field.
    QVERIFY2(m_session->waitUntil([&] { return highlighted(editor, TypeField + QPoint(0, 18)); }),
             "no suggestion list opened");
    const QRect frame = m_session->geometry(editor);
    QVERIFY(m_session->click(editor, QPoint(frame.width(), frame.height()) - OkButtonFromCorner));
    QVERIFY2(m_session->waitForWindowGone(EditorTitle), "one click on OK did not close the editor");
    const QString file = saveAndQuit("liste.rvp");
    QCOMPARE(storedValue(file, "SELECT type FROM defect").toString(), QString("Mangel"));
}

void TestFields::planDateRefusedInListOpenedByClick()
{
    // "12.0" in "1. Nachfrist", then "Planverwaltung": the plan list that
    // click opened refuses its own half-typed date at "Schließen" at once,
    // with one warning, as when opened from the main window. That warning
    // was about the plan, so the one about "1. Nachfrist" comes once the
    // list has closed, and the field is emptied. Both dates, finished, are
    // stored.
    const QString editor = addDefect();
    if (QTest::currentTestFailed())
        return;
    typeInto(editor, FirstExtensionField, "12.0");
    halfTypedPlanDateRefusedAt(editor, PlanListClose, "Schließen said nothing", true);
    if (QTest::currentTestFailed())
        return;
    typeInto(editor, FirstExtensionField, "12.03.2025");
    clickOk(editor);
    QVERIFY2(m_session->waitForWindowGone(EditorTitle), qPrintable(m_session->error()));
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "the finished date was refused");
    const QString file = saveAndQuit("nachfrist.rvp");
    QCOMPARE(storedValue(file, "SELECT date FROM plan_info").toDate(), QDate(2021, 3, 1));
    QCOMPARE(storedValue(file, "SELECT deadline_1 FROM defect").toDate(), QDate(2025, 3, 12));
}

void TestFields::planRemovalRefusedBesideHalfTypedDate()
{
    // "01.0" in the first plan's date cell, then "Pläne entfernen": one
    // warning and no question; both plans stay, and the date, finished,
    // is stored.
    const QString editor = addDefect();
    if (QTest::currentTestFailed())
        return;
    const QString list = planListWithPlans(editor, {"erdgeschoss.png", "keller.png"});
    if (QTest::currentTestFailed())
        return;
    halfTypeFirstPlanDate(list);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_session->click(list, RemovePlansButton));
    QVERIFY(m_session->waitUntil([this] {
        return !m_session->windows(FormatWarningTitle).isEmpty() || !m_session->windows(RemovalQuestionTitle).isEmpty();
    }));
    QVERIFY2(m_session->windows(RemovalQuestionTitle).isEmpty(), "the removal was asked for");
    onlyWarningOver(list);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_session->windows(RemovalQuestionTitle).isEmpty(), "the removal was asked for after the warning");

    finishFirstPlanDate(list);
    if (QTest::currentTestFailed())
        return;
    clickOk(editor);
    QVERIFY2(m_session->waitForWindowGone(EditorTitle), qPrintable(m_session->error()));
    const QString file = saveAndQuit("plaene.rvp");
    QCOMPARE(storedValue(file, "SELECT group_concat(plan_name || '|' || ifnull(date, ''), ' ') FROM "
                               "(SELECT plan_name, date FROM plan_info ORDER BY plan_name)")
                 .toString(),
             QString("erdgeschoss.png|2021-03-01 keller.png|%1").arg(QDate::currentDate().toString(Qt::ISODate)));
}

void TestFields::blankClickKeepsDeadline()
{
    // "12.0" in "Frist", then a click on blank space of the editor: no box,
    // and the keys typed next land in "Frist".
    const QString editor = addDefect();
    if (QTest::currentTestFailed())
        return;
    typeInto(editor, DeadlineField, "12.0");
    QVERIFY(m_session->click(editor, BesideHeading));
    QTest::qWait(300);
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "a click on nothing left the field");
    QVERIFY(m_session->type("3.2025"));
    clickOk(editor);
    QVERIFY2(m_session->waitForWindowGone(EditorTitle), qPrintable(m_session->error()));
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "the date was refused");
    const QString file = saveAndQuit("frist.rvp");
    QCOMPARE(storedValue(file, "SELECT correction_date FROM defect").toDate(), QDate(2025, 3, 12));
}

void TestFields::deadlineWarnedAfterPopup_data()
{
    QTest::addColumn<QPoint>("field");
    QTest::addColumn<int>("button");
    // What closes the popup, and what the file then holds of the field.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("value");
    // The window that the entry chosen opens, if any, what is typed into
    // it and the keys that close it.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("closing");

    // The description's spelling menu runs a loop of its own, which takes
    // the release; the type's menu is a line edit's, and the status list a
    // combo box's, both without a loop of their own: the release lands in
    // them.
    const QString status = "SELECT s.status FROM defect d JOIN status s ON s.id = d.status_id";
    QTest::newRow("menu of Beschreibung") << DescriptionField << 3 << "Escape"
                                          << "SELECT ifnull(description, '') FROM defect" << "" << QString()
                                          << QString() << QString();
    QTest::newRow("menu of Typ") << TypeField << 3 << "Escape" << "SELECT ifnull(type, '') FROM defect" << ""
                                 << QString() << QString() << QString();
    // From "Offen, zu beseitigen" to the next status.
    QTest::newRow("list of Status") << StatusBox << 1 << "Down Return" << status << "Offen, in Arbeit" << QString()
                                    << QString() << QString();
    // "Neu..." is the first entry; its window creates a status, or not.
    QTest::newRow("Neu... in Status, OK") << StatusBox << 1 << "Up Return" << status << "Abgenommen"
                                          << "^Neuen Status anlegen$"
                                          << "Abgenommen" << "Return";
    QTest::newRow("Neu... in Status, Abbrechen")
        << StatusBox << 1 << "Up Return" << status << "Offen, zu beseitigen" << "^Neuen Status anlegen$" << QString()
        << "Escape";
    // The project has no company yet: "Neu..." is the only entry.
    QTest::newRow("Neu... in Firma, Abbrechen")
        << CompanyBox << 1 << "Down Return" << "SELECT ifnull(company_id, 0) FROM defect" << "0"
        << "^Gewerk / Baufirma anlegen$" << QString() << "Escape";
    // The spelling check, the menu's last entry, finds nothing in the empty
    // description and says so in a box of its own.
    QTest::newRow("Rechtschreibung prüfen in Beschreibung")
        << DescriptionField << 3 << "Up Return" << "SELECT ifnull(description, '') FROM defect" << ""
        << "^Rechtschreibpr.*fung$" << QString() << "Return";
}

void TestFields::deadlineWarnedAfterPopup()
{
    // "12.0" in "Frist", then a click into another field, held as a hand
    // holds it: its popup opens at the press and stays after the release,
    // with no warning over it. Once keys have closed it, with what they
    // chose taken and the pointer kept still, the one warning about
    // "Frist" comes; a window that the chosen entry opened closes first,
    // with no warning over it while it is open, and tells nothing about
    // "Frist".
    QFETCH(QPoint, field);
    QFETCH(int, button);
    QFETCH(QString, keys);
    QFETCH(QString, stored);
    QFETCH(QString, value);
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(QString, closing);
    const QString editor = addDefect();
    if (QTest::currentTestFailed())
        return;
    typeInto(editor, DeadlineField, "12.0");
    const int shown = m_session->programWindows().size();
    const auto popupUp = [&] { return m_session->programWindows().size() > shown; };
    // Under twm a quick click may lose a menu with its release, or show no
    // list of a combo box right after typing, as in any Qt program; a hand
    // holding the button sees them.
    QElapsedTimer held;
    held.start();
    QVERIFY2(m_session->heldClick(editor, field, button, [&] { return m_session->waitUntil(popupUp); }),
             "no popup came up");
    // A combo box's list takes a release later than a double click as the
    // choice of the entry under the pointer.
    if (!popupUp() && held.elapsed() >= QGuiApplication::styleHints()->mouseDoubleClickInterval())
        QSKIP("the button was held longer than a double click takes");
    QTest::qWait(300);
    QVERIFY2(popupUp(), "the popup went with the release");
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "a warning came over the popup");
    QVERIFY(m_session->key(keys));
    if (!window.isEmpty()) {
        const QString opened = m_session->waitForWindow(window);
        QVERIFY2(!opened.isEmpty(), qPrintable(m_session->error()));
        QTest::qWait(300);
        QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "a warning came with the window");
        QVERIFY2(m_session->activate(opened), qPrintable(m_session->error()));
        QVERIFY(m_session->type(typed));
        QTest::qWait(300);
        QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "a warning came while the window was open");
        QVERIFY(m_session->key(closing));
        QVERIFY2(m_session->waitForWindowGone(window), qPrintable(m_session->error()));
    }
    onlyWarning("no warning while the pointer kept still");
    if (QTest::currentTestFailed())
        return;

    // "Frist" was left and emptied; the whole date typed there is stored.
    typeInto(editor, DeadlineField, "12.03.2025");
    clickOk(editor);
    QVERIFY2(m_session->waitForWindowGone(EditorTitle), qPrintable(m_session->error()));
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "the date was refused");
    const QString file = saveAndQuit("popup.rvp");
    QCOMPARE(storedValue(file, "SELECT correction_date FROM defect").toDate(), QDate(2025, 3, 12));
    QCOMPARE(storedValue(file, stored).toString(), value);
}

void TestFields::sortRefusedBesideHalfTypedDate()
{
    // "01.0" in the first plan's date cell, then a click on the title
    // "Plan-Name oder Nummer": one warning and no sort; the rest of the
    // date, typed without a click, lands in the cell and is stored.
    const QString editor = addDefect();
    if (QTest::currentTestFailed())
        return;
    halfTypedPlanDateRefusedAt(editor, PlanNameHeader, "the sort said nothing");
    if (QTest::currentTestFailed())
        return;
    clickOk(editor);
    QVERIFY2(m_session->waitForWindowGone(EditorTitle), qPrintable(m_session->error()));
    const QString file = saveAndQuit("sortiert.rvp");
    QCOMPARE(storedValue(file, "SELECT plan_name || '|' || date FROM plan_info").toString(),
             QString("grundriss.png|2021-03-01"));
}

void TestFields::photoEditorKeepsTypedDate()
{
    // A photo's date typed into its cell without Return, then "In das Foto
    // zeichnen und schreiben": the click takes the date, and the photo
    // turned and kept in the editor reads the list again without losing
    // it. The list shows it, and the file holds it.
    const QString editor = addDefect();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_session->activate(editor, PhotoListButton), qPrintable(m_session->error()));
    QVERIFY(m_session->click(editor, PhotoListButton));
    const QString list = m_session->waitForWindow(PhotoListTitle);
    QVERIFY2(!list.isEmpty(), qPrintable(m_session->error()));
    QImage photo(600, 400, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const QString photoFile = m_session->folder() + "/riss.jpg";
    QVERIFY(photo.save(photoFile, "JPG"));
    QVERIFY(m_session->click(list, AddPhotosButton));
    const QString chooser = m_session->waitForWindow(PhotoChooserTitle);
    QVERIFY2(!chooser.isEmpty(), qPrintable(m_session->error()));
    QVERIFY2(m_session->activate(chooser), qPrintable(m_session->error()));
    QVERIFY(m_session->type(photoFile));
    QVERIFY(m_session->key("Return"));
    QVERIFY2(m_session->waitForWindowGone(PhotoChooserTitle), qPrintable(m_session->error()));
    QVERIFY2(m_session->waitUntil([&] { return highlighted(list, FirstPhotoComment); }), "no photo was added");

    QVERIFY2(m_session->activate(list, FirstPhotoDate), qPrintable(m_session->error()));
    QVERIFY(m_session->doubleClick(list, FirstPhotoDate));
    QVERIFY(m_session->key("ctrl+a"));
    QVERIFY(m_session->type("05.03.2018"));
    QVERIFY(m_session->click(list, PhotoEditorButton));
    const QString photoEditor = m_session->waitForWindow(PhotoEditorTitle);
    QVERIFY2(!photoEditor.isEmpty(), qPrintable(m_session->error()));
    QVERIFY2(m_session->activate(photoEditor, TurnLeftButton), qPrintable(m_session->error()));
    QVERIFY(m_session->click(photoEditor, TurnLeftButton));
    QVERIFY(m_session->click(photoEditor, PhotoEditorOk));
    closeBox(KeepChangesTitle);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_session->waitForWindowGone(PhotoEditorTitle), qPrintable(m_session->error()));
    QTest::qWait(300);
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "the typed date was refused");

    QVERIFY2(m_session->activate(list, PhotoListClose), qPrintable(m_session->error()));
    QVERIFY(m_session->click(list, PhotoListClose));
    QVERIFY2(m_session->waitForWindowGone(PhotoListTitle), qPrintable(m_session->error()));
    clickOk(editor);
    QVERIFY2(m_session->waitForWindowGone(EditorTitle), qPrintable(m_session->error()));
    const QString file = saveAndQuit("foto.rvp");
    QCOMPARE(storedValue(file, "SELECT caption || '|' || date || '|' || site_journal_data_modified FROM photo_info")
                 .toString(),
             QString("riss.jpg|2018-03-05|1"));
    // Turned: the stored picture stands upright.
    QCOMPARE(storedValue(file, "SELECT image_width || 'x' || image_height FROM image "
                               "WHERE id = (SELECT image_id FROM photo_info)")
                 .toString(),
             QString("400x600"));
    QCOMPARE(storedValue(file, "SELECT image_cnt FROM defect").toInt(), 1);
}

QColor TestFields::previewColour(const QString& list)
{
    return RVLDesktopSteps::colourAt(*m_session, list, PlanPreviewMiddle);
}

void TestFields::sortedPlanListShowsHighlightedPlan()
{
    // Two plans, the blue one chosen and shown; its name typed over as
    // "z-plan" without Return, then a click on the title "Plan-Name oder
    // Nummer": the renamed plan moves to the second row, stays
    // highlighted, and the preview still shows it. Both names are stored.
    const QString editor = addDefect();
    if (QTest::currentTestFailed())
        return;
    const QString list = planListWithPlans(editor, {"blau.png", "rot.png"}, {Qt::blue, Qt::red});
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_session->activate(list, FirstPlanName), qPrintable(m_session->error()));
    QVERIFY(m_session->click(list, FirstPlanName));
    const auto blueShown = [&] {
        const QColor shown = previewColour(list);
        return shown.blue() > 180 && shown.red() < 80;
    };
    QVERIFY2(m_session->waitUntil(blueShown), "the blue plan is not shown");
    QVERIFY(m_session->doubleClick(list, FirstPlanName));
    QVERIFY(m_session->key("ctrl+a"));
    QVERIFY(m_session->type("z-plan"));
    QVERIFY(m_session->click(list, PlanNameHeader));

    const QPoint secondName = FirstPlanName + QPoint(0, PlanRowHeight);
    QVERIFY2(m_session->waitUntil([&] { return highlighted(list, secondName); }), "the renamed plan is not highlighted");
    QTest::qWait(300);
    const QPoint secondDate = FirstPlanDate + QPoint(0, PlanRowHeight);
    QVERIFY2(highlighted(list, secondName) && highlighted(list, secondDate) && !highlighted(list, FirstPlanName)
                 && !highlighted(list, FirstPlanDate),
             "another row is highlighted");
    QVERIFY2(blueShown(), qPrintable("the preview shows " + previewColour(list).name()));
    QVERIFY2(m_session->windows(FormatWarningTitle).isEmpty(), "a warning came");

    QVERIFY(m_session->click(list, PlanListClose));
    QVERIFY2(m_session->waitForWindowGone(PlanListTitle), qPrintable(m_session->error()));
    clickOk(editor);
    QVERIFY2(m_session->waitForWindowGone(EditorTitle), qPrintable(m_session->error()));
    const QString file = saveAndQuit("sortiert.rvp");
    QCOMPARE(storedValue(file, "SELECT group_concat(plan_name, ' ') FROM (SELECT plan_name FROM plan_info ORDER BY "
                               "plan_name)")
                 .toString(),
             QString("rot.png z-plan"));
}

void TestFields::planListByDoubleClickOnNoPlanText()
{
    // A double click into the main window's plan view does what the text
    // there says, on the text and beside it: for the selected defect
    // without a plan, the plan list opens, once, over the main window; once
    // it is closed the main window shows the table with the defect chosen.
    // Without a defect the view is empty, and a double click opens nothing:
    // the "+" clicked next is not held off by a list.
    RVLDesktopSteps::newProject(*m_session, &m_main);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_session->activate(m_main, NoPlanText), qPrintable(m_session->error()));
    QVERIFY(m_session->doubleClick(m_main, NoPlanText));
    QVERIFY(m_session->click(m_main, AddButton));
    const QString editor = m_session->waitForWindow(EditorTitle);
    QVERIFY2(!editor.isEmpty(), qPrintable(m_session->error()));
    QVERIFY2(m_session->windows(PlanListTitle).isEmpty(), "the empty view opened the plan list");
    clickOk(editor);
    QVERIFY2(m_session->waitForWindowGone(EditorTitle), qPrintable(m_session->error()));

    for (const QPoint& point : {NoPlanText, BesideNoPlanText}) {
        QVERIFY2(m_session->activate(m_main, point), qPrintable(m_session->error()));
        QVERIFY(m_session->doubleClick(m_main, point));
        const QString list = m_session->waitForWindow(PlanListTitle);
        QVERIFY2(!list.isEmpty(), qPrintable(m_session->error()));
        // The list and the main window, nothing else with a title (a help
        // text may come up under the pointer).
        QStringList titled;
        for (const QString& window : m_session->programWindows()) {
            const QString title = m_session->windowTitle(window);
            if (!title.isEmpty())
                titled << title;
        }
        QCOMPARE(titled.size(), 2);
        QCOMPARE(m_session->windows(PlanListTitle).size(), 1);
        QCOMPARE(m_session->windows(RVLDesktopSteps::MainWindowTitle), QStringList{m_main});

        QVERIFY2(m_session->activate(list, PlanListClose), qPrintable(m_session->error()));
        QVERIFY(m_session->click(list, PlanListClose));
        QVERIFY2(m_session->waitForWindowGone(PlanListTitle), qPrintable(m_session->error()));
        QVERIFY2(m_session->waitUntil([&] { return highlighted(m_main, FirstDefectDescription); }),
                 "the table does not show the defect chosen");
    }
}

RVL_DESKTOP_TEST_MAIN(TestFields)
#include "tst_fields.moc"
