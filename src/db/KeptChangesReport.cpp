/*
 * Builds the German message that tells the user which kept changes did not go into the project
 * database. Each unwritten file becomes one paragraph: its SQL statements are sorted by the kind
 * of data they touch, bookings are gathered by key and project, and the result is joined with the
 * time, the reason and the file's place. Names come partly from the statements themselves and
 * partly from the opened database, which is only queried here. A name whose lookup fails is left
 * out instead of stopping the message.
 */
#include "db/KeptChangesReport.h"

#include "common/CCast.h"
#include "db/ChangedData.h"
#include "db/Log.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <optional>
#include <set>

namespace {

using Kind = ChangedData::Kind;

// After "an", in the dative; the bookings are told by themselves.
QString phrase(Kind kind) {
    switch (kind) {
    case Kind::Projects:
        return QStringLiteral("Projekten");
    case Kind::ProjectGroups:
        return QStringLiteral("Projektgruppen");
    case Kind::Programs:
        return QStringLiteral("Programmen und Preisen");
    case Kind::Settings:
        return QStringLiteral("Einstellungen");
    case Kind::Addresses:
        return QStringLiteral("Rechnungsadressen");
    case Kind::Archive:
        return QStringLiteral("dem Archiv");
    case Kind::Watch:
        return QStringLiteral("gestoppten Zeiten");
    case Kind::Templates:
        return QStringLiteral("Berichtsvorlagen");
    case Kind::Bookings:
    case Kind::Other:
        break;
    }
    // Kind::Other ends here; contentOf hands bookings to TouchedBookings and never adds them to
    // the kinds it phrases.
    return QStringLiteral("weiteren Daten");
}

// "a", "a und b", "a, b und c".
QString listed(const QStringList& items) {
    // An empty list gives an empty string, since value(0) returns a default item where there is
    // none.
    if (items.size() < 2)
        return items.value(0);
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") +
           items.last();
}

// "„A“, „B“ und 3 weitere": the names in order, the first five of them.
QString namesOf(QStringList names) {
    // Seven names give five quoted ones and "2 weitere", which listed then sets after "und" as the
    // last item. The list comes by value, so sorting it leaves the caller's order alone.
    constexpr qsizetype kMostNamed = 5;
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    QStringList named;
    for (qsizetype i = 0; i < names.size() && i < kMostNamed; ++i)
        named << QStringLiteral("„%1“").arg(names[i]);
    if (names.size() > kMostNamed)
        named << QStringLiteral("%1 weitere").arg(names.size() - kMostNamed);
    return listed(named);
}

// The key of the one row a change names by "WHERE TKey = ?" at its end; invalid for another
// change.
QVariant keyOfRow(const fw::Change& change) {
    // The pattern is anchored at the end, so its placeholder is the statement's last one and the
    // last parameter is the key. A condition before or after TKey, as in "WHERE TKey = ? AND iKind
    // = ?", does not match, and the change then counts as one that names no single row.
    static const QRegularExpression byKey(QStringLiteral(R"(WHERE\s+TKey\s*=\s*\?\s*;?\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (change.params.isEmpty() || !byKey.match(change.sql).hasMatch())
        return {};
    return change.params.last();
}

// A value the database that opened holds by the key; invalid where it holds none.
QVariant lookUp(fw::Database& db, const QString& sql, const QVariant& key) {
    // A failed query costs the message one name, not the whole report.
    try {
        return db.scalar(sql, {key});
    } catch (const fw::DatabaseError& error) {
        qCInfo(lcDb) << "a kept change is not named:" << error.what();
        return {};
    }
}

// The bookings the changes of one file make, change and delete, counted by their keys where a
// change names one, the projects they belong to, and the projects the changes make.
class TouchedBookings {
public:
    explicit TouchedBookings(fw::Database& db) : m_db(db) {}

    // Takes the changes in the order of the file: a booking's insert has to come before its later
    // changes for these to be recognised as work on a new booking. The column names in values are
    // looked up in lower case.
    void add(const fw::Change& change, bool insert, const QHash<QString, QVariant>& values) {
        if (insert) {
            // Keys are compared as whole numbers, so 12 and 12.0 mean the same booking whichever
            // way a statement bound them.
            m_new.insert(values.value(QStringLiteral("tkey")).toLongLong());
            m_projectKeys << values.value(QStringLiteral("dprojectkey"));
            return;
        }
        // Whatever is neither an insert nor a DELETE counts as a change.
        const bool deletes =
            change.sql.trimmed().startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive);
        const QVariant key = keyOfRow(change);
        // How many bookings such a statement reached cannot be told from its text, so only a flag
        // is set, and text() then leaves the number out.
        if (!key.isValid()) {
            (deletes ? m_someDeleted : m_someChanged) = true;
            return;
        }
        // A booking made by these changes stays a new one.
        if (m_new.contains(key.toLongLong()))
            return;
        (deletes ? m_deleted : m_changed).insert(key.toLongLong());
        // The changes were not written, so the database can still hold the row, even that of a
        // booking they delete. The project found is the one stored there, not one that the change
        // itself may set.
        m_projectKeys << lookUp(
            m_db, QStringLiteral("SELECT dProjectKey FROM T_SysActionLog WHERE TKey = ?"), key);
    }
    // Keeps the names of projects that exist only in the unwritten changes, where a lookup in the
    // database could not find them.
    void projectMade(const QHash<QString, QVariant>& values) {
        m_madeProjects.insert(
            values.value(QStringLiteral("tkey")).toLongLong(),
            CCast::CastFromDB(values.value(QStringLiteral("sproject")).toString()));
    }
    QStringList madeProjects() const { return m_madeProjects.values(); }

    // "2 neue Buchungen und 1 geänderte Buchung (Projekt „Webseite“)"; empty when none.
    QString text() const {
        QStringList parts;
        if (!m_new.isEmpty())
            parts << counted(m_new.size(), QStringLiteral("neue"));
        // One uncounted change makes the whole number unknown: two bookings changed by key and one
        // statement without a key give "geänderte Buchungen", not "2 geänderte Buchungen".
        if (m_someChanged || !m_changed.isEmpty())
            parts << counted(m_someChanged ? 0 : m_changed.size(), QStringLiteral("geänderte"));
        if (m_someDeleted || !m_deleted.isEmpty())
            parts << counted(m_someDeleted ? 0 : m_deleted.size(), QStringLiteral("gelöschte"));
        return parts.isEmpty() ? QString() : listed(parts) + projects();
    }

private:
    // "1 neue Buchung", "3 neue Buchungen"; "neue Buchungen" where they are not counted (0).
    static QString counted(qsizetype count, const QString& how) {
        if (count == 0)
            return how + QStringLiteral(" Buchungen");
        return QStringLiteral("%1 %2 %3")
            .arg(count)
            .arg(how, count == 1 ? QStringLiteral("Buchung") : QStringLiteral("Buchungen"));
    }

    // The projects made by these changes go first, as the database need not hold them. Called from
    // text() after the last change has been added, so a project made later in the file than its
    // booking is found too.
    QString projectName(const QVariant& key) const {
        if (m_madeProjects.contains(key.toLongLong()))
            return m_madeProjects.value(key.toLongLong());
        return CCast::CastFromDB(
            lookUp(m_db, QStringLiteral("SELECT sProject FROM T_SysProjects WHERE TKey = ?"), key)
                .toString());
    }

    // " (Projekt „A“)", " (Projekte „A“, „B“ und 3 weitere)"; empty when none is known.
    QString projects() const {
        QStringList names;
        // Different keys can lead to the same name, and many bookings to the same key; each name
        // is listed once. Null keys and names not found are dropped.
        for (const QVariant& key : m_projectKeys) {
            const QString name = key.isValid() && !key.isNull() ? projectName(key) : QString();
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
        if (names.isEmpty())
            return {};
        return QStringLiteral(" (%1 %2)")
            .arg(names.size() == 1 ? QStringLiteral("Projekt") : QStringLiteral("Projekte"),
                 namesOf(names));
    }

    // Held by reference; the database must outlive this object, which contentOf keeps only for its
    // own run.
    fw::Database& m_db;
    QSet<qint64> m_new;
    QSet<qint64> m_changed;
    QSet<qint64> m_deleted;
    bool m_someChanged = false; // by a change that names no one booking
    bool m_someDeleted = false;
    // One entry for each new booking and each change by key, with repeats and invalid values;
    // projects() sorts them out.
    QList<QVariant> m_projectKeys;
    QHash<qint64, QString> m_madeProjects;
};

// What the changes of one file hold, in the user's words: "2 neue Buchungen (Projekt „A“)
// sowie Änderungen an Einstellungen"; empty when they touch none of the user's data.
QString contentOf(const QList<fw::Change>& changes, fw::Database& db) {
    TouchedBookings bookings(db);
    // A set, so that ten changed settings are told as one "Einstellungen"; the kinds come out in
    // the order of the enum.
    std::set<Kind> others;
    for (const fw::Change& change : changes) {
        const std::optional<ChangedData::Target> target = ChangedData::targetOf(change.sql);
        const std::optional<Kind> kind = target ? ChangedData::kindOf(target->table) : std::nullopt;
        // A statement whose table is not known to hold user data is passed over. A file with
        // nothing else gives an empty text, which whatAndWhy words as intermediate states of the
        // program.
        if (!kind)
            continue;
        const QHash<QString, QVariant> values =
            target->insert ? ChangedData::insertedValues(change) : QHash<QString, QVariant>();
        if (*kind == Kind::Bookings) {
            bookings.add(change, target->insert, values);
            continue;
        }
        // Only an insert fills values, so a project that is merely changed is told under
        // "Projekten" but not among the new ones.
        if (*kind == Kind::Projects && values.contains(QStringLiteral("tkey")))
            bookings.projectMade(values);
        others.insert(*kind);
    }
    QStringList parts;
    if (const QString booked = bookings.text(); !booked.isEmpty())
        parts << booked;
    QStringList kinds;
    // Runs after the loop over the changes, when the names of the new projects are complete.
    for (const Kind kind : others) {
        const QStringList made = kind == Kind::Projects ? bookings.madeProjects() : QStringList();
        kinds << phrase(kind) +
                     (made.isEmpty() ? QString() : QStringLiteral(" (neu: %1)").arg(namesOf(made)));
    }
    if (!kinds.isEmpty())
        parts << QStringLiteral("Änderungen an ") + listed(kinds);
    return parts.join(QStringLiteral(" sowie "));
}

// "am 9. März 2026 zwischen 10:22 und 10:30 Uhr", as the file's times tell.
QString whenKept(const fw::UnwrittenChanges& unwritten) {
    const QLocale german(QLocale::German);
    // Both times are made local before their dates are compared: a span across midnight in UTC may
    // lie within one day for the user.
    const QDateTime last = unwritten.lastKept.toLocalTime();
    const QDateTime first = unwritten.begun.toLocalTime();
    const auto day = [&](const QDateTime& moment) {
        return german.toString(moment.date(), QStringLiteral("d. MMMM yyyy"));
    };
    const auto time = [](const QDateTime& moment) {
        return moment.time().toString(QStringLiteral("HH:mm"));
    };
    // Without a valid beginning, or with less than a minute between the two, only the last time is
    // told: 10:22:50 to 10:23:20 is 30 seconds and gives "um 10:23 Uhr".
    if (!first.isValid() || first.secsTo(last) < 60)
        return QStringLiteral("am %1 um %2 Uhr").arg(day(last), time(last));
    if (first.date() == last.date())
        return QStringLiteral("am %1 zwischen %2 und %3 Uhr")
            .arg(day(last), time(first), time(last));
    return QStringLiteral("zwischen dem %1, %2 Uhr, und dem %3, %4 Uhr")
        .arg(day(first), time(first), day(last), time(last));
}

// Unreadable files do not get here, since whatAndWhy returns before; the last text serves whatever
// reason the three tests leave.
QString why(const fw::UnwrittenChanges& unwritten) {
    if (unwritten.why == fw::UnwrittenChanges::Why::Refused)
        return QStringLiteral("Die Datenbank hat die Änderungen abgelehnt (%1).")
            .arg(unwritten.cause);
    if (unwritten.why == fw::UnwrittenChanges::Why::ChangedSince)
        return QStringLiteral("Sie gehört zu einem früheren Stand der Datenbank: Ein anderer Start "
                              "von KV-Horatally hat die Datenbank seitdem geändert.");
    if (unwritten.why == fw::UnwrittenChanges::Why::StateGone)
        return QStringLiteral("Sie gehört zu einem anderen Stand der Datenbank als dem, der jetzt "
                              "geöffnet wurde: Die Datenbank wurde seitdem geändert, ersetzt oder "
                              "auf einen früheren Stand zurückgesetzt.");
    return QStringLiteral("Sie gehört zu einem anderen Stand der Datenbank als dem, der jetzt "
                          "geöffnet wurde: Die Datenbank wurde seitdem ersetzt oder auf einen "
                          "früheren Stand zurückgesetzt.");
}

QString whatAndWhy(const fw::UnwrittenChanges& unwritten, fw::Database& db) {
    const QString file =
        QStringLiteral("Eine Datei mit Änderungen, aufbewahrt %1,").arg(whenKept(unwritten));
    // Returns before contentOf: for a file that cannot be read there is no content to tell, and
    // the text already names the reason.
    if (unwritten.why == fw::UnwrittenChanges::Why::Unreadable)
        return file + QStringLiteral(" lässt sich mit dem Schlüssel der Datenbank nicht lesen: "
                                     "Sie wurde mit einem anderen Schlüssel geschrieben oder ist "
                                     "beschädigt.");
    const QString content = contentOf(unwritten.changes, db);
    return file + QStringLiteral(" wurde nicht in die Datenbank geschrieben. ") +
           (content.isEmpty() ? QStringLiteral("Sie enthält nur Zwischenstände des Programms, "
                                               "keine Änderungen an Ihren Daten. ")
                              : QStringLiteral("Sie enthält %1. ").arg(content)) +
           why(unwritten);
}

// The name shown is the one the file has now, whether or not it could be renamed.
QString whereItLies(const fw::UnwrittenChanges& unwritten) {
    const QString file = QDir::toNativeSeparators(unwritten.file);
    return unwritten.setAside
               ? QStringLiteral("Die Datei liegt jetzt unter „%1“.").arg(file)
               : QStringLiteral("Die Datei ließ sich nicht umbenennen und liegt weiter unter "
                                "„%1“.")
                     .arg(file);
}

} // namespace

// Meant for at least one unwritten file: an empty list would still give the opening and the
// closing in the plural. Each file has its own paragraph, in the order of the list.
QString KeptChangesReport::message(const QString& databaseFile,
                                   const QList<fw::UnwrittenChanges>& unwritten, fw::Database& db) {
    QStringList parts{QStringLiteral("Ein früherer Lauf von KV-Horatally konnte Änderungen nicht "
                                     "mehr in die Projektdatenbank „%1“ schreiben und hatte sie "
                                     "für den nächsten Start aufbewahrt.")
                          .arg(QDir::toNativeSeparators(databaseFile))};
    for (const fw::UnwrittenChanges& each : unwritten)
        parts << whatAndWhy(each, db) + QLatin1Char(' ') + whereItLies(each);
    parts << (unwritten.size() == 1
                  ? QStringLiteral("Die Datenbank wurde ohne diese Änderungen geöffnet. Die Datei "
                                   "bleibt erhalten, bis Sie sie selbst löschen.")
                  : QStringLiteral("Die Datenbank wurde ohne diese Änderungen geöffnet. Die "
                                   "Dateien bleiben erhalten, bis Sie sie selbst löschen."));
    return parts.join(QStringLiteral("\n\n"));
}
