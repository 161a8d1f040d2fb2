/*
 * Sits between one SQL table and the views. Reads pass through data, where a column's display kind
 * or else its declared type shapes the raw value; writes pass through setData, which converts to
 * the declared type before the base model stores it as pending. Lookups by id share a lazily built
 * hash and a cached row count, both kept right by the model's own signals, so code that blocks
 * signals has to reset them itself. Pending changes leave through submitAll, and after a rollback
 * the result of an earlier pendingRows call brings them back through restorePendingRows.
 */
#include "project/RVLSqlTableModel.h"

#include "project/RVLProject.h"
#include "project/RVLShared.h"

#include <QBuffer>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QIcon>
#include <QPixmap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTextDocumentFragment>
#include <QTime>

#include <algorithm>
#include <atomic>

namespace {

// The last stamp given to any model; models of a reopened project go on
// from there, so no stamp is ever handed out twice.
std::atomic<quint64> lastChangeStamp{0};

} // namespace

// The project is also the QObject parent, so it deletes the model. It may be null: the places that
// use m_project test it first.
RVLSqlTableModel::RVLSqlTableModel(TABLE_NAMES kind, RVLProject* project, QSqlDatabase db)
    : QSqlTableModel(project, db)
    , kind(kind)
    , m_project(project)
{
    setObjectName(resolveTableName(kind));
    touch();

    // Keep the id hash in step with the rows: appends extend it lazily,
    // anything else that moves rows throws it away.
    connect(this, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int) {
                // Rows that start exactly at the current count are an append, fetched or new, and
                // leave the known row numbers valid. An insert further up shifts them.
                if (first != rowCount())
                    invalidateIdCache();
            });
    // -1 means the count is unknown, and adding to it would give a wrong number, so it stays -1
    // until rowCount() asks the base. With 200 rows known, an insert of rows 200 to 249 gives 200
    // + 249 - 200 + 1 = 250.
    connect(this, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (m_rowCount >= 0)
            m_rowCount += last - first + 1;
    });
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { invalidateIdCache(); });
    // The count is dropped only after the removal, since until then the rows are still there. This
    // connection is older than any a view makes, so views asking for the count in their own slot
    // get a fresh one.
    connect(this, &QAbstractItemModel::rowsRemoved, this, [this] { m_rowCount = -1; });
    connect(this, &QAbstractItemModel::rowsMoved, this, [this] { invalidateIdCache(); });
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_rowCount = -1; });
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        m_rowCount = -1;
        invalidateIdCache();
    });
    connect(this, &QAbstractItemModel::layoutChanged, this, [this] {
        m_rowCount = -1;
        invalidateIdCache();
    });
    connect(this, &QAbstractItemModel::dataChanged, this, &RVLSqlTableModel::idColumnChanged);

    // Rows inserted are left out: fetching announces them too. Inserts of
    // new rows go through insertRows, which stamps by itself.
    connect(this, &QAbstractItemModel::rowsRemoved, this, &RVLSqlTableModel::touch);
    connect(this, &QAbstractItemModel::rowsMoved, this, &RVLSqlTableModel::touch);
    connect(this, &QAbstractItemModel::dataChanged, this, &RVLSqlTableModel::touch);
    // A row marked for removal or inserted shows in the vertical header only.
    connect(this, &QAbstractItemModel::headerDataChanged, this, &RVLSqlTableModel::touch);
    connect(this, &QAbstractItemModel::modelReset, this, &RVLSqlTableModel::touch);
    connect(this, &QAbstractItemModel::layoutChanged, this, &RVLSqlTableModel::touch);
}

// The increment is atomic and returns the new value, so two models never share a stamp, not even
// when they are touched from different threads.
void RVLSqlTableModel::touch()
{
    m_changeStamp = ++lastChangeStamp;
}

// These are translated labels, not the SQL names that tableName() gives and that the code compares
// with, such as "defect". A kind without a case gets a null string and so an empty object name.
QString RVLSqlTableModel::resolveTableName(TABLE_NAMES kind)
{
    switch (kind) {
    case TABLE_META:
        return tr("Meta");
    case TABLE_RVL:
        return tr("RVL");
    case TABLE_DEFECT:
        return tr("Mängel");
    case TABLE_PLAN_INFO:
        return tr("Pläne");
    case TABLE_PHOTO_INFO:
        return tr("Fotos");
    case TABLE_ADDRESSLIST:
        return tr("Mail-Addresslisten");
    case TABLE_COMPANY:
        return tr("Firmen");
    case TABLE_ADDRESS:
        return tr("Mail-Addressen");
    default:
        return QString();
    }
}

// --- set-up -----------------------------------------------------------------

void RVLSqlTableModel::setType(int column, QVariant::Type type)
{
    m_types.insert(column, type);
}

// The name is turned into a number once, here, so the table must be set before. An unknown name
// gives -1, a key no real cell asks for. The same holds for the other setters by column name.
void RVLSqlTableModel::setType(const QString& column, QVariant::Type type)
{
    setType(fieldIndex(column), type);
}

void RVLSqlTableModel::setDisplayroleType(int column, DISPLAYROLE_TYPE kind)
{
    m_displayKinds.insert(column, kind);
}

void RVLSqlTableModel::setDisplayroleType(const QString& column, DISPLAYROLE_TYPE kind)
{
    setDisplayroleType(fieldIndex(column), kind);
}

void RVLSqlTableModel::setBackgroundroleType(const QString& column, BACKGROUNDROLE_TYPE kind)
{
    m_backgroundKinds.insert(fieldIndex(column), kind);
}

bool RVLSqlTableModel::setHeaderData(const QString& column, Qt::Orientation orientation,
                                     const QVariant& value, int role)
{
    return QSqlTableModel::setHeaderData(fieldIndex(column), orientation, value, role);
}

// --- showing values ------------------------------------------------------------

QVariant RVLSqlTableModel::data(const QModelIndex& index, int role) const
{
    // Order matters below: roles with a rule of their own return from the switch, and only the
    // remaining ones reach the display kinds and type conversion at the end.
    const int column = index.column();
    const QVariant::Type type = m_types.value(column, QVariant::Invalid);

    switch (role) {
    case Qt::DecorationRole:
        if (column == 10 && tableName() == QLatin1String("defect")) {
            // Loaded on the first call and shared from then on; every row shows the same icon,
            // whatever the cell holds.
            static const QIcon camera(":/RVLMainWindow/Resources/icon-camera.png");
            return camera;
        }
        return QSqlTableModel::data(index, role);
    case Qt::ToolTipRole:
        if (tableName() == QLatin1String("photo_info") || tableName() == QLatin1String("plan_info"))
            return thumbnailToolTip(index);
        return QSqlTableModel::data(index, role);
    case Qt::TextAlignmentRole:
        if (type == QVariant::Double)
            return int(Qt::AlignRight);
        return QSqlTableModel::data(index, role);
    case Qt::BackgroundRole: {
        // The cell's own text names the colour. It is read with EditRole because the display text
        // of a colour column is left blank, and it wins over the marks for pending rows below.
        if (m_backgroundKinds.value(column, BACKGROUNDROLE_NONE) == BACKGROUNDROLE_COLOR)
            return QColor(data(index, Qt::EditRole).toString());
        // The base marks a pending insert with "*" and a pending removal with "!" in the vertical
        // header, so these rows show green and red until they are submitted.
        const QString mark = headerData(index.row(), Qt::Vertical, Qt::DisplayRole).toString();
        if (mark == QLatin1String("*"))
            return QColor(120, 255, 120);
        if (mark == QLatin1String("!"))
            return QColor(255, 120, 120);
        return QSqlTableModel::data(index, role);
    }
    case Qt::CheckStateRole:
        // 2 is Qt::Checked and 0 is Qt::Unchecked; a null reads as unchecked. setData expects the
        // same 2 back.
        if (type == QVariant::Bool)
            return data(index, Qt::EditRole).toBool() ? 2 : 0;
        return QSqlTableModel::data(index, role);
    default:
        break;
    }

    const QVariant value = QSqlTableModel::data(index, role);
    if (role == Qt::DisplayRole) {
        // A display kind gets the raw value and overrides the declared type. EditRole skips it, so
        // code that needs the id behind a company, status or plan cell has to ask with EditRole.
        const DISPLAYROLE_TYPE kind = m_displayKinds.value(column, DISPLAYROLE_NONE);
        if (kind != DISPLAYROLE_NONE)
            return displayKindText(kind, value, index);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return value;
    // EditRole is converted too: a column declared Date hands out text here, not a QDate. Code
    // that needs the value as held calls QSqlTableModel::data directly.
    return convertForDisplay(value, type);
}

QVariant RVLSqlTableModel::convertForDisplay(const QVariant& value, QVariant::Type type) const
{
    if (type == QVariant::Invalid || !value.isValid())
        return value;
    // A null number comes back invalid, while for other types the null stays a valid variant of
    // the declared type.
    if (value.isNull())
        return type == QVariant::Double ? QVariant() : QVariant(type);

    switch (type) {
    case QVariant::Date: {
        const QDate date = value.toDate();
        if (date.isValid())
            return RVLProject::date2String(date);
        // Text that cannot be read as a date is shown as it stands instead of vanishing from the
        // cell.
        const QString text = value.toString();
        if (!text.isEmpty())
            return text;
        return QVariant(QVariant::Date);
    }
    case QVariant::DateTime: {
        const QDateTime dateTime = value.toDateTime();
        if (!dateTime.isValid())
            return QVariant(QVariant::DateTime);
        return dateTime;
    }
    default: {
        QVariant converted = value;
        // convert changes the variant's type even when the value does not fit: "abc" in an Int
        // column comes out as a null Int, which reads as 0.
        converted.convert(type);
        return converted;
    }
    }
}

// Turns a raw value into the text a cell shows. Company, status and plan cells hold ids that are
// looked up in the project's other models; a missing project, model or row gives the blank text,
// never an error.
QVariant RVLSqlTableModel::displayKindText(DISPLAYROLE_TYPE kind, const QVariant& value,
                                           const QModelIndex& index) const
{
    const QString empty(QLatin1String(""));
    switch (kind) {
    case DISPLAYROLE_COMPANY: {
        RVLSqlTableModel* companies = m_project ? m_project->modelCompany() : nullptr;
        if (!companies)
            return empty;
        // A null value reads as id 0. The first lookup reads the whole company table, even when it
        // comes from painting a single cell.
        const int row = companies->rowById(value.toInt());
        if (row < 0)
            return empty;
        return RVLShared::getCompanyFormat(companies, row, "  ");
    }
    // No text for these kinds; the value itself is still there under EditRole, which the
    // background colour relies on.
    case DISPLAYROLE_CHECKBOX:
    case DISPLAYROLE_COLOR:
    case DISPLAYROLE_REDUCTION:
        return empty;
    case DISPLAYROLE_HTML: {
        const QString html = value.toString();
        if (html.isEmpty())
            return value;
        // Markup without any text in it, such as an empty paragraph, counts as blank.
        const QString plain = QTextDocumentFragment::fromHtml(html).toPlainText();
        return plain.isEmpty() ? empty : plain;
    }
    case DISPLAYROLE_DATE:
        if (value.type() == QVariant::Date) {
            const QDate date = value.toDate();
            return date.isValid() ? RVLProject::date2String(date) : empty;
        }
        if (value.type() == QVariant::String) {
            const QString text = value.toString();
            // Dates kept as text are tried as ISO first and then in the project's own form.
            QDate date = QDate::fromString(text, Qt::ISODate);
            if (!date.isValid())
                date = RVLProject::string2Date(text);
            return RVLProject::date2String(date);
        }
        return empty;
    case DISPLAYROLE_STATUS: {
        RVLSqlTableModel* statuses = m_project ? m_project->modelStatus() : nullptr;
        if (!statuses)
            return empty;
        const int row = statuses->rowById(value.toInt());
        if (row < 0)
            return empty;
        QString text = statuses->data(row, "status", Qt::EditRole).toString();
        // The row number of the shown cell is used as a row of the defect model, so this kind
        // belongs on a column of that model. m_project needs no test here, since the status model
        // was obtained from it. The check state is 2 only if "reduction" is declared Bool.
        RVLSqlTableModel* defects = m_project->modelDefect();
        if (defects && defects->data(index.row(), "reduction", Qt::CheckStateRole).toInt() == 2)
            text = tr("%1 - mit Minderung").arg(text);
        return text;
    }
    case DISPLAYROLE_STATUS_TYPE:
        // Null reads as 0 and so falls to the default with all other numbers.
        switch (value.toInt()) {
        case 2:
            return tr("Benutzerstatus");
        case 1:
            return tr("Standardstatus");
        default:
            return empty;
        }
    case DISPLAYROLE_PLAN: {
        RVLSqlTableModel* plans = m_project ? m_project->modelPlanInfo() : nullptr;
        if (!plans)
            return empty;
        const int row = plans->rowById(value.toInt());
        if (row < 0)
            return empty;
        return plans->data(row, "plan_name", Qt::EditRole).toString();
    }
    case DISPLAYROLE_NONE:
        break;
    }
    return value;
}

QVariant RVLSqlTableModel::thumbnailToolTip(const QModelIndex& index) const
{
    const QString empty(QLatin1String(""));
    if (!m_project)
        return empty;
    QPixmap thumbnail;
    if (tableName() == QLatin1String("photo_info"))
        thumbnail = m_project->getImageThumbnailPixmap(data(index.row(), "image_id", Qt::EditRole).toInt());
    else
        thumbnail = m_project->getPlanThumbnailPixmap(data(index.row(), "plan_id", Qt::EditRole).toInt());
    if (thumbnail.isNull())
        return empty;

    // The picture is packed into the tool tip's HTML as base64, so no file has to exist for it. It
    // is encoded anew on each request. The buffer writes into bytes, which therefore has to be
    // declared before it and outlive it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    thumbnail.save(&buffer, "JPG");
    return QString("<img src=\"data:image/jpg;base64,%1\"/>").arg(QString::fromLatin1(bytes.toBase64()));
}

// Counts the rows fetched so far plus pending inserts, not the whole table; callers that need all
// rows run fetch_all first. The base is asked only when the cached count is -1.
int RVLSqlTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (m_rowCount < 0)
        m_rowCount = QSqlTableModel::rowCount(parent);
    return m_rowCount;
}

Qt::ItemFlags RVLSqlTableModel::flags(const QModelIndex& index) const
{
    // Bool cells get this fixed set without asking the base. Ticking one arrives in setData as
    // Qt::CheckStateRole, not as an edited value.
    if (m_types.value(index.column(), QVariant::Invalid) == QVariant::Bool)
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
    return QSqlTableModel::flags(index);
}

// --- storing values -----------------------------------------------------------

QVariant RVLSqlTableModel::convertForStorage(const QVariant& value, QVariant::Type type) const
{
    const QVariant::Type given = value.type();
    if (given == QVariant::Date && type == QVariant::Date)
        return value;
    // Keeps the time of day and drops the date.
    if (given == QVariant::DateTime && type == QVariant::Time)
        return value.toDateTime().time();
    if ((given == QVariant::DateTime || given == QVariant::String) && type == QVariant::DateTime) {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.isValid() ? QVariant(dateTime) : QVariant(QVariant::DateTime);
    }
    if (given == QVariant::String && type == QVariant::Time) {
        const QTime time = value.toTime();
        return time.isValid() ? QVariant(time) : QVariant(QVariant::Time);
    }
    if (given == QVariant::String && type == QVariant::Date) {
        // data hands out a Date cell as project-formatted text even for EditRole, so such text can
        // come back here. Text that neither form can read is stored as a null date.
        QDate date = QDate::fromString(value.toString(), Qt::ISODate);
        if (!date.isValid())
            date = RVLProject::string2Date(value.toString());
        return date.isValid() ? QVariant(date) : QVariant(QVariant::Date);
    }
    if (given == QVariant::Invalid || value.isNull())
        return QVariant(type);
    QVariant converted = value;
    converted.convert(type);
    return converted;
}

QVariant RVLSqlTableModel::storageValue(int column, const QVariant& value) const
{
    const QVariant::Type type = m_types.value(column, QVariant::Invalid);
    return type == QVariant::Invalid ? value : convertForStorage(value, type);
}

bool RVLSqlTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const QVariant::Type type = m_types.value(index.column(), QVariant::Invalid);
    // Only 2 (Qt::Checked) stores true; a partial check, 1, stores false. The value goes in under
    // EditRole because the base keeps data, not check states.
    if (role == Qt::CheckStateRole && type == QVariant::Bool)
        return QSqlTableModel::setData(index, value.toInt() == 2, Qt::EditRole);

    const QVariant stored =
        role == Qt::DisplayRole || role == Qt::EditRole ? storageValue(index.column(), value) : value;
    const bool ok = QSqlTableModel::setData(index, stored, role);
    // dataChanged stamps as well, but it does not arrive while signals are blocked, so the stamp
    // is also taken here. It is taken even if the write failed, which costs a needless rebuild at
    // worst.
    touch();
    fetch_all();
    return ok;
}

bool RVLSqlTableModel::insertRows(int row, int count, const QModelIndex& parent)
{
    const bool ok = QSqlTableModel::insertRows(row, count, parent);
    touch();
    fetch_all();
    return ok;
}

bool RVLSqlTableModel::removeRows(int row, int count, const QModelIndex& parent, bool submit)
{
    const bool ok = QSqlTableModel::removeRows(row, count, parent);
    touch();
    if (!ok || !submit)
        return ok;
    fetch_all();
    // This writes everything pending in the model, not just the rows removed here.
    return submitAll(true);
}

// --- access by row, column and id ------------------------------------------------

QModelIndex RVLSqlTableModel::index(int row, const QString& column) const
{
    // An unknown column, or a row beyond those fetched, gives an invalid index. Reading through it
    // yields an invalid value and writing returns false.
    return QSqlTableModel::index(row, fieldIndex(column));
}

QVariant RVLSqlTableModel::data(int row, const QString& column, int role) const
{
    return data(index(row, column), role);
}

bool RVLSqlTableModel::setData(int row, const QString& column, const QVariant& value, int role)
{
    return setData(index(row, column), value, role);
}

// Reads past this class's data, so neither a declared type nor a display kind can alter the id. A
// null id reads as 0.
int RVLSqlTableModel::idOfRow(int row) const
{
    return QSqlTableModel::data(QSqlTableModel::index(row, fieldIndex("id")), Qt::DisplayRole).toInt();
}

// The hash, the list of ids by row and the largest id describe the same rows and must be dropped
// together.
void RVLSqlTableModel::invalidateIdCache() const
{
    m_idCacheValid = false;
    m_rowOfId.clear();
    m_idOfRow.clear();
    m_maxId = 0;
}

void RVLSqlTableModel::buildIdCache() const
{
    fetch_all();
    // A list longer than the model describes rows that are gone, so it cannot simply be extended.
    if (!m_idCacheValid || m_idOfRow.size() > rowCount())
        invalidateIdCache();
    // Rows appended since the last look are added; the first row of an id wins.
    const int rows = rowCount();
    m_idOfRow.reserve(rows);
    // Starts where the list ends: with 500 ids known and 503 rows, only rows 500 to 502 are read.
    for (int row = m_idOfRow.size(); row < rows; ++row) {
        const int id = idOfRow(row);
        m_idOfRow.append(id);
        if (!m_rowOfId.contains(id))
            m_rowOfId.insert(id, row);
        m_maxId = qMax(m_maxId, id);
    }
    m_idCacheValid = true;
}

void RVLSqlTableModel::idColumnChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (!m_idCacheValid)
        return;
    const int idColumn = fieldIndex("id");
    if (idColumn < topLeft.column() || idColumn > bottomRight.column())
        return;
    for (int row = topLeft.row(); row <= bottomRight.row() && m_idCacheValid; ++row) {
        if (row >= m_idOfRow.size())
            continue; // not looked at yet; picked up by the next lookup
        const int oldId = m_idOfRow.at(row);
        const int newId = idOfRow(row);
        if (oldId == newId)
            continue;
        if (m_rowOfId.value(oldId, -1) == row || oldId == m_maxId) {
            // Another row may now be the first of the old id, or the
            // largest id may have dropped: look at everything again.
            invalidateIdCache();
            return;
        }
        // Reached only when an earlier row holds the old id as well and a larger id exists. With
        // ids 5, 5, 9 in rows 0 to 2, changing row 1 to 3 leaves 5 at row 0, enters 3 at row 1 and
        // keeps 9 as the largest.
        m_idOfRow[row] = newId;
        const int firstRow = m_rowOfId.value(newId, -1);
        if (firstRow < 0 || firstRow > row)
            m_rowOfId.insert(newId, row);
        m_maxId = qMax(m_maxId, newId);
    }
}

// Returns -1 for an unknown id. Where an id occurs twice, the first row is found.
int RVLSqlTableModel::rowById(int id) const
{
    buildIdCache();
    return m_rowOfId.value(id, -1);
}

QModelIndex RVLSqlTableModel::indexById(int id, const QString& column) const
{
    const int row = rowById(id);
    if (row < 0)
        return QModelIndex();
    return index(row, column);
}

QVariant RVLSqlTableModel::dataById(int id, const QString& column, int role) const
{
    // The default role gives the text as displayed; pass EditRole to get past the display kind.
    return data(indexById(id, column), role);
}

bool RVLSqlTableModel::setDataById(int id, const QString& column, const QVariant& value, int role)
{
    const QModelIndex cell = indexById(id, column);
    if (!cell.isValid())
        return false;
    return setData(cell, value, role);
}

// Pending inserts count too. The search starts at 0, so an empty model gives 0.
int RVLSqlTableModel::last_id() const
{
    buildIdCache();
    return m_maxId;
}

// Scans all rows on each call, as nothing is cached for this column. An empty table and one
// without a "pos" column both give 0.
int RVLSqlTableModel::maxPos() const
{
    fetch_all();
    const int posColumn = fieldIndex("pos");
    if (posColumn < 0)
        return 0;
    int result = 0;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row)
        result = qMax(result, QSqlTableModel::data(QSqlTableModel::index(row, posColumn)).toInt());
    return result;
}

// The record has to match as a whole, so a row edited since rec was taken is not found. Without
// fetch, -1 only says that the rows read so far hold no match.
int RVLSqlTableModel::record_position(const QSqlRecord& rec, bool fetch) const
{
    if (fetch)
        fetch_all();
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        if (record(row) == rec)
            return row;
    }
    return -1;
}

int RVLSqlTableModel::record_position(int id) const
{
    fetch_all();
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        // Takes the first column as the id, unlike rowById, which finds the column by its name,
        // and walks the rows instead of using the hash.
        if (record(row).value(0).toInt() == id)
            return row;
    }
    return -1;
}

// --- rows and submitting --------------------------------------------------------

bool RVLSqlTableModel::insertRow(int row, const QHash<QString, QVariant>& values)
{
    fetch_all();
    if (!insertRows(row, 1))
        return false;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        fetch_all();
        if (!setData(row, it.key(), it.value(), Qt::EditRole))
            return false;
    }
    return true;
}

int RVLSqlTableModel::appendRow(const QHash<QString, QVariant>& values)
{
    // Must precede rowCount(): with 200 of 1000 rows read, the count would be 200 and the new row
    // would land in the middle of the table.
    fetch_all();
    const int row = rowCount();
    return insertRow(row, values) ? row : -1;
}

// Const lookups need all rows, but fetchMore is not const, hence the cast. Fetching announces
// rows, so views may grow during a call that looks read-only. The cached count and hash follow
// those announcements; with signals blocked they do not.
void RVLSqlTableModel::fetch_all() const
{
    auto* self = const_cast<RVLSqlTableModel*>(this);
    while (self->canFetchMore(QModelIndex()))
        self->fetchMore(QModelIndex());
}

bool RVLSqlTableModel::readColumns(const QStringList& columns,
                                   const std::function<void(int row, const QVector<QVariant>& values)>& take,
                                   QSqlError* error) const
{
    // One vector serves every row, so take must copy what it wants to keep beyond its call.
    QVector<QVariant> values(columns.size());
    if (isDirty()) {
        fetch_all();
        QVector<int> fields;
        for (const QString& column : columns)
            fields.append(fieldIndex(column));
        const int rows = rowCount();
        for (int row = 0; row < rows; ++row) {
            for (int i = 0; i < fields.size(); ++i)
                values[i] = fields.at(i) < 0 ? QVariant()
                                             : QSqlTableModel::data(QSqlTableModel::index(row, fields.at(i)),
                                                                    Qt::EditRole);
            take(row, values);
        }
        return true;
    }
    QSqlQuery query(database());
    // Has to be set before exec. The driver then need not keep rows already passed.
    query.setForwardOnly(true);
    // The model's own statement carries its filter and sort order, which makes the row numbers
    // counted below match the model's.
    if (!query.exec(selectStatement())) {
        if (error)
            *error = query.lastError();
        return false;
    }
    QVector<int> fields;
    const QSqlRecord record = query.record();
    for (const QString& column : columns)
        fields.append(record.indexOf(column));
    int row = 0;
    while (query.next()) {
        for (int i = 0; i < fields.size(); ++i)
            values[i] = fields.at(i) < 0 ? QVariant() : query.value(fields.at(i));
        take(row++, values);
    }
    // A read that breaks off leaves its error on the query.
    if (query.lastError().isValid()) {
        // Rows before the break have already been handed to take, so on false the caller has to
        // discard what it collected.
        if (error)
            *error = query.lastError();
        return false;
    }
    return true;
}

QList<RVLSqlTableModel::PendingRow> RVLSqlTableModel::pendingRows() const
{
    QList<PendingRow> rows;
    if (!isDirty())
        return rows;
    fetch_all();
    const int rowTotal = rowCount();
    const int columns = columnCount();
    for (int row = 0; row < rowTotal; ++row) {
        // The vertical header is the table model's only public word on how
        // a row is pending: "*" inserted, "!" marked for removal.
        const QString mark = QSqlTableModel::headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
        // Rows without a mark may be changed or untouched; those with no dirty cell are skipped
        // below. Removed rows list no columns, because only the mark has to be restored.
        PendingRow pending{PendingRow::Changed, QSqlRecord(), {}};
        if (mark == QLatin1String("*")) {
            pending.kind = PendingRow::Inserted;
            // The columns the row's insert writes; the others keep the
            // table's defaults.
            const QSqlRecord generated = QSqlTableModel::record(row);
            for (int column = 0; column < columns; ++column) {
                if (generated.isGenerated(column))
                    pending.changedColumns.append(column);
            }
        } else if (mark == QLatin1String("!")) {
            pending.kind = PendingRow::Removed;
        } else {
            for (int column = 0; column < columns; ++column) {
                if (isDirty(QSqlTableModel::index(row, column)))
                    pending.changedColumns.append(column);
            }
            if (pending.changedColumns.isEmpty())
                continue;
        }
        // The values as the model holds them for its write, not as shown.
        pending.record = QSqlTableModel::record();
        for (int column = 0; column < columns; ++column)
            pending.record.setValue(column, QSqlTableModel::data(QSqlTableModel::index(row, column), Qt::EditRole));
        rows.append(pending);
    }
    return rows;
}

bool RVLSqlTableModel::restorePendingRows(const QList<PendingRow>& rows)
{
    // The views hear of one reset, however many rows come back: the rows
    // are put back with the model's own signals held, which would tell
    // every row and cell on its own and have the id generator hand out
    // and write a new id for every row inserted again. The row count and
    // the id hash, kept by those signals, are kept by hand meanwhile.
    beginResetModel();
    bool ok = true;
    {
        // Starts after beginResetModel and ends with this block, before endResetModel, so both
        // reset signals still reach the views.
        const QSignalBlocker quiet(this);
        ok = QSqlTableModel::select();
        fetch_all();
        m_rowCount = -1;
        invalidateIdCache();
        const int idColumn = fieldIndex("id");
        // Without an id column, changed and removed rows could not be found again, so the whole
        // restore fails.
        ok = ok && idColumn >= 0;
        // Writes only the recorded columns. For an inserted row, this leaves the others to the
        // table's defaults, as before.
        const auto put = [this](int row, const PendingRow& pending) {
            for (int column : pending.changedColumns) {
                if (!QSqlTableModel::setData(QSqlTableModel::index(row, column), pending.record.value(column),
                                             Qt::EditRole))
                    return false;
            }
            return true;
        };
        QList<const PendingRow*> inserted;
        QVector<QPair<int, const PendingRow*>> stored;
        for (const PendingRow& pending : rows) {
            if (pending.kind == PendingRow::Inserted) {
                inserted.append(&pending);
                continue;
            }
            // A row the file no longer has was removed and stored since:
            // there is nothing left to put back for it.
            const int row = ok ? rowById(pending.record.value(idColumn).toInt()) : -1;
            if (row >= 0)
                stored.append({row, &pending});
        }
        // From the last row up: the table model reads a row that is not
        // pending yet by counting the pending inserts before it, a walk
        // over its pending rows up to that row, and none lie before it then.
        std::sort(stored.begin(), stored.end(),
                  [](const QPair<int, const PendingRow*>& a, const QPair<int, const PendingRow*>& b) {
                      return a.first > b.first;
                  });
        for (const auto& row : qAsConst(stored)) {
            if (!ok)
                break;
            if (row.second->kind == PendingRow::Removed)
                ok = QSqlTableModel::removeRows(row.first, 1);
            ok = ok && put(row.first, *row.second);
        }
        if (ok && !inserted.isEmpty()) {
            // All at the end in one insert; stored values go back as they
            // are, past the typed conversions.
            const int first = rowCount();
            ok = QSqlTableModel::insertRows(first, inserted.size());
            m_rowCount = -1;
            invalidateIdCache();
            for (int i = 0; ok && i < inserted.size(); ++i)
                ok = put(first + i, *inserted.at(i));
        }
        fetch_all();
    }
    // The modelReset handlers clear the count and the hash once more, so nothing cached while
    // signals were held survives, and they take a new stamp.
    endResetModel();
    return ok;
}

void RVLSqlTableModel::putBackPendingRows(const QList<PendingRow>& rows)
{
    if (restorePendingRows(rows))
        return;
    // A restore that failed halfway may have left some rows pending; reading the table again drops
    // those too.
    select();
    fetch_all();
}

// beforeSubmit comes first so that whatever its receivers still write into the model is part of
// this submit. A call without an argument goes straight to the base, with no signals and no
// transaction check.
bool RVLSqlTableModel::submitAll(bool withSignals)
{
    if (withSignals)
        emit beforeSubmit();
    fetch_all();
    // Within a transaction the database has undone, the rows would be
    // stored on their own, outside the change they belong to.
    QSqlError lost;
    const bool ok = !(m_project && m_project->transactionLost(&lost)) && QSqlTableModel::submitAll();
    // The base has not run in this case, so its last error would say nothing about the failure.
    // The project is told only of writes that were actually tried and refused.
    if (lost.isValid())
        setLastError(lost);
    else if (!ok && m_project)
        m_project->noteRefusedWrite(lastError());
    // Also after a failure, since some rows may have been written before the one that was refused.
    touch();
    fetch_all();
    if (!ok)
        qCDebug(rvlTrace, "SQL-Error: %s\n", lastError().text().toLocal8Bit().constData());
    // Sent after a failed submit as well; the outcome is in the return value, not in the signal.
    if (withSignals)
        emit afterSubmit();
    return ok;
}

bool RVLSqlTableModel::select()
{
    const bool ok = QSqlTableModel::select();
    // Stamps even when the read fails or signals are blocked and modelReset is not delivered.
    touch();
    return ok;
}

