/*
 * Listens to every focus change in the application. When the keys land inside the viewport, the
 * editor there becomes the focus proxy of the kept widgets, and its destruction calls release(),
 * which takes it out again.
 */
#include "widgets/RVLOpenCellKeeper.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

RVLOpenCellKeeper::RVLOpenCellKeeper(QAbstractItemView* view)
    : QObject(view)
    , m_viewport(view->viewport())
    , m_pressables{view->horizontalScrollBar(), view->verticalScrollBar()}
{
    if (auto* table = qobject_cast<QTableView*>(view))
        m_pressables << table->horizontalHeader();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
}

void RVLOpenCellKeeper::focusChanged(QWidget* now)
{
    if (!m_viewport || !now || !m_viewport->isAncestorOf(now))
        return;
    // The view's viewport holds no widgets but its cells' editors.
    QWidget* editor = now;
    // The keys may sit in a child of the editor; the check above ensures that this climb ends at
    // the viewport.
    while (editor->parentWidget() != m_viewport)
        editor = editor->parentWidget();
    for (const QPointer<QWidget>& pressable : qAsConst(m_pressables)) {
        if (pressable)
            pressable->setFocusProxy(editor);
    }
    // Closed, an editor is hidden and deleted later; a re-read drops it.
    connect(editor, &QObject::destroyed, this, &RVLOpenCellKeeper::release, Qt::UniqueConnection);
}

void RVLOpenCellKeeper::release(QObject* editor)
{
    for (const QPointer<QWidget>& pressable : qAsConst(m_pressables)) {
        // Another cell may have opened before the old editor is destroyed; its proxy must stay.
        if (pressable && pressable->focusProxy() == editor)
            pressable->setFocusProxy(nullptr);
    }
}
