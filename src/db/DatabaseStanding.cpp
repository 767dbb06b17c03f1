/*
 * Compares the commit lineage stored in a folder's database with the lineage of the user's own and
 * puts the result into a German sentence. The path starts in of(), which answers the cases that
 * need the file or its folder and passes the rest to judge(), which works on two lineages alone.
 * The kind found and the date of the last commit are all that sentence() later draws on, so it
 * reads no database again.
 */
#include "db/DatabaseStanding.h"

#include "db/DatabaseFiles.h"
#include "db/DatabaseLineage.h"

#include <QFileInfo>

DatabaseStanding DatabaseStanding::of(const QString& folder, const QString& ownFolder,
                                      const DatabaseLineage& own) {
    DatabaseStanding standing;
    const QString file = folder + DatabaseFiles::kProjectsFile;
    // Checked before the lineage is read, so that a folder without a database stays None and is
    // not taken for Unreadable.
    if (!QFileInfo::exists(file))
        return standing;
    const std::optional<DatabaseLineage> found = DatabaseLineage::inFile(file);
    if (!found) {
        standing.m_kind = Kind::Unreadable;
        return standing;
    }
    // Set before any kind is chosen, so each result from here on carries the date, while None and
    // Unreadable keep an invalid one.
    standing.m_lastChange = found->lastCommit;
    const bool ownFile = DatabaseFiles::sameFolder(folder, ownFolder);
    // Must come before judge(), which without a known own lineage could answer only EarlierVersion
    // or Unknown, even for the user's own file.
    if (!own.known() && ownFile) {
        standing.m_kind = Kind::Same;
        return standing;
    }
    DatabaseLineage against = own;
    // In the user's own folder the mark is cleared on the copy: that file holds whatever the
    // unfinished session committed, so being ahead means Newer there, not Unsettled.
    against.unfinished = own.unfinished && !ownFile;
    standing.m_kind = judge(*found, against);
    return standing;
}

DatabaseStanding::Kind DatabaseStanding::judge(const DatabaseLineage& found,
                                               const DatabaseLineage& own) {
    // Tested first, so two unknown lineages give EarlierVersion, not Unknown.
    if (!found.known())
        return Kind::EarlierVersion;
    if (!own.known())
        return Kind::Unknown;
    if (found.identity != own.identity)
        return Kind::Other;
    // Each is the other's past where the commit it stands at lies on the other's line. After a
    // session that ended without its quit, the user's database may have gone on from its state
    // at that start: a copy of that state or an older one lacks what the session committed, and
    // a later one may.
    if (found.commits <= own.commits) {
        // Compared at the shorter line's end: with found at 7 commits and own at 10, both are
        // asked for their line at 7, and a difference there means they parted earlier.
        if (own.lineAt(found.commits) != found.lineAt(found.commits))
            return Kind::Apart;
        // Comes before the test for equal counts, because after an unfinished session even an
        // equal count does not prove that nothing was booked since.
        if (own.unfinished)
            return Kind::Older;
        if (found.commits == own.commits)
            return Kind::Same;
        // With found at 7 and own at 10, a dataCommit of 6 gives OlderUnbooked, as commits 8 to 10
        // changed no user data; a dataCommit of 9 gives Older.
        return own.dataCommit <= found.commits ? Kind::OlderUnbooked : Kind::Older;
    }
    // Here found is ahead, so the user's last commit is the point both must share.
    if (found.lineAt(own.commits) != own.lineAt(own.commits))
        return Kind::Apart;
    return own.unfinished ? Kind::Unsettled : Kind::Newer;
}

QString DatabaseStanding::sentence(Own own) const {
    const QString changed =
        m_lastChange.toLocalTime().toString(QStringLiteral("dd.MM.yyyy 'um' HH:mm 'Uhr'"));
    const bool inUse = own == Own::InUse;
    // Same and Newer end here for LastStart, so their cases in the switch serve only InUse, where
    // bookings made before the quit would still be missing from the copy.
    if (current() && !inUse)
        return m_lastChange.isValid()
                   ? QStringLiteral("Sie ist Ihre Datenbank, zuletzt geändert am %1.").arg(changed)
                   : QStringLiteral("Sie ist Ihre Datenbank.");
    switch (m_kind) {
    case Kind::None:
    case Kind::Unreadable:
        return {};
    case Kind::Same:
        return QStringLiteral("Sie ist eine Kopie Ihrer Datenbank auf ihrem jetzigen Stand; was "
                              "Sie bis zum Beenden noch buchen, fehlt ihr.");
    case Kind::Newer:
        return QStringLiteral("Sie ist eine neuere Fassung Ihrer Datenbank, zuletzt geändert am "
                              "%1: sie enthält alles, was Ihre jetzige enthält, und mehr; was Sie "
                              "bis zum Beenden noch buchen, fehlt ihr.")
            .arg(changed);
    case Kind::Older:
        return QStringLiteral("Sie ist eine ältere Kopie Ihrer Datenbank, zuletzt geändert am %1: "
                              "ihr fehlt alles, was Sie seitdem gebucht haben.")
            .arg(changed);
    case Kind::OlderUnbooked:
        return QStringLiteral("Sie ist eine ältere Kopie Ihrer Datenbank, zuletzt geändert am %1; "
                              "seitdem wurde in Ihrer Datenbank nichts gebucht, geändert haben "
                              "sich höchstens Einstellungen des Programms wie die "
                              "Fensterpositionen.")
            .arg(changed);
    case Kind::Apart:
        return QStringLiteral("Sie ist eine Kopie Ihrer Datenbank, in der getrennt von ihr "
                              "weitergearbeitet wurde, zuletzt geändert am %1: ihr fehlt, was Sie "
                              "seit der Trennung in Ihrer Datenbank gebucht haben.")
            .arg(changed);
    case Kind::Other:
        return (inUse ? QStringLiteral("Sie ist eine andere Datenbank als Ihre jetzige, zuletzt "
                                       "geändert am %1.")
                      : QStringLiteral("Sie ist eine andere Datenbank als die, mit der "
                                       "KV-Horatally zuletzt gestartet ist, zuletzt geändert am "
                                       "%1."))
            .arg(changed);
    // Names no date, since such a database may keep none.
    case Kind::EarlierVersion:
        return QStringLiteral("Sie ist eine Datenbank unter dem Schlüssel dieses Programms, die "
                              "zuletzt eine frühere Version von KV-Horatally geschrieben hat: ob "
                              "sie eine ältere Kopie Ihrer Datenbank ist, lässt sich nicht "
                              "erkennen.");
    case Kind::Unsettled:
        return QStringLiteral("Sie ist eine Kopie Ihrer Datenbank, zuletzt geändert am %1, aus "
                              "einer Sitzung, die nicht mit „Beenden“ endete: ob ihr fehlt, was "
                              "Sie danach noch gebucht haben, lässt sich nicht erkennen.")
            .arg(changed);
    // Leaves the switch for the sentence below it; without a default label, a compiler can warn
    // when a new Kind has no case.
    case Kind::Unknown:
        break;
    }
    return QStringLiteral("Sie ist eine Datenbank unter dem Schlüssel dieses Programms, zuletzt "
                          "geändert am %1; ob sie Ihre aktuelle Datenbank ist, lässt sich nicht "
                          "erkennen, denn KV-Horatally kennt keinen früheren Start mit Ihrer "
                          "Datenbank.")
        .arg(changed);
}
