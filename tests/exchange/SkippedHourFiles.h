#pragma once

#include "fw/Database.h"
#include "fw/Encoding.h"
#include "fw/RecordSet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Booking files whose rows start or end in the hour the clock skips, as a user types them, among
// others of the same days: on the nights Berlin's and New York's clocks go from 02:00 to 03:00
// (one with the clock's difference as its time), and on the day Santiago's skips its first hour,
// one of them over the whole day. Beside them rows whose time is not the clock's difference: a
// break, and the clock's difference over the night the clock is set forward or back; rows on the
// nights the other zone's clock changes; and a night shift over midnight, its end before its
// start.
struct SkippedHourFile {
    QByteArray zone; // TZ of the desktop
    QStringList rows;
    QList<QByteArray> otherDesktops; // zones of desktops its calendar is also taken back on

    // The typed Windows file of the rows.
    QByteArray bytes() const {
        return fw::encode("Tätigkeiten;Datum;Start;Ende;Zeit;Betrag;Buchungstyp (P/T/K/E)\r\n" +
                              rows.join("\r\n") + "\r\n",
                          fw::Encoding::WindowsAnsi);
    }
    // A project's bookings as the user counts them: how many, and their total.
    static QString tally(fw::Database& db, double project) {
        fw::RecordSet rs = db.select("SELECT COUNT(*) AS n, IFNULL(SUM(dAmount), 0) AS total FROM "
                                     "T_SysActionLog WHERE dProjectKey = ?",
                                     {qint64(project)});
        return rs.text("n") + " Buchungen, " + QString::number(rs.number("total"), 'f', 2);
    }
};

inline const QList<SkippedHourFile> kSkippedHourFiles{
    {"Europe/Berlin",
     {"Vorher;28.03.2027;01:00;01:45;00:45:00;0;T",
      "Beginn übersprungen;28.03.2027;02:30;04:00;00:30:00;0;T",
      "Ende übersprungen;28.03.2027;01:30;02:30;01:00:00;0;T",
      "Ganz übersprungen;28.03.2027;02:10;02:40;00:30:00;0;T",
      "Länge der Uhr;28.03.2027;02:30;04:00;01:30:00;0;T",
      "Ganzer Tag;28.03.2027;00:00:00;23:59:59;23:00:00;0;T",
      "Besprechung;29.03.2027;08:30;10:00;01:30:00;0;T",
      "Mit Pause;29.03.2027;09:00;12:00;02:30:00;0;T",
      "Uhr vorgestellt;28.03.2027;01:00;04:00;03:00:00;0;T",
      "Uhr zurückgestellt;31.10.2027;01:30;03:30;02:00:00;0;T",
      "New Yorker Frühling;14.03.2027;01:30;03:30;02:00:00;0;T",
      "New Yorker Herbst;07.11.2027;01:30;03:30;02:00:00;0;T",
      "Nachtschicht;29.03.2027;22:00:00;02:00:00;04:00:00;0;T"},
     {"America/New_York", "Australia/Sydney"}},
    {"America/New_York",
     {"Vorher;14.03.2027;01:00;01:45;00:45:00;0;T",
      "Beginn übersprungen;14.03.2027;02:30;04:00;00:30:00;0;T",
      "Ende übersprungen;14.03.2027;01:30;02:30;01:00:00;0;T",
      "Uhr vorgestellt;14.03.2027;01:00;04:00;03:00:00;0;T",
      "Mit Pause;15.03.2027;09:00;12:00;02:30:00;0;T",
      "Uhr zurückgestellt;07.11.2027;00:30;02:30;02:00:00;0;T",
      "Berliner Frühling;28.03.2027;01:30;03:30;02:00:00;0;T",
      "Berliner Herbst;31.10.2027;01:30;03:30;02:00:00;0;T",
      "Nachtschicht;15.03.2027;22:00;02:00;04:00:00;0;T"},
     {"Europe/Berlin"}},
    {"America/Santiago",
     {"Ganzer Tag;05.09.2027;00:00:00;23:59:59;23:00:00;0;T",
      "Mitternacht übersprungen;05.09.2027;00:30;01:30;00:30:00;0;T",
      "Besprechung;06.09.2027;08:30;10:00;01:30:00;0;T",
      "Mit Pause;06.09.2027;13:00;17:00;03:15:00;0;T",
      "Uhr vorgestellt;05.09.2027;00:00;02:00;02:00:00;0;T",
      "Über Mitternacht;04.09.2027;22:00;02:00;03:00:00;0;T"}}};
