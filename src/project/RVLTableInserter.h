#ifndef RVLTABLEINSERTER_H
#define RVLTABLEINSERTER_H

// Writes rows straight into the table of a project model, by one statement
// prepared at the first row, with the values the model would store: each
// value passes the model's conversion for its column, so that a row reads
// back as if it had been appended to the model and submitted. For imports of
// thousands of rows, which take their ids from the generator in one block
// and have the model read its table again afterwards (select), where
// appending every row to the model would cost several times the writes.
//
// Every row names the same columns, its id among them; a column a row does
// not name keeps the table's default, as it does when the model's row
// leaves it unset. The inserter must go before the connection closes.

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class RVLSqlTableModel;

class RVLTableInserter
{
public:
    explicit RVLTableInserter(RVLSqlTableModel* model);

    // False with lastError() when the row was not written; a row whose
    // columns differ from the first row's is refused.
    bool insert(const QHash<QString, QVariant>& values);
    QSqlError lastError() const { return m_error; }

private:
    bool prepare(const QHash<QString, QVariant>& values);

    RVLSqlTableModel* m_model;
    QSqlQuery m_query;
    QStringList m_columns;
    QVector<int> m_fields;
    // The value each placeholder was last bound for, as given.
    QVector<QVariant> m_given;
    QSqlError m_error;
};

#endif // RVLTABLEINSERTER_H
