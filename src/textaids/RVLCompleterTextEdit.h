#ifndef RVLCOMPLETERTEXTEDIT_H
#define RVLCOMPLETERTEXTEDIT_H

// A multi-line field that offers the earlier entries of its field while the
// user types, with the same arrow button as the completing line edit. The
// whole text is handed to the completer when the user leaves the edit, so
// that it learns it; a loss of focus to the edit's own popups or to another
// window is no leaving (RVLFieldFocus). The edit deletes its completer in its destructor, which
// makes the completer store a list it changed.
//
// Spelling edits derive from this class and add their own context menu and
// enter handling; the completion behaviour here stays unchanged for them,
// and none of the event handlers below is one they need to replace.

#include <QPointer>
#include <QTextEdit>

class QToolButton;
class RVLCompleter;

class RVLCompleterTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit RVLCompleterTextEdit(QWidget* parent = nullptr);
    ~RVLCompleterTextEdit() override;

    // Attaches a completer; the previous one is detached, not deleted.
    void setCompleter(RVLCompleter* completer);
    RVLCompleter* completer() const;
    // The word under the text cursor; empty at a word's first character and
    // outside a word.
    QString textUnderCursor() const;
    void enableCompleter(bool on);

signals:
    void updateCompleter(const QString& text);

protected slots:
    void checkCursorPosition();
    void insertCompletion(const QString& completion);
    void on_toolButtonCompleter_clicked(bool checked);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where the popup opens: at the text cursor, as wide as its entries.
    QRect popupRect() const;
    int frameWidth4Button() const;

    QToolButton* m_button = nullptr;
    QPointer<RVLCompleter> m_completer;
};

#endif // RVLCOMPLETERTEXTEDIT_H
