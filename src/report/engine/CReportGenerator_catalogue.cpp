/*
 * Builds a generator's keyword records from plain data: three methods each hold a local table and
 * pass it row by row to one template function, which writes the row into a scratch record of the
 * generator and appends a copy to the matching vector. Commands and blocks carry their example in
 * the table, while a field names a kind of example that a loop composes from its keyword. The
 * methods share no state and can run in any order, but they append without clearing, so running
 * one twice doubles its records. Table order becomes vector order. Nothing here ties an entry to
 * the code that carries its keyword out; a keyword renamed in a table leaves that code as it is.
 */
#include "report/engine/CReportGenerator.h"

// The keyword catalogue: every command, field and block word with its German description, which
// ends in an example after a blank line. The report editor lists and colours it, and the
// interpreter looks up the fields left in a line in it.
namespace {

// Two CR LF pairs: the first ends the prose, the second leaves the blank line. The example of
// KNPos holds this break once more inside itself, so code that parts a description must cut at the
// first break, not the last.
const QString kBreak = QStringLiteral("\r\n\r\n");
const QString kQuote = QStringLiteral("\"");

// One row of the command and block tables. The two pointers refer to string literals, which live
// as long as the program, so a row can be built and dropped without owning them.
struct Entry {
    const char* keyword;
    // Holds umlauts as UTF-8 bytes, hence the conversion with fromUtf8 when the row is appended; a
    // Latin-1 conversion would turn each umlaut into two characters.
    const char* prose;
    // A QString rather than a literal, because several examples are joined from pieces with kQuote
    // or kBreak.
    QString example;
};

// Puts a text between the quotes of a KDrawString line; what follows the closing quote comes from
// the second argument, which therefore brings its own leading comma. "<KVHT-Page>" with the
// default gives: Beispiel: KDrawString"<KVHT-Page>", 100, 100.
QString drawExample(const QString& inQuotes, const QString& after = QStringLiteral(", 100, 100")) {
    return QStringLiteral("Beispiel: KDrawString") + kQuote + inQuotes + kQuote + after;
}

// The example of a field: plain, with a fill token, or as a position.
QString plainExample(const QString& keyword) {
    // Some plain fields are catalogued without their closing bracket, such as
    // "<KVHT-ActionLog.Project.CompleteAmount"; the bracket is added here so that the example
    // shows a complete field. A keyword that already ends in ">" stays as it is.
    return drawExample(keyword.endsWith(QLatin1Char('>')) ? keyword : keyword + QLatin1Char('>'));
}

// Needs a keyword still open at its end, since the fill character and the number go in before the
// ">" added here. "<KVHT-Budget" becomes <KVHT-Budget, ".", 50> inside the quotes of KDrawString;
// a keyword already closed would end up with two brackets.
QString fillExample(const QString& keyword) {
    return drawExample(keyword + QStringLiteral(", ") + kQuote + QStringLiteral(".") + kQuote +
                       QStringLiteral(", 50>"));
}

// Shows the field as the Y value, outside the quotes, where the text is a fixed "Test":
// "<KVHT-NPos>" gives KDrawString"Test", 100, <KVHT-NPos>. The keyword is used unchanged, so it
// has to be catalogued with its ">".
QString positionExample(const QString& keyword) {
    return QStringLiteral("Beispiel: KDrawString") + kQuote + QStringLiteral("Test") + kQuote +
           QStringLiteral(", 100, ") + keyword;
}

// The middle of a sentence: it begins with a space to follow the item and stops without a full
// stop, which the end given to rowProse supplies.
const QString kRowEnd = QStringLiteral(
    " aus dem aktuellen Aktionslog und wird innerhalb eines Actionlog-Block automatisch Zeile für "
    "Zeile aktualisiert. Außerhalb des Blocks enthält das Feld den ersten Wert");
// A whole sentence with a leading space, appended after the full stop of the prose. It belongs
// with the example kind Fill: the table pairs the two by hand, so a field given one needs the
// other as well.
const QString kFill = QStringLiteral(
    " Optional kann der Inhalt des Feldes einheitlich mit einen beliebigen Zeichen befüllt "
    "werden.");
// Added to the prose of the "<KVHT-ActionLog.Project." fields, again with a leading space because
// it follows a finished sentence.
const QString kGroup = QStringLiteral(
    " Dies ist interessant, sobald die Buchung innerhalb einer Projektgruppe vorliegt.");

// Joins three parts into the prose of a field that changes with the row. The item brings its
// article in the accusative, as "Enthält" asks for, and the end brings its own leading space and
// full stop: "eine Endzeit" and " des Aktionslog." make a sentence that closes with "den ersten
// Wert des Aktionslog."
QString rowProse(const char* item, const char* end) {
    return QStringLiteral("Enthält ") + QString::fromUtf8(item) + kRowEnd + QString::fromUtf8(end);
}

// The address counterpart of rowProse: the item again carries its accusative article, as in "den
// Ort", but the ending is fixed.
QString addressProse(const char* item) {
    return QStringLiteral("Enthält ") + QString::fromUtf8(item) +
           QStringLiteral(" der ausgewählten Adresse");
}

// Composes an entry in the scratch record and appends a copy of it: the keyword as its field
// holds it, that keyword's length, and the description with its example after a blank line.
template <typename Record>
void append(Record& scratch, std::vector<Record>& records, const QString& keyword,
            const QString& prose, const QString& example) {
    // The keyword goes in first because the length on the next line is read back from the record.
    // The scratch record is reused from call to call, so a member that is not set here keeps its
    // value from the entry before.
    scratch.setKeyword(keyword);
    // Taken from the stored keyword and not from the argument, so that length and keyword agree
    // whatever the setter makes of the text. "CASE WHEN" gives 9, "<KVHT-Page>" 11 with both
    // brackets, and the open "<KVHT-Budget" 12.
    scratch.iLength = qint32(scratch.keyword().size());
    scratch.setSDescription(prose + kBreak + example);
    // Appends a copy, which leaves the scratch record free to be overwritten by the next entry.
    // The vector may reallocate here, so no pointer or reference to a record may be kept while the
    // catalogue is being filled.
    records.push_back(scratch);
}

} // namespace

// Fills oCommandos by way of the scratch record AddCommando. The table is a local, built anew by
// each call and gone at its end; the records keep their own texts.
void CReportGenerator::AddCommandos() {
    // Shared by "CASE WHEN" and "THEN", which are two entries but make sense only together in one
    // line.
    const QString caseExample = QStringLiteral(
        "Beispiel: CASE WHEN <KVHT-ActionLog.Amount> > 0 THEN KPenColor = 255, 0, 0");
    // Long prose is split into adjacent literals, which the compiler joins without anything
    // between them, so each piece has to carry the space at the seam. "KPageBreak" is also the
    // beginning of "KPageBreakOff": a comparison over the length of the shorter keyword matches
    // both.
    const Entry entries[] = {
        {"CASE WHEN",
         "Prüft, ob die folgende Bedingung zutrifft; trifft sie zu, wird ausgeführt, was nach "
         "\"THEN\" steht.",
         caseExample},
        {"THEN",
         "Teil der Prüfung: Was nach \"THEN\" steht, wird ausgeführt. Achtung: \"CASE WHEN\" wird "
         "innerhalb eines Befehls wie \"KDrawString\" nicht ausgeführt.",
         caseExample},
        {"KADDPos", "Addiert eine angegebene Anzahl Pixel zur aktuellen Position.",
         QStringLiteral("Beispiel: KADDPos = 15")},
        {"KAmountFormat",
         "Legt ab dieser Stelle das Format der Betragsfelder fest: \"short\" (Betrag ohne "
         "Vorzeichen), \"long\" (mit Vorzeichen), \"complete\" (mit Vorzeichen und "
         "Währungszeichen).",
         QStringLiteral("Beispiel: KAmountFormat = complete")},
        {"KDateFormat",
         "Legt ab dieser Stelle das Format der Datumsfelder fest: \"short\" (\"30.05.2003\"), "
         "\"long\" (\"Dienstag, 30. Mai 2003\"), \"day\" (\"Di, 30. Mai 2003\"), \"month\" (\"30. "
         "Mai 2003\").",
         QStringLiteral("Beispiel: KDateFormat = short")},
        {"KDrawLine", "Zeichnet eine Linie zwischen den Koordinaten X1, Y1 und X2, Y2.",
         QStringLiteral("Beispiel: KDrawLine 26, 130, 540, 130")},
        {"KDrawPicture",
         "Zeichnet ein Bild im Format JPG, GIF oder BMP, das in den Ordner Resources des Berichtes "
         "im Ordner Reports kopiert sein muss; X und Y geben seine Position an, weitere X- und "
         "Y-Angaben skalieren es.",
         QStringLiteral("Beispiel: KDrawPicture ") + kQuote + QStringLiteral("Logo.gif") + kQuote +
             QStringLiteral(", 350, 0, 2700, 1250   //Skalierung x = 2700, y = 1250")},
        {"KDrawString",
         "Zeichnet einen Text an der Position X, Y; eine vierte Angabe nennt die Breite, ab der "
         "der Text umbricht.",
         QStringLiteral("Beispiel: KDrawString ") + kQuote + QStringLiteral("Test") + kQuote +
             QStringLiteral(", 355, 50, 380")},
        {"KInterpreterElements",
         "Gibt die Elemente des Interpreters (Befehle, Blöcke und Felder) ab der Position X, Y "
         "aus, mit der Umbruchbreite als drittem Wert; dient als Beispiel und Dokumentation.",
         QStringLiteral("KGenerateInterpreterElements, 40, 120, 400")},
        {"KLen", "Gibt die Länge eines Wertes zurück.",
         QStringLiteral("Beispiel: KLen(<KVHT-ActionLog.Amount>)")},
        {"KNPos",
         "Speichert die letzte Position im Feld \"<KVHT-NPos>\", damit eine Vorlage nach dem Ende "
         "der dynamischen Tabelle eines ActionLog-Blocks weitermachen kann.",
         QStringLiteral("Beispiel: KNPos = <KVHT-Pos>") + kBreak +
             QStringLiteral("Der Wert steht nun in <KVHT-NPos>")},
        {"KPageBreak",
         "Erzwingt einen Seitenumbruch an der angegebenen Position in Pixeln, innerhalb eines "
         "Blocks wie ActionLog.",
         QStringLiteral("Beispiel: KPageBreak = 710")},
        {"KPageBreakOff",
         "Mit True findet ab dieser Stelle kein Seitenumbruch mehr statt; an dieser Stelle wird "
         "geprüft, ob ein Umbruch nötig ist, und was folgt, wird innerhalb des Blocks geschrieben; "
         "False schaltet den Umbruch wieder ein.",
         QStringLiteral("Beispiel: KPageBreak = True")},
        {"KPenColor",
         "Text und Linien werden ab dieser Stelle in der Stiftfarbe aus den Werten für Rot, Grün "
         "und Blau gezeichnet.",
         QStringLiteral("Beispiel Rot: KPenColor = 255, 0, 0")},
        {"KPenWidth",
         "Ändert ab dieser Stelle die Stiftbreite, zum Beispiel für dickere oder dünnere Linien.",
         QStringLiteral("Beispiel: KPenWidth = 4")},
        {"KTextBold", "Ab dieser Stelle schreibt \"KDrawString\" fett.",
         QStringLiteral("Beispiel: KTextBold = True")},
        {"KTextFont", "Legt ab dieser Stelle die Schrift fest.",
         QStringLiteral("Beispiel: KTextFont = ") + kQuote + QStringLiteral("Century Gothic") +
             kQuote},
        {"KTextItalic", "Ab dieser Stelle schreibt \"KDrawString\" kursiv.",
         QStringLiteral("Beispiel: KTextItalic = True")},
        {"KTextSize",
         "Ändert ab dieser Stelle die Schriftgröße; \"KDrawString\" schreibt in dieser Größe.",
         QStringLiteral("Beispiel: KTextSize = 14")},
        {"KTextUnderline", "Ab dieser Stelle schreibt \"KDrawString\" unterstrichen.",
         QStringLiteral("Beispiel: KTextUnderline = True")},
        {"KTimeFormat",
         "Legt ab dieser Stelle das Format der Zeitfelder fest: \"short\" (hh:mm), \"long\" "
         "(hh:mm:ss), \"decimal\" (Dezimalstunden, \"Industriestunden\"), \"minutes\" (mm:ss).",
         QStringLiteral("Beispiel: KTimeFormat = decimal")},
    };
    // Rows are taken by reference to spare a copy of the example. After the loop AddCommando still
    // holds the last entry, which has no effect on the vector.
    for (const Entry& entry : entries)
        append(AddCommando, oCommandos, QString::fromUtf8(entry.keyword),
               QString::fromUtf8(entry.prose), entry.example);
}

// The block words come in pairs, one that opens and one that closes. The closing words stand as
// "EndHeader" while their examples write "ENDHeader", so the two spellings match only where case
// is ignored.
void CReportGenerator::AddBlocks() {
    // The numbers in the BEGINActionLog example are the ones the method of that name reads: with
    // "172, 12, 150" the first row runs at 172 and the second at 184, unless a KADDPos line adds
    // more, and 150 is kept as the start position for later pages.
    const Entry entries[] = {
        {"BEGINHeader", "Beginn des Berichtskopfes, der auf jeder Seite ausgegeben wird.",
         QStringLiteral("Beispiel: BEGINHeader")},
        {"EndHeader", "Ende des Berichtskopfes, der auf jeder Seite ausgegeben wird.",
         QStringLiteral("Beispiel: ENDHeader")},
        {"BEGINFooter", "Beginn des Berichtsfußes, der auf jeder Seite ausgegeben wird.",
         QStringLiteral("Beispiel: BEGINFooter")},
        {"EndFooter", "Ende des Berichtsfußes, der auf jeder Seite ausgegeben wird.",
         QStringLiteral("Beispiel: ENDFooter")},
        {"BEGINActionLog",
         "Der Block bezieht sich auf das Aktionslog von KV-Horatally: Die Zeilen des aktiven "
         "Aktionslogs werden Zeile für Zeile ausgegeben. Die Angaben sind die Startposition Y auf "
         "der ersten Seite, der Abstand der Zeilen in Pixeln und als dritte die Startposition Y "
         "ab der zweiten Seite; der Abstand bleibt gleich.",
         QStringLiteral("Beispiel: BEGINActionLog = 172, 12, 150")},
        {"EndActionLog", "Ende des ActionLog-Blocks.", QStringLiteral("Beispiel: ENDActionLog")},
    };
    // The scratch record and the vector must be of the same record type, since append deduces its
    // type from both; pairing AddBlock with another catalogue's vector would not compile when
    // their types differ.
    for (const Entry& entry : entries)
        append(AddBlock, oBlocks, QString::fromUtf8(entry.keyword), QString::fromUtf8(entry.prose),
               entry.example);
}

// A keyword ending in ">" is a complete field, while one left open can be followed by parameters
// before its bracket. Open keywords can begin other ones: "<KVHT-Budget" stands ahead of
// "<KVHT-BudgetAvailable" and "<KVHT-BudgetPercent>", so a search that goes through the records in
// order and compares just iLength characters meets the shorter one first.
void CReportGenerator::AddFields() {
    // The kinds of example a field can have. Plain, Fill and Position are patterns that suit
    // several fields; Load, Space and PageHeight each serve a single field whose use the patterns
    // would not show.
    enum Example { Plain, Fill, Position, Load, Space, PageHeight };
    // Unlike Entry, a row holds composed prose and the kind of its example instead of the
    // example's text, which the loop below derives, so that keyword and example cannot drift apart
    // for the pattern kinds.
    struct Field {
        const char* keyword;
        QString prose;
        Example example;
    };
    // The kind must suit the way the keyword is written: Fill takes open keywords, Position closed
    // ones, and Plain either. The project amounts are open yet Plain, so their examples show them
    // closed and without a fill character.
    const Field fields[] = {
        {"<KVHT-ActionLog.Action>", rowProse("eine Aktion", "."), Plain},
        {"<KVHT-ActionLog.Amount", rowProse("einen Betrag", ".") + kFill, Fill},
        {"<KVHT-ActionLog.CompleteAmount",
         rowProse("den Gesamtbetrag aller Buchungen ohne Mehrwertsteuer", " des Aktionslog.") +
             kFill,
         Fill},
        {"<KVHT-ActionLog.CompleteAmountWithTaxes",
         rowProse("den Gesamtbetrag aller Buchungen mit Mehrwertsteuer", " des Aktionslog.") +
             kFill,
         Fill},
        {"<KVHT-ActionLog.CompleteTax>",
         rowProse("den Mehrwertsteuersatz in Prozent", " des Aktionslog."), Plain},
        {"<KVHT-ActionLog.CompleteTaxes",
         rowProse("den Gesamtbetrag der Mehrwertsteuer", " des Aktionslog.") + kFill, Fill},
        {"<KVHT-ActionLog.CompleteTime>", rowProse("die Gesamtzeit", " des Aktionslog."), Plain},
        {"<KVHT-ActionLog.Date>", rowProse("ein Startdatum", " des Aktionslog."), Plain},
        {"<KVHT-ActionLog.EndTime>", rowProse("eine Endzeit", " des Aktionslog."), Plain},
        {"<KVHT-ActionLog.FirstDate>",
         QStringLiteral("Enthält das erste Startdatum des Aktionslog."), Plain},
        {"<KVHT-ActionLog.FirstDay>",
         QStringLiteral("Enthält den Tag des ersten Startdatums des Aktionslog."), Plain},
        {"<KVHT-ActionLog.FirstMonth>",
         QStringLiteral("Enthält den Monat des ersten Startdatums des Aktionslog."), Plain},
        {"<KVHT-ActionLog.FirstYear>",
         QStringLiteral("Enthält das Jahr des ersten Startdatums des Aktionslog."), Plain},
        {"<KVHT-ActionLog.LastDate>",
         QStringLiteral("Enthält das letzte Startdatum des Aktionslog."), Plain},
        {"<KVHT-ActionLog.LastDay>",
         QStringLiteral("Enthält den Tag des letzten Startdatums des Aktionslog."), Plain},
        {"<KVHT-ActionLog.LastMonth>",
         QStringLiteral("Enthält den Monat des letzten Startdatums des Aktionslog."), Plain},
        {"<KVHT-ActionLog.LastYear>",
         QStringLiteral("Enthält das Jahr des letzten Startdatums des Aktionslog."), Plain},
        {"<KVHT-ActionLog.Project.CompleteAmount",
         QStringLiteral("Enthält den Gesamtbetrag innerhalb des Projektes der Buchung.") + kGroup,
         Plain},
        {"<KVHT-ActionLog.Project.CompleteAmountWithTaxes",
         QStringLiteral("Enthält den Gesamtbetrag mit Mehrwertsteuer innerhalb des Projektes der "
                        "Buchung.") +
             kGroup,
         Plain},
        {"<KVHT-ActionLog.Project.CompleteTime>",
         QStringLiteral("Enthält die Gesamtzeit innerhalb des Projektes der Buchung.") + kGroup,
         Plain},
        {"<KVHT-ActionLog.Project.CompleteTax>",
         QStringLiteral("Enthält den Mehrwertsteuersatz des Projektes der Buchung in Prozent.") +
             kGroup,
         Plain},
        {"<KVHT-ActionLog.Project.CompleteTaxes",
         QStringLiteral("Enthält die Mehrwertsteuer des Projektes der Buchung als Betrag.") +
             kGroup,
         Plain},
        {"<KVHT-ActionLog.Project.FirstEntry>",
         QStringLiteral("Enthält True beim ersten Eintrag eines Projektes im Aktionslog (sortiert "
                        "nach Datum und Endzeit).") +
             kGroup,
         Plain},
        {"<KVHT-ActionLog.Project.LastEntry>",
         QStringLiteral("Enthält True beim letzten Eintrag eines Projektes im Aktionslog "
                        "(sortiert nach Datum und Endzeit).") +
             kGroup,
         Plain},
        {"<KVHT-ActionLog.Project.ProjectName>",
         QStringLiteral("Enthält den Namen des Projektes der aktuellen Buchung.") + kGroup, Plain},
        {"<KVHT-ActionLog.StartTime>", rowProse("die Startzeit", " im Aktionslog."), Plain},
        {"<KVHT-ActionLog.Time>", rowProse("die Zeit (Dauer)", " im Aktionslog."), Plain},
        {"<KVHT-ActualDate>", QStringLiteral("Enthält das heutige Datum."), Plain},
        {"<KVHT-ActualDay>", QStringLiteral("Enthält den Tag des heutigen Datums."), Plain},
        {"<KVHT-ActualMonth>", QStringLiteral("Enthält den Monat des heutigen Datums."), Plain},
        {"<KVHT-ActualYear>", QStringLiteral("Enthält das Jahr des heutigen Datums."), Plain},
        {"<KVHT-Address.Address1>", addressProse("die Adresszeile 1"), Plain},
        {"<KVHT-Address.Address2>", addressProse("die Adresszeile 2"), Plain},
        {"<KVHT-Address.Company>", addressProse("den Firmennamen"), Plain},
        {"<KVHT-Address.Country>", addressProse("das Land"), Plain},
        {"<KVHT-Address.Title>", addressProse("die Anrede"), Plain},
        {"<KVHT-Address.FirstName>", addressProse("den Vornamen"), Plain},
        {"<KVHT-Address.LastName>", addressProse("den Nachnamen"), Plain},
        {"<KVHT-Address.Place>", addressProse("den Ort"), Plain},
        {"<KVHT-Address.ZipCode>", addressProse("die Postleitzahl"), Plain},
        {"<KVHT-Budget",
         QStringLiteral("Enthält das Budget des aktuellem Projekt bzw. der aktuellen "
                        "Projektgruppe.") +
             kFill,
         Fill},
        {"<KVHT-BudgetAvailable",
         QStringLiteral("Enthält das Restbudget des aktuellen Projektes bzw. der aktuellen "
                        "Projektgruppe.") +
             kFill,
         Fill},
        {"<KVHT-BudgetAvailablePercent>",
         QStringLiteral("Enthält das Restbudget des aktuellen Projektes bzw. der aktuellen "
                        "Projektgruppe in Prozent."),
         Plain},
        {"<KVHT-BudgetPercent>",
         QStringLiteral("Enthält das Budget des aktuellen Projektes bzw. der aktuellen "
                        "Projektgruppe in Prozent."),
         Plain},
        {"<KVHT-Calculate.CompleteAmount",
         QStringLiteral("Enthält den Gesamtbetrag, berechnet aus den Dezimalstunden und dem "
                        "realen Stundensatz des Projektes bzw. der Projektgruppe.") +
             kFill,
         Fill},
        {"<KVHT-Calculate.CompleteAmountWithTaxes",
         QStringLiteral("Enthält denselben Gesamtbetrag mit Mehrwertsteuer.") + kFill, Fill},
        {"<KVHT-Calculate.CompleteTaxes",
         QStringLiteral("Enthält die Mehrwertsteuer dieses Gesamtbetrages.") + kFill, Fill},
        {"<KVHT-Currency>",
         QStringLiteral("Enthält das in den Einstellungen gewählte Währungszeichen."), Plain},
        {"<KVHT-Interpreter.Version>", QStringLiteral("Enthält die Version des Interpreters."),
         Plain},
        {"<KVHT-Load",
         QStringLiteral("Lädt aus dem Verzeichnis") + kQuote +
             QStringLiteral("Resources des Berichtes") + kQuote +
             QStringLiteral(" eine Datei und gibt den Wert zurück. Ist diese nicht zu finden, "
                            "dann wird in Global Resources nach dieser gesucht. Optional kann "
                            "eine beliebige Zahl addiert werden und das Ergebnis wird wieder in "
                            "der Datei gespeichert."),
         Load},
        {"<KVHT-NPos>",
         QStringLiteral("Enthält die letzte mit dem Befehl \"KNPos\" gespeicherte Y-Position."),
         Position},
        {"<KVHT-Page>", QStringLiteral("Enthält die aktuelle Seite des Berichtes."), Plain},
        {"<KVHT-PageCount>", QStringLiteral("Enthält die Anzahl der Seiten des Berichtes."), Plain},
        {"<KVHT-PageHeight>",
         QStringLiteral("Enthält die Höhe der bedruckbaren Seite in Punkten (1/72 Zoll), z. B. "
                        "770 bei A4 hoch und 523 bei A4 quer mit 1,27 cm Rand. Damit lassen sich "
                        "Fußzeile und Seitenumbrüche der Seitengröße anpassen."),
         PageHeight},
        {"<KVHT-Pos>",
         QStringLiteral("Enthält eine zuvor gespeicherte Y-Position; sie ändert sich innerhalb "
                        "eines ActionLog-Blocks und wächst mit dem Befehl \"KADDPos\"."),
         Position},
        {"<KVHT-ProjectName>",
         QStringLiteral("Enthält den aktuellen Projektnamen bzw. den Namen der Projektgruppe."),
         Plain},
        {"<KVHT-Space",
         QStringLiteral("Gibt ein Zeichen mit der gewünschten Anzahl zurück um z. B. eine Zeile "
                        "aufzufüllen."),
         Space},
        {"<KVHT-Subject>",
         QStringLiteral("Öffnet ein Fenster, das nach dem Betreff fragt; vorgegeben ist der "
                        "aktuelle Projektname bzw. der Name der Projektgruppe."),
         Plain},
    };
    for (const Field& field : fields) {
        // Converted once, ahead of the switch, because both the example and the record need it.
        const QString keyword = QString::fromUtf8(field.keyword);
        QString example;
        // Has a case for every kind and no default, which lets a compiler with switch warnings
        // report a kind added to the enum and forgotten here. Without its case, the example would
        // stay empty and the description would end after the blank line.
        switch (field.example) {
        case Plain:
            example = plainExample(keyword);
            break;
        case Fill:
            example = fillExample(keyword);
            break;
        case Position:
            example = positionExample(keyword);
            break;
        case Load:
            // The field is written out here, not taken from the keyword, because the example needs
            // a counter name and the number to add; a change to the keyword in the table has to be
            // repeated here. The second argument replaces the default coordinates, so it repeats
            // them ahead of the remark.
            example = drawExample(QStringLiteral("<KVHT-Load InvoiceNumber, 1>"),
                                  QStringLiteral(", 100, 100 //Erhöht die Rechnungsnummer um 1"));
            break;
        case PageHeight:
            // The field stands in a condition here, not in a drawn text. The heights named in its
            // prose show the effect: A4 is 842 by 595 points and a margin of 1.27 cm is 36, so
            // upright 842 - 72 = 770 is not below 700, while across 595 - 72 = 523 is, and the
            // break is set at 440.
            example = QStringLiteral("Beispiel: KPageBreak = CASE WHEN ") + keyword +
                      QStringLiteral(" < 700 THEN 440");
            break;
        case Space:
            // Shows the field directly behind the text whose line it fills up, both within one
            // pair of quotes. The fill character follows the keyword without a comma, unlike in
            // fillExample, and the keyword is written out, so a change in the table has to be made
            // here too.
            example = QStringLiteral("Beispiel: KDrawString ") + kQuote +
                      QStringLiteral("<KVHT-ActionLog.Action><KVHT-Space") + kQuote +
                      QStringLiteral(".") + kQuote + QStringLiteral(", 380>") + kQuote +
                      QStringLiteral(", 100, 100");
            break;
        }
        // The prose is a QString already and needs no conversion, unlike in the other two loops.
        // The keyword is stored as the table has it, so an open one stays open in the record even
        // though its example shows it closed.
        append(AddField, oFields, keyword, field.prose, example);
    }
}
