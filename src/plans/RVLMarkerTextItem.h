#ifndef RVLMARKERTEXTITEM_H
#define RVLMARKERTEXTITEM_H

// The label of a defect on a plan: rich text on a translucent green box.
//
// The item keeps the style the text editor opens with (the drawn formatting
// lives in the HTML) and one change flag per stored column, which the plan
// editor reads to know what to write back. While the plan is edited a double
// click opens the text editor; the editor's live changes arrive through the
// slots, and the edited document waits in the scene (planScene) until the
// edit is accepted, when the text takes it over as its own child.
//
// The item's document is always an RVLMarkerTextDocument, so HTML from a
// project file never makes it read a file. The scene owns the item; the item
// owns neither planScene nor project.

#include <QColor>
#include <QGraphicsTextItem>
#include <QString>

class QTextDocument;
class RVLPlanGraphicsScene;
class RVLProject;

class RVLMarkerTextItem : public QGraphicsTextItem
{
    Q_OBJECT

public:
    explicit RVLMarkerTextItem(RVLProject* project);

    QString fontFamily() const { return m_fontFamily; }
    int fontSize() const { return m_fontSize; }
    QColor color() const { return m_color; }
    bool bold() const { return m_bold; }
    bool italic() const { return m_italic; }
    bool underlined() const { return m_underlined; }
    QColor backgroundColor() const { return m_backgroundColor; }

    void setFontFamily(const QString& fontFamily) { m_fontFamily = fontFamily; }
    void setFontSize(int fontSize) { m_fontSize = fontSize; }
    void setBold(bool bold) { m_bold = bold; }
    void setItalic(bool italic) { m_italic = italic; }
    void setUnderlined(bool underlined) { m_underlined = underlined; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    // Colours the whole text and stores the colour; sets no change flag.
    void setColor(const QColor& color);
    void setScene(RVLPlanGraphicsScene* scene) { planScene = scene; }

    // Wraps at 200 text pixels when wider, else lets the text take its
    // natural width (so an already wrapped text is unwrapped).
    void wrapText();
    // Makes the document the item's own (its child) and drops the one it
    // had adopted before.
    void adoptDocument(QTextDocument* document);

    int editable = 0;
    RVLPlanGraphicsScene* planScene = nullptr;
    RVLProject* project;
    int defectId = -1;
    int markerTextId = -1;
    bool highlighted = false;

    bool textModified = false;
    bool posModified = false;
    bool scaleModified = false;
    bool rotationModified = false;
    bool colorModified = false;
    bool fontFamilyModified = false;
    bool fontSizeModified = false;
    bool boldModified = false;
    bool italicModified = false;
    bool underlineModified = false;

public slots:
    void slotTextFontFamily(const QString& fontFamily);
    void slotTextFontSize(int fontSize);
    void slotTextColor(QColor* color);
    void slotTextBold(bool bold);
    void slotTextItalic(bool italic);
    void slotTextUnderline(bool underlined);
    void slotTextDocumentChanged(QTextDocument* document);

protected:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // Runs the text editor on the text (a double click while editable).
    void editText();
    // What a cancelled edit gives back.
    struct EditState {
        bool bold, italic, underlined;
        QColor color;
        QString fontFamily;
        int fontSize;
        bool textModified, fontFamilyModified, fontSizeModified, colorModified, boldModified, italicModified,
            underlineModified;
    };
    EditState editState() const;
    void restoreEditState(const EditState& state);
    // After an accepted edit: takes the edited document over, wraps, and
    // removes the text (row and item) when it was emptied.
    void finishAcceptedEdit();
    // Marks the row removed (not submitted), takes the item out of the scene
    // and unlinks it from its marker; the item is destroyed later, since
    // this runs inside its own event handler.
    void removeEmptiedText();

    QColor m_color;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underlined = false;
    QString m_fontFamily;
    int m_fontSize = -1;
    QColor m_backgroundColor;
};

#endif // RVLMARKERTEXTITEM_H
