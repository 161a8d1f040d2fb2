#include "widgets/RVLItemDelegate.h"

#include "project/RVLSqlTableModel.h"

RVLItemDelegate::RVLItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void RVLItemDelegate::setEditorType(int column, EDITOR kind)
{
    m_editorTypes.insert(column, kind);
}

void RVLItemDelegate::setEditorType(RVLSqlTableModel* model, const QString& column, EDITOR kind)
{
    setEditorType(model->fieldIndex(column), kind);
}
