#ifndef RVLLINESMESSAGEBOX_H
#define RVLLINESMESSAGEBOX_H

// A message box whose text is written line by line: a list of records, one
// a line, or a text whose lines are broken by hand.
//
// The toolkit's own box grows with its text, past the bottom of the screen
// when the list is long, and a box that wants to be wider than the toolkit
// lets it be (at most 1000 pixels, less on a narrow screen) gets its text
// set to break anywhere, inside words too. This box is as wide as its longest
// line needs, within that width and the screen's, so that the lines stay
// whole where they fit and a longer line breaks between words; only a word
// longer than a whole line breaks inside itself. A text taller than the
// screen scrolls inside the box, so that the title bar and the buttons stay
// on the screen.
//
// The toolkit sizes a message box whenever it is shown or its layout asks;
// this box sizes itself again right after, before the window appears. Its
// text stays in the toolkit's label (text() and the label's text are
// unchanged), which the box hides when it is first shown: a read-only text
// view takes the label's place, since a label keeps itself at least as wide
// as its longest word and so cuts every line of a narrower box. The view and
// the spacers that set the widths are added after every change of icon or
// check box has rebuilt the layout.

#include <QMessageBox>
#include <QRect>

class QLabel;
class QSpacerItem;

class RVLLinesMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    explicit RVLLinesMessageBox(QWidget* parent = nullptr);

    // The box is at least this wide, whatever its text.
    void setLeastWidth(int width);

    // Sizes the shown box for a screen whose available area is `available`
    // and places it there, centred over its parent as far as the area
    // allows; what a show does with the area of the box's screen.
    void fitInto(const QRect& available);

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class TextArea;

    void prepare();
    void fitSize();
    // The box's width with a text column of textWidth, held to limit.
    int widthFor(int textWidth, int limit);

    QLabel* m_label = nullptr;
    TextArea* m_area = nullptr;
    QSpacerItem* m_textSpacer = nullptr;
    int m_leastWidth = 0;
    QRect m_available;
    bool m_fitting = false;
};

#endif // RVLLINESMESSAGEBOX_H
