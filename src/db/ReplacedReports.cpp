#include "db/ReplacedReports.h"

#include "db/DatabaseFiles.h"
#include "db/Log.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace ReplacedReports {
namespace {

const QString kTemplate = QStringLiteral(".krpt");
const QString kResources = QStringLiteral(" Resources");

QString in(const QString& folder, const QString& relative) {
    return folder + QLatin1Char('/') + relative;
}

// The template of target whose resource folder holds the file at relative, or empty.
QString owningTemplate(const QString& target, const QString& relative) {
    const QStringList parts = relative.split(QLatin1Char('/'));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (!parts[i].endsWith(kResources))
            continue;
        const QString candidate =
            (parts.mid(0, i) << parts[i].chopped(kResources.size()) + kTemplate)
                .join(QLatin1Char('/'));
        if (QFileInfo(in(target, candidate)).isFile())
            return candidate;
    }
    return {};
}

QString ending(const QString& item) {
    if (item.endsWith(kTemplate))
        return kTemplate;
    const QString suffix = QFileInfo(item).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

// The item's path without its ending.
QString stem(const QString& item) {
    return item.chopped(ending(item).size());
}

// What keeping the item copies, each with its kept path, given the stem of the kept name.
QList<std::pair<QString, QString>> copies(const QString& target, const QString& item,
                                          const QString& keptStem) {
    QList<std::pair<QString, QString>> result{{item, keptStem + ending(item)}};
    const QString resources = stem(item) + kResources;
    if (item.endsWith(kTemplate) && QFileInfo(in(target, resources)).isDir())
        result.append({resources, keptStem + kResources});
    return result;
}

bool copy(const QString& from, const QString& to) {
    return QFileInfo(from).isDir() ? DatabaseFiles::copyFolderInto(from, to)
                                   : DatabaseFiles::replaceByCopy(from, to);
}

} // namespace

QStringList items(const QString& source, const QString& target) {
    QStringList result;
    const QDir root(source);
    QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = root.relativeFilePath(file);
        const QString theirs = in(target, relative);
        if (!QFileInfo(theirs).isFile() || DatabaseFiles::sameContent(file, theirs))
            continue;
        const QString owner = owningTemplate(target, relative);
        const QString item = owner.isEmpty() ? relative : owner;
        if (!result.contains(item))
            result << item;
    }
    result.sort();
    return result;
}

QList<std::pair<QString, QString>> keptNames(const QString& target, const QStringList& items,
                                             const QString& dateAndTime) {
    QList<std::pair<QString, QString>> result;
    for (const QString& item : items)
        result << copies(target, item,
                         stem(item) + QLatin1Char(' ') + QLatin1String(DatabaseFiles::kReplaced) +
                             QLatin1Char(' ') + dateAndTime);
    return result;
}

bool keep(const QString& target, const QStringList& items, const QDateTime& at, QStringList& made) {
    for (const QString& item : items) {
        const QStringList endings = item.endsWith(kTemplate) ? QStringList{kTemplate, kResources}
                                                             : QStringList{ending(item)};
        const QString keptStem = DatabaseFiles::freeStem(
            in(target, stem(item)), QLatin1String(DatabaseFiles::kReplaced), at, endings);
        for (const auto& [original, kept] : copies(target, item, keptStem.mid(target.size() + 1))) {
            // The name was free: whatever a failed copy left under it goes again.
            made << in(target, kept);
            if (!copy(in(target, original), made.last())) {
                qCWarning(lcDb) << "the replaced report file could not be kept:"
                                << in(target, original);
                removeKept(made);
                made.clear();
                return false;
            }
        }
    }
    return true;
}

void removeKept(const QStringList& made) {
    for (const QString& path : made) {
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

} // namespace ReplacedReports
