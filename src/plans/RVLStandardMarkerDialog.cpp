/*
 * Lets the user pick a marker type and fill colour, with a live preview, and stores the choice on
 * OK. The constructor reads the settings into a stored and a current pair of values; the buttons
 * change only the current pair and rebuild the preview from it. Accepting compares the two pairs
 * and writes what differs, so a cancelled dialog leaves settings and project as they were.
 */
#include "plans/RVLStandardMarkerDialog.h"
#include "ui_RVLStandardMarkerDialog.h"

#include "plans/RVLMarkerItem.h"
#include "plans/RVLPlanGraphicsView.h"
#include "project/RVLProject.h"

#include <QColorDialog>
#include <QGraphicsPathItem>
#include <QPushButton>
#include <QSettings>

namespace {

const char* const TypeKey = "Marker/StandardMarkerType";
const char* const ColorKey = "Marker/StandardMarkerColor";
const double PreviewScale = 0.4;

// A width of 0 gives a cosmetic pen, one device pixel wide at every scale; other widths shrink
// with the preview.
QPen outline(const QColor& colour, double width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

RVLStandardMarkerDialog::RVLStandardMarkerDialog(RVLProject* project, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(new Ui_RVLStandardMarkerDialogClass)
    , m_project(project)
{
    ui->setupUi(this);
    ui->lblColorHelpText->setText(
        tr("Für die grauen Bereiche der Marker können Sie keine Farbe einstellen.\nDiese Bereiche werden im Plan "
           "in der Statusfarbe des Mangels angezeigt.\nDie Statusfarben können Sie im Statusdialog "
           "(Einstellungen->Status) einstellen.\nDer Marker des aktuell ausgewählten Mangels wird im Plan durch "
           "rote Linien/Ränder gekennzeichnet.\n"));
    connect(ui->rbMarkerType1, SIGNAL(clicked()), this, SLOT(slotMarkerType1Clicked()));
    connect(ui->rbMarkerType2, SIGNAL(clicked()), this, SLOT(slotMarkerType2Clicked()));
    connect(ui->rbMarkerType3, SIGNAL(clicked()), this, SLOT(slotMarkerType3Clicked()));
    connect(ui->rbMarkerType4, SIGNAL(clicked()), this, SLOT(slotMarkerType4Clicked()));
    // button() returns null for a button the box lacks, so the form must keep RestoreDefaults, Ok
    // and Cancel.
    QPushButton* reset = ui->buttonBox->button(QDialogButtonBox::RestoreDefaults);
    connect(reset, SIGNAL(clicked()), this, SLOT(slotResetClicked()));
    // The settings are written from accepted(), so however the dialog comes to be accepted, the
    // choice is stored.
    connect(this, SIGNAL(accepted()), this, SLOT(slotAccepted()));
    reset->setText(tr("Werkseinstellungen"));
    reset->setIcon(QIcon(":/RVLMainWindow/Resources/icon-allgemein-standardeinstellungen.png"));
    ui->buttonBox->button(QDialogButtonBox::Ok)->setIcon(QIcon(":/RVLMainWindow/Resources/icon-allgemein-ok.png"));
    ui->buttonBox->button(QDialogButtonBox::Cancel)
        ->setIcon(QIcon(":/RVLMainWindow/Resources/icon-allgemein-cancel.png"));
    ui->gvMarkerView->setScene(&m_scene);

    const QSettings settings;
    m_storedType = settings.value(TypeKey, 1).toInt();
    const QList<QRadioButton*> radios = {ui->rbMarkerType1, ui->rbMarkerType2, ui->rbMarkerType3,
                                         ui->rbMarkerType4};
    // A type no button stands for leaves all four unchecked.
    for (int i = 0; i < radios.size(); ++i)
        radios[i]->setChecked(i + 1 == m_storedType);
    m_currentType = m_storedType;
    // The colour is kept as text, in the form QColor::name() gives, such as #ffff00 for the yellow
    // default; slotAccepted() compares these texts.
    m_storedColor = settings.value(ColorKey, QColor(Qt::yellow).name()).toString();
    m_currentColor = m_storedColor;
    showMarker();
}

RVLStandardMarkerDialog::~RVLStandardMarkerDialog()
{
    // The scene is a member and is destroyed before the base class deletes the child widgets, so
    // the view lets go of it first.
    ui->gvMarkerView->setScene(nullptr);
    delete ui;
}

// This and the next two take their paths from the plan view, so the preview shows the same shapes
// as the plan.
QPainterPath RVLStandardMarkerDialog::createMarkerShapePath(int markerType)
{
    return RVLPlanGraphicsView::createMarkerShapePath(markerType);
}

QPainterPath RVLStandardMarkerDialog::createMarkerShapePath2(int markerType)
{
    return RVLPlanGraphicsView::createMarkerShapePath2(markerType);
}

QPainterPath RVLStandardMarkerDialog::createMarkerStatusPath(int markerType)
{
    return RVLPlanGraphicsView::createMarkerStatusPath(markerType);
}

void RVLStandardMarkerDialog::showMarker()
{
    // Deletes the previous marker, which the scene owns; pointers from an earlier createMarker()
    // are dangling after this.
    m_scene.clear();
    RVLMarkerItem* marker = createMarker(m_currentType);
    marker->setScale(PreviewScale);
    const double w = ui->gvMarkerView->width();
    const double h = ui->gvMarkerView->height();
    const QRectF b = marker->boundingRect();
    m_scene.setSceneRect(0, 0, w - 10, h - 10);
    // The bounding rectangle is in unscaled item units, so its offset and half its size are scaled
    // before centring. In a view 200 wide, a marker from x 0 to 100 is placed at 100 - 0 - 20 = 80
    // and covers 80 to 120.
    marker->setPos(w * 0.5 - b.x() * PreviewScale - b.width() * 0.5 * PreviewScale,
                   h * 0.5 - b.y() * PreviewScale - b.height() * 0.5 * PreviewScale);
}

// Builds the marker from the current colour and the given type and adds it to the preview scene,
// which then owns it. It does not remove an earlier marker; showMarker() clears the scene first.
RVLMarkerItem* RVLStandardMarkerDialog::createMarker(int markerType)
{
    const QColor colour(m_currentColor);
    auto* shape = new QGraphicsPathItem(createMarkerShapePath(markerType));
    shape->setBrush(QBrush(colour));
    // Type 2 has no outline, types 3 and 4 a hairline in the fill colour, and other types a black
    // one.
    if (markerType == 2)
        shape->setPen(Qt::NoPen);
    else if (markerType == 3 || markerType == 4)
        shape->setPen(outline(colour, 0));
    else
        shape->setPen(outline(Qt::black, 2.5));

    auto* status = new QGraphicsPathItem(createMarkerStatusPath(markerType));
    status->setPen(Qt::NoPen);
    status->setBrush(QBrush(Qt::gray));

    auto* marker = new RVLMarkerItem(-1, markerType);
    marker->fillColor = colour;
    // The order of adding depends on the type: the status part comes first for type 3 and after
    // the shape for the others.
    if (markerType == 3) {
        marker->addStatusItem(status);
        marker->addShapeItem(shape);
    } else {
        marker->addShapeItem(shape);
        marker->addStatusItem(status);
    }
    if (markerType == 4) {
        auto* cross = new QGraphicsPathItem(createMarkerShapePath2(markerType));
        cross->setBrush(QBrush(Qt::black));
        cross->setPen(outline(Qt::black, 5.0));
        marker->addShapeItem2(cross);
    }
    marker->setFlag(QGraphicsItem::ItemIsSelectable, false);
    marker->setFlag(QGraphicsItem::ItemIsMovable, false);
    m_scene.addItem(marker);
    return marker;
}

void RVLStandardMarkerDialog::chooseType(int markerType)
{
    m_currentType = markerType;
    showMarker();
}

void RVLStandardMarkerDialog::slotMarkerType1Clicked()
{
    chooseType(1);
}

void RVLStandardMarkerDialog::slotMarkerType2Clicked()
{
    chooseType(2);
}

void RVLStandardMarkerDialog::slotMarkerType3Clicked()
{
    chooseType(3);
}

void RVLStandardMarkerDialog::slotMarkerType4Clicked()
{
    chooseType(4);
}

void RVLStandardMarkerDialog::slotResetClicked()
{
    // setChecked() does not emit clicked(), so the type slot does not run and chooseType() is
    // called below. The colour is set before that call because it redraws the preview. Nothing is
    // stored until OK.
    ui->rbMarkerType1->setChecked(true);
    m_currentColor = QColor(Qt::yellow).name();
    chooseType(1);
}

void RVLStandardMarkerDialog::on_tbMarkerColor_clicked()
{
    const QColor colour = QColorDialog::getColor(QColor(m_currentColor), this, tr("Markerfarbe wählen"),
                                                 QColorDialog::DontUseNativeDialog);
    // An invalid colour means the colour dialog was cancelled; the current one stays.
    if (!colour.isValid())
        return;
    m_currentColor = colour.name();
    showMarker();
}

void RVLStandardMarkerDialog::slotAccepted()
{
    QSettings settings;
    // The comparison is with the values read at construction, so going from type 1 to 3 and back
    // to 1 writes nothing. The project may be null; the settings are written all the same.
    if (m_currentType != m_storedType) {
        settings.setValue(TypeKey, m_currentType);
        if (m_project)
            m_project->standardMarkerType = m_currentType;
    }
    if (m_currentColor != m_storedColor) {
        settings.setValue(ColorKey, m_currentColor);
        if (m_project)
            m_project->standardMarkerColor = m_currentColor;
    }
}
