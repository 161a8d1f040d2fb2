/*
 * Shows an RVLLinesMessageBox holding one 400-character word, fits it into a given screen, and
 * checks where its lines break and that its frame stays on that screen. The measurements are taken
 * while the modal exec() runs, by a callback queued beforehand, and judged after exec() has
 * returned.
 */
#include "RVLModalAnswerer.h"
#include "RVLTestSupport.h"

#include "widgets/RVLLinesMessageBox.h"

#include <QRegularExpression>
#include <QtTest>

// A word longer than the box's line breaks inside itself, that word only:
// the words beside it on its line and every other line break between
// words, nothing is cut, and the box's text stays the caller's.
class TestLinesMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void longWordBreaksAlone_data();
    void longWordBreaksAlone();
};

void TestLinesMessageBox::longWordBreaksAlone_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::newRow("800 x 600") << QRect(0, 0, 800, 600);
    QTest::newRow("1366 x 768") << QRect(0, 0, 1366, 768);
}

void TestLinesMessageBox::longWordBreaksAlone()
{
    QFETCH(QRect, screen);
    const QString longWord = QString("Wohnanlage").repeated(40);
    const QString wordLine = "Firma " + longWord + " GmbH & Co. KG";
    const QString text = "Die Daten wurden aktualisiert.\n\n" + wordLine + "\nMaler Farbe GmbH\n";

    const RVLTest::DesktopFont font;
    RVLLinesMessageBox box;
    box.setText(text);
    box.setLeastWidth(250);
    // A placeholder that differs from the expected entry: if the callback never runs, the
    // comparison below fails.
    QStringList notWhole{"not shown"};
    QStringList broken;
    QRect frame;
    int textWidth = 0;
    // Queued before exec(), which blocks until the callback closes the box. The locals captured by
    // reference outlive it, since exec() runs in this same scope.
    RVLModalAnswerer::instance()->answer([&](QWidget* widget) {
        box.fitInto(screen);
        notWhole = RVLTest::linesNotWhole(&box);
        broken = RVLTest::wordsBroken(&box);
        frame = box.frameGeometry();
        textWidth = RVLTest::shownText(&box)->width();
        widget->close();
    });
    box.exec();

    QCOMPARE(box.text(), text);
    QVERIFY(screen.contains(frame));
    QCOMPARE(notWhole, QStringList{QString("\"%1\" wraps in %2 px").arg(wordLine).arg(textWidth)});
    QVERIFY(!broken.isEmpty());
    // "Firma " takes 6 characters and the long word 400, so a break inside the word lies at
    // characters 7 to 405. An entry without a position yields 0 and fails as well.
    const int first = wordLine.indexOf(longWord);
    const QRegularExpression at(" \\(character (\\d+)\\) ");
    for (const QString& entry : qAsConst(broken)) {
        QVERIFY2(entry.startsWith("\"" + wordLine + "\""), qPrintable(entry));
        const int character = at.match(entry).captured(1).toInt();
        QVERIFY2(character > first && character < first + longWord.size(), qPrintable(entry));
    }
}

RVL_TEST_MAIN(TestLinesMessageBox)

#include "tst_linesmessagebox.moc"
