#include "report/engine/CReportGenerator.h"

#include "db/mdlMain_database.h"
#include "report/engine/CounterFile.h"
#include "report/engine/CounterSeries.h"
#include "report/engine/Log.h"
#include "report/engine/ReportLine.h"

#include <QDir>
#include <QFileInfo>

// The counter field "<KVHT-Load Name>" prints a counter; "<KVHT-Load Name, n>" advances it by
// one and prints the new value. A print stores the numbers its count pass gave out before the
// printer takes a page, and stops with a message where a counter cannot be read, advanced or
// stored, or its folder is missing, and where the invoice or the offer number is missing or
// empty: a new database begins them with empty files, so a missing one was lost, and an empty one
// whose series has begun was emptied. The counter is looked for in
// the report's own resource folder, then in "Global Resources".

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

// The file is the invoice or offer number of the database in use ("Global Resources" of its report
// folder), whose series the database keeps.
bool isOwnSeries(const QString& name, const QString& path) {
    if (CounterFile::settingsTitle(name).isEmpty())
        return false;
    const QString own = CounterFile::path(
        CounterFile::sharedFolder(mdlMain::sgDatabasePath + QStringLiteral("Reports/")), name);
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(own).absoluteFilePath());
}

// How far the series of the counter got; nothing is known of one the database does not keep.
CounterSeries::Series seriesOf(const QString& name, const QString& path) {
    return isOwnSeries(name, path) ? CounterSeries::of(name) : CounterSeries::Series::Unknown;
}

// Why the empty counter of the database's own series gives no number, or empty where it gives 1.
QString emptyCounter(const QString& name, const QString& path) {
    switch (CounterSeries::of(name)) {
    case CounterSeries::Series::Waiting:
        break;
    case CounterSeries::Series::Begun:
        return QStringLiteral("Die Zählerdatei „%1“ ist leer, obwohl schon Nummern vergeben wurden")
            .arg(path);
    case CounterSeries::Series::Unknown:
        return QStringLiteral("Die Zählerdatei „%1“ ist leer, und die Datenbank hält nicht fest, "
                              "ob schon Nummern vergeben wurden")
            .arg(path);
    }
    return QString();
}

} // namespace

QString CReportGenerator::nameOf(const QString& fileName) {
    QString report = fileName;
    const qsizetype extension = report.indexOf(QLatin1String(".krpt"));
    if (extension >= 0)
        report.remove(extension, 5);
    return report.trimmed();
}

QString CReportGenerator::resourceFolder() const {
    return m_sReportPath + nameOf(m_sReportName) + QStringLiteral(" Resources/");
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
    const std::optional<QString> value = currentCounter(name, path);
    if (!value || !advance)
        return value.value_or(QString());
    if (!CounterFile::holdsNumber(*value)) {
        stopCounter(QStringLiteral("Die Zählerdatei „%1“ enthält „%2“ und keine Nummer aus "
                                   "höchstens %3 Ziffern")
                        .arg(path, value->left(40), QString::number(CounterFile::kMaxDigits)) +
                    counterAdvice(name, path, false));
        return QString();
    }
    const QString next = CounterFile::advance(*value);
    if (next.isEmpty()) {
        stopCounter(QStringLiteral("Die Zählerdatei „%1“ hat mit %2 ihre höchste Nummer erreicht")
                        .arg(path, *value) +
                    counterAdvice(name, path, true));
        return QString();
    }
    // The count pass advances the counters that the run stores before its draw pass begins; a
    // draw pass that went further would print a number that no file holds.
    if (!pass && m_run.printing && next.toLongLong() > m_countersStored.value(path).toLongLong()) {
        guard(QStringLiteral("Der Zähler „%1“ wurde beim Drucken öfter erhöht als vorher "
                             "gespeichert")
                  .arg(name.left(80)));
        return QString();
    }
    m_run.counters.insert(path, next);
    return next;
}

// The counter as this pass has advanced it, else as its file held it when the run first read it.
std::optional<QString> CReportGenerator::currentCounter(const QString& name, const QString& path) {
    if (const auto advanced = m_run.counters.constFind(path); advanced != m_run.counters.cend())
        return *advanced;
    if (const auto read = m_countersRead.constFind(path); read != m_countersRead.cend())
        return *read;
    QString value;
    QString reason;
    switch (CounterFile::read(path, value, &reason)) {
    case CounterFile::Read::Failed:
        stopCounter(QStringLiteral("Die Zählerdatei „%1“ konnte nicht gelesen werden: %2")
                        .arg(path, reason) +
                    counterAdvice(name, path, false));
        return std::nullopt;
    case CounterFile::Read::Blank:
        stopCounter(QStringLiteral("Die Zählerdatei „%1“ enthält nur Leerzeilen und keine Nummer")
                        .arg(path) +
                    counterAdvice(name, path, false));
        return std::nullopt;
    case CounterFile::Read::Missing:
        // Only the invoice and offer numbers are made with the database: any other begins at 1.
        if (!CounterFile::settingsTitle(name).isEmpty()) {
            stopCounter(QStringLiteral("Die Zählerdatei „%1“ fehlt").arg(path) +
                        counterAdvice(name, path, false));
            return std::nullopt;
        }
        break;
    case CounterFile::Read::Done:
        // Given 1 again, it would number an invoice a second time.
        if (value.isEmpty() && isOwnSeries(name, path)) {
            if (const QString why = emptyCounter(name, path); !why.isEmpty()) {
                stopCounter(why + counterAdvice(name, path, false));
                return std::nullopt;
            }
        }
        break;
    }
    m_countersRead.insert(path, value);
    return value;
}

// The counter's file: in the report's own folder when it is there, else in "Global Resources";
// empty when it lies elsewhere or the shared folder is missing.
QString CReportGenerator::counterPath(const QString& name) {
    QString folder = resourceFolder();
    QString path = CounterFile::path(folder, name);
    if (!QFileInfo::exists(path)) {
        folder = CounterFile::sharedFolder(m_sReportPath);
        if (!QFileInfo(folder).isDir()) {
            // Made again, it would begin every counter anew at 1.
            stopCounter(QStringLiteral("Der Ordner „%1“ mit dem Zähler „%2“ fehlt")
                            .arg(folder.chopped(1), name.left(80)) +
                        counterAdvice(name, CounterFile::path(folder, name), false));
            return QString();
        }
        path = CounterFile::path(folder, name);
    }
    if (liesIn(path, folder))
        return path;
    guard(QStringLiteral("Der Zähler „%1“ liegt außerhalb der Berichtsordner").arg(name.left(80)));
    return QString();
}

// Stores the numbers the count pass gave out, before anything is drawn; false when one could not
// be stored.
bool CReportGenerator::storeCounters() {
    for (auto counter = m_run.counters.cbegin(); counter != m_run.counters.cend(); ++counter) {
        QString reason;
        if (!CounterFile::write(counter.key(), counter.value(), &reason)) {
            stopCounter(QStringLiteral("Die Zählerdatei „%1“ konnte nicht gespeichert werden: %2; "
                                       "sie ist unverändert, und der Bericht lässt sich drucken, "
                                       "sobald sie gespeichert werden kann")
                            .arg(counter.key(), reason));
            return false;
        }
        m_countersStored.insert(counter.key(), counter.value());
        const QString name = QFileInfo(counter.key()).completeBaseName();
        if (isOwnSeries(name, counter.key()))
            CounterSeries::noteBegun(name);
    }
    return true;
}

// The invoice and offer numbers of "Global Resources" are typed in the settings: the last number
// given, or 0 where none was given yet, so that the series begins at 1. Any other counter is
// written by hand.
QString CReportGenerator::counterAdvice(const QString& name, const QString& path,
                                        bool pastHighest) const {
    const QString title = CounterFile::settingsTitle(name);
    if (title.isEmpty() ||
        path != CounterFile::path(CounterFile::sharedFolder(m_sReportPath), name))
        return pastHighest ? QStringLiteral("; tragen Sie die Nummer, auf die die nächste folgen "
                                            "soll, allein in die Datei ein")
                           : QStringLiteral("; tragen Sie die zuletzt vergebene Nummer allein in "
                                            "die Datei ein (0, wenn noch keine vergeben wurde)");
    const QString inSettings = QStringLiteral("in den Einstellungen unter „Ausdruck“");
    if (pastHighest)
        return QStringLiteral("; tragen Sie %1 die %2 ein, auf die die nächste folgen soll")
            .arg(inSettings, title);
    const QString last =
        QStringLiteral("; tragen Sie die zuletzt vergebene %1 %2 ein").arg(title, inSettings);
    switch (seriesOf(name, path)) {
    case CounterSeries::Series::Waiting:
        return QStringLiteral("; es wurde noch keine %1 vergeben: tragen Sie %2 0 ein, damit die "
                              "Nummern bei 1 beginnen")
            .arg(title, inSettings);
    case CounterSeries::Series::Begun:
        return last;
    case CounterSeries::Series::Unknown:
        break;
    }
    return last + QStringLiteral(" (0, wenn noch keine vergeben wurde)");
}

void CReportGenerator::stopCounter(const QString& reason) {
    qCWarning(lcReport).noquote() << m_sReportName << reason;
    if (!m_counterStops.contains(reason))
        m_counterStops.append(reason);
}

void CReportGenerator::tellCounters() {
    const QString stop = m_run.printing ? QStringLiteral("Der Bericht „%1“ wurde nicht gedruckt")
                                        : QStringLiteral("Der Bericht „%1“ wird nicht angezeigt");
    for (const QString& reason : m_counterStops)
        tell(stop.arg(m_sReportName) + QStringLiteral(": ") + reason + QLatin1Char('.'));
}
