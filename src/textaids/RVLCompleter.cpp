#include "textaids/RVLCompleter.h"

#include "project/RVLGlobals.h"
#include "project/RVLMessage.h"
#include "project/RVLCompleterDefaults.h"
#include "textaids/RVLCompleterDialog.h"
#include "textaids/RVLCompleterLineEdit.h"
#include "textaids/RVLCompleterTextEdit.h"
#include "widgets/RVLFieldFocus.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QStringListModel>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace {

const int DISPLAY_LENGTH = 60;

// The completer's button and its box speak in the context of the edit that
// shows them. lupdate only reads contexts spelt out, so each text stands
// here once per kind of edit; both entries hold the same source text.
struct EditText {
    const char* lineEdit;
    const char* textEdit;
};

const EditText ButtonToolTip = {
    QT_TRANSLATE_NOOP("RVLCompleterLineEdit", "Diese Funktion erlaubt das automatische Einfügen der \nTexte, die "
                                              "bisher in dieses Feld eingetragen wurden."),
    QT_TRANSLATE_NOOP("RVLCompleterTextEdit", "Diese Funktion erlaubt das automatische Einfügen der \nTexte, die "
                                              "bisher in dieses Feld eingetragen wurden.")};
const EditText BoxTitle = {QT_TRANSLATE_NOOP("RVLCompleterLineEdit", "Autotexte"),
                           QT_TRANSLATE_NOOP("RVLCompleterTextEdit", "Autotexte")};
const EditText BoxText = {
    QT_TRANSLATE_NOOP("RVLCompleterLineEdit",
                      "Diese Funktion erlaubt das automatische Einfügen der Texte, die bisher in dieses Feld "
                      "eingetragen wurden.\nFür dieses Feld stehen noch keine gespeicherten Eingaben zur "
                      "Verfügung. Sobald einmal Text eingegeben wurde, wird dieser für künftige Berichte in diesem "
                      "Feld zur Auswahl angeboten.\n\nSie können Ihre Textblöcke auch löschen, ändern, oder manuell "
                      "neue Texte hinzufügen.\n"),
    QT_TRANSLATE_NOOP("RVLCompleterTextEdit",
                      "Diese Funktion erlaubt das automatische Einfügen der Texte, die bisher in dieses Feld "
                      "eingetragen wurden.\nFür dieses Feld stehen noch keine gespeicherten Eingaben zur "
                      "Verfügung. Sobald einmal Text eingegeben wurde, wird dieser für künftige Berichte in diesem "
                      "Feld zur Auswahl angeboten.\n\nSie können Ihre Textblöcke auch löschen, ändern, oder manuell "
                      "neue Texte hinzufügen.\n")};
const EditText DontShowAgain = {QT_TRANSLATE_NOOP("RVLCompleterLineEdit", "Diese Meldung nicht mehr anzeigen"),
                                QT_TRANSLATE_NOOP("RVLCompleterTextEdit", "Diese Meldung nicht mehr anzeigen")};
const EditText EditButton = {QT_TRANSLATE_NOOP("RVLCompleterLineEdit", "Autotexte bearbeiten"),
                             QT_TRANSLATE_NOOP("RVLCompleterTextEdit", "Autotexte bearbeiten")};
const EditText CloseButton = {QT_TRANSLATE_NOOP("RVLCompleterLineEdit", "Schließen"),
                              QT_TRANSLATE_NOOP("RVLCompleterTextEdit", "Schließen")};

QString editText(const char* context, const EditText& text)
{
    return QCoreApplication::translate(context, text.lineEdit);
}

// Applies what one completer changed since it last read or wrote the field
// (base -> mine) to the list stored now: its new entries go first, in its
// order, its removed entries leave, and everything else keeps its place.
QStringList mergeChanges(const QStringList& stored, const QStringList& base, const QStringList& mine)
{
    QHash<QString, int> baseCount;
    for (const QString& entry : base)
        ++baseCount[entry];
    QHash<QString, int> mineCount;
    for (const QString& entry : mine)
        ++mineCount[entry];

    QStringList merged;
    QHash<QString, int> added;
    QHash<QString, int> seen;
    for (const QString& entry : mine) {
        if (seen[entry]++ >= baseCount.value(entry)) {
            merged.append(entry);
            ++added[entry];
        }
    }
    QHash<QString, int> removed;
    for (auto it = baseCount.cbegin(); it != baseCount.cend(); ++it) {
        const int gone = it.value() - mineCount.value(it.key());
        if (gone > 0)
            removed.insert(it.key(), gone);
    }
    for (const QString& entry : stored) {
        int& toRemove = removed[entry];
        if (toRemove > 0) {
            --toRemove;
            continue;
        }
        int& alreadyFirst = added[entry];
        if (alreadyFirst > 0) {
            --alreadyFirst;
            continue;
        }
        merged.append(entry);
    }
    return merged;
}

// True when mine is base with new entries put in front and nothing else
// changed: then, with the stored list still base, the merge gives mine
// itself, and learning an entry in a long list need not hash it all.
bool onlyPrepended(const QStringList& base, const QStringList& mine)
{
    const int added = mine.size() - base.size();
    if (added < 0 || !std::equal(base.cbegin(), base.cend(), mine.cbegin() + added))
        return false;
    for (int i = 0; i < added; ++i) {
        if (base.contains(mine.at(i)))
            return false;
    }
    return true;
}

} // namespace

RVLCompleter::RVLCompleter(const QString& tableName, const int& tableId, const QString& columnName,
                           const int& columnId, QObject* parent)
    : QCompleter(parent)
    , m_tableName(tableName)
    , m_tableId(tableId)
    , m_columnName(columnName)
    , m_columnId(columnId)
{
    init();
    readSettings();
    installDisplayModel();
    setCaseSensitivity(Qt::CaseInsensitive);
    setCompletionMode(QCompleter::PopupCompletion);
    // A line edit's text is learned when the user is done with it: Return,
    // or leaving the field within its window, also long after its editing
    // finished at a change of window.
    if (auto* lineEdit = qobject_cast<RVLCompleterLineEdit*>(parent))
        connect(RVLFieldFocus::of(lineEdit), &RVLFieldFocus::finished, this, &RVLCompleter::updateFromWidget);
    applyActiveToHost();
    popup()->installEventFilter(this);
}

RVLCompleter::~RVLCompleter()
{
    writeSettings(true);
}

QString RVLCompleter::displayForm(const QString& entry)
{
    QString display = entry;
    display.replace('\n', " | ");
    display = display.simplified();
    if (display.size() >= DISPLAY_LENGTH)
        display.truncate(DISPLAY_LENGTH);
    return display;
}

QStringList RVLCompleter::readValues(QSettings& settings)
{
    QStringList values;
    const int count = settings.beginReadArray("Values");
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString entry = settings.value("Centry").toString();
        if (!entry.simplified().isEmpty())
            values.append(entry);
    }
    settings.endArray();
    return values;
}

void RVLCompleter::writeValues(QSettings& settings, const QStringList& values)
{
    settings.remove("Values");
    settings.beginWriteArray("Values", values.size());
    for (int i = 0; i < values.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue("Centry", values.at(i));
    }
    settings.endArray();
}

void RVLCompleter::init()
{
    bool hasValues = false;
    {
        QSettings settings;
        settings.beginGroup(RVLCompleterDefaults::languageGroup());
        settings.beginGroup(m_tableName);
        settings.beginGroup(m_columnName);
        m_active = settings.value("Enabled", true).toBool();
        hasValues = settings.childGroups().contains("Values");
    }
    const int kind = RVLCompleterDefaults::kind4Column(m_tableId, m_columnId);
    if (m_active && !hasValues && kind != RVLCompleterDefaults::KIND_NONE) {
        setEntries(RVLCompleterDefaults::values(kind));
        writeSettings(false);
    }
}

void RVLCompleter::readSettings()
{
    QSettings settings;
    settings.beginGroup(RVLCompleterDefaults::languageGroup());
    settings.beginGroup(m_tableName);
    settings.beginGroup(m_columnName);
    m_active = settings.value("Enabled", true).toBool();
    setEntries(readValues(settings));
    m_storedEntries = m_entries;
}

void RVLCompleter::writeSettings(bool onlyIfModified)
{
    if (onlyIfModified && !m_modified)
        return;
    QStringList merged;
    {
        QSettings settings;
        settings.beginGroup(RVLCompleterDefaults::languageGroup());
        settings.beginGroup(m_tableName);
        settings.setValue("TableID", m_tableId);
        settings.beginGroup(m_columnName);
        settings.setValue("Enabled", m_active);
        settings.setValue("ColumnID", m_columnId);
        const QStringList stored = readValues(settings);
        merged = stored == m_storedEntries && onlyPrepended(m_storedEntries, m_entries)
                     ? m_entries
                     : mergeChanges(stored, m_storedEntries, m_entries);
        writeValues(settings, merged);
    }
    m_storedEntries = merged;
    if (merged != m_entries) {
        // Another completer of the field learned or removed entries meanwhile.
        setEntries(merged);
        if (auto* listModel = qobject_cast<QStringListModel*>(model()))
            listModel->setStringList(m_displayEntries);
    }
}

QString RVLCompleter::getMultiLineEntry(const QString& text) const
{
    const int index = m_displayEntries.indexOf(text);
    if (index >= 0 && index < m_entries.size())
        return m_entries.at(index);
    return text;
}

void RVLCompleter::updateStatus()
{
    readSettings();
    if (auto* listModel = qobject_cast<QStringListModel*>(model()))
        listModel->setStringList(m_displayEntries);
    applyActiveToHost();
}

void RVLCompleter::removeEntry(int index)
{
    if (index < 0 || index >= m_displayEntries.size())
        return;
    m_displayEntries.removeAt(index);
    if (index < m_entries.size())
        m_entries.removeAt(index);
    model()->removeRow(index);
}

void RVLCompleter::setActive(bool on)
{
    m_active = on;
    popup()->setEnabled(on);
}

void RVLCompleter::appendEntry(const QString& entry)
{
    const QString text = entry.trimmed();
    if (m_entries.contains(text) || text.simplified().isEmpty())
        return;
    m_modified = true;
    m_entries.prepend(text);
    m_displayEntries.prepend(displayForm(text));
    installDisplayModel();
    writeSettings(false);
}

void RVLCompleter::updateFromWidget()
{
    if (auto* lineEdit = qobject_cast<QLineEdit*>(parent()))
        appendEntry(lineEdit->text());
}

bool RVLCompleter::eventFilter(QObject* watched, QEvent* event)
{
    // A press beside the open list closes it and does what it was aimed at,
    // as if the list had not been open: the press is handed on to the
    // window under the pointer, so that a button clicked (OK) is clicked
    // with this one click (the release that follows finds it pressed), and
    // the focus goes where Qt gives a click's focus, to the first widget up
    // from the one clicked that takes it (a date field for its calendar
    // arrow, a text for its scroll bar), or nowhere new on blank space;
    // what is typed next lands there. The platform's own replay of the
    // press, where there is one, is turned off so that nothing is pressed
    // twice.
    // popup() makes a popup when there is none, so it is asked only for
    // a press, which only an existing popup receives.
    if (event->type() == QEvent::MouseButtonPress && watched != this && watched == popup() && popup()->isVisible()
        && !popup()->rect().contains(static_cast<QMouseEvent*>(event)->pos())) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint global = press->globalPos();
        popup()->setAttribute(Qt::WA_NoMouseReplay);
        popup()->hide();
        QWidget* clicked = QApplication::widgetAt(global);
        QWindow* window = clicked && widget() && clicked->window() == widget()->window()
                              ? clicked->window()->windowHandle()
                              : nullptr;
        if (window) {
            const QPointF local = window->mapFromGlobal(global);
            QMouseEvent handedOn(QEvent::MouseButtonPress, local, local, press->screenPos(), press->button(),
                                 press->buttons(), press->modifiers());
            handedOn.setTimestamp(press->timestamp());
            QCoreApplication::sendEvent(window, &handedOn);
        }
        return true;
    }
    if (watched != this && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (auto* view = qobject_cast<QAbstractItemView*>(watched)) {
            removeHighlightedEntry(view);
            m_modified = true;
            return true;
        }
    }
    return QCompleter::eventFilter(watched, event);
}

bool RVLCompleter::removeHighlightedEntry(QAbstractItemView* view)
{
    const QModelIndex current = view->currentIndex();
    if (!current.isValid())
        return false;
    // The popup shows a filtered view of the display list; its row leads to
    // the very entry highlighted, even when two entries look alike.
    int row = -1;
    if (auto* proxy = qobject_cast<QAbstractProxyModel*>(view->model())) {
        const QModelIndex source = proxy->mapToSource(current);
        if (source.isValid() && source.model() == model()
            && m_displayEntries.value(source.row()) == current.data().toString())
            row = source.row();
    }
    if (row < 0)
        row = m_displayEntries.indexOf(current.data().toString());
    if (row < 0)
        return false;

    const int popupRow = current.row();
    removeEntry(row);
    const int rows = view->model()->rowCount();
    if (rows > 0)
        view->setCurrentIndex(view->model()->index(qMin(popupRow, rows - 1), 0));
    return true;
}

bool RVLCompleter::popupTakesKey(const QKeyEvent* event, bool escapeToo)
{
    if (!popup()->isVisible())
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:
        return escapeToo;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

bool RVLCompleter::isShortcut(const QKeyEvent* event)
{
    return (event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_E;
}

bool RVLCompleter::keyClosesPopup(const QKeyEvent* event, const QString& prefix, bool shortcut)
{
    static const QString endOfWord = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?,./;'[]\\-=");
    if (shortcut)
        return false;
    // Keypad and group-switch flags come with keys; they are not held.
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held && !(held & (Qt::ControlModifier | Qt::ShiftModifier)))
        return true;
    const QString text = event->text();
    return text.isEmpty() || prefix.isEmpty() || endOfWord.contains(text.right(1));
}

void RVLCompleter::showCompletions(const QString& prefix, bool takePrefix, const std::function<QRect()>& placeAt)
{
    if (completionCount() == 1 && currentCompletion() == prefix) {
        popup()->hide();
        return;
    }
    if (takePrefix) {
        setCompletionPrefix(prefix);
        selectFirstRow();
    }
    complete(placeAt());
}

void RVLCompleter::selectFirstRow()
{
    popup()->setCurrentIndex(completionModel()->index(0, 0));
}

QToolButton* RVLCompleter::createButton(QWidget* edit, const char* context)
{
    auto* button = new QToolButton(edit);
    button->setObjectName("toolButtonCompleter");
    button->setArrowType(Qt::DownArrow);
    button->setCursor(Qt::ArrowCursor);
    button->setToolTip(editText(context, ButtonToolTip));
    button->hide();
    return button;
}

void RVLCompleter::explainEmptyList(const char* context)
{
    if (QSettings().value("Messages/DontShowCompleterMsg", false).toBool())
        return;

    QMessageBox box(mainWindowWidget());
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(editText(context, BoxTitle));
    box.setText(editText(context, BoxText));
    auto* dontShow = new QCheckBox(editText(context, DontShowAgain));
    box.setCheckBox(dontShow);
    QPushButton* edit = box.addButton(editText(context, EditButton), QMessageBox::AcceptRole);
    box.addButton(editText(context, CloseButton), QMessageBox::RejectRole);
    RVLMessage::exec(box);
    if (dontShow->isChecked())
        QSettings().setValue("Messages/DontShowCompleterMsg", true);
    if (box.clickedButton() != edit)
        return;

    // The dialog reads the settings when it is built, so the live completers
    // hand in what they have not written yet before that, and reload what
    // the dialog stored afterwards.
    QWidget* main = mainWindowWidget();
    if (main) {
        const QList<RVLCompleter*> completers = main->findChildren<RVLCompleter*>();
        for (RVLCompleter* completer : completers)
            completer->writeSettings(true);
    }
    RVLCompleterDialog dialog(main);
    if (dialog.exec() != QDialog::Accepted || !main)
        return;
    const QList<RVLCompleter*> completers = main->findChildren<RVLCompleter*>();
    for (RVLCompleter* completer : completers)
        completer->updateStatus();
}

void RVLCompleter::setEntries(const QStringList& entries)
{
    m_entries = entries;
    m_displayEntries.clear();
    m_displayEntries.reserve(entries.size());
    for (const QString& entry : entries)
        m_displayEntries.append(displayForm(entry));
}

void RVLCompleter::installDisplayModel()
{
    // setModel discards the previous model, which this completer owns.
    setModel(new QStringListModel(m_displayEntries, this));
}

void RVLCompleter::applyActiveToHost()
{
    if (auto* lineEdit = qobject_cast<RVLCompleterLineEdit*>(parent()))
        lineEdit->enableCompleter(m_active);
    else if (auto* textEdit = qobject_cast<RVLCompleterTextEdit*>(parent()))
        textEdit->enableCompleter(m_active);
}
