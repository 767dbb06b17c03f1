/*
 * Holds the fixed projects, project sets, template and program rows of the sample data and hands
 * them out as spans. The tables are linked in two ways: a program row names its project by key,
 * while a set member names it by its text, so a project renamed in kProjects must be renamed in
 * kProjectSets too. Keys are written out and have gaps, for example from 8 to 12: they are values
 * to refer to, not positions in the array. Umlauts are spelled in stored form, so "Ums_ae_tze"
 * stands for "Umsätze".
 */
#include "sampledata/SampleTables.h"

namespace sampledata {
namespace {

// The sample projects, in script order; names in stored form.
constexpr ProjectRow kProjects[] = {
    {2, "Mittwoch, 28. November 2007", "18:05:53 Uhr", "Teilprojekt1", 0, 0, 0, 0, 0},
    {3, "Mittwoch, 28. November 2007", "18:06:00 Uhr", "Teilprojekt2", 0, 0, 0, 0, 0},
    {4, "Mittwoch, 28. November 2007", "18:06:07 Uhr", "Mitarbeiter1", 150, 0, 1, 0, 0},
    {5, "Mittwoch, 28. November 2007", "18:06:15 Uhr", "Mitarbeiter2", 200, 0, 1, 0, 0},
    {6, "Mittwoch, 28. November 2007", "18:07:02 Uhr", "Kosten Teilprojekt 1 zu 19% MwSt.", 0, 0, 0,
     0, 0},
    {7, "Mittwoch, 28. November 2007", "18:07:11 Uhr", "Ums_ae_tze Kunde1 (Netto)", 0, 0, 0, 0, 0},
    {8, "Mittwoch, 28. November 2007", "18:10:51 Uhr", "Kosten Mitarbeiter2", 100, 0, 1, 0, 0},
    {12, "Freitag, 8. Mai 2009", "20:20:33 Uhr", "Kosten zu 0 % MwSt.", 0, 0, 0, 0, 0},
    {13, "Freitag, 8. Mai 2009", "20:20:39 Uhr", "Kosten zu 7 % MwSt.", 0, 0, 0, 0, 0},
    {14, "Freitag, 8. Mai 2009", "20:20:48 Uhr", "Kosten zu 19 % MwSt.", 0, 0, 0, 0, 0},
    {15, "Freitag, 8. Mai 2009", "20:20:55 Uhr", "Kosten zu 16 % MwSt.", 0, 0, 0, 0, 0},
    {16, "Freitag, 8. Mai 2009", "20:21:17 Uhr", "Ertr_ae_ge zu 0 % MwSt.", 0, 0, 0, 0, 0},
    {17, "Freitag, 8. Mai 2009", "20:21:26 Uhr", "Ertr_ae_ge zu 16 % MwSt.", 0, 0, 0, 0, 0},
    {18, "Freitag, 8. Mai 2009", "20:21:37 Uhr", "Ertr_ae_ge zu 19 % MwSt.", 0, 0, 0, 0, 0},
    {20, "Samstag, 9. Mai 2009", "14:29:43 Uhr",
     "Soll (Die gew_ue_nschte Kalkulation pro Tag zur Kontrolle)", 0, 0, 0, 0, 0},
    {21, "Samstag, 9. Mai 2009", "14:29:48 Uhr",
     "Ist (Wird dem Kunden in Rechnung gestellt! Die Daten k_oe_nnen ebenfalls auf einem "
     "Smartphone erfasst werden!)",
     4000, 0, 1, 0, 0},
    {22, "Samstag, 9. Mai 2009", "15:14:10 Uhr",
     "Kunde xy Reisezeiten (Wird nicht in Rechnung gestellt aber mit einen Stundensatz f_ue_r die "
     "eigene Bewertung kalkuliert)",
     0, 0, 0, 0, 0},
    {23, "Samstag, 9. Mai 2009", "15:14:22 Uhr",
     "Kunde xy Pausen (Wird nicht in Rechnung gestellt aber mit einen Stundensatz f_ue_r die "
     "eigene Bewertung kalkuliert)",
     0, 0, 0, 0, 0},
    {24, "Samstag, 9. Mai 2009", "15:16:27 Uhr", "Kunde xy (Wird dem Kunden in Rechnung gestellt)",
     400, 0, 1, 0, 0},
    {26, "Sonntag, 5. Juli 2009", "11:15:47 Uhr", "DemoKV-HT", 0, 1, 0, 1, 1},
    {27, "Sonntag, 5. Juli 2009", "11:26:39 Uhr",
     "Was w_ae_re wenn?... Kalkulation Projekt (Welche Zeiten und Stundens_ae_tze werden dem "
     "Kunden angeboten?)",
     0, 0, 0, 0, 0},
    {28, "Dienstag, 11. August 2009", "17:36:42 Uhr",
     "Der Blick in die Zukunft... Kalkulation Projekt (_ue_ber einen Zeitraum bei einer 4 Tage "
     "Woche)",
     0, 0, 0, 0, 0},
    {29, "Samstag, 15. August 2009", "19:47:33 Uhr",
     "Termine die _ue_ber einen Kalender mit ICal, Entourage, Outlook, IPhone und weiteren "
     "Applikationen bzw. Ger_ae_ten erfasst werden k_oe_nnen",
     std::nullopt, 0, std::nullopt, std::nullopt, 0},
};

// The five project sets, one row per member.
constexpr const char* kSet1 =
    "Kunde1 (Teilprojekte mit automatischer Erfassung und Rechnungspositionen an den Kunden)! Der "
    "Kunde hat eine Rechnung gezahlt";
// Three members share this name, keys 2, 4 and 7 of kProjectSets. A set has no row of its own: it
// exists through the rows that carry its name, and the constant keeps the spelling equal in them.
constexpr const char* kSet2 =
    "Kunde2 (Mitarbeiter mit automatischer Erfassung und Rechnungspositionen an den Kunden)";
// Seven members, keys 10 to 16: three revenue projects and four cost projects, one for each tax
// rate.
constexpr const char* kSet3 =
    "Kontodaten aus einem anderen System wie z. B. Bank X nach Kategorie (Die Eing_ae_nge negativ "
    "abgebildet. s. Buchungssystem im Handbuch unter Hilfe)";
// Two members, keys 17 and 18: the planned and the actual side of one comparison.
constexpr const char* kSet4 =
    "Projekt Soll/Ist (Gegen_ue_berstellung von 2 Beispielwochen! Budgetangaben unter Info hier "
    "nicht sinnvoll! s. Beispiele im Handbuch unter Hilfe)";
// Members 19 to 21 share this name. The blank at its end is part of it, so a copy typed without
// the blank would be a different name.
constexpr const char* kSet5 =
    "Ein Tag beim Kunden xy (Der Tag ist nur ein Beispiel! Sie k_oe_nnen nat_ue_rlich alle Tage "
    "bei Ihren Kunden in der Projektgruppe hinterlegen) ";

// Each row puts one project into one set. Of the 23 projects 19 are members; those with the keys
// 26 to 29 belong to no set. The project name has to repeat the text in kProjects character by
// character, escapes and blanks included, because no project key is stored with it: "19% MwSt." in
// row 8 has no blank before the percent sign, "19 % MwSt." in row 15 has one, and the two rows
// mean different projects.
constexpr ProjectSetRow kProjectSets[] = {
    {1, "Mittwoch, 28. November 2007", "18:08:19 Uhr", kSet1, "Teilprojekt1"},
    {2, "Mittwoch, 28. November 2007", "18:09:20 Uhr", kSet2, "Mitarbeiter1"},
    {3, "Mittwoch, 28. November 2007", "18:08:22 Uhr", kSet1, "Teilprojekt2"},
    {4, "Mittwoch, 28. November 2007", "18:09:23 Uhr", kSet2, "Mitarbeiter2"},
    {7, "Mittwoch, 28. November 2007", "18:11:12 Uhr", kSet2, "Kosten Mitarbeiter2"},
    {8, "Freitag, 8. Mai 2009", "16:52:13 Uhr", kSet1, "Kosten Teilprojekt 1 zu 19% MwSt."},
    {9, "Freitag, 8. Mai 2009", "20:01:21 Uhr", kSet1, "Ums_ae_tze Kunde1 (Netto)"},
    {10, "Freitag, 8. Mai 2009", "20:21:44 Uhr", kSet3, "Ertr_ae_ge zu 0 % MwSt."},
    {11, "Freitag, 8. Mai 2009", "20:21:47 Uhr", kSet3, "Ertr_ae_ge zu 16 % MwSt."},
    {12, "Freitag, 8. Mai 2009", "20:21:49 Uhr", kSet3, "Ertr_ae_ge zu 19 % MwSt."},
    {13, "Freitag, 8. Mai 2009", "20:21:50 Uhr", kSet3, "Kosten zu 0 % MwSt."},
    {14, "Freitag, 8. Mai 2009", "20:21:51 Uhr", kSet3, "Kosten zu 16 % MwSt."},
    {15, "Freitag, 8. Mai 2009", "20:21:52 Uhr", kSet3, "Kosten zu 19 % MwSt."},
    {16, "Freitag, 8. Mai 2009", "20:21:54 Uhr", kSet3, "Kosten zu 7 % MwSt."},
    {17, "Samstag, 9. Mai 2009", "14:29:55 Uhr", kSet4,
     "Soll (Die gew_ue_nschte Kalkulation pro Tag zur Kontrolle)"},
    {18, "Samstag, 9. Mai 2009", "14:29:58 Uhr", kSet4,
     "Ist (Wird dem Kunden in Rechnung gestellt! Die Daten k_oe_nnen ebenfalls auf einem "
     "Smartphone erfasst werden!)"},
    {19, "Samstag, 9. Mai 2009", "15:21:45 Uhr", kSet5,
     "Kunde xy (Wird dem Kunden in Rechnung gestellt)"},
    {20, "Samstag, 9. Mai 2009", "15:21:48 Uhr", kSet5,
     "Kunde xy Pausen (Wird nicht in Rechnung gestellt aber mit einen Stundensatz f_ue_r die "
     "eigene Bewertung kalkuliert)"},
    {21, "Samstag, 9. Mai 2009", "15:21:51 Uhr", kSet5,
     "Kunde xy Reisezeiten (Wird nicht in Rechnung gestellt aber mit einen Stundensatz f_ue_r die "
     "eigene Bewertung kalkuliert)"},
};

// A single row, kept as an array so that it is handed out like the other tables and can grow
// without a change to templates().
constexpr TemplateRow kTemplates[] = {
    {14, "Samstag, 9. Mai 2009", "15:38:37 Uhr",
     "Viele T_ae_tigkeiten beim Kunden erfolgreich umgesetzt"},
};

// The last number of a row is a project key and must exist in kProjects: 26 is "DemoKV-HT", 29 the
// project for calendar appointments. The same two programs appear once for each of these projects,
// at 50 and 75, so a program's name alone does not identify a row.
constexpr ProgramRow kPrograms[] = {
    {105, "Montag, 6. Oktober 2008", "22:14:03 Uhr", "Finder - Demo", 50, 0, 26},
    {106, "Sonntag, 5. Juli 2009", "12:05:23 Uhr", "Finder - KV-Horatally", 75, 0, 26},
    {107, "Samstag, 15. August 2009", "19:47:33 Uhr", "Finder - Demo", 50, 0, 29},
    {108, "Samstag, 15. August 2009", "19:47:33 Uhr", "Finder - KV-Horatally", 75, 0, 29},
};

} // namespace

// The span takes its length from the array, so a new row needs no count to be changed. It points
// into constant data that lives as long as the program, so a caller may keep it. The same holds
// for the three functions below.
std::span<const ProjectRow> projects() {
    return kProjects;
}
std::span<const ProjectSetRow> projectSets() {
    return kProjectSets;
}
std::span<const TemplateRow> templates() {
    return kTemplates;
}
std::span<const ProgramRow> programs() {
    return kPrograms;
}

} // namespace sampledata
