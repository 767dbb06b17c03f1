#include "report/engine/CReportGenerator.h"

#include "report/engine/CounterFile.h"
#include "report/engine/Log.h"
#include "report/engine/ReportLine.h"

#include <QFileInfo>

// The counter field "<KVHT-Load Name>" prints a counter; "<KVHT-Load Name, n>" advances it by
// one, prints the new value and, when a printer draws the page, stores it. The counter is looked
// for in the report's own resource folder, then in "Global Resources".

namespace {

const QString kLoad = QStringLiteral("<KVHT-Load ");
// Counter tags of different forms in one line are read up to this many; further ones stay as
// written (each costs a file read).
constexpr int kMaxCounterTags = 20;

// A file that exists lies in the folder itself, not elsewhere through a link.
bool liesIn(const QString& path, const QString& folder) {
    const QFileInfo file(path);
    if (!file.exists())
        return true;
    const QString inside = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
    return file.canonicalFilePath().startsWith(inside) &&
           !file.canonicalFilePath().mid(inside.size()).contains(QLatin1Char('/'));
}

} // namespace

QString CReportGenerator::resourceFolder() const {
    QString report = m_sReportName;
    const qsizetype extension = report.indexOf(QLatin1String(".krpt"));
    if (extension >= 0)
        report.remove(extension, 5);
    return m_sReportPath + report.trimmed() + QStringLiteral(" Resources/");
}

void CReportGenerator::KVHTLoad(ReportLine& line, bool pass) {
    int tags = 0;
    for (int start = line.find(kLoad); start >= 0 && tags < kMaxCounterTags; ++tags) {
        // A replaced tag has become value characters, in which no tag is found any more.
        const bool replaced = loadCounter(line, start, pass);
        start = line.find(kLoad, replaced ? start : start + 1);
    }
}

// Only a tag written as it is replaced ("<KVHT-Load Name>" or "<KVHT-Load Name, n>", letter
// case aside) is read: any other stays as text and advances nothing.
bool CReportGenerator::loadCounter(ReportLine& line, int start, bool pass) {
    const int from = start + int(kLoad.size());
    const int close = line.findChar(QLatin1Char('>'), from);
    if (close < 0)
        return false;
    const QString text = line.text();
    const int comma = line.findChar(QLatin1Char(','), from);
    const bool advance = comma >= 0 && comma < close;
    const QString name = text.mid(from, (advance ? comma : close) - from).trimmed();
    QString target = kLoad + name;
    if (advance)
        target += QStringLiteral(", ") + text.mid(comma + 1, close - comma - 1).trimmed();
    target += QLatin1Char('>');
    const QString written = text.mid(start, close - start + 1);
    if (written.compare(target, Qt::CaseInsensitive) != 0)
        return false;
    line.replaceTag(written, counterValue(name, advance, pass));
    return true;
}

QString CReportGenerator::counterValue(const QString& name, bool advance, bool pass) {
    if (!CounterFile::isSafeName(name)) {
        guard(QStringLiteral("Der Zählername „%1“ ist nicht zulässig").arg(name.left(80)));
        return QString();
    }
    const QString path = counterPath(name);
    if (path.isEmpty())
        return QString();
    QString value;
    if (const auto kept = m_run.counters.constFind(path); kept != m_run.counters.cend()) {
        value = *kept;
    } else if (QString reason;
               CounterFile::read(path, value, &reason) == CounterFile::Read::Failed) {
        // A counter that cannot be read is not advanced: that would begin it again at 1.
        counterFailed(name, reason);
        return QString();
    }
    if (!advance)
        return value;
    value = CounterFile::advance(value);
    if (pass)
        return value;
    // A thumbnail shows the next number as a preview does; only a print uses it up, and a row
    // being tried not yet.
    if (m_run.printing && m_run.rowTrial) {
        m_run.rowStores = true;
        return value;
    }
    if (m_run.printing) {
        QString reason;
        if (CounterFile::write(path, value, &reason))
            return value;
        counterFailed(name, reason);
    }
    m_run.counters.insert(path, value);
    return value;
}

// The counter's file: in the report's own folder when it is there, else in "Global Resources";
// empty when neither folder can hold it.
QString CReportGenerator::counterPath(const QString& name) {
    QString folder = resourceFolder();
    QString path = CounterFile::path(folder, name);
    if (!QFileInfo::exists(path)) {
        folder = CounterFile::sharedFolder(m_sReportPath);
        if (!QFileInfo(folder).isDir())
            return QString();
        path = CounterFile::path(folder, name);
    }
    if (liesIn(path, folder))
        return path;
    guard(QStringLiteral("Der Zähler „%1“ liegt außerhalb der Berichtsordner").arg(name.left(80)));
    return QString();
}

void CReportGenerator::counterFailed(const QString& name, const QString& reason) {
    if (m_run.counterNames.contains(name))
        return;
    m_run.counterNames.append(name);
    m_run.counterReasons.append(reason);
}

void CReportGenerator::tellCounters() {
    for (qsizetype i = 0; i < m_run.counterNames.size(); ++i)
        tell(QStringLiteral("Der Zähler „%1“ konnte nicht gespeichert werden: %2")
                 .arg(m_run.counterNames[i], m_run.counterReasons[i]));
}
