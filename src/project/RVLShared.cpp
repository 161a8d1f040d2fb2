/*
 * Static helpers that the program's windows call: override cursors, widget size and placement, SQL
 * error boxes, shortened texts and small text conversions. A write goes through submitChecked,
 * which on refusal hands the model's error to tellRefusedWrite; that clears the wait cursor and
 * calls checkSqlError, which builds the box from sqlErrorText. The cursor helpers share the
 * application's override stack and run pending events before they return, so slots may run in the
 * middle of a caller's work.
 */
#include "project/RVLShared.h"

#include "project/RVLMessage.h"
#include "project/RVLSqlTableModel.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QSqlError>
#include <QWidget>
#include <QWindow>

// With QtInfoMsg as the threshold, debug messages are off by default while info messages and
// warnings still come through.
Q_LOGGING_CATEGORY(rvlTrace, "ravelund.trace", QtInfoMsg)

void RVLShared::paintNow(QWidget* window)
{
    QElapsedTimer waited;
    waited.start();
    // windowHandle() is null until the widget has a native window, so both conditions are tested
    // again each round. Events must be processed here, because the expose event that ends the wait
    // arrives through them.
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && waited.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // repaint() paints at once, whereas update() would merely queue a paint event for an event
    // loop that may not run soon.
    window->repaint();
    QApplication::processEvents();
}

namespace {

// Pushes the cursor unless one of the same shape is already on top.
void pushCursorUnlessOnTop(const QCursor& cursor)
{
    const QCursor* current = QApplication::overrideCursor();
    if (!current || current->shape() != cursor.shape())
        QApplication::setOverrideCursor(cursor);
}

// Without a primary screen the rectangle is empty, and sizes taken as a percentage of it come out
// as zero.
QRect availableArea()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void moveCentred(QWidget* widget, const QRect& area)
{
    widget->move((area.width() - widget->width()) / 2, (area.height() - widget->height()) / 2);
}

} // namespace

void RVLShared::setBusyCursor()
{
    pushCursorUnlessOnTop(QCursor(Qt::WaitCursor));
    QApplication::processEvents();
}

// Takes down whatever override cursor is on top, not necessarily a wait cursor.
void RVLShared::restoreCursor()
{
    QApplication::restoreOverrideCursor();
    QApplication::processEvents();
}

void RVLShared::setCursor(QCursor& cursor)
{
    pushCursorUnlessOnTop(cursor);
    QApplication::processEvents();
}

// Must be paired with enableUpdates, or the widget stays unpainted. Both work on the same wait
// cursor as setBusyCursor, so a pair run inside a busy stretch ends the busy cursor too.
void RVLShared::disableUpdates(QWidget* widget)
{
    widget->setUpdatesEnabled(false);
    pushCursorUnlessOnTop(QCursor(Qt::WaitCursor));
    QApplication::processEvents();
}

void RVLShared::enableUpdates(QWidget* widget)
{
    widget->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
    QApplication::processEvents();
}

void RVLShared::resize(QWidget* widget, int percentWidth, int percentHeight, bool centred)
{
    const QRect area = availableArea();
    // Multiplies before dividing, since integer division would turn 80 / 100 into 0: 80 percent of
    // 1919 gives 153520 / 100 = 1535.
    widget->resize(percentWidth * area.width() / 100, percentHeight * area.height() / 100);
    if (centred)
        moveCentred(widget, area);
}

void RVLShared::resizeWidth(QWidget* widget, int percentWidth, bool centred)
{
    const QRect area = availableArea();
    widget->resize(percentWidth * area.width() / 100, widget->height());
    if (centred)
        moveCentred(widget, area);
}

void RVLShared::displayCentered(QWidget* widget)
{
    moveCentred(widget, availableArea());
}

bool RVLShared::restoreGeometryOnScreen(QWidget* window, const QByteArray& geometry)
{
    if (!window->restoreGeometry(geometry))
        return false;
    // A maximised or full-screen window is placed by the window system.
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return true;
    // The centre lies on no screen when, for instance, the monitor the window was stored on is
    // gone; the window's own screen then serves instead.
    QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return true;
    const QRect area = screen->availableGeometry();
    // The frame the window system draws around the window, as far as known.
    const QSize frame = window->frameGeometry().size() - window->size();
    // Room for the content without the frame, yet not below the window's minimum size. An area of
    // 1920 x 1040 and a frame of 16 x 39 leave 1904 x 1001, so a stored 2500 x 1200 shrinks to
    // that.
    const QSize room = (area.size() - frame).expandedTo(window->minimumSize());
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    // The frame is read again because the resize may have changed it. Right and bottom are pulled
    // in first, left and top last, so a window too large for the area keeps its top left corner
    // visible. In an area from 0 to 1919, a frame 2000 wide first gets its left edge at -80, then
    // at 0.
    QRect placed = window->frameGeometry();
    placed.moveRight(qMin(placed.right(), area.right()));
    placed.moveBottom(qMin(placed.bottom(), area.bottom()));
    placed.moveLeft(qMax(placed.left(), area.left()));
    placed.moveTop(qMax(placed.top(), area.top()));
    // move() takes the position of the frame, not of the content, hence the comparison with
    // frameGeometry().
    if (placed.topLeft() != window->frameGeometry().topLeft())
        window->move(placed.topLeft());
    return true;
}

QString RVLShared::sqlErrorText(const QSqlError& error)
{
    QStringList lines;
    const QString database = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    if (!database.isEmpty())
        lines.append(database);
    // A driver text that equals the database text is left out, so the same sentence does not
    // appear twice.
    if (!driver.isEmpty() && driver != database)
        lines.append(driver);
    return lines.join('\n');
}

void RVLShared::checkSqlError(const QSqlError& error, const QString& className, const QString& functionName,
                              int line, QWidget* parent)
{
    if (error.type() == QSqlError::NoError)
        return;
    QString text = sqlErrorText(error);
    const auto addLine = [&text](const QString& part) {
        if (!text.isEmpty())
            text += '\n';
        text += part;
    };
    if (!className.isEmpty())
        addLine(QString("Class name: %1").arg(className));
    if (!functionName.isEmpty())
        addLine(QString("Function name: %1").arg(functionName));
    // A line of -1 means that no line is known; empty class and function names are left out in the
    // same way.
    if (line != -1)
        addLine(QString("Line: %1").arg(line));
    if (!text.isEmpty())
        RVLMessage::critical(parent, QString(), text);
}

bool RVLShared::submitChecked(RVLSqlTableModel* model, QWidget* window, const char* className,
                              const char* functionName, int line)
{
    if (model->submitAll(true))
        return true;
    // The error is read straight after the failed submit, before another statement on the model
    // can replace it.
    tellRefusedWrite(model->lastError(), window, className, functionName, line);
    return false;
}

void RVLShared::tellRefusedWrite(const QSqlError& error, QWidget* window, const char* className,
                                 const char* functionName, int line)
{
    // Only the program's own busy cursor comes down; the box must not
    // stand under a wait cursor.
    const QCursor* cursor = QApplication::overrideCursor();
    if (cursor && cursor->shape() == Qt::WaitCursor)
        restoreCursor();
    // checkSqlError returns silently for the type NoError, so a refusal without a recorded error
    // gets a text and the type UnknownError here to make the box appear.
    const QSqlError told = error.type() != QSqlError::NoError
                               ? error
                               : QSqlError(tr("Die Änderungen konnten nicht in die Projektdatei geschrieben werden."),
                                           QString(), QSqlError::UnknownError);
    checkSqlError(told, QString::fromLatin1(className), QString::fromLatin1(functionName), line, window);
}

// "ab\ncd" becomes "ab" plus the ellipsis. A text of 128 characters without a line break comes
// back whole, one of 129 as its first 128 plus the ellipsis, so a result can be 129 characters
// long.
QString RVLShared::shortened(const QStringRef& text)
{
    const int scan = qMin(text.size(), ShortenedLength + 1);
    int end = scan;
    for (int i = 0; i < scan; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator) {
            end = i;
            break;
        }
    }
    // The scan reaches one character past the width: a text that ends
    // there without a line break is still one character too long.
    if (end == text.size() && end <= ShortenedLength)
        return text.toString();
    end = qMin(end, int(ShortenedLength));
    // Never half of a surrogate pair.
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end).toString() + QChar(0x2026);
}

QString RVLShared::shortened(const QString& text)
{
    return shortened(QStringRef(&text));
}

QString RVLShared::companyDescription(const QString& trade, const QString& company, bool newline)
{
    return companyDescription(trade, company, QString(), newline);
}

// With "A" as first, "B" as second and "C" as bracketed the result is "A, B (C)", or "A, B" and
// "(C)" on two lines with newline set. Empty parts take their separators with them, and a
// bracketed text that stands alone gets no brackets.
QString RVLShared::companyDescription(const QString& bracketed, const QString& first, const QString& second,
                                      bool newline)
{
    QString result = first;
    if (!second.isEmpty()) {
        if (!result.isEmpty())
            result += ", ";
        result += second;
    }
    if (!bracketed.isEmpty()) {
        if (result.isEmpty())
            result = bracketed;
        else
            result += (newline ? "\n(" : " (") + bracketed + ")";
    }
    return result;
}

QStringList RVLShared::intlist2strlist(const QList<int>& list)
{
    QStringList result;
    result.reserve(list.size());
    for (int value : list)
        result.append(QString::number(value));
    return result;
}

// The result has as many entries as the input: a text that is no decimal number becomes 0 instead
// of being dropped, so positions still match.
QList<int> RVLShared::strlist2intlist(const QStringList& list)
{
    QList<int> result;
    result.reserve(list.size());
    for (const QString& text : list)
        result.append(text.toInt(nullptr, 10));
    return result;
}

QString RVLShared::getPlanInfoText(RVLSqlTableModel* model, int id, const QString& separator)
{
    QString text = model->dataById(id, "plan_name", Qt::EditRole).toString();
    const QString index = model->dataById(id, "plan_index", Qt::EditRole).toString();
    // Without an index the separator is left out as well, so the name does not end in one.
    if (!index.isEmpty())
        text += separator + index;
    return text;
}
