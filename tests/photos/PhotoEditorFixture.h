#ifndef PHOTOEDITORFIXTURE_H
#define PHOTOEDITORFIXTURE_H

// A photo editor shown offscreen on a photo stored in a new project, the
// way the photo list opens it. The photo size setting is raised first, so
// large test pictures are stored at their own size. Mouse events go through
// the editor's window at the view position of a scene point, so that what
// lies over the view there gets them; a click is pressed and let go.

#include "RVLTestPictures.h"
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "photos/RVLPhotoEditor.h"
#include "photos/RVLPhotoEditorGraphicsScene.h"
#include "photos/RVLPhotoEditorGraphicsView.h"
#include "project/RVLProject.h"

#include <QApplication>
#include <QColorDialog>
#include <QGraphicsPixmapItem>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>

#include <memory>

struct PhotoEditorFixture {
    std::unique_ptr<RVLProject> project;
    std::unique_ptr<RVLPhotoEditor> editor;
    int imageId = -1;

    bool open(const QImage& picture)
    {
        close();
        QSettings().setValue("Foto/Imagesize", 8000);
        project.reset(new RVLProject);
        if (!project->createProject())
            return false;
        const QPixmap pixmap = QPixmap::fromImage(picture);
        imageId = project->createImage(pixmap);
        if (imageId < 0)
            return false;
        modifiedProject = false;
        editor.reset(new RVLPhotoEditor(project.get(), imageId, pixmap));
        editor->show();
        return QTest::qWaitForWindowExposed(editor.get());
    }

    void close()
    {
        editor.reset();
        if (project)
            project->closeProject();
        project.reset();
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    RVLPhotoEditorGraphicsView* view() const
    {
        return editor->findChild<RVLPhotoEditorGraphicsView*>(QStringLiteral("gvImageEditor"));
    }
    RVLPhotoEditorGraphicsScene* scene() const { return view()->activeScene(); }
    QGraphicsPixmapItem* photoItem() const
    {
        return qgraphicsitem_cast<QGraphicsPixmapItem*>(scene()->items(Qt::AscendingOrder).first());
    }
    QImage shownPicture() const { return photoItem()->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }
    int itemCount() const { return scene()->items().size(); }

    QToolButton* tool(const char* name) const { return editor->findChild<QToolButton*>(QLatin1String(name)); }
    void pressButton(const char* name) { editor->findChild<QPushButton*>(QLatin1String(name))->click(); }
    QWidget* box(const char* name) const { return editor->findChild<QWidget*>(QLatin1String(name)); }
    QPushButton* boxButton(const char* boxName, int index) const
    {
        return box(boxName)->findChildren<QPushButton*>().value(index);
    }
    QMenu* lineWidthMenu() const { return editor->findChild<QMenu*>(QStringLiteral("lineWidthMenu")); }
    QString openBoxes() const
    {
        QStringList open;
        for (QWidget* w : editor->findChildren<QWidget*>()) {
            if (w->objectName().endsWith(QLatin1String("ButtonBox")) && w->isVisible())
                open << w->objectName();
        }
        return open.join(QLatin1Char(','));
    }

    void mouse(QEvent::Type kind, const QPointF& scenePos, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* viewport = view()->viewport();
        const QPoint pos = view()->mapFromScene(scenePos);
        if (kind == QEvent::MouseButtonPress)
            QTest::mousePress(viewport, button, modifiers, pos);
        else if (kind == QEvent::MouseButtonRelease)
            QTest::mouseRelease(viewport, button, modifiers, pos);
        else
            QTest::mouseMove(viewport, pos);
    }
    // A click of the armed tool at a scene point: the view acts on the release.
    void click(const QPointF& scenePos, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonPress, scenePos, button);
        mouse(QEvent::MouseButtonRelease, scenePos, button);
    }
    // Two clicks with the pointer moved in between, as a shape is drawn.
    void drag(const QPointF& from, const QPointF& to)
    {
        click(from);
        mouse(QEvent::MouseMove, (from + to) / 2);
        mouse(QEvent::MouseMove, to);
        click(to);
    }
    // Arms a palette tool and places one marker with it.
    QGraphicsItem* place(const char* toolName, const QPointF& at)
    {
        tool(toolName)->click();
        click(at);
        return scene()->items(Qt::DescendingOrder).value(0);
    }
};

#endif // PHOTOEDITORFIXTURE_H
