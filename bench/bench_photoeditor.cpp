// A 4000 x 3000 photo with 200 markers (polygons, outline arrows, symbols
// and glyphs of every click-placed type) in the photo editor. Prints, in one
// run, OK (painting every item into the picture and storing it) against
// storing the unchanged picture with exchangeImage alone (and OK with the
// photo only turned, which asks and stores but paints nothing), and four
// turns of the photo in the editor against four QImage::transformed.

#include "RVLTestPictures.h"
#include "RVLTestSupport.h"

#include "photos/RVLPhotoEditor.h"
#include "photos/RVLPhotoEditorGraphicsScene.h"
#include "photos/RVLPhotoEditorGraphicsView.h"
#include "project/RVLProject.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const int Items = 200;
const QSize PhotoSize(4000, 3000);

RVLPhotoEditorGraphicsView* viewOf(RVLPhotoEditor& editor)
{
    return editor.findChild<RVLPhotoEditorGraphicsView*>(QStringLiteral("gvImageEditor"));
}

std::unique_ptr<RVLPhotoEditor> openEditor(RVLProject& project, int imageId, const QPixmap& photo, int items)
{
    std::unique_ptr<RVLPhotoEditor> editor(new RVLPhotoEditor(&project, imageId, photo));
    editor->resize(1400, 1000);
    editor->show();
    QCoreApplication::processEvents();
    RVLPhotoEditorGraphicsView* view = viewOf(*editor);
    for (int i = 0; i < items; ++i) {
        view->setMarkerType(1 + i % 63);
        const QPointF at(200 + (i * 379) % 3600, 200 + (i * 211) % 2600);
        const QPoint pos = view->mapFromScene(at);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, view->viewport()->mapToGlobal(pos), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &release);
    }
    view->activeScene()->clearSelection();
    return editor;
}

template <typename F>
double fastest(int runs, F run)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, run());
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();

    QSettings().setValue("Foto/Imagesize", 8000);
    RVLProject project;
    if (!project.createProject())
        return 1;
    const QImage picture = RVLTest::quadrantPicture(PhotoSize);
    const QPixmap photo = QPixmap::fromImage(picture);
    const int imageId = project.createImage(photo);
    if (imageId < 0)
        return 1;

    // Milliseconds of one confirmed OK, the question answered at once.
    auto timeOk = [](RVLPhotoEditor& editor) {
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        QElapsedTimer timer;
        timer.start();
        editor.findChild<QPushButton*>(QStringLiteral("pbOk"))->click();
        const double ms = timer.nsecsElapsed() / 1e6;
        return editor.imageChanged == 1 ? ms : 1e300;
    };
    int placed = 0;
    const double okMs = fastest(3, [&] {
        std::unique_ptr<RVLPhotoEditor> editor = openEditor(project, imageId, photo, Items);
        placed = viewOf(*editor)->activeScene()->items().size() - 1;
        return timeOk(*editor);
    });
    // The same OK on the same picture turned four times and nothing drawn:
    // the question, the copy and the store without any item to paint.
    const double turnedOkMs = fastest(3, [&] {
        std::unique_ptr<RVLPhotoEditor> editor = openEditor(project, imageId, photo, 0);
        for (int i = 0; i < 4; ++i)
            editor->findChild<QToolButton*>(QStringLiteral("tbImageRotateLeft"))->click();
        return timeOk(*editor);
    });
    const double exchangeMs = fastest(3, [&] {
        QElapsedTimer timer;
        timer.start();
        const int result = project.exchangeImage(imageId, photo, false);
        const double ms = timer.nsecsElapsed() / 1e6;
        return result == 0 ? ms : 1e300;
    });

    // What the copy OK paints into costs on its own.
    const double copyMs = fastest(3, [&] {
        QElapsedTimer timer;
        timer.start();
        const QPixmap copy = photo.copy();
        const double ms = timer.nsecsElapsed() / 1e6;
        return copy.isNull() ? 1e300 : ms;
    });

    std::unique_ptr<RVLPhotoEditor> editor = openEditor(project, imageId, photo, Items);
    QToolButton* turnLeft = editor->findChild<QToolButton*>(QStringLiteral("tbImageRotateLeft"));
    const double turnsMs = fastest(3, [&] {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 4; ++i)
            turnLeft->click();
        return timer.nsecsElapsed() / 1e6;
    });
    const double transformedMs = fastest(3, [&] {
        QImage image = picture;
        QTransform turn;
        turn.rotate(270);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 4; ++i)
            image = image.transformed(turn, Qt::FastTransformation);
        return timer.nsecsElapsed() / 1e6;
    });
    editor.reset();

    std::printf("photo %dx%d, items drawn: %d\n", PhotoSize.width(), PhotoSize.height(), placed);
    std::printf("OK (paint and store):  %8.1f ms   exchangeImage unchanged: %8.1f ms   ratio %5.2f\n", okMs,
                exchangeMs, okMs / exchangeMs);
    std::printf("OK, nothing drawn:     %8.1f ms   (question, copy and store only; the copy alone: %.1f ms)\n",
                turnedOkMs, copyMs);
    std::printf("four turns in editor:  %8.1f ms   four QImage::transformed: %8.1f ms   ratio %5.2f\n", turnsMs,
                transformedMs, turnsMs / transformedMs);
    project.closeProject();
    RVLTest::cleanupEnvironment();
    return 0;
}
