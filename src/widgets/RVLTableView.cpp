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
    // A border dragged by the user ends the defaults' following the width;
    // fitted widths follow in the proportions he leaves.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (QApplication::mouseButtons() == Qt::NoButton)
            return;
        m_defaultWidthsShown = false;
        if (!m_fittedProportions.isEmpty()) {
            bufferCurrentWidths();
            m_fittedProportions = m_columnWidths;
        }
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
    // Default widths follow the table's width until the user sets his own;
    // fitted ones keep their proportions until rules take their place.
    if (defaultWidthsFollowWidth && event->size().width() != event->oldSize().width()) {
        if (m_defaultWidthsShown && firstPaintDone)
            resizeColumnsToDefault();
        else if (!applyDefaultWidths)
            fitColumnsAgain();
    }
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
    m_defaultWidthsShown = false;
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
    // The header measures its text with its own font, margins and the room
    // of the sort arrow.
    int needed = horizontalHeader()->sectionSizeHint(column);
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
    // The same room beside the columns as scaleColumnsToWidth leaves; the
    // scroll bar counts also while hidden.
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
    if (model())
        verticalHeader()->setVisible(m_rowNumbersShown && model()->rowCount() > 0);
    QHeaderView* header = horizontalHeader();
    if (header->count() == 0 || m_columnWidthRules.isEmpty())
        return;

    int available = width() - verticalScrollBar()->width()
                    - (verticalHeader()->isVisible() ? verticalHeader()->sizeHint().width() : 0) - 5;
    const int minimum = header->minimumSectionSize();
    for (int column = 0; column < header->count(); ++column) {
        if (isColumnHidden(column))
            continue;
        const COLUMNWIDTH rule = m_columnWidthRules.value(column, COLUMNWIDTH{COLUMNWIDTH_MINIMUM, 0, QString()});
        if (rule.type == COLUMNWIDTH_PERCENT)
            continue;
        const int columnWidth =
            qMax(rule.type == COLUMNWIDTH_FIXED ? rule.value : minimum, neededColumnWidth(column, rule.sample));
        setColumnWidth(column, columnWidth);
        available -= columnWidth;
    }
    // The rest is shared out by the percentages. A column whose share is
    // less than it needs gets what it needs, taken from the others' room
    // beyond their own needs.
    QMap<int, int> shares;
    QMap<int, int> needs;
    for (auto it = m_columnWidthRules.cbegin(); it != m_columnWidthRules.cend(); ++it) {
        if (it.value().type != COLUMNWIDTH_PERCENT || it.key() >= header->count() || isColumnHidden(it.key()))
            continue;
        shares.insert(it.key(), available * it.value().value / 100);
        needs.insert(it.key(), neededColumnWidth(it.key(), it.value().sample));
    }
    int missing = 0;
    int spare = 0;
    for (auto it = shares.cbegin(); it != shares.cend(); ++it) {
        const int difference = it.value() - needs.value(it.key());
        (difference < 0 ? missing : spare) += qAbs(difference);
    }
    int room = 0;
    for (const int share : qAsConst(shares))
        room += share;
    int total = 0;
    for (auto it = shares.begin(); it != shares.end(); ++it) {
        const int need = needs.value(it.key());
        if (it.value() < need)
            it.value() = need;
        else if (missing > 0 && spare > 0)
            it.value() -= int(qint64(it.value() - need) * qMin(missing, spare) / spare);
        total += it.value();
    }
    // Samples wider than all the room there is (a company name of a
    // hundred characters) would push the columns after them out of the
    // table: they give back what is too much, as far as their headers allow.
    if (total > room) {
        QMap<int, int> beyondHeader;
        int reducible = 0;
        for (auto it = shares.cbegin(); it != shares.cend(); ++it) {
            const int header = neededColumnWidth(it.key(), QString());
            beyondHeader.insert(it.key(), qMax(0, it.value() - header));
            reducible += beyondHeader.value(it.key());
        }
        const int excess = qMin(total - room, reducible);
        for (auto it = shares.begin(); it != shares.end() && reducible > 0; ++it)
            it.value() -= int((qint64(beyondHeader.value(it.key())) * excess + reducible - 1) / reducible);
    }
    for (auto it = shares.cbegin(); it != shares.cend(); ++it)
        setColumnWidth(it.key(), it.value());
    m_defaultWidthsShown = true;
    m_fittedProportions.clear();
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

void RVLTableView::columnWidthsToSettings()
{
    // Rules still waiting for the first paint: the columns show nobody's
    // widths yet.
    if (applyDefaultWidths)
        return;
    bufferCurrentWidths();
    const QString key = settingsKey4ColumnWidths();
    if (!key.isEmpty())
        QSettings().setValue(key, RVLShared::intlist2strlist(m_columnWidths));
}

void RVLTableView::columnWidthsFromSettings()
{
    const QString key = settingsKey4ColumnWidths();
    if (key.isEmpty())
        return;
    QSettings settings;
    if (settings.contains(key))
        m_columnWidths = RVLShared::strlist2intlist(settings.value(key).toStringList());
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
    if (QSettings().contains(settingsKey4ColumnWidths())) {
        columnWidthsFromSettings();
        return;
    }
    applyDefaultWidths = true;
}

void RVLTableView::bufferWidthsWhileDragged()
{
    auto* header = qobject_cast<RVLHeaderView*>(horizontalHeader());
    if (header && header->mousePressed) {
        m_defaultWidthsShown = false;
        bufferCurrentWidths();
    }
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

// The width the list windows fit their columns into: the table less its
// vertical scroll bar and header and the frame.
void RVLTableView::scaleColumnsToWidth()
{
    if (!model())
        return;
    // The owner keeps the widths in proportion from now on.
    m_defaultWidthsShown = false;
    horizontalHeader()->setStretchLastSection(false);
    const QList<int> widths = m_columnWidths;
    if (widths.isEmpty()) {
        bufferCurrentWidths();
        return;
    }
    const int count = model()->columnCount();
    int sum = 0;
    for (int column = 0; column < std::min(count, int(widths.size())); ++column)
        sum += widths.at(column);
    if (count == 0 || sum == 0)
        return;
    if (count == widths.size()) {
        const int available = width() - verticalScrollBar()->width() - verticalHeader()->width() - 2;
        QList<int> scaled;
        for (int column = 0; column < count; ++column)
            scaled.append(int(std::floor(double(widths.at(column)) * available / sum + 0.5)));
        // A column whose rule names a sample (a date) keeps room for it;
        // the other visible columns give that room in proportion.
        int deficit = 0;
        QList<bool> kept;
        for (int column = 0; column < count; ++column) {
            const QString sample = m_columnWidthRules.value(column).sample;
            const bool keeps = !sample.isEmpty() && !isColumnHidden(column);
            kept.append(keeps);
            if (keeps) {
                const int need = neededColumnWidth(column, sample);
                if (scaled.at(column) < need) {
                    deficit += need - scaled.at(column);
                    scaled[column] = need;
                }
            }
        }
        int others = 0;
        for (int column = 0; column < count; ++column) {
            if (!kept.at(column) && !isColumnHidden(column))
                others += scaled.at(column);
        }
        const int minimum = horizontalHeader()->minimumSectionSize();
        for (int column = 0; column < count && deficit > 0 && others > 0; ++column) {
            if (!kept.at(column) && !isColumnHidden(column))
                scaled[column] = qMax(minimum, scaled.at(column) - int(qint64(scaled.at(column)) * deficit / others));
        }
        for (int column = 0; column < count; ++column)
            setColumnWidth(column, scaled.at(column));
    }
    bufferCurrentWidths();
}

void RVLTableView::fitColumnsToWidth(const QList<int>& widths)
{
    m_fittedProportions = widths;
    fitColumnsAgain();
}

void RVLTableView::fitColumnsAgain()
{
    if (!RVLModel() || m_fittedProportions.isEmpty())
        return;
    const int count = std::min(model()->columnCount(), int(m_fittedProportions.size()));
    QMap<int, int> widths;
    qint64 sum = 0;
    for (int column = 0; column < count; ++column) {
        // A column without a width of its own (a hidden one's 0) keeps its width.
        if (!isColumnHidden(column) && m_fittedProportions.at(column) > 0) {
            widths.insert(column, m_fittedProportions.at(column));
            sum += m_fittedProportions.at(column);
        }
    }
    if (sum == 0)
        return;
    // The room beside the vertical header and scroll bar, inside the frame.
    const int room = viewport()->width();
    // What a column may give: a column that keeps its sample gives nothing,
    // the others what they have beyond their headers.
    QMap<int, int> floors;
    int total = 0;
    for (auto it = widths.begin(); it != widths.end(); ++it) {
        const COLUMNWIDTH rule = m_columnWidthRules.value(it.key(), COLUMNWIDTH{COLUMNWIDTH_MINIMUM, 0, QString()});
        const bool keeps = rule.type == COLUMNWIDTH_FIXED && !rule.sample.isEmpty();
        const int need = neededColumnWidth(it.key(), keeps ? rule.sample : QString());
        it.value() = qMax(need, int(std::floor(double(it.value()) * room / sum + 0.5)));
        floors.insert(it.key(), keeps ? it.value() : need);
        total += it.value();
    }
    int spare = 0;
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        spare += it.value() - floors.value(it.key());
    const int excess = qMin(total - room, spare);
    if (excess > 0) {
        int given = 0;
        for (auto it = widths.begin(); it != widths.end(); ++it) {
            const int share = int(qint64(it.value() - floors.value(it.key())) * excess / spare);
            it.value() -= share;
            given += share;
        }
        // What the rounding left, one pixel from each column that has one.
        for (auto it = widths.begin(); it != widths.end() && given < excess; ++it) {
            if (it.value() > floors.value(it.key())) {
                --it.value();
                ++given;
            }
        }
    }
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        setColumnWidth(it.key(), it.value());
    m_defaultWidthsShown = false;
    bufferCurrentWidths();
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
    m_defaultWidthsShown = false;
    m_fittedProportions.clear();
    if (!RVLModel() || model()->columnCount() < 1 || m_columnWidths.isEmpty())
        return;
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
