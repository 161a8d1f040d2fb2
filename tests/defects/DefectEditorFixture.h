#ifndef DEFECTEDITORFIXTURE_H
#define DEFECTEDITORFIXTURE_H

// The main window on a new project, with defects written through the
// project's own operations, and the defect editor opened the way the user
// opens it: through the main window's slot, run modally. A script drives
// the open editor from the event loop, so that boxes and dialogs it opens
// are answered by the modal answerer.

#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "defects/RVLDefectEditor.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTimer>

#include <functional>
#include <memory>

class DefectEditorFixture
{
public:
    void open()
    {
        QSettings().setValue("Language", int(QLocale::German));
        window.reset(new RVLMainWindow);
        mainWindow = window.get();
        window->resize(1200, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->init();
        QCoreApplication::processEvents();
        modifiedProject = false;
    }

    void close()
    {
        RVLModalAnswerer::instance()->clearAnswers();
        RVLDefectEditor::photoListRunner() = defaultPhotoRunner;
        if (window) {
            modifiedProject = false;
            window->project()->closeProject();
        }
        window.reset();
        mainWindow = nullptr;
        modifiedProject = false;
        showToolTips = true;
        QSettings().clear();
    }

    RVLProject* project() const { return window->project(); }
    RVLSqlTableModel* defects() const { return project()->modelDefect(); }

    // A stored defect with the given column values.
    int addDefect(const QHash<QString, QVariant>& values)
    {
        const int row = project()->appendDefect();
        const int id = defects()->data(row, "id", Qt::EditRole).toInt();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            defects()->setData(row, it.key(), it.value(), Qt::EditRole);
        if (!defects()->submitAll(true))
            return -1;
        return id;
    }

    // Opens the editor on the defect; the script runs once the editor is
    // shown and ends it. An editor the script leaves open is rejected.
    void edit(int defectId, const std::function<void(RVLDefectEditor*)>& script)
    {
        RVLModalAnswerer::instance()->answer([script](QWidget* widget) {
            auto* editor = qobject_cast<RVLDefectEditor*>(widget);
            QTimer::singleShot(0, widget, [editor, script] {
                if (!editor) {
                    QTest::qFail("The modal widget is not the defect editor", __FILE__, __LINE__);
                    return;
                }
                QApplication::setActiveWindow(editor);
                script(editor);
                if (editor->isVisible())
                    editor->reject();
            });
        });
        window->slotOpenDefectEditor(defects()->index(defects()->rowById(defectId), 0));
        // Whatever the way out, nothing of the editor stays pending in the
        // shared model, where the next submit would store it.
        QVERIFY(!defects()->isDirty());
    }

    // A column of the stored row, read from the file's database.
    static QVariant stored(int defectId, const QString& column, const QString& table = "defect")
    {
        QSqlQuery query(RVLProject::database());
        query.prepare(QString("SELECT %1 FROM %2 WHERE id = :id").arg(column, table));
        query.bindValue(":id", defectId);
        if (!query.exec() || !query.next())
            return QVariant();
        return query.value(0);
    }

    static int count(const QString& sql)
    {
        QSqlQuery query(RVLProject::database());
        if (!query.exec(sql) || !query.next())
            return -1;
        return query.value(0).toInt();
    }

    template <typename T> static T* child(RVLDefectEditor* editor, const char* name)
    {
        return editor->findChild<T*>(QString::fromLatin1(name));
    }

    static QPushButton* okButton(QWidget* editor)
    {
        return editor->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok);
    }
    static QPushButton* cancelButton(QWidget* editor)
    {
        return editor->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel);
    }

    std::unique_ptr<RVLMainWindow> window;
    const RVLDefectEditor::PhotoListRunner defaultPhotoRunner = RVLDefectEditor::photoListRunner();
};

#endif // DEFECTEDITORFIXTURE_H
