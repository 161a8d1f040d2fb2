#ifndef RVLTEXTINPUTDIALOG_H
#define RVLTEXTINPUTDIALOG_H

// Asks for one line of text under a header and a label, optionally limited
// by a regular expression. The caller decides what an empty answer means.

#include <QDialog>

class QRegExp;
class QRegExpValidator;
class Ui_RVLTextInputDialogClass;

class RVLTextInputDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RVLTextInputDialog(QWidget* parent = nullptr);
    ~RVLTextInputDialog() override;

    // Fills the dialog; an empty expression keeps the validator as it was
    // (none on a new dialog), any other replaces it. The int is not used.
    void init(const QString& title, const QIcon& icon, const QString& header, const QString& label,
              const QString& text, int, const QSize& minimumSize, const QRegExp& expression);
    QString text() const;

private slots:
    void on_pbOK_clicked();
    void on_pbCancel_clicked();

private:
    Ui_RVLTextInputDialogClass* ui;
    QRegExpValidator* validator = nullptr;
};

#endif // RVLTEXTINPUTDIALOG_H
