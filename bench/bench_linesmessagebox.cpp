// What the update summary's box costs with thousands of lines, against a
// floor measured in the same run: a plain word-wrapped label of the same
// text in a scroll area of the same size, as the toolkit shows a long text.
// Two figures each: shown (made, sized for a 1366 x 768 screen, first
// painted) and one paint of the visible text, the fastest of a few runs.

#include "RVLBench.h"
#include "RVLTestSupport.h"

#include "widgets/RVLLinesMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QTextEdit>

#include <cstdio>

namespace {

const QRect Screen(0, 0, 1366, 768);

QString summary(int lines)
{
    QString text = "Die Daten wurden aktualisiert.\n\n"
                   "Folgende Mängel wurden nicht aktualisiert, da sie bereits im Ravelund geändert wurden:\n\n";
    for (int i = 0; i < lines; ++i)
        text += QString("Mangel %1 Riss im Innenputz der Nordwand, Flur %2. OG\n").arg(10000 + i).arg(i % 9);
    text += "\n" + QString("Wohnanlage").repeated(40) + "\n";
    return text;
}

// The widget the box shows its text in.
QWidget* textViewport(QMessageBox* box)
{
    auto* view = box->findChild<QTextEdit*>();
    return view ? view->viewport() : nullptr;
}

// The floor: the text in a word-wrapped label in the scroll area, shown at
// the size given.
void showFloor(QScrollArea* scroll, const QString& text, const QSize& size)
{
    scroll->setWidgetResizable(true);
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    scroll->setWidget(label);
    scroll->resize(size);
    scroll->show();
}

} // namespace

int main(int argc, char** argv)
{
    RVLTest::prepareEnvironment();
    QApplication app(argc, argv);
    RVLTest::initApplication();
    const RVLTest::DesktopFont font;
    const int runs = 5;

    std::printf("%8s %12s %12s %8s %14s %14s %8s\n", "lines", "box shown", "floor shown", "ratio", "box paint",
                "floor paint", "ratio");
    for (const int lines : {1000, 5000, 20000}) {
        const QString text = summary(lines);
        QSize area;
        const double boxShown = RVLBench::fastest(runs, [&] {
            RVLLinesMessageBox box;
            box.setText(text);
            box.setLeastWidth(250);
            box.show();
            box.fitInto(Screen);
            QWidget* port = textViewport(&box);
            if (!port) {
                std::fprintf(stderr, "the box shows no text view\n");
                std::exit(1);
            }
            port->repaint();
            QCoreApplication::processEvents();
            area = port->size();
        });
        const double floorShown = RVLBench::fastest(runs, [&] {
            QScrollArea scroll;
            showFloor(&scroll, text, area);
            scroll.viewport()->repaint();
            QCoreApplication::processEvents();
        });

        RVLLinesMessageBox box;
        box.setText(text);
        box.show();
        box.fitInto(Screen);
        QCoreApplication::processEvents();
        QWidget* port = textViewport(&box);
        QPixmap canvas(area);
        const double boxPaint = RVLBench::fastest(runs * 4, [&] { port->render(&canvas); });
        QScrollArea scroll;
        showFloor(&scroll, text, area);
        QCoreApplication::processEvents();
        const double floorPaint = RVLBench::fastest(runs * 4, [&] { scroll.viewport()->render(&canvas); });

        std::printf("%8d %9.2f ms %9.2f ms %8.2f %11.3f ms %11.3f ms %8.3f\n", lines, boxShown, floorShown,
                    boxShown / floorShown, boxPaint, floorPaint, boxPaint / floorPaint);
    }
    return 0;
}
