#include "RVLTestSupport.h"

#include <QFile>
#include <QResource>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

// The schema resource against the table of declared columns: a wrong type,
// a lost NOT NULL or default, or a missing table changes what every project
// file looks like.
class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void exactlyTheDeclaredTables();
    void columns_data();
    void columns();
    void resourceIsStoredCompressed();
    void companyNeedsAllTextColumns();

private:
    // Gives one string per column in table order: name and type, then "notnull", "pk" and
    // "default=..." where they apply.
    QStringList describeColumns(const QString& table);
    QString m_path;
};

void TestSchema::initTestCase()
{
    m_path = RVLTest::newTempDir() + "/schema.rvp";
    QString error;
    // QVERIFY2 leaves the function on failure, so the connection is opened only on a file whose
    // schema was created without an error.
    QVERIFY2(RVLTest::createSchemaDatabase(m_path, &error), qPrintable(error));
    RVLTest::openDatabase(m_path, "SCHEMA");
}

void TestSchema::cleanupTestCase()
{
    // Qt wants no query alive on a connection that is being removed. The tests keep to this by
    // holding each QSqlQuery as a local variable.
    RVLTest::removeDatabase("SCHEMA");
}

QStringList TestSchema::describeColumns(const QString& table)
{
    QSqlQuery query(QSqlDatabase::database("SCHEMA"));
    QStringList result;
    if (!query.exec(QString("PRAGMA table_info(%1)").arg(table)))
        return result;
    while (query.next()) {
        // SQLite reports the type as it was declared, not the affinity it derives from it. INT and
        // INTEGER therefore count as different here, and VARCHAR (64) keeps its length.
        QString text = query.value("name").toString() + " " + query.value("type").toString();
        if (query.value("notnull").toInt())
            text += " notnull";
        // The value is the column's position in the primary key, counted from 1, and 0 for a
        // column outside it. Testing for non-zero would mark the later columns of a composite key
        // too.
        if (query.value("pk").toInt())
            text += " pk";
        // The value is NULL when no default was declared, which differs from a default of 0. With
        // a default it holds the SQL text of the expression, so delete_on_import ends in
        // "default=1".
        if (!query.value("dflt_value").isNull())
            text += " default=" + query.value("dflt_value").toString();
        result.append(text);
    }
    return result;
}

void TestSchema::exactlyTheDeclaredTables()
{
    QSqlQuery query(QSqlDatabase::database("SCHEMA"));
    // SQLite adds sqlite_sequence by itself once a table uses AUTOINCREMENT, so it is not part of
    // the declared schema. Sorting by rowid gives the order in which the tables were created, and
    // the comparison below checks that order as well.
    QVERIFY(query.exec("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' "
                       "ORDER BY rowid"));
    QStringList tables;
    while (query.next())
        tables.append(query.value(0).toString());
    // A table too many fails just like a missing one. A new table needs its name here and also a
    // row in columns_data, because columns() looks only at the tables that have a row there.
    const QStringList expected{"id_generator", "meta", "rvl", "defect", "company", "status", "plan_info",
                               "plan", "marker", "marker_text", "photo_info", "image", "addresslist",
                               "addresslist_item", "filter_state", "imported_report",
                               "imported_closed_report_company", "deleted_site_journal_defect",
                               "deleted_site_journal_photo_info", "deleted_site_journal_company"};
    QCOMPARE(tables, expected);
}

// The tag of each row is the table name that columns() hands to describeColumns, so it must be
// spelled exactly as in the schema.
void TestSchema::columns_data()
{
    QTest::addColumn<QStringList>("expected");
    // The key has "pk" without "notnull" because table_info reports only a declared NOT NULL, and
    // SQLite does not derive one from a TEXT primary key.
    QTest::newRow("id_generator") << QStringList{
        "id_table TEXT pk",
        "id_counter INTEGER notnull",
    };
    QTest::newRow("meta") << QStringList{
        "key TEXT pk",
        "value TEXT notnull",
    };
    // The two logos differ: logo_align is NOT NULL without a default and must be given on insert,
    // while logo2_align may be left out and becomes 0.
    QTest::newRow("rvl") << QStringList{
        "id INTEGER notnull pk",
        "projectname TEXT notnull",
        "projectnumber TEXT",
        "logo_image_id INTEGER",
        "logo_align INTEGER notnull",
        "logo2_image_id INTEGER notnull default=0",
        "logo2_align INTEGER notnull default=0",
        "headline_left TEXT notnull",
        "headline_center TEXT notnull",
        "headline_right TEXT notnull",
        "footer_left TEXT notnull",
        "footer_center TEXT notnull",
        "footer_right TEXT notnull",
        "email_subject TEXT notnull",
        "email_body TEXT notnull",
        "project_data_modified INTEGER default=0",
    };
    // Only id and description are NOT NULL. An insert that names just these two gets -1 for
    // plan_info_id, imported_report_id and site_journal_id, 0 for status_id and reduction, 1 for
    // delete_on_import, and NULL for columns without a default such as plan_id.
    QTest::newRow("defect") << QStringList{
        "id INTEGER notnull pk",
        "number VARCHAR (64)",
        "description TEXT notnull",
        "company_id INTEGER",
        "type TEXT",
        "user_id TEXT",
        "creation_date DATE",
        "roomname TEXT",
        "roombook_number TEXT",
        "plan_info_id INTEGER default=-1",
        "image_cnt INTEGER",
        "correction_instruction TEXT",
        "priority TEXT",
        "correction_date DATE",
        "deadline_1 DATE",
        "deadline_2 DATE",
        "deadline_3 DATE",
        "status_id INTEGER default=0",
        "reduction INTEGER default=0",
        "plan_id INTEGER",
        "site_journal_data_modified INTEGER default=0",
        "imported_report_id INTEGER default=-1",
        "site_journal_id INTEGER default=-1",
        "delete_on_import INTEGER default=1",
    };
    QTest::newRow("company") << QStringList{
        "id INTEGER notnull pk",
        "type VARCHAR (64) notnull",
        "firstname VARCHAR (64) notnull",
        "lastname VARCHAR (64) notnull",
        "company VARCHAR (128) notnull",
        "street VARCHAR (128) notnull",
        "plz VARCHAR (16) notnull",
        "city VARCHAR (64) notnull",
        "telephone VARCHAR (64) notnull",
        "telefax VARCHAR (64) notnull",
        "mobile VARCHAR (64) notnull",
        "email VARCHAR (128) notnull",
        "pos INTEGER notnull",
        "modified INTEGER default=0",
        "site_journal_id INTEGER default=-1",
        "delete_on_import INTEGER default=1",
    };
    QTest::newRow("status") << QStringList{
        "id INTEGER notnull pk",
        "status TEXT notnull",
        "color TEXT notnull",
        "type INTEGER notnull",
        "reduction_option INTEGER notnull",
        "pos INTEGER notnull",
    };
    QTest::newRow("plan_info") << QStringList{
        "id INTEGER notnull pk",
        "plan_name TEXT",
        "plan_index TEXT",
        "date DATE",
        "plan_id INTEGER",
        "pos INTEGER notnull",
    };
    // The size of the plan may be NULL, but the size of its thumbnail may not.
    QTest::newRow("plan") << QStringList{
        "id INTEGER notnull pk",
        "plan BLOB notnull",
        "plan_ct TEXT notnull",
        "plan_width INTEGER",
        "plan_height INTEGER",
        "thumbnail BLOB notnull",
        "thumbnail_ct TEXT notnull",
        "thumbnail_width INTEGER notnull",
        "thumbnail_height INTEGER notnull",
    };
    QTest::newRow("marker") << QStringList{
        "id INTEGER notnull pk",
        "type INTEGER",
        "pos_x REAL",
        "pos_y REAL",
        "scale_factor REAL",
        "rotation_angle REAL",
        "color1 TEXT",
        "color2 TEXT",
        "linewidth REAL",
        "transform_point_x REAL",
        "transform_point_y REAL",
        "plan_info_id INTEGER",
        "defect_id INTEGER",
    };
    QTest::newRow("marker_text") << QStringList{
        "id INTEGER notnull pk",
        "pos_x REAL",
        "pos_y REAL",
        "scale_factor REAL",
        "rotation_angle REAL",
        "transform_point_x REAL",
        "transform_point_y REAL",
        "text TEXT",
        "color TEXT",
        "text_properties INTEGER",
        "font_family TEXT",
        "font_size INTEGER",
        "plan_info_id INTEGER",
        "defect_id INTEGER",
    };
    QTest::newRow("photo_info") << QStringList{
        "id INTEGER notnull pk",
        "caption TEXT",
        "comment TEXT",
        "date DATE",
        "defect_id INTEGER",
        "image_id INTEGER",
        "pos INTEGER notnull",
        "site_journal_data_modified INTEGER default=0",
        "site_journal_id INTEGER default=-1",
        "delete_on_import INTEGER default=1",
    };
    // The sizes are declared INT here and INTEGER in plan. SQLite stores both alike, yet the
    // strings have to follow the declaration.
    QTest::newRow("image") << QStringList{
        "id INTEGER notnull pk",
        "image BLOB notnull",
        "image_ct TEXT notnull",
        "image_width INT notnull",
        "image_height INT notnull",
        "thumbnail BLOB notnull",
        "thumbnail_ct TEXT notnull",
        "thumbnail_width INT notnull",
        "thumbnail_height INT notnull",
    };
    QTest::newRow("addresslist") << QStringList{
        "id INTEGER notnull pk",
        "name TEXT notnull",
    };
    QTest::newRow("addresslist_item") << QStringList{
        "id INTEGER notnull pk",
        "addresslist_id INTEGER notnull",
        "active INTEGER notnull",
        "bcc INTEGER notnull",
        "type VARCHAR (64) notnull",
        "lastname VARCHAR (64) notnull",
        "company VARCHAR (128) notnull",
        "email VARCHAR (128) notnull",
    };
    QTest::newRow("filter_state") << QStringList{
        "id INTEGER notnull pk",
        "key TEXT notnull",
        "value TEXT",
        "date DATE",
    };
    // Leaving out locked or exported_by_app gives -1, so code reading them meets a value besides 0
    // and 1.
    QTest::newRow("imported_report") << QStringList{
        "id INTEGER notnull pk",
        "site_journal_id INTEGER default=-1",
        "number TEXT",
        "locked INTEGER default=-1",
        "user_id TEXT",
        "creation_date DATETIME",
        "exported_by_app INTEGER default=-1",
        "import_version DATETIME",
        "delete_on_import INTEGER default=1",
    };
    QTest::newRow("imported_closed_report_company") << QStringList{
        "id INTEGER notnull pk",
        "site_journal_id INTEGER default=-1",
        "ravelund_id INTEGER default=-1",
    };
    QTest::newRow("deleted_site_journal_defect") << QStringList{
        "id INTEGER notnull pk",
        "site_journal_id INTEGER default=-1",
        "number VARCHAR (64)",
        "imported_report_id INTEGER default=-1",
        "restore_on_import INTEGER default=1",
    };
    QTest::newRow("deleted_site_journal_photo_info") << QStringList{
        "id INTEGER notnull pk",
        "defect_id INTEGER",
        "site_journal_id INTEGER default=-1",
        "restore_on_import INTEGER default=1",
    };
    QTest::newRow("deleted_site_journal_company") << QStringList{
        "id INTEGER notnull pk",
        "site_journal_id INTEGER default=-1",
        "restore_on_import INTEGER default=1",
    };
}

void TestSchema::columns()
{
    QFETCH(QStringList, expected);
    // The lists are compared entry by entry, so swapping two columns fails even if both are
    // otherwise unchanged.
    QCOMPARE(describeColumns(QTest::currentDataTag()), expected);
}

void TestSchema::resourceIsStoredCompressed()
{
    QResource resource(":/RVLDatabase/Resources/database_create.sql");
    QVERIFY(resource.isValid());
    // This looks at how the data is stored. Reading through QFile below unpacks it, so the text
    // alone would not show whether it was compressed.
    QVERIFY(resource.compressionAlgorithm() != QResource::NoCompression);
    QFile schema(resource.fileName());
    QVERIFY(schema.open(QIODevice::ReadOnly));
    // This is the last table in the expected creation order, so finding its statement shows that
    // the text unpacks as far as that table. The match is literal, including the single spaces.
    QVERIFY(schema.readAll().contains("CREATE TABLE deleted_site_journal_company"));
}

void TestSchema::companyNeedsAllTextColumns()
{
    QSqlQuery query(QSqlDatabase::database("SCHEMA"));
    // The ten text columns left out would become NULL, and they are NOT NULL without a default, so
    // SQLite refuses the row. Nothing is stored, which leaves id 1 free for the next insert.
    QVERIFY(!query.exec("INSERT INTO company (id, type, pos) VALUES (1, 'Maler', 1)"));
    // An empty string is not NULL for SQLite, so ten empty texts satisfy the same columns.
    QVERIFY(query.exec("INSERT INTO company (id, type, firstname, lastname, company, street, plz, city, "
                       "telephone, telefax, mobile, email, pos) "
                       "VALUES (1, 'Maler', '', '', '', '', '', '', '', '', '', '', 1)"));
    // These three columns were not named in the insert, so the values read back are the declared
    // defaults: 0, -1 and 1.
    QVERIFY(query.exec("SELECT modified, site_journal_id, delete_on_import FROM company WHERE id = 1"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 0);
    QCOMPARE(query.value(1).toInt(), -1);
    QCOMPARE(query.value(2).toInt(), 1);
}

RVL_TEST_MAIN(TestSchema)
#include "tst_schema.moc"
