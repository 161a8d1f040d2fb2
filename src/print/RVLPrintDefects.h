#ifndef RVLPRINTDEFECTS_H
#define RVLPRINTDEFECTS_H

// The report engine that turns the rows chosen in the filter dialog into
// the printed defect list. Made on the caller's stack for one print() call.

#include "filter/RVLFilterDialog.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

class RVLProject;

class RVLPrintDefects : public QObject
{
    Q_OBJECT

public:
    RVLPrintDefects(RVLProject* project, QObject* parent = nullptr);
    ~RVLPrintDefects() override;

    // The single entry: sets up the output and paints the document.
    void print(RVLFilterDialog::OutputType output, QList<QVector<QString>> rows, int printMode,
               bool photosInList, bool photosAsAnnex, bool plansAsAnnex);

private:
    RVLProject* project;
};

#endif // RVLPRINTDEFECTS_H
