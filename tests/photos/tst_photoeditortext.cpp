#include "RVLTestSupport.h"

#include "PhotoViewFixture.h"

#include "photos/RVLGraphicsTextItem.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTextDocument>

class TestPhotoEditorText : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void replacedAndForgottenClonesAreDeleted_data();
    void replacedAndForgottenClonesAreDeleted();
    void pendingCloneDiesWithScene();
    void handedDocumentLivesWithItem();
    void textTakesSceneAttributes_data();
    void textTakesSceneAttributes();
    void itemSlotsClonePendingDocument();
    void doubleClickOnSymbolDoesNothing_data();
    void doubleClickOnSymbolDoesNothing();

private:
    RVLGraphicsTextItem* placeText(int type, const QString& text, const QPointF& at);
    void doubleClick(const QPointF& pos);
    PhotoViewFixture f;
};

void TestPhotoEditorText::init()
{
    QVERIFY(f.setUp(600));
}

void TestPhotoEditorText::cleanup()
{
    QCOMPARE(RVLModalAnswerer::instance()->unexpectedCount(), 0);
    f.tearDown();
}

RVLGraphicsTextItem* TestPhotoEditorText::placeText(int type, const QString& text, const QPointF& at)
{
    QTextDocument typed(text);
    f.scene->cloneActualTextDocument(&typed);
    f.arm(type);
    f.release(at);
    return dynamic_cast<RVLGraphicsTextItem*>(f.lastMarker());
}

void TestPhotoEditorText::doubleClick(const QPointF& pos)
{
    f.press(pos);
    f.release(pos);
    f.mouse(QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
    f.release(pos);
}

void TestPhotoEditorText::replacedAndForgottenClonesAreDeleted_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("replaced by the next clone") << "clone";
    QTest::newRow("resetActualTextDocument") << "reset";
    QTest::newRow("resetTempBuffers") << "temp";
    QTest::newRow("Escape in the view") << "escape";
}

void TestPhotoEditorText::replacedAndForgottenClonesAreDeleted()
{
    QFETCH(QString, how);
    QTextDocument typed(QStringLiteral("Riss"));
    f.scene->cloneActualTextDocument(&typed);
    QPointer<QTextDocument> clone = f.scene->getActualTextDocument();
    QVERIFY(clone && clone != &typed);
    QVERIFY(!clone->parent());
    QCOMPARE(clone->toPlainText(), QStringLiteral("Riss"));
    QSignalSpy destroyed(clone.data(), &QObject::destroyed);

    if (how == "clone") {
        f.scene->cloneActualTextDocument(&typed);
        QVERIFY(f.scene->getActualTextDocument());
    } else if (how == "reset") {
        f.scene->resetActualTextDocument();
    } else if (how == "temp") {
        f.scene->resetTempBuffers();
    } else {
        f.arm(65);
        f.key(Qt::Key_Escape);
    }
    QCOMPARE(destroyed.count(), 1);
    QVERIFY(!clone);
    QCOMPARE(typed.toPlainText(), QStringLiteral("Riss"));
    if (how != "clone")
        QVERIFY(!f.scene->getActualTextDocument());
}

void TestPhotoEditorText::pendingCloneDiesWithScene()
{
    QTextDocument typed(QStringLiteral("Riss"));
    f.scene->cloneActualTextDocument(&typed);
    QSignalSpy destroyed(f.scene->getActualTextDocument(), &QObject::destroyed);
    f.tearDown();
    QCOMPARE(destroyed.count(), 1);
}

void TestPhotoEditorText::handedDocumentLivesWithItem()
{
    QTextDocument typed(QStringLiteral("Fuge offen"));
    f.scene->cloneActualTextDocument(&typed);
    QPointer<QTextDocument> clone = f.scene->getActualTextDocument();
    QSignalSpy destroyed(clone.data(), &QObject::destroyed);
    f.arm(65);
    f.release(QPointF(300, 300));

    auto* item = dynamic_cast<RVLGraphicsTextItem*>(f.lastMarker());
    QVERIFY(item);
    QCOMPARE(item->document(), clone.data());
    QVERIFY(!f.scene->getActualTextDocument());

    // Neither a later text nor clearing the scene's buffers touches it.
    f.scene->cloneActualTextDocument(&typed);
    f.scene->resetTempBuffers();
    QCoreApplication::processEvents();
    QCOMPARE(destroyed.count(), 0);
    QCOMPARE(item->toPlainText(), QStringLiteral("Fuge offen"));

    // A document taken over later replaces it and goes in its place.
    auto* next = new QTextDocument(QStringLiteral("Fuge geschlossen"));
    QSignalSpy nextDestroyed(next, &QObject::destroyed);
    item->takeDocument(next);
    QCOMPARE(destroyed.count(), 1);
    QCOMPARE(item->toPlainText(), QStringLiteral("Fuge geschlossen"));

    f.scene->removeItem(item);
    delete item;
    QCOMPARE(nextDestroyed.count(), 1);
}

void TestPhotoEditorText::textTakesSceneAttributes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("size");
    QTest::newRow("free text") << 65 << true << false << true << QColor(Qt::blue) << "DejaVu Serif" << 20;
    QTest::newRow("custom symbol") << 64 << false << true << false << QColor(Qt::red) << "DejaVu Sans" << 36;
}

void TestPhotoEditorText::textTakesSceneAttributes()
{
    QFETCH(int, type);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(QColor, color);
    QFETCH(QString, family);
    QFETCH(int, size);
    f.scene->setTextBold(bold);
    f.scene->setTextItalic(italic);
    f.scene->setTextUnderline(underline);
    f.scene->setTextColor(color);
    f.scene->setFontFamily(family);
    f.scene->setFontSize(size);

    RVLGraphicsTextItem* item = placeText(type, QStringLiteral("\u2605 Text"), QPointF(250, 350));
    QVERIFY(item);
    QCOMPARE(item->bold(), bold);
    QCOMPARE(item->italic(), italic);
    QCOMPARE(item->underlined(), underline);
    QCOMPARE(item->color(), color);
    QCOMPARE(item->fontFamily(), family);
    QCOMPARE(item->fontSize(), size);
    QCOMPARE(item->isSymbol(), type == 64);
    QCOMPARE(item->toPlainText(), QStringLiteral("\u2605 Text"));
    QCOMPARE(item->sceneBoundingRect().center(), f.view->mapToScene(QPoint(250, 350)));
}

// While the text editor runs, every change reaches the item's slots: the
// attributes are stored and the document is cloned into the scene.
void TestPhotoEditorText::itemSlotsClonePendingDocument()
{
    RVLGraphicsTextItem* item = placeText(65, QStringLiteral("alt"), QPointF(300, 300));
    QVERIFY(item);
    QTextDocument edited(QStringLiteral("neu"));
    item->slotTextDocumentChanged(&edited);
    QTextDocument* pending = f.scene->getActualTextDocument();
    QVERIFY(pending && pending != &edited);
    QCOMPARE(pending->toPlainText(), QStringLiteral("neu"));
    QCOMPARE(item->toPlainText(), QStringLiteral("alt"));

    QColor green(Qt::green);
    item->slotTextColor(&green);
    item->slotTextBold(true);
    item->slotTextItalic(true);
    item->slotTextUnderline(true);
    item->slotTextFontFamily(QStringLiteral("DejaVu Serif"));
    item->slotTextFontSize(24);
    QCOMPARE(item->color(), green);
    QVERIFY(item->bold() && item->italic() && item->underlined());
    QCOMPARE(item->fontFamily(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(item->fontSize(), 24);
}

void TestPhotoEditorText::doubleClickOnSymbolDoesNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("question mark glyph") << 35;
    QTest::newRow("custom symbol") << 64;
}

void TestPhotoEditorText::doubleClickOnSymbolDoesNothing()
{
    QFETCH(int, type);
    const QPointF at(300, 300);
    if (type == 64) {
        QVERIFY(placeText(64, QStringLiteral("\u263A"), at));
    } else {
        f.arm(type);
        f.release(at);
    }
    auto* item = dynamic_cast<RVLGraphicsTextItem*>(f.lastMarker());
    QVERIFY(item && item->isSymbol());
    QTextDocument* shown = item->document();
    const QString text = item->toPlainText();

    doubleClick(at);
    QCoreApplication::processEvents();
    QCOMPARE(f.markers().size(), 1);
    QCOMPARE(item->document(), shown);
    QCOMPARE(item->toPlainText(), text);
    QVERIFY(!f.scene->getActualTextDocument());
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 0);
}

RVL_TEST_MAIN(TestPhotoEditorText)
#include "tst_photoeditortext.moc"
