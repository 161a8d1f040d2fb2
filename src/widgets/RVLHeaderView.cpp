/*
 * Tells a left press on a draggable section border, which emits borderPressed, from one on a
 * section. On the horizontal header of a sortable RVLTableView, the latter first calls
 * takeOpenCell() and goes no further when that returns false. A press that reaches QHeaderView
 * sets mousePressed; a release clears it and emits released once QHeaderView has finished its own
 * handling.
 */
#include "widgets/RVLHeaderView.h"

#include "widgets/RVLTableView.h"

#include <QMouseEvent>
#include <QStyle>

#include <utility>

RVLHeaderView::RVLHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    setSortIndicatorShown(true);
    setSectionsClickable(true);
}

int RVLHeaderView::borderSectionAt(int position) const
{
    const int visual = visualIndexAt(position);
    if (visual < 0)
        return -1;
    const int logical = logicalIndex(visual);
    const int start = sectionViewportPosition(logical);
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    // With start 100, size 80 and grip 4, positions 100 to 103 count as the start and 177 to 179
    // as the end.
    bool atStart = position < start + grip;
    bool atEnd = position > start + sectionSize(logical) - grip;
    // Viewport positions grow from left to right, but in a right-to-left header a section ends on
    // its left side.
    if (isRightToLeft() && orientation() == Qt::Horizontal)
        std::swap(atStart, atEnd);
    if (atEnd)
        return logical;
    if (!atStart)
        return -1;
    // The border at a section's start belongs to the visible one before it.
    for (int before = visual - 1; before >= 0; --before) {
        if (!isSectionHidden(logicalIndex(before)))
            return logicalIndex(before);
    }
    return -1;
}

void RVLHeaderView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int position = orientation() == Qt::Horizontal ? event->pos().x() : event->pos().y();
        const int border = borderSectionAt(position);
        // Only a border the user may drag is one; elsewhere, as on the
        // border of a fixed section, the press clicks the section.
        if (border >= 0 && sectionResizeMode(border) == QHeaderView::Interactive) {
            emit borderPressed(border);
        } else if (logicalIndexAt(position) >= 0) {
            auto* table = qobject_cast<RVLTableView*>(parentWidget());
            if (table && table->horizontalHeader() == this && table->isSortingEnabled() && !table->takeOpenCell()) {
                // Returning before the base call keeps QHeaderView from seeing the press, so it
                // cannot lead to a click that sorts.
                event->accept();
                return;
            }
        }
    }
    QHeaderView::mousePressEvent(event);
    mousePressed = true;
}

void RVLHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    QHeaderView::mouseReleaseEvent(event);
    mousePressed = false;
    emit released();
}
