#include "RVLModalAnswerer.h"
#include "RVLTestSupport.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QtTest>

#include <algorithm>

// The helper that finds the lines a message box does not show whole sees
// a text cut at the right: a label wider than the scroll area that shows
// it, and a line that runs past the label's own width.
class TestMessageBoxLines : public QObject
{
    Q_OBJECT

private slots:
    void cutTextNamed_data();
    void cutTextNamed();
};

void TestMessageBoxLines::cutTextNamed_data()
{
    QTest::addColumn<QString>("word");
    // The label as wide as its longest word (a scroll area keeps it so),
    // or held to the area's width.
    QTest::addColumn<bool>("heldToArea");
    QTest::addColumn<QString>("named");
    const QString longWord = QString("Ravelund").repeated(50);
    QTest::newRow("short words") << "Ravelund" << false << QString();
    QTest::newRow("a long word, the label wider than its area") << longWord << false << "the text is ";
    QTest::newRow("a long word, the label as wide as its area")
        << longWord << true << "\"Firmen: " + longWord + " GmbH\" is cut at ";
}

void TestMessageBoxLines::cutTextNamed()
{
    QFETCH(QString, word);
    QFETCH(bool, heldToArea);
    QFETCH(QString, named);

    QMessageBox box;
    box.setText("Die Daten wurden aktualisiert.\n\nFirmen: " + word + " GmbH\nFarbe GmbH\n");
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(grid && label);
    const int index = grid->indexOf(label);
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedSize(400, 200);
    label->setWordWrap(true);
    if (heldToArea)
        label->setMinimumWidth(1);
    area->setWidget(label);
    grid->addWidget(area, row, column, rowSpan, columnSpan);
    QStringList notWhole{"not shown"};
    RVLModalAnswerer::instance()->answer([&notWhole](QWidget* widget) {
        if (auto* shown = qobject_cast<QMessageBox*>(widget))
            notWhole = RVLTest::linesNotWhole(shown);
        widget->close();
    });
    box.exec();

    if (named.isEmpty()) {
        QVERIFY2(notWhole.isEmpty(), qPrintable(notWhole.join('\n')));
    } else {
        // The line with the long word wraps too.
        const bool found = std::any_of(notWhole.cbegin(), notWhole.cend(),
                                       [&named](const QString& entry) { return entry.startsWith(named); });
        QVERIFY2(found, qPrintable(notWhole.join('\n')));
    }
}

RVL_TEST_MAIN(TestMessageBoxLines)

#include "tst_messageboxlines.moc"
