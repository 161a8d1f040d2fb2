// Building markers and marker texts, from their rows and new for the plan
// editor.

#include "plans/RVLPlanGraphicsView.h"

#include "plans/RVLMarkerItem.h"
#include "plans/RVLMarkerTextDocument.h"
#include "plans/RVLMarkerTextItem.h"
#include "plans/RVLPlanGraphicsScene.h"
#include "project/RVLProject.h"
#include "project/RVLSqlTableModel.h"

#include <QGraphicsPathItem>
#include <QHash>
#include <QSettings>
#include <QTextCursor>

namespace {

// QColor reads eight digits with the alpha value first, so this background is partly transparent.
const char* const MarkerTextBackground = "#b470b69e";
const char* const FallbackStatusColor = "#859FAF";
const int MarkerTextMaxLength = 100;

// Bits that add up, used alike in the text_properties column and in the settings: 5 is bold and
// underlined, 6 is italic and underlined.
enum TextProperty { PropertyBold = 1, PropertyItalic = 2, PropertyUnderline = 4 };

// The marker a text is linked to: the only marker of its defect, or none
// when the defect has none or several.
int onlyMarkerId(const QList<int>& markerIds)
{
    // {12} gives 12, while an empty list and {12, 15} give -1. A list holding just -1 also counts
    // as no marker.
    if (markerIds.size() != 1 || markerIds.first() == -1)
        return -1;
    return markerIds.first();
}

// Every marker row's id by defect, in model order, whatever plan it lies
// on: what RVLProject::getMarker4Defect gives, read once per load.
QHash<int, QList<int>> markerIdsByDefect(RVLSqlTableModel* model)
{
    QHash<int, QList<int>> ids;
    if (!model)
        return ids;
    // rowCount tells only the rows fetched so far. With some missing, a defect with two markers
    // could pass for one with a single marker and get a link.
    model->fetch_all();
    const int idColumn = model->fieldIndex("id");
    const int defectColumn = model->fieldIndex("defect_id");
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        const int defect = model->data(model->index(row, defectColumn), Qt::EditRole).toInt();
        ids[defect].append(model->data(model->index(row, idColumn), Qt::EditRole).toInt());
    }
    return ids;
}

// The plain text cut to at most 100 characters, at the last blank or line
// break, marked by "...".
QString cutMarkerText(QString text)
{
    // A text of exactly 100 characters stays whole, without dots.
    if (text.size() <= MarkerTextMaxLength)
        return text;
    text.truncate(MarkerTextMaxLength);
    // If the last blank of the first 100 characters is at index 93, 93 characters and the dots
    // remain, 96 in all. Without a blank or line break all 100 stay, so the result can reach 103
    // characters.
    const int cut = qMax(text.lastIndexOf(QLatin1Char(' ')), text.lastIndexOf(QLatin1Char('\n')));
    if (cut >= 0)
        text.truncate(cut);
    return text + QStringLiteral("...");
}

} // namespace

QPen RVLPlanGraphicsView::noOutline(const QBrush& brush)
{
    // The style is what hides the line: Qt would draw a solid pen of width 0 one pixel wide.
    return QPen(brush, 0, Qt::NoPen, Qt::SquareCap, Qt::BevelJoin);
}

// Shared by addMarkerItem2Scene and createMarker, so that stored and new markers are built alike;
// they differ in the fill and outline passed in. The parameter defectId hides the view's member of
// the same name: the status colour is that of the marker's defect, not of the highlighted one.
RVLMarkerItem* RVLPlanGraphicsView::assembleMarker(int type, int defectId, const QColor& fill, const QPen& outline)
{
    auto* shape = new QGraphicsPathItem(createMarkerShapePath(type));
    shape->setPen(outline);
    shape->setBrush(QBrush(fill));

    auto* status = new QGraphicsPathItem(createMarkerStatusPath(type));
    status->setPen(Qt::NoPen);
    status->setBrush(QBrush(QColor(project ? project->defectStatusColor(defectId) : FallbackStatusColor)));

    auto* marker = new RVLMarkerItem(defectId, type);
    marker->fillColor = fill;
    // The pole lies over the pennant; on the other types the status area
    // lies over the shape.
    if (type == 3) {
        marker->addStatusItem(status);
        marker->addShapeItem(shape);
    } else {
        marker->addShapeItem(shape);
        marker->addStatusItem(status);
    }
    if (type == 4) {
        auto* cross = new QGraphicsPathItem(createMarkerShapePath2(type));
        // Read once, while building: a border width of 3 gives a line of 1.5, and a later change
        // in the scene does not reach this marker. Without a scene the width is 0, which Qt draws
        // as one pixel at any zoom.
        const double borderWidth = actScene ? actScene->markerBorderWidth() : 0.0;
        cross->setPen(QPen(QBrush(Qt::black), borderWidth * 0.5));
        cross->setBrush(QBrush(Qt::black));
        marker->addShapeItem2(cross);
    }
    return marker;
}

// Gives null when the project, its marker model, the scene or the row is missing. The marker
// enters the scene without the row's position, scale and rotation; loadMarkerItems sets them
// afterwards.
RVLMarkerItem* RVLPlanGraphicsView::addMarkerItem2Scene(int markerId)
{
    RVLSqlTableModel* model = project ? project->modelMarker() : nullptr;
    if (!model || !actScene)
        return nullptr;
    const int row = model->rowById(markerId);
    if (row < 0)
        return nullptr;
    const int type = model->data(row, "type", Qt::EditRole).toInt();
    const QColor color1(model->data(row, "color1", Qt::EditRole).toString());
    const int markerDefectId = model->data(row, "defect_id", Qt::EditRole).toInt();

    // Types 2 and 4 have no outline whatever the row says.
    QPen outline(Qt::NoPen);
    if (type != 2 && type != 4)
        outline = QPen(QBrush(QColor(model->data(row, "color2", Qt::EditRole).toString())),
                       model->data(row, "linewidth", Qt::EditRole).toDouble());

    RVLMarkerItem* marker = assembleMarker(type, markerDefectId, color1, outline);
    // setFlags replaces the whole set of flags, so ItemSendsScenePositionChanges has to be added
    // later, as loadMarkerItems does.
    if (editMode == 1)
        marker->setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsMovable);
    marker->markerId = markerId;
    actScene->addItem(marker);
    // The highlight saves the current pen or brush as the plain one, so it must come after the
    // row's own colours are in place.
    if (markerDefectId == defectId)
        highlightMarker(marker);
    return marker;
}

void RVLPlanGraphicsView::loadMarkerItems()
{
    RVLSqlTableModel* model = project ? project->modelMarker() : nullptr;
    if (!model)
        return;
    model->fetch_all();
    // Every plan's rows are read: the column is looked up once, not per row.
    const int planColumn = model->fieldIndex("plan_info_id");
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (model->data(model->index(row, planColumn), Qt::EditRole).toInt() != planInfoId)
            continue;
        // The id is passed on rather than the row, and addMarkerItem2Scene finds the row again by
        // it. Without a scene it gives null and the row is skipped.
        RVLMarkerItem* marker = addMarkerItem2Scene(model->data(row, "id", Qt::EditRole).toInt());
        if (!marker)
            continue;
        // Scale and rotation both work around the transform origin, so a marker shows as it was
        // stored only if all three come from the same row.
        marker->setScale(model->data(row, "scale_factor", Qt::EditRole).toDouble());
        marker->setRotation(model->data(row, "rotation_angle", Qt::EditRole).toDouble());
        marker->setTransformOriginPoint(model->data(row, "transform_point_x", Qt::EditRole).toDouble(),
                                        model->data(row, "transform_point_y", Qt::EditRole).toDouble());
        // Only now does the marker report moves, so a marker placed away
        // from the origin starts with posModified set.
        marker->setFlag(QGraphicsItem::ItemSendsScenePositionChanges);
        marker->setPos(model->data(row, "pos_x", Qt::EditRole).toDouble(),
                       model->data(row, "pos_y", Qt::EditRole).toDouble());
    }
}

// The returned text has no markerTextId, scene or link to a marker yet. loadMarkerTextItems adds
// them, and any other caller has to do so itself.
RVLMarkerTextItem* RVLPlanGraphicsView::addMarkerTextItem2Scene(int markerTextId)
{
    RVLSqlTableModel* model = project ? project->modelMarkerText() : nullptr;
    if (!model || !actScene)
        return nullptr;
    const int row = model->rowById(markerTextId);
    if (row < 0)
        return nullptr;
    auto value = [&](const char* column) { return model->data(row, column, Qt::EditRole); };

    auto* text = new RVLMarkerTextItem(project);
    text->defectId = value("defect_id").toInt();
    // Setting HTML replaces the content of the document, so it comes before the colour and font
    // that are applied to the text.
    text->setHtml(value("text").toString());
    text->setScale(value("scale_factor").toDouble());
    text->setRotation(value("rotation_angle").toDouble());
    text->setTransformOriginPoint(value("transform_point_x").toDouble(), value("transform_point_y").toDouble());
    text->setFlag(QGraphicsItem::ItemSendsScenePositionChanges);
    text->setPos(value("pos_x").toDouble(), value("pos_y").toDouble());
    text->setColor(QColor(value("color").toString()));
    text->setBackgroundColor(QColor(MarkerTextBackground));
    text->setFontFamily(value("font_family").toString());
    text->setFontSize(value("font_size").toInt());
    const int properties = value("text_properties").toInt();
    text->setBold(properties & PropertyBold);
    text->setItalic(properties & PropertyItalic);
    text->setUnderlined(properties & PropertyUnderline);
    actScene->addItem(text);
    // Must stay behind setColor, which would paint over the red; unhighlightMarkerText removes the
    // highlight in just that way.
    if (text->defectId == defectId)
        highlightMarkerText(text);
    return text;
}

// Has to run after loadMarkerItems: links are made to markers found in the scene, and texts loaded
// first would stay without one.
void RVLPlanGraphicsView::loadMarkerTextItems()
{
    RVLSqlTableModel* model = project ? project->modelMarkerText() : nullptr;
    if (!model || !actScene)
        return;
    model->fetch_all();

    // Looked up once per load instead of once per text; the first row in
    // model order and the topmost marker win, as the lookups would give.
    const QHash<int, QList<int>> markersOfDefect = markerIdsByDefect(project->modelMarker());
    QHash<int, RVLMarkerItem*> markerById;
    const QList<RVLMarkerItem*> markers = actScene->markerItems();
    for (RVLMarkerItem* marker : markers) {
        // A plain insert would overwrite an earlier entry, and the lowest marker would win instead
        // of the topmost.
        if (!markerById.contains(marker->markerId))
            markerById.insert(marker->markerId, marker);
    }

    const int planColumn = model->fieldIndex("plan_info_id");
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (model->data(model->index(row, planColumn), Qt::EditRole).toInt() != planInfoId)
            continue;
        const int id = model->data(row, "id", Qt::EditRole).toInt();
        RVLMarkerTextItem* text = addMarkerTextItem2Scene(id);
        if (!text)
            continue;
        text->markerTextId = id;
        text->setScene(actScene);
        text->setTextInteractionFlags(Qt::NoTextInteraction);
        if (editMode == 1) {
            text->setFlag(QGraphicsItem::ItemIsSelectable);
            text->setFlag(QGraphicsItem::ItemIsMovable);
            text->editable = 1;
        } else {
            text->editable = 0;
        }
        // Line breaks depend on the font and its size, so the wrapping waits until both are set.
        text->wrapText();
        // The list counts markers on all plans. A defect with one marker here and one on another
        // plan gets no link, and neither does one whose only marker lies on another plan, as
        // markerById does not hold it.
        const int markerId = onlyMarkerId(markersOfDefect.value(text->defectId));
        if (RVLMarkerItem* marker = markerId == -1 ? nullptr : markerById.value(markerId))
            marker->markerTextItem = text;
    }
}

// Makes a marker that has no row yet: its id, position and scale are left to the caller, and it is
// not highlighted even if its defect is the view's.
RVLMarkerItem* RVLPlanGraphicsView::createMarker(int markerType, int defectId)
{
    if (!actScene)
        return nullptr;
    const QColor color = actScene->markerColor();
    const double borderWidth = actScene->markerBorderWidth();
    QPen outline(QBrush(RVLPlanGraphicsScene::standardMarkerBorderColor), borderWidth);
    // Type 2 gets no visible line, types 3 and 4 a one-pixel line in their own fill colour, and
    // other types the standard border in the scene's width.
    if (markerType == 2)
        outline = noOutline();
    else if (markerType == 3 || markerType == 4)
        outline = QPen(QBrush(color), 0);

    RVLMarkerItem* marker = assembleMarker(markerType, defectId, color, outline);
    if (editMode == 1) {
        marker->setFlag(QGraphicsItem::ItemIsSelectable);
        marker->setFlag(QGraphicsItem::ItemIsMovable);
    }
    actScene->addItem(marker);
    return marker;
}

RVLMarkerTextItem* RVLPlanGraphicsView::createMarkerText(int defectId, RVLPlanGraphicsScene* scene)
{
    RVLSqlTableModel* defects = project ? project->modelDefect() : nullptr;
    if (!defects || !actScene)
        return nullptr;
    const QString number = defects->dataById(defectId, "number", Qt::EditRole).toString();
    // The description is stored as HTML. It is reduced to plain text first, so that the length
    // limit counts visible characters and a cut cannot split a tag.
    const QString description =
        RVLMarkerTextDocument::plainTextOfHtml(defects->dataById(defectId, "description", Qt::EditRole).toString());

    QString plain;
    // Number 12 with the description "Riss" gives "12: Riss", number 12 alone "Mangel 12", and a
    // description alone stands by itself. With both empty the text is empty too.
    if (number.isEmpty())
        plain = description;
    else if (description.isEmpty())
        plain = tr("Mangel %1").arg(number);
    else
        plain = number + QStringLiteral(": ") + description;
    // Cut after joining, so the number and the colon count towards the 100 characters.
    plain = cutMarkerText(plain);

    auto* text = new RVLMarkerTextItem(project);
    text->defectId = defectId;
    text->setScene(scene);

    const QSettings settings;
    const QString family = settings.value("MarkerText/StandardMarkerTextFontFamily", "Arial").toString();
    const int size = settings.value("MarkerText/StandardMarkerTextFontSize", 12).toInt();
    const QString color = settings.value("MarkerText/StandardMarkerTextColor", "#000000").toString();
    // The same bits as in the text_properties column, so a default of 3 makes new texts bold and
    // italic.
    const int properties = settings.value("MarkerText/StandardMarkerTextProperties", 0).toInt();
    text->setFontFamily(family);
    text->setFontSize(size);
    text->setColor(QColor(color));
    text->setBold(properties & PropertyBold);
    text->setItalic(properties & PropertyItalic);
    text->setUnderlined(properties & PropertyUnderline);
    text->setBackgroundColor(QColor(MarkerTextBackground));

    // Plain text through HTML, so the one format below covers the whole text.
    RVLMarkerTextDocument source;
    source.setPlainText(plain);
    RVLMarkerTextDocument formatted;
    formatted.setHtml(source.toHtml());
    QTextCharFormat format;
    // The families list wins over the family when a text is drawn, and the
    // plain text's HTML brought the default font's in.
    format.setFontFamily(family);
    format.setFontFamilies(QStringList{family});
    // The style is read back from the item, so the HTML and the item's own bold, italic and
    // underline settings agree.
    format.setFontPointSize(size);
    // Normal is 50; weight 0 would pick a hair-thin face where one exists.
    format.setFontWeight(text->bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(text->italic());
    format.setUnderlineStyle(text->underlined() ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    QTextCursor cursor(&formatted);
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);
    // The formatted copy is finished before it is handed over, as setHtml replaces whatever
    // content the item had.
    text->setHtml(formatted.toHtml());
    text->setTextInteractionFlags(Qt::NoTextInteraction);

    if (editMode == 1) {
        text->setFlag(QGraphicsItem::ItemIsSelectable);
        text->setFlag(QGraphicsItem::ItemIsMovable);
    }
    actScene->addItem(text);
    text->wrapText();

    if (project) {
        // For a single text the project is asked directly instead of building the table that
        // loadMarkerTextItems uses; the rule of one marker per defect is the same.
        const int markerId = onlyMarkerId(project->getMarker4Defect(defectId));
        // The marker is looked for in the scene passed in, which may be null; the text then simply
        // stays unlinked.
        RVLMarkerItem* marker = markerId == -1 || !scene ? nullptr : scene->getMarkerItemById(markerId);
        if (marker)
            marker->markerTextItem = text;
    }
    return text;
}
