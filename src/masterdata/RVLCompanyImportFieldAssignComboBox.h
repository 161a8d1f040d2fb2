#ifndef RVLCOMPANYIMPORTFIELDASSIGNCOMBOBOX_H
#define RVLCOMPANYIMPORTFIELDASSIGNCOMBOBOX_H

// The choice of a company field for one column of an address file, a cell
// widget of the assignment table. Each company field belongs to one column
// only: when the box loses the focus, a field it holds is taken from every
// other box (the latest choice wins), and the dialog colours the fields in
// use blue in every list. Turning the wheel over the box only colours its
// own text: blue while it shows a field that is in use at the last
// focus-out, black otherwise; the field moves at the next focus-out.
//
// The dynamic property "row" is the table row, that is the file column,
// the box stands in.

#include <QComboBox>

class QTableWidget;
class RVLCompanyImportFieldAssignDialog;

class RVLCompanyImportFieldAssignComboBox : public QComboBox
{
    Q_OBJECT

public:
    // Made without parent: the table takes the box over as a cell widget.
    RVLCompanyImportFieldAssignComboBox(QTableWidget* table, RVLCompanyImportFieldAssignDialog* dialog,
                                        QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    RVLCompanyImportFieldAssignDialog* dialog;
    QTableWidget* table;
};

#endif // RVLCOMPANYIMPORTFIELDASSIGNCOMBOBOX_H
