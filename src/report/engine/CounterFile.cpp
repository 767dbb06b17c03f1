#include "report/engine/CounterFile.h"

#include "db/DatabaseLineage.h"
#include "db/mdlMain_database.h"
#include "fw/Encoding.h"
#include "fw/SafeFile.h"
#include "report/engine/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

// A counter file is never larger than this.
constexpr qint64 kMaxRead = 65536;

// The file's text: MacRoman, or as its byte-order mark says when an editor put one in.
QString textOf(const QByteArray& bytes) {
    if (const std::optional<QStringConverter::Encoding> marked =
            QStringConverter::encodingForData(bytes))
        return QStringDecoder(*marked).decode(bytes);
    return fw::decode(bytes, fw::Encoding::MacRoman);
}

// The lines that hold more than blanks (a line ends at CR, LF or CR LF), joined by a blank: one
// number stays as it is, and a file of several numbers or of a number and a note gives a text
// that is no number; none when the text holds nothing else.
std::optional<QString> content(const QString& text) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    if (lines.isEmpty())
        return std::nullopt;
    return lines.join(QLatin1Char(' '));
}

} // namespace

const CounterFile::Numbered& CounterFile::invoice() {
    static const Numbered counter{QStringLiteral("InvoiceNumber"),
                                  QStringLiteral("Rechnungsnummer")};
    return counter;
}

const CounterFile::Numbered& CounterFile::offer() {
    static const Numbered counter{QStringLiteral("OfferNumber"), QStringLiteral("Angebotsnummer")};
    return counter;
}

QString CounterFile::settingsTitle(const QString& name) {
    for (const Numbered* counter : {&invoice(), &offer()}) {
        if (counter->name == name)
            return counter->title;
    }
    return QString();
}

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
    const QByteArray bytes = file.read(kMaxRead + 1);
    if (bytes.isEmpty())
        return Read::Done;
    if (bytes.size() > kMaxRead) {
        if (reason)
            *reason = QStringLiteral("Die Datei ist mit mehr als 64 KB zu groß für einen Zähler");
        return Read::Failed;
    }
    const std::optional<QString> number = content(textOf(bytes));
    if (!number) {
        if (reason)
            *reason = QStringLiteral("Die Datei enthält nur Leerzeilen und keine Nummer");
        return Read::Blank;
    }
    value = *number;
    return Read::Done;
}

bool CounterFile::write(const QString& path, const QString& value, QString* reason) {
    if (!fw::SafeFile::write(path, fw::encode(value, fw::Encoding::MacRoman) + '\n', reason))
        return false;
    // A number given is the user's data, though it lies beside the database: a copy of the
    // folder from before lacks it.
    if (mdlMain::ProjectsDBOpen())
        DatabaseLineage::noteDataOutside(mdlMain::ActiveConnection());
    return true;
}

bool CounterFile::begin(const QString& path, QString* reason) {
    return fw::SafeFile::write(path, QByteArray(), reason);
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
