/*
 * Drives a date field with keys, focus changes and its popup calendar, and checks the text, the
 * date and the warning box that result. The date format follows the default locale, which tests
 * change and cleanup() sets back to German. Expected boxes need their answer queued in
 * RVLModalAnswerer beforehand; cleanup() then checks that no answer is left over. A fresh window
 * with the date field and a second field is built for every test row, while one main window serves
 * the whole run through the global mainWindow.
 */
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "widgets/RVLDateEdit.h"

#include <QCalendarWidget>
#include <QMenu>
#include <QCursor>
#include <QDate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

class TestDateEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void dateOfTextThatIsNoDate();
    void halfTypedDateWaits_data();
    void halfTypedDateWaits();
    void setDate();
    void calendarSelection_data();
    void calendarSelection();
    void calendarSetsText_data();
    void calendarSetsText();
    void popupPlacement_data();
    void popupPlacement();

private:
    QString warningText(const QString& hint) const;
    // Looked up at each call, so no pointer outlives the window that init() replaces. The result
    // is null as long as the field has no calendar child.
    QCalendarWidget* calendar() const { return m_edit->findChild<QCalendarWidget*>(); }
    void openCalendar();

    std::unique_ptr<RVLMainWindow> m_mainWindow;
    std::unique_ptr<QWidget> m_window;
    // Both fields are children of m_window and are deleted with it; the pointers are valid from
    // init() until cleanup() resets the window.
    RVLDateEdit* m_edit = nullptr;
    QLineEdit* m_next = nullptr;
};

void TestDateEdit::initTestCase()
{
    m_mainWindow.reset(new RVLMainWindow);
    mainWindow = m_mainWindow.get();
}

void TestDateEdit::cleanupTestCase()
{
    // Cleared first, so that the global does not point to a main window being destroyed.
    mainWindow = nullptr;
    m_mainWindow.reset();
}

void TestDateEdit::init()
{
    m_window.reset(new QWidget);
    auto* layout = new QVBoxLayout(m_window.get());
    m_edit = new RVLDateEdit(m_window.get());
    m_next = new QLineEdit(m_window.get());
    layout->addWidget(m_edit);
    layout->addWidget(m_next);
    m_window->move(100, 100);
    m_window->show();
    // A widget gets the keyboard focus only in an active window, so the focus is requested after
    // the window has become active.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_edit->setFocus();
    QTRY_VERIFY(m_edit->hasFocus());
}

void TestDateEdit::cleanup()
{
    // No box may come late.
    QTest::qWait(30);
    // An answer still queued means that an expected box did not appear, and it would otherwise be
    // taken by a box of a later test.
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    RVLModalAnswerer::instance()->clearShown();
    m_window.reset();
    // Tests such as setDate() start by expecting German text without setting a locale themselves.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

QString TestDateEdit::warningText(const QString& hint) const
{
    // The comparison is with the full text, so the line break and the final exclamation mark count
    // too.
    return QString("Das eingegebene Datum ist nicht korrekt.\nBitte verwenden Sie das Format %1!").arg(hint);
}

void TestDateEdit::openCalendar()
{
    // A simulated mouse click would move the pointer that places the calendar.
    m_edit->findChild<QToolButton*>()->click();
    QTRY_VERIFY(calendar()->isVisible());
}

void TestDateEdit::typing_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("hint"); // empty: no warning

    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    const QLocale australian(QLocale::English, QLocale::Australia);
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    const QLocale french(QLocale::French, QLocale::France);

    QTest::newRow("German date") << german << "05.03.2015" << QDate(2015, 3, 5) << "";
    // The text fits the format, but February 2016 has 29 days: the day must exist as well.
    QTest::newRow("German, 31 February") << german << "31.02.2016" << QDate() << "TT.MM.JJJJ";
    QTest::newRow("German, slashes") << german << "05/03/2015" << QDate() << "TT.MM.JJJJ";
    // An empty field gives an invalid date like the wrong entries do, yet it brings no warning.
    QTest::newRow("empty field") << german << "" << QDate() << "";
    QTest::newRow("US date") << us << "03/05/2015" << QDate(2015, 3, 5) << "";
    // Read as month first, 31 would be the month, so the entry is refused although it would be a
    // date in British order.
    QTest::newRow("US, day first") << us << "31/01/2015" << QDate() << "MM/DD/YYYY";
    QTest::newRow("British date") << british << "05/03/2015" << QDate(2015, 3, 5) << "";
    QTest::newRow("British, points") << british << "05.03.2015" << QDate() << "DD/MM/YYYY";
    QTest::newRow("Australian, points") << australian << "05.03.2015" << QDate() << "DD/MM/YYYY";
    QTest::newRow("Spanish date") << spanish << "05/03/2015" << QDate(2015, 3, 5) << "";
    QTest::newRow("Spanish, points") << spanish << "05.03.2015" << QDate() << "DD/MM/AAAA";
    // French has no format of its own here: slashes are refused, and the hint is the German one.
    QTest::newRow("French, slashes") << french << "05/03/2015" << QDate() << "TT.MM.JJJJ";
}

void TestDateEdit::typing()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QFETCH(QString, hint);

    // The field was already built by init(), so it has to use the default locale at the time of
    // the check and not one remembered from its construction.
    QLocale::setDefault(locale);
    if (!hint.isEmpty())
        RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    QTest::keyClicks(m_edit, typed);
    QTest::keyClick(m_edit, Qt::Key_Tab);
    QVERIFY(!m_edit->hasFocus());

    if (hint.isEmpty()) {
        // A warning may come from the event loop, so its absence means something only after events
        // have run for a while.
        QTest::qWait(30);
        QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
        QCOMPARE(m_edit->text(), typed);
    } else {
        QTRY_COMPARE(RVLModalAnswerer::instance()->shown().size(), 1);
        const RVLShownBox box = RVLModalAnswerer::instance()->shown().at(0);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QString("Format-Fehler"));
        QCOMPARE(box.text, warningText(hint));
        // Leaving the field with a wrong date clears it. The date() call below therefore reads an
        // empty field and brings no second warning.
        QCOMPARE(m_edit->text(), QString());
    }
    QCOMPARE(m_edit->date(), date);
}

void TestDateEdit::dateOfTextThatIsNoDate()
{
    // Out of focus, so that the warning box is not also a focus change.
    m_next->setFocus();
    QTRY_VERIFY(m_next->hasFocus());
    m_edit->setText("5. März");
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    // The invalid date is returned at once; the box comes later, so the caller is not held up by
    // it.
    QCOMPARE(m_edit->date(), QDate());
    // The warning waits for the event loop.
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QTRY_COMPARE(RVLModalAnswerer::instance()->shownTexts(), QStringList{warningText("TT.MM.JJJJ")});
    // Asking for the date leaves the text alone, unlike leaving the field, which clears a wrong
    // entry.
    QCOMPARE(m_edit->text(), QString("5. März"));
}

void TestDateEdit::halfTypedDateWaits_data()
{
    QTest::addColumn<QString>("away"); // how the keys go elsewhere for a while
    QTest::newRow("another window is active") << "window";
    QTest::newRow("its own calendar opens") << "calendar";
    QTest::newRow("a popup opens over it") << "popup";
}

void TestDateEdit::halfTypedDateWaits()
{
    // The user is still in the field: the half-typed date is neither
    // checked nor cleared, and typing goes on where the cursor stood.
    QFETCH(QString, away);
    QTest::keyClicks(m_edit, "12.0");
    // Moves the cursor from 4 to 3, a place that neither selecting the text nor jumping to its end
    // on return would give.
    QTest::keyClick(m_edit, Qt::Key_Left);
    if (away == "window") {
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!m_edit->hasFocus());
        QApplication::setActiveWindow(m_window.get());
    } else if (away == "calendar") {
        openCalendar();
        calendar()->hide();
    } else {
        QMenu menu;
        menu.addAction("Einfügen");
        menu.popup(m_edit->mapToGlobal(QPoint(5, 5)));
        QTRY_VERIFY(menu.isVisible());
        menu.close();
        // The window system hands the focus back to the window.
        QApplication::setActiveWindow(m_window.get());
    }
    QTRY_VERIFY(m_edit->hasFocus());
    QTest::qWait(30);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QCOMPARE(m_edit->text(), QString("12.0"));
    QCOMPARE(m_edit->cursorPosition(), 3);

    // Back to the end, so that the keys complete "12.0" to "12.03.2016"; had the text been
    // selected or cleared meanwhile, the date at the end would differ.
    QTest::keyClick(m_edit, Qt::Key_End);
    QTest::keyClicks(m_edit, "3.2016");
    QTest::keyClick(m_edit, Qt::Key_Tab);
    QVERIFY(!m_edit->hasFocus());
    QTest::qWait(30);
    QVERIFY(RVLModalAnswerer::instance()->shown().isEmpty());
    QCOMPARE(m_edit->date(), QDate(2016, 3, 12));
}

void TestDateEdit::setDate()
{
    m_edit->setDate(QDate(2015, 3, 5));
    QCOMPARE(m_edit->text(), QString("05.03.2015"));
    // An invalid date is ignored: the field keeps its text and is not emptied.
    m_edit->setDate(QDate());
    QCOMPARE(m_edit->text(), QString("05.03.2015"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_edit->setDate(QDate(2015, 3, 6));
    QCOMPARE(m_edit->text(), QString("03/06/2015"));
    // The date can also be read by name through Qt's property system, and must agree with the US
    // text 03/06/2015, the 6th of March.
    QCOMPARE(m_edit->property("date").toDate(), QDate(2015, 3, 6));
}

void TestDateEdit::calendarSelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("selected");
    // With nothing in the field, the calendar starts at today.
    QTest::newRow("empty field") << "" << QDate::currentDate();
    QTest::newRow("date in the field") << "05.03.2015" << QDate(2015, 3, 5);
}

void TestDateEdit::calendarSelection()
{
    QFETCH(QString, text);
    QFETCH(QDate, selected);
    m_edit->setText(text);
    openCalendar();
    QCOMPARE(calendar()->selectedDate(), selected);
    QCOMPARE(calendar()->selectionMode(), QCalendarWidget::SingleSelection);
    calendar()->hide();
}

void TestDateEdit::calendarSetsText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "18.03.2015";
    QTest::newRow("US") << QLocale(QLocale::English, QLocale::UnitedStates) << "03/18/2015";
}

void TestDateEdit::calendarSetsText()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    // Starts on another day of the same month, so that the text expected at the end cannot be
    // there already.
    m_edit->setDate(QDate(2015, 3, 5));
    openCalendar();

    // Click the day in the calendar's month view.
    calendar()->setSelectedDate(QDate(2015, 3, 18));
    auto* view = calendar()->findChild<QTableView*>();
    QVERIFY(view);
    // Selecting the 18th made its cell the current one. visualRect() answers in viewport
    // coordinates, which is why the click goes to the viewport and not to the view.
    const QRect cell = view->visualRect(view->currentIndex());
    QVERIFY(cell.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());

    // Checked without waiting: the text must be set and the calendar closed by the time the click
    // has been handled.
    QCOMPARE(m_edit->text(), text);
    QVERIFY(!calendar()->isVisible());
}

void TestDateEdit::popupPlacement_data()
{
    QTest::addColumn<int>("placement");
    QTest::newRow("below the pointer") << 1;
    QTest::newRow("above the pointer") << 2;
}

void TestDateEdit::popupPlacement()
{
    QFETCH(int, placement);
    m_edit->popupPlacement = placement;
    QCursor::setPos(400, 500);
    // Read back, since the tests below need the position the platform reports, whether or not it
    // is the one requested.
    const QPoint pointer = QCursor::pos();
    openCalendar();

    // Some platforms shift a popup window by a frame it does not draw; a
    // plain popup moved to the pointer shows by how much.
    QWidget reference(nullptr, Qt::Popup | Qt::WindowStaysOnTopHint);
    reference.resize(50, 50);
    reference.move(pointer);
    reference.show();
    // If the plain popup reports (402, 503) for a pointer at (400, 500), the shift is (2, 3), and
    // taking it off the calendar's geometry leaves the position that was asked for.
    const QPoint shift = reference.pos() - pointer;
    reference.hide();

    const QRect placed = calendar()->geometry().translated(-shift);
    QCOMPARE(placed.size(), calendar()->sizeHint());
    QCOMPARE(placed.left(), pointer.x());
    // QRect::bottom() is top + height - 1: a calendar 200 high that ends above a pointer at 500
    // has top 300 and bottom 499, hence the + 1.
    if (placement == 2)
        QCOMPARE(placed.bottom() + 1, pointer.y());
    else
        QCOMPARE(placed.top(), pointer.y());
    calendar()->hide();
}

RVL_TEST_MAIN(TestDateEdit)
#include "tst_dateedit.moc"
