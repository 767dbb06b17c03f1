#include "db/LeftJournal.h"

#include "db/DatabaseLineage.h"
#include "db/Log.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/DatabaseLook.h"
#include "fw/DatedName.h"
#include "fw/JournalState.h"
#include "fw/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// The lineage that a look into file finds; nullopt where the look does not read or the lineage
// cannot be read (logged).
std::optional<DatabaseLineage> lineageIn(const fw::DatabaseLook& look, const QString& file,
                                         const char* what) {
    if (!look.reads())
        return std::nullopt;
    try {
        return DatabaseLineage::readFrom(look);
    } catch (const fw::DatabaseError& error) {
        qCInfo(lcDb) << "the lineage of" << what << "beside" << file
                     << "cannot be read:" << error.what();
        return std::nullopt;
    }
}

// An encrypted database file begins with the salt of its key, made at its creation: a copy of
// the file keeps it, another database (a copy made through SQLite too) has its own. The journal
// holds the first page as the file did.
bool sameSalt(const QString& file, const fw::JournalState& state) {
    constexpr int kSaltSize = 16;
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(kSaltSize) == state.page(1).left(kSaltSize);
}

std::function<void(bool)>& whileJudging() {
    static std::function<void(bool)> hook;
    return hook;
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

LeftJournal::Fit LeftJournal::judge(const QString& file) {
    const QString journal = journalOf(file);
    if (!QFileInfo(journal).isFile() || !hot(journal))
        return Fit::None;
    // SQLite drops the journal of an empty file unplayed: there is nothing it could restore.
    if (QFileInfo(file).size() == 0)
        return Fit::Belongs;
    const fw::JournalState state(file);
    const bool salted = state.restores(1);
    if (salted && !sameSalt(file, state)) {
        qCInfo(lcDb) << "the journal beside" << file << "was made for another database file";
        return Fit::Foreign;
    }
    const QString key = fw::Database::defaultKey();
    const fw::DatabaseLook restored(file, key, fw::DatabaseLook::As::ItsJournalRestoresIt);
    // A journal made for this file restores a state of it that read under the key.
    const std::optional<DatabaseLineage> journals =
        lineageIn(restored, file, "its journal's state");
    if (!journals)
        return Fit::Foreign;
    const fw::DatabaseLook asIs(file, key);
    if (const std::optional<DatabaseLineage> now = lineageIn(asIs, file, "the file as it lies"))
        return goesOnFrom(*now, *journals) ? Fit::Belongs : Fit::Foreign;
    // The commit left the file halfway, unreadable. Of the same database (the salt is the
    // journal's), the file takes the journal, whose state reads; where the journal does not
    // restore the first page, only a state that holds together in every page.
    return salted || restored.sound() ? Fit::Belongs : Fit::Foreign;
}

QString LeftJournal::settle(const QString& file, bool& problem) {
    problem = false;
    const QString journal = journalOf(file);
    const bool shown = QFileInfo::exists(journal) && whileJudging();
    if (shown)
        whileJudging()(true);
    const Fit fit = judge(file);
    if (shown)
        whileJudging()(false);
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

void LeftJournal::setWhileJudging(std::function<void(bool judging)> hook) {
    whileJudging() = std::move(hook);
}
