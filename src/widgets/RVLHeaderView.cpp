#include "widgets/RVLHeaderView.h"

RVLHeaderView::RVLHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    setSortIndicatorShown(true);
    setSectionsClickable(true);
}

void RVLHeaderView::mousePressEvent(QMouseEvent* event)
{
    QHeaderView::mousePressEvent(event);
    mousePressed = true;
}

void RVLHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    QHeaderView::mouseReleaseEvent(event);
    mousePressed = false;
    emit released();
}
