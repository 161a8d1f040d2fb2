#include "widgets/RVLTableView.h"

#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLDateEdit.h"
#include "widgets/RVLHeaderView.h"
#include "widgets/RVLItemDelegate.h"
#include "widgets/RVLOpenCellGuard.h"
#include "widgets/RVLOpenCellKeeper.h"

#include <QAbstractProxyModel>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <limits>

RVLTableView::RVLTableView(QWidget* parent)
    : QTableView(parent)
{
    // The header tells a border the user drags from one that code or a
    // resized window moves.
    setHorizontalHeader(new RVLHeaderView(Qt::Horizontal, this));
    horizontalHeader()->setSortIndicatorShown(true);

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
    // The row numbers take their room from the columns: they appear with
    // the first row and widen by a digit now and then. Fitted once the
    // model is in place: a new model gives the header its rows first.
    connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, [this](int before, int now) {
        if ((before == 0) != (now == 0) || QString::number(before).size() != QString::number(now).size())
            QMetaObject::invokeMethod(this, [this] {
                if (!applyDefaultWidths)
                    fitColumns();
            }, Qt::QueuedConnection);
    });
    auto* header = static_cast<RVLHeaderView*>(horizontalHeader());
    connect(header, &RVLHeaderView::borderPressed, this, &RVLTableView::holdBorder);
    // A table kept where it stood after a drag narrows its blank room as
    // the user scrolls back, never beyond.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (m_updatingGeometries || m_keptSideways < 0 || m_heldColumn >= 0)
            return;
        m_keptSideways = value;
        updateGeometries();
    });
    connect(header, &QHeaderView::sectionResized, this, &RVLTableView::takeDraggedWidth);
    // A border double-clicked fits its column to what it shows: the table's
    // own fit, connected when the header was set, comes first.
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this, &RVLTableView::takeFittedWidth);
    connect(header, &RVLHeaderView::released, this, &RVLTableView::letGoBorder);
    // Resizing a column or scrolling keeps an open cell.
    new RVLOpenCellKeeper(this);
    // The column sorted by shows the arrow beside its title.
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] {
        if (!applyDefaultWidths)
            fitColumns();
    });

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
    modifiedBeforeAddRequest = modifiedProject;
    modifiedProject = true;
    emit signalAddButtonClicked();
}

void RVLTableView::slotAddButtonClicked()
{
    requestNewRow();
}

void RVLTableView::slotCopyButtonClicked()
{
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
    firstPaintDone = true;
    if (applyDefaultWidths) {
        resizeColumnsToDefault();
        applyDefaultWidths = false;
    } else if (m_olderListRoom > 0) {
        fitColumns();
    }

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
    // A new width of the table lays it out anew.
    if (event->size().width() != event->oldSize().width())
        m_keptSideways = -1;
    QTableView::resizeEvent(event);
    // Rules still waiting for the first paint are applied there.
    if (event->size().width() != event->oldSize().width() && !applyDefaultWidths)
        fitColumns();
    m_msgLabel->setGeometry(viewport()->geometry());
}

void RVLTableView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
}

void RVLTableView::updateGeometries()
{
    // Let go of a border, the table would slide sideways to end at its
    // edge: scrolled to its right end, a column made narrower would take
    // the columns before it along, away from the pointer. It stays where
    // the user held it; the blank room he made goes as he scrolls back.
    const int kept = m_keptSideways;
    m_updatingGeometries = true;
    QTableView::updateGeometries();
    QScrollBar* sideways = horizontalScrollBar();
    if (kept > sideways->maximum()) {
        sideways->setMaximum(kept);
        sideways->setValue(kept);
    } else if (m_heldColumn < 0) {
        m_keptSideways = -1;
    }
    m_updatingGeometries = false;
}

// ---------------------------------------------------------------------------
// Model, current row and selection

void RVLTableView::setModel(QAbstractItemModel* model)
{
    disconnect(m_beforeRead);
    disconnect(m_beforeReset);
    disconnect(m_afterReset);
    QTableView::setModel(model);
    if (RVLSqlTableModel* table = RVLModel()) {
        setItemDelegate(table->createItemDelegate(this, false));
        // A submit reads the whole model again, which closes every editor
        // without its text: the open cell hands it over first, also behind
        // a proxy.
        m_beforeRead = connect(table, &RVLSqlTableModel::beforeSubmit, this, &RVLTableView::commitOpenEditor);
        // Every re-read (a submit, a sort, a read after plain statements)
        // resets the model; the rows the user chose come back by their ids.
        m_beforeReset = connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                                &RVLTableView::slotStoreSelection);
        m_afterReset = connect(model, &QAbstractItemModel::modelReset, this, &RVLTableView::slotResetSelection);
    }
    m_columnWidthRules.clear();
    m_storedRows.clear();
    m_storedIds.clear();
    m_storedCurrentRow = -1;
    m_storedCurrentColumn = -1;
    m_storedCurrentId = -1;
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

int RVLTableView::idOfRow(int row) const
{
    RVLSqlTableModel* table = RVLModel();
    const int idColumn = table ? table->fieldIndex("id") : -1;
    if (idColumn < 0 || row < 0)
        return -1;
    int tableRow = row;
    if (model() != table)
        tableRow = static_cast<QAbstractProxyModel*>(model())->mapToSource(model()->index(row, 0)).row();
    const QVariant id = table->data(table->index(tableRow, idColumn), Qt::EditRole);
    return tableRow >= 0 && id.isValid() ? id.toInt() : -1;
}

int RVLTableView::rowOfId(int id) const
{
    RVLSqlTableModel* table = RVLModel();
    if (!table || id < 0)
        return -1;
    const int tableRow = table->rowById(id);
    if (tableRow < 0 || model() == table)
        return tableRow;
    return static_cast<QAbstractProxyModel*>(model())->mapFromSource(table->index(tableRow, 0)).row();
}

void RVLTableView::slotStoreSelection()
{
    m_storedRows.clear();
    m_storedIds.clear();
    m_storedCurrentRow = -1;
    m_storedCurrentColumn = -1;
    m_storedCurrentId = -1;
    if (!selectionModel())
        return;
    for (const QModelIndex& index : selectionModel()->selectedRows(0))
        m_storedRows.append(index.row());
    std::sort(m_storedRows.begin(), m_storedRows.end());
    for (int row : qAsConst(m_storedRows))
        m_storedIds.append(idOfRow(row));
    const QModelIndex current = selectionModel()->currentIndex();
    if (current.isValid()) {
        m_storedCurrentRow = current.row();
        m_storedCurrentColumn = current.column();
        m_storedCurrentId = idOfRow(current.row());
    }
}

void RVLTableView::slotResetSelection()
{
    if (!model() || !selectionModel())
        return;
    // The rows the user chose, wherever the re-read put them; a table
    // without ids keeps its row numbers. Looking up an id reads the model
    // to its end, so the row count is taken afterwards.
    QList<int> chosenRows;
    for (int i = 0; i < m_storedRows.size(); ++i) {
        const int id = m_storedIds.value(i, -1);
        chosenRows << (id >= 0 ? rowOfId(id) : m_storedRows.at(i));
    }
    // The current row likewise. One that is gone (deleted) leaves its
    // place to the row now there, which becomes the chosen one; with
    // nothing current before, nothing is current after.
    int current = m_storedCurrentId >= 0 ? rowOfId(m_storedCurrentId) : m_storedCurrentRow;
    const bool gone = m_storedCurrentId >= 0 && current < 0;
    if (gone)
        current = m_storedCurrentRow;
    const int rows = model()->rowCount();
    QItemSelection chosen;
    for (int row : qAsConst(chosenRows)) {
        if (row >= 0 && row < rows)
            chosen.select(model()->index(row, 0), model()->index(row, 0));
    }
    selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (current < 0 || current >= rows)
        return;
    // Quietly, as setCurrentRow: no cell editor opens for it. The window
    // hears of it (the selection model tells), and the row is scrolled
    // into view, by a column that shows.
    const QModelIndex index = model()->index(current, qMax(0, m_storedCurrentColumn));
    m_ignoreCurrentChanged = true;
    selectionModel()->setCurrentIndex(index, gone ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                  : QItemSelectionModel::NoUpdate);
    m_ignoreCurrentChanged = false;
    const int shown = isColumnHidden(index.column()) ? columnAt(0) : index.column();
    if (shown >= 0)
        scrollTo(index.sibling(current, shown), QAbstractItemView::EnsureVisible);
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

void RVLTableView::setColumnHidden(const QString& column, bool hide)
{
    RVLSqlTableModel* table = RVLModel();
    const int index = table ? table->fieldIndex(column) : -1;
    if (index >= 0)
        QTableView::setColumnHidden(index, hide);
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
    m_columnWidthRules.insert(column, COLUMNWIDTH{type, value, sample, widest});
}

void RVLTableView::setRowNumbersShown(bool shown)
{
    m_rowNumbersShown = shown;
    if (!shown)
        verticalHeader()->hide();
}

int RVLTableView::neededColumnWidth(int column, const QString& sample) const
{
    // The header measures its text with its own font and margins, and adds
    // the room of the sort arrow to every column; the arrow shows only on
    // the column sorted by, the others' texts have that room too.
    const QHeaderView* header = horizontalHeader();
    int needed = header->sectionSizeHint(column);
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() != column)
        needed -= header->sizeHint().height() + style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    if (!sample.isEmpty()) {
        QStyleOptionViewItem option = viewOptions();
        option.text = sample;
        option.features |= QStyleOptionViewItem::HasDisplay;
        // A column whose cells carry an icon (the photo count) shows it
        // beside the text.
        if (model() && model()->rowCount() > 0 && model()->index(0, column).data(Qt::DecorationRole).isValid())
            option.features |= QStyleOptionViewItem::HasDecoration;
        const int cell = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width();
        needed = qMax(needed, cell + (showGrid() ? 1 : 0));
        // A date is edited in a field with an arrow button beside it; the
        // field fills the cell, which ends before the grid line. A table
        // that is not edited in place (the defect list) needs no room for it.
        const auto* delegate = qobject_cast<const RVLItemDelegate*>(itemDelegate());
        const int kind = delegate && editTriggers() != NoEditTriggers ? delegate->editorType(column) : 0;
        if (kind == RVLItemDelegate::EDITOR_DATE || kind == RVLItemDelegate::EDITOR_PHOTO_DATE)
            needed = qMax(needed, RVLDateEdit::widthShowing(sample, viewport(), false) + (showGrid() ? 1 : 0));
    }
    return needed;
}

QString RVLTableView::widestSample(const QStringList& texts) const
{
    // Each text is measured once, by its beginning: a text of millions of
    // characters is cut by its column all the same.
    const QFontMetrics metrics(font());
    QString widest;
    int widestWidth = -1;
    for (const QString& text : texts) {
        const QString beginning = text.left(MeasuredSampleLength);
        const int width = metrics.horizontalAdvance(beginning);
        if (width > widestWidth) {
            widestWidth = width;
            widest = beginning;
        }
    }
    return widest;
}

int RVLTableView::sampleWidth(int column, const QString& text) const
{
    // A text typed or imported at any length counts no wider than half the
    // screen: the column shows no more of it than that.
    const int title = neededColumnWidth(column, QString());
    if (text.isEmpty())
        return title;
    const QScreen* shown = screen();
    const int limit = shown ? qMax(1, shown->availableGeometry().width() / 2) : std::numeric_limits<int>::max();
    return qMax(title, qMin(neededColumnWidth(column, text), limit));
}

int RVLTableView::leastWidthForColumns() const
{
    if (!model())
        return 0;
    // The same room beside the columns as fitColumns leaves; the scroll
    // bar counts also while hidden.
    int width = verticalScrollBar()->sizeHint().width() + 2;
    if (m_rowNumbersShown)
        width += verticalHeader()->sizeHint().width();
    for (int column = 0; column < model()->columnCount(); ++column) {
        if (!isColumnHidden(column))
            width += sampleWidth(column, m_columnWidthRules.value(column).sample);
    }
    return width;
}

void RVLTableView::resizeColumnsToDefault()
{
    m_columnWidths.clear();
    m_widthsRoom = 0;
    m_olderListRoom = 0;
    m_fitted = true;
    fitColumns();
}

int RVLTableView::columnRoom() const
{
    // Inside the frame with a little air, reckoned from the table's own
    // width: the viewport follows a change of the row numbers only later.
    return width() - verticalScrollBar()->sizeHint().width()
           - (verticalHeader()->isVisibleTo(this) ? verticalHeader()->sizeHint().width() : 0) - 5;
}

QList<int> RVLTableView::fitWidths(const QList<ColumnFit>& columns, int room)
{
    // The rules' widths, as if nobody had dragged anything: fixed columns
    // first, the sharing ones share the rest.
    QList<int> widths;
    qint64 rest = room;
    qint64 headers = 0;
    qint64 parts = 0;
    for (const ColumnFit& column : columns) {
        const int width = column.type == COLUMNWIDTH_PERCENT ? 0 : qMax(column.value, column.floor);
        widths << width;
        rest -= width;
        if (column.type == COLUMNWIDTH_PERCENT) {
            headers += column.floor;
            parts += qMax(0, column.value);
        }
    }
    rest = qMax<qint64>(0, rest);
    // The percentages are parts of the whole, whatever they add up to: the
    // sharing columns share all of the rest, each to the pixel (what the
    // rounding leaves goes to the next), so none is left to a column that
    // does not share. A widest value (a company's name) lets its column
    // grow beyond its share towards it, by at most the column's part of
    // what the sharing columns' headers leave. That room is taken from the
    // other sharing columns as they give way below, never beyond what they
    // show whole; fixed columns give nothing.
    const qint64 spare = qMax<qint64>(0, rest - headers);
    qint64 before = 0;
    qint64 shared = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const ColumnFit& column = columns.at(i);
        if (column.type != COLUMNWIDTH_PERCENT)
            continue;
        if (parts == 0) {
            widths[i] = column.floor;
            continue;
        }
        const qint64 part = qMax(0, column.value);
        const qint64 upTo = rest * (before + part) / parts;
        const int share = int(qMax<qint64>(column.floor, upTo - shared));
        shared = upTo;
        before += part;
        widths[i] = int(qMax<qint64>(share, qMin<qint64>(column.widest, share + spare * part / parts)));
    }

    // What they ask beyond the room the sharing columns give, each in
    // proportion to what it has beyond the least it gives way to: first
    // down to what their samples show, then down to their headers.
    const auto giveWay = [&widths, room](const QList<int>& least) {
        qint64 asked = -room;
        qint64 beyond = 0;
        for (int i = 0; i < widths.size(); ++i) {
            asked += widths.at(i);
            beyond += qMax(0, widths.at(i) - least.at(i));
        }
        if (asked <= 0 || beyond <= 0)
            return;
        const qint64 given = qMin(asked, beyond);
        qint64 left = given;
        for (int i = 0; i < widths.size(); ++i) {
            const qint64 share = qMax(0, widths.at(i) - least.at(i)) * given / beyond;
            widths[i] -= int(share);
            left -= share;
        }
        // What the rounding left, a pixel from each that has one.
        for (int i = 0; i < widths.size() && left > 0; ++i) {
            if (widths.at(i) > least.at(i)) {
                --widths[i];
                --left;
            }
        }
    };
    // Fixed columns give nothing.
    QList<int> floors;
    QList<int> widest;
    for (int i = 0; i < columns.size(); ++i) {
        const ColumnFit& column = columns.at(i);
        const bool shares = column.type == COLUMNWIDTH_PERCENT;
        floors << (shares ? column.floor : widths.at(i));
        widest << (shares ? qMax(column.floor, qMin(column.widest, widths.at(i))) : widths.at(i));
    }
    giveWay(widest);
    giveWay(floors);

    // The user's columns as he left them; the others keep the rules'.
    qint64 sum = 0;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).user > 0)
            widths[i] = columns.at(i).user;
        sum += widths.at(i);
    }
    if (!columns.isEmpty() && columns.last().user <= 0 && sum < room)
        widths.last() += int(room - sum);
    return widths;
}

QList<RVLTableView::ColumnFit> RVLTableView::columnFits(QList<int>* columns) const
{
    QList<ColumnFit> fits;
    const QHeaderView* header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (isColumnHidden(column))
            continue;
        const COLUMNWIDTH rule = m_columnWidthRules.value(column, COLUMNWIDTH{COLUMNWIDTH_MINIMUM, 0, {}, {}});
        ColumnFit fit;
        fit.type = rule.type;
        fit.value = rule.type == COLUMNWIDTH_MINIMUM ? header->minimumSectionSize() : rule.value;
        fit.floor = sampleWidth(column, rule.sample);
        if (rule.type == COLUMNWIDTH_PERCENT && !rule.widest.isEmpty())
            fit.widest = sampleWidth(column, rule.widest);
        fit.user = qMax(0, m_columnWidths.value(column));
        fits << fit;
        columns->append(column);
    }
    return fits;
}

void RVLTableView::fitColumns()
{
    if (!m_fitted || !model())
        return;
    verticalHeader()->setVisible(m_rowNumbersShown && model()->rowCount() > 0);
    if (m_olderListRoom > 0 && firstPaintDone)
        olderListInProportion();
    QList<int> columns;
    const QList<ColumnFit> fits = columnFits(&columns);
    m_fitting = true;
    if (m_columnWidthRules.isEmpty()) {
        // Without rules only what the user set is set.
        for (int i = 0; i < columns.size(); ++i) {
            if (fits.at(i).user > 0)
                setColumnWidth(columns.at(i), fits.at(i).user);
        }
    } else {
        const QList<int> widths = fitWidths(fits, columnRoom());
        for (int i = 0; i < columns.size(); ++i)
            setColumnWidth(columns.at(i), widths.at(i));
    }
    m_fitting = false;
}

QString RVLTableView::settingsKey4ColumnWidths() const
{
    RVLSqlTableModel* table = RVLModel();
    if (!table)
        return QString();
    const QString name = table->tableName();
    if (name != QLatin1String("defect"))
        return QString("TableView/%1/ColumnWidths").arg(name);
    if (m_defectTableFormat && m_defectTableFormat() == 2)
        return "TableView/Defect/LongColumnWidths";
    return "TableView/Defect/ShortColumnWidths";
}

QString RVLTableView::settingsKey4ColumnRoom() const
{
    const QString key = settingsKey4ColumnWidths();
    return key.isEmpty() ? key : key + "Room";
}

QString RVLTableView::settingsKey4DraggedColumns() const
{
    const QString key = settingsKey4ColumnWidths();
    return key.isEmpty() ? key : key + "Dragged";
}

bool RVLTableView::userWidthsStored() const
{
    const QString key = settingsKey4ColumnWidths();
    if (key.isEmpty())
        return false;
    QSettings settings;
    return settings.contains(key) && settings.value(settingsKey4ColumnRoom()).toInt() > 0;
}

void RVLTableView::columnWidthsToSettings()
{
    // Rules still waiting for the first paint: the columns show nobody's
    // widths yet.
    if (applyDefaultWidths)
        return;
    const QString key = settingsKey4ColumnWidths();
    if (key.isEmpty())
        return;
    QSettings settings;
    QStringList dragged;
    int sum = 0;
    for (int column = 0; column < m_columnWidths.size(); ++column) {
        if (m_columnWidths.at(column) > 0) {
            dragged << QString::number(column);
            sum += m_columnWidths.at(column);
        }
    }
    // Widths the table fitted by its rules are nobody's choice: stored,
    // they would be taken for the user's at the next open and keep the
    // squeeze of this window's size and the headers of this language.
    if (dragged.isEmpty()) {
        settings.remove(key);
        settings.remove(settingsKey4ColumnRoom());
        settings.remove(settingsKey4DraggedColumns());
        return;
    }
    // One width per model column, hidden ones included.
    QList<int> widths = m_columnWidths;
    while (model() && widths.size() < model()->columnCount())
        widths << 0;
    settings.setValue(key, RVLShared::intlist2strlist(widths));
    // Widths an owner set without a drag showed as they are at their sum.
    settings.setValue(settingsKey4ColumnRoom(), qMax(1, m_widthsRoom > 0 ? m_widthsRoom : sum));
    settings.setValue(settingsKey4DraggedColumns(), dragged);
}

void RVLTableView::readStoredUserWidths(bool proportional)
{
    QSettings settings;
    QList<int> widths = RVLShared::strlist2intlist(settings.value(settingsKey4ColumnWidths()).toStringList());
    // No column was ever dragged wider than all the screens together; a
    // width beyond (stored on another desktop, or edited by hand) is read
    // as that wide.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int screens = screen->virtualSize().width();
        for (int& width : widths)
            width = qMin(width, screens);
    }
    m_widthsRoom = settings.value(settingsKey4ColumnRoom()).toInt();
    m_olderListRoom = 0;
    if (settings.contains(settingsKey4DraggedColumns())) {
        m_columnWidths.clear();
        for (int column = 0; column < widths.size(); ++column)
            m_columnWidths << 0;
        for (const QString& column : settings.value(settingsKey4DraggedColumns()).toStringList()) {
            bool number = false;
            const int index = column.toInt(&number);
            if (number && index >= 0 && index < widths.size())
                m_columnWidths[index] = widths.at(index);
        }
        return;
    }
    // An older build stored every column at each close once anything was
    // dragged, without telling which: every visible column is his, shown
    // at least as wide as it shows (in proportion, once that is known).
    QList<int> columns;
    const QList<ColumnFit> fits = columnFits(&columns);
    for (int column = 0; column < widths.size(); ++column) {
        const int i = columns.indexOf(column);
        if (i < 0 || widths.at(column) <= 0)
            widths[column] = 0;
        else if (!proportional)
            widths[column] = qMax(fits.at(i).floor, widths.at(column));
    }
    m_columnWidths = widths;
    if (proportional)
        m_olderListRoom = m_widthsRoom;
}

void RVLTableView::olderListInProportion()
{
    // As that build read it: the widths stay as they are from the room they
    // were left at up to their sum; below and beyond, all shrink or grow
    // alike, none below what it shows.
    const qint64 left = m_olderListRoom;
    m_olderListRoom = 0;
    QList<int> columns;
    const QList<ColumnFit> fits = columnFits(&columns);
    qint64 sum = 0;
    for (int column : qAsConst(columns))
        sum += qMax(0, m_columnWidths.value(column));
    if (sum == 0)
        return;
    const qint64 room = columnRoom();
    const double scale = double(room) / qBound(qMin(sum, left), room, qMax(sum, left));
    for (int i = 0; i < columns.size(); ++i) {
        const int width = m_columnWidths.value(columns.at(i));
        if (width > 0)
            m_columnWidths[columns.at(i)] = qMax(fits.at(i).floor, int(std::floor(width * scale + 0.5)));
    }
    m_widthsRoom = int(room);
}

void RVLTableView::columnWidthsFromSettings()
{
    if (userWidthsStored())
        readStoredUserWidths(false);
    setCurrentWidthsFromBuffer();
}

bool RVLTableView::fitStoredUserWidths()
{
    if (!userWidthsStored())
        return false;
    readStoredUserWidths(true);
    setCurrentWidthsFromBuffer();
    return true;
}

void RVLTableView::showOnlyColumns(const QList<ColumnRule>& columns)
{
    setAllColumnsHidden();
    for (const ColumnRule& rule : columns)
        setColumnHidden(rule.column, false);
    setSortingEnabled(true);
    // The rules hold with stored widths too, for every column nobody dragged.
    for (const ColumnRule& rule : columns)
        setDefaultColumnWidth(rule.column, rule.type, rule.value, rule.sample, rule.widest);
    if (!fitStoredUserWidths())
        applyDefaultWidths = true;
}

void RVLTableView::holdBorder(int column)
{
    m_heldColumn = column;
    m_keptSideways = horizontalScrollBar()->value();
}

void RVLTableView::takeDraggedWidth(int column, int oldWidth, int newWidth)
{
    Q_UNUSED(oldWidth)
    auto* header = qobject_cast<RVLHeaderView*>(horizontalHeader());
    if (m_fitting || !header || !header->mousePressed || column != m_heldColumn || newWidth <= 0)
        return;
    takeUserWidth(column, newWidth);
}

void RVLTableView::takeFittedWidth(int column)
{
    if (m_fitting || column < 0 || isColumnHidden(column) || columnWidth(column) <= 0)
        return;
    takeUserWidth(column, columnWidth(column));
}

void RVLTableView::takeUserWidth(int column, int width)
{
    // One width per model column, hidden ones included.
    const int count = qMax(column + 1, model() ? model()->columnCount() : 0);
    while (m_columnWidths.size() < count)
        m_columnWidths << 0;
    m_columnWidths[column] = width;
    m_widthsRoom = columnRoom();
    // The others keep their widths; only a last column nobody set follows,
    // taking what the others leave.
    if (m_fitted)
        fitColumns();
}

void RVLTableView::letGoBorder()
{
    m_heldColumn = -1;
}

void RVLTableView::bufferCurrentWidths()
{
    RVLSqlTableModel* table = RVLModel();
    if (!table || model()->columnCount() < 1)
        return;
    m_columnWidths.clear();
    for (int column = 0; column < model()->columnCount(); ++column)
        m_columnWidths.append(isColumnHidden(column) ? 0 : columnWidth(column));
    m_widthsRoom = columnRoom();
    m_olderListRoom = 0;
}

void RVLTableView::setCurrentWidthsFromBuffer()
{
    if (!RVLModel() || model()->columnCount() < 1)
        return;
    m_fitted = true;
    fitColumns();
}

void RVLTableView::setColumnWidths(const QList<int>& widths)
{
    if (widths.isEmpty())
        return;
    if (m_columnWidths.isEmpty() || m_columnWidths.size() == widths.size())
        m_columnWidths = widths;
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

QList<int> RVLTableView::selectedRowIds(RVLSqlTableModel* model)
{
    QList<int> ids;
    if (QItemSelectionModel* selection = selectionModel()) {
        const QModelIndexList rows = selection->selectedRows();
        for (const QModelIndex& index : rows)
            ids.append(model->data(index.row(), "id", Qt::EditRole).toInt());
    }
    return ids;
}

void RVLTableView::reselectRowIds(RVLSqlTableModel* model, const QList<int>& ids, const QString& visibleField)
{
    QItemSelectionModel* selection = selectionModel();
    if (ids.isEmpty() || !selection || !model)
        return;
    QModelIndex last;
    for (int id : ids) {
        last = model->indexById(id, "id");
        if (last.isValid())
            selection->select(last, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // A table does not scroll to a cell of a hidden column.
    if (last.isValid())
        scrollTo(last.sibling(last.row(), model->fieldIndex(visibleField)), QAbstractItemView::EnsureVisible);
}

// ---------------------------------------------------------------------------
// Deleting the selected row

bool RVLTableView::submitChecked(RVLSqlTableModel* model, QSqlError* error, QList<RVLSqlTableModel*>* touched)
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
        if (!submitChecked(deleted, error, touched))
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
        return submitChecked(defects, error, touched);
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
    if (project)
        project->beginTransaction();
    bool ok = true;
    if (tableName == QLatin1String("defect"))
        ok = deleteDefect(table, row, &error, &touched);
    else if (status)
        ok = deleteStatus(table, row, &error, &touched);
    if (ok) {
        ok = table->removeRows(row, 1, QModelIndex());
        if (ok)
            ok = submitChecked(table, &error, &touched);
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
        if (error.type() == QSqlError::NoError)
            error = QSqlError("The row could not be removed.", QString(), QSqlError::UnknownError);
        RVLShared::checkSqlError(error, "RVLTableView", "slotDeleteButtonClicked", __LINE__);
        update();
        return;
    }
    modifiedProject = true;
    if (tableName == QLatin1String("defect"))
        emit signalDeleteButtonClicked();
    update();
}
