/*
 * Draws a label on a plan and runs its text editor. During an edit the slots write style values
 * and change flags straight into the members, while the edited document waits in planScene.
 * Accepting moves that document into the item, wraps it and removes a label left blank; rejecting
 * puts back the snapshot taken before the editor opened. planScene may be null, in which case
 * style changes still work but no edited document arrives.
 */
#include "plans/RVLMarkerTextItem.h"

#include "plans/RVLMarkerTextDocument.h"
#include "plans/RVLPlanGraphicsScene.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLTextEditor.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextCursor>

#include <memory>

RVLMarkerTextItem::RVLMarkerTextItem(RVLProject* project)
    : QGraphicsTextItem()
    , project(project)
{
    setDocument(new RVLMarkerTextDocument(this));
}

void RVLMarkerTextItem::setColor(const QColor& color)
{
    QTextDocument* doc = document();
    // An empty document has no characters to colour; the colour is then only remembered in m_color
    // for the editor.
    if (doc && !doc->isEmpty()) {
        QTextCharFormat format;
        format.setForeground(QBrush(color));
        QTextCursor cursor(doc);
        cursor.select(QTextCursor::Document);
        cursor.mergeCharFormat(format);
    }
    m_color = color;
}

void RVLMarkerTextItem::wrapText()
{
    // A width of -1 turns wrapping off. A text 350 wide is set to 200; one 120 wide, or exactly
    // 200, gets -1.
    setTextWidth(boundingRect().width() > 200 ? 200 : -1);
}

void RVLMarkerTextItem::adoptDocument(QTextDocument* newDocument)
{
    QTextDocument* old = document();
    // Going on with the same document would delete it below while the item still shows it.
    if (newDocument == old)
        return;
    newDocument->setParent(this);
    setDocument(newDocument);
    // Deleted only after the switch, and only if it is the item's child; any other document
    // belongs to someone else.
    if (old && old->parent() == this)
        delete old;
}

void RVLMarkerTextItem::slotTextFontFamily(const QString& fontFamily)
{
    m_fontFamily = fontFamily;
    fontFamilyModified = true;
}

void RVLMarkerTextItem::slotTextFontSize(int fontSize)
{
    m_fontSize = fontSize;
    fontSizeModified = true;
}

void RVLMarkerTextItem::slotTextColor(QColor* color)
{
    if (color)
        m_color = *color;
    colorModified = true;
}

void RVLMarkerTextItem::slotTextBold(bool bold)
{
    m_bold = bold;
    boldModified = true;
}

void RVLMarkerTextItem::slotTextItalic(bool italic)
{
    m_italic = italic;
    italicModified = true;
}

void RVLMarkerTextItem::slotTextUnderline(bool underlined)
{
    m_underlined = underlined;
    underlineModified = true;
}

void RVLMarkerTextItem::slotTextDocumentChanged(QTextDocument* document)
{
    // The label on the plan keeps its old document while the editor is open; finishAcceptedEdit
    // fetches the new one.
    if (planScene)
        planScene->cloneActualTextDocument(document);
    textModified = true;
}

void RVLMarkerTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (option->state & QStyle::State_Selected) {
        painter->setPen(QPen(QBrush(Qt::red), 0, Qt::DashLine));
        painter->setBrush(QBrush(m_backgroundColor));
        painter->drawPath(shape());
        // Without the selected state the toolkit draws no frame of its own.
        QStyleOptionGraphicsItem plain(*option);
        plain.state &= ~QStyle::State_Selected;
        QGraphicsTextItem::paint(painter, &plain, widget);
        return;
    }
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(m_backgroundColor));
    painter->drawRect(boundingRect());
    painter->restore();
    QGraphicsTextItem::paint(painter, option, widget);
}

void RVLMarkerTextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (editable != 1) {
        QGraphicsTextItem::mouseDoubleClickEvent(event);
        return;
    }
    editText();
}

void RVLMarkerTextItem::editText()
{
    auto editor = std::make_unique<RVLTextEditor>(m_color, 2, nullptr);
    // The editor gets the words; the style comes from the members.
    if (document() && !document()->isEmpty())
        editor->setText(toPlainText());
    // Taken before the signals are connected, since from then on the slots overwrite these
    // members.
    const EditState saved = editState();
    editor->setTextBold(m_bold);
    editor->setTextItalic(m_italic);
    editor->setTextUnderline(m_underlined);
    editor->setTextColor(m_color);
    editor->setTextFontFamily(m_fontFamily);
    editor->setTextFontSize(m_fontSize);
    editor->formatChanged = false;

    // Connected only now, so the presets above are not taken for changes.
    RVLTextEditor* e = editor.get();
    connect(e, &RVLTextEditor::textDocumentChanged, this, &RVLMarkerTextItem::slotTextDocumentChanged);
    connect(e, &RVLTextEditor::textBold, this, &RVLMarkerTextItem::slotTextBold);
    connect(e, &RVLTextEditor::textItalic, this, &RVLMarkerTextItem::slotTextItalic);
    connect(e, &RVLTextEditor::textUnderline, this, &RVLMarkerTextItem::slotTextUnderline);
    connect(e, &RVLTextEditor::colorChanged, this, &RVLMarkerTextItem::slotTextColor);
    connect(e, &RVLTextEditor::fontFamilyChanged, this, &RVLMarkerTextItem::slotTextFontFamily);
    connect(e, &RVLTextEditor::fontSizeChanged, this, &RVLMarkerTextItem::slotTextFontSize);

    // Clears what an earlier edit may have left, so accepting without a text change cannot adopt a
    // stale document.
    if (planScene)
        planScene->resetActualTextDocument();
    const int result = editor->exec();
    // The editor goes first, so it no longer exists when the label is changed or taken off the
    // plan.
    editor.reset();
    if (result == QDialog::Accepted) {
        finishAcceptedEdit();
        return;
    }
    restoreEditState(saved);
    // The copy a rejected edit left behind is nobody's.
    if (planScene)
        planScene->resetActualTextDocument();
}

RVLMarkerTextItem::EditState RVLMarkerTextItem::editState() const
{
    // Filled by position, so the order must match the fields of EditState; two swapped flags would
    // still compile.
    return EditState{m_bold,         m_italic,           m_underlined,      m_color,      m_fontFamily,
                     m_fontSize,     textModified,       fontFamilyModified, fontSizeModified,
                     colorModified,  boldModified,       italicModified,    underlineModified};
}

void RVLMarkerTextItem::restoreEditState(const EditState& state)
{
    // Assigned directly, because the slots would raise the flags. A flag already set by an earlier
    // accepted edit stays set after a cancel.
    m_bold = state.bold;
    m_italic = state.italic;
    m_underlined = state.underlined;
    m_color = state.color;
    m_fontFamily = state.fontFamily;
    m_fontSize = state.fontSize;
    textModified = state.textModified;
    fontFamilyModified = state.fontFamilyModified;
    fontSizeModified = state.fontSizeModified;
    colorModified = state.colorModified;
    boldModified = state.boldModified;
    italicModified = state.italicModified;
    underlineModified = state.underlineModified;
}

void RVLMarkerTextItem::finishAcceptedEdit()
{
    if (planScene) {
        if (QTextDocument* edited = planScene->takeActualTextDocument())
            adoptDocument(edited);
    }
    // The wrap width is kept in the document, so it is set again after the swap.
    wrapText();
    setSelected(false);
    // Spaces and line breaks alone count as empty.
    if (toPlainText().trimmed().isEmpty())
        removeEmptiedText();
}

void RVLMarkerTextItem::removeEmptiedText()
{
    RVLSqlTableModel* model = project ? project->modelMarkerText() : nullptr;
    if (model) {
        const int row = model->rowById(markerTextId);
        if (row >= 0)
            model->removeRows(row, 1, QModelIndex(), false);
    }
    // Must come before removeItem, after which scene() returns null.
    if (auto* own = qobject_cast<RVLPlanGraphicsScene*>(scene()))
        own->unlinkMarkerText(this);
    if (scene())
        scene()->removeItem(this);
    if (planScene)
        planScene->setSceneRect(planScene->itemsBoundingRect());
    textModified = true;
    deleteLater();
}

QVariant RVLMarkerTextItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Sent only while a flag for position changes is set, and then for setPos in code as well as
    // for a drag.
    if (change == ItemPositionHasChanged)
        posModified = true;
    return QGraphicsTextItem::itemChange(change, value);
}
