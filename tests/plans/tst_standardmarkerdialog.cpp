/*
 * Drives the marker dialog with mouse clicks and checks three outcomes: the Marker/ keys in
 * QSettings, the project's own copies of them, and the marker drawn in the preview scene. Tests
 * that need stored values write them to QSettings before the dialog is built, since its starting
 * state comes from there. Qt Test runs init() and cleanup() around each data row, so no settings
 * carry over. Nested modal dialogs are handled by an answer queued in RVLModalAnswerer before the
 * click or trigger that opens them.
 */
#include "RVLTestSupport.h"

#include "app/RVLGlobals.h"
#include "app/RVLMainWindow.h"
#include "plans/RVLMarkerItem.h"
#include "plans/RVLStandardMarkerDialog.h"
#include "project/RVLProject.h"

#include <QAction>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGraphicsPathItem>
#include <QGraphicsView>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QToolButton>

#include <memory>

// The standard marker chosen as a user chooses it, with the settings and
// the project's copies read afterwards.
class TestStandardMarkerDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ok_data();
    void ok();
    void colourChosen_data();
    void colourChosen();
    void unknownStoredType();
    void preview_data();
    void preview();
    void fromMainWindow();
    void screenshot();

private:
    void open();
    // Types 1 to 4 have a button; for another number findChild() returns null, and callers use the
    // result unchecked.
    QRadioButton* radio(int type) const
    {
        return m_dialog->findChild<QRadioButton*>(QString("rbMarkerType%1").arg(type));
    }
    QPushButton* button(QDialogButtonBox::StandardButton which) const
    {
        return m_dialog->findChild<QDialogButtonBox*>("buttonBox")->button(which);
    }
    QList<RVLMarkerItem*> previewMarkers() const;

    // Declared before m_dialog, so that it is destroyed after it: the dialog is given a raw
    // pointer to this project.
    std::unique_ptr<RVLProject> m_project;
    std::unique_ptr<RVLStandardMarkerDialog> m_dialog;
};

void TestStandardMarkerDialog::init()
{
    QSettings().clear();
}

void TestStandardMarkerDialog::cleanup()
{
    m_dialog.reset();
    m_project.reset();
    // An answer still pending means that a modal dialog the test expected never appeared.
    QVERIFY(RVLModalAnswerer::instance()->pendingAnswers() == 0);
    RVLModalAnswerer::instance()->clearAnswers();
    RVLModalAnswerer::instance()->clearShown();
    QSettings().clear();
}

void TestStandardMarkerDialog::open()
{
    // Relies on m_dialog being empty, as cleanup() leaves it; a dialog still alive here would
    // outlast the project it was given.
    m_project.reset(new RVLProject);
    // Marks the copies, so that a write shows.
    m_project->standardMarkerType = 99;
    m_project->standardMarkerColor = "unchanged";
    m_dialog.reset(new RVLStandardMarkerDialog(m_project.get(), nullptr));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

QList<RVLMarkerItem*> TestStandardMarkerDialog::previewMarkers() const
{
    // items() also lists the children of other items, so the type() test both picks out the
    // markers and makes the static_cast valid.
    QList<RVLMarkerItem*> markers;
    for (QGraphicsItem* item : m_dialog->findChild<QGraphicsView*>("gvMarkerView")->scene()->items())
        if (item->type() == RVLMarkerItem::Type)
            markers << static_cast<RVLMarkerItem*>(item);
    return markers;
}

void TestStandardMarkerDialog::ok_data()
{
    // An invalid QVariant in the stored columns means the key is absent when the dialog opens.
    QTest::addColumn<QVariant>("storedType");
    QTest::addColumn<QVariant>("storedColour");
    QTest::addColumn<QList<int>>("clicks"); // marker types; 0 = "Werkseinstellungen"
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QVariant>("writtenType");   // invalid: not written
    QTest::addColumn<QVariant>("writtenColour"); // invalid: not written
    QTest::newRow("no change, OK") << QVariant() << QVariant() << QList<int>{} << true << QVariant() << QVariant();
    // Ending on the type that was in effect at the start counts as no change, however many clicks
    // came between.
    QTest::newRow("2 then 1, OK") << QVariant() << QVariant() << QList<int>{2, 1} << true << QVariant()
                                  << QVariant();
    QTest::newRow("3, OK") << QVariant() << QVariant() << QList<int>{3} << true << QVariant(3) << QVariant();
    // Restoring the defaults changes only the dialog's state until OK, so Cancel leaves type 3 and
    // #00ff00 stored.
    QTest::newRow("reset, Cancel") << QVariant(3) << QVariant("#00ff00") << QList<int>{0} << false << QVariant()
                                   << QVariant();
    QTest::newRow("reset, OK") << QVariant(3) << QVariant("#00ff00") << QList<int>{0} << true << QVariant(1)
                               << QVariant("#ffff00");
    // The stored colour already equals the default, so only the type is written. QSettings would
    // read #ffff00 either way; it is the project's colour staying "unchanged" that proves no write
    // took place.
    QTest::newRow("reset, OK, colour stored") << QVariant(3) << QVariant("#ffff00") << QList<int>{0} << true
                                              << QVariant(1) << QVariant();
}

void TestStandardMarkerDialog::ok()
{
    QFETCH(QVariant, storedType);
    QFETCH(QVariant, storedColour);
    QFETCH(QList<int>, clicks);
    QFETCH(bool, accept);
    QFETCH(QVariant, writtenType);
    QFETCH(QVariant, writtenColour);
    if (storedType.isValid())
        QSettings().setValue("Marker/StandardMarkerType", storedType);
    if (storedColour.isValid())
        QSettings().setValue("Marker/StandardMarkerColor", storedColour);
    open();
    for (int click : clicks) {
        if (click == 0)
            QTest::mouseClick(button(QDialogButtonBox::RestoreDefaults), Qt::LeftButton);
        else
            QTest::mouseClick(radio(click), Qt::LeftButton, Qt::NoModifier, QPoint(8, 20));
    }
    // Restoring the defaults must not close the dialog, unlike the OK or Cancel click that
    // follows.
    QVERIFY(m_dialog->isVisible());
    QTest::mouseClick(button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    QVERIFY(m_dialog->isHidden());

    const QSettings settings;
    // A key that was not stored before and not written stays absent.
    QCOMPARE(settings.value("Marker/StandardMarkerType"), writtenType.isValid() ? writtenType : storedType);
    // Compared as strings, so an absent key and an invalid expected value both become empty and
    // match.
    QCOMPARE(settings.value("Marker/StandardMarkerColor").toString(),
             writtenColour.isValid() ? writtenColour.toString() : storedColour.toString());
    // The project's copy follows writes only, not the stored value: "3, OK" expects 3, while
    // "reset, Cancel" expects 99 although the settings hold 3.
    QCOMPARE(m_project->standardMarkerType, writtenType.isValid() ? writtenType.toInt() : 99);
    QCOMPARE(m_project->standardMarkerColor, writtenColour.isValid() ? writtenColour.toString() : "unchanged");
}

void TestStandardMarkerDialog::colourChosen_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("chosen") << true;
    QTest::newRow("cancelled") << false;
}

void TestStandardMarkerDialog::colourChosen()
{
    QFETCH(bool, confirm);
    open();
    // Queued before the click, because the click does not return until the colour dialog is
    // closed.
    RVLModalAnswerer::instance()->answer([confirm](QWidget* widget) {
        auto* dialog = qobject_cast<QColorDialog*>(widget);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("Markerfarbe wählen"));
        QVERIFY(dialog->testOption(QColorDialog::DontUseNativeDialog));
        // Nothing is stored in this test, so the colour dialog starts from the default yellow.
        QCOMPARE(dialog->currentColor(), QColor("#ffff00"));
        dialog->setCurrentColor(QColor(0x12, 0xAB, 0xCD));
        if (confirm)
            dialog->accept();
        else
            dialog->reject();
    });
    QTest::mouseClick(m_dialog->findChild<QToolButton*>("tbMarkerColor"), Qt::LeftButton);
    const QString expected = confirm ? "#12abcd" : "#ffff00";
    // Read before OK is clicked: the preview takes a chosen colour at once, while the settings
    // wait for OK.
    QCOMPARE(previewMarkers().first()->shapeItem->brush().color(), QColor(expected));
    QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
    // The fallback text tells a missing key from one stored with an empty value.
    QCOMPARE(QSettings().value("Marker/StandardMarkerColor", "absent").toString(),
             confirm ? expected : QString("absent"));
}

void TestStandardMarkerDialog::unknownStoredType()
{
    // 7 matches none of the four buttons. The dialog must still open, with an empty marker, and OK
    // must keep the 7 rather than replace it with a default.
    QSettings().setValue("Marker/StandardMarkerType", 7);
    open();
    for (int type = 1; type <= 4; ++type)
        QVERIFY(!radio(type)->isChecked());
    // A failed QCOMPARE returns from the test, so first() below is never called on an empty list.
    QCOMPARE(previewMarkers().size(), 1);
    QVERIFY(previewMarkers().first()->boundingRect().isEmpty());
    QTest::mouseClick(button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(QSettings().value("Marker/StandardMarkerType").toInt(), 7);
    QCOMPARE(m_project->standardMarkerType, 99);
}

void TestStandardMarkerDialog::preview_data()
{
    QTest::addColumn<int>("type");
    for (int type = 1; type <= 4; ++type)
        QTest::newRow(qPrintable(QString("type %1").arg(type))) << type;
}

void TestStandardMarkerDialog::preview()
{
    QFETCH(int, type);
    QSettings().setValue("Marker/StandardMarkerType", type);
    open();
    QVERIFY(radio(type)->isChecked());
    // Rebuilt on a click, with the view's size at that time.
    QTest::mouseClick(radio(type), Qt::LeftButton, Qt::NoModifier, QPoint(8, 20));
    QCOMPARE(previewMarkers().size(), 1);
    RVLMarkerItem* marker = previewMarkers().first();
    QCOMPARE(marker->markerType, type);
    QCOMPARE(marker->scale(), 0.4);
    QGraphicsView* view = m_dialog->findChild<QGraphicsView*>("gvMarkerView");
    const QPointF centre = marker->mapToScene(marker->boundingRect().center());
    // The marker is centred on the full view size, not on the scene rectangle, which is 10 smaller
    // each way. In a view 200 wide the centre is at 100, whereas the middle of the scene would be
    // 95.
    QVERIFY(qAbs(centre.x() - view->width() / 2.0) < 1e-6);
    QVERIFY(qAbs(centre.y() - view->height() / 2.0) < 1e-6);
    QCOMPARE(view->scene()->sceneRect(), QRectF(0, 0, view->width() - 10, view->height() - 10));
    QCOMPARE(marker->statusItem->brush().color(), QColor(Qt::gray));
    QCOMPARE(marker->shapeItem->brush().color(), QColor("#ffff00"));
    // Type 2 has no outline, type 1 one of width 2.5, and types 3 and 4 a width of 0, which Qt
    // draws as a one-pixel line at any scale.
    if (type == 2)
        QCOMPARE(marker->shapeItem->pen().style(), Qt::NoPen);
    else
        QCOMPARE(marker->shapeItem->pen().widthF(), type == 1 ? 2.5 : 0.0);
    QVERIFY(!(marker->flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(!(marker->flags() & QGraphicsItem::ItemIsMovable));
    // A click on the marker selects nothing.
    const QPoint onMarker = view->mapFromScene(marker->mapToScene(marker->statusItem->boundingRect().center()));
    // Makes sure the click point lies on the visible viewport; otherwise the empty selection below
    // would prove nothing.
    QCOMPARE(m_dialog->childAt(view->viewport()->mapTo(m_dialog.get(), onMarker)), view->viewport());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onMarker);
    QVERIFY(view->scene()->selectedItems().isEmpty());
}

void TestStandardMarkerDialog::fromMainWindow()
{
    RVLMainWindow window;
    // Set before init(), so that code reaching for the global finds this window; it is reset at
    // the end because the window lives on the stack.
    mainWindow = &window;
    window.init();
    QAction* action = window.findChild<QAction*>("actionStandardMarker");
    QVERIFY(action && action->isEnabled());
    // trigger() blocks while the dialog is open, so the choice of type 4 and the OK click are
    // queued first.
    RVLModalAnswerer::instance()->answer([](QWidget* widget) {
        QVERIFY(qobject_cast<RVLStandardMarkerDialog*>(widget));
        widget->findChild<QRadioButton*>("rbMarkerType4")->click();
        widget->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    action->trigger();
    QCOMPARE(QSettings().value("Marker/StandardMarkerType").toInt(), 4);
    // The plan editor reads the project's copy.
    QCOMPARE(window.project()->standardMarkerType, 4);
    window.project()->closeProject();
    mainWindow = nullptr;
}

void TestStandardMarkerDialog::screenshot()
{
    const QString target = qEnvironmentVariable("RVL_SCREENSHOT_DIR");
    // Skips before a dialog is built unless a target folder is named; save() returns false if the
    // picture cannot be written there.
    if (target.isEmpty())
        QSKIP("set RVL_SCREENSHOT_DIR to keep a picture of the dialog");
    open();
    QVERIFY(m_dialog->grab().save(target + "/standardmarker.png"));
}

// The moc file is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
RVL_TEST_MAIN(TestStandardMarkerDialog)
#include "tst_standardmarkerdialog.moc"
