#include "db/DatabaseMove.h"

#include "db/DatabaseFiles.h"
#include "db/FolderLock.h"
#include "db/Log.h"
#include "db/ReplacedReports.h"
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/Folders.h"
#include "fw/SafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <optional>

namespace DatabaseMove {
namespace {

const QString kReports = QStringLiteral("Reports");
const QString kStaged = QStringLiteral(".kvhtmove");
const QString kNoteName = QStringLiteral("KVDB-Umzug.txt");
const QString kPlanHeader = QStringLiteral("KV-Horatally Umzug 1");
// How a move that did not reach its end ended, as the last line of its note.
const QString kUndone = QStringLiteral("undone");
const QString kInUse = QStringLiteral("in use");

// Where the note of a move from source is written: in the preferences, else beside the database.
QStringList notePaths(const QString& source) {
    return {fw::Folders::preferences() + kNoteName, source + kNoteName};
}

const QStringList& databaseFiles() {
    static const QStringList names = {DatabaseFiles::kProjectsFile, DatabaseFiles::kProjectsCopy,
                                      DatabaseFiles::kPlugInsFile, DatabaseFiles::kPlugInsCopy};
    return names;
}

// ---- the seam -------------------------------------------------------------------------------

std::function<Stop(int)>& interruption() {
    static std::function<Stop(int)> stop;
    return stop;
}
int g_step = 0;

struct Killed {};

// Counts the step about to be taken; false when it is to fail.
bool proceed() {
    ++g_step;
    const Stop stop = interruption() ? interruption()(g_step) : Stop::Go;
    if (stop == Stop::Kill)
        throw Killed{};
    return stop == Stop::Go;
}

// ---- the plan -------------------------------------------------------------------------------

enum class State { Copying, Renaming, Whole };

struct Step {
    bool place = false;  // a staged copy takes its name; else a file of the target goes aside
    QString from;        // relative to the target folder
    QString to;          // relative to the target folder
    bool folder = false; // a folder is renamed, or copied (place)
    bool database = false;
};

struct Plan {
    QString mark;
    QString source;
    QString stamp;
    State state = State::Copying;
    QList<Step> steps; // every aside before every place
};

QString stateName(State state) {
    switch (state) {
    case State::Copying:
        return QStringLiteral("copying");
    case State::Renaming:
        return QStringLiteral("renaming");
    case State::Whole:
        break;
    }
    return QStringLiteral("whole");
}

QString planFile(const QString& folder) {
    return folder + QLatin1String(kPlanFile);
}

bool writePlan(const QString& target, const Plan& plan) {
    QStringList lines = {
        kPlanHeader, QStringLiteral("mark\t") + plan.mark, QStringLiteral("source\t") + plan.source,
        QStringLiteral("stamp\t") + plan.stamp, QStringLiteral("state\t") + stateName(plan.state)};
    for (const Step& step : plan.steps) {
        const QString kind = step.database ? QStringLiteral("b")
                             : step.folder ? QStringLiteral("d")
                                           : QStringLiteral("f");
        lines << QStringList{step.place ? QStringLiteral("place") : QStringLiteral("aside"), kind,
                             step.from, step.to}
                     .join(QLatin1Char('\t'));
    }
    QString reason;
    if (fw::SafeFile::write(planFile(target), (lines.join(QLatin1Char('\n')) + '\n').toUtf8(),
                            &reason))
        return true;
    qCWarning(lcDb) << "the move's plan could not be written in" << target << reason;
    return false;
}

// A plan names only what lies inside its folder: a step that reaches out of it (an absolute
// path, "..") is no step of ours, whoever wrote the file.
bool insideFolder(const QString& relative) {
    return !QDir::isAbsolutePath(relative) && QDir::cleanPath(relative) == relative &&
           relative != QLatin1String(".") && relative != QLatin1String("..") &&
           !relative.startsWith(QLatin1String("../"));
}

std::optional<Plan> readPlan(const QString& target) {
    QFile file(planFile(target));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (lines.value(0) != kPlanHeader) {
        qCWarning(lcDb) << "not a plan of a move:" << file.fileName();
        return std::nullopt;
    }
    Plan plan;
    bool stateRead = false;
    for (const QString& line : lines.mid(1)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString& key = fields[0];
        if (key == QLatin1String("mark")) {
            plan.mark = fields.value(1);
        } else if (key == QLatin1String("source")) {
            plan.source = fields.value(1);
        } else if (key == QLatin1String("stamp")) {
            plan.stamp = fields.value(1);
        } else if (key == QLatin1String("state")) {
            stateRead = true;
            const QString state = fields.value(1);
            plan.state = state == QLatin1String("whole")      ? State::Whole
                         : state == QLatin1String("renaming") ? State::Renaming
                                                              : State::Copying;
        } else if ((key == QLatin1String("aside") || key == QLatin1String("place")) &&
                   fields.size() == 4 && insideFolder(fields[2]) && insideFolder(fields[3])) {
            plan.steps.append({key == QLatin1String("place"), fields[2], fields[3],
                               fields[1] == QLatin1String("d"), fields[1] == QLatin1String("b")});
        } else if (!line.isEmpty()) {
            qCWarning(lcDb) << "a line of the move's plan is not read:" << line;
            return std::nullopt;
        }
    }
    if (!stateRead || plan.mark.isEmpty())
        return std::nullopt;
    return plan;
}

QString staged(const QString& relative, const QString& mark) {
    return relative + QLatin1Char('.') + mark + kStaged;
}

// What belongs to a database file in its own folder beside it, present or not; the same order
// for every file.
QStringList besideItself(const QString& file) {
    QStringList result{file};
    const QString folder = QFileInfo(file).absolutePath();
    for (const QString& companion : DatabaseFiles::companions(file)) {
        if (QFileInfo(companion).absolutePath() == folder)
            result << companion;
    }
    return result;
}

// A file that belongs to a database of the folder beside the database itself (a journal left by
// a cut-off commit, changes that wait for the next start), or empty: a copy of the database alone
// would lose what it holds.
QString unsettled(const QString& folder) {
    for (const QString& name : databaseFiles()) {
        for (const QString& companion : DatabaseFiles::companions(folder + name)) {
            if (QFileInfo::exists(companion))
                return companion;
        }
    }
    return {};
}

// A file or folder of the target that goes aside, its kept name given the stamp.
struct Aside {
    QString from;
    bool folder = false;
    std::function<QString(const QString& stamp)> kept;
};

// The stamp is free when none of the kept names exists, nor a counter kept with that stamp
// before (a kept template would read it).
bool stampFree(const QString& target, const QList<Aside>& asides, const QString& stamp) {
    for (const Aside& aside : asides) {
        if (QFileInfo::exists(target + aside.kept(stamp)))
            return false;
    }
    const QString kept = ReplacedReports::keptMark(stamp);
    for (const QString& folder :
         {target, target + kReports,
          target + kReports + QLatin1Char('/') + ReplacedReports::kCounterFolder}) {
        for (const QString& name :
             QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            const qsizetype at = name.indexOf(kept);
            if (at < 0)
                continue;
            const QString next = name.mid(at + kept.size(), 1);
            if (next.isEmpty() || next == QLatin1String(".") || next == QLatin1String(" "))
                return false;
        }
    }
    return true;
}

Plan makePlan(const QString& source, const QString& target, const QString& mark,
              const QDateTime& at) {
    Plan plan;
    plan.mark = mark;
    plan.source = source;
    QList<Aside> asides;
    QList<Step> places;
    for (const QString& name : databaseFiles()) {
        const QStringList live = besideItself(target + name);
        for (qsizetype i = 0; i < live.size(); ++i) {
            if (!QFileInfo::exists(live[i]))
                continue;
            asides.append({live[i].mid(target.size()), false, [=](const QString& stamp) {
                               const QString kept =
                                   target + ReplacedReports::keptName(name, stamp, false);
                               return besideItself(kept).value(i).mid(target.size());
                           }});
        }
    }
    const QString ourReports = source + kReports;
    const QString theirReports = target + kReports;
    if (QFileInfo(ourReports).isDir()) {
        if (!QFileInfo::exists(theirReports)) {
            places.append({true, staged(kReports, mark), kReports, true, false});
        } else {
            const ReplacedReports::Changes changes =
                ReplacedReports::changes(ourReports, theirReports);
            for (const QString& entry : changes.aside) {
                const bool folder = changes.asideFolders.contains(entry);
                asides.append({kReports + QLatin1Char('/') + entry, folder,
                               [entry, folder](const QString& stamp) {
                                   return kReports + QLatin1Char('/') +
                                          ReplacedReports::keptName(entry, stamp, folder);
                               }});
            }
            for (const QString& entry : changes.place) {
                const QString relative = kReports + QLatin1Char('/') + entry;
                places.append({true, staged(relative, mark), relative,
                               QFileInfo(source + relative).isDir(), false});
            }
        }
    }
    for (const QString& name : databaseFiles()) {
        if (QFileInfo::exists(source + name))
            places.append({true, staged(name, mark), name, false, true});
    }
    const QString second = at.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    plan.stamp = second;
    for (int n = 2; !stampFree(target, asides, plan.stamp); ++n)
        plan.stamp = second + QLatin1Char('-') + QString::number(n);
    for (const Aside& aside : asides)
        plan.steps.append({false, aside.from, aside.kept(plan.stamp), aside.folder, false});
    plan.steps += places;
    return plan;
}

void removeEntry(const QString& path) {
    const QFileInfo entry(path);
    if (entry.isDir() && !entry.isSymLink())
        QDir(path).removeRecursively();
    else if (entry.exists() || entry.isSymLink())
        QFile::remove(path);
}

// The folders whose entries the plan's renames change.
void syncFolders(const QString& target, const Plan& plan) {
    QSet<QString> folders;
    for (const Step& step : plan.steps)
        folders.insert(QFileInfo(target + step.to).absolutePath());
    for (const QString& folder : folders)
        fw::SafeFile::syncFolder(folder);
}

// Takes back every rename of the plan that was made, newest first, then removes the staged copies
// and the plan. False when a rename could not be taken back: the plan stays for the next start.
bool undo(const QString& target, Plan& plan) {
    if (plan.state != State::Copying) {
        for (qsizetype i = plan.steps.size() - 1; i >= 0; --i) {
            const Step& step = plan.steps[i];
            const bool done = step.place ? !QFileInfo::exists(target + step.from)
                                         : QFileInfo::exists(target + step.to);
            if (done &&
                (!proceed() || !DatabaseFiles::moveIntoPlace(target + step.to, target + step.from)))
                return false;
        }
        syncFolders(target, plan);
        // From here on only staged copies are left, whatever stops the removal.
        plan.state = State::Copying;
        if (!proceed() || !writePlan(target, plan))
            return false;
    }
    for (const Step& step : plan.steps) {
        if (step.place)
            removeEntry(target + step.from);
    }
    if (!proceed())
        return false;
    QFile::remove(planFile(target));
    qCInfo(lcDb) << "the move into" << target << "is undone";
    return true;
}

// Makes the renames of a whole plan that are not made yet, and removes the plan.
bool finish(const QString& target, const Plan& plan) {
    for (const Step& step : plan.steps) {
        const bool done = step.place ? !QFileInfo::exists(target + step.from)
                                     : QFileInfo::exists(target + step.to) ||
                                           !QFileInfo::exists(target + step.from);
        if (!done &&
            (!proceed() || !DatabaseFiles::moveIntoPlace(target + step.from, target + step.to)))
            return false;
    }
    syncFolders(target, plan);
    if (!proceed())
        return false;
    QFile::remove(planFile(target));
    return true;
}

bool copyStaged(const QString& source, const QString& target, const Step& step) {
    const QString from = source + step.to;
    const QString copy = target + step.from;
    removeEntry(copy);
    if (!QDir().mkpath(QFileInfo(copy).absolutePath()))
        return false;
    if (step.database)
        return DatabaseFiles::copyChecked(from, copy, fw::Database::defaultKey());
    if (step.folder)
        return DatabaseFiles::copyTree(from, copy);
    return DatabaseFiles::copyBytes(from, copy);
}

// The note of this move, where one was written, tells the next start how the move ended: it
// took back what it had done in target, or it did not begin there.
void noteEnd(const QString& source, const QString& target, const QString& mark,
             const QString& end) {
    for (const QString& path : notePaths(source)) {
        if (QFileInfo::exists(path)) {
            const QStringList lines{target, mark, source, end};
            fw::SafeFile::write(path, lines.join(QLatin1Char('\n')).toUtf8());
            return;
        }
    }
}

// Takes back what the move did; the note says so when all of it was taken back.
void giveUp(const QString& source, const QString& target, Plan& plan) {
    if (undo(target, plan))
        noteEnd(source, target, plan.mark, kUndone);
}

bool runSteps(const QString& source, const QString& target, const QString& mark) {
    if (source.isEmpty() || target.isEmpty() || !QFileInfo(target).isDir() ||
        DatabaseFiles::sameFolder(source, target))
        return false;
    if (const QString left = unsettled(source); !left.isEmpty()) {
        qCWarning(lcDb) << "the database is not moved while this belongs to it:" << left;
        return false;
    }
    if (QFileInfo::exists(planFile(target))) {
        qCWarning(lcDb) << "another move into" << target << "is not settled yet";
        return false;
    }
    Plan plan = makePlan(source, target, mark, fw::Clock::now());
    for (const Step& step : plan.steps) {
        // Not ours to remove again.
        if (step.place && QFileInfo::exists(target + step.from)) {
            qCWarning(lcDb) << "the name of a staged copy is taken:" << target + step.from;
            return false;
        }
    }
    if (!proceed() || !writePlan(target, plan))
        return false;
    for (const Step& step : plan.steps) {
        if (step.place && (!proceed() || !copyStaged(source, target, step))) {
            qCWarning(lcDb) << "not copied:" << source + step.to;
            giveUp(source, target, plan);
            return false;
        }
    }
    syncFolders(target, plan);
    plan.state = State::Renaming;
    if (!proceed() || !writePlan(target, plan)) {
        plan.state = State::Copying;
        giveUp(source, target, plan);
        return false;
    }
    for (const Step& step : plan.steps) {
        if (!proceed() || !DatabaseFiles::moveIntoPlace(target + step.from, target + step.to)) {
            giveUp(source, target, plan);
            return false;
        }
    }
    syncFolders(target, plan);
    plan.state = State::Whole;
    if (!proceed() || !writePlan(target, plan)) {
        plan.state = State::Renaming;
        giveUp(source, target, plan);
        return false;
    }
    // The next start opens the new folder only once all of it is there.
    if (!proceed() || !mdlMain::WriteDatabaseFolderFile(target).isEmpty()) {
        plan.state = State::Renaming;
        writePlan(target, plan);
        giveUp(source, target, plan);
        return false;
    }
    if (proceed())
        QFile::remove(planFile(target));
    return true;
}

// ---- the start ------------------------------------------------------------------------------

// InUse: the quit found the target held by a running program; Held: a running program holds it
// now, and nothing there is settled until it ends.
enum class Outcome { Moved, Undone, NoPlan, Stuck, InUse, Held };

struct Noted {
    QString target;
    QString mark;
    QString source;
    Outcome outcome = Outcome::NoPlan;
};

std::optional<Noted>& noted() {
    static std::optional<Noted> value;
    return value;
}

QStringList& reports() {
    static QStringList value;
    return value;
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

enum class Settled { Undone, Finished, Stuck };

Settled settlePlan(const QString& folder, Plan plan) {
    g_step = 0;
    try {
        if (plan.state == State::Whole)
            return finish(folder, plan) ? Settled::Finished : Settled::Stuck;
        return undo(folder, plan) ? Settled::Undone : Settled::Stuck;
    } catch (const Killed&) {
        return Settled::Stuck;
    }
}

// Settles the move the note names, as far as it can be without the folder the start opens.
void settleNote(const QStringList& lines) {
    Noted note{lines.value(0), lines.value(1), lines.value(2), Outcome::NoPlan};
    if (note.target.isEmpty())
        return;
    FolderLock lock(note.target);
    if (!lock.tryExclusive()) {
        note.outcome = lines.value(3) == kUndone  ? Outcome::Undone
                       : lines.value(3) == kInUse ? Outcome::InUse
                                                  : Outcome::Held;
        noted() = note;
        return;
    }
    std::optional<Plan> plan = readPlan(note.target);
    if (plan && plan->mark == note.mark) {
        const bool whole = plan->state == State::Whole;
        switch (settlePlan(note.target, *plan)) {
        case Settled::Finished:
            // The quit was stopped before "KVDB.ini" named the folder.
            note.outcome = mdlMain::WriteDatabaseFolderFile(note.target).isEmpty()
                               ? Outcome::Moved
                               : Outcome::Undone;
            if (note.outcome == Outcome::Undone) {
                // Whole again under the plan, then taken back: nothing else opens it meanwhile.
                plan->state = State::Renaming;
                if (!writePlan(note.target, *plan) ||
                    settlePlan(note.target, *plan) != Settled::Undone)
                    note.outcome = Outcome::Stuck;
            }
            break;
        case Settled::Undone:
            note.outcome = Outcome::Undone;
            break;
        case Settled::Stuck:
            note.outcome = Outcome::Stuck;
            break;
        }
        qCInfo(lcDb) << "the move into" << note.target << (whole ? "was whole" : "was not whole");
    } else if (lines.value(3) == kUndone) {
        note.outcome = Outcome::Undone;
    } else if (lines.value(3) == kInUse) {
        note.outcome = Outcome::InUse;
    } else {
        // A move of an earlier version, or one stopped before its plan: only its staged copies.
        for (const QString& name : databaseFiles())
            QFile::remove(note.target + staged(name, note.mark));
        // A whole move whose plan a start in that folder finished before "KVDB.ini" named it:
        // the database there is still the byte copy of ours.
        if (!note.source.isEmpty() &&
            DatabaseFiles::sameContent(note.source + DatabaseFiles::kProjectsFile,
                                       note.target + DatabaseFiles::kProjectsFile) &&
            mdlMain::WriteDatabaseFolderFile(note.target).isEmpty())
            note.outcome = Outcome::Moved;
    }
    noted() = note;
}

QStringList readNote(const QString& path) {
    QFile note(path);
    if (path.isEmpty() || !note.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(note.readAll()).split(QLatin1Char('\n'));
}

// Why the move the note names did not go into its folder, or is not settled there yet: a running
// program works in that folder.
QString inUse(const Noted& note, const QString& folder) {
    const QString held = QStringLiteral("der Ordner „%1“ wird von einem laufenden KV-Horatally "
                                        "benutzt")
                             .arg(native(note.target));
    if (note.outcome == Outcome::InUse)
        return QStringLiteral("Die Datenbank wurde beim letzten Beenden nicht verschoben: %1. "
                              "KV-Horatally arbeitet weiter mit der Datenbank im Ordner „%2“; dort "
                              "ist nichts verloren gegangen.")
            .arg(held, native(folder));
    return QStringLiteral("Das Verschieben der Datenbank in den Ordner „%1“ wurde beim letzten "
                          "Beenden unterbrochen und wird noch nicht geklärt: %2. KV-Horatally "
                          "arbeitet weiter mit der Datenbank im Ordner „%3“ und versucht es beim "
                          "nächsten Start erneut.")
        .arg(native(note.target), held, native(folder));
}

// The name the database of the folder was kept under by the plan, or empty.
QString keptDatabase(const Plan& plan) {
    for (const Step& step : plan.steps) {
        if (!step.place && step.from == DatabaseFiles::kProjectsFile)
            return step.to;
    }
    return {};
}

// ---- the question ---------------------------------------------------------------------------

// The sentence that tells of a database of the kind in folder (either file of the pair) and the
// name it is kept under; empty when there is none.
QString databaseKept(const QString& folder, const QString& kind, const QString& file,
                     const QString& copy) {
    if (!QFileInfo::exists(folder + file) && !QFileInfo::exists(folder + copy))
        return {};
    const QString name = QFileInfo(file).completeBaseName();
    return QStringLiteral("In diesem Verzeichnis befindet sich bereits eine %1! Sie wird nicht "
                          "überschrieben: beim nächsten Beenden wird sie in „%2 %3 <Datum> "
                          "<Uhrzeit>.ht“ umbenannt.")
        .arg(kind, name, QLatin1String(DatabaseFiles::kReplaced));
}

QString quoted(const QStringList& entries) {
    QStringList named;
    for (const QString& entry : entries)
        named << QStringLiteral("„%1/%2“").arg(kReports, entry);
    return named.join(QStringLiteral(", "));
}

// The sentences that name the report files and counters of folder that ours replace and the
// names they are kept under, and with which counters the templates count afterwards.
QStringList reportsKept(const QString& source, const QString& folder) {
    const QString ours = source + kReports;
    const QString target = folder + kReports;
    if (!QFileInfo(ours).isDir() || !QFileInfo(target).isDir())
        return {};
    const ReplacedReports::Changes changes = ReplacedReports::changes(ours, target);
    const QString stamp = QStringLiteral("<Datum> <Uhrzeit>");
    QStringList files;
    QStringList counters;
    for (const QString& entry : changes.aside) {
        const QString named =
            QStringLiteral("„%1/%2“ als „%1/%3“")
                .arg(kReports, entry,
                     ReplacedReports::keptName(entry, stamp, changes.asideFolders.contains(entry)));
        (changes.counters.contains(entry) ? counters : files) << named;
    }
    QStringList told;
    if (!files.isEmpty())
        told << QStringLiteral("Berichtsdateien dieses Verzeichnisses, die durch Ihre ersetzt "
                               "werden, bleiben unter anderem Namen erhalten: %1.")
                    .arg(files.join(QStringLiteral(", ")));
    if (!counters.isEmpty())
        told << QStringLiteral("Die Zähler dieses Verzeichnisses (Rechnungs- und Angebotsnummern) "
                               "bleiben unter anderem Namen erhalten, damit Ihre Berichte sie nie "
                               "weiterzählen: %1.")
                    .arg(counters.join(QStringLiteral(", ")));
    if (!changes.templates.isEmpty())
        told << QStringLiteral("Die umbenannten Berichte (%1) zählen mit den Zählern dieses "
                               "Verzeichnisses weiter, die mit ihnen umbenannt werden; Ihre "
                               "Berichte zählen mit Ihren Zählern.")
                    .arg(quoted(changes.templates));
    else if (!counters.isEmpty())
        told << QStringLiteral("Ihre Berichte zählen mit Ihren Zählern.");
    if (!counters.isEmpty() && !changes.staying.isEmpty())
        told << QStringLiteral("Berichte, die nur dieses Verzeichnis hat (%1), bleiben unter "
                               "ihrem Namen und zählen künftig mit Ihren Zählern.")
                    .arg(quoted(changes.staying));
    return told;
}

} // namespace

bool run(const QString& source, const QString& target, const QString& mark) {
    g_step = 0;
    try {
        // A running program has its database open there: the folder is never moved into.
        FolderLock lock(target);
        if (!lock.tryExclusive()) {
            qCWarning(lcDb) << "not moved: a running program works in" << target;
            noteEnd(source, target, mark, kInUse);
            return false;
        }
        return runSteps(source, target, mark);
    } catch (const Killed&) {
        qCWarning(lcDb) << "the move was stopped at step" << g_step;
        return false;
    }
}

QString question(const QString& source, const QString& target) {
    QStringList told = {databaseKept(target, QStringLiteral("Projektdatenbank"),
                                     DatabaseFiles::kProjectsFile, DatabaseFiles::kProjectsCopy),
                        databaseKept(target, QStringLiteral("PlugIn-Datenbank"),
                                     DatabaseFiles::kPlugInsFile, DatabaseFiles::kPlugInsCopy)};
    told += reportsKept(source, target);
    told.removeAll(QString());
    return told.join(QLatin1Char(' '));
}

void noteMove(const QString& source, const QString& target, const QString& mark) {
    const QByteArray text = (QStringList{target, mark, source}.join(QLatin1Char('\n'))).toUtf8();
    for (const QString& path : notePaths(source)) {
        QString reason;
        if (fw::SafeFile::write(path, text, &reason))
            return;
        qCWarning(lcDb) << "the move could not be noted in" << path << ":" << reason;
    }
}

void dropNote(const QString& source) {
    QFile::remove(fw::Folders::preferences() + kNoteName);
    if (!source.isEmpty())
        QFile::remove(source + kNoteName);
}

void settleNotedMove() {
    noted().reset();
    const QString path = fw::Folders::preferences() + kNoteName;
    const QStringList lines = readNote(path);
    if (!lines.isEmpty())
        settleNote(lines);
}

void settleFolder(const QString& folder) {
    if (!noted()) {
        const QStringList lines = readNote(folder + kNoteName);
        if (!lines.isEmpty())
            settleNote(lines);
    }
    if (const std::optional<Noted> note = std::exchange(noted(), std::nullopt)) {
        // A start in the folder the move went to comes after its last step.
        const bool arrived =
            note->outcome == Outcome::Moved ||
            (note->outcome == Outcome::NoPlan && DatabaseFiles::sameFolder(note->target, folder));
        if (note->outcome == Outcome::InUse || note->outcome == Outcome::Held) {
            reports() << inUse(*note, folder);
        } else if (note->outcome == Outcome::Stuck) {
            reports() << QStringLiteral("Das Verschieben der Datenbank in den Ordner „%1“ wurde "
                                        "beim letzten Beenden unterbrochen und konnte noch nicht "
                                        "ganz rückgängig gemacht werden. KV-Horatally versucht "
                                        "es beim nächsten Start erneut; bis dahin bleibt dort "
                                        "die Datei „%2“.")
                             .arg(native(note->target), QLatin1String(kPlanFile));
        } else if (!arrived) {
            QString text =
                QStringLiteral("Die Datenbank konnte beim letzten Beenden nicht in den Ordner "
                               "„%1“ verschoben werden. KV-Horatally arbeitet weiter mit der "
                               "Datenbank im Ordner „%2“; dort ist nichts verloren gegangen.")
                    .arg(native(note->target), native(folder));
            if (note->outcome == Outcome::Undone)
                text += QStringLiteral(" Was das Verschieben im Ordner „%1“ schon kopiert und "
                                       "umbenannt hatte, ist rückgängig gemacht: jede Datei dort "
                                       "ist wieder, wie sie vorher war.")
                            .arg(native(note->target));
            reports() << text;
        }
        if (note->outcome != Outcome::Stuck && note->outcome != Outcome::Held)
            dropNote(folder);
    }
    if (!QFileInfo::exists(planFile(folder)))
        return;
    // The settling needs the folder to itself; the start's own hold on it does not stand in the
    // way.
    FolderLock lock(folder);
    if (!lock.tryExclusive()) {
        reports() << QStringLiteral("Im Ordner „%1“ liegt ein unterbrochenes Verschieben einer "
                                    "Datenbank. Es bleibt, wie es ist, solange der Ordner von "
                                    "einem anderen laufenden KV-Horatally benutzt wird; "
                                    "KV-Horatally versucht es beim nächsten Start erneut.")
                         .arg(native(folder));
        return;
    }
    const std::optional<Plan> plan = readPlan(folder);
    if (!plan)
        return;
    const QString kept = keptDatabase(*plan);
    switch (settlePlan(folder, *plan)) {
    case Settled::Undone:
        reports() << QStringLiteral("Beim letzten Beenden eines KV-Horatally wurde das Verschieben "
                                    "einer Datenbank in den Ordner „%1“ unterbrochen. Es ist "
                                    "rückgängig gemacht: die Datenbank und die Berichte in diesem "
                                    "Ordner sind wieder, wie sie vorher waren.")
                         .arg(native(folder));
        break;
    case Settled::Finished:
        reports() << QStringLiteral("In den Ordner „%1“ wurde beim letzten Beenden eines "
                                    "KV-Horatally eine Datenbank aus dem Ordner „%2“ verschoben.%3")
                         .arg(native(folder), native(plan->source),
                              kept.isEmpty()
                                  ? QString()
                                  : QStringLiteral(" Die Datenbank, die vorher dort lag, ist als "
                                                   "„%1“ erhalten.")
                                        .arg(kept));
        break;
    case Settled::Stuck:
        reports() << QStringLiteral("Im Ordner „%1“ liegt ein unterbrochenes Verschieben einer "
                                    "Datenbank, das noch nicht ganz rückgängig gemacht werden "
                                    "konnte. KV-Horatally versucht es beim nächsten Start erneut.")
                         .arg(native(folder));
        break;
    }
}

QStringList takeReports() {
    return std::exchange(reports(), {});
}

void setInterruption(std::function<Stop(int step)> stop) {
    interruption() = std::move(stop);
}

} // namespace DatabaseMove
