#include "print/RVLPrintDefects.h"

RVLPrintDefects::RVLPrintDefects(RVLProject* project, QObject* parent)
    : QObject(parent)
    , project(project)
{
}

RVLPrintDefects::~RVLPrintDefects() = default;

void RVLPrintDefects::print(RVLFilterDialog::OutputType output, QList<QVector<QString>> rows, int printMode,
                            bool photosInList, bool photosAsAnnex, bool plansAsAnnex)
{
    // The pages are laid out by the list page functions, which do not exist yet.
    Q_UNUSED(output)
    Q_UNUSED(rows)
    Q_UNUSED(printMode)
    Q_UNUSED(photosInList)
    Q_UNUSED(photosAsAnnex)
    Q_UNUSED(plansAsAnnex)
}
