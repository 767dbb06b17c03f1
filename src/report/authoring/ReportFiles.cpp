/*
 * Turns template names into paths below the report folder and carries text between MacRoman bytes
 * on disk and QString. read() and write() mirror each other at the end of the text: one takes a
 * line end off, the other puts one back. Names are joined to the folder as given; validName() and
 * refusedCharacter() are separate checks for the caller to make beforehand.
 */
#include "report/authoring/ReportFiles.h"

#include "db/mdlMain_database.h"
#include "fw/Encoding.h"
#include "fw/SafeFile.h"
#include "report/authoring/Log.h"
#include "report/engine/CReportGenerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ReportFiles {
namespace {

const QLatin1String kExtension(".krpt");

} // namespace

// The first character that does not come back from MacRoman unchanged.
QString refusedCharacter(const QString& text) {
    const QString back =
        fw::decode(fw::encode(text, fw::Encoding::MacRoman), fw::Encoding::MacRoman);
    if (back == text)
        return QString();
    qsizetype i = 0;
    while (i < text.size() && i < back.size() && text[i] == back[i])
        ++i;
    // The text came back whole but with something after it; an empty result would wrongly say that
    // every character fits.
    if (i >= text.size())
        return QString(QLatin1Char('?'));
    // A character beyond 16 bits, such as an emoji, takes two QChars and is returned as a whole
    // pair.
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
    return text.mid(i, pair ? 2 : 1);
}

QString folder() {
    // No separator is put in between, so the database path has to end with "/".
    return mdlMain::sgDatabasePath + QStringLiteral("Reports/");
}

bool validName(const QString& name) {
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.startsWith(QLatin1Char('.'));
}

QString withExtension(const QString& name) {
    // The comparison minds the letter case: "a.KRPT" becomes "a.KRPT.krpt".
    return name.endsWith(kExtension) ? name : name + kExtension;
}

// As the report engine finds it.
QString resourceFolder(const QString& name) {
    return folder() + CReportGenerator::nameOf(name) + QStringLiteral(" Resources");
}

bool exists(const QString& name) {
    return QFileInfo::exists(folder() + name);
}

Read read(const QString& name, QString& text) {
    // "\r\n" stands first so that it becomes one line feed; matched singly, its "\r" would add a
    // second.
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r"));
    const QFileInfo file(folder() + name);
    if (!file.exists())
        return Read::Missing;
    QString content;
    if (!file.isFile() || !fw::readTextFile(file.filePath(), fw::Encoding::MacRoman, content)) {
        qCWarning(lcAuthoring) << "the template cannot be read:" << file.filePath();
        return Read::Failed;
    }
    content.replace(lineEnds, QStringLiteral("\n"));
    // Just one line feed goes: "a\n\n" is read as "a\n", and write() makes "a\n\n" of it again.
    if (content.endsWith(QLatin1Char('\n')))
        content.chop(1);
    // The caller's text is replaced only on success; after Missing or Failed it is as it was.
    text = content;
    return Read::Done;
}

bool write(const QString& name, const QString& text, QString* reason) {
    return fw::SafeFile::write(
        folder() + name, fw::encode(text + QLatin1Char('\n'), fw::Encoding::MacRoman), reason);
}

void remove(const QString& name) {
    const QString resources = resourceFolder(name);
    if (QFileInfo(resources).isDir() && !QDir().rmdir(resources))
        qCInfo(lcAuthoring) << "the resource folder stays, it holds files:" << resources;
    const QString path = folder() + name;
    if (QFileInfo(path).isFile() && !QFile::remove(path))
        qCWarning(lcAuthoring) << "the template cannot be deleted:" << path;
}

} // namespace ReportFiles
