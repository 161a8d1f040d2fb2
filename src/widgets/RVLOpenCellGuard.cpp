#include "widgets/RVLOpenCellGuard.h"

#include "widgets/RVLTableView.h"

#include <QAbstractButton>
#include <QMouseEvent>

RVLOpenCellGuard::RVLOpenCellGuard(RVLTableView* table, QWidget* window)
    : QObject(window)
    , m_table(table)
{
    const auto buttons = window->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        // The table's corner button is its only direct child button; its
        // own add, delete and copy buttons stand beside the scroll bar.
        if (button->parentWidget() != table)
            button->installEventFilter(this);
    }
}

bool RVLOpenCellGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease || !m_table)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    const auto* release = static_cast<QMouseEvent*>(event);
    if (button && release->button() == Qt::LeftButton && button->isDown() && button->rect().contains(release->pos())
        && !m_table->takeOpenCell())
        button->setDown(false);
    return false;
}
