/*
 * Lets the user draw markers over a photo and, on OK, paints them into a copy of the picture that
 * goes to the project. The photo is one item of the scene and every marker a further item, so an
 * item count of one means that nothing is drawn. A click in the palette ends what was in progress
 * and arms a marker type in the view, while colour, line width, turning and scaling work on the
 * selected items. Turning the photo replaces the pixmap at once and is remembered in a flag, as it
 * adds no item. Leaving without OK asks first when something would be lost.
 */
#include "photos/RVLPhotoEditor.h"

#include "ui_RVLPhotoEditor.h"

#include "project/RVLGlobals.h"
#include "photos/RVLGraphicsTextItem.h"
#include "photos/RVLPhotoEditorGraphicsView.h"
#include "project/RVLMessage.h"
#include "project/RVLProject.h"
#include "project/RVLTooltips.h"
#include "widgets/RVLTextEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionGraphicsItem>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char* const resourceDir = ":/RVLMainWindow/Resources/";

QIcon resourceIcon(const QString& name)
{
    return QIcon(QLatin1String(resourceDir) + name);
}

// The button has no parent yet. It gets one in fillButtonBox, when its layout joins the frame, so
// every button made here has to end up in a box.
QPushButton* iconButton(const QString& iconName)
{
    auto* button = new QPushButton;
    button->setIcon(resourceIcon(iconName));
    return button;
}

// Faces and sizes are set later by the function that builds the box. Until then the buttons have
// no parent, as in iconButton.
QList<QPushButton*> plainButtons(int count)
{
    QList<QPushButton*> buttons;
    for (int i = 0; i < count; ++i)
        buttons << new QPushButton;
    return buttons;
}

// Tells a solid marker from an outlined one. For a solid one the brush carries the colour and the
// pen is only a border, so colour and line width treat the two differently.
bool isFilled(const QAbstractGraphicsShapeItem* item)
{
    return item->brush().style() != Qt::NoBrush;
}

// The frame of a box holds its buttons in one row, or in two rows of equal
// halves.
void fillButtonBox(QWidget* box, const QList<QPushButton*>& buttons, bool twoRows)
{
    // Qt::Dialog makes the box a window of its own although it is a child of the editor. It can
    // therefore reach beyond the editor, and its position is given in screen coordinates.
    box->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    for (QPushButton* button : buttons)
        button->setFlat(true);

    auto* frame = new QFrame(box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setFrameShape(QFrame::StyledPanel);
    // Builds a row that belongs to nobody yet. The buttons become children of the frame when the
    // row is added to a layout of the frame or set as its layout.
    auto row = [](const QList<QPushButton*>& part) {
        auto* layout = new QHBoxLayout;
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        for (QPushButton* button : part)
            layout->addWidget(button);
        return layout;
    };
    if (twoRows) {
        auto* rows = new QVBoxLayout(frame);
        // Ten buttons give rows of five and five, sixteen give eight and eight. With an odd count
        // the second row would get the extra button.
        const int half = buttons.size() / 2;
        rows->addLayout(row(buttons.mid(0, half)));
        rows->addLayout(row(buttons.mid(half)));
    } else {
        QHBoxLayout* layout = row(buttons);
        frame->setLayout(layout);
    }

    auto* grid = new QGridLayout(box);
    grid->setSpacing(0);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->addWidget(frame, 0, 0);
}

} // namespace

// The button lists are filled first, because the box builders and connectPalette take buttons from
// them by index. The widgets of the form exist only after setupUi, so everything that touches them
// comes later.
RVLPhotoEditor::RVLPhotoEditor(RVLProject* project, int imageId, QPixmap pixmap, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , ui(new Ui_RVLPhotoEditorClass)
    , project(project)
    , imageId(imageId)
    , pixmap(pixmap)
    , arrow1ButtonBox(new QWidget(this))
    , arrow2ButtonBox(new QWidget(this))
    , arrow3ButtonBox(new QWidget(this))
    , arrow4ButtonBox(new QWidget(this))
    , arrow5ButtonBox(new QWidget(this))
    , arrow6ButtonBox(new QWidget(this))
    , arrow7ButtonBox(new QWidget(this))
    , triangleButtonBox(new QWidget(this))
    , numberSymbolsButtonBox(new QWidget(this))
    , textSymbolsButtonBox(new QWidget(this))
    , lineWidthMenu(new QMenu(this))
{
    const char* const directions[] = {"left", "right", "up", "down"};
    // The order left, right, up, down is fixed, because connectPalette computes the marker type
    // from the position. The arrows 1 to 5 go to the indexes 0 to 4.
    for (int arrow = 1; arrow <= 5; ++arrow) {
        for (const char* direction : directions)
            arrowButtons[arrow - 1]
                << iconButton(QStringLiteral("icon-fotoeditor-arrow-%1-%2.png").arg(arrow).arg(direction));
    }
    // The vertical double arrow comes first in its box.
    QPushButton* arrow6Left = iconButton(QStringLiteral("icon-fotoeditor-arrow-6-left.png"));
    QPushButton* arrow6Up = iconButton(QStringLiteral("icon-fotoeditor-arrow-6-up.png"));
    // This order must agree with connectPalette, which gives the first button type 22 and the
    // second type 21.
    arrowButtons[5] << arrow6Up << arrow6Left;
    handButtons = plainButtons(4);
    for (const char* direction : directions)
        triangleButtons << iconButton(QStringLiteral("icon-fotoeditor-triangle-%1.png").arg(direction));
    numberButtons = plainButtons(10);
    textSymbolButtons = plainButtons(16);

    // In the order of buttonBoxes(), which the loop below pairs with these names by index.
    const char* const boxNames[] = {"arrow1ButtonBox", "arrow2ButtonBox", "arrow3ButtonBox", "arrow4ButtonBox",
                                    "arrow5ButtonBox", "arrow6ButtonBox", "arrow7ButtonBox", "triangleButtonBox",
                                    "numberSymbolsButtonBox", "textSymbolsButtonBox"};
    for (int i = 0; i < 10; ++i)
        buttonBoxes().at(i)->setObjectName(QLatin1String(boxNames[i]));
    lineWidthMenu->setObjectName(QStringLiteral("lineWidthMenu"));

    ui->setupUi(this);
    ui->gvImageEditor->installEventFilter(this);
    setWindowIcon(resourceIcon(QStringLiteral("icon-fotos.ico")));
    // An empty widget as title bar leaves the dock without a visible title.
    ui->dockWidget->setTitleBarWidget(new QWidget(ui->dockWidget));
    setEnabled(true);

    const QRect band = calcSceneRect();
    ui->gvImageEditor->setScene(&scene);
    // The photo goes in first, so markers with the same z value lie above it. The pointer is kept
    // because deleting, turning, scaling and painting all have to leave this item out.
    pixmapItem = scene.addPixmap(this->pixmap);
    ui->gvImageEditor->setSceneRect(band);
    ui->gvImageEditor->resetTransform();
    scene.setSceneRect(band);
    ui->gvImageEditor->setActScene(&scene);

    // Relates the longer side of the photo to defaultPixmapSize, so that markers keep their
    // proportion to the picture. A photo twice that size gives 2.0 and a default line twice as
    // wide in photo pixels.
    const double scale = double(qMax(this->pixmap.width(), this->pixmap.height())) / defaultPixmapSize;
    scene.setDefaultMarkerScaleFactor(scale);
    scene.setMarkerLineWidth(int(scale * defaultLineWidth));
    scene.setMarkerBorderWidth(defaultBorderWidth);

    for (int arrow = 0; arrow < 5; ++arrow) {
        const QList<QPushButton*>& b = arrowButtons[arrow];
        create4ButtonBox(buttonBoxes().at(arrow), b[0], b[1], b[2], b[3], 20);
    }
    create2ButtonBox(arrow6ButtonBox, arrow6Up, arrow6Left);
    createArrow7ButtonBox();
    create4ButtonBox(triangleButtonBox, triangleButtons[0], triangleButtons[1], triangleButtons[2],
                     triangleButtons[3], 20);
    createNumberSymbolsButtonBox();
    createTextSymbolsButtonBox();
    // Needs the finished boxes: it looks for buttons among the children of the dialog and reads
    // the text, font and fixed size they were given.
    fitSignsToButtons();
    connectPalette();
    fillLineWidthMenu();
    showTooltips();
}

RVLPhotoEditor::~RVLPhotoEditor()
{
    // The view outlives the scene member by a moment.
    ui->gvImageEditor->setActScene(nullptr);
    ui->gvImageEditor->setScene(nullptr);
}

// Gives the part of a picture that is shown and painted on. Landscape pictures and portraits up to
// about 3:4 are used whole, taller ones only in a centred 3:4 band. For 900 x 1600 the ratio is
// 1.78, the band is 1200 high and starts at (1600 - 1200) / 2 = 200. An empty size takes the first
// branch, so nothing is divided by zero.
QRect RVLPhotoEditor::visibleBand(const QSize& size)
{
    const int w = size.width();
    const int h = size.height();
    if (w >= h || double(h) / double(w) <= 1.34)
        return QRect(0, 0, w, h);
    const int b = int(w / 3.0 * 4.0);
    const int t = (h - b) / 2;
    return QRect(0, t, w, b);
}

QRect RVLPhotoEditor::calcSceneRect() const
{
    return visibleBand(pixmap.size());
}

// The order is relied on by index: the constructor names the boxes with it, and the first five
// belong to arrowButtons[0] to arrowButtons[4].
QList<QWidget*> RVLPhotoEditor::buttonBoxes() const
{
    return {arrow1ButtonBox, arrow2ButtonBox, arrow3ButtonBox, arrow4ButtonBox, arrow5ButtonBox,
            arrow6ButtonBox, arrow7ButtonBox, triangleButtonBox, numberSymbolsButtonBox, textSymbolsButtonBox};
}

// Brings the editor back to rest. Actions that use the selection, change the tool or leave the
// dialog call this first, so that they never meet a half-drawn shape.
void RVLPhotoEditor::abortMarkerCreation()
{
    ui->gvImageEditor->abortMarkerCreation();
    hideButtonboxes();
}

// The result tells whether a box was open. Escape needs it to decide between closing a box and
// leaving the dialog.
bool RVLPhotoEditor::hideButtonboxes()
{
    bool hidden = false;
    for (QWidget* box : buttonBoxes()) {
        if (box->isVisible()) {
            box->hide();
            hidden = true;
        }
    }
    return hidden;
}

// The buttons show icons and have only a minimum size, so fitSignsToButtons passes over them.
void RVLPhotoEditor::create4ButtonBox(QWidget* box, QPushButton* b1, QPushButton* b2, QPushButton* b3,
                                      QPushButton* b4, int iconSize)
{
    const QList<QPushButton*> buttons = {b1, b2, b3, b4};
    for (QPushButton* button : buttons) {
        button->setMinimumSize(28, 28);
        button->setIconSize(QSize(iconSize, iconSize));
    }
    fillButtonBox(box, buttons, false);
}

void RVLPhotoEditor::create2ButtonBox(QWidget* box, QPushButton* b1, QPushButton* b2)
{
    for (QPushButton* button : {b1, b2}) {
        button->setMinimumSize(28, 28);
        button->setIconSize(QSize(20, 20));
    }
    fillButtonBox(box, {b1, b2}, false);
}

void RVLPhotoEditor::createArrow7ButtonBox()
{
    QFont font = QApplication::font();
    font.setPointSize(26);
    for (int i = 0; i < handButtons.size(); ++i) {
        // The glyph numbers 23 to 26 are also the marker types that connectPalette gives these
        // buttons, so a button shows the sign it places. The view must know each number, as the
        // result is used at once.
        const RVLPhotoEditorGraphicsView::Glyph* glyph = RVLPhotoEditorGraphicsView::glyph(23 + i);
        handButtons[i]->setFixedSize(60, 30);
        handButtons[i]->setFont(font);
        // The conversion from one UCS-4 value also handles signs beyond 16 bits, which take two
        // QChars in the text.
        handButtons[i]->setText(QString::fromUcs4(&glyph->codePoint, 1));
    }
    fillButtonBox(arrow7ButtonBox, handButtons, false);
}

void RVLPhotoEditor::createNumberSymbolsButtonBox()
{
    QFont font = QApplication::font();
    font.setPointSize(22);
    for (int i = 0; i < numberButtons.size(); ++i) {
        // The glyphs 39 to 48 are the marker types of the ten buttons too, so both places must
        // change together.
        const RVLPhotoEditorGraphicsView::Glyph* glyph = RVLPhotoEditorGraphicsView::glyph(39 + i);
        numberButtons[i]->setFixedSize(30, 30);
        numberButtons[i]->setFont(font);
        numberButtons[i]->setText(QString::fromUcs4(&glyph->codePoint, 1));
    }
    fillButtonBox(numberSymbolsButtonBox, numberButtons, true);
}

void RVLPhotoEditor::fitSignsToButtons()
{
    // The faces were chosen for another platform's fonts; a sign that the
    // font here draws larger is made smaller until its ink fits inside the
    // button's frame, so that no sign is clipped.
    const QList<QAbstractButton*> buttons = findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        // Signs are one to three characters on buttons of a fixed size.
        const QString sign = button->text();
        // setFixedSize sets the maximum as well, while a button without a fixed size still has
        // QWIDGETSIZE_MAX here and is skipped.
        const QSize fixed = button->maximumSize();
        // The length counts UTF-16 units, so a single sign beyond 16 bits counts as two and still
        // passes, as do the three dots of the last symbol button.
        if (sign.isEmpty() || sign.size() > 3 || !button->icon().isNull() || fixed.width() >= QWIDGETSIZE_MAX
            || fixed.height() >= QWIDGETSIZE_MAX)
            continue;
        // Three pixels are kept free on each side, so a button of 30 x 30 leaves 24 x 24 for the
        // sign.
        const QSize room = fixed - QSize(6, 6);
        QFont font = button->font();
        // Stops at 6 points even if the sign is still too large. A font sized in pixels reports -1
        // as its point size and is left unchanged.
        while (font.pointSize() > 6) {
            const QRect ink = QFontMetrics(font).boundingRect(sign);
            if (ink.width() <= room.width() && ink.height() <= room.height())
                break;
            font.setPointSize(font.pointSize() - 1);
        }
        if (font != button->font())
            button->setFont(font);
    }
}

// Sixteen buttons in two rows of eight. The first fifteen place markers, the last one opens the
// text editor.
void RVLPhotoEditor::createTextSymbolsButtonBox()
{
    // Faces in box order: a point size for a character face, or an icon for
    // the three signs that are pictures; bold from the thirteenth on.
    struct Face {
        int pointSize;
        const char* icon;
    };
    const Face faces[16] = {{32, nullptr}, {32, nullptr}, {32, nullptr}, {32, nullptr},
                            {0, "icon-fotoeditor-symbol-rechter-winkel.png"},
                            {0, "icon-fotoeditor-symbol-winkel.png"},
                            {32, nullptr}, {40, nullptr}, {44, nullptr}, {32, nullptr},
                            {0, "icon-fotoeditor-symbol-fadenkreuz.png"},
                            {24, nullptr}, {32, nullptr}, {28, nullptr}, {28, nullptr}, {22, nullptr}};
    QFont font(QStringLiteral("Arial"));
    for (int i = 0; i < 16; ++i) {
        QPushButton* button = textSymbolButtons[i];
        button->setFixedSize(30, 30);
        if (faces[i].icon) {
            button->setIcon(resourceIcon(QLatin1String(faces[i].icon)));
            button->setIconSize(QSize(24, 24));
            // A picture button needs no font or text, but it keeps its place in the numbering:
            // index 4 is still marker type 53.
            continue;
        }
        font.setPointSize(faces[i].pointSize);
        // The font object is shared by all rounds of the loop, so bold stays on once it is set.
        if (i >= 12)
            font.setBold(true);
        button->setFont(font);
        // The last button has no glyph, because its sign is typed by the user.
        if (i == 15) {
            button->setText(QStringLiteral("..."));
        } else {
            // Index 0 shows glyph 49 and index 14 glyph 63, the same numbers connectPalette uses
            // as marker types.
            const RVLPhotoEditorGraphicsView::Glyph* glyph = RVLPhotoEditorGraphicsView::glyph(49 + i);
            button->setText(QString::fromUcs4(&glyph->codePoint, 1));
        }
    }
    textSymbolButtons[15]->setToolTip(tr("Eigenes Symbol erstellen"));
    fillButtonBox(textSymbolsButtonBox, textSymbolButtons, true);
}

// Ends the old marker before arming the new one, so an unfinished shape does not run on into it.
// The call also closes the box in which the button was clicked. A band of 0 leaves the rubber-band
// state of the scene untouched.
void RVLPhotoEditor::chooseMarker(int type, int band)
{
    abortMarkerCreation();
    ui->gvImageEditor->setMarkerType(type);
    if (band)
        scene.setRubberbandingType(band);
}

// Every palette button and box button that arms a marker differs from the
// others only by its marker type and rubber-band state.
void RVLPhotoEditor::connectPalette()
{
    struct Arming {
        QAbstractButton* sender;
        int type;
        int band;
    };
    // The text tool is not in the table, since its text has to be written before it can be placed.
    // on_tbText_clicked arms it after the editor was accepted.
    QList<Arming> table = {
        {ui->tbFreehand, 72, 13}, {ui->tbLine, 66, 1}, {ui->tbPolygon, 71, 11}, {ui->tbCircle, 69, 7},
        {ui->tbEllipse, 70, 9}, {ui->tbSquare, 67, 3}, {ui->tbRect, 68, 5}, {ui->tbSymbolX, 31, 0},
        {ui->tbSymbolAsterisk, 33, 0}, {ui->tbSymbolFilledCircle, 32, 0}, {ui->tbSymbolDiamond, 34, 0},
        {ui->tbTextSymbol1, 35, 0}, {ui->tbTextSymbol2, 36, 0}, {ui->tbTextSymbol3, 37, 0},
        {ui->tbTextSymbol4, 38, 0},
    };
    // Numbers the five arrow boxes from 1 to 20. The last button of the third box has arrow 2 and
    // i 3, which gives 4 * 2 + 3 + 1 = 12.
    for (int arrow = 0; arrow < 5; ++arrow) {
        for (int i = 0; i < 4; ++i)
            table.append({arrowButtons[arrow][i], 4 * arrow + i + 1, 0});
    }
    table.append({arrowButtons[5][0], 22, 0});
    table.append({arrowButtons[5][1], 21, 0});
    // The hands take the types 23 to 26 and the triangles 27 to 30.
    for (int i = 0; i < 4; ++i) {
        table.append({handButtons[i], 23 + i, 0});
        table.append({triangleButtons[i], 27 + i, 0});
    }
    for (int i = 0; i < 10; ++i)
        table.append({numberButtons[i], 39 + i, 0});
    // Only fifteen of the sixteen buttons arm a marker directly, with the types 49 to 63.
    for (int i = 0; i < 15; ++i)
        table.append({textSymbolButtons[i], 49 + i, 0});
    connect(textSymbolButtons[15], &QPushButton::clicked, this, &RVLPhotoEditor::slotTextSymbol16Clicked);
    for (const Arming& arming : table) {
        // Copied out for the lambda, which captures by value. A reference into the table would
        // dangle, because the table is gone when this function returns.
        const int type = arming.type;
        const int band = arming.band;
        connect(arming.sender, &QAbstractButton::clicked, this, [this, type, band]() { chooseMarker(type, band); });
    }

    struct Toggle {
        QToolButton* button;
        QWidget* box;
        QSize minimumSize;
    };
    const QList<Toggle> toggles = {
        {ui->tbArrow1, arrow1ButtonBox, {120, 30}},       {ui->tbArrow2, arrow2ButtonBox, {120, 30}},
        {ui->tbArrow3, arrow3ButtonBox, {120, 30}},       {ui->tbArrow4, arrow4ButtonBox, {120, 30}},
        {ui->tbArrow5, arrow5ButtonBox, {120, 30}},       {ui->tbArrow6, arrow6ButtonBox, {60, 30}},
        {ui->tbArrow7, arrow7ButtonBox, {120, 30}},       {ui->tbTriangle, triangleButtonBox, {120, 30}},
        {ui->tbNumberSymbols, numberSymbolsButtonBox, {180, 60}},
        {ui->tbOtherTextSymbols, textSymbolsButtonBox, {240, 60}},
    };
    // As above, the values are copied so that the lambda holds nothing of the local list.
    for (const Toggle& toggle : toggles) {
        QToolButton* button = toggle.button;
        QWidget* box = toggle.box;
        const QSize size = toggle.minimumSize;
        connect(button, &QToolButton::clicked, this, [this, button, box, size]() { toggleButtonBox(button, box, size); });
    }
}

void RVLPhotoEditor::fillLineWidthMenu()
{
    // The number is padded to three places below 10 and to two from 10 on, so 5 is preceded by two
    // blanks and 12 by none.
    for (int n = 1; n <= 16; ++n) {
        QAction* action = lineWidthMenu->addAction(resourceIcon(QStringLiteral("icon-fotoeditor-linewidth%1.png").arg(n)),
                                                   QStringLiteral("%1pt").arg(n, 3 - (n < 10 ? 0 : 1), 10, QLatin1Char(' ')));
        connect(action, &QAction::triggered, this, [this, n]() {
            abortMarkerCreation();
            // The menu value is in marker units and becomes photo pixels here. With a scale factor
            // of 2.5, an entry of 3 gives 7.5 and is rounded to 8.
            setLineWidth(int(std::lround(scene.defaultMarkerScaleFactor() * n)));
        });
    }
    lineWidthMenu->adjustSize();
    ui->tbLineWidth->setMenu(lineWidthMenu);
    ui->tbLineWidth->setPopupMode(QToolButton::InstantPopup);
    ui->tbLineWidth->setStyleSheet(QStringLiteral("QToolButton::menu-indicator{ image: none; }"));
}

void RVLPhotoEditor::toggleButtonBox(QToolButton* button, QWidget* box, const QSize& minimumSize)
{
    // Has to be read before all boxes are hidden. Without it, a second click on the same tool
    // button would open the box again instead of closing it.
    const bool wasVisible = box->isVisible();
    ui->gvImageEditor->abortMarkerCreation();
    hideButtonboxes();
    if (!wasVisible)
        showButtonBox(button, box, minimumSize);
}

// The box's corner goes just right of the tool button, as a point of the
// dialog mapped to the screen.
void RVLPhotoEditor::showButtonBox(QToolButton* button, QWidget* box, const QSize& minimumSize)
{
    const QPoint corner(button->x() + button->width() + ui->gridLayout->horizontalSpacing() + 2,
                        button->y() + ui->gridLayout->verticalSpacing() + 1);
    box->setMinimumSize(minimumSize);
    box->show();
    box->setEnabled(true);
    // The position is a screen position because the box is a window of its own. It is worked out
    // at each opening, so the box follows an editor that was moved in between.
    box->move(mapToGlobal(corner));
}

// Can be called again when showToolTips has changed, as an empty text removes a tooltip set
// earlier. The numbers are the keys of the help texts in RVLTooltips.
void RVLPhotoEditor::showTooltips()
{
    const QList<QPair<QWidget*, int>> helps = {
        {ui->gvImageEditor, 99},       {ui->tbImageRotateLeft, 100}, {ui->tbImageRotateRight, 101},
        {ui->tbFreehand, 102},         {ui->tbLine, 103},            {ui->tbPolygon, 104},
        {ui->tbText, 105},             {ui->tbCircle, 106},          {ui->tbEllipse, 107},
        {ui->tbSquare, 108},           {ui->tbRect, 109},            {ui->tbArrow1, 110},
        {ui->tbArrow2, 111},           {ui->tbArrow3, 112},          {ui->tbArrow4, 113},
        {ui->tbArrow5, 114},           {ui->tbArrow6, 115},          {ui->tbTriangle, 116},
        {ui->tbArrow7, 117},           {ui->tbSymbolX, 118},         {ui->tbSymbolAsterisk, 119},
        {ui->tbSymbolFilledCircle, 120}, {ui->tbSymbolDiamond, 121}, {ui->tbTextSymbol1, 122},
        {ui->tbTextSymbol2, 123},      {ui->tbTextSymbol3, 124},     {ui->tbTextSymbol4, 125},
        {ui->tbNumberSymbols, 126},    {ui->tbOtherTextSymbols, 127}, {ui->tbRotateRight, 130},
        {ui->tbRotateLeft, 131},       {ui->tbUpscale, 132},         {ui->tbDownscale, 133},
        {ui->tbColor, 128},            {ui->tbLineWidth, 129},       {ui->pbOk, 134},
        {ui->pbCancel, 135},
    };
    for (const auto& help : helps)
        help.first->setToolTip(showToolTips ? RVLTooltips::self()->text(help.second) : QString());
}

// Only the events of the view are looked at. Its help text appears once for each time the mouse
// enters, so it does not keep covering the photo while the user draws.
bool RVLPhotoEditor::eventFilter(QObject* obj, QEvent* event)
{
    if (obj != ui->gvImageEditor)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        // The view still sees the enter, so an armed tool shows its cursor.
        helpTextShown = false;
        return false;
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        if (!helpTextShown && showToolTips) {
            QToolTip::showText(help->globalPos(), RVLTooltips::self()->text(99));
            helpTextShown = true;
        } else {
            // An empty text hides a tooltip that is still showing.
            QToolTip::showText(help->globalPos(), QString());
            event->ignore();
        }
        // The event ends here. Passed on, it would let the view show its own tooltip at every
        // pause of the mouse.
        return true;
    }
    default:
        return false;
    }
}

// Escape goes back one step at a time: first it drops an armed marker, then it closes an open box,
// and only then does it cancel the dialog. The event is accepted here because QDialog would
// otherwise reject the dialog without asking about the drawing.
void RVLPhotoEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (ui->gvImageEditor->markerType() != 0)
            abortMarkerCreation();
        else if (!hideButtonboxes())
            on_pbCancel_clicked();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        // An unfinished shape goes first, so the scene keeps no pointer to a
        // freed rubber-band item.
        abortMarkerCreation();
        const QList<QGraphicsItem*> selected = scene.selectedItems();
        for (QGraphicsItem* item : selected) {
            // The photo must survive, since pixmapItem is used until the dialog ends.
            if (item == pixmapItem)
                continue;
            // removeItem hands the item over to the caller, so it has to be deleted here.
            scene.removeItem(item);
            delete item;
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Has to be repeated whenever the size of the view or the band changes, which is why showing,
// resizing and turning the photo all call it.
void RVLPhotoEditor::fitBand()
{
    ui->gvImageEditor->fitInView(QRectF(calcSceneRect()), Qt::KeepAspectRatio);
}

void RVLPhotoEditor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fitBand();
}

void RVLPhotoEditor::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitBand();
}

// True when nothing would be lost, or the user agreed to lose it.
bool RVLPhotoEditor::drawingMayBeDiscarded()
{
    // The photo itself counts as one item, so fewer than two means no markers. A turned photo is
    // checked separately because it adds no item.
    if (scene.items().size() < 2 && !imageRotated)
        return true;
    return RVLMessage::question(this, tr("Änderungen verwerfen"), tr("Sollen die Änderungen verworfen werden?"),
                                QMessageBox::Ok | QMessageBox::Abort)
           == QMessageBox::Ok;
}

// reject() sends no close event, so the question in closeEvent does not follow this one.
void RVLPhotoEditor::on_pbCancel_clicked()
{
    abortMarkerCreation();
    if (drawingMayBeDiscarded())
        reject();
}

void RVLPhotoEditor::closeEvent(QCloseEvent* event)
{
    // An unfinished shape is removed before the items are counted, so it alone does not bring up
    // the question.
    abortMarkerCreation();
    if (drawingMayBeDiscarded())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

// Each item is painted as the screen shows it: through its scene transform,
// with its own pen and brush, clipped to the visible band.
void RVLPhotoEditor::paintItems(QPixmap& picture) const
{
    QPainter painter(&picture);
    const QRect band = calcSceneRect();
    // Ascending order runs from the lowest item to the topmost, so overlapping markers cover each
    // other as on the screen.
    const QList<QGraphicsItem*> items = scene.items(Qt::AscendingOrder);
    for (QGraphicsItem* item : items) {
        // The picture being painted on already holds the photo.
        if (item == pixmapItem)
            continue;
        painter.save();
        // Set before the transform, so the band is taken in photo coordinates. Set afterwards, it
        // would be moved and turned along with the marker.
        painter.setClipRect(band);
        painter.setTransform(item->sceneTransform());
        if (auto* text = dynamic_cast<RVLGraphicsTextItem*>(item)) {
            painter.setRenderHint(QPainter::TextAntialiasing);
            // A cursor position of -1 draws no text cursor. The document is drawn directly and not
            // through the item, so no selection frame gets into the picture.
            QAbstractTextDocumentLayout::PaintContext context;
            context.cursorPosition = -1;
            context.palette = QPalette();
            text->document()->documentLayout()->draw(&painter, context);
        } else if (item->type() == QGraphicsPolygonItem::Type || item->type() == QGraphicsEllipseItem::Type
                   || item->type() == QGraphicsLineItem::Type || item->type() == QGraphicsRectItem::Type
                   || item->type() == QGraphicsPathItem::Type) {
            if (item->type() == QGraphicsPolygonItem::Type)
                painter.setRenderHint(QPainter::Antialiasing);
            QStyleOptionGraphicsItem option;
            // Without the selected state the item leaves out its dashed selection frame, which
            // would otherwise be painted into the photo for good.
            option.state = QStyle::State_None;
            option.exposedRect = item->boundingRect();
            item->paint(&painter, &option, nullptr);
        }
        // Takes back the clip, transform and render hints, so that none of them reaches the next
        // item.
        painter.restore();
    }
}

void RVLPhotoEditor::on_pbOk_clicked()
{
    abortMarkerCreation();
    // With no marker and no turn there is nothing to write, so the dialog is accepted without a
    // question and without touching the project.
    if (scene.items().size() == 1 && !imageRotated) {
        accept();
        return;
    }
    if (RVLMessage::question(this, tr("Änderungen übernehmen"),
                             tr("Ihre Änderungen werden jetzt in das Bild übernommen.\n"
                                "Dieser Vorgang lässt sich nicht rückgängig machen."),
                             QMessageBox::Ok | QMessageBox::Abort)
        != QMessageBox::Ok)
        return;

    // Painted into a copy, so a picture the project did not take leaves the
    // dialog as it was and a second OK does not paint twice.
    QPixmap painted = pixmap.copy();
    paintItems(painted);
    // A result of 0 means that the project took the picture. Having no project is treated like a
    // failed save.
    if (!project || project->exchangeImage(imageId, painted, false) != 0) {
        RVLMessage::critical(this, tr("Fehler"), tr("Das Foto konnte nicht gespeichert werden."));
        return;
    }
    // Only now does the dialog take over the painted picture and set the flags that report a
    // change.
    pixmap = painted;
    pixmapItem->setPixmap(pixmap);
    imageChanged = 1;
    modifiedProject = true;
    accept();
}

// The scene makes a clone of its own, so it does not depend on the document of the editor, which
// is destroyed before the text is placed.
void RVLPhotoEditor::slotTextDocumentChanged(QTextDocument* document)
{
    scene.cloneActualTextDocument(document);
}

// Sets the width for markers drawn from now on and for the selected ones. The width is in photo
// pixels, already scaled by the caller.
void RVLPhotoEditor::setLineWidth(int width)
{
    // A small scale factor can round to 0, for instance 0.3 * 1, and Qt draws a pen of width 0 as
    // a hairline that ignores scaling.
    if (width <= 0)
        width = 1;
    scene.setMarkerLineWidth(width);
    const QList<QGraphicsItem*> selected = scene.selectedItems();
    for (QGraphicsItem* item : selected) {
        QAbstractGraphicsShapeItem* shape = nullptr;
        // A filled ellipse or polygon keeps its pen, which is only the border around the fill.
        // Text items match no branch and stay as they are.
        if (auto* ellipse = qgraphicsitem_cast<QGraphicsEllipseItem*>(item))
            shape = isFilled(ellipse) ? nullptr : ellipse;
        else if (auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(item)) {
            // A line item is no QAbstractGraphicsShapeItem and so needs a branch of its own. The
            // pen is returned as a copy, which has to be set again to take effect.
            QPen pen = line->pen();
            pen.setWidth(width);
            line->setPen(pen);
        } else if (auto* rect = qgraphicsitem_cast<QGraphicsRectItem*>(item))
            shape = rect;
        else if (auto* path = qgraphicsitem_cast<QGraphicsPathItem*>(item))
            shape = path;
        else if (auto* polygon = qgraphicsitem_cast<QGraphicsPolygonItem*>(item))
            shape = isFilled(polygon) ? nullptr : polygon;
        if (shape) {
            QPen pen = shape->pen();
            pen.setWidth(width);
            shape->setPen(pen);
        }
    }
}

void RVLPhotoEditor::on_tbColor_clicked()
{
    abortMarkerCreation();
    const QList<QGraphicsItem*> selected = scene.selectedItems();
    const QColor c = QColorDialog::getColor(scene.markerColor(), this, tr("Objektfarbe wählen"),
                                            QColorDialog::DontUseNativeDialog);
    // A cancelled colour dialog returns an invalid colour. Both the marker colour and the
    // selection then keep what they had.
    if (!c.isValid())
        return;
    scene.setMarkerColor(c);

    // Generic because line items and shape items share no base class with a pen.
    auto recolourPen = [&c](auto* item) {
        QPen pen = item->pen();
        pen.setColor(c);
        item->setPen(pen);
    };
    for (QGraphicsItem* item : selected) {
        // The cast matches the item type exactly, so ellipse and polygon are tried in turn. These
        // are the two kinds that may be filled.
        QAbstractGraphicsShapeItem* shape = qgraphicsitem_cast<QGraphicsEllipseItem*>(item);
        if (!shape)
            shape = qgraphicsitem_cast<QGraphicsPolygonItem*>(item);
        if (shape) {
            if (isFilled(shape)) {
                // A cosmetic outline in the fill colour follows the fill; a
                // real border (the white one of most filled markers) stays.
                if (shape->pen().color() == shape->brush().color() && shape->pen().widthF() == 0)
                    recolourPen(shape);
                // Changing the copy keeps the style of the brush, and only the colour is new.
                QBrush brush = shape->brush();
                brush.setColor(c);
                shape->setBrush(brush);
            } else {
                recolourPen(shape);
            }
        } else if (auto* text = dynamic_cast<RVLGraphicsTextItem*>(item)) {
            // The look of a text comes from its document, so the colour goes in there. Merging a
            // format that holds only a foreground leaves font, size and bold untouched.
            QTextCursor cursor(text->document());
            cursor.select(QTextCursor::Document);
            QTextCharFormat format;
            format.setForeground(QBrush(c));
            cursor.mergeCharFormat(format);
            // Keeps the attribute in step with the document, because a later re-edit starts the
            // text editor with this colour.
            text->setColor(c);
        } else if (auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(item)) {
            recolourPen(line);
        } else if (auto* rect = qgraphicsitem_cast<QGraphicsRectItem*>(item)) {
            recolourPen(rect);
        } else if (auto* path = qgraphicsitem_cast<QGraphicsPathItem*>(item)) {
            recolourPen(path);
        }
    }
}

// The angle is added to the rotation the item already has, so 24 clicks of 15 degrees make a full
// turn. Each item turns about its own transform origin and not about the middle of the selection.
void RVLPhotoEditor::rotateSelection(double degrees)
{
    abortMarkerCreation();
    const QList<QGraphicsItem*> selected = scene.selectedItems();
    if (selected.isEmpty()) {
        RVLMessage::information(this, tr("Objekte drehen"),
                                tr("Sie haben kein Objekt ausgewählt.\nSie wählen ein Objekt aus, indem Sie es "
                                   "anklicken.\nSie wählen mehrere Objekte aus, indem Sie sie bei gedrückter "
                                   "Strg-Taste anklicken.\n"));
        return;
    }
    for (QGraphicsItem* item : selected) {
        // The photo is turned only by turnPhoto, which works on the pixmap and not on the item.
        if (item != pixmapItem)
            item->setRotation(item->rotation() + degrees);
    }
}

void RVLPhotoEditor::on_tbRotateRight_clicked()
{
    // A positive angle turns clockwise, because the y axis of the scene points down.
    rotateSelection(15);
}

void RVLPhotoEditor::on_tbRotateLeft_clicked()
{
    rotateSelection(-15);
}

void RVLPhotoEditor::scaleSelection(bool up)
{
    abortMarkerCreation();
    const QList<QGraphicsItem*> selected = scene.selectedItems();
    if (selected.isEmpty()) {
        RVLMessage::information(this, up ? tr("Objekt vergrößern") : tr("Objekt verkleinern"),
                                tr("Sie haben kein Objekt ausgewählt.\nSie wählen ein Objekt aus, indem Sie es "
                                   "anklicken.\nSie wählen mehrere Objekte aus, indem Sie sie bei gedrückter "
                                   "Strg-Taste anklicken.\n"));
        return;
    }
    for (QGraphicsItem* item : selected) {
        if (item == pixmapItem)
            continue;
        // An ellipse gets a larger or smaller rectangle instead of a scale, so its line keeps its
        // width.
        if (auto* ellipse = qgraphicsitem_cast<QGraphicsEllipseItem*>(item)) {
            // The rectangle grows from its corner; moving the item back keeps
            // the centre where it was.
            const QPointF c0 = ellipse->boundingRect().center();
            QRectF rect = ellipse->rect();
            const double factor = up ? 1.1 : 0.9;
            rect.setSize(rect.size() * factor);
            ellipse->setRect(rect);
            const QPointF c1 = ellipse->boundingRect().center();
            // With a rectangle of 100 x 100 at the origin, growing gives 110 x 110 and moves the
            // centre from 50 to 55 on both axes. Moving the item back by 5 cancels that.
            ellipse->setPos(ellipse->pos() - (c1 - c0));
            // The pivot moves to the new centre, so a rotated ellipse stays in place and later
            // turns go about its middle.
            ellipse->setTransformOriginPoint(c1);
        } else {
            // 0.9091 is about 1 / 1.1, so one step up and one step down lead back to nearly the
            // same size. The scale applies to the whole item, including the width of an ordinary
            // pen.
            item->setScale(item->scale() * (up ? 1.1 : 0.9091));
        }
    }
}

void RVLPhotoEditor::on_tbUpscale_clicked()
{
    scaleSelection(true);
}

void RVLPhotoEditor::on_tbDownscale_clicked()
{
    scaleSelection(false);
}

// Turns by right angles only, so the fast transformation moves pixels without blending them. Each
// turn starts from the pixmap left by the one before.
void RVLPhotoEditor::turnPhoto(int degrees)
{
    QTransform turn;
    turn.rotate(degrees);
    pixmap = pixmap.transformed(turn, Qt::FastTransformation);
    pixmapItem->setPixmap(pixmap);
    // Without this flag, OK and Cancel would take a turned photo with no markers for an unchanged
    // one.
    imageRotated = true;
    // The band depends on the orientation. A photo of 1600 x 900 is shown whole, but turned to 900
    // x 1600 it shows only 1200 of its rows, starting at 200.
    const QRect band = calcSceneRect();
    ui->gvImageEditor->setSceneRect(band);
    scene.setSceneRect(band);
    fitBand();
}

void RVLPhotoEditor::on_tbImageRotateLeft_clicked()
{
    // 270 degrees clockwise are a quarter turn to the left.
    turnPhoto(270);
}

void RVLPhotoEditor::on_tbImageRotateRight_clicked()
{
    turnPhoto(90);
}

// The scene follows the text editor live and keeps a copy of the final
// document; the next click on the photo places it. The editor scales the
// point size by the marker scale when it is accepted.
void RVLPhotoEditor::enterText(int mode, const QColor& color, const QString& family, int pointSize, int type)
{
    abortMarkerCreation();
    // Drops a text left over from an earlier call, so that it cannot be placed in place of the new
    // one.
    scene.resetActualTextDocument();
    // The scene gets the same starting values as the editor below. The signals report changes, so
    // whatever the user leaves alone has to be right already.
    scene.setTextBold(false);
    scene.setTextItalic(false);
    scene.setTextUnderline(false);
    scene.setTextColor(color);
    scene.setFontFamily(family);
    scene.setFontSize(pointSize);

    std::unique_ptr<RVLTextEditor> editor(new RVLTextEditor(Qt::black, mode, this));
    connect(editor.get(), &RVLTextEditor::textDocumentChanged, this, &RVLPhotoEditor::slotTextDocumentChanged);
    connect(editor.get(), &RVLTextEditor::textBold, &scene, &RVLPhotoEditorGraphicsScene::slotTextBold);
    connect(editor.get(), &RVLTextEditor::textItalic, &scene, &RVLPhotoEditorGraphicsScene::slotTextItalic);
    connect(editor.get(), &RVLTextEditor::textUnderline, &scene, &RVLPhotoEditorGraphicsScene::slotTextUnderline);
    connect(editor.get(), &RVLTextEditor::colorChanged, &scene, &RVLPhotoEditorGraphicsScene::slotTextColor);
    connect(editor.get(), &RVLTextEditor::fontFamilyChanged, &scene, &RVLPhotoEditorGraphicsScene::slotFontFamily);
    connect(editor.get(), &RVLTextEditor::fontSizeChanged, &scene, &RVLPhotoEditorGraphicsScene::slotFontSize);

    editor->setTextBold(false);
    editor->setTextItalic(false);
    editor->setTextUnderline(false);
    editor->setFontScaleFactor(scene.defaultMarkerScaleFactor());
    editor->setTextFontSize(pointSize);
    editor->setTextFontFamily(family);
    // In the other mode the editor stays with the black it was constructed with, which is also the
    // colour on_tbText_clicked hands to the scene.
    if (mode == 3)
        editor->setTextColor(color);
    // Cleared after the presets, so that they do not count as changes made by the user.
    editor->formatChanged = false;

    const int result = editor->exec();
    editor.reset();
    // The view is armed only for an accepted text. Otherwise the clone that the preview left in
    // the scene is dropped and no tool is active.
    if (result == QDialog::Accepted)
        ui->gvImageEditor->setMarkerType(type);
    else
        scene.resetActualTextDocument();
}

void RVLPhotoEditor::on_tbText_clicked()
{
    // A free text starts in black whatever the marker colour is, and is placed as marker type 65.
    enterText(1, Qt::black, QStringLiteral("Arial"), defaultFontSize, 65);
}

// There is no Wingdings here: a custom symbol is a Unicode sign typed in the
// application's font.
void RVLPhotoEditor::slotTextSymbol16Clicked()
{
    // Unlike a free text, the symbol starts in the current marker colour, as the signs of the
    // palette beside it do, and is placed as type 64.
    enterText(3, scene.markerColor(), QStringLiteral("DejaVu Sans"), defaultSymbolFontSize, 64);
}
