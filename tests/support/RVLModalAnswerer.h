#ifndef RVLMODALANSWERER_H
#define RVLMODALANSWERER_H

// Answers modal dialogs and message boxes in tests.
//
// A timer looks at QApplication::activeModalWidget(). Each new modal widget
// is logged (message boxes with icon, title and text) and answered with the
// next queued answer. A modal widget that appears while no answer is queued
// fails the running test and is closed, so an unexpected box never blocks.
// Progress windows, modal while work runs, are left alone.

#include <QColor>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTimer>

#include <functional>

struct RVLShownBox {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QString className;
    // The class of the window the box stands over; empty for none.
    QString overWindow;
};

class QFileDialog;

class RVLModalAnswerer : public QObject
{
    Q_OBJECT

public:
    static RVLModalAnswerer* instance();

    // Press a standard button of the next message box.
    void answer(QMessageBox::StandardButton button);
    // Press the button whose text (without '&') equals the given text.
    void answer(const QString& buttonText);
    // Do something with the next modal widget; the action must close it.
    void answer(const std::function<void(QWidget*)>& action);
    // The next modal widget must be a colour dialog: it picks color, or is
    // cancelled when color is invalid.
    void answerColorDialog(const QColor& color);
    // The next modal widget must be a file dialog: look, when given, sees it
    // as it came up; then name is typed into its name field and accepted, or
    // the dialog is cancelled when name is null.
    void answerFileDialog(const QString& name, const std::function<void(QFileDialog*)>& look = nullptr);
    // The same for several files: their names are typed quoted one after
    // the other (one name as it is); an empty list cancels the dialog.
    void chooseFiles(const QStringList& paths);

    int pendingAnswers() const { return m_answers.size(); }
    void clearAnswers() { m_answers.clear(); }

    QList<RVLShownBox> shown() const { return m_shown; }
    QStringList shownTexts() const;
    // Empty when of the boxes shown so far one is critical, over a window
    // of that class, with text in its text; else the critical ones shown.
    QString toldOnce(const QString& window, const QString& text) const;
    void clearShown() { m_shown.clear(); }

    int unexpectedCount() const { return m_unexpected; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RVLModalAnswerer();
    void poll();

    QTimer m_timer;
    QQueue<std::function<void(QWidget*)>> m_answers;
    QList<QPointer<QWidget>> m_handled;
    QList<RVLShownBox> m_shown;
    int m_unexpected = 0;
};

#endif // RVLMODALANSWERER_H
