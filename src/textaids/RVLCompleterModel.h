#ifndef RVLCOMPLETERMODEL_H
#define RVLCOMPLETERMODEL_H

// The completer fields of the completer dialog, one row each: the field's
// name and whether it offers completions. The infos belong to the dialog.

#include <QAbstractTableModel>
#include <QList>

class RVLCompleterInfo;

class RVLCompleterModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The role that gives a row's table caption, by which the dialog sorts.
    static const int TableRole = Qt::UserRole + 1;

    explicit RVLCompleterModel(const QList<RVLCompleterInfo*>& infos, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void toggleAllCompleters(bool on);
    RVLCompleterInfo* completerInfo(int row) const;
    QList<RVLCompleterInfo*> infos() const { return m_infos; }

private:
    QList<RVLCompleterInfo*> m_infos;
};

#endif // RVLCOMPLETERMODEL_H
