#ifndef RVLCOMPLETERLINEEDIT_H
#define RVLCOMPLETERLINEEDIT_H

// A one-line field that offers the earlier entries of its field while the
// user types, and opens the whole list from a small arrow button at its right
// edge. The edit owns its completer: it deletes a completer that it replaces.
// Learning goes through the completer, which takes the text when the user
// confirmed it with Return or left the edit within its window, also when
// its editing had finished before at a change of window (RVLFieldFocus).

#include <QLineEdit>
#include <QPointer>

class QToolButton;
class RVLCompleter;

class RVLCompleterLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit RVLCompleterLineEdit(QWidget* parent = nullptr);
    ~RVLCompleterLineEdit() override;

    // Creates the field's completer and keeps it only while the field is
    // enabled in the settings; a disabled field leaves a plain line edit.
    void createCompleter(const QString& tableName, const int& tableId, const QString& columnName,
                         const int& columnId);
    void setOwnCompleter(RVLCompleter* completer);
    RVLCompleter* ownCompleter() const { return m_completer; }
    void enableCompleter(bool on);

    // True while the button's explanation or the completer dialog runs; a
    // table cell editor stays open meanwhile.
    bool completerMessageActive = false;

protected slots:
    void insertCompletion(const QString& completion);
    void on_toolButtonCompleter_clicked(bool checked);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_button = nullptr;
    QPointer<RVLCompleter> m_completer;
};

#endif // RVLCOMPLETERLINEEDIT_H
