#pragma once

#include "common/mdlMain_readamount.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>

// Reads a booking file as a whole before anything of it is written: its header decides the
// layout, every row is checked and brought into the stored forms, and the first row that cannot
// be read refuses the whole file with a message that names file, value and row.
class ImportFile {
public:
    // Counter: the export's own file for the counter, a time sheet whose money ends in "-".
    enum class Layout { Template, TimeSheet, Program, Typed, Counter };

    // One booking as the booking writer takes it.
    struct Booking {
        QString text;
        QString date;      // dd.mm.yyyy
        QString start;     // "08:00:00 Uhr"
        QString end;       // "09:30:00 Uhr", or "-" for a cost or revenue
        QString duration;  // hh:mm:ss
        double amount = 0; // a revenue negative
        bool isAction = false;
        // Money without a time of day in the file: its start is the moment of the import.
        bool withoutTime = false;
        int line = 0; // the file's line where its row begins
    };

    // What no user types: a longer text, or a larger amount (either sign) than any window takes,
    // refuses the file.
    static constexpr int kLongestText = 100000;
    static constexpr double kLargestAmount = mdlMain::kLargestAmount;

    Layout layout = Layout::Typed;
    QList<Booking> bookings;
    QStringList templates; // the texts of a template file
    // Why the file is refused, as the user reads it; empty when every row was read.
    QString refusal;

    // How a message names a row: by its place among the bookings, from 0, and the file's line
    // where it begins.
    using RowName = std::function<QString(qsizetype row, int line)>;
    // "Zeile: 12".
    static QString lineOf(qsizetype row, int line);

    // A value of a row that cannot be read: its date, its start or end, its time; of a
    // calendar's event also its zone, its repetition, its end before its start, or the event
    // itself where the calendar breaks off inside it.
    enum class Unreadable { Date, StartOrEnd, Time, Zone, Repetition, EndBeforeStart, Incomplete };
    // The refusal of the file at path for it: the value under its label ("Datum: 99.99.2003"),
    // and the row as a message names it.
    static QString refusalOf(Unreadable what, const QString& path, const QString& value,
                             const QString& row);

    // text: the whole file, decoded; path: the file as messages name it; now: the time of day
    // that a row from midnight to midnight is booked at; goOn: hears how many characters of the
    // text are read, of how many, before each row, and its false ends the reading; rowName:
    // names the row that a refusal stops at, by its line when none is given.
    static ImportFile read(const QString& text, const QString& path, const QTime& now,
                           const std::function<bool(qsizetype, qsizetype)>& goOn = {},
                           const RowName& rowName = {});
    // The date of a date field as the import reads it: dd.mm.yyyy or a long German form.
    static std::optional<QDate> dateOf(const QString& field);
};
