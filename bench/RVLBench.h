// Small pieces every benchmark needs: a checked statement, milliseconds,
// the fastest of a few runs, the process's memory figures, and a plan in a
// scene and view as the main window shows it.
#pragma once

#include "plans/RVLPlanEditor.h"
#include "plans/RVLPlanGraphicsScene.h"
#include "plans/RVLPlanGraphicsView.h"
#include "project/RVLProject.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace RVLBench {

// Runs a prepared statement; a failure is printed, so a broken set-up does
// not pass for a fast one.
inline bool exec(QSqlQuery& query)
{
    if (!query.exec()) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(query.lastError().text()), qPrintable(query.lastQuery()));
        return false;
    }
    return true;
}

// Adds user statuses with ids from 100 on and names that sort by their
// number within a digit count, in one transaction, to the open project.
inline bool addUserStatuses(int count)
{
    QSqlQuery query(RVLProject::database());
    if (!query.exec("BEGIN"))
        return false;
    query.prepare("INSERT INTO status (id, status, color, type, reduction_option, pos) "
                  "VALUES (:id, :status, '#859FAF', 2, 0, :id)");
    for (int i = 0; i < count; ++i) {
        query.bindValue(":id", 100 + i);
        query.bindValue(":status", QString("Offen, Nacharbeit Los %1 nach Begehung").arg(i));
        if (!exec(query))
            return false;
    }
    return query.exec("COMMIT");
}

// Paints a view's contents now, and what that set in motion.
inline void paintNow(QAbstractScrollArea* view)
{
    view->viewport()->repaint();
    QCoreApplication::processEvents();
}

inline double msSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Milliseconds of the fastest of a few runs.
template <typename F>
double fastest(int runs, F run)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, msSince(timer));
    }
    return best;
}

// The median of a few figures.
inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// What a PDF says, for comparing two builds: its page count and a short
// checksum of its text, both from pdftotext.
inline QByteArray pdfFacts(const QString& path)
{
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    if (!text.waitForFinished(120000) || text.exitCode() != 0)
        return "no text";
    const QByteArray all = text.readAllStandardOutput();
    return QByteArray::number(all.count('\f')) + " pages, text "
           + QCryptographicHash::hash(all, QCryptographicHash::Md5).toHex().left(12);
}

// A figure of /proc/self/status in kB ("VmRSS:", "VmHWM:"), -1 where the
// system has none.
inline qint64 statusKb(const char* key)
{
    QFile file("/proc/self/status");
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts the peak resident memory ("VmHWM:") afresh.
inline void resetPeak()
{
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// A plan in a scene and a view, set up as the main window does before it
// loads the markers and marker texts.
struct ShownPlan {
    ShownPlan(RVLProject* project, const QPixmap& plan, int defectId)
    {
        scene.addPixmap(plan);
        scene.setDefaultMarkerScaleFactor(plan.height() / double(RVLPlanEditor::defaultPixmapSize)
                                          * RVLPlanEditor::defaultMarkerScaleFactor);
        scene.setMarkerBorderWidth(RVLPlanEditor::defaultBorderWidth);
        view.setScene(&scene);
        view.setActScene(&scene);
        view.pixmap = plan;
        view.project = project;
        view.planInfoId = 1;
        view.defectId = defectId;
    }
    ~ShownPlan()
    {
        view.setScene(nullptr);
        view.setActScene(nullptr);
    }
    void load()
    {
        view.loadMarkerItems();
        view.loadMarkerTextItems();
    }
    RVLPlanGraphicsScene scene;
    RVLPlanGraphicsView view;
};

} // namespace RVLBench
