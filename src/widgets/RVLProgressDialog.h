#ifndef RVLPROGRESSDIALOG_H
#define RVLPROGRESSDIALOG_H

// A frameless tool window with a description, a progress bar and a line of
// process text. It sets no modality: its user shows it while working and
// keeps it up to date.

#include <QDialog>

class Ui_RVLProgressDialog;

class RVLProgressDialog : public QDialog
{
    Q_OBJECT

public:
    RVLProgressDialog(QWidget* parent, const QString& description, const QString& processText, int minimum,
                      int maximum, int value);
    ~RVLProgressDialog() override;

    void setDescription(const QString& description);
    void setProgressText(const QString& text);
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    void setValue(int value);
    void setProcessTextBold();
    void setProcessTextNormal();

private:
    void setProcessTextStyle(const QString& style);

    Ui_RVLProgressDialog* ui;
};

#endif // RVLPROGRESSDIALOG_H
