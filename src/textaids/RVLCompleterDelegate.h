#ifndef RVLCOMPLETERDELEGATE_H
#define RVLCOMPLETERDELEGATE_H

// Edits one entry of the completer dialog in a multi-line editor, so that
// entries may span lines: Return makes a new line instead of ending the edit.

#include <QItemDelegate>

class RVLCompleterDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit RVLCompleterDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};

#endif // RVLCOMPLETERDELEGATE_H
