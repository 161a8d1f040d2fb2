#ifndef RVLCOMPANYDIALOG_H
#define RVLCOMPANYDIALOG_H

// Asks for a new trade or company while a defect is edited: company name,
// trade and a contact's first and last name. The texts are handed back as
// typed; the caller creates the company row from them. OK with any text
// reminds users of the German interface of the rules on personal data (the
// project's one notice), and OK with every field empty counts as Cancel.

#include <QDialog>
#include <QString>

class Ui_RVLCompanyDialogClass;

class RVLCompanyDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RVLCompanyDialog(QWidget* parent = nullptr);
    ~RVLCompanyDialog() override;

    QString company() const { return enteredCompany; }
    QString name() const { return enteredName; }
    QString firstName() const { return enteredFirstName; }
    QString type() const { return enteredType; }

    void showDataProtectionMessage();

protected:
    bool event(QEvent* e) override;

private slots:
    void on_pbOk_clicked();
    void on_pbCancel_clicked();

private:
    Ui_RVLCompanyDialogClass* ui;
    QString enteredCompany;
    QString enteredName;
    QString enteredFirstName;
    QString enteredType;
    // The help text comes once per opening.
    bool toolTipShown = false;
};

#endif // RVLCOMPANYDIALOG_H
