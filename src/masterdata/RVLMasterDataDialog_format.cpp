// The output-format tab: three company fields and two bracket switches,
// changed live in the format in force and shown on an example company.

#include "masterdata/RVLMasterDataDialog.h"
#include "ui_RVLMasterDataDialog.h"

#include "project/RVLShared.h"

#include <QMap>

// Loads the format, fills the boxes, shows the format and connects the slots, and each step relies
// on the one before it.
void RVLMasterDataDialog::setupOutputFormatTab()
{
    // Must come before the boxes are set, because showCompanyOutputFormat reads the format in
    // force from RVLShared.
    restoreCompanyOutputFormatFromSettings();

    // In field order, so that a combo box index is a field index.
    const QStringList items = {tr("- leer -"), tr("Typ") + "/" + tr("Gewerk"), tr("Vorname"), tr("Nachname"),
                               tr("Firma"),    tr("Straße"),                   tr("PLZ"),     tr("Stadt"),
                               tr("Telefon"),  tr("Fax"),                      tr("Handy"),   tr("E-Mail")};
    // Index 0 stands for no field, index 4 for the company name. Adding items to an empty box
    // moves its index from -1 to 0, which through a connected slot would replace the format just
    // loaded by the empty field.
    ui->cbxCompaniesOutputFormatField1->addItems(items);
    ui->cbxCompaniesOutputFormatField2->addItems(items);
    ui->cbxCompaniesOutputFormatField3->addItems(items);
    showCompanyOutputFormat();

    // Connected only now: filling and setting the boxes is no change.
    connect(ui->cbxCompaniesOutputFormatField1, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RVLMasterDataDialog::slotUpdateCompanyOutputFormatFieldIdx1);
    connect(ui->cbxCompaniesOutputFormatField2, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RVLMasterDataDialog::slotUpdateCompanyOutputFormatFieldIdx2);
    connect(ui->cbxCompaniesOutputFormatField3, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RVLMasterDataDialog::slotUpdateCompanyOutputFormatFieldIdx3);
    connect(ui->chbxCompaniesOutputFormatField2InBrackets, &QCheckBox::stateChanged, this,
            &RVLMasterDataDialog::slotUpdateCompanyOutputFormatField2InBrackets);
    connect(ui->chbxCompaniesOutputFormatField3InBrackets, &QCheckBox::stateChanged, this,
            &RVLMasterDataDialog::slotUpdateCompanyOutputFormatField3InBrackets);
}

// Copies from RVLShared to the widgets. On a connected widget, a value that differs comes back
// through its slot, which writes the same value again and rebuilds the example.
void RVLMasterDataDialog::showCompanyOutputFormat()
{
    ui->cbxCompaniesOutputFormatField1->setCurrentIndex(RVLShared::companyOutputFormatFieldIdx1());
    ui->cbxCompaniesOutputFormatField2->setCurrentIndex(RVLShared::companyOutputFormatFieldIdx2());
    ui->cbxCompaniesOutputFormatField3->setCurrentIndex(RVLShared::companyOutputFormatFieldIdx3());
    ui->chbxCompaniesOutputFormatField2InBrackets->setChecked(RVLShared::companyOutputFormatField2InBrackets());
    ui->chbxCompaniesOutputFormatField3InBrackets->setChecked(RVLShared::companyOutputFormatField3InBrackets());
}

// Changes only the format in force. The widgets do not follow until showCompanyOutputFormat is
// called.
void RVLMasterDataDialog::restoreCompanyOutputFormatFromSettings()
{
    RVLShared::restoreCompanyOutputFormatFromSettings();
}

void RVLMasterDataDialog::saveCompanyOutputFormatToSettings()
{
    RVLShared::saveCompanyOutputFormatToSettings();
}

// The position in the list is the field index, as in the combo boxes: entry 0 is the empty field
// and entry 5 the street. An entry added or moved here must be added or moved there too.
void RVLMasterDataDialog::createExampleCompany()
{
    exampleCompany.clear();
    exampleCompany << QString() << QObject::tr("Architekt") << QObject::tr("Karl") << QObject::tr("Mustermann")
                   << QObject::tr("Mustermann & Söhne") << QObject::tr("Musterstraße. 99") << QObject::tr("12345")
                   << QObject::tr("Musterstadt") << QObject::tr("Tel. 0123-45678") << QObject::tr("Fax 0123-456789")
                   << QObject::tr("Mobil 0178-7654321") << QObject::tr("karl.mustermann@example.com");
}

void RVLMasterDataDialog::updateFormatExample()
{
    if (exampleCompany.isEmpty())
        createExampleCompany();
    // Built by the same rule as every company text of the program.
    QMap<QString, QString> fields;
    // Starts at 1, because entry 0 only keeps the positions equal to the field indexes and has no
    // text of its own.
    for (int idx = 1; idx < exampleCompany.size(); ++idx)
        fields.insert(RVLShared::getCompanyFieldByIndex(idx), exampleCompany.at(idx));
    ui->leCompaniesOutputFormatExample->setText(RVLShared::getCompanyFormat(fields, "  "));
}

// The format is set before the example is rebuilt, since the example reads it from RVLShared.
void RVLMasterDataDialog::slotUpdateCompanyOutputFormatFieldIdx1(int index)
{
    RVLShared::setCompanyOutputFormatFieldIdx1(index);
    updateFormatExample();
}

void RVLMasterDataDialog::slotUpdateCompanyOutputFormatFieldIdx2(int index)
{
    RVLShared::setCompanyOutputFormatFieldIdx2(index);
    updateFormatExample();
}

void RVLMasterDataDialog::slotUpdateCompanyOutputFormatFieldIdx3(int index)
{
    RVLShared::setCompanyOutputFormatFieldIdx3(index);
    updateFormatExample();
}

void RVLMasterDataDialog::slotUpdateCompanyOutputFormatField2InBrackets(int state)
{
    // The state is a Qt::CheckState, 0 when unchecked and 2 when checked, so 2 becomes true.
    RVLShared::setCompanyOutputFormatField2InBrackets(state != 0);
    updateFormatExample();
}

void RVLMasterDataDialog::slotUpdateCompanyOutputFormatField3InBrackets(int state)
{
    RVLShared::setCompanyOutputFormatField3InBrackets(state != 0);
    updateFormatExample();
}

// Sets only the widgets and leaves the rest to their slots. A widget that already shows its
// default sends no signal, which is fine because the format in force has that value already.
// Nothing is stored here.
void RVLMasterDataDialog::on_pbCompaniesOutputFormatDefaults_clicked()
{
    ui->cbxCompaniesOutputFormatField1->setCurrentIndex(RVLShared::CompanyOutputFormatFieldIdx1DefaultValue);
    ui->cbxCompaniesOutputFormatField2->setCurrentIndex(RVLShared::CompanyOutputFormatFieldIdx2DefaultValue);
    ui->cbxCompaniesOutputFormatField3->setCurrentIndex(RVLShared::CompanyOutputFormatFieldIdx3DefaultValue);
    ui->chbxCompaniesOutputFormatField2InBrackets->setChecked(false);
    ui->chbxCompaniesOutputFormatField3InBrackets->setChecked(true);
}
