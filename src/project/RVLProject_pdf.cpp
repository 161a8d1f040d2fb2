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
#include <QTemporaryDir>

// A PDF plan is turned into a JPEG by pdftoppm (poppler), run without a
// shell. A PDF has no pixel size of its own: the first run renders the
// first page at PdfResolution, which gives an A1 plan a longer side of
// about 4960 pixels, just inside the default plan size, and the plan store
// then brings larger sheets down to the plan size with smooth scaling. Only
// when that picture cannot be stored, or is too small to be a plan (a page
// too large for the resolution comes back as one pixel), is the page
// rendered a second time, fitted by the converter itself into the plan size.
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

} // namespace

QString& RVLProject::pdfConverter()
{
    static QString program("pdftoppm");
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

    QStringList arguments{"-jpeg", "-jpegopt", "quality=100", "-f", "1", "-l", "1", "-singlefile"};
    if (limitInConverter)
        arguments << "-scale-to" << QString::number(RVLPictureStore::planSizeLimit());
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

    if (!limitInConverter) {
        const QSize rendered = QImageReader(output).size();
        if (rendered.isValid() && qMax(rendered.width(), rendered.height()) < SmallestPlausibleSide) {
            QFile::remove(output);
            RVLShared::restoreCursor();
            return storePdfPlan(path, size, true, exchange, planId);
        }
    }
    const int result = createPlanFromImage(output, size, exchange, planId);
    QFile::remove(output);
    RVLShared::restoreCursor();
    if (result == -1 && !limitInConverter)
        return storePdfPlan(path, size, true, exchange, planId);
    return result;
}

QDateTime RVLProject::getExifDateTime(const QString& path)
{
    return exifDateTimeOriginal(path);
}
