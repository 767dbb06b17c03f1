#include "report/engine/CounterFile.h"

#include "fw/Encoding.h"
#include "fw/Text.h"
#include "report/engine/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Only the first line counts; a counter never needs more than this of it.
constexpr qint64 kMaxFirstLine = 4096;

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

bool digitsOnly(const QString& value) {
    return !value.isEmpty() &&
           std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// One more, counted on the digits themselves, so that a number of any length advances.
QString nextDigits(QString digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return QLatin1Char('1') + digits;
}

// The number a value begins with, plus one, as a whole number.
QString nextNumber(const QString& value) {
    constexpr double kLimit = double(std::numeric_limits<qint64>::max() / 2);
    const double number = std::clamp(std::trunc(fw::Text::val(value)), -kLimit, kLimit);
    return QString::number(qint64(number) + 1);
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
    const QString text = fw::decode(file.read(kMaxFirstLine), fw::Encoding::MacRoman);
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    value = end < 0 ? text : text.left(end);
    return Read::Done;
}

bool CounterFile::write(const QString& path, const QString& value, QString* reason) {
    QSaveFile file(path);
    const QByteArray bytes = fw::encode(value, fw::Encoding::MacRoman) + '\n';
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    const QString why = reasonOf(file, path);
    qCWarning(lcReport).noquote() << "counter not written:" << path << why;
    if (reason)
        *reason = why;
    return false;
}

QString CounterFile::advance(const QString& value) {
    if (value.isEmpty())
        return QStringLiteral("1");
    if (digitsOnly(value))
        return nextDigits(value);
    const QString next = nextNumber(value);
    const qsizetype keep = value.size() - next.size();
    return keep > 0 ? value.left(keep) + next : next;
}
