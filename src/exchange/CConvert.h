#pragma once

#include "exchange/BookingFile.h"
#include "exchange/ImportFile.h"
#include "fw/Encoding.h"
#include "fw/Progress.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

// Turns files of other applications into files that the system reads: booking files for the
// import, and the Ornab file. Each converter reads its source whole and then writes its output
// whole or not at all, beside the source: the source's path with the output's name appended.
class CConvert {
public:
    // The event a row of a converted calendar books: its summary, the calendar's line where it
    // begins, and which of the calendar's starts the row books, counted from 0 (an event over
    // several days gives a row for each).
    struct EventRow {
        QString summary;
        int line = 0;
        int start = 0;

        // "Termin: Besprechung", a CR, "Zeile: 12".
        QString name() const;
    };

    // A rule without end of a converted calendar: its event, the date of its first start where
    // that is after the day of the conversion on the calendar's clock, and how many of its starts
    // up to that day were taken.
    struct EndlessRule {
        EventRow event;
        QDate later; // invalid where the rule has begun
        int starts = 0;
    };

    // How a conversion ended: its output written whole, or the file that stopped it and why.
    struct Outcome {
        enum class Failure { None, SourceUnreadable, OutputUnwritable, EventUnreadable };
        Failure failure = Failure::None;
        QString file; // the output written, or the source or the output that failed
        // A calendar's event that cannot be read: what of it, its value under a label
        // ("Datum: 20271301T100000"), and the event. An output not written: why, in value.
        ImportFile::Unreadable unreadable = ImportFile::Unreadable::Date;
        QString value;
        EventRow event;
        // The rules without end of a converted calendar, in its order.
        QList<EndlessRule> endless;
        // The zone of the clock a converted calendar's times are of; none for the desktop's.
        std::optional<QTimeZone> clock;

        bool ok() const { return failure == Failure::None; }
        // What the user reads: the cause and the file; empty when the conversion succeeded.
        QString message() const;
    };

    // What a converted calendar adds to the message of its success: how many starts each rule
    // without end gave up to today, and the day a rule begins that begins later. Empty where it
    // has no such rule.
    static QString untilTodayNote(const QList<EndlessRule>& rules);

    // The message export of MemoVaultPlus: one activity per message, into "Messages.csv".
    Outcome ConvertMemoVaultPlus(const QString& source);
    // An Ornab file: one activity per entry, the entry's fields in its text, into "Ornab.csv".
    Outcome ConvertOrnab(const QString& source);
    // The events of a calendar whose texts ConvertOrnab wrote, back as an Ornab file
    // "Ornab.csv" (UTF-8, no header line).
    Outcome ConvertICalToOrnab(const QString& source);
    // The events of the iCalendar file source as activities of amount zero, one for each day of
    // an event, written as a booking file to target; eventRows, when given, gets the event of
    // each row in the file's order. A repeating event gives an activity for each of its starts,
    // those of a rule without end up to today, told in the outcome's rules without end. An event
    // that cannot be read fails it, named, with target not written. goOn hears how far the whole
    // conversion has come, at least every fw::kProgressPiece bytes or characters and at every line
    // and event; its false ends it with target not written.
    Outcome ConvertICalToKVHT(const QString& source, const QString& target,
                              const fw::Progress& goOn = {}, QList<EventRow>* eventRows = nullptr);
    // Bank X's booking table: a debit becomes a cost, a credit a revenue; the booking text comes
    // from the comment column (textFromComment) or the category column. Into "BankX.csv".
    Outcome ConvertBankX(const QString& source, bool textFromComment);

private:
    // Reads the whole source as text and hands it to convert, which writes the output. Without
    // an encoding the text is UTF-8 when its bytes are valid UTF-8, else the import's guess;
    // decoding hears how far that reading has come, and its false ends the conversion.
    static Outcome fromSource(const QString& source,
                              const std::function<Outcome(const QString& text)>& convert,
                              std::optional<fw::Encoding> encoding = {},
                              const fw::Progress& decoding = {});
    // The lines of a text, ended by CR, LF or CR LF.
    static QStringList linesOf(const QString& text);
    // A booking file of activities under the heading "Tätigkeiten"; goOn hears the rows written
    // into it, and its false leaves it unwritten.
    static Outcome writeActivities(const QString& target, const QList<BookingFile::Row>& rows,
                                   const fw::Progress& goOn = {});
    // A file for the import in UTF-8 with a byte-order mark: the import then reads every
    // character, where MacRoman would turn those it lacks into "?".
    static Outcome writeForImport(const QString& target, const QString& text);
    static Outcome write(const QString& target, const QByteArray& bytes);
};
