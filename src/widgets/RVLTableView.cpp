#include "widgets/RVLTableView.h"

#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLChosenRows.h"
#include "widgets/RVLDateEdit.h"
#include "widgets/RVLHeaderView.h"
#include "widgets/RVLItemDelegate.h"
#include "widgets/RVLOpenCellGuard.h"
#include "widgets/RVLOpenCellKeeper.h"

#include <QAbstractProxyModel>
#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSqlError>
#include <QToolButton>

RVLTableView::RVLTableView(QWidget* parent)
    : QTableView(parent)
{
    // The header tells a border the user drags from one that code or a
    // resized window moves.
    setHorizontalHeader(new RVLHeaderView(Qt::Horizontal, this));
    horizontalHeader()->setSortIndicatorShown(true);
    // Heard before the sort itself, which the base view connects only when
    // sorting is switched on, later than this.
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &RVLTableView::writeBeforeSort);
    m_widths = new RVLColumnWidths(this);

    m_addButton = createButton("addButton", ":/RVLMainWindow/Resources/tableview-plus.png", 46);
    m_deleteButton = createButton("deleteButton", ":/RVLMainWindow/Resources/tableview-minus.png", 47);
    m_copyButton = createButton("copyButton", ":/RVLMainWindow/Resources/icon-tableview-copy.png", 48);
    // Each widget goes directly under the scroll bar, so the last one added
    // stands on top: add, copy, delete from top to bottom.
    addScrollBarWidget(m_deleteButton, Qt::AlignBottom);
    addScrollBarWidget(m_copyButton, Qt::AlignBottom);
    addScrollBarWidget(m_addButton, Qt::AlignBottom);
    connect(m_addButton, &QToolButton::clicked, this, &RVLTableView::slotAddButtonClicked);
    connect(m_deleteButton, &QToolButton::clicked, this, &RVLTableView::slotDeleteButtonClicked);
    connect(m_copyButton, &QToolButton::clicked, this, &RVLTableView::slotCopyButtonClicked);

    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Sideways by pixels: at its right end the table ends at its edge,
    // also after the user made the last column narrower there.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalHeader()->setHighlightSections(false);
    // A drag of one border changes that column alone: cascading, the header
    // would squeeze the columns after it while the user drags.
    horizontalHeader()->setCascadingSectionResizes(false);
    // The last column takes what the others leave by the table's own fit:
    // the header's stretch would squeeze it while the user drags another
    // border wider, and undo a drag of its own.
    horizontalHeader()->setStretchLastSection(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);

    verticalHeader()->setMinimumSectionSize(17);
    verticalHeader()->setDefaultSectionSize(verticalHeader()->minimumSectionSize());
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, &RVLTableView::rowCountChanged);
    m_chosenRows = new RVLChosenRows(this);
    // Resizing a column or scrolling keeps an open cell.
    new RVLOpenCellKeeper(this);

    m_msgLabel = new QLabel(tr("Doppelklick für neue Zeile"), this);
    m_msgLabel->setObjectName("msgLabel");
    m_msgLabel->setAlignment(Qt::AlignCenter);
    m_msgLabel->resize(size());
    m_msgLabel->setWordWrap(true);
    m_msgLabel->setMargin(20);
    m_msgLabel->setStyleSheet("QLabel {color:rgb(154,152,150);}");
    m_msgLabel->installEventFilter(this);

    // Made before any owner connects, so the hint is gone before the
    // owner's slot adds the row.
    connect(this, &RVLTableView::signalAddButtonClicked, this, &RVLTableView::slotHideMsgLabel);
}

QToolButton* RVLTableView::createButton(const char* name, const char* icon, int tooltip)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setIconSize(QSize(10, 10));
    button->setIcon(QIcon(icon));
    button->setToolTip(showToolTips ? RVLTooltips::self()->text(tooltip) : QString());
    return button;
}

RVLSqlTableModel* RVLTableView::RVLModel() const
{
    if (auto* table = qobject_cast<RVLSqlTableModel*>(model()))
        return table;
    if (auto* proxy = qobject_cast<QAbstractProxyModel*>(model()))
        return qobject_cast<RVLSqlTableModel*>(proxy->sourceModel());
    return nullptr;
}

// ---------------------------------------------------------------------------
// Buttons, hint and mouse

void RVLTableView::requestNewRow()
{
    modifiedBeforeRowRequest = modifiedProject;
    modifiedProject = true;
    emit signalAddButtonClicked();
}

void RVLTableView::slotAddButtonClicked()
{
    requestNewRow();
}

void RVLTableView::slotCopyButtonClicked()
{
    modifiedBeforeRowRequest = modifiedProject;
    modifiedProject = true;
    emit signalCopyButtonClicked();
}

void RVLTableView::slotHideMsgLabel()
{
    m_msgLabel->hide();
}

void RVLTableView::setAddButtonVisible(bool visible)
{
    m_addButton->setVisible(visible);
}

void RVLTableView::setDeleteButtonVisible(bool visible)
{
    m_deleteButton->setVisible(visible);
}

void RVLTableView::setCopyButtonVisible(bool visible)
{
    m_copyButton->setVisible(visible);
}

bool RVLTableView::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_msgLabel && event->type() == QEvent::MouseButtonDblClick)
        requestNewRow();
    return QTableView::eventFilter(object, event);
}

void RVLTableView::mousePressEvent(QMouseEvent* event)
{
    // A right press would select the row and move the current cell.
    if (event->button() == Qt::RightButton)
        return;
    RVLSqlTableModel* table = RVLModel();
    if (table && event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->localPos().toPoint());
        if (index.isValid() && table->tableName() == QLatin1String("status")
            && index.column() == table->fieldIndex("color"))
            emit mouseClickOnStatusColorField(index);
    }
    QTableView::mousePressEvent(event);
}

void RVLTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (RVLModel() && !indexAt(event->pos()).isValid()) {
        requestNewRow();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void RVLTableView::paintEvent(QPaintEvent* event)
{
    if (!m_headerOffsetReset) {
        horizontalHeader()->setOffset(0);
        m_headerOffsetReset = true;
    }
    QTableView::paintEvent(event);
    m_widths->viewPainted();
    // The columns have their widths now; the place follows once the paint
    // is done.
    if (m_placeWaits)
        QMetaObject::invokeMethod(this, [this] {
            if (m_placeWaits)
                showPlace(m_waitingPlace);
        }, Qt::QueuedConnection);

    RVLSqlTableModel* table = RVLModel();
    bool showHint = false;
    if (table) {
        table->fetch_all();
        showHint = table->rowCount() == 0 && table->kind != RVLSqlTableModel::TABLE_PLAN_INFO
                   && table->kind != RVLSqlTableModel::TABLE_PHOTO_INFO;
    }
    if (showHint) {
        // Over the empty rows only: the header's titles and borders stay
        // within reach.
        m_msgLabel->setGeometry(viewport()->geometry());
        m_msgLabel->show();
    } else {
        m_msgLabel->hide();
    }
}

void RVLTableView::resizeEvent(QResizeEvent* event)
{
    const bool newWidth = event->size().width() != event->oldSize().width();
    m_widths->resizing(newWidth);
    QTableView::resizeEvent(event);
    m_widths->resized(newWidth);
    m_msgLabel->setGeometry(viewport()->geometry());
}

QModelIndex RVLTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // A key that moves the cell sideways scrolls the table, also where it
    // cannot go further: a table held where a border was dragged ends at
    // its last column again.
    switch (action) {
    case MoveLeft:
    case MoveRight:
    case MoveHome:
    case MoveEnd:
    case MoveNext:
    case MovePrevious:
        m_widths->scrolledByUser();
        break;
    default:
        break;
    }
    return QTableView::moveCursor(action, modifiers);
}

void RVLTableView::updateGeometries()
{
    // The base view lays itself out already while it is being made.
    if (!m_widths) {
        QTableView::updateGeometries();
        return;
    }
    m_widths->layOut([this] { QTableView::updateGeometries(); });
}

// ---------------------------------------------------------------------------
// Model, current row and selection

void RVLTableView::setModel(QAbstractItemModel* model)
{
    m_placeWaits = false;
    disconnect(m_beforeRead);
    QTableView::setModel(model);
    if (RVLSqlTableModel* table = RVLModel()) {
        setItemDelegate(table->createItemDelegate(this, false));
        // A submit reads the whole model again, which closes every editor
        // without its text: the open cell hands it over first, also behind
        // a proxy.
        m_beforeRead = connect(table, &RVLSqlTableModel::beforeSubmit, this, &RVLTableView::commitOpenEditor);
    }
    // Every re-read (a submit, a sort, a read after plain statements)
    // resets the model; the rows the user chose come back by their ids.
    m_chosenRows->watch(RVLModel() ? model : nullptr);
    m_widths->clearRules();
}

void RVLTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (!m_ignoreCurrentChanged)
        QTableView::currentChanged(current, previous);
}

void RVLTableView::setCurrentRow(int row)
{
    RVLSqlTableModel* table = RVLModel();
    const QModelIndex index = table ? model()->index(row, 4) : QModelIndex();
    if (index.isValid()) {
        // Quietly: no cell editor opens and the model tells nobody.
        m_ignoreCurrentChanged = true;
        table->block_on();
        setCurrentIndex(index);
        selectRow(row);
        scrollTo(index, QAbstractItemView::EnsureVisible);
        table->block_off();
        m_ignoreCurrentChanged = false;
    }
    setFocus(Qt::OtherFocusReason);
}

void RVLTableView::slotSetItemFocus(int row, int col)
{
    RVLSqlTableModel* table = RVLModel();
    const QModelIndex index = table ? model()->index(row, col) : QModelIndex();
    if (!index.isValid())
        return;
    m_ignoreCurrentChanged = true;
    table->block_on();
    setCurrentRow(row);
    scrollTo(index, QAbstractItemView::PositionAtCenter);
    table->block_off();
    m_ignoreCurrentChanged = false;
    setFocus(Qt::OtherFocusReason);
}

void RVLTableView::setCurrentQuietly(const QModelIndex& index, QItemSelectionModel::SelectionFlags flags)
{
    if (!selectionModel())
        return;
    m_ignoreCurrentChanged = true;
    selectionModel()->setCurrentIndex(index, flags);
    m_ignoreCurrentChanged = false;
}

RVLTableView::Place RVLTableView::place() const
{
    // Not shown yet: still where it is to be shown.
    if (m_placeWaits)
        return m_waitingPlace;
    Place place;
    place.seen = m_widths->firstPaintDone();
    if (!place.seen)
        return place;
    place.sideways = horizontalScrollBar()->value();
    place.atRightEnd = place.sideways > 0 && place.sideways == horizontalScrollBar()->maximum();
    place.down = verticalScrollBar()->value();
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        place.current = true;
        place.currentTop = rowViewportPosition(current.row());
    }
    return place;
}

void RVLTableView::showPlace(const Place& place)
{
    if (!place.seen)
        return;
    if (!m_widths->settleRules()) {
        m_waitingPlace = place;
        m_placeWaits = true;
        viewport()->update();
        return;
    }
    m_placeWaits = false;
    // The ranges as the rows and columns are now, not as they were before
    // the model was read again.
    doItemsLayout();
    horizontalScrollBar()->setValue(place.atRightEnd ? horizontalScrollBar()->maximum() : place.sideways);
    QScrollBar* down = verticalScrollBar();
    const QModelIndex current = currentIndex();
    if (!place.current || !current.isValid()) {
        down->setValue(place.down);
        return;
    }
    // Where it stood, but within the viewport: a row scrolled out of sight
    // comes in at the nearer edge.
    const int row = current.row();
    const int top = qBound(0, place.currentTop, qMax(0, viewport()->height() - rowHeight(row)));
    QHeaderView* rows = verticalHeader();
    const int offset = rows->sectionPosition(row) - top;
    if (offset <= 0) {
        down->setValue(0);
    } else if (verticalScrollMode() == ScrollPerPixel) {
        down->setValue(offset);
    } else {
        // By whole rows: the first row that begins at that offset or
        // below it is the top one, so the row stands no lower than where it
        // stood.
        int first = rows->visualIndexAt(offset - rows->offset());
        if (first >= 0 && rows->sectionPosition(rows->logicalIndex(first)) < offset)
            ++first;
        down->setValue(first >= 0 ? first : down->maximum());
    }
}

void RVLTableView::writeBeforeSort()
{
    // Only a model shown directly is read again by the sort; a proxy sorts
    // what it holds, and the master data keep their companies pending till
    // their dialog's OK. With nothing pending the sort's own read is
    // enough: a successful write reads the whole model as well.
    auto* table = qobject_cast<RVLSqlTableModel*>(model());
    if (table && table->isDirty())
        RVLShared::submitChecked(table, window(), "RVLTableView", "writeBeforeSort", __LINE__);
}

void RVLTableView::slotStoreSelection()
{
    m_chosenRows->store();
}

void RVLTableView::slotResetSelection()
{
    m_chosenRows->restore();
}

// ---------------------------------------------------------------------------
// Columns and widths

void RVLTableView::setAllColumnsHidden()
{
    if (!model())
        return;
    for (int column = 0; column < model()->columnCount(); ++column)
        QTableView::setColumnHidden(column, true);
    // The columns shown next start at the table's left edge, not where
    // the columns before were scrolled to.
    horizontalScrollBar()->setValue(0);
}

void RVLTableView::setColumnHidden(int column, bool hide)
{
    QTableView::setColumnHidden(column, hide);
    if (hide)
        currentToShownColumn();
}

void RVLTableView::setColumnHidden(const QString& column, bool hide)
{
    RVLSqlTableModel* table = RVLModel();
    const int index = table ? table->fieldIndex(column) : -1;
    if (index >= 0)
        setColumnHidden(index, hide);
}

void RVLTableView::setShownColumns(const QStringList& columns)
{
    setAllColumnsHidden();
    RVLSqlTableModel* table = RVLModel();
    for (const QString& column : columns) {
        const int index = table ? table->fieldIndex(column) : -1;
        if (index >= 0)
            QTableView::setColumnHidden(index, false);
    }
    // Only now: a column hidden a moment ago may show again.
    currentToShownColumn();
}

QModelIndex RVLTableView::shownCell(const QModelIndex& index) const
{
    if (!index.isValid() || !isColumnHidden(index.column()))
        return index;
    const QHeaderView* header = horizontalHeader();
    const int at = header->visualIndex(index.column());
    for (int step = 1; step < header->count(); ++step) {
        for (const int visual : {at - step, at + step}) {
            if (visual < 0 || visual >= header->count())
                continue;
            const int column = header->logicalIndex(visual);
            if (!header->isSectionHidden(column))
                return index.sibling(index.row(), column);
        }
    }
    return QModelIndex();
}

void RVLTableView::currentToShownColumn()
{
    const QModelIndex current = currentIndex();
    const QModelIndex shown = shownCell(current);
    if (shown.isValid() && shown != current)
        setCurrentQuietly(shown, QItemSelectionModel::NoUpdate);
}

void RVLTableView::setDefaultColumnWidth(const QString& column, COLUMNWIDTH_TYPE type, int value,
                                         const QString& sample, const QString& widest)
{
    RVLSqlTableModel* table = RVLModel();
    const int index = table ? table->fieldIndex(column) : -1;
    if (index >= 0)
        setDefaultColumnWidth(index, type, value, sample, widest);
}

void RVLTableView::setDefaultColumnWidth(int column, COLUMNWIDTH_TYPE type, int value, const QString& sample,
                                         const QString& widest)
{
    m_widths->setRule(column, COLUMNWIDTH{type, value, sample, widest});
}

void RVLTableView::setRowNumbersShown(bool shown)
{
    m_rowNumbersShown = shown;
    if (!shown)
        verticalHeader()->hide();
}

void RVLTableView::showOnlyColumns(const QList<ColumnRule>& columns)
{
    QStringList names;
    for (const ColumnRule& rule : columns)
        names << rule.column;
    setShownColumns(names);
    setSortingEnabled(true);
    // The rules hold with stored widths too, for every column nobody set.
    for (const ColumnRule& rule : columns)
        setDefaultColumnWidth(rule.column, rule.type, rule.value, rule.sample, rule.widest);
    if (!fitStoredUserWidths())
        applyRulesAtNextPaint();
}

QWidget* RVLTableView::openEditor() const
{
    if (state() != QAbstractItemView::EditingState)
        return nullptr;
    // The editor is found by its cell, not by the focus: while another
    // window is active the application has no focus widget, and the list's
    // own may have moved on to the table.
    const auto children = viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isHidden())
            continue;
        const QModelIndex cell = indexAt(child->geometry().center());
        if (cell.isValid() && indexWidget(cell) == child)
            return child;
    }
    return nullptr;
}

void RVLTableView::commitOpenEditor()
{
    if (QWidget* editor = openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool RVLTableView::takeOpenCell()
{
    auto* date = qobject_cast<RVLDateEdit*>(openEditor());
    if (date && RVLDateEdit::refuseNoDate({date}))
        return false;
    commitOpenEditor();
    return true;
}

void RVLTableView::takeOpenCellAtButtons(QWidget* window)
{
    new RVLOpenCellGuard(this, window);
}

// ---------------------------------------------------------------------------
// Deleting the selected row

bool RVLTableView::submitInDeletion(RVLSqlTableModel* model, QSqlError* error, QList<RVLSqlTableModel*>* touched)
{
    if (!touched->contains(model))
        touched->append(model);
    if (model->submitAll(true))
        return true;
    *error = model->lastError();
    return false;
}

bool RVLTableView::deleteDefect(RVLSqlTableModel* model, int row, QSqlError* error,
                                QList<RVLSqlTableModel*>* touched)
{
    RVLProject* project = model->getProject();
    if (!project)
        return true;
    const int defectId = model->data(row, "id", Qt::EditRole).toInt();

    // What hangs on the defect goes in one statement per table; a submit
    // through the models would read each whole table again at once, and
    // the project's tables grow with every defect.
    const auto deleteRows = [&](RVLSqlTableModel* rows) {
        int deleted = 0;
        const bool ok = project->deleteRowsOfDefect(rows, defectId, error, &deleted);
        if ((!ok || deleted > 0) && !touched->contains(rows))
            touched->append(rows);
        return ok;
    };
    if (!deleteRows(project->modelMarker()) || !deleteRows(project->modelMarkerText()))
        return false;

    if (RVLSqlTableModel* photos = project->modelImageInfo()) {
        int deleted = 0;
        const bool ok = project->deletePhotosOfDefect(defectId, error, &deleted);
        if ((!ok || deleted > 0) && !touched->contains(photos))
            touched->append(photos);
        if (!ok)
            return false;
    }

    const int siteJournalId = model->data(row, "site_journal_id", Qt::EditRole).toInt();
    RVLSqlTableModel* deleted = project->modelDeletedDefect();
    if (siteJournalId > 0 && deleted) {
        project->appendDeletedDefect(siteJournalId, model->data(row, "number", Qt::EditRole).toString(),
                                     model->data(row, "imported_report_id", Qt::EditRole).toInt());
        if (!submitInDeletion(deleted, error, touched))
            return false;
    }
    return true;
}

bool RVLTableView::deleteStatus(RVLSqlTableModel* model, int row, QSqlError* error,
                                QList<RVLSqlTableModel*>* touched)
{
    RVLProject* project = model->getProject();
    RVLSqlTableModel* defects = project ? project->modelDefect() : nullptr;
    if (!defects)
        return true;
    const int statusId = model->data(row, "id", Qt::EditRole).toInt();
    bool changed = false;
    defects->fetch_all();
    for (int defectRow = 0; defectRow < defects->rowCount(); ++defectRow) {
        if (defects->data(defectRow, "status_id", Qt::EditRole).toInt() == statusId) {
            // 0 is the schema's "no status".
            defects->setData(defectRow, "status_id", 0, Qt::EditRole);
            changed = true;
        }
    }
    if (changed)
        return submitInDeletion(defects, error, touched);
    return true;
}

void RVLTableView::deleteCompany(RVLSqlTableModel* model, int row)
{
    // The master-data list shows the companies through a proxy; what is
    // recorded and marked here is submitted or reverted by its dialog.
    int companyRow = row;
    if (auto* proxy = qobject_cast<QAbstractProxyModel*>(this->model()))
        companyRow = proxy->mapToSource(proxy->index(row, 0)).row();
    if (RVLProject* project = model->getProject()) {
        project->modifiedCompanies = true;
        const int siteJournalId = model->data(companyRow, "site_journal_id", Qt::EditRole).toInt();
        if (siteJournalId > 0 && project->modelDeletedCompany())
            project->appendDeletedCompany(siteJournalId);
    }
    // Defects of the company keep their company_id: ids are never reused.
    this->model()->removeRows(row, 1);
}

void RVLTableView::slotDeleteButtonClicked()
{
    RVLSqlTableModel* table = RVLModel();
    if (!table || !selectionModel() || selectionModel()->selectedIndexes().isEmpty())
        return;
    const int viewRow = selectionModel()->selectedIndexes().first().row();
    const QString tableName = table->tableName();

    const bool status = tableName == QLatin1String("status");
    const QMessageBox::StandardButton answer = RVLMessage::question(
        this, status ? tr("Status löschen") : tr("Eintrag entfernen"),
        status ? tr("Wenn Sie einen Status löschen, der bereits Mängeln zugeordnet ist, verlieren diese Mängel "
                    "ihren Status!\nSoll der gewählte Status tatsächlich gelöscht werden?")
               : tr("Soll der gewählte Eintrag tatsächlich entfernt werden?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;

    if (tableName == QLatin1String("company")) {
        deleteCompany(table, viewRow);
        update();
        return;
    }

    int row = viewRow;
    if (auto* proxy = qobject_cast<QAbstractProxyModel*>(model()))
        row = proxy->mapToSource(proxy->index(viewRow, 0)).row();

    // The whole deletion is one unit: the first failed step rolls all of it
    // back, so the file keeps the row and everything that hangs on it.
    RVLProject* project = table->getProject();
    QSqlError error;
    QList<RVLSqlTableModel*> touched;
    bool ok = true;
    if (project && !project->beginTransaction()) {
        // Nothing is written outside the unit.
        ok = false;
        error = project->lastTransactionError();
    }
    if (ok && tableName == QLatin1String("defect"))
        ok = deleteDefect(table, row, &error, &touched);
    else if (ok && status)
        ok = deleteStatus(table, row, &error, &touched);
    if (ok) {
        ok = table->removeRows(row, 1, QModelIndex());
        if (ok)
            ok = submitInDeletion(table, &error, &touched);
        else if (!touched.contains(table))
            touched.append(table);
    }
    if (project) {
        if (ok) {
            ok = project->endTransaction();
            if (!ok)
                error = project->lastTransactionError();
        } else {
            project->rollbackTransaction();
        }
    }

    if (!ok) {
        // The models still hold what the rolled-back submits wrote.
        for (RVLSqlTableModel* model : qAsConst(touched))
            model->select();
        for (RVLSqlTableModel* model : qAsConst(touched))
            model->fetch_all();
        RVLShared::tellRefusedWrite(error, window(), "RVLTableView", "slotDeleteButtonClicked", __LINE__);
        update();
        return;
    }
    modifiedProject = true;
    if (tableName == QLatin1String("defect"))
        emit signalDeleteButtonClicked();
    update();
}
