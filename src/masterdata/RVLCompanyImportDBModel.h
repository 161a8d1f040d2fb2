#ifndef RVLCOMPANYIMPORTDBMODEL_H
#define RVLCOMPANYIMPORTDBMODEL_H

// The companies that another project or a site-journal file offers, as the
// selection window of RVLCompanyImportDBDialog lists them: column 0 is the
// row's check box (every row starts checked), columns 1 to 11 the eleven
// texts, read-only. The model keeps the records and one flag per row and
// makes no item or widget per row, so a source of a hundred thousand
// companies costs little more than its texts.
//
// A text is shown up to its first line end and at most DisplayLength
// characters (the widest company field), with an ellipsis where it was
// shortened: a text of megabytes is never measured or drawn whole. The
// records keep every text whole for the import.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class RVLCompanyImportDBModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int DisplayLength = 128;

    explicit RVLCompanyImportDBModel(QObject* parent = nullptr);

    // The records (eleven texts each), all checked, and the captions of the
    // twelve columns.
    void setRecords(const QList<QStringList>& records, const QStringList& captions);
    bool isChecked(int row) const;
    void setAllChecked(bool checked);
    // The text as a cell shows it.
    static QString shortened(const QString& text);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<QStringList> m_records;
    QVector<bool> m_checked;
    QStringList m_captions;
};

#endif // RVLCOMPANYIMPORTDBMODEL_H
