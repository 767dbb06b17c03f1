#include "db/LeftJournal.h"

#include "db/DatabaseLineage.h"
#include "db/Log.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/DatabaseLook.h"
#include "fw/DatedName.h"
#include "fw/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QString journalOf(const QString& file) {
    return file + QStringLiteral("-journal");
}

// A journal that SQLite would roll back: it begins with the journal's magic number.
bool hot(const QString& journal) {
    static const QByteArray kMagic = QByteArray::fromHex("d9d505f920a163d7");
    QFile f(journal);
    return f.open(QIODevice::ReadOnly) && f.read(kMagic.size()) == kMagic;
}

bool copiedFor(const QString& from, const QString& to) {
    // The copy takes the original's modes, which may forbid the rollback.
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

// The journal's state, in a copy of file and journal in which it was rolled back; empty where
// none could be made.
QString rolledBackCopy(const QString& file, const QTemporaryDir& scratch) {
    const QString copy = scratch.filePath(QFileInfo(file).fileName());
    if (!scratch.isValid() || !copiedFor(file, copy) ||
        !copiedFor(journalOf(file), journalOf(copy)))
        return {};
    fw::Database::inspectFile(copy, fw::Database::defaultKey(), 0);
    return copy;
}

// The file as it lies goes on from the journal's state by the journal's own commit at most: the
// same database on the same line, at the journal's state (the commit wrote part of the file, not
// yet the count) or at the commit after it (the commit wrote the whole file).
bool goesOnFrom(const DatabaseLineage& asIs, const DatabaseLineage& journals) {
    if (!asIs.known() || !journals.known())
        return asIs.known() == journals.known();
    return asIs.identity == journals.identity &&
           (asIs.commits == journals.commits || asIs.commits == journals.commits + 1) &&
           asIs.lineAt(journals.commits) == journals.lineAt(journals.commits);
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

LeftJournal::Fit LeftJournal::judge(const QString& file) {
    const QString journal = journalOf(file);
    if (!QFileInfo(journal).isFile() || !hot(journal))
        return Fit::None;
    const QString key = fw::Database::defaultKey();
    // A file left halfway by the journal's commit needs the journal, whatever it holds.
    const fw::DatabaseLook asIs(file, key);
    if (!asIs.reads() || !asIs.sound())
        return Fit::Belongs;
    const QTemporaryDir scratch;
    const QString copy = rolledBackCopy(file, scratch);
    if (copy.isEmpty()) {
        qCWarning(lcDb) << "the journal beside" << file
                        << "could not be judged (no room for a copy); it is rolled back";
        return Fit::Belongs;
    }
    // Played into a file it was not made for, a journal mostly leaves one that does not hold
    // together.
    const fw::DatabaseLook rolledBack(copy, key);
    if (!rolledBack.reads() || QFileInfo::exists(journalOf(copy)) || !rolledBack.sound())
        return Fit::Foreign;
    const std::optional<DatabaseLineage> now = DatabaseLineage::inFile(file);
    const std::optional<DatabaseLineage> journals = DatabaseLineage::inFile(copy);
    const bool goesOn = now && journals && goesOnFrom(*now, *journals);
    // The lineage lies among the rows: where it differs, the file cannot hold the journal's
    // state, and reading every row of both is spared.
    if (now && journals && now->toText() != journals->toText())
        return goesOn ? Fit::Belongs : Fit::Foreign;
    try {
        if (asIs.contentDigest() == rolledBack.contentDigest())
            return Fit::Redundant;
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcDb) << "the journal's state could not be read:" << error.what();
        return Fit::Foreign;
    }
    return goesOn ? Fit::Belongs : Fit::Foreign;
}

QString LeftJournal::settle(const QString& file, bool& problem) {
    problem = false;
    const Fit fit = judge(file);
    const QString journal = journalOf(file);
    if (fit == Fit::Redundant) {
        qCInfo(lcDb) << "the journal beside" << file << "restores what the file holds; removed";
        if (!QFile::remove(journal))
            qCWarning(lcDb) << "the journal could not be removed:" << journal;
        return {};
    }
    if (fit != Fit::Foreign)
        return {};
    const QFileInfo info(file);
    const QString aside = fw::DatedFreeName(info.absolutePath(), info.completeBaseName(),
                                            QStringLiteral("Journal nicht übernommen"),
                                            QStringLiteral(".ht-journal"));
    const QString what =
        QStringLiteral("Neben der Projektdatenbank „%1“ lag das Journal einer Änderung, die "
                       "ein früherer Lauf von KV-Horatally nicht mehr abschließen konnte. Es "
                       "gehört zu einem anderen Stand der Datenbank als dem, der jetzt dort "
                       "liegt (etwa einer zurückgelegten Kopie).")
            .arg(native(file));
    if (!QFile::rename(journal, aside)) {
        problem = true;
        qCWarning(lcDb) << "a journal that does not belong to" << file << "could not be moved";
        return what + QStringLiteral(" Es lässt sich nicht beiseitelegen; damit es die Datenbank "
                                     "nicht verändert, öffnet KV-Horatally sie nicht. Bitte "
                                     "verschieben Sie die Datei „%1“ in einen anderen Ordner und "
                                     "starten Sie KV-Horatally erneut.")
                          .arg(native(journal));
    }
    fw::SafeFile::syncFolder(info.absolutePath());
    qCWarning(lcDb) << "a journal that does not belong to" << file << "is set aside as" << aside;
    return what + QStringLiteral(" Es wurde nicht auf sie angewandt: Die Datenbank wird so "
                                 "geöffnet, wie sie dort liegt. Das Journal liegt jetzt unter "
                                 "„%1“.")
                      .arg(native(aside));
}
