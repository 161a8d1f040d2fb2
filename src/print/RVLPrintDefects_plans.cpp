// The plan annex: every plan a listed defect lies on, one per page, drawn
// by the plan scene with the markers and marker texts of all defects on it,
// and below it one line with the plan's name, index and date.
//
// Whether a plan gets a page depends on its picture alone (missing, or no
// size in its header: no page), and both passes decide it from the same
// stored header, so the counting pass needs neither the pixels nor the
// scene nor the text measures and still counts exactly the pages the
// painting pass prints. A picture whose data fails after a sound header
// keeps its page, with the markers and texts on white.

#include "print/RVLPrintDefects.h"

#include "plans/RVLPlanEditor.h"
#include "plans/RVLPlanGraphicsScene.h"
#include "plans/RVLPlanGraphicsView.h"
#include "print/RVLPrintTexts.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QSet>

QList<int> RVLPrintDefects::getPlans(QList<QVector<QString>> rows)
{
    QList<int> plans;
    if (!defectModel)
        return plans;
    QSet<int> listed;
    for (const QVector<QString>& row : rows) {
        const int defectId = row.value(0).toInt();
        const int planInfoId = defectModel->dataById(defectId, "plan_info_id", Qt::EditRole).toInt();
        if (planInfoId > 0 && !listed.contains(planInfoId)) {
            listed.insert(planInfoId);
            plans.append(planInfoId);
        }
    }
    return plans;
}

int RVLPrintDefects::printPlans(QPainter& painter, QList<int> plans, bool dryRun)
{
    RVLSqlTableModel* planModel = project ? project->modelPlanInfo() : nullptr;
    if (!planModel)
        return 0;
    int count = 0;
    for (int planInfoId : plans) {
        const int planId = planModel->dataById(planInfoId, "plan_id", Qt::EditRole).toInt();
        QBuffer buffer;
        buffer.setData(project->getPlanData(planId));
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        QSize size = reader.size();
        QImage picture;
        if (!size.isValid() || !dryRun) {
            // A format whose header tells no size is decoded to learn it.
            picture = reader.read();
            if (!size.isValid())
                size = picture.size();
        }
        if (size.isEmpty())
            continue;
        ++count;
        if (dryRun)
            continue;
        if (picture.size() != size) {
            picture = QImage(size, QImage::Format_RGB32);
            picture.fill(Qt::white);
        }
        printPlanPage(painter, planModel, planInfoId, QPixmap::fromImage(std::move(picture)));
    }
    return count;
}

void RVLPrintDefects::printPlanPage(QPainter& painter, RVLSqlTableModel* planModel, int planInfoId,
                                    const QPixmap& picture)
{
    const auto value = [&](const char* column) {
        const QString text = planModel->dataById(planInfoId, column, Qt::EditRole).toString();
        return text.isEmpty() ? RVLPrintTexts::text(3) : text;
    };
    QString name = value("plan_name");
    QString index = value("plan_index");
    const QString date = value("date");
    const QString labels[3] = {RVLPrintTexts::text(19), RVLPrintTexts::text(20), RVLPrintTexts::text(21)};

    int lw[3], vw[3];
    int lineMax = 0;
    painter.setFont(contentsBoldFont);
    for (int i = 0; i < 3; ++i) {
        const QRect r = textRectSingleLine(painter, labels[i]);
        lw[i] = r.width();
        lineMax = qMax(lineMax, r.height());
    }
    painter.setFont(contentsFont);
    const QString* values[3] = {&name, &index, &date};
    for (int i = 0; i < 3; ++i) {
        const QRect r = textRectSingleLine(painter, *values[i]);
        vw[i] = r.width();
        lineMax = qMax(lineMax, r.height());
    }

    // The annex begins on a sheet of its own after the list.
    if (currentPage > 0)
        printer->newPage();
    beforePagePrint(painter);
    ++currentPage;

    // The view only loads the items into the scene; it is never shown and
    // has no current defect, so no marker is drawn highlighted. It goes
    // before the scene, which owns the items.
    RVLPlanGraphicsScene scene;
    scene.addPixmap(picture);
    scene.setDefaultMarkerScaleFactor(double(picture.height()) / RVLPlanEditor::defaultPixmapSize
                                      * RVLPlanEditor::defaultMarkerScaleFactor);
    scene.setMarkerBorderWidth(RVLPlanEditor::defaultBorderWidth);
    {
        RVLPlanGraphicsView view;
        view.setActScene(&scene);
        view.project = project;
        view.planInfoId = planInfoId;
        view.loadMarkerItems();
        view.loadMarkerTextItems();
    }
    // Markers and texts placed beyond the picture are part of the plan.
    const QRectF source = scene.itemsBoundingRect();
    scene.setSceneRect(source);

    const int availableHeight = qMax(1, printHeight - lineMax - testTextHeight);
    const double sx = printWidth / source.width();
    const double sy = availableHeight / source.height();
    int xOff = 0;
    double scale = sx;
    if (sx > sy) {
        scale = sy;
        xOff = int((printWidth - source.width() * sy) * 0.5);
    }
    const int textY = int(bodyTop + source.height() * scale) + testTextHalfHeight;
    const int baseline = textY + lineMax;

    resetClipping(painter);
    scene.render(&painter, QRectF(xOff, bodyTop, printWidth, availableHeight), source, Qt::KeepAspectRatio);

    // The line as drawn: half an "Xy" after the name, a whole one after the
    // index.
    const int total = lw[0] + vw[0] + lw[1] + vw[1] + lw[2] + vw[2] + testTextHalfWidth + testTextWidth;
    const int drawnWidth = int(qMin(sx, sy) * source.width());
    int x = 0;
    int nameWidth = vw[0];
    int indexWidth = vw[1];
    if (total <= drawnWidth || (xOff != 0 && total <= printWidth)) {
        x = total <= drawnWidth ? xOff : int((printWidth - total) * 0.5);
    } else {
        // Squeezed into the page: the name takes at most half the line, the
        // index a quarter plus what the name left; the date stays whole.
        painter.setFont(contentsFont);
        const int q = (printWidth - 3 * testTextHalfWidth) / 4;
        const int nameRoom = 2 * q - lw[0] + testTextHalfWidth;
        int left = 0;
        if (vw[0] > nameRoom) {
            name = clipText2SingleLineRectWidth(painter, nameRoom, name);
            nameWidth = nameRoom;
        } else {
            left = nameRoom - vw[0];
        }
        const int indexRoom = left + q - lw[1];
        if (vw[1] > indexRoom) {
            index = clipText2SingleLineRectWidth(painter, indexRoom, index);
            indexWidth = indexRoom;
        }
    }
    const int gaps[3] = {testTextHalfWidth, testTextWidth, 0};
    const int widths[3] = {nameWidth, indexWidth, vw[2]};
    for (int i = 0; i < 3; ++i) {
        painter.setFont(contentsBoldFont);
        painter.drawText(QPointF(x, baseline), labels[i]);
        x += lw[i];
        painter.setFont(contentsFont);
        painter.drawText(QPointF(x, baseline), *values[i]);
        x += widths[i] + gaps[i];
    }

    printFooter(painter);
    printCopyright(painter);
}
