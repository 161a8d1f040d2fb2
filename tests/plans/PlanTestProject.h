#ifndef PLANTESTPROJECT_H
#define PLANTESTPROJECT_H

// A project with defects, markers and marker texts made through the
// project's own row creators, and a plan scene and view set up the way
// the main window shows a plan: a white picture at the origin, marker scale
// height / 600 * 0.09 and border width 9.

#include "plans/RVLPlanEditor.h"
#include "plans/RVLPlanGraphicsScene.h"
#include "plans/RVLPlanGraphicsView.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QPixmap>
#include <QPointF>
#include <QSettings>
#include <QTest>

#include <memory>

struct MarkerRow {
    int type = 1;
    QPointF pos;
    double scale = 1.0;
    double rotation = 0.0;
    QPointF origin;
    QString color1 = "#00ff00";
    QString color2 = "#000000";
    double linewidth = 9.0;
    int planInfoId = 1;
};

struct TextRow {
    QString html = "<p>Riss</p>";
    QPointF pos;
    double scale = 1.0;
    QString color = "#000000";
    int properties = 0;
    int planInfoId = 1;
};

class PlanTestProject
{
public:
    PlanTestProject()
    {
        QSettings().clear();
        project.reset(new RVLProject);
        created = project->createProject();
    }
    ~PlanTestProject()
    {
        view.reset();
        scene.reset();
        project->closeProject();
        QSettings().clear();
    }

    // A submitted defect; statusId 0 gives one without a known status.
    int addDefect(const QString& number = QString(), const QString& description = QString(), int statusId = 1)
    {
        RVLSqlTableModel* model = project->modelDefect();
        const int row = project->appendDefect();
        // The columns are NOT NULL: an empty text is stored as "".
        model->setData(row, "number", number.isNull() ? QString("") : number, Qt::EditRole);
        model->setData(row, "description", description.isNull() ? QString("") : description, Qt::EditRole);
        model->setData(row, "status_id", statusId == 0 ? 999 : statusId, Qt::EditRole);
        const int id = model->data(row, "id", Qt::EditRole).toInt();
        if (!model->submitAll(true))
            return -1;
        return id;
    }

    int addMarker(int defectId, const MarkerRow& m)
    {
        const int row = project->appendMarker(m.type, m.pos.x(), m.pos.y(), m.scale, m.rotation, m.color1,
                                              m.color2, m.linewidth, m.origin.x(), m.origin.y(), m.planInfoId,
                                              defectId);
        const int id = project->modelMarker()->data(row, "id", Qt::EditRole).toInt();
        return project->modelMarker()->submitAll(true) ? id : -1;
    }

    int addText(int defectId, const TextRow& t)
    {
        const int row = project->appendMarkerText(t.pos.x(), t.pos.y(), t.scale, 0, 0, 0, t.html, t.color,
                                                  t.properties, "Arial", 12, t.planInfoId, defectId);
        const int id = project->modelMarkerText()->data(row, "id", Qt::EditRole).toInt();
        return project->modelMarkerText()->submitAll(true) ? id : -1;
    }

    // The scene with a white plan and a view on it; nothing loaded yet.
    void showPlan(const QSize& planSize, int planInfoId, int defectId, int editMode = 0)
    {
        view.reset();
        scene.reset(new RVLPlanGraphicsScene);
        QPixmap plan(planSize);
        plan.fill(Qt::white);
        scene->addPixmap(plan);
        scene->setDefaultMarkerScaleFactor(planSize.height() / double(RVLPlanEditor::defaultPixmapSize)
                                           * RVLPlanEditor::defaultMarkerScaleFactor);
        scene->setMarkerBorderWidth(RVLPlanEditor::defaultBorderWidth);
        view.reset(new RVLPlanGraphicsView);
        view->setScene(scene.get());
        view->setActScene(scene.get());
        view->pixmap = plan;
        view->project = project.get();
        view->planInfoId = planInfoId;
        view->defectId = defectId;
        view->editMode = editMode;
    }

    void load()
    {
        view->loadMarkerItems();
        view->loadMarkerTextItems();
    }

    std::unique_ptr<RVLProject> project;
    std::unique_ptr<RVLPlanGraphicsScene> scene;
    std::unique_ptr<RVLPlanGraphicsView> view;
    bool created = false;
};

#endif // PLANTESTPROJECT_H
