// The main window's defect table during an update: it shows a snapshot of
// the defect table while the run filters and rewrites the project's defect
// model, and then gets that model back with the user's columns, sort order
// and current defect.

#include "import/RVLSiteJournalDataImport.h"

#include "project/RVLMainWindowInterface.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLTableView.h"

#include <QHeaderView>

namespace {

RVLTableView* defectTable()
{
    return qobject_cast<RVLTableView*>(mainWindowInterface()->defectTableView());
}

} // namespace

void RVLSiteJournalDataImport::disableDefectTableView()
{
    RVLTableView* view = defectTable();
    if (!view)
        return;
    RVLSqlTableModel* defects = project->modelDefect();
    savedSelectionModel = view->selectionModel();
    delete tmpDefectModel;
    tmpDefectModel = project->buildDefectDisplayModel();
    tmpDefectModel->select();
    tmpDefectModel->fetch_all();

    QHeaderView* header = view->horizontalHeader();
    savedSortColumn = header->sortIndicatorSection();
    savedSortOrder = header->sortIndicatorOrder();
    // A new model shows every column at its default width; the snapshot
    // looks as the table did, where the user held it.
    savedHeaderState = header->saveState();
    savedPlace = view->place();

    savedCurrentDefectId = -1;
    const QModelIndex current = savedSelectionModel ? savedSelectionModel->currentIndex() : QModelIndex();
    if (defects && current.isValid())
        savedCurrentDefectId = defects->data(current.row(), "id", Qt::EditRole).toInt();

    view->setModel(tmpDefectModel);
    header->restoreState(savedHeaderState);
    view->sortByColumn(savedSortColumn, savedSortOrder);
    tmpDefectModel->fetch_all();

    const int row = tmpDefectModel->rowById(savedCurrentDefectId);
    if (row >= 0) {
        view->setCurrentIndex(tmpDefectModel->index(row, current.column()));
        view->selectRow(row);
    }
    view->showPlace(savedPlace);
}

void RVLSiteJournalDataImport::enableDefectTableView()
{
    // A run that stopped before it detached the table leaves it alone.
    RVLTableView* view = defectTable();
    if (!view || !tmpDefectModel)
        return;
    RVLSqlTableModel* defects = project->modelDefect();
    QItemSelectionModel* snapshotSelection = view->selectionModel();
    view->setModel(defects);
    // setModel made a selection model for the project's model; the table's
    // own comes back unless that model was rebuilt meanwhile.
    QItemSelectionModel* made = view->selectionModel();
    if (savedSelectionModel && made != savedSelectionModel && savedSelectionModel->model() == defects) {
        view->setSelectionModel(savedSelectionModel);
        delete made;
    }
    if (snapshotSelection != view->selectionModel())
        delete snapshotSelection;
    delete tmpDefectModel;
    tmpDefectModel = nullptr;
    savedSelectionModel = nullptr;

    if (!savedHeaderState.isEmpty())
        view->horizontalHeader()->restoreState(savedHeaderState);
    savedHeaderState.clear();
    view->sortByColumn(savedSortColumn, savedSortOrder);
    mainWindowInterface()->defectTableModelAttached();
    if (!defects)
        return;
    defects->fetch_all();

    // The defect at the height where it stood, the table as far sideways as
    // before; one the update deleted, or none, leaves the first row
    // current, at the top.
    RVLTableView::Place place = savedPlace;
    const int row = defects->rowById(savedCurrentDefectId);
    if (row < 0) {
        view->slotSetItemFocus(0, 1);
        place.current = true;
        place.currentTop = 0;
    } else {
        view->setCurrentIndex(defects->index(row, 1));
        view->selectRow(row);
    }
    view->showPlace(place);
}
