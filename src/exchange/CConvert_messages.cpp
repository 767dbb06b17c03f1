#include "exchange/CConvert.h"

#include "exchange/Log.h"

#include <QRegularExpression>

namespace {

const QString kDateLabel = QStringLiteral("Datum:");

// The message being gathered: who wrote it or got it, its text lines, when it was sent.
struct Message {
    QString text;
    QString date;  // "Dienstag, 30. Mai 2003"
    QString start; // "14:35:00 Uhr"
    QString end;   // a second later

    bool dated() const { return !date.isEmpty() && !start.isEmpty() && !end.isEmpty(); }
};

// "Von: Werkstatt" or "An: Werkstatt" names the other side: "Werkstatt:".
QString partnerOf(const QString& line, const QString& label) {
    QString partner = line;
    return partner.remove(partner.indexOf(label), label.size())
        .append(QStringLiteral(": "))
        .trimmed();
}

// "Datum: Dienstag 30. Mai 2003 14:35", a character after the time or none: weekday, day, month,
// year and hh:mm. A line of another form leaves the message undated.
void readDate(const QString& line, Message& message) {
    static const QRegularExpression form(
        QStringLiteral("^(\\S+)\\s+(.*\\S)\\s+(\\d{2}:\\d{2})\\S?$"));
    const QRegularExpressionMatch m =
        form.match(line.mid(line.indexOf(kDateLabel) + kDateLabel.size()).trimmed());
    if (!m.hasMatch()) {
        qCWarning(lcExchange) << "message date not understood, message left out:" << line;
        message.date.clear();
        return;
    }
    message.date = m.captured(1) + QStringLiteral(", ") + m.captured(2);
    message.start = m.captured(3) + QStringLiteral(":00 Uhr");
    message.end = m.captured(3) + QStringLiteral(":01 Uhr");
}

bool isTextLine(const QString& line) {
    return !line.startsWith(QLatin1Char('-')) && !line.startsWith(QLatin1Char('=')) &&
           !line.startsWith(QLatin1String("Mitteilung:"));
}

void take(const QString& line, Message& message) {
    for (const QString& label : {QStringLiteral("Von:"), QStringLiteral("An:")})
        if (line.contains(label)) {
            message.text = partnerOf(line, label);
            return;
        }
    if (line.contains(kDateLabel)) {
        readDate(line, message);
        return;
    }
    const QString text = line.trimmed();
    if (isTextLine(line) && !text.isEmpty())
        message.text = message.text.isEmpty() ? text : message.text + QLatin1Char(' ') + text;
}

} // namespace

CConvert::Outcome CConvert::ConvertMemoVaultPlus(const QString& source) {
    return fromSource(source, [&](const QString& messages) {
        QList<BookingFile::Row> rows;
        Message message;
        for (const QString& line : linesOf(messages)) {
            take(line, message);
            // A line of "=" ends a message; one without a date is not a booking.
            if (!line.startsWith(QLatin1Char('=')) || !message.dated())
                continue;
            rows << BookingFile::Row{message.text,
                                     message.date,
                                     message.start,
                                     message.end,
                                     QStringLiteral("00:00:01"),
                                     0.0,
                                     BookingFile::Kind::Activity};
            message = Message();
        }
        return writeActivities(source + QStringLiteral("Messages.csv"), rows);
    });
}
