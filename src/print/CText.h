#ifndef CTEXT_H
#define CTEXT_H

#include <QFont>
#include <QString>

// One line of a photo caption in the photo annex. The album fills and
// reads only the text.
struct CText {
    CText() = default;
    explicit CText(const QString& text)
        : text(text)
    {
    }
    CText(const CText& other) = default;
    CText& operator=(const CText& other) = default;

    QString text;
    QFont font;
    bool flag = false;
};

#endif // CTEXT_H
