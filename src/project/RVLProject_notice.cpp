/*
 * Shows a notice about recording personal data, with a checkbox to suppress it from then on. That
 * choice is kept in QSettings and not in the project file, so it holds for other projects as well.
 */
#include "project/RVLProject.h"

#include "project/RVLGlobals.h"
#include "project/RVLLanguage.h"
#include "project/RVLMessage.h"

#include <QCheckBox>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>

namespace {

// The template consent form on the maker's web site.
const char* const ConsentTemplateUrl = "https://www.tessarin-software.de/ewe.txt";

} // namespace

void RVLProject::showDataProtectionMessage(QWidget* parent)
{
    // The notice is in German only, for a program that runs in German.
    if (RVLLanguage::inForce() != QLocale::German)
        return;
    QSettings settings;
    // A missing key reads as false, so the notice appears until the user ticks the box.
    if (settings.value("Messages/DontShowDataProtectionMsg", false).toBool())
        return;

    const QString url = QString::fromLatin1(ConsentTemplateUrl);
    const QString text =
        QString::fromUtf8(
            "<p>Wenn Sie hier personenbezogene Daten (gem. Art. 4 DSGVO) erfassen und Berichte mit diesen Daten "
            "veröffentlichen, oder per Dropbox synchronisieren, müssen die betroffenen Personen sich zuvor damit "
            "einverstanden erklärt haben. <br><br>Muster-Einwilligungserklärung: ")
        + QString("<a href=\"%1\"><span style=\"text-decoration: underline; color:#0000ff;\">%1</span></a>").arg(url)
        + QString::fromUtf8(
            "<br><br>Ein Personenbezug der Daten kann auch vermieden werden: durch Eingabe der Daten in "
            "generalisierter Form, z.B.: &quot;Architekt&quot;, &quot;Bauherr&quot;, oder über Initialen, z.B. "
            "&quot;Firma Müller Mitarbeiter AB&quot;. <br></p>");

    // Without a parent from the caller, the main window is used.
    QMessageBox box(parent ? parent : mainWindowWidget());
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(QString::fromUtf8("Erfassung personenbezogener Daten"));
    box.setTextFormat(Qt::RichText);
    box.setText(text);
    // setCheckBox hands the checkbox to the message box, which lives until the function ends, so
    // the pointer is still valid after exec.
    QCheckBox* dontShow = new QCheckBox(QString::fromUtf8("Diese Meldung nicht mehr anzeigen"));
    box.setCheckBox(dontShow);
    box.setStandardButtons(QMessageBox::Ok);
    RVLMessage::exec(box);
    // Saved however the box was closed; left unticked, nothing is written and the notice comes
    // again.
    if (dontShow->isChecked())
        settings.setValue("Messages/DontShowDataProtectionMsg", true);
}
