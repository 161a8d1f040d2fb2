#ifndef RVLPLANEDITOR_H
#define RVLPLANEDITOR_H

// The modal dialog in which the markers and marker texts of one defect are
// placed and edited on one plan.
//
// The editor owns neither the scene nor the project: its caller passes the
// scene its own plan view has loaded, the editor's view is set to it, and
// the items are changed in place. The caller reloads its plan after exec(),
// which rebuilds the items from the rows. A defect without a marker gets
// the standard marker and text at construction; their rows are appended to
// the marker and marker_text models at once and stay pending.
//
// Rows reach the project only through the two models, which run with
// manual submit. OK writes the flagged columns of every item and submits
// both models; Cancel, the close button and Escape all go through reject(),
// which asks when something changed and then takes back everything made
// pending here, so nothing appended or removed here is left behind for an
// unrelated submit to write. Rows the caller's window held pending when
// the editor opened stay pending through Cancel; OK stores them with the
// editor's own, unless the caller asks it to store only its own
// (storeOwnRowsOnly): a plan list that a defect editor opened must not
// store that editor's removed marker.
//
// markerButtonBox is a frameless window of its own, a child of the dialog,
// and goes with it; the marker buttons are its children.

#include "project/RVLWriteUnit.h"

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>

#include <functional>

class QGraphicsItem;
class QPushButton;
class QTextDocument;
class RVLMarkerItem;
class RVLMarkerTextItem;
class RVLPlanGraphicsScene;
class RVLProject;
class RVLSqlTableModel;
class Ui_RVLPlanEditorClass;

class RVLPlanEditor : public QDialog
{
    Q_OBJECT

public:
    // The scale unit of a plan is its height / defaultPixmapSize; new
    // markers are scaled defaultMarkerScaleFactor and new texts
    // defaultMarkerTextScaleFactor per unit, and a new text lies
    // defaultText2MarkerDistance units below its marker. The border width
    // is in marker coordinates and is not scaled.
    static constexpr double defaultBorderWidth = 9.0;
    static constexpr int defaultPixmapSize = 600;
    static constexpr int defaultFontSize = 16;
    static constexpr double defaultMarkerScaleFactor = 0.09;
    static constexpr double defaultMarkerTextScaleFactor = 1.0;
    static constexpr double defaultText2MarkerDistance = 10.0;

    RVLPlanEditor(RVLPlanGraphicsScene* scene, RVLProject* project, int planInfoId, QPixmap plan, int defectId,
                  bool submitOnOk, bool forceNewMarker, QWidget* parent = nullptr);
    ~RVLPlanEditor() override;

    // A plan picture that could not be read (null or 0 pixels high) is
    // reported here and gives Rejected without showing the dialog.
    int exec() override;

    // OK stores only the rows made pending in this editor; those pending
    // before stay pending for the window that holds them.
    void storeOwnRowsOnly() { ownRowsOnly = true; }

    void grabGestures(const QList<Qt::GestureType>& gestures);
    void showTooltips();
    void abortMarkerCreation();

    void createMarkerButtonBox();
    void showMarkerButtonBox();
    bool hideButtonbox();
    void exchangeSelectedMarkers(int markerType);
    bool exchangeMarker(RVLMarkerItem* item, int markerType);

    int addMarker2Model(RVLMarkerItem* item, QPointF transformPoint);
    int addMarkerText2Model(RVLMarkerTextItem* item);
    void clearGraphicsScene();

    // The point a marker of the type turns and scales about, in item
    // coordinates of its bounding rectangle r: the tip of types 1 to 3,
    // the centre of type 4, the item's origin for any other type.
    static QPointF markerTransformOrigin(int markerType, const QRectF& r);
    // The line width a marker's row stores: the outline's width without
    // the highlight's widening.
    static double storedLineWidth(const RVLMarkerItem* item);

public slots:
    bool eventFilter(QObject* obj, QEvent* event) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_pbOk_clicked();
    void on_pbCancel_clicked();
    void on_pbRotateLeft_clicked();
    void on_pbRotateRight_clicked();
    void on_pbUpscale_clicked();
    void on_pbDownscale_clicked();
    void on_pbColor_clicked();
    void on_pbExchangeMarker_clicked();
    void slotMarker1Clicked();
    void slotMarker2Clicked();
    void slotMarker3Clicked();
    void slotMarker4Clicked();
    void on_pbShowTotalPlan_clicked();
    void on_pbZoomInfo_clicked();
    void slotTextDocumentChanged(QTextDocument* document);

private:
    // The id of the new marker, -1 when none could be made.
    int createStandardMarker();
    // Under the new marker, or else under the defect's first one.
    void createStandardMarkerText(int newMarkerId);
    void fitPlan();
    // Some item carries a change flag, or the Delete key removed items.
    bool hasChanges() const;
    // Writes the flagged columns of one item; true when it wrote any.
    bool writeMarker(RVLSqlTableModel* model, RVLMarkerItem* marker);
    bool writeMarkerText(RVLSqlTableModel* model, RVLMarkerTextItem* text);
    // Applies change to every selected marker and text (rotate and scale);
    // with nothing selected only the box titled title is shown.
    void changeSelected(const QString& title, const std::function<void(QGraphicsItem*)>& change);
    void showNothingSelected(const QString& title);

    Ui_RVLPlanEditorClass* ui;
    RVLPlanGraphicsScene* scene;
    RVLProject* project;
    int defectId;
    int planInfoId;
    bool submitOnOk;
    QWidget* markerButtonBox;
    QPushButton* marker1Button;
    QPushButton* marker2Button;
    QPushButton* marker3Button;
    QPushButton* marker4Button;
    bool helpTextShown = false;
    bool planUnreadable = false;
    bool ownRowsOnly = false;
    // What the marker and marker-text models held pending when the editor
    // opened: the caller's, not the editor's.
    RVLWriteUnit::Pending pendingBefore;
};

#endif // RVLPLANEDITOR_H
