/*
 * Builds text documents whose picture and style sheet lookups are answered in memory. copyOf and
 * plainTextOfHtml both fill a fresh document of this class, so loadResource is already in force
 * when content arrives. The one picture it hands out is encoded once and shared by later requests.
 */
#include "plans/RVLMarkerTextDocument.h"

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>

namespace {

QByteArray emptyPicture()
{
    static const QByteArray png = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }();
    return png;
}

} // namespace

RVLMarkerTextDocument::RVLMarkerTextDocument(QObject* parent)
    : QTextDocument(parent)
{
}

RVLMarkerTextDocument* RVLMarkerTextDocument::copyOf(const QTextDocument* source, QObject* parent)
{
    auto* copy = new RVLMarkerTextDocument(parent);
    copy->setDefaultFont(source->defaultFont());
    copy->setDefaultStyleSheet(source->defaultStyleSheet());
    copy->setDefaultTextOption(source->defaultTextOption());
    copy->setDocumentMargin(source->documentMargin());
    copy->setIndentWidth(source->indentWidth());
    copy->setPageSize(source->pageSize());
    // A fragment of an empty document carries no formats, so block and character format are copied
    // by hand; otherwise text put in later would start unstyled.
    if (source->isEmpty()) {
        const QTextCursor from(const_cast<QTextDocument*>(source));
        QTextCursor to(copy);
        if (from.blockFormat().isValid() && !from.blockFormat().isEmpty())
            to.setBlockFormat(from.blockFormat());
        if (from.blockCharFormat().isValid() && !from.blockCharFormat().isEmpty())
            to.setBlockCharFormat(from.blockCharFormat());
    } else {
        QTextCursor(copy).insertFragment(QTextDocumentFragment(source));
    }
    // The root frame belongs to the document and not to the fragment, so its format has to be
    // copied separately.
    copy->rootFrame()->setFrameFormat(source->rootFrame()->frameFormat());
    return copy;
}

QString RVLMarkerTextDocument::plainTextOfHtml(const QString& html)
{
    RVLMarkerTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QVariant RVLMarkerTextDocument::loadResource(int type, const QUrl&)
{
    if (type == QTextDocument::ImageResource)
        return emptyPicture();
    return QVariant();
}
