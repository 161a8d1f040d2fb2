/*
 * Opens the project's file dialogs with scripted answers and checks where each dialog starts and
 * which folder is remembered in QSettings afterwards. A test queues its answer with
 * answerFileDialog before it calls the dialog function, because that call returns only once the
 * dialog has been accepted or cancelled. What the dialog showed is copied into a SeenDialog, and
 * storedFolder reads back what was remembered. Between tests init empties the settings and
 * restores the documents folder, so a start folder follows from the test's own steps, while
 * cleanup checks that no queued answer was left over.
 */
#include "RVLTestSupport.h"

#include "widgets/RVLFileDialog.h"
#include "widgets/RVLFileDialogHelper.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>

using Kind = RVLFileDialogHelper::RVLFileDialogType;

namespace {

// What a file dialog showed when it came up, and the answer it got.
struct SeenDialog {
    QString directory;
    // The text of the name field before the answer is typed into it.
    QString fileName;
    QString caption;
};

// Answers the next file dialog: notes where it started, then types the
// given text into its name field and accepts, or cancels when text is null.
void answerFileDialog(SeenDialog* seen, const QString& typed)
{
    // The callback runs later, while the dialog is up, and holds only the pointer. The SeenDialog
    // must therefore live until the dialog function has returned, which a local variable of the
    // test does.
    RVLModalAnswerer::instance()->answerFileDialog(typed, [seen](QFileDialog* dialog) {
        // Tests that care only about the result pass null here, and the dialog is still answered.
        if (!seen)
            return;
        seen->directory = dialog->directory().absolutePath();
        // This object name belongs to the line edit of Qt's own widget dialog. A native dialog of
        // the platform has no such child, so these tests depend on the Qt dialog being used.
        seen->fileName = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        seen->caption = dialog->windowTitle();
    });
}

using RVLTest::makeFile;
using RVLTest::setDocumentsFolder;

// Reads the setting directly instead of asking getDirectory, so that a fallback folder cannot be
// mistaken for a stored one. Without a stored value the result is empty.
QString storedFolder(Kind kind)
{
    // Indexed by the value of the kind, so the order has to follow the enum: 1 is DBOpenPath, 7 is
    // PDFPath. Index 0 has no key, since kind 0 stores nothing; callers pass kinds from 1 to 7.
    static const char* const keys[] = {nullptr,        "DBOpenPath",  "DBSavePath", "ImageAddPath",
                                       "ImageAddDirectoryPath", "PlanAddPath", "LogoAddPath", "PDFPath"};
    return QSettings().value(QString("FileDialogPaths/") + keys[kind]).toString();
}

// Includes kind 0, which has no key of its own, so loops over this list also cover the plain
// fallback.
const QList<Kind> ALL_KINDS = {
    RVLFileDialogHelper::DefaultPath,  RVLFileDialogHelper::DBOpenPath,
    RVLFileDialogHelper::DBSavePath,   RVLFileDialogHelper::ImageAddPath,
    RVLFileDialogHelper::ImageAddDirectoryPath, RVLFileDialogHelper::PlanAddPath,
    RVLFileDialogHelper::LogoAddPath,  RVLFileDialogHelper::PDFPath};

} // namespace

// Although initTestCase is declared after the first test, QtTest calls it before that test, and
// init and cleanup run around that test too.
class TestFileDialogHelper : public QObject
{
    Q_OBJECT

private slots:
    // First, since the general folder of setDirectory(path) is kept for the
    // whole run.
    void generalFolderRemembered();

    void initTestCase();
    void init();
    void cleanup();
    void fallbackFolder_data();
    void fallbackFolder();
    void keysOfTheKinds_data();
    void keysOfTheKinds();
    void kindZeroStoresNothing();
    void openRemembersPerKind();
    void cancelKeepsFolder();
    void openSeveralRemembersFirst();
    void saveStartsWithName_data();
    void saveStartsWithName();
    void existingDirectory();
    void ownOpenDialog();

private:
    // One temporary folder for the whole run. Files made by a test stay there for the later ones,
    // so the tests use subfolders with different names.
    QString m_root;
    // The folder expected wherever neither a folder of the kind nor a general folder is stored.
    QString m_documents;
};

void TestFileDialogHelper::generalFolderRemembered()
{
    const QString root = RVLTest::newTempDir();
    const QString file = makeFile(root + "/Baustelle/plan.pdf");
    const QString folder = root + "/Fotos";
    QVERIFY(QDir().mkpath(folder));
    // This object sees what the helper writes through other QSettings objects, since those of one
    // application share their values within the process.
    QSettings settings;
    settings.clear();

    // A missing path before anything was remembered stores nothing.
    RVLFileDialogHelper::setDirectory(root + "/gibt es nicht");
    QVERIFY(!settings.contains("currentDirectory"));
    RVLFileDialogHelper::setDirectory(QString());
    QVERIFY(!settings.contains("currentDirectory"));

    // A path to a file is reduced to its folder: for Baustelle/plan.pdf the folder Baustelle is
    // stored. The existing folder passed further down is stored as it is.
    RVLFileDialogHelper::setDirectory(file);
    QCOMPARE(settings.value("currentDirectory").toString(), root + "/Baustelle");
    QCOMPARE(RVLFileDialogHelper::getDirectory().absolutePath(), root + "/Baustelle");

    RVLFileDialogHelper::setDirectory(folder);
    QCOMPARE(settings.value("currentDirectory").toString(), folder);
    QCOMPARE(RVLFileDialogHelper::getDirectory().absolutePath(), folder);

    // Now that a folder is known, a missing path must leave both the setting and the folder of
    // this run as they were.
    RVLFileDialogHelper::setDirectory(root + "/gibt es nicht");
    QCOMPARE(settings.value("currentDirectory").toString(), folder);
    QCOMPARE(RVLFileDialogHelper::getDirectory().absolutePath(), folder);

    // The stored general folder serves every kind without a folder of its own.
    QCOMPARE(RVLFileDialogHelper::getDirectory(RVLFileDialogHelper::PDFPath).absolutePath(), folder);
    // The folder of this run outlives the setting.
    settings.clear();
    QCOMPARE(RVLFileDialogHelper::getDirectory().absolutePath(), folder);
}

void TestFileDialogHelper::initTestCase()
{
    m_root = RVLTest::newTempDir();
    m_documents = m_root + "/Dokumente";
    // The folder has to exist, because a missing documents folder makes the helper fall back to
    // the home folder.
    QVERIFY(QDir().mkpath(m_documents));
}

void TestFileDialogHelper::init()
{
    QSettings().clear();
    // Set again for each test, since a row of fallbackFolder points it at a missing folder.
    setDocumentsFolder(m_documents);
    RVLModalAnswerer::instance()->clearShown();
}

void TestFileDialogHelper::cleanup()
{
    // An answer still waiting means that a dialog the test counted on did not open. It would
    // otherwise be given to a dialog of the next test.
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    RVLModalAnswerer::instance()->clearAnswers();
}

// The words docs, missing and home stand for paths that the test puts in. The path in the last row
// is used literally.
void TestFileDialogHelper::fallbackFolder_data()
{
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("currentDirectory");
    QTest::addColumn<QString>("expected");

    QTest::newRow("documents folder") << "docs" << "" << "docs";
    QTest::newRow("documents folder missing: home") << "missing" << "" << "home";
    QTest::newRow("stored general folder, not tested for existence")
        << "docs" << "/nirgends/Projekte" << "/nirgends/Projekte";
}

void TestFileDialogHelper::fallbackFolder()
{
    QFETCH(QString, documents);
    QFETCH(QString, currentDirectory);
    QFETCH(QString, expected);

    // Nothing in these tests creates this folder, so it is missing whenever the row runs.
    if (documents == "missing")
        setDocumentsFolder(m_root + "/entfernt");
    if (!currentDirectory.isEmpty())
        QSettings().setValue("currentDirectory", currentDirectory);
    if (expected == "docs")
        expected = m_documents;
    else if (expected == "home")
        expected = QDir::homePath();

    // No kind has a folder of its own here, so the whole list, kind 0 included, has to give the
    // same fallback.
    for (Kind kind : ALL_KINDS)
        QCOMPARE(RVLFileDialogHelper::getDirectory(kind).absolutePath(), expected);

    // A dialog starts there; cancelled, it remembers nothing.
    SeenDialog seen;
    answerFileDialog(&seen, QString());
    const QString chosen = RVLFileDialogHelper::getOpenFileName(nullptr, "Fotos auswählen", QString(), "*.jpg",
                                                                nullptr, {}, RVLFileDialogHelper::ImageAddPath);
    QVERIFY(chosen.isEmpty());
    QCOMPARE(seen.caption, QString("Fotos auswählen"));
    // A dialog cannot start in a folder that does not exist, so the row with /nirgends/Projekte
    // skips this comparison.
    if (QFileInfo(expected).isDir())
        QCOMPARE(seen.directory, expected);
    // The folders of the kinds lie in the group FileDialogPaths, so no group means that nothing
    // was remembered. The key currentDirectory, set in the last row, is not in a group and does
    // not disturb the check.
    QVERIFY(QSettings().childGroups().isEmpty());
}

// The kinds are written as plain numbers, so a renumbered enum fails here instead of quietly
// reading another kind's stored folder.
void TestFileDialogHelper::keysOfTheKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");

    QTest::newRow("1") << 1 << "DBOpenPath";
    QTest::newRow("2") << 2 << "DBSavePath";
    QTest::newRow("3") << 3 << "ImageAddPath";
    QTest::newRow("4") << 4 << "ImageAddDirectoryPath";
    QTest::newRow("5") << 5 << "PlanAddPath";
    QTest::newRow("6") << 6 << "LogoAddPath";
    QTest::newRow("7") << 7 << "PDFPath";
}

void TestFileDialogHelper::keysOfTheKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, key);

    const QString file = makeFile(m_root + "/Art " + key + "/datei.txt");
    // The last argument tells whether the path is itself the folder. With false the folder around
    // the file is stored, so "Art PDFPath/datei.txt" gives "Art PDFPath".
    RVLFileDialogHelper::setDirectory(file, Kind(kind), false);

    QSettings settings;
    // Comparing the complete list of keys also shows that no general folder was written along with
    // the one of the kind.
    QCOMPARE(settings.allKeys(), QStringList{"FileDialogPaths/" + key});
    QCOMPARE(settings.value("FileDialogPaths/" + key).toString(), m_root + "/Art " + key);
    for (Kind other : ALL_KINDS) {
        // The seven other kinds must still give the documents folder, so a stored folder does not
        // leak from one kind to another.
        const QString expected = other == kind ? m_root + "/Art " + key : m_documents;
        QCOMPARE(RVLFileDialogHelper::getDirectory(other).absolutePath(), expected);
    }

    // A folder given as a folder is remembered itself.
    RVLFileDialogHelper::setDirectory(m_root, Kind(kind), true);
    QCOMPARE(settings.value("FileDialogPaths/" + key).toString(), m_root);
}

void TestFileDialogHelper::kindZeroStoresNothing()
{
    const QString file = makeFile(m_root + "/Null/datei.txt");
    RVLFileDialogHelper::setDirectory(file, RVLFileDialogHelper::DefaultPath, false);
    RVLFileDialogHelper::setDirectory(m_root, RVLFileDialogHelper::DefaultPath, true);
    // 8 is one past the last kind with a key, PDFPath with 7, and has to be ignored like kind 0.
    RVLFileDialogHelper::setDirectory(file, Kind(8), false);
    QVERIFY(QSettings().allKeys().isEmpty());

    RVLFileDialogHelper::setDirectory(file, RVLFileDialogHelper::DBOpenPath, false);
    // Kinds without a key do not borrow the folder that was just stored for DBOpenPath.
    QCOMPARE(RVLFileDialogHelper::getDirectory(RVLFileDialogHelper::DefaultPath).absolutePath(), m_documents);
    QCOMPARE(RVLFileDialogHelper::getDirectory(Kind(8)).absolutePath(), m_documents);
}

void TestFileDialogHelper::openRemembersPerKind()
{
    const QString project = makeFile(m_root + "/Projekte/haus.rvp");

    SeenDialog first;
    answerFileDialog(&first, project);
    // An empty start path leaves the choice to the helper. Nothing is stored yet, so the first
    // dialog starts in the documents folder.
    const QString chosen = RVLFileDialogHelper::getOpenFileName(
        nullptr, "Projekt öffnen", "", "Ravelund Projekt (*.rvp)", nullptr, {}, RVLFileDialogHelper::DBOpenPath);
    QCOMPARE(chosen, project);
    QCOMPARE(first.directory, m_documents);
    QCOMPARE(storedFolder(RVLFileDialogHelper::DBOpenPath), m_root + "/Projekte");

    SeenDialog next;
    // The second dialog is cancelled, since it is opened just to see where it starts.
    answerFileDialog(&next, QString());
    RVLFileDialogHelper::getOpenFileName(nullptr, "Projekt öffnen", "", "Ravelund Projekt (*.rvp)", nullptr, {},
                                         RVLFileDialogHelper::DBOpenPath);
    QCOMPARE(next.directory, m_root + "/Projekte");

    for (Kind other : ALL_KINDS) {
        if (other == RVLFileDialogHelper::DBOpenPath)
            continue;
        SeenDialog seen;
        // Cancelling keeps the loop from storing anything, so each further kind still finds the
        // settings as the first dialog left them.
        answerFileDialog(&seen, QString());
        RVLFileDialogHelper::getOpenFileName(nullptr, "Datei", QString(), QString(), nullptr, {}, other);
        QVERIFY2(seen.directory == m_documents, qPrintable(QString::number(other) + ": " + seen.directory));
    }
}

void TestFileDialogHelper::cancelKeepsFolder()
{
    const QString plan = makeFile(m_root + "/Pläne/eg.png");
    answerFileDialog(nullptr, plan);
    RVLFileDialogHelper::getOpenFileName(nullptr, "Plan auswählen", QString(), QString(), nullptr, {},
                                         RVLFileDialogHelper::PlanAddPath);
    QCOMPARE(storedFolder(RVLFileDialogHelper::PlanAddPath), m_root + "/Pläne");

    // Three other dialog functions are cancelled in turn with the same kind. One comparison at the
    // end covers them, as a folder stored by one of them would replace Pläne.
    answerFileDialog(nullptr, QString());
    QVERIFY(RVLFileDialogHelper::getOpenFileNames(nullptr, "Plan auswählen", QString(), QString(), nullptr, {},
                                                  RVLFileDialogHelper::PlanAddPath)
                .isEmpty());
    answerFileDialog(nullptr, QString());
    QVERIFY(RVLFileDialogHelper::getSaveFileName(nullptr, "Speichern", "neu.png", QString(), nullptr, {},
                                                 RVLFileDialogHelper::PlanAddPath)
                .isEmpty());
    answerFileDialog(nullptr, QString());
    QVERIFY(RVLFileDialogHelper::getExistingDirectory(nullptr, "Ordner", {}, RVLFileDialogHelper::PlanAddPath)
                .isEmpty());
    QCOMPARE(storedFolder(RVLFileDialogHelper::PlanAddPath), m_root + "/Pläne");
}

void TestFileDialogHelper::openSeveralRemembersFirst()
{
    const QString first = makeFile(m_root + "/Fotos A/1.jpg");
    const QString second = makeFile(m_root + "/Fotos B/2.jpg");

    // Several files are typed as quoted names separated by a space, the form in which Qt's dialog
    // takes them. The two files lie in different folders to show which one counts.
    answerFileDialog(nullptr, QString("\"%1\" \"%2\"").arg(first, second));
    const QStringList chosen = RVLFileDialogHelper::getOpenFileNames(
        nullptr, "Fotos auswählen", QString(), "*.jpg", nullptr, {}, RVLFileDialogHelper::ImageAddPath);
    QCOMPARE(chosen, (QStringList{first, second}));
    QCOMPARE(storedFolder(RVLFileDialogHelper::ImageAddPath), m_root + "/Fotos A");
}

// The column startFolder holds a word, remembered or other, that the test turns into a path. The
// word absolute in the column dir becomes the path of alt.rvp in the other folder.
void TestFileDialogHelper::saveStartsWithName_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("startFolder");
    QTest::addColumn<QString>("startName");

    QTest::newRow("name in the remembered folder") << "neu.rvp" << "remembered" << "neu.rvp";
    QTest::newRow("absolute path") << "absolute" << "other" << "alt.rvp";
    QTest::newRow("no name") << QString() << "remembered" << "";
}

void TestFileDialogHelper::saveStartsWithName()
{
    QFETCH(QString, dir);
    QFETCH(QString, startFolder);
    QFETCH(QString, startName);

    const QString remembered = m_root + "/Gespeichert";
    const QString other = m_root + "/Anderswo";
    QVERIFY(QDir().mkpath(remembered));
    QVERIFY(QDir().mkpath(other));
    RVLFileDialogHelper::setDirectory(remembered, RVLFileDialogHelper::DBSavePath, true);
    if (dir == "absolute")
        dir = other + "/alt.rvp";

    SeenDialog seen;
    // The file itself is not created, so accepting it replaces nothing.
    const QString target = m_root + "/Ziel/kopie.rvp";
    QVERIFY(QDir().mkpath(m_root + "/Ziel"));
    answerFileDialog(&seen, target);
    const QString chosen = RVLFileDialogHelper::getSaveFileName(
        nullptr, "Datei speichern", dir, "Ravelund Projekt (*.rvp)", nullptr, {}, RVLFileDialogHelper::DBSavePath);

    QCOMPARE(seen.directory, startFolder == "remembered" ? remembered : other);
    // An absolute path is split: its folder becomes the start folder and just alt.rvp stands in
    // the name field.
    QCOMPARE(seen.fileName, startName);
    QCOMPARE(chosen, target);
    // The folder of the saved file replaces Gespeichert, which was remembered before the dialog.
    QCOMPARE(storedFolder(RVLFileDialogHelper::DBSavePath), m_root + "/Ziel");
}

void TestFileDialogHelper::existingDirectory()
{
    const QString images = m_root + "/Bilder";
    QVERIFY(QDir().mkpath(images + "/Juni"));
    RVLFileDialogHelper::setDirectory(images, RVLFileDialogHelper::ImageAddDirectoryPath, true);

    SeenDialog seen;
    answerFileDialog(&seen, images + "/Juni");
    // The relative name is resolved against the remembered folder, so the dialog starts in
    // Bilder/Juni.
    const QString chosen = RVLFileDialogHelper::getExistingDirectory(nullptr, "Ordner wählen", "Juni",
                                                                     QFileDialog::ShowDirsOnly,
                                                                     RVLFileDialogHelper::ImageAddDirectoryPath);
    QCOMPARE(seen.directory, images + "/Juni");
    QCOMPARE(chosen, images + "/Juni");
    // The chosen folder itself is remembered, not the one around it.
    QCOMPARE(storedFolder(RVLFileDialogHelper::ImageAddDirectoryPath), images + "/Juni");

    // Without a start path the dialog opens in the remembered folder, which is now Juni itself.
    answerFileDialog(&seen, QString());
    RVLFileDialogHelper::getExistingDirectory(nullptr, "Ordner wählen", QFileDialog::ShowDirsOnly,
                                              RVLFileDialogHelper::ImageAddDirectoryPath);
    QCOMPARE(seen.directory, images + "/Juni");
}

void TestFileDialogHelper::ownOpenDialog()
{
    const QString logo = makeFile(m_root + "/Logos/firma.png");
    RVLFileDialogHelper::setDirectory(logo, RVLFileDialogHelper::LogoAddPath, false);

    // Starts as false so that the first call has to set it. The second call then has to set it
    // back, since it finds true.
    bool cancelled = false;
    SeenDialog seen;
    answerFileDialog(&seen, QString());
    QString chosen = RVLFileDialog::getOpenFileName(cancelled, nullptr, "Logo auswählen", "Bilder (*.png)", {},
                                                    RVLFileDialogHelper::LogoAddPath);
    QVERIFY(cancelled);
    QVERIFY(chosen.isEmpty());
    QCOMPARE(seen.directory, m_root + "/Logos");
    QCOMPARE(seen.caption, QString("Logo auswählen"));

    // A name typed relative to the start folder comes back absolute.
    const QString other = makeFile(m_root + "/Logos/zweites.png");
    answerFileDialog(nullptr, "zweites.png");
    chosen = RVLFileDialog::getOpenFileName(cancelled, nullptr, "Logo auswählen", "Bilder (*.png)", {},
                                            RVLFileDialogHelper::LogoAddPath);
    QVERIFY(!cancelled);
    // This dialog returns the path with the separators of the platform, so the expected path is
    // converted before the comparison.
    QCOMPARE(chosen, QDir::toNativeSeparators(other));
    QVERIFY(QFileInfo(chosen).isAbsolute());
    QCOMPARE(storedFolder(RVLFileDialogHelper::LogoAddPath), m_root + "/Logos");
}

RVL_TEST_MAIN(TestFileDialogHelper)

#include "tst_filedialoghelper.moc"
