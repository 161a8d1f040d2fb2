#ifndef RVLCOMPANYIMPORTPREVIEWMODEL_H
#define RVLCOMPANYIMPORTPREVIEWMODEL_H

// The records of an address file as the preview of RVLCompanyImportDialog
// shows them: one row per record, one column per field, read-only, with the
// numbered headers of a table, so that the row numbers are the line numbers
// the dialog's first line refers to. A record shorter than the widest leaves
// its last cells empty.
//
// The model makes nothing per cell: the view asks only for the cells it
// shows, and a record keeps its field texts end to end in one string, one
// piece of memory per record instead of one per field, so that a file of a
// thousand columns costs little more than its texts.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVector>

class RVLCompanyImportPreviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // One record of the file: its field texts end to end, and where each
    // ends.
    class Record
    {
    public:
        // Appends characters to the field being read.
        void append(const QChar* characters, int count)
        {
            if (count > 0)
                m_texts.append(characters, count);
        }
        void endField() { m_ends.append(m_texts.size()); }
        // Characters of the field being read so far.
        int fieldLength() const { return m_texts.size() - (m_ends.isEmpty() ? 0 : m_ends.constLast()); }
        int size() const { return m_ends.size(); }
        // A field's text; an empty field gives an empty, not a null text.
        QString field(int index) const;
        QStringList fields() const;
        // Empty again, keeping the memory for the next record.
        void clear()
        {
            m_texts.resize(0);
            m_ends.resize(0);
        }

    private:
        QString m_texts;
        QVector<int> m_ends;
    };

    explicit RVLCompanyImportPreviewModel(QObject* parent = nullptr);

    // Shows the records in the given number of columns (at least the field
    // count of the longest); no records and 0 columns empty it.
    void setRecords(const QVector<Record>& records, int columns);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QVector<Record> m_records;
    int m_columns = 0;
};

#endif // RVLCOMPANYIMPORTPREVIEWMODEL_H
