#include "RVLTestSupport.h"

#include "project/RVLMessage.h"
#include "widgets/RVLFieldFocus.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

// What the watcher of a field tells, and when a step that waits for the
// click under way runs: a window with two fields, three buttons and a combo
// box, driven through the window system's queue as a user's keys and clicks
// are.
class TestFieldFocus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void toldPerSequence_data();
    void toldPerSequence();
    void afterClick_data();
    void afterClick();
    void askAfterLeave_data();
    void askAfterLeave();
    void askAfterPopupOfTheClick_data();
    void askAfterPopupOfTheClick();
    void stepsOfAWindowAClickOpened_data();
    void stepsOfAWindowAClickOpened();

private:
    void act(const QString& action);
    void clickThroughWindow(QWidget* widget);
    // The field's leave asks after the click, as a date field's does, and
    // the log tells whether it may.
    void askWhenLeft();
    // A dialog over the window, as "Neu..." or the spelling check opens
    // one; the log tells when it is open and when it closes.
    void openWindow();
    // What a chosen entry may do, as a plan chosen in the defect editor
    // does: events run (a busy cursor shown), a window, events again, a
    // second window.
    void twoWindows();
    QPoint inWindow(QWidget* widget) const;

    std::unique_ptr<QWidget> m_window;
    // The part of the window that holds the field.
    QPointer<QWidget> m_part;
    QPointer<QLineEdit> m_field;
    QLineEdit* m_other = nullptr;
    // Hides the window, as a dialog's OK does.
    QPushButton* m_ok = nullptr;
    // Shows a box, as a button that refuses does.
    QPushButton* m_refuse = nullptr;
    // Does nothing but be clicked.
    QPushButton* m_plain = nullptr;
    QComboBox* m_combo = nullptr;
    QStringList m_log;
};

void TestFieldFocus::init()
{
    m_log.clear();
    m_window.reset(new QWidget);
    auto* layout = new QVBoxLayout(m_window.get());
    m_part = new QWidget(m_window.get());
    m_field = new QLineEdit(m_part);
    (new QVBoxLayout(m_part))->addWidget(m_field);
    m_other = new QLineEdit(m_window.get());
    m_ok = new QPushButton("OK", m_window.get());
    m_refuse = new QPushButton("Prüfen", m_window.get());
    m_plain = new QPushButton("Nichts", m_window.get());
    m_combo = new QComboBox(m_window.get());
    m_combo->addItems({"Offen", "Erledigt"});
    for (QWidget* widget : {static_cast<QWidget*>(m_part.data()), static_cast<QWidget*>(m_other),
                            static_cast<QWidget*>(m_ok), static_cast<QWidget*>(m_refuse),
                            static_cast<QWidget*>(m_plain), static_cast<QWidget*>(m_combo)})
        layout->addWidget(widget);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_log << "OK";
        // As a dialog's OK may, before it closes the window.
        QCoreApplication::processEvents();
        m_window->hide();
    });
    connect(m_refuse, &QPushButton::clicked, this, [this] {
        m_log << "refused";
        RVLMessage::warning(m_window.get(), "Prüfung", "Abgelehnt");
        m_log << "box closed";
    });
    m_window->move(100, 100);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_field->setFocus();
    QTRY_VERIFY(m_field->hasFocus());

    RVLFieldFocus* watcher = RVLFieldFocus::of(m_field);
    connect(watcher, &RVLFieldFocus::left, this,
            [this, watcher] { m_log << (watcher->windowClosing() ? "left, closing" : "left"); });
    connect(watcher, &RVLFieldFocus::finished, this, [this] { m_log << "finished"; });
}

void TestFieldFocus::cleanup()
{
    // A popup left open by a failure would take the next test's input.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QTest::qWait(20);
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    RVLModalAnswerer::instance()->clearShown();
    m_window.reset();
}

QPoint TestFieldFocus::inWindow(QWidget* widget) const
{
    return widget->mapTo(m_window.get(), widget->rect().center());
}

void TestFieldFocus::clickThroughWindow(QWidget* widget)
{
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(widget));
}

void TestFieldFocus::askWhenLeft()
{
    RVLFieldFocus* watcher = RVLFieldFocus::of(m_field);
    disconnect(watcher, nullptr, this, nullptr);
    connect(watcher, &RVLFieldFocus::left, this, [this] {
        RVLFieldFocus::askAfterClick(m_field, [this](bool ask) { m_log << (ask ? "ask" : "nobody to ask"); });
    });
}

void TestFieldFocus::openWindow()
{
    QDialog dialog(m_window.get());
    RVLModalAnswerer::instance()->answer([this](QWidget* window) {
        m_log << "window open";
        // Long enough for a step that would come over it to come.
        QTest::qWait(50);
        m_log << "window closing";
        static_cast<QDialog*>(window)->accept();
    });
    dialog.exec();
}

void TestFieldFocus::twoWindows()
{
    QCoreApplication::processEvents();
    openWindow();
    QCoreApplication::processEvents();
    openWindow();
}

// One step of a sequence of the user's.
void TestFieldFocus::act(const QString& action)
{
    if (action == "type") {
        QTest::keyClicks(m_field, "Bad");
    } else if (action == "Tab") {
        QTest::keyClick(m_field, Qt::Key_Tab);

    } else if (action == "Return") {
        QTest::keyClick(m_field, Qt::Key_Return);
    } else if (action == "click") {
        clickThroughWindow(m_other);
    } else if (action == "away") {
        QApplication::setActiveWindow(nullptr);
    } else if (action == "back") {
        QApplication::setActiveWindow(m_window.get());
        QTRY_VERIFY(m_field->hasFocus());
    } else if (action == "popup") {
        QMenu menu;
        menu.addAction("Einfügen");
        menu.popup(m_field->mapToGlobal(QPoint(5, 5)));
        QTRY_VERIFY(menu.isVisible());
        menu.close();
        // The window system hands the focus back to the window.
        QTest::qWait(20);
        QApplication::setActiveWindow(m_window.get());
        QTRY_VERIFY(m_field->hasFocus());
    } else if (action == "close") {
        // The window goes while the user is in the field (Escape, its close
        // button): Qt takes the focus as the window is deactivated.
        QApplication::setActiveWindow(nullptr);
        m_window->hide();
    } else if (action == "delete part") {
        delete m_part.data();
    } else if (action == "delete field") {
        delete m_field.data();
    } else {
        QFAIL(qPrintable("no such action: " + action));
    }
    QTest::qWait(10);
}

void TestFieldFocus::toldPerSequence_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("told");

    QTest::newRow("Tab") << QStringList{"type", "Tab"} << QStringList{"left", "finished"};
    QTest::newRow("click into another field") << QStringList{"type", "click"} << QStringList{"left", "finished"};
    QTest::newRow("Return") << QStringList{"type", "Return"} << QStringList{"finished"};
    // Qt's line edit finishes again as it loses the focus.
    QTest::newRow("Return, then Tab")
        << QStringList{"type", "Return", "Tab"} << QStringList{"finished", "left", "finished"};
    QTest::newRow("another window and back") << QStringList{"type", "away", "back"} << QStringList{};
    QTest::newRow("another window, back, Tab")
        << QStringList{"type", "away", "back", "Tab"} << QStringList{"left", "finished"};
    QTest::newRow("another window, back, click")
        << QStringList{"type", "away", "back", "click"} << QStringList{"left", "finished"};
    QTest::newRow("a popup over it") << QStringList{"type", "popup"} << QStringList{};
    QTest::newRow("a popup, then Tab") << QStringList{"type", "popup", "Tab"} << QStringList{"left", "finished"};
    QTest::newRow("window closed while in it")
        << QStringList{"type", "close"} << QStringList{"left, closing", "finished"};
    QTest::newRow("window closed in the background")
        << QStringList{"type", "away", "close"} << QStringList{"left, closing", "finished"};
    QTest::newRow("field deleted while in it") << QStringList{"type", "delete field"} << QStringList{};
    QTest::newRow("its part of the window deleted while in it")
        << QStringList{"type", "delete part"} << QStringList{};
    QTest::newRow("nothing typed, Tab") << QStringList{"Tab"} << QStringList{"left"};
}

void TestFieldFocus::toldPerSequence()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, told);
    for (const QString& action : actions) {
        act(action);
        if (QTest::currentTestFailed())
            return;
    }
    QTest::qWait(20);
    QCOMPARE(m_log.join(" / "), told.join(" / "));
}

void TestFieldFocus::afterClick_data()
{
    QTest::addColumn<QString>("click");
    QTest::addColumn<bool>("contextDestroyed");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("no button held") << "none" << false << QStringList{"step"};
    QTest::newRow("button held, its slot runs events")
        << "held" << false << QStringList{"clicked", "clicked done", "step"};
    QTest::newRow("button held, context destroyed") << "held" << true << QStringList{"clicked", "clicked done"};
    QTest::newRow("no button held, context destroyed") << "none" << true << QStringList{};
}

void TestFieldFocus::afterClick()
{
    // A step waits for the click under way to be done, with all the work
    // of the clicked button, also the events that work lets run.
    QFETCH(QString, click);
    QFETCH(bool, contextDestroyed);
    QFETCH(QStringList, order);
    disconnect(RVLFieldFocus::of(m_field), nullptr, this, nullptr);
    connect(m_plain, &QPushButton::clicked, this, [this] {
        m_log << "clicked";
        QCoreApplication::processEvents();
        QTest::qWait(20);
        m_log << "clicked done";
    });
    auto* context = new QObject(this);
    const QPoint at = inWindow(m_plain);
    if (click == "held")
        QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    RVLFieldFocus::afterClick(context, [this] { m_log << "step"; });
    QCOMPARE(m_log.join(" / "), QString());
    if (contextDestroyed)
        delete context;
    if (click == "held") {
        QTest::qWait(30);
        // Still held: nothing ran.
        QCOMPARE(m_log.join(" / "), QString());
        QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
    QTest::qWait(30);
    QCOMPARE(m_log, order);
    if (!contextDestroyed)
        delete context;
}

void TestFieldFocus::askAfterLeave_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QStringList>("told");

    QTest::newRow("Tab") << "Tab" << QStringList{"ask"};
    QTest::newRow("click on a button") << "plain" << QStringList{"ask"};
    QTest::newRow("click on OK, which closes the window") << "OK" << QStringList{"OK", "nobody to ask"};
    // The window system may hand over a quick click's press and release
    // together, before any timer runs.
    QTest::newRow("quick click on OK") << "OK at once" << QStringList{"OK", "nobody to ask"};
    // A box about something else, or a window the click opened, says
    // nothing about the field: the leave asks once it has closed.
    QTest::newRow("click on a button that shows a box")
        << "refuse" << QStringList{"refused", "box closed", "ask"};
    QTest::newRow("click on a button that opens a window")
        << "window" << QStringList{"window open", "window closing", "ask"};
    QTest::newRow("window closed while in it") << "close" << QStringList{"nobody to ask"};
    // A right press into another field opens its menu at once, and the
    // menu's own loop takes the release; Escape closes it, and the pointer
    // stays where it is. A step asked from the keyboard then waits for
    // nothing either.
    QTest::newRow("a menu opened at the press took the release")
        << "menu" << QStringList{"menu closed", "ask", "keyboard step"};
}

void TestFieldFocus::askAfterLeave()
{
    // What a leave would ask the user comes once the click that left the
    // field is done, and only when that click neither closed the window
    // nor showed a box of its own.
    QFETCH(QString, leave);
    QFETCH(QStringList, told);
    askWhenLeft();
    QTest::keyClicks(m_field, "Bad");
    if (leave == "Tab") {
        QTest::keyClick(m_field, Qt::Key_Tab);
    } else if (leave == "close") {
        act("close");
    } else if (leave == "OK at once") {
        clickThroughWindow(m_ok);
    } else if (leave == "menu") {
        // As a spelling field's menu does: a loop of its own, opened at the
        // press.
        m_other->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_other, &QWidget::customContextMenuRequested, this, [this] {
            QMenu menu;
            menu.addAction("Einfügen");
            QTimer::singleShot(0, &menu, [&menu] {
                // Its press came before the menu: the release picks nothing.
                QTest::mouseRelease(menu.windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
                if (menu.isVisible())
                    QTest::keyClick(&menu, Qt::Key_Escape);
            });
            menu.exec(m_other->mapToGlobal(QPoint(5, 5)));
            m_log << "menu closed";
        });
        QTest::mousePress(m_window->windowHandle(), Qt::RightButton, Qt::NoModifier, inWindow(m_other));
        QVERIFY(!m_field->hasFocus());
        QTest::qWait(50);
        RVLFieldFocus::afterClick(this, [this] { m_log << "keyboard step"; });
    } else {
        if (leave == "refuse")
            RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
        if (leave == "window")
            connect(m_plain, &QPushButton::clicked, this, &TestFieldFocus::openWindow);
        QPushButton* button = leave == "OK" ? m_ok : leave == "refuse" ? m_refuse : m_plain;
        const QPoint at = inWindow(button);
        QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(!m_field->hasFocus());
        QTest::qWait(30);
        // Nothing is asked while the button is held.
        QVERIFY(m_log.isEmpty());
        QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
    QTest::qWait(50);
    QTRY_COMPARE(m_log.join(" / "), told.join(" / "));
}

void TestFieldFocus::askAfterPopupOfTheClick_data()
{
    QTest::addColumn<QString>("popup");
    // What was told while the popup was open, and in the end.
    QTest::addColumn<QStringList>("whileOpen");
    QTest::addColumn<QStringList>("told");

    // A line edit's own menu opens at the right press, without a loop of
    // its own; the release lands in it and picks nothing.
    QTest::newRow("context menu opened at the press, an entry chosen")
        << "menu" << QStringList{} << QStringList{"all selected", "ask"};
    QTest::newRow("context menu opened at the press, Escape") << "menu, Escape" << QStringList{} << QStringList{"ask"};
    QTest::newRow("combo box list opened at the press, an item chosen")
        << "list" << QStringList{} << QStringList{"Erledigt", "ask"};
    // As a date field's calendar opens at the release of its arrow.
    QTest::newRow("popup opened at the release") << "calendar" << QStringList{} << QStringList{"ask"};
    QTest::newRow("suggestion list opened by typing") << "typed" << QStringList{"ask"} << QStringList{"ask"};
    // What was chosen opens windows: the leave asks once the chosen work is
    // done, never while a window is open nor between them, as after a
    // window the click opened itself. The spelling menu's check starts from
    // the event loop once its menu has closed; a combo box's entry does its
    // work at once.
    const QStringList windows{"window open", "window closing", "window open", "window closing"};
    QTest::newRow("menu entry that opens windows from the event loop")
        << "menu, windows" << QStringList{} << windows + QStringList{"ask"};
    QTest::newRow("combo box entry that opens windows")
        << "list, windows" << QStringList{} << QStringList{"Neu..."} + windows + QStringList{"ask"};
}

void TestFieldFocus::askAfterPopupOfTheClick()
{
    // A popup that the click leaving the field opened is what the click
    // was aimed at: the leave asks once it has closed, after what was
    // chosen in it took effect, never over it.
    QFETCH(QString, popup);
    QFETCH(QStringList, whileOpen);
    QFETCH(QStringList, told);
    askWhenLeft();
    connect(m_combo, &QComboBox::currentTextChanged, this, [this](const QString& text) { m_log << text; });
    QCalendarWidget calendar;
    calendar.setWindowFlags(Qt::Popup);
    connect(m_plain, &QPushButton::clicked, &calendar, &QWidget::show);
    auto* completer = new QCompleter(QStringList{"Riss", "Rost"}, m_other);
    m_other->setCompleter(completer);
    if (popup == "menu, windows") {
        m_other->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_other, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            auto* menu = new QMenu(m_other);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            connect(menu->addAction("Rechtschreibung prüfen"), &QAction::triggered, this,
                    &TestFieldFocus::twoWindows, Qt::QueuedConnection);
            menu->popup(m_other->mapToGlobal(at));
        });
    } else if (popup == "list, windows") {
        m_combo->addItem("Neu...");
        connect(m_combo, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
            if (m_combo->itemText(index) == "Neu...")
                twoWindows();
        });
    }
    QTest::keyClicks(m_field, "Bad");
    // A line edit's menu deletes itself once closed.
    QPointer<QWidget> opened;
    if (popup == "typed") {
        QTest::keyClick(m_field, Qt::Key_Tab);
        QTest::keyClicks(m_other, "R");
        opened = completer->popup();
    } else {
        QWidget* target = m_other;
        if (popup.startsWith("list"))
            target = m_combo;
        else if (popup == "calendar")
            target = m_plain;
        const Qt::MouseButton button = popup.startsWith("menu") ? Qt::RightButton : Qt::LeftButton;
        m_other->setText("Riss");
        // A release later than the double-click time after the press would
        // pick the item under the pointer in the combo box's list; a slow
        // machine must not make it.
        QStyleHints* hints = QGuiApplication::styleHints();
        const int doubleClickInterval = hints->mouseDoubleClickInterval();
        const auto restore =
            qScopeGuard([hints, doubleClickInterval] { hints->setMouseDoubleClickInterval(doubleClickInterval); });
        if (popup.startsWith("list"))
            hints->setMouseDoubleClickInterval(600000);
        QTest::mousePress(m_window->windowHandle(), button, Qt::NoModifier, inWindow(target));
        QVERIFY(!m_field->hasFocus());
        QTest::mouseRelease(m_window->windowHandle(), button, Qt::NoModifier, inWindow(target));
        opened = QApplication::activePopupWidget();
    }
    QVERIFY(opened);
    QTest::qWait(50);
    QVERIFY2(opened->isVisible(), "the popup closed");
    QCOMPARE(m_log.join(" / "), whileOpen.join(" / "));

    if (popup.startsWith("menu") && popup != "menu, Escape") {
        // The line edit's menu ends with "Select All"; the other has one
        // entry.
        QAction* last = opened->actions().last();
        if (popup == "menu")
            connect(last, &QAction::triggered, this, [this] { m_log << "all selected"; });
        const QPoint at = static_cast<QMenu*>(opened.data())->actionGeometry(last).center();
        QTest::mouseClick(opened->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    } else if (popup.startsWith("list")) {
        // "Erledigt", or "Neu..." after it, by keys as the window system
        // hands them over.
        for (int down = popup == "list" ? 1 : 2; down > 0; --down)
            QTest::keyClick(opened->windowHandle(), Qt::Key_Down);
        QTest::keyClick(opened->windowHandle(), Qt::Key_Return);
    } else {
        QTest::keyClick(opened, Qt::Key_Escape);
    }
    QTest::qWait(50);
    QVERIFY(!opened || !opened->isVisible());
    QTRY_COMPARE(m_log.join(" / "), told.join(" / "));
}

void TestFieldFocus::stepsOfAWindowAClickOpened_data()
{
    QTest::addColumn<QString>("inside");
    QTest::addColumn<QStringList>("order");

    // The window's own steps come while it is open; the step of the click
    // that opened it, once it has closed.
    QTest::newRow("step asked in it")
        << "step" << QStringList{"opened", "inner step", "closed", "outer step"};
    QTest::newRow("step asked at a click in it")
        << "click" << QStringList{"opened", "inner clicked", "inner step", "closed", "outer step"};
    // The box of the window that the click opened is no box of the clicks
    // inside it.
    QTest::newRow("box of a leave in it") << "leave" << QStringList{"opened", "ask", "closed", "outer step"};
    QTest::newRow("keys after it closed")
        << "click, then keys"
        << QStringList{"opened", "inner clicked", "inner step", "closed", "outer step", "keyboard step"};
}

void TestFieldFocus::stepsOfAWindowAClickOpened()
{
    // A click that opens a window running its own loop (the plan list from
    // the defect editor) is done only when that window has closed; what is
    // asked inside the window belongs to the clicks of that window, as in
    // the same window opened from the main window.
    QFETCH(QString, inside);
    QFETCH(QStringList, order);
    disconnect(RVLFieldFocus::of(m_field), nullptr, this, nullptr);
    connect(m_plain, &QPushButton::clicked, this, [this, inside] {
        QDialog dialog(m_window.get());
        auto* field = new QLineEdit(&dialog);
        auto* button = new QPushButton("Schließen", &dialog);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(field);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this] { m_log << "inner clicked"; });
        // What the user does in the window, as the box answerer finds it
        // open; it closes it in any case, so that a failure cannot hang.
        RVLModalAnswerer::instance()->answer([&](QWidget*) {
            m_log << "opened";
            if (inside == "step") {
                RVLFieldFocus::afterClick(this, [this] { m_log << "inner step"; });
            } else if (inside == "leave") {
                RVLFieldFocus::askAfterClick(field, [this](bool ask) { m_log << (ask ? "ask" : "nobody to ask"); });
            } else {
                const QPoint at = button->mapTo(&dialog, button->rect().center());
                QTest::mousePress(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
                RVLFieldFocus::afterClick(this, [this] { m_log << "inner step"; });
                QTest::qWait(20);
                QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            }
            QTest::qWait(50);
            dialog.accept();
        });
        dialog.exec();
        m_log << "closed";
    });
    const QPoint at = inWindow(m_plain);
    QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    RVLFieldFocus::afterClick(this, [this] { m_log << "outer step"; });
    QTest::qWait(20);
    QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(50);
    if (inside == "click, then keys") {
        // Tab out of a field: no button held, nothing moved.
        RVLFieldFocus::afterClick(this, [this] { m_log << "keyboard step"; });
        QTest::qWait(50);
    }
    QCOMPARE(m_log.join(" / "), order.join(" / "));
}

RVL_TEST_MAIN(TestFieldFocus)
#include "tst_fieldfocus.moc"
