#ifndef RVLCOMPANYIMPORTDBMODEL_H
#define RVLCOMPANYIMPORTDBMODEL_H

// The companies that another project or a site-journal file offers, as the
// selection window of RVLCompanyImportDBDialog lists them: column 0 is the
// row's check box (every row starts checked), columns 1 to 11 the eleven
// texts, read-only. The model keeps the records and one flag per row and
// makes no item or widget per row, so a source of a hundred thousand
// companies costs little more than its texts. A record holds its eleven
// texts end to end in one string: one piece of memory per company instead
// of twelve.
//
// A text is shown shortened (RVLShared::shortened): up to its first line
// end and at most 128 characters, so that a text of megabytes is never
// copied, measured or drawn whole.
// The records keep every text whole for the import.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class RVLCompanyImportDBModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int Fields = 11;
    // The most characters the texts of one company may have together, in
    // millions as the refusal names them: far beyond any address, and one
    // company's texts stay one string.
    static constexpr int MaxRecordMillions = 16;
    static constexpr int MaxRecordLength = MaxRecordMillions * 1000000;

    // One company: its texts type, firstname, lastname, company, street,
    // plz, city, telephone, telefax, mobile and email end to end, where
    // each ends, and which were NULL.
    class Record
    {
    public:
        // Appends the next text; a null text stands for NULL.
        void append(const QString& text);
        int size() const { return m_count; }
        // The text of a field, whole; null for NULL.
        QString text(int field) const;
        QStringRef textRef(int field) const;
        bool isNull(int field) const { return m_nulls & (1u << field); }
        QStringList texts() const;
        // Room for the given number of characters in all.
        void reserve(int characters) { m_texts.reserve(characters); }

    private:
        QString m_texts;
        int m_ends[Fields] = {};
        quint16 m_nulls = 0;
        int m_count = 0;
    };

    explicit RVLCompanyImportDBModel(QObject* parent = nullptr);

    // The records, all checked, and the captions of the twelve columns.
    void setRecords(QVector<Record> records, const QStringList& captions);
    const QVector<Record>& records() const { return m_records; }
    bool isChecked(int row) const;
    void setAllChecked(bool checked);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<Record> m_records;
    QVector<bool> m_checked;
    QStringList m_captions;
};

#endif // RVLCOMPANYIMPORTDBMODEL_H
