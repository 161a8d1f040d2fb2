/*
 * Checks the path of a text from a caller's or an editor's QTextDocument to a placed item. The
 * scene first keeps a clone of the document as pending; a release with a text type armed hands
 * that same clone to a new RVLGraphicsTextItem, which then owns it. Many tests here therefore
 * follow document pointers and count destroyed signals, besides comparing text and attributes.
 * Those that open an RVLTextEditor queue their answers beforehand, because the dialog blocks until
 * one of its buttons is pressed.
 */
#include "RVLTestSupport.h"

#include "PhotoViewFixture.h"

#include "photos/RVLGraphicsTextItem.h"
#include "widgets/RVLTextEditor.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <QPointer>
#include <QSignalSpy>
#include <QTextDocument>

// QtTest calls init() and cleanup() around every test function and every data row, so each row
// starts with a newly set up fixture although f is a single member.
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
    void textTypedInEditorIsPlaced();
    void reEditReplacesText();
    void reEditCancelRestoresAttributes();
    void reEditEmptiedTextRemovesItem();

private:
    // Queues an answer for the next text editor: do something in it, then
    // press its OK or Cancel once the action has returned.
    void answerEditor(const std::function<void(RVLTextEditor*)>& action, const char* button);
    RVLGraphicsTextItem* placeText(int type, const QString& text, const QPointF& at);
    void doubleClick(const QPointF& pos);
    PhotoViewFixture f;
};

void TestPhotoEditorText::init()
{
    QVERIFY(f.setUp(600));
}

// The count of unexpected dialogs lives in a shared instance, so it is compared after each row and
// a stray message box is blamed on the row that raised it.
void TestPhotoEditorText::cleanup()
{
    QCOMPARE(RVLModalAnswerer::instance()->unexpectedCount(), 0);
    f.tearDown();
}

// Places a text without the editor: the document is made pending first, then the type is armed and
// the release creates the item. typed dies on return, which works because the scene took a clone.
// The result is null if the last marker is not a text item, so callers test it before use.
RVLGraphicsTextItem* TestPhotoEditorText::placeText(int type, const QString& text, const QPointF& at)
{
    QTextDocument typed(text);
    f.scene->cloneActualTextDocument(&typed);
    f.arm(type);
    f.release(at);
    return dynamic_cast<RVLGraphicsTextItem*>(f.lastMarker());
}

// Sends the sequence Qt delivers for a real double click: press, release, double click, release.
// When this opens an editor, the call returns only after that dialog has closed.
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
    // With no parent, no QObject tree will delete the clone; whoever holds it has to do so
    // explicitly.
    QVERIFY(!clone->parent());
    QCOMPARE(clone->toPlainText(), QStringLiteral("Riss"));
    QSignalSpy destroyed(clone.data(), &QObject::destroyed);

    if (how == "clone") {
        // Cloning the same source again must still drop the old clone. The new one is only tested
        // for existence, since the allocator may reuse the old address and a pointer comparison
        // would prove nothing.
        f.scene->cloneActualTextDocument(&typed);
        QVERIFY(f.scene->getActualTextDocument());
    } else if (how == "reset") {
        f.scene->resetActualTextDocument();
    } else if (how == "temp") {
        f.scene->resetTempBuffers();
    } else {
        // A type is armed before Escape, so the key cancels a placement that was still waiting for
        // its click.
        f.arm(65);
        f.key(Qt::Key_Escape);
    }
    // Where the scene is called directly, no event loop runs before this line, so a deletion put
    // off with deleteLater() would still count 0.
    QCOMPARE(destroyed.count(), 1);
    QVERIFY(!clone);
    QCOMPARE(typed.toPlainText(), QStringLiteral("Riss"));
    // Replacing leaves the new clone pending; the other three ways must leave nothing.
    if (how != "clone")
        QVERIFY(!f.scene->getActualTextDocument());
}

void TestPhotoEditorText::pendingCloneDiesWithScene()
{
    QTextDocument typed(QStringLiteral("Riss"));
    f.scene->cloneActualTextDocument(&typed);
    QSignalSpy destroyed(f.scene->getActualTextDocument(), &QObject::destroyed);
    // The parentless clone has to be freed along with the scene. cleanup() calls tearDown() once
    // more after this test, so tearDown() has to bear a second call.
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
    // The item shows the very document the scene held, not another copy, and the scene lets go of
    // its pointer. Otherwise both would claim the same object.
    QCOMPARE(item->document(), clone.data());
    QVERIFY(!f.scene->getActualTextDocument());

    // Neither a later text nor clearing the scene's buffers touches it.
    f.scene->cloneActualTextDocument(&typed);
    // This drops the second clone, which was made above. The first one now belongs to the item and
    // must survive.
    f.scene->resetTempBuffers();
    QCoreApplication::processEvents();
    QCOMPARE(destroyed.count(), 0);
    QCOMPARE(item->toPlainText(), QStringLiteral("Fuge offen"));

    // A document taken over later replaces it and goes in its place.
    auto* next = new QTextDocument(QStringLiteral("Fuge geschlossen"));
    // next has no parent either; takeDocument() makes the item responsible for it.
    QSignalSpy nextDestroyed(next, &QObject::destroyed);
    item->takeDocument(next);
    QCOMPARE(destroyed.count(), 1);
    QCOMPARE(item->toPlainText(), QStringLiteral("Fuge geschlossen"));

    // removeItem() passes ownership of the item to the caller, hence the delete; the document must
    // go with it.
    f.scene->removeItem(item);
    delete item;
    QCOMPARE(nextDestroyed.count(), 1);
}

// Italic is the opposite of bold and underline in both rows, so mixing it up with either of them
// would show.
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
    // The attributes are set before the text is placed, because the new item takes them from the
    // scene at that moment.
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
    // The item is centred on the release point rather than starting there. The point is given in
    // view coordinates and has to be mapped before comparing.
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
    // The edited text is only parked in the scene as a separate clone; the item goes on showing
    // "alt".
    QVERIFY(pending && pending != &edited);
    QCOMPARE(pending->toPlainText(), QStringLiteral("neu"));
    QCOMPARE(item->toPlainText(), QStringLiteral("alt"));

    QColor green(Qt::green);
    // Unlike the text, the attributes change on the item itself at once.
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
    // Type 64 needs a pending document to place, while the glyph of type 35 is placed without one.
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

    // Had an editor opened, shown() would list it. The unchanged document pointer and the single
    // marker rule out a silent replacement or a second placement.
    doubleClick(at);
    QCoreApplication::processEvents();
    QCOMPARE(f.markers().size(), 1);
    QCOMPARE(item->document(), shown);
    QCOMPARE(item->toPlainText(), text);
    QVERIFY(!f.scene->getActualTextDocument());
    QCOMPARE(RVLModalAnswerer::instance()->shown().size(), 0);
}

void TestPhotoEditorText::answerEditor(const std::function<void(RVLTextEditor*)>& action, const char* button)
{
    // The callback runs later, so action and button are captured by value. For button that copies
    // only the pointer, which is why callers pass string literals.
    RVLModalAnswerer::instance()->answer([action, button](QWidget* widget) {
        auto* editor = qobject_cast<RVLTextEditor*>(widget);
        QVERIFY(editor);
        action(editor);
        QPushButton* press = editor->findChild<QPushButton*>(button);
        QVERIFY(press);
        // The queued click is delivered by the dialog's own event loop, so the dialog does not
        // close while this callback is still working on it.
        QMetaObject::invokeMethod(press, "click", Qt::QueuedConnection);
    });
}

// The way the photo editor's text tool feeds the scene: the editor's
// signals reach the scene live and the scene keeps the final document.
void TestPhotoEditorText::textTypedInEditorIsPlaced()
{
    // Replaces the 600 fixture from init(): 1200 / 600 gives the factor 2 used below.
    QVERIFY(f.setUp(1200)); // s = 2
    f.scene->setFontFamily(QStringLiteral("Arial"));
    f.scene->setFontSize(16);
    f.scene->setTextColor(Qt::black);
    RVLTextEditor editor(Qt::black, 1, f.view.get());
    connect(&editor, &RVLTextEditor::textDocumentChanged, f.scene.get(),
            [this](QTextDocument* document) { f.scene->cloneActualTextDocument(document); });
    connect(&editor, &RVLTextEditor::textBold, f.scene.get(), &RVLPhotoEditorGraphicsScene::slotTextBold);
    connect(&editor, &RVLTextEditor::textItalic, f.scene.get(), &RVLPhotoEditorGraphicsScene::slotTextItalic);
    connect(&editor, &RVLTextEditor::fontSizeChanged, f.scene.get(), &RVLPhotoEditorGraphicsScene::slotFontSize);
    editor.setTextFontFamily(QStringLiteral("Arial"));
    // The editor works with scaled sizes: 16 points times 2 are 32 in the document, while the item
    // still reports the nominal 16.
    editor.setFontScaleFactor(2);
    editor.setTextFontSize(16);
    editor.formatChanged = false;

    answerEditor(
        [](RVLTextEditor* e) {
            e->getTextEdit()->setPlainText(QStringLiteral("Putz lose"));
            e->setTextBold(true);
            e->setTextItalic(true);
        },
        "pbOk");
    QCOMPARE(editor.exec(), int(QDialog::Accepted));
    QVERIFY(f.scene->getActualTextDocument());

    f.arm(65);
    f.release(QPointF(300, 200));
    auto* item = dynamic_cast<RVLGraphicsTextItem*>(f.lastMarker());
    QVERIFY(item);
    QCOMPARE(item->toPlainText(), QStringLiteral("Putz lose"));
    QVERIFY(item->bold());
    QVERIFY(item->italic());
    QVERIFY(!item->underlined());
    QCOMPARE(item->fontFamily(), QStringLiteral("Arial"));
    QCOMPARE(item->fontSize(), 16);
    QTextCursor cursor(item->document());
    // charFormat() describes the character before the cursor, so moving to the end reads the
    // format of the last typed letter.
    cursor.movePosition(QTextCursor::End);
    QCOMPARE(cursor.charFormat().fontPointSize(), 32.0);
    QVERIFY(cursor.charFormat().fontWeight() > QFont::Normal);
    QCOMPARE(f.view->markerType(), 0);
}

void TestPhotoEditorText::reEditReplacesText()
{
    RVLGraphicsTextItem* item = placeText(65, QStringLiteral("alt"), QPointF(300, 300));
    QVERIFY(item);
    QSignalSpy oldDocumentDestroyed(item->document(), &QObject::destroyed);

    // The answer has to be queued before the double click, which blocks while the editor is open.
    answerEditor([](RVLTextEditor* e) { e->getTextEdit()->setPlainText(QStringLiteral("neuer Text")); }, "pbOk");
    doubleClick(QPointF(300, 300));
    // Nothing left in the queue proves that the editor really opened.
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);

    QCOMPARE(item->toPlainText(), QStringLiteral("neuer Text"));
    QCOMPARE(item->document()->parent(), item);
    QCOMPARE(oldDocumentDestroyed.count(), 1);
    QVERIFY(!f.scene->getActualTextDocument());
    QVERIFY(!item->isSelected());
}

void TestPhotoEditorText::reEditCancelRestoresAttributes()
{
    f.scene->setTextColor(Qt::blue);
    f.scene->setFontFamily(QStringLiteral("DejaVu Sans"));
    f.scene->setFontSize(20);
    RVLGraphicsTextItem* item = placeText(65, QStringLiteral("bleibt"), QPointF(300, 300));
    QVERIFY(item);
    QTextDocument* shown = item->document();

    RVLGraphicsTextItem* seen = item;
    bool changedWhileOpen = false;
    // Capturing changedWhileOpen by reference is sound because doubleClick() returns only after
    // the dialog has closed.
    answerEditor(
        [seen, &changedWhileOpen](RVLTextEditor* e) {
            e->setTextBold(true);
            e->setTextItalic(true);
            e->setTextUnderline(true);
            QColor green(Qt::green);
            // The signal carries the address of a local colour, so receivers must read it before
            // emit returns.
            emit e->colorChanged(&green);
            emit e->fontFamilyChanged(QStringLiteral("DejaVu Serif"));
            emit e->fontSizeChanged(30);
            e->getTextEdit()->setPlainText(QStringLiteral("verworfen"));
            // Records that the changes reached the item live. Without this, the checks after
            // Cancel would also pass if nothing had ever changed.
            changedWhileOpen = seen->bold() && seen->italic() && seen->underlined() && seen->fontSize() == 30
                               && seen->fontFamily() == QStringLiteral("DejaVu Serif")
                               && seen->color() == QColor(Qt::green);
        },
        "pbCancel");
    // Answers are used in the order they were queued: first the editor, then the question that
    // follows Cancel.
    RVLModalAnswerer::instance()->answer(QMessageBox::Yes); // discard the changes
    doubleClick(QPointF(300, 300));
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);

    QVERIFY(changedWhileOpen);
    QVERIFY(!item->bold());
    QVERIFY(!item->italic());
    QVERIFY(!item->underlined());
    QCOMPARE(item->color(), QColor(Qt::blue));
    QCOMPARE(item->fontFamily(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(item->fontSize(), 20);
    // Same pointer: cancelling keeps the original document instead of rebuilding its text.
    QCOMPARE(item->document(), shown);
    QCOMPARE(item->toPlainText(), QStringLiteral("bleibt"));
    QVERIFY(!f.scene->getActualTextDocument());
}

void TestPhotoEditorText::reEditEmptiedTextRemovesItem()
{
    RVLGraphicsTextItem* placed = placeText(65, QStringLiteral("weg damit"), QPointF(300, 300));
    QVERIFY(placed);
    QPointer<RVLGraphicsTextItem> item = placed;
    QSignalSpy documentDestroyed(item->document(), &QObject::destroyed);

    answerEditor([](RVLTextEditor* e) { e->getTextEdit()->clear(); }, "pbOk");
    RVLModalAnswerer::instance()->answer(QMessageBox::Yes); // delete the text element
    doubleClick(QPointF(300, 300));
    QCOMPARE(RVLModalAnswerer::instance()->pendingAnswers(), 0);
    QVERIFY(RVLModalAnswerer::instance()->shownTexts().join(' ').contains(QStringLiteral("kompletten Text")));

    // The item leaves the scene at once, but its deletion may come later, so QTRY_VERIFY runs the
    // event loop until the QPointer turns null.
    QVERIFY(f.markers().isEmpty());
    QTRY_VERIFY(!item);
    QCOMPARE(documentDestroyed.count(), 1);
    QVERIFY(!f.scene->getActualTextDocument());
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here as
// well.
RVL_TEST_MAIN(TestPhotoEditorText)
#include "tst_photoeditortext.moc"
