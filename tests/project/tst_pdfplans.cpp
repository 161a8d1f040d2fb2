/*
 * Prints small PDF files, has RVLProject turn them into stored plans, and checks the picture size,
 * the message boxes and the temporary files left behind. Some tests use the converter that is
 * configured; others put a shell script in its place that logs its calls, so that the arguments
 * and the number of runs can be read back. Project, working directory and converter path are set
 * up around each test row, because the converter path and QSettings are shared by the whole
 * program. A last group reads capture dates from photo files and from paths that hold none.
 */
#include "RVLTestPictures.h"
#include "RVLTestSupport.h"

#include "project/RVLProject.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QPageSize>
#include <QPdfWriter>
#include <QSettings>
#include <QSqlQuery>

#include <sys/stat.h>

// PDF plans converted by the external converter and stored as plans, and
// the capture date of photo files.
class TestPdfPlans : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void realConverter_data();
    void realConverter();
    void realConverterExchange();
    void fakeConverter_data();
    void fakeConverter();
    void largeSheetRenderedAtPlanSize();
    void severalPages_data();
    void severalPages();

    void exifDate_data();
    void exifDate();

private:
    // Returns the path of the written PDF, or an empty string when painting cannot begin. The file
    // name in m_dir is fixed, so a second call within one test replaces the first PDF.
    QString makePdf(const QPageSize& page = QPageSize(QPageSize::A4), int pages = 1);
    QString makeConverter(const QString& body);
    QStringList temporaryFiles() const;
    QStringList converterRuns() const;

    RVLProject* m_project = nullptr;
    QString m_dir;
    QString m_savedConverter;
};

void TestPdfPlans::init()
{
    m_project = new RVLProject;
    QVERIFY(m_project->createProject());
    m_dir = RVLTest::newTempDir();
    // pdfConverter() hands out a reference to the path the project uses, and tests assign to it.
    // The old value is kept here so that cleanup() can put it back.
    m_savedConverter = RVLProject::pdfConverter();
    RVLModalAnswerer::instance()->clearShown();
}

void TestPdfPlans::cleanup()
{
    RVLProject::pdfConverter() = m_savedConverter;
    m_project->closeProject();
    delete m_project;
    // Removes the plan size a test may have set; the next test would otherwise store its plans at
    // that size.
    QSettings().clear();
}

// A page whose left half is black, A4 unless said otherwise.
QString TestPdfPlans::makePdf(const QPageSize& page, int pages)
{
    const QString path = m_dir + "/Grundriss EG.pdf";
    QPdfWriter writer(path);
    writer.setPageSize(page);
    // Without margins writer.width() spans the whole sheet, so the edge between black and white
    // lies at half the width of the rendered picture.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    QPainter painter;
    if (!painter.begin(&writer))
        return QString();
    painter.fillRect(0, 0, writer.width() / 2, writer.height(), Qt::black);
    // Further pages are white.
    for (int page = 1; page < pages; ++page)
        writer.newPage();
    painter.end();
    return path;
}

// A stand-in for the converter: logs its arguments, finds the output name
// (its last argument plus ".jpg") and then runs the body.
QString TestPdfPlans::makeConverter(const QString& body)
{
    // The good picture measures 600 x 800. That is within the limits of 1200 and 800 the tests
    // work with, so it is stored unscaled and can be recognised by its size.
    const QString good = m_dir + "/good.jpg";
    RVLTest::writeFile(good, RVLTest::jpegWithExif(RVLTest::quadrantPicture(QSize(600, 800)), {}));
    const QString tiny = m_dir + "/tiny.jpg";
    RVLTest::writeFile(tiny, RVLTest::jpegWithExif(RVLTest::quadrantPicture(QSize(1, 1)), {}));
    const QString path = m_dir + "/converter.sh";
    // The order inside the script matters: second is taken from the log before this run adds its
    // own line. The first run finds no log and gets 0, a later one finds it filled and gets 1.
    // "$*" puts the arguments on one line, so lines count runs, and the empty loop leaves the last
    // argument in $last.
    QString script = "#!/bin/sh\n"
                     "second=0; [ -s '%LOG%' ] && second=1\n"
                     "printf '%s\\n' \"$*\" >> '%LOG%'\n"
                     "for last; do :; done\n"
                     + body + "\n";
    // The placeholders are replaced after the body has been added, so the body of a test row can
    // use %GOOD% and %TINY% as well.
    script.replace("%LOG%", m_dir + "/runs.log").replace("%GOOD%", good).replace("%TINY%", tiny);
    RVLTest::writeFile(path, script.toUtf8());
    // Without the execute right the script could not be started, and a test would see a start
    // error instead of what its body does.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList TestPdfPlans::temporaryFiles() const
{
    QStringList files;
    // Hidden and system entries are listed too, so that a leftover of an unusual kind is noticed.
    // The list is sorted because the iterator promises no order and two listings have to be
    // comparable.
    QDirIterator it(QDir::tempPath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

QStringList TestPdfPlans::converterRuns() const
{
    QFile log(m_dir + "/runs.log");
    // A log that was never written means that the script did not run: the empty list has size 0,
    // as the rows without a run expect.
    if (!log.open(QIODevice::ReadOnly))
        return QStringList();
    // Skipping empty parts drops the piece after the last line break; one run would otherwise
    // count as two.
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
}


// The sizes follow from millimetres / 25.4 * 150. A4 with 210 x 297 mm gives 1240 x 1754 pixels.
// A0 would be some 7022 pixels high, so its height is held at 5000 and its width becomes 841 /
// 1189 * 5000, about 3537. The 5 m sheet would come to about 29528 pixels a side.
void TestPdfPlans::realConverter_data()
{
    QTest::addColumn<QPageSize>("page");
    QTest::addColumn<QSize>("stored");
    QTest::newRow("A4 at 150 dots per inch") << QPageSize(QPageSize::A4) << QSize(1240, 1754);
    // Larger than the plan size at 150 dots per inch: rendered at that size.
    QTest::newRow("A0 at the plan size") << QPageSize(QPageSize::A0) << QSize(3538, 5000);
    // Too large for 150 dots per inch: the converter itself fits it into
    // the plan size.
    QTest::newRow("5 m x 5 m") << QPageSize(QSizeF(5000, 5000), QPageSize::Millimeter) << QSize(5000, 5000);
}

void TestPdfPlans::realConverter()
{
    QFETCH(QPageSize, page);
    QFETCH(QSize, stored);
    const QString pdf = makePdf(page);
    QVERIFY(!pdf.isEmpty());
    // Listed after the PDF has been written, so that a difference at the end comes from
    // storePdfPlan() alone.
    const QStringList before = temporaryFiles();

    const int id = m_project->storePdfPlan(pdf, -1, false, false, -1);
    QVERIFY(id > 0);
    const QSize size = m_project->getPlanSize(id);
    QVERIFY2(qAbs(size.width() - stored.width()) <= 1 && qAbs(size.height() - stored.height()) <= 1,
             qPrintable(QString("%1 x %2").arg(size.width()).arg(size.height())));
    const QImage plan = m_project->getPlanPixmap(id).toImage();
    // Both samples lie in the middle of their half, far from the edge. The limits 40 and 215
    // instead of 0 and 255 leave room for small changes of grey through scaling and JPEG
    // compression.
    QVERIFY(qGray(plan.pixel(plan.width() / 4, plan.height() / 2)) < 40);
    QVERIFY(qGray(plan.pixel(3 * plan.width() / 4, plan.height() / 2)) > 215);
    // The pages of this test are at least as high as they are wide, so the height is the longer
    // side, which a thumbnail brings to 240 pixels.
    QCOMPARE(m_project->getPlanThumbnailPixmap(id).height(), 240);
    QCOMPARE(temporaryFiles(), before);
    // A null pointer means that no override cursor set during the conversion is still in force.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
}

void TestPdfPlans::realConverterExchange()
{
    const QString pdf = makePdf();
    // The old plan is a landscape picture of 1414 x 1000, so a portrait result can only come from
    // the PDF.
    const int id = m_project->createPlanFromImage(
        [this] {
            const QString path = m_dir + "/old.jpg";
            RVLTest::writeFile(path, RVLTest::jpegWithExif(RVLTest::quadrantPicture(QSize(1414, 1000)), {}));
            return path;
        }(),
        -1, false, -1);
    QVERIFY(id > 0);
    // With an id as last argument the row is replaced: the same id comes back and the table still
    // holds one plan. The size 1000 limits the longer side, so the A4 page becomes 1000 high and
    // 210 / 297 * 1000, about 707, wide.
    QCOMPARE(m_project->storePdfPlan(pdf, 1000, false, true, id), id);
    QCOMPARE(RVLTest::storedRows("plan"), 1);
    const QSize size = m_project->getPlanSize(id);
    QCOMPARE(size.height(), 1000);
    QVERIFY(qAbs(size.width() - 707) <= 1);
}

// A null body selects a converter path where no file exists, and runs is the number of lines
// expected in the log. An empty title means that no message box may appear; %1 in a message is
// filled with the path of the PDF by the test.
void TestPdfPlans::fakeConverter_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("pdfExists");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");

    const QString startError = "Die PDF-Konvertierung konnte nicht gestartet werden.\nDie PDF-Datei %1 wurde "
                               "nicht importiert.";
    const QString conversionError = "Bei der PDF-Konvertierung ist ein Fehler aufgetreten.\nDie PDF-Datei %1 "
                                    "wurde nicht importiert.";
    QTest::newRow("converter missing") << QString() << true << false << 0 << "PDF-Fehler" << startError;
    QTest::newRow("converter writes nothing") << "exit 0" << true << false << 1 << "PDF-Fehler" << conversionError;
    // The picture itself is good here. The exit code 3 alone rejects it, and no second run is
    // tried.
    QTest::newRow("converter fails after writing")
        << "cp '%GOOD%' \"$last.jpg\"; exit 3" << true << false << 1 << "PDF-Fehler" << conversionError;
    QTest::newRow("first picture unusable, limited second run")
        << "if [ $second = 1 ]; then cp '%GOOD%' \"$last.jpg\"; else echo broken > \"$last.jpg\"; fi" << true
        << true << 2 << QString() << QString();
    // pdftoppm writes one pixel, and exits with 0, for a page it cannot
    // render at the resolution asked.
    QTest::newRow("first picture of one pixel, limited second run")
        << "if [ $second = 1 ]; then cp '%GOOD%' \"$last.jpg\"; else cp '%TINY%' \"$last.jpg\"; fi" << true
        << true << 2 << QString() << QString();
    // After two unusable pictures there is no third attempt. Nothing is stored, and this outcome
    // shows no message box, unlike a failing exit code.
    QTest::newRow("both pictures unusable")
        << "echo broken > \"$last.jpg\"" << true << false << 2 << QString() << QString();
    // The copy is made before the converter is started, so a missing PDF leaves the log without a
    // run.
    QTest::newRow("PDF cannot be copied") << "exit 0" << false << false << 0 << "Dateifehler"
                                          << "Die PDF-Datei %1 konnte nicht in den Temp-Ordner kopiert werden.";
}

void TestPdfPlans::fakeConverter()
{
    QFETCH(QString, body);
    QFETCH(bool, pdfExists);
    QFETCH(bool, stored);
    QFETCH(int, runs);
    QFETCH(QString, title);
    QFETCH(QString, message);

    QSettings().setValue("Plans/Plansize", 1200);
    RVLProject::pdfConverter() = body.isNull() ? m_dir + "/no-such-converter" : makeConverter(body);
    const QString pdf = pdfExists ? makePdf() : m_dir + "/missing.pdf";
    // The script writes its log after this listing, so the comparison at the end can only hold
    // while m_dir lies outside QDir::tempPath().
    const QStringList before = temporaryFiles();
    // The answer is prepared before the call, because a modal box holds storePdfPlan() until
    // somebody closes it.
    if (!title.isEmpty())
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);

    const int id = m_project->storePdfPlan(pdf, -1, false, false, -1);

    QCOMPARE(id > 0, stored);
    QCOMPARE(RVLTest::storedRows("plan"), stored ? 1 : 0);
    const QStringList calls = converterRuns();
    QCOMPARE(calls.size(), runs);
    if (runs >= 1) {
        // An A4 page at 150 dots per inch is larger than the plan size of
        // 1200 pixels: the converter is asked for that size at once.
        QVERIFY2(calls.at(0).contains("-scale-to 1200") && !calls.at(0).contains("-r "), qPrintable(calls.at(0)));
        // First and last page are both 1, so the converter renders no further page of the
        // document.
        QVERIFY(calls.at(0).contains(" -f 1 -l 1 "));
    }
    if (runs == 2)
        QVERIFY2(calls.at(1).contains("-scale-to 1200") && !calls.at(1).contains("-r "), qPrintable(calls.at(1)));
    if (stored)
        QCOMPARE(m_project->getPlanSize(id), QSize(600, 800));

    const QList<RVLShownBox> shown = RVLModalAnswerer::instance()->shown();
    QCOMPARE(shown.size(), title.isEmpty() ? 0 : 1);
    if (!title.isEmpty()) {
        QCOMPARE(shown.first().icon, QMessageBox::Critical);
        QCOMPARE(shown.first().title, title);
        QCOMPARE(shown.first().text, message.arg(pdf));
    }
    QCOMPARE(temporaryFiles(), before);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestPdfPlans::largeSheetRenderedAtPlanSize()
{
    // A 3 m x 3 m sheet at 150 dots per inch would be 17717 pixels square,
    // some 1.2 GB in the converter: it is asked for the plan size at once.
    QSettings().setValue("Plans/Plansize", 1200);
    // The script delivers the same 600 x 800 picture whatever it is asked for, so the test looks
    // at the logged arguments and not at the stored size.
    RVLProject::pdfConverter() = makeConverter("cp '%GOOD%' \"$last.jpg\"");
    const QString pdf = makePdf(QPageSize(QSizeF(3000, 3000), QPageSize::Millimeter));
    const int id = m_project->storePdfPlan(pdf, -1, false, false, -1);
    QVERIFY(id > 0);
    const QStringList calls = converterRuns();
    QCOMPARE(calls.size(), 1);
    QVERIFY2(calls.first().contains("-scale-to 1200") && !calls.first().contains("-r "), qPrintable(calls.first()));

    // A new version of a plan is rendered at the size of the plan it replaces.
    QCOMPARE(m_project->storePdfPlan(pdf, 800, false, true, id), id);
    QVERIFY2(converterRuns().last().contains("-scale-to 800"), qPrintable(converterRuns().last()));
}

void TestPdfPlans::severalPages_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("one page") << 1 << QStringList();
    QTest::newRow("three pages") << 3 << QStringList{"Es wurde die erste von 3 Seiten übernommen."};
}

void TestPdfPlans::severalPages()
{
    // The first page becomes the plan, and the user hears once that the
    // others were left out.
    QFETCH(int, pages);
    QFETCH(QStringList, said);
    const QString pdf = makePdf(QPageSize(QPageSize::A4), pages);
    if (!said.isEmpty())
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    const int id = m_project->storePdfPlan(pdf, -1, false, false, -1);
    QVERIFY(id > 0);
    QCOMPARE(RVLModalAnswerer::instance()->shownTexts(), said);
    const QImage plan = m_project->getPlanPixmap(id).toImage();
    // Only the first page has a black half; a plan made from a later page would be white at this
    // point.
    QVERIFY(qGray(plan.pixel(plan.width() / 4, plan.height() / 2)) < 40);
}

void TestPdfPlans::exifDate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QDateTime>("expected");

    QTest::newRow("afternoon") << "jpeg" << QByteArray("2023:07:14 15:42:09")
                               << QDateTime(QDate(2023, 7, 14), QTime(15, 42, 9));
    QTest::newRow("without EXIF") << "jpeg" << QByteArray() << QDateTime();
    QTest::newRow("camera without clock") << "jpeg" << QByteArray("0000:00:00 00:00:00") << QDateTime();
    QTest::newRow("blanks") << "jpeg" << QByteArray("                   ") << QDateTime();
    QTest::newRow("PNG") << "png" << QByteArray() << QDateTime();
    QTest::newRow("PDF") << "pdf" << QByteArray() << QDateTime();
    // exifDate() has no branch for this kind and writes nothing, so the path leads to no file.
    QTest::newRow("missing file") << "missing" << QByteArray() << QDateTime();
    // Chosen as a photo, a named pipe must not hold the program.
    QTest::newRow("named pipe") << "fifo" << QByteArray() << QDateTime();
}

void TestPdfPlans::exifDate()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, date);
    QFETCH(QDateTime, expected);

    QString path = m_dir + "/photo." + kind;
    const QImage picture = RVLTest::quadrantPicture(QSize(64, 48));
    if (kind == "jpeg") {
        RVLTest::ExifFields exif;
        exif.dateTimeOriginal = date;
        QVERIFY(RVLTest::writeFile(path, RVLTest::jpegWithExif(picture, exif)));
    } else if (kind == "png") {
        QVERIFY(picture.save(path, "PNG"));
    } else if (kind == "pdf") {
        path = makePdf();
    } else if (kind == "fifo") {
        // A plain open of a pipe for reading waits until something opens it for writing, which
        // nothing does here. The test can only end if getExifDateTime() avoids such an open.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    }
    const QDateTime result = RVLProject::getExifDateTime(path);
    QCOMPARE(result.isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(result, expected);
        // QDateTime compares moments, so two equal values can still differ in their time spec. The
        // date written to the file names no zone and has to be taken as local time.
        QCOMPARE(result.timeSpec(), Qt::LocalTime);
    }
}

// The class with Q_OBJECT is declared in a source file and not in a header, so the output of moc
// has to be included after it.
RVL_TEST_MAIN(TestPdfPlans)
#include "tst_pdfplans.moc"
