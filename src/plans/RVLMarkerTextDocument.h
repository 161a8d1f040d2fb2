#ifndef RVLMARKERTEXTDOCUMENT_H
#define RVLMARKERTEXTDOCUMENT_H

// The document of a marker text. Marker-text HTML comes from project files
// and defect descriptions, that is from outside, so it is treated as data:
// an image or style sheet it names is never read from disk or network.
// Every image resolves to a transparent 1 x 1 picture (the toolkit would
// otherwise load the named file itself when the resource comes back empty);
// every other resource resolves to nothing.

#include <QTextDocument>

class RVLMarkerTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit RVLMarkerTextDocument(QObject* parent = nullptr);

    // A copy of any document as a marker-text document, as QTextDocument::
    // clone copies it.
    static RVLMarkerTextDocument* copyOf(const QTextDocument* source, QObject* parent = nullptr);
    // The plain text of HTML, read without loading anything it names;
    // paragraphs become line breaks.
    static QString plainTextOfHtml(const QString& html);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

#endif // RVLMARKERTEXTDOCUMENT_H
