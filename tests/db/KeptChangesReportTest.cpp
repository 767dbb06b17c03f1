/*
 * Hands KeptChangesReport::message made-up sets of unwritten changes and checks the German text it
 * returns. The changes are SQL statements with bound values, so the report has to work out from
 * tables, columns and keys what happened to bookings, projects and settings. What the changes
 * leave open, such as a project's name, comes from the open database that SetUp fills. One test
 * looks for a passage per case, the other compares a message whole and then its plural ending.
 */
#include "db/KeptChangesReport.h"
#include "common/CCast.h"
#include "fw/Database.h"
#include "support/EmptyDatabase.h"

#include <QDateTime>

namespace {

using Why = fw::UnwrittenChanges::Why;

// The database that opened holds the project "Müller" (key 3) with the booking 12; the kept
// changes are told in what they do to the user's data, whatever statements carry them.
class KeptChangesReportTest : public EmptyDatabase {
protected:
    // The name is stored converted while the expected texts say Müller, so the report has to
    // convert it back. Only this row ties booking 12 to its project: a change that ends or deletes
    // it by key names no project.
    void SetUp() override {
        EmptyDatabase::SetUp();
        db().execute("INSERT INTO T_SysProjects (TKey, sProject) VALUES (3, ?)",
                     {CCast::CastToDB("Müller")});
        db().execute(
            "INSERT INTO T_SysActionLog (TKey, dProjectKey, sProgram) VALUES (12, 3, 'a')");
    }

    // The project key is bound as a double and the booking key as an integer, so project keys have
    // to match across both types.
    static fw::Change booking(qint64 key, qint64 project) {
        return {"INSERT INTO T_SysActionLog (TKey, sProcessingDate, sProcessingTime, dProjectKey, "
                "sProgram, bAction) VALUES (?, ?, ?, ?, ?, 0)",
                {key, "Montag, 9. M_ae_rz 2026", "10:22:00 Uhr", double(project), "vim"}};
    }
    // Carries only the booking's key, so whether it counts as a changed booking depends on the
    // rest of the set and on the database.
    static fw::Change endOf(qint64 key) {
        return {"UPDATE T_SysActionLog SET sProcessingDate = ?, sEndTime = ? WHERE TKey = ?",
                {"Montag, 9. M_ae_rz 2026", "10:30:00 Uhr", key}};
    }

    QString told(const fw::UnwrittenChanges& unwritten) {
        return KeptChangesReport::message(path("HortalProjects.ht"), {unwritten}, db());
    }

    // The texts cut the seconds off and do not round them: 10:30:40 is told as 10:30.
    const QDateTime begun{QDate(2026, 3, 9), QTime(10, 22, 5)};
    const QDateTime lastKept{QDate(2026, 3, 9), QTime(10, 30, 40)};
};

TEST_F(KeptChangesReportTest, NamesWhatTheChangesDoWhenTheyWereKeptWhyAndWhereTheyLie) {
    // The temporary table, its row and the dictionary word below are the program's own data. They
    // go unmentioned beside user data, and a set with nothing else is told as mere Zwischenstände.
    const fw::Change scratch{"CREATE TEMP TABLE kvht_LogState (iConnection INTEGER)", {}};
    const fw::Change scratchRow{"INSERT INTO temp.\"kvht_LogState\" VALUES (?)", {1}};
    const fw::Change word{"INSERT INTO T_SysDictionary (TKey, sWord) VALUES (?, ?)", {5, "vim"}};
    // Project 20 exists only in this change, so the name Büro has to come from here. In the first
    // case it stands after the booking that needs it, so names cannot be settled in one pass from
    // the front.
    const fw::Change newProject{"INSERT INTO T_SysProjects (TKey, sProcessingDate, "
                                "sProcessingTime, sProject) VALUES (?, ?, ?, ?)",
                                {20, "d", "t", CCast::CastToDB("Büro")}};
    // Told only as Einstellungen, without the option's name or value.
    const fw::Change option{"UPDATE T_SysDynOptions SET sString = ? WHERE dProjectKey = ? AND "
                            "sOption = ?",
                            {"x", 0, "Fenster"}};
    // In the first case the inserts of 40 and 41 make 2 new bookings. endOf(40) touches a row of
    // the same set and adds nothing, while endOf(12) touches a row of the database and makes 1
    // changed booking. Booking 40 leads to Büro, 41 and 12 lead to Müller. The deletions in the
    // second case are told without a count: key 12 leads to Müller through the database, the other
    // statement names project 3 itself.
    const struct {
        const char* what;
        // Filled by position: reason, changes, the database's error text, first and last moment of
        // keeping, path, and whether the file could be renamed. A null first moment gives a single
        // time with um, and moments on different days give both dates.
        fw::UnwrittenChanges unwritten;
        // A passage of the message, not all of it: the introduction and the closing are left out,
        // and some cases start only at what the file holds.
        QString sentence;
    } cases[] = {
        {"bookings new and changed, a project made",
         {Why::OtherState,
          {scratch,
           scratchRow,
           {"SAVEPOINT kvht_1", {}},
           booking(40, 20),
           endOf(40),
           booking(41, 3),
           word,
           {"RELEASE kvht_1", {}},
           endOf(12),
           newProject,
           option},
          {},
          begun,
          lastKept,
          path("a.kvhtpending"),
          true},
         "Eine Datei mit Änderungen, aufbewahrt am 9. März 2026 zwischen 10:22 und 10:30 Uhr, "
         "wurde nicht in die Datenbank geschrieben. Sie enthält 2 neue Buchungen und 1 geänderte "
         "Buchung (Projekte „Büro“ und „Müller“) sowie Änderungen an Projekten (neu: „Büro“) und "
         "Einstellungen. Sie gehört zu einem anderen Stand der Datenbank als dem, der jetzt "
         "geöffnet wurde: Die Datenbank wurde seitdem ersetzt oder auf einen früheren Stand "
         "zurückgesetzt. Die Datei liegt jetzt unter „" +
             path("a.kvhtpending") + "“."},
        {"bookings deleted, one by its key, some by their project",
         {Why::Refused,
          {{"DELETE FROM T_SysActionLog WHERE TKey = ?", {12}},
           {"DELETE FROM T_SysActionLog WHERE dProjectKey = ?", {3}}},
          "database is locked",
          {},
          lastKept,
          path("b.kvhtpending"),
          false},
         "Eine Datei mit Änderungen, aufbewahrt am 9. März 2026 um 10:30 Uhr, wurde nicht in die "
         "Datenbank geschrieben. Sie enthält gelöschte Buchungen (Projekt „Müller“). Die "
         "Datenbank hat die Änderungen abgelehnt (database is locked). Die Datei ließ sich nicht "
         "umbenennen und liegt weiter unter „" +
             path("b.kvhtpending") + "“."},
        {"only what the program keeps for itself",
         {Why::OtherState,
          {scratch, scratchRow, word},
          {},
          begun.addDays(-1),
          lastKept,
          path("c.kvhtpending"),
          true},
         "Eine Datei mit Änderungen, aufbewahrt zwischen dem 8. März 2026, 10:22 Uhr, und dem 9. "
         "März 2026, 10:30 Uhr, wurde nicht in die Datenbank geschrieben. Sie enthält nur "
         "Zwischenstände des Programms, keine Änderungen an Ihren Daten."},
        {"a state another start went on from",
         {Why::ChangedSince, {booking(40, 3)}, {}, begun, lastKept, path("e.kvhtpending"), true},
         "Sie enthält 1 neue Buchung (Projekt „Müller“). Sie gehört zu einem früheren Stand der "
         "Datenbank: Ein anderer Start von KV-Horatally hat die Datenbank seitdem geändert. Die "
         "Datei liegt jetzt unter „" +
             path("e.kvhtpending") + "“."},
        {"a state gone, no lineage to tell how",
         {Why::StateGone, {booking(40, 3)}, {}, begun, lastKept, path("f.kvhtpending"), true},
         "Sie enthält 1 neue Buchung (Projekt „Müller“). Sie gehört zu einem anderen Stand der "
         "Datenbank als dem, der jetzt geöffnet wurde: Die Datenbank wurde seitdem geändert, "
         "ersetzt oder auf einen früheren Stand zurückgesetzt. Die Datei liegt jetzt unter „" +
             path("f.kvhtpending") + "“."},
        {"a file that does not open with the key",
         {Why::Unreadable, {}, {}, begun, lastKept, path("d.kvhtpending"), true},
         "Eine Datei mit Änderungen, aufbewahrt am 9. März 2026 zwischen 10:22 und 10:30 Uhr, "
         "lässt sich mit dem Schlüssel der Datenbank nicht lesen: Sie wurde mit einem anderen "
         "Schlüssel geschrieben oder ist beschädigt. Die Datei liegt jetzt unter „" +
             path("d.kvhtpending") + "“."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = told(c.unwritten);
        // The check answers only yes or no, so a failure prints the whole text.
        EXPECT_TRUE(text.contains(c.sentence)) << text.toStdString();
    }
}

TEST_F(KeptChangesReportTest, SaysThatTheDatabaseOpenedWithoutThemAndThatTheFilesStay) {
    // An unreadable file has no changes to list, so its paragraph goes from the reason straight to
    // where the file lies.
    const fw::UnwrittenChanges one{Why::Unreadable, {}, {}, begun, lastKept, path("a"), true};
    // Compared whole, so the blank lines and the order count too: introduction, the file's
    // paragraph, closing.
    EXPECT_EQ(told(one), "Ein früherer Lauf von KV-Horatally konnte Änderungen nicht mehr in die "
                         "Projektdatenbank „" +
                             path("HortalProjects.ht") +
                             "“ schreiben und hatte sie für den nächsten Start aufbewahrt.\n\n"
                             "Eine Datei mit Änderungen, aufbewahrt am 9. März 2026 zwischen "
                             "10:22 und 10:30 Uhr, lässt sich mit dem Schlüssel der Datenbank "
                             "nicht lesen: Sie wurde mit einem anderen Schlüssel geschrieben oder "
                             "ist beschädigt. Die Datei liegt jetzt unter „" +
                             path("a") +
                             "“.\n\nDie Datenbank wurde ohne diese Änderungen geöffnet. Die Datei "
                             "bleibt erhalten, bis Sie sie selbst löschen.");
    // Two entries turn the closing sentence into the plural.
    EXPECT_TRUE(KeptChangesReport::message(path("HortalProjects.ht"), {one, one}, db())
                    .endsWith("Die Dateien bleiben erhalten, bis Sie sie selbst löschen."));
}

} // namespace
