// The photo list of a defect with 300 photos, made from 2000 x 1500 JPEG
// files and stored at 1000 pixels. Prints, from one run:
// - adding the 300 files through the list's add path (file dialog answered,
//   one row and submit per photo) against RVLProject::createImage alone on
//   the same files;
// - opening the list (init until the table is painted and the first photo
//   is shown) against decoding the 300 stored thumbnails alone.

#include "RVLModalAnswerer.h"
#include "RVLTestPictures.h"
#include "RVLTestSupport.h"

#include "photos/RVLPhotoInfoDialog.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"
#include "widgets/RVLTableView.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <cstdio>

namespace {

// Used as the number of files, the divisor for the times per photo and the count the list must
// hold after adding. Raising it lengthens every part of the run alike.
const int PhotoCount = 300;
const int DefectId = 1;

// A photo-like picture: gradients with a pattern that changes per file, so
// every JPEG has its own content and a realistic size.
QImage generatedPhoto(int seed)
{
    QImage image(2000, 1500, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Format_RGB32 keeps one 32-bit QRgb per pixel, which is what makes this cast valid;
        // another format would need other pixel code.
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Red and green run from 0 to 254 across the picture, and blue carries the seed: at x = 0,
        // seed 1 gives 7919 >> 6 = 123 where seed 0 gives 0. The largest sum, about 5.4 million,
        // fits an int.
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x * 255) / 2000, (y * 255) / 1500, ((x * y + seed * 7919) >> 6) & 0xff);
    }
    return image;
}

// Has to be called before the click that opens the dialog, because the click does not return while
// a modal dialog is open. The lambda holds its own copy of the paths, so it does not depend on the
// caller's list when it runs.
void answerFileDialog(const QStringList& paths)
{
    RVLModalAnswerer::instance()->answer([paths](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        // The name field of QFileDialog takes several files as quoted names with a space between
        // them, so each path gets its own pair of quotes.
        QStringList quoted;
        for (const QString& path : paths)
            quoted.append('"' + path + '"');
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(quoted.join(' '));
        // QFileDialog::accept() is protected, while QDialog::accept() is public. The call is
        // virtual, so it still runs the file dialog's own version, which reads the name field.
        static_cast<QDialog*>(dialog)->accept();
    });
}

bool previewShows(RVLPhotoInfoDialog& dialog)
{
    // The preview counts as filled as soon as its scene holds an item; which photo it is plays no
    // part.
    return !dialog.findChild<QGraphicsView*>("gvImage")->scene()->items().isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    const QString dir = RVLTest::newTempDir();
    QStringList files;
    for (int i = 0; i < PhotoCount; ++i) {
        // The index is padded to three digits, giving foto000.jpg to foto299.jpg, so that order by
        // name equals order by number.
        files.append(QString("%1/foto%2.jpg").arg(dir).arg(i, 3, 10, QChar('0')));
        if (!generatedPhoto(i).save(files.last(), "JPEG", 90)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(files.last()));
            return 1;
        }
    }

    RVLProject project;
    if (!project.createProject())
        return 2;

    QElapsedTimer timer;
    timer.start();
    QList<int> baselineIds;
    for (const QString& file : files)
        baselineIds.append(project.createImage(file));
    const double createAlone = timer.elapsed() / 1000.0;
    // Runs after createAlone has been read, so removing the baseline images costs the measurement
    // nothing, and the list then adds the same files anew.
    for (int id : baselineIds)
        project.deleteImage(id);

    double addPath = 0;
    {
        RVLPhotoInfoDialog dialog(&project, DefectId, nullptr);
        dialog.init();
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return 4;
        answerFileDialog(files);
        // Restarted after the answer is registered. mouseClick delivers the events directly, so
        // the time covers whatever the button's handler does before it returns, the file dialog
        // included.
        timer.restart();
        QTest::mouseClick(dialog.findChild<QPushButton*>("pbAddImages"), Qt::LeftButton);
        addPath = timer.elapsed() / 1000.0;
        dialog.findChild<QPushButton*>("pbClose")->click();
        // A partial run would make the ratio look better than it is, so a wrong count ends the
        // program before anything is printed.
        if (dialog.photoCount != PhotoCount) {
            std::fprintf(stderr, "%d photos stored instead of %d\n", dialog.photoCount, PhotoCount);
            return 3;
        }
    }

    QList<int> imageIds;
    QSqlQuery query(RVLProject::database());
    query.exec("SELECT image_id FROM photo_info");
    while (query.next())
        imageIds.append(query.value(0).toInt());
    timer.restart();
    int decoded = 0;
    // Null pixmaps are left out of the count, so the printed number shows how many thumbnails
    // really decoded.
    for (int id : imageIds)
        decoded += project.getImageThumbnailPixmap(id).isNull() ? 0 : 1;
    const double thumbnailsAlone = timer.elapsed() / 1000.0;

    double opening = 0;
    {
        RVLPhotoInfoDialog dialog(&project, DefectId, nullptr);
        auto* table = dialog.findChild<RVLTableView*>("tvImageInfo");
        // Building the dialog and finding its table lie before the restart and are not part of the
        // opening time.
        timer.restart();
        dialog.init();
        dialog.show();
        // The wait keeps handling events until both conditions hold, as painting needs the event
        // loop. After 60 seconds it gives up and the program returns 5.
        if (!QTest::qWaitFor([&] { return table->widths()->firstPaintDone() && previewShows(dialog); }, 60000))
            return 5;
        opening = timer.elapsed() / 1000.0;
        dialog.findChild<QPushButton*>("pbClose")->click();
    }

    std::printf("photo list, %d photos of 2000 x 1500 stored at 1000 pixels\n", PhotoCount);
    std::printf("adding through the list:    %7.2f s  (%6.1f ms per photo)\n", addPath, addPath * 1000 / PhotoCount);
    std::printf("createImage alone:          %7.2f s  (%6.1f ms per photo)\n", createAlone,
                createAlone * 1000 / PhotoCount);
    std::printf("ratio add path / createImage: %5.2f\n", addPath / createAlone);
    std::printf("opening until shown:        %7.3f s\n", opening);
    std::printf("decoding %d thumbnails:    %7.3f s\n", decoded, thumbnailsAlone);
    // A value near 1 means that opening costs little more than decoding the thumbnails.
    std::printf("ratio opening / thumbnails:   %5.2f\n", opening / thumbnailsAlone);
    project.closeProject();
    return 0;
}
