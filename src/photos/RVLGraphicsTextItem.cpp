#include "photos/RVLGraphicsTextItem.h"

#include "photos/RVLPhotoEditorGraphicsScene.h"
#include "widgets/RVLTextEditor.h"

#include <QGraphicsSceneMouseEvent>
#include <QPointer>
#include <QTextDocument>

RVLGraphicsTextItem::RVLGraphicsTextItem(QGraphicsItem* parent)
    : QGraphicsTextItem(parent)
{
}

void RVLGraphicsTextItem::takeDocument(QTextDocument* document)
{
    // The text control deletes its own first document as it lets go of it;
    // one taken over earlier is ours to delete.
    QPointer<QTextDocument> previous = QGraphicsTextItem::document();
    if (!document || document == previous)
        return;
    document->setParent(this);
    setDocument(document);
    if (previous && previous->parent() == this)
        delete previous;
}

void RVLGraphicsTextItem::slotTextFontFamily(const QString& fontFamily)
{
    family = fontFamily;
}

void RVLGraphicsTextItem::slotTextFontSize(int fontSize)
{
    size = fontSize;
}

void RVLGraphicsTextItem::slotTextColor(QColor* color)
{
    if (color)
        textColor = *color;
}

void RVLGraphicsTextItem::slotTextBold(bool bold)
{
    isBold = bold;
}

void RVLGraphicsTextItem::slotTextItalic(bool italic)
{
    isItalic = italic;
}

void RVLGraphicsTextItem::slotTextUnderline(bool underlined)
{
    isUnderlined = underlined;
}

void RVLGraphicsTextItem::slotTextDocumentChanged(QTextDocument* document)
{
    if (editorScene)
        editorScene->cloneActualTextDocument(document);
}

// A free text reopens in the text editor. While it runs, the editor's
// changes go to the item's attributes and to a fresh clone in the scene; the
// item keeps showing its old text until the editor is accepted.
void RVLGraphicsTextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (symbol || !editorScene)
        return;

    RVLTextEditor editor(textColor, 2, nullptr);
    if (document() && !document()->isEmpty())
        editor.setText(document()->toPlainText());

    const bool oldBold = isBold;
    const bool oldItalic = isItalic;
    const bool oldUnderlined = isUnderlined;
    const QColor oldColor = textColor;
    const QString oldFamily = family;
    const int oldSize = size;

    editor.setTextBold(isBold);
    editor.setTextItalic(isItalic);
    editor.setTextUnderline(isUnderlined);
    editor.setTextColor(textColor);
    editor.setTextFontFamily(family);
    editor.setFontScaleFactor(editorScene->defaultMarkerScaleFactor());
    editor.setTextFontSize(size);
    editor.formatChanged = false;

    connect(&editor, &RVLTextEditor::textDocumentChanged, this, &RVLGraphicsTextItem::slotTextDocumentChanged);
    connect(&editor, &RVLTextEditor::textBold, this, &RVLGraphicsTextItem::slotTextBold);
    connect(&editor, &RVLTextEditor::textItalic, this, &RVLGraphicsTextItem::slotTextItalic);
    connect(&editor, &RVLTextEditor::textUnderline, this, &RVLGraphicsTextItem::slotTextUnderline);
    connect(&editor, &RVLTextEditor::colorChanged, this, &RVLGraphicsTextItem::slotTextColor);
    connect(&editor, &RVLTextEditor::fontFamilyChanged, this, &RVLGraphicsTextItem::slotTextFontFamily);
    connect(&editor, &RVLTextEditor::fontSizeChanged, this, &RVLGraphicsTextItem::slotTextFontSize);

    editorScene->resetActualTextDocument();
    if (editor.exec() == QDialog::Accepted) {
        QTextDocument* edited = editorScene->takeActualTextDocument();
        if (edited && edited->toPlainText().trimmed().isEmpty()) {
            // The user confirmed deleting the whole text, so the item goes
            // with it. It is still handling this event: delete it later.
            delete edited;
            setSelected(false);
            editorScene->removeItem(this);
            deleteLater();
            return;
        }
        if (edited)
            takeDocument(edited);
        setSelected(false);
    } else {
        isBold = oldBold;
        isItalic = oldItalic;
        isUnderlined = oldUnderlined;
        textColor = oldColor;
        family = oldFamily;
        size = oldSize;
        // What the editor previewed is not wanted.
        editorScene->resetActualTextDocument();
    }
}
