#pragma once

#include "support/FreshDatabase.h"
#include "support/RegionScope.h"

#include <QList>
#include <QString>
#include <QStringList>

class frmAddEntrys;
class QLineEdit;
class QWidget;

// A new database with the active project "Serie", German regional settings and the clock at
// Monday, 9 March 2026, 14:05:09. The series window is opened shown and active, so that focus
// changes reach its fields as they reach them for a user.
class SeriesFixture : public FreshDatabase {
public:
    struct Booking {
        QString text, date, start, end, time;
        double amount;
        bool activity;
        bool operator==(const Booking&) const = default;
    };

protected:
    void SetUp() override;
    void TearDown() override;

    frmAddEntrys& open();
    // True when the window was closed (its instance ended).
    static bool closed();
    // Gives the field the focus, types the text over its own with the keys and leaves the field
    // for the booking text.
    void type(QLineEdit* field, const QString& text);
    // Clicks the box of the weekday (its index among the boxes) as the mouse gives it.
    static void tick(frmAddEntrys& w, int day);
    // The window's focus as the user sees it.
    static QWidget* focused();
    // The text of the last message shown, without its padding; empty when none was shown.
    QString lastMessage() const;

    // The bookings of the project, by date and key.
    QList<Booking> bookings();
    // The dates of the project's bookings.
    QStringList dates();
    double scalar(const QString& sql);

    double project = 0;
    RegionScope region{RegionScope::german(), QDateTime(QDate(2026, 3, 9), QTime(14, 5, 9))};
};

void PrintTo(const SeriesFixture::Booking& booking, std::ostream* out);
