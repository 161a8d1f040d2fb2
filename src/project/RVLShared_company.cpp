/*
 * Builds the company text from up to three configurable fields. The static members hold an index
 * for each field and the bracket flags; the index is turned into a column name through a map
 * filled on first use. The getCompanyFormat overloads and getCompanyPrintFormat differ in where
 * they look up a column's text and in their separators, and all pass through assembleCompanyLine.
 * Settings hold column names rather than indexes, so loading and saving translate through the same
 * map.
 */
#include "project/RVLShared.h"

#include "project/RVLSqlTableModel.h"

#include <QSettings>

#include <functional>

QMap<int, QString> RVLShared::_listIdx2CompanyField;
const QString RVLShared::_emptyField = QStringLiteral("empty");
// These starting values repeat the DefaultValue constants in the header and must change together
// with them. They select no first field, then "company", then "type" in brackets, which gives "A
// (B)" for company A and type B with a blank as separator.
int RVLShared::_companyOutputFormatFieldIdx1 = 0;
int RVLShared::_companyOutputFormatFieldIdx2 = 4;
int RVLShared::_companyOutputFormatFieldIdx3 = 1;
bool RVLShared::_companyOutputFormatField2InBrackets = false;
bool RVLShared::_companyOutputFormatField3InBrackets = true;

namespace {

// afterField1 goes between fields 1 and 2, beforeField3 ahead of field 3 and its own bracket, and
// insideBracket between fields 2 and 3 when they share a pair.
struct Separators {
    QString afterField1;
    QString beforeField3;
    QString insideBracket;
};

// Puts the three output fields together. A field with an empty name is not
// part of the format; a field whose text is empty adds nothing at all. When
// fields 2 and 3 are both bracketed they share one pair of brackets.
QString assembleCompanyLine(const QString& name1, const QString& name2, const QString& name3,
                            const std::function<QString(const QString&)>& textOf, const Separators& sep)
{
    // With texts A, B and C and a blank as separator, both flags set give "A (B, C)", field 2's
    // flag alone "A (B) C", and field 3's alone "A B (C)".
    const bool brackets2 = RVLShared::companyOutputFormatField2InBrackets();
    const bool brackets3 = RVLShared::companyOutputFormatField3InBrackets();

    QString result;
    if (!name1.isEmpty())
        result = textOf(name1);

    bool sharedOpen = false;
    if (!name2.isEmpty()) {
        const QString text = textOf(name2);
        if (!text.isEmpty()) {
            if (!result.isEmpty())
                result += sep.afterField1;
            if (brackets2)
                result += '(';
            result += text;
            if (brackets2 && !brackets3)
                result += ')';
            // The shared bracket counts as open only once field 2 has written text. If field 2 is
            // empty, field 3 opens its own bracket below, giving "A (C)".
            sharedOpen = brackets2 && brackets3;
        }
    }

    const QString text3 = name3.isEmpty() ? QString() : textOf(name3);
    if (!text3.isEmpty()) {
        if (!result.isEmpty())
            result += sharedOpen ? sep.insideBracket : sep.beforeField3;
        if (brackets3 && !sharedOpen)
            result += '(';
        result += text3;
        if (brackets3)
            result += ')';
    } else if (sharedOpen) {
        result += ')';
    }
    return result;
}

Separators separatorsFor(const QString& separator)
{
    // A blank alone would not set two texts apart inside one bracket, so a comma is put before it;
    // another separator, such as a line break, is used unchanged.
    const bool blanks = separator == QLatin1String(" ") || separator == QLatin1String("  ");
    return {separator, separator, blanks ? "," + separator : separator};
}

} // namespace

void RVLShared::createListIdx2CompanyField()
{
    _listIdx2CompanyField.clear();
    // The position in this array is the index that the format members and the header's default
    // constants use, so reordering it changes what they select. Position 0 stands for no field and
    // must match _emptyField.
    const char* const names[] = {"empty", "type", "firstname", "lastname", "company", "street",
                                 "plz", "city", "telephone", "telefax", "mobile", "email"};
    int idx = 0;
    for (const char* name : names)
        _listIdx2CompanyField.insert(idx++, QString::fromLatin1(name));
}

QString RVLShared::outputFieldName(int idx)
{
    if (_listIdx2CompanyField.isEmpty())
        createListIdx2CompanyField();
    // Index 0 and indexes outside the list give an empty name, which assembleCompanyLine takes as
    // a field that is not part of the format.
    if (idx == 0 || !_listIdx2CompanyField.contains(idx))
        return QString();
    return _listIdx2CompanyField.value(idx);
}

QString RVLShared::getCompanyFormatOutputFieldName1()
{
    return outputFieldName(_companyOutputFormatFieldIdx1);
}

QString RVLShared::getCompanyFormatOutputFieldName2()
{
    return outputFieldName(_companyOutputFormatFieldIdx2);
}

QString RVLShared::getCompanyFormatOutputFieldName3()
{
    return outputFieldName(_companyOutputFormatFieldIdx3);
}

// Unlike outputFieldName, this gives the word "empty" for index 0 and for unknown indexes, so
// there is always a name to store.
QString RVLShared::getCompanyFieldByIndex(int idx)
{
    if (_listIdx2CompanyField.isEmpty())
        createListIdx2CompanyField();
    return _listIdx2CompanyField.value(idx, _emptyField);
}

int RVLShared::getListIdxByCompanyField(const QString& field)
{
    if (_listIdx2CompanyField.isEmpty())
        createListIdx2CompanyField();
    for (auto it = _listIdx2CompanyField.cbegin(); it != _listIdx2CompanyField.cend(); ++it) {
        if (it.value() == field)
            return it.key();
    }
    // An unknown name counts as no field, so a stored name that is no longer in the list switches
    // that field off.
    return 0;
}

QString RVLShared::getCompanyFormat(RVLSqlTableModel* model, int row, const QString& separator)
{
    // A missing model or a negative row, as an invalid index has, gives an empty text.
    if (!model || row < 0)
        return QString();
    const auto textOf = [model, row](const QString& column) {
        return model->data(row, column, Qt::EditRole).toString();
    };
    return assembleCompanyLine(getCompanyFormatOutputFieldName1(), getCompanyFormatOutputFieldName2(),
                               getCompanyFormatOutputFieldName3(), textOf, separatorsFor(separator));
}

QString RVLShared::getCompanyFormat(const QString& company, const QString& lastname, const QString& type,
                                    const QString& separator)
{
    const auto textOf = [&](const QString& column) {
        if (column == QLatin1String("company"))
            return company;
        if (column == QLatin1String("lastname"))
            return lastname;
        if (column == QLatin1String("type"))
            return type;
        // Only three columns are supplied here. If the format selects another, such as "city", its
        // text is empty and the field drops out together with its separator.
        return QString();
    };
    return assembleCompanyLine(getCompanyFormatOutputFieldName1(), getCompanyFormatOutputFieldName2(),
                               getCompanyFormatOutputFieldName3(), textOf, separatorsFor(separator));
}

QString RVLShared::getCompanyFormat(const QMap<QString, QString>& fields, const QString& separator)
{
    const auto textOf = [&fields](const QString& column) { return fields.value(column); };
    return assembleCompanyLine(getCompanyFormatOutputFieldName1(), getCompanyFormatOutputFieldName2(),
                               getCompanyFormatOutputFieldName3(), textOf, separatorsFor(separator));
}

QString RVLShared::getCompanyPrintFormat(const QMap<QString, QString>& fields, bool lineBreak)
{
    if (fields.isEmpty())
        return QString();
    const auto textOf = [&fields](const QString& column) { return fields.value(column); };
    // The line break applies ahead of field 3 when that stands apart: "A" and "(B)" on two lines
    // in the default format. When fields 2 and 3 share a bracket they stay on one line, joined by
    // a comma.
    const Separators sep{", ", lineBreak ? "\n" : " ", ", "};
    return assembleCompanyLine(getCompanyFormatOutputFieldName1(), getCompanyFormatOutputFieldName2(),
                               getCompanyFormatOutputFieldName3(), textOf, sep);
}

void RVLShared::restoreCompanyOutputFormatFromSettings()
{
    // A default-constructed QSettings finds its storage by the application's organization and
    // application names, so these must be set before this runs.
    QSettings settings;
    settings.beginGroup("MasterDataDialog/CompanyOutputFormats");
    // A missing key falls back to the name of the default index, which is then translated back: 4
    // gives "company", and "company" gives 4.
    setCompanyOutputFormatFieldIdx1(getListIdxByCompanyField(
        settings.value("FormatField1", getCompanyFieldByIndex(CompanyOutputFormatFieldIdx1DefaultValue)).toString()));
    setCompanyOutputFormatFieldIdx2(getListIdxByCompanyField(
        settings.value("FormatField2", getCompanyFieldByIndex(CompanyOutputFormatFieldIdx2DefaultValue)).toString()));
    setCompanyOutputFormatFieldIdx3(getListIdxByCompanyField(
        settings.value("FormatField3", getCompanyFieldByIndex(CompanyOutputFormatFieldIdx3DefaultValue)).toString()));
    setCompanyOutputFormatField2InBrackets(settings.value("FormatField2InBrackets", false).toBool());
    setCompanyOutputFormatField3InBrackets(settings.value("FormatField3InBrackets", true).toBool());
    settings.endGroup();
}

void RVLShared::saveCompanyOutputFormatToSettings()
{
    QSettings settings;
    settings.beginGroup("MasterDataDialog/CompanyOutputFormats");
    // An index outside the list is written as "empty" and therefore comes back as 0 on the next
    // restore.
    settings.setValue("FormatField1", getCompanyFieldByIndex(_companyOutputFormatFieldIdx1));
    settings.setValue("FormatField2", getCompanyFieldByIndex(_companyOutputFormatFieldIdx2));
    settings.setValue("FormatField3", getCompanyFieldByIndex(_companyOutputFormatFieldIdx3));
    settings.setValue("FormatField2InBrackets", _companyOutputFormatField2InBrackets);
    settings.setValue("FormatField3InBrackets", _companyOutputFormatField3InBrackets);
    settings.endGroup();
}
