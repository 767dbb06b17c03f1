#include "report/engine/CounterFile.h"

#include "fw/Encoding.h"
#include "report/engine/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

// A counter never needs more than this of its file.
constexpr qint64 kMaxRead = 65536;

// The file's text: MacRoman, or as its byte-order mark says when an editor put one in.
QString textOf(const QByteArray& bytes) {
    if (const std::optional<QStringConverter::Encoding> marked =
            QStringConverter::encodingForData(bytes))
        return QStringDecoder(*marked).decode(bytes);
    return fw::decode(bytes, fw::Encoding::MacRoman);
}

// The first line that holds more than blanks (a line ends at CR, LF or CR LF); none when the
// text holds nothing else.
std::optional<QString> numberLine(const QString& text) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(lineEnd))
        if (!line.trimmed().isEmpty())
            return line;
    return std::nullopt;
}

QString reasonOf(const QFileDevice& file, const QString& path) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        return QStringLiteral("Der Ordner fehlt");
    if (!folder.isWritable())
        return QStringLiteral("Der Ordner ist schreibgeschützt");
    if (file.error() == QFileDevice::PermissionsError)
        return QStringLiteral("Keine Berechtigung für die Datei");
    return QStringLiteral("Die Datei lässt sich nicht schreiben (%1)").arg(file.errorString());
}

// The rename that put a new counter in place reaches the disk only with its folder: without this
// a power cut could bring the old number back.
bool syncFolder(const QString& path) {
    const int folder =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    ::close(folder);
    return synced;
}

} // namespace

QString CounterFile::sharedFolder(const QString& reportPath) {
    return reportPath + QStringLiteral("Global Resources/");
}

QString CounterFile::path(const QString& folder, const QString& name) {
    return folder + name + QStringLiteral(".kinp");
}

bool CounterFile::isSafeName(const QString& name) {
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String(".."));
}

CounterFile::Read CounterFile::read(const QString& path, QString& value, QString* reason) {
    value.clear();
    QFile file(path);
    if (!file.exists())
        return Read::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason =
                QStringLiteral("Die Datei lässt sich nicht lesen (%1)").arg(file.errorString());
        return Read::Failed;
    }
    const QByteArray bytes = file.read(kMaxRead);
    if (bytes.isEmpty())
        return Read::Done;
    const std::optional<QString> number = numberLine(textOf(bytes));
    if (!number) {
        if (reason)
            *reason = QStringLiteral("Die Datei enthält nur Leerzeilen und keine Nummer");
        return Read::Blank;
    }
    value = *number;
    return Read::Done;
}

bool CounterFile::write(const QString& path, const QString& value, QString* reason) {
    QSaveFile file(path);
    const QByteArray bytes = fw::encode(value, fw::Encoding::MacRoman) + '\n';
    // The new file is on the disk before it takes the counter's name. commit() alone would put
    // an empty file in place when the disk is full: it neither checks the last write nor the sync.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
        ::fsync(int(file.handle())) == 0 && file.commit()) {
        if (!syncFolder(path))
            qCWarning(lcReport) << "counter folder not synced:" << path;
        return true;
    }
    const QString why = reasonOf(file, path);
    qCWarning(lcReport).noquote() << "counter not written:" << path << why;
    if (reason)
        *reason = why;
    return false;
}

bool CounterFile::holdsNumber(const QString& value) {
    return value.size() <= kMaxDigits &&
           std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString CounterFile::advance(const QString& value) {
    QString digits = value;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return digits.size() < kMaxDigits ? QLatin1Char('1') + digits : QString();
}
