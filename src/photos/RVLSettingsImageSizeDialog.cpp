/*
 * Lets the user set the pixel size that newly added photos or plans are compressed to and, when
 * the size was lowered, offers to shrink the existing ones. The type given to the constructor
 * picks, through plans(), the texts, the settings key, the default and the project calls, so one
 * class serves both kinds. showEvent loads the stored size and notes it in previousSize;
 * saveClicked compares against that, so the dialog has to be shown before OK can judge a
 * reduction. After OK the dialog closes first, and the question, the optional backup and the
 * downsizing follow from the same slot.
 */
#include "photos/RVLSettingsImageSizeDialog.h"

#include "project/RVLGlobals.h"
#include "project/RVLConfig.h"
#include "project/RVLFileOps.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

const QString RVLSettingsImageSizeDialog::PicturePath = QStringLiteral(":/RVLMainWindow/Resources/splash.png");
namespace {

// The unit behind the size; the dialog shows its translation.
const char* const SuffixText = QT_TRANSLATE_NOOP("RVLSettingsImageSizeDialog", " Pixel");

} // namespace

const QString RVLSettingsImageSizeDialog::Suffix = QString::fromLatin1(SuffixText);

// Builds the whole window in code. The size set here is only the default; showEvent replaces it
// with the stored one before the user sees it.
RVLSettingsImageSizeDialog::RVLSettingsImageSizeDialog(SETTINGS_IMAGE_SIZE_TYPE type, RVLProject* project,
                                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , project(project)
    , imageSizeType(type)
{
    okButton = new QPushButton(QIcon(":/RVLMainWindow/Resources/icon-allgemein-ok.png"), tr("OK"), this);
    cancelButton =
        new QPushButton(QIcon(":/RVLMainWindow/Resources/icon-allgemein-cancel.png"), tr("Abbrechen"), this);
    defaultButton = new QPushButton(QIcon(":/RVLMainWindow/Resources/icon-allgemein-standardeinstellungen.png"),
                                    tr("Standardeinstellung"), this);
    okButton->setObjectName("okButton");
    cancelButton->setObjectName("cancelButton");
    defaultButton->setObjectName("defaultButton");
    // Enter in the spin box acts as OK, not as the button for the default size.
    okButton->setDefault(true);
    sizeSpinBox = new QSpinBox(this);

    // The icon is kept in a member because the message boxes that saveClicked opens show it too.
    if (plans()) {
        setWindowTitle(tr("Bildgröße Pläne"));
        icon = QIcon(":/RVLMainWindow/Resources/icon-plan-settings.ico");
    } else {
        setWindowTitle(tr("Bildgröße Fotos"));
        icon = QIcon(":/RVLMainWindow/Resources/icon-foto-settings.ico");
    }
    setWindowIcon(icon);
    const QString noun = plans() ? tr("Pläne") : tr("Fotos");

    // SpinBoxWidth counts letters, not pixels, so the field grows with the dialog's font. Equal
    // minimum and maximum widths keep the layout from stretching it.
    const int width = SpinBoxWidth * fontMetrics().horizontalAdvance('X');
    sizeSpinBox->setMinimumWidth(width);
    sizeSpinBox->setMaximumWidth(width);
    // The range has to come before the value: a new QSpinBox allows 0 to 99, so a size of 1000 set
    // earlier would be cut to 99.
    sizeSpinBox->setRange(MinValue, MaxValue);
    // tr() finds the translation only because the context named in QT_TRANSLATE_NOOP is this
    // class's name; the two must stay the same.
    sizeSpinBox->setSuffix(tr(SuffixText));
    sizeSpinBox->setSingleStep(SingleStep);
    sizeSpinBox->setValue(defaultSize());

    auto* pictureLabel = new QLabel(this);
    const QPixmap picture(PicturePath);
    if (!picture.isNull())
        pictureLabel->setPixmap(picture.scaled(PictureWidth, PictureHeight, Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation));
    pictureLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* explanation =
        new QLabel(tr("Hier können Sie festlegen auf welche Pixelanzahl große %1 komprimiert werden sollen.\n"
                      "Mit höheren Werten steigt sowohl die Bildqualität als auch die Dateigröße.\n"
                      "Die Komprimierung erfolgt nur für neu hinzugefügte %2.")
                       .arg(noun, noun),
                   this);

    auto* sizeRow = new QHBoxLayout;
    sizeRow->setContentsMargins(4, 20, 4, 10);
    sizeRow->addWidget(new QLabel(plans() ? tr("Pläne komprimieren auf:") : tr("Fotos komprimieren auf:"), this));
    sizeRow->addWidget(sizeSpinBox);
    sizeRow->addStretch();

    auto* column = new QVBoxLayout;
    column->addWidget(explanation);
    column->addLayout(sizeRow);
    column->addStretch();

    auto* topRow = new QHBoxLayout;
    topRow->addWidget(pictureLabel);
    topRow->addLayout(column);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(defaultButton);
    buttonRow->addStretch();
    buttonRow->addWidget(okButton);
    buttonRow->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topRow);
    layout->addLayout(buttonRow);

    connect(defaultButton, &QPushButton::clicked, this, &RVLSettingsImageSizeDialog::defaultClicked);
    connect(cancelButton, &QPushButton::clicked, this, &RVLSettingsImageSizeDialog::reject);
    connect(okButton, &QPushButton::clicked, this, &RVLSettingsImageSizeDialog::saveClicked);
}

// Photos and plans keep separate sizes. Reading in showEvent and writing in saveClicked both go
// through this key; changing it would leave sizes already stored unread.
QString RVLSettingsImageSizeDialog::settingsKey() const
{
    return plans() ? QStringLiteral("Plans/Plansize") : QStringLiteral("Foto/Imagesize");
}

// Serves as the first value of the spin box, as the fallback when nothing is stored, and as the
// value the default button puts back.
int RVLSettingsImageSizeDialog::defaultSize() const
{
    return plans() ? RVLConfig::DefaultPlanSize : RVLConfig::DefaultImageSize;
}

void RVLSettingsImageSizeDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A stored entry that is no number reads as 0 and then passes through the spin box's range
    // like any other value.
    sizeSpinBox->setValue(QSettings().value(settingsKey(), defaultSize()).toInt());
    // What the spin box shows, not what was stored: a stored size outside
    // the range is clamped, and OK without a change must not count as
    // lowering it.
    previousSize = sizeSpinBox->value();
}

// Changes only the spin box; nothing is stored until OK, so Cancel still drops it.
void RVLSettingsImageSizeDialog::defaultClicked()
{
    sizeSpinBox->setValue(defaultSize());
}

// Finds a name next to the file that is not taken: for "p.db" with "p.db.Backup" and
// "p.db.Backup.1" present it returns "p.db.Backup.2". exists() follows links and is false for one
// whose target is gone, hence the extra isSymLink() test. Nothing is created here, so the name is
// free only at the moment of the check.
QString RVLSettingsImageSizeDialog::freeBackupName(const QString& path)
{
    QString name = path + ".Backup";
    for (int n = 1; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = path + ".Backup." + QString::number(n);
    return name;
}

// The new size is stored before anything is asked, so it stays in force even if the user then
// declines to shrink the existing pictures.
void RVLSettingsImageSizeDialog::saveClicked()
{
    const int newSize = sizeSpinBox->value();
    QSettings().setValue(settingsKey(), newSize);

    int count = 0;
    QList<int> ids;
    // Only a real reduction counts: from 1600 to 1200 the project is asked, from 1200 to 1600 or
    // with no change count stays 0. The ids collected here are the ones handed to the downsizing
    // later. Without a project count also stays 0, which is why the code after the return below
    // can use project unchecked.
    if (newSize < previousSize && project)
        count = plans() ? project->countPlansWithHigherResolution(newSize, ids)
                        : project->countImagesWithHigherResolution(newSize, ids);
    // Hides the dialog, but the caller's exec() returns only after this slot has finished, so the
    // members and this as parent remain usable for the boxes below.
    accept();
    if (count <= 0)
        return;

    const QString title = plans() ? tr("Plangröße") : tr("Fotogröße");
    const bool saved = !project->newProject();
    QString text = plans()
                       ? tr("<html><head/><body><p><br>Sie haben die Größe für den Import von Plänen reduziert.</p>"
                            "%n bestehende Pläne sind größer als die aktuelle Einstellung. Sollen diese Pläne "
                            "verkleinert werden?<p><span style=\" font-weight:600;\">Achtung: <br>Dieser Vorgang "
                            "kann nicht rückgängig gemacht werden. </span>",
                            nullptr, count)
                       : tr("<html><head/><body><p><br>Sie haben die Größe für den Import von Fotos reduziert.</p>"
                            "%n bestehende Fotos sind größer als die aktuelle Einstellung. Sollen diese Fotos "
                            "verkleinert werden?<p><span style=\" font-weight:600;\">Achtung: <br>Dieser Vorgang "
                            "kann nicht rückgängig gemacht werden. </span>",
                            nullptr, count);
    text += saved ? tr("Es wird daher empfohlen, ein Backup der Datei mit der bisherigen Auflösung zu erstellen.</p>")
                  : QString("</p>");
    text += "</body></html>";

    QMessageBox question(QMessageBox::Information, title, text, QMessageBox::NoButton, this);
    question.setWindowIcon(icon);
    // Stays null when newProject() is true; the backup is then neither recommended nor made.
    QCheckBox* backupBox = nullptr;
    if (saved) {
        backupBox = new QCheckBox(tr("Backup der Datei mit bisheriger Auflösung erstellen"), &question);
        backupBox->setChecked(true);
        question.setCheckBox(backupBox);
    }
    QPushButton* downsize = question.addButton(
        plans() ? tr("Bestehende Pläne verkleinern") : tr("Bestehende Fotos verkleinern"), QMessageBox::AcceptRole);
    question.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
    RVLMessage::exec(question);
    // Closing the box or pressing Escape counts as declining, as only the downsize button goes on.
    if (question.clickedButton() != downsize)
        return;
    const bool withBackup = backupBox && backupBox->isChecked();

    if (withBackup)
        RVLShared::setBusyCursor();
    // Shown without blocking while the work runs; the busy cursor lets it
    // be drawn first.
    QMessageBox progress(QMessageBox::Information, title,
                         plans() ? tr("Die Pläne werden bearbeitet.") : tr("Die Fotos werden bearbeitet."),
                         QMessageBox::NoButton, this);
    progress.setWindowIcon(icon);
    progress.setWindowModality(Qt::NonModal);
    progress.show();

    // Filled only while a backup exists or is being made; the closing message uses it to decide
    // whether to name one.
    QString backup;
    if (withBackup) {
        const QString path = project->getFilepath();
        backup = freeBackupName(path);
        QString error;
        // The copy has to be complete before the downsizing starts, because that cannot be undone.
        // The cursor is restored right after it, so a failure message does not appear under the
        // busy cursor.
        const bool copied = RVLFileOps::copyDurably(path, backup, &error);
        RVLShared::restoreCursor();
        if (!copied) {
            const QMessageBox::StandardButton answer =
                RVLMessage::critical(this, tr("Dateifehler"),
                                     tr("Die Backup-Datei %1 konnte nicht erstellt werden.")
                                             .arg(QDir::toNativeSeparators(backup))
                                         + "\n" + tr("Sollen die Bilder trotzdem ohne Backup verkleinert werden?"),
                                     QMessageBox::Ok | QMessageBox::Abort);
            // Without a backup the work goes on only after an explicit OK; otherwise the pictures
            // stay as they are.
            if (answer != QMessageBox::Ok)
                return;
            backup.clear();
        }
    }

    RVLShared::setBusyCursor();
    // Set before the work and whatever its result, so a run that fails partway also marks the
    // project as changed.
    modifiedProject = true;
    const int result = plans() ? project->downsizePlans(newSize, ids) : project->downsizeImages(newSize, ids);
    progress.close();
    RVLShared::restoreCursor();

    // A negative result means the operation as a whole failed, a positive one is the number of
    // pictures that could not be resized (3 is reported as 3 pictures), and 0 leads on to the
    // success message.
    if (result < 0) {
        RVLMessage::critical(this, tr("Fehler"),
                             plans() ? tr("Es ist ein Fehler aufgetreten.\n"
                                          "Die Größe der bestehenden Pläne konnte nicht geändert werden.")
                                     : tr("Es ist ein Fehler aufgetreten.\n"
                                          "Die Größe der bestehenden Fotos konnte nicht geändert werden."));
        return;
    }
    if (result > 0) {
        RVLMessage::critical(this, tr("Fehler"),
                             plans() ? tr("Es ist sind Fehler aufgetreten.\n"
                                          "Die Größe von %n bestehenden Pläne konnte nicht geändert werden.",
                                          nullptr, result)
                                     : tr("Es ist sind Fehler aufgetreten.\n"
                                          "Die Größe von %n bestehenden Fotos konnte nicht geändert werden.",
                                          nullptr, result));
        return;
    }

    QString outcome;
    if (backup.isEmpty())
        outcome = plans() ? tr("Die Größe der bestehenden Pläne wurde erfolgreich geändert.")
                          : tr("Die Größe der bestehenden Fotos wurde erfolgreich geändert.");
    else
        outcome = (plans() ? tr("Die Größe der bestehenden Pläne wurde erfolgreich geändert.\n"
                                "Die Backup-Datei %1 wurde erstellt.")
                           : tr("Die Größe der bestehenden Fotos wurde erfolgreich geändert.\n"
                                "Die Backup-Datei %1 wurde erstellt."))
                      .arg(QDir::toNativeSeparators(backup));
    outcome += tr("\n\nKlicken Sie im Hauptfenster auf 'Datei->Datenbank bereinigen', um die Dateigröße zu "
                  "reduzieren.");
    QMessageBox success(QMessageBox::Information, title, outcome, QMessageBox::Ok, this);
    success.setWindowIcon(icon);
    RVLMessage::exec(success);
}
