/*
 * Builds the project's table models from static column tables, hands out row ids and seeds the
 * completer lists. initModels walks one setup table: each entry names the member to fill, the
 * database table and its column settings, and the model is selected after these are applied.
 * Models with generated ids send primeInsert to sqlTableIdGenerator, which reserves an id through
 * nextIds. Address list item models are built on demand, one per list, and need m_valid.
 * destroyModels clears all of these along with the remembered ids, so that initModels can start
 * afresh on another database.
 */
#include "project/RVLProject.h"

#include "project/RVLCompleterDefaults.h"
#include "project/RVLSqlTableModel.h"

#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// One column's setup, applied by applyColumns. A row holds static text and enum values only, so
// the tables below can be shared by several models.
struct ColumnSetting {
    const char* column;
    // Untyped leaves the type to the model; other values are passed to setType.
    QVariant::Type type;
    RVLSqlTableModel::DISPLAYROLE_TYPE display;
    const char* caption; // translated in the context RVLProject; null for none
};

using M = RVLSqlTableModel;
// QVariant::Invalid can't be wanted as a real column type, so it serves as the mark for "set no
// type".
const QVariant::Type Untyped = QVariant::Invalid;

const ColumnSetting metaColumns[] = {
    {"key", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"value", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
};

// No column has a caption or a display kind here, so just the value types reach the model.
const ColumnSetting rvlColumns[] = {
    {"id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"projectname", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"projectnumber", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"logo_image_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"logo_align", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"logo2_image_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"logo2_align", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"headline_left", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"headline_center", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"headline_right", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"footer_left", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"footer_center", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"footer_right", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"email_subject", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"email_body", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"project_data_modified", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
};

// Shared by m_modelDefect and the models from buildDefectDisplayModel, so a change here shows in
// both. Note that deadline_3 has neither the caption nor the date display of deadline_1 and
// deadline_2, and that creation_date has the Date type but no display kind.
const ColumnSetting defectColumns[] = {
    {"id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"number", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Nr.")},
    {"description", QVariant::String, M::DISPLAYROLE_HTML, QT_TRANSLATE_NOOP("RVLProject", "Beschreibung")},
    {"company_id", QVariant::Int, M::DISPLAYROLE_COMPANY, QT_TRANSLATE_NOOP("RVLProject", "Firma")},
    {"type", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Typ")},
    {"user_id", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Autor")},
    {"creation_date", QVariant::Date, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Erfasst am")},
    {"roomname", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Raum")},
    {"roombook_number", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Raumbuch-Nr.")},
    {"plan_info_id", QVariant::Int, M::DISPLAYROLE_PLAN, QT_TRANSLATE_NOOP("RVLProject", "Plan")},
    {"image_cnt", QVariant::Int, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Fotos")},
    {"correction_instruction", QVariant::String, M::DISPLAYROLE_NONE,
     QT_TRANSLATE_NOOP("RVLProject", "Beseitigungsanweisung")},
    {"priority", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Priorität")},
    {"correction_date", QVariant::Date, M::DISPLAYROLE_DATE, QT_TRANSLATE_NOOP("RVLProject", "Frist")},
    {"deadline_1", QVariant::Date, M::DISPLAYROLE_DATE, QT_TRANSLATE_NOOP("RVLProject", "1. Nachfrist")},
    {"deadline_2", QVariant::Date, M::DISPLAYROLE_DATE, QT_TRANSLATE_NOOP("RVLProject", "2. Nachfrist")},
    {"deadline_3", QVariant::Date, M::DISPLAYROLE_NONE, nullptr},
    {"status_id", QVariant::Int, M::DISPLAYROLE_STATUS, QT_TRANSLATE_NOOP("RVLProject", "Status")},
    {"reduction", QVariant::Bool, M::DISPLAYROLE_REDUCTION, QT_TRANSLATE_NOOP("RVLProject", "Minderung")},
    {"plan_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"site_journal_data_modified", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"imported_report_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"site_journal_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"delete_on_import", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
};

// The color column stays untyped and gets a display kind; initModels also makes it the source of
// the background colour, which this table can't express.
const ColumnSetting statusColumns[] = {
    {"id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"status", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Status")},
    {"color", Untyped, M::DISPLAYROLE_COLOR, QT_TRANSLATE_NOOP("RVLProject", "Farbe")},
    {"type", QVariant::Int, M::DISPLAYROLE_STATUS_TYPE, QT_TRANSLATE_NOOP("RVLProject", "Typ")},
    {"reduction_option", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"pos", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
};

// There is a pos column, but the setup in initModels doesn't sort this model by it.
const ColumnSetting planInfoColumns[] = {
    {"id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"plan_name", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Plan-Name oder Nummer")},
    {"plan_index", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Index")},
    {"date", QVariant::Date, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Datum")},
    {"plan_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"pos", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
};

// Sorted by pos in initModels, so that column has to exist in the table under this name.
const ColumnSetting photoInfoColumns[] = {
    {"id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"caption", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Titel")},
    {"comment", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Kommentar")},
    {"date", QVariant::Date, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Datum")},
    {"defect_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"image_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"pos", QVariant::Int, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Position")},
    {"site_journal_data_modified", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"site_journal_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"delete_on_import", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
};

// pos is untyped but still used: initModels sorts the companies by it.
const ColumnSetting companyColumns[] = {
    {"id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"type", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Gewerk")},
    {"firstname", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Vorname")},
    {"lastname", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Nachname")},
    {"company", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Firma")},
    {"street", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Straße")},
    {"plz", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "PLZ")},
    {"city", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Stadt")},
    {"telephone", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Telefon")},
    {"telefax", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Fax")},
    {"mobile", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Mobil")},
    {"email", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "E-Mail")},
    {"pos", Untyped, M::DISPLAYROLE_NONE, nullptr},
    {"modified", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"site_journal_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"delete_on_import", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
};

// Without captions and display kinds, two of the three passes in applyColumns do nothing for this
// table.
const ColumnSetting markerColumns[] = {
    {"id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"type", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"pos_x", QVariant::Double, M::DISPLAYROLE_NONE, nullptr},
    {"pos_y", QVariant::Double, M::DISPLAYROLE_NONE, nullptr},
    {"scale_factor", QVariant::Double, M::DISPLAYROLE_NONE, nullptr},
    {"rotation_angle", QVariant::Double, M::DISPLAYROLE_NONE, nullptr},
    {"color1", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"color2", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"linewidth", QVariant::Double, M::DISPLAYROLE_NONE, nullptr},
    {"transform_point_x", QVariant::Double, M::DISPLAYROLE_NONE, nullptr},
    {"transform_point_y", QVariant::Double, M::DISPLAYROLE_NONE, nullptr},
    {"plan_info_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"defect_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
};

const ColumnSetting markerTextColumns[] = {
    {"id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"pos_x", QVariant::Double, M::DISPLAYROLE_NONE, nullptr},
    {"pos_y", QVariant::Double, M::DISPLAYROLE_NONE, nullptr},
    {"scale_factor", QVariant::Double, M::DISPLAYROLE_NONE, nullptr},
    {"rotation_angle", QVariant::Double, M::DISPLAYROLE_NONE, nullptr},
    {"transform_point_x", QVariant::Double, M::DISPLAYROLE_NONE, nullptr},
    {"transform_point_y", QVariant::Double, M::DISPLAYROLE_NONE, nullptr},
    {"text", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"color", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"text_properties", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"font_family", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"font_size", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"plan_info_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"defect_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
};

const ColumnSetting addresslistColumns[] = {
    {"id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"name", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Adressenliste")},
};

// Used for each model that initAddresslistModels builds. addresslist_id has no caption; it is the
// column the model's filter compares and appendAddresslistItem fills.
const ColumnSetting addresslistItemColumns[] = {
    {"id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"addresslist_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"active", QVariant::Bool, M::DISPLAYROLE_CHECKBOX, QT_TRANSLATE_NOOP("RVLProject", "AN")},
    {"bcc", QVariant::Bool, M::DISPLAYROLE_CHECKBOX, QT_TRANSLATE_NOOP("RVLProject", "BCC")},
    {"type", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Typ/Gewerk")},
    {"lastname", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Nachname")},
    {"company", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "Firma")},
    {"email", QVariant::String, M::DISPLAYROLE_NONE, QT_TRANSLATE_NOOP("RVLProject", "E-Mail")},
};

// Both time columns are DateTime here, unlike the Date columns of the defects, so the time of day
// is part of the value.
const ColumnSetting importedReportColumns[] = {
    {"id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"site_journal_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"number", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"locked", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"user_id", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"creation_date", QVariant::DateTime, M::DISPLAYROLE_NONE, nullptr},
    {"exported_by_app", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"import_version", QVariant::DateTime, M::DISPLAYROLE_NONE, nullptr},
    {"delete_on_import", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
};

// This model isn't connected to sqlTableIdGenerator, so whoever adds a row must supply its id.
const ColumnSetting closedReportCompanyColumns[] = {
    {"id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"site_journal_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"ravelund_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
};

// The id is untyped here, unlike in the two tables that follow. None of the three gets ids from
// the generator: a row must bring its own.
const ColumnSetting deletedDefectColumns[] = {
    {"id", Untyped, M::DISPLAYROLE_NONE, nullptr},
    {"site_journal_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"number", QVariant::String, M::DISPLAYROLE_NONE, nullptr},
    {"imported_report_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"restore_on_import", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
};

const ColumnSetting deletedPhotoColumns[] = {
    {"id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"defect_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"site_journal_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"restore_on_import", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
};

const ColumnSetting deletedCompanyColumns[] = {
    {"id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"site_journal_id", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
    {"restore_on_import", QVariant::Int, M::DISPLAYROLE_NONE, nullptr},
};

// Captions first, then value types, then display kinds.
void applyColumns(RVLSqlTableModel* model, const ColumnSetting* columns, size_t count)
{
    // One past the last entry; count must be the real length of the array, which the callers take
    // with sizeof.
    const ColumnSetting* end = columns + count;
    for (const ColumnSetting* c = columns; c != end; ++c) {
        // Without a caption the header stays as the model has it. The text was only marked for
        // translation in the table, so it is looked up here, in the same context, RVLProject;
        // another context would find no translation.
        if (c->caption)
            model->setHeaderData(QString::fromLatin1(c->column), Qt::Horizontal, RVLProject::tr(c->caption),
                                 Qt::EditRole);
    }
    for (const ColumnSetting* c = columns; c != end; ++c) {
        // Calling setType with Invalid would replace the column's type rather than leave it alone.
        if (c->type != Untyped)
            model->setType(QString::fromLatin1(c->column), c->type);
    }
    for (const ColumnSetting* c = columns; c != end; ++c) {
        if (c->display != M::DISPLAYROLE_NONE)
            model->setDisplayroleType(QString::fromLatin1(c->column), c->display);
    }
}

// A text field with a completer list. The field text becomes part of a QSettings group name in
// initModels, so renaming it starts a new list and leaves the old one behind.
struct CompleterField {
    const char* field; // translated in the context RVLProject
    // Picks the default entries: completerSettingsInit passes it to RVLCompleterDefaults::values.
    int kind;
};

} // namespace

// Creates a model on the project's connection but does not load it: the caller applies its
// settings and then calls select. The project becomes the parent, which is how finishModelQueries
// finds the model and why it is deleted with the project at the latest.
RVLSqlTableModel* RVLProject::buildModel(int kind, const QString& table, bool manualSubmit)
{
    auto* model = new RVLSqlTableModel(RVLSqlTableModel::TABLE_NAMES(kind), this, _database);
    // Under manual submit, edits wait in the model until submitAll or revertAll. Otherwise the
    // strategy the constructor left in place holds.
    if (manualSubmit)
        model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // setTable reads the column names from the database, so _database must be open, and lookups by
    // column name such as fieldIndex work only after it.
    model->setTable(table);
    return model;
}

// Needs an open _database. openProject calls it after the table test and before it sets m_valid
// and reads the file version, which comes from the meta model made here.
void RVLProject::initModels()
{
    // The list is rebuilt from the setups below, so a rebuild after destroyModels doesn't add the
    // same fields twice.
    m_completerFields.clear();

    // One line of the setup table. It is local because only the loop below uses it.
    struct ModelSetup {
        // A pointer to member, so that the loop can both test the project's model pointer and
        // store the new model in it.
        RVLSqlTableModel* RVLProject::*member;
        RVLSqlTableModel::TABLE_NAMES kind;
        const char* table;
        bool manualSubmit;
        // Needs a column named pos in the table.
        bool sortByPos;
        // True when new rows get their id from sqlTableIdGenerator.
        bool ids;
        const ColumnSetting* columns;
        size_t columnCount;
        // An initializer_list only refers to its entries. They live as long as the setups array,
        // so they must not be kept beyond this function.
        std::initializer_list<CompleterField> completerFields;
    };
// Expands to two fields, the array and its length: metaColumns gives "metaColumns, 2". It works
// only for true arrays; for a pointer, sizeof would give a wrong count.
#define RVL_COLUMNS(list) list, sizeof(list) / sizeof(list[0])
    using P = RVLProject;
    // A new model needs a line here and an entry in destroyModels. Completer names are independent
    // of the column captions: roomname is headed "Raum", while its completer field is "Raumname".
    // The number beside each name is its kind; 0 is shared by several fields, while in the defect
    // list 1 to 4 belong to one field each.
    const ModelSetup setups[] = {
        {&P::m_modelMeta, M::TABLE_META, "meta", true, false, false, RVL_COLUMNS(metaColumns), {}},
        {&P::m_modelRVL, M::TABLE_RVL, "RVL", false, false, true, RVL_COLUMNS(rvlColumns), {}},
        {&P::m_modelDefect, M::TABLE_DEFECT, "defect", true, false, true, RVL_COLUMNS(defectColumns),
         {{QT_TR_NOOP("Beschreibung"), 0},
          {QT_TR_NOOP("Typ"), 3},
          {QT_TR_NOOP("Autor"), 0},
          {QT_TR_NOOP("Raumname"), 1},
          {QT_TR_NOOP("Raumbuch-Nr."), 2},
          {QT_TR_NOOP("Beseitigungsanweisung"), 0},
          {QT_TR_NOOP("Priorität"), 4}}},
        {&P::m_modelStatus, M::TABLE_STATUS, "status", true, false, true, RVL_COLUMNS(statusColumns), {}},
        {&P::m_modelPlanInfo, M::TABLE_PLAN_INFO, "plan_info", true, false, true, RVL_COLUMNS(planInfoColumns),
         {{QT_TR_NOOP("Plan-Name oder Nummer"), 0}, {QT_TR_NOOP("Index"), 0}}},
        {&P::m_modelImageInfo, M::TABLE_PHOTO_INFO, "photo_info", true, true, true, RVL_COLUMNS(photoInfoColumns),
         {{QT_TR_NOOP("Kommentar"), 0}}},
        {&P::m_modelCompany, M::TABLE_COMPANY, "company", true, true, true, RVL_COLUMNS(companyColumns), {}},
        {&P::m_modelMarker, M::TABLE_MARKER, "marker", true, false, true, RVL_COLUMNS(markerColumns), {}},
        {&P::m_modelMarkerText, M::TABLE_MARKER_TEXT, "marker_text", true, false, true,
         RVL_COLUMNS(markerTextColumns), {}},
        {&P::m_modelAddresslist, M::TABLE_ADDRESSLIST, "addresslist", false, false, true,
         RVL_COLUMNS(addresslistColumns), {}},
        {&P::m_modelImportedReport, M::TABLE_IMPORTED_REPORT, "imported_report", true, false, true,
         RVL_COLUMNS(importedReportColumns), {}},
        {&P::m_modelImportedClosedReportCompany, M::TABLE_IMPORTED_CLOSED_REPORT_COMPANY,
         "imported_closed_report_company", true, false, false, RVL_COLUMNS(closedReportCompanyColumns), {}},
        {&P::m_modelDeletedDefect, M::TABLE_DELETED_JRN_DEFECT, "deleted_site_journal_defect", true, false, false,
         RVL_COLUMNS(deletedDefectColumns), {}},
        {&P::m_modelDeletedImageInfo, M::TABLE_DELETED_JRN_PHOTO_INFO, "deleted_site_journal_photo_info", true,
         false, false, RVL_COLUMNS(deletedPhotoColumns), {}},
        {&P::m_modelDeletedCompany, M::TABLE_DELETED_JRN_COMPANY, "deleted_site_journal_company", true, false,
         false, RVL_COLUMNS(deletedCompanyColumns), {}},
    };
#undef RVL_COLUMNS

    for (const ModelSetup& setup : setups) {
        // A reference to the member itself, so the assignment below sets the project's pointer and
        // not a copy.
        RVLSqlTableModel*& model = this->*(setup.member);
        // A model that exists already stays, with its pending edits, and isn't connected to the id
        // generator a second time.
        if (model)
            continue;
        model = buildModel(setup.kind, QString::fromLatin1(setup.table), setup.manualSubmit);
        // setSort only stores the order and select applies it, so this must come before select;
        // fieldIndex in turn needs the setTable call made in buildModel.
        if (setup.sortByPos)
            model->setSort(model->fieldIndex("pos"), Qt::AscendingOrder);
        applyColumns(model, setup.columns, setup.columnCount);
        if (setup.kind == M::TABLE_STATUS)
            model->setBackgroundroleType("color", RVLSqlTableModel::BACKGROUNDROLE_COLOR);
        model->select();
        // Connected once per model, since a second connection would run the generator twice for
        // each new row.
        if (setup.ids)
            connect(model, &QSqlTableModel::primeInsert, this, &RVLProject::sqlTableIdGenerator);
        // The object name is the first part of the settings group. Without one, the fields of
        // different models could collide, so none are registered.
        const QString name = model->objectName();
        if (!name.isEmpty()) {
            // A model named "defect" with the field "Typ" would give the pair (3, "defect/Typ").
            // The slash makes QSettings nest the field below the model, and tr makes the name
            // depend on the program's language.
            for (const CompleterField& f : setup.completerFields)
                m_completerFields.append(qMakePair(f.kind, name + "/" + tr(f.field)));
        }
    }

    // Must follow the loop, as it works on the list gathered there.
    completerSettingsInit();
}

// Returns a further, independent model of the defects, set up like m_modelDefect but not yet
// selected and not connected to the id generator. No member keeps it and destroyModels doesn't
// delete it, so the caller has to do so before the connection is closed; otherwise it lasts as
// long as the project.
RVLSqlTableModel* RVLProject::buildDefectDisplayModel()
{
    RVLSqlTableModel* model = buildModel(M::TABLE_DEFECT, "defect", true);
    applyColumns(model, defectColumns, sizeof(defectColumns) / sizeof(defectColumns[0]));
    return model;
}

// Pending edits that were not submitted are lost. Run this before the database connection is
// removed, since the models hold queries on it.
void RVLProject::destroyModels()
{
    // Addresses of the members, so the loop can also reset them. A member left out here would keep
    // pointing at a model of the closed database, and initModels would skip it.
    RVLSqlTableModel** models[] = {
        &m_modelMeta,     &m_modelRVL,         &m_modelDefect,           &m_modelPlanInfo,
        &m_modelImageInfo, &m_modelStatus,     &m_modelCompany,          &m_modelMarker,
        &m_modelMarkerText, &m_modelAddresslist, &m_modelImportedReport, &m_modelDeletedDefect,
        &m_modelDeletedImageInfo, &m_modelDeletedCompany, &m_modelImportedClosedReportCompany,
    };
    for (RVLSqlTableModel** model : models) {
        // Deleting a null pointer does nothing, so this also works when no models were built, or
        // when called twice.
        delete *model;
        *model = nullptr;
    }
    qDeleteAll(m_modelsAddresslistItem);
    m_modelsAddresslistItem.clear();
    // The next project counts its own ids; remembered ones would push its numbers up for no
    // reason.
    m_idsHandedOut.clear();
}

void RVLProject::finishModelQueries()
{
    // Covers the members, the address list models and any living model from
    // buildDefectDisplayModel, as buildModel makes them all direct children. Models nested deeper
    // are left alone.
    for (RVLSqlTableModel* model : findChildren<RVLSqlTableModel*>(QString(), Qt::FindDirectChildrenOnly))
        model->fetch_all();
}

// --- address lists -------------------------------------------------------------

void RVLProject::initAddresslistModels(int addresslistId)
{
    // A second call for the same list keeps the existing model. Before m_valid is set nothing is
    // built, so modelAddresslistItem then returns null.
    if (m_modelsAddresslistItem.contains(addresslistId) || !m_valid)
        return;
    // Not manual submit: unlike most project models, these don't collect edits for a submitAll.
    RVLSqlTableModel* model = buildModel(RVLSqlTableModel::TABLE_ADDRESS, "addresslist_item", false);
    applyColumns(model, addresslistItemColumns, sizeof(addresslistItemColumns) / sizeof(addresslistItemColumns[0]));
    // List 7 gives the filter addresslist_id = '7'. The value is an int, so it can't break the
    // quoting. Set before select, the filter takes effect with the first load.
    model->setFilter(QString("addresslist_id = '%1'").arg(addresslistId));
    model->select();
    m_modelsAddresslistItem.insert(addresslistId, model);
    // The models of all lists share the table addresslist_item and thus one counter, so an id is
    // unique across lists, not just within one.
    connect(model, &QSqlTableModel::primeInsert, this, &RVLProject::sqlTableIdGenerator);
}

// Builds the model on first use. The project keeps ownership, and the pointer is dead after
// destroyModels.
RVLSqlTableModel* RVLProject::modelAddresslistItem(int addresslistId)
{
    initAddresslistModels(addresslistId);
    return m_modelsAddresslistItem.value(addresslistId, nullptr);
}

// Returns what appendRow gives, or -1 without a model. The row names no id, so the generator
// supplies it.
int RVLProject::appendAddresslist()
{
    if (!m_modelAddresslist)
        return -1;
    return m_modelAddresslist->appendRow({{"name", tr("Neue Adressliste")}});
}

// The new row carries its list's id; without it the model's filter would hide the row after the
// next select.
int RVLProject::appendAddresslistItem(int addresslistId, bool active, bool bcc)
{
    RVLSqlTableModel* model = modelAddresslistItem(addresslistId);
    if (!model)
        return -1;
    // QString("") is empty but not null, so the text columns hold empty text; a null QString would
    // be stored as NULL.
    return model->appendRow({{"addresslist_id", addresslistId},
                             {"active", active},
                             {"bcc", bcc},
                             {"type", QString("")},
                             {"lastname", QString("")},
                             {"company", QString("")},
                             {"email", QString("")}});
}

// --- ids ---------------------------------------------------------------------------

int RVLProject::nextIds(const QString& table, int count, QSqlError* error)
{
    // Reserves count consecutive ids and returns the first; the last is first + count - 1. The
    // error pointer must not be null and should point to a fresh QSqlError, because its state is
    // checked at the end.
    beginTransaction();
    QSqlQuery query(_database);
    query.prepare("SELECT id_table, id_counter FROM id_generator WHERE id_table = :tablename");
    query.bindValue(":tablename", table);
    // No row for the table, or a failed query, counts as 0 and leads to an INSERT further down
    // instead of an UPDATE.
    const bool haveCounter = query.exec() && query.next();
    const int counter = haveCounter ? query.value(1).toInt() : 0;

    // A counter that is missing or behind the table (rows written without
    // the generator, a file from elsewhere) must not hand out a taken id.
    // Pending rows of the models got their ids from here, and the largest
    // id handed out is remembered (m_idsHandedOut), so the table's largest
    // stored id is the only other bound.
    int largest = 0;
    // A table name can't be bound as a parameter and goes into the SQL text, so only plain
    // identifiers get that far. For other names the counter and the remembered id are the only
    // bounds.
    static const QRegularExpression identifier("^[A-Za-z_][A-Za-z0-9_]*$");
    if (identifier.match(table).hasMatch()) {
        QSqlQuery max(_database);
        // MAX over an empty table returns one row with NULL, which toInt turns into 0.
        if (max.exec(QString("SELECT MAX(id) FROM %1").arg(table)) && max.next())
            largest = qMax(largest, max.value(0).toInt());
    }
    // With counter 10, largest stored id 12, remembered id 11 and count 3, first is 13: the ids 13
    // to 15 are handed out and 15 is stored as the counter. For a new, empty table the first id is
    // 1.
    const int first = qMax(qMax(counter, largest), m_idsHandedOut.value(table)) + 1;
    // Remembered before the write, so that ids are not handed out again even when storing the
    // counter fails.
    m_idsHandedOut.insert(table, first + count - 1);

    QSqlQuery write(_database);
    if (haveCounter)
        write.prepare("UPDATE id_generator SET id_counter = :newid WHERE id_table = :tablename");
    else
        write.prepare("INSERT INTO id_generator (id_table, id_counter) VALUES (:tablename, :newid)");
    // The counter holds the last id handed out, not the next free one, which is why 1 is added
    // when it is read.
    write.bindValue(":newid", first + count - 1);
    write.bindValue(":tablename", table);
    if (!write.exec()) {
        *error = write.lastError();
        // A refusal that undid the caller's transaction is the whole
        // change's, whoever drops this one.
        noteRefusedWrite(*error);
    }
    endTransaction();
    // Inside a transaction that is lost the ids are never stored.
    if (!error->isValid())
        transactionLost(error);
    // Returned after a failed write too; only *error tells the difference.
    return first;
}

// Slot for primeInsert, which Qt emits while a new row is being set up. The changes reach the row
// through the record reference.
void RVLProject::sqlTableIdGenerator(int row, QSqlRecord& record)
{
    Q_UNUSED(row)
    auto* model = qobject_cast<RVLSqlTableModel*>(sender());
    // sender() is set only during a signal, so a direct call ends here.
    if (!model)
        return;
    const QVariant given = record.value("id");
    // Null and 0 both mean "no id yet"; any other id was chosen by the caller and stays.
    if (!given.isNull() && given.toInt() != 0)
        return;

    // A failed write still hands out the id, as the model needs one; the
    // row's own submit then tells whether the table takes it. A refusal
    // that undid the open transaction has been noted by nextIds, so the
    // submits of the change are refused with it.
    QSqlError error;
    const int id = nextIds(model->tableName(), 1, &error);

    // Qt leaves fields not flagged as generated out of the INSERT, so without this the new id
    // would not reach the table.
    record.setGenerated("id", true);
    record.setValue("id", id);
    model->setDataById(id, "id", id, Qt::EditRole);
}

// --- completer lists ----------------------------------------------------------------

void RVLProject::completerSettingsInit()
{
    if (m_completerFields.isEmpty())
        return;

    QSettings settings;
    // Field names are translated, so each language keeps its lists in its own group.
    settings.beginGroup(RVLCompleterDefaults::languageGroup());
    // Only fields that have no list yet are seeded; a list the user already
    // has (edited, or left by another project) stays as it is. The completer
    // dialog's reset and its OK write a field's "Values" without "Enabled",
    // so either of the two marks a field as the user's.
    for (const auto& field : qAsConst(m_completerFields)) {
        settings.beginGroup(field.second);
        // QSettings stores an array as a group, so "Values" has to be looked for among the child
        // groups and not with contains.
        if (!settings.contains("Enabled") && !settings.childGroups().contains("Values")) {
            settings.setValue("Enabled", QString("true"));
            const QStringList values = RVLCompleterDefaults::values(field.first);
            settings.beginWriteArray("Values");
            for (int i = 0; i < values.size(); ++i) {
                // QSettings numbers array entries from 1, so the first value ends up under
                // "Values/1/Centry".
                settings.setArrayIndex(i);
                settings.setValue("Centry", values.at(i));
            }
            // endArray also writes the array's size, which beginReadArray needs to find the
            // entries.
            settings.endArray();
        }
        // Each beginGroup needs its endGroup, whether or not the field was seeded; otherwise the
        // next field would be nested inside this one.
        settings.endGroup();
    }
    settings.endGroup();
}
