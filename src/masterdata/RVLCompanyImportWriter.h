#ifndef RVLCOMPANYIMPORTWRITER_H
#define RVLCOMPANYIMPORTWRITER_H

// Writes the companies of one import into the open project's company list
// as one unit. The new rows go into the project's shared company model and
// reach the file through one submit, all inside one project transaction.
// Positions are counted up from the largest one at the start: asking the
// model for it per company would read the whole list for every row.
//
// Any failure (a row that cannot be appended or filled, a failed submit or
// commit) rolls the transaction back and reverts the company model, so that
// nothing of the import stays pending in the shared model, where a later,
// unrelated submit would write it. A writer that goes out of scope without
// commit() takes everything back the same way.

#include <QCoreApplication>
#include <QSqlError>
#include <QString>

class QWidget;
class RVLProject;
class RVLSqlTableModel;

class RVLCompanyImportWriter
{
    Q_DECLARE_TR_FUNCTIONS(RVLCompanyImportWriter)

public:
    explicit RVLCompanyImportWriter(RVLProject* project);
    ~RVLCompanyImportWriter();
    RVLCompanyImportWriter(const RVLCompanyImportWriter&) = delete;
    RVLCompanyImportWriter& operator=(const RVLCompanyImportWriter&) = delete;

    // A new empty company after the last one: its row, or -1, after which
    // everything is taken back.
    int appendCompany();
    // Writes one column of a new company; false (and everything taken back)
    // when the model refuses the value.
    bool setText(int row, const QString& column, const QString& text);
    // Submits and commits; false after any failure, with everything taken back.
    bool commit();
    void rollback();

    // Tells the user that the import failed and wrote nothing: the
    // database's error through the SQL error report, then a plain box.
    void reportFailure(QWidget* parent, const QString& title, const QString& className, const QString& function,
                       int line) const;

private:
    RVLProject* m_project;
    RVLSqlTableModel* m_model;
    int m_nextPos = 1;
    bool m_open = false;
    QSqlError m_error;
};

#endif // RVLCOMPANYIMPORTWRITER_H
