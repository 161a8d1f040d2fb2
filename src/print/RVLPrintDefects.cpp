// The engine: construction, the three outputs, the painting run and what
// follows it.

#include "print/RVLPrintDefects.h"

#include "project/RVLGlobals.h"
#include "print/RVLPrintTexts.h"
#include "project/RVLConfig.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLShared.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLFileDialogHelper.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QFileInfo>
#include <QGraphicsView>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <cstdio>

// Off unless switched on (QT_LOGGING_RULES); tells how a run's time splits
// between its two passes.
Q_LOGGING_CATEGORY(printTiming, "ravelund.print.timing", QtInfoMsg)

const QString RVLPrintDefects::TestText = QStringLiteral("Xy");
const double RVLPrintDefects::AreaVerticalMarginFactor4Header = 0.25;
const double RVLPrintDefects::AreaVerticalMarginFactor4Footer = 0.025;
const double RVLPrintDefects::LogoSpacingFactor = 0.75;

// Returns a reference to one shared function object, so assigning to it replaces the viewer for
// every engine. afterPrint() calls it with the finished file's path and takes false to mean that
// nothing was opened.
RVLPrintDefects::PdfViewer& RVLPrintDefects::pdfViewer()
{
    // The path goes to the desktop as a file location, never into a command.
    static PdfViewer viewer = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return viewer;
}

// Returned by reference like the viewer, so the limit can be changed while the program runs and
// holds for all engines.
qint64& RVLPrintDefects::thumbnailKeepLimit()
{
    // Thumbnails of photos are stored at most 240 pixels wide, some 20 KB
    // each: about 3,000 of them. Beyond, the painting pass reads them again.
    static qint64 limit = qint64(64) << 20;
    return limit;
}

RVLPrintDefects::RVLPrintDefects(RVLProject* project, QObject* parent)
    : QObject(parent)
    , project(project)
    , title(RVLPrintTexts::text(16))
    , headerTexts(3)
    , ellipsis(RVLPrintTexts::text(2))
{
    // The fonts are copied once, so a change of configuration reaches only engines built after it.
    const RVLConfig* config = RVLConfig::self();
    contentsFont = config->contentsFont;
    contentsBoldFont = config->contentsBoldFont;
    titleFont = config->titleFont;
    headerFont = config->headerFont;
    footerFont = config->footerFont;
    copyrightFont = config->copyrightFont;

    // These are the keys the logo dialog writes on OK. They are read here only, so an existing
    // engine keeps the values it started with.
    QSettings settings;
    printLogosUnderHeader = settings.value("Logo/printLogosUnderHeader", true).toBool();
    logoPrintHeightMm = settings.value("Logo/LogoPrintHeight", 25).toInt();

    initPageInfo();
}

RVLPrintDefects::~RVLPrintDefects()
{
    if (printer)
        afterPrint();
    // finishPdf() clears the path as soon as it takes charge of the file. A path still set here
    // belongs to a file that was not finished, and since its automatic removal is off, nothing
    // else would delete it.
    if (!pdfTempPath.isEmpty())
        QFile::remove(pdfTempPath);
}

void RVLPrintDefects::print(RVLFilterDialog::OutputType output, QList<QVector<QString>> rows, int printMode,
                            bool photosInList, bool photosAsAnnex, bool plansAsAnnex)
{
    if (!project)
        return;
    defectModel = project->modelDefect();
    if (!defectModel)
        return;
    statusModel = project->modelStatus();
    if (!statusModel)
        return;
    planInfoModel = project->modelPlanInfo();
    if (!planInfoModel)
        return;

    // The job is kept in members because sl_PrintPreview() gets only a printer. The preview calls
    // it later, and again whenever it needs its pages anew.
    this->printMode = printMode;
    this->rows = rows;
    this->photosInList = photosInList;
    this->photosAsAnnex = photosAsAnnex;
    this->plansAsAnnex = plansAsAnnex;
    outputType = output;
    // Nothing to print: no dialog, no file, no window.
    if (this->rows.isEmpty())
        return;

    switch (output) {
    case RVLFilterDialog::Printer:
        initPrinter();
        if (setOutput4Printer())
            sl_PrintPreview(printer);
        break;
    case RVLFilterDialog::PrintPreview:
        setOutput4PrintPreview();
        break;
    case RVLFilterDialog::PDF:
        initPrinter();
        if (setOutput4PDF(true))
            sl_PrintPreview(printer);
        break;
    }
}

bool RVLPrintDefects::initPrinter()
{
    // A printer can still be here after a cancelled dialog, because afterPrint() did not run then.
    delete printer;
    printer = new QPrinter(QPrinter::PrinterResolution);
    printer->setColorMode(QPrinter::Color);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return true;
}

bool RVLPrintDefects::setOutput4Printer()
{
    if (outputType != RVLFilterDialog::Printer || !printer)
        return false;
    printer->setOutputFormat(QPrinter::NativeFormat);
    RVLShared::restoreCursor();
    QPrintDialog dialog(printer);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The margins come after the dialog, since the user may have picked another printer or paper
    // there. The configured margins replace those of the dialog.
    initMargins();
    return true;
}

bool RVLPrintDefects::setOutput4PrintPreview()
{
    if (outputType != RVLFilterDialog::PrintPreview)
        return false;
    // High resolution in every case, so the preview shows the pages as
    // printed.
    QPrinter* previewPrinter;
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    const QList<QPrinterInfo> available = QPrinterInfo::availablePrinters();
    if (!defaultPrinter.isNull())
        previewPrinter = new QPrinter(defaultPrinter, QPrinter::HighResolution);
    else if (available.isEmpty())
        previewPrinter = new QPrinter(QPrinter::HighResolution);
    else
        previewPrinter = new QPrinter(available.first(), QPrinter::HighResolution);
    // Has to be the very printer the dialog gets: sl_PrintPreview() deletes the printer it holds
    // when it is handed a different one.
    printer = previewPrinter;

    {
        // The block ends the dialog's life before the printer is deleted below, because the dialog
        // works on that printer.
        QPrintPreviewDialog dialog(previewPrinter, mainWindowWidget(),
                                   Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
        previewDialog = &dialog;
        dialog.setWindowIcon(QIcon(":/RVLMainWindow/Resources/icon-druckvorschau.ico"));
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &RVLPrintDefects::sl_PrintPreview);
        // The preview has made its page items from the pages just recorded.
        if (auto* widget = dialog.findChild<QPrintPreviewWidget*>())
            connect(widget, &QPrintPreviewWidget::previewChanged, this,
                    [this, widget] { attachPreviewPictures(widget); });
        // Set before exec(), so the first pages requested already have the configured margins.
        initMargins();
        if (!showToolTips) {
            if (auto* toolBar = dialog.findChild<QToolBar*>()) {
                const QList<QToolButton*> buttons = toolBar->findChildren<QToolButton*>();
                for (QToolButton* button : buttons) {
                    button->setToolTip(QString());
                    // A button takes its action's tool tip again whenever
                    // the action changes (the page buttons on every page).
                    if (QAction* action = button->defaultAction())
                        connect(action, &QAction::changed, button, [button] { button->setToolTip(QString()); });
                }
            }
        }
        dialog.exec();
        previewDialog = nullptr;
    }
    previewPictures.clear();
    // The cache is shared and outlives the dialog, so without this the decoded pictures would stay
    // in memory after the window closes.
    RVLPreviewPictureItem::clearCache();
    // The destructor runs afterPrint() on any printer still set, so the pointer must not outlive
    // the object.
    printer = nullptr;
    delete previewPrinter;
    return true;
}

void RVLPrintDefects::notePicture(QPainter& painter, RVLPreviewPictureItem::Source source, int id,
                                  const QRect& band, const QRectF& target) const
{
    // The preview draws a page's picture at the top left of the page's
    // printable area; its items measure from the paper's corner.
    const QPoint origin = printer->pageLayout().paintRectPixels(printer->resolution()).topLeft();
    // First the painter's own transform, then the shift by the margins. With the printable area
    // starting at (118, 118) and the painter moved by (100, 200), a target at (0, 0) lands at
    // (218, 318).
    const QTransform toPage = painter.worldTransform() * QTransform::fromTranslate(origin.x(), origin.y());
    RVLPreviewPictureItem::Placement placement;
    // Pages are counted from 1 while printing, but placements index the scene's pages from 0.
    placement.page = currentPage - 1;
    placement.source = source;
    placement.id = id;
    placement.band = band;
    placement.target = toPage.mapRect(target);
    // The clip comes in the painter's logical coordinates, like the target, and so needs the same
    // mapping.
    if (painter.hasClipping())
        placement.clip = toPage.mapRect(painter.clipBoundingRect());
    previewPictures.append(placement);
}

void RVLPrintDefects::attachPreviewPictures(QPrintPreviewWidget* widget)
{
    auto* view = widget->findChild<QGraphicsView*>();
    if (view)
        RVLPreviewPictureItem::attach(view->scene(), previewPictures);
    // The preview also reports a change when only its state changes, such as the current page.
    // With the list emptied, such a report adds no second set of items.
    previewPictures.clear();
}

QString RVLPrintDefects::proposedPdfFileName() const
{
    QString name;
    if (project && project->modelRVL())
        name = project->modelRVL()->dataById(1, "projectname", Qt::EditRole).toString();
    // The project name may hold characters that no file name may hold.
    for (QChar& ch : name) {
        // Control characters and those in the list become underscores, so a project called "Haus
        // 1/2" gives a name starting with "Haus 1_2" and not a subfolder.
        if (ch < QChar(32) || QStringLiteral("/\\:*?\"<>|").contains(ch))
            ch = QChar('_');
    }
    return tr("%1 -  Mängelliste.pdf").arg(name);
}

namespace {

// An existing path can be replaced when it is a file in a folder that lets
// the new file take its place.
bool replaceable(const QString& path)
{
    const QFileInfo info(path);
    // A link whose target is missing does not count as existing, yet it occupies the name. It goes
    // on to the last test and is refused there, since it is not writable.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir())
        return false;
    // The folder counts as well, because the new file takes the place by a rename, which changes
    // the folder's entry and not the old file's contents.
    return info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
}

} // namespace

// Settles the final path, creates the temporary file beside it and points the printer at that
// file. False means that nothing is to be printed: the user cancelled, the path cannot be replaced
// or the temporary file could not be created.
bool RVLPrintDefects::setOutput4PDF(bool askForFile)
{
    if (outputType != RVLFilterDialog::PDF || !printer)
        return false;

    const QString fileName = proposedPdfFileName();
    QString folder;
    if (project && !project->getFilepath().isEmpty())
        folder = QFileInfo(project->getFilepath()).absolutePath();
    if (folder.isEmpty()) {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        folder = !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
    }
    // The remembered PDF folder wins. Without one the project's folder is proposed, then the
    // documents folder if it exists, then the home folder.
    folder = QSettings().value("FileDialogPaths/PDFPath", folder).toString();
    if (folder.isEmpty())
        folder = QFileInfo(fileName).absolutePath();
    QString proposed = folder;
    if (!proposed.endsWith('/') && !proposed.endsWith(QDir::separator()))
        proposed += '/';
    proposed = QDir::toNativeSeparators(proposed + fileName);

    const auto withSuffix = [](QString path) {
        // "Liste" becomes "Liste.pdf" and "Liste.v2" becomes "Liste.v2.pdf", while "Liste.PDF"
        // stays as it is.
        if (QFileInfo(path).suffix().toLower() != "pdf")
            path += ".pdf";
        return path;
    };
    const auto reportNotReplaceable = [](const QString& path) {
        RVLShared::restoreCursor();
        RVLMessage::critical(mainWindowWidget(), tr("Dateifehler"),
                             tr("Die Datei\n%1\nexistiert bereits und kann nicht überschrieben werden.\n"
                                "Überprüfen Sie\n- ob die Datei bereits geöffnet ist\n"
                                "- Ihre Schreibrechte für die Datei.")
                                 .arg(QDir::toNativeSeparators(path)));
    };

    QString chosen;
    if (askForFile) {
        for (;;) {
            RVLShared::restoreCursor();
            chosen = RVLFileDialogHelper::getSaveFileName(mainWindowWidget(), tr("Speichern als PDF-Dokument"),
                                                          proposed, tr("Pdf files (*.pdf)"), nullptr, {},
                                                          RVLFileDialogHelper::PDFPath);
            openPdfAfterExport = true;
            if (chosen.isEmpty())
                return false;
            // Completed before the test, so that the name tested is the name written. "Liste" may
            // be free while "Liste.pdf" is in use.
            chosen = withSuffix(chosen);
            if (replaceable(chosen)) {
                QApplication::processEvents();
                RVLShared::setBusyCursor();
                break;
            }
            reportNotReplaceable(chosen);
            // The refused path is proposed again, so the user only has to alter it. The loop ends
            // with a usable path or a cancelled dialog.
            proposed = chosen;
            QApplication::processEvents();
        }
    } else {
        // Without the question the file goes into the current working directory under the proposed
        // name, and no viewer is started for it.
        openPdfAfterExport = false;
        chosen = withSuffix(QFileInfo(fileName).absoluteFilePath());
        if (!replaceable(chosen)) {
            reportNotReplaceable(chosen);
            return false;
        }
    }

    // The pages go into a file of their own beside the chosen one; it takes
    // the chosen name only when it is complete.
    const QFileInfo target(chosen);
    // The same folder means the same file system, which the final rename needs. For "Liste.pdf"
    // the name is ".Liste.pdf." with six characters chosen by Qt at the end.
    QTemporaryFile temporary(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
    // The object ends with this method, long before the pages are painted; with automatic removal
    // it would take the file along.
    temporary.setAutoRemove(false);
    // Set before the file is opened, because reportPdfNotWritten() names this path.
    pdfFilePath = target.absoluteFilePath();
    if (!temporary.open()) {
        reportPdfNotWritten();
        return false;
    }
    pdfTempPath = temporary.fileName();
    // QTemporaryFile creates files for their owner alone, and the rename keeps the permissions.
    // This gives the finished PDF read access for group and others.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                             | QFileDevice::ReadOther);
    temporary.close();

    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfTempPath);
    printer->setResolution(600);
    printer->setPageSize(QPageSize(QPageSize::A4));
    // Comes last, because the printable area it stores in pixels depends on the resolution and
    // page size set just before.
    initMargins();
    return true;
}

void RVLPrintDefects::initMargins()
{
    if (!printer || !printer->isValid())
        return;
    const RVLConfig* config = RVLConfig::self();
    QPageLayout layout = printer->pageLayout();
    // setMargins() reads its numbers in the layout's current unit, and the configured margins are
    // millimetres.
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMargins(QMarginsF(config->leftMargin, config->topMargin, config->rightMargin, config->bottomMargin));
    // pageLayout() returned a copy, so the margins take effect only when it is set back. The
    // printable area is then measured again.
    printer->setPageLayout(layout);
    updatePrintArea();
}

void RVLPrintDefects::updatePrintParameters()
{
    // The resolution is divided as whole numbers. At 600 dpi dotsPerPoint is 600 / 72 = 8,
    // twoPoints 16 and penWidth 4, and a logo height of 25 mm gives 590 pixels. At 96 dpi half a
    // point is cut to 0, so the pen is held at 1.
    const int r = printer->resolution();
    dotsPerPoint = r / 72;
    logoHeight = int(logoPrintHeightMm * (r * 0.03937007874015748));
    twoPoints = int(2.0 * dotsPerPoint);
    penWidth = qMax(1, int(0.5 * dotsPerPoint));
}

void RVLPrintDefects::updatePrintArea()
{
    if (!printer || !printer->isValid())
        return;
    const QRectF page = printer->pageRect(QPrinter::DevicePixel);
    printWidth = int(page.width());
    printHeight = int(page.height());
}

// Carries out one complete run on the given printer. A counting pass lays out the list and the
// requested annexes to learn the number of pages, then a painting pass goes through the same steps
// and draws them. Printer and PDF output call it directly, the preview through its signal,
// possibly several times, so all state of a run is set up afresh here.
void RVLPrintDefects::sl_PrintPreview(QPrinter* p)
{
    RVLShared::setBusyCursor();
    if (printer && printer != p)
        delete printer;
    printer = p;
    if (!printer) {
        RVLShared::restoreCursor();
        return;
    }
    // Resolution and page layout may differ from the last run, for instance after a page set-up in
    // the preview, so the measures are taken from the printer again.
    updatePrintParameters();
    updatePrintArea();
    if (!defectModel || !statusModel || !planInfoModel) {
        RVLShared::restoreCursor();
        return;
    }

    if (photosAsAnnex)
        createPhotoAlbum(rows);
    forgetThumbnails();

    // Stays false until the painter has ended cleanly. If begin() fails below, afterPrint()
    // therefore discards the temporary PDF and tells the user.
    runPainted = false;
    previewPictures.clear();
    // Measured sizes hold only for the resolution they were taken at.
    measuredTexts.clear();
    QPainter painter;
    if (!painter.begin(printer)) {
        afterPrint();
        RVLShared::restoreCursor();
        return;
    }
    // The preview records its pages as pictures; printed from the preview
    // window, the pages go to a real engine and get every picture drawn.
    notingPictures = outputType == RVLFilterDialog::PrintPreview && printer->paintEngine()
                     && printer->paintEngine()->type() == QPaintEngine::Picture;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QPen pen = painter.pen();
    pen.setColor(Qt::black);
    pen.setWidth(2);
    painter.setPen(pen);

    ellipsisRect = textRectSingleLine(painter, ellipsis);
    title = RVLPrintTexts::text(16);
    beforePrint(painter);
    painter.setFont(contentsFont);
    // Measured in every run: a run at another resolution needs its own.
    const QRect test = textRectSingleLine(painter, TestText);
    testTextHeight = test.height();
    testTextHalfHeight = int(0.5 * testTextHeight);
    testTextWidth = test.width();
    testTextHalfWidth = int(0.5 * testTextWidth);
    calculateTitleRects(painter, printMode);

    pageCount = 0;
    currentPage = 0;
    const int n = rows.size();
    int rowIndex = 0;
    int blockIndex = 0;
    bool rowContinued = false;
    QVector<Thumbnail> pendingThumbnails;
    blockLine = 0;

    QElapsedTimer passTimer;
    passTimer.start();
    // Counting pass.
    const auto listPage = [&](bool dryRun) {
        if (printMode == 1)
            return printPageFull(painter, rows, rowIndex, blockIndex, dryRun, rowContinued, pendingThumbnails);
        if (printMode == 2)
            return printPageCompact(painter, rows, rowIndex, dryRun, rowContinued, pendingThumbnails);
        // For any other print mode the rows count as done, which ends both list loops after one
        // page. Otherwise rowIndex would not move and the counting loop would not end.
        rowIndex = n;
        return false;
    };
    if (n > 0) {
        do {
            // Counted before the layout, since each call fills one page and moves rowIndex and
            // blockIndex to where the next begins. Several pages may pass with the same rowIndex
            // when a row runs on.
            ++pageCount;
            listPage(true);
        } while (rowIndex < n);
    }
    if (photosAsAnnex) {
        title = RVLPrintTexts::text(17);
        // The same method serves both passes: with true it contributes its number of pages here,
        // with false it paints them later.
        pageCount += printAlbum(painter, true);
    }
    const QList<int> plans = getPlans(rows);
    if (plansAsAnnex && !plans.isEmpty()) {
        title = RVLPrintTexts::text(18);
        pageCount += printPlans(painter, plans, true);
    }

    // The painting pass has to start from exactly the state the counting pass started from.
    // Anything left over, such as pending thumbnails or a continued row, would shift the page
    // breaks away from the counted ones.
    rowIndex = 0;
    blockIndex = 0;
    blockLine = 0;
    rowContinued = false;
    pendingThumbnails.clear();
    title = RVLPrintTexts::text(16);
    const qint64 countingNs = passTimer.nsecsElapsed();

    // pageCount already includes the annexes, so normally the rows end this loop. The page test
    // stops it if painting should need more pages than were counted.
    while (currentPage < pageCount && rowIndex < n) {
        // Raised before anything is drawn, because notePicture() takes the page's index from it.
        ++currentPage;
        beforePagePrint(painter);
        const bool more = listPage(false);
        afterPagePrint(painter);
        // Only a page with a successor in the list is followed by a break; a break after the last
        // one would leave an empty sheet when there is no annex.
        if (more)
            printer->newPage();
    }
    if (photosAsAnnex) {
        title = RVLPrintTexts::text(17);
        printAlbum(painter, false);
    }
    if (plansAsAnnex && !plans.isEmpty()) {
        title = RVLPrintTexts::text(18);
        printPlans(painter, plans, false);
    }

    // Ending the painter completes the output. It has to happen before afterPrint(), which may
    // delete the printer and checks the end of the PDF file.
    runPainted = painter.end();
    forgetThumbnails();
    const qint64 totalNs = passTimer.nsecsElapsed();
    qCDebug(printTiming).noquote() << QString("counting %1 ms, painting and writing %2 ms, counting share %3 %")
                                          .arg(countingNs / 1e6, 0, 'f', 0)
                                          .arg((totalNs - countingNs) / 1e6, 0, 'f', 0)
                                          .arg(totalNs ? 100.0 * countingNs / totalNs : 0, 0, 'f', 1);
    afterPrint();
    RVLShared::restoreCursor();
}

// Waits for the printer, releases it and brings a PDF to its final place. Both the end of a run
// and the destructor call it. A second call does nothing once the printer is gone.
void RVLPrintDefects::afterPrint()
{
    if (!printer)
        return;
    if (printer->printerState() == QPrinter::Active) {
        QElapsedTimer waited;
        waited.start();
        // Events are handled in slices of up to 100 ms, so the windows stay alive. After 30
        // seconds the wait ends even if the printer is still active.
        while (printer->printerState() == QPrinter::Active && waited.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    // The preview's printer is left alone: setOutput4PrintPreview() owns it, and the dialog goes
    // on using it after this run.
    if (outputType == RVLFilterDialog::Printer || outputType == RVLFilterDialog::PDF) {
        delete printer;
        printer = nullptr;
    }
    if (outputType == RVLFilterDialog::PDF && !pdfTempPath.isEmpty()) {
        // The order of the tests matters: the viewer is called only once the file stands under its
        // final name and only if the user was asked for it. The message follows when the viewer
        // reports failure.
        if (finishPdf(runPainted) && openPdfAfterExport && !pdfFilePath.isEmpty() && !pdfViewer()(pdfFilePath)) {
            // Without a viewer the user would see nothing happen at all.
            RVLShared::restoreCursor();
            RVLMessage::information(mainWindowWidget(), tr("PDF gespeichert"),
                                    tr("Die PDF-Datei wurde gespeichert unter:\n%1\n\n"
                                       "Es konnte kein Programm zum Anzeigen geöffnet werden.")
                                        .arg(QDir::toNativeSeparators(pdfFilePath)));
        }
    }
}

// The painted file replaces the chosen path only when the painter ended
// cleanly and the file is complete; otherwise the temporary file goes and
// the user is told.
bool RVLPrintDefects::finishPdf(bool painted)
{
    const QString temporary = pdfTempPath;
    // Cleared first, so that neither a second call nor the destructor touches the file again. From
    // here on this method either renames it or removes it.
    pdfTempPath.clear();
    bool complete = false;
    if (painted) {
        QFile file(temporary);
        if (file.open(QIODevice::ReadOnly) && file.size() > 0) {
            // The end mark stands in the last bytes, so 64 of them are enough: a file of 10,000
            // bytes is read from 9,936. A file shorter than 64 bytes is read from its start.
            // trimmed() drops the line end after the mark.
            file.seek(qMax<qint64>(0, file.size() - 64));
            complete = file.readAll().trimmed().endsWith("%%EOF");
        }
    }
    // rename() replaces an existing file in one step, so an earlier PDF is
    // there until the new one is.
    if (complete && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(pdfFilePath).constData()) == 0)
        return true;
    // Failed painting, an incomplete file and a failed rename all end here.
    QFile::remove(temporary);
    reportPdfNotWritten();
    return false;
}

void RVLPrintDefects::reportPdfNotWritten()
{
    RVLShared::restoreCursor();
    RVLMessage::critical(mainWindowWidget(), tr("Dateifehler"),
                         tr("Die PDF-Datei %1 konnte nicht geschrieben werden.")
                             .arg(QDir::toNativeSeparators(pdfFilePath)));
}

void RVLPrintDefects::readImage(int imageId, QImage& image) const
{
    // Cleared first, so the caller does not keep an earlier picture. A failed query, a missing
    // row, empty bytes and undecodable bytes all leave it null.
    image = QImage();
    QSqlQuery query(RVLProject::database());
    query.prepare("SELECT image FROM image WHERE id=:id");
    query.bindValue(":id", imageId);
    if (query.exec() && query.next()) {
        const QByteArray bytes = query.value(0).toByteArray();
        if (!bytes.isEmpty() && !image.loadFromData(bytes))
            image = QImage();
    }
    // Only SQL errors are reported; a missing row or a broken picture passes in silence. The busy
    // cursor of the run is taken back before the report.
    if (query.lastError().type() != QSqlError::NoError) {
        RVLShared::restoreCursor();
        RVLShared::checkSqlError(query.lastError(), "RVLPrintDefects", "readImage", __LINE__);
    }
}

// Measures the list's labels in the bold contents font and leaves the painter's font as it was. It
// runs in both modes before the counting pass.
void RVLPrintDefects::calculateTitleRects(QPainter& painter, int printMode)
{
    const QFont previous = painter.font();
    painter.setFont(contentsBoldFont);
    // Emptied first, because some labels are skipped below and would otherwise keep the size from
    // an earlier run.
    for (QRect& rect : labelRects)
        rect = QRect();
    // The number is measured as "9999", which reserves room for four digits whatever number is
    // printed later.
    const QString first = RVLPrintTexts::text(4) + " " + "9999" + ": ";
    if (printMode == 1) {
        QFont larger = contentsBoldFont;
        // In mode 1 the first label is measured two points larger than the others: with a bold
        // font of 10 points it is measured at 12.
        larger.setPointSize(larger.pointSize() + 2);
        painter.setFont(larger);
        labelRects[0] = textRectSingleLine(painter, first);
        painter.setFont(contentsBoldFont);
    } else {
        labelRects[0] = textRectSingleLine(painter, first);
    }
    static const int texts[15] = {4, 5, 6, 7, 8, 28, 22, 23, 24, 25, 26, 19, 9, 10, 11};
    // Starts at 1 because the first label was measured above with its number. Labels 5 and 6 are
    // measured in mode 1 only and stay empty otherwise.
    for (int i = 1; i < 15; ++i) {
        if ((i == 5 || i == 6) && printMode != 1)
            continue;
        labelRects[i] = textRectSingleLine(painter, RVLPrintTexts::text(texts[i]));
    }
    painter.setFont(previous);
}
