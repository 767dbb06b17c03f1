#pragma once

#include "fw/Database.h"
#include "fw/ScriptedFrontProbe.h"
#include "support/EmptyDatabase.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// A booking as the action log holds it, texts unescaped.
struct Booking {
    qint64 key = 0;
    QString project;
    QString text;
    QString startDate;
    QString startTime;
    QString endTime;
    QString time;
    bool operator==(const Booking&) const = default;
};
void PrintTo(const Booking& booking, std::ostream* os);

// Recording on an empty database: the project "Webseite" is active and records every program,
// automatic mode, a scripted desktop and a clock that the test sets.
class RecordingFixture : public EmptyDatabase {
protected:
    void SetUp() override;
    void TearDown() override;

    void setNow(const QDateTime& moment) { now = moment; }
    void at(int h, int m, int s) { now = QDateTime(now.date(), QTime(h, m, s)); }
    // The wall clock moves on (or back) while no time passes: the computer sleeps, or the clock
    // is set by hand.
    void clockJumps(qint64 seconds) {
        now = now.addSecs(seconds);
        jumpedMs += seconds * 1000;
    }
    // One recording tick of the control window.
    void tick();

    QList<Booking> bookings();
    // Statements run on the connection since the last call.
    int statementsSince();
    void setOption(const QString& name, int value);

    fw::ScriptedFrontProbe* probe = nullptr;
    QDateTime now;
    // The wall clock's jumps: the time that passed is the wall clock without them.
    qint64 jumpedMs = 0;
    int statements = 0;
};
