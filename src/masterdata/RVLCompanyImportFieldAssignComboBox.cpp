/*
 * Handles the wheel and focus events of a choice box in the assignment table. On losing the focus,
 * the box first clears its field from the other rows, then has the dialog count the fields in use
 * again and recolour the lists. The wheel only asks the dialog for the colour.
 */
#include "masterdata/RVLCompanyImportFieldAssignComboBox.h"

#include "masterdata/RVLCompanyImportFieldAssignDialog.h"

#include <QFocusEvent>
#include <QTableWidget>

RVLCompanyImportFieldAssignComboBox::RVLCompanyImportFieldAssignComboBox(QTableWidget* table,
                                                                         RVLCompanyImportFieldAssignDialog* dialog,
                                                                         QWidget* parent)
    : QComboBox(nullptr)
    , dialog(dialog)
    , table(table)
{
    Q_UNUSED(parent)
}

void RVLCompanyImportFieldAssignComboBox::wheelEvent(QWheelEvent* event)
{
    // The base class moves the index first, so the colour below is chosen for the newly shown
    // field.
    QComboBox::wheelEvent(event);
    if (!dialog)
        return;
    setStyleSheet(dialog->checkComboboxItem(currentIndex()) ? "QComboBox{color:blue;}" : "QComboBox{color:black;}");
}

void RVLCompanyImportFieldAssignComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
}

void RVLCompanyImportFieldAssignComboBox::focusOutEvent(QFocusEvent* event)
{
    // Opening the own drop-down list does not leave the box.
    if (table && dialog && event->reason() != Qt::PopupFocusReason) {
        const int row = property("row").toInt();
        const int field = currentIndex();
        if (field <= 0) {
            clearEditText();
        } else {
            for (int other = 0; other < table->rowCount(); ++other) {
                if (other == row)
                    continue;
                auto* box = qobject_cast<QComboBox*>(table->cellWidget(other, 1));
                if (box && box->currentIndex() == field) {
                    // Index 0 puts its own item text into the edit line, so that text has to be
                    // cleared afterwards.
                    box->setCurrentIndex(0);
                    box->clearEditText();
                }
            }
        }
        // This must follow the clearing above and precede the colouring, which reads the marks set
        // here.
        dialog->updateAssignedFields();
        dialog->flagComboboxItems();
        if (field > 0)
            setStyleSheet("QComboBox{color:black;}");
    }
    QComboBox::focusOutEvent(event);
}
