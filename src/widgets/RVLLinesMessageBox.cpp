#include "widgets/RVLLinesMessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpacerItem>
#include <QStyle>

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

} // namespace

// The box's text, as tall as the text at the width given, but no taller
// than the limit; beyond it the text scrolls.
class RVLLinesMessageBox::TextArea : public QScrollArea
{
public:
    TextArea()
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    void setTextLimit(int limit)
    {
        m_limit = limit;
        // The layout keeps the heights it asked for.
        updateGeometry();
    }

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override
    {
        const QWidget* text = widget();
        return text ? qMin(text->heightForWidth(width), m_limit) : 0;
    }

private:
    int m_limit = QWIDGETSIZE_MAX;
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
    m_area = new TextArea;
    m_area->setWidget(m_label);
    // The box's own background behind the text, as without the area.
    m_label->setAutoFillBackground(false);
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

    // The label's own measure of its text unwrapped, margins and indent
    // included. Wrapping it again afterwards also undoes the breaks
    // anywhere that the toolkit may have chosen for it.
    m_label->setWordWrap(false);
    const int unwrapped = m_label->sizeHint().width();
    m_label->setWordWrap(true);

    m_area->setTextLimit(QWIDGETSIZE_MAX);
    int width = widthFor(unwrapped, widthLimit);
    int height = layout()->totalHeightForWidth(width);
    if (height > heightLimit) {
        // The scroll bar takes its room beside the text, not from it.
        width = widthFor(unwrapped + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_area), widthLimit);
        m_area->setTextLimit(0);
        const int rest = layout()->totalHeightForWidth(width);
        const int fewLines = 3 * m_label->fontMetrics().lineSpacing();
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
