/*
 * Ties a line edit, its arrow button and its completer together. A typed key goes first to the
 * open list, then to the edit, and the resulting text becomes the prefix for the next list; a
 * chosen entry comes back through insertCompletion. The button is visible only while the edit has
 * the focus. Without an active completer the keys behave as in a plain QLineEdit.
 */
#include "textaids/RVLCompleterLineEdit.h"

#include "textaids/RVLCompleter.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

RVLCompleterLineEdit::RVLCompleterLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    m_button = RVLCompleter::createButton(this, "RVLCompleterLineEdit");
    connect(m_button, &QToolButton::clicked, this, &RVLCompleterLineEdit::on_toolButtonCompleter_clicked);
    // Shown once, the button takes its natural size; a focused edit keeps
    // its text clear of that width.
    m_button->show();
    const int buttonWidth = m_button->width();
    m_button->hide();
    setStyleSheet(QString(":focus { padding-right: %1; }").arg(buttonWidth));
}

RVLCompleterLineEdit::~RVLCompleterLineEdit()
{
    // The QPointer is null if the completer has already been deleted elsewhere, so this cannot
    // delete it twice.
    delete m_completer;
}

void RVLCompleterLineEdit::createCompleter(const QString& tableName, const int& tableId, const QString& columnName,
                                           const int& columnId)
{
    auto* completer = new RVLCompleter(tableName, tableId, columnName, columnId, this);
    if (completer->isActive()) {
        completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        setOwnCompleter(completer);
        return;
    }
    // A disabled field loses its earlier completer too, because setOwnCompleter deletes the one it
    // replaces.
    delete completer;
    setOwnCompleter(nullptr);
}

void RVLCompleterLineEdit::setOwnCompleter(RVLCompleter* completer)
{
    // Without this test, setting the same completer again would delete the very object that is
    // stored next.
    if (m_completer == completer)
        return;
    delete m_completer;
    m_completer = completer;
    if (!m_completer)
        return;
    m_completer->setWidget(this);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    connect(m_completer, QOverload<const QString&>::of(&QCompleter::activated), this,
            &RVLCompleterLineEdit::insertCompletion);
}

void RVLCompleterLineEdit::enableCompleter(bool on)
{
    // An edit without the focus keeps its button hidden; focusInEvent decides about it later.
    if (hasFocus())
        m_button->setVisible(on);
}

void RVLCompleterLineEdit::insertCompletion(const QString& completion)
{
    if (!m_completer)
        return;
    // Replaces the whole content of the field, not just the typed beginning.
    setText(m_completer->getMultiLineEntry(completion));
}

void RVLCompleterLineEdit::on_toolButtonCompleter_clicked(bool)
{
    if (!m_completer)
        return;
    if (m_completer->size() == 0) {
        completerMessageActive = true;
        RVLCompleter::explainEmptyList("RVLCompleterLineEdit");
        completerMessageActive = false;
        return;
    }
    // The current text filters the list, so with text in the field the button offers the entries
    // that match it. The empty rectangle lets QCompleter place the popup at the edit itself.
    m_completer->setCompletionPrefix(text());
    m_completer->selectFirstRow();
    m_completer->complete(QRect());
}

bool RVLCompleterLineEdit::event(QEvent* event)
{
    // Tab with the list open takes the highlighted entry, as the completer
    // would after the focus had already moved on; taking it first means the
    // field hands over what it shows when it loses the focus.
    if (event->type() == QEvent::KeyPress && m_completer && m_completer->popup()->isVisible()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // The highlighted entry is read before the list is hidden. The Tab itself still goes
            // on to QLineEdit::event below, so the focus moves as usual.
            const QModelIndex current = m_completer->popup()->currentIndex();
            m_completer->popup()->hide();
            if (current.isValid())
                insertCompletion(current.data().toString());
        }
    }
    return QLineEdit::event(event);
}

void RVLCompleterLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (!m_completer || !m_completer->isActive()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A key that the completer claims for its open list must not reach the text; ignoring the
    // event leaves it to the popup.
    if (m_completer->popupTakesKey(event, true)) {
        event->ignore();
        return;
    }
    const bool shortcut = RVLCompleter::isShortcut(event);
    if (!shortcut)
        QLineEdit::keyPressEvent(event);
    // Pressing Shift or Ctrl alone yields no text and must not open or refresh the list.
    if ((event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) && event->text().isEmpty())
        return;

    // Read after the base class has handled the key: typing "c" after "Ab" gives "Abc" here, which
    // differs from the old prefix "Ab" and is passed on as changed.
    const QString prefix = text();
    if (RVLCompleter::keyClosesPopup(event, prefix, shortcut)) {
        m_completer->popup()->hide();
        return;
    }
    m_completer->showCompletions(prefix, prefix != m_completer->completionPrefix(), [] { return QRect(); });
}

void RVLCompleterLineEdit::focusInEvent(QFocusEvent* event)
{
    if (m_completer && m_completer->isActive())
        m_button->show();
    QLineEdit::focusInEvent(event);
}

void RVLCompleterLineEdit::focusOutEvent(QFocusEvent* event)
{
    m_button->hide();
    QLineEdit::focusOutEvent(event);
}

void RVLCompleterLineEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int frame = m_button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // With a width of 200, a height of 24 and a frame of 2, the button starts at x 184 and y 3 and
    // is 19 high, which leaves the frame free on the right and at the bottom.
    m_button->setGeometry(width() - 14 - frame, frame + 1, 14, height() - 1 - 2 * frame);
}
