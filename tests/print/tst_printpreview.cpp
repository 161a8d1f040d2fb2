/*
 * Opens the print preview through the filter dialog and inspects it from a callback while the
 * window is open. preview() registers the callback, clicks the button and returns once the window
 * has been closed, so results leave the callback in captured variables and are checked afterwards.
 * Six photos share twelve hues, two each, which lets a sampled colour tell which half of which
 * photo lies at a point. The picture test prints from the preview's own printer, samples the
 * rendered PDF and looks up the same points in the grabbed view. The tool tip flag and the cache
 * limit outlive a test, so both are put back.
 */
#include "PrintTestFixture.h"

#include "print/RVLPreviewPictureItem.h"

#include <QDir>
#include <QGraphicsView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>

using namespace PrintTest;

namespace {

// Gives twelve different hues for k from 0 to 11, 30 degrees apart, and repeats from 12 on.
// Neighbours differ by about 115 in one channel, so a tolerance of 40 cannot confuse two of them.
// Saturation and value lie above the limits in photoColour().
QColor hue(int k)
{
    return QColor::fromHsv(k * 30 % 360, 255, 230);
}

// A photo of two colours, the top half and the bottom half, so a photo out
// of place, cut at another band or turned shows another colour.
QImage twoColourPhoto(const QSize& size, int k)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(hue(2 * k));
    QPainter painter(&picture);
    // The lower half takes the odd row: a height of 5 gives rows 0 and 1 to the upper colour and
    // rows 2 to 4 to the lower.
    painter.fillRect(QRect(0, size.height() / 2, size.width(), size.height() - size.height() / 2), hue(2 * k + 1));
    return picture;
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

bool photoColour(QRgb colour)
{
    const QColor c(colour);
    // White paper and grey have no saturation and black text has no value, so neither passes for a
    // photo.
    return c.hsvSaturation() > 150 && c.value() > 150;
}

// A point inside a photo of a printed page: where on the paper (0 to 1 in
// both directions) and its colour there.
struct Sample {
    QPointF paper;
    QRgb colour;
};

// Points of a rendered page that lie well inside a region of one photo
// colour, away from any edge.
QVector<Sample> photoSamples(const QImage& page)
{
    QVector<Sample> samples;
    // Half the side of the square that must have one colour, 7 x 7 pixels. The loops keep the same
    // distance from the border, so x = 3 reads columns 0 to 6 and no pixel outside the page is
    // asked for.
    const int r = 3;
    for (int y = r; y < page.height() - r; y += 2) {
        for (int x = r; x < page.width() - r; x += 2) {
            const QRgb colour = page.pixel(x, y);
            if (!photoColour(colour))
                continue;
            bool inside = true;
            // Both loops stop at the first pixel that differs, which keeps the search over a whole
            // page affordable.
            for (int dy = -r; dy <= r && inside; ++dy)
                for (int dx = -r; dx <= r && inside; ++dx)
                    inside = near(page.pixel(x + dx, y + dy), colour, 16);
            // The half pixel takes the centre: column 10 of 413 lies at 10.5 / 413, about 0.025 of
            // the width. As a fraction it can be applied to the preview, whatever its scale.
            if (inside)
                samples.append({QPointF((x + 0.5) / page.width(), (y + 0.5) / page.height()), colour});
        }
    }
    return samples;
}

// Finds the pictures of every page in the scene, not just those of the page on view.
QList<QGraphicsItem*> pictureItems(QGraphicsScene* scene)
{
    QList<QGraphicsItem*> found;
    for (QGraphicsItem* item : scene->items())
        if (item->type() == RVLPreviewPictureItem::Type)
            found.append(item);
    return found;
}

} // namespace

// The print preview reached through the filter dialog's preview button:
// the same pages as the PDF, recounted after a change of page set-up, the
// stored pictures shown where they print, and the toolkit's tool tips gone
// while help texts are off.
class TestPrintPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pagesAsPdfAndLandscapeRecounts();
    void toolTips_data();
    void toolTips();
    void picturesWherePrinted_data();
    void picturesWherePrinted();

private:
    // Runs the preview of the list (print mode 2 compact, 1 detailed) and
    // hands its window to the action, which closes it.
    void preview(const std::function<void(QPrintPreviewDialog*)>& action, int printMode = 2,
                 bool photosInList = false, bool photosAsAnnex = false);

    std::unique_ptr<RVLMainWindow> m_mainWindow;
    Viewer m_viewer;
};

void TestPrintPreview::initTestCase()
{
    createMainWindow(m_mainWindow);
}

void TestPrintPreview::cleanupTestCase()
{
    destroyMainWindow(m_mainWindow);
}

void TestPrintPreview::init()
{
    QVERIFY(startTest(m_viewer));
    showToolTips = true;
}

void TestPrintPreview::cleanup()
{
    endTest();
    // Also runs after a failed test, so the value false set by toolTips() cannot reach the next
    // one.
    showToolTips = true;
}

void TestPrintPreview::preview(const std::function<void(QPrintPreviewDialog*)>& action, int printMode,
                               bool photosInList, bool photosAsAnnex)
{
    RVLFilterDialog dialog(mainWindow->project(), printMode, mainWindow);
    // Found by object name; a check box renamed in the dialog would give a null pointer here.
    dialog.findChild<QCheckBox*>("cbPrintPhotosInList")->setChecked(photosInList);
    dialog.findChild<QCheckBox*>("cbPrintPhotosAsAnnex")->setChecked(photosAsAnnex);
    // Must be registered before the click, because the click does not return until the modal
    // window is closed. The QVERIFY inside leaves only this lambda, not the test.
    RVLModalAnswerer::instance()->answer([action](QWidget* widget) {
        auto* window = qobject_cast<QPrintPreviewDialog*>(widget);
        QVERIFY(window);
        action(window);
        // Runs even when a check inside the action has failed, since that only returns from the
        // action. Otherwise the window would stay open and the test would hang.
        window->reject();
    });
    dialog.findChild<QPushButton*>("pbPrintPreview")->click();
}

void TestPrintPreview::pagesAsPdfAndLandscapeRecounts()
{
    // Enough defects for more than one page, so a change in the page count can show.
    QVERIFY(insertDefects(40));
    QVERIFY(exec("UPDATE rvl SET headline_left='Bauvorhaben Beispielweg 3', footer_center='Fuss Mitte'"));
    reselect();
    const QString path = RVLTest::newTempDir() + "/liste.pdf";
    printPdf(path);
    const int pdfPages = pages(path);
    QVERIFY(pdfPages > 1);

    int portrait = 0, landscape = 0;
    // Starts with the failing value: if the callback never runs, the check after the preview fails
    // instead of passing.
    bool busy = true;
    const QString shots = qEnvironmentVariable("RVL_PRINT_SCREENSHOTS");
    preview([&](QPrintPreviewDialog* window) {
        busy = cursorBusy();
        auto* widget = window->findChild<QPrintPreviewWidget*>();
        QVERIFY(widget);
        portrait = widget->pageCount();
        if (!shots.isEmpty()) {
            window->resize(1400, 950);
            // Lets the resized window lay itself out and repaint before it is grabbed.
            QTest::qWait(200);
            window->grab().save(shots + "/preview.png");
        }
        // Lays the pages out anew for the changed paper, so pageCount() gives the landscape count
        // right afterwards. The lower pages hold fewer rows each.
        widget->setLandscapeOrientation();
        landscape = widget->pageCount();
    });
    QVERIFY(!busy);
    QCOMPARE(portrait, pdfPages);
    QVERIFY2(landscape > portrait, qPrintable(QString("%1 %2").arg(landscape).arg(portrait)));
    if (!shots.isEmpty())
        QFile::copy(path, shots + "/liste.pdf");
    QVERIFY(!cursorBusy());
}

void TestPrintPreview::toolTips_data()
{
    QTest::addColumn<bool>("helpTexts");
    QTest::newRow("help texts on") << true;
    QTest::newRow("help texts off") << false;
}

void TestPrintPreview::toolTips()
{
    QFETCH(bool, helpTexts);
    QVERIFY(insertDefects(2));
    reselect();
    showToolTips = helpTexts;
    // Stays -1 if the tool bar is never reached, which fails the check in both data rows.
    int withTip = -1, buttons = 0;
    preview([&](QPrintPreviewDialog* window) {
        auto* toolBar = window->findChild<QToolBar*>();
        QVERIFY(toolBar);
        withTip = 0;
        for (QToolButton* button : toolBar->findChildren<QToolButton*>()) {
            ++buttons;
            withTip += !button->toolTip().isEmpty();
        }
    });
    // Makes sure that there were buttons to look at, as a count of 0 tips would also come from an
    // empty tool bar.
    QVERIFY(buttons > 5);
    if (helpTexts)
        QVERIFY(withTip > 5);
    else
        QCOMPARE(withTip, 0);
}

void TestPrintPreview::picturesWherePrinted_data()
{
    QTest::addColumn<int>("printMode");
    QTest::addColumn<bool>("photosAsAnnex");
    QTest::addColumn<qint64>("cacheLimit");
    QTest::newRow("compact list with thumbnails") << 2 << false << RVLPreviewPictureItem::cacheLimit();
    QTest::newRow("detailed list with thumbnails and annex") << 1 << true << RVLPreviewPictureItem::cacheLimit();
    // Less than one page of annex photos takes.
    QTest::newRow("annex through a small cache") << 2 << true << qint64(150 * 1024);
}

// Each page of the preview, portrait and after the switch to landscape,
// shows the photos' colours where the same printer prints them for real
// from the preview window; the pages themselves hold none of them, and the
// decoded pictures never take more than the cache's bound.
void TestPrintPreview::picturesWherePrinted()
{
    QFETCH(int, printMode);
    QFETCH(bool, photosAsAnnex);
    QFETCH(qint64, cacheLimit);
    QVERIFY(insertDefects(3));
    // Upright, lying and very narrow shapes, so a photo fitted wrongly into its place shows. The
    // widest has 900 pixels, the figure expected of the annex below.
    const QSize shapes[6] = {{800, 600}, {600, 800}, {300, 900}, {900, 600}, {800, 600}, {600, 800}};
    // The six photos go in pairs to defects 1, 2 and 3, and the last argument alternates between 0
    // and 1 within a pair.
    for (int k = 0; k < 6; ++k)
        QVERIFY(addPhoto(k / 2 + 1, twoColourPhoto(shapes[k], k), k % 2) > 0);
    reselect();
    const qint64 defaultLimit = RVLPreviewPictureItem::cacheLimit();
    RVLPreviewPictureItem::setCacheLimit(cacheLimit);

    const QString dir = RVLTest::newTempDir();
    QSet<QRgb> huesSeen;
    int pagesChecked = 0;
    qint64 mostCached = 0;
    const QString shots = qEnvironmentVariable("RVL_PRINT_SCREENSHOTS");
    preview(
        [&](QPrintPreviewDialog* window) {
            window->resize(1400, 950);
            auto* widget = window->findChild<QPrintPreviewWidget*>();
            QVERIFY(widget);
            auto* view = widget->findChild<QGraphicsView*>();
            QVERIFY(view && view->scene());
            QPrinter* printer = window->printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            // With one page on view, a grab of the viewport belongs to the page set as current.
            widget->setViewMode(QPrintPreviewWidget::SinglePageView);
            for (const bool landscape : {false, true}) {
                // Switching to landscape lays the pages out by itself. Portrait is already set, so
                // the change of the printer to PDF needs an explicit update.
                if (landscape)
                    widget->setLandscapeOrientation();
                else
                    widget->updatePreview();
                // Shows the whole page, so that every sampled point falls inside the viewport.
                widget->fitInView();
                const QString path = dir + (landscape ? "/quer.pdf" : "/hoch.pdf");
                printer->setOutputFileName(path);
                widget->print();
                QCOMPARE(pages(path), widget->pageCount());
                if (photosAsAnnex) {
                    // Printed from the preview window, the annex has every
                    // pixel of the widest photo.
                    int widest = 0;
                    for (const QStringList& image : images(path))
                        widest = qMax(widest, image.value(3).toInt());
                    QCOMPARE(widest, 900);
                }

                // Pages are the items without a parent and pictures are their children. Ascending
                // order returns the pages in page order, so page n is at n - 1. The list is
                // collected anew for each orientation because a new layout creates new items.
                QList<QGraphicsItem*> pageItems;
                for (QGraphicsItem* item : view->scene()->items(Qt::AscendingOrder))
                    if (!item->parentItem())
                        pageItems.append(item);
                QCOMPARE(pageItems.size(), widget->pageCount());
                // The whole paper, margins included, in printer pixels, which are the coordinates
                // of a page item.
                const QSizeF paper = printer->pageLayout().fullRectPixels(printer->resolution()).size();
                for (int page = 1; page <= widget->pageCount(); ++page) {
                    const QVector<Sample> samples = photoSamples(renderPage(path, page));
                    widget->setCurrentPage(page);
                    const QImage shown = view->viewport()->grab().toImage();
                    // Read right after the grab, because painting the picture items is what fills
                    // the cache.
                    mostCached = qMax(mostCached, RVLPreviewPictureItem::cacheBytes());
                    const QList<QGraphicsItem*> pictures = pictureItems(view->scene());
                    // The second grab, without the picture items, shows what the page itself has
                    // drawn.
                    for (QGraphicsItem* item : pictures)
                        item->setVisible(false);
                    const QImage bare = view->viewport()->grab().toImage();
                    for (QGraphicsItem* item : pictures)
                        item->setVisible(true);
                    for (const Sample& sample : samples) {
                        const QPointF onPaper(sample.paper.x() * paper.width(), sample.paper.y() * paper.height());
                        // On paper of 1000 x 1400 the sample (0.25, 0.5) becomes (250, 700) on the
                        // page item, then a point of the scene and finally a pixel of the
                        // viewport.
                        const QPoint at = view->mapFromScene(pageItems.at(page - 1)->mapToScene(onPaper));
                        QVERIFY(shown.rect().contains(at));
                        const QString where = QString("page %1 at %2,%3 %4")
                                                  .arg(page)
                                                  .arg(sample.paper.x())
                                                  .arg(sample.paper.y())
                                                  .arg(landscape ? "landscape" : "portrait");
                        QVERIFY2(near(shown.pixel(at), sample.colour, 40),
                                 qPrintable(where + QString(": shown %1, printed %2")
                                                        .arg(QColor(shown.pixel(at)).name(),
                                                             QColor(sample.colour).name())));
                        QVERIFY2(!photoColour(bare.pixel(at)), qPrintable(where + ": a photo in the page"));
                        // Notes which of the twelve hues the sample belongs to, for the count
                        // after the preview.
                        for (int k = 0; k < 12; ++k)
                            if (near(sample.colour, hue(k).rgb(), 40))
                                huesSeen.insert(hue(k).rgb());
                    }
                    pagesChecked += !samples.isEmpty();
                }
                if (!shots.isEmpty()) {
                    const QString name = QString("%1/%2-%3").arg(shots, QTest::currentDataTag(),
                                                                landscape ? "landscape" : "portrait");
                    window->grab().save(name + "-fit.png");
                    // Zoomed in on a photo of the last page.
                    widget->setZoomFactor(widget->zoomFactor() * 4);
                    for (QGraphicsItem* item : pictureItems(view->scene()))
                        if (item->parentItem() == pageItems.last())
                            view->centerOn(item);
                    window->grab().save(name + "-zoomed.png");
                }
            }
        },
        printMode, true, photosAsAnnex);
    // Done before the checks below, since a failing one leaves the function and the small limit
    // would stay in force.
    RVLPreviewPictureItem::setCacheLimit(defaultLimit);
    // Every photo was seen, in both orientations, and the cache was used
    // within its bound and emptied with the window.
    QCOMPARE(huesSeen.size(), 12);
    // At least one page with photos for each of the two orientations.
    QVERIFY(pagesChecked >= 2);
    QVERIFY(mostCached > 0);
    QVERIFY2(mostCached <= cacheLimit, qPrintable(QString::number(mostCached)));
    QCOMPARE(RVLPreviewPictureItem::cacheBytes(), qint64(0));
}

RVL_TEST_MAIN(TestPrintPreview)

#include "tst_printpreview.moc"
