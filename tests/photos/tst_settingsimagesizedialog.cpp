/*
 * Drives the image-size dialog for plans and photos with real mouse and key events, then compares
 * the stored setting, the message boxes, the picture sizes in the database and the backup files
 * with the expected ones. The click on OK does not return until the boxes it opens are answered,
 * so a test first queues its answers in RVLModalAnswerer, in the order of the boxes, and then
 * calls typeAndConfirm. Settings, modifiedProject and the answerer are shared by the whole
 * process, so init and cleanup reset them around each data row. The case of a folder that cannot
 * be written runs in a child process started from this same program.
 */
#include "RVLProjectFixture.h"
#include "RVLTestPictures.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "photos/RVLSettingsImageSizeDialog.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QSqlQuery>

#include <cstdio>

using Type = RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_TYPE;
// QTest::addColumn and QFETCH carry their values in a QVariant, which needs the enum declared as a
// metatype.
Q_DECLARE_METATYPE(Type)

// The image-size dialog: its spin box, and a lowered size that offers to
// shrink the stored plans or photos, with a copy of the saved project first.
class TestSettingsImageSizeDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row, not just once for a test function, so a
    // row does not see the project or the settings of the row before it.
    void init();
    void cleanup();

    void spinBoxRange();
    void defaultButton_data();
    void defaultButton();
    void closingStoresNothing_data();
    void closingStoresNothing();

    void noQuestion_data();
    void noQuestion();
    void downsizing_data();
    void downsizing();
    void planMarkersInTheSavedFile();
    void undecodablePhotoIsCounted();
    void backupCannotBeWritten_data();
    void backupCannotBeWritten();

    void screenshot_data();
    void screenshot();

private:
    QString path(const QString& name) const { return m_dir + "/" + name; }

    // Made in init, closed and deleted in cleanup; valid only while a test runs.
    RVLProject* m_project = nullptr;
    // A new temporary folder for each data row. The listing of backup files in downsizing relies
    // on finding nothing there from other rows.
    QString m_dir;
};

namespace {

// These keys have to match the ones the dialog uses, because the tests both prepare and read the
// setting behind its back.
const char* settingsKey(Type type)
{
    return type == RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PLANS ? "Plans/Plansize" : "Foto/Imagesize";
}

// Searches by type alone, so it relies on the dialog having a single spin box.
QSpinBox* spinBox(RVLSettingsImageSizeDialog& dialog)
{
    return dialog.findChild<QSpinBox*>();
}

// Searches by object name; findChild gives null when the dialog has no button of that name, so the
// names must stay the same on both sides.
QPushButton* button(RVLSettingsImageSizeDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(name);
}

// Replaces the number in the spin box by typed text, as a user would.
void typeSize(RVLSettingsImageSizeDialog& dialog, const QString& text)
{
    QSpinBox* box = spinBox(dialog);
    box->setFocus();
    // Without the selection the digits would be inserted into the number already shown instead of
    // replacing it. QSpinBox leaves its suffix out of the selection, so " Pixel" stays.
    box->selectAll();
    // The keys arrive one at a time and each passes the spin box's own validation, which is what
    // spinBoxRange depends on.
    QTest::keyClicks(box, text);
}

// Stores a picture made from a JPEG file through the program's own store;
// a photo gets a photo entry, so that saving keeps it.
int storePicture(RVLProject& project, Type type, const QString& file, const QSize& size)
{
    // Above 4 million pixels a gray picture with one byte a pixel is used instead of four: 5000 by
    // 3000 takes 15 MB rather than 60 MB, while 1000 by 750 stays in colour. The cast to qint64
    // keeps the product from overflowing an int.
    const QImage::Format format =
        qint64(size.width()) * size.height() > 4000000 ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
    if (!RVLTest::writeFile(file, RVLTest::jpegWithExif(RVLTest::quadrantPicture(size, format), {})))
        return -1;
    if (type == RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PLANS)
        return project.createPlanFromImage(file, -1, false, -1);
    const int id = project.createImage(file);
    // The conditions run from left to right and stop at the first failure, so no photo entry is
    // added for a picture that was not stored, and nothing is submitted without an entry.
    if (id < 0 || project.appendImageInfo(1, QDate(), "Riss", "", id, -1) < 0
        || !project.modelImageInfo()->submitAll(true))
        return -1;
    return id;
}

// The longest sides of every stored picture of the type, by id.
QList<int> longestSides(Type type)
{
    // Reads the width and height columns and does not decode the picture. The order by id lets
    // callers compare whole lists, provided ids grow in the order of storing.
    QSqlQuery query(RVLProject::database());
    // MAX with two arguments is a scalar function in SQLite and gives one result for each row,
    // 1000 for a picture of 1000 by 750. With one argument it would fold the whole table into a
    // single value.
    query.exec(type == RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PLANS
                   ? "SELECT MAX(plan_width, plan_height) FROM plan ORDER BY id"
                   : "SELECT MAX(image_width, image_height) FROM image ORDER BY id");
    QList<int> sides;
    while (query.next())
        sides.append(query.value(0).toInt());
    return sides;
}

// Answers the downsizing question: sets its check box when it has one, and
// presses the confirming button or "Abbrechen". *hadCheckBox tells whether
// the box offered the backup.
void answerQuestion(bool confirm, bool keepBackup, bool* hadCheckBox)
{
    // The lambda runs later, when the box is open, and holds a copy of the pointer hadCheckBox, so
    // the caller's variable has to live until the box has been answered.
    RVLModalAnswerer::instance()->answer([=](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        // A check box that exists but is hidden counts as not offered; isVisibleTo tells whether
        // it would show when the box shows.
        QCheckBox* check = box ? box->checkBox() : nullptr;
        *hadCheckBox = check != nullptr && check->isVisibleTo(box);
        // Has to come before the click below, because the click ends the box and the dialog goes
        // on with the state it finds then.
        if (check)
            check->setChecked(keepBackup);
        // The first button with a fitting role is clicked: AcceptRole when confirming, any other
        // role when declining. Button texts play no part in the choice.
        for (QAbstractButton* candidate : box->buttons()) {
            const bool isConfirm = box->buttonRole(candidate) == QMessageBox::AcceptRole;
            if (isConfirm == confirm) {
                candidate->click();
                return;
            }
        }
        // Reached when no button has a fitting role. The box still has to close, or its event loop
        // would keep the test waiting.
        box->reject();
    });
}

// Shows the dialog, types the size (nothing when text is empty) and presses
// OK; the boxes that follow are answered from the queue.
void typeAndConfirm(RVLProject* project, Type type, const QString& text)
{
    RVLSettingsImageSizeDialog dialog(type, project, nullptr);
    dialog.show();
    // An empty text leaves the spin box as the dialog filled it, which matters when the number
    // shown differs from the stored one.
    if (!text.isEmpty())
        typeSize(dialog, text);
    // The click returns only after the dialog has finished its work, with the message boxes in
    // between, so answers queued after this point would come too late.
    QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
    // A failed check leaves only this function; the calling test is marked as failed but carries
    // on with its next statement.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// Gives the complete closing message, since it is compared word for word. With an empty backup the
// sentence about the backup file drops out; otherwise backup must be the full path.
QString successText(Type type, const QString& backup)
{
    const QString noun = type == RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PLANS ? "Pläne" : "Fotos";
    QString text = QString("Die Größe der bestehenden %1 wurde erfolgreich geändert.").arg(noun);
    if (!backup.isEmpty())
        text += QString("\nDie Backup-Datei %1 wurde erstellt.").arg(QDir::toNativeSeparators(backup));
    return text + "\n\nKlicken Sie im Hauptfenster auf 'Datei->Datenbank bereinigen', um die Dateigröße zu "
                  "reduzieren.";
}

// Child, run as another user: a saved project with three photos of 1000
// pixels is opened, its folder made read-only, and the photo size lowered
// to 800 with the backup ticked. The answer to the failed backup is the
// argument ("Ok" or "Abort").
int readOnlyFolderChild(const QStringList& args)
{
    // Any argument other than "Ok", or none at all, is treated as "Abort".
    const bool goOn = args.value(0) == "Ok";
    const QString dir = RVLTest::newTempDir();
    const QString file = dir + "/Haus.rvp";
    // Has to be set before the photos are stored, because a picture is shrunk to the current
    // setting on its way into the project.
    QSettings().setValue("Foto/Imagesize", 1000);
    {
        // The first project has a block of its own, so it is closed and destroyed before a second
        // one opens the same file.
        RVLProject project;
        // The setup steps return different codes, 3 to 6, so the exit code seen by the parent
        // tells which step failed.
        if (!project.createProject())
            return 3;
        for (int i = 0; i < 3; ++i)
            if (storePicture(project, RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PHOTOS,
                             dir + QString("/photo%1.jpg").arg(i), QSize(1000, 750))
                < 0)
                return 4;
        if (project.saveProject(file) != 0)
            return 5;
        project.closeProject();
    }
    RVLProject project;
    bool report = true;
    if (!project.openProject(file, report))
        return 6;
    // From here on the photos exist only inside the project, so the downsizing has no picture
    // files to fall back on.
    for (const QString& name : QDir(dir).entryList({"*.jpg"}))
        QFile::remove(dir + "/" + name);
    // The folder can still be listed and entered, but no file can be created in it, which makes
    // the backup fail. This has to follow the saving and the removal of the photos, as both need a
    // writable folder.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);

    bool hadCheckBox = false;
    // The queue follows the boxes: the downsizing question, the failed backup and, after "Ok", the
    // closing message. After "Abort" no third box is expected, so no third answer is queued.
    answerQuestion(true, true, &hadCheckBox);
    RVLModalAnswerer::instance()->answer(goOn ? QMessageBox::Ok : QMessageBox::Abort);
    if (goOn)
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    typeAndConfirm(&project, RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PHOTOS, "800");

    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    // Box 0 is the downsizing question, which the parent does not compare, so the output starts at
    // 1. Replacing the folder name and the line breaks makes each box a single line that is the
    // same on every run.
    for (int i = 1; i < shown.size(); ++i)
        std::printf("BOX %s|%s\n", qPrintable(shown.at(i).title),
                    qPrintable(QString(shown.at(i).text).replace(dir, "<dir>").replace('\n', '|')));
    QStringList sides;
    for (int side : longestSides(RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PHOTOS))
        sides.append(QString::number(side));
    std::printf("SIDES %s\n", qPrintable(sides.join(' ')));
    // Without a backup the line is "BACKUPS " with the space at its end, just as the parent
    // expects it.
    std::printf("BACKUPS %s\n", qPrintable(QDir(dir).entryList({"*.Backup*"}, QDir::Files).join(' ')));
    // Output to a pipe is buffered; flushing here gets the lines to the parent even if the closing
    // steps below go wrong.
    std::fflush(stdout);
    // Files can be removed from the folder again only once it is writable.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    project.closeProject();
    return 0;
}

} // namespace

void TestSettingsImageSizeDialog::init()
{
    m_project = new RVLProject;
    QVERIFY(m_project->createProject());
    m_dir = RVLTest::newTempDir();
    // A global flag; a value left over from the row before would spoil the checks that nothing was
    // modified.
    modifiedProject = false;
    // The tests count the shown boxes and address them by index from 0, so older ones must be
    // gone.
    RVLModalAnswerer::instance()->clearShown();
}

void TestSettingsImageSizeDialog::cleanup()
{
    // The count is taken before the queue is cleared and compared last. A failed QCOMPARE returns
    // at once and would otherwise skip closing the project and clearing the settings. An answer
    // left over means that an expected box did not appear.
    const int pending = RVLModalAnswerer::instance()->pendingAnswers();
    RVLModalAnswerer::instance()->clearAnswers();
    m_project->closeProject();
    delete m_project;
    QSettings().clear();
    QCOMPARE(pending, 0);
}

void TestSettingsImageSizeDialog::spinBoxRange()
{
    RVLSettingsImageSizeDialog dialog(RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PHOTOS, m_project, nullptr);
    dialog.show();
    QSpinBox* box = spinBox(dialog);
    // The settings are empty at this point, so the dialog shows the default size for photos.
    QCOMPARE(box->value(), 1000);
    QCOMPARE(box->text(), QString("1000 Pixel"));

    // Below 300 is taken back to the last valid value.
    typeSize(dialog, "200");
    // 200 can be typed because it could still become 2000; it is rejected only when the box loses
    // the focus.
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(box->value(), 1000);
    // A digit that would go past 5000 is not taken.
    typeSize(dialog, "6000");
    // 6, 60 and 600 are accepted in turn, and the last 0 is dropped because it would make 6000.
    QCOMPARE(box->value(), 600);
    typeSize(dialog, "5000");
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->value(), 5000);
    typeSize(dialog, "300");
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->value(), 300);
    QTest::keyClick(box, Qt::Key_Up);
    // One step is 10, and the page key below makes ten steps at once: 300 to 310, then 310 to 410.
    QCOMPARE(box->value(), 310);
    QTest::keyClick(box, Qt::Key_PageUp);
    QCOMPARE(box->value(), 410);
    // All the changes above stayed in the spin box; without OK no setting is written.
    QVERIFY(!QSettings().contains("Foto/Imagesize"));
}

void TestSettingsImageSizeDialog::defaultButton_data()
{
    QTest::addColumn<Type>("type");
    QTest::addColumn<int>("defaultSize");
    QTest::newRow("plans") << RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PLANS << 5000;
    QTest::newRow("photos") << RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PHOTOS << 1000;
}

void TestSettingsImageSizeDialog::defaultButton()
{
    QFETCH(Type, type);
    QFETCH(int, defaultSize);
    // 2000 differs from both defaults, so the effect of the button can be seen for either type.
    QSettings().setValue(settingsKey(type), 2000);
    RVLSettingsImageSizeDialog dialog(type, m_project, nullptr);
    dialog.show();
    QCOMPARE(spinBox(dialog)->value(), 2000);
    QTest::mouseClick(button(dialog, "defaultButton"), Qt::LeftButton);
    QCOMPARE(spinBox(dialog)->value(), defaultSize);
    // The default button changes the number shown and nothing else; the setting follows with OK.
    QCOMPARE(QSettings().value(settingsKey(type)).toInt(), 2000);
    QVERIFY(dialog.isVisible());
    // For photos this lowers the size from 2000 to 1000, but the project holds no pictures, so no
    // question is expected and no answer is queued.
    QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
    QCOMPARE(QSettings().value(settingsKey(type)).toInt(), defaultSize);
}

void TestSettingsImageSizeDialog::closingStoresNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Abbrechen") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close button") << "close";
}

void TestSettingsImageSizeDialog::closingStoresNothing()
{
    QFETCH(QString, how);
    RVLSettingsImageSizeDialog dialog(RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PLANS, m_project, nullptr);
    dialog.show();
    typeSize(dialog, "800");
    // Makes sure that the typed size did arrive; otherwise the check for a missing setting would
    // prove nothing.
    QCOMPARE(spinBox(dialog)->value(), 800);
    if (how == "cancel")
        QTest::mouseClick(button(dialog, "cancelButton"), Qt::LeftButton);
    else if (how == "escape")
        QTest::keyClick(spinBox(dialog), Qt::Key_Escape);
    else
        QVERIFY(dialog.close());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!QSettings().contains("Plans/Plansize"));
}

void TestSettingsImageSizeDialog::noQuestion_data()
{
    QTest::addColumn<Type>("type");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("newSetting");
    QTest::addColumn<int>("side");

    // The photo of 1000 by 750 is shrunk to 800 when it is stored, because 800 is the setting at
    // that time. Raising the setting to 1000 does not enlarge it again, so 800 remains.
    QTest::newRow("photos raised from 800 to 1000")
        << RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PHOTOS << 800 << QSize(1000, 750) << "1000" << 1000 << 800;
    // The spin box shows 5000; OK without a change lowers nothing.
    QTest::newRow("stored 6000, OK without a change")
        << RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PLANS << 6000 << QSize(5200, 1000) << QString() << 5000
        << 5200;
}

void TestSettingsImageSizeDialog::noQuestion()
{
    QFETCH(Type, type);
    QFETCH(int, stored);
    QFETCH(QSize, picture);
    QFETCH(QString, typed);
    QFETCH(int, newSetting);
    QFETCH(int, side);
    // Set before the picture is stored, since this size decides how large the picture is kept.
    QSettings().setValue(settingsKey(type), stored);
    QVERIFY(storePicture(*m_project, type, path("picture.jpg"), picture) > 0);

    typeAndConfirm(m_project, type, typed);
    QCOMPARE(QSettings().value(settingsKey(type)).toInt(), newSetting);
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 0);
    QCOMPARE(longestSides(type), QList<int>{side});
    QVERIFY(!modifiedProject);
}

void TestSettingsImageSizeDialog::downsizing_data()
{
    QTest::addColumn<Type>("type");
    QTest::addColumn<int>("larger");
    QTest::addColumn<bool>("saveFirst");
    // At most 2, the number of older backup names that downsizing has ready.
    QTest::addColumn<int>("backupsBefore");
    QTest::addColumn<bool>("keepBackup");
    QTest::addColumn<bool>("confirm");
    // Name of the backup file that must be added, or empty when none may appear.
    QTest::addColumn<QString>("backup");

    const Type plans = RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PLANS;
    const Type photos = RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PHOTOS;
    QTest::newRow("photos, 12 larger, confirmed") << photos << 12 << false << 0 << true << true << QString();
    // A project that was never saved has no file to copy, so no backup is expected although
    // keepBackup is set.
    QTest::newRow("plans of a project never saved") << plans << 3 << false << 0 << true << true << QString();
    QTest::newRow("saved photos, first backup") << photos << 3 << true << 0 << true << true << "Haus.rvp.Backup";
    // Haus.rvp.Backup and Haus.rvp.Backup.1 are taken, so the copy gets the next number, 2, and
    // the older files stay.
    QTest::newRow("saved plans, two backups exist")
        << plans << 3 << true << 2 << true << true << "Haus.rvp.Backup.2";
    QTest::newRow("check box cleared") << photos << 3 << true << 0 << false << true << QString();
    QTest::newRow("declined") << plans << 3 << true << 0 << true << false << QString();
}

void TestSettingsImageSizeDialog::downsizing()
{
    QFETCH(Type, type);
    QFETCH(int, larger);
    QFETCH(bool, saveFirst);
    QFETCH(int, backupsBefore);
    QFETCH(bool, keepBackup);
    QFETCH(bool, confirm);
    QFETCH(QString, backup);
    const bool forPlans = type == RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PLANS;

    QSettings().setValue(settingsKey(type), 1000);
    for (int i = 0; i < larger; ++i)
        QVERIFY(storePicture(*m_project, type, path(QString("p%1.jpg").arg(i)), QSize(1000, 750)) > 0);
    // Already below the new size of 800, so it must be neither counted in the question nor
    // resized.
    QVERIFY(storePicture(*m_project, type, path("small.jpg"), QSize(600, 400)) > 0);
    const QString file = path("Haus.rvp");
    if (saveFirst)
        QCOMPARE(m_project->saveProject(file), 0);
    const QStringList earlier{"Haus.rvp.Backup", "Haus.rvp.Backup.1"};
    for (int i = 0; i < backupsBefore; ++i)
        QVERIFY(RVLTest::writeFile(path(earlier.at(i)), "older backup"));
    const QList<int> before = longestSides(type);
    // Cleared after the preparation, so that the checks at the end see only what the dialog does.
    modifiedProject = false;

    bool hadCheckBox = false;
    answerQuestion(confirm, keepBackup, &hadCheckBox);
    // Declining ends without a second box; an answer queued for it would be left over and fail
    // cleanup.
    if (confirm)
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    typeAndConfirm(m_project, type, "800");

    // The new size is stored even if the question is declined; declining only leaves the existing
    // pictures alone.
    QCOMPARE(QSettings().value(settingsKey(type)).toInt(), 800);
    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), confirm ? 2 : 1);
    QCOMPARE(shown.at(0).title, QString(forPlans ? "Plangröße" : "Fotogröße"));
    QVERIFY2(shown.at(0).text.contains(QString("%1 bestehende %2 sind größer").arg(larger).arg(forPlans ? "Pläne"
                                                                                                        : "Fotos")),
             qPrintable(shown.at(0).text));
    QCOMPARE(shown.at(0).text.contains("Es wird daher empfohlen"), saveFirst);
    QCOMPARE(hadCheckBox, saveFirst);

    // entryList sorts by name, which puts .Backup before .Backup.1 and .Backup.2, the same order
    // as in the expected list.
    QStringList backups = QDir(m_dir).entryList({"Haus.rvp.Backup*"}, QDir::Files);
    QStringList expectedBackups = earlier.mid(0, backupsBefore);
    if (!backup.isEmpty())
        expectedBackups.append(backup);
    QCOMPARE(backups, expectedBackups);
    if (!backup.isEmpty()) {
        // The copy is the state last saved to disk.
        QFile copy(path(backup)), saved(file);
        QVERIFY(copy.open(QIODevice::ReadOnly) && saved.open(QIODevice::ReadOnly));
        QVERIFY(copy.readAll() == saved.readAll());
    }

    // Has to return here, because the list of shown boxes has no second entry after declining.
    if (!confirm) {
        QCOMPARE(longestSides(type), before);
        QVERIFY(!modifiedProject);
        return;
    }
    QCOMPARE(shown.at(1).icon, QMessageBox::Information);
    QCOMPARE(shown.at(1).title, shown.at(0).title);
    QCOMPARE(shown.at(1).text, successText(type, backup.isEmpty() ? QString() : path(backup)));
    // With three larger pictures this is 800, 800, 800, 600: the small one was stored last and
    // keeps its size.
    QList<int> after = QList<int>() << QVector<int>(larger, 800).toList() << 600;
    QCOMPARE(longestSides(type), after);
    QVERIFY(modifiedProject);
}

void TestSettingsImageSizeDialog::planMarkersInTheSavedFile()
{
    const int planId =
        storePicture(*m_project, RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PLANS, path("plan.jpg"),
                     QSize(5000, 3000));
    QVERIFY(planId > 0);
    const int defectRow = m_project->appendDefect();
    const int defectId = m_project->modelDefect()->data(defectRow, "id", Qt::EditRole).toInt();
    QVERIFY(m_project->modelDefect()->submitAll(true));
    const int entryRow = m_project->appendPlanInfo(planId, "EG", "a", QDate(2024, 1, 2));
    QVERIFY(m_project->modelPlanInfo()->submitAll(true));
    const int entry = m_project->modelPlanInfo()->data(entryRow, "id", Qt::EditRole).toInt();
    // The marker refers to the plan entry and the defect, so both are submitted first. It lies at
    // 1000, 600 with scale 1.0 and its origin at 20, 20.
    m_project->appendMarker(1, 1000, 600, 1.0, 0.0, "#ff0000", "#000000", 1.0, 20, 20, entry, defectId);
    QVERIFY(m_project->modelMarker()->submitAll(true));
    const QString file = path("Haus.rvp");
    QCOMPARE(m_project->saveProject(file), 0);

    bool hadCheckBox = false;
    answerQuestion(true, false, &hadCheckBox);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    typeAndConfirm(m_project, RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PLANS, "2500");
    QCOMPARE(m_project->saveProject(QString()), 0);

    // A separate connection reads the file on disk, so the values come from the saved project and
    // not from the open one.
    QSqlDatabase db = RVLTest::openDatabase(file, "SAVED");
    {
        QSqlQuery query(db);
        QVERIFY(query.exec("SELECT pos_x, pos_y, scale_factor, transform_point_x, transform_point_y FROM marker"));
        QVERIFY(query.next());
        // Going from 5000 to 2500 halves the plan. The marker's origin lies on the plan at 1000 +
        // 20 and 600 + 20; half of 1020, 620 is 510, 310, and without the unchanged origin of 20
        // the position is 490, 290.
        QCOMPARE(query.value(0).toDouble(), 490.0);
        QCOMPARE(query.value(1).toDouble(), 290.0);
        QCOMPARE(query.value(2).toDouble(), 0.5);
        QCOMPARE(query.value(3).toDouble(), 20.0);
        QCOMPARE(query.value(4).toDouble(), 20.0);
        QVERIFY(query.exec("SELECT plan_width, plan_height FROM plan"));
        QVERIFY(query.next());
        QCOMPARE(QSize(query.value(0).toInt(), query.value(1).toInt()), QSize(2500, 1500));
    }
    // Qt wants no query or handle left on a connection when it is removed; the block above ends
    // the query, and this line drops the handle.
    db = QSqlDatabase();
    RVLTest::removeDatabase("SAVED");
}

void TestSettingsImageSizeDialog::undecodablePhotoIsCounted()
{
    const Type photos = RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PHOTOS;
    QList<int> ids;
    for (int i = 0; i < 5; ++i)
        ids.append(storePicture(*m_project, photos, path(QString("p%1.jpg").arg(i)), QSize(1000, 750)));
    QSqlQuery query(RVLProject::database());
    // Replaces only the bytes. The row keeps its width and height, so the photo still counts as
    // larger than 800 and the downsizing tries it.
    query.prepare("UPDATE image SET image = :bytes WHERE id = :id");
    query.bindValue(":bytes", QByteArray("\xff\xd8 no longer a picture"));
    query.bindValue(":id", ids.at(2));
    QVERIFY(query.exec());

    bool hadCheckBox = false;
    answerQuestion(true, true, &hadCheckBox);
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    typeAndConfirm(m_project, photos, "800");

    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(1).icon, QMessageBox::Critical);
    QCOMPARE(shown.at(1).title, QString("Fehler"));
    QCOMPARE(shown.at(1).text, QString("Es ist sind Fehler aufgetreten.\n"
                                       "Die Größe von 1 bestehenden Fotos konnte nicht geändert werden."));
    // Only the third photo stays at 1000. The two after it are shrunk as well, so one failure does
    // not stop the run.
    QCOMPARE(longestSides(photos), (QList<int>{800, 800, 1000, 800, 800}));
    QVERIFY(modifiedProject);
}

void TestSettingsImageSizeDialog::backupCannotBeWritten_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("childSays");
    // The child's output for the failed backup, with "|" where the message has a line break.
    const QString failed = "BOX Dateifehler|Die Backup-Datei <dir>/Haus.rvp.Backup konnte nicht erstellt werden."
                           "|Sollen die Bilder trotzdem ohne Backup verkleinert werden?";
    const QString noBackup = "BACKUPS ";
    QTest::newRow("Abort downsizes nothing") << "Abort" << QStringList{failed, "SIDES 1000 1000 1000", noBackup};
    QTest::newRow("Ok downsizes without a backup")
        << "Ok"
        << QStringList{failed,
                       "BOX Fotogröße|" + QString(successText(RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PHOTOS,
                                                              QString()))
                                              .replace('\n', '|'),
                       "SIDES 800 800 800", noBackup};
}

void TestSettingsImageSizeDialog::backupCannotBeWritten()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, childSays);
    // Rights are not enforced against root, so the child runs as another user.
    QString program;
    QStringList prefix;
    QString reason;
    // Where no other user is available the test is skipped with the reason, not failed.
    if (!RVLTest::childCommand(true, &program, &prefix, &reason))
        QSKIP(qPrintable(reason));
    RVLTest::openTempRootToEveryone();
    QProcess child;
    // The other user may not reach this user's display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    // The prefix goes first, as it belongs to the command that starts the child; the answer
    // reaches readOnlyFolderChild as its first argument.
    child.start(program, prefix + QStringList{"--child", answer});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    // Skipping empty parts drops the piece after the last line break. "BACKUPS " is kept because
    // of its text.
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, childSays);
}

void TestSettingsImageSizeDialog::screenshot_data()
{
    QTest::addColumn<Type>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("sizeLabel");
    QTest::newRow("plans") << RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PLANS << "Bildgröße Pläne"
                           << "Pläne komprimieren auf:";
    QTest::newRow("photos") << RVLSettingsImageSizeDialog::SETTINGS_IMAGE_SIZE_PHOTOS << "Bildgröße Fotos"
                            << "Fotos komprimieren auf:";
}

void TestSettingsImageSizeDialog::screenshot()
{
    QFETCH(Type, type);
    QFETCH(QString, title);
    QFETCH(QString, sizeLabel);
    RVLSettingsImageSizeDialog dialog(type, m_project, nullptr);
    dialog.show();
    // The width checked further down is final only once the window has been laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), title);
    QVERIFY(!dialog.windowIcon().isNull());
    for (const char* name : {"okButton", "cancelButton", "defaultButton"})
        QVERIFY2(!button(dialog, name)->icon().isNull(), name);
    QStringList texts;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        texts.append(label->text());
    QVERIFY(texts.contains(sizeLabel));
    // The spin box is twelve "X" wide.
    QCOMPARE(spinBox(dialog)->width(), 12 * dialog.fontMetrics().horizontalAdvance('X'));
    // Pictures are written only when this variable names a folder, as imagesize-plans.png and
    // imagesize-photos.png; the checks above run either way.
    const QString folder = qEnvironmentVariable("RVL_SCREENSHOTS");
    if (!folder.isEmpty())
        dialog.grab().save(folder + "/imagesize-" + QTest::currentDataTag() + ".png");
}

// The same program serves as test and as child: started with --child it runs readOnlyFolderChild
// instead of the tests.
RVL_TEST_MAIN_WITH_CHILD(TestSettingsImageSizeDialog, readOnlyFolderChild)
#include "tst_settingsimagesizedialog.moc"
