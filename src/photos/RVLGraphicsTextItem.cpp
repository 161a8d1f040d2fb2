#include "photos/RVLGraphicsTextItem.h"

#include "photos/RVLPhotoEditorGraphicsScene.h"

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

void RVLGraphicsTextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}
