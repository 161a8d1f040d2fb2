<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>DefaultStatus</name>
    <message>
        <source>Offen, zu beseitigen</source>
        <translation>Open, to be corrected</translation>
    </message>
    <message>
        <source>Offen, in Arbeit</source>
        <translation>Open, in progress</translation>
    </message>
    <message>
        <source>Offen, unzureichend beseitigt</source>
        <translation>Open, insufficiently corrected</translation>
    </message>
    <message>
        <source>Offen, streitig</source>
        <translation>Open, disputed</translation>
    </message>
    <message>
        <source>Erledigt, komplett beseitigt</source>
        <translation>Closed, fully corrected</translation>
    </message>
    <message>
        <source>Erledigt, teilweise beseitigt</source>
        <translation>Closed, partially corrected</translation>
    </message>
    <message>
        <source>Erledigt, bleibt</source>
        <translation>Closed, remains as is</translation>
    </message>
    <message>
        <source>Erledigt, streitig abgelehnt</source>
        <translation>Closed, disputed and rejected</translation>
    </message>
</context>
<context>
    <name>Info</name>
    <message>
        <source>Ravelund
Version %1

Ein Programm von Tessarin</source>
        <translation>Ravelund
Version %1

A program by Tessarin</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>
ungültiger connect Mode: %1</source>
        <translation>
invalid connect mode: %1</translation>
    </message>
    <message>
        <source>
Parameter Ravelund-Datei fehlt.</source>
        <translation>
The Ravelund file parameter is missing.</translation>
    </message>
    <message>
        <source>
Die Ravelund-Datei existiert nicht.</source>
        <translation>
The Ravelund file does not exist.</translation>
    </message>
    <message>
        <source>
Die Ravelund-Datei existiert bereits.</source>
        <translation>
The Ravelund file already exists.</translation>
    </message>
    <message>
        <source>
Parameter Duduvidorar-Datei fehlt.</source>
        <translation>
The Duduvidorar file parameter is missing.</translation>
    </message>
    <message>
        <source>
Die Duduvidorar-Datei %1 existiert nicht.</source>
        <translation>
The Duduvidorar file %1 does not exist.</translation>
    </message>
    <message>
        <source>Die vom Duduvidorar Programm übergebenen Parameter sind fehlerhaft:

</source>
        <translation>The parameters passed by the Duduvidorar program are faulty:

</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Ihre QT-Installation unterstützt SQLITE nicht. Bitte kontaktieren Sie den Softwarehersteller.</source>
        <translation>Your Qt installation does not support SQLite. Please contact the software maker.</translation>
    </message>
    <message>
        <source>Wörterbuch-Datei %1 existiert nicht.</source>
        <translation>The dictionary file %1 does not exist.</translation>
    </message>
    <message>
        <source>Hilfe zum Datenimport</source>
        <translation>Help with data import</translation>
    </message>
    <message>
        <source>Dieses Programm kann alleine eingesetzt werden (Standalone), oder zusammen mit dem Tessarin Duduvidorar.

Das Duduvidorar wird in diesem Fall als Datenquelle verwendet: Mängel werden aus dem Duduvidorar automatisch importiert, aber nicht zurückexportiert.

Der Import kann sowohl aus dem Duduvidorar für PC und Mac, als auch direkt aus der App für Android oder iOS erfolgen.

Zum Import von Mängeln aus dem Duduvidorar oder aus der App für Smartphone lesen Sie bitte die Schritt-für-Schritt-Anleitung im Menü Datenimport.
</source>
        <translation>This program can be used on its own (stand-alone) or together with the Tessarin Duduvidorar.

In that case the Duduvidorar serves as the data source: defects are imported from the Duduvidorar automatically, but not exported back.

The import can come from the Duduvidorar for PC and Mac as well as directly from the app for Android or iOS.

To import defects from the Duduvidorar or from the smartphone app, please read the step-by-step guide in the Data import menu.
</translation>
    </message>
    <message>
        <source>Diese Meldung nicht mehr anzeigen</source>
        <translation>Do not show this message again</translation>
    </message>
    <message>
        <source>Das Programm konnte nicht neu gestartet werden.
Bitte starten Sie es von Hand neu.</source>
        <translation>The program could not be restarted.
Please restart it yourself.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Architekt</source>
        <translation>Architect</translation>
    </message>
    <message>
        <source>Karl</source>
        <translation>John</translation>
    </message>
    <message>
        <source>Mustermann</source>
        <translation>Smith</translation>
    </message>
    <message>
        <source>Mustermann &amp; Söhne</source>
        <translation>Smith &amp; Sons</translation>
    </message>
    <message>
        <source>Musterstraße. 99</source>
        <translation>99 Sample Street</translation>
    </message>
    <message>
        <source>12345</source>
        <translation>AB1 2CD</translation>
    </message>
    <message>
        <source>Musterstadt</source>
        <translation>Sampletown</translation>
    </message>
    <message>
        <source>Tel. 0123-45678</source>
        <translation>Tel. 0123 45678</translation>
    </message>
    <message>
        <source>Fax 0123-456789</source>
        <translation>Fax 0123 456789</translation>
    </message>
    <message>
        <source>Mobil 0178-7654321</source>
        <translation>Mobile 07700 900123</translation>
    </message>
    <message>
        <source>karl.mustermann@example.com</source>
        <translation>john.smith@example.com</translation>
    </message>
    <message>
        <source>Pläne (*.pdf *.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)</source>
        <translation>Plans (*.pdf *.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)</translation>
    </message>
    <message>
        <source>© Tessarin - Software, www.tessarin-software.de</source>
        <translation>© Tessarin - Software, www.tessarin-software.de</translation>
    </message>
    <message>
        <source>Seite ${page.cur}/${page.count}</source>
        <translation>Page ${page.cur}/${page.count}</translation>
    </message>
    <message>
        <source> ...</source>
        <translation> ...</translation>
    </message>
    <message>
        <source> - </source>
        <translation> - </translation>
    </message>
    <message>
        <source>Mangel</source>
        <translation>Defect</translation>
    </message>
    <message>
        <source>Firma: </source>
        <translation>Company: </translation>
    </message>
    <message>
        <source>Raum: </source>
        <translation>Room: </translation>
    </message>
    <message>
        <source>Status: </source>
        <translation>Status: </translation>
    </message>
    <message>
        <source>Priorität: </source>
        <translation>Priority: </translation>
    </message>
    <message>
        <source>Frist: </source>
        <translation>Deadline: </translation>
    </message>
    <message>
        <source>1. Nachfrist: </source>
        <translation>1st extended deadline: </translation>
    </message>
    <message>
        <source>2. Nachfrist: </source>
        <translation>2nd extended deadline: </translation>
    </message>
    <message>
        <source>Foto %1 von %2 zu Mangel %3:</source>
        <translation>Photo %1 of %2 for defect %3:</translation>
    </message>
    <message>
        <source>Datum: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>Fototitel: </source>
        <translation>Photo title: </translation>
    </message>
    <message>
        <source>Mängelliste</source>
        <translation>Defect list</translation>
    </message>
    <message>
        <source>Mängelliste - Anhang Fotos</source>
        <translation>Defect list - Appendix: photos</translation>
    </message>
    <message>
        <source>Mängelliste - Anhang Pläne</source>
        <translation>Defect list - Appendix: plans</translation>
    </message>
    <message>
        <source>Plan: </source>
        <translation>Plan: </translation>
    </message>
    <message>
        <source>Index: </source>
        <translation>Revision: </translation>
    </message>
    <message>
        <source>Datum: </source>
        <translation>Date: </translation>
    </message>
    <message>
        <source>Beseitigungsanweisung: </source>
        <translation>Correction instruction: </translation>
    </message>
    <message>
        <source>Typ: </source>
        <translation>Type: </translation>
    </message>
    <message>
        <source>Erfasst von: </source>
        <translation>Recorded by: </translation>
    </message>
    <message>
        <source>Erfasst am: </source>
        <translation>Recorded on: </translation>
    </message>
    <message>
        <source>Raumbuch-Nr: </source>
        <translation>Room-book no.: </translation>
    </message>
    <message>
        <source>Index </source>
        <translation>Revision </translation>
    </message>
    <message>
        <source>Beschreibung: </source>
        <translation>Description: </translation>
    </message>
    <message>
        <source>Datenbankfehler</source>
        <translation>Database error</translation>
    </message>
    <message>
        <source>Dateifehler</source>
        <translation>File error</translation>
    </message>
    <message>
        <source>Die PDF-Datei %1 konnte nicht in den Temp-Ordner kopiert werden.</source>
        <translation>The PDF file %1 could not be copied to the temporary folder.</translation>
    </message>
    <message>
        <source>Bei der PDF-Konvertierung ist ein Fehler aufgetreten.
Die PDF-Datei %1 wurde nicht importiert.</source>
        <translation>An error occurred while converting the PDF.
The PDF file %1 was not imported.</translation>
    </message>
    <message>
        <source>PDF-Fehler</source>
        <translation>PDF error</translation>
    </message>
    <message>
        <source>Die PDF-Konvertierung konnte nicht gestartet werden.
Die PDF-Datei %1 wurde nicht importiert.</source>
        <translation>The PDF conversion could not be started.
The PDF file %1 was not imported.</translation>
    </message>
    <message>
        <source>PDF-Plan</source>
        <translation>PDF plan</translation>
    </message>
    <message>
        <source>Es wurde die erste von %1 Seiten übernommen.</source>
        <translation>The first of %1 pages was imported.</translation>
    </message>
    <message>
        <source>Erstellt eine neue Datei.</source>
        <translation>Creates a new file.</translation>
    </message>
    <message>
        <source>Öffnet eine neue Datei.</source>
        <translation>Opens a file.</translation>
    </message>
    <message>
        <source>Öffnet eine schon einmal geöffnete Datei.</source>
        <translation>Opens a recently used file.</translation>
    </message>
    <message>
        <source>Speichert die geöffnete Datei.</source>
        <translation>Saves the open file.</translation>
    </message>
    <message>
        <source>Speichert die geöffnete Datei unter einem neuen Namen.</source>
        <translation>Saves the open file under a new name.</translation>
    </message>
    <message>
        <source>Bereinigt die Datenbank um Speicherplatz zu sparen.
Bitte verwenden Sie diese Funktion nach dem Löschen von Fotos.</source>
        <translation>Cleans up the database to save disk space.
Please use this function after deleting photos.</translation>
    </message>
    <message>
        <source>Importiert Mängel mit allen dazugehörigen Daten aus einem Tessarin Duduvidorar.</source>
        <translation>Imports defects with all associated data from a Tessarin Duduvidorar.</translation>
    </message>
    <message>
        <source>Aktualisiert Mängel, die zuvor aus einem Tessarin Duduvidorar importiert und dann dort
geändert wurden und importiert neu erfasste Mängel aus diesem Duduvidorar.</source>
        <translation>Updates defects that were previously imported from a Tessarin Duduvidorar and then changed
there, and imports newly recorded defects from this Duduvidorar.</translation>
    </message>
    <message>
        <source>Importiert automatisch beim Öffnen der Datei alle neu erfassten Mängel aus dem
verknüpften Duduvidorar. Ohne Aktualisierung bereits importierter Mängel.</source>
        <translation>Automatically imports all newly recorded defects from the linked Duduvidorar
when the file is opened. Defects already imported are not updated.</translation>
    </message>
    <message>
        <source>Aktualisiert automatisch beim Öffnen der Datei zuvor importierte Mängel und importiert
alle neu erfassten Mängel aus dem verknüpften Duduvidorar.</source>
        <translation>When the file is opened, automatically updates previously imported defects and imports
all newly recorded defects from the linked Duduvidorar.</translation>
    </message>
    <message>
        <source>Importiert Mängel aus der Tessarin App.</source>
        <translation>Imports defects from the Tessarin app.</translation>
    </message>
    <message>
        <source>Zeigt die Schritt-für-Schritt-Anleitung zum Import von Mängeln und Firmen aus dem Duduvidorar.</source>
        <translation>Shows the step-by-step guide to importing defects and companies from the Duduvidorar.</translation>
    </message>
    <message>
        <source>Zeigt die Schritt-für-Schritt-Anleitung zum Import von Mängeln und Firmen von einem Mobilgerät.</source>
        <translation>Shows the step-by-step guide to importing defects and companies from a mobile device.</translation>
    </message>
    <message>
        <source>Importiert Firmendaten aus einem anderen Ravelund Projekt.</source>
        <translation>Imports company data from another Ravelund project.</translation>
    </message>
    <message>
        <source>Importiert Firmendaten aus einem Tessarin Duduvidorar.</source>
        <translation>Imports company data from a Tessarin Duduvidorar.</translation>
    </message>
    <message>
        <source>Importiert Firmendaten aus einer CSV-Datei.</source>
        <translation>Imports company data from a CSV file.</translation>
    </message>
    <message>
        <source>Druckt die Mängelliste platzsparend mit den wichtigsten Daten.</source>
        <translation>Prints a space-saving defect list with the most important data.</translation>
    </message>
    <message>
        <source>Druckt die Mängelliste mit allen vorhandenen Daten.</source>
        <translation>Prints the defect list with all available data.</translation>
    </message>
    <message>
        <source>Öffnet die Druckvorschau für den Standarddrucker.</source>
        <translation>Opens the print preview for the default printer.</translation>
    </message>
    <message>
        <source>Fügt einen neuen Mangel in die Mängelliste ein und startet den Editor zum Bearbeiten.</source>
        <translation>Adds a new defect to the defect list and opens the editor.</translation>
    </message>
    <message>
        <source>Startet den Planeditor, mit dem Pläne hinzugefügt und entfernt werden können.
Pläne dienen der exakten Lokalisierung der erfassten Mängel.</source>
        <translation>Opens the plan manager, in which plans can be added and removed.
Plans are used to locate the recorded defects precisely.</translation>
    </message>
    <message>
        <source>Ermöglicht das Bearbeiten und Hinzufügen der verschiedenen Status, die einem Mangel zugeordnet werden können.</source>
        <translation>Lets you edit and add the statuses that can be assigned to a defect.</translation>
    </message>
    <message>
        <source>Öffnet die Projektdaten zur Bearbeitung.</source>
        <translation>Opens the project data for editing.</translation>
    </message>
    <message>
        <source>Öffnet die Firmenliste zur Bearbeitung.</source>
        <translation>Opens the company list for editing.</translation>
    </message>
    <message>
        <source>Öffnet den Dialog zum Hinzufügen und Ändern von Firmenlogos.</source>
        <translation>Opens the dialogue for adding and changing company logos.</translation>
    </message>
    <message>
        <source>Ändert Form und Farbe des Standardmarkers, der für das Lokalisieren von Mängeln im Plan verwendet wird.</source>
        <translation>Changes the shape and colour of the default marker used to locate defects in the plan.</translation>
    </message>
    <message>
        <source>Ändert die Formatierung der Schrift, die in Plänen zur Beschreibung der Mängel verwendet wird.</source>
        <translation>Changes the formatting of the font used in plans to describe the defects.</translation>
    </message>
    <message>
        <source>Ändert Inhalte und Reihenfolge der Firmendaten, wie sie im Programm zur Auswahl angeboten werden.</source>
        <translation>Changes the content and order of the company data as offered for selection in the program.</translation>
    </message>
    <message>
        <source>Ändert die Sprache des Programms</source>
        <translation>Changes the language of the program</translation>
    </message>
    <message>
        <source>Ändert die im Programm voreingestellten Texte und ermöglicht das Bearbeiten von individuellen Textblöcken.</source>
        <translation>Changes the preset texts in the program and lets you edit your own text blocks.</translation>
    </message>
    <message>
        <source>Ändert die maximale Größe, die ein Plan als Grafik haben kann. Große Grafiken
führen zu großen Projektdateien und können die Bearbeitung verlangsamen.</source>
        <translation>Changes the maximum size a plan can have as an image. Large images
lead to large project files and can slow down editing.</translation>
    </message>
    <message>
        <source>Ändert die maximale Größe, die ein Foto haben kann. Große Fotos
führen zu großen Projektdateien und können die Bearbeitung verlangsamen.</source>
        <translation>Changes the maximum size a photo can have. Large photos
lead to large project files and can slow down editing.</translation>
    </message>
    <message>
        <source>Schaltet die Rechtschreibprüfung ein oder aus.</source>
        <translation>Switches the spell checker on or off.</translation>
    </message>
    <message>
        <source>Schaltet die Hilfetexte ein.</source>
        <translation>Switches the help texts on.</translation>
    </message>
    <message>
        <source>Schaltet die Hilfetexte aus.</source>
        <translation>Switches the help texts off.</translation>
    </message>
    <message>
        <source>Zeigt die Ravelund-Version an.</source>
        <translation>Shows the Ravelund version.</translation>
    </message>
    <message>
        <source>Prüft, ob eine neuere Version des Ravelunds verfügbar ist.</source>
        <translation>Checks whether a newer version of Ravelund is available.</translation>
    </message>
    <message>
        <source>In dieser Tabelle werden die Mängel erfasst. Ein Klick auf das Sternchen rechts oben
erzeugt einen neuen Eintrag und öffnet den Editor. Diese Tabelle gibt es als reduzierte
Ansicht mit den wichtigsten Spalten, und als Vollansicht mit sämtlichen Informationen.</source>
        <translation>Defects are recorded in this table. Clicking the asterisk at the top right
creates a new entry and opens the editor. The table is available as a reduced
view with the most important columns and as a full view with all information.</translation>
    </message>
    <message>
        <source>Hier werden Pläne angezeigt, die mit dem jeweils in der
Liste gewählten Mangel verknüpft sind. Das Mausrad
ermöglicht das Zoomen im angezeigten Plan.</source>
        <translation>This shows the plans linked to the defect
selected in the list. Use the mouse wheel
to zoom in and out of the plan shown.</translation>
    </message>
    <message>
        <source>Wechselt die Tabellenansicht zwischen reduzierter Ansicht mit den wichtigsten
Spalten, und Vollansicht mit sämtlichen Spalten.</source>
        <translation>Switches the table between the reduced view with the most important
columns and the full view with all columns.</translation>
    </message>
    <message>
        <source>Passt den Plan an die Größe des Fensters an, wenn er zuvor mittels
Mausrad verkleinert oder vergrößert wurde.</source>
        <translation>Fits the plan to the size of the window after it has been
zoomed in or out with the mouse wheel.</translation>
    </message>
    <message>
        <source>Bewegen Sie das Mausrad, um den Plan zu zoomen.</source>
        <translation>Turn the mouse wheel to zoom the plan.</translation>
    </message>
    <message>
        <source>Eintrag hinzufügen</source>
        <translation>Add entry</translation>
    </message>
    <message>
        <source>Eintrag entfernen</source>
        <translation>Remove entry</translation>
    </message>
    <message>
        <source>Eintrag kopieren</source>
        <translation>Copy entry</translation>
    </message>
    <message>
        <source>Beschreibung des Mangels.</source>
        <translation>Description of the defect.</translation>
    </message>
    <message>
        <source>Firma, die für den Mangel verantwortlich ist.</source>
        <translation>Company responsible for the defect.</translation>
    </message>
    <message>
        <source>Rechtliche Einordnung des Mangels. Unterschiedliche Rechtsfolgen je nach Typ.</source>
        <translation>Legal classification of the defect. The legal consequences differ by type.</translation>
    </message>
    <message>
        <source>Geben Sie hier bitte die Initialen der Person ein, die den Mangel erstmals erfasst hat (2 Buchstaben).</source>
        <translation>Please enter the initials of the person who first recorded the defect (2 letters).</translation>
    </message>
    <message>
        <source>Datum, an dem der Mangel erstmals erfasst wurde.</source>
        <translation>Date on which the defect was first recorded.</translation>
    </message>
    <message>
        <source>Jeder Mangel erhält bei Erstellung
eine unveränderliche Nummer.</source>
        <translation>Each defect is given a permanent
number when it is created.</translation>
    </message>
    <message>
        <source>Eindeutige Bezeichnung des Raumes oder Ortes,
wo der Mangel lokalisiert ist.</source>
        <translation>Unique name of the room or place
where the defect is located.</translation>
    </message>
    <message>
        <source>Raumbuch-Nummer, falls ein Raumbuch zum Projekt vorhanden ist.</source>
        <translation>Room-book number, if the project has a room book.</translation>
    </message>
    <message>
        <source>Auswahl des Planes, in dem der Mangel lokalisiert werden soll.</source>
        <translation>Choice of the plan in which the defect is to be located.</translation>
    </message>
    <message>
        <source>Öffnet die Planverwaltung mit der Pläne hinzugefügt,
entfernt oder ausgetauscht werden können.</source>
        <translation>Opens the plan manager, in which plans can be added,
removed or replaced.</translation>
    </message>
    <message>
        <source>Öffnet den zugeordneten Plan und ermöglicht das Lokalisieren
des Mangels mittels Marker, sowie optische Anpassungen desselben.</source>
        <translation>Opens the assigned plan and lets you locate the defect
with a marker and adjust the marker&apos;s appearance.</translation>
    </message>
    <message>
        <source>Zeigt die Anzahl der dem Mangel zugeordneten Fotos an.</source>
        <translation>Shows the number of photos assigned to the defect.</translation>
    </message>
    <message>
        <source>Öffnet einen Auswahldialog, mit dem Fotos zum Mangel hinzugefügt und bearbeitet werden können.</source>
        <translation>Opens a selection dialogue in which photos can be added to the defect and edited.</translation>
    </message>
    <message>
        <source>Klare und verständliche Anweisung, wie der Mangel zu beheben ist.</source>
        <translation>Clear and understandable instruction on how the defect is to be corrected.</translation>
    </message>
    <message>
        <source>Wichtigkeit oder Dringlichkeit der Mängelbeseitigung.
Es können eigene Begriffe ergänzt werden.</source>
        <translation>Importance or urgency of the correction.
You can add your own terms.</translation>
    </message>
    <message>
        <source>Aktueller Zustand der Mängelbeseitigung.
Dieser wird über die Farbe des Markers angezeigt.
Individuelle Status können über Neu... angelegt werden.</source>
        <translation>Current state of the correction.
It is shown by the colour of the marker.
Custom statuses can be created with New...</translation>
    </message>
    <message>
        <source>Minderungen, wenn Mängel nicht oder nicht
vollständig beseitigt werden können oder müssen.</source>
        <translation>Reductions where defects cannot or need not
be corrected, either fully or at all.</translation>
    </message>
    <message>
        <source>Frist zur Beseitigung des Mangels.</source>
        <translation>Deadline for correcting the defect.</translation>
    </message>
    <message>
        <source>1. Nachfrist, falls die erste Frist erfolglos verstrichen ist.</source>
        <translation>1st extended deadline, if the first deadline has passed without result.</translation>
    </message>
    <message>
        <source>2. Nachfrist, falls die erste Nachfrist erfolglos verstrichen ist.</source>
        <translation>2nd extended deadline, if the 1st extended deadline has passed without result.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Daten zum Plan eingeben.</source>
        <translation>Enter the plan data.</translation>
    </message>
    <message>
        <source>Gewerk / Baufirma anlegen.</source>
        <translation>Add a trade / construction company.</translation>
    </message>
    <message>
        <source>Zeigt die Liste aller Pläne im Projekt an.</source>
        <translation>Shows the list of all plans in the project.</translation>
    </message>
    <message>
        <source>Zeigt den aktuell ausgewählten Plan an.</source>
        <translation>Shows the currently selected plan.</translation>
    </message>
    <message>
        <source>Startet einen Dialog zur Auswahl neuer Pläne.</source>
        <translation>Opens a dialogue for selecting new plans.</translation>
    </message>
    <message>
        <source>Entfernt den ausgewählten Plan aus dem Projekt.
Eventuell zugeordnete Mängel verlieren ihre Zuordnung.</source>
        <translation>Removes the selected plan from the project.
Any defects assigned to it lose their assignment.</translation>
    </message>
    <message>
        <source>Tauscht den ausgewählten Plan gegen einen anderen aus.
Nach dem Austausch ist die Position von Markern zu prüfen.</source>
        <translation>Replaces the selected plan with another one.
After replacing it, check the position of the markers.</translation>
    </message>
    <message>
        <source>Ordnet den in der Liste markierten Plan dem zuvor gewählten Mangel zu.
Es folgt der Dialog zur Lokalisierung des Mangels per Marker.</source>
        <translation>Assigns the plan selected in the list to the previously chosen defect.
The dialogue for locating the defect with a marker follows.</translation>
    </message>
    <message>
        <source>Planverwaltung schließen.</source>
        <translation>Close the plan manager.</translation>
    </message>
    <message>
        <source>Zeigt den Plan und Marker zur Mängellokalisierung an.</source>
        <translation>Shows the plan and the markers locating the defects.</translation>
    </message>
    <message>
        <source>Ändert die Farbe des gewählten Markers.</source>
        <translation>Changes the colour of the selected marker.</translation>
    </message>
    <message>
        <source>Dreht den gewählten Marker nach rechts.</source>
        <translation>Rotates the selected marker to the right.</translation>
    </message>
    <message>
        <source>Dreht den gewählten Marker nach links.</source>
        <translation>Rotates the selected marker to the left.</translation>
    </message>
    <message>
        <source>Vergrößert den gewählten Marker.</source>
        <translation>Enlarges the selected marker.</translation>
    </message>
    <message>
        <source>Verkleinert den gewählten Marker.</source>
        <translation>Shrinks the selected marker.</translation>
    </message>
    <message>
        <source>Ändert den Markertypen des gewählen Markers.</source>
        <translation>Changes the marker type of the selected marker.</translation>
    </message>
    <message>
        <source>Zeigt alle hinzugefügten Fotos tabellarisch an.
Anklicken eines Eintrags zur Anzeige des Fotos.</source>
        <translation>Shows all added photos in a table.
Click an entry to display the photo.</translation>
    </message>
    <message>
        <source>Zeigt das Foto an, welches in der Tabelle ausgewählt ist.</source>
        <translation>Shows the photo selected in the table.</translation>
    </message>
    <message>
        <source>Öffnet einen Dateidialog zur Auswahl von Fotos.</source>
        <translation>Opens a file dialogue for selecting photos.</translation>
    </message>
    <message>
        <source>Löscht ein oder mehrere in der Tabelle markierte Fotos.</source>
        <translation>Deletes one or more photos selected in the table.</translation>
    </message>
    <message>
        <source>Startet einen Bearbeitungsdialog, der verschiedene Werkzeuge zur Veränderung des Fotos anbietet.</source>
        <translation>Opens an editing dialogue offering various tools for changing the photo.</translation>
    </message>
    <message>
        <source>Schließt dieses Fenster.</source>
        <translation>Closes this window.</translation>
    </message>
    <message>
        <source>Zeigt das Foto an, welches zur Bearbeitung ausgewählt wurde.</source>
        <translation>Shows the photo selected for editing.</translation>
    </message>
    <message>
        <source>Hintergrund nach links drehen</source>
        <translation>Rotate background left</translation>
    </message>
    <message>
        <source>Hintergrund nach rechts drehen</source>
        <translation>Rotate background right</translation>
    </message>
    <message>
        <source>Freihand zeichnen</source>
        <translation>Draw freehand</translation>
    </message>
    <message>
        <source>Linie einfügen</source>
        <translation>Insert line</translation>
    </message>
    <message>
        <source>Linienzug einfügen</source>
        <translation>Insert polyline</translation>
    </message>
    <message>
        <source>Text einfügen</source>
        <translation>Insert text</translation>
    </message>
    <message>
        <source>Kreis einfügen</source>
        <translation>Insert circle</translation>
    </message>
    <message>
        <source>Ellipse einfügen</source>
        <translation>Insert ellipse</translation>
    </message>
    <message>
        <source>Quadrat einfügen</source>
        <translation>Insert square</translation>
    </message>
    <message>
        <source>Rechteck einfügen</source>
        <translation>Insert rectangle</translation>
    </message>
    <message>
        <source>Pfeil einfügen</source>
        <translation>Insert arrow</translation>
    </message>
    <message>
        <source>Doppelpfeil einfügen</source>
        <translation>Insert double arrow</translation>
    </message>
    <message>
        <source>Dreieck einfügen</source>
        <translation>Insert triangle</translation>
    </message>
    <message>
        <source>Symbol einfügen</source>
        <translation>Insert symbol</translation>
    </message>
    <message>
        <source>Zahlensymbol einfügen</source>
        <translation>Insert number symbol</translation>
    </message>
    <message>
        <source>Weiteres Symbol einfügen</source>
        <translation>Insert another symbol</translation>
    </message>
    <message>
        <source>Farbe ändern</source>
        <translation>Change colour</translation>
    </message>
    <message>
        <source>Linienstärke ändern</source>
        <translation>Change line width</translation>
    </message>
    <message>
        <source>Gewählte Objekte nach rechts drehen</source>
        <translation>Rotate selected objects to the right</translation>
    </message>
    <message>
        <source>Gewählte Objekte nach links drehen</source>
        <translation>Rotate selected objects to the left</translation>
    </message>
    <message>
        <source>Gewählte Objekte vergrößern</source>
        <translation>Enlarge selected objects</translation>
    </message>
    <message>
        <source>Gewählte Objekte verkleinern</source>
        <translation>Shrink selected objects</translation>
    </message>
    <message>
        <source>Schrift wählen</source>
        <translation>Choose font</translation>
    </message>
    <message>
        <source>Schriftgröße wählen</source>
        <translation>Choose font size</translation>
    </message>
    <message>
        <source>Text fett</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Text kursiv</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Text unterstrichen</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>Textfarbe wählen</source>
        <translation>Choose text colour</translation>
    </message>
    <message>
        <source>Text eingeben</source>
        <translation>Enter text</translation>
    </message>
    <message>
        <source>Voreinstellung</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>Projektname</source>
        <translation>Project name</translation>
    </message>
    <message>
        <source>Projektnummer</source>
        <translation>Project number</translation>
    </message>
    <message>
        <source>Die Kopfzeile links wird im Ausdruck auf jeder Seite angezeigt.</source>
        <translation>The left header is shown on every page of the printout.</translation>
    </message>
    <message>
        <source>Die Kopfzeile mitte wird im Ausdruck auf jeder Seite angezeigt.</source>
        <translation>The centre header is shown on every page of the printout.</translation>
    </message>
    <message>
        <source>Die Kopfzeile rechts wird im Ausdruck auf jeder Seite angezeigt.</source>
        <translation>The right header is shown on every page of the printout.</translation>
    </message>
    <message>
        <source>Die Fußzeile links wird im Ausdruck auf jeder Seite angezeigt.</source>
        <translation>The left footer is shown on every page of the printout.</translation>
    </message>
    <message>
        <source>Die Fußzeile mitte wird im Ausdruck auf jeder Seite angezeigt.</source>
        <translation>The centre footer is shown on every page of the printout.</translation>
    </message>
    <message>
        <source>Die Fußzeile rechts wird im Ausdruck auf jeder Seite angezeigt.</source>
        <translation>The right footer is shown on every page of the printout.</translation>
    </message>
    <message>
        <source>In dieser Tabelle werden die Firmendaten erfasst. Ein Klick auf das Sternchen rechts oben
erzeugt einen neuen Eintrag. Dieser kann durch Anklicken bearbeitet werden.</source>
        <translation>Company data is recorded in this table. Clicking the asterisk at the top right
creates a new entry, which you can then edit by clicking it.</translation>
    </message>
    <message>
        <source>Format in dem die Firmendaten im Programm angezeigt werden.</source>
        <translation>Format in which company data is shown in the program.</translation>
    </message>
    <message>
        <source>Wählen Sie Feld 1 des Ausgabe-Formats.
 Wählen Sie &apos;- leer -&apos;, um dieses Feld nicht auszugeben.</source>
        <translation>Choose field 1 of the output format.
 Choose &apos;- empty -&apos; to leave this field out.</translation>
    </message>
    <message>
        <source>Wählen Sie Feld 2 des Ausgabe-Formats.
 Wählen Sie &apos;- leer -&apos;, um dieses Feld nicht auszugeben.</source>
        <translation>Choose field 2 of the output format.
 Choose &apos;- empty -&apos; to leave this field out.</translation>
    </message>
    <message>
        <source>Wählen Sie Feld 3 des Ausgabe-Formats.
 Wählen Sie &apos;- leer -&apos;, um dieses Feld nicht auszugeben.</source>
        <translation>Choose field 3 of the output format.
 Choose &apos;- empty -&apos; to leave this field out.</translation>
    </message>
    <message>
        <source>Text 2 in Klammern setzen.</source>
        <translation>Put text 2 in brackets.</translation>
    </message>
    <message>
        <source>Text 3 in Klammern setzen.</source>
        <translation>Put text 3 in brackets.</translation>
    </message>
    <message>
        <source>Zeigt ein Beispiel gemäß der aktuellen Einstellung an.
So werden die Firmendaten im Programm angeboten.</source>
        <translation>Shows an example of the current setting.
This is how company data is offered in the program.</translation>
    </message>
    <message>
        <source>Setzt die Einstellungen auf die Standardeinstellungen zurück.</source>
        <translation>Resets the settings to the defaults.</translation>
    </message>
    <message>
        <source>Importiert Firmendaten aus anderen Projekten, Bautagebüchern oder anderen Programmen (CSV).</source>
        <translation>Imports company data from other projects, site journals or other programs (CSV).</translation>
    </message>
    <message>
        <source>In dieser Tabelle können die Status geändert und weitere hinzugefügt werden. Ein Klick auf das Sternchen rechts oben
erzeugt einen neuen Eintrag. Dieser kann durch Anklicken bearbeitet werden.</source>
        <translation>In this table you can change the statuses and add new ones. Clicking the asterisk at the top right
creates a new entry, which you can then edit by clicking it.</translation>
    </message>
    <message>
        <source>Es werden alle Benutzerstatus gelöscht. Verknüpfungen zu Mängeln gehen verloren.</source>
        <translation>All user statuses are deleted. Their links to defects are lost.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Druckt nur Mängel innerhalb des Datumsbereichs.</source>
        <translation>Prints only defects within the date range.</translation>
    </message>
    <message>
        <source>Druckt Mängel ab diesem Datum.</source>
        <translation>Prints defects from this date.</translation>
    </message>
    <message>
        <source>Druckt Mängel bis zu diesem Datum.</source>
        <translation>Prints defects up to this date.</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, deren Beseitigungsfrist früher oder gleich dem gewählten Datum ist.</source>
        <translation>Prints only defects whose correction deadline is on or before the selected date.</translation>
    </message>
    <message>
        <source>Datum für den Filter nach Beseitigungsfrist (früher oder gleich).</source>
        <translation>Date for the filter by correction deadline (on or before).</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, die den ausgewählten Firmen zugeordnet wurden.</source>
        <translation>Prints only defects assigned to the selected companies.</translation>
    </message>
    <message>
        <source>Druckt auch Mängel, die keiner Firma zugeordnet wurden.</source>
        <translation>Also prints defects not assigned to any company.</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, die einer bestimmten rechtlichen Einordnung zugewiesen wurden.</source>
        <translation>Prints only defects with a particular legal classification.</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, die den ausgewählten Räumen zugeordnet wurden.</source>
        <translation>Prints only defects assigned to the selected rooms.</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, die den ausgewählten Raumbuch-Nummern zugeordnet wurden.</source>
        <translation>Prints only defects assigned to the selected room-book numbers.</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, denen die ausgewählten Prioritäten zugeordnet wurde.</source>
        <translation>Prints only defects with the selected priorities.</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, denen der ausgewählte Status zugeordnet wurde.</source>
        <translation>Prints only defects with the selected status.</translation>
    </message>
    <message>
        <source>Druckt Mängel gefiltert nach Minderung.</source>
        <translation>Prints defects filtered by reduction.</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, bei denen eine Minderung zum Tragen kommt.</source>
        <translation>Prints only defects to which a reduction applies.</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, bei denen keine Minderung zum Tragen kommt.</source>
        <translation>Prints only defects to which no reduction applies.</translation>
    </message>
    <message>
        <source>Die Liste ermöglicht die Auswahl der im jeweiligen Filter vorhandenen Elemente.</source>
        <translation>The list lets you select the items available in the filter.</translation>
    </message>
    <message>
        <source>Wählt alle Elemente aus.</source>
        <translation>Selects all items.</translation>
    </message>
    <message>
        <source>Wählt alle Elemente ab.</source>
        <translation>Deselects all items.</translation>
    </message>
    <message>
        <source>Dreht die aktuelle Auswahl um.</source>
        <translation>Inverts the current selection.</translation>
    </message>
    <message>
        <source>Druckt die Mängel in der Reihenfolge sortiert nach dem Datum ihrer Erfassung.</source>
        <translation>Prints the defects sorted by the date they were recorded.</translation>
    </message>
    <message>
        <source>Druckt die Mängel in der Reihenfolge sortiert nach der Frist zur Mängelbeseitigung.</source>
        <translation>Prints the defects sorted by correction deadline.</translation>
    </message>
    <message>
        <source>Druckt die Mängel in der Reihenfolge sortiert nach Firmenname.</source>
        <translation>Prints the defects sorted by company name.</translation>
    </message>
    <message>
        <source>Druckt die Mängel in der festgelegten Reihenfolge aufsteigend.</source>
        <translation>Prints the defects in ascending order.</translation>
    </message>
    <message>
        <source>Druckt die Mängel in der festgelegten Reihenfolge absteigend.</source>
        <translation>Prints the defects in descending order.</translation>
    </message>
    <message>
        <source>Fotos werden unter jedem Mangel direkt in der Mängelliste ausgedruckt.</source>
        <translation>Photos are printed directly below each defect in the defect list.</translation>
    </message>
    <message>
        <source>Fotos werden hinter der Mängelliste als Anhang ausgedruckt.</source>
        <translation>Photos are printed after the defect list as an appendix.</translation>
    </message>
    <message>
        <source>Pläne werden hinter der Mängelliste als Anhang ausgedruckt.</source>
        <translation>Plans are printed after the defect list as an appendix.</translation>
    </message>
    <message>
        <source>Setzt alle Filter auf die Standadwerte zurück.</source>
        <translation>Resets all filters to their default values.</translation>
    </message>
    <message>
        <source>Druckvorschau für den Standarddrucker anzeigen</source>
        <translation>Show the print preview for the default printer</translation>
    </message>
    <message>
        <source>PDF speichern</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Speichert Änderungen der Filtereinstellungen und schließt das Fenster.</source>
        <translation>Saves the changes to the filter settings and closes the window.</translation>
    </message>
    <message>
        <source>Vorschau des Logos.</source>
        <translation>Preview of the logo.</translation>
    </message>
    <message>
        <source>Öffnet einen Dialog zur Auswahl eines Logos.</source>
        <translation>Opens a dialogue for selecting a logo.</translation>
    </message>
    <message>
        <source>Entfernt das aktuelle Logo.</source>
        <translation>Removes the current logo.</translation>
    </message>
    <message>
        <source>Legt die Ausrichtung des Logos fest.</source>
        <translation>Sets the alignment of the logo.</translation>
    </message>
    <message>
        <source>Verändert die Größe des Logos im Ausdruck</source>
        <translation>Changes the size of the logo in the printout</translation>
    </message>
    <message>
        <source>Stellt das Logo unter / über der Kopfzeile dar.</source>
        <translation>Shows the logo below / above the header.</translation>
    </message>
    <message>
        <source>Wählt alle Elemente in der Liste aus und setzt sie damit aktiv.</source>
        <translation>Selects all items in the list, making them active.</translation>
    </message>
    <message>
        <source>Wählt alle Elemente in der Liste ab und setzt sie damit inaktiv.</source>
        <translation>Deselects all items in the list, making them inactive.</translation>
    </message>
    <message>
        <source>Zeigt alle Textblöcke an und ermöglicht, diese ein- und auszuschalten.</source>
        <translation>Shows all text blocks and lets you switch them on and off.</translation>
    </message>
    <message>
        <source>Erstellt einen neuen Textblock der dann im Programm zur Auswahl angeboten wird.</source>
        <translation>Creates a new text block, which is then offered for selection in the program.</translation>
    </message>
    <message>
        <source>Entfernt den aktuell gewählten Textblock.</source>
        <translation>Removes the currently selected text block.</translation>
    </message>
    <message>
        <source>Löscht alle Textblöcke.</source>
        <translation>Deletes all text blocks.</translation>
    </message>
    <message>
        <source>Setzt alle Textblöcke auf die Standardeinstellungen zurück.</source>
        <translation>Resets all text blocks to the defaults.</translation>
    </message>
    <message>
        <source>Zeigt die Textblöcke an, die für die in der Tabelle gewählte Kategorie verfügbar sind.</source>
        <translation>Shows the text blocks available for the category selected in the table.</translation>
    </message>
    <message>
        <source>Wählen Sie hier das Trennzeichen, das in der Adressdatei zum Trennen der Felder verwendet wird</source>
        <translation>Choose the separator used in the address file to separate the fields</translation>
    </message>
    <message>
        <source>Geben Sie hier das Trennzeichen ein</source>
        <translation>Enter the separator here</translation>
    </message>
    <message>
        <source>Klicken Sie hier, wenn die Felder der Adressdaten durch Kommas getrennt sind</source>
        <translation>Click here if the fields of the address data are separated by commas</translation>
    </message>
    <message>
        <source>Klicken Sie hier, um ein anderes Trennzeichen auszuwählen</source>
        <translation>Click here to choose a different separator</translation>
    </message>
    <message>
        <source>Klicken Sie hier, wenn die Felder der Adressdaten durch Semikolons getrennt sind</source>
        <translation>Click here if the fields of the address data are separated by semicolons</translation>
    </message>
    <message>
        <source>Klicken Sie hier, wenn die Felder der Adressdaten durch Tabstopps getrennt sind</source>
        <translation>Click here if the fields of the address data are separated by tabs</translation>
    </message>
    <message>
        <source>Wählen Sie hier die Kodierung der Adressdatei</source>
        <translation>Choose the encoding of the address file here</translation>
    </message>
    <message>
        <source>Vorschau der Adressdaten bei gewähltem Trennzeichen</source>
        <translation>Preview of the address data with the selected separator</translation>
    </message>
    <message>
        <source>Abbrechen des Imports</source>
        <translation>Cancel the import</translation>
    </message>
    <message>
        <source>Felder der Adressdatei der Firmenliste zuordnen</source>
        <translation>Assign the fields of the address file to the company list</translation>
    </message>
    <message>
        <source>Wählt alle Firmen in der Liste aus.</source>
        <translation>Selects all companies in the list.</translation>
    </message>
    <message>
        <source>Wählt alle Firmen in der Liste ab.</source>
        <translation>Deselects all companies in the list.</translation>
    </message>
    <message>
        <source>Setzen Sie das Häkchen für alle Firmen, die importiert werden sollen.</source>
        <translation>Tick every company that is to be imported.</translation>
    </message>
    <message>
        <source>Starten des Imports</source>
        <translation>Start the import</translation>
    </message>
    <message>
        <source>Ersten Datensatz in der Tabelle anzeigen</source>
        <translation>Show the first record in the table</translation>
    </message>
    <message>
        <source>Nächsten Datensatzin der Tabelle anzeigen</source>
        <translation>Show the next record in the table</translation>
    </message>
    <message>
        <source>Vorherigen Datensatzin der Tabelle anzeigen</source>
        <translation>Show the previous record in the table</translation>
    </message>
    <message>
        <source>Ordnen Sie die einzelnen Felder der Adressen den Feldern der Firmenliste zu.
Bereits zugeordnete Felder sind in der Auswahlliste blau markiert.
Nicht zugeordnete Felder werden nicht importiert.</source>
        <translation>Assign the individual fields of the addresses to the fields of the company list.
Fields already assigned are marked blue in the selection list.
Fields not assigned are not imported.</translation>
    </message>
    <message>
        <source>Importieren Sie Firmendaten aus einer externen Adress-Datei.
Sie können eine Adress-Datei z.B. erstellen, indem Sie die Kontakte
aus Ihrem Email-Programm (Outlook, Thunderbird,...) exportieren.</source>
        <translation>Import company data from an external address file.
You can create an address file, for example, by exporting the contacts
from your e-mail program (Outlook, Thunderbird, ...).</translation>
    </message>
    <message>
        <source>Importieren Sie Firmendaten aus einem Tessarin Duduvidorar.</source>
        <translation>Import company data from a Tessarin Duduvidorar.</translation>
    </message>
    <message>
        <source>Importieren Sie Firmendaten aus einem anderen Ravelund-Projekt.</source>
        <translation>Import company data from another Ravelund project.</translation>
    </message>
    <message>
        <source>Öffnet die Druckvorschau für die kompakte Mängelliste.</source>
        <translation>Opens the print preview for the compact defect list.</translation>
    </message>
    <message>
        <source>Öffnet die Druckvorschau für die detaillierte Mängelliste.</source>
        <translation>Opens the print preview for the detailed defect list.</translation>
    </message>
    <message>
        <source>Vorschau aktualisieren</source>
        <translation>Refresh preview</translation>
    </message>
    <message>
        <source>Anwender-Wörterbuch in %1 konnte nicht geöffnet werden</source>
        <translation>The user dictionary in %1 could not be opened</translation>
    </message>
    <message>
        <source>Anwender-Wörterbuch in %1 konnte nicht geöffnet werden.
(Evtl. fehlende Schreibrechte)
Hinzufügen des Wortes nicht möglich!</source>
        <translation>The user dictionary in %1 could not be opened.
(Write permission may be missing)
The word cannot be added!</translation>
    </message>
</context>
<context>
    <name>RVLCompanyDialog</name>
    <message>
        <source>Gewerk / Baufirma anlegen</source>
        <translation>Add trade / construction company</translation>
    </message>
    <message>
        <source>Gewerk:</source>
        <translation>Trade:</translation>
    </message>
</context>
<context>
    <name>RVLCompanyDialogClass</name>
    <message>
        <source>Gewerk / Baufirma anlegen</source>
        <translation>Add trade / construction company</translation>
    </message>
    <message>
        <source>Firma:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Gewerk:</source>
        <translation>Trade:</translation>
    </message>
    <message>
        <source>Ansprechpartner</source>
        <translation>Contact person</translation>
    </message>
    <message>
        <source>Vorname:</source>
        <translation>First name:</translation>
    </message>
    <message>
        <source>Nachname:</source>
        <translation>Surname:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RVLCompanyImportDBDialog</name>
    <message>
        <source>Zuordnung zur Firmenliste</source>
        <translation>Assignment to the company list</translation>
    </message>
    <message>
        <source>Gewerke/Baufirmen</source>
        <translation>Trades/construction companies</translation>
    </message>
    <message>
        <source>Alle auswählen</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Auswahl aufheben</source>
        <translation>Clear selection</translation>
    </message>
    <message>
        <source>&amp;Importieren</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Duduvidorar-Datei auswählen</source>
        <translation>Select Duduvidorar file</translation>
    </message>
    <message>
        <source>Ravelund-Datei auswählen</source>
        <translation>Select Ravelund file</translation>
    </message>
    <message>
        <source>Duduvidorar (*.jr2 *.JR2)</source>
        <translation>Duduvidorar (*.jr2 *.JR2)</translation>
    </message>
    <message>
        <source>Ravelund Projekt (*.rvp *.RVP)</source>
        <translation>Ravelund project (*.rvp *.RVP)</translation>
    </message>
    <message>
        <source>Datenbankfehler</source>
        <translation>Database error</translation>
    </message>
    <message>
        <source>Fehler beim Öffnen der Import-Datenbank:
%1</source>
        <translation>Error opening the import database:
%1</translation>
    </message>
    <message>
        <source>SQL Error</source>
        <translation>SQL error</translation>
    </message>
    <message>
        <source>Firmen-Import</source>
        <translation>Company import</translation>
    </message>
    <message>
        <source>Die Firmenliste der Import-Datenbank ist leer.</source>
        <translation>The company list of the import database is empty.</translation>
    </message>
    <message>
        <source>Es ist keine gewöhnliche Datei.</source>
        <translation>This is not a regular file.</translation>
    </message>
    <message>
        <source>Tabelle company fehlt</source>
        <translation>Table company is missing</translation>
    </message>
    <message>
        <source>Tabelle company ungültig</source>
        <translation>Table company is invalid</translation>
    </message>
    <message>
        <source>Gewerk</source>
        <translation>Trade</translation>
    </message>
    <message>
        <source>Vorname</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Nachname</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Straße</source>
        <translation>Street</translation>
    </message>
    <message>
        <source>PLZ</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <source>Stadt</source>
        <translation>Town</translation>
    </message>
    <message>
        <source>Telefon</source>
        <translation>Telephone</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Handy</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Sie haben keine Datensätze zum Import ausgewählt</source>
        <translation>You have not selected any records to import</translation>
    </message>
    <message numerus="yes">
        <source>%n Adressen wurden der Firmenliste hinzugefügt.</source>
        <translation>
            <numerusform>%n address was added to the company list.</numerusform>
            <numerusform>%n addresses were added to the company list.</numerusform>
        </translation>
    </message>
    <message>
        <source>Die Texte einer Firma der Import-Datenbank sind zusammen länger als %1 Millionen Zeichen.</source>
        <translation>The texts of a company in the import database are together longer than %1 million characters.</translation>
    </message>
    <message>
        <source>Der Arbeitsspeicher reicht nicht aus, um die Firmen der Import-Datenbank zu lesen.</source>
        <translation>There is not enough memory to read the companies of the import database.</translation>
    </message>
    <message>
        <source>Die Texte aller Firmen der Import-Datenbank sind zusammen länger als %1 Millionen Zeichen. Eine Firmenliste ist viel kürzer; bitte prüfen Sie, ob Sie die richtige Datei gewählt haben.</source>
        <translation>The texts of all companies in the import database are together longer than %1 million characters. A company list is much shorter; please check that you have chosen the right file.</translation>
    </message>
</context>
<context>
    <name>RVLCompanyImportDialog</name>
    <message>
        <source>Adressdatei zur Firmenliste hinzufügen</source>
        <translation>Add address file to the company list</translation>
    </message>
    <message>
        <source>Bitte stellen Sie das Trennzeichen und den Ursprung der importierten Datei ein.
Wenn die erste Zeile Spaltennamen enthält, können Sie den Import bei der zweiten Zeile beginnen. </source>
        <translation>Please set the separator and the origin of the imported file.
If the first line contains column names, you can start the import at the second line. </translation>
    </message>
    <message>
        <source>Import beginnen in Zeile</source>
        <translation>Start import at line</translation>
    </message>
    <message>
        <source>Trennzeichen</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>Komma</source>
        <translation>Comma</translation>
    </message>
    <message>
        <source>Tabstopp</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Semikolon</source>
        <translation>Semicolon</translation>
    </message>
    <message>
        <source>Andere:</source>
        <translation>Other:</translation>
    </message>
    <message>
        <source>Dateiursprung</source>
        <translation>File origin</translation>
    </message>
    <message>
        <source>Datenvorschau</source>
        <translation>Data preview</translation>
    </message>
    <message>
        <source>&amp;Weiter</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Dateifehler</source>
        <translation>File error</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht geöffnet werden.</source>
        <translation>The file could not be opened.</translation>
    </message>
    <message>
        <source>Zu importierende Adressdatei auswählen</source>
        <translation>Select the address file to import</translation>
    </message>
    <message>
        <source>Adressdateien (*.csv *.txt *asc *.tab *.prn *.CSV *.TXT *ASC *.TAB *.PRN);;alle Dateien (*)</source>
        <translation>Address files (*.csv *.txt *asc *.tab *.prn *.CSV *.TXT *ASC *.TAB *.PRN);;All files (*)</translation>
    </message>
    <message>
        <source>Die Datei endet innerhalb eines Textes in Anführungszeichen. Es wurde 1 Datensatz gelesen; prüfen Sie die Vorschau.</source>
        <translation>The file ends inside a quoted text. 1 record was read; please check the preview.</translation>
    </message>
    <message>
        <source>Firmen-Import</source>
        <translation>Company import</translation>
    </message>
    <message numerus="yes">
        <source>Die Datei endet innerhalb eines Textes in Anführungszeichen. Es wurden %n Datensätze gelesen; prüfen Sie die Vorschau.</source>
        <translation>
            <numerusform>The file ends inside a quoted text. %n record was read; please check the preview.</numerusform>
            <numerusform>The file ends inside a quoted text. %n records were read; please check the preview.</numerusform>
        </translation>
    </message>
    <message>
        <source>die ersten %1 von %2 Datensätzen</source>
        <translation>the first %1 of %2 records</translation>
    </message>
    <message>
        <source>Datenvorschau: %1</source>
        <translation>Data preview: %1</translation>
    </message>
    <message>
        <source>Die Datei ist größer als %1 MB und wird nicht gelesen. Adressdateien sind viel kleiner; bitte prüfen Sie, ob Sie die richtige Datei gewählt haben.</source>
        <translation>The file is larger than %1 MB and is not read. Address files are much smaller; please check that you have chosen the right file.</translation>
    </message>
    <message>
        <source>Die Datei enthält keine Datensätze.</source>
        <translation>The file contains no records.</translation>
    </message>
    <message>
        <source>die ersten %1 Felder jedes Datensatzes (nur diese können zugeordnet werden)</source>
        <translation>the first %1 fields of each record (only these can be assigned)</translation>
    </message>
    <message>
        <source>Die Datei endet innerhalb eines Textes in Anführungszeichen und enthält keinen vollständigen Datensatz.</source>
        <translation>The file ends inside a quoted text and contains no complete record.</translation>
    </message>
    <message>
        <source>Die Datei enthält mehr als %1 Datensätze und wird nicht gelesen. Adressdateien sind viel kleiner; bitte prüfen Sie, ob Sie die richtige Datei gewählt haben.</source>
        <translation>The file contains more than %1 records and is not read. Address files are much smaller; please check that you have chosen the right file.</translation>
    </message>
</context>
<context>
    <name>RVLCompanyImportFieldAssignDialog</name>
    <message>
        <source>Zuordnung zur Firmenliste</source>
        <translation>Assignment to the company list</translation>
    </message>
    <message>
        <source>Ordnen Sie in der Tabelle die Felder der Import-Datei den Feldern der Firmenliste zu.</source>
        <translation>In the table, assign the fields of the import file to the fields of the company list.</translation>
    </message>
    <message>
        <source>Angezeigter Datensatz der Import-Datei: </source>
        <translation>Import file record shown: </translation>
    </message>
    <message>
        <source>&amp;Importieren</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Angezeigter Datensatz der Import-Datei: %1</source>
        <translation>Import file record shown: %1</translation>
    </message>
    <message>
        <source>Import-Datei</source>
        <translation>Import file</translation>
    </message>
    <message>
        <source>Firmenliste</source>
        <translation>Company list</translation>
    </message>
    <message>
        <source>nicht zuordnen</source>
        <translation>do not assign</translation>
    </message>
    <message>
        <source>Gewerk</source>
        <translation>Trade</translation>
    </message>
    <message>
        <source>Vorname</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Nachname</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Straße</source>
        <translation>Street</translation>
    </message>
    <message>
        <source>PLZ</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <source>Stadt</source>
        <translation>Town</translation>
    </message>
    <message>
        <source>Telefon</source>
        <translation>Telephone</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Handy</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>fehlerhafte Zuordnung der Felder</source>
        <translation>Incorrect field assignment</translation>
    </message>
    <message>
        <source>Sie haben keine Felder der Firmenliste ausgewählt!</source>
        <translation>You have not selected any fields of the company list!</translation>
    </message>
    <message>
        <source>Import von Adressen</source>
        <translation>Address import</translation>
    </message>
    <message numerus="yes">
        <source>%n Adressen wurden der Firmenliste hinzugefügt.</source>
        <translation>
            <numerusform>%n address was added to the company list.</numerusform>
            <numerusform>%n addresses were added to the company list.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Für %n Adressfelder wurden Texte gekürzt, da sie für die Firmenliste zu lang waren.</source>
        <translation>
            <numerusform>Text in %n address field was shortened because it was too long for the company list.</numerusform>
            <numerusform>Texts in %n address fields were shortened because they were too long for the company list.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RVLCompanyImportSelectDialog</name>
    <message>
        <source>Quelle wählen</source>
        <translation>Choose source</translation>
    </message>
    <message>
        <source>&amp;Externe Adress-Datei</source>
        <translation>&amp;External address file</translation>
    </message>
    <message>
        <source>Andere &amp;Ravelund-Datei</source>
        <translation>Other &amp;Ravelund file</translation>
    </message>
    <message>
        <source>Tessarin &amp;Duduvidorar</source>
        <translation>Tessarin &amp;Duduvidorar</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>RVLCompanyImportWriter</name>
    <message>
        <source>Es wurden keine Firmen importiert; die Firmenliste ist unverändert.</source>
        <translation>No companies were imported; the company list is unchanged.</translation>
    </message>
    <message>
        <source>Für diesen Import reicht der Arbeitsspeicher nicht. Es wurden keine Firmen importiert; die Firmenliste ist unverändert.</source>
        <translation>There is not enough memory for this import. No companies were imported; the company list is unchanged.</translation>
    </message>
</context>
<context>
    <name>RVLCompleter</name>
    <message>
        <source>Büro</source>
        <translation>Office</translation>
    </message>
    <message>
        <source>Küche</source>
        <translation>Kitchen</translation>
    </message>
    <message>
        <source>WC</source>
        <translation>WC</translation>
    </message>
    <message>
        <source>Flur</source>
        <translation>Corridor</translation>
    </message>
    <message>
        <source>Treppenhaus</source>
        <translation>Staircase</translation>
    </message>
    <message>
        <source>Zimmer</source>
        <translation>Room</translation>
    </message>
    <message>
        <source>UG-001</source>
        <translation>B-001</translation>
    </message>
    <message>
        <source>EG-001</source>
        <translation>GF-001</translation>
    </message>
    <message>
        <source>OG-001</source>
        <translation>1F-001</translation>
    </message>
    <message>
        <source>DG-001</source>
        <translation>AT-001</translation>
    </message>
    <message>
        <source>Mangel vor Abnahme (§ 4 Nr. 7 VOB/B)</source>
        <translation>Defect before acceptance</translation>
    </message>
    <message>
        <source>Gewährleistungsmangel (§ 13 Abs. 5 Nr. 1 VOB/B)</source>
        <translation>Defect in the defects liability period</translation>
    </message>
    <message>
        <source>Mangelfolgeschaden</source>
        <translation>Consequential damage</translation>
    </message>
    <message>
        <source>Mangel im Bestand</source>
        <translation>Defect in the existing building</translation>
    </message>
    <message>
        <source>Hoch</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Niedrig</source>
        <translation>Low</translation>
    </message>
</context>
<context>
    <name>RVLCompleterDialog</name>
    <message>
        <source>&lt;Neuer Eintrag&gt;</source>
        <translation>&lt;New entry&gt;</translation>
    </message>
    <message>
        <source>Änderungen verwerfen</source>
        <translation>Discard changes</translation>
    </message>
    <message>
        <source>Sollen die Änderungen verworfen werden?</source>
        <translation>Do you want to discard the changes?</translation>
    </message>
    <message>
        <source>Alle Completer zurücksetzen</source>
        <translation>Reset all autocomplete lists</translation>
    </message>
    <message>
        <source>Alle Completer werden auf den Auslieferungszustand zurückgesetzt.
Alle eingegebenen Textvorschläge werden dabei gelöscht!</source>
        <translation>All autocomplete lists will be reset to their factory state.
All text suggestions you have entered will be deleted!</translation>
    </message>
    <message>
        <source>Mängel</source>
        <translation>Defects</translation>
    </message>
    <message>
        <source>Raumname</source>
        <translation>Room name</translation>
    </message>
    <message>
        <source>Raumbuch-Nr.</source>
        <translation>Room-book no.</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Priorität</source>
        <translation>Priority</translation>
    </message>
</context>
<context>
    <name>RVLCompleterDialogClass</name>
    <message>
        <source>Autovervollständigen bearbeiten</source>
        <translation>Edit autocomplete</translation>
    </message>
    <message>
        <source>Textvorschläge aktivieren:</source>
        <translation>Enable text suggestions:</translation>
    </message>
    <message>
        <source>Schaltet alle Completer ein</source>
        <translation>Switches all autocomplete lists on</translation>
    </message>
    <message>
        <source>Alle</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Schaltet alle Completer aus</source>
        <translation>Switches all autocomplete lists off</translation>
    </message>
    <message>
        <source>Keine</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Fügt dem aktuellen Completer einen Eintrag hinzu</source>
        <translation>Adds an entry to the current autocomplete list</translation>
    </message>
    <message>
        <source>Eintrag hinzufügen</source>
        <translation>Add entry</translation>
    </message>
    <message>
        <source>Entfernt den selektierten Eintrag aus dem Completer</source>
        <translation>Removes the selected entry from the autocomplete list</translation>
    </message>
    <message>
        <source>Eintrag löschen</source>
        <translation>Delete entry</translation>
    </message>
    <message>
        <source>Löscht alle Einträge des aktuellen Completers</source>
        <translation>Deletes all entries of the current autocomplete list</translation>
    </message>
    <message>
        <source>Alles löschen</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>Setzt alles auf den Auslieferzustand zurück</source>
        <translation>Resets everything to the factory state</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RVLCompleterLineEdit</name>
    <message>
        <source>Diese Funktion erlaubt das automatische Einfügen der 
Texte, die bisher in dieses Feld eingetragen wurden.</source>
        <translation>This function inserts texts that have been 
entered in this field before.</translation>
    </message>
    <message>
        <source>Autotexte</source>
        <translation>Auto texts</translation>
    </message>
    <message>
        <source>Diese Funktion erlaubt das automatische Einfügen der Texte, die bisher in dieses Feld eingetragen wurden.
Für dieses Feld stehen noch keine gespeicherten Eingaben zur Verfügung. Sobald einmal Text eingegeben wurde, wird dieser für künftige Berichte in diesem Feld zur Auswahl angeboten.

Sie können Ihre Textblöcke auch löschen, ändern, oder manuell neue Texte hinzufügen.
</source>
        <translation>This function inserts texts that have been entered in this field before.
No entries have been stored for this field yet. Once text has been entered, it will be offered for selection in this field in future reports.

You can also delete or change your text blocks, or add new texts by hand.
</translation>
    </message>
    <message>
        <source>Diese Meldung nicht mehr anzeigen</source>
        <translation>Do not show this message again</translation>
    </message>
    <message>
        <source>Autotexte bearbeiten</source>
        <translation>Edit auto texts</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>RVLCompleterModel</name>
    <message>
        <source>Feld</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Aktiv</source>
        <translation>Active</translation>
    </message>
</context>
<context>
    <name>RVLCompleterTextEdit</name>
    <message>
        <source>Diese Funktion erlaubt das automatische Einfügen der 
Texte, die bisher in dieses Feld eingetragen wurden.</source>
        <translation>This function inserts texts that have been 
entered in this field before.</translation>
    </message>
    <message>
        <source>Autotexte</source>
        <translation>Auto texts</translation>
    </message>
    <message>
        <source>Diese Funktion erlaubt das automatische Einfügen der Texte, die bisher in dieses Feld eingetragen wurden.
Für dieses Feld stehen noch keine gespeicherten Eingaben zur Verfügung. Sobald einmal Text eingegeben wurde, wird dieser für künftige Berichte in diesem Feld zur Auswahl angeboten.

Sie können Ihre Textblöcke auch löschen, ändern, oder manuell neue Texte hinzufügen.
</source>
        <translation>This function inserts texts that have been entered in this field before.
No entries have been stored for this field yet. Once text has been entered, it will be offered for selection in this field in future reports.

You can also delete or change your text blocks, or add new texts by hand.
</translation>
    </message>
    <message>
        <source>Diese Meldung nicht mehr anzeigen</source>
        <translation>Do not show this message again</translation>
    </message>
    <message>
        <source>Autotexte bearbeiten</source>
        <translation>Edit auto texts</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>RVLDataImportDefectAssignDialog</name>
    <message>
        <source>Mangel im Duduvidorar</source>
        <translation>Defect in the Duduvidorar</translation>
    </message>
    <message>
        <source>Mängel im Ravelund</source>
        <translation>Defects in Ravelund</translation>
    </message>
    <message>
        <source>Als neuen Mangel importieren</source>
        <translation>Import as a new defect</translation>
    </message>
    <message>
        <source>Dem ausgewählten Mangel zuweisen</source>
        <translation>Assign to the selected defect</translation>
    </message>
    <message>
        <source>Zuordnen eines Mangels</source>
        <translation>Assigning a defect</translation>
    </message>
    <message>
        <source>
Für folgenden Duduvidorar-Mangel ist beim Import ein Konflikt entstanden.
Der Mangel konnte keinem Mangel im Ravelund zugeordnet werden.
Sie können
- den Duduvidorar-Mangel als neuen Mangel importieren oder
- den Duduvidorar-Mangel einem im Ravelund bestehenden Mangel zuordnen,
 um diesen zu aktualisieren.

</source>
        <translation>
A conflict arose during the import for the following Duduvidorar defect.
The defect could not be matched with any defect in Ravelund.
You can
- import the Duduvidorar defect as a new defect or
- assign the Duduvidorar defect to an existing defect in Ravelund,
 to update it.

</translation>
    </message>
    <message>
        <source>Bericht: </source>
        <translation>Report: </translation>
    </message>
    <message>
        <source>
Beschreibung:
</source>
        <translation>
Description:
</translation>
    </message>
    <message>
        <source>
Raumname: </source>
        <translation>
Room name: </translation>
    </message>
    <message>
        <source>
Raumbuch-Nr.: </source>
        <translation>
Room-book no.: </translation>
    </message>
    <message>
        <source>
Firma: </source>
        <translation>
Company: </translation>
    </message>
    <message>
        <source>
Frist: </source>
        <translation>
Deadline: </translation>
    </message>
    <message>
        <source>
Anzahl Fotos: </source>
        <translation>
Number of photos: </translation>
    </message>
    <message>
        <source>Mangel </source>
        <translation>Defect </translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Neuer Mangel</source>
        <translation>New defect</translation>
    </message>
    <message>
        <source>Sie haben einen Mangel ausgewählt.
Soll der Duduvidorar-Mangel trotzdem als ein neuer Mangel importiert werden?</source>
        <translation>You have selected a defect.
Do you still want to import the Duduvidorar defect as a new defect?</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Mangel zuweisen</source>
        <translation>Assign defect</translation>
    </message>
    <message>
        <source>Sie haben keinen Mangel ausgewählt.</source>
        <translation>You have not selected a defect.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source> - mit Minderung</source>
        <translation> - with reduction</translation>
    </message>
    <message>
        <source>
Typ: </source>
        <translation>
Type: </translation>
    </message>
    <message>
        <source>
Autor: </source>
        <translation>
Author: </translation>
    </message>
    <message>
        <source>
Erfasst am: </source>
        <translation>
Recorded on: </translation>
    </message>
    <message>
        <source>
Plan: </source>
        <translation>
Plan: </translation>
    </message>
    <message>
        <source>
Beseitigungsanweisung:
</source>
        <translation>
Correction instruction:
</translation>
    </message>
    <message>
        <source>
Priorität: </source>
        <translation>
Priority: </translation>
    </message>
    <message>
        <source>
1.Nachfrist: </source>
        <translation>
1st extended deadline: </translation>
    </message>
    <message>
        <source>
2.Nachfrist: </source>
        <translation>
2nd extended deadline: </translation>
    </message>
    <message>
        <source>
Status: </source>
        <translation>
Status: </translation>
    </message>
    <message>
        <source>Mangel im Ravelund</source>
        <translation>Defect in Ravelund</translation>
    </message>
    <message>
        <source>Ganzen Text anzeigen</source>
        <translation>Show full text</translation>
    </message>
</context>
<context>
    <name>RVLDateEdit</name>
    <message>
        <source>Datum auswählen</source>
        <translation>Select date</translation>
    </message>
    <message>
        <source>Format-Fehler</source>
        <translation>Format error</translation>
    </message>
    <message>
        <source>Das eingegebene Datum ist nicht korrekt.
Bitte verwenden Sie das Format %1!</source>
        <translation>The date entered is not valid.
Please use the format %1!</translation>
    </message>
</context>
<context>
    <name>RVLDefectEditor</name>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Autor</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Raumname</source>
        <translation>Room name</translation>
    </message>
    <message>
        <source>Raumbuch-Nr.</source>
        <translation>Room-book no.</translation>
    </message>
    <message>
        <source>Beseitigungsanweisung</source>
        <translation>Correction instruction</translation>
    </message>
    <message>
        <source>Priorität</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>Planverwaltung</source>
        <translation>Plan manager</translation>
    </message>
    <message>
        <source>Fotos bearbeiten</source>
        <translation>Edit photos</translation>
    </message>
    <message>
        <source>Fotos hinzufügen</source>
        <translation>Add photos</translation>
    </message>
    <message>
        <source>Neu...</source>
        <translation>New...</translation>
    </message>
    <message>
        <source>Planzuordnung aufheben</source>
        <translation>Remove plan assignment</translation>
    </message>
    <message>
        <source>Plan austauschen</source>
        <translation>Replace plan</translation>
    </message>
    <message>
        <source>Dem Mangel ist bereits ein Plan zugeordnet.
Soll der Plan tatsächlich ausgetauscht werden?</source>
        <translation>A plan is already assigned to the defect.
Do you really want to replace the plan?</translation>
    </message>
    <message>
        <source>Plan auswählen</source>
        <translation>Select plan</translation>
    </message>
    <message>
        <source>Pläne (*.pdf *.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)</source>
        <translation>Plans (*.pdf *.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)</translation>
    </message>
    <message>
        <source>Fehler Plan Import</source>
        <translation>Plan import error</translation>
    </message>
    <message>
        <source>Der Plan %1 konnte nicht importiert werden.</source>
        <translation>The plan %1 could not be imported.</translation>
    </message>
    <message>
        <source>Neuen Status anlegen</source>
        <translation>Create new status</translation>
    </message>
    <message>
        <source>Sie können hier einen neuen Status für dieses Projekt anlegen</source>
        <translation>Here you can create a new status for this project</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
</context>
<context>
    <name>RVLDefectEditorClass</name>
    <message>
        <source>Mangel bearbeiten</source>
        <translation>Edit defect</translation>
    </message>
    <message>
        <source>Erfassung</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Erfasst von</source>
        <translation>Recorded by</translation>
    </message>
    <message>
        <source>am</source>
        <translation>on</translation>
    </message>
    <message>
        <source>Lokalisierung</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Nummer</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Raumname</source>
        <translation>Room name</translation>
    </message>
    <message>
        <source>Raumbuch-Nr.</source>
        <translation>Room-book no.</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Plan austauschen</source>
        <translation>Replace plan</translation>
    </message>
    <message>
        <source>Marker bearbeiten</source>
        <translation>Edit marker</translation>
    </message>
    <message>
        <source>Fotos</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>Fotos hinzufügen</source>
        <translation>Add photos</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>Management</translation>
    </message>
    <message>
        <source>Beseitigungsanweisung</source>
        <translation>Correction instruction</translation>
    </message>
    <message>
        <source>Priorität</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Minderung</source>
        <translation>Reduction</translation>
    </message>
    <message>
        <source>Frist</source>
        <translation>Deadline</translation>
    </message>
    <message>
        <source>1. Nachfrist</source>
        <translation>1st extended deadline</translation>
    </message>
    <message>
        <source>2. Nachfrist</source>
        <translation>2nd extended deadline</translation>
    </message>
</context>
<context>
    <name>RVLFileDialogHelper</name>
    <message>
        <source>Ravelund Projekt (*.rvp)</source>
        <translation>Ravelund project (*.rvp)</translation>
    </message>
    <message>
        <source>Die Datei
%1
existiert bereits.

Möchten Sie sie ersetzen?</source>
        <translation>The file
%1
already exists.

Do you want to replace it?</translation>
    </message>
</context>
<context>
    <name>RVLFilterDialog</name>
    <message>
        <source>Mängelliste detailliert</source>
        <translation>Detailed defect list</translation>
    </message>
    <message>
        <source>Mängelliste kompakt</source>
        <translation>Compact defect list</translation>
    </message>
    <message>
        <source>Datenauswahl zur Mängelliste</source>
        <translation>Data selection for the defect list</translation>
    </message>
    <message>
        <source>Wollen Sie wirklich alle Filter, Daten und Auswahllisten zurücksetzen?</source>
        <translation>Do you really want to reset all filters, dates and selection lists?</translation>
    </message>
    <message>
        <source>Fortfahren</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Beachten Sie, dass das Von-Datum vor dem Bis-Datum liegen muss.</source>
        <translation>Please note that the From date must be before the To date.</translation>
    </message>
    <message>
        <source>Möchten Sie das Häkchen entfernen?

Dann klicken Sie bitte nochmals. Beim ersten Klick wird die Auswahl-Liste des Filters geladen, erst beim zweiten Klick wird das Häkchen entfernt.
</source>
        <translation>Do you want to remove the tick?

Then please click again. The first click loads the filter&apos;s selection list; only the second click removes the tick.
</translation>
    </message>
    <message>
        <source>Sie haben folgende Filter eingeschaltet ohne eine Auswahl zu treffen:
</source>
        <translation>You have switched on the following filters without making a selection:
</translation>
    </message>
    <message>
        <source>Fehleingabe bei der Datenauswahl der Mängelliste</source>
        <translation>Incorrect input in the data selection for the defect list</translation>
    </message>
    <message>
        <source>Fehler bei den Erfassungsdaten:
 Das Von-Datum muss vor dem Bis-Datum liegen.</source>
        <translation>Error in the recording dates:
 The From date must be before the To date.</translation>
    </message>
    <message>
        <source>Nach Firma
</source>
        <translation>By company
</translation>
    </message>
    <message>
        <source>Nach Status
</source>
        <translation>By status
</translation>
    </message>
    <message>
        <source>Nach Typ
</source>
        <translation>By type
</translation>
    </message>
    <message>
        <source>Nach Raum
</source>
        <translation>By room
</translation>
    </message>
    <message>
        <source>Nach Raumbuch-Nr.
</source>
        <translation>By room-book no.
</translation>
    </message>
    <message>
        <source>Nach Priorität
</source>
        <translation>By priority
</translation>
    </message>
    <message>
        <source>Die Liste der ausgewählten Mängel ist leer, da kein Mangel die eingestellten Auswahlkriterien erfüllt.</source>
        <translation>The list of selected defects is empty because no defect meets the selection criteria.</translation>
    </message>
    <message>
        <source>Diese Meldung nicht mehr anzeigen</source>
        <translation>Do not show this message again</translation>
    </message>
</context>
<context>
    <name>RVLFilterDialogClass</name>
    <message>
        <source>Mängelliste drucken</source>
        <translation>Print defect list</translation>
    </message>
    <message>
        <source>Filtern der Mängel</source>
        <translation>Filter defects</translation>
    </message>
    <message>
        <source>Um nur bestimmte Mängel zu drucken, setzen Sie bitte die entsprechenden Filter. 
Um alle Mängel zu drucken, entfernen Sie sämtliche Häkchen.</source>
        <translation>To print only certain defects, please set the appropriate filters. 
To print all defects, remove all the ticks.</translation>
    </message>
    <message>
        <source>Nach Erfassungsdatum</source>
        <translation>By recording date</translation>
    </message>
    <message>
        <source>von</source>
        <translation>from</translation>
    </message>
    <message>
        <source>bis</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Nach  Fristablauf spätestens:</source>
        <translation>By deadline, on or before:</translation>
    </message>
    <message>
        <source>Nach Firma</source>
        <translation>By company</translation>
    </message>
    <message>
        <source>Mängel ohne Firmenzuordnung</source>
        <translation>Defects without a company</translation>
    </message>
    <message>
        <source>Nach Typ</source>
        <translation>By type</translation>
    </message>
    <message>
        <source>Nach Raum</source>
        <translation>By room</translation>
    </message>
    <message>
        <source>Nach Raumbuch-Nr.</source>
        <translation>By room-book no.</translation>
    </message>
    <message>
        <source>Nach Priorität</source>
        <translation>By priority</translation>
    </message>
    <message>
        <source>Nach Status</source>
        <translation>By status</translation>
    </message>
    <message>
        <source>Nach Minderung</source>
        <translation>By reduction</translation>
    </message>
    <message>
        <source>mit Minderung</source>
        <translation>with reduction</translation>
    </message>
    <message>
        <source>ohne Minderung</source>
        <translation>without reduction</translation>
    </message>
    <message>
        <source>Auswahl</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Alle wählen</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Auswahl aufheben</source>
        <translation>Clear selection</translation>
    </message>
    <message>
        <source>Auswahl umkehren</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>Sortierung</source>
        <translation>Sort order</translation>
    </message>
    <message>
        <source>nach Erfassungsdatum</source>
        <translation>by recording date</translation>
    </message>
    <message>
        <source>nach Frist</source>
        <translation>by deadline</translation>
    </message>
    <message>
        <source>nach Firmenname</source>
        <translation>by company name</translation>
    </message>
    <message>
        <source>aufsteigend</source>
        <translation>ascending</translation>
    </message>
    <message>
        <source>absteigend</source>
        <translation>descending</translation>
    </message>
    <message>
        <source>Fotos und Pläne</source>
        <translation>Photos and plans</translation>
    </message>
    <message>
        <source>Ausgabe der Fotos innerhalb der Liste</source>
        <translation>Print photos within the list</translation>
    </message>
    <message>
        <source>Ausgabe der Fotos als Anhang</source>
        <translation>Print photos as an appendix</translation>
    </message>
    <message>
        <source>Ausgabe der Pläne als Anhang</source>
        <translation>Print plans as an appendix</translation>
    </message>
    <message>
        <source>Alle Filter zurücksetzen</source>
        <translation>Reset all filters</translation>
    </message>
    <message>
        <source>Druckvorschau</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>PDF speichern</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Speichern und beenden</source>
        <translation>Save and close</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RVLImportFromAppDialog</name>
    <message>
        <source>&lt;p&gt;Mit der Tessarin Bautagebuch App erfassen Sie Mängel und Mängelfotos direkt auf der Baustelle mit Ihrem Smartphone.&lt;/p&gt;&lt;p&gt;&lt;b&gt;1. App herunterladen&lt;/b&gt;&lt;br&gt;Laden Sie die App kostenlos herunter: &lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot;text-decoration: underline; color:#0000ff;&quot;&gt;Tessarin Bautagebuch im App Store&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p&gt;&lt;b&gt;2. Bautagebuch anlegen&lt;/b&gt;&lt;br&gt;Legen Sie in der App ein Bautagebuch an. Öffnen Sie das Seitenmenü, wählen Sie „Bautagebücher“, tippen Sie auf das Zahnrad neben dem neuen Bautagebuch und wählen Sie den „Import-Export-Modus“.&lt;/p&gt;&lt;p&gt;&lt;b&gt;3. Mängel erfassen&lt;/b&gt;&lt;br&gt;Öffnen Sie im Seitenmenü „Bauberichte“ und in einem Bericht „Mängel“. Dort erfassen Sie die Mängel mit ihren Daten und ordnen sie zu; auch die Daten der Firmen geben Sie hier ein. Legen Sie für jede Begehung einen neuen Bericht an: das Datum des Berichts wird das Erfassungsdatum seiner Mängel.&lt;/p&gt;&lt;p&gt;&lt;b&gt;4. Mängelfotos zuordnen&lt;/b&gt;&lt;br&gt;Tippen Sie auf das Kamerasymbol, nehmen Sie das Foto auf und öffnen Sie es nach dem Speichern. Im Feld „Mängelbeschreibung“ geben Sie entweder einen Text ein, um einen neuen Mangel mit diesem Foto zu erfassen, oder Sie wählen mit dem Pfeil einen vorhandenen Mangel.&lt;/p&gt;&lt;p&gt;&lt;b&gt;5. Mängel in Ravelund importieren&lt;/b&gt;&lt;br&gt;Wählen Sie im Seitenmenü der App die Synchronisation und eine Übertragungsart, übertragen Sie die Datei auf diesen Computer und importieren Sie sie hier mit „Datei importieren“.&lt;/p&gt;&lt;p&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;With the Tessarin site journal app you record defects and defect photos directly on site with your smartphone.&lt;/p&gt;&lt;p&gt;&lt;b&gt;1. Download the app&lt;/b&gt;&lt;br&gt;Download the app free of charge: &lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot;text-decoration: underline; color:#0000ff;&quot;&gt;Tessarin site journal in the App Store&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p&gt;&lt;b&gt;2. Create a site journal&lt;/b&gt;&lt;br&gt;Create a site journal in the app. Open the side menu, choose “Site journals”, tap the cog wheel next to the new site journal and choose the “Import-export mode”.&lt;/p&gt;&lt;p&gt;&lt;b&gt;3. Record defects&lt;/b&gt;&lt;br&gt;In the side menu open “Site reports” and, in a report, “Defects”. There you record the defects with their data and assign them; you also enter the companies&apos; data here. Create a new report for every inspection: the date of the report becomes the recording date of its defects.&lt;/p&gt;&lt;p&gt;&lt;b&gt;4. Assign defect photos&lt;/b&gt;&lt;br&gt;Tap the camera symbol, take the photo and open it after saving. In the field “Defect description” either enter a text to record a new defect with this photo, or choose an existing defect with the arrow.&lt;/p&gt;&lt;p&gt;&lt;b&gt;5. Import the defects into Ravelund&lt;/b&gt;&lt;br&gt;In the app&apos;s side menu choose synchronisation and a transfer method, transfer the file to this computer and import it here with “Import file”.&lt;/p&gt;&lt;p&gt;&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>RVLImportFromAppDialogClass</name>
    <message>
        <source>Import aus der Tessarin App</source>
        <translation>Import from the Tessarin app</translation>
    </message>
    <message>
        <source>Datei importieren</source>
        <translation>Import file</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RVLInitialImportDialog</name>
    <message>
        <source>Automatischer Import neuer Mängel und Firmen beim Öffnen des Projekts</source>
        <translation>Automatically import new defects and companies when the project is opened</translation>
    </message>
    <message>
        <source>Zusätzlich auch bereits importierte Daten aktualisieren</source>
        <translation>Also update data already imported</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Datenimport aus Duduvidorar</source>
        <translation>Data import from Duduvidorar</translation>
    </message>
</context>
<context>
    <name>RVLLanguageDialog</name>
    <message>
        <source>Sprache wurde geändert</source>
        <translation>Language changed</translation>
    </message>
    <message>
        <source>Soll das Programm jetzt neu gestartet werden?</source>
        <translation>Do you want to restart the program now?</translation>
    </message>
    <message>
        <source>(Die neue Spracheinstellung erfordert einen Programm-Neustart)</source>
        <translation>(The new language setting requires the program to be restarted)</translation>
    </message>
    <message>
        <source>Jetzt neu starten</source>
        <translation>Restart now</translation>
    </message>
    <message>
        <source>Später neu starten</source>
        <translation>Restart later</translation>
    </message>
</context>
<context>
    <name>RVLLanguageDialogClass</name>
    <message>
        <source>Sprachauswahl</source>
        <translation>Language selection</translation>
    </message>
    <message>
        <source>Sprache wählen</source>
        <translation>Choose language</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>German</translation>
    </message>
    <message>
        <source>Spanisch</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>Englisch</source>
        <translation>English (UK)</translation>
    </message>
    <message>
        <source>Englisch USA</source>
        <translation>English (US)</translation>
    </message>
    <message>
        <source>Die gewählte Sprache wird nach einem Neustart der Anwendung aktiviert.</source>
        <translation>The selected language will take effect after the application has been restarted.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RVLLogoDialog</name>
    <message>
        <source>Logohöhe im Druck:</source>
        <translation>Logo height in printout:</translation>
    </message>
    <message>
        <source>Logos unter Kopfzeile anzeigen</source>
        <translation>Show logos below the header</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Logo bearbeiten</source>
        <translation>Edit logo</translation>
    </message>
    <message>
        <source>Erstes Logo</source>
        <translation>First logo</translation>
    </message>
    <message>
        <source>Zweites Logo</source>
        <translation>Second logo</translation>
    </message>
</context>
<context>
    <name>RVLLogoPanel</name>
    <message>
        <source>Neues Logo einfügen</source>
        <translation>Insert new logo</translation>
    </message>
    <message>
        <source>Aktuelles Logo entfernen</source>
        <translation>Remove current logo</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Zentriert</source>
        <translation>Centred</translation>
    </message>
    <message>
        <source>Rechts</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Ausrichtung:</source>
        <translation>Alignment:</translation>
    </message>
    <message>
        <source>Logo auswählen</source>
        <translation>Select logo</translation>
    </message>
    <message>
        <source>Bilder (*.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)</source>
        <translation>Images (*.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)</translation>
    </message>
    <message>
        <source>Logo bearbeiten</source>
        <translation>Edit logo</translation>
    </message>
    <message>
        <source>Das Logo konnte nicht gespeichert werden.</source>
        <translation>The logo could not be saved.</translation>
    </message>
</context>
<context>
    <name>RVLMainWindow</name>
    <message>
        <source>Rechtschreibprüfung aus</source>
        <translation>Switch spell checking off</translation>
    </message>
    <message>
        <source>Rechtschreibprüfung ein</source>
        <translation>Switch spell checking on</translation>
    </message>
    <message>
        <source>Dieser Mangel ist in keinem Plan verortet.
Mit einem Doppelklick in dieses Fenster können Sie dem Mangel einen Plan zuordnen.
Mit einem Doppelklick auf einen Mangel können Sie diesen Mangel bearbeiten.
</source>
        <translation>This defect is not located on any plan.
Double-click in this window to assign a plan to the defect.
Double-click a defect to edit it.
</translation>
    </message>
    <message>
        <source>Spalten ausblenden</source>
        <translation>Hide columns</translation>
    </message>
    <message>
        <source>Alle Spalten einblenden</source>
        <translation>Show all columns</translation>
    </message>
    <message>
        <source>Ravelund Projekt (*.rvp)</source>
        <translation>Ravelund project (*.rvp)</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Beim Erstellen eines neuen Projekts ist ein Fehler aufgetreten!</source>
        <translation>An error occurred while creating a new project!</translation>
    </message>
    <message>
        <source>Beim Öffnen des gewählten Projekts ist ein Fehler aufgetreten!</source>
        <translation>An error occurred while opening the selected project!</translation>
    </message>
    <message>
        <source>Projekt öffnen</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>Datei speichern</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Das Projekt kann nicht gespeichert werden, da die Datei
%1
schreibgeschützt ist.

Möchten Sie die Änderungen in einer neuen Datei speichern?</source>
        <translation>The project cannot be saved because the file
%1
is read-only.

Do you want to save the changes in a new file?</translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Projekt geändert</source>
        <translation>Project changed</translation>
    </message>
    <message>
        <source>Das Projekt wurde geändert.
Die Datei 
%1
ist jedoch schreibgeschützt.

Möchten Sie die Änderungen in einer neuen Datei speichern?</source>
        <translation>The project has been changed.
However, the file 
%1
is read-only.

Do you want to save the changes in a new file?</translation>
    </message>
    <message>
        <source>Das Projekt wurde geändert. Möchten Sie die Änderungen speichern?</source>
        <translation>The project has been changed. Do you want to save the changes?</translation>
    </message>
    <message>
        <source>Beim Speichern des Projekts ist ein Fehler aufgetreten!</source>
        <translation>An error occurred while saving the project!</translation>
    </message>
    <message>
        <source>Beim Schließen des Projekts ist ein Fehler aufgetreten!</source>
        <translation>An error occurred while closing the project!</translation>
    </message>
    <message>
        <source>Tessarin Ravelund</source>
        <translation>Tessarin Ravelund</translation>
    </message>
    <message>
        <source>Neues Ravelund-Projekt</source>
        <translation>New Ravelund project</translation>
    </message>
    <message>
        <source>Ravelund-Projekt - %0</source>
        <translation>Ravelund project - %0</translation>
    </message>
    <message>
        <source>Datenbank bereinigen</source>
        <translation>Clean up database</translation>
    </message>
    <message>
        <source> Verringern der Datenbankgröße durch Bereinigung der Datenbank

Bestimmte Datenbankvorgänge, wie z.B. das Löschen von Daten, führen zur Fragmentierung der Datenbank-Datei.
Durch das Bereinigen der Datenbank werden die Tabellendaten zusammenhängend angeordnet und die Datenbankdatei-Struktur wird neu organisiert.
Dieser Vorgang kann, insbesondere nach dem Löschen von Fotos, zu einer z.T. erheblichen Reduzierung der Dateigröße führen.
</source>
        <translation> Reducing the database size by cleaning up the database

Certain database operations, such as deleting data, fragment the database file.
Cleaning up the database stores the table data contiguously and reorganises the structure of the database file.
This can reduce the file size considerably, especially after photos have been deleted.
</translation>
    </message>
    <message>
        <source>Neues Projekt</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Das Projekt wurde noch nicht gespeichert.
Sie müssen das Projekt vor der Bereinigung der Datenbank speichern.</source>
        <translation>The project has not been saved yet.
You must save the project before the database can be cleaned up.</translation>
    </message>
    <message>
        <source>Das Projekt wurde geändert.
Vor dem Bereinigen der Datenbank werden die Änderungen gespeichert.
</source>
        <translation>The project has been changed.
The changes will be saved before the database is cleaned up.
</translation>
    </message>
    <message>
        <source>Speichern und Bereinigen der Datenbank</source>
        <translation>Save and clean up database</translation>
    </message>
    <message>
        <source>Beim Speichern des Projekts ist ein Fehler aufgetreten!
Die Datenbank konnte nicht bereinigt werden.
</source>
        <translation>An error occurred while saving the project!
The database could not be cleaned up.
</translation>
    </message>
    <message>
        <source>Hilfetexte ausschalten</source>
        <translation>Switch help texts off</translation>
    </message>
    <message>
        <source>Hilfetexte einschalten</source>
        <translation>Switch help texts on</translation>
    </message>
    <message>
        <source>Ravelund</source>
        <translation>Ravelund</translation>
    </message>
    <message>
        <source>Anleitung für den Datenimport aus einem Duduvidorar</source>
        <translation>Guide to importing data from a Duduvidorar</translation>
    </message>
    <message>
        <source>Datenimport aus dem Duduvidorar für PC und Mac

Datenquelle ist das Tessarin Duduvidorar. Aus ihm werden Mängel, Mangel-Fotos und Firmen in den Ravelund importiert. Aus dem Ravelund werden keine Daten in das Duduvidorar zurück exportiert.

Voraussetzungen:

   1. Erstellen Sie ein Duduvidorar, in dem die Mängel erfasst werden. Ordnen Sie die Mangel-Fotos dort einem Mangel zu, denn andere Fotos werden nicht importiert.
   2. Das Duduvidorar kann mit einem Mobilgerät synchronisiert werden, so dass Sie die Mängel vor Ort erfassen können.
   3. Erstellen Sie danach ein Ravelund-Projekt und speichern Sie es.

Datenimport aus dem Duduvidorar:

   1. Wählen Sie im Menü &quot;Datenimport&quot; den Eintrag &quot;Mängel und Firmen aus einem Duduvidorar importieren&quot;.
   2. Wählen Sie im Dateidialog die Datei des Duduvidorars. Damit wird sie dauerhaft mit dem Projekt verknüpft.
   3. Die folgende Meldung bietet an, den automatischen Import einzuschalten. Er läuft dann bei jedem Öffnen des Projekts.
   4. Die Mängel, Mangel-Fotos und Firmen werden importiert.
   5. Speichern Sie das Projekt.
</source>
        <translation>Data import from the Duduvidorar for PC and Mac

The data source is the Tessarin Duduvidorar. Defects, defect photos and companies are imported from it into Ravelund. No data is exported from Ravelund back to the Duduvidorar.

Requirements:

   1. Create a Duduvidorar in which the defects are recorded. Assign the defect photos to a defect there, as other photos are not imported.
   2. The Duduvidorar can be synchronised with a mobile device so that you can record the defects on site.
   3. Then create a Ravelund project and save it.

Data import from the Duduvidorar:

   1. In the &quot;Data import&quot; menu, choose &quot;Import defects and companies from a Duduvidorar&quot;.
   2. In the file dialogue, choose the Duduvidorar file. This links it permanently to the project.
   3. The message that follows offers to switch on automatic import. It then runs every time the project is opened.
   4. The defects, defect photos and companies are imported.
   5. Save the project.
</translation>
    </message>
    <message>
        <source>Anleitung für den Datenimport von einem Mobilgerät</source>
        <translation>Guide to importing data from a mobile device</translation>
    </message>
    <message>
        <source>Datenimport von einem Mobilgerät

Mit einem Smartphone oder Tablet können Sie Mängel, Mangel-Fotos und Firmen erfassen und in den Ravelund importieren. Dieser Weg ist nur für Anwender gedacht, die KEIN Duduvidorar führen.

Smartphone / Tablet

   1. Installieren Sie die kostenlose Tessarin App aus dem Play Store (Android) oder dem AppStore (iOS).
   2. Starten Sie die App und erstellen Sie ein Duduvidorar.
   3. Öffnen Sie im Seitenmenü unter &quot;Bautagebücher&quot; das Zahnrad neben dem neuen Duduvidorar und wählen Sie den Import-Export-Modus (nur Android).
   4. &quot;Bauberichte&quot;: Erstellen Sie für jede Begehung einen neuen Baubericht, denn das Datum des Berichts wird das Erfassungsdatum der Mängel.
   5. &quot;Mängel erfassen&quot;: Wählen Sie im Seitenmenü &quot;Bauberichte&quot; und im Bericht &quot;Mängel&quot;. Erfassen Sie dort die Mängel mit ihren Daten, auch die Firmen.
   6. &quot;Mangel-Fotos erfassen und einem Mangel zuordnen&quot;: Fotos, die keinem Mangel zugeordnet sind, werden nicht importiert. Nehmen Sie das Foto mit dem Kamera-Symbol auf, öffnen Sie es und geben Sie im Feld &quot;Mängelbeschreibung&quot; entweder einen Text für einen neuen Mangel ein, oder wählen Sie mit dem Pfeil einen vorhandenen Mangel.
   7. &quot;Daten exportieren&quot;: Wählen Sie im Seitenmenü &quot;Synchronisation&quot;, dann die Methode, und übertragen Sie die Datei auf den Computer.

Mängel in den Ravelund importieren

   1. Wählen Sie im Menü &quot;Datenimport&quot; den Eintrag &quot;Mängel und Firmen aus der Tessarin App importieren&quot;.
   2. Klicken Sie auf &quot;Datei importieren&quot;.
   3. Wählen Sie die Duduvidorar-Datei (.jr2), die die App exportiert hat.
   4. Speichern Sie das Projekt.
</source>
        <translation>Data import from a mobile device

With a smartphone or tablet you can record defects, defect photos and companies and import them into Ravelund. This route is intended only for users who do NOT keep a Duduvidorar.

Smartphone / tablet

   1. Install the free Tessarin app from the Play Store (Android) or the App Store (iOS).
   2. Start the app and create a Duduvidorar.
   3. In the side menu under &quot;Site journals&quot;, open the cog next to the new Duduvidorar and choose import/export mode (Android only).
   4. &quot;Site reports&quot;: create a new site report for each inspection, as the date of the report becomes the recording date of the defects.
   5. &quot;Record defects&quot;: in the side menu choose &quot;Site reports&quot; and, in the report, &quot;Defects&quot;. Record the defects there with their data, including the companies.
   6. &quot;Record defect photos and assign them to a defect&quot;: photos that are not assigned to a defect are not imported. Take the photo with the camera icon, open it and, in the &quot;Defect description&quot; field, either enter a text for a new defect or use the arrow to choose an existing defect.
   7. &quot;Export data&quot;: in the side menu choose &quot;Synchronisation&quot;, then the method, and transfer the file to the computer.

Importing defects into Ravelund

   1. In the &quot;Data import&quot; menu, choose &quot;Import defects and companies from the Tessarin app&quot;.
   2. Click &quot;Import file&quot;.
   3. Choose the Duduvidorar file (.jr2) exported by the app.
   4. Save the project.
</translation>
    </message>
    <message>
        <source>Automatischen Import und Aktualisierung vorhandener Mängel und Firmen ausschalten</source>
        <translation>Switch off automatic import and update of existing defects and companies</translation>
    </message>
    <message>
        <source>Automatischen Import neuer Mängel und Firmen ausschalten</source>
        <translation>Switch off automatic import of new defects and companies</translation>
    </message>
    <message>
        <source>Automatischen Import neuer Mängel und Firmen einschalten</source>
        <translation>Switch on automatic import of new defects and companies</translation>
    </message>
    <message>
        <source>Automatischen Import und Aktualisierung vorhandener Mängel und Firmen einschalten</source>
        <translation>Switch on automatic import and update of existing defects and companies</translation>
    </message>
    <message>
        <source>Das Modul Rechtschreibprüfung ist nicht geladen!</source>
        <translation>The spell checker module is not loaded!</translation>
    </message>
    <message>
        <source>Projekt: %1</source>
        <translation>Project: %1</translation>
    </message>
    <message>
        <source>Mängel und Firmen aus dem Duduvidorar aktualisieren</source>
        <translation>Update defects and companies from the Duduvidorar</translation>
    </message>
</context>
<context>
    <name>RVLMainWindowClass</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Alle Spalten anzeigen</source>
        <translation>Show all columns</translation>
    </message>
    <message>
        <source>An Fenstergröße anpassen</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Vorherige Dateien...</source>
        <translation>Recent files...</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Datenimport</source>
        <translation>Data import</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Stammdaten</source>
        <translation>Master data</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source> Hilfe</source>
        <translation> Help</translation>
    </message>
    <message>
        <source>Symbolleiste</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Datenbank bereinigen</source>
        <translation>Clean up database</translation>
    </message>
    <message>
        <source>Placeholder</source>
        <translation>Placeholder</translation>
    </message>
    <message>
        <source>Mängelliste kompakt</source>
        <translation>Compact defect list</translation>
    </message>
    <message>
        <source>Mängelliste detailliert</source>
        <translation>Detailed defect list</translation>
    </message>
    <message>
        <source>Druckvorschau</source>
        <translation>Print preview</translation>
    </message>
    <message>
        <source>Mängel und Firmen aus einem Duduvidorar importieren</source>
        <translation>Import defects and companies from a Duduvidorar</translation>
    </message>
    <message>
        <source>Mängel und Firmen aus dem Duduvidorar aktualisieren</source>
        <translation>Update defects and companies from the Duduvidorar</translation>
    </message>
    <message>
        <source>Automatischen Import neuer Mängel und Firmen einschalten</source>
        <translation>Switch on automatic import of new defects and companies</translation>
    </message>
    <message>
        <source>Automatischen Import und Aktualisierung vorhandener Mängel und Firmen einschalten</source>
        <translation>Switch on automatic import and update of existing defects and companies</translation>
    </message>
    <message>
        <source>Mängel und Firmen aus der Tessarin App importieren
</source>
        <translation>Import defects and companies from the Tessarin app
</translation>
    </message>
    <message>
        <source>Importiert Mängel aus der Tessarin App</source>
        <translation>Imports defects from the Tessarin app</translation>
    </message>
    <message>
        <source>Wie übernehme ich Mängel und Firmen aus einem Duduvidorar?</source>
        <translation>How do I import defects and companies from a Duduvidorar?</translation>
    </message>
    <message>
        <source>Wie übernehme ich Mängel und Firmen von einem Mobilgerät?</source>
        <translation>How do I import defects and companies from a mobile device?</translation>
    </message>
    <message>
        <source>Import von Firmen aus anderer Ravelund-Datei</source>
        <translation>Import companies from another Ravelund file</translation>
    </message>
    <message>
        <source>Import von Firmen aus Tessarin Duduvidorar</source>
        <translation>Import companies from a Tessarin Duduvidorar</translation>
    </message>
    <message>
        <source>Import von Firmen aus externer Adress-Datei</source>
        <translation>Import companies from an external address file</translation>
    </message>
    <message>
        <source>Mangel hinzufügen</source>
        <translation>Add defect</translation>
    </message>
    <message>
        <source>neue Mängel</source>
        <translation>New defect</translation>
    </message>
    <message>
        <source>Pläne</source>
        <translation>Plans</translation>
    </message>
    <message>
        <source>Planverwaltung öffnen</source>
        <translation>Open plan manager</translation>
    </message>
    <message>
        <source>Projektdaten bearbeiten</source>
        <translation>Edit project data</translation>
    </message>
    <message>
        <source>Firmenliste bearbeiten</source>
        <translation>Edit company list</translation>
    </message>
    <message>
        <source>Logo hinzufügen / bearbeiten</source>
        <translation>Add / edit logo</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statuses</translation>
    </message>
    <message>
        <source>Statusverwaltung öffnen</source>
        <translation>Open status manager</translation>
    </message>
    <message>
        <source>Standardmarker</source>
        <translation>Default marker</translation>
    </message>
    <message>
        <source>Mängeltexte im Plan</source>
        <translation>Defect texts in the plan</translation>
    </message>
    <message>
        <source>Firmendaten Ausgabeformat</source>
        <translation>Company data output format</translation>
    </message>
    <message>
        <source>Sprache wählen</source>
        <translation>Choose language</translation>
    </message>
    <message>
        <source>Texte ändern - Eingabe</source>
        <translation>Edit input texts</translation>
    </message>
    <message>
        <source>Plangröße</source>
        <translation>Plan size</translation>
    </message>
    <message>
        <source>Fotogröße</source>
        <translation>Photo size</translation>
    </message>
    <message>
        <source>Rechtschreibprüfung aus</source>
        <translation>Switch spell checking off</translation>
    </message>
    <message>
        <source>Hilfetexte einschalten</source>
        <translation>Switch help texts on</translation>
    </message>
    <message>
        <source>Auf Updates prüfen</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>Info über Ravelund</source>
        <translation>About Ravelund</translation>
    </message>
</context>
<context>
    <name>RVLMasterDataDialog</name>
    <message>
        <source>Die Projektdaten konnten nicht gespeichert werden.</source>
        <translation>The project data could not be saved.</translation>
    </message>
    <message>
        <source>Projektname</source>
        <translation>Project name</translation>
    </message>
    <message>
        <source>Bitte denken Sie daran, den Projektnamen in der Kopfzeile zu platzieren (empfohlen)!</source>
        <translation>Please remember to put the project name in the header (recommended)!</translation>
    </message>
    <message>
        <source>- leer -</source>
        <translation>- empty -</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Gewerk</source>
        <translation>Trade</translation>
    </message>
    <message>
        <source>Vorname</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Nachname</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Straße</source>
        <translation>Street</translation>
    </message>
    <message>
        <source>PLZ</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <source>Stadt</source>
        <translation>Town</translation>
    </message>
    <message>
        <source>Telefon</source>
        <translation>Telephone</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Handy</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-mail</translation>
    </message>
</context>
<context>
    <name>RVLMasterDataDialogClass</name>
    <message>
        <source>Projektdaten</source>
        <translation>Project data</translation>
    </message>
    <message>
        <source>Projektname:</source>
        <translation>Project name:</translation>
    </message>
    <message>
        <source>Projektnummer:</source>
        <translation>Project number:</translation>
    </message>
    <message>
        <source>Druckausgabe</source>
        <translation>Printout</translation>
    </message>
    <message>
        <source>Kopfzeile:</source>
        <translation>Header:</translation>
    </message>
    <message>
        <source>Links:</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>Mitte:</source>
        <translation>Centre:</translation>
    </message>
    <message>
        <source>Rechts:</source>
        <translation>Right:</translation>
    </message>
    <message>
        <source>Fußzeile:</source>
        <translation>Footer:</translation>
    </message>
    <message>
        <source>Firmenliste</source>
        <translation>Company list</translation>
    </message>
    <message>
        <source>Firmendaten</source>
        <translation>Company data</translation>
    </message>
    <message>
        <source>Firmendaten Ausgabeformat</source>
        <translation>Company data output format</translation>
    </message>
    <message>
        <source>Ausgabeformat für Firmendaten</source>
        <translation>Output format for company data</translation>
    </message>
    <message>
        <source>Text 1:</source>
        <translation>Text 1:</translation>
    </message>
    <message>
        <source>Text 2:</source>
        <translation>Text 2:</translation>
    </message>
    <message>
        <source>Dieses Feld in Klammern setzen</source>
        <translation>Put this field in brackets</translation>
    </message>
    <message>
        <source>Text 3:</source>
        <translation>Text 3:</translation>
    </message>
    <message>
        <source>Beispiel:</source>
        <translation>Example:</translation>
    </message>
    <message>
        <source>Auf Werkseinstellungen zurücksetzen</source>
        <translation>Reset to factory settings</translation>
    </message>
    <message>
        <source>Firmen importieren</source>
        <translation>Import companies</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RVLPhotoEditor</name>
    <message>
        <source>Eigenes Symbol erstellen</source>
        <translation>Create your own symbol</translation>
    </message>
    <message>
        <source>Änderungen verwerfen</source>
        <translation>Discard changes</translation>
    </message>
    <message>
        <source>Sollen die Änderungen verworfen werden?</source>
        <translation>Do you want to discard the changes?</translation>
    </message>
    <message>
        <source>Änderungen übernehmen</source>
        <translation>Apply changes</translation>
    </message>
    <message>
        <source>Ihre Änderungen werden jetzt in das Bild übernommen.
Dieser Vorgang lässt sich nicht rückgängig machen.</source>
        <translation>Your changes will now be applied to the image.
This cannot be undone.</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Das Foto konnte nicht gespeichert werden.</source>
        <translation>The photo could not be saved.</translation>
    </message>
    <message>
        <source>Objektfarbe wählen</source>
        <translation>Choose object colour</translation>
    </message>
    <message>
        <source>Objekte drehen</source>
        <translation>Rotate objects</translation>
    </message>
    <message>
        <source>Sie haben kein Objekt ausgewählt.
Sie wählen ein Objekt aus, indem Sie es anklicken.
Sie wählen mehrere Objekte aus, indem Sie sie bei gedrückter Strg-Taste anklicken.
</source>
        <translation>You have not selected an object.
To select an object, click it.
To select several objects, hold down the Ctrl key and click them.
</translation>
    </message>
    <message>
        <source>Objekt vergrößern</source>
        <translation>Enlarge object</translation>
    </message>
    <message>
        <source>Objekt verkleinern</source>
        <translation>Shrink object</translation>
    </message>
</context>
<context>
    <name>RVLPhotoEditorClass</name>
    <message>
        <source>Foto bearbeiten</source>
        <translation>Edit photo</translation>
    </message>
    <message>
        <source>Foto</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Zeichnen</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Pfeile</source>
        <translation>Arrows</translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Hintergrund nach links drehen</source>
        <translation>Rotate background left</translation>
    </message>
    <message>
        <source>Hintergrund nach rechts drehen</source>
        <translation>Rotate background right</translation>
    </message>
    <message>
        <source>Freihand zeichnen</source>
        <translation>Draw freehand</translation>
    </message>
    <message>
        <source>Linie einfügen</source>
        <translation>Insert line</translation>
    </message>
    <message>
        <source>Linienzug einfügen</source>
        <translation>Insert polyline</translation>
    </message>
    <message>
        <source>Text  einfügen</source>
        <translation>Insert text</translation>
    </message>
    <message>
        <source>Kreis einfügen</source>
        <translation>Insert circle</translation>
    </message>
    <message>
        <source>Ellipse einfügen</source>
        <translation>Insert ellipse</translation>
    </message>
    <message>
        <source>Quadrat  einfügen</source>
        <translation>Insert square</translation>
    </message>
    <message>
        <source>Rechteck einfügen</source>
        <translation>Insert rectangle</translation>
    </message>
    <message>
        <source>Pfeil einfügen</source>
        <translation>Insert arrow</translation>
    </message>
    <message>
        <source>Doppelpfeil einfügen</source>
        <translation>Insert double arrow</translation>
    </message>
    <message>
        <source>Dreieck einfügen</source>
        <translation>Insert triangle</translation>
    </message>
    <message>
        <source>☜</source>
        <translation>☜</translation>
    </message>
    <message>
        <source>Symbol einfügen</source>
        <translation>Insert symbol</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>!</source>
        <translation>!</translation>
    </message>
    <message>
        <source>✗</source>
        <translation>✗</translation>
    </message>
    <message>
        <source>Zahlensymbol einfügen</source>
        <translation>Insert number symbol</translation>
    </message>
    <message>
        <source>①</source>
        <translation>①</translation>
    </message>
    <message>
        <source>weiteres Symbol einfügen</source>
        <translation>Insert another symbol</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Farbe ändern</source>
        <translation>Change colour</translation>
    </message>
    <message>
        <source>Linienstärke ändern</source>
        <translation>Change line width</translation>
    </message>
    <message>
        <source>Selektierte Objekte nach rechts drehen</source>
        <translation>Rotate selected objects to the right</translation>
    </message>
    <message>
        <source>Selektierte Objekte nach links drehen</source>
        <translation>Rotate selected objects to the left</translation>
    </message>
    <message>
        <source>Selektierte Objekte vergrößern</source>
        <translation>Enlarge selected objects</translation>
    </message>
    <message>
        <source>Selektierte Objekte verkleinern</source>
        <translation>Shrink selected objects</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RVLPhotoInfoDialog</name>
    <message>
        <source>Bild um 90° nach links drehen</source>
        <translation>Rotate image 90° left</translation>
    </message>
    <message>
        <source>Bild um 90° nach rechts drehen</source>
        <translation>Rotate image 90° right</translation>
    </message>
    <message>
        <source>Bild um 180° drehen</source>
        <translation>Rotate image 180°</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Das Foto konnte nicht gespeichert werden.</source>
        <translation>The photo could not be saved.</translation>
    </message>
    <message>
        <source>Fotos auswählen</source>
        <translation>Select photos</translation>
    </message>
    <message>
        <source>Fotos (*.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)</source>
        <translation>Photos (*.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)</translation>
    </message>
    <message>
        <source>Fehler Fotoimport</source>
        <translation>Photo import error</translation>
    </message>
    <message>
        <source>Das Foto %1 konnte nicht importiert werden.</source>
        <translation>The photo %1 could not be imported.</translation>
    </message>
    <message>
        <source>Fotoimport</source>
        <translation>Photo import</translation>
    </message>
    <message>
        <source>Bitte nehmen Sie nur dann Fotos im Hochformat auf, wenn das Motiv es nicht anders zulässt. Die beste Platzausnutzung im Bericht erreichen Sie mit Fotos im Querformat. Hochformate mit Seitenverhältnissen größer 4:3 können aus Platzgründen zugeschnitten werden.</source>
        <translation>Please take photos in portrait format only if the subject leaves no other choice. Photos in landscape format make the best use of space in the report. Portrait photos with an aspect ratio greater than 4:3 may be cropped to save space.</translation>
    </message>
    <message>
        <source>Foto löschen</source>
        <translation>Delete photo</translation>
    </message>
    <message>
        <source>Sie haben 1 Foto zum Löschen ausgewählt.
Soll dieses Foto tatsächlich gelöscht werden?</source>
        <translation>You have selected 1 photo for deletion.
Do you really want to delete this photo?</translation>
    </message>
    <message>
        <source>Fotos löschen</source>
        <translation>Delete photos</translation>
    </message>
    <message numerus="yes">
        <source>Sie haben %n Fotos zum Löschen ausgewählt.
Sollen diese Foto tatsächlich gelöscht werden?</source>
        <translation>
            <numerusform>You have selected %n photo for deletion.
Do you really want to delete it?</numerusform>
            <numerusform>You have selected %n photos for deletion.
Do you really want to delete these photos?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RVLPhotoInfoDialogClass</name>
    <message>
        <source>Fotos</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>Fotos hinzufügen</source>
        <translation>Add photos</translation>
    </message>
    <message>
        <source>Fotos entfernen</source>
        <translation>Remove photos</translation>
    </message>
    <message>
        <source>In das Foto zeichnen und schreiben</source>
        <translation>Draw and write on the photo</translation>
    </message>
    <message>
        <source>Fotogröße</source>
        <translation>Photo size</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>RVLPlainTextEditorClass</name>
    <message>
        <source>Text bearbeiten</source>
        <translation>Edit text</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Text fett</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Text kursiv</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Text unterstrichen</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>Hier den Text eingeben</source>
        <translation>Enter the text here</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RVLPlanEditor</name>
    <message>
        <source>Plan bearbeiten</source>
        <translation>Edit plan</translation>
    </message>
    <message>
        <source>Das Planbild konnte nicht gelesen werden.</source>
        <translation>The plan image could not be read.</translation>
    </message>
    <message>
        <source>Änderungen verwerfen</source>
        <translation>Discard changes</translation>
    </message>
    <message>
        <source>Sollen die Änderungen verworfen werden?</source>
        <translation>Do you want to discard the changes?</translation>
    </message>
    <message>
        <source>Marker austauschen</source>
        <translation>Replace marker</translation>
    </message>
    <message>
        <source>Sie haben keinen Marker ausgewählt.
Sie wählen einen Marker aus, indem Sie ihn anklicken.
Sie wählen mehrere Marker aus, indem Sie sie bei gedrückter Strg-Taste anklicken.
</source>
        <translation>You have not selected a marker.
To select a marker, click it.
To select several markers, hold down the Ctrl key and click them.
</translation>
    </message>
    <message>
        <source>Sie haben mehrere Marker ausgewählt.
Sollen diese Marker wirklich alle ausgetauscht werden? </source>
        <translation>You have selected several markers.
Do you really want to replace all of these markers? </translation>
    </message>
    <message>
        <source>Sie haben kein Objekt ausgewählt.
Sie wählen ein Objekt aus, indem Sie es anklicken.
Sie wählen mehrere Objekte aus, indem Sie sie bei gedrückter Strg-Taste anklicken.
</source>
        <translation>You have not selected an object.
To select an object, click it.
To select several objects, hold down the Ctrl key and click them.
</translation>
    </message>
    <message>
        <source>Objekte drehen</source>
        <translation>Rotate objects</translation>
    </message>
    <message>
        <source>Objekt vergrößern</source>
        <translation>Enlarge object</translation>
    </message>
    <message>
        <source>Objekt verkleinern</source>
        <translation>Shrink object</translation>
    </message>
    <message>
        <source>Objektfarbe wählen</source>
        <translation>Choose object colour</translation>
    </message>
</context>
<context>
    <name>RVLPlanEditorClass</name>
    <message>
        <source>Plan bearbeiten</source>
        <translation>Edit plan</translation>
    </message>
    <message>
        <source>Farbe ändern</source>
        <translation>Change colour</translation>
    </message>
    <message>
        <source>Selektierte Objekte nach rechts drehen</source>
        <translation>Rotate selected objects to the right</translation>
    </message>
    <message>
        <source>Selektierte Objekte nach links drehen</source>
        <translation>Rotate selected objects to the left</translation>
    </message>
    <message>
        <source>Selektierte Objekte vergrößern</source>
        <translation>Enlarge selected objects</translation>
    </message>
    <message>
        <source>Selektierte Objekte verkleinern</source>
        <translation>Shrink selected objects</translation>
    </message>
    <message>
        <source>An Fenstergröße anpassen</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RVLPlanGraphicsView</name>
    <message>
        <source>Marker/Texte löschen</source>
        <translation>Delete markers/texts</translation>
    </message>
    <message>
        <source>Sollen die selektierten Elemente wirklich gelöscht werden?</source>
        <translation>Do you really want to delete the selected items?</translation>
    </message>
    <message>
        <source>Mangel %1</source>
        <translation>Defect %1</translation>
    </message>
</context>
<context>
    <name>RVLPlanInfoDialog</name>
    <message>
        <source>Wählen Sie zunächst per Mausklick einen Plan aus.</source>
        <translation>First select a plan by clicking it.</translation>
    </message>
    <message>
        <source>Sie haben mehrere Pläne ausgewählt. Wählen Sie nur einen Plan aus.</source>
        <translation>You have selected several plans. Please select only one plan.</translation>
    </message>
    <message>
        <source>Plan auswählen</source>
        <translation>Select plan</translation>
    </message>
    <message>
        <source>Fehler Plan Import</source>
        <translation>Plan import error</translation>
    </message>
    <message>
        <source>Der Plan %1 konnte nicht importiert werden.</source>
        <translation>The plan %1 could not be imported.</translation>
    </message>
    <message>
        <source>Plan löschen</source>
        <translation>Delete plan</translation>
    </message>
    <message>
        <source>Sie haben 1 Plan zum Löschen ausgewählt.
Soll dieser Plan tatsächlich gelöscht werden?</source>
        <translation>You have selected 1 plan for deletion.
Do you really want to delete this plan?</translation>
    </message>
    <message>
        <source>Pläne löschen</source>
        <translation>Delete plans</translation>
    </message>
    <message>
        <source>Der Plan %1 ist einem Mangel zugeordnet.
Wenn Sie den Plan löschen, wird diese Zuordnung aufgehoben. Der Mangel ist dann nicht mehr verortet.

Soll dieser Plan tatsächlich gelöscht werden?</source>
        <translation>The plan %1 is assigned to a defect.
If you delete the plan, this assignment is removed and the defect is no longer located.

Do you really want to delete this plan?</translation>
    </message>
    <message>
        <source>Das Planbild %1 konnte nicht gelöscht werden.</source>
        <translation>The plan image %1 could not be deleted.</translation>
    </message>
    <message>
        <source>Neue Planversion laden</source>
        <translation>Load new plan version</translation>
    </message>
    <message>
        <source>neue Planversion auswählen</source>
        <translation>Select new plan version</translation>
    </message>
    <message>
        <source>Die neue Planversion wurde erfolgreich importiert.
Sie sollten die Lage der Marker und Texte im Plan an den neuen Planinhalt anpassen.

Soll der Planeditor jetzt geöffnet werden?
</source>
        <translation>The new plan version was imported successfully.
You should adjust the position of the markers and texts to the new plan content.

Do you want to open the plan editor now?
</translation>
    </message>
    <message>
        <source>Planauswahl</source>
        <translation>Plan selection</translation>
    </message>
    <message>
        <source>Plan austauschen</source>
        <translation>Replace plan</translation>
    </message>
    <message>
        <source>Dem Mangel ist bereits ein Plan zugeordnet.
Soll dem Mangel tatsächlich ein neuer Plan zugeordnet werden?</source>
        <translation>A plan is already assigned to the defect.
Do you really want to assign a new plan to the defect?</translation>
    </message>
    <message numerus="yes">
        <source>Sie haben %n Pläne zum Löschen ausgewählt.
Sollen diese Pläne tatsächlich gelöscht werden?</source>
        <translation>
            <numerusform>You have selected %n plan for deletion.
Do you really want to delete it?</numerusform>
            <numerusform>You have selected %n plans for deletion.
Do you really want to delete these plans?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Der Plan %1 ist %n Mängeln zugeordnet.
Wenn Sie den Plan löschen, werden diese Zuordnungen aufgehoben. Die Mängel sind dann nicht mehr verortet.

Soll dieser Plan tatsächlich gelöscht werden?</source>
        <translation>
            <numerusform>The plan %1 is assigned to %n defect.
If you delete the plan, this assignment is removed and the defect is no longer located.

Do you really want to delete this plan?</numerusform>
            <numerusform>The plan %1 is assigned to %n defects.
If you delete the plan, these assignments are removed and the defects are no longer located.

Do you really want to delete this plan?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RVLPlanInfoDialogClass</name>
    <message>
        <source>Pläne</source>
        <translation>Plans</translation>
    </message>
    <message>
        <source>Pläne hinzufügen</source>
        <translation>Add plans</translation>
    </message>
    <message>
        <source>Pläne entfernen</source>
        <translation>Remove plans</translation>
    </message>
    <message>
        <source>Neue Planversion laden</source>
        <translation>Load new plan version</translation>
    </message>
    <message>
        <source>Plangröße</source>
        <translation>Plan size</translation>
    </message>
    <message>
        <source>Ausgewählten Plan dem Mangel zuordnen</source>
        <translation>Assign the selected plan to the defect</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>RVLPlanInfoEditorClass</name>
    <message>
        <source>Plandaten eingeben</source>
        <translation>Enter plan data</translation>
    </message>
    <message>
        <source>Plan-Name oder Nummer:</source>
        <translation>Plan name or number:</translation>
    </message>
    <message>
        <source>Planindex:</source>
        <translation>Plan revision:</translation>
    </message>
    <message>
        <source>Datum:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RVLPrintDefects</name>
    <message>
        <source>Dateifehler</source>
        <translation>File error</translation>
    </message>
    <message>
        <source>Die Datei
%1
existiert bereits und kann nicht überschrieben werden.
Überprüfen Sie
- ob die Datei bereits geöffnet ist
- Ihre Schreibrechte für die Datei.</source>
        <translation>The file
%1
already exists and cannot be overwritten.
Please check
- whether the file is already open
- your write permissions for the file.</translation>
    </message>
    <message>
        <source>Speichern als PDF-Dokument</source>
        <translation>Save as PDF document</translation>
    </message>
    <message>
        <source>Pdf files (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>PDF gespeichert</source>
        <translation>PDF saved</translation>
    </message>
    <message>
        <source>Die PDF-Datei wurde gespeichert unter:
%1

Es konnte kein Programm zum Anzeigen geöffnet werden.</source>
        <translation>The PDF file was saved to:
%1

No program could be opened to display it.</translation>
    </message>
    <message>
        <source>Die PDF-Datei %1 konnte nicht geschrieben werden.</source>
        <translation>The PDF file %1 could not be written.</translation>
    </message>
    <message>
        <source>usw...</source>
        <translation>etc...</translation>
    </message>
    <message>
        <source>%1 -  Mängelliste.pdf</source>
        <translation>%1 - Defect list.pdf</translation>
    </message>
</context>
<context>
    <name>RVLPrintModeSelectDialog</name>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Mängelliste &amp;kompakt</source>
        <translation>Co&amp;mpact defect list</translation>
    </message>
    <message>
        <source>Mängelliste &amp;detailliert</source>
        <translation>&amp;Detailed defect list</translation>
    </message>
    <message>
        <source>Druckformat wählen</source>
        <translation>Choose print format</translation>
    </message>
</context>
<context>
    <name>RVLProgressDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialogue</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
</context>
<context>
    <name>RVLProject</name>
    <message>
        <source>interner Fehler</source>
        <translation>internal error</translation>
    </message>
    <message>
        <source>Datenbank-Initialisierung fehlgeschlagen.</source>
        <translation>Database initialisation failed.</translation>
    </message>
    <message>
        <source>Datenbankfehler</source>
        <translation>Database error</translation>
    </message>
    <message>
        <source>Die temporäre Datei
%1
konnte nicht angelegt werden.</source>
        <translation>The temporary file
%1
could not be created.</translation>
    </message>
    <message>
        <source>Neues Projekt</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Tessarin</source>
        <translation>Tessarin</translation>
    </message>
    <message>
        <source>Ravelund</source>
        <translation>Ravelund</translation>
    </message>
    <message>
        <source>www.tessarin-software.de</source>
        <translation>www.tessarin-software.de</translation>
    </message>
    <message>
        <source>Dateifehler</source>
        <translation>File error</translation>
    </message>
    <message>
        <source>Das Projekt wurde nicht gespeichert. Die Arbeitskopie mit dem letzten Bearbeitungsstand bleibt erhalten unter
%1</source>
        <translation>The project was not saved. The working copy with the latest changes has been kept at
%1</translation>
    </message>
    <message>
        <source>Löschen der Datei
%1
 fehlgeschlagen.</source>
        <translation>Deleting the file
%1
 failed.</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Autor</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Erfasst am</source>
        <translation>Recorded on</translation>
    </message>
    <message>
        <source>Raum</source>
        <translation>Room</translation>
    </message>
    <message>
        <source>Raumbuch-Nr.</source>
        <translation>Room-book no.</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Fotos</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>Beseitigungsanweisung</source>
        <translation>Correction instruction</translation>
    </message>
    <message>
        <source>Priorität</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>Frist</source>
        <translation>Deadline</translation>
    </message>
    <message>
        <source>1. Nachfrist</source>
        <translation>1st extended deadline</translation>
    </message>
    <message>
        <source>2. Nachfrist</source>
        <translation>2nd extended deadline</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Minderung</source>
        <translation>Reduction</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Plan-Name oder Nummer</source>
        <translation>Plan name or number</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Kommentar</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Gewerk</source>
        <translation>Trade</translation>
    </message>
    <message>
        <source>Vorname</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Nachname</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>Straße</source>
        <translation>Street</translation>
    </message>
    <message>
        <source>PLZ</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <source>Stadt</source>
        <translation>Town</translation>
    </message>
    <message>
        <source>Telefon</source>
        <translation>Telephone</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Mobil</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Adressenliste</source>
        <translation>Address list</translation>
    </message>
    <message>
        <source>AN</source>
        <translation>To</translation>
    </message>
    <message>
        <source>BCC</source>
        <translation>BCC</translation>
    </message>
    <message>
        <source>Typ/Gewerk</source>
        <translation>Type/trade</translation>
    </message>
    <message>
        <source>Raumname</source>
        <translation>Room name</translation>
    </message>
    <message>
        <source>Neue Adressliste</source>
        <translation>New address list</translation>
    </message>
    <message>
        <source>Die Datei
%1
existiert nicht.</source>
        <translation>The file
%1
does not exist.</translation>
    </message>
    <message>
        <source>Die Working Copy Datei konnte nicht erstellt werden.</source>
        <translation>The working copy file could not be created.</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht geöffnet werden, da sie in Bearbeitung ist von
User: %1
Computer: %2
seit dem %3 %4 Uhr.</source>
        <translation>The file could not be opened because it is being edited by
User: %1
Computer: %2
since %3 at %4.</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht geöffnet werden, da sie in Bearbeitung ist.</source>
        <translation>The file could not be opened because it is being edited.</translation>
    </message>
    <message>
        <source>Datenbank in Bearbeitung</source>
        <translation>Database in use</translation>
    </message>
    <message>
        <source>Die Arbeitskopie ist beschädigt.</source>
        <translation>The working copy is damaged.</translation>
    </message>
    <message>
        <source>Die Arbeitskopie stammt von User %1 auf Computer %2.</source>
        <translation>The working copy belongs to user %1 on computer %2.</translation>
    </message>
    <message>
        <source>Die Arbeitskopie
%1
konnte nicht beiseitegelegt werden.</source>
        <translation>The working copy
%1
could not be set aside.</translation>
    </message>
    <message>
        <source>Datei öffnen</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Sie wurde nicht geöffnet, sondern unverändert gesichert unter
%1</source>
        <translation>It was not opened but backed up unchanged to
%1</translation>
    </message>
    <message>
        <source>Die letzte Bearbeitung der Mängel-Datei wurde nicht ordnungsgemäß abgeschlossen.
Der letzte Bearbeitungsstand wird geöffnet. Speichern Sie die Datei, wenn Sie diesen Stand behalten wollen.</source>
        <translation>The last editing session of the defect file was not closed properly.
The latest state will be opened. Save the file if you want to keep this state.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht geöffnet werden, da sie mit einer neueren Programmversion erstellt wurde.</source>
        <translation>The file cannot be opened because it was created with a newer version of the program.</translation>
    </message>
    <message>
        <source>Die interne Struktur der Mängel-Datenbank ist beschädigt.
Wenn Sie mit dieser Datenbank weiterarbeiten, drohen Datenverluste!
</source>
        <translation>The internal structure of the defect database is damaged.
If you continue working with this database, you risk losing data!
</translation>
    </message>
    <message>
        <source>Beschädigte Datenbank-Datei</source>
        <translation>Damaged database file</translation>
    </message>
    <message>
        <source>Das neueste unbeschädigte Backup stammt vom %1.
Soll dieses Backup wiederhergestellt werden (empfohlen)?</source>
        <translation>The latest undamaged backup dates from %1.
Do you want to restore this backup (recommended)?</translation>
    </message>
    <message>
        <source>Backup wiederherstellen</source>
        <translation>Restore backup</translation>
    </message>
    <message>
        <source>Es existieren keine Backup-Dateien. Wenn sie über Sicherungskopien dieser Datei verfügen, stellen Sie diese wieder her.
</source>
        <translation>There are no backup files. If you have backup copies of this file, please restore them.
</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Die Backup-Dateien sind ebenfalls beschädigt. Wenn sie über Sicherungskopien dieser Datei verfügen, stellen Sie diese wieder her.
</source>
        <translation>The backup files are damaged as well. If you have backup copies of this file, please restore them.
</translation>
    </message>
    <message>
        <source>Beschädigte Datei öffnen</source>
        <translation>Open damaged file</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht wiederhegestellt werden.
</source>
        <translation>The file could not be restored.
</translation>
    </message>
    <message>
        <source>Die Datei wurde erfolgreich wiederhergestellt und wird jetzt geöffnet.
Die beschädigte Datei wurde umbenannt in %2.</source>
        <translation>The file was restored successfully and will now be opened.
The damaged file was renamed to %2.</translation>
    </message>
    <message>
        <source>Datei-Warnung</source>
        <translation>File warning</translation>
    </message>
    <message>
        <source>Sie haben keine Schreibrechte für die Datei %1.
Wenn Sie die Datei speichern wollen, können Sie dies nur unter einem anderen Namen oder in einen anderen Ordner.
Wählen Sie hierzu im Menü &apos;Datei&apos; den Menüpunkt &apos;Speichern unter&apos;.</source>
        <translation>You do not have write permission for the file %1.
If you want to save the file, you can only do so under a different name or in a different folder.
To do this, choose &apos;Save as&apos; from the &apos;File&apos; menu.</translation>
    </message>
    <message>
        <source>Tabelle RVL fehlt</source>
        <translation>Table RVL is missing</translation>
    </message>
    <message>
        <source>Fehler beim Kopieren der Backup-Datei %1.</source>
        <translation>Error copying the backup file %1.</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht in %2 umbenannt werden.</source>
        <translation>The file %1 could not be renamed to %2.</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Speicher-Fehler</source>
        <translation>Save error</translation>
    </message>
    <message>
        <source>Sie können die Datei %1 nicht speichern, da sie keine Schreibrechte besitzen.
Wählen Sie im Menü &apos;Datei&apos; den Menüpunkt &apos;Speichern unter&apos;,
um die Datei unter einem anderen Namen oder in einen anderen Ordner zu speichern.
</source>
        <translation>You cannot save the file %1 because you do not have write permission for it.
Choose &apos;Save as&apos; from the &apos;File&apos; menu
to save the file under a different name or in a different folder.
</translation>
    </message>
    <message>
        <source>Die Datei
%1
kann nicht überschrieben werden, da sie in Bearbeitung ist.</source>
        <translation>The file
%1
cannot be overwritten because it is being edited.</translation>
    </message>
    <message>
        <source>Dateiname fehlt.</source>
        <translation>File name missing.</translation>
    </message>
    <message>
        <source>Fehler beim Kopieren der Working Copy Datei.</source>
        <translation>Error copying the working copy file.</translation>
    </message>
    <message>
        <source>Kopieren der Datei
%1
 fehlgeschlagen.</source>
        <translation>Copying the file
%1
 failed.</translation>
    </message>
    <message>
        <source>Fehler beim Kopieren der User Data Datei.</source>
        <translation>Error copying the user data file.</translation>
    </message>
    <message>
        <source>Umbenennen der Backup-Datei
%1
 fehlgeschlagen.</source>
        <translation>Renaming the backup file
%1
 failed.</translation>
    </message>
    <message>
        <source>Die Datei
%1
konnte nicht gelöscht werden.</source>
        <translation>The file
%1
could not be deleted.</translation>
    </message>
    <message>
        <source>Löschen der Backup-Datei
%1
 fehlgeschlagen.</source>
        <translation>Deleting the backup file
%1
 failed.</translation>
    </message>
    <message>
        <source>Datenbank bereinigen</source>
        <translation>Clean up database</translation>
    </message>
    <message>
        <source>Das Projekt wurde noch nicht gespeichert.
Speichern Sie es zuerst unter einem Namen, dann kann die Datenbank bereinigt werden.</source>
        <translation>The project has not been saved yet.
Save it under a name first; then the database can be cleaned up.</translation>
    </message>
    <message>
        <source>Die Datenbank wird jetzt bereinigt.
Dieser Vorgang kann für größere Datenbanken mehrere Minuten dauern.

Unterbrechen Sie diesen Vorgang nicht und schalten Sie den Computer nicht aus.
</source>
        <translation>The database will now be cleaned up.
For larger databases this can take several minutes.

Do not interrupt this process and do not switch off the computer.
</translation>
    </message>
    <message>
        <source>Aufgrund eines SQL-Fehlers konnte die Datenbank nicht bereinigt werden.</source>
        <translation>The database could not be cleaned up because of an SQL error.</translation>
    </message>
    <message>
        <source>Beim Speichern des Projekts ist ein Fehler aufgetreten!
Die Datenbank konnte nicht bereinigt werden.
</source>
        <translation>An error occurred while saving the project!
The database could not be cleaned up.
</translation>
    </message>
    <message>
        <source>Die Datenbank wurde erfolgreich bereinigt.
Die Dateigröße wurde von %1 auf %2 reduziert.</source>
        <translation>The database was cleaned up successfully.
The file size was reduced from %1 to %2.</translation>
    </message>
    <message>
        <source>Die Datenbank wurde erfolgreich bereinigt.
</source>
        <translation>The database was cleaned up successfully.
</translation>
    </message>
    <message>
        <source>unbekannt</source>
        <translation>unknown</translation>
    </message>
</context>
<context>
    <name>RVLSettingsImageSizeDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Standardeinstellung</source>
        <translation>Default setting</translation>
    </message>
    <message>
        <source>Bildgröße Pläne</source>
        <translation>Image size of plans</translation>
    </message>
    <message>
        <source>Bildgröße Fotos</source>
        <translation>Image size of photos</translation>
    </message>
    <message>
        <source>Pläne</source>
        <translation>plans</translation>
    </message>
    <message>
        <source>Fotos</source>
        <translation>photos</translation>
    </message>
    <message>
        <source>Hier können Sie festlegen auf welche Pixelanzahl große %1 komprimiert werden sollen.
Mit höheren Werten steigt sowohl die Bildqualität als auch die Dateigröße.
Die Komprimierung erfolgt nur für neu hinzugefügte %2.</source>
        <translation>Here you can set the number of pixels to which large %1 are compressed.
Higher values increase both the image quality and the file size.
Only newly added %2 are compressed.</translation>
    </message>
    <message>
        <source>Pläne komprimieren auf:</source>
        <translation>Compress plans to:</translation>
    </message>
    <message>
        <source>Fotos komprimieren auf:</source>
        <translation>Compress photos to:</translation>
    </message>
    <message>
        <source>Plangröße</source>
        <translation>Plan size</translation>
    </message>
    <message>
        <source>Fotogröße</source>
        <translation>Photo size</translation>
    </message>
    <message>
        <source>Es wird daher empfohlen, ein Backup der Datei mit der bisherigen Auflösung zu erstellen.&lt;/p&gt;</source>
        <translation>It is therefore recommended that you make a backup of the file at its current resolution.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Backup der Datei mit bisheriger Auflösung erstellen</source>
        <translation>Make a backup of the file at its current resolution</translation>
    </message>
    <message>
        <source>Bestehende Pläne verkleinern</source>
        <translation>Reduce existing plans</translation>
    </message>
    <message>
        <source>Bestehende Fotos verkleinern</source>
        <translation>Reduce existing photos</translation>
    </message>
    <message>
        <source>Die Pläne werden bearbeitet.</source>
        <translation>The plans are being processed.</translation>
    </message>
    <message>
        <source>Die Fotos werden bearbeitet.</source>
        <translation>The photos are being processed.</translation>
    </message>
    <message>
        <source>Dateifehler</source>
        <translation>File error</translation>
    </message>
    <message>
        <source>Die Backup-Datei %1 konnte nicht erstellt werden.</source>
        <translation>The backup file %1 could not be created.</translation>
    </message>
    <message>
        <source>Sollen die Bilder trotzdem ohne Backup verkleinert werden?</source>
        <translation>Do you want to reduce the images anyway, without a backup?</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Es ist ein Fehler aufgetreten.
Die Größe der bestehenden Pläne konnte nicht geändert werden.</source>
        <translation>An error occurred.
The size of the existing plans could not be changed.</translation>
    </message>
    <message>
        <source>Es ist ein Fehler aufgetreten.
Die Größe der bestehenden Fotos konnte nicht geändert werden.</source>
        <translation>An error occurred.
The size of the existing photos could not be changed.</translation>
    </message>
    <message>
        <source>Die Größe der bestehenden Pläne wurde erfolgreich geändert.</source>
        <translation>The size of the existing plans was changed successfully.</translation>
    </message>
    <message>
        <source>Die Größe der bestehenden Fotos wurde erfolgreich geändert.</source>
        <translation>The size of the existing photos was changed successfully.</translation>
    </message>
    <message>
        <source>Die Größe der bestehenden Pläne wurde erfolgreich geändert.
Die Backup-Datei %1 wurde erstellt.</source>
        <translation>The size of the existing plans was changed successfully.
The backup file %1 was created.</translation>
    </message>
    <message>
        <source>Die Größe der bestehenden Fotos wurde erfolgreich geändert.
Die Backup-Datei %1 wurde erstellt.</source>
        <translation>The size of the existing photos was changed successfully.
The backup file %1 was created.</translation>
    </message>
    <message>
        <source>

Klicken Sie im Hauptfenster auf &apos;Datei-&gt;Datenbank bereinigen&apos;, um die Dateigröße zu reduzieren.</source>
        <translation>

In the main window, click &apos;File-&gt;Clean up database&apos; to reduce the file size.</translation>
    </message>
    <message numerus="yes">
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;br&gt;Sie haben die Größe für den Import von Plänen reduziert.&lt;/p&gt;%n bestehende Pläne sind größer als die aktuelle Einstellung. Sollen diese Pläne verkleinert werden?&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Achtung: &lt;br&gt;Dieser Vorgang kann nicht rückgängig gemacht werden. &lt;/span&gt;</source>
        <translation>
            <numerusform>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;br&gt;You have reduced the size for importing plans.&lt;/p&gt;%n existing plan is larger than the current setting. Do you want to reduce it?&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Caution: &lt;br&gt;This cannot be undone. &lt;/span&gt;</numerusform>
            <numerusform>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;br&gt;You have reduced the size for importing plans.&lt;/p&gt;%n existing plans are larger than the current setting. Do you want to reduce these plans?&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Caution: &lt;br&gt;This cannot be undone. &lt;/span&gt;</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;br&gt;Sie haben die Größe für den Import von Fotos reduziert.&lt;/p&gt;%n bestehende Fotos sind größer als die aktuelle Einstellung. Sollen diese Fotos verkleinert werden?&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Achtung: &lt;br&gt;Dieser Vorgang kann nicht rückgängig gemacht werden. &lt;/span&gt;</source>
        <translation>
            <numerusform>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;br&gt;You have reduced the size for importing photos.&lt;/p&gt;%n existing photo is larger than the current setting. Do you want to reduce it?&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Caution: &lt;br&gt;This cannot be undone. &lt;/span&gt;</numerusform>
            <numerusform>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;br&gt;You have reduced the size for importing photos.&lt;/p&gt;%n existing photos are larger than the current setting. Do you want to reduce these photos?&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Caution: &lt;br&gt;This cannot be undone. &lt;/span&gt;</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Es ist sind Fehler aufgetreten.
Die Größe von %n bestehenden Pläne konnte nicht geändert werden.</source>
        <translation>
            <numerusform>Errors occurred.
The size of %n existing plan could not be changed.</numerusform>
            <numerusform>Errors occurred.
The size of %n existing plans could not be changed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Es ist sind Fehler aufgetreten.
Die Größe von %n bestehenden Fotos konnte nicht geändert werden.</source>
        <translation>
            <numerusform>Errors occurred.
The size of %n existing photo could not be changed.</numerusform>
            <numerusform>Errors occurred.
The size of %n existing photos could not be changed.</numerusform>
        </translation>
    </message>
    <message>
        <source> Pixel</source>
        <translation> pixels</translation>
    </message>
</context>
<context>
    <name>RVLShared</name>
    <message>
        <source>Die Änderungen konnten nicht in die Projektdatei geschrieben werden.</source>
        <translation>The changes could not be written to the project file.</translation>
    </message>
</context>
<context>
    <name>RVLShortHelpDialog</name>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>RVLSiteJournalDataImport</name>
    <message>
        <source>Firmendaten werden importiert ...</source>
        <translation>Importing company data ...</translation>
    </message>
    <message>
        <source>Mängel werden importiert ...</source>
        <translation>Importing defects ...</translation>
    </message>
    <message>
        <source>Datenbank wird aktualisiert ...</source>
        <translation>Updating the database ...</translation>
    </message>
    <message>
        <source>Datenimport aus dem Duduvidorar</source>
        <translation>Data import from the Duduvidorar</translation>
    </message>
    <message>
        <source>Die Firmen konnten nicht gespeichert werden.</source>
        <translation>The companies could not be saved.</translation>
    </message>
    <message>
        <source>Die Firma %1 konnte nicht zugeordnet werden.</source>
        <translation>The company %1 could not be assigned.</translation>
    </message>
    <message>
        <source>Die Zuordnung der Firmen konnte nicht gespeichert werden.</source>
        <translation>The company assignment could not be saved.</translation>
    </message>
    <message>
        <source>Das Projekt ist nicht geöffnet.</source>
        <translation>The project is not open.</translation>
    </message>
    <message>
        <source>Die Firma %1 konnte nicht angelegt werden.</source>
        <translation>The company %1 could not be created.</translation>
    </message>
    <message>
        <source>Die Firma

Gewerk: %1
Vorname: %2
Nachname: %3
Firma: %4
Straße: %5
PLZ: %6
Stadt: %7
Telefon: %8
Fax: %9
Mobil: %10
E-Mail: %11

wurde im Ravelund gelöscht.
Soll diese Firma erneut importiert werden?
</source>
        <translation>The company

Trade: %1
First name: %2
Surname: %3
Company: %4
Street: %5
Postcode: %6
Town: %7
Telephone: %8
Fax: %9
Mobile: %10
E-mail: %11

was deleted in Ravelund.
Do you want to import this company again?
</translation>
    </message>
    <message>
        <source>Alle weiteren gelöschten Firmen genauso behandeln</source>
        <translation>Treat all further deleted companies the same way</translation>
    </message>
    <message>
        <source>Firma erneut importieren</source>
        <translation>Import company again</translation>
    </message>
    <message>
        <source>Die Firma

Gewerk: %1
Vorname: %2
Nachname: %3
Firma: %4
Straße: %5
PLZ: %6
Stadt: %7
Telefon: %8
Fax: %9
Mobil: %10
E-Mail: %11

wurde im Duduvidorar gelöscht.
Soll diese Firma auch im Ravelund gelöscht werden?
</source>
        <translation>The company

Trade: %1
First name: %2
Surname: %3
Company: %4
Street: %5
Postcode: %6
Town: %7
Telephone: %8
Fax: %9
Mobile: %10
E-mail: %11

was deleted in the Duduvidorar.
Do you want to delete this company in Ravelund as well?
</translation>
    </message>
    <message>
        <source>Firma im Ravelund löschen</source>
        <translation>Delete company in Ravelund</translation>
    </message>
    <message>
        <source>
Es werden alle Mängel und Firmen aus dem Duduvidorar %1 importiert.

Wenn Sie einen automatischen Import aus dem Duduvidorar bei jedem Öffnen des Projekts wünschen,
setzen Sie unten das entsprechende Häkchen.

</source>
        <translation>
All defects and companies will be imported from the Duduvidorar %1.

If you want the Duduvidorar to be imported automatically every time the project is opened,
tick the box below.

</translation>
    </message>
    <message>
        <source>Der Datenimport ist fehlgeschlagen. Es wurde nichts importiert.

%1</source>
        <translation>The data import failed. Nothing was imported.

%1</translation>
    </message>
    <message>
        <source>Die Verknüpfung mit der Folgedatei
%1
konnte nicht gespeichert werden.</source>
        <translation>The link to the follow-on file
%1
could not be saved.</translation>
    </message>
    <message>
        <source>Das Projekt ist bereits mit der Datei
%1
verknüpft. Ein weiterer Erstimport würde alle Mängel und Firmen ein zweites Mal anlegen.

Neue und geänderte Daten übernimmt die Aktualisierung.</source>
        <translation>The project is already linked to the file
%1
Another initial import would create all defects and companies a second time.

New and changed data is taken over by the update.</translation>
    </message>
    <message>
        <source>Neues Projekt</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Das Projekt wurde noch nicht gespeichert.
Sie müssen das Projekt vor dem Import speichern.</source>
        <translation>The project has not been saved yet.
You must save the project before the import.</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Beim Speichern des Projekts ist ein Fehler aufgetreten!</source>
        <translation>An error occurred while saving the project!</translation>
    </message>
    <message>
        <source>Das Projekt wurde geändert.
Vor dem Datenimport werden die Änderungen gespeichert.
</source>
        <translation>The project has been changed.
The changes will be saved before the data import.
</translation>
    </message>
    <message>
        <source>Speichern und Starten des Imports</source>
        <translation>Save and start the import</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Beim Speichern des Projekts ist ein Fehler aufgetreten!
Der Import konnte nicht durchgeführt werden.
</source>
        <translation>An error occurred while saving the project!
The import could not be carried out.
</translation>
    </message>
    <message>
        <source>Die Projektdatei kann nicht gesperrt werden.</source>
        <translation>The project file cannot be locked.</translation>
    </message>
    <message>
        <source>Die Duduvidorar-Datei kann nicht gelesen werden.</source>
        <translation>The Duduvidorar file cannot be read.</translation>
    </message>
    <message>
        <source>Die Änderungen konnten nicht in die Projektdatei geschrieben werden.</source>
        <translation>The changes could not be written to the project file.</translation>
    </message>
    <message>
        <source>Der automatische Import konnte nicht eingestellt werden.</source>
        <translation>The automatic import could not be set up.</translation>
    </message>
    <message>
        <source>Die Verknüpfung mit der Datei konnte nicht gespeichert werden.</source>
        <translation>The link to the file could not be saved.</translation>
    </message>
    <message>
        <source>Die Fotos konnten nicht gespeichert werden.</source>
        <translation>The photos could not be saved.</translation>
    </message>
    <message>
        <source>Die Mängel konnten nicht gespeichert werden.</source>
        <translation>The defects could not be saved.</translation>
    </message>
    <message>
        <source>

1 Foto wurde nicht übernommen, weil sein Bild nicht gelesen werden konnte.</source>
        <translation>

1 photo was not taken over because its image could not be read.</translation>
    </message>
    <message>
        <source>

Klicken Sie auf &apos;OK&apos;, um die importierten Daten zu speichern und im Anschluss die Folgedatei des Bautagebuchs zu importieren.</source>
        <translation>

Click &apos;OK&apos; to save the imported data and then import the follow-on file of the site journal.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Jetzt speichern</source>
        <translation>Save now</translation>
    </message>
    <message>
        <source>Später speichern</source>
        <translation>Save later</translation>
    </message>
    <message>
        <source>Die Duduvidorar-Datei
%1
kann nicht gelesen werden.

%2</source>
        <translation>The Duduvidorar file
%1
cannot be read.

%2</translation>
    </message>
    <message>
        <source>Datenbankfehler</source>
        <translation>Database error</translation>
    </message>
    <message>
        <source>Es ist keine gewöhnliche Datei.</source>
        <translation>This is not a regular file.</translation>
    </message>
    <message>
        <source>Zu der Bautagebuchdatei existiert die Vorgängerdatei
%1
.Sollen die Daten dieser Vorgängerdatei ebenfalls importiert werden?
</source>
        <translation>The site journal file has a predecessor file
%1
Do you want to import the data of this predecessor file as well?
</translation>
    </message>
    <message>
        <source>Daten aus Vorgängerdatei importieren</source>
        <translation>Import data from the predecessor file</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Die Vorgängerdatenbank konnte nicht geöffnet werden.
Es werden nur die Daten der Folgedatei importiert.

</source>
        <translation>The predecessor database could not be opened.
Only the data of the follow-on file will be imported.

</translation>
    </message>
    <message>
        <source>Zum Projekt gehöriges Duduvidorar auswählen</source>
        <translation>Select the Duduvidorar belonging to the project</translation>
    </message>
    <message>
        <source>Bautagebücher (*.jr2 *.JR2)</source>
        <translation>Site journals (*.jr2 *.JR2)</translation>
    </message>
    <message>
        <source>Die Duduvidorar-Datei ist im Duduvidorar-Programm zur Bearbeitung geöffnet.
Speichern Sie Ihre Änderungen im Duduvidorar-Programm, bevor Sie fortfahren.
Während des Import-Vorgangs ist kein Speichern des Bautagebuchs möglich!</source>
        <translation>The Duduvidorar file is open for editing in the Duduvidorar program.
Save your changes in the Duduvidorar program before you continue.
The site journal cannot be saved while the import is running!</translation>
    </message>
    <message>
        <source>Fortfahren</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Import abbrechen</source>
        <translation>Cancel import</translation>
    </message>
    <message>
        <source>Die Duduvidorar-Datei konnte nicht geöffnet werden, da sie in Bearbeitung ist von
User: %1
Computer: %2.</source>
        <translation>The Duduvidorar file could not be opened because it is being edited by
User: %1
Computer: %2.</translation>
    </message>
    <message>
        <source>Neben der Datei liegt die nicht abgeschlossene Änderung %1. Öffnen Sie die Datei zuerst im Duduvidorar-Programm.</source>
        <translation>The file has an unfinished change %1 beside it. Open the file in the Duduvidorar program first.</translation>
    </message>
    <message>
        <source>Die Datei ist beschädigt:
%1</source>
        <translation>The file is damaged:
%1</translation>
    </message>
    <message>
        <source>Die Datei ist kein Duduvidorar: die Tabelle „%1“ fehlt.</source>
        <translation>The file is not a Duduvidorar: the table “%1” is missing.</translation>
    </message>
    <message>
        <source>Die Datei ist kein Duduvidorar: in der Tabelle „%1“ fehlt die Spalte „%2“.</source>
        <translation>The file is not a Duduvidorar: the table “%1” has no column “%2”.</translation>
    </message>
    <message>
        <source>Duduvidorar Folgedatei gefunden</source>
        <translation>Duduvidorar follow-on file found</translation>
    </message>
    <message>
        <source>Für das mit dem Ravelund Projekt verknüpfte Duduvidorar wurde seit dem letzten Import eine Folgedatei angelegt.
Das Ravelund Projekt wird jetzt mit dieser Folgedatei verknüpft.
Im Anschluss werden die Daten der Folgedatei importiert.
Ein Import von Daten aus der Ursprungsdatei des Bautagebuchs ist dann nicht mehr möglich.</source>
        <translation>Since the last import, a follow-on file has been created for the Duduvidorar linked to the Ravelund project.
The Ravelund project will now be linked to this follow-on file.
The data of the follow-on file will then be imported.
After that, data can no longer be imported from the original site journal file.</translation>
    </message>
    <message>
        <source>Ohne Titel</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>&apos;Ohne Datum&apos;</source>
        <translation>&apos;no date&apos;</translation>
    </message>
    <message>
        <source>Ein Foto konnte nicht zugeordnet werden.</source>
        <translation>A photo could not be assigned.</translation>
    </message>
    <message>
        <source>Die gelöschten Fotos konnten nicht gespeichert werden.</source>
        <translation>The deleted photos could not be saved.</translation>
    </message>
    <message>
        <source>Das Foto &quot;%1&quot; vom %2 wurde im Duduvidorar aus dem Mangel entfernt.
Soll dieses Foto im Ravelund ebenfalls entfernt werden?
</source>
        <translation>The photo &quot;%1&quot; from %2 was removed from the defect in the Duduvidorar.
Do you want to remove this photo in Ravelund as well?
</translation>
    </message>
    <message>
        <source>Alle weiteren im Duduvidorar gelöschten Fotos genauso behandeln</source>
        <translation>Treat all further photos deleted in the Duduvidorar the same way</translation>
    </message>
    <message>
        <source>Foto im Ravelund entfernen</source>
        <translation>Remove photo in Ravelund</translation>
    </message>
    <message>
        <source>Die Fotos konnten nicht entfernt werden.</source>
        <translation>The photos could not be removed.</translation>
    </message>
    <message>
        <source>Das Foto &quot;%1&quot; vom %2 wurde im Ravelund gelöscht.
Soll dieses Foto erneut importiert werden?
</source>
        <translation>The photo &quot;%1&quot; from %2 was deleted in Ravelund.
Do you want to import this photo again?
</translation>
    </message>
    <message>
        <source>Alle weiteren gelöschten Fotos genauso behandeln</source>
        <translation>Treat all further deleted photos the same way</translation>
    </message>
    <message>
        <source>Foto erneut importieren</source>
        <translation>Import photo again</translation>
    </message>
    <message>
        <source>Ein Foto konnte nicht angelegt werden.</source>
        <translation>A photo could not be created.</translation>
    </message>
    <message>
        <source>Der Bericht %1 konnte nicht gespeichert werden.</source>
        <translation>The report %1 could not be saved.</translation>
    </message>
    <message>
        <source>Mangel %1 von %2</source>
        <translation>Defect %1 of %2</translation>
    </message>
    <message>
        <source>Ein Mangel konnte nicht angelegt werden.</source>
        <translation>A defect could not be created.</translation>
    </message>
    <message>
        <source>Die Zahl der Fotos eines Mangels konnte nicht gesetzt werden.</source>
        <translation>The number of photos of a defect could not be set.</translation>
    </message>
    <message>
        <source>Die Fotos eines Mangels konnten nicht gelesen werden.</source>
        <translation>The photos of a defect could not be read.</translation>
    </message>
    <message>
        <source>Ein Vorschaubild konnte nicht gelesen werden.</source>
        <translation>A thumbnail could not be read.</translation>
    </message>
    <message>
        <source>Ein Bild konnte nicht gespeichert werden.</source>
        <translation>An image could not be saved.</translation>
    </message>
    <message>
        <source>Die Änderungen des Projekts konnten nicht gespeichert werden.</source>
        <translation>The changes to the project could not be saved.</translation>
    </message>
    <message>
        <source>Das Projekt kann nicht gelesen werden.</source>
        <translation>The project cannot be read.</translation>
    </message>
    <message>
        <source>1 Firma</source>
        <translation>1 company</translation>
    </message>
    <message numerus="yes">
        <source>%n Firmen</source>
        <translation>
            <numerusform>%n company</numerusform>
            <numerusform>%n companies</numerusform>
        </translation>
    </message>
    <message>
        <source>1 Mangel</source>
        <translation>1 defect</translation>
    </message>
    <message numerus="yes">
        <source>%n Mängel</source>
        <translation>
            <numerusform>%n defect</numerusform>
            <numerusform>%n defects</numerusform>
        </translation>
    </message>
    <message>
        <source>1 Foto</source>
        <translation>1 photo</translation>
    </message>
    <message numerus="yes">
        <source>%n Fotos</source>
        <translation>
            <numerusform>%n photo</numerusform>
            <numerusform>%n photos</numerusform>
        </translation>
    </message>
    <message>
        <source>Es wurden %1 und %2 mit %3 importiert.</source>
        <translation>%1 and %2 with %3 were imported.</translation>
    </message>
    <message numerus="yes">
        <source>

%n Fotos wurden nicht übernommen, weil ihre Bilder nicht gelesen werden konnten.</source>
        <translation>
            <numerusform>

%n photo was not taken over because its image could not be read.</numerusform>
            <numerusform>

%n photos were not taken over because their images could not be read.</numerusform>
        </translation>
    </message>
    <message>
        <source>Die Datei kann nicht gesperrt werden.</source>
        <translation>The file cannot be locked.</translation>
    </message>
    <message>
        <source>Der Mangel %1 konnte nicht zugeordnet werden.</source>
        <translation>The defect %1 could not be assigned.</translation>
    </message>
    <message>
        <source>Der Mangel %1 konnte nicht aktualisiert werden.</source>
        <translation>The defect %1 could not be updated.</translation>
    </message>
    <message>
        <source>Die Fotos eines Mangels konnten nicht gezählt werden.</source>
        <translation>The photos of a defect could not be counted.</translation>
    </message>
    <message>
        <source>Der Mangel %1 konnte nicht gelöscht werden.</source>
        <translation>The defect %1 could not be deleted.</translation>
    </message>
    <message>
        <source>Die Berichte des Duduvidorars konnten nicht gelesen werden.</source>
        <translation>The reports of the Duduvidorar could not be read.</translation>
    </message>
    <message>
        <source>Der Bericht %1 wurde im Duduvidorar gelöscht.
Sollen die Mängel dieses Berichts im Ravelund gelöscht werden?
</source>
        <translation>The report %1 was deleted in the Duduvidorar.
Do you want to delete the defects of this report in Ravelund?
</translation>
    </message>
    <message>
        <source>Alle weiteren im Duduvidorar gelöschten Berichte genauso behandeln</source>
        <translation>Treat all further reports deleted in the Duduvidorar the same way</translation>
    </message>
    <message>
        <source>Mängel im Ravelund löschen</source>
        <translation>Delete defects in Ravelund</translation>
    </message>
    <message>
        <source>Der Bericht %1 konnte nicht gelöscht werden.</source>
        <translation>The report %1 could not be deleted.</translation>
    </message>
    <message>
        <source>Die Mängel des Duduvidorars konnten nicht gelesen werden.</source>
        <translation>The defects of the Duduvidorar could not be read.</translation>
    </message>
    <message>
        <source>Ein Mangel des Berichts %1 konnte nicht aktualisiert werden.</source>
        <translation>A defect of the report %1 could not be updated.</translation>
    </message>
    <message>
        <source>Die gelöschten Mängel konnten nicht gespeichert werden.</source>
        <translation>The deleted defects could not be saved.</translation>
    </message>
    <message>
        <source>Der Mangel %1 wurde im Duduvidorar gelöscht.
Soll dieser Mangel im Ravelund ebenfalls gelöscht werden?
</source>
        <translation>The defect %1 was deleted in the Duduvidorar.
Do you want to delete this defect in Ravelund as well?
</translation>
    </message>
    <message>
        <source>Alle weiteren im Duduvidorar gelöschten Mängel genauso behandeln</source>
        <translation>Treat all further defects deleted in the Duduvidorar the same way</translation>
    </message>
    <message>
        <source>Mangel im Ravelund löschen</source>
        <translation>Delete defect in Ravelund</translation>
    </message>
    <message>
        <source>Der Mangel %1 wurde im Ravelund gelöscht.
Soll dieser Mangel erneut importiert werden?
</source>
        <translation>The defect %1 was deleted in Ravelund.
Do you want to import this defect again?
</translation>
    </message>
    <message>
        <source>Alle weiteren gelöschten Mängel genauso behandeln</source>
        <translation>Treat all further deleted defects the same way</translation>
    </message>
    <message>
        <source>Mangel erneut importieren</source>
        <translation>Import defect again</translation>
    </message>
    <message>
        <source>Zu diesem Projekt ist kein zugehöriges Duduvidorar gespeichert.
Bitte wählen Sie im folgenden Dateidialog das Duduvidorar aus.
</source>
        <translation>No Duduvidorar belonging to this project has been stored.
Please choose the Duduvidorar in the following file dialog.
</translation>
    </message>
    <message>
        <source>Die Duduvidorar-Datei %1 existiert nicht.
Bitte wählen Sie im folgenden Dateidialog das Duduvidorar aus.
</source>
        <translation>The Duduvidorar file %1 does not exist.
Please choose the Duduvidorar in the following file dialog.
</translation>
    </message>
    <message>
        <source>Die Aktualisierung aus dem Duduvidorar ist fehlgeschlagen. Es wurde nichts geändert.

%1</source>
        <translation>The update from the Duduvidorar failed. Nothing was changed.

%1</translation>
    </message>
    <message>
        <source>Das Projekt ist mit dem Duduvidorar
%1
verknüpft. Es kann nicht zusätzlich aus einer Datei der App aktualisiert werden.</source>
        <translation>The project is linked with the Duduvidorar
%1
It cannot also be updated from a file of the app.</translation>
    </message>
    <message>
        <source>Das Projekt ist mit der Datei der App
%1
verknüpft. Es kann nicht zusätzlich aus einem Duduvidorar aktualisiert werden.</source>
        <translation>The project is linked with the app file
%1
It cannot also be updated from a Duduvidorar.</translation>
    </message>
    <message>
        <source>Die Datei %1 enthält keinen der Berichte, die aus ihr importiert wurden. Wurde eine andere Datei gewählt? Es wurde nichts geändert.</source>
        <translation>The file %1 contains none of the reports that were imported from it. Was a different file chosen? Nothing was changed.</translation>
    </message>
    <message>
        <source>Die Berichte konnten nicht gespeichert werden.</source>
        <translation>The reports could not be saved.</translation>
    </message>
    <message>
        <source>Die Daten wurden aktualisiert.</source>
        <translation>The data has been updated.</translation>
    </message>
    <message>
        <source>

Folgende Mängel wurden nicht aktualisiert, da sie bereits im Ravelund geändert wurden:

</source>
        <translation>

The following defects were not updated because they had already been changed in Ravelund:

</translation>
    </message>
    <message>
        <source>Mangel </source>
        <translation>Defect </translation>
    </message>
    <message>
        <source>
Folgende Firmen wurden nicht aktualisiert, da sie bereits im Ravelund geändert wurden:

</source>
        <translation>
The following companies were not updated because they had already been changed in Ravelund:

</translation>
    </message>
    <message>
        <source>
1 Foto wurde nicht aktualisiert, da es bereits im Ravelund geändert wurde.
</source>
        <translation>
1 photo was not updated because it had already been changed in Ravelund.
</translation>
    </message>
    <message>
        <source>
%1 Fotos wurden nicht aktualisiert, da sie bereits im Ravelund geändert wurden.
</source>
        <translation>
%1 photos were not updated because they had already been changed in Ravelund.
</translation>
    </message>
    <message>
        <source>
1 Foto wurde nicht übernommen, weil sein Bild nicht gelesen werden konnte.
</source>
        <translation>
1 photo was not taken over because its image could not be read.
</translation>
    </message>
    <message>
        <source>
%1 Fotos wurden nicht übernommen, weil ihre Bilder nicht gelesen werden konnten.
</source>
        <translation>
%1 photos were not taken over because their images could not be read.
</translation>
    </message>
    <message>
        <source>
Mängel und Firmen aus dem Duduvidorar werden aktualisiert:

- neue Mängel / Firmen werden in den Ravelund übernommen
- Änderungen an Mängeln / Firmen werden in den Ravelund übernommen, 
  wenn der betroffene Datensatz im Ravelund nicht geändert wurde
- im Duduvidorar gelöschte Mängel / Firmen können im Ravelund gelöscht werden
- im Ravelund gelöschte Mängel / Firmen können erneut importiert werden
</source>
        <translation>
Defects and companies from the Duduvidorar are updated:

- new defects / companies are taken over into Ravelund
- changes to defects / companies are taken over into Ravelund, 
  if the record concerned has not been changed in Ravelund
- defects / companies deleted in the Duduvidorar can be deleted in Ravelund
- defects / companies deleted in Ravelund can be imported again
</translation>
    </message>
    <message>
        <source>Nur neue Mängel und Firmen importieren</source>
        <translation>Import only new defects and companies</translation>
    </message>
    <message>
        <source>Die Datei wird von einem anderen Programm benutzt. Schließen Sie es oder warten Sie, bis es die Datei freigibt, und versuchen Sie es dann noch einmal.</source>
        <translation>The file is in use by another program. Close that program or wait until it releases the file, then try again.</translation>
    </message>
    <message>
        <source>Die Datei ist beschädigt.</source>
        <translation>The file is damaged.</translation>
    </message>
    <message>
        <source>(leer)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>(Binärdaten)</source>
        <translation>(binary data)</translation>
    </message>
    <message>
        <source>Die Datei ist fehlerhaft: in der Tabelle „%1“ hat die Spalte „%2“ in Zeile %3 den ungültigen Wert %4.</source>
        <translation>The file is faulty: in the table “%1”, the column “%2” holds the invalid value %4 in row %3.</translation>
    </message>
    <message>
        <source>Die Datei ist fehlerhaft: in der Tabelle „%1“ haben die Zeilen %2 und %3 in der Spalte „id“ denselben Wert %4.</source>
        <translation>The file is faulty: in the table “%1”, rows %2 and %3 hold the same value %4 in the column “id”.</translation>
    </message>
    <message>
        <source>Die Datei ist fehlerhaft: in der Tabelle „entry_progress“ nennt die Spalte „entry_id“ in Zeile %1 den Bericht %2, den es in der Tabelle „entry“ nicht gibt.</source>
        <translation>The file is faulty: in the table “entry_progress”, the column “entry_id” names the report %2 in row %1, which is not in the table “entry”.</translation>
    </message>
    <message>
        <source>Die Duduvidorar-Datei ist fehlerhaft: in der Tabelle „%1“ ist der Wert „%2“ der Spalte „%3“ keine ganze Zahl.</source>
        <translation>The Duduvidorar file is faulty: in the table “%1”, the value “%2” of the column “%3” is not a whole number.</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>RVLSpellCheckerCompleterTextEdit</name>
    <message>
        <source>Zum Wörterbuch hinzufügen</source>
        <translation>Add to dictionary</translation>
    </message>
    <message>
        <source>Rechtschreibung prüfen</source>
        <translation>Check spelling</translation>
    </message>
    <message>
        <source>Rechtschreibprüfung</source>
        <translation>Spell check</translation>
    </message>
    <message>
        <source>Die Rechtschreibprüfung ist beendet.</source>
        <translation>The spell check is complete.</translation>
    </message>
    <message>
        <source>Die Rechtschreibprüfung konnte keinen Fehler finden.</source>
        <translation>The spell check found no errors.</translation>
    </message>
</context>
<context>
    <name>RVLSpellCheckerDialog</name>
    <message>
        <source>Rechtschreibprüfung</source>
        <translation>Spell check</translation>
    </message>
    <message>
        <source>Nicht im Wörterbuch:  </source>
        <translation>Not in dictionary:  </translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Ersetzen durch:</source>
        <translation>Replace with:</translation>
    </message>
    <message>
        <source>Ignorieren</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Alle ignorieren</source>
        <translation>Ignore all</translation>
    </message>
    <message>
        <source>Zum Wörterbuch hinzufügen</source>
        <translation>Add to dictionary</translation>
    </message>
    <message>
        <source>Ändern</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Alle ändern</source>
        <translation>Change all</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Vorschläge:</source>
        <translation>Suggestions:</translation>
    </message>
</context>
<context>
    <name>RVLSpellCheckerTextEdit</name>
    <message>
        <source>Zum Wörterbuch hinzufügen</source>
        <translation>Add to dictionary</translation>
    </message>
    <message>
        <source>Rechtschreibung prüfen</source>
        <translation>Check spelling</translation>
    </message>
    <message>
        <source>Rechtschreibprüfung</source>
        <translation>Spell check</translation>
    </message>
    <message>
        <source>Die Rechtschreibprüfung ist beendet.</source>
        <translation>The spell check is complete.</translation>
    </message>
    <message>
        <source>Die Rechtschreibprüfung konnte keinen Fehler finden.</source>
        <translation>The spell check found no errors.</translation>
    </message>
</context>
<context>
    <name>RVLSqlTableModel</name>
    <message>
        <source>Meta</source>
        <translation>Meta</translation>
    </message>
    <message>
        <source>RVL</source>
        <translation>RVL</translation>
    </message>
    <message>
        <source>Mängel</source>
        <translation>Defects</translation>
    </message>
    <message>
        <source>Pläne</source>
        <translation>Plans</translation>
    </message>
    <message>
        <source>Fotos</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>Mail-Addresslisten</source>
        <translation>Mail address lists</translation>
    </message>
    <message>
        <source>Firmen</source>
        <translation>Companies</translation>
    </message>
    <message>
        <source>Mail-Addressen</source>
        <translation>Mail addresses</translation>
    </message>
    <message>
        <source>Benutzerstatus</source>
        <translation>User status</translation>
    </message>
    <message>
        <source>Standardstatus</source>
        <translation>Default status</translation>
    </message>
    <message>
        <source>%1 - mit Minderung</source>
        <translation>%1 - with reduction</translation>
    </message>
</context>
<context>
    <name>RVLStandardMarkerDialog</name>
    <message>
        <source>Für die grauen Bereiche der Marker können Sie keine Farbe einstellen.
Diese Bereiche werden im Plan in der Statusfarbe des Mangels angezeigt.
Die Statusfarben können Sie im Statusdialog (Einstellungen-&gt;Status) einstellen.
Der Marker des aktuell ausgewählten Mangels wird im Plan durch rote Linien/Ränder gekennzeichnet.
</source>
        <translation>You cannot set a colour for the grey areas of the markers.
These areas are shown in the plan in the status colour of the defect.
You can set the status colours in the status dialogue (Settings-&gt;Statuses).
The marker of the currently selected defect is shown in the plan with red lines/borders.
</translation>
    </message>
    <message>
        <source>Werkseinstellungen</source>
        <translation>Factory settings</translation>
    </message>
    <message>
        <source>Markerfarbe wählen</source>
        <translation>Choose marker colour</translation>
    </message>
</context>
<context>
    <name>RVLStandardMarkerDialogClass</name>
    <message>
        <source>Standardmarker bearbeiten</source>
        <translation>Edit default marker</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Standardmarker</source>
        <translation>Default marker</translation>
    </message>
    <message>
        <source>Markerfarbe</source>
        <translation>Marker colour</translation>
    </message>
</context>
<context>
    <name>RVLStatusDialog</name>
    <message>
        <source>Statusfarbe wählen</source>
        <translation>Choose status colour</translation>
    </message>
    <message>
        <source>Standard Status wiederherstellen</source>
        <translation>Restore default statuses</translation>
    </message>
    <message>
        <source>Die Standard Status werden auf die Werkseinstellungen zurückgesetzt.</source>
        <translation>The default statuses will be reset to the factory settings.</translation>
    </message>
    <message>
        <source>Benutzerstatus löschen</source>
        <translation>Delete user statuses</translation>
    </message>
    <message>
        <source>Wenn Sie einen Status löschen, der bereits Mängeln zugeordnet ist, verlieren diese Mängel ihren Status!
Wollen Sie wirklich alle Benutzerstatus löschen?</source>
        <translation>If you delete a status that is already assigned to defects, these defects lose their status!
Do you really want to delete all user statuses?</translation>
    </message>
</context>
<context>
    <name>RVLStatusDialogClass</name>
    <message>
        <source>Statusverwaltung</source>
        <translation>Status manager</translation>
    </message>
    <message>
        <source>Werkseinstellung</source>
        <translation>Factory settings</translation>
    </message>
    <message>
        <source>Alle User-Status entfernen</source>
        <translation>Remove all user statuses</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>RVLTableView</name>
    <message>
        <source>Doppelklick für neue Zeile</source>
        <translation>Double-click for a new row</translation>
    </message>
    <message>
        <source>Status löschen</source>
        <translation>Delete status</translation>
    </message>
    <message>
        <source>Eintrag entfernen</source>
        <translation>Remove entry</translation>
    </message>
    <message>
        <source>Wenn Sie einen Status löschen, der bereits Mängeln zugeordnet ist, verlieren diese Mängel ihren Status!
Soll der gewählte Status tatsächlich gelöscht werden?</source>
        <translation>If you delete a status that is already assigned to defects, these defects lose their status!
Do you really want to delete the selected status?</translation>
    </message>
    <message>
        <source>Soll der gewählte Eintrag tatsächlich entfernt werden?</source>
        <translation>Do you really want to remove the selected entry?</translation>
    </message>
</context>
<context>
    <name>RVLTextEditor</name>
    <message>
        <source>Text eingeben</source>
        <translation>Enter text</translation>
    </message>
    <message>
        <source>Text bearbeiten</source>
        <translation>Edit text</translation>
    </message>
    <message>
        <source>Symbol erstellen</source>
        <translation>Create symbol</translation>
    </message>
    <message>
        <source>Standardeinstellungen Plantexte</source>
        <translation>Default settings for plan texts</translation>
    </message>
    <message>
        <source>Eigenes Symbol erstellen</source>
        <translation>Create your own symbol</translation>
    </message>
    <message>
        <source>So geben Sie im Texteditor ein Symbol ein:
Klicken Sie in den Textbereich des Texteditors.
Öffnen Sie die Zeichenübersicht über das Symbol links neben dem Datum in der Menüleiste.
Wählen Sie ein Zeichen aus.
Durch einen Doppelklick auf das Zeichen übernehmen Sie das Zeichen in den Texteditor.

Zeichen unter Linux eingeben:
Öffnen Sie die Zeichentabelle Ihrer Arbeitsoberfläche (zum Beispiel &apos;Zeichen&apos; oder &apos;Zeichentabelle&apos;), kopieren Sie das Zeichen und fügen Sie es mit Strg+V in den Texteditor ein.
Oder drücken Sie Strg+Umschalt+U, geben Sie den hexadezimalen Code des Zeichens ein (zum Beispiel 2714 für ✔) und schließen Sie mit einem Leerzeichen ab.
</source>
        <translation>How to enter a symbol in the text editor:
Click in the text area of the text editor.
Open the character viewer with the icon to the left of the date in the menu bar.
Select a character.
Double-click the character to insert it into the text editor.

Entering characters on Linux:
Open the character map of your desktop (for example &apos;Characters&apos; or &apos;Character Map&apos;), copy the character and paste it into the text editor with Ctrl+V.
Or press Ctrl+Shift+U, type the hexadecimal code of the character (for example 2714 for ✔) and finish with a space.
</translation>
    </message>
    <message>
        <source>Legen Sie die Standardeinstellungen für die automatisch im Plan erzeugten Mängeltexte fest. Sie können einzelne Texte im Plan ändern, indem Sie im Planeditor einen Doppelklick auf den Text ausführen. Den Planeditor öffnen Sie, indem Sie den Mangel in der Tabelle auswählen und einen Doppelklick auf den Plan ausführen.
</source>
        <translation>Set the defaults for the defect texts created automatically in the plan. You can change individual texts in the plan by double-clicking the text in the plan editor. To open the plan editor, select the defect in the table and double-click the plan.
</translation>
    </message>
    <message>
        <source>0001: Mangelbeschreibung</source>
        <translation>0001: Defect description</translation>
    </message>
    <message>
        <source>Textfarbe wählen</source>
        <translation>Choose text colour</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Sie haben den kompletten Text gelöscht.
Das Textelement im Plan wird dann ebenfalls gelöscht.
Wenn Sie den Planeditor verlassen und für diesen Mangel erneut aufrufen, wird automatisch ein neues Textelement mit der Mangelbeschreibung erzeugt.

Wollen Sie das Textelement im Plan wirklick löschen?</source>
        <translation>You have deleted the entire text.
The text element in the plan will then be deleted as well.
If you leave the plan editor and open it again for this defect, a new text element with the defect description is created automatically.

Do you really want to delete the text element in the plan?</translation>
    </message>
    <message>
        <source>Änderungen verwerfen</source>
        <translation>Discard changes</translation>
    </message>
    <message>
        <source>Möchten Sie die Änderungen tatsächlich verwerfen?</source>
        <translation>Do you really want to discard the changes?</translation>
    </message>
</context>
<context>
    <name>RVLTextInputDialogClass</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>RVLUpdateDialog</name>
    <message>
        <source>Der Update-Server ist nicht erreichbar.
Bitte beachten Sie, dass für die Prüfung auf Updates eine Internetverbindung erforderlich ist.
</source>
        <translation>The update server cannot be reached.
Please note that checking for updates requires an Internet connection.
</translation>
    </message>
    <message>
        <source>Der Update-Server ist nicht erreichbar.
Bitte versuchen sie es später erneut.</source>
        <translation>The update server cannot be reached.
Please try again later.</translation>
    </message>
    <message>
        <source>Fehler beim Lesen der Versionsdatei!
Bitte wenden Sie sich an den Support.</source>
        <translation>Error reading the version file!
Please contact support.</translation>
    </message>
    <message>
        <source>Fehler beim Lesen der Versionsdatei!
Es wurde kein Versionseintrag für %1 gefunden.
Bitte wenden Sie sich an den Support.</source>
        <translation>Error reading the version file!
No version entry was found for %1.
Please contact support.</translation>
    </message>
    <message>
        <source>Fehler bei der Versionsprüfung!
Fehlercode: %1
Bitte wenden Sie sich an den Support.</source>
        <translation>Error while checking the version!
Error code: %1
Please contact support.</translation>
    </message>
    <message>
        <source>Ihr Ravelund ist auf dem neuesten Stand.</source>
        <translation>Your Ravelund is up to date.</translation>
    </message>
    <message>
        <source>Ravelund %1
Installiert: %2
Verfügbar: %3</source>
        <translation>Ravelund %1
Installed: %2
Available: %3</translation>
    </message>
    <message>
        <source>Für diese Programmversion ist kein Download eingerichtet.
Bitte wenden Sie sich an den Support.</source>
        <translation>No download has been set up for this program version.
Please contact support.</translation>
    </message>
    <message>
        <source>Mit &apos;OK&apos; wird der Download der Setup-Datei %1 gestartet.

Schließen Sie das Ravelund-Programm und öffnen Sie die Setup-Datei. Kopieren Sie die App aus der Setup-Datei in Ihren Programmordner.</source>
        <translation>Click &apos;OK&apos; to start downloading the setup file %1.

Close the Ravelund program and open the setup file. Copy the app from the setup file into your Applications folder.</translation>
    </message>
    <message>
        <source>Der Download der Setup-Datei %1 ist fehlgeschlagen.
Mit &apos;OK&apos; wird die Download-Seite geöffnet.</source>
        <translation>The download of the setup file %1 failed.
Click &apos;OK&apos; to open the download page.</translation>
    </message>
    <message>
        <source>Das Öffnen der Download-Seite&lt;br&gt;%1&lt;br&gt;ist fehlgeschlagen.</source>
        <translation>Opening the download page&lt;br&gt;%1&lt;br&gt;failed.</translation>
    </message>
</context>
<context>
    <name>RVLUpdateDialogClass</name>
    <message>
        <source>Tessarin Update Manager</source>
        <translation>Tessarin Update Manager</translation>
    </message>
    <message>
        <source>Es ist eine neue Programmversion verfügbar:</source>
        <translation>A new version of the program is available:</translation>
    </message>
    <message>
        <source>Diese Meldung nicht mehr anzeigen</source>
        <translation>Do not show this message again</translation>
    </message>
    <message>
        <source>Update...</source>
        <translation>Update...</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
