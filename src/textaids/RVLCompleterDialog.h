#ifndef RVLCOMPLETERDIALOG_H
#define RVLCOMPLETERDIALOG_H

// Edits every completer list that the settings hold for the current
// interface language: which fields offer completions, and the entries of
// each field. Changes reach the settings only with OK, and only for the
// fields that were changed; the reset to the delivered lists is written at
// once and is not undone by Cancel.
//
// The dialog keeps its own copies of the lists. Live completers keep theirs;
// whoever opens the dialog while completers are alive has them write their
// pending changes first and reload after an accepted dialog.

#include <QDialog>

class QSortFilterProxyModel;
class RVLCompleterModel;
class Ui_RVLCompleterDialogClass;

class RVLCompleterDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RVLCompleterDialog(QWidget* parent = nullptr);
    ~RVLCompleterDialog() override;

    void initCompleters();
    void showTooltips();
    // Replaces all completer lists of the current language by the delivered
    // ones; with true only when the language has no lists yet.
    static void resetToDefaults(bool onlyIfMissing);
    // Writes one field's entries; an empty column names the field "Simple".
    static void save2Settings(const QString& table, const QString& column, const QStringList& values);
    // Asks before unsaved changes are discarded; true when the dialog may close.
    bool allowClose();

public slots:
    // Escape and Cancel both come here, so neither discards changes unasked.
    void reject() override;

protected slots:
    void on_pbOk_clicked();
    void on_pbCancel_clicked();
    void slotActivateFields4Table(const QModelIndex& idx);
    void slotUpdateButtons();
    void slotAddItem();
    void slotDeleteItem();
    void slotDeleteAllItems();
    void slotResetToDefaults();
    void slotToggleAll();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Ui_RVLCompleterDialogClass* ui;
    RVLCompleterModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    // The hover help of the field table and of the entry list shows once
    // per hover.
    bool m_fieldsHelpShown = false;
    bool m_valuesHelpShown = false;
};

#endif // RVLCOMPLETERDIALOG_H
