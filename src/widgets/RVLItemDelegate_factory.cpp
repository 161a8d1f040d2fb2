/*
 * Builds a new delegate for a view of this model, giving columns their editor kinds first by data
 * type, then by table and column name; a column given neither keeps the standard editor.
 */
#include "project/RVLSqlTableModel.h"

#include "widgets/RVLItemDelegate.h"

// The model's factory of the delegate for its views is kept with the
// delegate, so that the store never includes an editing widget.

RVLItemDelegate* RVLSqlTableModel::createItemDelegate(QAbstractItemView* view, bool)
{
    // The model is the parent, so the delegate is deleted with it at the latest.
    auto* delegate = new RVLItemDelegate(this);
    delegate->view = view;

    for (auto it = m_types.cbegin(); it != m_types.cend(); ++it) {
        if (it.value() == QVariant::Bool)
            delegate->setEditorType(it.key(), RVLItemDelegate::EDITOR_CHECKBOX);
        else if (it.value() == QVariant::Date)
            delegate->setEditorType(it.key(), RVLItemDelegate::EDITOR_DATE);
    }

    // Must follow the loop, as a later kind replaces an earlier one: a photo_info "date" of type
    // Date gets EDITOR_DATE above, then EDITOR_PHOTO_DATE here.
    const QString table = tableName();
    if (table == "plan_info") {
        delegate->setEditorType(this, "plan_name", RVLItemDelegate::EDITOR_COMPLETER_LINE);
        delegate->setEditorType(this, "plan_index", RVLItemDelegate::EDITOR_COMPLETER_LINE);
        delegate->setEditorType(this, "date", RVLItemDelegate::EDITOR_DATE);
    } else if (table == "defect") {
        // A count of 0 is painted blank, and the cell opens no editor.
        delegate->setEditorType(this, "image_cnt", RVLItemDelegate::EDITOR_PHOTO_COUNT);
    } else if (table == "photo_info") {
        delegate->setEditorType(this, "caption", RVLItemDelegate::EDITOR_PHOTO_CAPTION);
        delegate->setEditorType(this, "comment", RVLItemDelegate::EDITOR_COMPLETER_LINE);
        delegate->setEditorType(this, "date", RVLItemDelegate::EDITOR_PHOTO_DATE);
    } else if (table == "status") {
        delegate->setEditorType(this, "status", RVLItemDelegate::EDITOR_LINE);
        delegate->setEditorType(this, "type", RVLItemDelegate::EDITOR_CHECKBOX);
    } else if (table == "company") {
        static const char* const columns[] = {"type", "firstname", "lastname", "company", "street", "plz",
                                              "city", "telephone", "telefax", "mobile", "email"};
        // With this kind a changed cell sets the project's modifiedCompanies instead of
        // modifiedProject.
        for (const char* column : columns)
            delegate->setEditorType(this, column, RVLItemDelegate::EDITOR_COMPANY_LINE);
    }
    return delegate;
}
