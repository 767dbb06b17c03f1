#include "exchange/CConvert.h"

#include "common/CTime.h"
#include "exchange/BookingFile.h"
#include "exchange/ExportFile.h"
#include "exchange/ICalendarReader.h"
#include "exchange/Log.h"
#include "fw/Encoding.h"

#include <QFile>

namespace {

BookingFile::Row rowOf(const ICalendarReader::Event& event) {
    const QString start = event.start.toString(QStringLiteral("HH:mm:ss"));
    const QString end = event.end.toString(QStringLiteral("HH:mm:ss"));
    return {event.summary,
            event.date.toString(QStringLiteral("dd.MM.yyyy")),
            start,
            end,
            CTime::GetDifferencesFromTimes(start, end),
            0.0,
            BookingFile::Kind::Activity};
}

} // namespace

bool CConvert::ConvertICalToKVHT(const QString& source, const QString& target) {
    QFile calendar(source);
    if (!calendar.open(QIODevice::ReadOnly)) {
        qCWarning(lcExchange) << "calendar not readable:" << source << calendar.errorString();
        return false;
    }
    QList<BookingFile::Row> rows;
    for (const ICalendarReader::Event& event :
         ICalendarReader::events(fw::decodeGuessed(calendar.readAll())))
        rows << rowOf(event);
    const BookingFile file(BookingFile::Flavour::Macintosh, QStringLiteral("Tätigkeiten"), false);
    return ExportFile::write(target, fw::encode(file.text(rows), fw::Encoding::Utf8));
}
