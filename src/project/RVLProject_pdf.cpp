#include "project/RVLProject.h"

#include "project/RVLGlobals.h"
#include "project/RVLExif.h"
#include "project/RVLFileOps.h"
#include "project/RVLMessage.h"
#include "project/RVLPictureStore.h"
#include "project/RVLShared.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// A PDF plan is turned into a JPEG by pdftoppm (poppler), run without a
// shell. A PDF has no pixel size of its own: the first run renders the
// first page at PdfResolution, which gives an A1 plan a longer side of
// about 4960 pixels, just inside the default plan size, and the plan store
// then brings it down to the size asked for with smooth scaling. A page
// that would come out larger than that size at the resolution (pdfinfo
// tells the page size) is rendered at that size at once, so the
// converter's memory stays bounded by the plan size setting and not by the
// sheet. Only when the picture cannot be stored, or is too small to be a
// plan, is the page rendered a second time, fitted by the converter itself
// into the plan size. A PDF of several pages gives its first page, and the
// user is told so.
//
// The copy of the PDF and the converter's output live in a folder of their
// own (mode 0700) that is removed with everything in it on every path.

namespace {

const int PdfResolution = 150; // dots per inch of the first run
// A first picture whose longer side is shorter than this is no plan: the
// converter could not render the page at the resolution (pdftoppm then
// writes one pixel and still exits with 0).
const int SmallestPlausibleSide = 100;
const int StartTimeoutMs = 5000;
const int FinishTimeoutMs = 1000000;
const int InfoTimeoutMs = 30000;

struct PdfFacts {
    int pages = 0;      // 0: unknown
    QSizeF firstPage;   // in points; empty when unknown
};

// What pdfinfo says of the file; nothing when it cannot tell.
PdfFacts pdfFacts(const QString& path)
{
    PdfFacts facts;
    QProcess info;
    info.setStandardErrorFile(QProcess::nullDevice());
    info.start(RVLProject::pdfInfoProgram(), {"-f", "1", "-l", "1", path});
    if (!info.waitForFinished(InfoTimeoutMs) || info.exitStatus() != QProcess::NormalExit || info.exitCode() != 0) {
        info.kill();
        info.waitForFinished();
        return facts;
    }
    const QStringList lines = QString::fromLocal8Bit(info.readAllStandardOutput()).split('\n');
    static const QRegularExpression pages("^Pages:\\s+(\\d+)");
    static const QRegularExpression size("^Page\\s+1\\s+size:\\s+([0-9.]+)\\s+x\\s+([0-9.]+)\\s+pts");
    for (const QString& line : lines) {
        const QRegularExpressionMatch pageMatch = pages.match(line);
        if (pageMatch.hasMatch())
            facts.pages = pageMatch.captured(1).toInt();
        const QRegularExpressionMatch sizeMatch = size.match(line);
        if (sizeMatch.hasMatch())
            facts.firstPage = QSizeF(sizeMatch.captured(1).toDouble(), sizeMatch.captured(2).toDouble());
    }
    return facts;
}

} // namespace

QString& RVLProject::pdfConverter()
{
    static QString program("pdftoppm");
    return program;
}

QString& RVLProject::pdfInfoProgram()
{
    static QString program("pdfinfo");
    return program;
}

int RVLProject::storePdfPlan(const QString& path, int size, bool limitInConverter, bool exchange, int planId)
{
    RVLShared::setBusyCursor();

    QTemporaryDir folder;
    const QString suffix = QFileInfo(path).suffix();
    const QString copy = folder.filePath("plan." + (suffix.isEmpty() ? QString("pdf") : suffix));
    if (!folder.isValid() || !RVLFileOps::copyDurably(path, copy)) {
        RVLShared::restoreCursor();
        RVLMessage::critical(mainWindowWidget(), QObject::tr("Dateifehler"),
                             QObject::tr("Die PDF-Datei %1 konnte nicht in den Temp-Ordner kopiert werden.").arg(path));
        return -1;
    }
    const QString outputRoot = folder.filePath("plan");
    const QString output = outputRoot + ".jpg";

    PdfFacts facts;
    int scaleTo = limitInConverter ? RVLPictureStore::planSizeLimit() : 0;
    if (!limitInConverter) {
        facts = pdfFacts(copy);
        const int target = size >= 1 ? size : RVLPictureStore::planSizeLimit();
        const double longerSide = qMax(facts.firstPage.width(), facts.firstPage.height()) * PdfResolution / 72.0;
        if (facts.firstPage.isEmpty() || longerSide > target)
            scaleTo = target;
    }
    QStringList arguments{"-jpeg", "-jpegopt", "quality=100", "-f", "1", "-l", "1", "-singlefile"};
    if (scaleTo > 0)
        arguments << "-scale-to" << QString::number(scaleTo);
    else
        arguments << "-r" << QString::number(PdfResolution);
    arguments << copy << outputRoot;

    const QString conversionError =
        QObject::tr("Bei der PDF-Konvertierung ist ein Fehler aufgetreten.\nDie PDF-Datei %1 wurde nicht importiert.")
            .arg(path);
    QProcess converter;
    converter.setStandardOutputFile(QProcess::nullDevice());
    converter.setStandardErrorFile(QProcess::nullDevice());
    converter.start(pdfConverter(), arguments);
    if (!converter.waitForStarted(StartTimeoutMs)) {
        RVLMessage::critical(mainWindowWidget(), QObject::tr("PDF-Fehler"),
                             QObject::tr("Die PDF-Konvertierung konnte nicht gestartet werden.\n"
                                         "Die PDF-Datei %1 wurde nicht importiert.")
                                 .arg(path));
        RVLShared::restoreCursor();
        return -1;
    }
    if (!converter.waitForFinished(FinishTimeoutMs)) {
        converter.kill();
        converter.waitForFinished();
        RVLMessage::critical(mainWindowWidget(), QObject::tr("PDF-Fehler"), conversionError);
        RVLShared::restoreCursor();
        return -1;
    }
    QFile::remove(copy);
    const QFileInfo outputInfo(output);
    if (converter.exitStatus() != QProcess::NormalExit || converter.exitCode() != 0 || !outputInfo.isFile()
        || !outputInfo.isReadable()) {
        RVLMessage::critical(mainWindowWidget(), QObject::tr("PDF-Fehler"), conversionError);
        RVLShared::restoreCursor();
        return -1;
    }

    int result = -1;
    const QSize rendered = QImageReader(output).size();
    const bool tooSmall = rendered.isValid() && qMax(rendered.width(), rendered.height()) < SmallestPlausibleSide;
    if (limitInConverter || !tooSmall)
        result = createPlanFromImage(output, size, exchange, planId);
    QFile::remove(output);
    RVLShared::restoreCursor();
    // A picture the file refused to store is not tried again smaller when
    // the refusal undid the caller's transaction: it would be stored alone.
    if (result == -1 && !limitInConverter && !transactionLost())
        result = storePdfPlan(path, size, true, exchange, planId);
    if (result != -1 && facts.pages > 1)
        RVLMessage::information(mainWindowWidget(), QObject::tr("PDF-Plan"),
                                QObject::tr("Es wurde die erste von %1 Seiten übernommen.").arg(facts.pages));
    return result;
}

QDateTime RVLProject::getExifDateTime(const QString& path)
{
    return exifDateTimeOriginal(path);
}
