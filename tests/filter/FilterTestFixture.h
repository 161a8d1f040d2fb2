#ifndef FILTERTESTFIXTURE_H
#define FILTERTESTFIXTURE_H

// What the filter tests share: the main window with a fresh project, the
// defects of known dates, deadlines, companies, types, rooms, priorities
// and reductions, the recorder at the print hand-over, and a look at
// filter_state and the dialog's widgets.

#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "filter/RVLFilterDialog.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLDateEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>

#include <memory>

namespace FilterTest {

struct HandOver {
    int calls = 0;
    RVLFilterDialog::OutputType output = RVLFilterDialog::Printer;
    QList<DefectRow> rows;
    int printMode = 0;
    bool photosInList = false;
    bool photosAsAnnex = false;
    bool plansAsAnnex = false;
    bool cursorBusy = false;

    QStringList ids() const
    {
        QStringList result;
        for (const DefectRow& row : rows)
            result.append(row.at(0));
        return result;
    }
};

// The main window owns the project every filter test works on.
inline void createMainWindow(std::unique_ptr<RVLMainWindow>& window)
{
    window.reset(new RVLMainWindow);
    mainWindow = window.get();
}

inline void destroyMainWindow(std::unique_ptr<RVLMainWindow>& window)
{
    mainWindow = nullptr;
    window.reset();
}

// No box may come late or be left unanswered; the project and settings go.
inline void finishTest()
{
    QTest::qWait(20);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    RVLModalAnswerer::instance()->clearShown();
    mainWindow->project()->closeProject();
    QSettings().clear();
}

inline bool cursorBusy()
{
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// Replaces the engine at the hand-over by a recorder.
inline void recordHandOver(HandOver* record)
{
    RVLFilterDialog::printHandOver() = [record](RVLProject*, QObject*, RVLFilterDialog::OutputType output,
                                                const QList<DefectRow>& rows, int printMode, bool photosInList,
                                                bool photosAsAnnex, bool plansAsAnnex) {
        ++record->calls;
        record->output = output;
        record->rows = rows;
        record->printMode = printMode;
        record->photosInList = photosInList;
        record->photosAsAnnex = photosAsAnnex;
        record->plansAsAnnex = plansAsAnnex;
        record->cursorBusy = cursorBusy();
    };
}

inline bool exec(const QString& sql)
{
    QSqlQuery query(RVLProject::database());
    if (!query.exec(sql)) {
        qWarning() << sql << query.lastError().text();
        return false;
    }
    return true;
}

// key|value|date of every row, in the order written.
inline QStringList filterStateRows()
{
    QSqlQuery query(RVLProject::database());
    QStringList rows;
    if (!query.exec("SELECT key, value, date FROM filter_state ORDER BY id"))
        return {"error"};
    while (query.next()) {
        const auto text = [&query](int column) {
            return query.value(column).isNull() ? QString("NULL") : query.value(column).toString();
        };
        rows.append(text(0) + "|" + text(1) + "|" + text(2));
    }
    return rows;
}

// Companies 3 "bau AG", 7 "Alpha", 9 "Bau AG" and eight defects:
//
//  id  company  type          created     room  book prio     corr   d1     d2     status red  photos
//  101 3        Mauer's Riss  2018-03-05  B     R1   hoch     03-01  03-20  -      1      1    2
//  102 7        x' OR '1'='1  2018-03-05  b     R2   niedrig  03-08  -      -      2      0    NULL
//  103 0        Riss          2018-03-04  B     -    hoch     -      -      -      1      NULL 0
//  104 NULL     Mangel        2018-03-06  -     -    -        03-01  02-20  -      3      1    1
//  105 9        Mangel        2018-03-07  -     R1   mittel   -      -      05-07  5      0    0
//  106 3        Riss          2018-03-05  -     -    -        -      -      -      1      0    0
//  107 12 (gone) Mangel       2018-03-02  -     -    -        03-09  -      -      1      1    0
//  108 9        Mangel        2018-03-03  -     -    -        03-10  -      -      2      0    0
inline bool insertDefects()
{
    const QStringList statements = {
        "INSERT INTO company (id, type, firstname, lastname, company, street, plz, city, telephone, telefax, "
        "mobile, email, pos) VALUES (3, '', '', '', 'bau AG', '', '', '', '', '', '', '', 1), "
        "(7, '', '', '', 'Alpha', '', '', '', '', '', '', '', 2), "
        "(9, '', '', '', 'Bau AG', '', '', '', '', '', '', '', 3)",
        "INSERT INTO defect (id, number, description, company_id, type, creation_date, roomname, "
        "roombook_number, priority, correction_date, deadline_1, deadline_2, status_id, reduction, image_cnt) VALUES "
        "(101, '0001', 'd', 3, 'Mauer''s Riss', '2018-03-05', 'B', 'R1', 'hoch', '2018-03-01', '2018-03-20', NULL, 1, 1, 2), "
        "(102, '0002', 'd', 7, 'x'' OR ''1''=''1', '2018-03-05', 'b', 'R2', 'niedrig', '2018-03-08', NULL, NULL, 2, 0, NULL), "
        "(103, '0003', 'd', 0, 'Riss', '2018-03-04', 'B', NULL, 'hoch', NULL, NULL, NULL, 1, NULL, 0), "
        "(104, '0004', 'd', NULL, 'Mangel', '2018-03-06', NULL, NULL, NULL, '2018-03-01', '2018-02-20', NULL, 3, 1, 1), "
        "(105, '0005', 'd', 9, 'Mangel', '2018-03-07', NULL, 'R1', 'mittel', NULL, NULL, '2018-05-07', 5, 0, 0), "
        "(106, ' 0006 ', 'd', 3, 'Riss', '2018-03-05', NULL, NULL, NULL, NULL, NULL, NULL, 1, 0, 0), "
        "(107, '0007', 'd', 12, 'Mangel', '2018-03-02', NULL, NULL, NULL, '2018-03-09', NULL, NULL, 1, 1, 0), "
        "(108, '0008', 'd', 9, 'Mangel', '2018-03-03', NULL, NULL, NULL, '2018-03-10', NULL, NULL, 2, 0, 0)"};
    for (const QString& statement : statements) {
        if (!exec(statement))
            return false;
    }
    mainWindow->project()->modelCompany()->select();
    return true;
}

// The dialog's widgets by their form names.
struct Form {
    explicit Form(RVLFilterDialog& dialog)
        : dialog(dialog)
    {
    }
    QCheckBox* check(const char* name) const { return dialog.findChild<QCheckBox*>(name); }
    QRadioButton* radio(const char* name) const { return dialog.findChild<QRadioButton*>(name); }
    QPushButton* button(const char* name) const { return dialog.findChild<QPushButton*>(name); }
    RVLDateEdit* date(const char* name) const { return dialog.findChild<RVLDateEdit*>(name); }
    QListView* list() const { return dialog.findChild<QListView*>("lvSelectionList"); }
    QStandardItemModel* shown() const { return qobject_cast<QStandardItemModel*>(list()->model()); }

    QStringList entries() const
    {
        QStringList texts;
        for (int row = 0; row < shown()->rowCount(); ++row)
            texts.append(shown()->item(row)->text());
        return texts;
    }
    QStringList checkedEntries() const
    {
        QStringList texts;
        for (int row = 0; row < shown()->rowCount(); ++row) {
            if (shown()->item(row)->checkState() == Qt::Checked)
                texts.append(shown()->item(row)->text());
        }
        return texts;
    }
    bool listEnabled() const
    {
        return list()->isEnabled() && button("pbSelectionListCheckAll")->isEnabled()
            && button("pbSelectionListUncheckAll")->isEnabled()
            && button("pbSelectionListReverseSeletion")->isEnabled();
    }
    bool listDisabled() const
    {
        return !list()->isEnabled() && !button("pbSelectionListCheckAll")->isEnabled()
            && !button("pbSelectionListUncheckAll")->isEnabled()
            && !button("pbSelectionListReverseSeletion")->isEnabled();
    }
    // Checks a list filter and, in its list, the entries with these texts.
    void choose(const char* filter, const QStringList& texts) const
    {
        check(filter)->setChecked(true);
        for (int row = 0; row < shown()->rowCount(); ++row) {
            if (texts.contains(shown()->item(row)->text()))
                shown()->item(row)->setCheckState(Qt::Checked);
        }
    }

    RVLFilterDialog& dialog;
};

} // namespace FilterTest

#endif // FILTERTESTFIXTURE_H
