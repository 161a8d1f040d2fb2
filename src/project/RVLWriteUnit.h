#ifndef RVLWRITEUNIT_H
#define RVLWRITEUNIT_H

// One change of the user that takes several writes (the submits of several
// models, statements of its own) is stored whole or not at all.
//
// A full disk can make SQLite undo the whole transaction, not only the
// statement it refused. A model whose submit went through before that has
// marked its rows as written and holds nothing pending any more, so a
// second try would store the rest of the change without it. The unit
// therefore takes what each of its models holds pending before it writes;
// when a write or the COMMIT is refused it rolls back and puts those rows
// back, so that every model holds the user's change pending again and the
// next try stores all of it or tells again. Rows a step of the unit made
// pending itself (a record appended, a row removed inside it) are part of
// the unit, not of the user's pending change: after a refusal the models
// hold what they held before it. The refusal is told once, with the SQL
// error box over the window the user works in, the busy cursor down.
//
// Putting rows back reads each model again and tells its views of one
// reset: no signal per row, no new id. The unit opens the outermost
// transaction; run inside another one, its rollback dooms that one too.
//
// The models are shared: a window opened from another one may find rows
// pending that the window below holds (a defect editor's removed marker
// under the plan editor a plan list opens). Such a window takes what the
// models hold pending when it opens (pendingOf), writes only what it made
// pending since (submitOwn) and takes back only that (revertOwn); the rows
// of the window below stay pending through both.

#include "project/RVLSqlTableModel.h"

#include <QList>
#include <QString>

#include <functional>

class QSqlError;
class QWidget;
class RVLProject;

class RVLWriteUnit
{
public:
    // Where a refusal is told: the window the user works in, and the class,
    // function and line the SQL error box names; refusal is the text told
    // when the database gave none (empty: the program's general one).
    struct Place {
        QWidget* window;
        const char* className;
        const char* functionName;
        int line;
        QString refusal = QString();
    };

    // What the models of a refused unit hold afterwards: the user's change
    // pending again, or what the file holds (for a change the user starts
    // again from the list, such as a removal).
    enum AfterRefusal { KeepPending, ShowStored };

    // The writes of a unit, in order; false at the first refused write,
    // with its error in *error. A write after a refused one would run
    // outside the transaction that the refusal may have undone, so the
    // writes stop there.
    using Writes = std::function<bool(QSqlError* error)>;

    RVLWriteUnit() = delete;

    // Submits the models, in their order, as one unit. Null models are
    // skipped. True when all of it is stored.
    static bool submit(RVLProject* project, const QList<RVLSqlTableModel*>& models, const Place& place);
    // Runs writes as one unit; models are all models whose rows the writes
    // submit. True when all of it is stored; false when it was refused and
    // told.
    static bool run(RVLProject* project, const QList<RVLSqlTableModel*>& models, const Writes& writes,
                    const Place& place, AfterRefusal after = KeepPending);

    // A step of the writes: submits model; false with its error when the
    // file refuses it.
    static bool submitted(RVLSqlTableModel* model, QSqlError* error);

    // What each of the models holds pending, in their order (nothing for a
    // null model).
    using Pending = QList<QList<RVLSqlTableModel::PendingRow>>;
    static Pending pendingOf(const QList<RVLSqlTableModel*>& models);
    // Whether the models hold pending more than, or other than, earlier.
    static bool holdsOwnRows(const QList<RVLSqlTableModel*>& models, const Pending& earlier);
    // Submits as one unit what the models hold pending beyond earlier;
    // rows still pending as they were in earlier stay pending, stored or
    // refused alike.
    static bool submitOwn(RVLProject* project, const QList<RVLSqlTableModel*>& models, const Pending& earlier,
                          const Place& place);
    // Takes back what the models hold pending beyond earlier: they hold
    // the file's rows with earlier's pending rows again.
    static void revertOwn(const QList<RVLSqlTableModel*>& models, const Pending& earlier);
};

#endif // RVLWRITEUNIT_H
