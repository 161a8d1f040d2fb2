// The logo dialog: what its tabs store in the project's logo columns and
// image rows, what a refused file or a failed statement leaves behind, the
// two print settings, and how the stored logo reaches the printed page.

#include "PrintTestFixture.h"
#include "RVLTestPictures.h"

#include "print/RVLLogoDialog.h"
#include "print/RVLLogoPanel.h"
#include "project/RVLTooltips.h"

#include <QAction>
#include <QCheckBox>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

using namespace PrintTest;

namespace {

// The -1 defaults tell a failed query apart from "no logo", which is read as 0.
struct LogoColumns {
    int id1 = -1;
    int align1 = -1;
    int id2 = -1;
    int align2 = -1;
};

LogoColumns logoColumns()
{
    LogoColumns columns;
    QSqlQuery query(RVLProject::database());
    if (query.exec("SELECT logo_image_id, logo_align, logo2_image_id, logo2_align FROM rvl") && query.next()) {
        // toInt() turns NULL into 0, so a column holding NULL and one holding 0 look the same to
        // the tests.
        columns.id1 = query.value(0).toInt();
        columns.align1 = query.value(1).toInt();
        columns.id2 = query.value(2).toInt();
        columns.align2 = query.value(3).toInt();
    }
    return columns;
}

// A column of the image row; invalid when there is no such row.
QVariant imageColumn(int id, const QString& column)
{
    QSqlQuery query(RVLProject::database());
    // A column name cannot be bound as a parameter, so it goes into the statement text; the id is
    // bound.
    query.prepare(QString("SELECT %1 FROM image WHERE id = :id").arg(column));
    query.bindValue(":id", id);
    if (query.exec() && query.next())
        return query.value(0);
    return QVariant();
}

QImage filled(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Left half transparent, right half red.
QImage halfTransparent()
{
    QImage image(200, 100, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the left half must be cleared explicitly.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(100, 0, 100, 100, Qt::red);
    return image;
}

// The limits are loose because the logos are stored as JPEG, which shifts pure colours a little.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 220 && qGreen(pixel) > 220 && qBlue(pixel) > 220;
}

// The rectangle of red pixels in the top third of a rendered page.
QRect redArea(const QImage& page)
{
    // Starts empty and grows to the bounding box of the red pixels found; it stays empty when
    // there are none, so callers must check its size.
    QRect area;
    for (int y = 0; y < page.height() / 3; ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (isRed(page.pixel(x, y)))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// Tab 0 holds logo 1 and tab 1 holds logo 2.
RVLLogoPanel* panel(RVLLogoDialog& dialog, int tab)
{
    return qobject_cast<RVLLogoPanel*>(dialog.findChild<QTabWidget*>()->widget(tab));
}

// Finds a button by its exact visible text and returns nullptr when none matches. The callers
// click the result without a test, so a changed label in the dialog has to be changed here too.
template <class Button>
Button* button(QWidget* parent, const QString& text)
{
    for (Button* candidate : parent->findChildren<Button*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// "Neues Logo einfügen" on the tab, the file dialog answered with the path.
void chooseFile(RVLLogoDialog& dialog, int tab, const QString& path)
{
    dialog.findChild<QTabWidget*>()->setCurrentIndex(tab);
    // The answer has to be in place before the click, because the click opens the file dialog and
    // waits for it.
    answerFileDialog(path);
    button<QPushButton>(panel(dialog, tab), "Neues Logo einfügen")->click();
}

// The message boxes shown so far (the answerer also logs file dialogs).
QList<RVLShownBox> messageBoxes()
{
    QList<RVLShownBox> boxes;
    for (const RVLShownBox& box : RVLModalAnswerer::instance()->shown()) {
        if (box.className == "QMessageBox")
            boxes.append(box);
    }
    return boxes;
}

void keyIntoDialog(RVLLogoDialog& dialog, Qt::Key key)
{
    // Keys go where a user's keys would go: to the widget with the focus, or to the dialog itself
    // when nothing has it.
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key);
}

// The top of the word in the first page's text boxes, in rows at 50 dpi.
int wordTop(const QString& pdf, const QString& word)
{
    const QString boxes = tool("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    // pdftotext writes one element per word, so the argument must be a single word, and it must be
    // free of pattern characters because it is pasted into the expression.
    const QRegularExpression box("yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">" + word + "<");
    const QRegularExpressionMatch match = box.match(boxes);
    // The tool reports points, 72 to the inch, measured from the top of the page: a yMin of 144
    // becomes row 100. The result is -1 when the word is not on the page, so callers check for a
    // value above 0.
    return match.hasMatch() ? int(match.captured(1).toDouble() * 50 / 72) : -1;
}

} // namespace

// The tests drive the real dialog through its buttons and keys and then read the database and the
// settings directly, so what the dialog shows is not taken as proof of what it stored. One main
// window serves all tests, while init() prepares the project and the picture files anew before
// each test function and each data row. Alignments are stored as 1 for left, 2 for centred and 3
// for right, with 0 for a logo without picture.
class TestLogoDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void storing_data();
    void storing();
    void transparentHalfPrintsWhite();
    void smallPictureKeepsItsSize();
    void abortedInsertKeepsLogo();
    void failedCommitIsRolledBack();
    void settingsWrittenAndUsedByNextPrint();
    void storedHeightSurvivesOk();
    void alignmentSurvivesResize();
    void helpTexts_data();
    void helpTexts();
    void menuActionOpensDialog();

private:
    QString file(const QString& name) const { return m_dir + "/" + name; }
    // Logo 1 red, centred; logo 2 blue, left.
    void storeTwoLogos();

    std::unique_ptr<RVLMainWindow> m_mainWindow;
    Viewer m_viewer;
    // Filled by startTest() in init(), so file() may be used from there on.
    QString m_dir;
};

void TestLogoDialog::initTestCase()
{
    createMainWindow(m_mainWindow);
}

void TestLogoDialog::cleanupTestCase()
{
    destroyMainWindow(m_mainWindow);
}

void TestLogoDialog::init()
{
    QVERIFY(startTest(m_viewer, &m_dir));
    // Cleared here so that storing() and menuActionOpensDialog() can tell whether the dialog
    // itself marked the project as changed.
    modifiedProject = false;
    showToolTips = true;

    // The size and colour are checked again in storing(), which expects a 300 x 150 picture with a
    // green centre.
    QVERIFY(filled(QSize(300, 150), Qt::green).save(file("neu.png")));
    QVERIFY(halfTransparent().save(file("halb.png")));
    QVERIFY(filled(QSize(100, 50), Qt::red).save(file("klein.png")));
    // Text behind a picture's file name: the extension alone must not be enough.
    QVERIFY(RVLTest::writeFile(file("logo.png"), "Das ist kein Bild.\n"));
    // The file is tiny but announces 100000 x 100000 pixels, so it tests the refusal of a size and
    // not of broken contents.
    QVERIFY(RVLTest::writeFile(file("riesig.png"), RVLTest::pngHeaderOnly(100000, 100000)));
    QFile whole(file("neu.png"));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // The first half of a valid PNG: it begins like a real picture, and the pixel data breaks off.
    QVERIFY(RVLTest::writeFile(file("kurz.png"), bytes.left(bytes.size() / 2)));
}

void TestLogoDialog::cleanup()
{
    // helpTexts() may have switched this off, and a failed check there returns before the end of
    // the test, so the reset belongs here.
    showToolTips = true;
    endTest();
}

void TestLogoDialog::storeTwoLogos()
{
    QVERIFY(setLogo(1, filled(QSize(200, 100), Qt::red), 2));
    QVERIFY(setLogo(2, filled(QSize(100, 100), Qt::blue), 1));
}

void TestLogoDialog::storing_data()
{
    QTest::addColumn<QString>("action"); // "", "remove" or a file to load
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("close"); // "ok", "cancel", "escape", "enter"
    // Per logo: "same" (id and bytes kept), "new" (a new row, the old one
    // gone) or "gone" (0 and 0, the old row gone), and the alignment.
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("align1");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("align2");

    // OK without a change keeps both rows and their bytes, though storing() still expects the
    // project to be marked as modified.
    QTest::newRow("nothing changed") << "" << 0 << "ok" << "same" << 2 << "same" << 1;
    QTest::newRow("first removed") << "remove" << 0 << "ok" << "gone" << 0 << "same" << 1;
    // A new picture resets the alignment of its logo: the second one goes from 1 to 3 (right), and
    // in the next row the first one goes from 2 to 1 (left).
    QTest::newRow("new picture over the second") << "neu.png" << 1 << "ok" << "same" << 2 << "new" << 3;
    QTest::newRow("new picture over the first") << "neu.png" << 0 << "ok" << "new" << 1 << "same" << 1;
    // A refused file leaves the old logo in place, and OK then stores the same state again. The
    // check for message boxes further down also demands that this happens without one.
    QTest::newRow("text file named logo.png") << "logo.png" << 0 << "ok" << "same" << 2 << "same" << 1;
    QTest::newRow("PNG claiming 100000 x 100000") << "riesig.png" << 1 << "ok" << "same" << 2 << "same" << 1;
    QTest::newRow("PNG cut short") << "kurz.png" << 0 << "ok" << "same" << 2 << "same" << 1;
    QTest::newRow("Abbrechen") << "neu.png" << 0 << "cancel" << "same" << 2 << "same" << 1;
    QTest::newRow("Escape") << "remove" << 0 << "escape" << "same" << 2 << "same" << 1;
    // Enter must close the dialog without storing, just as Escape does.
    QTest::newRow("Enter") << "neu.png" << 1 << "enter" << "same" << 2 << "same" << 1;
}

void TestLogoDialog::storing()
{
    QFETCH(QString, action);
    QFETCH(int, tab);
    QFETCH(QString, close);
    QFETCH(QString, first);
    QFETCH(int, align1);
    QFETCH(QString, second);
    QFETCH(int, align2);

    storeTwoLogos();
    const LogoColumns before = logoColumns();
    const QByteArray bytes1 = imageColumn(before.id1, "image").toByteArray();
    const QByteArray bytes2 = imageColumn(before.id2, "image").toByteArray();
    // A failed check inside storeTwoLogos() leaves just that helper, so the test makes sure here
    // that both logos exist. Otherwise two empty byte arrays could compare as equal.
    QVERIFY(!bytes1.isEmpty() && !bytes2.isEmpty());

    RVLLogoDialog dialog(mainWindow->project(), mainWindow);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (action == "remove") {
        dialog.findChild<QTabWidget*>()->setCurrentIndex(tab);
        button<QPushButton>(panel(dialog, tab), "Aktuelles Logo entfernen")->click();
    } else if (!action.isEmpty()) {
        chooseFile(dialog, tab, file(action));
    }
    if (close == "ok")
        button<QPushButton>(&dialog, "OK")->click();
    else if (close == "cancel")
        button<QPushButton>(&dialog, "Abbrechen")->click();
    else
        keyIntoDialog(dialog, close == "escape" ? Qt::Key_Escape : Qt::Key_Return);

    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(close == "ok" ? QDialog::Accepted : QDialog::Rejected));
    // Closing with OK marks the project in every row, even when nothing was replaced; the other
    // ways out leave the mark alone.
    QCOMPARE(modifiedProject, close == "ok");
    QVERIFY(messageBoxes().isEmpty());

    const LogoColumns after = logoColumns();
    // Compares one logo with its state before the dialog. A failed check returns from the lambda
    // and not from storing(), so the second logo is still examined.
    const auto check = [](const QString& expected, int oldId, const QByteArray& oldBytes, int id, int align,
                          int expectedAlign) {
        QCOMPARE(align, expectedAlign);
        if (expected == "same") {
            QCOMPARE(id, oldId);
            QCOMPARE(imageColumn(id, "image").toByteArray(), oldBytes);
            return;
        }
        // Reached for "new" and "gone": in both cases the replaced image row must have been
        // deleted, not just unlinked.
        QVERIFY(!imageColumn(oldId, "id").isValid());
        if (expected == "gone") {
            QCOMPARE(id, 0);
            return;
        }
        QVERIFY(id > 0 && id != oldId);
        QCOMPARE(imageColumn(id, "image_ct").toString(), QString("image/jpeg"));
        QCOMPARE(imageColumn(id, "thumbnail_ct").toString(), QString("image/jpeg"));
        const QImage stored = QImage::fromData(imageColumn(id, "image").toByteArray());
        QCOMPARE(stored.size(), QSize(300, 150));
        // Above 200 instead of exactly 255, to allow for JPEG loss.
        QCOMPARE(QColor(stored.pixel(150, 75)).green() > 200, true);
    };
    check(first, before.id1, bytes1, after.id1, after.align1, align1);
    check(second, before.id2, bytes2, after.id2, after.align2, align2);
    // No logo row is left behind and none is lost.
    QCOMPARE(RVLTest::storedRows("image"), (after.id1 != 0) + (after.id2 != 0));
}

void TestLogoDialog::transparentHalfPrintsWhite()
{
    QVERIFY(insertDefects(1));
    RVLLogoDialog dialog(mainWindow->project(), mainWindow);
    dialog.show();
    chooseFile(dialog, 0, file("halb.png"));
    button<QPushButton>(&dialog, "OK")->click();

    const LogoColumns columns = logoColumns();
    QVERIFY(columns.id1 > 0);
    QCOMPARE(columns.align1, 1);
    QCOMPARE(columns.id2, 0);
    QCOMPARE(imageColumn(columns.id1, "image_ct").toString(), QString("image/jpeg"));
    const QImage stored = QImage::fromData(imageColumn(columns.id1, "image").toByteArray());
    QCOMPARE(stored.size(), QSize(200, 100));
    // JPEG has no transparency, so the clear half needs a real colour when it is stored. Column 50
    // lies in that half and column 150 in the red one.
    QVERIFY(isWhite(stored.pixel(50, 50)));
    QVERIFY(isRed(stored.pixel(150, 50)));

    reselect();
    const QString path = m_dir + "/liste.pdf";
    printPdf(path);
    keepForLooking(path, "logo-transparent.pdf");
    const QImage page = renderPage(path, 1);
    QVERIFY(!page.isNull());
    const QRect red = redArea(page);
    // Guards the loops below: with no red found, the area derived from it would be empty and no
    // pixel would be tested.
    QVERIFY2(red.width() > 10, qPrintable(QString::number(red.width())));
    // The transparent half lies left of the red one, as wide, and is white.
    const QRect transparent(red.left() - red.width() + 2, red.top() + 2, red.width() - 4, red.height() - 4);
    // Two pixels are left out along each edge because rendering blends colours there: red from
    // column 100 with width 60 gives a tested strip from 42 to 97. The strip must also begin on
    // the page, or pixel() would be asked for negative columns.
    QVERIFY(transparent.left() >= 0);
    for (int y = transparent.top(); y <= transparent.bottom(); ++y) {
        for (int x = transparent.left(); x <= transparent.right(); ++x)
            QVERIFY2(isWhite(page.pixel(x, y)), qPrintable(QString("%1,%2").arg(x).arg(y)));
    }
}

void TestLogoDialog::smallPictureKeepsItsSize()
{
    RVLLogoDialog dialog(mainWindow->project(), mainWindow);
    dialog.show();
    chooseFile(dialog, 1, file("klein.png"));
    button<QPushButton>(&dialog, "OK")->click();

    const int id = logoColumns().id2;
    QVERIFY(id > 0);
    QCOMPARE(logoColumns().align2, 3);
    // The picture is stored at its own 100 x 50, while the thumbnail is enlarged to 240 x 120 in
    // the same 2:1 proportion.
    QCOMPARE(QSize(imageColumn(id, "image_width").toInt(), imageColumn(id, "image_height").toInt()), QSize(100, 50));
    QCOMPARE(QSize(imageColumn(id, "thumbnail_width").toInt(), imageColumn(id, "thumbnail_height").toInt()),
             QSize(240, 120));
    // Decodes the stored bytes as well, so that the size columns and the actual pictures cannot
    // drift apart.
    QCOMPARE(QImage::fromData(imageColumn(id, "image").toByteArray()).size(), QSize(100, 50));
    QCOMPARE(QImage::fromData(imageColumn(id, "thumbnail").toByteArray()).size(), QSize(240, 120));
}

// An insert that the database refuses shows the error, leaves columns and
// the old row as they were, and the dialog still closes.
void TestLogoDialog::abortedInsertKeepsLogo()
{
    storeTwoLogos();
    const LogoColumns before = logoColumns();
    const QByteArray bytes = imageColumn(before.id1, "image").toByteArray();
    // A temporary trigger belongs to the connection and leaves the project's own schema alone.
    // ABORT undoes the failing statement but keeps the surrounding transaction open, so the dialog
    // has to roll back by itself.
    QVERIFY(exec("CREATE TEMP TRIGGER refuseImage BEFORE INSERT ON main.image "
                 "BEGIN SELECT RAISE(ABORT, 'kein Bild'); END"));

    RVLLogoDialog dialog(mainWindow->project(), mainWindow);
    dialog.show();
    chooseFile(dialog, 0, file("neu.png"));
    // Registered before OK is clicked, since the click does not return until the error box has
    // been answered.
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    button<QPushButton>(&dialog, "OK")->click();

    const QList<RVLShownBox> shown = messageBoxes();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).icon, QMessageBox::Critical);
    QVERIFY(shown.at(0).text.contains("kein Bild"));
    QVERIFY(shown.at(0).text.contains("Function name: appendImage"));
    QCOMPARE(shown.at(0).overWindow, QString("RVLLogoDialog"));
    QVERIFY(!dialog.isVisible());
    const LogoColumns after = logoColumns();
    QCOMPARE(after.id1, before.id1);
    // A new first logo would have set this to 1; the 2 shows that the alignment was not written
    // without its picture.
    QCOMPARE(after.align1, 2);
    QCOMPARE(imageColumn(before.id1, "image").toByteArray(), bytes);
    // The second logo's own transaction went through.
    QCOMPARE(after.id2, before.id2);
    // The project counts as modified although the first logo failed.
    QVERIFY(modifiedProject);

    // Otherwise the trigger would go on refusing image inserts on this connection.
    QVERIFY(exec("DROP TRIGGER temp.refuseImage"));
    // The connection is outside any transaction again.
    QVERIFY(RVLProject::database().transaction());
    QVERIFY(RVLProject::database().rollback());
}

// A COMMIT refused by a deferred foreign key is reported and rolled back.
void TestLogoDialog::failedCommitIsRolledBack()
{
    storeTwoLogos();
    const LogoColumns before = logoColumns();
    const int rows = RVLTest::storedRows("image");
    QVERIFY(exec("PRAGMA foreign_keys = ON"));
    QVERIFY(exec("CREATE TEMP TABLE parent (id INTEGER PRIMARY KEY)"));
    // Deferred means that a child without parent is accepted at the insert and rejected at COMMIT.
    QVERIFY(exec("CREATE TEMP TABLE child (parent_id INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)"));
    // Fires when the dialog writes the second logo's alignment and adds a child whose parent 99
    // does not exist. Every statement thus succeeds and the COMMIT alone fails. The first logo
    // does not touch logo2_align, so its transaction is not affected.
    QVERIFY(exec("CREATE TEMP TRIGGER orphan AFTER UPDATE OF logo2_align ON main.rvl "
                 "BEGIN INSERT INTO child VALUES (99); END"));

    RVLLogoDialog dialog(mainWindow->project(), mainWindow);
    dialog.show();
    chooseFile(dialog, 1, file("neu.png"));
    RVLModalAnswerer::instance()->answer(QMessageBox::Ok);
    button<QPushButton>(&dialog, "OK")->click();

    const QList<RVLShownBox> shown = messageBoxes();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.at(0).text.contains("FOREIGN KEY", Qt::CaseInsensitive));
    // The box names accept here and appendImage in abortedInsertKeepsLogo(), which shows which
    // step failed.
    QVERIFY(shown.at(0).text.contains("Function name: accept"));
    QCOMPARE(shown.at(0).overWindow, QString("RVLLogoDialog"));
    QVERIFY(!dialog.isVisible());
    const LogoColumns after = logoColumns();
    QCOMPARE(after.id2, before.id2);
    QCOMPARE(after.align2, before.align2);
    // An equal count, together with the unchanged id, shows that the new image row is gone again
    // and that the old one was not lost.
    QCOMPARE(RVLTest::storedRows("image"), rows);

    QVERIFY(exec("DROP TRIGGER temp.orphan"));
    // Like switching it on, this has no effect while a transaction is open.
    QVERIFY(exec("PRAGMA foreign_keys = OFF"));
    // The project must still be fit for saving after the failed commit; 0 is the expected result.
    QCOMPARE(mainWindow->project()->saveProject(RVLTest::newTempDir() + "/logos.rvp"), 0);
}

void TestLogoDialog::storedHeightSurvivesOk()
{
    // Above the spin box's own maximum of 99.
    QSettings().setValue("Logo/LogoPrintHeight", 150);
    {
        RVLLogoDialog dialog(mainWindow->project(), mainWindow);
        // QSpinBox cuts a value down to its maximum, so the dialog has to widen the range before
        // it sets the value. Otherwise OK would write 99 over the stored 150.
        QCOMPARE(dialog.findChild<QSpinBox*>()->value(), 150);
        dialog.show();
        button<QPushButton>(&dialog, "OK")->click();
    }
    QCOMPARE(QSettings().value("Logo/LogoPrintHeight").toInt(), 150);
}

void TestLogoDialog::settingsWrittenAndUsedByNextPrint()
{
    QVERIFY(insertDefects(1));
    // A known word in the header gives wordTop() something to find, so the logo's position can be
    // compared with the text.
    QVERIFY(exec("UPDATE rvl SET headline_left='Kopftext'"));
    QVERIFY(setLogo(1, filled(QSize(200, 200), Qt::red), 3));
    const QString path = m_dir + "/liste.pdf";
    const auto print = [&](QRect* logo, int* textTop) {
        reselect();
        printPdf(path);
        *logo = redArea(renderPage(path, 1));
        *textTop = wordTop(path, "Kopftext");
        // Removed so that the second measurement cannot read the first print again.
        QFile::remove(path);
    };
    QRect logo;
    int textTop = 0;
    print(&logo, &textTop);
    // 25 mm at 50 dpi, under the header text.
    QVERIFY2(qAbs(logo.height() - 49) <= 3, qPrintable(QString::number(logo.height())));
    // The test for a value above 0 rules out the -1 that wordTop() returns for a word not found,
    // which would make the comparison meaningless.
    QVERIFY(textTop > 0 && logo.top() > textTop);

    {
        RVLLogoDialog dialog(mainWindow->project(), mainWindow);
        // This test has stored no settings yet, so the dialog shows 25 mm and a ticked box.
        QCOMPARE(dialog.findChild<QSpinBox*>()->value(), 25);
        QCOMPARE(dialog.findChild<QSpinBox*>()->suffix(), QString(" mm"));
        QVERIFY(dialog.findChild<QCheckBox*>()->isChecked());
        dialog.show();
        dialog.findChild<QSpinBox*>()->setValue(40);
        dialog.findChild<QCheckBox*>()->setChecked(false);
        button<QPushButton>(&dialog, "OK")->click();
    }
    QCOMPARE(QSettings().value("Logo/LogoPrintHeight").toInt(), 40);
    QCOMPARE(QSettings().value("Logo/printLogosUnderHeader").toBool(), false);

    print(&logo, &textTop);
    // 40 mm / 25.4 * 50 gives 79 rows, so the next print has used the new height.
    QVERIFY2(qAbs(logo.height() - 79) <= 3, qPrintable(QString::number(logo.height())));
    // With the box cleared the logo starts above the header text instead of below it.
    QVERIFY(textTop > 0 && logo.top() < textTop);

    // A newly built dialog must read back what the first one stored.
    RVLLogoDialog again(mainWindow->project(), mainWindow);
    QCOMPARE(again.findChild<QSpinBox*>()->value(), 40);
    QVERIFY(!again.findChild<QCheckBox*>()->isChecked());
}

void TestLogoDialog::alignmentSurvivesResize()
{
    QVERIFY(exec("UPDATE rvl SET logo_image_id=NULL, logo_align=0"));
    QVERIFY(setLogo(2, filled(QSize(100, 100), Qt::blue), 3));
    RVLLogoDialog dialog(mainWindow->project(), mainWindow);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // An empty first logo shows "Links" once shown.
    QVERIFY(button<QRadioButton>(panel(dialog, 0), "Links")->isChecked());
    // Chosen but not stored yet: the choice must last through the tab changes and both resizes
    // below.
    button<QRadioButton>(panel(dialog, 0), "Rechts")->click();

    auto* tabs = dialog.findChild<QTabWidget*>();
    tabs->setCurrentIndex(1);
    // Lets the event loop deliver the show and resize events, in which a panel could fall back to
    // its stored alignment.
    QTest::qWait(50);
    QVERIFY(button<QRadioButton>(panel(dialog, 1), "Rechts")->isChecked());
    // Differs from the stored 3, so a panel that reloads its old value during a resize is caught,
    // and the column must read 2 after OK.
    button<QRadioButton>(panel(dialog, 1), "Zentriert")->click();
    dialog.resize(dialog.width() + 200, dialog.height() + 150);
    QTest::qWait(50);
    dialog.resize(dialog.width() - 300, dialog.height() - 100);
    QTest::qWait(50);
    QVERIFY(button<QRadioButton>(panel(dialog, 1), "Zentriert")->isChecked());
    // The shown picture is never larger than its area.
    auto* area = panel(dialog, 1)->findChild<QScrollArea*>();
    QVERIFY(area->widget() && area->widget()->height() <= area->height());
    tabs->setCurrentIndex(0);
    QTest::qWait(50);
    QVERIFY(button<QRadioButton>(panel(dialog, 0), "Rechts")->isChecked());

    button<QPushButton>(&dialog, "OK")->click();
    const LogoColumns columns = logoColumns();
    // A panel without picture writes 0 and 0 whatever is checked.
    QCOMPARE(columns.id1, 0);
    QCOMPARE(columns.align1, 0);
    QCOMPARE(columns.align2, 2);
}

void TestLogoDialog::helpTexts_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("help texts on") << true;
    QTest::newRow("help texts off") << false;
}

void TestLogoDialog::helpTexts()
{
    QFETCH(bool, on);
    // Set before the dialog is built. The checks run without showing it, so the tips must be in
    // place once it has been constructed.
    showToolTips = on;
    storeTwoLogos();
    RVLLogoDialog dialog(mainWindow->project(), mainWindow);
    // With help texts off, the expected tip is empty for every id.
    const auto text = [on](int id) { return on ? RVLTooltips::self()->text(id) : QString(); };
    // Both tabs use the same ids 203 to 208; ids 209 and 210 belong to the controls outside the
    // tabs.
    for (int tab = 0; tab < 2; ++tab) {
        RVLLogoPanel* logo = panel(dialog, tab);
        QCOMPARE(logo->findChild<QScrollArea*>()->toolTip(), text(203));
        QCOMPARE(button<QPushButton>(logo, "Neues Logo einfügen")->toolTip(), text(204));
        QCOMPARE(button<QPushButton>(logo, "Aktuelles Logo entfernen")->toolTip(), text(205));
        QCOMPARE(button<QRadioButton>(logo, "Links")->toolTip(), text(206));
        QCOMPARE(button<QRadioButton>(logo, "Zentriert")->toolTip(), text(207));
        QCOMPARE(button<QRadioButton>(logo, "Rechts")->toolTip(), text(208));
    }
    QCOMPARE(dialog.findChild<QSpinBox*>()->toolTip(), text(209));
    QCOMPARE(dialog.findChild<QCheckBox*>()->toolTip(), text(210));
    QVERIFY(button<QPushButton>(&dialog, "OK")->toolTip().isEmpty());
    QVERIFY(button<QPushButton>(&dialog, "Abbrechen")->toolTip().isEmpty());
    // Pins one text to its wording. If the lookup returned nothing, both sides of the comparisons
    // above would be empty and still match.
    if (on)
        QCOMPARE(text(203), QString("Vorschau des Logos."));

    // Saves pictures of both tabs for viewing when the variable names a folder; no check depends
    // on them.
    if (!qEnvironmentVariableIsEmpty("RVL_PRINT_SCREENSHOTS") && on) {
        dialog.show();
        QTest::qWait(200);
        dialog.grab().save(qEnvironmentVariable("RVL_PRINT_SCREENSHOTS") + "/logodialog.png");
        dialog.findChild<QTabWidget*>()->setCurrentIndex(1);
        QTest::qWait(200);
        dialog.grab().save(qEnvironmentVariable("RVL_PRINT_SCREENSHOTS") + "/logodialog2.png");
    }
}

void TestLogoDialog::menuActionOpensDialog()
{
    auto* action = mainWindow->findChild<QAction*>("actionEditLogos");
    QVERIFY(action && action->isEnabled());
    QString title;
    bool checked = false;
    // Runs while trigger() below is still waiting in the dialog, so it must be registered first,
    // and the Escape it sends is what lets trigger() return. The captured variables live in this
    // function and outlast the call.
    RVLModalAnswerer::instance()->answer([&](QWidget* widget) {
        title = widget->windowTitle();
        checked = qobject_cast<RVLLogoDialog*>(widget) && widget->parentWidget() == mainWindowWidget();
        QTest::keyClick(widget, Qt::Key_Escape);
    });
    action->trigger();
    QCOMPARE(title, QString("Logo bearbeiten"));
    QVERIFY(checked);
    // The dialog must be destroyed after closing; otherwise each use of the menu would leave
    // another child on the main window.
    QVERIFY(mainWindow->findChildren<RVLLogoDialog*>().isEmpty());
    QVERIFY(!modifiedProject);
}

RVL_TEST_MAIN(TestLogoDialog)

#include "tst_logodialog.moc"
