#ifndef RVLSTANDARDMARKERDIALOG_H
#define RVLSTANDARDMARKERDIALOG_H

// The choice of the standard marker, the type and fill colour the plan
// editor gives a marker it creates by itself. The choice is a per-user
// setting; OK writes the keys that differ from what was read when the
// dialog was built and updates the project's copies, so the plan editor
// uses it at once.
//
// The dialog owns its preview scene and the one preview marker in it.

#include <QDialog>
#include <QGraphicsScene>
#include <QPainterPath>
#include <QString>

class RVLMarkerItem;
class RVLProject;
class Ui_RVLStandardMarkerDialogClass;

class RVLStandardMarkerDialog : public QDialog
{
    Q_OBJECT

public:
    RVLStandardMarkerDialog(RVLProject* project, QWidget* parent = nullptr);
    ~RVLStandardMarkerDialog() override;

    void showMarker();
    RVLMarkerItem* createMarker(int markerType);
    static QPainterPath createMarkerShapePath(int markerType);
    static QPainterPath createMarkerShapePath2(int markerType);
    static QPainterPath createMarkerStatusPath(int markerType);

protected slots:
    void slotAccepted();

private slots:
    void slotMarkerType1Clicked();
    void slotMarkerType2Clicked();
    void slotMarkerType3Clicked();
    void slotMarkerType4Clicked();
    void slotResetClicked();
    void on_tbMarkerColor_clicked();

private:
    void chooseType(int markerType);

    Ui_RVLStandardMarkerDialogClass* ui;
    QGraphicsScene m_scene;
    RVLProject* m_project;
    int m_storedType = 1;
    QString m_storedColor;
    int m_currentType = 1;
    QString m_currentColor;
};

#endif // RVLSTANDARDMARKERDIALOG_H
