#ifndef RVLSHORTHELPDIALOG_H
#define RVLSHORTHELPDIALOG_H

// A small window that shows a read-only text with a close button centred
// under it; the main window's step-by-step guides use it.

#include <QDialog>
#include <QString>

class QPushButton;
class QTextEdit;

class RVLShortHelpDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RVLShortHelpDialog(QWidget* parent = nullptr);

    // The minimum size of the text area; the window adds the button row.
    void setMinimumSize(int width, int height);
    void setText(const QString& text);

private slots:
    void closeClicked();

private:
    QPushButton* m_closeButton = nullptr;
    QTextEdit* m_textEdit = nullptr;
};

#endif // RVLSHORTHELPDIALOG_H
