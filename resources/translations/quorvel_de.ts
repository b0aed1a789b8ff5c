<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AppListRow</name>
    <message>
        <source>Remove %1</source>
        <translation>%1 entfernen</translation>
    </message>
</context>
<context>
    <name>AppListSettingsTab</name>
    <message>
        <source>Blocked Apps</source>
        <translation>Gesperrte Apps</translation>
    </message>
    <message>
        <source>Quorvel is off in these applications. Password managers are listed from the start, so that nothing typed in them is looked at.</source>
        <translation>In diesen Anwendungen ist Quorvel aus. Passwortmanager stehen von Anfang an in der Liste, damit nichts, was Sie dort tippen, gelesen wird.</translation>
    </message>
    <message>
        <source>e.g., org.keepassxc.KeePassXC</source>
        <translation>z. B. org.keepassxc.KeePassXC</translation>
    </message>
    <message>
        <source>Paste Mode Apps</source>
        <translation>Apps mit Einfügemodus</translation>
    </message>
    <message>
        <source>These applications get text by paste instead of through the accessibility interface. Terminals and editors that refuse accessibility writes are listed from the start; add any other application where inserted text does not appear.</source>
        <translation>Diese Anwendungen erhalten Text durch Einfügen statt über die Barrierefreiheitsschnittstelle. Terminals und Editoren, die dort kein Schreiben zulassen, stehen von Anfang an in der Liste; fügen Sie jede weitere Anwendung hinzu, in der eingefügter Text nicht erscheint.</translation>
    </message>
    <message>
        <source>e.g., org.gnome.Terminal</source>
        <translation>z. B. org.gnome.Terminal</translation>
    </message>
</context>
<context>
    <name>AppListTab</name>
    <message>
        <source>Add from running apps</source>
        <translation>Aus laufenden Apps hinzufügen</translation>
    </message>
    <message>
        <source>Application ID</source>
        <translation>Anwendungskennung</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>Appcast</name>
    <message>
        <source>it is not well-formed XML (line %1)</source>
        <translation>es ist kein wohlgeformtes XML (Zeile %1)</translation>
    </message>
    <message>
        <source>it is not an RSS feed with a channel</source>
        <translation>es ist kein RSS-Feed mit einem Kanal</translation>
    </message>
</context>
<context>
    <name>AutocompleteView</name>
    <message>
        <source>Skin tones</source>
        <translation>Hauttöne</translation>
    </message>
    <message>
        <source>Suggestions for %1</source>
        <translation>Vorschläge für %1</translation>
    </message>
    <message>
        <source>No matches</source>
        <translation>Keine Treffer</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Run &quot;quorvel --help&quot; to see what it understands.</source>
        <translation>„quorvel --help“ zeigt, was es versteht.</translation>
    </message>
    <message>
        <source>Exported 1 snippet</source>
        <translation>1 Textbaustein exportiert</translation>
    </message>
    <message>
        <source>Exported %1 snippets</source>
        <translation>%1 Textbausteine exportiert</translation>
    </message>
    <message>
        <source>--limit needs a whole number of 0 or more.</source>
        <translation>--limit braucht eine ganze Zahl ab 0.</translation>
    </message>
    <message>
        <source>search needs a query.</source>
        <translation>search braucht einen Suchbegriff.</translation>
    </message>
    <message>
        <source>%1 takes one file.</source>
        <translation>%1 nimmt genau eine Datei.</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>Usage: quorvel [--ibus]
       quorvel COMMAND [ARGUMENTS] [--verbose]

Without a command, starts the desktop program. When it is already running, its
settings window opens instead.

  --ibus                    start as IBus asks for Quorvel&apos;s input method: when Quorvel
                            already runs, exit at once, since that one serves it
</source>
        <translation>Aufruf: quorvel [--ibus]
        quorvel BEFEHL [ARGUMENTE] [--verbose]

Ohne Befehl startet das Desktop-Programm. Läuft es bereits, öffnet sich stattdessen
sein Einstellungsfenster.

  --ibus                    so starten, wie IBus Quorvels Eingabemethode anfordert: läuft
                            Quorvel bereits, sofort enden, denn dieses bedient sie
</translation>
    </message>
    <message>
        <source>Commands:
  search QUERY [--limit N]  print the best matches for QUERY (8 unless N is given), one
                            per line: replacement, trigger and name, separated by tabs;
                            QUERY may be several words (&quot;thumbs down&quot;), and names are in
                            your language where Quorvel has them
  import FILE               add the snippets of FILE whose triggers are new; records with
                            an empty trigger, whitespace, a control character or any of
                            : ; / in it, more than 64 characters in it, or a replacement
                            over 1 MB are skipped, as is a trigger seen earlier in FILE;
                            FILE may hold at most 50 MB
  export FILE               write your snippets to FILE
  --version                 print the version
  --help                    print this help
</source>
        <translation>Befehle:
  search BEGRIFF [--limit N]
                            die besten Treffer für BEGRIFF ausgeben (8, wenn N nicht
                            angegeben ist), einen je Zeile: Ersetzung, Kürzel und Name,
                            durch Tabulatoren getrennt; BEGRIFF darf aus mehreren Wörtern
                            bestehen („thumbs down“), und Namen erscheinen in Ihrer
                            Sprache, wo Quorvel sie hat
  import DATEI              die Textbausteine aus DATEI hinzufügen, deren Kürzel neu sind;
                            Einträge mit leerem Kürzel, mit Leerraum, einem Steuerzeichen
                            oder einem von : ; / darin, mit mehr als 64 Zeichen darin oder
                            mit einer Ersetzung über 1 MB werden übersprungen, ebenso ein
                            Kürzel, das schon früher in DATEI vorkam; DATEI darf höchstens
                            50 MB groß sein
  export DATEI              Ihre Textbausteine in DATEI schreiben
  --version                 die Version ausgeben
  --help                    diese Hilfe ausgeben
</translation>
    </message>
    <message>
        <source>Options:
  --verbose                 also print what the commands load and save, on standard error

In search results a tab, a line break or a backslash inside a field is written as \t, \n
or \\, so that every result stays on one line.
</source>
        <translation>Optionen:
  --verbose                 zusätzlich ausgeben, was die Befehle laden und speichern, auf
                            der Standardfehlerausgabe

In Suchergebnissen wird ein Tabulator, ein Zeilenumbruch oder ein Backslash in einem Feld
als \t, \n oder \\ geschrieben, damit jedes Ergebnis auf einer Zeile bleibt.
</translation>
    </message>
    <message>
        <source>Exit status:
  0  success, or the running program was asked to show its settings
  1  the command failed (a file could not be read or written), or the program could not
     start or reach the one already running
  2  the command line was not understood
</source>
        <translation>Rückgabewert:
  0  Erfolg, oder das laufende Programm wurde gebeten, seine Einstellungen zu zeigen
  1  der Befehl ist fehlgeschlagen (eine Datei konnte nicht gelesen oder geschrieben
     werden), oder das Programm konnte nicht starten oder das laufende nicht erreichen
  2  die Befehlszeile wurde nicht verstanden
</translation>
    </message>
    <message>
        <source>Files:
  ~/.local/share/Quorvel/user-snippets.json   your snippets
  ~/.local/share/Quorvel/usage-counts.json    how often each shortcode was used
  ~/.local/share/Quorvel/usage-stats.json     the last 10,000 insertions, for statistics
  ~/.config/Quorvel/preferences.json          the settings
  ~/.config/autostart/quorvel.desktop         present while &quot;Launch at login&quot; is on
  $XDG_RUNTIME_DIR/quorvel-DISPLAY.lock       held by the running program
  $XDG_RUNTIME_DIR/quorvel-DISPLAY.socket     where a second start reaches it
</source>
        <translation>Dateien:
  ~/.local/share/Quorvel/user-snippets.json   Ihre Textbausteine
  ~/.local/share/Quorvel/usage-counts.json    wie oft jedes Kürzel verwendet wurde
  ~/.local/share/Quorvel/usage-stats.json     die letzten 10.000 Einfügungen (Statistik)
  ~/.config/Quorvel/preferences.json          die Einstellungen
  ~/.config/autostart/quorvel.desktop         da, wenn „Bei der Anmeldung starten“ an ist
  $XDG_RUNTIME_DIR/quorvel-DISPLAY.lock       gehalten vom laufenden Programm
  $XDG_RUNTIME_DIR/quorvel-DISPLAY.socket     hier erreicht ein zweiter Start das laufende
</translation>
    </message>
    <message>
        <source>Environment:
  XDG_DATA_HOME, XDG_CONFIG_HOME  replace ~/.local/share and ~/.config above
  XDG_RUNTIME_DIR                 the folder of the lock and the socket
  DISPLAY, WAYLAND_DISPLAY        the desktop session the program runs in
  QT_QPA_PLATFORM                 Qt&apos;s windowing platform (xcb, wayland)
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
                                  the language of the texts and the date formats
  QUORVEL_RESOURCES_DIR           another folder of built-in emoji and kaomoji data
</source>
        <translation>Umgebung:
  XDG_DATA_HOME, XDG_CONFIG_HOME  ersetzen ~/.local/share und ~/.config oben
  XDG_RUNTIME_DIR                 der Ordner der Sperre und des Sockets
  DISPLAY, WAYLAND_DISPLAY        die Desktop-Sitzung, in der das Programm läuft
  QT_QPA_PLATFORM                 Qts Fenstersystem-Plattform (xcb, wayland)
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
                                  die Sprache der Texte und die Datumsformate
  QUORVEL_RESOURCES_DIR           anderer Ordner mit eingebauten Emoji- und Kaomoji-Daten
</translation>
    </message>
</context>
<context>
    <name>DataFiles</name>
    <message>
        <source>%1 is a file, not a folder</source>
        <translation>%1 ist eine Datei, kein Ordner</translation>
    </message>
    <message>
        <source>cannot reach %1: %2</source>
        <translation>%1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <source>cannot read the link %1: %2</source>
        <translation>die Verknüpfung %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>cannot follow the link %1: %2</source>
        <translation>der Verknüpfung %1 kann nicht gefolgt werden: %2</translation>
    </message>
    <message>
        <source>cannot write in the folder %1: %2</source>
        <translation>im Ordner %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot replace %1: %2</source>
        <translation>%1 kann nicht ersetzt werden: %2</translation>
    </message>
    <message>
        <source>the file is larger than %1</source>
        <translation>die Datei ist größer als %1</translation>
    </message>
    <message>
        <source>could not read the file (%1)</source>
        <translation>die Datei konnte nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 Byte</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created: %2</source>
        <translation>der Ordner %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>den Ordner %1 gibt es nicht</translation>
    </message>
    <message>
        <source>could not move the unreadable file aside (%1)</source>
        <translation>die unlesbare Datei konnte nicht beiseitegelegt werden (%1)</translation>
    </message>
</context>
<context>
    <name>GeneralTab</name>
    <message>
        <source>Startup</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Trigger Character</source>
        <translation>Auslösezeichen</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Zeichen</translation>
    </message>
    <message>
        <source>Trigger character %1</source>
        <translation>Auslösezeichen %1</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Show icon in the tray</source>
        <translation>Symbol im Infobereich zeigen</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Nach Updates suchen …</translation>
    </message>
    <message>
        <source>Without the icon, start Quorvel again from your applications to open these settings.</source>
        <translation>Ohne das Symbol starten Sie Quorvel erneut aus Ihren Anwendungen, um diese Einstellungen zu öffnen.</translation>
    </message>
    <message>
        <source>Skin Tone</source>
        <translation>Hautton</translation>
    </message>
    <message>
        <source>Default skin tone</source>
        <translation>Standard-Hautton</translation>
    </message>
    <message>
        <source>Default skin tone: %1</source>
        <translation>Standard-Hautton: %1</translation>
    </message>
    <message>
        <source>Emoji that take a skin tone are offered in this one. A tone you pick for an emoji in the popup is kept for that emoji.</source>
        <translation>Emoji mit Hautton werden in diesem angeboten. Ein Hautton, den Sie im Popup für ein Emoji wählen, bleibt für dieses Emoji erhalten.</translation>
    </message>
    <message>
        <source>Picker Key</source>
        <translation>Auswahltaste</translation>
    </message>
    <message>
        <source>Open the popup without a trigger</source>
        <translation>Popup ohne Auslöser öffnen</translation>
    </message>
    <message>
        <source>Picker key</source>
        <translation>Auswahltaste</translation>
    </message>
    <message>
        <source>Press a combination…</source>
        <translation>Tastenkombination drücken…</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear the picker key</source>
        <translation>Auswahltaste entfernen</translation>
    </message>
    <message>
        <source>Opens the popup at the caret with your most used entries; type to search.</source>
        <translation>Öffnet das Popup an der Schreibmarke mit Ihren meistgenutzten Einträgen; zum Suchen tippen.</translation>
    </message>
</context>
<context>
    <name>JsonRecords</name>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>the text is not valid JSON (%1 at byte %2)</source>
        <translation>der Text ist kein gültiges JSON (%1 bei Byte %2)</translation>
    </message>
    <message>
        <source>the top level is not a JSON array</source>
        <translation>die oberste Ebene ist kein JSON-Array</translation>
    </message>
    <message>
        <source>the top level is not a JSON object</source>
        <translation>die oberste Ebene ist kein JSON-Objekt</translation>
    </message>
    <message>
        <source>record %1: %2</source>
        <translation>Eintrag %1: %2</translation>
    </message>
    <message>
        <source>record %1 is not a JSON object</source>
        <translation>Eintrag %1 ist kein JSON-Objekt</translation>
    </message>
    <message>
        <source>member &quot;%1&quot; is not an array of strings</source>
        <translation>das Feld „%1“ ist keine Liste von Texten</translation>
    </message>
    <message>
        <source>member &quot;%1&quot; is not a whole number from 0 to %2</source>
        <translation>das Feld „%1“ ist keine ganze Zahl von 0 bis %2</translation>
    </message>
    <message>
        <source>member &quot;%1&quot; is missing</source>
        <translation>das Feld „%1“ fehlt</translation>
    </message>
    <message>
        <source>member &quot;%1&quot; is not %2</source>
        <translation>das Feld „%1“ ist nicht vom Typ %2</translation>
    </message>
</context>
<context>
    <name>MenuBarManager</name>
    <message>
        <source>Disable Quorvel</source>
        <translation>Quorvel ausschalten</translation>
    </message>
    <message>
        <source>Enable Quorvel</source>
        <translation>Quorvel einschalten</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Nach Updates suchen …</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Quit Quorvel</source>
        <translation>Quorvel beenden</translation>
    </message>
    <message>
        <source>Accessibility: on</source>
        <translation>Barrierefreiheit: an</translation>
    </message>
    <message>
        <source>Accessibility: off — Turn On</source>
        <translation>Barrierefreiheit: aus – Einschalten</translation>
    </message>
    <message>
        <source>Typing seen by the input method</source>
        <translation>Eingaben erkennt die Eingabemethode</translation>
    </message>
    <message>
        <source>Typing seen by the keyboard hook</source>
        <translation>Eingaben erkennt der Tastatur-Hook</translation>
    </message>
    <message>
        <source>Typing not seen yet: see Settings</source>
        <translation>Eingaben werden noch nicht erkannt: siehe Einstellungen</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Welcome to Quorvel</source>
        <translation>Willkommen bei Quorvel</translation>
    </message>
    <message>
        <source>Type shortcodes anywhere to instantly insert emoji, kaomoji, and custom snippets.</source>
        <translation>Tippen Sie überall Kürzel, um sofort Emoji, Kaomoji und eigene Textbausteine einzufügen.</translation>
    </message>
    <message>
        <source>Try It Out</source>
        <translation>Probieren Sie es aus</translation>
    </message>
    <message>
        <source>Type the trigger character to start</source>
        <translation>Tippen Sie zum Beginnen das Auslösezeichen</translation>
    </message>
    <message>
        <source>Type a shortcode like &quot;smile&quot; or &quot;wave&quot;</source>
        <translation>Tippen Sie ein Kürzel wie „smile“ oder „wave“</translation>
    </message>
    <message>
        <source>Press Enter or type the trigger again to confirm</source>
        <translation>Drücken Sie zum Bestätigen die Eingabetaste oder tippen Sie das Auslösezeichen erneut</translation>
    </message>
    <message>
        <source>You&apos;re All Set!</source>
        <translation>Alles bereit!</translation>
    </message>
</context>
<context>
    <name>OnboardingWindow</name>
    <message>
        <source>Welcome to Quorvel</source>
        <translation>Willkommen bei Quorvel</translation>
    </message>
</context>
<context>
    <name>PermissionsTab</name>
    <message>
        <source>Keyboard Hook</source>
        <translation>Tastatur-Hook</translation>
    </message>
    <message>
        <source>Accessibility (AT-SPI)</source>
        <translation>Barrierefreiheit (AT-SPI)</translation>
    </message>
    <message>
        <source>Turn On</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>Where a field takes no accessibility writes, Quorvel pastes the text and puts your clipboard back. Without accessibility the popup appears near the mouse pointer instead of the text caret.</source>
        <translation>Wo ein Feld kein Schreiben über die Barrierefreiheit zulässt, fügt Quorvel den Text ein und stellt Ihre Zwischenablage wieder her. Ohne Barrierefreiheit erscheint das Fenster beim Mauszeiger statt an der Schreibmarke.</translation>
    </message>
    <message>
        <source>Input Method</source>
        <translation>Eingabemethode</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
</context>
<context>
    <name>SettingsPermissionRow</name>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Missing</source>
        <translation>Fehlt</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Quorvel Settings</source>
        <translation>Quorvel-Einstellungen</translation>
    </message>
</context>
<context>
    <name>SnippetEditorSheet</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>e.g., Shrug</source>
        <translation>z. B. Schulterzucken</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Kürzel</translation>
    </message>
    <message>
        <source>e.g., shrug</source>
        <translation>z. B. shrug</translation>
    </message>
    <message>
        <source>Keywords (comma-separated)</source>
        <translation>Stichwörter (durch Kommas getrennt)</translation>
    </message>
    <message>
        <source>e.g., whatever, idk</source>
        <translation>z. B. egal, keine Ahnung</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Stichwörter</translation>
    </message>
    <message>
        <source>Replacement</source>
        <translation>Ersetzung</translation>
    </message>
    <message>
        <source>e.g., ¯_(ツ)_/¯ or multi-line text</source>
        <translation>z. B. ¯_(ツ)_/¯ oder mehrzeiliger Text</translation>
    </message>
    <message>
        <source>Available variables: %1</source>
        <translation>Verfügbare Variablen: %1</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SnippetImport</name>
    <message>
        <source>record %1</source>
        <translation>Eintrag %1</translation>
    </message>
    <message>
        <source>has an empty trigger</source>
        <translation>hat ein leeres Kürzel</translation>
    </message>
    <message>
        <source>has a trigger longer than %1 characters</source>
        <translation>hat ein Kürzel mit mehr als %1 Zeichen</translation>
    </message>
    <message>
        <source>has whitespace in its trigger</source>
        <translation>hat Leerraum im Kürzel</translation>
    </message>
    <message>
        <source>has a control character in its trigger</source>
        <translation>hat ein Steuerzeichen im Kürzel</translation>
    </message>
    <message>
        <source>has &quot;%1&quot; in its trigger</source>
        <translation>hat „%1“ im Kürzel</translation>
    </message>
    <message>
        <source>has a replacement larger than %1</source>
        <translation>hat eine Ersetzung größer als %1</translation>
    </message>
    <message>
        <source>Imported 1 snippet</source>
        <translation>1 Textbaustein importiert</translation>
    </message>
    <message>
        <source>Imported %1 snippets</source>
        <translation>%1 Textbausteine importiert</translation>
    </message>
    <message>
        <source>%1; skipped %2: %3</source>
        <translation>%1; %2 übersprungen: %3</translation>
    </message>
    <message>
        <source>repeats the trigger of %1</source>
        <translation>wiederholt das Kürzel von %1</translation>
    </message>
</context>
<context>
    <name>SnippetRow</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
</context>
<context>
    <name>SnippetStore</name>
    <message>
        <source>Could not save: </source>
        <translation>Speichern nicht möglich: </translation>
    </message>
    <message>
        <source>Changes to your snippets cannot be saved: the data folder %1 cannot be written (%2).</source>
        <translation>Änderungen an Ihren Textbausteinen können nicht gespeichert werden: in den Datenordner %1 kann nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>Changes to your snippets cannot be saved: the data folder %1 cannot be created (%2).</source>
        <translation>Änderungen an Ihren Textbausteinen können nicht gespeichert werden: der Datenordner %1 kann nicht angelegt werden (%2).</translation>
    </message>
    <message>
        <source>the data folder %1 cannot be read (%2)</source>
        <translation>der Datenordner %1 kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>Your snippets were not loaded: %1. Nothing will be saved over them until they can be read.</source>
        <translation>Ihre Textbausteine wurden nicht geladen: %1. Nichts wird über sie gespeichert, bis sie gelesen werden können.</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2)</source>
        <translation>%1 kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>Your snippets were not loaded: %1. It is left as it is, and nothing will be saved over it until it can be read.</source>
        <translation>Ihre Textbausteine wurden nicht geladen: %1. Die Datei bleibt, wie sie ist, und nichts wird über sie gespeichert, bis sie gelesen werden kann.</translation>
    </message>
    <message>
        <source>%1 could not be read (%2), and no copy of it could be kept (%3)</source>
        <translation>%1 konnte nicht gelesen werden (%2), und es konnte keine Kopie davon aufbewahrt werden (%3)</translation>
    </message>
    <message>
        <source>Your snippets were not loaded: %1. Nothing will be saved over it until it can be read.</source>
        <translation>Ihre Textbausteine wurden nicht geladen: %1. Nichts wird über die Datei gespeichert, bis sie gelesen werden kann.</translation>
    </message>
    <message>
        <source>Your snippets were not loaded: %1 could not be read (%2). A copy of it was kept as %3; changes you make now are saved in a new file.</source>
        <translation>Ihre Textbausteine wurden nicht geladen: %1 konnte nicht gelesen werden (%2). Eine Kopie wurde als %3 aufbewahrt; Änderungen, die Sie jetzt vornehmen, werden in einer neuen Datei gespeichert.</translation>
    </message>
    <message>
        <source>your snippets were not loaded (%1), and saving now would replace them</source>
        <translation>Ihre Textbausteine wurden nicht geladen (%1), und Speichern würde sie jetzt ersetzen</translation>
    </message>
    <message>
        <source>the snippet is no longer among your snippets</source>
        <translation>der Textbaustein ist nicht mehr unter Ihren Textbausteinen</translation>
    </message>
    <message>
        <source>Import failed: </source>
        <translation>Import fehlgeschlagen: </translation>
    </message>
    <message>
        <source>Export failed: </source>
        <translation>Export fehlgeschlagen: </translation>
    </message>
    <message>
        <source>your snippets were not loaded (%1)</source>
        <translation>Ihre Textbausteine wurden nicht geladen (%1)</translation>
    </message>
    <message>
        <source>%1 was changed outside Quorvel and cannot be read (%2). A copy of it was kept as %3. The snippets shown here are the ones it held before; your next change saves them over it.</source>
        <translation>%1 wurde außerhalb von Quorvel geändert und kann nicht gelesen werden (%2). Eine Kopie wurde als %3 aufbewahrt. Die hier gezeigten Textbausteine sind die, die die Datei vorher enthielt; Ihre nächste Änderung speichert sie darüber.</translation>
    </message>
    <message>
        <source>Your snippets were not moved: </source>
        <translation>Ihre Textbausteine wurden nicht verschoben: </translation>
    </message>
    <message>
        <source>the folder %1 cannot be used (%2)</source>
        <translation>der Ordner %1 kann nicht verwendet werden (%2)</translation>
    </message>
    <message>
        <source>%1 is there, but it cannot be read (%2)</source>
        <translation>%1 ist vorhanden, kann aber nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>the folder %1 is not there</source>
        <translation>der Ordner %1 ist nicht vorhanden</translation>
    </message>
</context>
<context>
    <name>SnippetsSettingsTab</name>
    <message>
        <source>JSON files</source>
        <translation>JSON-Dateien</translation>
    </message>
</context>
<context>
    <name>SnippetsTab</name>
    <message>
        <source>Custom Snippets</source>
        <translation>Eigene Textbausteine</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No custom snippets yet</source>
        <translation>Noch keine eigenen Textbausteine</translation>
    </message>
    <message>
        <source>Custom snippets</source>
        <translation>Eigene Textbausteine</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Kept in %1</source>
        <translation>Gespeichert in %1</translation>
    </message>
    <message>
        <source>Use Default Folder</source>
        <translation>Standardordner verwenden</translation>
    </message>
    <message>
        <source>Move…</source>
        <translation>Verschieben …</translation>
    </message>
    <message>
        <source>Keep your snippets in another folder, for example one that is synced</source>
        <translation>Ihre Textbausteine in einem anderen Ordner aufbewahren, zum Beispiel einem synchronisierten</translation>
    </message>
</context>
<context>
    <name>StatsTab</name>
    <message>
        <source>Usage Statistics</source>
        <translation>Nutzungsstatistik</translation>
    </message>
    <message>
        <source>Total Expansions</source>
        <translation>Einfügungen insgesamt</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Last 7 Days</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>No usage data yet</source>
        <translation>Noch keine Nutzungsdaten</translation>
    </message>
    <message>
        <source>Most Used</source>
        <translation>Am häufigsten verwendet</translation>
    </message>
    <message>
        <source>No snippets used yet</source>
        <translation>Noch keine Textbausteine verwendet</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Software Update</source>
        <translation>Softwareaktualisierung</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Suche nach Updates …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>You’re up to date!</source>
        <translation>Alles auf dem neuesten Stand!</translation>
    </message>
    <message>
        <source>Quorvel %1 is the newest version available.</source>
        <translation>Quorvel %1 ist die neueste verfügbare Version.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Quorvel could not check for updates.</source>
        <translation>Quorvel konnte nicht nach Updates suchen.</translation>
    </message>
    <message>
        <source>The update feed could not be read: %1</source>
        <translation>Der Update-Feed konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>No version above this one is available.</source>
        <translation>Es gibt keine neuere Version als diese.</translation>
    </message>
    <message>
        <source>A new version of Quorvel is available!</source>
        <translation>Eine neue Version von Quorvel ist verfügbar!</translation>
    </message>
    <message>
        <source>Quorvel %1 is now available; you have %2. Its download page opens in your browser.</source>
        <translation>Quorvel %1 ist jetzt verfügbar; Sie haben %2. Die Download-Seite öffnet sich in Ihrem Browser.</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>Download-Seite öffnen</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Release Notes</source>
        <translation>Versionshinweise</translation>
    </message>
</context>
<context>
    <name>UsageFormats</name>
    <message>
        <source>a count is not a whole number</source>
        <translation>eine Anzahl ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>member &quot;timestamp&quot; is out of range</source>
        <translation>das Feld „timestamp“ liegt außerhalb des gültigen Bereichs</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Quorvel cannot reach the Wayland display %1.</source>
        <translation>Quorvel kann die Wayland-Anzeige %1 nicht erreichen.</translation>
    </message>
    <message>
        <source>Quorvel cannot reach the X11 display %1.</source>
        <translation>Quorvel kann die X11-Anzeige %1 nicht erreichen.</translation>
    </message>
    <message>
        <source>Quorvel is already running in this session. Its settings cannot be opened from here because %1 may be entered by other users.</source>
        <translation>Quorvel läuft in dieser Sitzung bereits. Seine Einstellungen können von hier aus nicht geöffnet werden, weil andere Benutzer %1 betreten dürfen.</translation>
    </message>
    <message>
        <source>Quorvel is already running in this session, but it did not answer within 3 seconds.</source>
        <translation>Quorvel läuft in dieser Sitzung bereits, hat aber nicht innerhalb von 3 Sekunden geantwortet.</translation>
    </message>
    <message>
        <source>Quorvel needs an X11 or Wayland session: neither DISPLAY nor WAYLAND_DISPLAY is set.</source>
        <translation>Quorvel braucht eine X11- oder Wayland-Sitzung: weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.</translation>
    </message>
    <message>
        <source>Quorvel cannot start: %1</source>
        <translation>Quorvel kann nicht starten: %1</translation>
    </message>
</context>
<context>
    <name>quorvel::AppListSettingsTab</name>
    <message>
        <source>On Wayland the application in front cannot be known, so this list does not apply. It is kept for your X11 sessions.</source>
        <translation>Unter Wayland lässt sich nicht feststellen, welche Anwendung vorne ist, daher gilt diese Liste hier nicht. Sie bleibt für Ihre X11-Sitzungen erhalten.</translation>
    </message>
</context>
<context>
    <name>quorvel::AppcastClient</name>
    <message>
        <source>The update feed is larger than 1 MB.</source>
        <translation>Der Update-Feed ist größer als 1 MB.</translation>
    </message>
    <message>
        <source>The update server %1 could not be found. Check that this computer is online.</source>
        <translation>Der Update-Server %1 wurde nicht gefunden. Prüfen Sie, ob dieser Computer mit dem Internet verbunden ist.</translation>
    </message>
    <message>
        <source>The update server %1 did not take the connection. Try again later.</source>
        <translation>Der Update-Server %1 hat die Verbindung nicht angenommen. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The update server did not answer in time.</source>
        <translation>Der Update-Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>The connection to %1 is not secure: its certificate was not accepted.</source>
        <translation>Die Verbindung zu %1 ist nicht sicher: sein Zertifikat wurde nicht anerkannt.</translation>
    </message>
    <message>
        <source>The network connection was lost. Try again once this computer is online.</source>
        <translation>Die Netzwerkverbindung ist abgebrochen. Versuchen Sie es erneut, sobald dieser Computer wieder verbunden ist.</translation>
    </message>
    <message>
        <source>The proxy server could not be used. Check the proxy settings.</source>
        <translation>Der Proxy-Server konnte nicht verwendet werden. Prüfen Sie die Proxy-Einstellungen.</translation>
    </message>
    <message>
        <source>The update server %1 could not be reached.</source>
        <translation>Der Update-Server %1 war nicht erreichbar.</translation>
    </message>
    <message>
        <source>The update feed&apos;s address is not a secure (https) address.</source>
        <translation>Die Adresse des Update-Feeds ist keine sichere (https-)Adresse.</translation>
    </message>
    <message>
        <source>The update check was cancelled.</source>
        <translation>Die Suche nach Updates wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The update server redirected too many times (more than %1).</source>
        <translation>Der Update-Server hat zu oft weitergeleitet (mehr als %1-mal).</translation>
    </message>
    <message>
        <source>The update server redirected to an address that is not secure (https).</source>
        <translation>Der Update-Server hat an eine Adresse weitergeleitet, die nicht sicher ist (kein https).</translation>
    </message>
    <message>
        <source>The update server could not give out the update feed (HTTP status %1).</source>
        <translation>Der Update-Server konnte den Update-Feed nicht ausliefern (HTTP-Status %1).</translation>
    </message>
</context>
<context>
    <name>quorvel::AutocompletePresenter</name>
    <message>
        <source>1 match</source>
        <translation>1 Treffer</translation>
    </message>
    <message>
        <source>%1 matches</source>
        <translation>%1 Treffer</translation>
    </message>
    <message>
        <source>navigate</source>
        <translation>wählen</translation>
    </message>
    <message>
        <source>select</source>
        <translation>einfügen</translation>
    </message>
    <message>
        <source>confirm</source>
        <translation>bestätigen</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>abbrechen</translation>
    </message>
    <message>
        <source>skin tone</source>
        <translation>Hautton</translation>
    </message>
    <message>
        <source>Type to search</source>
        <translation>Tippen zum Suchen</translation>
    </message>
</context>
<context>
    <name>quorvel::GeneralSettingsTab</name>
    <message>
        <source>Type %1 to trigger autocomplete</source>
        <translation>Tippen Sie %1, um die Vervollständigung auszulösen</translation>
    </message>
    <message>
        <source>shortcode</source>
        <comment>the example shortcode</comment>
        <translation>kürzel</translation>
    </message>
    <message>
        <source>System-wide %1 autocomplete for %2</source>
        <translation>Systemweite %1-Vervollständigung für %2</translation>
    </message>
    <message>
        <source>Version %1 (%2)</source>
        <translation>Version %1 (%2)</translation>
    </message>
    <message>
        <source>None</source>
        <comment>no skin tone: the plain yellow emoji</comment>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Medium-light</source>
        <translation>Mittelhell</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Medium-dark</source>
        <translation>Mitteldunkel</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
</context>
<context>
    <name>quorvel::InstanceChannel</name>
    <message>
        <source>the folder %1 may be entered by other users</source>
        <translation>andere Benutzer dürfen den Ordner %1 betreten</translation>
    </message>
</context>
<context>
    <name>quorvel::OnboardingModel</name>
    <message>
        <source>Get Started</source>
        <translation>Loslegen</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Set Up Typing</source>
        <translation>Eingabe einrichten</translation>
    </message>
    <message>
        <source>Turn On the Input Method</source>
        <translation>Eingabemethode einschalten</translation>
    </message>
    <message>
        <source>Quorvel sees your typing through its input method, or through its keyboard hook, which needs the desktop&apos;s accessibility switched on:</source>
        <translation>Quorvel erkennt Ihre Eingaben über seine Eingabemethode oder über seinen Tastatur-Hook, für den die Barrierefreiheit des Desktops eingeschaltet sein muss:</translation>
    </message>
    <message>
        <source>On Wayland Quorvel sees your typing only through its input method:</source>
        <translation>Unter Wayland erkennt Quorvel Ihre Eingaben nur über seine Eingabemethode:</translation>
    </message>
    <message>
        <source>Keyboard Hook</source>
        <translation>Tastatur-Hook</translation>
    </message>
    <message>
        <source>Accessibility (AT-SPI)</source>
        <translation>Barrierefreiheit (AT-SPI)</translation>
    </message>
    <message>
        <source>Turn On</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>Input Method</source>
        <translation>Eingabemethode</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>System-wide %1 autocomplete for %2</source>
        <translation>Systemweite %1-Vervollständigung für %2</translation>
    </message>
    <message>
        <source>shortcode</source>
        <comment>the example shortcode</comment>
        <translation>kürzel</translation>
    </message>
    <message>
        <source>Type %1 in any text field</source>
        <translation>Tippen Sie %1 in ein beliebiges Textfeld</translation>
    </message>
    <message>
        <source>Quorvel runs in your tray. Look for the text cursor icon to reach its settings, manage snippets, and more.</source>
        <translation>Quorvel läuft im Infobereich. Über das Textcursor-Symbol erreichen Sie die Einstellungen, verwalten Textbausteine und mehr.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons, so Quorvel&apos;s settings open next. To reach them again later, start Quorvel once more from your applications.</source>
        <translation>Dieser Desktop zeigt keine Symbole im Infobereich, daher öffnen sich als Nächstes die Einstellungen von Quorvel. Um sie später wieder zu erreichen, starten Sie Quorvel erneut aus Ihren Anwendungen.</translation>
    </message>
</context>
<context>
    <name>quorvel::PermissionStatus</name>
    <message>
        <source>Quorvel is the input source in use</source>
        <translation>Quorvel ist die verwendete Eingabequelle</translation>
    </message>
    <message>
        <source>Quorvel is one of your input sources: switch to it to type shortcodes</source>
        <translation>Quorvel ist eine Ihrer Eingabequellen: wechseln Sie zu ihr, um Kürzel zu tippen</translation>
    </message>
    <message>
        <source>Install IBus to use Quorvel as an input method</source>
        <translation>Installieren Sie IBus, um Quorvel als Eingabemethode zu verwenden</translation>
    </message>
    <message>
        <source>Add Quorvel as an input source</source>
        <translation>Quorvel als Eingabequelle hinzufügen</translation>
    </message>
    <message>
        <source>Run &quot;%1&quot; to turn it on</source>
        <translation>Führen Sie „%1“ aus, um sie einzuschalten</translation>
    </message>
    <message>
        <source>Start IBus, then run &quot;%1&quot; to turn it on</source>
        <translation>Starten Sie IBus und führen Sie dann „%1“ aus, um sie einzuschalten</translation>
    </message>
    <message>
        <source>Session: X11</source>
        <translation>Sitzung: X11</translation>
    </message>
    <message>
        <source>Session: Wayland</source>
        <translation>Sitzung: Wayland</translation>
    </message>
    <message>
        <source>Sees keys through XInput 2 and types through XTest</source>
        <translation>Erkennt Tasten über XInput 2 und tippt über XTest</translation>
    </message>
    <message>
        <source>This X server offers no XInput 2.2 or no XTest, so only the input method works</source>
        <translation>Dieser X-Server bietet kein XInput 2.2 oder kein XTest, daher funktioniert nur die Eingabemethode</translation>
    </message>
    <message>
        <source>On: the keyboard hook reads and writes the text of the field you type in, and the popup stands at the caret</source>
        <translation>An: Der Tastatur-Hook liest und schreibt den Text des Feldes, in das Sie tippen, und das Fenster steht an der Schreibmarke</translation>
    </message>
    <message>
        <source>Off: the keyboard hook waits until you turn it on. Quorvel then reads and writes the text of the field you type in; applications started afterwards offer their text to accessibility tools too</source>
        <translation>Aus: Der Tastatur-Hook wartet, bis Sie sie einschalten. Quorvel liest und schreibt dann den Text des Feldes, in das Sie tippen; danach gestartete Anwendungen bieten ihren Text auch Hilfsprogrammen der Barrierefreiheit an</translation>
    </message>
    <message>
        <source>Either the input method or the keyboard hook works. In use now: the input method.</source>
        <translation>Es funktioniert entweder die Eingabemethode oder der Tastatur-Hook. Jetzt in Gebrauch: die Eingabemethode.</translation>
    </message>
    <message>
        <source>In use now: the input method.</source>
        <translation>Jetzt in Gebrauch: die Eingabemethode.</translation>
    </message>
    <message>
        <source>Either the input method or the keyboard hook works. In use now: the keyboard hook.</source>
        <translation>Es funktioniert entweder die Eingabemethode oder der Tastatur-Hook. Jetzt in Gebrauch: der Tastatur-Hook.</translation>
    </message>
    <message>
        <source>Nothing sees your typing yet: Quorvel works once it is the input source in use.</source>
        <translation>Noch erkennt nichts Ihre Eingaben: Quorvel funktioniert, sobald es die verwendete Eingabequelle ist.</translation>
    </message>
    <message>
        <source>The keyboard hook is not available on Wayland: Quorvel sees typing only through its input method.</source>
        <translation>Unter Wayland gibt es den Tastatur-Hook nicht: Quorvel erkennt Eingaben nur über seine Eingabemethode.</translation>
    </message>
    <message>
        <source>Blocked Apps and Paste Mode Apps cannot apply on Wayland, because the application in front cannot be known.</source>
        <translation>Gesperrte Apps und Apps mit Einfügemodus gelten unter Wayland nicht, weil sich nicht feststellen lässt, welche Anwendung vorne ist.</translation>
    </message>
</context>
<context>
    <name>quorvel::PickerKeySetting</name>
    <message>
        <source>None</source>
        <comment>no picker key</comment>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message>
        <source>This key cannot open the picker. Try another combination.</source>
        <translation>Diese Taste kann die Auswahl nicht öffnen. Versuchen Sie eine andere Kombination.</translation>
    </message>
    <message>
        <source>%1 is needed for typing. Hold Ctrl, Alt or Super with the key.</source>
        <translation>%1 wird zum Schreiben gebraucht. Halten Sie dazu Strg, Alt oder Super gedrückt.</translation>
    </message>
    <message>
        <source>Another program already uses %1, so it does not reach Quorvel. Choose another combination.</source>
        <translation>Ein anderes Programm verwendet bereits %1, daher erreicht die Kombination Quorvel nicht. Wählen Sie eine andere.</translation>
    </message>
</context>
<context>
    <name>quorvel::SettingsView</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Snippets</source>
        <translation>Textbausteine</translation>
    </message>
    <message>
        <source>Stats</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Blocked Apps</source>
        <translation>Gesperrte Apps</translation>
    </message>
    <message>
        <source>Paste Mode Apps</source>
        <translation>Apps mit Einfügemodus</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Berechtigungen</translation>
    </message>
</context>
<context>
    <name>quorvel::SnippetEditorModel</name>
    <message>
        <source>Edit Snippet</source>
        <translation>Textbaustein bearbeiten</translation>
    </message>
    <message>
        <source>New Snippet</source>
        <translation>Neuer Textbaustein</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>This snippet %1.</source>
        <translation>Dieser Textbaustein %1.</translation>
    </message>
    <message>
        <source>This snippet was deleted outside Quorvel while you were editing it. Save keeps it, with your changes; Cancel leaves it deleted.</source>
        <translation>Dieser Textbaustein wurde außerhalb von Quorvel gelöscht, während Sie ihn bearbeitet haben. „Speichern“ behält ihn mit Ihren Änderungen; „Abbrechen“ lässt ihn gelöscht.</translation>
    </message>
    <message>
        <source>This snippet was changed outside Quorvel while you were editing it: it is now “%1” (%2), %3. Save replaces that with your version; Cancel keeps it.</source>
        <translation>Dieser Textbaustein wurde außerhalb von Quorvel geändert, während Sie ihn bearbeitet haben: Er ist jetzt „%1“ (%2), %3. „Speichern“ ersetzt das durch Ihre Fassung; „Abbrechen“ behält es.</translation>
    </message>
</context>
<context>
    <name>quorvel::SnippetsFolderSetting</name>
    <message>
        <source>1 snippet</source>
        <translation>1 Textbaustein</translation>
    </message>
    <message>
        <source>%1 snippets</source>
        <translation>%1 Textbausteine</translation>
    </message>
    <message>
        <source>Choose a Folder for Your Snippets</source>
        <translation>Ordner für Ihre Textbausteine wählen</translation>
    </message>
    <message>
        <source>Your snippets are now kept in %1, which already held %2: those are the ones in use now. The snippets in %3 were left there as they were.</source>
        <translation>Ihre Textbausteine liegen jetzt in %1, wo schon %2 lagen: Diese werden jetzt verwendet. Die Textbausteine in %3 bleiben dort, wie sie waren.</translation>
    </message>
    <message>
        <source>Your snippets are now kept in %1: %2 copied there. The file in %3 was left as it was.</source>
        <translation>Ihre Textbausteine liegen jetzt in %1: %2 dorthin kopiert. Die Datei in %3 bleibt, wie sie war.</translation>
    </message>
</context>
<context>
    <name>quorvel::SnippetsSettingsTab</name>
    <message>
        <source>Built-in emojis: %1</source>
        <translation>Eingebaute Emoji: %1</translation>
    </message>
    <message>
        <source>Delete the snippet “%1” (%2)? This cannot be undone.</source>
        <translation>Den Textbaustein „%1“ (%2) löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>Import Snippets</source>
        <translation>Textbausteine importieren</translation>
    </message>
    <message>
        <source>Export Snippets</source>
        <translation>Textbausteine exportieren</translation>
    </message>
</context>
<context>
    <name>quorvel::UpdaterService</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
</context>
</TS>
