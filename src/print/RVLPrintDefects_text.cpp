// Measuring, breaking, shortening and drawing texts, and dates in the
// form of the user's language.

#include "print/RVLPrintDefects.h"

#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

QStringList RVLPrintDefects::breakLine(QPainter& painter, int width, const QString& text) const
{
    const auto tooWide = [&](const QString& chunk) { return textRectSingleLine(painter, chunk).width() > width; };
    // Unicode word boundaries, so "Mängel" stays one word.
    static const QRegularExpression boundary("\\b", QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression lineBreak("\\n");
    const QStringList chunks = text.split(boundary);
    QStringList lines;
    QString current;
    for (const QString& chunk : chunks) {
        if (tooWide(chunk)) {
            if (!current.isEmpty())
                lines.append(current);
            lines.append(chunk);
            current.clear();
        } else if (!chunk.contains('\n')) {
            if (tooWide(current + chunk)) {
                lines.append(current);
                current = chunk;
            } else {
                current += chunk;
            }
        } else {
            const QStringList segments = chunk.split(lineBreak, Qt::SkipEmptyParts);
            if (!segments.isEmpty())
                current += segments.first();
            lines.append(current);
            current.clear();
            for (int i = 1; i < segments.size(); ++i)
                lines.append(segments.at(i));
        }
    }
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

QString RVLPrintDefects::clipText2SingleLineRectWidth(QPainter& painter, int width, const QString& text)
{
    const QStringList lines = breakLine(painter, width, text);
    QString shortened = lines.isEmpty() ? QString(" ") : lines.first();
    const int ellipsisWidth =
        ellipsisRect.isNull() ? textRectSingleLine(painter, ellipsis).width() : ellipsisRect.width();
    while (!shortened.isEmpty() && textRectSingleLine(painter, shortened).width() + ellipsisWidth > width)
        shortened.chop(1);
    return shortened + ellipsis;
}

void RVLPrintDefects::drawSingleLineText(QPainter& painter, const QRect& box, const QString& text) const
{
    drawMultiLineText(painter, box, text, SINGLE_LINE_FLAGS);
}

void RVLPrintDefects::drawMultiLineText(QPainter& painter, const QRect& box, const QString& text, int flags) const
{
    // A glyph may reach half an "X" past the right edge of its box; the
    // clip stays in force after drawing.
    const int halfX = textRectSingleLine(painter, "X").width() / 2;
    setClip(painter, QRect(box.left(), box.top(), box.width() + halfX, box.height()));
    painter.drawText(box, flags, text);
}

QRect RVLPrintDefects::textRectSingleLine(QPainter& painter, const QString& text) const
{
    // A list measures the same few texts (labels, statuses, priorities,
    // dates, the "X" of every clip) over and over, and laying a text out
    // costs more than drawing it. A measure holds for one font on one
    // device; every run starts afresh.
    const QFont& font = painter.font();
    const QPaintDevice* device = painter.device();
    MeasuredTexts* measured = nullptr;
    for (MeasuredTexts& texts : measuredTexts) {
        if (texts.device == device && texts.font == font) {
            measured = &texts;
            break;
        }
    }
    if (!measured) {
        measuredTexts.append({device, font, {}});
        measured = &measuredTexts.last();
    }
    const auto found = measured->rects.constFind(text);
    if (found != measured->rects.cend())
        return found.value();
    const QRect rect = painter.boundingRect(QRect(), SINGLE_LINE_FLAGS, text);
    // Shortening a long text measures every shorter start of it.
    if (measured->rects.size() >= 4096)
        measured->rects.clear();
    measured->rects.insert(text, rect);
    return rect;
}

QRect RVLPrintDefects::textRectMultiLine(QPainter& painter, const QRect& box, const QString& text, int flags) const
{
    return painter.boundingRect(box, flags, text);
}

void RVLPrintDefects::resetClipping(QPainter& painter) const
{
    const QSize page = pageSize();
    setClip(painter, QRect(0, 0, page.width(), page.height()));
}

void RVLPrintDefects::setClip(QPainter& painter, const QRect& rect) const
{
    QRect clip = rect;
    if (cutY >= 0)
        clip.setBottom(qMin(clip.bottom(), cutY));
    painter.setClipRect(clip, Qt::ReplaceClip);
}

QString RVLPrintDefects::getDate4Language(QDate date) const
{
    const QLocale locale;
    QString format = "dd.MM.yyyy";
    switch (locale.language()) {
    case QLocale::German:
        break;
    case QLocale::Spanish:
        format = "dd/MM/yyyy";
        break;
    case QLocale::English:
        format = locale.country() == QLocale::UnitedStates ? "MM/dd/yyyy" : "dd/MM/yyyy";
        break;
    default:
        break;
    }
    return locale.toString(date, format);
}

QString RVLPrintDefects::reformatDate(const QString& isoDate) const
{
    if (isoDate.isEmpty())
        return QString();
    return reformatDate(QDate::fromString(isoDate, Qt::ISODate));
}

QString RVLPrintDefects::reformatDate(QDate date) const
{
    if (!date.isValid())
        return QString();
    return QLocale().dayName(date.dayOfWeek(), QLocale::LongFormat) + ", " + getDate4Language(date);
}
