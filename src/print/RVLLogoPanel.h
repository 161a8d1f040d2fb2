#ifndef RVLLOGOPANEL_H
#define RVLLOGOPANEL_H

// One of the two logos of the project, as a tab of the logo dialog: the
// picture, the buttons that load a new one or remove it, and the alignment.
//
// The panel reads its logo once, when it is built; nothing reaches the
// project before accept(), which stores the logo in one transaction of the
// project database. A logo whose picture was neither replaced nor removed
// keeps its image row (only the alignment is written), so saving the dialog
// never encodes a stored logo again. The transaction is sent directly on
// the connection, beside the project's nesting counter, and may only start
// while no project transaction is open.

#include <QImage>
#include <QWidget>

class QPushButton;
class QRadioButton;
class QScrollArea;
class RVLProject;

class RVLLogoPanel : public QWidget
{
    Q_OBJECT

public:
    // index 0: the first logo (logo_image_id, logo_align), 1: the second
    // (logo2_image_id, logo2_align).
    RVLLogoPanel(int index, RVLProject* project, QWidget* parent = nullptr);

    bool readFirstImage();
    bool readSecondImage();
    bool readImage(int imageId, int align);
    void displayImage();
    // 2 centred, 3 right, 1 otherwise.
    int getAlignment() const;
    void showTooltips();

    // Stores the logo; on failure the error has been shown and the logo is
    // as it was in the project.
    void accept();
    bool deleteImage(int imageId) const;
    // The id of the new image row; 0 for a null picture, -1 on failure.
    int appendImage(const QImage& picture) const;
    bool updateRVL(int imageId, int align) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void slotAppendClicked();
    void slotDeleteClicked();

private:
    // Left for the first logo, right for the second.
    int defaultAlignment() const { return index == 0 ? 1 : 3; }
    // Reads the panel's two columns of the project row and its picture.
    bool readColumns(const QString& idColumn, const QString& alignColumn, const char* function);

    RVLProject* project;
    QScrollArea* pictureArea;
    QPushButton* appendButton;
    QPushButton* removeButton;
    QRadioButton* leftButton;
    QRadioButton* centreButton;
    QRadioButton* rightButton;

    QImage picture;
    int storedImageId = 0;
    int alignment = 0;
    int index;
    // The picture was replaced or removed since it was read.
    bool pictureChanged = false;
};

#endif // RVLLOGOPANEL_H
