#ifndef RVLDESKTOPSTEPS_H
#define RVLDESKTOPSTEPS_H

// Steps that several roads take through the program's windows as a first
// start lays them out (German, the main window at its default size). Each
// step fails the running test and returns when something does not come up;
// the caller checks QTest::currentTestFailed() where it must not go on.

#include "RVLDesktopSession.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextDocumentFragment>
#include <QtTest>

namespace RVLDesktopSteps {

const char* const MainWindowTitle = "^Neues Ravelund-Projekt$";
const char* const EditorTitle = "^Mangel bearbeiten$";
const char* const StatusListTitle = "^Statusverwaltung$";
const QPoint FileMenu(27, 10);
// The main window's add button under the table's scroll bar, while the
// table is empty, and from the defect editor's bottom right corner its OK
// and its "Abbrechen".
const QPoint AddButton(493, 466);
const QPoint OkButtonFromCorner(156, 24);
const QPoint CancelButtonFromCorner(61, 24);

// The program in that language, with fresh settings, on a display of its
// own; *main becomes the id of its main window, found by its title.
inline void startIn(RVLDesktopSession& session, const QLocale& language, QString* main,
                    const QString& mainTitle = "Ravelund")
{
    QVERIFY2(session.startDisplay(), qPrintable(session.error()));
    session.setLanguage(language);
    session.setSetting("Messages/dontShowDataImportHelpMsg", true);
    QVERIFY2(session.startProgram(), qPrintable(session.error()));
    *main = session.waitForWindow(mainTitle);
    QVERIFY2(!main->isEmpty(), qPrintable(session.error()));
}

// The same in German, the window's title checked.
inline void startGerman(RVLDesktopSession& session, QString* main)
{
    startIn(session, QLocale(QLocale::German, QLocale::Germany), main, MainWindowTitle);
}

// An entry of the window's menu bar: the first menu opened by a click,
// then, once it shows, the keys to the entry; false when a step fails or
// the menu does not show. Keys sent before the menu shows would go to the
// window beneath it.
inline bool chooseFromMenu(RVLDesktopSession& session, const QString& window, const QString& keys)
{
    const int shown = session.programWindows().size();
    return session.activate(window) && session.click(window, FileMenu)
        && session.waitUntil([&] { return session.programWindows().size() >= shown + 1; }) && session.key(keys);
}

// A window opened from the window's menu bar (chooseFromMenu); the new
// window's id, empty when it does not come up.
inline QString openFromMenu(RVLDesktopSession& session, const QString& window, const QString& keys,
                            const QString& title)
{
    if (!chooseFromMenu(session, window, keys))
        return QString();
    return session.waitForWindow(title);
}

// The status list, from the settings menu (the sixth), its first entry;
// its id, empty when it does not come up. Its title in German unless
// another is given.
inline QString openStatusList(RVLDesktopSession& session, const QString& window,
                              const QString& title = StatusListTitle)
{
    return openFromMenu(session, window, "Right Right Right Right Right Return", title);
}

// The titles of the program's windows that have one.
inline QStringList titledWindows(RVLDesktopSession& session)
{
    QStringList titles;
    for (const QString& window : session.programWindows()) {
        const QString title = session.windowTitle(window);
        if (!title.isEmpty())
            titles << title;
    }
    return titles;
}

// A new project from the File menu, as the main window shows it.
inline void newProject(RVLDesktopSession& session, QString* main)
{
    // "Neu" is the menu's first entry.
    QVERIFY2(chooseFromMenu(session, *main, "Down Return"), qPrintable(session.error()));
    *main = session.waitForWindow(MainWindowTitle);
    QVERIFY2(!main->isEmpty(), qPrintable(session.error()));
}

// Saves through the File menu under the name in the session's folder.
inline void saveAs(RVLDesktopSession& session, const QString& name, QString* main)
{
    // Neu, Öffnen, Vorherige Dateien..., Speichern.
    const QString dialog = openFromMenu(session, *main, "Down Down Down Down Return", "^Datei speichern$");
    QVERIFY2(!dialog.isEmpty(), qPrintable(session.error()));
    // The file name field has the keyboard.
    QVERIFY2(session.activate(dialog), qPrintable(session.error()));
    QVERIFY(session.type(session.folder() + "/" + name));
    QVERIFY(session.key("Return"));
    *main = session.waitForWindow("^Ravelund-Projekt - " + QRegularExpression::escape(name) + "$");
    QVERIFY2(!main->isEmpty(), qPrintable(session.error()));
}

// A new defect through the main window's add button (at that point); the
// defect editor's id.
inline QString openNewDefect(RVLDesktopSession& session, const QString& main, const QPoint& addButton = AddButton)
{
    if (!session.activate(main) || !session.click(main, addButton)) {
        QTest::qFail(qPrintable(session.error()), __FILE__, __LINE__);
        return QString();
    }
    const QString editor = session.waitForWindow(EditorTitle);
    if (editor.isEmpty())
        QTest::qFail(qPrintable(session.error()), __FILE__, __LINE__);
    return editor;
}

// Clicks the defect editor's OK.
inline void clickOk(RVLDesktopSession& session, const QString& editor)
{
    const QRect frame = session.geometry(editor);
    QVERIFY2(session.activate(editor), qPrintable(session.error()));
    QVERIFY(session.click(editor, QPoint(frame.width(), frame.height()) - OkButtonFromCorner));
}

// Clicks the defect editor's "Abbrechen".
inline void clickCancel(RVLDesktopSession& session, const QString& editor)
{
    const QRect frame = session.geometry(editor);
    QVERIFY2(session.activate(editor), qPrintable(session.error()));
    QVERIFY(session.click(editor, QPoint(frame.width(), frame.height()) - CancelButtonFromCorner));
}

// The whole screen as a picture, and the window's inner rectangle on it;
// false when either cannot be had.
inline bool screenAndWindow(RVLDesktopSession& session, const QString& window, QImage* screen, QRect* client)
{
    const QString path = session.folder() + "/screen.png";
    *client = session.geometry(window);
    return !client->isEmpty() && session.screenshot(path) && screen->load(path);
}

// The colour the screen shows at a point of the window; invalid when the
// screen cannot be read.
inline QColor colourAt(RVLDesktopSession& session, const QString& window, const QPoint& point)
{
    QImage screen;
    QRect client;
    if (!screenAndWindow(session, window, &screen, &client))
        return QColor();
    return screen.pixelColor(client.topLeft() + point);
}

// The entries a field's suggestion list learned, newest first, as the
// settings file holds them (the table's caption is the program's own).
inline QStringList learnedEntries(const QString& settingsFile, const QString& column)
{
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.beginGroup("Completer_42");
    const QStringList tables = settings.childGroups();
    for (const QString& table : tables) {
        settings.beginGroup(table);
        if (settings.childGroups().contains(column)) {
            settings.beginGroup(column);
            QStringList entries;
            const int count = settings.beginReadArray("Values");
            for (int i = 0; i < count; ++i) {
                settings.setArrayIndex(i);
                entries << settings.value("Centry").toString();
            }
            settings.endArray();
            return entries;
        }
        settings.endGroup();
    }
    return {"no entries of " + column + " in " + settingsFile};
}

// The fields that have suggestion lists under a language's number in the
// settings file, as "table/column" in the captions they were filed under.
inline QStringList completerFields(const QString& settingsFile, int language)
{
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.beginGroup(QString("Completer_%1").arg(language));
    QStringList fields;
    const QStringList tables = settings.childGroups();
    for (const QString& table : tables) {
        settings.beginGroup(table);
        const QStringList columns = settings.childGroups();
        for (const QString& column : columns)
            fields << table + "/" + column;
        settings.endGroup();
    }
    return fields;
}

// The descriptions of a project file's defects as plain text, in the
// order they were made; the reason when the file cannot be read.
inline QStringList storedDescriptions(const QString& path)
{
    QStringList descriptions;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "stored");
        database.setDatabaseName(path);
        if (database.open()) {
            QSqlQuery query(database);
            if (!query.exec("SELECT description FROM defect ORDER BY id"))
                descriptions << query.lastError().text();
            while (query.next())
                descriptions << QTextDocumentFragment::fromHtml(query.value(0).toString()).toPlainText();
        } else {
            descriptions << "cannot open " + path;
        }
    }
    QSqlDatabase::removeDatabase("stored");
    return descriptions;
}

} // namespace RVLDesktopSteps

#endif // RVLDESKTOPSTEPS_H
