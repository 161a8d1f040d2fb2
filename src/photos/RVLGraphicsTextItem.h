#ifndef RVLGRAPHICSTEXTITEM_H
#define RVLGRAPHICSTEXTITEM_H

// The item of every text-like marker of the photo editor: the glyph
// markers, free texts and custom symbols.
//
// The item is drawn from its text document alone; the attributes it keeps
// (family, unscaled size, colour, bold, italic, underline) describe that text
// for a later re-edit in the text editor. Glyphs and custom symbols are
// symbols and cannot be re-edited.
//
// A document handed over with takeDocument becomes the item's child, so it
// lives exactly as long as the item; the one it replaces is deleted when the
// item owned it.

#include <QColor>
#include <QGraphicsTextItem>
#include <QString>

class RVLPhotoEditorGraphicsScene;
class QTextDocument;

class RVLGraphicsTextItem : public QGraphicsTextItem
{
    Q_OBJECT

public:
    explicit RVLGraphicsTextItem(QGraphicsItem* parent = nullptr);

    QString fontFamily() const { return family; }
    void setFontFamily(QString fontFamily) { family = fontFamily; }
    int fontSize() const { return size; }
    void setFontSize(int fontSize) { size = fontSize; }
    QColor color() const { return textColor; }
    void setColor(QColor color) { textColor = color; }
    bool bold() const { return isBold; }
    void setBold(bool bold) { isBold = bold; }
    bool italic() const { return isItalic; }
    void setItalic(bool italic) { isItalic = italic; }
    bool underlined() const { return isUnderlined; }
    void setUnderlined(bool underlined) { isUnderlined = underlined; }
    bool isSymbol() const { return symbol; }
    void setSymbol(bool on) { symbol = on; }
    RVLPhotoEditorGraphicsScene* photoScene() const { return editorScene; }
    void setScene(RVLPhotoEditorGraphicsScene* scene) { editorScene = scene; }

    // Shows document and becomes its owner.
    void takeDocument(QTextDocument* document);

public slots:
    void slotTextFontFamily(const QString& fontFamily);
    void slotTextFontSize(int fontSize);
    void slotTextColor(QColor* color);
    void slotTextBold(bool bold);
    void slotTextItalic(bool italic);
    void slotTextUnderline(bool underlined);
    void slotTextDocumentChanged(QTextDocument* document);

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    RVLPhotoEditorGraphicsScene* editorScene = nullptr;
    QColor textColor;
    bool isBold = false;
    bool isItalic = false;
    bool isUnderlined = false;
    QString family;
    int size = 16;
    bool symbol = false;
};

#endif // RVLGRAPHICSTEXTITEM_H
