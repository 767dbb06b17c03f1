#include "db/LastGoodStart.h"

#include "db/Log.h"
#include "fw/Encoding.h"
#include "fw/Folders.h"
#include "fw/SafeFile.h"

#include <QFile>
#include <QRegularExpression>

namespace {

QString fileName() {
    return fw::Folders::preferences() + QStringLiteral("KVDB-zuletzt.ini");
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

LastGoodStart LastGoodStart::read() {
    const QStringList lines = fw::decodeGuessed(contentOf(fileName()))
                                  .split(QRegularExpression(QStringLiteral("[\r\n]+")));
    LastGoodStart last;
    last.folder = lines.value(0).trimmed();
    last.lineage = DatabaseLineage::fromText(lines.mid(1));
    return last;
}

void LastGoodStart::remember(const QString& folder, fw::Database& db) {
    keep(folder, DatabaseLineage::of(db));
}

void LastGoodStart::keep(const QString& folder, const DatabaseLineage& lineage) {
    const QByteArray content =
        (QStringList{folder} + lineage.carried().toText()).join(QLatin1Char('\n')).toUtf8() + '\n';
    if (contentOf(fileName()) == content)
        return;
    QString reason;
    if (!fw::SafeFile::write(fileName(), content, &reason))
        qCWarning(lcDb) << "the folder of this start could not be remembered:" << reason;
}
