#include "widgets/RVLLinesMessageBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpacerItem>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <cmath>

namespace {

// The width the toolkit allows a message box on a screen this wide.
int toolkitWidthLimit(int screenWidth)
{
    return screenWidth <= 1024 ? screenWidth : qMin(screenWidth - 480, 1000);
}

// The frame the window system draws around a window, as measured on the
// windows already shown; before one is (or without a window system), what
// the toolkit assumes when it places a dialog.
QMargins windowFrame(const QWidget* except)
{
    QMargins frame;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        if (window == except || !window->isVisible())
            continue;
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        frame.setLeft(qMax(frame.left(), inner.left() - outer.left()));
        frame.setTop(qMax(frame.top(), inner.top() - outer.top()));
        frame.setRight(qMax(frame.right(), outer.right() - inner.right()));
        frame.setBottom(qMax(frame.bottom(), outer.bottom() - inner.bottom()));
    }
    return frame.top() > 0 ? frame : QMargins(10, 40, 10, 10);
}

// Whether the label shows its text as rich text.
bool showsRichText(const QLabel* label)
{
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// The document holds the label's text as the label reads it.
void setDocumentText(QTextDocument* document, const QLabel* label)
{
    if (label->textFormat() == Qt::MarkdownText)
        document->setMarkdown(label->text());
    else if (showsRichText(label))
        document->setHtml(label->text());
    else
        document->setPlainText(label->text());
}

} // namespace

// The box's text as its label would show it, read, selected and followed
// as the label lets the user, except that a word longer than the line
// breaks inside itself where the label would run it past the edge. As tall
// as the text at the width given, but no taller than the limit; beyond it
// the text scrolls.
//
// The view lays out its text at its own width; a second document, not
// shown, measures the text at the widths the layout asks about, the last
// one kept, so that a question of the layout never lays out the shown text
// again.
class RVLLinesMessageBox::TextArea : public QTextBrowser
{
public:
    explicit TextArea(const QLabel* label)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document()->setDocumentMargin(0);
        document()->setUndoRedoEnabled(false);
        m_measure.setDocumentMargin(0);
        m_measure.setUndoRedoEnabled(false);
        m_measure.setDefaultTextOption(document()->defaultTextOption());
        // The view keeps room for a text cursor at the end of a line.
        const char* const cursorWidth = "cursorWidth";
        m_measure.documentLayout()->setProperty(cursorWidth, document()->documentLayout()->property(cursorWidth));
        // The box's own background behind the text, as behind the label.
        viewport()->setAutoFillBackground(false);
        QPalette colours = palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            colours.setColor(group, QPalette::Text, label->palette().color(group, label->foregroundRole()));
        setPalette(colours);

        const Qt::TextInteractionFlags flags = label->textInteractionFlags();
        setTextInteractionFlags(flags);
        setFocusPolicy(label->focusPolicy());
        const bool selectable = flags & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setContextMenuPolicy(selectable ? Qt::DefaultContextMenu : Qt::NoContextMenu);
        viewport()->setCursor(flags & Qt::TextSelectableByMouse ? Qt::IBeamCursor : Qt::ArrowCursor);
        // A link opens as the label opens it; the view goes nowhere.
        setOpenLinks(false);
        if (label->openExternalLinks())
            connect(this, &QTextBrowser::anchorClicked, [](const QUrl& link) { QDesktopServices::openUrl(link); });

        // The text where the label has it.
        const int margin = label->margin();
        setViewportMargins(label->contentsMargins()
                           + QMargins(margin + qMax(0, label->indent()), margin, margin, margin));
        follow(label);
    }

    // Takes the label's text and font where they have changed.
    void follow(const QLabel* label)
    {
        if (label->font() != font()) {
            setFont(label->font());
            m_measure.setDefaultFont(font());
            m_measuredWidth = Unmeasured;
        }
        if (label->text() != m_text || label->textFormat() != m_format) {
            m_text = label->text();
            m_format = label->textFormat();
            setDocumentText(document(), label);
            setDocumentText(&m_measure, label);
            m_measuredWidth = Unmeasured;
        }
    }

    // The width the text needs with no line broken but where it is broken
    // by hand.
    int unwrappedWidth() const
    {
        const QMargins margins = viewportMargins();
        return qCeil(textSizeFor(-1).width()) + margins.left() + margins.right() + 2 * frameWidth();
    }

    // A text held to a limit scrolls, with its scroll bar always shown; one
    // that is not never shows it. Left to itself, the view could keep a
    // scroll bar that a line wrapped beside it made needed.
    void setTextLimit(int limit)
    {
        m_limit = limit;
        setVerticalScrollBarPolicy(limit < QWIDGETSIZE_MAX ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // The layout keeps the heights it asked for.
        updateGeometry();
    }

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override
    {
        const int text = qCeil(textSizeFor(qMax(0, width - horizontalExtra())).height());
        const QMargins margins = viewportMargins();
        return qMin(text + margins.top() + margins.bottom() + 2 * frameWidth(), m_limit);
    }

private:
    static constexpr int Unmeasured = -2;

    int horizontalExtra() const
    {
        const QMargins margins = viewportMargins();
        const int scrollBar =
            verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? verticalScrollBar()->sizeHint().width() : 0;
        return margins.left() + margins.right() + 2 * frameWidth() + scrollBar;
    }

    // The text's size laid out at the width (-1: unbounded).
    QSizeF textSizeFor(int width) const
    {
        if (width != m_measuredWidth) {
            m_measure.setTextWidth(width);
            m_measuredSize = QSizeF(width < 0 ? m_measure.idealWidth() : width, m_measure.size().height());
            m_measuredWidth = width;
        }
        return m_measuredSize;
    }

    QString m_text;
    Qt::TextFormat m_format = Qt::AutoText;
    int m_limit = QWIDGETSIZE_MAX;
    mutable QTextDocument m_measure;
    mutable int m_measuredWidth = Unmeasured;
    mutable QSizeF m_measuredSize;
};

RVLLinesMessageBox::RVLLinesMessageBox(QWidget* parent)
    : QMessageBox(parent)
{
}

void RVLLinesMessageBox::setLeastWidth(int width)
{
    m_leastWidth = width;
}

void RVLLinesMessageBox::setVisible(bool visible)
{
    // Before the children are shown with the box.
    if (visible)
        prepare();
    QMessageBox::setVisible(visible);
}

void RVLLinesMessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    if (!event->spontaneous() && m_area) {
        const QWidget* over = parentWidget() ? parentWidget()->window() : this;
        QScreen* screen = over->screen() ? over->screen() : QGuiApplication::primaryScreen();
        if (screen)
            fitInto(screen->availableGeometry());
    }
}

bool RVLLinesMessageBox::event(QEvent* event)
{
    const bool done = QMessageBox::event(event);
    // The toolkit sizes the box anew whenever its layout asks; the box's
    // own measure follows at once.
    if (event->type() == QEvent::LayoutRequest && isVisible() && m_area && !m_fitting && m_available.isValid())
        fitSize();
    return done;
}

void RVLLinesMessageBox::prepare()
{
    if (m_area)
        return;
    auto* grid = qobject_cast<QGridLayout*>(layout());
    m_label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const int index = grid && m_label ? grid->indexOf(m_label) : -1;
    if (index < 0)
        return;
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(m_label);
    // The label keeps the text the box was given (text() reads it there)
    // and the view shows it in its place.
    m_label->hide();
    m_area = new TextArea(m_label);
    grid->addWidget(m_area, row, column, rowSpan, columnSpan);
    // The text's column as wide as its longest line; set when the box is
    // sized.
    m_textSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    grid->addItem(m_textSpacer, grid->rowCount(), column, 1, columnSpan);
    if (m_leastWidth > 0)
        grid->addItem(new QSpacerItem(m_leastWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

void RVLLinesMessageBox::fitInto(const QRect& available)
{
    prepare();
    if (!m_area)
        return;
    m_available = available;
    fitSize();

    // Placed as the toolkit places a dialog, then held inside the area,
    // its frame included. Before the window system has framed the box, a
    // move places the box itself, not its frame.
    adjustPosition(parentWidget());
    const QMargins frame = windowFrame(this);
    QRect placed = geometry().marginsAdded(frame);
    placed.moveRight(qMin(placed.right(), available.right()));
    placed.moveBottom(qMin(placed.bottom(), available.bottom()));
    placed.moveLeft(qMax(placed.left(), available.left()));
    placed.moveTop(qMax(placed.top(), available.top()));
    const QPoint inside = placed.topLeft() + QPoint(frame.left(), frame.top());
    move(inside + pos() - geometry().topLeft());
    // Not a position of the caller's: the next show places the box anew.
    setAttribute(Qt::WA_Moved, false);
}

void RVLLinesMessageBox::fitSize()
{
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    const QMargins frame = windowFrame(this);
    const int widthLimit =
        qMin(toolkitWidthLimit(m_available.width()), m_available.width() - frame.left() - frame.right());
    const int heightLimit = m_available.height() - frame.top() - frame.bottom();

    m_area->follow(m_label);
    const int unwrapped = m_area->unwrappedWidth();

    m_area->setTextLimit(QWIDGETSIZE_MAX);
    int width = widthFor(unwrapped, widthLimit);
    int height = layout()->totalHeightForWidth(width);
    if (height > heightLimit) {
        // The scroll bar takes its room beside the text, not from it.
        width = widthFor(unwrapped + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_area), widthLimit);
        m_area->setTextLimit(0);
        const int rest = layout()->totalHeightForWidth(width);
        const int fewLines = 3 * m_area->fontMetrics().lineSpacing();
        m_area->setTextLimit(qMax(heightLimit - rest, fewLines));
        height = layout()->totalHeightForWidth(width);
    }
    setFixedSize(width, height);
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
}

int RVLLinesMessageBox::widthFor(int textWidth, int limit)
{
    m_textSpacer->changeSize(textWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    layout()->invalidate();
    int width = layout()->totalMinimumSize().width();
    if (width > limit) {
        m_textSpacer->changeSize(qMax(0, textWidth - (width - limit)), 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
        layout()->invalidate();
        width = layout()->totalMinimumSize().width();
    }
    // The title whole, as far as the toolkit would widen the box for it.
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    return qMax(width, qMin(title.horizontalAdvance(windowTitle()) + 50, limit));
}
