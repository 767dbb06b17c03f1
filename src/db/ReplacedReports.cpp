/*
 * Compares two report folders and lists what a copy would put aside and place, moving nothing
 * itself. changes() hands both paths to a Walk, which goes down the folders they share: folder()
 * sends a template and its resource folder to unit() as one, and other entries to entry(), which
 * may call folder() again. They add to one Changes value, and counters() runs after them because
 * it judges by what they have put there. The functions at the end build the names under which
 * replaced entries are kept, and find the stamp in such a name again.
 */
#include "db/ReplacedReports.h"

#include "db/DatabaseFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

namespace ReplacedReports {
namespace {

const QString kTemplate = QStringLiteral(".krpt");
const QString kResources = QStringLiteral(" Resources");
const QString kCounter = QStringLiteral(".kinp");

QString join(const QString& relative, const QString& name) {
    // At the top level relative is empty, and a leading slash would make the name an absolute
    // path.
    return relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
}

// The files of a folder, with those of its subfolders, relative to it.
QStringList filesIn(const QString& folder) {
    QStringList files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    return files;
}

class Walk {
public:
    Walk(const QString& ours, const QString& target) : m_ours(ours), m_target(target) {}

    Changes run() {
        folder(QString());
        counters();
        for (const QString& name : QDir(m_target).entryList(QDir::Files | QDir::Hidden)) {
            if (name.endsWith(kTemplate) && !QFileInfo::exists(ours(name)))
                m_result.staying << name;
        }
        return m_result;
    }

private:
    QString ours(const QString& relative) const { return join(m_ours, relative); }
    QString theirs(const QString& relative) const { return join(m_target, relative); }

    void aside(const QString& relative) {
        m_result.aside << relative;
        // The kind is read from target, whose entry goes aside: ours may be a file where target
        // has a folder.
        if (QFileInfo(theirs(relative)).isDir())
            m_result.asideFolders << relative;
    }

    // Both hold the folder.
    void folder(const QString& relative) {
        const QFileInfoList entries =
            QDir(ours(relative))
                .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        QStringList units;
        for (const QFileInfo& item : entries) {
            const QString name = item.fileName();
            QString stem;
            if (item.isFile() && name.endsWith(kTemplate))
                stem = name.chopped(kTemplate.size());
            else if (item.isDir() && name.endsWith(kResources))
                stem = name.chopped(kResources.size());
            // A resource folder belongs to a template of either folder; "Global Resources" to
            // none.
            const QString file = join(relative, stem + kTemplate);
            const bool templated =
                QFileInfo(ours(file)).isFile() || QFileInfo(theirs(file)).isFile();
            // Where target has neither of the two names nothing can clash, and entry() places
            // ours.
            if (!stem.isEmpty() && templated &&
                (QFileInfo::exists(theirs(file)) ||
                 QFileInfo::exists(theirs(join(relative, stem + kResources))))) {
                // The template and its folder turn up as two entries with one stem:
                // "Rechnung.krpt" and "Rechnung Resources" both give "Rechnung", which is judged
                // once.
                if (!units.contains(stem)) {
                    units << stem;
                    unit(relative, stem);
                }
                continue;
            }
            entry(join(relative, name));
        }
    }

    void entry(const QString& relative) {
        // Missing in target, an entry is placed whole, without a walk through it; two folders are
        // merged by going down into them. Two files of the same content leave no trace in the
        // result. In the other cases, such as a file against a folder, target's entry goes aside
        // for ours.
        const QFileInfo mine(ours(relative));
        const QFileInfo his(theirs(relative));
        if (!his.exists()) {
            m_result.place << relative;
        } else if (mine.isDir() && his.isDir()) {
            folder(relative);
        } else if (!mine.isFile() || !his.isFile() ||
                   !DatabaseFiles::sameContent(mine.filePath(), his.filePath())) {
            aside(relative);
            m_result.place << relative;
        }
    }

    // Whether ours would change target's template or its resource folder, or leave a counter of
    // target's beside our template.
    bool unitChanges(const QString& file, const QString& resources) const {
        const QFileInfo myFile(ours(file));
        const QFileInfo hisFile(theirs(file));
        if (myFile.isFile() && hisFile.exists() &&
            (!hisFile.isFile() ||
             !DatabaseFiles::sameContent(myFile.filePath(), hisFile.filePath())))
            return true;
        const QFileInfo myFolder(ours(resources));
        const QFileInfo hisFolder(theirs(resources));
        if (!hisFolder.exists())
            return false;
        if (!hisFolder.isDir())
            return myFolder.exists();
        for (const QString& name : filesIn(hisFolder.filePath())) {
            const QFileInfo mine(join(myFolder.filePath(), name));
            if (mine.exists() &&
                (!mine.isFile() ||
                 !DatabaseFiles::sameContent(mine.filePath(), join(hisFolder.filePath(), name))))
                return true;
            // Our template would read his counter.
            if (!mine.exists() && myFile.isFile() && !name.contains(QLatin1Char('/')) &&
                name.endsWith(kCounter))
                return true;
        }
        if (!myFolder.isDir())
            return false;
        // The loop above goes by target's files and misses a folder of target's under the name of
        // one of our files: our file "Bilder" against target's "Bilder/a.png" gives no match
        // there, since ours has no "Bilder/a.png".
        for (const QString& name : filesIn(myFolder.filePath())) {
            const QFileInfo his(join(hisFolder.filePath(), name));
            if (his.exists() && !his.isFile())
                return true;
        }
        return false;
    }

    void unit(const QString& relative, const QString& stem) {
        const QString file = join(relative, stem + kTemplate);
        const QString resources = join(relative, stem + kResources);
        const bool myFile = QFileInfo(ours(file)).isFile();
        const bool myFolder = QFileInfo(ours(resources)).isDir();
        // Both names are cleared even if only one of them clashes. A template put aside also
        // enters templates, which makes counters() keep the shared counters for it.
        if (unitChanges(file, resources)) {
            if (QFileInfo::exists(theirs(file))) {
                aside(file);
                m_result.templates << file;
            }
            if (QFileInfo::exists(theirs(resources)))
                aside(resources);
            if (myFile)
                m_result.place << file;
            if (myFolder)
                m_result.place << resources;
            return;
        }
        if (myFile && !QFileInfo::exists(theirs(file)))
            m_result.place << file;
        if (myFolder) {
            // unitChanges has ruled out a file of target's under this name, so folder() finds a
            // folder on both sides, as it needs.
            if (QFileInfo::exists(theirs(resources)))
                folder(resources);
            else
                m_result.place << resources;
        }
    }

    // Target's counters that ours do not hold with the same number go aside; with templates kept,
    // every one of them, for the kept templates to go on counting from.
    void counters() {
        const QDir shared(theirs(kCounterFolder));
        // If the whole folder went aside, its counters went with it, and none is listed singly.
        if (!QFileInfo(shared.path()).isDir() || m_result.aside.contains(kCounterFolder))
            return;
        for (const QString& name : shared.entryList({QLatin1Char('*') + kCounter}, QDir::Files)) {
            const QString relative = join(kCounterFolder, name);
            // entry() has already put it aside and placed ours, so it is only listed as a counter.
            if (m_result.aside.contains(relative)) {
                m_result.counters << relative;
                continue;
            }
            const bool mine = QFileInfo(ours(relative)).isFile();
            // Ours has the same content here, as entry() would have put target's aside otherwise.
            // Without kept templates target's can stay; with one, it goes aside for that template
            // and ours is placed anew.
            if (mine && m_result.templates.isEmpty())
                continue;
            aside(relative);
            m_result.counters << relative;
            if (mine)
                m_result.place << relative;
        }
    }

    const QString m_ours;
    const QString m_target;
    Changes m_result;
};

} // namespace

Changes changes(const QString& ours, const QString& target) {
    return Walk(ours, target).run();
}

QString keptMark(const QString& stamp) {
    return QLatin1Char(' ') + QLatin1String(DatabaseFiles::kReplaced) + QLatin1Char(' ') + stamp;
}

QString keptName(const QString& relative, const QString& stamp, bool folder) {
    // Without a slash lastIndexOf gives -1, so that where is empty and name is the whole path.
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    const QString where = relative.left(slash + 1);
    const QString name = relative.mid(slash + 1);
    const QString kept = keptMark(stamp);
    if (folder) {
        if (name.endsWith(kResources))
            return where + name.chopped(kResources.size()) + kept + kResources;
        return where + name + kept;
    }
    // Only the last suffix counts as the ending: "Liste.alt.txt" becomes "Liste.alt ersetzt
    // <stamp>.txt"; a name without one gets the mark at its end.
    QString ending;
    if (name.endsWith(kTemplate))
        ending = kTemplate;
    else if (const QString suffix = QFileInfo(name).suffix(); !suffix.isEmpty())
        ending = QLatin1Char('.') + suffix;
    return where + name.chopped(ending.size()) + kept + ending;
}

QString keptCounter(const QString& report, const QString& counter) {
    // The capture takes in a trailing number such as "-2", and the greedy start makes the last
    // mark count when a name carries two.
    static const QRegularExpression kept(
        QStringLiteral("^.+ %1 (\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d(?:-\\d+)?)$")
            .arg(QLatin1String(DatabaseFiles::kReplaced)));
    const QRegularExpressionMatch match = kept.match(report);
    if (!match.hasMatch())
        return {};
    return counter + keptMark(match.captured(1));
}

} // namespace ReplacedReports
