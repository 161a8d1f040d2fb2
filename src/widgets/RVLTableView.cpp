#include "widgets/RVLTableView.h"

#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLHeaderView.h"
#include "widgets/RVLItemDelegate.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolButton>

#include <algorithm>
#include <cmath>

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
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setCascadingSectionResizes(true);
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
    connect(header, &QHeaderView::sectionResized, this, &RVLTableView::takeDraggedWidths);
    // While dragged, the columns after the held one are squeezed and the
    // last one stretches over what the others leave, whatever they show;
    // let go, they are fitted around the held one again.
    connect(header, &RVLHeaderView::released, this, &RVLTableView::fitDraggedWidths);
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
    horizontalHeader()->setStretchLastSection(true);
    firstPaintDone = true;
    if (applyDefaultWidths) {
        resizeColumnsToDefault();
        applyDefaultWidths = false;
    }

    RVLSqlTableModel* table = RVLModel();
    bool showHint = false;
    if (table) {
        table->fetch_all();
        showHint = table->rowCount() == 0 && table->kind != RVLSqlTableModel::TABLE_PLAN_INFO
                   && table->kind != RVLSqlTableModel::TABLE_PHOTO_INFO;
    }
    if (showHint) {
        m_msgLabel->setGeometry(0, 0, width() - verticalScrollBar()->width(), height());
        m_msgLabel->show();
    } else {
        m_msgLabel->hide();
    }
}

void RVLTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Rules still waiting for the first paint are applied there.
    if (event->size().width() != event->oldSize().width() && !applyDefaultWidths)
        fitColumns();
    m_msgLabel->setGeometry(0, 0, width(), height());
}

void RVLTableView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
}

// ---------------------------------------------------------------------------
// Model, current row and selection

void RVLTableView::setModel(QAbstractItemModel* model)
{
    disconnect(m_beforeSubmit);
    disconnect(m_afterSubmit);
    QTableView::setModel(model);
    if (RVLSqlTableModel* table = RVLModel())
        setItemDelegate(table->createItemDelegate(this, false));
    m_columnWidthRules.clear();
    m_storedRows.clear();
    m_storedCurrentRow = -1;
    m_storedCurrentColumn = -1;
    if (auto* table = qobject_cast<RVLSqlTableModel*>(model)) {
        m_beforeSubmit = connect(table, &RVLSqlTableModel::beforeSubmit, this, &RVLTableView::slotStoreSelection);
        m_afterSubmit = connect(table, &RVLSqlTableModel::afterSubmit, this, &RVLTableView::slotResetSelection);
    }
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

void RVLTableView::slotStoreSelection()
{
    m_storedRows.clear();
    m_storedCurrentRow = -1;
    m_storedCurrentColumn = -1;
    if (!selectionModel())
        return;
    for (const QModelIndex& index : selectionModel()->selectedRows(0))
        m_storedRows.append(index.row());
    std::sort(m_storedRows.begin(), m_storedRows.end());
    const QModelIndex current = selectionModel()->currentIndex();
    if (current.isValid()) {
        m_storedCurrentRow = current.row();
        m_storedCurrentColumn = current.column();
    }
}

void RVLTableView::slotResetSelection()
{
    if (!model() || !selectionModel())
        return;
    const int rows = model()->rowCount();
    const auto flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    for (int row : qAsConst(m_storedRows)) {
        if (row >= 0 && row < rows)
            selectionModel()->select(model()->index(row, 0), flags);
    }
    // With nothing current before the submit, the selection ends cleared.
    if (m_storedCurrentRow < rows)
        selectionModel()->setCurrentIndex(model()->index(m_storedCurrentRow, m_storedCurrentColumn), flags);
}

// ---------------------------------------------------------------------------
// Columns and widths

void RVLTableView::setAllColumnsHidden()
{
    if (!model())
        return;
    for (int column = 0; column < model()->columnCount(); ++column)
        QTableView::setColumnHidden(column, true);
}

void RVLTableView::setColumnHidden(const QString& column, bool hide)
{
    RVLSqlTableModel* table = RVLModel();
    const int index = table ? table->fieldIndex(column) : -1;
    if (index >= 0)
        QTableView::setColumnHidden(index, hide);
}

void RVLTableView::setDefaultColumnWidth(const QString& column, COLUMNWIDTH_TYPE type, int value,
                                         const QString& sample)
{
    RVLSqlTableModel* table = RVLModel();
    const int index = table ? table->fieldIndex(column) : -1;
    if (index >= 0)
        setDefaultColumnWidth(index, type, value, sample);
}

void RVLTableView::setDefaultColumnWidth(int column, COLUMNWIDTH_TYPE type, int value, const QString& sample)
{
    m_columnWidthRules.insert(column, COLUMNWIDTH{type, value, sample});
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
    }
    return needed;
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
            width += neededColumnWidth(column, m_columnWidthRules.value(column).sample);
    }
    return width;
}

void RVLTableView::resizeColumnsToDefault()
{
    m_widthMode = WidthsByRules;
    m_userWidths = false;
    m_widthsRoom = 0;
    fitColumns();
}

int RVLTableView::columnRoom() const
{
    // Inside the frame with a little air, reckoned from the table's own
    // width: the viewport follows a change of the row numbers only later.
    return width() - verticalScrollBar()->sizeHint().width()
           - (verticalHeader()->isVisibleTo(this) ? verticalHeader()->sizeHint().width() : 0) - 5;
}

void RVLTableView::fitColumns(int held)
{
    if (m_widthMode == WidthsAsSet || !model())
        return;
    verticalHeader()->setVisible(m_rowNumbersShown && model()->rowCount() > 0);
    QHeaderView* header = horizontalHeader();
    const int count = header->count();
    if (count == 0)
        return;
    const int room = columnRoom();
    const auto ruleOf = [this](int column) {
        return m_columnWidthRules.value(column, COLUMNWIDTH{COLUMNWIDTH_MINIMUM, 0, QString()});
    };

    // What each visible column asks for, and the least it may give way to.
    QMap<int, int> widths;
    QMap<int, int> floors;
    // The width the columns give way to.
    int target = room;
    if (m_widthMode == WidthsByRules) {
        if (m_columnWidthRules.isEmpty())
            return;
        // Fixed and minimum columns take their widths, never less than what
        // they show; the percentages share the rest, each at least as wide
        // as its sample, and give way down to their headers.
        int rest = room;
        for (int column = 0; column < count; ++column) {
            const COLUMNWIDTH rule = ruleOf(column);
            if (isColumnHidden(column) || rule.type == COLUMNWIDTH_PERCENT)
                continue;
            const int base = rule.type == COLUMNWIDTH_FIXED ? rule.value : header->minimumSectionSize();
            const int columnWidth = qMax(base, neededColumnWidth(column, rule.sample));
            widths.insert(column, columnWidth);
            floors.insert(column, columnWidth);
            rest -= columnWidth;
        }
        // What the percentages' headers leave of the rest.
        int spare = qMax(0, rest);
        for (int column = 0; column < count; ++column) {
            if (!isColumnHidden(column) && ruleOf(column).type == COLUMNWIDTH_PERCENT)
                spare -= neededColumnWidth(column, QString());
        }
        spare = qMax(0, spare);
        for (int column = 0; column < count; ++column) {
            const COLUMNWIDTH rule = ruleOf(column);
            if (isColumnHidden(column) || rule.type != COLUMNWIDTH_PERCENT)
                continue;
            // Its share, and room for its sample (a company's name) only as
            // far as its part of what the headers leave: a long name must
            // not take the room of the description's share.
            const int header = neededColumnWidth(column, QString());
            const int share = qMax(header, qMax(0, rest) * rule.value / 100);
            const int sample = rule.sample.isEmpty() ? 0 : neededColumnWidth(column, rule.sample);
            widths.insert(column, qMax(share, qMin(sample, share + spare * rule.value / 100)));
            floors.insert(column, header);
        }
    } else {
        // The user's widths in proportion. A fixed column that names a
        // sample keeps its share and room for the sample; the others give
        // way down to their headers.
        const int known = std::min(count, int(m_columnWidths.size()));
        qint64 sum = 0;
        for (int column = 0; column < known; ++column) {
            // A column without a width of its own (a hidden one's 0) keeps its width.
            if (!isColumnHidden(column) && m_columnWidths.at(column) > 0) {
                widths.insert(column, m_columnWidths.at(column));
                sum += m_columnWidths.at(column);
            }
        }
        if (sum == 0)
            return;
        // Widths wider together than the room they were left at stay as
        // they are from that room up to their sum, where they fill the
        // table; beyond, all grow, and below, all shrink, in proportion.
        const qint64 left = m_widthsRoom > 0 ? m_widthsRoom : sum;
        const double scale = double(room) / qBound(qMin(sum, left), qint64(room), qMax(sum, left));
        qint64 scaled = 0;
        for (auto it = widths.begin(); it != widths.end(); ++it) {
            const COLUMNWIDTH rule = ruleOf(it.key());
            const bool keeps = rule.type == COLUMNWIDTH_FIXED && !rule.sample.isEmpty();
            // A column the user made narrower than its header stays so
            // until the table has room beyond what he left.
            int need = neededColumnWidth(it.key(), keeps ? rule.sample : QString());
            if (scale <= 1.0)
                need = qMin(need, it.value());
            const int share = int(std::floor(it.value() * scale + 0.5));
            scaled += share;
            it.value() = qMax(need, share);
            floors.insert(it.key(), keeps ? it.value() : need);
        }
        // The columns give way only for what their floors asked beyond the
        // shares; the user's widths may be wider than the table. A column
        // he just let go of keeps its width, and the others make room for it.
        if (held < 0)
            target = int(qMax(qint64(room), scaled));
    }

    // What the columns ask for beyond the room is given by those that have
    // more than their floors, in proportion to their widths, so that the
    // givers keep their proportions among themselves until one is down to
    // its floor: first down to what their samples show (a company's name),
    // then down to their headers. What even that does not make room for,
    // the table scrolls sideways.
    const auto giveWay = [&widths, target](const QMap<int, int>& least) {
        int excess = -target;
        QList<int> giving;
        for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
            excess += it.value();
            if (it.value() > least.value(it.key()))
                giving << it.key();
        }
        while (excess > 0 && !giving.isEmpty()) {
            qint64 sum = 0;
            for (int column : qAsConst(giving))
                sum += widths.value(column);
            // A column that its share would take below its floor gives what
            // it has beyond it, and the others share the rest.
            bool floored = false;
            for (int column : QList<int>(giving)) {
                const int width = widths.value(column);
                if (width - qint64(width) * excess / sum < least.value(column)) {
                    excess -= width - least.value(column);
                    widths[column] = least.value(column);
                    giving.removeOne(column);
                    floored = true;
                }
            }
            if (floored)
                continue;
            int given = 0;
            for (int column : qAsConst(giving)) {
                const int share = int(qint64(widths.value(column)) * excess / sum);
                widths[column] -= share;
                given += share;
            }
            // What the rounding left, one pixel from each column that has one.
            for (int column : qAsConst(giving)) {
                if (given >= excess)
                    break;
                if (widths.value(column) > least.value(column)) {
                    --widths[column];
                    ++given;
                }
            }
            break;
        }
    };
    if (widths.contains(held)) {
        widths[held] = columnWidth(held);
        floors[held] = qMax(floors.value(held), widths.value(held));
    }
    QMap<int, int> sampleFloors = floors;
    for (auto it = sampleFloors.begin(); it != sampleFloors.end(); ++it)
        it.value() = qMax(it.value(), neededColumnWidth(it.key(), ruleOf(it.key()).sample));
    giveWay(sampleFloors);
    giveWay(floors);
    m_fitting = true;
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        setColumnWidth(it.key(), it.value());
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
    // Widths the table fitted by its rules are nobody's choice: stored,
    // they would be taken for the user's at the next open and keep the
    // squeeze of this window's size for good.
    if (!m_userWidths) {
        settings.remove(key);
        settings.remove(settingsKey4ColumnRoom());
        return;
    }
    // Proportions are kept as the user left them, not as the last width
    // of the table squeezed them.
    if (m_widthMode != WidthsInProportion) {
        bufferCurrentWidths();
        m_widthsRoom = columnRoom();
    }
    // Widths an owner set without their room showed as they are at their sum.
    int room = m_widthsRoom;
    if (room <= 0) {
        for (int column = 0; column < m_columnWidths.size(); ++column)
            room += isColumnHidden(column) ? 0 : qMax(0, m_columnWidths.at(column));
    }
    settings.setValue(key, RVLShared::intlist2strlist(m_columnWidths));
    settings.setValue(settingsKey4ColumnRoom(), qMax(1, room));
}

void RVLTableView::columnWidthsFromSettings()
{
    if (userWidthsStored()) {
        QSettings settings;
        m_columnWidths = RVLShared::strlist2intlist(settings.value(settingsKey4ColumnWidths()).toStringList());
        m_widthsRoom = settings.value(settingsKey4ColumnRoom()).toInt();
    }
    setCurrentWidthsFromBuffer();
}

void RVLTableView::showOnlyColumns(const QList<ColumnRule>& columns)
{
    setAllColumnsHidden();
    for (const ColumnRule& rule : columns)
        setColumnHidden(rule.column, false);
    setSortingEnabled(true);
    // The rules are kept with stored widths too: their samples are what a
    // column keeps when the table is scaled.
    for (const ColumnRule& rule : columns)
        setDefaultColumnWidth(rule.column, rule.type, rule.value, rule.sample);
    if (!fitStoredUserWidths())
        applyDefaultWidths = true;
}

bool RVLTableView::fitStoredUserWidths()
{
    if (!userWidthsStored())
        return false;
    QSettings settings;
    fitColumnsToWidth(RVLShared::strlist2intlist(settings.value(settingsKey4ColumnWidths()).toStringList()),
                      settings.value(settingsKey4ColumnRoom()).toInt());
    return true;
}

void RVLTableView::holdBorder(int column)
{
    m_heldColumn = column;
    m_dragMoved = false;
    m_widthsAtPress.clear();
    if (model()) {
        for (int each = 0; each < model()->columnCount(); ++each)
            m_widthsAtPress.append(columnWidth(each));
    }
}

void RVLTableView::takeDraggedWidths()
{
    auto* header = qobject_cast<RVLHeaderView*>(horizontalHeader());
    if (m_fitting || !header || !header->mousePressed || m_heldColumn < 0 || !model()
        || m_widthsAtPress.size() != model()->columnCount())
        return;
    // The header resizes cascading: the columns after the held one are
    // squeezed down to the header's least width (or, as he narrows it,
    // the next one widens). Only the held column's width is his; every
    // other keeps the width it had when he took hold of the border. What
    // he leaves is his from now on: proportions where the rules share the
    // table's width (a percentage), else widths as he set them (the long
    // defect list, whose columns are all fixed).
    m_columnWidths = m_widthsAtPress;
    m_columnWidths[m_heldColumn] = columnWidth(m_heldColumn);
    m_widthsRoom = columnRoom();
    m_userWidths = true;
    m_dragMoved = true;
    if (m_widthMode == WidthsByRules) {
        bool shares = false;
        for (auto it = m_columnWidthRules.cbegin(); it != m_columnWidthRules.cend(); ++it)
            shares |= it.value().type == COLUMNWIDTH_PERCENT && !isColumnHidden(it.key());
        m_widthMode = shares ? WidthsInProportion : WidthsAsSet;
    }
}

void RVLTableView::fitDraggedWidths()
{
    const int held = m_heldColumn;
    const bool moved = m_dragMoved;
    m_heldColumn = -1;
    m_dragMoved = false;
    if (held < 0 || !moved || !model() || m_widthsAtPress.size() != model()->columnCount())
        return;
    // The others are back at the widths they had before the drag, the
    // squeeze undone; the held column keeps the width he gave it.
    m_fitting = true;
    for (int column = 0; column < m_widthsAtPress.size(); ++column) {
        if (column != held && !isColumnHidden(column) && columnWidth(column) != m_widthsAtPress.at(column))
            setColumnWidth(column, m_widthsAtPress.at(column));
    }
    m_fitting = false;
    if (m_widthMode == WidthsInProportion) {
        // The others make room for it, down to what they show; beyond, the
        // table scrolls sideways. What he sees then is his proportions.
        fitColumns(held);
        m_widthsRoom = columnRoom();
    }
    bufferCurrentWidths();
}

void RVLTableView::bufferCurrentWidths()
{
    RVLSqlTableModel* table = RVLModel();
    if (!table || model()->columnCount() < 1)
        return;
    m_columnWidths.clear();
    for (int column = 0; column < model()->columnCount(); ++column)
        m_columnWidths.append(columnWidth(column));
}

void RVLTableView::fitColumnsToWidth(const QList<int>& widths, int room)
{
    m_columnWidths = widths;
    m_widthsRoom = qMax(0, room);
    m_widthMode = WidthsInProportion;
    m_userWidths = true;
    fitColumns();
}

void RVLTableView::commitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // The editor is found by its cell, not by the focus: while another
    // window is active the application has no focus widget, and the list's
    // own may have moved on to the table.
    const auto children = viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isHidden())
            continue;
        const QModelIndex cell = indexAt(child->geometry().center());
        if (!cell.isValid() || indexWidget(cell) != child)
            continue;
        commitData(child);
        closeEditor(child, QAbstractItemDelegate::NoHint);
        return;
    }
}

QList<int> RVLTableView::selectedRowIds(RVLSqlTableModel* model)
{
    QList<int> ids;
    // Sorting would close an open cell editor without keeping its text.
    QWidget* focus = QApplication::focusWidget();
    if (focus && viewport()->isAncestorOf(focus))
        setFocus(Qt::OtherFocusReason);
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

void RVLTableView::setCurrentWidthsFromBuffer()
{
    m_widthMode = WidthsAsSet;
    if (!RVLModel() || model()->columnCount() < 1 || m_columnWidths.isEmpty())
        return;
    m_userWidths = true;
    const int count = std::min(model()->columnCount(), m_columnWidths.size());
    for (int column = 0; column < count; ++column) {
        // A hidden column stays hidden with its 0; a visible one is never
        // hidden by a stored 0 or an entry that was no number.
        if (isColumnHidden(column) || m_columnWidths.at(column) <= 0)
            continue;
        setColumnWidth(column, m_columnWidths.at(column));
    }
}

void RVLTableView::setColumnWidths(const QList<int>& widths)
{
    if (widths.isEmpty())
        return;
    if (m_columnWidths.isEmpty() || m_columnWidths.size() == widths.size())
        m_columnWidths = widths;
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
