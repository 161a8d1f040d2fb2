#ifndef RVLFILTERDIALOG_H
#define RVLFILTERDIALOG_H

// The dialog that chooses, orders and hands over the defects of a printed
// defect list.
//
// Six filters (companies, statuses, types, rooms, room-book numbers,
// priorities) choose from lists of the values the project's defects use.
// The lists are separate models, filled once at construction; the one list
// view shows whichever of them the user last touched, or an empty list
// while another control has the focus. A list keeps its checks whether it
// is shown or not, and whether its filter is checked or not: the query and
// the saved state decide what a check means.
//
// The whole state lives in the project's table filter_state. It is written
// on every output that goes ahead and by "Speichern und beenden", always as
// a whole inside one exclusive transaction of the dialog's own, so a failed
// save leaves the previous state in force. The dialog is modal and runs
// while no project transaction is open, so its raw BEGIN cannot nest.
//
// No text of the user reaches the text of a statement: list texts and dates
// are bound, ids are numbers and the rest are literals.

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QAbstractButton;
class QDate;
class QSqlError;
class QStandardItemModel;
class RVLDateEdit;
class RVLProject;
class Ui_RVLFilterDialogClass;

// One chosen defect: id, number, company text, deadline kind (0 correction
// date, 1 first, 2 second extension), governing deadline, photo count.
typedef QVector<QString> DefectRow;

class RVLFilterDialog : public QDialog
{
    Q_OBJECT

public:
    enum OutputType { Printer = 0, PrintPreview = 1, PDF = 2 };

    // Where the chosen rows go. The default runs the report engine; tests
    // put a recorder here.
    typedef std::function<void(RVLProject* project, QObject* parent, OutputType output,
                               const QList<DefectRow>& rows, int printMode, bool photosInList,
                               bool photosAsAnnex, bool plansAsAnnex)>
        PrintHandOver;
    static PrintHandOver& printHandOver();

    RVLFilterDialog(RVLProject* project, int printMode, QWidget* parent = nullptr);
    ~RVLFilterDialog() override;

    // Sets every check box and radio button from the saved state.
    void restoreFilters();
    // Writes the whole state into filter_state.
    void saveFilterStates();

    // The checked entries of each selection list, shown or not.
    QList<int> getSelectedCompanies() const;
    QList<int> getSelectedStatus() const;
    QStringList getSelectedTypes() const;
    QStringList getSelectedRoomNames() const;
    QStringList getSelectedRoomBookNos() const;
    QStringList getSelectedPriorities() const;

    // Checks the inputs, runs the query, orders, saves and hands over.
    void filterDefectRecords(OutputType output);

    static QString selectFromIdList(const QString& table, const QString& column, const QList<int>& ids);
    // The IN clause with one placeholder per text (":<column>_<n>"); the
    // placeholders and their texts are added to *bindings in list order.
    static QString selectFromStringList(const QString& table, const QString& column, const QStringList& texts,
                                        QList<QPair<QString, QString>>* bindings);

    static bool compareByCompanyAsc(const DefectRow& a, const DefectRow& b);
    static bool compareByCompanyDesc(const DefectRow& a, const DefectRow& b);
    static bool compareByDeadlineAsc(const DefectRow& a, const DefectRow& b);
    static bool compareByDeadlineDesc(const DefectRow& a, const DefectRow& b);

    // Stored keys of table filter_state; part of the file format.
    static const char* const Checked;
    static const char* const CreationDateFilterKey;
    static const char* const CreationDateFromKey;
    static const char* const CreationDateToKey;
    static const char* const DeadlineFilterKey;
    static const char* const DeadlineDateKey;
    static const char* const CompanyFilterKey;
    static const char* const DefectsWithoutCompanyFilterKey;
    static const char* const CompanyListKey;
    static const char* const TypeFilterKey;
    static const char* const TypeListKey;
    static const char* const RoomnameFilterKey;
    static const char* const RoomnameListKey;
    static const char* const RoombookNoFilterKey;
    static const char* const RoombookNoListKey;
    static const char* const PriorityFilterKey;
    static const char* const PriorityListKey;
    static const char* const StatusFilterKey;
    static const char* const StatusListKey;
    static const char* const ReductionKey;
    static const char* const WithReductionKey;
    static const char* const WithoutReductionKey;
    static const char* const SortByCreationDateKey;
    static const char* const SortByDeadlineKey;
    static const char* const SortByCompanyKey;
    static const char* const SortAscKey;
    static const char* const SortDescKey;
    static const char* const PrintPhotosInListKey;
    static const char* const PrintPhotosAsAnnexKey;
    static const char* const PrintPlansAsAnnexKey;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void slotCreationDateStateChanged(int state);
    void slotDeadlineStateChanged(int state);
    void slotCompanyStateChanged(int state);
    void slotDefectsWithoutCompanyStateChanged(int state);
    void slotTypeStateChanged(int state);
    void slotRoomnameStateChanged(int state);
    void slotRoombookNoStateChanged(int state);
    void slotPriorityStateChanged(int state);
    void slotStatusStateChanged(int state);
    void slotReductionStateChanged(int state);
    void slotSelectionListCheckAllClicked();
    void slotSelectionListUncheckAllClicked();
    void slotSelectionListReverseSeletionClicked();
    void slotResetFiltersClicked();
    void slotSaveClicked();
    void slotPDFClicked();
    void slotPrintClicked();
    void slotPrintPreviewClicked();
    void slotPrintPhotosInListChanged(int state);
    void slotPrintPhotosAsAnnexChanged(int state);
    void slotPrintPlansAsAnnexChanged(int state);
    void slotCreationDateFromEditingFinished();
    void slotCreationDateToEditingFinished();

private:
    void showTooltips();
    void showFilterUncheckMsg();
    void enableListView(int state);
    void showList(QStandardItemModel* model);
    void listFilterStateChanged(QWidget* checkBox, QStandardItemModel* model);
    void connectListFilters(bool on);
    void creationDateEditingFinished(QWidget* edit);
    // True when a date field of an output or save holds a text that is no
    // date: its warning comes, the focus goes back into it, and the button
    // does nothing else.
    bool refuseNoDate();
    void showMessage(int icon, const QString& title, const QString& text);

    // Selection lists.
    void populateCompanyModel();
    void populateStatusModel();
    void populateTypeModel();
    void populateRoomNameModel();
    void populateRoomBookNoModel();
    void populatePriorityModel();
    void populateTextModel(QStandardItemModel* model, const char* column, const char* function);
    void setAllChecks(int how);

    // Filter state.
    struct Option {
        QAbstractButton* button;
        const char* key;
        int group;
    };
    QList<Option> options() const;
    bool saveSelectedFilters();
    bool saveSelectedFilter(const QString& key);
    bool saveFilterListSelection(const QString& key, const QStringList& texts);
    bool saveFilterIdSelection(const QString& key, const QList<int>& ids);
    bool saveDate(const QString& key, const QDate& date);
    // The date the field stands for in the stored state; a field switched
    // off that holds a text which is no date stands for the date stored.
    QDate dateToStore(RVLDateEdit* edit, const QString& key) const;
    // The date of the key's row, invalid without one.
    QDate storedDate(const QString& key) const;
    bool execTransactionStatement(const char* statement, int line);
    void reportSqlError(const QSqlError& error, const char* function, int line);
    void restoreFilterStates();
    bool restoreFilter(const QString& key);
    QStringList readFilterListSelection(const QString& key);
    void restoreFilterListSelection(const QString& key);
    void restoreFilterIdSelection(const QString& key, QStandardItemModel* model);

    Ui_RVLFilterDialogClass* ui;
    RVLProject* project;
    QStandardItemModel* currentListModel = nullptr;
    QStandardItemModel* emptyModel = nullptr;
    QStandardItemModel* companyModel = nullptr;
    QStandardItemModel* statusModel = nullptr;
    QStandardItemModel* typeModel = nullptr;
    QStandardItemModel* roomNameModel = nullptr;
    QStandardItemModel* roomBookNoModel = nullptr;
    QStandardItemModel* priorityModel = nullptr;
    bool listToolTipShown = false;
    int printMode;
    bool dateRangeWarningArmed = true;
    // Counts the outputs refused for creation dates out of order: the
    // refusal says what the hint would.
    int dateOrderRefusals = 0;
};

#endif // RVLFILTERDIALOG_H
