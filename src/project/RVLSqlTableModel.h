#ifndef RVLSQLTABLEMODEL_H
#define RVLSQLTABLEMODEL_H

// The table model of every window: one SQL table with declared value types
// per column, display and background kinds, access by column name and by id,
// appends from a column map and a submit announced by beforeSubmit and
// afterSubmit.
//
// Row numbers always count the whole table including pending inserts, so
// every operation that counts, scans or numbers rows fetches all rows first.
// Id lookups run for every displayed company, status and plan cell and for
// every insert; they go through a hash from id to row that is rebuilt
// lazily whenever rows move and extended in place when rows are appended.
// The row count is kept the same way, since the base recounts its pending
// inserts on every call.
//
// changeStamp tells those who keep something built from the rows (the main
// window's plan scene) whether the rows may have changed since: it takes a
// new value, larger than any stamp any model had before, on every write,
// removal, reset, move or submit, and when the model is made. Fetching rows
// that were in the table all along leaves it as it is.

#include <QHash>
#include <QList>
#include <QMap>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QVariant>
#include <QVector>

#include <functional>

class QAbstractItemView;
class RVLItemDelegate;
class RVLProject;

class RVLSqlTableModel : public QSqlTableModel
{
    Q_OBJECT

public:
    enum TABLE_NAMES {
        TABLE_META = 0,
        TABLE_RVL = 1,
        TABLE_DEFECT = 2,
        TABLE_PLAN_INFO = 3,
        TABLE_PHOTO_INFO = 4,
        TABLE_STATUS = 5,
        TABLE_MARKER = 6,
        TABLE_MARKER_TEXT = 7,
        TABLE_ADDRESSLIST = 8,
        TABLE_COMPANY = 9,
        TABLE_ADDRESS = 10,
        TABLE_IMPORTED_REPORT = 11,
        TABLE_JRN_ENTRY = 12,
        TABLE_JRN_ENTRY_PROGRESS = 13,
        TABLE_JRN_ENTRY_PHOTO = 14,
        TABLE_JRN_COMPANY = 15,
        TABLE_DELETED_JRN_DEFECT = 16,
        TABLE_DELETED_JRN_PHOTO_INFO = 17,
        TABLE_DELETED_JRN_COMPANY = 18,
        TABLE_IMPORTED_CLOSED_REPORT_COMPANY = 19
    };

    enum DISPLAYROLE_TYPE {
        DISPLAYROLE_NONE = 0,
        DISPLAYROLE_COMPANY = 1,
        DISPLAYROLE_CHECKBOX = 2,
        DISPLAYROLE_HTML = 3,
        DISPLAYROLE_DATE = 4,
        DISPLAYROLE_STATUS = 5,
        DISPLAYROLE_STATUS_TYPE = 6,
        DISPLAYROLE_COLOR = 7,
        DISPLAYROLE_PLAN = 8,
        DISPLAYROLE_REDUCTION = 9
    };

    enum BACKGROUNDROLE_TYPE {
        BACKGROUNDROLE_NONE = 0,
        BACKGROUNDROLE_COLOR = 1
    };

    RVLSqlTableModel(TABLE_NAMES kind, RVLProject* project, QSqlDatabase db);

    static QString resolveTableName(TABLE_NAMES kind);

    void setType(int column, QVariant::Type type);
    void setType(const QString& column, QVariant::Type type);
    QVariant::Type type(int column) const { return m_types.value(column, QVariant::Invalid); }
    // The value setData stores in a cell of the column for value: converted
    // to the column's declared type, when it has one.
    QVariant storageValue(int column, const QVariant& value) const;
    void setDisplayroleType(int column, DISPLAYROLE_TYPE kind);
    void setDisplayroleType(const QString& column, DISPLAYROLE_TYPE kind);
    void setBackgroundroleType(const QString& column, BACKGROUNDROLE_TYPE kind);
    using QSqlTableModel::setHeaderData;
    bool setHeaderData(const QString& column, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole);

    RVLProject* getProject() const { return m_project; }
    RVLItemDelegate* createItemDelegate(QAbstractItemView* view, bool unused = false);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    using QSqlTableModel::removeRows;
    // Marks the rows for removal and, with submit, writes the model: false
    // when the rows cannot be marked or the file refuses the write (the
    // removal then stays pending, for the caller to revert or retry).
    virtual bool removeRows(int row, int count, const QModelIndex& parent, bool submit);

    using QSqlTableModel::index;
    QModelIndex index(int row, const QString& column) const;
    using QSqlTableModel::data;
    QVariant data(int row, const QString& column, int role = Qt::DisplayRole) const;
    using QSqlTableModel::setData;
    bool setData(int row, const QString& column, const QVariant& value, int role = Qt::EditRole);

    int rowById(int id) const;
    QModelIndex indexById(int id, const QString& column) const;
    QVariant dataById(int id, const QString& column, int role = Qt::DisplayRole) const;
    bool setDataById(int id, const QString& column, const QVariant& value, int role = Qt::EditRole);
    int last_id() const;
    int maxPos() const;
    int record_position(const QSqlRecord& record, bool fetch) const;
    int record_position(int id) const;

    using QSqlTableModel::insertRow;
    bool insertRow(int row, const QHash<QString, QVariant>& values);
    int appendRow(const QHash<QString, QVariant>& values);
    void fetch_all() const;
    // The stored values of the named columns in every row of the selected
    // model, in its order and by its row numbers, without reading the model
    // itself to its end: a model without pending changes holds its table's
    // rows (it is read again after plain statements change the table), so
    // one forward-only pass over its own statement gives them, and the
    // model keeps reading its rows only as they are asked for. A model with
    // pending changes is read whole, with them. A column the table lacks
    // gives invalid values. False with *error when the read failed.
    bool readColumns(const QStringList& columns,
                     const std::function<void(int row, const QVector<QVariant>& values)>& take,
                     QSqlError* error = nullptr) const;
    using QSqlTableModel::submitAll;
    bool submitAll(bool withSignals);
    // Reads the table again, also after plain statements changed its rows.
    // It is no submit: whatever is pending is dropped, so it is not
    // announced as one (a view would hand its open cell over first, only to
    // lose it). A view keeps the rows the user chose across it as across
    // every reset, looking them up by their ids, which reads the table to
    // its end. The read itself takes only the first rows, but a list's
    // table view that shows the model reads every row at its next paint,
    // to tell an empty table, whether a row is chosen or not.
    bool select() override;

    // A submit marks each row it has written as done, even when a later row
    // fails; once the transaction around it is rolled back, those rows would
    // be neither in the file nor pending any more. So whoever submits
    // several rows in one transaction takes the pending rows first and,
    // after a rollback, puts them back: the table is read again and each
    // row is inserted, changed or marked for removal as it was, with the
    // same id and the values as the model held them for its write, ready
    // for the next submit. Rows are found by their id; one the file no
    // longer has is passed over. The views hear of one reset, not of each
    // row; no new id is handed out.
    struct PendingRow {
        enum Kind { Inserted, Changed, Removed };
        Kind kind;
        QSqlRecord record;
        QList<int> changedColumns;
    };
    QList<PendingRow> pendingRows() const;
    bool restorePendingRows(const QList<PendingRow>& rows);
    // restorePendingRows; rows that cannot be put back (the file cannot be
    // read) leave the model showing what the file holds.
    void putBackPendingRows(const QList<PendingRow>& rows);

    quint64 changeStamp() const { return m_changeStamp; }

    void block_on() { blockSignals(true); }
    void block_off() { blockSignals(false); }

    // The kind this model was built with; part of the completer keys.
    TABLE_NAMES kind;

signals:
    void beforeSubmit();
    void afterSubmit();
    void update_header();
    void setItemFocus(int row, int col);
    void setItemFocus(const QModelIndex& index);
    void reselectRows(int row, int cnt);

private:
    QVariant displayKindText(DISPLAYROLE_TYPE kind, const QVariant& value, const QModelIndex& index) const;
    QVariant thumbnailToolTip(const QModelIndex& index) const;
    QVariant convertForStorage(const QVariant& value, QVariant::Type type) const;
    QVariant convertForDisplay(const QVariant& value, QVariant::Type type) const;

    void touch();
    void invalidateIdCache() const;
    void idColumnChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void buildIdCache() const;
    int idOfRow(int row) const;

    RVLProject* m_project;
    QMap<int, QVariant::Type> m_types;
    QMap<int, DISPLAYROLE_TYPE> m_displayKinds;
    QMap<int, BACKGROUNDROLE_TYPE> m_backgroundKinds;

    // The base counts pending inserts by walking its whole cache, which
    // made every append cost as much as all the appends before it.
    mutable int m_rowCount = -1;
    mutable QHash<int, int> m_rowOfId;
    mutable QVector<int> m_idOfRow;
    mutable int m_maxId = 0;
    mutable bool m_idCacheValid = false;
    quint64 m_changeStamp = 0;
};

#endif // RVLSQLTABLEMODEL_H
