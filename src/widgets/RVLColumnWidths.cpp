#include "widgets/RVLColumnWidths.h"

#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLDateEdit.h"
#include "widgets/RVLHeaderView.h"
#include "widgets/RVLItemDelegate.h"
#include "widgets/RVLTableView.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <cmath>
#include <limits>

RVLColumnWidths::RVLColumnWidths(RVLTableView* view)
    : QObject(view)
    , m_view(view)
{
    auto* header = qobject_cast<RVLHeaderView*>(view->horizontalHeader());
    Q_ASSERT(header);
    // The row numbers take their room from the columns: they appear with
    // the first row and widen by a digit now and then. Fitted once the
    // model is in place: a new model gives the header its rows first.
    connect(view->verticalHeader(), &QHeaderView::sectionCountChanged, this, [this](int before, int now) {
        if ((before == 0) != (now == 0) || QString::number(before).size() != QString::number(now).size())
            QMetaObject::invokeMethod(this, [this] {
                if (!m_rulesWaitForPaint)
                    fitColumns();
            }, Qt::QueuedConnection);
    });
    connect(header, &RVLHeaderView::borderPressed, this, &RVLColumnWidths::holdBorder);
    // A table kept where it stood after a drag ends at its last column
    // again once it scrolls.
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &RVLColumnWidths::scrolledSideways);
    // The arrows, the groove, the thumb and the wheel, also at the end of
    // the range, where the value does not change.
    connect(view->horizontalScrollBar(), &QScrollBar::actionTriggered, this, &RVLColumnWidths::scrolledByUser);
    connect(header, &QHeaderView::sectionResized, this, &RVLColumnWidths::takeDraggedWidth);
    connect(header, &RVLHeaderView::released, this, &RVLColumnWidths::letGoBorder);
    // A border double-clicked fits its column to what it shows: the table's
    // own fit, connected when the header was set, comes first.
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this, &RVLColumnWidths::takeFittedWidth);
    // The column sorted by shows the arrow beside its title.
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this] {
        if (!m_rulesWaitForPaint)
            fitColumns();
    });
}

void RVLColumnWidths::setRule(int column, const COLUMNWIDTH& rule)
{
    m_rules.insert(column, rule);
}

void RVLColumnWidths::clearRules()
{
    m_rules.clear();
}

void RVLColumnWidths::viewPainted()
{
    m_firstPaintDone = true;
    if (m_rulesWaitForPaint)
        settleRules();
    else if (m_olderListRoom > 0)
        fitColumns();
}

bool RVLColumnWidths::settleRules()
{
    if (m_rulesWaitForPaint && m_firstPaintDone) {
        resizeColumnsToDefault();
        m_rulesWaitForPaint = false;
    }
    return !m_rulesWaitForPaint;
}

void RVLColumnWidths::resizing(bool newWidth)
{
    // A new width of the table lays it out anew.
    if (newWidth)
        m_keptSideways = -1;
}

void RVLColumnWidths::resized(bool newWidth)
{
    // Rules still waiting for the first paint are applied there.
    if (newWidth && !m_rulesWaitForPaint)
        fitColumns();
}

void RVLColumnWidths::layOut(const std::function<void()>& viewsOwn)
{
    // The view's layout sets the range and moves the scroll bar into it,
    // which is no scroll; a layout within a layout is part of it.
    const QScopedValueRollback<bool> layingOut(m_layingOut, true);
    viewsOwn();
    keepSideways();
}

void RVLColumnWidths::keepSideways()
{
    if (m_keptSideways < 0)
        return;
    // Let go of a border, the table would slide sideways to end at its
    // edge: scrolled to its right end, a column made narrower would take
    // the columns before it along, away from the pointer. It stays where
    // the user held it.
    QScrollBar* sideways = m_view->horizontalScrollBar();
    // At most half the viewport blank: further left, the border takes the
    // columns before it along.
    const int kept = qMin(m_keptSideways, m_view->horizontalHeader()->length() - m_view->viewport()->width() / 2);
    if (kept > sideways->maximum()) {
        sideways->setMaximum(kept);
        sideways->setValue(kept);
    } else if (m_heldColumn < 0) {
        // The columns reach as far as where it was held: nothing to keep.
        m_keptSideways = -1;
    }
}

void RVLColumnWidths::scrolledByUser()
{
    if (m_keptSideways < 0)
        return;
    // The blank room goes at once: the range ends at the last column, and
    // a table scrolled beyond it comes back to end there.
    m_keptSideways = -1;
    m_view->doItemsLayout();
}

void RVLColumnWidths::scrolledSideways()
{
    if (!m_layingOut)
        scrolledByUser();
}

int RVLColumnWidths::neededColumnWidth(int column, const QString& sample) const
{
    // The header measures its text with its own font and margins, and adds
    // the room of the sort arrow to every column; the arrow shows only on
    // the column sorted by, the others' texts have that room too.
    const QHeaderView* header = m_view->horizontalHeader();
    int needed = header->sectionSizeHint(column);
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() != column)
        needed -= header->sizeHint().height() + m_view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    if (!sample.isEmpty()) {
        QStyleOptionViewItem option = m_view->cellOptions();
        option.text = sample;
        option.features |= QStyleOptionViewItem::HasDisplay;
        // A column whose cells carry an icon (the photo count) shows it
        // beside the text.
        if (m_view->model() && m_view->model()->rowCount() > 0 && m_view->model()->index(0, column).data(Qt::DecorationRole).isValid())
            option.features |= QStyleOptionViewItem::HasDecoration;
        const int cell = m_view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), m_view).width();
        needed = qMax(needed, cell + (m_view->showGrid() ? 1 : 0));
        // A date is edited in a field with an arrow button beside it; the
        // field fills the cell, which ends before the grid line. A table
        // that is not edited in place (the defect list) needs no room for it.
        const auto* delegate = qobject_cast<const RVLItemDelegate*>(m_view->itemDelegate());
        const int kind = delegate && m_view->editTriggers() != QAbstractItemView::NoEditTriggers ? delegate->editorType(column) : 0;
        if (kind == RVLItemDelegate::EDITOR_DATE || kind == RVLItemDelegate::EDITOR_PHOTO_DATE)
            needed = qMax(needed, RVLDateEdit::widthShowing(sample, m_view->viewport(), false) + (m_view->showGrid() ? 1 : 0));
    }
    return needed;
}

QString RVLColumnWidths::widestSample(const QStringList& texts) const
{
    // Each text is measured once, by its beginning: a text of millions of
    // characters is cut by its column all the same.
    const QFontMetrics metrics(m_view->font());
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

int RVLColumnWidths::sampleWidth(int column, const QString& text) const
{
    // A text typed or imported at any length counts no wider than half the
    // screen: the column shows no more of it than that.
    const int title = neededColumnWidth(column, QString());
    if (text.isEmpty())
        return title;
    const QScreen* shown = m_view->screen();
    const int limit = shown ? qMax(1, shown->availableGeometry().width() / 2) : std::numeric_limits<int>::max();
    return qMax(title, qMin(neededColumnWidth(column, text), limit));
}

int RVLColumnWidths::leastWidthForColumns() const
{
    if (!m_view->model())
        return 0;
    // The same room beside the columns as fitColumns leaves; the scroll
    // bar counts also while hidden.
    int width = m_view->verticalScrollBar()->sizeHint().width() + 2;
    if (m_view->rowNumbersShown())
        width += m_view->verticalHeader()->sizeHint().width();
    for (int column = 0; column < m_view->model()->columnCount(); ++column) {
        if (!m_view->isColumnHidden(column))
            width += sampleWidth(column, m_rules.value(column).sample);
    }
    return width;
}

void RVLColumnWidths::resizeColumnsToDefault()
{
    m_userWidths.clear();
    m_widthsRoom = 0;
    m_olderListRoom = 0;
    m_fitted = true;
    fitColumns();
}

int RVLColumnWidths::columnRoom() const
{
    // Inside the frame with a little air, reckoned from the table's own
    // width: the viewport follows a change of the row numbers only later.
    return m_view->width() - m_view->verticalScrollBar()->sizeHint().width()
           - (m_view->verticalHeader()->isVisibleTo(m_view) ? m_view->verticalHeader()->sizeHint().width() : 0) - 5;
}

QList<int> RVLColumnWidths::fitWidths(const QList<ColumnFit>& columns, int room)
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

QList<RVLColumnWidths::ColumnFit> RVLColumnWidths::columnFits(QList<int>* columns) const
{
    QList<ColumnFit> fits;
    const QHeaderView* header = m_view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (m_view->isColumnHidden(column))
            continue;
        const COLUMNWIDTH rule = m_rules.value(column, COLUMNWIDTH{COLUMNWIDTH_MINIMUM, 0, {}, {}});
        ColumnFit fit;
        fit.type = rule.type;
        fit.value = rule.type == COLUMNWIDTH_MINIMUM ? header->minimumSectionSize() : rule.value;
        fit.floor = sampleWidth(column, rule.sample);
        if (rule.type == COLUMNWIDTH_PERCENT && !rule.widest.isEmpty())
            fit.widest = sampleWidth(column, rule.widest);
        fit.user = qMax(0, m_userWidths.value(column));
        fits << fit;
        columns->append(column);
    }
    return fits;
}

void RVLColumnWidths::fitColumns()
{
    if (!m_fitted || !m_view->model())
        return;
    m_view->verticalHeader()->setVisible(m_view->rowNumbersShown() && m_view->model()->rowCount() > 0);
    if (m_olderListRoom > 0 && m_firstPaintDone)
        olderListInProportion();
    QList<int> columns;
    const QList<ColumnFit> fits = columnFits(&columns);
    m_fitting = true;
    if (m_rules.isEmpty()) {
        // Without rules only what the user set is set.
        for (int i = 0; i < columns.size(); ++i) {
            if (fits.at(i).user > 0)
                m_view->setColumnWidth(columns.at(i), fits.at(i).user);
        }
    } else {
        const QList<int> widths = fitWidths(fits, columnRoom());
        for (int i = 0; i < columns.size(); ++i)
            m_view->setColumnWidth(columns.at(i), widths.at(i));
    }
    m_fitting = false;
}

QString RVLColumnWidths::settingsKey4ColumnWidths() const
{
    RVLSqlTableModel* table = m_view->RVLModel();
    if (!table)
        return QString();
    const QString name = table->tableName();
    if (name != QLatin1String("defect"))
        return QString("TableView/%1/ColumnWidths").arg(name);
    if (m_defectTableFormat && m_defectTableFormat() == 2)
        return "TableView/Defect/LongColumnWidths";
    return "TableView/Defect/ShortColumnWidths";
}

QString RVLColumnWidths::settingsKey4ColumnRoom() const
{
    const QString key = settingsKey4ColumnWidths();
    return key.isEmpty() ? key : key + "Room";
}

QString RVLColumnWidths::settingsKey4DraggedColumns() const
{
    const QString key = settingsKey4ColumnWidths();
    return key.isEmpty() ? key : key + "Dragged";
}

bool RVLColumnWidths::userWidthsStored() const
{
    const QString key = settingsKey4ColumnWidths();
    if (key.isEmpty())
        return false;
    QSettings settings;
    return settings.contains(key) && settings.value(settingsKey4ColumnRoom()).toInt() > 0;
}

void RVLColumnWidths::toSettings()
{
    // Rules still waiting for the first paint: the columns show nobody's
    // widths yet.
    if (m_rulesWaitForPaint)
        return;
    const QString key = settingsKey4ColumnWidths();
    if (key.isEmpty())
        return;
    QSettings settings;
    QStringList dragged;
    int sum = 0;
    for (int column = 0; column < m_userWidths.size(); ++column) {
        if (m_userWidths.at(column) > 0) {
            dragged << QString::number(column);
            sum += m_userWidths.at(column);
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
    QList<int> widths = m_userWidths;
    while (m_view->model() && widths.size() < m_view->model()->columnCount())
        widths << 0;
    settings.setValue(key, RVLShared::intlist2strlist(widths));
    // Widths an owner set without a drag showed as they are at their sum.
    settings.setValue(settingsKey4ColumnRoom(), qMax(1, m_widthsRoom > 0 ? m_widthsRoom : sum));
    settings.setValue(settingsKey4DraggedColumns(), dragged);
}

void RVLColumnWidths::readStoredUserWidths(bool proportional)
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
        m_userWidths.clear();
        for (int column = 0; column < widths.size(); ++column)
            m_userWidths << 0;
        for (const QString& column : settings.value(settingsKey4DraggedColumns()).toStringList()) {
            bool number = false;
            const int index = column.toInt(&number);
            if (number && index >= 0 && index < widths.size())
                m_userWidths[index] = widths.at(index);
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
    m_userWidths = widths;
    if (proportional)
        m_olderListRoom = m_widthsRoom;
}

void RVLColumnWidths::olderListInProportion()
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
        sum += qMax(0, m_userWidths.value(column));
    if (sum == 0)
        return;
    const qint64 room = columnRoom();
    const double scale = double(room) / qBound(qMin(sum, left), room, qMax(sum, left));
    for (int i = 0; i < columns.size(); ++i) {
        const int width = m_userWidths.value(columns.at(i));
        if (width > 0)
            m_userWidths[columns.at(i)] = qMax(fits.at(i).floor, int(std::floor(width * scale + 0.5)));
    }
    m_widthsRoom = int(room);
}

void RVLColumnWidths::fromSettings()
{
    if (userWidthsStored())
        readStoredUserWidths(false);
    setCurrentWidthsFromBuffer();
}

bool RVLColumnWidths::fitStoredUserWidths()
{
    if (!userWidthsStored())
        return false;
    readStoredUserWidths(true);
    setCurrentWidthsFromBuffer();
    return true;
}

void RVLColumnWidths::holdBorder(int column)
{
    m_heldColumn = column;
}

void RVLColumnWidths::takeDraggedWidth(int column, int oldWidth, int newWidth)
{
    Q_UNUSED(oldWidth)
    auto* header = qobject_cast<RVLHeaderView*>(m_view->horizontalHeader());
    if (m_fitting || !header || !header->mousePressed || column != m_heldColumn || newWidth <= 0)
        return;
    // A border dragged, not merely pressed: the table stays where he
    // holds it (the layout that follows the resize comes later).
    m_keptSideways = m_view->horizontalScrollBar()->value();
    takeUserWidth(column, newWidth);
}

void RVLColumnWidths::takeFittedWidth(int column)
{
    // A fit shows the columns at once, also after a drag kept the table
    // where it was held.
    if (m_keptSideways >= 0) {
        m_keptSideways = -1;
        m_view->doItemsLayout();
    }
    if (m_fitting || column < 0 || m_view->isColumnHidden(column) || m_view->columnWidth(column) <= 0)
        return;
    takeUserWidth(column, m_view->columnWidth(column));
}

void RVLColumnWidths::takeUserWidth(int column, int width)
{
    // One width per model column, hidden ones included.
    const int count = qMax(column + 1, m_view->model() ? m_view->model()->columnCount() : 0);
    while (m_userWidths.size() < count)
        m_userWidths << 0;
    m_userWidths[column] = width;
    m_widthsRoom = columnRoom();
    // The others keep their widths; only a last column nobody set follows,
    // taking what the others leave.
    if (m_fitted)
        fitColumns();
}

void RVLColumnWidths::letGoBorder()
{
    m_heldColumn = -1;
}

void RVLColumnWidths::bufferCurrentWidths()
{
    RVLSqlTableModel* table = m_view->RVLModel();
    if (!table || m_view->model()->columnCount() < 1)
        return;
    m_userWidths.clear();
    for (int column = 0; column < m_view->model()->columnCount(); ++column)
        m_userWidths.append(m_view->isColumnHidden(column) ? 0 : m_view->columnWidth(column));
    m_widthsRoom = columnRoom();
    m_olderListRoom = 0;
}

void RVLColumnWidths::setCurrentWidthsFromBuffer()
{
    if (!m_view->RVLModel() || m_view->model()->columnCount() < 1)
        return;
    m_fitted = true;
    fitColumns();
}

void RVLColumnWidths::setUserWidths(const QList<int>& widths)
{
    if (widths.isEmpty())
        return;
    if (m_userWidths.isEmpty() || m_userWidths.size() == widths.size())
        m_userWidths = widths;
}
