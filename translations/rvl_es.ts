<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="de_DE">
<context>
    <name>DefaultStatus</name>
    <message>
        <source>Offen, zu beseitigen</source>
        <translation>Pendiente, por subsanar</translation>
    </message>
    <message>
        <source>Offen, in Arbeit</source>
        <translation>Pendiente, en curso</translation>
    </message>
    <message>
        <source>Offen, unzureichend beseitigt</source>
        <translation>Pendiente, subsanación insuficiente</translation>
    </message>
    <message>
        <source>Offen, streitig</source>
        <translation>Pendiente, en disputa</translation>
    </message>
    <message>
        <source>Erledigt, komplett beseitigt</source>
        <translation>Cerrado, subsanado por completo</translation>
    </message>
    <message>
        <source>Erledigt, teilweise beseitigt</source>
        <translation>Cerrado, subsanado parcialmente</translation>
    </message>
    <message>
        <source>Erledigt, bleibt</source>
        <translation>Cerrado, se mantiene</translation>
    </message>
    <message>
        <source>Erledigt, streitig abgelehnt</source>
        <translation>Cerrado, rechazado (en disputa)</translation>
    </message>
</context>
<context>
    <name>Info</name>
    <message>
        <source>Ravelund
Version %1

Ein Programm von Tessarin</source>
        <translation>Ravelund
Versión %1

Un programa de Tessarin</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>
ungültiger connect Mode: %1</source>
        <translation>
modo de conexión no válido: %1</translation>
    </message>
    <message>
        <source>
Parameter Ravelund-Datei fehlt.</source>
        <translation>
Falta el parámetro del archivo de Ravelund.</translation>
    </message>
    <message>
        <source>
Die Ravelund-Datei existiert nicht.</source>
        <translation>
El archivo de Ravelund no existe.</translation>
    </message>
    <message>
        <source>
Die Ravelund-Datei existiert bereits.</source>
        <translation>
El archivo de Ravelund ya existe.</translation>
    </message>
    <message>
        <source>
Parameter Duduvidorar-Datei fehlt.</source>
        <translation>
Falta el parámetro del archivo de Duduvidorar.</translation>
    </message>
    <message>
        <source>
Die Duduvidorar-Datei %1 existiert nicht.</source>
        <translation>
El archivo de Duduvidorar %1 no existe.</translation>
    </message>
    <message>
        <source>Die vom Duduvidorar Programm übergebenen Parameter sind fehlerhaft:

</source>
        <translation>Los parámetros que ha pasado el programa Duduvidorar son incorrectos:

</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Ihre QT-Installation unterstützt SQLITE nicht. Bitte kontaktieren Sie den Softwarehersteller.</source>
        <translation>Su instalación de Qt no admite SQLite. Póngase en contacto con el fabricante del software.</translation>
    </message>
    <message>
        <source>Wörterbuch-Datei %1 existiert nicht.</source>
        <translation>El archivo de diccionario %1 no existe.</translation>
    </message>
    <message>
        <source>Hilfe zum Datenimport</source>
        <translation>Ayuda para la importación de datos</translation>
    </message>
    <message>
        <source>Dieses Programm kann alleine eingesetzt werden (Standalone), oder zusammen mit dem Tessarin Duduvidorar.

Das Duduvidorar wird in diesem Fall als Datenquelle verwendet: Mängel werden aus dem Duduvidorar automatisch importiert, aber nicht zurückexportiert.

Der Import kann sowohl aus dem Duduvidorar für PC und Mac, als auch direkt aus der App für Android oder iOS erfolgen.

Zum Import von Mängeln aus dem Duduvidorar oder aus der App für Smartphone lesen Sie bitte die Schritt-für-Schritt-Anleitung im Menü Datenimport.
</source>
        <translation>Este programa puede usarse por sí solo (independiente) o junto con el Tessarin Duduvidorar.

En ese caso, el Duduvidorar sirve como fuente de datos: los defectos se importan automáticamente desde el Duduvidorar, pero no se exportan de vuelta.

La importación puede hacerse tanto desde el Duduvidorar para PC y Mac como directamente desde la app para Android o iOS.

Para importar defectos desde el Duduvidorar o desde la app para smartphone, lea la guía paso a paso del menú Importación de datos.
</translation>
    </message>
    <message>
        <source>Diese Meldung nicht mehr anzeigen</source>
        <translation>No volver a mostrar este mensaje</translation>
    </message>
    <message>
        <source>Das Programm konnte nicht neu gestartet werden.
Bitte starten Sie es von Hand neu.</source>
        <translation>No se ha podido reiniciar el programa.
Reinícielo manualmente.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Architekt</source>
        <translation>Arquitecto</translation>
    </message>
    <message>
        <source>Karl</source>
        <translation>Juan</translation>
    </message>
    <message>
        <source>Mustermann</source>
        <translation>García</translation>
    </message>
    <message>
        <source>Mustermann &amp; Söhne</source>
        <translation>García e Hijos</translation>
    </message>
    <message>
        <source>Musterstraße. 99</source>
        <translation>Calle Mayor, 99</translation>
    </message>
    <message>
        <source>12345</source>
        <translation>28001</translation>
    </message>
    <message>
        <source>Musterstadt</source>
        <translation>Madrid</translation>
    </message>
    <message>
        <source>Tel. 0123-45678</source>
        <translation>Tel. 912 345 678</translation>
    </message>
    <message>
        <source>Fax 0123-456789</source>
        <translation>Fax 912 345 679</translation>
    </message>
    <message>
        <source>Mobil 0178-7654321</source>
        <translation>Móvil 612 345 678</translation>
    </message>
    <message>
        <source>karl.mustermann@example.com</source>
        <translation>juan.garcia@example.com</translation>
    </message>
    <message>
        <source>Pläne (*.pdf *.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)</source>
        <translation>Planos (*.pdf *.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)</translation>
    </message>
    <message>
        <source>© Tessarin - Software, www.tessarin-software.de</source>
        <translation>© Tessarin - Software, www.tessarin-software.de</translation>
    </message>
    <message>
        <source>Seite ${page.cur}/${page.count}</source>
        <translation>Página ${page.cur}/${page.count}</translation>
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
        <translation>Defecto</translation>
    </message>
    <message>
        <source>Firma: </source>
        <translation>Empresa: </translation>
    </message>
    <message>
        <source>Raum: </source>
        <translation>Estancia: </translation>
    </message>
    <message>
        <source>Status: </source>
        <translation>Estado: </translation>
    </message>
    <message>
        <source>Priorität: </source>
        <translation>Prioridad: </translation>
    </message>
    <message>
        <source>Frist: </source>
        <translation>Plazo: </translation>
    </message>
    <message>
        <source>1. Nachfrist: </source>
        <translation>1.ª prórroga: </translation>
    </message>
    <message>
        <source>2. Nachfrist: </source>
        <translation>2.ª prórroga: </translation>
    </message>
    <message>
        <source>Foto %1 von %2 zu Mangel %3:</source>
        <translation>Foto %1 de %2 del defecto %3:</translation>
    </message>
    <message>
        <source>Datum: %1</source>
        <translation>Fecha: %1</translation>
    </message>
    <message>
        <source>Fototitel: </source>
        <translation>Título de la foto: </translation>
    </message>
    <message>
        <source>Mängelliste</source>
        <translation>Lista de defectos</translation>
    </message>
    <message>
        <source>Mängelliste - Anhang Fotos</source>
        <translation>Lista de defectos - Anexo de fotos</translation>
    </message>
    <message>
        <source>Mängelliste - Anhang Pläne</source>
        <translation>Lista de defectos - Anexo de planos</translation>
    </message>
    <message>
        <source>Plan: </source>
        <translation>Plano: </translation>
    </message>
    <message>
        <source>Index: </source>
        <translation>Índice: </translation>
    </message>
    <message>
        <source>Datum: </source>
        <translation>Fecha: </translation>
    </message>
    <message>
        <source>Beseitigungsanweisung: </source>
        <translation>Instrucciones de subsanación: </translation>
    </message>
    <message>
        <source>Typ: </source>
        <translation>Tipo: </translation>
    </message>
    <message>
        <source>Erfasst von: </source>
        <translation>Registrado por: </translation>
    </message>
    <message>
        <source>Erfasst am: </source>
        <translation>Registrado el: </translation>
    </message>
    <message>
        <source>Raumbuch-Nr: </source>
        <translation>N.º libro est.: </translation>
    </message>
    <message>
        <source>Index </source>
        <translation>Índice </translation>
    </message>
    <message>
        <source>Beschreibung: </source>
        <translation>Descripción: </translation>
    </message>
    <message>
        <source>Datenbankfehler</source>
        <translation>Error de base de datos</translation>
    </message>
    <message>
        <source>Dateifehler</source>
        <translation>Error de archivo</translation>
    </message>
    <message>
        <source>Die PDF-Datei %1 konnte nicht in den Temp-Ordner kopiert werden.</source>
        <translation>No se ha podido copiar el archivo PDF %1 a la carpeta temporal.</translation>
    </message>
    <message>
        <source>Bei der PDF-Konvertierung ist ein Fehler aufgetreten.
Die PDF-Datei %1 wurde nicht importiert.</source>
        <translation>Se ha producido un error al convertir el PDF.
El archivo PDF %1 no se ha importado.</translation>
    </message>
    <message>
        <source>PDF-Fehler</source>
        <translation>Error de PDF</translation>
    </message>
    <message>
        <source>Die PDF-Konvertierung konnte nicht gestartet werden.
Die PDF-Datei %1 wurde nicht importiert.</source>
        <translation>No se ha podido iniciar la conversión del PDF.
El archivo PDF %1 no se ha importado.</translation>
    </message>
    <message>
        <source>PDF-Plan</source>
        <translation>Plano PDF</translation>
    </message>
    <message>
        <source>Es wurde die erste von %1 Seiten übernommen.</source>
        <translation>Se ha importado la primera de las %1 páginas.</translation>
    </message>
    <message>
        <source>Erstellt eine neue Datei.</source>
        <translation>Crea un archivo nuevo.</translation>
    </message>
    <message>
        <source>Öffnet eine neue Datei.</source>
        <translation>Abre un archivo.</translation>
    </message>
    <message>
        <source>Öffnet eine schon einmal geöffnete Datei.</source>
        <translation>Abre un archivo abierto recientemente.</translation>
    </message>
    <message>
        <source>Speichert die geöffnete Datei.</source>
        <translation>Guarda el archivo abierto.</translation>
    </message>
    <message>
        <source>Speichert die geöffnete Datei unter einem neuen Namen.</source>
        <translation>Guarda el archivo abierto con un nombre nuevo.</translation>
    </message>
    <message>
        <source>Bereinigt die Datenbank um Speicherplatz zu sparen.
Bitte verwenden Sie diese Funktion nach dem Löschen von Fotos.</source>
        <translation>Compacta la base de datos para ahorrar espacio.
Utilice esta función después de eliminar fotos.</translation>
    </message>
    <message>
        <source>Importiert Mängel mit allen dazugehörigen Daten aus einem Tessarin Duduvidorar.</source>
        <translation>Importa defectos con todos sus datos desde un Duduvidorar de Tessarin.</translation>
    </message>
    <message>
        <source>Aktualisiert Mängel, die zuvor aus einem Tessarin Duduvidorar importiert und dann dort
geändert wurden und importiert neu erfasste Mängel aus diesem Duduvidorar.</source>
        <translation>Actualiza los defectos que se importaron antes desde un Duduvidorar de Tessarin y se modificaron
allí después, e importa los defectos registrados desde entonces en ese Duduvidorar.</translation>
    </message>
    <message>
        <source>Importiert automatisch beim Öffnen der Datei alle neu erfassten Mängel aus dem
verknüpften Duduvidorar. Ohne Aktualisierung bereits importierter Mängel.</source>
        <translation>Al abrir el archivo, importa automáticamente todos los defectos nuevos del
Duduvidorar vinculado. Sin actualizar los defectos ya importados.</translation>
    </message>
    <message>
        <source>Aktualisiert automatisch beim Öffnen der Datei zuvor importierte Mängel und importiert
alle neu erfassten Mängel aus dem verknüpften Duduvidorar.</source>
        <translation>Al abrir el archivo, actualiza automáticamente los defectos importados antes e importa
todos los defectos nuevos del Duduvidorar vinculado.</translation>
    </message>
    <message>
        <source>Importiert Mängel aus der Tessarin App.</source>
        <translation>Importa defectos desde la app de Tessarin.</translation>
    </message>
    <message>
        <source>Zeigt die Schritt-für-Schritt-Anleitung zum Import von Mängeln und Firmen aus dem Duduvidorar.</source>
        <translation>Muestra la guía paso a paso para importar defectos y empresas desde el Duduvidorar.</translation>
    </message>
    <message>
        <source>Zeigt die Schritt-für-Schritt-Anleitung zum Import von Mängeln und Firmen von einem Mobilgerät.</source>
        <translation>Muestra la guía paso a paso para importar defectos y empresas desde un dispositivo móvil.</translation>
    </message>
    <message>
        <source>Importiert Firmendaten aus einem anderen Ravelund Projekt.</source>
        <translation>Importa datos de empresas desde otro proyecto de Ravelund.</translation>
    </message>
    <message>
        <source>Importiert Firmendaten aus einem Tessarin Duduvidorar.</source>
        <translation>Importa datos de empresas desde un Duduvidorar de Tessarin.</translation>
    </message>
    <message>
        <source>Importiert Firmendaten aus einer CSV-Datei.</source>
        <translation>Importa datos de empresas desde un archivo CSV.</translation>
    </message>
    <message>
        <source>Druckt die Mängelliste platzsparend mit den wichtigsten Daten.</source>
        <translation>Imprime la lista de defectos de forma compacta, con los datos más importantes.</translation>
    </message>
    <message>
        <source>Druckt die Mängelliste mit allen vorhandenen Daten.</source>
        <translation>Imprime la lista de defectos con todos los datos disponibles.</translation>
    </message>
    <message>
        <source>Öffnet die Druckvorschau für den Standarddrucker.</source>
        <translation>Abre la vista previa de impresión para la impresora predeterminada.</translation>
    </message>
    <message>
        <source>Fügt einen neuen Mangel in die Mängelliste ein und startet den Editor zum Bearbeiten.</source>
        <translation>Añade un defecto nuevo a la lista de defectos y abre el editor para modificarlo.</translation>
    </message>
    <message>
        <source>Startet den Planeditor, mit dem Pläne hinzugefügt und entfernt werden können.
Pläne dienen der exakten Lokalisierung der erfassten Mängel.</source>
        <translation>Abre el editor de planos, con el que se pueden añadir y quitar planos.
Los planos sirven para localizar con exactitud los defectos registrados.</translation>
    </message>
    <message>
        <source>Ermöglicht das Bearbeiten und Hinzufügen der verschiedenen Status, die einem Mangel zugeordnet werden können.</source>
        <translation>Permite modificar y añadir los distintos estados que se pueden asignar a un defecto.</translation>
    </message>
    <message>
        <source>Öffnet die Projektdaten zur Bearbeitung.</source>
        <translation>Abre los datos del proyecto para modificarlos.</translation>
    </message>
    <message>
        <source>Öffnet die Firmenliste zur Bearbeitung.</source>
        <translation>Abre la lista de empresas para modificarla.</translation>
    </message>
    <message>
        <source>Öffnet den Dialog zum Hinzufügen und Ändern von Firmenlogos.</source>
        <translation>Abre el diálogo para añadir y cambiar los logotipos de las empresas.</translation>
    </message>
    <message>
        <source>Ändert Form und Farbe des Standardmarkers, der für das Lokalisieren von Mängeln im Plan verwendet wird.</source>
        <translation>Cambia la forma y el color del marcador estándar con el que se localizan los defectos en el plano.</translation>
    </message>
    <message>
        <source>Ändert die Formatierung der Schrift, die in Plänen zur Beschreibung der Mängel verwendet wird.</source>
        <translation>Cambia el formato de la letra con la que se describen los defectos en los planos.</translation>
    </message>
    <message>
        <source>Ändert Inhalte und Reihenfolge der Firmendaten, wie sie im Programm zur Auswahl angeboten werden.</source>
        <translation>Cambia qué datos de empresa ofrece el programa para elegir y en qué orden.</translation>
    </message>
    <message>
        <source>Ändert die Sprache des Programms</source>
        <translation>Cambia el idioma del programa</translation>
    </message>
    <message>
        <source>Ändert die im Programm voreingestellten Texte und ermöglicht das Bearbeiten von individuellen Textblöcken.</source>
        <translation>Cambia los textos predefinidos del programa y permite editar bloques de texto propios.</translation>
    </message>
    <message>
        <source>Ändert die maximale Größe, die ein Plan als Grafik haben kann. Große Grafiken
führen zu großen Projektdateien und können die Bearbeitung verlangsamen.</source>
        <translation>Cambia el tamaño máximo que puede tener un plano como imagen. Las imágenes grandes
generan archivos de proyecto grandes y pueden ralentizar el trabajo.</translation>
    </message>
    <message>
        <source>Ändert die maximale Größe, die ein Foto haben kann. Große Fotos
führen zu großen Projektdateien und können die Bearbeitung verlangsamen.</source>
        <translation>Cambia el tamaño máximo que puede tener una foto. Las fotos grandes
generan archivos de proyecto grandes y pueden ralentizar el trabajo.</translation>
    </message>
    <message>
        <source>Schaltet die Rechtschreibprüfung ein oder aus.</source>
        <translation>Activa o desactiva la corrección ortográfica.</translation>
    </message>
    <message>
        <source>Schaltet die Hilfetexte ein.</source>
        <translation>Activa los textos de ayuda.</translation>
    </message>
    <message>
        <source>Schaltet die Hilfetexte aus.</source>
        <translation>Desactiva los textos de ayuda.</translation>
    </message>
    <message>
        <source>Zeigt die Ravelund-Version an.</source>
        <translation>Muestra la versión de Ravelund.</translation>
    </message>
    <message>
        <source>Prüft, ob eine neuere Version des Ravelunds verfügbar ist.</source>
        <translation>Comprueba si hay disponible una versión más reciente de Ravelund.</translation>
    </message>
    <message>
        <source>In dieser Tabelle werden die Mängel erfasst. Ein Klick auf das Sternchen rechts oben
erzeugt einen neuen Eintrag und öffnet den Editor. Diese Tabelle gibt es als reduzierte
Ansicht mit den wichtigsten Spalten, und als Vollansicht mit sämtlichen Informationen.</source>
        <translation>En esta tabla se registran los defectos. Un clic en el asterisco de arriba a la derecha
crea una entrada nueva y abre el editor. Esta tabla tiene una vista reducida
con las columnas más importantes y una vista completa con toda la información.</translation>
    </message>
    <message>
        <source>Hier werden Pläne angezeigt, die mit dem jeweils in der
Liste gewählten Mangel verknüpft sind. Das Mausrad
ermöglicht das Zoomen im angezeigten Plan.</source>
        <translation>Aquí se muestran los planos vinculados al defecto
seleccionado en la lista. Con la rueda del ratón
puede ampliar o reducir el plano mostrado.</translation>
    </message>
    <message>
        <source>Wechselt die Tabellenansicht zwischen reduzierter Ansicht mit den wichtigsten
Spalten, und Vollansicht mit sämtlichen Spalten.</source>
        <translation>Cambia la tabla entre la vista reducida, con las columnas
más importantes, y la vista completa, con todas las columnas.</translation>
    </message>
    <message>
        <source>Passt den Plan an die Größe des Fensters an, wenn er zuvor mittels
Mausrad verkleinert oder vergrößert wurde.</source>
        <translation>Ajusta el plano al tamaño de la ventana si antes se ha
ampliado o reducido con la rueda del ratón.</translation>
    </message>
    <message>
        <source>Bewegen Sie das Mausrad, um den Plan zu zoomen.</source>
        <translation>Mueva la rueda del ratón para ampliar o reducir el plano.</translation>
    </message>
    <message>
        <source>Eintrag hinzufügen</source>
        <translation>Añadir entrada</translation>
    </message>
    <message>
        <source>Eintrag entfernen</source>
        <translation>Quitar entrada</translation>
    </message>
    <message>
        <source>Eintrag kopieren</source>
        <translation>Copiar entrada</translation>
    </message>
    <message>
        <source>Beschreibung des Mangels.</source>
        <translation>Descripción del defecto.</translation>
    </message>
    <message>
        <source>Firma, die für den Mangel verantwortlich ist.</source>
        <translation>Empresa responsable del defecto.</translation>
    </message>
    <message>
        <source>Rechtliche Einordnung des Mangels. Unterschiedliche Rechtsfolgen je nach Typ.</source>
        <translation>Clasificación jurídica del defecto. Las consecuencias legales varían según el tipo.</translation>
    </message>
    <message>
        <source>Geben Sie hier bitte die Initialen der Person ein, die den Mangel erstmals erfasst hat (2 Buchstaben).</source>
        <translation>Introduzca aquí las iniciales de la persona que registró el defecto por primera vez (2 letras).</translation>
    </message>
    <message>
        <source>Datum, an dem der Mangel erstmals erfasst wurde.</source>
        <translation>Fecha en la que se registró el defecto por primera vez.</translation>
    </message>
    <message>
        <source>Jeder Mangel erhält bei Erstellung
eine unveränderliche Nummer.</source>
        <translation>Cada defecto recibe al crearse
un número que no se puede cambiar.</translation>
    </message>
    <message>
        <source>Eindeutige Bezeichnung des Raumes oder Ortes,
wo der Mangel lokalisiert ist.</source>
        <translation>Nombre inequívoco de la estancia o del lugar
donde se encuentra el defecto.</translation>
    </message>
    <message>
        <source>Raumbuch-Nummer, falls ein Raumbuch zum Projekt vorhanden ist.</source>
        <translation>Número del libro de estancias, si el proyecto tiene libro de estancias.</translation>
    </message>
    <message>
        <source>Auswahl des Planes, in dem der Mangel lokalisiert werden soll.</source>
        <translation>Selección del plano en el que se va a localizar el defecto.</translation>
    </message>
    <message>
        <source>Öffnet die Planverwaltung mit der Pläne hinzugefügt,
entfernt oder ausgetauscht werden können.</source>
        <translation>Abre la gestión de planos, con la que se pueden añadir,
quitar o sustituir planos.</translation>
    </message>
    <message>
        <source>Öffnet den zugeordneten Plan und ermöglicht das Lokalisieren
des Mangels mittels Marker, sowie optische Anpassungen desselben.</source>
        <translation>Abre el plano asignado y permite localizar el defecto
con un marcador, así como ajustar su aspecto.</translation>
    </message>
    <message>
        <source>Zeigt die Anzahl der dem Mangel zugeordneten Fotos an.</source>
        <translation>Muestra el número de fotos asignadas al defecto.</translation>
    </message>
    <message>
        <source>Öffnet einen Auswahldialog, mit dem Fotos zum Mangel hinzugefügt und bearbeitet werden können.</source>
        <translation>Abre un diálogo de selección con el que se pueden añadir y editar fotos del defecto.</translation>
    </message>
    <message>
        <source>Klare und verständliche Anweisung, wie der Mangel zu beheben ist.</source>
        <translation>Instrucción clara y comprensible de cómo se debe subsanar el defecto.</translation>
    </message>
    <message>
        <source>Wichtigkeit oder Dringlichkeit der Mängelbeseitigung.
Es können eigene Begriffe ergänzt werden.</source>
        <translation>Importancia o urgencia de la subsanación del defecto.
Se pueden añadir términos propios.</translation>
    </message>
    <message>
        <source>Aktueller Zustand der Mängelbeseitigung.
Dieser wird über die Farbe des Markers angezeigt.
Individuelle Status können über Neu... angelegt werden.</source>
        <translation>Situación actual de la subsanación del defecto.
Se indica con el color del marcador.
Con Nuevo... se pueden crear estados propios.</translation>
    </message>
    <message>
        <source>Minderungen, wenn Mängel nicht oder nicht
vollständig beseitigt werden können oder müssen.</source>
        <translation>Reducciones de precio, si los defectos no pueden o no deben
subsanarse total o parcialmente.</translation>
    </message>
    <message>
        <source>Frist zur Beseitigung des Mangels.</source>
        <translation>Plazo para subsanar el defecto.</translation>
    </message>
    <message>
        <source>1. Nachfrist, falls die erste Frist erfolglos verstrichen ist.</source>
        <translation>1.ª prórroga, si el primer plazo ha vencido sin resultado.</translation>
    </message>
    <message>
        <source>2. Nachfrist, falls die erste Nachfrist erfolglos verstrichen ist.</source>
        <translation>2.ª prórroga, si la primera prórroga ha vencido sin resultado.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Daten zum Plan eingeben.</source>
        <translation>Introducir los datos del plano.</translation>
    </message>
    <message>
        <source>Gewerk / Baufirma anlegen.</source>
        <translation>Crear gremio / empresa constructora.</translation>
    </message>
    <message>
        <source>Zeigt die Liste aller Pläne im Projekt an.</source>
        <translation>Muestra la lista de todos los planos del proyecto.</translation>
    </message>
    <message>
        <source>Zeigt den aktuell ausgewählten Plan an.</source>
        <translation>Muestra el plano seleccionado actualmente.</translation>
    </message>
    <message>
        <source>Startet einen Dialog zur Auswahl neuer Pläne.</source>
        <translation>Abre un diálogo para seleccionar planos nuevos.</translation>
    </message>
    <message>
        <source>Entfernt den ausgewählten Plan aus dem Projekt.
Eventuell zugeordnete Mängel verlieren ihre Zuordnung.</source>
        <translation>Quita el plano seleccionado del proyecto.
Los defectos que tuviera asignados pierden su asignación.</translation>
    </message>
    <message>
        <source>Tauscht den ausgewählten Plan gegen einen anderen aus.
Nach dem Austausch ist die Position von Markern zu prüfen.</source>
        <translation>Sustituye el plano seleccionado por otro.
Después de la sustitución hay que comprobar la posición de los marcadores.</translation>
    </message>
    <message>
        <source>Ordnet den in der Liste markierten Plan dem zuvor gewählten Mangel zu.
Es folgt der Dialog zur Lokalisierung des Mangels per Marker.</source>
        <translation>Asigna el plano marcado en la lista al defecto seleccionado antes.
A continuación se abre el diálogo para localizar el defecto con un marcador.</translation>
    </message>
    <message>
        <source>Planverwaltung schließen.</source>
        <translation>Cerrar la gestión de planos.</translation>
    </message>
    <message>
        <source>Zeigt den Plan und Marker zur Mängellokalisierung an.</source>
        <translation>Muestra el plano y los marcadores para localizar los defectos.</translation>
    </message>
    <message>
        <source>Ändert die Farbe des gewählten Markers.</source>
        <translation>Cambia el color del marcador seleccionado.</translation>
    </message>
    <message>
        <source>Dreht den gewählten Marker nach rechts.</source>
        <translation>Gira el marcador seleccionado hacia la derecha.</translation>
    </message>
    <message>
        <source>Dreht den gewählten Marker nach links.</source>
        <translation>Gira el marcador seleccionado hacia la izquierda.</translation>
    </message>
    <message>
        <source>Vergrößert den gewählten Marker.</source>
        <translation>Amplía el marcador seleccionado.</translation>
    </message>
    <message>
        <source>Verkleinert den gewählten Marker.</source>
        <translation>Reduce el marcador seleccionado.</translation>
    </message>
    <message>
        <source>Ändert den Markertypen des gewählen Markers.</source>
        <translation>Cambia el tipo del marcador seleccionado.</translation>
    </message>
    <message>
        <source>Zeigt alle hinzugefügten Fotos tabellarisch an.
Anklicken eines Eintrags zur Anzeige des Fotos.</source>
        <translation>Muestra en una tabla todas las fotos añadidas.
Haga clic en una entrada para ver la foto.</translation>
    </message>
    <message>
        <source>Zeigt das Foto an, welches in der Tabelle ausgewählt ist.</source>
        <translation>Muestra la foto seleccionada en la tabla.</translation>
    </message>
    <message>
        <source>Öffnet einen Dateidialog zur Auswahl von Fotos.</source>
        <translation>Abre un diálogo de archivos para seleccionar fotos.</translation>
    </message>
    <message>
        <source>Löscht ein oder mehrere in der Tabelle markierte Fotos.</source>
        <translation>Elimina una o varias fotos marcadas en la tabla.</translation>
    </message>
    <message>
        <source>Startet einen Bearbeitungsdialog, der verschiedene Werkzeuge zur Veränderung des Fotos anbietet.</source>
        <translation>Abre un diálogo de edición que ofrece varias herramientas para modificar la foto.</translation>
    </message>
    <message>
        <source>Schließt dieses Fenster.</source>
        <translation>Cierra esta ventana.</translation>
    </message>
    <message>
        <source>Zeigt das Foto an, welches zur Bearbeitung ausgewählt wurde.</source>
        <translation>Muestra la foto seleccionada para editarla.</translation>
    </message>
    <message>
        <source>Hintergrund nach links drehen</source>
        <translation>Girar el fondo hacia la izquierda</translation>
    </message>
    <message>
        <source>Hintergrund nach rechts drehen</source>
        <translation>Girar el fondo hacia la derecha</translation>
    </message>
    <message>
        <source>Freihand zeichnen</source>
        <translation>Dibujar a mano alzada</translation>
    </message>
    <message>
        <source>Linie einfügen</source>
        <translation>Insertar línea</translation>
    </message>
    <message>
        <source>Linienzug einfügen</source>
        <translation>Insertar polilínea</translation>
    </message>
    <message>
        <source>Text einfügen</source>
        <translation>Insertar texto</translation>
    </message>
    <message>
        <source>Kreis einfügen</source>
        <translation>Insertar círculo</translation>
    </message>
    <message>
        <source>Ellipse einfügen</source>
        <translation>Insertar elipse</translation>
    </message>
    <message>
        <source>Quadrat einfügen</source>
        <translation>Insertar cuadrado</translation>
    </message>
    <message>
        <source>Rechteck einfügen</source>
        <translation>Insertar rectángulo</translation>
    </message>
    <message>
        <source>Pfeil einfügen</source>
        <translation>Insertar flecha</translation>
    </message>
    <message>
        <source>Doppelpfeil einfügen</source>
        <translation>Insertar flecha doble</translation>
    </message>
    <message>
        <source>Dreieck einfügen</source>
        <translation>Insertar triángulo</translation>
    </message>
    <message>
        <source>Symbol einfügen</source>
        <translation>Insertar símbolo</translation>
    </message>
    <message>
        <source>Zahlensymbol einfügen</source>
        <translation>Insertar símbolo numérico</translation>
    </message>
    <message>
        <source>Weiteres Symbol einfügen</source>
        <translation>Insertar otro símbolo</translation>
    </message>
    <message>
        <source>Farbe ändern</source>
        <translation>Cambiar color</translation>
    </message>
    <message>
        <source>Linienstärke ändern</source>
        <translation>Cambiar grosor de línea</translation>
    </message>
    <message>
        <source>Gewählte Objekte nach rechts drehen</source>
        <translation>Girar los objetos seleccionados hacia la derecha</translation>
    </message>
    <message>
        <source>Gewählte Objekte nach links drehen</source>
        <translation>Girar los objetos seleccionados hacia la izquierda</translation>
    </message>
    <message>
        <source>Gewählte Objekte vergrößern</source>
        <translation>Ampliar los objetos seleccionados</translation>
    </message>
    <message>
        <source>Gewählte Objekte verkleinern</source>
        <translation>Reducir los objetos seleccionados</translation>
    </message>
    <message>
        <source>Schrift wählen</source>
        <translation>Elegir fuente</translation>
    </message>
    <message>
        <source>Schriftgröße wählen</source>
        <translation>Elegir tamaño de fuente</translation>
    </message>
    <message>
        <source>Text fett</source>
        <translation>Texto en negrita</translation>
    </message>
    <message>
        <source>Text kursiv</source>
        <translation>Texto en cursiva</translation>
    </message>
    <message>
        <source>Text unterstrichen</source>
        <translation>Texto subrayado</translation>
    </message>
    <message>
        <source>Textfarbe wählen</source>
        <translation>Elegir color del texto</translation>
    </message>
    <message>
        <source>Text eingeben</source>
        <translation>Introducir texto</translation>
    </message>
    <message>
        <source>Voreinstellung</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Projektname</source>
        <translation>Nombre del proyecto</translation>
    </message>
    <message>
        <source>Projektnummer</source>
        <translation>Número del proyecto</translation>
    </message>
    <message>
        <source>Die Kopfzeile links wird im Ausdruck auf jeder Seite angezeigt.</source>
        <translation>El encabezado izquierdo aparece en cada página impresa.</translation>
    </message>
    <message>
        <source>Die Kopfzeile mitte wird im Ausdruck auf jeder Seite angezeigt.</source>
        <translation>El encabezado central aparece en cada página impresa.</translation>
    </message>
    <message>
        <source>Die Kopfzeile rechts wird im Ausdruck auf jeder Seite angezeigt.</source>
        <translation>El encabezado derecho aparece en cada página impresa.</translation>
    </message>
    <message>
        <source>Die Fußzeile links wird im Ausdruck auf jeder Seite angezeigt.</source>
        <translation>El pie de página izquierdo aparece en cada página impresa.</translation>
    </message>
    <message>
        <source>Die Fußzeile mitte wird im Ausdruck auf jeder Seite angezeigt.</source>
        <translation>El pie de página central aparece en cada página impresa.</translation>
    </message>
    <message>
        <source>Die Fußzeile rechts wird im Ausdruck auf jeder Seite angezeigt.</source>
        <translation>El pie de página derecho aparece en cada página impresa.</translation>
    </message>
    <message>
        <source>In dieser Tabelle werden die Firmendaten erfasst. Ein Klick auf das Sternchen rechts oben
erzeugt einen neuen Eintrag. Dieser kann durch Anklicken bearbeitet werden.</source>
        <translation>En esta tabla se registran los datos de las empresas. Un clic en el asterisco de arriba a la derecha
crea una entrada nueva. Se puede editar haciendo clic en ella.</translation>
    </message>
    <message>
        <source>Format in dem die Firmendaten im Programm angezeigt werden.</source>
        <translation>Formato con el que se muestran los datos de empresa en el programa.</translation>
    </message>
    <message>
        <source>Wählen Sie Feld 1 des Ausgabe-Formats.
 Wählen Sie &apos;- leer -&apos;, um dieses Feld nicht auszugeben.</source>
        <translation>Elija el campo 1 del formato de salida.
 Elija &apos;- vacío -&apos; para no mostrar este campo.</translation>
    </message>
    <message>
        <source>Wählen Sie Feld 2 des Ausgabe-Formats.
 Wählen Sie &apos;- leer -&apos;, um dieses Feld nicht auszugeben.</source>
        <translation>Elija el campo 2 del formato de salida.
 Elija &apos;- vacío -&apos; para no mostrar este campo.</translation>
    </message>
    <message>
        <source>Wählen Sie Feld 3 des Ausgabe-Formats.
 Wählen Sie &apos;- leer -&apos;, um dieses Feld nicht auszugeben.</source>
        <translation>Elija el campo 3 del formato de salida.
 Elija &apos;- vacío -&apos; para no mostrar este campo.</translation>
    </message>
    <message>
        <source>Text 2 in Klammern setzen.</source>
        <translation>Poner el texto 2 entre paréntesis.</translation>
    </message>
    <message>
        <source>Text 3 in Klammern setzen.</source>
        <translation>Poner el texto 3 entre paréntesis.</translation>
    </message>
    <message>
        <source>Zeigt ein Beispiel gemäß der aktuellen Einstellung an.
So werden die Firmendaten im Programm angeboten.</source>
        <translation>Muestra un ejemplo según la configuración actual.
Así se ofrecen los datos de empresa en el programa.</translation>
    </message>
    <message>
        <source>Setzt die Einstellungen auf die Standardeinstellungen zurück.</source>
        <translation>Restablece la configuración predeterminada.</translation>
    </message>
    <message>
        <source>Importiert Firmendaten aus anderen Projekten, Bautagebüchern oder anderen Programmen (CSV).</source>
        <translation>Importa datos de empresas desde otros proyectos, diarios de obra u otros programas (CSV).</translation>
    </message>
    <message>
        <source>In dieser Tabelle können die Status geändert und weitere hinzugefügt werden. Ein Klick auf das Sternchen rechts oben
erzeugt einen neuen Eintrag. Dieser kann durch Anklicken bearbeitet werden.</source>
        <translation>En esta tabla se pueden modificar los estados y añadir otros nuevos. Un clic en el asterisco de arriba a la derecha
crea una entrada nueva. Se puede editar haciendo clic en ella.</translation>
    </message>
    <message>
        <source>Es werden alle Benutzerstatus gelöscht. Verknüpfungen zu Mängeln gehen verloren.</source>
        <translation>Se eliminan todos los estados de usuario. Se pierden sus asignaciones a los defectos.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Druckt nur Mängel innerhalb des Datumsbereichs.</source>
        <translation>Imprime solo los defectos dentro del intervalo de fechas.</translation>
    </message>
    <message>
        <source>Druckt Mängel ab diesem Datum.</source>
        <translation>Imprime los defectos a partir de esta fecha.</translation>
    </message>
    <message>
        <source>Druckt Mängel bis zu diesem Datum.</source>
        <translation>Imprime los defectos hasta esta fecha.</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, deren Beseitigungsfrist früher oder gleich dem gewählten Datum ist.</source>
        <translation>Imprime solo los defectos cuyo plazo de subsanación sea anterior o igual a la fecha elegida.</translation>
    </message>
    <message>
        <source>Datum für den Filter nach Beseitigungsfrist (früher oder gleich).</source>
        <translation>Fecha para el filtro por plazo de subsanación (anterior o igual).</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, die den ausgewählten Firmen zugeordnet wurden.</source>
        <translation>Imprime solo los defectos asignados a las empresas seleccionadas.</translation>
    </message>
    <message>
        <source>Druckt auch Mängel, die keiner Firma zugeordnet wurden.</source>
        <translation>Imprime también los defectos que no están asignados a ninguna empresa.</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, die einer bestimmten rechtlichen Einordnung zugewiesen wurden.</source>
        <translation>Imprime solo los defectos con una clasificación jurídica determinada.</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, die den ausgewählten Räumen zugeordnet wurden.</source>
        <translation>Imprime solo los defectos asignados a las estancias seleccionadas.</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, die den ausgewählten Raumbuch-Nummern zugeordnet wurden.</source>
        <translation>Imprime solo los defectos asignados a los números del libro de estancias seleccionados.</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, denen die ausgewählten Prioritäten zugeordnet wurde.</source>
        <translation>Imprime solo los defectos que tienen asignadas las prioridades seleccionadas.</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, denen der ausgewählte Status zugeordnet wurde.</source>
        <translation>Imprime solo los defectos que tienen asignado el estado seleccionado.</translation>
    </message>
    <message>
        <source>Druckt Mängel gefiltert nach Minderung.</source>
        <translation>Imprime los defectos filtrados por reducción.</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, bei denen eine Minderung zum Tragen kommt.</source>
        <translation>Imprime solo los defectos a los que se aplica una reducción.</translation>
    </message>
    <message>
        <source>Druckt nur Mängel, bei denen keine Minderung zum Tragen kommt.</source>
        <translation>Imprime solo los defectos a los que no se aplica ninguna reducción.</translation>
    </message>
    <message>
        <source>Die Liste ermöglicht die Auswahl der im jeweiligen Filter vorhandenen Elemente.</source>
        <translation>La lista permite seleccionar los elementos disponibles en cada filtro.</translation>
    </message>
    <message>
        <source>Wählt alle Elemente aus.</source>
        <translation>Selecciona todos los elementos.</translation>
    </message>
    <message>
        <source>Wählt alle Elemente ab.</source>
        <translation>Deselecciona todos los elementos.</translation>
    </message>
    <message>
        <source>Dreht die aktuelle Auswahl um.</source>
        <translation>Invierte la selección actual.</translation>
    </message>
    <message>
        <source>Druckt die Mängel in der Reihenfolge sortiert nach dem Datum ihrer Erfassung.</source>
        <translation>Imprime los defectos ordenados por su fecha de registro.</translation>
    </message>
    <message>
        <source>Druckt die Mängel in der Reihenfolge sortiert nach der Frist zur Mängelbeseitigung.</source>
        <translation>Imprime los defectos ordenados por el plazo de subsanación.</translation>
    </message>
    <message>
        <source>Druckt die Mängel in der Reihenfolge sortiert nach Firmenname.</source>
        <translation>Imprime los defectos ordenados por el nombre de la empresa.</translation>
    </message>
    <message>
        <source>Druckt die Mängel in der festgelegten Reihenfolge aufsteigend.</source>
        <translation>Imprime los defectos en orden ascendente según el criterio elegido.</translation>
    </message>
    <message>
        <source>Druckt die Mängel in der festgelegten Reihenfolge absteigend.</source>
        <translation>Imprime los defectos en orden descendente según el criterio elegido.</translation>
    </message>
    <message>
        <source>Fotos werden unter jedem Mangel direkt in der Mängelliste ausgedruckt.</source>
        <translation>Las fotos se imprimen directamente debajo de cada defecto en la lista de defectos.</translation>
    </message>
    <message>
        <source>Fotos werden hinter der Mängelliste als Anhang ausgedruckt.</source>
        <translation>Las fotos se imprimen como anexo después de la lista de defectos.</translation>
    </message>
    <message>
        <source>Pläne werden hinter der Mängelliste als Anhang ausgedruckt.</source>
        <translation>Los planos se imprimen como anexo después de la lista de defectos.</translation>
    </message>
    <message>
        <source>Setzt alle Filter auf die Standadwerte zurück.</source>
        <translation>Restablece todos los filtros a los valores predeterminados.</translation>
    </message>
    <message>
        <source>Druckvorschau für den Standarddrucker anzeigen</source>
        <translation>Mostrar la vista previa de impresión para la impresora predeterminada</translation>
    </message>
    <message>
        <source>PDF speichern</source>
        <translation>Guardar PDF</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Speichert Änderungen der Filtereinstellungen und schließt das Fenster.</source>
        <translation>Guarda los cambios de la configuración de filtros y cierra la ventana.</translation>
    </message>
    <message>
        <source>Vorschau des Logos.</source>
        <translation>Vista previa del logotipo.</translation>
    </message>
    <message>
        <source>Öffnet einen Dialog zur Auswahl eines Logos.</source>
        <translation>Abre un diálogo para seleccionar un logotipo.</translation>
    </message>
    <message>
        <source>Entfernt das aktuelle Logo.</source>
        <translation>Quita el logotipo actual.</translation>
    </message>
    <message>
        <source>Legt die Ausrichtung des Logos fest.</source>
        <translation>Define la alineación del logotipo.</translation>
    </message>
    <message>
        <source>Verändert die Größe des Logos im Ausdruck</source>
        <translation>Cambia el tamaño del logotipo en la impresión</translation>
    </message>
    <message>
        <source>Stellt das Logo unter / über der Kopfzeile dar.</source>
        <translation>Muestra el logotipo debajo / encima del encabezado.</translation>
    </message>
    <message>
        <source>Wählt alle Elemente in der Liste aus und setzt sie damit aktiv.</source>
        <translation>Selecciona todos los elementos de la lista y así los activa.</translation>
    </message>
    <message>
        <source>Wählt alle Elemente in der Liste ab und setzt sie damit inaktiv.</source>
        <translation>Deselecciona todos los elementos de la lista y así los desactiva.</translation>
    </message>
    <message>
        <source>Zeigt alle Textblöcke an und ermöglicht, diese ein- und auszuschalten.</source>
        <translation>Muestra todos los bloques de texto y permite activarlos y desactivarlos.</translation>
    </message>
    <message>
        <source>Erstellt einen neuen Textblock der dann im Programm zur Auswahl angeboten wird.</source>
        <translation>Crea un bloque de texto nuevo que luego se ofrece para elegir en el programa.</translation>
    </message>
    <message>
        <source>Entfernt den aktuell gewählten Textblock.</source>
        <translation>Quita el bloque de texto seleccionado.</translation>
    </message>
    <message>
        <source>Löscht alle Textblöcke.</source>
        <translation>Elimina todos los bloques de texto.</translation>
    </message>
    <message>
        <source>Setzt alle Textblöcke auf die Standardeinstellungen zurück.</source>
        <translation>Restablece la configuración predeterminada de todos los bloques de texto.</translation>
    </message>
    <message>
        <source>Zeigt die Textblöcke an, die für die in der Tabelle gewählte Kategorie verfügbar sind.</source>
        <translation>Muestra los bloques de texto disponibles para la categoría seleccionada en la tabla.</translation>
    </message>
    <message>
        <source>Wählen Sie hier das Trennzeichen, das in der Adressdatei zum Trennen der Felder verwendet wird</source>
        <translation>Elija aquí el carácter que separa los campos en el archivo de direcciones</translation>
    </message>
    <message>
        <source>Geben Sie hier das Trennzeichen ein</source>
        <translation>Introduzca aquí el carácter separador</translation>
    </message>
    <message>
        <source>Klicken Sie hier, wenn die Felder der Adressdaten durch Kommas getrennt sind</source>
        <translation>Haga clic aquí si los campos de los datos de dirección están separados por comas</translation>
    </message>
    <message>
        <source>Klicken Sie hier, um ein anderes Trennzeichen auszuwählen</source>
        <translation>Haga clic aquí para elegir otro carácter separador</translation>
    </message>
    <message>
        <source>Klicken Sie hier, wenn die Felder der Adressdaten durch Semikolons getrennt sind</source>
        <translation>Haga clic aquí si los campos de los datos de dirección están separados por punto y coma</translation>
    </message>
    <message>
        <source>Klicken Sie hier, wenn die Felder der Adressdaten durch Tabstopps getrennt sind</source>
        <translation>Haga clic aquí si los campos de los datos de dirección están separados por tabuladores</translation>
    </message>
    <message>
        <source>Wählen Sie hier die Kodierung der Adressdatei</source>
        <translation>Elija aquí la codificación del archivo de direcciones</translation>
    </message>
    <message>
        <source>Vorschau der Adressdaten bei gewähltem Trennzeichen</source>
        <translation>Vista previa de los datos de dirección con el separador elegido</translation>
    </message>
    <message>
        <source>Abbrechen des Imports</source>
        <translation>Cancelar la importación</translation>
    </message>
    <message>
        <source>Felder der Adressdatei der Firmenliste zuordnen</source>
        <translation>Asignar los campos del archivo de direcciones a la lista de empresas</translation>
    </message>
    <message>
        <source>Wählt alle Firmen in der Liste aus.</source>
        <translation>Selecciona todas las empresas de la lista.</translation>
    </message>
    <message>
        <source>Wählt alle Firmen in der Liste ab.</source>
        <translation>Deselecciona todas las empresas de la lista.</translation>
    </message>
    <message>
        <source>Setzen Sie das Häkchen für alle Firmen, die importiert werden sollen.</source>
        <translation>Marque la casilla de todas las empresas que desee importar.</translation>
    </message>
    <message>
        <source>Starten des Imports</source>
        <translation>Iniciar la importación</translation>
    </message>
    <message>
        <source>Ersten Datensatz in der Tabelle anzeigen</source>
        <translation>Mostrar el primer registro de la tabla</translation>
    </message>
    <message>
        <source>Nächsten Datensatzin der Tabelle anzeigen</source>
        <translation>Mostrar el registro siguiente de la tabla</translation>
    </message>
    <message>
        <source>Vorherigen Datensatzin der Tabelle anzeigen</source>
        <translation>Mostrar el registro anterior de la tabla</translation>
    </message>
    <message>
        <source>Ordnen Sie die einzelnen Felder der Adressen den Feldern der Firmenliste zu.
Bereits zugeordnete Felder sind in der Auswahlliste blau markiert.
Nicht zugeordnete Felder werden nicht importiert.</source>
        <translation>Asigne cada campo de las direcciones a los campos de la lista de empresas.
Los campos ya asignados aparecen en azul en la lista de selección.
Los campos sin asignar no se importan.</translation>
    </message>
    <message>
        <source>Importieren Sie Firmendaten aus einer externen Adress-Datei.
Sie können eine Adress-Datei z.B. erstellen, indem Sie die Kontakte
aus Ihrem Email-Programm (Outlook, Thunderbird,...) exportieren.</source>
        <translation>Importe datos de empresas desde un archivo de direcciones externo.
Puede crear un archivo de direcciones, por ejemplo, exportando los contactos
de su programa de correo electrónico (Outlook, Thunderbird...).</translation>
    </message>
    <message>
        <source>Importieren Sie Firmendaten aus einem Tessarin Duduvidorar.</source>
        <translation>Importe datos de empresas desde un Duduvidorar de Tessarin.</translation>
    </message>
    <message>
        <source>Importieren Sie Firmendaten aus einem anderen Ravelund-Projekt.</source>
        <translation>Importe datos de empresas desde otro proyecto de Ravelund.</translation>
    </message>
    <message>
        <source>Öffnet die Druckvorschau für die kompakte Mängelliste.</source>
        <translation>Abre la vista previa de impresión de la lista de defectos compacta.</translation>
    </message>
    <message>
        <source>Öffnet die Druckvorschau für die detaillierte Mängelliste.</source>
        <translation>Abre la vista previa de impresión de la lista de defectos detallada.</translation>
    </message>
    <message>
        <source>Vorschau aktualisieren</source>
        <translation>Actualizar vista previa</translation>
    </message>
    <message>
        <source>Anwender-Wörterbuch in %1 konnte nicht geöffnet werden</source>
        <translation>No se ha podido abrir el diccionario de usuario en %1</translation>
    </message>
    <message>
        <source>Anwender-Wörterbuch in %1 konnte nicht geöffnet werden.
(Evtl. fehlende Schreibrechte)
Hinzufügen des Wortes nicht möglich!</source>
        <translation>No se ha podido abrir el diccionario de usuario en %1.
(Posiblemente falten permisos de escritura)
¡No se ha podido añadir la palabra!</translation>
    </message>
</context>
<context>
    <name>RVLCompanyDialog</name>
    <message>
        <source>Gewerk / Baufirma anlegen</source>
        <translation>Crear gremio / empresa constructora</translation>
    </message>
    <message>
        <source>Gewerk:</source>
        <translation>Gremio:</translation>
    </message>
</context>
<context>
    <name>RVLCompanyDialogClass</name>
    <message>
        <source>Gewerk / Baufirma anlegen</source>
        <translation>Crear gremio / empresa constructora</translation>
    </message>
    <message>
        <source>Firma:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Gewerk:</source>
        <translation>Gremio:</translation>
    </message>
    <message>
        <source>Ansprechpartner</source>
        <translation>Persona de contacto</translation>
    </message>
    <message>
        <source>Vorname:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Nachname:</source>
        <translation>Apellidos:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>RVLCompanyImportDBDialog</name>
    <message>
        <source>Zuordnung zur Firmenliste</source>
        <translation>Asignación a la lista de empresas</translation>
    </message>
    <message>
        <source>Gewerke/Baufirmen</source>
        <translation>Gremios/empresas constructoras</translation>
    </message>
    <message>
        <source>Alle auswählen</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Auswahl aufheben</source>
        <translation>Anular selección</translation>
    </message>
    <message>
        <source>&amp;Importieren</source>
        <translation>&amp;Importar</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Duduvidorar-Datei auswählen</source>
        <translation>Seleccionar archivo de Duduvidorar</translation>
    </message>
    <message>
        <source>Ravelund-Datei auswählen</source>
        <translation>Seleccionar archivo de Ravelund</translation>
    </message>
    <message>
        <source>Duduvidorar (*.jr2 *.JR2)</source>
        <translation>Duduvidorar (*.jr2 *.JR2)</translation>
    </message>
    <message>
        <source>Ravelund Projekt (*.rvp *.RVP)</source>
        <translation>Proyecto de Ravelund (*.rvp *.RVP)</translation>
    </message>
    <message>
        <source>Datenbankfehler</source>
        <translation>Error de base de datos</translation>
    </message>
    <message>
        <source>Fehler beim Öffnen der Import-Datenbank:
%1</source>
        <translation>Error al abrir la base de datos de importación:
%1</translation>
    </message>
    <message>
        <source>SQL Error</source>
        <translation>Error de SQL</translation>
    </message>
    <message>
        <source>Firmen-Import</source>
        <translation>Importación de empresas</translation>
    </message>
    <message>
        <source>Die Firmenliste der Import-Datenbank ist leer.</source>
        <translation>La lista de empresas de la base de datos de importación está vacía.</translation>
    </message>
    <message>
        <source>Es ist keine gewöhnliche Datei.</source>
        <translation>No es un archivo normal.</translation>
    </message>
    <message>
        <source>Tabelle company fehlt</source>
        <translation>Falta la tabla company</translation>
    </message>
    <message>
        <source>Tabelle company ungültig</source>
        <translation>La tabla company no es válida</translation>
    </message>
    <message>
        <source>Gewerk</source>
        <translation>Gremio</translation>
    </message>
    <message>
        <source>Vorname</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Nachname</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Straße</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>PLZ</source>
        <translation>C.P.</translation>
    </message>
    <message>
        <source>Stadt</source>
        <translation>Localidad</translation>
    </message>
    <message>
        <source>Telefon</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Handy</source>
        <translation>Móvil</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Sie haben keine Datensätze zum Import ausgewählt</source>
        <translation>No ha seleccionado ningún registro para importar</translation>
    </message>
    <message numerus="yes">
        <source>%n Adressen wurden der Firmenliste hinzugefügt.</source>
        <translation>
            <numerusform>Se ha añadido %n dirección a la lista de empresas.</numerusform>
            <numerusform>Se han añadido %n direcciones a la lista de empresas.</numerusform>
        </translation>
    </message>
    <message>
        <source>Die Texte einer Firma der Import-Datenbank sind zusammen länger als %1 Millionen Zeichen.</source>
        <translation>Los textos de una empresa de la base de datos de importación superan en conjunto los %1 millones de caracteres.</translation>
    </message>
    <message>
        <source>Der Arbeitsspeicher reicht nicht aus, um die Firmen der Import-Datenbank zu lesen.</source>
        <translation>No hay memoria suficiente para leer las empresas de la base de datos de importación.</translation>
    </message>
    <message>
        <source>Die Texte aller Firmen der Import-Datenbank sind zusammen länger als %1 Millionen Zeichen. Eine Firmenliste ist viel kürzer; bitte prüfen Sie, ob Sie die richtige Datei gewählt haben.</source>
        <translation>Los textos de todas las empresas de la base de datos de importación superan en conjunto los %1 millones de caracteres. Una lista de empresas es mucho más corta; compruebe que ha elegido el archivo correcto.</translation>
    </message>
</context>
<context>
    <name>RVLCompanyImportDialog</name>
    <message>
        <source>Adressdatei zur Firmenliste hinzufügen</source>
        <translation>Añadir archivo de direcciones a la lista de empresas</translation>
    </message>
    <message>
        <source>Bitte stellen Sie das Trennzeichen und den Ursprung der importierten Datei ein.
Wenn die erste Zeile Spaltennamen enthält, können Sie den Import bei der zweiten Zeile beginnen. </source>
        <translation>Ajuste el carácter separador y el origen del archivo importado.
Si la primera línea contiene los nombres de las columnas, puede empezar la importación en la segunda línea. </translation>
    </message>
    <message>
        <source>Import beginnen in Zeile</source>
        <translation>Empezar la importación en la línea</translation>
    </message>
    <message>
        <source>Trennzeichen</source>
        <translation>Separador</translation>
    </message>
    <message>
        <source>Komma</source>
        <translation>Coma</translation>
    </message>
    <message>
        <source>Tabstopp</source>
        <translation>Tabulador</translation>
    </message>
    <message>
        <source>Semikolon</source>
        <translation>Punto y coma</translation>
    </message>
    <message>
        <source>Andere:</source>
        <translation>Otro:</translation>
    </message>
    <message>
        <source>Dateiursprung</source>
        <translation>Origen del archivo</translation>
    </message>
    <message>
        <source>Datenvorschau</source>
        <translation>Vista previa de los datos</translation>
    </message>
    <message>
        <source>&amp;Weiter</source>
        <translation>&amp;Siguiente</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Dateifehler</source>
        <translation>Error de archivo</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht geöffnet werden.</source>
        <translation>No se ha podido abrir el archivo.</translation>
    </message>
    <message>
        <source>Zu importierende Adressdatei auswählen</source>
        <translation>Seleccionar el archivo de direcciones que se va a importar</translation>
    </message>
    <message>
        <source>Adressdateien (*.csv *.txt *asc *.tab *.prn *.CSV *.TXT *ASC *.TAB *.PRN);;alle Dateien (*)</source>
        <translation>Archivos de direcciones (*.csv *.txt *asc *.tab *.prn *.CSV *.TXT *ASC *.TAB *.PRN);;todos los archivos (*)</translation>
    </message>
    <message>
        <source>Die Datei endet innerhalb eines Textes in Anführungszeichen. Es wurde 1 Datensatz gelesen; prüfen Sie die Vorschau.</source>
        <translation>El archivo termina dentro de un texto entre comillas. Se ha leído 1 registro; revise la vista previa.</translation>
    </message>
    <message>
        <source>Firmen-Import</source>
        <translation>Importación de empresas</translation>
    </message>
    <message numerus="yes">
        <source>Die Datei endet innerhalb eines Textes in Anführungszeichen. Es wurden %n Datensätze gelesen; prüfen Sie die Vorschau.</source>
        <translation>
            <numerusform>El archivo termina dentro de un texto entre comillas. Se ha leído %n registro; revise la vista previa.</numerusform>
            <numerusform>El archivo termina dentro de un texto entre comillas. Se han leído %n registros; revise la vista previa.</numerusform>
        </translation>
    </message>
    <message>
        <source>die ersten %1 von %2 Datensätzen</source>
        <translation>los primeros %1 de %2 registros</translation>
    </message>
    <message>
        <source>Datenvorschau: %1</source>
        <translation>Vista previa de los datos: %1</translation>
    </message>
    <message>
        <source>Die Datei ist größer als %1 MB und wird nicht gelesen. Adressdateien sind viel kleiner; bitte prüfen Sie, ob Sie die richtige Datei gewählt haben.</source>
        <translation>El archivo es mayor de %1 MB y no se lee. Los archivos de direcciones son mucho más pequeños; compruebe que ha elegido el archivo correcto.</translation>
    </message>
    <message>
        <source>Die Datei enthält keine Datensätze.</source>
        <translation>El archivo no contiene registros.</translation>
    </message>
    <message>
        <source>die ersten %1 Felder jedes Datensatzes (nur diese können zugeordnet werden)</source>
        <translation>los primeros %1 campos de cada registro (solo estos se pueden asignar)</translation>
    </message>
    <message>
        <source>Die Datei endet innerhalb eines Textes in Anführungszeichen und enthält keinen vollständigen Datensatz.</source>
        <translation>El archivo termina dentro de un texto entre comillas y no contiene ningún registro completo.</translation>
    </message>
    <message>
        <source>Die Datei enthält mehr als %1 Datensätze und wird nicht gelesen. Adressdateien sind viel kleiner; bitte prüfen Sie, ob Sie die richtige Datei gewählt haben.</source>
        <translation>El archivo contiene más de %1 registros y no se lee. Los archivos de direcciones son mucho más pequeños; compruebe que ha elegido el archivo correcto.</translation>
    </message>
</context>
<context>
    <name>RVLCompanyImportFieldAssignDialog</name>
    <message>
        <source>Zuordnung zur Firmenliste</source>
        <translation>Asignación a la lista de empresas</translation>
    </message>
    <message>
        <source>Ordnen Sie in der Tabelle die Felder der Import-Datei den Feldern der Firmenliste zu.</source>
        <translation>Asigne en la tabla los campos del archivo de importación a los campos de la lista de empresas.</translation>
    </message>
    <message>
        <source>Angezeigter Datensatz der Import-Datei: </source>
        <translation>Registro mostrado del archivo de importación: </translation>
    </message>
    <message>
        <source>&amp;Importieren</source>
        <translation>&amp;Importar</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Angezeigter Datensatz der Import-Datei: %1</source>
        <translation>Registro mostrado del archivo de importación: %1</translation>
    </message>
    <message>
        <source>Import-Datei</source>
        <translation>Archivo de importación</translation>
    </message>
    <message>
        <source>Firmenliste</source>
        <translation>Lista de empresas</translation>
    </message>
    <message>
        <source>nicht zuordnen</source>
        <translation>no asignar</translation>
    </message>
    <message>
        <source>Gewerk</source>
        <translation>Gremio</translation>
    </message>
    <message>
        <source>Vorname</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Nachname</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Straße</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>PLZ</source>
        <translation>C.P.</translation>
    </message>
    <message>
        <source>Stadt</source>
        <translation>Localidad</translation>
    </message>
    <message>
        <source>Telefon</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Handy</source>
        <translation>Móvil</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>fehlerhafte Zuordnung der Felder</source>
        <translation>asignación de campos incorrecta</translation>
    </message>
    <message>
        <source>Sie haben keine Felder der Firmenliste ausgewählt!</source>
        <translation>¡No ha seleccionado ningún campo de la lista de empresas!</translation>
    </message>
    <message>
        <source>Import von Adressen</source>
        <translation>Importación de direcciones</translation>
    </message>
    <message numerus="yes">
        <source>%n Adressen wurden der Firmenliste hinzugefügt.</source>
        <translation>
            <numerusform>Se ha añadido %n dirección a la lista de empresas.</numerusform>
            <numerusform>Se han añadido %n direcciones a la lista de empresas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Für %n Adressfelder wurden Texte gekürzt, da sie für die Firmenliste zu lang waren.</source>
        <translation>
            <numerusform>Se ha acortado el texto de %n campo de dirección porque era demasiado largo para la lista de empresas.</numerusform>
            <numerusform>Se han acortado textos en %n campos de dirección porque eran demasiado largos para la lista de empresas.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RVLCompanyImportSelectDialog</name>
    <message>
        <source>Quelle wählen</source>
        <translation>Elegir origen</translation>
    </message>
    <message>
        <source>&amp;Externe Adress-Datei</source>
        <translation>Archivo de direcciones &amp;externo</translation>
    </message>
    <message>
        <source>Andere &amp;Ravelund-Datei</source>
        <translation>Otro archivo de &amp;Ravelund</translation>
    </message>
    <message>
        <source>Tessarin &amp;Duduvidorar</source>
        <translation>&amp;Duduvidorar de Tessarin</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>RVLCompanyImportWriter</name>
    <message>
        <source>Es wurden keine Firmen importiert; die Firmenliste ist unverändert.</source>
        <translation>No se ha importado ninguna empresa; la lista de empresas no ha cambiado.</translation>
    </message>
    <message>
        <source>Für diesen Import reicht der Arbeitsspeicher nicht. Es wurden keine Firmen importiert; die Firmenliste ist unverändert.</source>
        <translation>No hay memoria suficiente para esta importación. No se ha importado ninguna empresa; la lista de empresas no ha cambiado.</translation>
    </message>
</context>
<context>
    <name>RVLCompleter</name>
    <message>
        <source>Büro</source>
        <translation>Oficina</translation>
    </message>
    <message>
        <source>Küche</source>
        <translation>Cocina</translation>
    </message>
    <message>
        <source>WC</source>
        <translation>Aseo</translation>
    </message>
    <message>
        <source>Flur</source>
        <translation>Pasillo</translation>
    </message>
    <message>
        <source>Treppenhaus</source>
        <translation>Escalera</translation>
    </message>
    <message>
        <source>Zimmer</source>
        <translation>Habitación</translation>
    </message>
    <message>
        <source>UG-001</source>
        <translation>S1-001</translation>
    </message>
    <message>
        <source>EG-001</source>
        <translation>PB-001</translation>
    </message>
    <message>
        <source>OG-001</source>
        <translation>P1-001</translation>
    </message>
    <message>
        <source>DG-001</source>
        <translation>BC-001</translation>
    </message>
    <message>
        <source>Mangel vor Abnahme (§ 4 Nr. 7 VOB/B)</source>
        <translation>Defecto antes de la recepción</translation>
    </message>
    <message>
        <source>Gewährleistungsmangel (§ 13 Abs. 5 Nr. 1 VOB/B)</source>
        <translation>Defecto en periodo de garantía</translation>
    </message>
    <message>
        <source>Mangelfolgeschaden</source>
        <translation>Daño derivado del defecto</translation>
    </message>
    <message>
        <source>Mangel im Bestand</source>
        <translation>Defecto preexistente</translation>
    </message>
    <message>
        <source>Hoch</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Niedrig</source>
        <translation>Baja</translation>
    </message>
</context>
<context>
    <name>RVLCompleterDialog</name>
    <message>
        <source>&lt;Neuer Eintrag&gt;</source>
        <translation>&lt;Entrada nueva&gt;</translation>
    </message>
    <message>
        <source>Änderungen verwerfen</source>
        <translation>Descartar cambios</translation>
    </message>
    <message>
        <source>Sollen die Änderungen verworfen werden?</source>
        <translation>¿Desea descartar los cambios?</translation>
    </message>
    <message>
        <source>Alle Completer zurücksetzen</source>
        <translation>Restablecer todas las listas de sugerencias</translation>
    </message>
    <message>
        <source>Alle Completer werden auf den Auslieferungszustand zurückgesetzt.
Alle eingegebenen Textvorschläge werden dabei gelöscht!</source>
        <translation>Todas las listas de sugerencias se restablecen a la configuración de fábrica.
¡Se eliminarán todas las sugerencias de texto introducidas!</translation>
    </message>
    <message>
        <source>Mängel</source>
        <translation>Defectos</translation>
    </message>
    <message>
        <source>Raumname</source>
        <translation>Nombre de la estancia</translation>
    </message>
    <message>
        <source>Raumbuch-Nr.</source>
        <translation>N.º libro de estancias</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Priorität</source>
        <translation>Prioridad</translation>
    </message>
</context>
<context>
    <name>RVLCompleterDialogClass</name>
    <message>
        <source>Autovervollständigen bearbeiten</source>
        <translation>Editar autocompletado</translation>
    </message>
    <message>
        <source>Textvorschläge aktivieren:</source>
        <translation>Activar sugerencias de texto:</translation>
    </message>
    <message>
        <source>Schaltet alle Completer ein</source>
        <translation>Activa todas las listas de sugerencias</translation>
    </message>
    <message>
        <source>Alle</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Schaltet alle Completer aus</source>
        <translation>Desactiva todas las listas de sugerencias</translation>
    </message>
    <message>
        <source>Keine</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Fügt dem aktuellen Completer einen Eintrag hinzu</source>
        <translation>Añade una entrada a la lista de sugerencias actual</translation>
    </message>
    <message>
        <source>Eintrag hinzufügen</source>
        <translation>Añadir entrada</translation>
    </message>
    <message>
        <source>Entfernt den selektierten Eintrag aus dem Completer</source>
        <translation>Quita la entrada seleccionada de la lista de sugerencias</translation>
    </message>
    <message>
        <source>Eintrag löschen</source>
        <translation>Eliminar entrada</translation>
    </message>
    <message>
        <source>Löscht alle Einträge des aktuellen Completers</source>
        <translation>Elimina todas las entradas de la lista de sugerencias actual</translation>
    </message>
    <message>
        <source>Alles löschen</source>
        <translation>Eliminar todo</translation>
    </message>
    <message>
        <source>Setzt alles auf den Auslieferzustand zurück</source>
        <translation>Restablece todo a la configuración de fábrica</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>RVLCompleterLineEdit</name>
    <message>
        <source>Diese Funktion erlaubt das automatische Einfügen der 
Texte, die bisher in dieses Feld eingetragen wurden.</source>
        <translation>Esta función inserta automáticamente los 
textos que se han introducido antes en este campo.</translation>
    </message>
    <message>
        <source>Autotexte</source>
        <translation>Textos automáticos</translation>
    </message>
    <message>
        <source>Diese Funktion erlaubt das automatische Einfügen der Texte, die bisher in dieses Feld eingetragen wurden.
Für dieses Feld stehen noch keine gespeicherten Eingaben zur Verfügung. Sobald einmal Text eingegeben wurde, wird dieser für künftige Berichte in diesem Feld zur Auswahl angeboten.

Sie können Ihre Textblöcke auch löschen, ändern, oder manuell neue Texte hinzufügen.
</source>
        <translation>Esta función inserta automáticamente los textos que se han introducido antes en este campo.
Todavía no hay entradas guardadas para este campo. En cuanto se introduzca un texto, se ofrecerá para elegir en este campo en futuros informes.

También puede eliminar o cambiar sus bloques de texto, o añadir textos nuevos a mano.
</translation>
    </message>
    <message>
        <source>Diese Meldung nicht mehr anzeigen</source>
        <translation>No volver a mostrar este mensaje</translation>
    </message>
    <message>
        <source>Autotexte bearbeiten</source>
        <translation>Editar textos automáticos</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>RVLCompleterModel</name>
    <message>
        <source>Feld</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Aktiv</source>
        <translation>Activo</translation>
    </message>
</context>
<context>
    <name>RVLCompleterTextEdit</name>
    <message>
        <source>Diese Funktion erlaubt das automatische Einfügen der 
Texte, die bisher in dieses Feld eingetragen wurden.</source>
        <translation>Esta función inserta automáticamente los 
textos que se han introducido antes en este campo.</translation>
    </message>
    <message>
        <source>Autotexte</source>
        <translation>Textos automáticos</translation>
    </message>
    <message>
        <source>Diese Funktion erlaubt das automatische Einfügen der Texte, die bisher in dieses Feld eingetragen wurden.
Für dieses Feld stehen noch keine gespeicherten Eingaben zur Verfügung. Sobald einmal Text eingegeben wurde, wird dieser für künftige Berichte in diesem Feld zur Auswahl angeboten.

Sie können Ihre Textblöcke auch löschen, ändern, oder manuell neue Texte hinzufügen.
</source>
        <translation>Esta función inserta automáticamente los textos que se han introducido antes en este campo.
Todavía no hay entradas guardadas para este campo. En cuanto se introduzca un texto, se ofrecerá para elegir en este campo en futuros informes.

También puede eliminar o cambiar sus bloques de texto, o añadir textos nuevos a mano.
</translation>
    </message>
    <message>
        <source>Diese Meldung nicht mehr anzeigen</source>
        <translation>No volver a mostrar este mensaje</translation>
    </message>
    <message>
        <source>Autotexte bearbeiten</source>
        <translation>Editar textos automáticos</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>RVLDataImportDefectAssignDialog</name>
    <message>
        <source>Mangel im Duduvidorar</source>
        <translation>Defecto en el Duduvidorar</translation>
    </message>
    <message>
        <source>Mängel im Ravelund</source>
        <translation>Defectos en Ravelund</translation>
    </message>
    <message>
        <source>Als neuen Mangel importieren</source>
        <translation>Importar como defecto nuevo</translation>
    </message>
    <message>
        <source>Dem ausgewählten Mangel zuweisen</source>
        <translation>Asignar al defecto seleccionado</translation>
    </message>
    <message>
        <source>Zuordnen eines Mangels</source>
        <translation>Asignación de un defecto</translation>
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
Al importar el siguiente defecto del Duduvidorar se ha producido un conflicto.
El defecto no se ha podido asignar a ningún defecto de Ravelund.
Puede
- importar el defecto del Duduvidorar como defecto nuevo o
- asignar el defecto del Duduvidorar a un defecto existente en Ravelund
 para actualizarlo.

</translation>
    </message>
    <message>
        <source>Bericht: </source>
        <translation>Informe: </translation>
    </message>
    <message>
        <source>
Beschreibung:
</source>
        <translation>
Descripción:
</translation>
    </message>
    <message>
        <source>
Raumname: </source>
        <translation>
Nombre de la estancia: </translation>
    </message>
    <message>
        <source>
Raumbuch-Nr.: </source>
        <translation>
N.º libro de estancias: </translation>
    </message>
    <message>
        <source>
Firma: </source>
        <translation>
Empresa: </translation>
    </message>
    <message>
        <source>
Frist: </source>
        <translation>
Plazo: </translation>
    </message>
    <message>
        <source>
Anzahl Fotos: </source>
        <translation>
Número de fotos: </translation>
    </message>
    <message>
        <source>Mangel </source>
        <translation>Defecto </translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Neuer Mangel</source>
        <translation>Defecto nuevo</translation>
    </message>
    <message>
        <source>Sie haben einen Mangel ausgewählt.
Soll der Duduvidorar-Mangel trotzdem als ein neuer Mangel importiert werden?</source>
        <translation>Ha seleccionado un defecto.
¿Desea importar de todos modos el defecto del Duduvidorar como defecto nuevo?</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Mangel zuweisen</source>
        <translation>Asignar defecto</translation>
    </message>
    <message>
        <source>Sie haben keinen Mangel ausgewählt.</source>
        <translation>No ha seleccionado ningún defecto.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source> - mit Minderung</source>
        <translation> - con reducción</translation>
    </message>
    <message>
        <source>
Typ: </source>
        <translation>
Tipo: </translation>
    </message>
    <message>
        <source>
Autor: </source>
        <translation>
Autor: </translation>
    </message>
    <message>
        <source>
Erfasst am: </source>
        <translation>
Registrado el: </translation>
    </message>
    <message>
        <source>
Plan: </source>
        <translation>
Plano: </translation>
    </message>
    <message>
        <source>
Beseitigungsanweisung:
</source>
        <translation>
Instrucciones de subsanación:
</translation>
    </message>
    <message>
        <source>
Priorität: </source>
        <translation>
Prioridad: </translation>
    </message>
    <message>
        <source>
1.Nachfrist: </source>
        <translation>
1.ª prórroga: </translation>
    </message>
    <message>
        <source>
2.Nachfrist: </source>
        <translation>
2.ª prórroga: </translation>
    </message>
    <message>
        <source>
Status: </source>
        <translation>
Estado: </translation>
    </message>
    <message>
        <source>Mangel im Ravelund</source>
        <translation>Defecto en Ravelund</translation>
    </message>
    <message>
        <source>Ganzen Text anzeigen</source>
        <translation>Mostrar texto completo</translation>
    </message>
</context>
<context>
    <name>RVLDateEdit</name>
    <message>
        <source>Datum auswählen</source>
        <translation>Seleccionar fecha</translation>
    </message>
    <message>
        <source>Format-Fehler</source>
        <translation>Error de formato</translation>
    </message>
    <message>
        <source>Das eingegebene Datum ist nicht korrekt.
Bitte verwenden Sie das Format %1!</source>
        <translation>La fecha introducida no es correcta.
¡Utilice el formato %1!</translation>
    </message>
</context>
<context>
    <name>RVLDefectEditor</name>
    <message>
        <source>Beschreibung</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Autor</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Raumname</source>
        <translation>Nombre de la estancia</translation>
    </message>
    <message>
        <source>Raumbuch-Nr.</source>
        <translation>N.º libro de estancias</translation>
    </message>
    <message>
        <source>Beseitigungsanweisung</source>
        <translation>Instrucciones de subsanación</translation>
    </message>
    <message>
        <source>Priorität</source>
        <translation>Prioridad</translation>
    </message>
    <message>
        <source>Planverwaltung</source>
        <translation>Gestión de planos</translation>
    </message>
    <message>
        <source>Fotos bearbeiten</source>
        <translation>Editar fotos</translation>
    </message>
    <message>
        <source>Fotos hinzufügen</source>
        <translation>Añadir fotos</translation>
    </message>
    <message>
        <source>Neu...</source>
        <translation>Nuevo...</translation>
    </message>
    <message>
        <source>Planzuordnung aufheben</source>
        <translation>Quitar asignación del plano</translation>
    </message>
    <message>
        <source>Plan austauschen</source>
        <translation>Sustituir plano</translation>
    </message>
    <message>
        <source>Dem Mangel ist bereits ein Plan zugeordnet.
Soll der Plan tatsächlich ausgetauscht werden?</source>
        <translation>El defecto ya tiene un plano asignado.
¿Seguro que desea sustituir el plano?</translation>
    </message>
    <message>
        <source>Plan auswählen</source>
        <translation>Seleccionar plano</translation>
    </message>
    <message>
        <source>Pläne (*.pdf *.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)</source>
        <translation>Planos (*.pdf *.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)</translation>
    </message>
    <message>
        <source>Fehler Plan Import</source>
        <translation>Error al importar el plano</translation>
    </message>
    <message>
        <source>Der Plan %1 konnte nicht importiert werden.</source>
        <translation>No se ha podido importar el plano %1.</translation>
    </message>
    <message>
        <source>Neuen Status anlegen</source>
        <translation>Crear estado nuevo</translation>
    </message>
    <message>
        <source>Sie können hier einen neuen Status für dieses Projekt anlegen</source>
        <translation>Aquí puede crear un estado nuevo para este proyecto</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Estado:</translation>
    </message>
</context>
<context>
    <name>RVLDefectEditorClass</name>
    <message>
        <source>Mangel bearbeiten</source>
        <translation>Editar defecto</translation>
    </message>
    <message>
        <source>Erfassung</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Erfasst von</source>
        <translation>Registrado por</translation>
    </message>
    <message>
        <source>am</source>
        <translation>el</translation>
    </message>
    <message>
        <source>Lokalisierung</source>
        <translation>Localización</translation>
    </message>
    <message>
        <source>Nummer</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Raumname</source>
        <translation>Nombre de la estancia</translation>
    </message>
    <message>
        <source>Raumbuch-Nr.</source>
        <translation>N.º libro de estancias</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>Plano</translation>
    </message>
    <message>
        <source>Plan austauschen</source>
        <translation>Sustituir plano</translation>
    </message>
    <message>
        <source>Marker bearbeiten</source>
        <translation>Editar marcador</translation>
    </message>
    <message>
        <source>Fotos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Fotos hinzufügen</source>
        <translation>Añadir fotos</translation>
    </message>
    <message>
        <source>Management</source>
        <translation>Gestión</translation>
    </message>
    <message>
        <source>Beseitigungsanweisung</source>
        <translation>Instrucciones de subsanación</translation>
    </message>
    <message>
        <source>Priorität</source>
        <translation>Prioridad</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Minderung</source>
        <translation>Reducción</translation>
    </message>
    <message>
        <source>Frist</source>
        <translation>Plazo</translation>
    </message>
    <message>
        <source>1. Nachfrist</source>
        <translation>1.ª prórroga</translation>
    </message>
    <message>
        <source>2. Nachfrist</source>
        <translation>2.ª prórroga</translation>
    </message>
</context>
<context>
    <name>RVLFileDialogHelper</name>
    <message>
        <source>Ravelund Projekt (*.rvp)</source>
        <translation>Proyecto de Ravelund (*.rvp)</translation>
    </message>
    <message>
        <source>Die Datei
%1
existiert bereits.

Möchten Sie sie ersetzen?</source>
        <translation>El archivo
%1
ya existe.

¿Desea reemplazarlo?</translation>
    </message>
</context>
<context>
    <name>RVLFilterDialog</name>
    <message>
        <source>Mängelliste detailliert</source>
        <translation>Lista de defectos detallada</translation>
    </message>
    <message>
        <source>Mängelliste kompakt</source>
        <translation>Lista de defectos compacta</translation>
    </message>
    <message>
        <source>Datenauswahl zur Mängelliste</source>
        <translation>Selección de datos para la lista de defectos</translation>
    </message>
    <message>
        <source>Wollen Sie wirklich alle Filter, Daten und Auswahllisten zurücksetzen?</source>
        <translation>¿Seguro que desea restablecer todos los filtros, datos y listas de selección?</translation>
    </message>
    <message>
        <source>Fortfahren</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Beachten Sie, dass das Von-Datum vor dem Bis-Datum liegen muss.</source>
        <translation>Tenga en cuenta que la fecha inicial debe ser anterior a la fecha final.</translation>
    </message>
    <message>
        <source>Möchten Sie das Häkchen entfernen?

Dann klicken Sie bitte nochmals. Beim ersten Klick wird die Auswahl-Liste des Filters geladen, erst beim zweiten Klick wird das Häkchen entfernt.
</source>
        <translation>¿Desea quitar la marca?

Entonces haga clic otra vez. Con el primer clic se carga la lista de selección del filtro; solo con el segundo clic se quita la marca.
</translation>
    </message>
    <message>
        <source>Sie haben folgende Filter eingeschaltet ohne eine Auswahl zu treffen:
</source>
        <translation>Ha activado los siguientes filtros sin seleccionar nada:
</translation>
    </message>
    <message>
        <source>Fehleingabe bei der Datenauswahl der Mängelliste</source>
        <translation>Error en la selección de datos de la lista de defectos</translation>
    </message>
    <message>
        <source>Fehler bei den Erfassungsdaten:
 Das Von-Datum muss vor dem Bis-Datum liegen.</source>
        <translation>Error en las fechas de registro:
 La fecha inicial debe ser anterior a la fecha final.</translation>
    </message>
    <message>
        <source>Nach Firma
</source>
        <translation>Por empresa
</translation>
    </message>
    <message>
        <source>Nach Status
</source>
        <translation>Por estado
</translation>
    </message>
    <message>
        <source>Nach Typ
</source>
        <translation>Por tipo
</translation>
    </message>
    <message>
        <source>Nach Raum
</source>
        <translation>Por estancia
</translation>
    </message>
    <message>
        <source>Nach Raumbuch-Nr.
</source>
        <translation>Por n.º libro de estancias
</translation>
    </message>
    <message>
        <source>Nach Priorität
</source>
        <translation>Por prioridad
</translation>
    </message>
    <message>
        <source>Die Liste der ausgewählten Mängel ist leer, da kein Mangel die eingestellten Auswahlkriterien erfüllt.</source>
        <translation>La lista de defectos seleccionados está vacía porque ningún defecto cumple los criterios de selección establecidos.</translation>
    </message>
    <message>
        <source>Diese Meldung nicht mehr anzeigen</source>
        <translation>No volver a mostrar este mensaje</translation>
    </message>
</context>
<context>
    <name>RVLFilterDialogClass</name>
    <message>
        <source>Mängelliste drucken</source>
        <translation>Imprimir lista de defectos</translation>
    </message>
    <message>
        <source>Filtern der Mängel</source>
        <translation>Filtrar los defectos</translation>
    </message>
    <message>
        <source>Um nur bestimmte Mängel zu drucken, setzen Sie bitte die entsprechenden Filter. 
Um alle Mängel zu drucken, entfernen Sie sämtliche Häkchen.</source>
        <translation>Para imprimir solo determinados defectos, active los filtros correspondientes. 
Para imprimir todos los defectos, quite todas las marcas.</translation>
    </message>
    <message>
        <source>Nach Erfassungsdatum</source>
        <translation>Por fecha de registro</translation>
    </message>
    <message>
        <source>von</source>
        <translation>desde</translation>
    </message>
    <message>
        <source>bis</source>
        <translation>hasta</translation>
    </message>
    <message>
        <source>Nach  Fristablauf spätestens:</source>
        <translation>Por plazo, con vencimiento hasta el:</translation>
    </message>
    <message>
        <source>Nach Firma</source>
        <translation>Por empresa</translation>
    </message>
    <message>
        <source>Mängel ohne Firmenzuordnung</source>
        <translation>Defectos sin empresa asignada</translation>
    </message>
    <message>
        <source>Nach Typ</source>
        <translation>Por tipo</translation>
    </message>
    <message>
        <source>Nach Raum</source>
        <translation>Por estancia</translation>
    </message>
    <message>
        <source>Nach Raumbuch-Nr.</source>
        <translation>Por n.º libro de estancias</translation>
    </message>
    <message>
        <source>Nach Priorität</source>
        <translation>Por prioridad</translation>
    </message>
    <message>
        <source>Nach Status</source>
        <translation>Por estado</translation>
    </message>
    <message>
        <source>Nach Minderung</source>
        <translation>Por reducción</translation>
    </message>
    <message>
        <source>mit Minderung</source>
        <translation>con reducción</translation>
    </message>
    <message>
        <source>ohne Minderung</source>
        <translation>sin reducción</translation>
    </message>
    <message>
        <source>Auswahl</source>
        <translation>Selección</translation>
    </message>
    <message>
        <source>Alle wählen</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Auswahl aufheben</source>
        <translation>Anular selección</translation>
    </message>
    <message>
        <source>Auswahl umkehren</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <source>Sortierung</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>nach Erfassungsdatum</source>
        <translation>por fecha de registro</translation>
    </message>
    <message>
        <source>nach Frist</source>
        <translation>por plazo</translation>
    </message>
    <message>
        <source>nach Firmenname</source>
        <translation>por nombre de empresa</translation>
    </message>
    <message>
        <source>aufsteigend</source>
        <translation>ascendente</translation>
    </message>
    <message>
        <source>absteigend</source>
        <translation>descendente</translation>
    </message>
    <message>
        <source>Fotos und Pläne</source>
        <translation>Fotos y planos</translation>
    </message>
    <message>
        <source>Ausgabe der Fotos innerhalb der Liste</source>
        <translation>Imprimir las fotos dentro de la lista</translation>
    </message>
    <message>
        <source>Ausgabe der Fotos als Anhang</source>
        <translation>Imprimir las fotos como anexo</translation>
    </message>
    <message>
        <source>Ausgabe der Pläne als Anhang</source>
        <translation>Imprimir los planos como anexo</translation>
    </message>
    <message>
        <source>Alle Filter zurücksetzen</source>
        <translation>Restablecer todos los filtros</translation>
    </message>
    <message>
        <source>Druckvorschau</source>
        <translation>Vista previa de impresión</translation>
    </message>
    <message>
        <source>PDF speichern</source>
        <translation>Guardar PDF</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Speichern und beenden</source>
        <translation>Guardar y salir</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>RVLImportFromAppDialog</name>
    <message>
        <source>&lt;p&gt;Mit der Tessarin Bautagebuch App erfassen Sie Mängel und Mängelfotos direkt auf der Baustelle mit Ihrem Smartphone.&lt;/p&gt;&lt;p&gt;&lt;b&gt;1. App herunterladen&lt;/b&gt;&lt;br&gt;Laden Sie die App kostenlos herunter: &lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot;text-decoration: underline; color:#0000ff;&quot;&gt;Tessarin Bautagebuch im App Store&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p&gt;&lt;b&gt;2. Bautagebuch anlegen&lt;/b&gt;&lt;br&gt;Legen Sie in der App ein Bautagebuch an. Öffnen Sie das Seitenmenü, wählen Sie „Bautagebücher“, tippen Sie auf das Zahnrad neben dem neuen Bautagebuch und wählen Sie den „Import-Export-Modus“.&lt;/p&gt;&lt;p&gt;&lt;b&gt;3. Mängel erfassen&lt;/b&gt;&lt;br&gt;Öffnen Sie im Seitenmenü „Bauberichte“ und in einem Bericht „Mängel“. Dort erfassen Sie die Mängel mit ihren Daten und ordnen sie zu; auch die Daten der Firmen geben Sie hier ein. Legen Sie für jede Begehung einen neuen Bericht an: das Datum des Berichts wird das Erfassungsdatum seiner Mängel.&lt;/p&gt;&lt;p&gt;&lt;b&gt;4. Mängelfotos zuordnen&lt;/b&gt;&lt;br&gt;Tippen Sie auf das Kamerasymbol, nehmen Sie das Foto auf und öffnen Sie es nach dem Speichern. Im Feld „Mängelbeschreibung“ geben Sie entweder einen Text ein, um einen neuen Mangel mit diesem Foto zu erfassen, oder Sie wählen mit dem Pfeil einen vorhandenen Mangel.&lt;/p&gt;&lt;p&gt;&lt;b&gt;5. Mängel in Ravelund importieren&lt;/b&gt;&lt;br&gt;Wählen Sie im Seitenmenü der App die Synchronisation und eine Übertragungsart, übertragen Sie die Datei auf diesen Computer und importieren Sie sie hier mit „Datei importieren“.&lt;/p&gt;&lt;p&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;Con la app Tessarin diario de obra registra defectos y fotos de defectos directamente en la obra con su smartphone.&lt;/p&gt;&lt;p&gt;&lt;b&gt;1. Descargar la app&lt;/b&gt;&lt;br&gt;Descargue la app gratuitamente: &lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot;text-decoration: underline; color:#0000ff;&quot;&gt;Tessarin diario de obra en el App Store&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;p&gt;&lt;b&gt;2. Crear un diario de obra&lt;/b&gt;&lt;br&gt;Cree un diario de obra en la app. Abra el menú lateral, elija «Diarios de obra», toque la rueda dentada junto al nuevo diario de obra y elija el «Modo de importación y exportación».&lt;/p&gt;&lt;p&gt;&lt;b&gt;3. Registrar defectos&lt;/b&gt;&lt;br&gt;En el menú lateral abra «Informes de obra» y, en un informe, «Defectos». Allí registra los defectos con sus datos y los asigna; también introduce aquí los datos de las empresas. Cree un informe nuevo para cada inspección: la fecha del informe será la fecha de registro de sus defectos.&lt;/p&gt;&lt;p&gt;&lt;b&gt;4. Asignar fotos de defectos&lt;/b&gt;&lt;br&gt;Toque el símbolo de la cámara, haga la foto y ábrala después de guardarla. En el campo «Descripción del defecto» introduzca un texto para registrar un defecto nuevo con esta foto, o elija con la flecha un defecto existente.&lt;/p&gt;&lt;p&gt;&lt;b&gt;5. Importar los defectos en Ravelund&lt;/b&gt;&lt;br&gt;En el menú lateral de la app elija la sincronización y un modo de transferencia, transfiera el archivo a este ordenador e impórtelo aquí con «Importar archivo».&lt;/p&gt;&lt;p&gt;&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>RVLImportFromAppDialogClass</name>
    <message>
        <source>Import aus der Tessarin App</source>
        <translation>Importación desde la app de Tessarin</translation>
    </message>
    <message>
        <source>Datei importieren</source>
        <translation>Importar archivo</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>RVLInitialImportDialog</name>
    <message>
        <source>Automatischer Import neuer Mängel und Firmen beim Öffnen des Projekts</source>
        <translation>Importar automáticamente los defectos y empresas nuevos al abrir el proyecto</translation>
    </message>
    <message>
        <source>Zusätzlich auch bereits importierte Daten aktualisieren</source>
        <translation>Actualizar además los datos ya importados</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Datenimport aus Duduvidorar</source>
        <translation>Importación de datos desde Duduvidorar</translation>
    </message>
</context>
<context>
    <name>RVLLanguageDialog</name>
    <message>
        <source>Sprache wurde geändert</source>
        <translation>Se ha cambiado el idioma</translation>
    </message>
    <message>
        <source>Soll das Programm jetzt neu gestartet werden?</source>
        <translation>¿Desea reiniciar el programa ahora?</translation>
    </message>
    <message>
        <source>(Die neue Spracheinstellung erfordert einen Programm-Neustart)</source>
        <translation>(El nuevo idioma requiere reiniciar el programa)</translation>
    </message>
    <message>
        <source>Jetzt neu starten</source>
        <translation>Reiniciar ahora</translation>
    </message>
    <message>
        <source>Später neu starten</source>
        <translation>Reiniciar más tarde</translation>
    </message>
</context>
<context>
    <name>RVLLanguageDialogClass</name>
    <message>
        <source>Sprachauswahl</source>
        <translation>Selección de idioma</translation>
    </message>
    <message>
        <source>Sprache wählen</source>
        <translation>Elegir idioma</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Alemán</translation>
    </message>
    <message>
        <source>Spanisch</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Englisch</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>Englisch USA</source>
        <translation>Inglés (EE. UU.)</translation>
    </message>
    <message>
        <source>Die gewählte Sprache wird nach einem Neustart der Anwendung aktiviert.</source>
        <translation>El idioma elegido se activará después de reiniciar la aplicación.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>RVLLogoDialog</name>
    <message>
        <source>Logohöhe im Druck:</source>
        <translation>Altura del logotipo en la impresión:</translation>
    </message>
    <message>
        <source>Logos unter Kopfzeile anzeigen</source>
        <translation>Mostrar los logotipos debajo del encabezado</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Logo bearbeiten</source>
        <translation>Editar logotipo</translation>
    </message>
    <message>
        <source>Erstes Logo</source>
        <translation>Primer logotipo</translation>
    </message>
    <message>
        <source>Zweites Logo</source>
        <translation>Segundo logotipo</translation>
    </message>
</context>
<context>
    <name>RVLLogoPanel</name>
    <message>
        <source>Neues Logo einfügen</source>
        <translation>Insertar logotipo nuevo</translation>
    </message>
    <message>
        <source>Aktuelles Logo entfernen</source>
        <translation>Quitar el logotipo actual</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Zentriert</source>
        <translation>Centrado</translation>
    </message>
    <message>
        <source>Rechts</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Ausrichtung:</source>
        <translation>Alineación:</translation>
    </message>
    <message>
        <source>Logo auswählen</source>
        <translation>Seleccionar logotipo</translation>
    </message>
    <message>
        <source>Bilder (*.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)</source>
        <translation>Imágenes (*.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)</translation>
    </message>
    <message>
        <source>Logo bearbeiten</source>
        <translation>Editar logotipo</translation>
    </message>
    <message>
        <source>Das Logo konnte nicht gespeichert werden.</source>
        <translation>No se ha podido guardar el logotipo.</translation>
    </message>
</context>
<context>
    <name>RVLMainWindow</name>
    <message>
        <source>Rechtschreibprüfung aus</source>
        <translation>Desactivar corrección ortográfica</translation>
    </message>
    <message>
        <source>Rechtschreibprüfung ein</source>
        <translation>Activar corrección ortográfica</translation>
    </message>
    <message>
        <source>Dieser Mangel ist in keinem Plan verortet.
Mit einem Doppelklick in dieses Fenster können Sie dem Mangel einen Plan zuordnen.
Mit einem Doppelklick auf einen Mangel können Sie diesen Mangel bearbeiten.
</source>
        <translation>Este defecto no está ubicado en ningún plano.
Con un doble clic en esta ventana puede asignar un plano al defecto.
Con un doble clic en un defecto puede editar ese defecto.
</translation>
    </message>
    <message>
        <source>Spalten ausblenden</source>
        <translation>Ocultar columnas</translation>
    </message>
    <message>
        <source>Alle Spalten einblenden</source>
        <translation>Mostrar todas las columnas</translation>
    </message>
    <message>
        <source>Ravelund Projekt (*.rvp)</source>
        <translation>Proyecto de Ravelund (*.rvp)</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Beim Erstellen eines neuen Projekts ist ein Fehler aufgetreten!</source>
        <translation>¡Se ha producido un error al crear un proyecto nuevo!</translation>
    </message>
    <message>
        <source>Beim Öffnen des gewählten Projekts ist ein Fehler aufgetreten!</source>
        <translation>¡Se ha producido un error al abrir el proyecto elegido!</translation>
    </message>
    <message>
        <source>Projekt öffnen</source>
        <translation>Abrir proyecto</translation>
    </message>
    <message>
        <source>Datei speichern</source>
        <translation>Guardar archivo</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Guardar proyecto</translation>
    </message>
    <message>
        <source>Das Projekt kann nicht gespeichert werden, da die Datei
%1
schreibgeschützt ist.

Möchten Sie die Änderungen in einer neuen Datei speichern?</source>
        <translation>No se puede guardar el proyecto porque el archivo
%1
está protegido contra escritura.

¿Desea guardar los cambios en un archivo nuevo?</translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Projekt geändert</source>
        <translation>Proyecto modificado</translation>
    </message>
    <message>
        <source>Das Projekt wurde geändert.
Die Datei 
%1
ist jedoch schreibgeschützt.

Möchten Sie die Änderungen in einer neuen Datei speichern?</source>
        <translation>Se ha modificado el proyecto.
Pero el archivo
%1
está protegido contra escritura.

¿Desea guardar los cambios en un archivo nuevo?</translation>
    </message>
    <message>
        <source>Das Projekt wurde geändert. Möchten Sie die Änderungen speichern?</source>
        <translation>Se ha modificado el proyecto. ¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Beim Speichern des Projekts ist ein Fehler aufgetreten!</source>
        <translation>¡Se ha producido un error al guardar el proyecto!</translation>
    </message>
    <message>
        <source>Beim Schließen des Projekts ist ein Fehler aufgetreten!</source>
        <translation>¡Se ha producido un error al cerrar el proyecto!</translation>
    </message>
    <message>
        <source>Tessarin Ravelund</source>
        <translation>Tessarin Ravelund</translation>
    </message>
    <message>
        <source>Neues Ravelund-Projekt</source>
        <translation>Proyecto nuevo de Ravelund</translation>
    </message>
    <message>
        <source>Ravelund-Projekt - %0</source>
        <translation>Proyecto de Ravelund - %0</translation>
    </message>
    <message>
        <source>Datenbank bereinigen</source>
        <translation>Compactar base de datos</translation>
    </message>
    <message>
        <source> Verringern der Datenbankgröße durch Bereinigung der Datenbank

Bestimmte Datenbankvorgänge, wie z.B. das Löschen von Daten, führen zur Fragmentierung der Datenbank-Datei.
Durch das Bereinigen der Datenbank werden die Tabellendaten zusammenhängend angeordnet und die Datenbankdatei-Struktur wird neu organisiert.
Dieser Vorgang kann, insbesondere nach dem Löschen von Fotos, zu einer z.T. erheblichen Reduzierung der Dateigröße führen.
</source>
        <translation> Reducir el tamaño de la base de datos compactándola

Algunas operaciones, como eliminar datos, fragmentan el archivo de la base de datos.
Al compactar la base de datos, los datos de las tablas se guardan de forma contigua y se reorganiza la estructura del archivo de la base de datos.
Este proceso puede reducir el tamaño del archivo, a veces de forma considerable, sobre todo después de eliminar fotos.
</translation>
    </message>
    <message>
        <source>Neues Projekt</source>
        <translation>Proyecto nuevo</translation>
    </message>
    <message>
        <source>Das Projekt wurde noch nicht gespeichert.
Sie müssen das Projekt vor der Bereinigung der Datenbank speichern.</source>
        <translation>El proyecto aún no se ha guardado.
Debe guardar el proyecto antes de compactar la base de datos.</translation>
    </message>
    <message>
        <source>Das Projekt wurde geändert.
Vor dem Bereinigen der Datenbank werden die Änderungen gespeichert.
</source>
        <translation>Se ha modificado el proyecto.
Antes de compactar la base de datos se guardarán los cambios.
</translation>
    </message>
    <message>
        <source>Speichern und Bereinigen der Datenbank</source>
        <translation>Guardar y compactar la base de datos</translation>
    </message>
    <message>
        <source>Beim Speichern des Projekts ist ein Fehler aufgetreten!
Die Datenbank konnte nicht bereinigt werden.
</source>
        <translation>¡Se ha producido un error al guardar el proyecto!
No se ha podido compactar la base de datos.
</translation>
    </message>
    <message>
        <source>Hilfetexte ausschalten</source>
        <translation>Desactivar textos de ayuda</translation>
    </message>
    <message>
        <source>Hilfetexte einschalten</source>
        <translation>Activar textos de ayuda</translation>
    </message>
    <message>
        <source>Ravelund</source>
        <translation>Ravelund</translation>
    </message>
    <message>
        <source>Anleitung für den Datenimport aus einem Duduvidorar</source>
        <translation>Guía para importar datos desde un Duduvidorar</translation>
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
        <translation>Importación de datos desde el Duduvidorar para PC y Mac

La fuente de datos es el Duduvidorar de Tessarin. De él se importan a Ravelund los defectos, las fotos de defectos y las empresas. Desde Ravelund no se exporta ningún dato de vuelta al Duduvidorar.

Requisitos:

   1. Cree un Duduvidorar en el que se registren los defectos. Asigne allí las fotos de defectos a un defecto, ya que las demás fotos no se importan.
   2. El Duduvidorar se puede sincronizar con un dispositivo móvil, de modo que puede registrar los defectos en la propia obra.
   3. Después cree un proyecto de Ravelund y guárdelo.

Importación de datos desde el Duduvidorar:

   1. En el menú &quot;Importación de datos&quot;, elija la opción &quot;Importar defectos y empresas desde un Duduvidorar&quot;.
   2. En el diálogo de archivos, elija el archivo del Duduvidorar. Con ello queda vinculado de forma permanente al proyecto.
   3. El mensaje siguiente ofrece activar la importación automática. Esta se ejecutará cada vez que se abra el proyecto.
   4. Se importan los defectos, las fotos de defectos y las empresas.
   5. Guarde el proyecto.
</translation>
    </message>
    <message>
        <source>Anleitung für den Datenimport von einem Mobilgerät</source>
        <translation>Guía para importar datos desde un dispositivo móvil</translation>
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
        <translation>Importación de datos desde un dispositivo móvil

Con un smartphone o una tableta puede registrar defectos, fotos de defectos y empresas e importarlos a Ravelund. Este camino está pensado solo para usuarios que NO llevan un Duduvidorar.

Smartphone / tableta

   1. Instale la app gratuita de Tessarin desde Play Store (Android) o App Store (iOS).
   2. Inicie la app y cree un Duduvidorar.
   3. En el menú lateral, en &quot;Diarios de obra&quot;, abra la rueda dentada junto al nuevo Duduvidorar y elija el modo de importación/exportación (solo Android).
   4. &quot;Informes de obra&quot;: cree un informe de obra nuevo para cada visita, ya que la fecha del informe será la fecha de registro de los defectos.
   5. &quot;Registrar defectos&quot;: en el menú lateral elija &quot;Informes de obra&quot; y, dentro del informe, &quot;Defectos&quot;. Registre allí los defectos con sus datos, también las empresas.
   6. &quot;Registrar fotos de defectos y asignarlas a un defecto&quot;: las fotos que no están asignadas a ningún defecto no se importan. Tome la foto con el icono de la cámara, ábrala y, en el campo &quot;Descripción del defecto&quot;, escriba un texto para un defecto nuevo o elija un defecto existente con la flecha.
   7. &quot;Exportar datos&quot;: en el menú lateral elija &quot;Sincronización&quot;, luego el método, y transfiera el archivo al ordenador.

Importar defectos a Ravelund

   1. En el menú &quot;Importación de datos&quot;, elija la opción &quot;Importar defectos y empresas desde la app de Tessarin&quot;.
   2. Haga clic en &quot;Importar archivo&quot;.
   3. Elija el archivo de Duduvidorar (.jr2) que ha exportado la app.
   4. Guarde el proyecto.
</translation>
    </message>
    <message>
        <source>Automatischen Import und Aktualisierung vorhandener Mängel und Firmen ausschalten</source>
        <translation>Desactivar la importación automática y la actualización de los defectos y empresas existentes</translation>
    </message>
    <message>
        <source>Automatischen Import neuer Mängel und Firmen ausschalten</source>
        <translation>Desactivar la importación automática de defectos y empresas nuevos</translation>
    </message>
    <message>
        <source>Automatischen Import neuer Mängel und Firmen einschalten</source>
        <translation>Activar la importación automática de defectos y empresas nuevos</translation>
    </message>
    <message>
        <source>Automatischen Import und Aktualisierung vorhandener Mängel und Firmen einschalten</source>
        <translation>Activar la importación automática y la actualización de los defectos y empresas existentes</translation>
    </message>
    <message>
        <source>Das Modul Rechtschreibprüfung ist nicht geladen!</source>
        <translation>¡El módulo de corrección ortográfica no está cargado!</translation>
    </message>
    <message>
        <source>Projekt: %1</source>
        <translation>Proyecto: %1</translation>
    </message>
    <message>
        <source>Mängel und Firmen aus dem Duduvidorar aktualisieren</source>
        <translation>Actualizar defectos y empresas desde el Duduvidorar</translation>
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
        <translation>Mostrar todas las columnas</translation>
    </message>
    <message>
        <source>An Fenstergröße anpassen</source>
        <translation>Ajustar al tamaño de la ventana</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Vorherige Dateien...</source>
        <translation>Archivos recientes...</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Datenimport</source>
        <translation>Importación de datos</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Stammdaten</source>
        <translation>Datos maestros</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source> Hilfe</source>
        <translation> Ayuda</translation>
    </message>
    <message>
        <source>Symbolleiste</source>
        <translation>Barra de herramientas</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Datenbank bereinigen</source>
        <translation>Compactar base de datos</translation>
    </message>
    <message>
        <source>Placeholder</source>
        <translation>Placeholder</translation>
    </message>
    <message>
        <source>Mängelliste kompakt</source>
        <translation>Lista de defectos compacta</translation>
    </message>
    <message>
        <source>Mängelliste detailliert</source>
        <translation>Lista de defectos detallada</translation>
    </message>
    <message>
        <source>Druckvorschau</source>
        <translation>Vista previa de impresión</translation>
    </message>
    <message>
        <source>Mängel und Firmen aus einem Duduvidorar importieren</source>
        <translation>Importar defectos y empresas desde un Duduvidorar</translation>
    </message>
    <message>
        <source>Mängel und Firmen aus dem Duduvidorar aktualisieren</source>
        <translation>Actualizar defectos y empresas desde el Duduvidorar</translation>
    </message>
    <message>
        <source>Automatischen Import neuer Mängel und Firmen einschalten</source>
        <translation>Activar la importación automática de defectos y empresas nuevos</translation>
    </message>
    <message>
        <source>Automatischen Import und Aktualisierung vorhandener Mängel und Firmen einschalten</source>
        <translation>Activar la importación automática y la actualización de los defectos y empresas existentes</translation>
    </message>
    <message>
        <source>Mängel und Firmen aus der Tessarin App importieren
</source>
        <translation>Importar defectos y empresas desde la app de Tessarin
</translation>
    </message>
    <message>
        <source>Importiert Mängel aus der Tessarin App</source>
        <translation>Importa defectos desde la app de Tessarin</translation>
    </message>
    <message>
        <source>Wie übernehme ich Mängel und Firmen aus einem Duduvidorar?</source>
        <translation>¿Cómo incorporo defectos y empresas desde un Duduvidorar?</translation>
    </message>
    <message>
        <source>Wie übernehme ich Mängel und Firmen von einem Mobilgerät?</source>
        <translation>¿Cómo incorporo defectos y empresas desde un dispositivo móvil?</translation>
    </message>
    <message>
        <source>Import von Firmen aus anderer Ravelund-Datei</source>
        <translation>Importar empresas desde otro archivo de Ravelund</translation>
    </message>
    <message>
        <source>Import von Firmen aus Tessarin Duduvidorar</source>
        <translation>Importar empresas desde un Duduvidorar de Tessarin</translation>
    </message>
    <message>
        <source>Import von Firmen aus externer Adress-Datei</source>
        <translation>Importar empresas desde un archivo de direcciones externo</translation>
    </message>
    <message>
        <source>Mangel hinzufügen</source>
        <translation>Añadir defecto</translation>
    </message>
    <message>
        <source>neue Mängel</source>
        <translation>defectos nuevos</translation>
    </message>
    <message>
        <source>Pläne</source>
        <translation>Planos</translation>
    </message>
    <message>
        <source>Planverwaltung öffnen</source>
        <translation>Abrir gestión de planos</translation>
    </message>
    <message>
        <source>Projektdaten bearbeiten</source>
        <translation>Editar datos del proyecto</translation>
    </message>
    <message>
        <source>Firmenliste bearbeiten</source>
        <translation>Editar lista de empresas</translation>
    </message>
    <message>
        <source>Logo hinzufügen / bearbeiten</source>
        <translation>Añadir / editar logotipo</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estados</translation>
    </message>
    <message>
        <source>Statusverwaltung öffnen</source>
        <translation>Abrir gestión de estados</translation>
    </message>
    <message>
        <source>Standardmarker</source>
        <translation>Marcador estándar</translation>
    </message>
    <message>
        <source>Mängeltexte im Plan</source>
        <translation>Textos de defectos en el plano</translation>
    </message>
    <message>
        <source>Firmendaten Ausgabeformat</source>
        <translation>Formato de salida de los datos de empresa</translation>
    </message>
    <message>
        <source>Sprache wählen</source>
        <translation>Elegir idioma</translation>
    </message>
    <message>
        <source>Texte ändern - Eingabe</source>
        <translation>Cambiar textos de entrada</translation>
    </message>
    <message>
        <source>Plangröße</source>
        <translation>Tamaño de los planos</translation>
    </message>
    <message>
        <source>Fotogröße</source>
        <translation>Tamaño de las fotos</translation>
    </message>
    <message>
        <source>Rechtschreibprüfung aus</source>
        <translation>Desactivar corrección ortográfica</translation>
    </message>
    <message>
        <source>Hilfetexte einschalten</source>
        <translation>Activar textos de ayuda</translation>
    </message>
    <message>
        <source>Auf Updates prüfen</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Info über Ravelund</source>
        <translation>Acerca de Ravelund</translation>
    </message>
</context>
<context>
    <name>RVLMasterDataDialog</name>
    <message>
        <source>Die Projektdaten konnten nicht gespeichert werden.</source>
        <translation>No se han podido guardar los datos del proyecto.</translation>
    </message>
    <message>
        <source>Projektname</source>
        <translation>Nombre del proyecto</translation>
    </message>
    <message>
        <source>Bitte denken Sie daran, den Projektnamen in der Kopfzeile zu platzieren (empfohlen)!</source>
        <translation>¡Recuerde poner el nombre del proyecto en el encabezado (recomendado)!</translation>
    </message>
    <message>
        <source>- leer -</source>
        <translation>- vacío -</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Gewerk</source>
        <translation>Gremio</translation>
    </message>
    <message>
        <source>Vorname</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Nachname</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Straße</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>PLZ</source>
        <translation>C.P.</translation>
    </message>
    <message>
        <source>Stadt</source>
        <translation>Localidad</translation>
    </message>
    <message>
        <source>Telefon</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Handy</source>
        <translation>Móvil</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>Correo electrónico</translation>
    </message>
</context>
<context>
    <name>RVLMasterDataDialogClass</name>
    <message>
        <source>Projektdaten</source>
        <translation>Datos del proyecto</translation>
    </message>
    <message>
        <source>Projektname:</source>
        <translation>Nombre del proyecto:</translation>
    </message>
    <message>
        <source>Projektnummer:</source>
        <translation>Número del proyecto:</translation>
    </message>
    <message>
        <source>Druckausgabe</source>
        <translation>Impresión</translation>
    </message>
    <message>
        <source>Kopfzeile:</source>
        <translation>Encabezado:</translation>
    </message>
    <message>
        <source>Links:</source>
        <translation>Izquierda:</translation>
    </message>
    <message>
        <source>Mitte:</source>
        <translation>Centro:</translation>
    </message>
    <message>
        <source>Rechts:</source>
        <translation>Derecha:</translation>
    </message>
    <message>
        <source>Fußzeile:</source>
        <translation>Pie de página:</translation>
    </message>
    <message>
        <source>Firmenliste</source>
        <translation>Lista de empresas</translation>
    </message>
    <message>
        <source>Firmendaten</source>
        <translation>Datos de empresa</translation>
    </message>
    <message>
        <source>Firmendaten Ausgabeformat</source>
        <translation>Formato de salida de los datos de empresa</translation>
    </message>
    <message>
        <source>Ausgabeformat für Firmendaten</source>
        <translation>Formato de salida para los datos de empresa</translation>
    </message>
    <message>
        <source>Text 1:</source>
        <translation>Texto 1:</translation>
    </message>
    <message>
        <source>Text 2:</source>
        <translation>Texto 2:</translation>
    </message>
    <message>
        <source>Dieses Feld in Klammern setzen</source>
        <translation>Poner este campo entre paréntesis</translation>
    </message>
    <message>
        <source>Text 3:</source>
        <translation>Texto 3:</translation>
    </message>
    <message>
        <source>Beispiel:</source>
        <translation>Ejemplo:</translation>
    </message>
    <message>
        <source>Auf Werkseinstellungen zurücksetzen</source>
        <translation>Restablecer la configuración de fábrica</translation>
    </message>
    <message>
        <source>Firmen importieren</source>
        <translation>Importar empresas</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>RVLPhotoEditor</name>
    <message>
        <source>Eigenes Symbol erstellen</source>
        <translation>Crear símbolo propio</translation>
    </message>
    <message>
        <source>Änderungen verwerfen</source>
        <translation>Descartar cambios</translation>
    </message>
    <message>
        <source>Sollen die Änderungen verworfen werden?</source>
        <translation>¿Desea descartar los cambios?</translation>
    </message>
    <message>
        <source>Änderungen übernehmen</source>
        <translation>Aplicar cambios</translation>
    </message>
    <message>
        <source>Ihre Änderungen werden jetzt in das Bild übernommen.
Dieser Vorgang lässt sich nicht rückgängig machen.</source>
        <translation>Sus cambios se aplicarán ahora a la imagen.
Este proceso no se puede deshacer.</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Das Foto konnte nicht gespeichert werden.</source>
        <translation>No se ha podido guardar la foto.</translation>
    </message>
    <message>
        <source>Objektfarbe wählen</source>
        <translation>Elegir color del objeto</translation>
    </message>
    <message>
        <source>Objekte drehen</source>
        <translation>Girar objetos</translation>
    </message>
    <message>
        <source>Sie haben kein Objekt ausgewählt.
Sie wählen ein Objekt aus, indem Sie es anklicken.
Sie wählen mehrere Objekte aus, indem Sie sie bei gedrückter Strg-Taste anklicken.
</source>
        <translation>No ha seleccionado ningún objeto.
Para seleccionar un objeto, haga clic en él.
Para seleccionar varios objetos, haga clic en ellos manteniendo pulsada la tecla Ctrl.
</translation>
    </message>
    <message>
        <source>Objekt vergrößern</source>
        <translation>Ampliar objeto</translation>
    </message>
    <message>
        <source>Objekt verkleinern</source>
        <translation>Reducir objeto</translation>
    </message>
</context>
<context>
    <name>RVLPhotoEditorClass</name>
    <message>
        <source>Foto bearbeiten</source>
        <translation>Editar foto</translation>
    </message>
    <message>
        <source>Foto</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Zeichnen</source>
        <translation>Dibujar</translation>
    </message>
    <message>
        <source>Pfeile</source>
        <translation>Flechas</translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation>Símbolos</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Hintergrund nach links drehen</source>
        <translation>Girar el fondo hacia la izquierda</translation>
    </message>
    <message>
        <source>Hintergrund nach rechts drehen</source>
        <translation>Girar el fondo hacia la derecha</translation>
    </message>
    <message>
        <source>Freihand zeichnen</source>
        <translation>Dibujar a mano alzada</translation>
    </message>
    <message>
        <source>Linie einfügen</source>
        <translation>Insertar línea</translation>
    </message>
    <message>
        <source>Linienzug einfügen</source>
        <translation>Insertar polilínea</translation>
    </message>
    <message>
        <source>Text  einfügen</source>
        <translation>Insertar texto</translation>
    </message>
    <message>
        <source>Kreis einfügen</source>
        <translation>Insertar círculo</translation>
    </message>
    <message>
        <source>Ellipse einfügen</source>
        <translation>Insertar elipse</translation>
    </message>
    <message>
        <source>Quadrat  einfügen</source>
        <translation>Insertar cuadrado</translation>
    </message>
    <message>
        <source>Rechteck einfügen</source>
        <translation>Insertar rectángulo</translation>
    </message>
    <message>
        <source>Pfeil einfügen</source>
        <translation>Insertar flecha</translation>
    </message>
    <message>
        <source>Doppelpfeil einfügen</source>
        <translation>Insertar flecha doble</translation>
    </message>
    <message>
        <source>Dreieck einfügen</source>
        <translation>Insertar triángulo</translation>
    </message>
    <message>
        <source>☜</source>
        <translation>☜</translation>
    </message>
    <message>
        <source>Symbol einfügen</source>
        <translation>Insertar símbolo</translation>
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
        <translation>Insertar símbolo numérico</translation>
    </message>
    <message>
        <source>①</source>
        <translation>①</translation>
    </message>
    <message>
        <source>weiteres Symbol einfügen</source>
        <translation>insertar otro símbolo</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Farbe ändern</source>
        <translation>Cambiar color</translation>
    </message>
    <message>
        <source>Linienstärke ändern</source>
        <translation>Cambiar grosor de línea</translation>
    </message>
    <message>
        <source>Selektierte Objekte nach rechts drehen</source>
        <translation>Girar los objetos seleccionados hacia la derecha</translation>
    </message>
    <message>
        <source>Selektierte Objekte nach links drehen</source>
        <translation>Girar los objetos seleccionados hacia la izquierda</translation>
    </message>
    <message>
        <source>Selektierte Objekte vergrößern</source>
        <translation>Ampliar los objetos seleccionados</translation>
    </message>
    <message>
        <source>Selektierte Objekte verkleinern</source>
        <translation>Reducir los objetos seleccionados</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>RVLPhotoInfoDialog</name>
    <message>
        <source>Bild um 90° nach links drehen</source>
        <translation>Girar la imagen 90° a la izquierda</translation>
    </message>
    <message>
        <source>Bild um 90° nach rechts drehen</source>
        <translation>Girar la imagen 90° a la derecha</translation>
    </message>
    <message>
        <source>Bild um 180° drehen</source>
        <translation>Girar la imagen 180°</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Das Foto konnte nicht gespeichert werden.</source>
        <translation>No se ha podido guardar la foto.</translation>
    </message>
    <message>
        <source>Fotos auswählen</source>
        <translation>Seleccionar fotos</translation>
    </message>
    <message>
        <source>Fotos (*.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)</source>
        <translation>Fotos (*.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)</translation>
    </message>
    <message>
        <source>Fehler Fotoimport</source>
        <translation>Error al importar la foto</translation>
    </message>
    <message>
        <source>Das Foto %1 konnte nicht importiert werden.</source>
        <translation>No se ha podido importar la foto %1.</translation>
    </message>
    <message>
        <source>Fotoimport</source>
        <translation>Importación de fotos</translation>
    </message>
    <message>
        <source>Bitte nehmen Sie nur dann Fotos im Hochformat auf, wenn das Motiv es nicht anders zulässt. Die beste Platzausnutzung im Bericht erreichen Sie mit Fotos im Querformat. Hochformate mit Seitenverhältnissen größer 4:3 können aus Platzgründen zugeschnitten werden.</source>
        <translation>Haga fotos en vertical solo cuando el motivo no permita otra cosa. El mejor aprovechamiento del espacio en el informe se consigue con fotos en horizontal. Las fotos verticales con una relación de aspecto mayor de 4:3 pueden recortarse por motivos de espacio.</translation>
    </message>
    <message>
        <source>Foto löschen</source>
        <translation>Eliminar foto</translation>
    </message>
    <message>
        <source>Sie haben 1 Foto zum Löschen ausgewählt.
Soll dieses Foto tatsächlich gelöscht werden?</source>
        <translation>Ha seleccionado 1 foto para eliminar.
¿Seguro que desea eliminar esta foto?</translation>
    </message>
    <message>
        <source>Fotos löschen</source>
        <translation>Eliminar fotos</translation>
    </message>
    <message numerus="yes">
        <source>Sie haben %n Fotos zum Löschen ausgewählt.
Sollen diese Foto tatsächlich gelöscht werden?</source>
        <translation>
            <numerusform>Ha seleccionado %n foto para eliminar.
¿Seguro que desea eliminarla?</numerusform>
            <numerusform>Ha seleccionado %n fotos para eliminar.
¿Seguro que desea eliminar estas fotos?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RVLPhotoInfoDialogClass</name>
    <message>
        <source>Fotos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Fotos hinzufügen</source>
        <translation>Añadir fotos</translation>
    </message>
    <message>
        <source>Fotos entfernen</source>
        <translation>Quitar fotos</translation>
    </message>
    <message>
        <source>In das Foto zeichnen und schreiben</source>
        <translation>Dibujar y escribir en la foto</translation>
    </message>
    <message>
        <source>Fotogröße</source>
        <translation>Tamaño de las fotos</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>RVLPlainTextEditorClass</name>
    <message>
        <source>Text bearbeiten</source>
        <translation>Editar texto</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Text fett</source>
        <translation>Texto en negrita</translation>
    </message>
    <message>
        <source>Text kursiv</source>
        <translation>Texto en cursiva</translation>
    </message>
    <message>
        <source>Text unterstrichen</source>
        <translation>Texto subrayado</translation>
    </message>
    <message>
        <source>Hier den Text eingeben</source>
        <translation>Escriba aquí el texto</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Valores predeterminados</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>RVLPlanEditor</name>
    <message>
        <source>Plan bearbeiten</source>
        <translation>Editar plano</translation>
    </message>
    <message>
        <source>Das Planbild konnte nicht gelesen werden.</source>
        <translation>No se ha podido leer la imagen del plano.</translation>
    </message>
    <message>
        <source>Änderungen verwerfen</source>
        <translation>Descartar cambios</translation>
    </message>
    <message>
        <source>Sollen die Änderungen verworfen werden?</source>
        <translation>¿Desea descartar los cambios?</translation>
    </message>
    <message>
        <source>Marker austauschen</source>
        <translation>Cambiar marcador</translation>
    </message>
    <message>
        <source>Sie haben keinen Marker ausgewählt.
Sie wählen einen Marker aus, indem Sie ihn anklicken.
Sie wählen mehrere Marker aus, indem Sie sie bei gedrückter Strg-Taste anklicken.
</source>
        <translation>No ha seleccionado ningún marcador.
Para seleccionar un marcador, haga clic en él.
Para seleccionar varios marcadores, haga clic en ellos manteniendo pulsada la tecla Ctrl.
</translation>
    </message>
    <message>
        <source>Sie haben mehrere Marker ausgewählt.
Sollen diese Marker wirklich alle ausgetauscht werden? </source>
        <translation>Ha seleccionado varios marcadores.
¿Seguro que desea cambiar todos estos marcadores? </translation>
    </message>
    <message>
        <source>Sie haben kein Objekt ausgewählt.
Sie wählen ein Objekt aus, indem Sie es anklicken.
Sie wählen mehrere Objekte aus, indem Sie sie bei gedrückter Strg-Taste anklicken.
</source>
        <translation>No ha seleccionado ningún objeto.
Para seleccionar un objeto, haga clic en él.
Para seleccionar varios objetos, haga clic en ellos manteniendo pulsada la tecla Ctrl.
</translation>
    </message>
    <message>
        <source>Objekte drehen</source>
        <translation>Girar objetos</translation>
    </message>
    <message>
        <source>Objekt vergrößern</source>
        <translation>Ampliar objeto</translation>
    </message>
    <message>
        <source>Objekt verkleinern</source>
        <translation>Reducir objeto</translation>
    </message>
    <message>
        <source>Objektfarbe wählen</source>
        <translation>Elegir color del objeto</translation>
    </message>
</context>
<context>
    <name>RVLPlanEditorClass</name>
    <message>
        <source>Plan bearbeiten</source>
        <translation>Editar plano</translation>
    </message>
    <message>
        <source>Farbe ändern</source>
        <translation>Cambiar color</translation>
    </message>
    <message>
        <source>Selektierte Objekte nach rechts drehen</source>
        <translation>Girar los objetos seleccionados hacia la derecha</translation>
    </message>
    <message>
        <source>Selektierte Objekte nach links drehen</source>
        <translation>Girar los objetos seleccionados hacia la izquierda</translation>
    </message>
    <message>
        <source>Selektierte Objekte vergrößern</source>
        <translation>Ampliar los objetos seleccionados</translation>
    </message>
    <message>
        <source>Selektierte Objekte verkleinern</source>
        <translation>Reducir los objetos seleccionados</translation>
    </message>
    <message>
        <source>An Fenstergröße anpassen</source>
        <translation>Ajustar al tamaño de la ventana</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>RVLPlanGraphicsView</name>
    <message>
        <source>Marker/Texte löschen</source>
        <translation>Eliminar marcadores/textos</translation>
    </message>
    <message>
        <source>Sollen die selektierten Elemente wirklich gelöscht werden?</source>
        <translation>¿Seguro que desea eliminar los elementos seleccionados?</translation>
    </message>
    <message>
        <source>Mangel %1</source>
        <translation>Defecto %1</translation>
    </message>
</context>
<context>
    <name>RVLPlanInfoDialog</name>
    <message>
        <source>Wählen Sie zunächst per Mausklick einen Plan aus.</source>
        <translation>Primero seleccione un plano con un clic del ratón.</translation>
    </message>
    <message>
        <source>Sie haben mehrere Pläne ausgewählt. Wählen Sie nur einen Plan aus.</source>
        <translation>Ha seleccionado varios planos. Seleccione solo un plano.</translation>
    </message>
    <message>
        <source>Plan auswählen</source>
        <translation>Seleccionar plano</translation>
    </message>
    <message>
        <source>Fehler Plan Import</source>
        <translation>Error al importar el plano</translation>
    </message>
    <message>
        <source>Der Plan %1 konnte nicht importiert werden.</source>
        <translation>No se ha podido importar el plano %1.</translation>
    </message>
    <message>
        <source>Plan löschen</source>
        <translation>Eliminar plano</translation>
    </message>
    <message>
        <source>Sie haben 1 Plan zum Löschen ausgewählt.
Soll dieser Plan tatsächlich gelöscht werden?</source>
        <translation>Ha seleccionado 1 plano para eliminar.
¿Seguro que desea eliminar este plano?</translation>
    </message>
    <message>
        <source>Pläne löschen</source>
        <translation>Eliminar planos</translation>
    </message>
    <message>
        <source>Der Plan %1 ist einem Mangel zugeordnet.
Wenn Sie den Plan löschen, wird diese Zuordnung aufgehoben. Der Mangel ist dann nicht mehr verortet.

Soll dieser Plan tatsächlich gelöscht werden?</source>
        <translation>El plano %1 está asignado a un defecto.
Si elimina el plano, se anulará esta asignación. El defecto dejará de estar ubicado en un plano.

¿Seguro que desea eliminar este plano?</translation>
    </message>
    <message>
        <source>Das Planbild %1 konnte nicht gelöscht werden.</source>
        <translation>No se ha podido eliminar la imagen del plano %1.</translation>
    </message>
    <message>
        <source>Neue Planversion laden</source>
        <translation>Cargar nueva versión del plano</translation>
    </message>
    <message>
        <source>neue Planversion auswählen</source>
        <translation>seleccionar nueva versión del plano</translation>
    </message>
    <message>
        <source>Die neue Planversion wurde erfolgreich importiert.
Sie sollten die Lage der Marker und Texte im Plan an den neuen Planinhalt anpassen.

Soll der Planeditor jetzt geöffnet werden?
</source>
        <translation>La nueva versión del plano se ha importado correctamente.
Debería ajustar la posición de los marcadores y textos al nuevo contenido del plano.

¿Desea abrir ahora el editor de planos?
</translation>
    </message>
    <message>
        <source>Planauswahl</source>
        <translation>Selección de plano</translation>
    </message>
    <message>
        <source>Plan austauschen</source>
        <translation>Sustituir plano</translation>
    </message>
    <message>
        <source>Dem Mangel ist bereits ein Plan zugeordnet.
Soll dem Mangel tatsächlich ein neuer Plan zugeordnet werden?</source>
        <translation>El defecto ya tiene un plano asignado.
¿Seguro que desea asignar un plano nuevo al defecto?</translation>
    </message>
    <message numerus="yes">
        <source>Sie haben %n Pläne zum Löschen ausgewählt.
Sollen diese Pläne tatsächlich gelöscht werden?</source>
        <translation>
            <numerusform>Ha seleccionado %n plano para eliminar.
¿Seguro que desea eliminarlo?</numerusform>
            <numerusform>Ha seleccionado %n planos para eliminar.
¿Seguro que desea eliminar estos planos?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Der Plan %1 ist %n Mängeln zugeordnet.
Wenn Sie den Plan löschen, werden diese Zuordnungen aufgehoben. Die Mängel sind dann nicht mehr verortet.

Soll dieser Plan tatsächlich gelöscht werden?</source>
        <translation>
            <numerusform>El plano %1 está asignado a %n defecto.
Si elimina el plano, se anulará esta asignación. El defecto dejará de estar ubicado en un plano.

¿Seguro que desea eliminar este plano?</numerusform>
            <numerusform>El plano %1 está asignado a %n defectos.
Si elimina el plano, se anularán estas asignaciones. Los defectos dejarán de estar ubicados en un plano.

¿Seguro que desea eliminar este plano?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RVLPlanInfoDialogClass</name>
    <message>
        <source>Pläne</source>
        <translation>Planos</translation>
    </message>
    <message>
        <source>Pläne hinzufügen</source>
        <translation>Añadir planos</translation>
    </message>
    <message>
        <source>Pläne entfernen</source>
        <translation>Quitar planos</translation>
    </message>
    <message>
        <source>Neue Planversion laden</source>
        <translation>Cargar nueva versión del plano</translation>
    </message>
    <message>
        <source>Plangröße</source>
        <translation>Tamaño de los planos</translation>
    </message>
    <message>
        <source>Ausgewählten Plan dem Mangel zuordnen</source>
        <translation>Asignar el plano seleccionado al defecto</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>RVLPlanInfoEditorClass</name>
    <message>
        <source>Plandaten eingeben</source>
        <translation>Introducir datos del plano</translation>
    </message>
    <message>
        <source>Plan-Name oder Nummer:</source>
        <translation>Nombre o número del plano:</translation>
    </message>
    <message>
        <source>Planindex:</source>
        <translation>Índice del plano:</translation>
    </message>
    <message>
        <source>Datum:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>RVLPrintDefects</name>
    <message>
        <source>Dateifehler</source>
        <translation>Error de archivo</translation>
    </message>
    <message>
        <source>Die Datei
%1
existiert bereits und kann nicht überschrieben werden.
Überprüfen Sie
- ob die Datei bereits geöffnet ist
- Ihre Schreibrechte für die Datei.</source>
        <translation>El archivo
%1
ya existe y no se puede sobrescribir.
Compruebe
- si el archivo ya está abierto
- sus permisos de escritura sobre el archivo.</translation>
    </message>
    <message>
        <source>Speichern als PDF-Dokument</source>
        <translation>Guardar como documento PDF</translation>
    </message>
    <message>
        <source>Pdf files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>PDF gespeichert</source>
        <translation>PDF guardado</translation>
    </message>
    <message>
        <source>Die PDF-Datei wurde gespeichert unter:
%1

Es konnte kein Programm zum Anzeigen geöffnet werden.</source>
        <translation>El archivo PDF se ha guardado en:
%1

No se ha podido abrir ningún programa para mostrarlo.</translation>
    </message>
    <message>
        <source>Die PDF-Datei %1 konnte nicht geschrieben werden.</source>
        <translation>No se ha podido escribir el archivo PDF %1.</translation>
    </message>
    <message>
        <source>usw...</source>
        <translation>etc.</translation>
    </message>
    <message>
        <source>%1 -  Mängelliste.pdf</source>
        <translation>%1 - Lista de defectos.pdf</translation>
    </message>
</context>
<context>
    <name>RVLPrintModeSelectDialog</name>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Mängelliste &amp;kompakt</source>
        <translation>Lista de defectos co&amp;mpacta</translation>
    </message>
    <message>
        <source>Mängelliste &amp;detailliert</source>
        <translation>Lista de defectos &amp;detallada</translation>
    </message>
    <message>
        <source>Druckformat wählen</source>
        <translation>Elegir formato de impresión</translation>
    </message>
</context>
<context>
    <name>RVLProgressDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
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
        <translation>error interno</translation>
    </message>
    <message>
        <source>Datenbank-Initialisierung fehlgeschlagen.</source>
        <translation>Ha fallado la inicialización de la base de datos.</translation>
    </message>
    <message>
        <source>Datenbankfehler</source>
        <translation>Error de base de datos</translation>
    </message>
    <message>
        <source>Die temporäre Datei
%1
konnte nicht angelegt werden.</source>
        <translation>El archivo temporal
%1
no se ha podido crear.</translation>
    </message>
    <message>
        <source>Neues Projekt</source>
        <translation>Proyecto nuevo</translation>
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
        <translation>Error de archivo</translation>
    </message>
    <message>
        <source>Das Projekt wurde nicht gespeichert. Die Arbeitskopie mit dem letzten Bearbeitungsstand bleibt erhalten unter
%1</source>
        <translation>El proyecto no se ha guardado. La copia de trabajo con el último estado de edición se conserva en
%1</translation>
    </message>
    <message>
        <source>Löschen der Datei
%1
 fehlgeschlagen.</source>
        <translation>El archivo
%1
no se ha podido eliminar.</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Beschreibung</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Autor</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Erfasst am</source>
        <translation>Registrado el</translation>
    </message>
    <message>
        <source>Raum</source>
        <translation>Estancia</translation>
    </message>
    <message>
        <source>Raumbuch-Nr.</source>
        <translation>N.º libro de estancias</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>Plano</translation>
    </message>
    <message>
        <source>Fotos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Beseitigungsanweisung</source>
        <translation>Instrucciones de subsanación</translation>
    </message>
    <message>
        <source>Priorität</source>
        <translation>Prioridad</translation>
    </message>
    <message>
        <source>Frist</source>
        <translation>Plazo</translation>
    </message>
    <message>
        <source>1. Nachfrist</source>
        <translation>1.ª prórroga</translation>
    </message>
    <message>
        <source>2. Nachfrist</source>
        <translation>2.ª prórroga</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Minderung</source>
        <translation>Reducción</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Plan-Name oder Nummer</source>
        <translation>Nombre o número del plano</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Índice</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Titel</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Kommentar</source>
        <translation>Comentario</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Gewerk</source>
        <translation>Gremio</translation>
    </message>
    <message>
        <source>Vorname</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Nachname</source>
        <translation>Apellidos</translation>
    </message>
    <message>
        <source>Straße</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>PLZ</source>
        <translation>C.P.</translation>
    </message>
    <message>
        <source>Stadt</source>
        <translation>Localidad</translation>
    </message>
    <message>
        <source>Telefon</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Mobil</source>
        <translation>Móvil</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Adressenliste</source>
        <translation>Lista de direcciones</translation>
    </message>
    <message>
        <source>AN</source>
        <translation>PARA</translation>
    </message>
    <message>
        <source>BCC</source>
        <translation>CCO</translation>
    </message>
    <message>
        <source>Typ/Gewerk</source>
        <translation>Tipo/gremio</translation>
    </message>
    <message>
        <source>Raumname</source>
        <translation>Nombre de la estancia</translation>
    </message>
    <message>
        <source>Neue Adressliste</source>
        <translation>Lista de direcciones nueva</translation>
    </message>
    <message>
        <source>Die Datei
%1
existiert nicht.</source>
        <translation>El archivo
%1
no existe.</translation>
    </message>
    <message>
        <source>Die Working Copy Datei konnte nicht erstellt werden.</source>
        <translation>No se ha podido crear el archivo de la copia de trabajo.</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht geöffnet werden, da sie in Bearbeitung ist von
User: %1
Computer: %2
seit dem %3 %4 Uhr.</source>
        <translation>No se ha podido abrir el archivo porque lo está editando
el usuario: %1
en el ordenador: %2
desde el %3 a las %4.</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht geöffnet werden, da sie in Bearbeitung ist.</source>
        <translation>No se ha podido abrir el archivo porque se está editando.</translation>
    </message>
    <message>
        <source>Datenbank in Bearbeitung</source>
        <translation>Base de datos en edición</translation>
    </message>
    <message>
        <source>Die Arbeitskopie ist beschädigt.</source>
        <translation>La copia de trabajo está dañada.</translation>
    </message>
    <message>
        <source>Die Arbeitskopie stammt von User %1 auf Computer %2.</source>
        <translation>La copia de trabajo es del usuario %1 en el ordenador %2.</translation>
    </message>
    <message>
        <source>Die Arbeitskopie
%1
konnte nicht beiseitegelegt werden.</source>
        <translation>La copia de trabajo
%1
no se ha podido apartar.</translation>
    </message>
    <message>
        <source>Datei öffnen</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>Sie wurde nicht geöffnet, sondern unverändert gesichert unter
%1</source>
        <translation>No se ha abierto, sino que se ha guardado sin cambios en
%1</translation>
    </message>
    <message>
        <source>Die letzte Bearbeitung der Mängel-Datei wurde nicht ordnungsgemäß abgeschlossen.
Der letzte Bearbeitungsstand wird geöffnet. Speichern Sie die Datei, wenn Sie diesen Stand behalten wollen.</source>
        <translation>La última edición del archivo de defectos no se cerró correctamente.
Se abrirá el último estado de edición. Guarde el archivo si desea conservar este estado.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht geöffnet werden, da sie mit einer neueren Programmversion erstellt wurde.</source>
        <translation>No se puede abrir el archivo porque se creó con una versión más reciente del programa.</translation>
    </message>
    <message>
        <source>Die interne Struktur der Mängel-Datenbank ist beschädigt.
Wenn Sie mit dieser Datenbank weiterarbeiten, drohen Datenverluste!
</source>
        <translation>La estructura interna de la base de datos de defectos está dañada.
¡Si sigue trabajando con esta base de datos, puede perder datos!
</translation>
    </message>
    <message>
        <source>Beschädigte Datenbank-Datei</source>
        <translation>Archivo de base de datos dañado</translation>
    </message>
    <message>
        <source>Das neueste unbeschädigte Backup stammt vom %1.
Soll dieses Backup wiederhergestellt werden (empfohlen)?</source>
        <translation>La copia de seguridad intacta más reciente es del %1.
¿Desea restaurar esta copia de seguridad (recomendado)?</translation>
    </message>
    <message>
        <source>Backup wiederherstellen</source>
        <translation>Restaurar copia de seguridad</translation>
    </message>
    <message>
        <source>Es existieren keine Backup-Dateien. Wenn sie über Sicherungskopien dieser Datei verfügen, stellen Sie diese wieder her.
</source>
        <translation>No existe ninguna copia de seguridad automática. Si tiene copias de seguridad propias de este archivo, restáurelas.
</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Die Backup-Dateien sind ebenfalls beschädigt. Wenn sie über Sicherungskopien dieser Datei verfügen, stellen Sie diese wieder her.
</source>
        <translation>Las copias de seguridad automáticas también están dañadas. Si tiene copias de seguridad propias de este archivo, restáurelas.
</translation>
    </message>
    <message>
        <source>Beschädigte Datei öffnen</source>
        <translation>Abrir el archivo dañado</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht wiederhegestellt werden.
</source>
        <translation>No se ha podido restaurar el archivo.
</translation>
    </message>
    <message>
        <source>Die Datei wurde erfolgreich wiederhergestellt und wird jetzt geöffnet.
Die beschädigte Datei wurde umbenannt in %2.</source>
        <translation>El archivo se ha restaurado correctamente y ahora se abrirá.
El archivo dañado se ha renombrado como %2.</translation>
    </message>
    <message>
        <source>Datei-Warnung</source>
        <translation>Aviso de archivo</translation>
    </message>
    <message>
        <source>Sie haben keine Schreibrechte für die Datei %1.
Wenn Sie die Datei speichern wollen, können Sie dies nur unter einem anderen Namen oder in einen anderen Ordner.
Wählen Sie hierzu im Menü &apos;Datei&apos; den Menüpunkt &apos;Speichern unter&apos;.</source>
        <translation>No tiene permisos de escritura sobre el archivo %1.
Si desea guardar el archivo, solo puede hacerlo con otro nombre o en otra carpeta.
Para ello, elija en el menú &apos;Archivo&apos; la opción &apos;Guardar como&apos;.</translation>
    </message>
    <message>
        <source>Tabelle RVL fehlt</source>
        <translation>Falta la tabla RVL</translation>
    </message>
    <message>
        <source>Fehler beim Kopieren der Backup-Datei %1.</source>
        <translation>Error al copiar la copia de seguridad %1.</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht in %2 umbenannt werden.</source>
        <translation>No se ha podido renombrar el archivo %1 como %2.</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Speicher-Fehler</source>
        <translation>Error al guardar</translation>
    </message>
    <message>
        <source>Sie können die Datei %1 nicht speichern, da sie keine Schreibrechte besitzen.
Wählen Sie im Menü &apos;Datei&apos; den Menüpunkt &apos;Speichern unter&apos;,
um die Datei unter einem anderen Namen oder in einen anderen Ordner zu speichern.
</source>
        <translation>No puede guardar el archivo %1 porque no tiene permisos de escritura.
Elija en el menú &apos;Archivo&apos; la opción &apos;Guardar como&apos;
para guardar el archivo con otro nombre o en otra carpeta.
</translation>
    </message>
    <message>
        <source>Die Datei
%1
kann nicht überschrieben werden, da sie in Bearbeitung ist.</source>
        <translation>El archivo
%1
no se puede sobrescribir porque se está editando.</translation>
    </message>
    <message>
        <source>Dateiname fehlt.</source>
        <translation>Falta el nombre del archivo.</translation>
    </message>
    <message>
        <source>Fehler beim Kopieren der Working Copy Datei.</source>
        <translation>Error al copiar el archivo de la copia de trabajo.</translation>
    </message>
    <message>
        <source>Kopieren der Datei
%1
 fehlgeschlagen.</source>
        <translation>El archivo
%1
no se ha podido copiar.</translation>
    </message>
    <message>
        <source>Fehler beim Kopieren der User Data Datei.</source>
        <translation>Error al copiar el archivo de datos de usuario.</translation>
    </message>
    <message>
        <source>Umbenennen der Backup-Datei
%1
 fehlgeschlagen.</source>
        <translation>La copia de seguridad
%1
no se ha podido renombrar.</translation>
    </message>
    <message>
        <source>Die Datei
%1
konnte nicht gelöscht werden.</source>
        <translation>El archivo
%1
no se ha podido eliminar.</translation>
    </message>
    <message>
        <source>Löschen der Backup-Datei
%1
 fehlgeschlagen.</source>
        <translation>La copia de seguridad
%1
no se ha podido eliminar.</translation>
    </message>
    <message>
        <source>Datenbank bereinigen</source>
        <translation>Compactar base de datos</translation>
    </message>
    <message>
        <source>Das Projekt wurde noch nicht gespeichert.
Speichern Sie es zuerst unter einem Namen, dann kann die Datenbank bereinigt werden.</source>
        <translation>El proyecto aún no se ha guardado.
Guárdelo primero con un nombre; después se podrá compactar la base de datos.</translation>
    </message>
    <message>
        <source>Die Datenbank wird jetzt bereinigt.
Dieser Vorgang kann für größere Datenbanken mehrere Minuten dauern.

Unterbrechen Sie diesen Vorgang nicht und schalten Sie den Computer nicht aus.
</source>
        <translation>Ahora se compactará la base de datos.
En bases de datos grandes, este proceso puede tardar varios minutos.

No interrumpa el proceso ni apague el ordenador.
</translation>
    </message>
    <message>
        <source>Aufgrund eines SQL-Fehlers konnte die Datenbank nicht bereinigt werden.</source>
        <translation>No se ha podido compactar la base de datos debido a un error de SQL.</translation>
    </message>
    <message>
        <source>Beim Speichern des Projekts ist ein Fehler aufgetreten!
Die Datenbank konnte nicht bereinigt werden.
</source>
        <translation>¡Se ha producido un error al guardar el proyecto!
No se ha podido compactar la base de datos.
</translation>
    </message>
    <message>
        <source>Die Datenbank wurde erfolgreich bereinigt.
Die Dateigröße wurde von %1 auf %2 reduziert.</source>
        <translation>La base de datos se ha compactado correctamente.
El tamaño del archivo se ha reducido de %1 a %2.</translation>
    </message>
    <message>
        <source>Die Datenbank wurde erfolgreich bereinigt.
</source>
        <translation>La base de datos se ha compactado correctamente.
</translation>
    </message>
    <message>
        <source>unbekannt</source>
        <translation>desconocido</translation>
    </message>
</context>
<context>
    <name>RVLSettingsImageSizeDialog</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Standardeinstellung</source>
        <translation>Configuración predeterminada</translation>
    </message>
    <message>
        <source>Bildgröße Pläne</source>
        <translation>Tamaño de imagen de los planos</translation>
    </message>
    <message>
        <source>Bildgröße Fotos</source>
        <translation>Tamaño de imagen de las fotos</translation>
    </message>
    <message>
        <source>Pläne</source>
        <translation>planos</translation>
    </message>
    <message>
        <source>Fotos</source>
        <translation>fotos</translation>
    </message>
    <message>
        <source>Hier können Sie festlegen auf welche Pixelanzahl große %1 komprimiert werden sollen.
Mit höheren Werten steigt sowohl die Bildqualität als auch die Dateigröße.
Die Komprimierung erfolgt nur für neu hinzugefügte %2.</source>
        <translation>Aquí puede definir el número de píxeles al que se comprimirán %1 de gran tamaño.
Con valores más altos aumentan tanto la calidad de imagen como el tamaño del archivo.
La compresión solo se aplica a %2 que se añadan a partir de ahora.</translation>
    </message>
    <message>
        <source>Pläne komprimieren auf:</source>
        <translation>Comprimir los planos a:</translation>
    </message>
    <message>
        <source>Fotos komprimieren auf:</source>
        <translation>Comprimir las fotos a:</translation>
    </message>
    <message>
        <source>Plangröße</source>
        <translation>Tamaño de los planos</translation>
    </message>
    <message>
        <source>Fotogröße</source>
        <translation>Tamaño de las fotos</translation>
    </message>
    <message>
        <source>Es wird daher empfohlen, ein Backup der Datei mit der bisherigen Auflösung zu erstellen.&lt;/p&gt;</source>
        <translation>Por eso se recomienda crear una copia de seguridad del archivo con la resolución actual.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Backup der Datei mit bisheriger Auflösung erstellen</source>
        <translation>Crear una copia de seguridad del archivo con la resolución actual</translation>
    </message>
    <message>
        <source>Bestehende Pläne verkleinern</source>
        <translation>Reducir los planos existentes</translation>
    </message>
    <message>
        <source>Bestehende Fotos verkleinern</source>
        <translation>Reducir las fotos existentes</translation>
    </message>
    <message>
        <source>Die Pläne werden bearbeitet.</source>
        <translation>Se están procesando los planos.</translation>
    </message>
    <message>
        <source>Die Fotos werden bearbeitet.</source>
        <translation>Se están procesando las fotos.</translation>
    </message>
    <message>
        <source>Dateifehler</source>
        <translation>Error de archivo</translation>
    </message>
    <message>
        <source>Die Backup-Datei %1 konnte nicht erstellt werden.</source>
        <translation>No se ha podido crear la copia de seguridad %1.</translation>
    </message>
    <message>
        <source>Sollen die Bilder trotzdem ohne Backup verkleinert werden?</source>
        <translation>¿Desea reducir las imágenes de todos modos sin copia de seguridad?</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Es ist ein Fehler aufgetreten.
Die Größe der bestehenden Pläne konnte nicht geändert werden.</source>
        <translation>Se ha producido un error.
No se ha podido cambiar el tamaño de los planos existentes.</translation>
    </message>
    <message>
        <source>Es ist ein Fehler aufgetreten.
Die Größe der bestehenden Fotos konnte nicht geändert werden.</source>
        <translation>Se ha producido un error.
No se ha podido cambiar el tamaño de las fotos existentes.</translation>
    </message>
    <message>
        <source>Die Größe der bestehenden Pläne wurde erfolgreich geändert.</source>
        <translation>El tamaño de los planos existentes se ha cambiado correctamente.</translation>
    </message>
    <message>
        <source>Die Größe der bestehenden Fotos wurde erfolgreich geändert.</source>
        <translation>El tamaño de las fotos existentes se ha cambiado correctamente.</translation>
    </message>
    <message>
        <source>Die Größe der bestehenden Pläne wurde erfolgreich geändert.
Die Backup-Datei %1 wurde erstellt.</source>
        <translation>El tamaño de los planos existentes se ha cambiado correctamente.
Se ha creado la copia de seguridad %1.</translation>
    </message>
    <message>
        <source>Die Größe der bestehenden Fotos wurde erfolgreich geändert.
Die Backup-Datei %1 wurde erstellt.</source>
        <translation>El tamaño de las fotos existentes se ha cambiado correctamente.
Se ha creado la copia de seguridad %1.</translation>
    </message>
    <message>
        <source>

Klicken Sie im Hauptfenster auf &apos;Datei-&gt;Datenbank bereinigen&apos;, um die Dateigröße zu reduzieren.</source>
        <translation>

Haga clic en &apos;Archivo-&gt;Compactar base de datos&apos; en la ventana principal para reducir el tamaño del archivo.</translation>
    </message>
    <message numerus="yes">
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;br&gt;Sie haben die Größe für den Import von Plänen reduziert.&lt;/p&gt;%n bestehende Pläne sind größer als die aktuelle Einstellung. Sollen diese Pläne verkleinert werden?&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Achtung: &lt;br&gt;Dieser Vorgang kann nicht rückgängig gemacht werden. &lt;/span&gt;</source>
        <translation>
            <numerusform>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;br&gt;Ha reducido el tamaño para la importación de planos.&lt;/p&gt;Hay %n plano existente mayor que la configuración actual. ¿Desea reducirlo?&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Atención: &lt;br&gt;Este proceso no se puede deshacer. &lt;/span&gt;</numerusform>
            <numerusform>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;br&gt;Ha reducido el tamaño para la importación de planos.&lt;/p&gt;Hay %n planos existentes mayores que la configuración actual. ¿Desea reducir estos planos?&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Atención: &lt;br&gt;Este proceso no se puede deshacer. &lt;/span&gt;</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;br&gt;Sie haben die Größe für den Import von Fotos reduziert.&lt;/p&gt;%n bestehende Fotos sind größer als die aktuelle Einstellung. Sollen diese Fotos verkleinert werden?&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Achtung: &lt;br&gt;Dieser Vorgang kann nicht rückgängig gemacht werden. &lt;/span&gt;</source>
        <translation>
            <numerusform>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;br&gt;Ha reducido el tamaño para la importación de fotos.&lt;/p&gt;Hay %n foto existente mayor que la configuración actual. ¿Desea reducirla?&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Atención: &lt;br&gt;Este proceso no se puede deshacer. &lt;/span&gt;</numerusform>
            <numerusform>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;br&gt;Ha reducido el tamaño para la importación de fotos.&lt;/p&gt;Hay %n fotos existentes mayores que la configuración actual. ¿Desea reducir estas fotos?&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Atención: &lt;br&gt;Este proceso no se puede deshacer. &lt;/span&gt;</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Es ist sind Fehler aufgetreten.
Die Größe von %n bestehenden Pläne konnte nicht geändert werden.</source>
        <translation>
            <numerusform>Se han producido errores.
No se ha podido cambiar el tamaño de %n plano existente.</numerusform>
            <numerusform>Se han producido errores.
No se ha podido cambiar el tamaño de %n planos existentes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Es ist sind Fehler aufgetreten.
Die Größe von %n bestehenden Fotos konnte nicht geändert werden.</source>
        <translation>
            <numerusform>Se han producido errores.
No se ha podido cambiar el tamaño de %n foto existente.</numerusform>
            <numerusform>Se han producido errores.
No se ha podido cambiar el tamaño de %n fotos existentes.</numerusform>
        </translation>
    </message>
    <message>
        <source> Pixel</source>
        <translation> píxeles</translation>
    </message>
</context>
<context>
    <name>RVLShared</name>
    <message>
        <source>Die Änderungen konnten nicht in die Projektdatei geschrieben werden.</source>
        <translation>No se han podido escribir los cambios en el archivo del proyecto.</translation>
    </message>
</context>
<context>
    <name>RVLShortHelpDialog</name>
    <message>
        <source>Schließen</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>RVLSiteJournalDataImport</name>
    <message>
        <source>Firmendaten werden importiert ...</source>
        <translation>Importando datos de empresas...</translation>
    </message>
    <message>
        <source>Mängel werden importiert ...</source>
        <translation>Importando defectos...</translation>
    </message>
    <message>
        <source>Datenbank wird aktualisiert ...</source>
        <translation>Actualizando la base de datos...</translation>
    </message>
    <message>
        <source>Datenimport aus dem Duduvidorar</source>
        <translation>Importación de datos desde el Duduvidorar</translation>
    </message>
    <message>
        <source>Die Firmen konnten nicht gespeichert werden.</source>
        <translation>No se han podido guardar las empresas.</translation>
    </message>
    <message>
        <source>Die Firma %1 konnte nicht zugeordnet werden.</source>
        <translation>No se ha podido asignar la empresa %1.</translation>
    </message>
    <message>
        <source>Die Zuordnung der Firmen konnte nicht gespeichert werden.</source>
        <translation>No se ha podido guardar la asignación de las empresas.</translation>
    </message>
    <message>
        <source>Das Projekt ist nicht geöffnet.</source>
        <translation>El proyecto no está abierto.</translation>
    </message>
    <message>
        <source>Die Firma %1 konnte nicht angelegt werden.</source>
        <translation>No se ha podido crear la empresa %1.</translation>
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
        <translation>La empresa

Gremio: %1
Nombre: %2
Apellidos: %3
Empresa: %4
Dirección: %5
C.P.: %6
Localidad: %7
Teléfono: %8
Fax: %9
Móvil: %10
Correo electrónico: %11

se ha eliminado en Ravelund.
¿Desea volver a importar esta empresa?
</translation>
    </message>
    <message>
        <source>Alle weiteren gelöschten Firmen genauso behandeln</source>
        <translation>Tratar igual todas las demás empresas eliminadas</translation>
    </message>
    <message>
        <source>Firma erneut importieren</source>
        <translation>Volver a importar la empresa</translation>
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
        <translation>La empresa

Gremio: %1
Nombre: %2
Apellidos: %3
Empresa: %4
Dirección: %5
C.P.: %6
Localidad: %7
Teléfono: %8
Fax: %9
Móvil: %10
Correo electrónico: %11

se ha eliminado en el Duduvidorar.
¿Desea eliminar esta empresa también en Ravelund?
</translation>
    </message>
    <message>
        <source>Firma im Ravelund löschen</source>
        <translation>Eliminar la empresa en Ravelund</translation>
    </message>
    <message>
        <source>
Es werden alle Mängel und Firmen aus dem Duduvidorar %1 importiert.

Wenn Sie einen automatischen Import aus dem Duduvidorar bei jedem Öffnen des Projekts wünschen,
setzen Sie unten das entsprechende Häkchen.

</source>
        <translation>
Se importarán todos los defectos y empresas del Duduvidorar %1.

Si desea una importación automática desde el Duduvidorar cada vez que se abra el proyecto,
marque la casilla correspondiente más abajo.

</translation>
    </message>
    <message>
        <source>Der Datenimport ist fehlgeschlagen. Es wurde nichts importiert.

%1</source>
        <translation>La importación de datos ha fallado. No se ha importado nada.

%1</translation>
    </message>
    <message>
        <source>Die Verknüpfung mit der Folgedatei
%1
konnte nicht gespeichert werden.</source>
        <translation>El vínculo con el archivo de continuación
%1
no se ha podido guardar.</translation>
    </message>
    <message>
        <source>Das Projekt ist bereits mit der Datei
%1
verknüpft. Ein weiterer Erstimport würde alle Mängel und Firmen ein zweites Mal anlegen.

Neue und geänderte Daten übernimmt die Aktualisierung.</source>
        <translation>El proyecto ya está vinculado con el archivo
%1
Otra importación inicial crearía por segunda vez todos los defectos y empresas.

Los datos nuevos y modificados se incorporan con la actualización.</translation>
    </message>
    <message>
        <source>Neues Projekt</source>
        <translation>Proyecto nuevo</translation>
    </message>
    <message>
        <source>Das Projekt wurde noch nicht gespeichert.
Sie müssen das Projekt vor dem Import speichern.</source>
        <translation>El proyecto aún no se ha guardado.
Debe guardar el proyecto antes de la importación.</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Guardar proyecto</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Beim Speichern des Projekts ist ein Fehler aufgetreten!</source>
        <translation>¡Se ha producido un error al guardar el proyecto!</translation>
    </message>
    <message>
        <source>Das Projekt wurde geändert.
Vor dem Datenimport werden die Änderungen gespeichert.
</source>
        <translation>Se ha modificado el proyecto.
Antes de la importación de datos se guardarán los cambios.
</translation>
    </message>
    <message>
        <source>Speichern und Starten des Imports</source>
        <translation>Guardar e iniciar la importación</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Beim Speichern des Projekts ist ein Fehler aufgetreten!
Der Import konnte nicht durchgeführt werden.
</source>
        <translation>¡Se ha producido un error al guardar el proyecto!
No se ha podido realizar la importación.
</translation>
    </message>
    <message>
        <source>Die Projektdatei kann nicht gesperrt werden.</source>
        <translation>No se puede bloquear el archivo del proyecto.</translation>
    </message>
    <message>
        <source>Die Duduvidorar-Datei kann nicht gelesen werden.</source>
        <translation>No se puede leer el archivo de Duduvidorar.</translation>
    </message>
    <message>
        <source>Die Änderungen konnten nicht in die Projektdatei geschrieben werden.</source>
        <translation>No se han podido escribir los cambios en el archivo del proyecto.</translation>
    </message>
    <message>
        <source>Der automatische Import konnte nicht eingestellt werden.</source>
        <translation>No se ha podido configurar la importación automática.</translation>
    </message>
    <message>
        <source>Die Verknüpfung mit der Datei konnte nicht gespeichert werden.</source>
        <translation>No se ha podido guardar el vínculo con el archivo.</translation>
    </message>
    <message>
        <source>Die Fotos konnten nicht gespeichert werden.</source>
        <translation>No se han podido guardar las fotos.</translation>
    </message>
    <message>
        <source>Die Mängel konnten nicht gespeichert werden.</source>
        <translation>No se han podido guardar los defectos.</translation>
    </message>
    <message>
        <source>

1 Foto wurde nicht übernommen, weil sein Bild nicht gelesen werden konnte.</source>
        <translation>

1 foto no se ha incorporado porque no se ha podido leer su imagen.</translation>
    </message>
    <message>
        <source>

Klicken Sie auf &apos;OK&apos;, um die importierten Daten zu speichern und im Anschluss die Folgedatei des Bautagebuchs zu importieren.</source>
        <translation>

Haga clic en &apos;Aceptar&apos; para guardar los datos importados y, a continuación, importar el archivo de continuación del diario de obra.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Jetzt speichern</source>
        <translation>Guardar ahora</translation>
    </message>
    <message>
        <source>Später speichern</source>
        <translation>Guardar más tarde</translation>
    </message>
    <message>
        <source>Die Duduvidorar-Datei
%1
kann nicht gelesen werden.

%2</source>
        <translation>El archivo de Duduvidorar
%1
no se puede leer.

%2</translation>
    </message>
    <message>
        <source>Datenbankfehler</source>
        <translation>Error de base de datos</translation>
    </message>
    <message>
        <source>Es ist keine gewöhnliche Datei.</source>
        <translation>No es un archivo normal.</translation>
    </message>
    <message>
        <source>Zu der Bautagebuchdatei existiert die Vorgängerdatei
%1
.Sollen die Daten dieser Vorgängerdatei ebenfalls importiert werden?
</source>
        <translation>Para el archivo del diario de obra existe el archivo anterior
%1
¿Desea importar también los datos de este archivo anterior?
</translation>
    </message>
    <message>
        <source>Daten aus Vorgängerdatei importieren</source>
        <translation>Importar datos del archivo anterior</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Die Vorgängerdatenbank konnte nicht geöffnet werden.
Es werden nur die Daten der Folgedatei importiert.

</source>
        <translation>No se ha podido abrir la base de datos anterior.
Solo se importarán los datos del archivo de continuación.

</translation>
    </message>
    <message>
        <source>Zum Projekt gehöriges Duduvidorar auswählen</source>
        <translation>Seleccionar el Duduvidorar del proyecto</translation>
    </message>
    <message>
        <source>Bautagebücher (*.jr2 *.JR2)</source>
        <translation>Diarios de obra (*.jr2 *.JR2)</translation>
    </message>
    <message>
        <source>Die Duduvidorar-Datei ist im Duduvidorar-Programm zur Bearbeitung geöffnet.
Speichern Sie Ihre Änderungen im Duduvidorar-Programm, bevor Sie fortfahren.
Während des Import-Vorgangs ist kein Speichern des Bautagebuchs möglich!</source>
        <translation>El archivo de Duduvidorar está abierto para su edición en el programa Duduvidorar.
Guarde sus cambios en el programa Duduvidorar antes de continuar.
¡Durante la importación no se puede guardar el diario de obra!</translation>
    </message>
    <message>
        <source>Fortfahren</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Import abbrechen</source>
        <translation>Cancelar importación</translation>
    </message>
    <message>
        <source>Die Duduvidorar-Datei konnte nicht geöffnet werden, da sie in Bearbeitung ist von
User: %1
Computer: %2.</source>
        <translation>No se ha podido abrir el archivo de Duduvidorar porque lo está editando
el usuario: %1
en el ordenador: %2.</translation>
    </message>
    <message>
        <source>Neben der Datei liegt die nicht abgeschlossene Änderung %1. Öffnen Sie die Datei zuerst im Duduvidorar-Programm.</source>
        <translation>Junto al archivo se encuentra el cambio sin terminar %1. Abra primero el archivo en el programa Duduvidorar.</translation>
    </message>
    <message>
        <source>Die Datei ist beschädigt:
%1</source>
        <translation>El archivo está dañado:
%1</translation>
    </message>
    <message>
        <source>Die Datei ist kein Duduvidorar: die Tabelle „%1“ fehlt.</source>
        <translation>El archivo no es un Duduvidorar: falta la tabla «%1».</translation>
    </message>
    <message>
        <source>Die Datei ist kein Duduvidorar: in der Tabelle „%1“ fehlt die Spalte „%2“.</source>
        <translation>El archivo no es un Duduvidorar: en la tabla «%1» falta la columna «%2».</translation>
    </message>
    <message>
        <source>Duduvidorar Folgedatei gefunden</source>
        <translation>Se ha encontrado un archivo de continuación del Duduvidorar</translation>
    </message>
    <message>
        <source>Für das mit dem Ravelund Projekt verknüpfte Duduvidorar wurde seit dem letzten Import eine Folgedatei angelegt.
Das Ravelund Projekt wird jetzt mit dieser Folgedatei verknüpft.
Im Anschluss werden die Daten der Folgedatei importiert.
Ein Import von Daten aus der Ursprungsdatei des Bautagebuchs ist dann nicht mehr möglich.</source>
        <translation>Desde la última importación se ha creado un archivo de continuación del Duduvidorar vinculado al proyecto de Ravelund.
El proyecto de Ravelund se vinculará ahora con este archivo de continuación.
A continuación se importarán los datos del archivo de continuación.
Después ya no será posible importar datos del archivo original del diario de obra.</translation>
    </message>
    <message>
        <source>Ohne Titel</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>&apos;Ohne Datum&apos;</source>
        <translation>&apos;Sin fecha&apos;</translation>
    </message>
    <message>
        <source>Ein Foto konnte nicht zugeordnet werden.</source>
        <translation>No se ha podido asignar una foto.</translation>
    </message>
    <message>
        <source>Die gelöschten Fotos konnten nicht gespeichert werden.</source>
        <translation>No se han podido guardar las fotos eliminadas.</translation>
    </message>
    <message>
        <source>Das Foto &quot;%1&quot; vom %2 wurde im Duduvidorar aus dem Mangel entfernt.
Soll dieses Foto im Ravelund ebenfalls entfernt werden?
</source>
        <translation>La foto &quot;%1&quot; del %2 se ha quitado del defecto en el Duduvidorar.
¿Desea quitar esta foto también en Ravelund?
</translation>
    </message>
    <message>
        <source>Alle weiteren im Duduvidorar gelöschten Fotos genauso behandeln</source>
        <translation>Tratar igual todas las demás fotos eliminadas en el Duduvidorar</translation>
    </message>
    <message>
        <source>Foto im Ravelund entfernen</source>
        <translation>Quitar la foto en Ravelund</translation>
    </message>
    <message>
        <source>Die Fotos konnten nicht entfernt werden.</source>
        <translation>No se han podido quitar las fotos.</translation>
    </message>
    <message>
        <source>Das Foto &quot;%1&quot; vom %2 wurde im Ravelund gelöscht.
Soll dieses Foto erneut importiert werden?
</source>
        <translation>La foto &quot;%1&quot; del %2 se ha eliminado en Ravelund.
¿Desea volver a importar esta foto?
</translation>
    </message>
    <message>
        <source>Alle weiteren gelöschten Fotos genauso behandeln</source>
        <translation>Tratar igual todas las demás fotos eliminadas</translation>
    </message>
    <message>
        <source>Foto erneut importieren</source>
        <translation>Volver a importar la foto</translation>
    </message>
    <message>
        <source>Ein Foto konnte nicht angelegt werden.</source>
        <translation>No se ha podido crear una foto.</translation>
    </message>
    <message>
        <source>Der Bericht %1 konnte nicht gespeichert werden.</source>
        <translation>No se ha podido guardar el informe %1.</translation>
    </message>
    <message>
        <source>Mangel %1 von %2</source>
        <translation>Defecto %1 de %2</translation>
    </message>
    <message>
        <source>Ein Mangel konnte nicht angelegt werden.</source>
        <translation>No se ha podido crear un defecto.</translation>
    </message>
    <message>
        <source>Die Zahl der Fotos eines Mangels konnte nicht gesetzt werden.</source>
        <translation>No se ha podido establecer el número de fotos de un defecto.</translation>
    </message>
    <message>
        <source>Die Fotos eines Mangels konnten nicht gelesen werden.</source>
        <translation>No se han podido leer las fotos de un defecto.</translation>
    </message>
    <message>
        <source>Ein Vorschaubild konnte nicht gelesen werden.</source>
        <translation>No se ha podido leer una miniatura.</translation>
    </message>
    <message>
        <source>Ein Bild konnte nicht gespeichert werden.</source>
        <translation>No se ha podido guardar una imagen.</translation>
    </message>
    <message>
        <source>Die Änderungen des Projekts konnten nicht gespeichert werden.</source>
        <translation>No se han podido guardar los cambios del proyecto.</translation>
    </message>
    <message>
        <source>Das Projekt kann nicht gelesen werden.</source>
        <translation>No se puede leer el proyecto.</translation>
    </message>
    <message>
        <source>1 Firma</source>
        <translation>1 empresa</translation>
    </message>
    <message numerus="yes">
        <source>%n Firmen</source>
        <translation>
            <numerusform>%n empresa</numerusform>
            <numerusform>%n empresas</numerusform>
        </translation>
    </message>
    <message>
        <source>1 Mangel</source>
        <translation>1 defecto</translation>
    </message>
    <message numerus="yes">
        <source>%n Mängel</source>
        <translation>
            <numerusform>%n defecto</numerusform>
            <numerusform>%n defectos</numerusform>
        </translation>
    </message>
    <message>
        <source>1 Foto</source>
        <translation>1 foto</translation>
    </message>
    <message numerus="yes">
        <source>%n Fotos</source>
        <translation>
            <numerusform>%n foto</numerusform>
            <numerusform>%n fotos</numerusform>
        </translation>
    </message>
    <message>
        <source>Es wurden %1 und %2 mit %3 importiert.</source>
        <translation>Se han importado %1 y %2 con %3.</translation>
    </message>
    <message numerus="yes">
        <source>

%n Fotos wurden nicht übernommen, weil ihre Bilder nicht gelesen werden konnten.</source>
        <translation>
            <numerusform>

%n foto no se ha incorporado porque no se ha podido leer su imagen.</numerusform>
            <numerusform>

%n fotos no se han incorporado porque no se han podido leer sus imágenes.</numerusform>
        </translation>
    </message>
    <message>
        <source>Die Datei kann nicht gesperrt werden.</source>
        <translation>No se puede bloquear el archivo.</translation>
    </message>
    <message>
        <source>Der Mangel %1 konnte nicht zugeordnet werden.</source>
        <translation>No se ha podido asignar el defecto %1.</translation>
    </message>
    <message>
        <source>Der Mangel %1 konnte nicht aktualisiert werden.</source>
        <translation>No se ha podido actualizar el defecto %1.</translation>
    </message>
    <message>
        <source>Die Fotos eines Mangels konnten nicht gezählt werden.</source>
        <translation>No se han podido contar las fotos de un defecto.</translation>
    </message>
    <message>
        <source>Der Mangel %1 konnte nicht gelöscht werden.</source>
        <translation>No se ha podido eliminar el defecto %1.</translation>
    </message>
    <message>
        <source>Die Berichte des Duduvidorars konnten nicht gelesen werden.</source>
        <translation>No se han podido leer los informes del Duduvidorar.</translation>
    </message>
    <message>
        <source>Der Bericht %1 wurde im Duduvidorar gelöscht.
Sollen die Mängel dieses Berichts im Ravelund gelöscht werden?
</source>
        <translation>El informe %1 se ha eliminado en el Duduvidorar.
¿Desea eliminar los defectos de este informe en Ravelund?
</translation>
    </message>
    <message>
        <source>Alle weiteren im Duduvidorar gelöschten Berichte genauso behandeln</source>
        <translation>Tratar igual todos los demás informes eliminados en el Duduvidorar</translation>
    </message>
    <message>
        <source>Mängel im Ravelund löschen</source>
        <translation>Eliminar los defectos en Ravelund</translation>
    </message>
    <message>
        <source>Der Bericht %1 konnte nicht gelöscht werden.</source>
        <translation>No se ha podido eliminar el informe %1.</translation>
    </message>
    <message>
        <source>Die Mängel des Duduvidorars konnten nicht gelesen werden.</source>
        <translation>No se han podido leer los defectos del Duduvidorar.</translation>
    </message>
    <message>
        <source>Ein Mangel des Berichts %1 konnte nicht aktualisiert werden.</source>
        <translation>No se ha podido actualizar un defecto del informe %1.</translation>
    </message>
    <message>
        <source>Die gelöschten Mängel konnten nicht gespeichert werden.</source>
        <translation>No se han podido guardar los defectos eliminados.</translation>
    </message>
    <message>
        <source>Der Mangel %1 wurde im Duduvidorar gelöscht.
Soll dieser Mangel im Ravelund ebenfalls gelöscht werden?
</source>
        <translation>El defecto %1 se ha eliminado en el Duduvidorar.
¿Desea eliminar también este defecto en Ravelund?
</translation>
    </message>
    <message>
        <source>Alle weiteren im Duduvidorar gelöschten Mängel genauso behandeln</source>
        <translation>Tratar igual todos los demás defectos eliminados en el Duduvidorar</translation>
    </message>
    <message>
        <source>Mangel im Ravelund löschen</source>
        <translation>Eliminar el defecto en Ravelund</translation>
    </message>
    <message>
        <source>Der Mangel %1 wurde im Ravelund gelöscht.
Soll dieser Mangel erneut importiert werden?
</source>
        <translation>El defecto %1 se ha eliminado en Ravelund.
¿Desea volver a importar este defecto?
</translation>
    </message>
    <message>
        <source>Alle weiteren gelöschten Mängel genauso behandeln</source>
        <translation>Tratar igual todos los demás defectos eliminados</translation>
    </message>
    <message>
        <source>Mangel erneut importieren</source>
        <translation>Volver a importar el defecto</translation>
    </message>
    <message>
        <source>Zu diesem Projekt ist kein zugehöriges Duduvidorar gespeichert.
Bitte wählen Sie im folgenden Dateidialog das Duduvidorar aus.
</source>
        <translation>Para este proyecto no hay guardado ningún Duduvidorar correspondiente.
Elija el Duduvidorar en el siguiente diálogo de archivos.
</translation>
    </message>
    <message>
        <source>Die Duduvidorar-Datei %1 existiert nicht.
Bitte wählen Sie im folgenden Dateidialog das Duduvidorar aus.
</source>
        <translation>El archivo de Duduvidorar %1 no existe.
Elija el Duduvidorar en el siguiente diálogo de archivos.
</translation>
    </message>
    <message>
        <source>Die Aktualisierung aus dem Duduvidorar ist fehlgeschlagen. Es wurde nichts geändert.

%1</source>
        <translation>La actualización desde el Duduvidorar ha fallado. No se ha modificado nada.

%1</translation>
    </message>
    <message>
        <source>Das Projekt ist mit dem Duduvidorar
%1
verknüpft. Es kann nicht zusätzlich aus einer Datei der App aktualisiert werden.</source>
        <translation>El proyecto está vinculado al Duduvidorar
%1
No puede actualizarse además desde un archivo de la app.</translation>
    </message>
    <message>
        <source>Das Projekt ist mit der Datei der App
%1
verknüpft. Es kann nicht zusätzlich aus einem Duduvidorar aktualisiert werden.</source>
        <translation>El proyecto está vinculado al archivo de la app
%1
No puede actualizarse además desde un Duduvidorar.</translation>
    </message>
    <message>
        <source>Die Datei %1 enthält keinen der Berichte, die aus ihr importiert wurden. Wurde eine andere Datei gewählt? Es wurde nichts geändert.</source>
        <translation>El archivo %1 no contiene ninguno de los informes que se importaron de él. ¿Se ha elegido otro archivo? No se ha modificado nada.</translation>
    </message>
    <message>
        <source>Die Berichte konnten nicht gespeichert werden.</source>
        <translation>No se han podido guardar los informes.</translation>
    </message>
    <message>
        <source>Die Daten wurden aktualisiert.</source>
        <translation>Los datos se han actualizado.</translation>
    </message>
    <message>
        <source>

Folgende Mängel wurden nicht aktualisiert, da sie bereits im Ravelund geändert wurden:

</source>
        <translation>

Los siguientes defectos no se han actualizado porque ya se habían modificado en Ravelund:

</translation>
    </message>
    <message>
        <source>Mangel </source>
        <translation>Defecto </translation>
    </message>
    <message>
        <source>
Folgende Firmen wurden nicht aktualisiert, da sie bereits im Ravelund geändert wurden:

</source>
        <translation>
Las siguientes empresas no se han actualizado porque ya se habían modificado en Ravelund:

</translation>
    </message>
    <message>
        <source>
1 Foto wurde nicht aktualisiert, da es bereits im Ravelund geändert wurde.
</source>
        <translation>
1 foto no se ha actualizado porque ya se había modificado en Ravelund.
</translation>
    </message>
    <message>
        <source>
%1 Fotos wurden nicht aktualisiert, da sie bereits im Ravelund geändert wurden.
</source>
        <translation>
%1 fotos no se han actualizado porque ya se habían modificado en Ravelund.
</translation>
    </message>
    <message>
        <source>
1 Foto wurde nicht übernommen, weil sein Bild nicht gelesen werden konnte.
</source>
        <translation>
1 foto no se ha incorporado porque no se ha podido leer su imagen.
</translation>
    </message>
    <message>
        <source>
%1 Fotos wurden nicht übernommen, weil ihre Bilder nicht gelesen werden konnten.
</source>
        <translation>
%1 fotos no se han incorporado porque no se han podido leer sus imágenes.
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
Se actualizan los defectos y las empresas del Duduvidorar:

- los defectos / empresas nuevos se incorporan a Ravelund
- los cambios en defectos / empresas se incorporan a Ravelund, 
  si el registro afectado no se ha modificado en Ravelund
- los defectos / empresas eliminados en el Duduvidorar pueden eliminarse en Ravelund
- los defectos / empresas eliminados en Ravelund pueden volver a importarse
</translation>
    </message>
    <message>
        <source>Nur neue Mängel und Firmen importieren</source>
        <translation>Importar solo defectos y empresas nuevos</translation>
    </message>
    <message>
        <source>Die Datei wird von einem anderen Programm benutzt. Schließen Sie es oder warten Sie, bis es die Datei freigibt, und versuchen Sie es dann noch einmal.</source>
        <translation>Otro programa está usando el archivo. Ciérrelo o espere a que libere el archivo y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Die Datei ist beschädigt.</source>
        <translation>El archivo está dañado.</translation>
    </message>
    <message>
        <source>(leer)</source>
        <translation>(vacío)</translation>
    </message>
    <message>
        <source>(Binärdaten)</source>
        <translation>(datos binarios)</translation>
    </message>
    <message>
        <source>Die Datei ist fehlerhaft: in der Tabelle „%1“ hat die Spalte „%2“ in Zeile %3 den ungültigen Wert %4.</source>
        <translation>El archivo es defectuoso: en la tabla «%1», la columna «%2» tiene en la fila %3 el valor no válido %4.</translation>
    </message>
    <message>
        <source>Die Datei ist fehlerhaft: in der Tabelle „%1“ haben die Zeilen %2 und %3 in der Spalte „id“ denselben Wert %4.</source>
        <translation>El archivo es defectuoso: en la tabla «%1», las filas %2 y %3 tienen el mismo valor %4 en la columna «id».</translation>
    </message>
    <message>
        <source>Die Datei ist fehlerhaft: in der Tabelle „entry_progress“ nennt die Spalte „entry_id“ in Zeile %1 den Bericht %2, den es in der Tabelle „entry“ nicht gibt.</source>
        <translation>El archivo es defectuoso: en la tabla «entry_progress», la columna «entry_id» indica en la fila %1 el informe %2, que no existe en la tabla «entry».</translation>
    </message>
    <message>
        <source>Die Duduvidorar-Datei ist fehlerhaft: in der Tabelle „%1“ ist der Wert „%2“ der Spalte „%3“ keine ganze Zahl.</source>
        <translation>El archivo Duduvidorar es defectuoso: en la tabla «%1», el valor «%2» de la columna «%3» no es un número entero.</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>«%1»</translation>
    </message>
</context>
<context>
    <name>RVLSpellCheckerCompleterTextEdit</name>
    <message>
        <source>Zum Wörterbuch hinzufügen</source>
        <translation>Añadir al diccionario</translation>
    </message>
    <message>
        <source>Rechtschreibung prüfen</source>
        <translation>Revisar la ortografía</translation>
    </message>
    <message>
        <source>Rechtschreibprüfung</source>
        <translation>Corrección ortográfica</translation>
    </message>
    <message>
        <source>Die Rechtschreibprüfung ist beendet.</source>
        <translation>La corrección ortográfica ha terminado.</translation>
    </message>
    <message>
        <source>Die Rechtschreibprüfung konnte keinen Fehler finden.</source>
        <translation>La corrección ortográfica no ha encontrado ningún error.</translation>
    </message>
</context>
<context>
    <name>RVLSpellCheckerDialog</name>
    <message>
        <source>Rechtschreibprüfung</source>
        <translation>Corrección ortográfica</translation>
    </message>
    <message>
        <source>Nicht im Wörterbuch:  </source>
        <translation>No está en el diccionario:  </translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Ersetzen durch:</source>
        <translation>Reemplazar por:</translation>
    </message>
    <message>
        <source>Ignorieren</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>Alle ignorieren</source>
        <translation>Omitir todo</translation>
    </message>
    <message>
        <source>Zum Wörterbuch hinzufügen</source>
        <translation>Añadir al diccionario</translation>
    </message>
    <message>
        <source>Ändern</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>Alle ändern</source>
        <translation>Cambiar todo</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Vorschläge:</source>
        <translation>Sugerencias:</translation>
    </message>
</context>
<context>
    <name>RVLSpellCheckerTextEdit</name>
    <message>
        <source>Zum Wörterbuch hinzufügen</source>
        <translation>Añadir al diccionario</translation>
    </message>
    <message>
        <source>Rechtschreibung prüfen</source>
        <translation>Revisar la ortografía</translation>
    </message>
    <message>
        <source>Rechtschreibprüfung</source>
        <translation>Corrección ortográfica</translation>
    </message>
    <message>
        <source>Die Rechtschreibprüfung ist beendet.</source>
        <translation>La corrección ortográfica ha terminado.</translation>
    </message>
    <message>
        <source>Die Rechtschreibprüfung konnte keinen Fehler finden.</source>
        <translation>La corrección ortográfica no ha encontrado ningún error.</translation>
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
        <translation>Defectos</translation>
    </message>
    <message>
        <source>Pläne</source>
        <translation>Planos</translation>
    </message>
    <message>
        <source>Fotos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Mail-Addresslisten</source>
        <translation>Listas de direcciones de correo</translation>
    </message>
    <message>
        <source>Firmen</source>
        <translation>Empresas</translation>
    </message>
    <message>
        <source>Mail-Addressen</source>
        <translation>Direcciones de correo</translation>
    </message>
    <message>
        <source>Benutzerstatus</source>
        <translation>Estado de usuario</translation>
    </message>
    <message>
        <source>Standardstatus</source>
        <translation>Estado estándar</translation>
    </message>
    <message>
        <source>%1 - mit Minderung</source>
        <translation>%1 - con reducción</translation>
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
        <translation>No se puede ajustar el color de las zonas grises de los marcadores.
Estas zonas se muestran en el plano con el color del estado del defecto.
Los colores de estado se ajustan en el diálogo de estados (Configuración-&gt;Estados).
El marcador del defecto seleccionado se resalta en el plano con líneas/bordes rojos.
</translation>
    </message>
    <message>
        <source>Werkseinstellungen</source>
        <translation>Configuración de fábrica</translation>
    </message>
    <message>
        <source>Markerfarbe wählen</source>
        <translation>Elegir color del marcador</translation>
    </message>
</context>
<context>
    <name>RVLStandardMarkerDialogClass</name>
    <message>
        <source>Standardmarker bearbeiten</source>
        <translation>Editar marcador estándar</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Standardmarker</source>
        <translation>Marcador estándar</translation>
    </message>
    <message>
        <source>Markerfarbe</source>
        <translation>Color del marcador</translation>
    </message>
</context>
<context>
    <name>RVLStatusDialog</name>
    <message>
        <source>Statusfarbe wählen</source>
        <translation>Elegir color de estado</translation>
    </message>
    <message>
        <source>Standard Status wiederherstellen</source>
        <translation>Restaurar estados estándar</translation>
    </message>
    <message>
        <source>Die Standard Status werden auf die Werkseinstellungen zurückgesetzt.</source>
        <translation>Los estados estándar se restablecen a la configuración de fábrica.</translation>
    </message>
    <message>
        <source>Benutzerstatus löschen</source>
        <translation>Eliminar estados de usuario</translation>
    </message>
    <message>
        <source>Wenn Sie einen Status löschen, der bereits Mängeln zugeordnet ist, verlieren diese Mängel ihren Status!
Wollen Sie wirklich alle Benutzerstatus löschen?</source>
        <translation>Si elimina un estado que ya está asignado a defectos, ¡esos defectos perderán su estado!
¿Seguro que desea eliminar todos los estados de usuario?</translation>
    </message>
</context>
<context>
    <name>RVLStatusDialogClass</name>
    <message>
        <source>Statusverwaltung</source>
        <translation>Gestión de estados</translation>
    </message>
    <message>
        <source>Werkseinstellung</source>
        <translation>Configuración de fábrica</translation>
    </message>
    <message>
        <source>Alle User-Status entfernen</source>
        <translation>Quitar todos los estados de usuario</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>RVLTableView</name>
    <message>
        <source>Doppelklick für neue Zeile</source>
        <translation>Doble clic para una fila nueva</translation>
    </message>
    <message>
        <source>Status löschen</source>
        <translation>Eliminar estado</translation>
    </message>
    <message>
        <source>Eintrag entfernen</source>
        <translation>Quitar entrada</translation>
    </message>
    <message>
        <source>Wenn Sie einen Status löschen, der bereits Mängeln zugeordnet ist, verlieren diese Mängel ihren Status!
Soll der gewählte Status tatsächlich gelöscht werden?</source>
        <translation>Si elimina un estado que ya está asignado a defectos, ¡esos defectos perderán su estado!
¿Seguro que desea eliminar el estado seleccionado?</translation>
    </message>
    <message>
        <source>Soll der gewählte Eintrag tatsächlich entfernt werden?</source>
        <translation>¿Seguro que desea quitar la entrada seleccionada?</translation>
    </message>
</context>
<context>
    <name>RVLTextEditor</name>
    <message>
        <source>Text eingeben</source>
        <translation>Introducir texto</translation>
    </message>
    <message>
        <source>Text bearbeiten</source>
        <translation>Editar texto</translation>
    </message>
    <message>
        <source>Symbol erstellen</source>
        <translation>Crear símbolo</translation>
    </message>
    <message>
        <source>Standardeinstellungen Plantexte</source>
        <translation>Configuración predeterminada de los textos del plano</translation>
    </message>
    <message>
        <source>Eigenes Symbol erstellen</source>
        <translation>Crear símbolo propio</translation>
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
        <translation>Así se introduce un símbolo en el editor de texto:
Haga clic en el área de texto del editor.
Abra el mapa de caracteres con el icono situado a la izquierda de la fecha en la barra de menús.
Elija un carácter.
Con un doble clic en el carácter, este se inserta en el editor de texto.

Introducir caracteres en Linux:
Abra el mapa de caracteres de su escritorio (por ejemplo, &apos;Caracteres&apos; o &apos;Mapa de caracteres&apos;), copie el carácter y péguelo en el editor de texto con Ctrl+V.
O pulse Ctrl+Mayús+U, escriba el código hexadecimal del carácter (por ejemplo, 2714 para ✔) y termine con un espacio.
</translation>
    </message>
    <message>
        <source>Legen Sie die Standardeinstellungen für die automatisch im Plan erzeugten Mängeltexte fest. Sie können einzelne Texte im Plan ändern, indem Sie im Planeditor einen Doppelklick auf den Text ausführen. Den Planeditor öffnen Sie, indem Sie den Mangel in der Tabelle auswählen und einen Doppelklick auf den Plan ausführen.
</source>
        <translation>Defina la configuración predeterminada de los textos de defectos que se crean automáticamente en el plano. Puede cambiar textos concretos en el plano haciendo doble clic en el texto en el editor de planos. El editor de planos se abre seleccionando el defecto en la tabla y haciendo doble clic en el plano.
</translation>
    </message>
    <message>
        <source>0001: Mangelbeschreibung</source>
        <translation>0001: Descripción del defecto</translation>
    </message>
    <message>
        <source>Textfarbe wählen</source>
        <translation>Elegir color del texto</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Sie haben den kompletten Text gelöscht.
Das Textelement im Plan wird dann ebenfalls gelöscht.
Wenn Sie den Planeditor verlassen und für diesen Mangel erneut aufrufen, wird automatisch ein neues Textelement mit der Mangelbeschreibung erzeugt.

Wollen Sie das Textelement im Plan wirklick löschen?</source>
        <translation>Ha borrado todo el texto.
En ese caso, también se eliminará el elemento de texto del plano.
Si sale del editor de planos y lo vuelve a abrir para este defecto, se creará automáticamente un elemento de texto nuevo con la descripción del defecto.

¿Seguro que desea eliminar el elemento de texto del plano?</translation>
    </message>
    <message>
        <source>Änderungen verwerfen</source>
        <translation>Descartar cambios</translation>
    </message>
    <message>
        <source>Möchten Sie die Änderungen tatsächlich verwerfen?</source>
        <translation>¿Seguro que desea descartar los cambios?</translation>
    </message>
</context>
<context>
    <name>RVLTextInputDialogClass</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>RVLUpdateDialog</name>
    <message>
        <source>Der Update-Server ist nicht erreichbar.
Bitte beachten Sie, dass für die Prüfung auf Updates eine Internetverbindung erforderlich ist.
</source>
        <translation>No se puede acceder al servidor de actualizaciones.
Tenga en cuenta que para buscar actualizaciones se necesita una conexión a Internet.
</translation>
    </message>
    <message>
        <source>Der Update-Server ist nicht erreichbar.
Bitte versuchen sie es später erneut.</source>
        <translation>No se puede acceder al servidor de actualizaciones.
Inténtelo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>Fehler beim Lesen der Versionsdatei!
Bitte wenden Sie sich an den Support.</source>
        <translation>¡Error al leer el archivo de versiones!
Póngase en contacto con el servicio técnico.</translation>
    </message>
    <message>
        <source>Fehler beim Lesen der Versionsdatei!
Es wurde kein Versionseintrag für %1 gefunden.
Bitte wenden Sie sich an den Support.</source>
        <translation>¡Error al leer el archivo de versiones!
No se ha encontrado ninguna entrada de versión para %1.
Póngase en contacto con el servicio técnico.</translation>
    </message>
    <message>
        <source>Fehler bei der Versionsprüfung!
Fehlercode: %1
Bitte wenden Sie sich an den Support.</source>
        <translation>¡Error al comprobar la versión!
Código de error: %1
Póngase en contacto con el servicio técnico.</translation>
    </message>
    <message>
        <source>Ihr Ravelund ist auf dem neuesten Stand.</source>
        <translation>Su Ravelund está actualizado.</translation>
    </message>
    <message>
        <source>Ravelund %1
Installiert: %2
Verfügbar: %3</source>
        <translation>Ravelund %1
Instalada: %2
Disponible: %3</translation>
    </message>
    <message>
        <source>Für diese Programmversion ist kein Download eingerichtet.
Bitte wenden Sie sich an den Support.</source>
        <translation>No hay ninguna descarga configurada para esta versión del programa.
Póngase en contacto con el servicio técnico.</translation>
    </message>
    <message>
        <source>Mit &apos;OK&apos; wird der Download der Setup-Datei %1 gestartet.

Schließen Sie das Ravelund-Programm und öffnen Sie die Setup-Datei. Kopieren Sie die App aus der Setup-Datei in Ihren Programmordner.</source>
        <translation>Con &apos;Aceptar&apos; se inicia la descarga del archivo de instalación %1.

Cierre el programa Ravelund y abra el archivo de instalación. Copie la app del archivo de instalación en su carpeta de programas.</translation>
    </message>
    <message>
        <source>Der Download der Setup-Datei %1 ist fehlgeschlagen.
Mit &apos;OK&apos; wird die Download-Seite geöffnet.</source>
        <translation>Ha fallado la descarga del archivo de instalación %1.
Con &apos;Aceptar&apos; se abrirá la página de descargas.</translation>
    </message>
    <message>
        <source>Das Öffnen der Download-Seite&lt;br&gt;%1&lt;br&gt;ist fehlgeschlagen.</source>
        <translation>La página de descargas&lt;br&gt;%1&lt;br&gt;no se ha podido abrir.</translation>
    </message>
</context>
<context>
    <name>RVLUpdateDialogClass</name>
    <message>
        <source>Tessarin Update Manager</source>
        <translation>Gestor de actualizaciones de Tessarin</translation>
    </message>
    <message>
        <source>Es ist eine neue Programmversion verfügbar:</source>
        <translation>Hay disponible una nueva versión del programa:</translation>
    </message>
    <message>
        <source>Diese Meldung nicht mehr anzeigen</source>
        <translation>No volver a mostrar este mensaje</translation>
    </message>
    <message>
        <source>Update...</source>
        <translation>Actualizar...</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancelar</translation>
    </message>
</context>
</TS>
