#ifndef RVLPHOTOEDITOR_H
#define RVLPHOTOEDITOR_H

// The modal dialog in which the user draws over one stored photo of a
// defect. The photo is the lowest item of the scene; the palette arms the
// view with a marker type, and the view turns the next gesture into an item.
// Nothing is stored while the dialog is open: OK paints every item into a
// copy of the picture and writes that back through the project, and only
// when the project took it does the copy become the dialog's picture.
//
// Tall portrait photos show only a centred 3:4 band; the band is the scene
// rectangle, what is fitted into the view and the clip when painting, so the
// rows above and below it are stored unchanged.
//
// The ten pop-up boxes are frameless windows of their own, children of the
// dialog; at most one is open after any palette action, since every action
// hides them all first. The active tool lives only in the view's marker
// type.

#include "photos/RVLPhotoEditorGraphicsScene.h"

#include <QDialog>
#include <QPixmap>

#include <memory>

class QGraphicsPixmapItem;
class QMenu;
class QPushButton;
class QTextDocument;
class QToolButton;
class RVLProject;
class Ui_RVLPhotoEditorClass;

class RVLPhotoEditor : public QDialog
{
    Q_OBJECT

public:
    static const int defaultLineWidth = 5;
    static constexpr double defaultBorderWidth = 3.0;
    static const int defaultPixmapSize = 600;
    static const int defaultFontSize = 16;
    static const int defaultSymbolFontSize = 36;

    RVLPhotoEditor(RVLProject* project, int imageId, QPixmap pixmap, QWidget* parent = nullptr);
    ~RVLPhotoEditor() override;

    // The visible band of the current picture.
    QRect calcSceneRect() const;
    static QRect visibleBand(const QSize& size);

    void abortMarkerCreation();
    // Hides every open pop-up box; true when one was open.
    bool hideButtonboxes();
    // A line width in scene pixels for later items and the selected outlines.
    void setLineWidth(int width);
    void showTooltips();

    // 1 once the drawing has been stored; read by the photo list.
    int imageChanged = 0;

public slots:
    bool eventFilter(QObject* obj, QEvent* event) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_pbOk_clicked();
    void on_pbCancel_clicked();
    void slotTextDocumentChanged(QTextDocument* document);

    void on_tbColor_clicked();
    void on_tbRotateRight_clicked();
    void on_tbRotateLeft_clicked();
    void on_tbUpscale_clicked();
    void on_tbDownscale_clicked();
    void on_tbImageRotateLeft_clicked();
    void on_tbImageRotateRight_clicked();
    void on_tbText_clicked();
    void slotTextSymbol16Clicked();

private:
    void create4ButtonBox(QWidget* box, QPushButton* b1, QPushButton* b2, QPushButton* b3, QPushButton* b4,
                          int iconSize);
    void create2ButtonBox(QWidget* box, QPushButton* b1, QPushButton* b2);
    void createArrow7ButtonBox();
    void createNumberSymbolsButtonBox();
    void createTextSymbolsButtonBox();
    void fitSignsToButtons();
    void connectPalette();
    void fillLineWidthMenu();
    void toggleButtonBox(QToolButton* button, QWidget* box, const QSize& minimumSize);
    void showButtonBox(QToolButton* button, QWidget* box, const QSize& minimumSize);
    void chooseMarker(int type, int band);
    bool drawingMayBeDiscarded();
    void rotateSelection(double degrees);
    void scaleSelection(bool up);
    void turnPhoto(int degrees);
    void enterText(int mode, const QColor& color, const QString& family, int pointSize, int type);
    void fitBand();
    void paintItems(QPixmap& picture) const;
    QList<QWidget*> buttonBoxes() const;

    std::unique_ptr<Ui_RVLPhotoEditorClass> ui;
    RVLPhotoEditorGraphicsScene scene;
    RVLProject* project;
    int imageId;
    QPixmap pixmap;
    QGraphicsPixmapItem* pixmapItem = nullptr;
    bool imageRotated = false;
    QWidget* arrow1ButtonBox;
    QWidget* arrow2ButtonBox;
    QWidget* arrow3ButtonBox;
    QWidget* arrow4ButtonBox;
    QWidget* arrow5ButtonBox;
    QWidget* arrow6ButtonBox;
    QWidget* arrow7ButtonBox;
    QWidget* triangleButtonBox;
    QWidget* numberSymbolsButtonBox;
    QWidget* textSymbolsButtonBox;
    QMenu* lineWidthMenu;
    bool helpTextShown = false;

    // The buttons of each box in layout order, as the constructor made them.
    QList<QPushButton*> arrowButtons[6];
    QList<QPushButton*> handButtons;
    QList<QPushButton*> triangleButtons;
    QList<QPushButton*> numberButtons;
    QList<QPushButton*> textSymbolButtons;
};

#endif // RVLPHOTOEDITOR_H
