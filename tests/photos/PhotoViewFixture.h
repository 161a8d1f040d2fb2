#ifndef PHOTOVIEWFIXTURE_H
#define PHOTOVIEWFIXTURE_H

// A photo editor view shown offscreen on a scene that holds a generated
// square photo, with the view's transform reset. On a 600-pixel photo the
// viewport is exactly the photo, so view pixels and scene units coincide.
// Mouse events are made by hand so that positions may be fractional and the
// buttons held during a move are under the test's control.

#include "RVLTestPictures.h"

#include "photos/RVLPhotoEditorGraphicsScene.h"
#include "photos/RVLPhotoEditorGraphicsView.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>

#include <memory>

struct PhotoViewFixture {
    std::unique_ptr<RVLPhotoEditorGraphicsScene> scene;
    std::unique_ptr<RVLPhotoEditorGraphicsView> view;
    QGraphicsPixmapItem* photo = nullptr;

    // Builds the scene and view; s is the photo's side over 600.
    bool setUp(int photoSide)
    {
        scene.reset(new RVLPhotoEditorGraphicsScene);
        photo = scene->addPixmap(QPixmap::fromImage(RVLTest::quadrantPicture(QSize(photoSide, photoSide))));
        scene->setSceneRect(photo->boundingRect());
        scene->setDefaultMarkerScaleFactor(photoSide / 600.0);
        scene->setMarkerLineWidth(5);
        scene->setMarkerBorderWidth(1.3);

        view.reset(new RVLPhotoEditorGraphicsView);
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setScene(scene.get());
        view->setActScene(scene.get());
        view->resize(600, 600);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return false;
        view->resetTransform();
        view->centerOn(300, 300);
        return true;
    }

    void tearDown()
    {
        view.reset();
        scene.reset();
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    void arm(int type, int band = 0)
    {
        view->setMarkerType(type);
        if (band)
            scene->setRubberbandingType(band);
    }

    void mouse(QEvent::Type kind, const QPointF& pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* viewport = view->viewport();
        QMouseEvent event(kind, pos, viewport->mapToGlobal(pos.toPoint()), button, buttons, modifiers);
        QApplication::sendEvent(viewport, &event);
    }

    void press(const QPointF& pos, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, pos, button, button);
    }

    void release(const QPointF& pos, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonRelease, pos, button, Qt::NoButton, modifiers);
    }

    void move(const QPointF& pos, Qt::MouseButtons buttons = Qt::NoButton)
    {
        mouse(QEvent::MouseMove, pos, Qt::NoButton, buttons);
    }

    void key(int key)
    {
        QTest::keyClick(view.get(), Qt::Key(key));
    }

    // The items added since the scene held the photo alone, oldest first.
    QList<QGraphicsItem*> markers() const
    {
        QList<QGraphicsItem*> items = scene->items(Qt::AscendingOrder);
        items.removeAll(photo);
        return items;
    }

    QGraphicsItem* lastMarker() const
    {
        const QList<QGraphicsItem*> items = markers();
        return items.isEmpty() ? nullptr : items.last();
    }
};

#endif // PHOTOVIEWFIXTURE_H
