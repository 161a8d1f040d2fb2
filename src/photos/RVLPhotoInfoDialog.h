#ifndef RVLPHOTOINFODIALOG_H
#define RVLPHOTOINFODIALOG_H

// The photo list of one defect: the project's shared photo_info model,
// filtered to the defect and sorted by caption, beside a preview of the
// photo of the current row.
//
// The model belongs to the project, and its filter and sort stay on it after
// the dialog ends. Edits in the table change only the model; every way of
// leaving (Schließen, the window's close button, Escape) ends in done(),
// which submits once and takes photoCount from the filtered model, so the
// caller reads the defect's photo count whichever way the user left. Every
// button, a header click that sorts and every way of leaving first take a
// cell left open, so its text is kept; a date cell whose text is no date
// is refused instead: one warning, and the user goes on in the cell
// (RVLTableView).
//
// The preview scene is a member and owns its one pixmap item; emptying the
// preview deletes it. selectedImageId only keeps a current-row change from
// loading the same picture again; shownImageId is the picture on screen.
//
// Any change the user makes to a photo here (a turn, a drawing, an edited
// caption, comment or date) sets site_journal_data_modified of its row, so
// that the next update import from the site journal leaves the photo alone.
//
// Every write goes through the program's one checked door: a write the
// file refuses is told once, over this list, and the list then shows the
// photos as the file holds them.

#include <QDateTime>
#include <QDialog>
#include <QGraphicsScene>
#include <QList>
#include <QModelIndex>
#include <QPixmap>

#include <memory>

class RVLProject;
class RVLSqlTableModel;
class Ui_RVLPhotoInfoDialogClass;

class RVLPhotoInfoDialog : public QDialog
{
    Q_OBJECT

public:
    RVLPhotoInfoDialog(RVLProject* project, int defectId, QWidget* parent = nullptr);
    ~RVLPhotoInfoDialog() override;

    void init();
    void showTooltips();
    void clearGraphicsScene();
    void resizeTable();

    // The capture time recorded in a picture file's EXIF data; invalid when
    // there is none.
    static QDateTime getExifDateTime(const QString& path);
    // Whether the stored picture is a tall portrait (higher than wide by a
    // ratio above 1.34), which the report may have to crop.
    bool checkImageFormat4Message(int imageId);

    // The number of photos of the defect once the dialog has ended.
    int photoCount = 0;

public slots:
    bool eventFilter(QObject* object, QEvent* event) override;
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_pbAddImages_clicked();
    void on_pbRemoveImages_clicked();
    void on_pbStartPhotoEditor_clicked();
    void on_pbImageSize_clicked();
    void on_pbClose_clicked();
    void on_tvImageInfo_clicked(const QModelIndex& index);
    void rowChanged(const QModelIndex& current, const QModelIndex& previous);
    void slotReselectRows(int row, int cnt);
    void slotScroll2Row(int row, int col);
    void slotModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

protected slots:
    void slot_rotateImageLeft();
    void slot_rotateImageRight();
    void slot_flipImage();

private:
    // Loads the stored picture of imageId into the empty preview; false (and
    // the preview left empty) when there is none.
    bool showPhoto(int imageId);
    // The preview step of a row that became current or was clicked.
    void showRow(const QModelIndex& index);
    // Empties the preview but keeps shownImageId, then shows that picture
    // again as the store now holds it.
    void reloadShownPhoto();
    void rotateShownPhoto(int degrees);
    // site_journal_data_modified := 1 in the row of the photo_info id.
    void markChanged(int photoInfoId);
    // The same for every row of the picture, written at once.
    void storeChangeMark(int imageId);
    // What is pending in the model dropped, after a refused write: the
    // list shows the photos as the file holds them.
    void revertToFile();
    // Row 0 current, selected, focused and shown after opening and removing.
    void showFirstRow();
    void fitPreview();
    void updateEditorButton();
    // The window's least size: the form's, widened to what the buttons'
    // labels and the list's columns need in the language shown.
    void updateLeastSize();

    std::unique_ptr<Ui_RVLPhotoInfoDialogClass> ui;
    RVLProject* project;
    int defectId;
    RVLSqlTableModel* imageInfoModel;
    QGraphicsScene scene;
    int selectedImageId = 0;
    QPixmap pixmap;
    int shownImageId = -1;
    bool helpTextShown = false;
    // Set while the dialog itself writes caption, comment or date (adding a
    // photo) or puts back what the file holds, which is no change by the
    // user.
    bool m_ownChange = false;
    QSize formLeastSize;
};

#endif // RVLPHOTOINFODIALOG_H
