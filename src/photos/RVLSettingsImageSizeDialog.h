#ifndef RVLSETTINGSIMAGESIZEDIALOG_H
#define RVLSETTINGSIMAGESIZEDIALOG_H

// Sets the largest side to which new plans or photos are scaled down when
// they are stored. Lowering it offers to shrink the pictures already stored,
// after an optional copy of the project file as last saved.
//
// The dialog closes itself before it asks, so the question, the "being
// processed" box and the outcome box stand on their own over the caller's
// window; they still have the dialog as parent, which the caller keeps on
// its stack until exec() returns.

#include <QDialog>
#include <QIcon>

class QPushButton;
class QShowEvent;
class QSpinBox;
class RVLProject;

class RVLSettingsImageSizeDialog : public QDialog
{
    Q_OBJECT

public:
    enum SETTINGS_IMAGE_SIZE_TYPE { SETTINGS_IMAGE_SIZE_PLANS = 0, SETTINGS_IMAGE_SIZE_PHOTOS = 1 };

    static const int PictureWidth = 100;
    static const int PictureHeight = 100;
    static const int MinValue = 300;
    static const int MaxValue = 5000;
    static const int SingleStep = 10;
    static const int SpinBoxWidth = 12; // in widths of the letter "X"
    static const QString PicturePath;
    static const QString Suffix;

    RVLSettingsImageSizeDialog(SETTINGS_IMAGE_SIZE_TYPE type, RVLProject* project, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void saveClicked();
    void defaultClicked();

private:
    bool plans() const { return imageSizeType == SETTINGS_IMAGE_SIZE_PLANS; }
    QString settingsKey() const;
    int defaultSize() const;
    // The first of path.Backup, path.Backup.1, path.Backup.2, ... that does
    // not exist yet.
    static QString freeBackupName(const QString& path);

    RVLProject* project = nullptr;
    SETTINGS_IMAGE_SIZE_TYPE imageSizeType;
    int previousSize = 0;
    QIcon icon;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* defaultButton = nullptr;
    QSpinBox* sizeSpinBox = nullptr;
};

#endif // RVLSETTINGSIMAGESIZEDIALOG_H
