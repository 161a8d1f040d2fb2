// The frame of every page: header texts, logos and title at the top,
// footer texts, the maker's notice and the page number at the bottom.

#include "print/RVLPrintDefects.h"

#include "print/RVLPrintTexts.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"

#include <QPainter>
#include <QPrinter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// Measures and paints what surrounds the body of a page. initPageInfo takes the texts, logos and
// their places from one database row; beforePrint then has calculatePrintArea turn them into
// heights, scaled logos and the limits bodyTop and bodyBottom. On a page, beforePagePrint paints
// the upper part and afterPagePrint the lower one, both from those stored measures. So loading
// comes first, measuring second and painting last, and the page counters must be current when the
// lower part is drawn.
void RVLPrintDefects::initPageInfo()
{
    footerTexts = QStringList{QString(), QString(), QString()};
    QSqlQuery query(RVLProject::database());
    if (query.exec("SELECT * FROM rvl") && query.next()) {
        const QSqlRecord record = query.record();
        const auto value = [&](const char* column) { return query.value(record.indexOf(column)); };
        const int imageId1 = value("logo_image_id").toInt();
        const int imageId2 = value("logo2_image_id").toInt();
        logoAlign1 = value("logo_align").toInt();
        logoAlign2 = value("logo2_align").toInt();
        const char* const headlines[3] = {"headline_left", "headline_center", "headline_right"};
        const char* const footers[3] = {"footer_left", "footer_center", "footer_right"};
        for (int i = 0; i < 3; ++i) {
            headerTexts[i] = RVLTextInfo();
            headerTexts[i].text = value(headlines[i]).toString();
            footerTexts[i] = value(footers[i]).toString();
        }
        if (imageId1 != 0)
            readImage(imageId1, logoImage1);
        if (imageId2 != 0)
            readImage(imageId2, logoImage2);
        // Two logos never share a place: the second moves one to the right.
        if (logoAlign2 != 0 && logoAlign2 == logoAlign1)
            logoAlign2 = logoAlign2 == 3 ? 1 : logoAlign2 + 1;
    }
    // An empty table is no error and passes this check with the footer texts left empty. The check
    // stands outside the branch because a failed exec never enters it.
    if (query.lastError().type() != QSqlError::NoError) {
        RVLShared::restoreCursor();
        RVLShared::checkSqlError(query.lastError(), "RVLPrintDefects", "initPageInfo", __LINE__);
    }
}

// The height comes from a fixed sample text, so it does not vary with what is printed. The font
// stays set on the painter.
int RVLPrintDefects::lineHeight(QPainter& painter, const QFont& font) const
{
    painter.setFont(font);
    return textRectSingleLine(painter, TestText).height();
}

// The centre is measured first, because the sides share what it leaves. With W 1000 and a gap g of
// 20, the centre may take (1000 - 40) / 3 = 320; if it needs 300 it starts at 350, and each side
// gets (1000 - 300 - 40) / 2 = 330. infos must hold three entries; those with empty text are left
// untouched.
int RVLPrintDefects::calculateTextInfo(QPainter& painter, const QFont& font, QVector<RVLTextInfo>& infos)
{
    painter.setFont(font);
    const int W = printWidth;
    const int g = textRectSingleLine(painter, TestText).width();
    int centreWidth = 0;
    if (!infos[1].text.isEmpty()) {
        const int column = (W - 2 * g) / 3;
        const QRect b = painter.boundingRect(QRect(0, 0, column, 0), WRAP_FLAGS, infos[1].text);
        infos[1].width = qMin(b.width(), column);
        infos[1].height = b.height();
        infos[1].x = (W - infos[1].width) / 2;
        centreWidth = infos[1].width;
    }
    const int side = (W - centreWidth - 2 * g) / 2;
    if (!infos[0].text.isEmpty()) {
        const QRect b = painter.boundingRect(QRect(0, 0, side, 0), WRAP_FLAGS, infos[0].text);
        infos[0].height = b.height();
        infos[0].width = b.width();
        infos[0].x = 0;
    }
    if (!infos[2].text.isEmpty()) {
        const QRect b = painter.boundingRect(QRect(0, 0, side, 0), WRAP_FLAGS, infos[2].text);
        infos[2].height = b.height();
        infos[2].width = b.width();
        infos[2].x = W - infos[2].width;
    }
    return qMax(infos[0].height, qMax(infos[1].height, infos[2].height));
}

// Needs the full page height in printHeight and ends by reducing it to the height of the body.
// Another run must be given the full height again, or header and footer are subtracted twice.
void RVLPrintDefects::calculatePrintArea(QPainter& painter)
{
    const int r = printer->resolution();
    // Header texts and logos together take at most half of the page, so a
    // body is always left; texts that need more are cut there.
    const int headLimit = printHeight / 2;
    headerTextHeight = calculateTextInfo(painter, headerFont, headerTexts);
    const int headerLine = lineHeight(painter, headerFont);
    // The spacing is added to whichever part stands on top, the texts here or the logos further
    // down, and only when both exist. The lower part can then start right at the height of the
    // upper one.
    if (headerTextHeight > 0 && (!logoImage1.isNull() || !logoImage2.isNull()) && printLogosUnderHeader)
        headerTextHeight = int(headerTextHeight + headerLine * LogoSpacingFactor);

    // Each run scales its own copies of the stored logos, so a run at
    // another resolution starts from the originals.
    const QSize logoBox(printWidth, qMin(logoHeight, headLimit));
    const auto scaled = [&logoBox](const QImage& logo) {
        return logo.isNull() ? QImage() : logo.scaled(logoBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
    scaledLogo1 = scaled(logoImage1);
    scaledLogo2 = scaled(logoImage2);
    logoAreaHeight = qMax(scaledLogo1.isNull() ? 0 : scaledLogo1.height(),
                          scaledLogo2.isNull() ? 0 : scaledLogo2.height());
    if (headerTextHeight > 0 && logoAreaHeight > 0 && !printLogosUnderHeader)
        logoAreaHeight = int(logoAreaHeight + headerLine * LogoSpacingFactor);

    // The texts give way, not the logos: with a limit of 500, logos of 200 and texts of 400, the
    // texts are cut to 300. Each entry is lowered too, since printTextInfo draws with the entry's
    // own height.
    if (headerTextHeight + logoAreaHeight > headLimit) {
        headerTextHeight = qMax(0, headLimit - logoAreaHeight);
        for (RVLTextInfo& info : headerTexts)
            info.height = qMin(info.height, headerTextHeight);
    }

    // A title takes two lines of its font, the upper one left blank. Without a title both values
    // are zero and the body starts higher.
    if (!title.isEmpty())
        titleHeight = titleSpacing = lineHeight(painter, titleFont);
    else
        titleHeight = titleSpacing = 0;
    footerLineHeight = lineHeight(painter, footerFont);
    copyrightLineHeight = lineHeight(painter, copyrightFont);

    const int header =
        int(r * AreaVerticalMarginFactor4Header + (logoAreaHeight + headerTextHeight + titleSpacing + titleHeight));
    const int footer = int(r * AreaVerticalMarginFactor4Footer + (copyrightLineHeight + footerLineHeight));
    // With a page height of 1000, a header of 200 and a footer of 100, the body runs from 199 to
    // 898 and printHeight becomes 700, which counts both end rows.
    bodyTop = header - 1;
    bodyBottom = printHeight - footer - 2;
    printHeight = printHeight - header - footer;
}

void RVLPrintDefects::printTextInfo(QPainter& painter, const QFont& font, const QVector<RVLTextInfo>& infos, int y)
{
    painter.setFont(font);
    for (int i = 0; i < 3 && i < infos.size(); ++i) {
        if (!infos[i].text.isEmpty())
            drawMultiLineText(painter, QRect(infos[i].x, y, infos[i].width, infos[i].height), infos[i].text,
                              WRAP_FLAGS);
    }
}

void RVLPrintDefects::printHeader(QPainter& painter)
{
    printTextInfo(painter, headerFont, headerTexts, printLogosUnderHeader ? 0 : logoAreaHeight);
}

// Draws the image at its own size, so it expects one already scaled by calculatePrintArea. An
// align of 3 means right and 2 centred; other values, 0 included, put it at the left edge.
void RVLPrintDefects::printLogo(QPainter& painter, const QImage& image, int align) const
{
    if (image.isNull())
        return;
    const int y = printLogosUnderHeader ? headerTextHeight : 0;
    int x = 0;
    if (align == 3)
        x = printWidth - image.width();
    else if (align == 2)
        x = (printWidth - image.width()) / 2;
    const QRect box(x, y, image.width(), image.height());
    setClip(painter, box);
    painter.drawImage(box, image);
}

void RVLPrintDefects::printTitle(QPainter& painter) const
{
    if (title.isEmpty())
        return;
    painter.setFont(titleFont);
    const int y = headerTextHeight + logoAreaHeight + titleSpacing;
    const int w = textRectSingleLine(painter, title).width();
    if (titleHeight >= 1)
        drawSingleLineText(painter, QRect(0, y, w, titleHeight), title);
}

void RVLPrintDefects::printFooter(QPainter& painter) const
{
    painter.setFont(footerFont);
    // printHeight covers only the body by now, so the foot of the page has to come from the
    // printer.
    const int H = pageSize().height();
    const auto width = [&](const QString& text) {
        return text.isEmpty() ? -1 : textRectSingleLine(painter, text).width();
    };
    const QString left = footerTexts.value(0), centre = footerTexts.value(1), right = footerTexts.value(2);
    const int leftWidth = width(left), centreWidth = width(centre), rightWidth = width(right);
    const int g2 = textRectSingleLine(painter, "XX").width();
    // The centre text keeps its width and limits the side texts. With a width of 1000, a centre of
    // 200 and g2 of 20, c is 400 and each side gets at most 380. An empty centre counts as -1
    // wide, so the sides may reach almost to the middle.
    const int c = (printWidth - centreWidth) / 2;
    const int room = c - g2;
    const int y = H - footerLineHeight - copyrightLineHeight;
    if (!left.isEmpty())
        drawSingleLineText(painter, QRect(0, y, qMin(leftWidth, room), footerLineHeight), left);
    if (!centre.isEmpty())
        drawSingleLineText(painter, QRect(c, y, centreWidth, footerLineHeight), centre);
    if (!right.isEmpty()) {
        const int w = qMin(rightWidth, room);
        drawSingleLineText(painter, QRect(printWidth - w, y, w, footerLineHeight), right);
    }
}

// The centred page number is measured first, because the notice at the left must end before it:
// with a width of 1000, a number 100 wide and a gap of 20, the notice gets at most 430.
void RVLPrintDefects::printCopyright(QPainter& painter) const
{
    painter.setFont(copyrightFont);
    QString number = RVLPrintTexts::text(1);
    number.replace("${page.cur}", QString::number(currentPage));
    number.replace("${page.count}", QString::number(pageCount));
    const int H = pageSize().height();
    const int y = H - copyrightLineHeight;
    const int numberWidth = textRectSingleLine(painter, number).width();
    const int x = (printWidth - numberWidth) / 2;
    const QString notice = RVLPrintTexts::text(0);
    const int noticeWidth =
        qMin(textRectSingleLine(painter, notice).width(), x - textRectSingleLine(painter, "XX").width());
    drawSingleLineText(painter, QRect(x, y, numberWidth, copyrightLineHeight), number);
    drawSingleLineText(painter, QRect(0, y, noticeWidth, copyrightLineHeight), notice);
}

QSize RVLPrintDefects::pageSize() const
{
    if (!printer)
        return QSize();
    return printer->pageRect(QPrinter::DevicePixel).size().toSize();
}

void RVLPrintDefects::beforePagePrint(QPainter& painter)
{
    printHeader(painter);
    printLogo(painter, scaledLogo1, logoAlign1);
    printLogo(painter, scaledLogo2, logoAlign2);
    printTitle(painter);
}

void RVLPrintDefects::afterPagePrint(QPainter& painter)
{
    printFooter(painter);
    printCopyright(painter);
}

void RVLPrintDefects::beforePrint(QPainter& painter)
{
    calculatePrintArea(painter);
}
