#include "PrintTestFixture.h"

#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QToolButton>

using namespace PrintTest;

// The print preview reached through the filter dialog's preview button:
// the same pages as the PDF, recounted after a change of page set-up, and
// the toolkit's tool tips gone while help texts are off.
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

private:
    // Runs the preview and hands its window to the action, which closes it.
    void preview(const std::function<void(QPrintPreviewDialog*)>& action);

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
    showToolTips = true;
}

void TestPrintPreview::preview(const std::function<void(QPrintPreviewDialog*)>& action)
{
    RVLFilterDialog dialog(mainWindow->project(), 2, mainWindow);
    RVLModalAnswerer::instance()->answer([action](QWidget* widget) {
        auto* window = qobject_cast<QPrintPreviewDialog*>(widget);
        QVERIFY(window);
        action(window);
        window->reject();
    });
    dialog.findChild<QPushButton*>("pbPrintPreview")->click();
}

void TestPrintPreview::pagesAsPdfAndLandscapeRecounts()
{
    QVERIFY(insertDefects(40));
    QVERIFY(exec("UPDATE rvl SET headline_left='Bauvorhaben Beispielweg 3', footer_center='Fuss Mitte'"));
    reselect();
    const QString path = RVLTest::newTempDir() + "/liste.pdf";
    printPdf(path);
    const int pdfPages = pages(path);
    QVERIFY(pdfPages > 1);

    int portrait = 0, landscape = 0;
    bool busy = true;
    const QString shots = qEnvironmentVariable("RVL_PRINT_SCREENSHOTS");
    preview([&](QPrintPreviewDialog* window) {
        busy = cursorBusy();
        auto* widget = window->findChild<QPrintPreviewWidget*>();
        QVERIFY(widget);
        portrait = widget->pageCount();
        if (!shots.isEmpty()) {
            window->resize(1400, 950);
            QTest::qWait(200);
            window->grab().save(shots + "/preview.png");
        }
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
    QVERIFY(buttons > 5);
    if (helpTexts)
        QVERIFY(withTip > 5);
    else
        QCOMPARE(withTip, 0);
}

RVL_TEST_MAIN(TestPrintPreview)

#include "tst_printpreview.moc"
