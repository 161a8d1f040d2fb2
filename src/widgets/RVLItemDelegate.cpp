#include "widgets/RVLItemDelegate.h"

#include "project/RVLGlobals.h"
#include "project/RVLMainWindowInterface.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "textaids/RVLCompleter.h"
#include "textaids/RVLCompleterLineEdit.h"
#include "textaids/RVLCompleterTextEdit.h"
#include "textaids/RVLSpellCheckerCompleterTextEdit.h"
#include "widgets/RVLDateEdit.h"
#include "widgets/RVLFieldFocus.h"
#include "widgets/RVLStoredTextValidator.h"
#include "widgets/RVLTableView.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QTextDocument>
#include <QTextDocumentFragment>

RVLItemDelegate::RVLItemDelegate(QObject* parent)
    : RVLFieldDelegate(parent)
{
}

void RVLItemDelegate::setEditorType(int column, EDITOR kind)
{
    m_editorTypes.insert(column, kind);
}

void RVLItemDelegate::setEditorType(RVLSqlTableModel* model, const QString& column, EDITOR kind)
{
    setEditorType(model->fieldIndex(column), kind);
}

int RVLItemDelegate::editorType(int column) const
{
    const int kind = m_editorTypes.value(column, EDITOR(0));
    return kind >= EDITOR_LINE && kind <= EDITOR_CHECKBOX ? kind : 0;
}

RVLSqlTableModel* RVLItemDelegate::RVLModel(const QAbstractItemModel* model) const
{
    if (auto* table = qobject_cast<RVLSqlTableModel*>(const_cast<QAbstractItemModel*>(model)))
        return table;
    if (auto* proxy = qobject_cast<const QAbstractProxyModel*>(model))
        return qobject_cast<RVLSqlTableModel*>(proxy->sourceModel());
    return nullptr;
}

int RVLItemDelegate::kindOf(const QModelIndex& index) const
{
    if (!index.isValid() || !RVLModel(index.model()))
        return 0;
    return editorType(index.column());
}

RVLCompleterLineEdit* RVLItemDelegate::createEditorLine(const QString& tableName, const int& tableId,
                                                        const QString& columnName, const int& columnId,
                                                        QWidget* parent) const
{
    auto* edit = new RVLCompleterLineEdit(parent);
    edit->setOwnCompleter(new RVLCompleter(tableName, tableId, columnName, columnId, edit));
    return edit;
}

RVLSpellCheckerCompleterTextEdit* RVLItemDelegate::createSpellCheckEditorText(const QString& tableName,
                                                                              const int& tableId,
                                                                              const QString& columnName,
                                                                              const int& columnId,
                                                                              QWidget* parent) const
{
    auto* edit = new RVLSpellCheckerCompleterTextEdit(parent);
    edit->setCompleter(new RVLCompleter(tableName, tableId, columnName, columnId, edit));
    connect(mainWindowInterface()->notifier(), &RVLMainWindowNotifier::rehighlightAllSpellCheckerWidgets, edit,
            &RVLSpellCheckerCompleterTextEdit::slot_rehighlight);
    return edit;
}

bool RVLItemDelegate::eventFilter(QObject* object, QEvent* event)
{
    // While a completing edit shows its explanation or the completer dialog,
    // the focus leaves the edit; the cell editor must stay open meanwhile.
    auto* completing = qobject_cast<RVLCompleterLineEdit*>(object);
    if (completing && completing->completerMessageActive && event->type() != QEvent::Paint)
        return false;
    // Qt's delegate takes the text and closes the editor when its window
    // loses the focus to another; the user's next keys would then replace
    // the whole cell. The cell stays open, with its text and cursor, until
    // the user leaves it within the window.
    auto* editor = qobject_cast<QWidget*>(object);
    if (event->type() == QEvent::FocusOut && editor && RVLFieldFocus::editingGoesOn(editor))
        return false;
    auto* date = qobject_cast<RVLDateEdit*>(object);
    if (event->type() == QEvent::FocusOut && date && date->holdsNoDate()) {
        leaveDateCellLater(date);
        return false;
    }
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(object)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // A text that is no date stays in its cell, with its warning,
            // and the user goes on there.
            if (date && RVLDateEdit::refuseNoDate({date}))
                return true;
            // Return confirms the cell and nothing else. The line edit
            // handles it (and the base closes the cell), but would pass it
            // on to the window, whose default button (a list's "Schließen")
            // would close the whole list.
            if (RVLFieldDelegate::eventFilter(object, event))
                return true;
            static_cast<QObject*>(editor)->event(event);
            event->accept();
            return true;
        }
    }
    return RVLFieldDelegate::eventFilter(object, event);
}

void RVLItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    opt.displayAlignment = Qt::AlignLeft | Qt::AlignTop;

    switch (kindOf(index)) {
    case EDITOR_PHOTO_COUNT:
        if (index.data(Qt::EditRole).toInt() == 0) {
            initStyleOption(&opt, index);
            opt.text.clear();
            opt.decorationSize = QSize(0, 0);
            QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
            return;
        }
        opt.displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
        opt.decorationAlignment = Qt::AlignHCenter | Qt::AlignTop;
        opt.decorationPosition = QStyleOptionViewItem::Right;
        opt.decorationSize = QSize(12, 12);
        break;
    case EDITOR_CHECKBOX: {
        QPalette::ColorGroup group = QPalette::Disabled;
        if (opt.state & QStyle::State_Enabled)
            group = (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        painter->save();
        painter->fillRect(opt.rect, opt.palette.brush(group, QPalette::Midlight));
        painter->restore();
        break;
    }
    default:
        break;
    }
    QStyledItemDelegate::paint(painter, opt, index);
}

QString RVLItemDelegate::longTextShown(const QModelIndex& index)
{
    // The stored text, as it is: its display text would be the whole text
    // converted (a description from rich text to plain).
    const QVariant value = index.data(Qt::EditRole);
    if (value.type() != QVariant::String)
        return QString();
    const QString text = value.toString();
    if (text.size() <= RVLTableView::MeasuredSampleLength)
        return QString();
    // No cell is wider than the beginning shows, also behind the head of a
    // rich text.
    QString beginning = text.left(2 * RVLTableView::MeasuredSampleLength);
    if (Qt::mightBeRichText(beginning))
        beginning = QTextDocumentFragment::fromHtml(beginning).toPlainText();
    int end = beginning.size();
    for (const QChar lineEnd : {QChar('\n'), QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)}) {
        const int at = beginning.indexOf(lineEnd);
        if (at >= 0)
            end = qMin(end, at);
    }
    return beginning.left(qMin(end, int(RVLTableView::MeasuredSampleLength)));
}

void RVLItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    const QString shown = longTextShown(index);
    if (shown.isNull()) {
        RVLFieldDelegate::initStyleOption(option, index);
        return;
    }
    // As the base fills it, with the text the cell shows in place of the
    // display text. A column of long texts carries no icon.
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid() && !font.isNull()) {
        option->font = qvariant_cast<QFont>(font).resolve(option->font);
        option->fontMetrics = QFontMetrics(option->font);
    }
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (alignment.isValid() && !alignment.isNull())
        option->displayAlignment = Qt::Alignment(alignment.toInt());
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.canConvert<QBrush>())
        option->palette.setBrush(QPalette::Text, qvariant_cast<QBrush>(foreground));
    option->index = index;
    option->features |= QStyleOptionViewItem::HasDisplay;
    option->text = shown;
    option->backgroundBrush = qvariant_cast<QBrush>(index.data(Qt::BackgroundRole));
    option->styleObject = nullptr;
}

QWidget* RVLItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const int kind = kindOf(index);
    if (kind == 0)
        return QStyledItemDelegate::createEditor(parent, option, index);

    RVLSqlTableModel* table = RVLModel(index.model());
    const QString tableName = table->objectName();
    const int tableId = int(table->kind);
    const int column = index.column();
    const QString columnName = table->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();

    switch (kind) {
    case EDITOR_LINE:
    case EDITOR_COMPANY_LINE:
    case EDITOR_PHOTO_CAPTION:
    case EDITOR_DATE:
    case EDITOR_PHOTO_DATE: {
        const bool date = kind == EDITOR_DATE || kind == EDITOR_PHOTO_DATE;
        QLineEdit* edit = date ? new RVLDateEdit(parent) : new QLineEdit(parent);
        edit->setFrame(false);
        edit->setFocusPolicy(Qt::StrongFocus);
        connect(edit, &QLineEdit::editingFinished, this, &RVLItemDelegate::slotCommitAndCloseEditor);
        return edit;
    }
    case EDITOR_COMPLETER_LINE:
        return createEditorLine(tableName, tableId, columnName, column, parent);
    case EDITOR_SPELLCHECK_TEXT:
        return createSpellCheckEditorText(tableName, tableId, columnName, column, parent);
    default:
        // Photo counts and check boxes are not edited in the cell.
        return nullptr;
    }
}

void RVLItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString value = index.data(Qt::EditRole).toString();
    switch (kindOf(index)) {
    case EDITOR_LINE:
    case EDITOR_COMPLETER_LINE:
    case EDITOR_COMPANY_LINE:
    case EDITOR_PHOTO_CAPTION:
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            RVLStoredTextValidator::setStoredText(edit, value);
            rememberLoaded(editor);
            return;
        }
        break;
    case EDITOR_SPELLCHECK_TEXT:
        if (auto* edit = qobject_cast<QTextEdit*>(editor)) {
            edit->setPlainText(value);
            rememberLoaded(editor);
            return;
        }
        break;
    case EDITOR_DATE:
    case EDITOR_PHOTO_DATE:
        if (auto* edit = qobject_cast<RVLDateEdit*>(editor)) {
            edit->setDate(RVLProject::string2Date(value));
            rememberLoaded(editor);
            return;
        }
        break;
    default:
        break;
    }
    RVLFieldDelegate::setEditorData(editor, index);
}

void RVLItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const int kind = kindOf(index);
    // A completer learns every confirmed entry, changed or not; learning
    // writes nothing to the project.
    auto* completing = qobject_cast<RVLCompleterLineEdit*>(editor);
    auto* text = qobject_cast<RVLCompleterTextEdit*>(editor);
    if (kind == EDITOR_COMPLETER_LINE && completing && completing->ownCompleter())
        completing->ownCompleter()->appendEntry(completing->text());
    else if (kind == EDITOR_SPELLCHECK_TEXT && text && text->completer())
        text->completer()->appendEntry(text->toPlainText());
    if (!changedSinceLoaded(editor))
        return;
    if (kind == EDITOR_DATE || kind == EDITOR_PHOTO_DATE) {
        setDateData(editor, model, index);
        return;
    }
    auto* line = qobject_cast<QLineEdit*>(editor);
    const bool lineKind = kind == EDITOR_LINE || kind == EDITOR_COMPLETER_LINE || kind == EDITOR_COMPANY_LINE
                          || kind == EDITOR_PHOTO_CAPTION;
    if (!(lineKind && line) && !(kind == EDITOR_SPELLCHECK_TEXT && text)) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }

    const QString oldValue = index.data(Qt::EditRole).toString();
    const QString newValue = line ? line->text() : text->toPlainText();
    const bool changed = oldValue != newValue;

    switch (kind) {
    case EDITOR_LINE:
    case EDITOR_COMPLETER_LINE:
    case EDITOR_SPELLCHECK_TEXT:
        if (changed)
            modifiedProject = true;
        model->setData(index, newValue, Qt::EditRole);
        break;
    case EDITOR_COMPANY_LINE: {
        // The company row is found before the value is stored: a proxy
        // sorted by the edited column moves the row as soon as it changes.
        RVLSqlTableModel* companies = nullptr;
        int companyRow = -1;
        if (auto* proxy = qobject_cast<QSortFilterProxyModel*>(model)) {
            companies = qobject_cast<RVLSqlTableModel*>(proxy->sourceModel());
            companyRow = proxy->mapToSource(index).row();
        }
        model->setData(index, newValue, Qt::EditRole);
        if (changed) {
            if (RVLProject* project = RVLModel(model)->getProject())
                project->modifiedCompanies = true;
            if (companies && companyRow >= 0)
                companies->setData(companyRow, "modified", 1, Qt::EditRole);
        }
        break;
    }
    case EDITOR_PHOTO_CAPTION:
        if (changed) {
            modifiedProject = true;
            if (auto* table = qobject_cast<RVLSqlTableModel*>(model))
                table->setData(index.row(), "site_journal_data_modified", 1, Qt::EditRole);
        }
        QStyledItemDelegate::setModelData(editor, model, index);
        break;
    default:
        QStyledItemDelegate::setModelData(editor, model, index);
        break;
    }
}

void RVLItemDelegate::setDateData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* edit = qobject_cast<RVLDateEdit*>(editor);
    if (!edit) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    QDate newDate;
    if (!edit->text().trimmed().isEmpty()) {
        newDate = RVLProject::string2Date(edit->text());
        if (!newDate.isValid()) {
            // The cell keeps its date; the editor is closed right after.
            warnAboutLeftCell();
            return;
        }
    }
    const QDate oldDate = RVLProject::string2Date(index.data(Qt::EditRole).toString());
    // A cell opened and closed unchanged leaves its row clean.
    if (oldDate == newDate)
        return;
    {
        modifiedProject = true;
        if (kindOf(index) == EDITOR_PHOTO_DATE) {
            if (auto* table = qobject_cast<RVLSqlTableModel*>(model))
                table->setData(index.row(), "site_journal_data_modified", 1, Qt::EditRole);
        }
    }
    model->setData(index, newDate, Qt::EditRole);
}

void RVLItemDelegate::warnAboutLeftCell() const
{
    // The editor that held the text is being closed: the warning is shown
    // over the view's window, once the click that left the cell is done,
    // and not when that click closed the window.
    if (view)
        RVLFieldFocus::askAfterClick(view, [view = view](bool ask) {
            if (ask)
                RVLDateEdit::formatWarning(view->window());
        });
}

void RVLItemDelegate::leaveDateCellLater(RVLDateEdit* editor)
{
    // The cell stays open until the click that took its focus is done: a
    // button that acts on the list's dates (Schließen) refuses the text and
    // puts the user back into the cell. Left for anything else, the cell
    // is closed with its date, and the text is warned about.
    QPointer<RVLDateEdit> guarded(editor);
    RVLFieldFocus::afterClick(editor, [this, guarded] {
        if (!guarded || !guarded->isVisible() || RVLFieldDelegate::beingEdited(guarded)
            || RVLFieldFocus::editingGoesOn(guarded) || !guarded->holdsNoDate())
            return;
        warnAboutLeftCell();
        emit closeEditor(guarded, QAbstractItemDelegate::NoHint);
    });
}

bool RVLItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

void RVLItemDelegate::slotCommitAndCloseEditor()
{
    QObject* source = sender();
    auto* dateEdit = qobject_cast<RVLDateEdit*>(source);
    // Moving into the field's own calendar does not end the editing.
    if (dateEdit && dateEdit->calendarVisible())
        return;
    // A text that is no date is decided on once its leave is done.
    if (dateEdit && dateEdit->holdsNoDate())
        return;
    auto* editor = qobject_cast<QLineEdit*>(source);
    // Nor does another window taking the focus for a while.
    if (!editor || RVLFieldFocus::editingGoesOn(editor))
        return;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}
