#ifndef RVLCOMPANYIMPORTWRITER_H
#define RVLCOMPANYIMPORTWRITER_H

// Writes the companies of one import into the open project's company list
// as one unit. The import names a source that gives their texts (read
// straight from its own records, so that a large file is not copied into a
// list of companies); commit() then writes them all with the project's bulk
// insert (ids from the generator, positions after the last company) and has
// the shared company model read the list again, announced by its submit
// signals so that views keep their selection: a model with rows pending
// submits them with the import, any other reads its list again, as after
// opening the project (a view with a company chosen reads it to its end
// to find that company again). All of it runs in one project
// transaction: thousands of companies cost about what the bare inserts
// cost, and appending them one by one to the model, or reading every one
// of them back, would cost several times as much.
//
// Any failure rolls the transaction back and reverts the company model, so
// that nothing of the import stays, neither in the file nor pending in the
// shared model, where a later, unrelated submit would write it. Memory
// running out while the companies are made or written (std::bad_alloc, also
// from the source) is such a failure, not the end of the program.

#include <QCoreApplication>
#include <QSqlError>
#include <QString>

#include <functional>

class QWidget;
class RVLProject;

class RVLCompanyImportWriter
{
    Q_DECLARE_TR_FUNCTIONS(RVLCompanyImportWriter)

public:
    explicit RVLCompanyImportWriter(RVLProject* project);

    // The companies to write: count of them, whose texts come from
    // text(company, field), field 0 to 10 being type, firstname, lastname,
    // company, street, plz, city, telephone, telefax, mobile and email; a
    // null text is written empty. text is read while commit() writes, so
    // what it reads must live until then.
    void setSource(int count, std::function<QString(int, int)> text)
    {
        m_count = count;
        m_source = std::move(text);
    }
    int count() const { return m_count; }
    // Writes every company of the source; false after any failure, with
    // everything taken back.
    bool commit();

    // Tells the user that the import failed and wrote nothing: the
    // database's error through the SQL error report, then a plain box; or,
    // when memory ran out, reportOutOfMemory().
    void reportFailure(QWidget* parent, const QString& title, const QString& className, const QString& function,
                       int line) const;
    // Tells the user that memory did not suffice for the import and that
    // nothing was imported.
    static void reportOutOfMemory(QWidget* parent, const QString& title);

private:
    RVLProject* m_project;
    std::function<QString(int, int)> m_source;
    int m_count = 0;
    QSqlError m_error;
    bool m_outOfMemory = false;
};

#endif // RVLCOMPANYIMPORTWRITER_H
