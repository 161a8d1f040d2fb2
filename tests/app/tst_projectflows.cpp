#include "RVLTestSupport.h"

#include "RVLProjectFixture.h"
#include "RVLTestPictures.h"
#include "app/RVLGlobals.h"
#include "app/RVLLanguageDialog.h"
#include "app/RVLMainWindow.h"
#include "project/RVLFileOps.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLTooltips.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTableView>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>
#include <memory>

namespace {

// Answers the next file dialog with a path, or cancels it for an empty one.
void answerFileDialog(const QString& path)
{
    RVLModalAnswerer::instance()->answer([path](QWidget* widget) {
        QFileDialog* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY2(dialog, widget->metaObject()->className());
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // The name field takes an absolute path as it is.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// Answers the next file dialog with path, and removes its folder as the
// dialog closes, as a stick pulled out then.
void answerFileDialogRemovingFolder(const QString& path)
{
    RVLModalAnswerer::instance()->answer([path](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY2(dialog, widget->metaObject()->className());
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        QDir(QFileInfo(path).absolutePath()).removeRecursively();
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

void pressEscape()
{
    RVLModalAnswerer::instance()->answer([](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Escape); });
}

} // namespace

// Creating, opening, saving, closing and compacting projects through the
// window, with every box and file dialog answered.
class TestProjectFlows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void closeWindow_data();
    void closeWindow();
    void replaceProject_data();
    void replaceProject();
    void cancelledOpenDialog_data();
    void cancelledOpenDialog();
    void openWithEmptyOrNullPath();
    void noSaveQuestionDropsChanges();
    void explicitSaveOfUnchangedProject();
    void saveAsAddsSuffix_data();
    void saveAsAddsSuffix();
    void overwriteIsAskedForTheFinalName();
    void failedSave();
    void failedSaveAsOfUnchangedProject_data();
    void failedSaveAsOfUnchangedProject();
    void discardAfterFailedSave_data();
    void discardAfterFailedSave();
    void discardTakenBack_data();
    void discardTakenBack();
    void unfinishedSessionAsksToSave_data();
    void unfinishedSessionAsksToSave();
    void saveOntoAnotherFileSystem_data();
    void saveOntoAnotherFileSystem();
    void dialogsRememberTheirFolders();
    void writeProtection_data();
    void writeProtection();
    void compaction_data();
    void compaction();
    void headerAndTitle();
    void endToEnd();

private:
    // The window's project saved under path with a label, then marked as
    // changed with another label in its working copy.
    void savedAndModified(const QString& path);
    void trigger(const char* action) { m_window->findChild<QAction*>(action)->trigger(); }
    RVLProject* project() const { return m_window->project(); }
    void checkNoBoxLeft();
    // The message boxes shown, without the file dialogs.
    static QList<RVLShownBox> messageBoxes();
    // Another project file with a label, saved through the window; a new
    // project is open afterwards.
    void makeOtherFile(const QString& path, const QString& label);

    QString m_folder;
    int m_unexpectedBefore = 0;
    std::unique_ptr<RVLMainWindow> m_window;
};

void TestProjectFlows::init()
{
    m_folder = RVLTest::newTempDir();
    m_window.reset(new RVLMainWindow);
    mainWindow = m_window.get();
    m_window->resize(1024, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->init();
    QVERIFY(project()->validProject());
    RVLModalAnswerer::instance()->clearShown();
    m_unexpectedBefore = RVLModalAnswerer::instance()->unexpectedCount();
}

void TestProjectFlows::cleanup()
{
    RVLModalAnswerer::instance()->clearAnswers();
    if (m_window) {
        modifiedProject = false;
        project()->closeProject();
    }
    m_window.reset();
    mainWindow = nullptr;
    modifiedProject = false;
    QSettings().clear();
}

void TestProjectFlows::checkNoBoxLeft()
{
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QCOMPARE(RVLModalAnswerer::instance()->unexpectedCount(), m_unexpectedBefore);
}

QList<RVLShownBox> TestProjectFlows::messageBoxes()
{
    QList<RVLShownBox> boxes;
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown())
        if (box.className == "QMessageBox")
            boxes << box;
    return boxes;
}

void TestProjectFlows::makeOtherFile(const QString& path, const QString& label)
{
    QVERIFY(RVLTest::setLabel(*project(), label));
    answerFileDialog(path);
    QCOMPARE(m_window->saveProject(true, true), 0);
    modifiedProject = false;
    QVERIFY(m_window->createProject());
    RVLModalAnswerer::instance()->clearShown();
}

void TestProjectFlows::savedAndModified(const QString& path)
{
    QVERIFY(RVLTest::setLabel(*project(), "saved"));
    answerFileDialog(path);
    QCOMPARE(m_window->saveProject(true, true), 0);
    QCOMPARE(RVLTest::readLabel(path), QString("saved"));
    QVERIFY(RVLTest::setLabel(*project(), "changed"));
    modifiedProject = true;
    RVLModalAnswerer::instance()->clearShown();
}

void TestProjectFlows::closeWindow_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Save") << "Save" << "changed" << true;
    QTest::newRow("Discard") << "Discard" << "saved" << true;
    QTest::newRow("Cancel") << "Cancel" << "saved" << false;
    QTest::newRow("Escape") << "Escape" << "saved" << false;
}

void TestProjectFlows::closeWindow()
{
    QFETCH(QString, answer);
    QFETCH(QString, label);
    QFETCH(bool, closes);
    const QString path = m_folder + "/p.rvp";
    savedAndModified(path);
    if (answer == "Save")
        RVLModalAnswerer::instance()->answer(QMessageBox::Save);
    else if (answer == "Discard")
        RVLModalAnswerer::instance()->answer(QMessageBox::Discard);
    else if (answer == "Cancel")
        RVLModalAnswerer::instance()->answer(QMessageBox::Cancel);
    else
        pressEscape();

    QCOMPARE(m_window->close(), closes);
    checkNoBoxLeft();
    QCOMPARE(RVLModalAnswerer::instance()->shown().first().title, QString("Projekt geändert"));
    QCOMPARE(RVLTest::readLabel(path), label);
    QCOMPARE(m_window->isVisible(), !closes);
    QCOMPARE(project()->validProject(), !closes);
    QCOMPARE(QSettings().contains("MainWindow/Geometry"), closes);
    QCOMPARE(QSettings().contains("MainWindow/WindowState"), closes);
    if (!closes) {
        QVERIFY(modifiedProject);
        QCOMPARE(project()->getFilepath(), path);
    }
}

void TestProjectFlows::replaceProject_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("answer");
    const QStringList actions = {"New", "Open", "Recent"};
    for (const QString& action : actions)
        for (const char* answer : {"Save", "Discard", "Cancel", "Escape"})
            QTest::newRow(qPrintable(action + " " + answer)) << action << QString(answer);
}

void TestProjectFlows::replaceProject()
{
    QFETCH(QString, action);
    QFETCH(QString, answer);
    const QString other = m_folder + "/other.rvp";
    makeOtherFile(other, "other");
    const QString path = m_folder + "/p.rvp";
    if (action == "Recent")
        m_window->addRecentFile(other);
    savedAndModified(path);

    const bool goesOn = answer == "Save" || answer == "Discard";
    if (answer == "Save")
        RVLModalAnswerer::instance()->answer(QMessageBox::Save);
    else if (answer == "Discard")
        RVLModalAnswerer::instance()->answer(QMessageBox::Discard);
    else if (answer == "Cancel")
        RVLModalAnswerer::instance()->answer(QMessageBox::Cancel);
    else
        pressEscape();
    if (action == "Open" && goesOn)
        answerFileDialog(other);

    if (action == "New") {
        trigger("actionCreateFile");
    } else if (action == "Open") {
        trigger("actionOpenFile");
    } else {
        QMenu* recent = m_window->findChild<QMenu*>("menuFileRecent");
        QAction* entry = nullptr;
        for (QAction* a : recent->actions())
            if (a->data().toString() == QFileInfo(other).absoluteFilePath())
                entry = a;
        QVERIFY(entry);
        entry->trigger();
    }
    checkNoBoxLeft();

    QCOMPARE(RVLTest::readLabel(path), QString(answer == "Save" ? "changed" : "saved"));
    QVERIFY(project()->validProject());
    if (!goesOn) {
        QCOMPARE(project()->getFilepath(), path);
        QVERIFY(modifiedProject);
    } else if (action == "New") {
        QVERIFY(project()->newProject());
        QVERIFY(!modifiedProject);
    } else {
        QCOMPARE(project()->getFilepath(), QFileInfo(other).absoluteFilePath());
        QVERIFY(!modifiedProject);
    }
}

void TestProjectFlows::cancelledOpenDialog_data()
{
    QTest::addColumn<QString>("answer"); // empty: no changes, no question
    QTest::addColumn<bool>("modifiedAfter");
    QTest::newRow("after Save") << "Save" << false;
    QTest::newRow("after Discard") << "Discard" << true;
    QTest::newRow("no changes") << "" << false;
}

void TestProjectFlows::cancelledOpenDialog()
{
    QFETCH(QString, answer);
    QFETCH(bool, modifiedAfter);
    const QString path = m_folder + "/p.rvp";
    savedAndModified(path);
    if (answer.isEmpty())
        modifiedProject = false;
    else
        RVLModalAnswerer::instance()->answer(answer == "Save" ? QMessageBox::Save : QMessageBox::Discard);
    answerFileDialog(QString());
    QCOMPARE(m_window->openProject(QString(), false, false), 1);
    checkNoBoxLeft();
    QCOMPARE(project()->getFilepath(), path);
    QCOMPARE(modifiedProject, modifiedAfter);

    // The open action ends the same way: no new project takes its place.
    modifiedProject = false;
    answerFileDialog(QString());
    trigger("actionOpenFile");
    checkNoBoxLeft();
    QCOMPARE(project()->getFilepath(), path);
    QVERIFY(!project()->newProject());
}

void TestProjectFlows::openWithEmptyOrNullPath()
{
    // No dialog is answered: an unexpected one would fail the test.
    QCOMPARE(m_window->openProject("", false, false), 2);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 0);
    QVERIFY(project()->validProject());
    answerFileDialog(QString());
    QCOMPARE(m_window->openProject(QString(), false, false), 1);
    checkNoBoxLeft();
}

void TestProjectFlows::noSaveQuestionDropsChanges()
{
    const QString path = m_folder + "/p.rvp";
    const QString other = m_folder + "/other.rvp";
    makeOtherFile(other, "other");
    savedAndModified(path);
    QCOMPARE(m_window->openProject(other, false, true), 0);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 0);
    QCOMPARE(RVLTest::readLabel(path), QString("saved"));
    QCOMPARE(project()->getFilepath(), QFileInfo(other).absoluteFilePath());
    QVERIFY(!modifiedProject);
}

void TestProjectFlows::explicitSaveOfUnchangedProject()
{
    const QString path = m_folder + "/p.rvp";
    savedAndModified(path);
    modifiedProject = false; // the label is in the working copy only
    trigger("actionSaveFile");
    checkNoBoxLeft();
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 0);
    QCOMPARE(RVLTest::readLabel(path), QString("changed"));
}

void TestProjectFlows::saveAsAddsSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("no suffix") << "a" << "a.rvp";
    QTest::newRow("upper-case suffix kept") << "b.RVP" << "b.RVP";
    QTest::newRow("other suffix") << "c.db" << "c.db.rvp";
}

void TestProjectFlows::saveAsAddsSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    answerFileDialog(m_folder + "/" + typed);
    trigger("actionFileSaveAs");
    checkNoBoxLeft();
    const QString path = m_folder + "/" + stored;
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(project()->getFilepath(), path);
    QCOMPARE(m_window->windowTitle(), "Ravelund-Projekt - " + stored);
    QCOMPARE(m_window->recentFiles().value(0), path);
    QCOMPARE(QSettings().value("MainWindow/RecentFileList").toStringList().value(0), path);
}

void TestProjectFlows::overwriteIsAskedForTheFinalName()
{
    const QString existing = m_folder + "/a.rvp";
    makeOtherFile(existing, "old");
    QVERIFY(RVLTest::setLabel(*project(), "new"));
    // No, then the dialog again, then Yes.
    answerFileDialog(m_folder + "/a");
    RVLModalAnswerer::instance()->answer(QMessageBox::No);
    answerFileDialog(m_folder + "/a");
    RVLModalAnswerer::instance()->answer(QMessageBox::Yes);
    QCOMPARE(m_window->saveProject(true, true), 0);
    checkNoBoxLeft();
    QCOMPARE(RVLTest::readLabel(existing), QString("new"));
    const QList<RVLShownBox> boxes = messageBoxes();
    QCOMPARE(boxes.size(), 2);
    QVERIFY(boxes[0].text.contains(QDir::toNativeSeparators(existing)));
}

void TestProjectFlows::failedSave()
{
    // A folder that is a file: the copy cannot be written there.
    const QString notAFolder = m_folder + "/file";
    QVERIFY(RVLTest::writeFile(notAFolder, "x"));
    QVERIFY(RVLTest::setLabel(*project(), "changed"));
    modifiedProject = true;

    answerFileDialog(notAFolder + "/a.rvp");
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok); // the store's own box
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok); // "Fehler"
    QCOMPARE(m_window->saveProject(true, true), 2);
    checkNoBoxLeft();
    QCOMPARE(RVLModalAnswerer::instance()->shown().last().title, QString("Fehler"));
    QVERIFY(project()->validProject());
    QVERIFY(modifiedProject);

    // Closing asks again and stays open when that save fails too.
    RVLModalAnswerer::instance()->clearShown();
    RVLModalAnswerer::instance()->answer(QMessageBox::Save);
    answerFileDialog(notAFolder + "/b.rvp");
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QVERIFY(!m_window->close());
    checkNoBoxLeft();
    QCOMPARE(RVLModalAnswerer::instance()->shown().first().title, QString("Projekt geändert"));
    QVERIFY(m_window->isVisible());
    QVERIFY(modifiedProject);

    // Discard holds over the failed save: the work goes without a word.
    const QString workingCopy = project()->getFilepathWorkingCopy();
    RVLModalAnswerer::instance()->clearShown();
    RVLModalAnswerer::instance()->answer(QMessageBox::Discard);
    QVERIFY(m_window->close());
    checkNoBoxLeft();
    QCOMPARE(messageBoxes().size(), 1);
    QVERIFY(!project()->validProject());
    QVERIFY(!QFileInfo::exists(workingCopy));
}

void TestProjectFlows::failedSaveAsOfUnchangedProject_data()
{
    QTest::addColumn<QString>("target");
    // What the box says after "Fehler beim Kopieren der Working Copy Datei."
    // or the copy's own line; empty where the row does not look at it.
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("savedAfter");
    // Whether the new file was written before the failure.
    QTest::addColumn<bool>("copied");
    QTest::newRow("stick too small") << "small" << "No space left on device" << false << false;
    // Room for the new file but not for the working copy moved beside it.
    QTest::newRow("stick with room for the file only")
        << "file only" << "No space left on device" << false << true;
    QTest::newRow("folder gone after the file dialog") << "gone" << "No such file or directory" << false << false;
    QTest::newRow("stick too small, then saved elsewhere") << "small" << "" << true << false;
}

namespace {

QStringList savingSteps;

void noteSavingStep(const char* step)
{
    savingSteps.append(QString::fromLatin1(step));
}

} // namespace

// An opened project, nothing changed, "Speichern unter" refused by the
// target: the project file already holds everything, so closing neither
// warns nor keeps the working copy, and the file opens again without a
// question.
void TestProjectFlows::failedSaveAsOfUnchangedProject()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QFETCH(bool, savedAfter);
    QFETCH(bool, copied);
    const QString path = m_folder + "/p.rvp";
    makeOtherFile(path, "saved");
    QCOMPARE(m_window->openProject(path, false, true), 0);
    QVERIFY(!modifiedProject);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    std::unique_ptr<RVLTest::SmallFileSystem> stick;
    QString chosen;
    if (target == "gone") {
        chosen = RVLTest::newTempDir() + "/neu.rvp";
        answerFileDialogRemovingFolder(chosen);
    } else {
        const qint64 size = QFileInfo(project()->getFilepathWorkingCopy()).size();
        QString why;
        stick = RVLTest::SmallFileSystem::mount(target == "small" ? size / 2 : size * 3 / 2, &why);
        if (!stick)
            QSKIP(qPrintable("A small file system is needed: " + why));
        chosen = stick->path() + "/neu.rvp";
        answerFileDialog(chosen);
    }
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok); // the store's own box
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok); // "Fehler"
    savingSteps.clear();
    RVLFileOps::checkpoint = noteSavingStep;
    const int saved = m_window->saveProject(true, true);
    RVLFileOps::checkpoint = nullptr;
    QCOMPARE(saved, 2);
    checkNoBoxLeft();
    QCOMPARE(savingSteps.contains("copied"), copied);
    const QList<RVLShownBox> told = messageBoxes();
    QCOMPARE(told.size(), 2);
    if (!reason.isEmpty())
        QVERIFY2(told.first().text.endsWith("\n" + reason), qPrintable(told.first().text));
    QVERIFY(project()->validProject());
    QVERIFY(!modifiedProject);
    QCOMPARE(project()->getFilepath(), path);

    QString savedTo;
    if (savedAfter) {
        savedTo = RVLTest::newTempDir() + "/neu.rvp";
        answerFileDialog(savedTo);
        QCOMPARE(m_window->saveProject(true, true), 0);
        checkNoBoxLeft();
    }
    RVLModalAnswerer::instance()->clearShown();
    QVERIFY(m_window->close());
    checkNoBoxLeft();
    QCOMPARE(messageBoxes().size(), 0);
    QVERIFY(!project()->validProject());

    // Nothing of the project is left but its files, the first unchanged.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{"p.rvp"});
    if (stick)
        QCOMPARE(QDir(stick->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    if (savedAfter)
        QCOMPARE(QDir(QFileInfo(savedTo).absolutePath()).entryList(QDir::Files), QStringList{"neu.rvp"});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == bytes);
    file.close();

    // Opened again: no question about an unfinished session.
    QCOMPARE(m_window->openProject(path, false, true), 0);
    checkNoBoxLeft();
    QCOMPARE(messageBoxes().size(), 0);
    QCOMPARE(RVLTest::readLabel(path), QString("saved"));
}

void TestProjectFlows::discardAfterFailedSave_data()
{
    // How the save fails: "Speichern unter" into a folder removed as the
    // file dialog closes, or "Speichern" on a disk too full for the copy.
    QTest::addColumn<QString>("failure");
    // Where "Verwerfen" is answered: closing the window, "Öffnen" of
    // another project, "Neu", or the language dialog's restart.
    QTest::addColumn<QString>("road");
    // The project file is removed while the question is up.
    QTest::addColumn<bool>("fileRemoved");
    for (const char* failure : {"folder gone", "full disk"})
        for (const char* road : {"close", "open", "new", "restart"})
            QTest::newRow(qPrintable(QString("%1, Verwerfen at %2").arg(failure, road)))
                << QString(failure) << QString(road) << false;
    QTest::newRow("folder gone, file removed, Verwerfen at close") << "folder gone" << "close" << true;
}

namespace {

// Fills the file system of file's folder with that file, up to room free
// bytes.
bool fillUp(const QString& file, qint64 room)
{
    QFile filler(file);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    qint64 left = QStorageInfo(QFileInfo(file).absolutePath()).bytesAvailable() - room;
    const QByteArray chunk(64 * 1024, 'x');
    while (left > 0) {
        const qint64 piece = qMin<qint64>(left, chunk.size());
        if (filler.write(chunk.constData(), piece) != piece)
            break;
        left -= piece;
    }
    return true;
}

} // namespace

// A changed project whose save failed, then "Verwerfen" in the question
// that follows: the change is gone as after any Discard. Nothing of it is
// left beside the file, which is as it was, and the next open asks
// nothing. Only a project file gone from under the project leaves the
// working copy, the one copy of the project then, and says so.
void TestProjectFlows::discardAfterFailedSave()
{
    QFETCH(QString, failure);
    QFETCH(QString, road);
    QFETCH(bool, fileRemoved);

    std::unique_ptr<RVLTest::SmallFileSystem> stick;
    QString folder = m_folder;
    if (failure == "full disk") {
        QString why;
        stick = RVLTest::SmallFileSystem::mount(8 * 1024 * 1024, &why);
        if (!stick)
            QSKIP(qPrintable("A small file system is needed: " + why));
        folder = stick->path();
    }
    const QString other = RVLTest::newTempDir() + "/other.rvp";
    if (road == "open")
        makeOtherFile(other, "other");
    const QString path = folder + "/p.rvp";
    makeOtherFile(path, "saved");
    QCOMPARE(m_window->openProject(path, false, true), 0);
    QVERIFY(RVLTest::setLabel(*project(), "changed"));
    modifiedProject = true;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    const QString filler = folder + "/filler";
    if (failure == "full disk") {
        // Room for what the save writes into the working copy, not for
        // the copy of it.
        QVERIFY(fillUp(filler, QFileInfo(path).size() / 2));
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok); // the store's own box
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok); // "Fehler"
        trigger("actionSaveFile");
    } else {
        answerFileDialogRemovingFolder(RVLTest::newTempDir() + "/neu.rvp");
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        trigger("actionFileSaveAs");
    }
    checkNoBoxLeft();
    QCOMPARE(messageBoxes().size(), 2);
    QCOMPARE(messageBoxes().last().title, QString("Fehler"));
    QVERIFY(project()->validProject());
    QVERIFY(modifiedProject);
    QCOMPARE(project()->getFilepath(), path);
    const QString workingCopy = project()->getFilepathWorkingCopy();
    RVLModalAnswerer::instance()->clearShown();

    QStringList asked;
    if (road == "restart") {
        QSettings settings;
        settings.setValue("Language", 42);
        settings.setValue("Country", 82);
        RVLModalAnswerer::instance()->answer("Jetzt neu starten");
        asked << "Sprache wurde geändert";
    }
    RVLModalAnswerer::instance()->answer([path, fileRemoved](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY2(box && box->button(QMessageBox::Discard), widget->metaObject()->className());
        if (fileRemoved)
            QVERIFY(QFile::remove(path));
        box->button(QMessageBox::Discard)->click();
    });
    asked << "Projekt geändert";
    if (fileRemoved) {
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        asked << "Dateifehler";
    }
    if (road == "close") {
        QVERIFY(m_window->close());
    } else if (road == "open") {
        answerFileDialog(other);
        trigger("actionOpenFile");
    } else if (road == "new") {
        trigger("actionCreateFile");
    } else {
        bool restarted = false;
        const auto original = RVLLanguageDialog::restartFunction();
        RVLLanguageDialog::restartFunction() = [&restarted] { restarted = true; };
        {
            RVLLanguageDialog dialog(m_window.get());
            dialog.project = project();
            dialog.show();
            dialog.findChild<QRadioButton*>("radioButtonLangSpanish")->click();
            dialog.findChild<QPushButton*>("pbOk")->click();
        }
        RVLLanguageDialog::restartFunction() = original;
        QVERIFY(restarted);
        QCOMPARE(QSettings().value("File/ReopenFilename").toString(), path);
    }
    checkNoBoxLeft();
    QStringList titles;
    for (const RVLShownBox& box : messageBoxes())
        titles << box.title;
    QCOMPARE(titles, asked);
    if (road == "open")
        QCOMPARE(project()->getFilepath(), QFileInfo(other).absoluteFilePath());
    else if (road == "new")
        QVERIFY(project()->newProject());
    else
        QVERIFY(!project()->validProject());
    QVERIFY(!modifiedProject);

    if (fileRemoved) {
        QVERIFY(messageBoxes().last().text.contains(QDir::toNativeSeparators(workingCopy)));
        QCOMPARE(RVLTest::readLabel(workingCopy), QString("changed"));
        return;
    }
    // Nothing of the project is left but its file, as it was.
    QFile::remove(filler);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"p.rvp"});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == bytes);
    file.close();

    // Opened again: no question about an unfinished session, and the
    // change the user discarded is not there.
    RVLModalAnswerer::instance()->clearShown();
    modifiedProject = false;
    QCOMPARE(m_window->openProject(path, false, true), 0);
    checkNoBoxLeft();
    QCOMPARE(messageBoxes().size(), 0);
    QVERIFY(!modifiedProject);
    QCOMPARE(RVLTest::queryRows("SELECT value FROM meta WHERE key = 'label'"), QStringList{"saved"});
    // Closed while the stick is still there.
    QVERIFY(project()->closeProject());
}

void TestProjectFlows::discardTakenBack_data()
{
    QTest::addColumn<bool>("asked");
    // The window closed later: asked again, and Discard drops the work.
    QTest::newRow("then closed with Verwerfen") << true;
    // The program ends with the project still open (no question comes):
    // the work of the failed save is kept as before the Discard.
    QTest::newRow("then closed without a question") << false;
}

// After a failed save, "Öffnen", "Verwerfen", and the file dialog
// cancelled: nothing was opened, and the work is unsaved as before.
void TestProjectFlows::discardTakenBack()
{
    QFETCH(bool, asked);
    const QString path = m_folder + "/p.rvp";
    savedAndModified(path);
    answerFileDialogRemovingFolder(RVLTest::newTempDir() + "/neu.rvp");
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QCOMPARE(m_window->saveProject(true, true), 2);
    const QString workingCopy = project()->getFilepathWorkingCopy();

    RVLModalAnswerer::instance()->answer(QMessageBox::Discard);
    answerFileDialog(QString());
    trigger("actionOpenFile");
    checkNoBoxLeft();
    QCOMPARE(project()->getFilepath(), path);
    QVERIFY(modifiedProject);

    RVLModalAnswerer::instance()->clearShown();
    if (asked) {
        RVLModalAnswerer::instance()->answer(QMessageBox::Discard);
        QVERIFY(m_window->close());
    } else {
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QVERIFY(project()->closeProject());
    }
    checkNoBoxLeft();
    QCOMPARE(messageBoxes().size(), 1);
    QCOMPARE(messageBoxes().first().title, QString(asked ? "Projekt geändert" : "Dateifehler"));
    QCOMPARE(QFileInfo::exists(workingCopy), !asked);
    QCOMPARE(RVLTest::readLabel(path), QString("saved"));
}

void TestProjectFlows::unfinishedSessionAsksToSave_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("label");
    QTest::newRow("Save") << "Save" << "changed";
    QTest::newRow("Discard") << "Discard" << "saved";
}

// The working copy of a session that did not end (a crash, or a failed
// save closed without a question) is opened again with a box that
// says to save it to keep it; closing then asks, as for any change.
void TestProjectFlows::unfinishedSessionAsksToSave()
{
    QFETCH(QString, answer);
    QFETCH(QString, label);
    const QString path = m_folder + "/p.rvp";
    savedAndModified(path);
    // What a crash leaves: the working copy with the change and the
    // user-data file beside the file.
    const QString workingCopy = project()->getFilepathWorkingCopy();
    const QString userData = path + ".udf";
    const QString keptCopy = m_folder + "/kept.workingcopy";
    const QString keptData = m_folder + "/kept.udf";
    QVERIFY(QFile::copy(workingCopy, keptCopy));
    QVERIFY(QFile::copy(userData, keptData));
    modifiedProject = false;
    QVERIFY(project()->closeProject());
    QVERIFY(QFile::rename(keptCopy, workingCopy));
    QVERIFY(QFile::rename(keptData, userData));

    RVLModalAnswerer::instance()->answer(QMessageBox::Ok); // "Die letzte Bearbeitung ..."
    QCOMPARE(m_window->openProject(path, false, true), 0);
    checkNoBoxLeft();
    QVERIFY(modifiedProject);
    RVLModalAnswerer::instance()->clearShown();
    RVLModalAnswerer::instance()->answer(answer == "Save" ? QMessageBox::Save : QMessageBox::Discard);
    QVERIFY(m_window->close());
    checkNoBoxLeft();
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
    QCOMPARE(RVLModalAnswerer::instance()->shown().first().title, QString("Projekt geändert"));
    QCOMPARE(RVLTest::readLabel(path), label);
    QCOMPARE(QDir(m_folder).entryList({"p.rvp*"}, QDir::Files),
             answer == "Save" ? QStringList({"p.rvp", "p.rvp.bak"}) : QStringList{"p.rvp"});
}

void TestProjectFlows::saveOntoAnotherFileSystem_data()
{
    QTest::addColumn<bool>("opened");
    // "Neu", a defect, "Speichern": the working copy lies in the temporary
    // folder until the save moves it beside the file.
    QTest::newRow("new project, Speichern") << false;
    // An opened project, "Speichern unter" onto another disk: its working
    // copy and user-data file move from beside the former file.
    QTest::newRow("opened project, Speichern unter") << true;
}

void TestProjectFlows::saveOntoAnotherFileSystem()
{
    QFETCH(bool, opened);
    const QString former = m_folder + "/alt.rvp";
    if (opened) {
        makeOtherFile(former, "alt");
        QCOMPARE(m_window->openProject(former, false, true), 0);
        QCOMPARE(project()->getFilepathWorkingCopy(), former + ".workingcopy");
    }
    const QString workingCopy = project()->getFilepathWorkingCopy();
    QString why;
    const std::unique_ptr<QTemporaryDir> other =
        RVLTest::folderOnOtherFileSystem(QFileInfo(workingCopy).absolutePath(), &why);
    if (!other)
        QSKIP(qPrintable("A save onto another file system needs two of them: " + why));

    RVLSqlTableModel* defects = project()->modelDefect();
    const int row = project()->appendDefect();
    QVERIFY(row >= 0);
    defects->setData(row, "description", "Riss in der Wand");
    QVERIFY(defects->submitAll(true));
    modifiedProject = true;
    RVLModalAnswerer::instance()->clearShown();

    const QString path = other->path() + "/neu.rvp";
    answerFileDialog(path);
    QCOMPARE(m_window->saveProject(opened, true), 0);
    checkNoBoxLeft();
    QCOMPARE(messageBoxes().size(), 0);
    QVERIFY(!modifiedProject);
    QCOMPARE(project()->getFilepath(), path);
    QCOMPARE(project()->getFilepathWorkingCopy(), path + ".workingcopy");
    QVERIFY(QFileInfo::exists(path + ".workingcopy"));
    QVERIFY(QFileInfo::exists(path + ".udf"));
    QVERIFY(!QFileInfo::exists(workingCopy));
    QVERIFY(!QFileInfo::exists(workingCopy + "-journal"));
    {
        QSqlDatabase db = RVLTest::openDatabase(path, "saved");
        QSqlQuery query(db);
        QVERIFY(query.exec("SELECT description FROM defect"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QString("Riss in der Wand"));
        QVERIFY(!query.next());
    }
    RVLTest::removeDatabase("saved");

    // The former file keeps its last saved state, without a working copy
    // or user-data file of its own.
    if (opened) {
        QCOMPARE(RVLTest::readLabel(former), QString("alt"));
        QSqlDatabase db = RVLTest::openDatabase(former, "former");
        QSqlQuery query(db);
        QVERIFY(query.exec("SELECT COUNT(*) FROM defect"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 0);
    }
    RVLTest::removeDatabase("former");
    QCOMPARE(QDir(m_folder).entryList(QDir::Files), opened ? QStringList{"alt.rvp"} : QStringList());

    // Closed, nothing of the project is left but its file.
    QVERIFY(project()->closeProject());
    QCOMPARE(QDir(other->path()).entryList(QDir::Files), QStringList{"neu.rvp"});
}

void TestProjectFlows::dialogsRememberTheirFolders()
{
    // Opening remembers its folder, saving its own.
    const QString openFolder = RVLTest::newTempDir();
    const QString other = openFolder + "/other.rvp";
    makeOtherFile(other, "other");
    QSettings().remove("FileDialogPaths");
    answerFileDialog(other);
    QCOMPARE(m_window->openProject(QString(), false, true), 0);
    QSettings settings;
    QCOMPARE(settings.value("FileDialogPaths/DBOpenPath").toString(), openFolder);
    QVERIFY(!settings.contains("FileDialogPaths/DBSavePath"));

    answerFileDialog(m_folder + "/kopie");
    QCOMPARE(m_window->saveProject(true, true), 0);
    QCOMPARE(settings.value("FileDialogPaths/DBSavePath").toString(), m_folder);
    QCOMPARE(settings.value("FileDialogPaths/DBOpenPath").toString(), openFolder);

    // The next open dialog starts where the last open was; a cancelled one
    // changes nothing.
    QString startedIn;
    RVLModalAnswerer::instance()->answer([&startedIn](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY(dialog);
        startedIn = dialog->directory().absolutePath();
        dialog->reject();
    });
    QCOMPARE(m_window->openProject(QString(), false, true), 1);
    checkNoBoxLeft();
    QCOMPARE(startedIn, openFolder);
    QCOMPARE(settings.value("FileDialogPaths/DBOpenPath").toString(), openFolder);
}

void TestProjectFlows::writeProtection_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QStringList>("childSays");

    // A read-only file: an explicit save offers "Speichern unter" and then
    // the save dialog; the copy is saved under the new name.
    QTest::newRow("explicit save of a read-only file")
        << "explicit"
        << QStringList{"OPEN 0", "SAVE 0", "BOX Datei-Warnung", "BOX Projekt speichern", "BOX Datei speichern",
                       "FILE neu.rvp", "LEFT 0"};
    // Closing or replacing a changed read-only file asks "Projekt geändert"
    // with "Speichern unter" and "Abbrechen"; Abbrechen keeps everything.
    QTest::newRow("implicit save of a read-only file")
        << "implicit"
        << QStringList{"OPEN 0", "BUTTONS Abbrechen|Speichern unter", "SAVE 1", "BOX Datei-Warnung",
                       "BOX Projekt geändert", "FILE p.rvp", "LEFT 0"};
    // A folder the user may not write: the save fails, the project stays
    // open and changed, a close asks again and stays open; Discard closes
    // and leaves no working copy.
    QTest::newRow("save into a read-only folder")
        << "folder"
        << QStringList{"SAVE 2", "MODIFIED 1", "CLOSED 0", "MODIFIED 1", "CLOSED 1", "KEPT 0"};
}

void TestProjectFlows::writeProtection()
{
    QFETCH(QString, scenario);
    QFETCH(QStringList, childSays);

    // Rights are not enforced against root, so the window runs as another user.
    QString program, reason;
    QStringList prefix;
    if (!RVLTest::childCommand(true, &program, &prefix, &reason))
        QSKIP(qPrintable(reason));
    RVLTest::openTempRootToEveryone();
    const auto rights = [](bool othersWrite) {
        return QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
               | QFile::ReadOther | QFile::ExeOther | (othersWrite ? QFile::WriteOther : QFile::Permissions());
    };
    const QString folder = RVLTest::tempRoot() + "/tmp/" + scenario;
    const QString locked = folder + "/locked";
    QVERIFY(QDir().mkpath(locked));
    QVERIFY(QFile::setPermissions(folder, rights(true)));
    QVERIFY(QFile::setPermissions(locked, rights(false)));
    const QString path = folder + "/p.rvp";
    QVERIFY(RVLTest::makeProjectFile(path, "saved"));
    QFile::remove(path + ".udf");
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    const QString other = scenario == "folder" ? locked + "/neu.rvp" : folder + "/neu.rvp";

    QProcess child;
    child.start(program, prefix + QStringList{"--child", "flow", scenario, path, other});
    QVERIFY(child.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (scenario == "folder") {
        // The boxes of the two failed saves and the discarded close.
        QCOMPARE(lines.mid(0, childSays.size()), childSays);
        QVERIFY(lines.contains("BOX Fehler"));
        QVERIFY(lines.contains("LEFT 0"));
    } else {
        QCOMPARE(lines, childSays);
    }
    QCOMPARE(RVLTest::readLabel(path), QString("saved"));
    QCOMPARE(QFileInfo::exists(folder + "/neu.rvp"), scenario == "explicit");
    QVERIFY(QDir(locked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

void TestProjectFlows::compaction_data()
{
    QTest::addColumn<QString>("state"); // new, saved, modified
    QTest::addColumn<int>("cancelAt");  // 0: never; n: "Abbrechen" at the n-th box of the window
    QTest::newRow("never saved, unchanged") << "new" << 0;
    QTest::newRow("saved, unchanged") << "saved" << 0;
    QTest::newRow("modified") << "modified" << 0;
    QTest::newRow("cancel at the explanation") << "modified" << 1;
    QTest::newRow("cancel at the save question") << "modified" << 2;
    QTest::newRow("cancel at Neues Projekt") << "new" << 2;
}

void TestProjectFlows::compaction()
{
    QFETCH(QString, state);
    QFETCH(int, cancelAt);
    const QString path = m_folder + "/p.rvp";
    if (state != "new") {
        savedAndModified(path);
        modifiedProject = state == "modified";
    }
    const QString before = state == "new" ? QString() : RVLTest::readLabel(path);

    RVLModalAnswerer* answers = RVLModalAnswerer::instance();
    QStringList titles = {"Datenbank bereinigen"};
    if (cancelAt == 1) {
        answers->answer("Abbrechen");
    } else {
        answers->answer("Datenbank bereinigen");
        if (state == "new") {
            titles << "Neues Projekt";
            answers->answer(cancelAt == 2 ? QMessageBox::Cancel : QMessageBox::Save);
            if (cancelAt == 0)
                answerFileDialog(path);
        } else if (state == "modified") {
            titles << "Datenbank bereinigen";
            answers->answer(cancelAt == 2 ? QString("Abbrechen") : QString("Speichern und Bereinigen der Datenbank"));
        }
        if (cancelAt == 0) {
            titles << "Datenbank bereinigen"; // the store's result
            answers->answer(QMessageBox::Ok);
        }
    }
    trigger("actionCompactDB");
    checkNoBoxLeft();
    QStringList shown;
    for (const RVLShownBox& box : messageBoxes())
        shown << box.title;
    QCOMPARE(shown, titles);
    if (cancelAt == 0) {
        QVERIFY(messageBoxes().last().text.startsWith("Die Datenbank wurde erfolgreich bereinigt."));
        QCOMPARE(project()->getFilepath(), path);
        QVERIFY(!modifiedProject);
        if (state == "modified")
            QCOMPARE(RVLTest::readLabel(path), QString("changed"));
    } else {
        QCOMPARE(modifiedProject, state == "modified");
        if (state == "new")
            QVERIFY(project()->newProject());
        else
            QCOMPARE(RVLTest::readLabel(path), before);
    }
}

void TestProjectFlows::headerAndTitle()
{
    QCOMPARE(m_window->windowTitle(), QString("Neues Ravelund-Projekt"));
    QLabel* header = m_window->findChild<QLabel*>("lblProjectHeader");
    RVLSqlTableModel* rvl = project()->modelRVL();
    QVERIFY(rvl->setData(0, "projectname", "Schule Nord"));
    QVERIFY(rvl->submitAll(true));
    m_window->updateProjectHeader();
    QCOMPARE(header->text(), QString("Projekt: Schule Nord"));
    project()->closeProject();
    QCOMPARE(m_window->windowTitle(), QString("Neues Ravelund-Projekt")); // set while still open
    m_window->updateGui();
    QCOMPARE(m_window->windowTitle(), QString("Tessarin Ravelund"));
}

void TestProjectFlows::endToEnd()
{
    QTableView* table = m_window->findChild<QTableView*>("tvDefects");
    QToolButton* add = table->findChild<QToolButton*>("addButton");
    QVERIFY(add);
    RVLModalAnswerer::instance()->answer("OK"); // the defect editor on the new row
    // The table lays out its buttons once the new project's rows are in;
    // the user clicks where they then stand.
    QCoreApplication::processEvents();
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->currentIndex().row(), 0);
    QVERIFY(table->selectionModel()->isRowSelected(0, QModelIndex()));

    const QString path = m_folder + "/e2e.rvp";
    answerFileDialog(path);
    trigger("actionFileSaveAs");
    checkNoBoxLeft();
    QVERIFY(m_window->close()); // no question: nothing is left unsaved
    QCOMPARE(messageBoxes().size(), 0);
    m_window.reset();

    m_window.reset(new RVLMainWindow);
    mainWindow = m_window.get();
    m_window->show();
    m_window->init();
    QCOMPARE(m_window->openProject(path, false, true), 0);
    table = m_window->findChild<QTableView*>("tvDefects");
    RVLSqlTableModel* defects = project()->modelDefect();
    QCOMPARE(table->model(), defects);
    QCOMPARE(defects->rowCount(), 1);
    QCOMPARE(defects->data(0, "number", Qt::EditRole).toString(), QString("0001"));
}

namespace {

// Child, run as an unprivileged user so that file rights count:
// "flow <scenario> <project> <other path>" drives a window through one
// write-protection scenario and prints each box (title and buttons) and
// each result.
int childMain(const QStringList& arguments)
{
    const QString scenario = arguments.value(1);
    const QString path = arguments.value(2);
    const QString other = arguments.value(3);
    RVLModalAnswerer* answerer = RVLModalAnswerer::instance();
    const auto report = [](const char* what, int value) { std::printf("%s %d\n", what, value); };

    RVLMainWindow window;
    mainWindow = &window;
    window.show();
    window.init();
    if (scenario == "explicit" || scenario == "implicit") {
        answerer->answer(QMessageBox::Ok); // the store's warning about the read-only file
        report("OPEN", window.openProject(path, false, true));
    }
    if (scenario == "explicit") {
        answerer->answer("Speichern unter");
        answerFileDialog(other);
        report("SAVE", window.saveProject(false, true));
    } else if (scenario == "implicit") {
        modifiedProject = true;
        answerer->answer([](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            QStringList texts;
            for (QAbstractButton* button : box->buttons())
                texts.append(button->text());
            texts.sort();
            std::printf("BUTTONS %s\n", qPrintable(texts.join('|')));
            for (QAbstractButton* button : box->buttons())
                if (button->text() == "Abbrechen")
                    button->click();
        });
        report("SAVE", window.saveProject(false, false));
    } else if (scenario == "folder") {
        modifiedProject = true;
        answerFileDialog(other);
        answerer->answer(QMessageBox::Ok); // the store's message
        answerer->answer(QMessageBox::Ok); // "Fehler"
        report("SAVE", window.saveProject(true, true));
        report("MODIFIED", modifiedProject);
        // Closing asks again and stays open when that save fails too.
        answerer->answer(QMessageBox::Save);
        answerFileDialog(other);
        answerer->answer(QMessageBox::Ok);
        answerer->answer(QMessageBox::Ok);
        report("CLOSED", window.close());
        report("MODIFIED", modifiedProject);
        // Discard holds over the failed saves: the work goes without a word.
        const QString workingCopy = window.project()->getFilepathWorkingCopy();
        answerer->answer(QMessageBox::Discard);
        report("CLOSED", window.close());
        report("KEPT", QFileInfo::exists(workingCopy));
    }
    for (const RVLShownBox& box : answerer->shown())
        std::printf("BOX %s\n", qPrintable(box.title));
    std::printf("FILE %s\n", qPrintable(QFileInfo(window.project()->getFilepath()).fileName()));
    report("LEFT", answerer->pendingAnswers());
    modifiedProject = false;
    window.project()->closeProject();
    mainWindow = nullptr;
    return 0;
}

} // namespace

RVL_TEST_MAIN_WITH_CHILD(TestProjectFlows, childMain)
#include "tst_projectflows.moc"
