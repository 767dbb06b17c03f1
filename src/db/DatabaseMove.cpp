#include "db/DatabaseMove.h"

#include "db/DatabaseFiles.h"
#include "db/FolderLock.h"
#include "db/Log.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/Folders.h"
#include "fw/SafeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace DatabaseMove {
namespace {

const QString kReports = QStringLiteral("Reports");
const QString kStaged = QStringLiteral(".kvhtmove");
const QString kNoteName = QStringLiteral("KVDB-Umzug.txt");
const QString kPlanHeader = QStringLiteral("KV-Horatally Umzug 2");
// The last line of the note of a move that found its target held by a running program.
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

enum class State { Copying, Placing, Whole, Undoing };

// A file the move makes in the target folder.
struct Planned {
    QString name; // relative to the target folder
    qint64 size = 0;
    QByteArray sum; // SHA-256 of its bytes, as hex digits
};

struct Plan {
    QString mark;
    QString source;
    State state = State::Copying;
    QStringList folders;  // created by the move, each after the folder it lies in
    QList<Planned> files; // the report files first, the databases last
};

// The states as the plan writes them, in the order of State.
const QStringList& stateNames() {
    static const QStringList names = {QStringLiteral("copying"), QStringLiteral("placing"),
                                      QStringLiteral("whole"), QStringLiteral("undoing")};
    return names;
}

QString planFile(const QString& folder) {
    return folder + QLatin1String(kPlanFile);
}

QString staged(const QString& relative, const QString& mark) {
    return relative + QLatin1Char('.') + mark + kStaged;
}

QByteArray hexSum(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The SHA-256 of the file's bytes as hex digits; empty when it cannot be read.
QByteArray checksum(const QString& file) {
    QFile in(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!in.open(QIODevice::ReadOnly) || !hash.addData(&in))
        return {};
    return hash.result().toHex();
}

bool isPlainFile(const QFileInfo& item) {
    return item.isFile() && !item.isSymLink();
}

bool present(const QString& path) {
    const QFileInfo item(path);
    return item.exists() || item.isSymLink();
}

// The file holds the bytes the plan gave it.
bool holds(const QString& file, const Planned& planned) {
    const QFileInfo item(file);
    return isPlainFile(item) && item.size() == planned.size && checksum(file) == planned.sum;
}

// The plan's text, ended by a line with the checksum of all before it: a plan cut anywhere, or
// changed by hand, is not read.
QByteArray planText(const Plan& plan) {
    QStringList lines = {kPlanHeader, QStringLiteral("mark\t") + plan.mark,
                         QStringLiteral("source\t") + plan.source,
                         QStringLiteral("state\t") + stateNames().at(int(plan.state))};
    for (const QString& folder : plan.folders)
        lines << QStringLiteral("folder\t") + folder;
    for (const Planned& file : plan.files)
        lines << QStringList{QStringLiteral("file"), file.name, QString::number(file.size),
                             QString::fromLatin1(file.sum)}
                     .join(QLatin1Char('\t'));
    const QByteArray body = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    return body + "end\t" + hexSum(body) + '\n';
}

// The name the plan's new text is written under before it takes the plan's place: the move's
// own by its mark.
QString nextText(const QString& target, const QString& mark) {
    return planFile(target) + QLatin1Char('.') + mark;
}

bool writeSynced(const QString& file, const QByteArray& bytes) {
    QFile out(file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size() &&
        out.flush() && fw::SafeFile::syncFile(out))
        return true;
    qCWarning(lcDb) << "the move's plan could not be written:" << file << out.errorString();
    return false;
}

// One step: the new text beside the plan, then in its place. A move stopped between the two
// leaves the earlier plan as it was and the new text under the move's mark.
bool writePlan(const QString& target, const Plan& plan) {
    const QString next = nextText(target, plan.mark);
    if (!writeSynced(next, planText(plan)) || !proceed()) {
        QFile::remove(next);
        return false;
    }
    if (std::rename(QFile::encodeName(next).constData(),
                    QFile::encodeName(planFile(target)).constData()) != 0) {
        qCWarning(lcDb) << "the move's plan did not take its name:" << next << std::strerror(errno);
        QFile::remove(next);
        return false;
    }
    fw::SafeFile::syncFolder(target);
    return true;
}

// A plan names only what lies inside its folder: a name that reaches out of it (an absolute
// path, "..") is no name of ours, whoever wrote the file.
bool insideFolder(const QString& relative) {
    return !relative.isEmpty() && !QDir::isAbsolutePath(relative) &&
           QDir::cleanPath(relative) == relative && relative != QLatin1String(".") &&
           relative != QLatin1String("..") && !relative.startsWith(QLatin1String("../"));
}

bool matches(const QString& text, const QString& pattern) {
    return QRegularExpression(pattern).match(text).hasMatch();
}

// Reads one line of the plan into it; false when the line is no line of a plan.
bool readLine(const QStringList& fields, Plan& plan, bool& stateRead) {
    const QString& key = fields[0];
    if (fields.size() == 2 && key == QLatin1String("mark") &&
        matches(fields[1], QStringLiteral("^[0-9A-Za-z]+$"))) {
        plan.mark = fields[1];
    } else if (fields.size() == 2 && key == QLatin1String("source")) {
        plan.source = fields[1];
    } else if (fields.size() == 2 && key == QLatin1String("state") &&
               stateNames().contains(fields[1])) {
        plan.state = State(stateNames().indexOf(fields[1]));
        stateRead = true;
    } else if (fields.size() == 2 && key == QLatin1String("folder") && insideFolder(fields[1])) {
        plan.folders << fields[1];
    } else if (fields.size() == 4 && key == QLatin1String("file") && insideFolder(fields[1]) &&
               matches(fields[3], QStringLiteral("^[0-9a-f]{64}$"))) {
        bool number = false;
        const qint64 size = fields[2].toLongLong(&number);
        if (!number || size < 0)
            return false;
        plan.files.append({fields[1], size, fields[3].toLatin1()});
    } else {
        return false;
    }
    return true;
}

// The plan in the file; none when there is none or it is not whole and as the move wrote it.
std::optional<Plan> readPlanFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    const qsizetype lastLine = text.size() < 2 ? -1 : text.lastIndexOf('\n', text.size() - 2) + 1;
    const QByteArray body = text.left(lastLine);
    if (lastLine <= 0 || !text.endsWith('\n') ||
        text.mid(lastLine) != "end\t" + hexSum(body) + '\n') {
        qCWarning(lcDb) << "the move's plan is cut or changed:" << file.fileName();
        return std::nullopt;
    }
    QStringList lines = QString::fromUtf8(body).split(QLatin1Char('\n'));
    lines.removeLast();
    Plan plan;
    bool stateRead = false;
    for (const QString& line : lines.mid(1)) {
        if (!readLine(line.split(QLatin1Char('\t')), plan, stateRead)) {
            qCWarning(lcDb) << "a line of the move's plan is not read:" << line;
            return std::nullopt;
        }
    }
    if (lines.value(0) != kPlanHeader || !stateRead || plan.mark.isEmpty())
        return std::nullopt;
    return plan;
}

std::optional<Plan> readPlan(const QString& target) {
    return readPlanFile(planFile(target));
}

// The plan's new texts that a stop before their rename left in folder, by their names.
QStringList planTexts(const QString& folder) {
    return QDir(folder).entryList({QLatin1String(kPlanFile) + QStringLiteral(".*")},
                                  QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A new text of the plan is the move's own by the mark in its name, or by what it holds: a plan
// of the move, or a first plan, which nothing of its move followed.
bool ownText(const QString& folder, const QString& name, const QString& mark) {
    if (!mark.isEmpty() && folder + name == nextText(folder, mark))
        return true;
    const std::optional<Plan> plan =
        isPlainFile(QFileInfo(folder + name)) ? readPlanFile(folder + name) : std::nullopt;
    return plan && (plan->mark == mark || plan->state == State::Copying);
}

// Removes the plan's new texts in folder that are the move's own; the others stay.
void removeOwnTexts(const QString& folder, const QString& mark) {
    for (const QString& name : planTexts(folder)) {
        if (ownText(folder, name, mark))
            QFile::remove(folder + name);
    }
}

// What belongs to a database file in its own folder beside it, present or not.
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

// ---- what the target holds ------------------------------------------------------------------

// What a move of source into target finds there, as paths relative to target.
struct Survey {
    QStringList found;   // what stops the move
    QStringList folders; // the folders it creates, each after the folder it lies in
    QStringList files;   // the files it makes: the report files, then the databases
};

// Our report folder (or a folder in it) against target's of that name: what ours adds there and
// what of target's it would replace.
void surveyReports(const QString& source, const QString& target, const QString& relative,
                   Survey& survey) {
    const QFileInfo theirs(target + relative);
    if (present(theirs.filePath()) && (!theirs.isDir() || theirs.isSymLink())) {
        survey.found << relative;
        return;
    }
    if (!theirs.exists())
        survey.folders << relative;
    const QFileInfoList entries =
        QDir(source + relative)
            .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                           QDir::Name);
    for (const QFileInfo& item : entries) {
        const QString name = relative + QLatin1Char('/') + item.fileName();
        if (item.isDir()) {
            surveyReports(source, target, name, survey);
        } else if (!present(target + name)) {
            survey.files << name;
        } else if (!isPlainFile(QFileInfo(target + name)) ||
                   !DatabaseFiles::sameContent(item.filePath(), target + name)) {
            survey.found << name;
        }
    }
}

Survey survey(const QString& source, const QString& target) {
    Survey result;
    for (const QString& name : databaseFiles()) {
        for (const QString& file : besideItself(target + name)) {
            if (present(file))
                result.found << file.mid(target.size());
        }
    }
    if (QFileInfo(source + kReports).isDir())
        surveyReports(source, target, kReports, result);
    for (const QString& name : databaseFiles()) {
        if (QFileInfo::exists(source + name))
            result.files << name;
    }
    return result;
}

// ---- the steps ------------------------------------------------------------------------------

// Renames from to the name to, which must be free: never over a file that took the name
// meanwhile.
bool placeUnderFreeName(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return true;
    // A file system that cannot refuse a taken name in the rename itself.
    if ((errno == EINVAL || errno == ENOSYS) && !present(to) &&
        std::rename(source.constData(), target.constData()) == 0)
        return true;
    qCWarning(lcDb) << "not placed:" << from << "as" << to << std::strerror(errno);
    return false;
}

// The folders whose entries the move changes.
void syncFolders(const QString& target, const Plan& plan) {
    QSet<QString> folders{QDir::cleanPath(target)};
    for (const QString& folder : plan.folders)
        folders.insert(QFileInfo(target + folder).absolutePath());
    for (const Planned& file : plan.files)
        folders.insert(QFileInfo(target + file.name).absolutePath());
    for (const QString& folder : folders) {
        // A folder the undoing removed again has nothing left to sync.
        if (QFileInfo(folder).isDir())
            fw::SafeFile::syncFolder(folder);
    }
}

// Why not every file of the plan can be proven the move's own or absent by the move's doing, as
// German phrases; empty when all can. Before any file is placed only staged copies may exist,
// and each is the move's by its mark; afterwards a file is either still staged or placed with the
// planned bytes.
QStringList unproven(const QString& target, const Plan& plan) {
    QStringList why;
    if (plan.state == State::Copying || plan.state == State::Undoing)
        return why;
    for (const Planned& file : plan.files) {
        if (present(target + staged(file.name, plan.mark)) || holds(target + file.name, file))
            continue;
        why << (present(target + file.name)
                    ? QStringLiteral("„%1“ hat nicht den Inhalt, den das Verschieben dort "
                                     "abgelegt hat")
                          .arg(file.name)
                    : QStringLiteral("„%1“ fehlt").arg(file.name));
    }
    return why;
}

// Removes what the move made, newest first: each staged copy, each placed file whose bytes are
// the planned ones, then the folders it created where they are empty, and the plan.
bool removeOwn(const QString& target, const Plan& plan) {
    for (qsizetype i = plan.files.size() - 1; i >= 0; --i) {
        const Planned& file = plan.files[i];
        const QString copy = target + staged(file.name, plan.mark);
        QString own;
        if (present(copy))
            own = copy;
        else if (plan.state != State::Copying && holds(target + file.name, file))
            own = target + file.name;
        if (!own.isEmpty() && (!proceed() || !QFile::remove(own)))
            return false;
    }
    if (!proceed())
        return false;
    for (qsizetype i = plan.folders.size() - 1; i >= 0; --i) {
        // A folder that holds anything else stays.
        if (QFileInfo(target + plan.folders[i]).isDir())
            QDir().rmdir(target + plan.folders[i]);
    }
    syncFolders(target, plan);
    if (!proceed())
        return false;
    removeOwnTexts(target, plan.mark);
    QFile::remove(planFile(target));
    qCInfo(lcDb) << "the move into" << target << "is undone";
    return true;
}

enum class Settled { Undone, Finished, Stuck, Unproven };

// Takes back what the move made, once every file of the plan is proven its own or absent; else
// nothing changes and why says what could not be proven.
Settled undo(const QString& target, Plan& plan, QStringList& why) {
    why = unproven(target, plan);
    if (!why.isEmpty())
        return Settled::Unproven;
    if (plan.state == State::Placing || plan.state == State::Whole) {
        // From here on a file of the plan may be gone by the undoing's own hand.
        plan.state = State::Undoing;
        if (!writePlan(target, plan))
            return Settled::Stuck;
    }
    return removeOwn(target, plan) ? Settled::Undone : Settled::Stuck;
}

// Every file of a whole plan is in place: only the plan and its new texts are left to remove.
bool finish(const QString& target, const QString& mark) {
    if (!proceed())
        return false;
    removeOwnTexts(target, mark);
    QFile::remove(planFile(target));
    return true;
}

bool copyStaged(const QString& source, const QString& target, const QString& mark,
                const Planned& file) {
    const QString from = source + file.name;
    const QString copy = target + staged(file.name, mark);
    const bool copied = databaseFiles().contains(file.name)
                            ? DatabaseFiles::copyChecked(from, copy, fw::Database::defaultKey())
                            : DatabaseFiles::copyBytes(from, copy);
    return copied && holds(copy, file);
}

// The note of this move, where one was written, tells the next start how the move ended: "undone"
// (it took back what it had done in target) or "refused" with what it found there.
void noteOutcome(const QString& source, const QString& target, const QString& mark,
                 const QStringList& outcome) {
    for (const QString& path : notePaths(source)) {
        if (QFileInfo::exists(path)) {
            const QStringList lines = QStringList{target, mark, source} + outcome;
            fw::SafeFile::write(path, lines.join(QLatin1Char('\n')).toUtf8());
            return;
        }
    }
}

// Takes back what the move did; the note says so when all of it was taken back.
void giveUp(const QString& source, const QString& target, Plan& plan) {
    QStringList why;
    if (undo(target, plan, why) == Settled::Undone)
        noteOutcome(source, target, plan.mark, {QStringLiteral("undone")});
}

// The plan of the files survey found, each with the size and checksum of its source; none when
// a source cannot be read.
std::optional<Plan> makePlan(const QString& source, const QString& mark, const Survey& found) {
    Plan plan;
    plan.mark = mark;
    plan.source = source;
    plan.folders = found.folders;
    for (const QString& name : found.files) {
        const QByteArray sum = checksum(source + name);
        if (sum.isEmpty()) {
            qCWarning(lcDb) << "not read for the move:" << source + name;
            return std::nullopt;
        }
        plan.files.append({name, QFileInfo(source + name).size(), sum});
    }
    return plan;
}

// Whether the move can begin: a settled database in source, no other move in target and the
// staged names free there.
bool mayBegin(const QString& source, const QString& target, const Plan& plan) {
    if (const QString left = unsettled(source); !left.isEmpty()) {
        qCWarning(lcDb) << "the database is not moved while this belongs to it:" << left;
        return false;
    }
    if (present(planFile(target))) {
        qCWarning(lcDb) << "another move into" << target << "is not settled yet";
        return false;
    }
    for (const Planned& file : plan.files) {
        if (present(target + staged(file.name, plan.mark))) {
            qCWarning(lcDb) << "the name of a staged copy is taken:" << file.name;
            return false;
        }
    }
    return true;
}

bool runSteps(const QString& source, const QString& target, const QString& mark) {
    if (source.isEmpty() || target.isEmpty() || !QFileInfo(target).isDir() ||
        DatabaseFiles::sameFolder(source, target))
        return false;
    const Survey found = survey(source, target);
    if (!found.found.isEmpty()) {
        qCWarning(lcDb) << "the move into" << target << "would replace" << found.found;
        noteOutcome(source, target, mark, QStringList{QStringLiteral("refused")} + found.found);
        return false;
    }
    std::optional<Plan> made = makePlan(source, mark, found);
    if (!made || !mayBegin(source, target, *made))
        return false;
    Plan& plan = *made;
    if (!writePlan(target, plan))
        return false;
    for (const QString& folder : plan.folders) {
        if (!proceed() || !QDir().mkdir(target + folder)) {
            qCWarning(lcDb) << "not created:" << target + folder;
            giveUp(source, target, plan);
            return false;
        }
    }
    for (const Planned& file : plan.files) {
        if (!proceed() || !copyStaged(source, target, mark, file)) {
            qCWarning(lcDb) << "not copied:" << source + file.name;
            giveUp(source, target, plan);
            return false;
        }
    }
    syncFolders(target, plan);
    plan.state = State::Placing;
    if (!writePlan(target, plan)) {
        plan.state = State::Copying;
        giveUp(source, target, plan);
        return false;
    }
    for (const Planned& file : plan.files) {
        if (!proceed() ||
            !placeUnderFreeName(target + staged(file.name, mark), target + file.name)) {
            giveUp(source, target, plan);
            return false;
        }
    }
    syncFolders(target, plan);
    plan.state = State::Whole;
    if (!writePlan(target, plan)) {
        plan.state = State::Placing;
        giveUp(source, target, plan);
        return false;
    }
    // The next start opens the new folder only once all of it is there.
    if (!proceed() || !mdlMain::WriteDatabaseFolderFile(target).isEmpty()) {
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
enum class Outcome { Moved, Undone, NoPlan, Stuck, Unproven, Refused, InUse, Held };

struct Noted {
    QString target;
    QString mark;
    QString source;
    Outcome outcome = Outcome::NoPlan;
    QStringList found; // Refused: what stopped it; Unproven: what could not be proven
};

std::optional<Noted>& noted() {
    static std::optional<Noted> value;
    return value;
}

QStringList& reports() {
    static QStringList value;
    return value;
}

// A settled move whose note the start tells of once it knows where it goes on; the note may lie
// beside the database of the folder the start settled it in.
struct Untold {
    Noted note;
    QString folder;
};

QList<Untold>& untold() {
    static QList<Untold> value;
    return value;
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString quoted(const QStringList& names) {
    QStringList named;
    for (const QString& name : names)
        named << QStringLiteral("„%1“").arg(name);
    return named.join(QStringLiteral(", "));
}

// What a settled move leaves in folder under the names of its plan's new texts.
QString strayReport(const QString& folder, const QStringList& names) {
    return QStringLiteral("Im Ordner „%1“ bleibt unverändert, was wie eine Datei eines "
                          "Verschiebens einer Datenbank heißt, sich aber keinem Verschieben sicher "
                          "zuordnen lässt: %2. Bitte prüfen Sie dies und entfernen Sie, was Sie "
                          "nicht mehr brauchen.")
        .arg(native(folder), quoted(names));
}

QString unreadablePlan() {
    return QStringLiteral("die Datei „%1“ ist unvollständig oder verändert und kann nicht gelesen "
                          "werden")
        .arg(QLatin1String(kPlanFile));
}

// The files of an interrupted move that lie in folder, relative to it: the plan and its new
// texts, the staged copies, and the files the plan placed with its bytes; without a plan that can
// be read, every staged copy there.
QStringList leftovers(const QString& folder, const std::optional<Plan>& plan) {
    QStringList found = QStringList{QLatin1String(kPlanFile)} + planTexts(folder);
    if (!plan) {
        const QDir root(folder);
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            if (entry.endsWith(kStaged))
                found << root.relativeFilePath(entry);
        }
        return found;
    }
    for (const Planned& file : plan->files) {
        if (present(folder + staged(file.name, plan->mark)))
            found << staged(file.name, plan->mark);
        else if (plan->state != State::Copying && holds(folder + file.name, file))
            found << file.name;
    }
    return found;
}

// The message for a move into folder that a start cannot settle by proof: what stands in the
// way, and the files of the move there, for the user to decide on.
QString unprovenReport(const QString& folder, const QStringList& why, const QStringList& files) {
    return QStringLiteral("Im Ordner „%1“ liegt ein unterbrochenes Verschieben einer Datenbank, "
                          "das KV-Horatally nicht sicher rückgängig machen oder abschließen kann: "
                          "%2. Deshalb wurde dort nichts verändert. Zu diesem Verschieben gehören "
                          "dort: %3. Bitte prüfen Sie diese Dateien und entfernen Sie, was Sie "
                          "nicht mehr brauchen, die Datei „%4“ zuletzt; bis dahin meldet "
                          "KV-Horatally dies bei jedem Start.")
        .arg(native(folder), why.join(QStringLiteral("; ")), quoted(files),
             QLatin1String(kPlanFile));
}

// A whole plan is finished where finishWhole, else taken back like one that is not whole.
Settled settlePlan(const QString& folder, Plan plan, QStringList& why, bool finishWhole = true) {
    g_step = 0;
    try {
        if (plan.state == State::Whole && finishWhole)
            return finish(folder, plan.mark) ? Settled::Finished : Settled::Stuck;
        return undo(folder, plan, why);
    } catch (const Killed&) {
        return Settled::Stuck;
    }
}

Outcome outcomeOf(Settled settled) {
    switch (settled) {
    case Settled::Finished:
        return Outcome::Moved;
    case Settled::Undone:
        return Outcome::Undone;
    case Settled::Unproven:
        return Outcome::Unproven;
    case Settled::Stuck:
        break;
    }
    return Outcome::Stuck;
}

// Settles the plan of the noted move in its target: a whole one is finished with "KVDB.ini"
// naming the target, else (and where "KVDB.ini" cannot be written) it is undone.
void settleNotedPlan(Noted& note, const Plan& plan) {
    const bool whole = plan.state == State::Whole;
    note.outcome = outcomeOf(settlePlan(note.target, plan, note.found));
    if (note.outcome == Outcome::Moved &&
        !mdlMain::WriteDatabaseFolderFile(note.target).isEmpty()) {
        // Taken back under the plan again: nothing else opens the folder meanwhile.
        note.outcome = outcomeOf(settlePlan(note.target, plan, note.found, /*finishWhole=*/false));
    }
    qCInfo(lcDb) << "the move into" << note.target << (whole ? "was whole" : "was not whole");
}

// Settles the move the note names, as far as it can be without the folder the start opens.
void settleNote(const QStringList& lines) {
    Noted note{lines.value(0), lines.value(1), lines.value(2), Outcome::NoPlan, {}};
    if (note.target.isEmpty())
        return;
    const QString ended = lines.value(3);
    FolderLock lock(note.target);
    const bool settling = ended.isEmpty() && lock.tryExclusive();
    const std::optional<Plan> plan = settling ? readPlan(note.target) : std::nullopt;
    if (ended == QLatin1String("undone")) {
        note.outcome = Outcome::Undone;
    } else if (ended == QLatin1String("refused")) {
        note.outcome = Outcome::Refused;
        note.found = lines.mid(4);
    } else if (ended == kInUse) {
        note.outcome = Outcome::InUse;
    } else if (!settling) {
        note.outcome = Outcome::Held;
    } else if (!plan && present(planFile(note.target))) {
        note.outcome = Outcome::Unproven;
        note.found = {unreadablePlan()};
    } else if (plan && plan->mark == note.mark) {
        settleNotedPlan(note, *plan);
    } else {
        // One stopped before its plan took its name: only its staged copies and the plan's text.
        for (const QString& name : databaseFiles())
            QFile::remove(note.target + staged(name, note.mark));
        removeOwnTexts(note.target, note.mark);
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

// Where the start goes on: with the database it opened (empty: with none).
QString onward(const QString& opened) {
    if (opened.isEmpty())
        return QStringLiteral("KV-Horatally öffnet bei diesem Start keine Datenbank");
    return QStringLiteral("KV-Horatally arbeitet weiter mit der Datenbank im Ordner „%1“")
        .arg(native(opened));
}

// The same after a move that did not arrive, which never changes the folder it copies from.
QString goingOn(const Noted& note, const QString& opened) {
    const QString on = QLatin1Char(' ') + onward(opened);
    if (!note.source.isEmpty() && !DatabaseFiles::sameFolder(note.source, opened))
        return on + QStringLiteral(". Im Ordner „%1“ ist nichts verloren gegangen.")
                        .arg(native(note.source));
    return on + (opened.isEmpty() ? QStringLiteral(".")
                                  : QStringLiteral("; dort ist nichts verloren gegangen."));
}

// Why the move the note names did not go into its folder, or is not settled there yet: a running
// program works in that folder.
QString inUse(const Noted& note, const QString& opened) {
    const QString held = QStringLiteral("der Ordner „%1“ wird von einem laufenden KV-Horatally "
                                        "benutzt")
                             .arg(native(note.target));
    if (note.outcome == Outcome::InUse)
        return QStringLiteral("Die Datenbank wurde beim letzten Beenden nicht verschoben: %1.")
                   .arg(held) +
               goingOn(note, opened);
    return QStringLiteral("Das Verschieben der Datenbank in den Ordner „%1“ wurde beim letzten "
                          "Beenden unterbrochen und wird noch nicht geklärt: %2. %3 und versucht "
                          "es beim nächsten Start erneut.")
        .arg(native(note.target), held, onward(opened));
}

// Whether the noted move arrived in folder, which the start opens: nothing to tell then.
bool arrived(const Noted& note, const QString& folder) {
    return note.outcome == Outcome::Moved ||
           (note.outcome == Outcome::NoPlan && DatabaseFiles::sameFolder(note.target, folder));
}

// What the start tells of a noted move that did not arrive, once it knows the folder whose
// database it opened (empty: it opens none).
QString noteReport(const Noted& note, const QString& opened) {
    const QString notMoved =
        QStringLiteral("Die Datenbank konnte beim letzten Beenden nicht in den Ordner „%1“ "
                       "verschoben werden.")
            .arg(native(note.target));
    switch (note.outcome) {
    case Outcome::Stuck:
        return QStringLiteral("Das Verschieben der Datenbank in den Ordner „%1“ wurde beim "
                              "letzten Beenden unterbrochen und konnte noch nicht ganz "
                              "rückgängig gemacht werden. KV-Horatally versucht es beim nächsten "
                              "Start erneut; bis dahin bleibt dort die Datei „%2“.")
            .arg(native(note.target), QLatin1String(kPlanFile));
    case Outcome::Unproven:
        return notMoved + goingOn(note, opened) + QLatin1Char(' ') +
               unprovenReport(note.target, note.found,
                              leftovers(note.target, readPlan(note.target)));
    case Outcome::Refused:
        return QStringLiteral("Die Datenbank konnte beim letzten Beenden nicht in den Ordner „%1“ "
                              "verschoben werden: dort liegen inzwischen Dateien, die das "
                              "Verschieben nicht ersetzt: %2. Im Ordner „%1“ wurde nichts "
                              "verändert.")
                   .arg(native(note.target), quoted(note.found)) +
               goingOn(note, opened);
    case Outcome::InUse:
    case Outcome::Held:
        return inUse(note, opened);
    case Outcome::Undone: {
        const QStringList left = planTexts(note.target);
        return notMoved + goingOn(note, opened) +
               QStringLiteral(" Was das Verschieben im Ordner „%1“ schon angelegt hatte, ist "
                              "wieder entfernt")
                   .arg(native(note.target)) +
               (left.isEmpty() ? QStringLiteral(": jede Datei dort ist wieder, wie sie vorher war.")
                               : QStringLiteral(". ") + strayReport(note.target, left));
    }
    case Outcome::Moved:
    case Outcome::NoPlan:
        break;
    }
    return notMoved + goingOn(note, opened);
}

// What the start in folder tells of a plan it found there.
QString planReport(const QString& folder, Settled settled, const Plan& plan,
                   const QStringList& why) {
    switch (settled) {
    case Settled::Undone:
        return QStringLiteral("Beim letzten Beenden eines KV-Horatally wurde das Verschieben "
                              "einer Datenbank in den Ordner „%1“ unterbrochen. Es ist "
                              "rückgängig gemacht: die Datenbank und die Berichte in diesem "
                              "Ordner sind wieder, wie sie vorher waren.")
            .arg(native(folder));
    case Settled::Finished:
        return QStringLiteral("In den Ordner „%1“ wurde beim letzten Beenden eines KV-Horatally "
                              "eine Datenbank aus dem Ordner „%2“ verschoben.")
            .arg(native(folder), native(plan.source));
    case Settled::Unproven:
        return unprovenReport(folder, why, leftovers(folder, plan));
    case Settled::Stuck:
        break;
    }
    return QStringLiteral("Im Ordner „%1“ liegt ein unterbrochenes Verschieben einer Datenbank, "
                          "das noch nicht ganz rückgängig gemacht werden konnte. KV-Horatally "
                          "versucht es beim nächsten Start erneut.")
        .arg(native(folder));
}

} // namespace

bool run(const QString& source, const QString& target, const QString& mark) {
    g_step = 0;
    try {
        // A running program has its database open there: the folder is never moved into.
        FolderLock lock(target);
        if (!lock.tryExclusive()) {
            qCWarning(lcDb) << "not moved: a running program works in" << target;
            noteOutcome(source, target, mark, {kInUse});
            return false;
        }
        return runSteps(source, target, mark);
    } catch (const Killed&) {
        qCWarning(lcDb) << "the move was stopped at step" << g_step;
        return false;
    }
}

QStringList blockers(const QString& source, const QString& target) {
    return survey(source, target).found;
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
        if (arrived(*note, folder))
            dropNote(folder);
        else
            untold().append({*note, folder});
    }
    if (!present(planFile(folder)) && planTexts(folder).isEmpty())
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
    if (!present(planFile(folder))) {
        removeOwnTexts(folder, {});
        if (const QStringList left = planTexts(folder); !left.isEmpty())
            reports() << strayReport(folder, left);
        return;
    }
    const std::optional<Plan> plan = readPlan(folder);
    if (!plan) {
        reports() << unprovenReport(folder, {unreadablePlan()}, leftovers(folder, plan));
        return;
    }
    QStringList why;
    const Settled settled = settlePlan(folder, *plan, why);
    QString told = planReport(folder, settled, *plan, why);
    const QStringList left = planTexts(folder);
    if ((settled == Settled::Undone || settled == Settled::Finished) && !left.isEmpty())
        told += QLatin1Char(' ') + strayReport(folder, left);
    reports() << told;
}

QStringList takeReports() {
    return std::exchange(reports(), {});
}

QStringList takeNoteReports(const QString& opened) {
    QStringList texts;
    for (const Untold& left : std::exchange(untold(), {})) {
        texts << noteReport(left.note, opened);
        // A note stays until it is told, and what is left unsettled is told again at the next
        // start.
        const Outcome outcome = left.note.outcome;
        if (outcome != Outcome::Stuck && outcome != Outcome::Unproven && outcome != Outcome::Held)
            dropNote(left.folder);
    }
    return texts;
}

void setInterruption(std::function<Stop(int step)> stop) {
    interruption() = std::move(stop);
}

} // namespace DatabaseMove
