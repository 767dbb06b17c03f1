#include "db/LastGoodStart.h"

#include "db/Log.h"
#include "fw/Encoding.h"
#include "fw/Folders.h"
#include "fw/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kOpen = QStringLiteral("Sitzung offen");
const QString kEnded = QStringLiteral("Sitzung beendet");

QString fileName() {
    return fw::Folders::preferences() + QStringLiteral("KVDB-zuletzt.ini");
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the file cannot be replaced whole (a folder that takes no new file, a full disk), it is
// overwritten where it lies: a write cut short leaves a file without its last line, which tells
// no state. False with reason where that fails too.
bool overwriteInPlace(const QString& path, const QByteArray& content, QString& reason) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(content) == content.size() && file.flush() && fw::SafeFile::syncFile(file))
        return true;
    reason = file.errorString();
    return false;
}

} // namespace

LastGoodStart LastGoodStart::read() {
    QStringList lines = fw::decodeGuessed(contentOf(fileName()))
                            .split(QRegularExpression(QStringLiteral("[\r\n]+")));
    LastGoodStart last;
    last.folder = lines.value(0).trimmed();
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    const QString session = lines.size() > 1 ? lines.takeLast().trimmed() : QString();
    // A file that no one can write may hold the state of a start long ago: no later start could
    // keep its own there.
    if ((session != kOpen && session != kEnded) || !QFileInfo(fileName()).isWritable())
        return last;
    last.lineage = DatabaseLineage::fromText(lines.mid(1));
    last.lineage.unfinished = session == kOpen;
    return last;
}

QString LastGoodStart::remember(const QString& folder, fw::Database& db, bool ended) {
    const QByteArray content = (QStringList{folder} + DatabaseLineage::of(db).carried().toText() +
                                QStringList{ended ? kEnded : kOpen})
                                   .join(QLatin1Char('\n'))
                                   .toUtf8() +
                               '\n';
    const QString file = fileName();
    if (contentOf(file) == content)
        return {};
    QString reason;
    if (fw::SafeFile::write(file, content, &reason))
        return {};
    QString inPlace;
    if (QFileInfo::exists(file) && overwriteInPlace(file, content, inPlace))
        return {};
    qCWarning(lcDb) << "the folder of this start could not be remembered:" << reason << inPlace;
    return reason;
}
