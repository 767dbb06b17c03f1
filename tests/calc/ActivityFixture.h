#pragma once

#include "support/EmptyDatabase.h"
#include "support/RegionScope.h"

#include <QString>
#include <QStringList>

// One booking of the tests: "P" program time, "T" activity, "K" cost or revenue.
struct Entry {
    QString kind;
    QString date;
    QString start;
    QString end;
    QString time;
    double amount = 0;
    QString text = QStringLiteral("Editor");
};

// An empty database with the project "Kunde" active under automatic recording, German regional
// settings and a fixed clock (14.03.2025 12:00), and the activity and cost windows and the main
// window closed after each test.
class ActivityFixture : public EmptyDatabase {
public:
    void SetUp() override;
    void TearDown() override;

    qint64 add(const Entry& entry);
    // The activities as "date start-end time amount text", in key order.
    QStringList activities();
    int bookingCount();
    // The activity window opened by the command and confirmed with "Übernehmen".
    void record(const QString& text);
    // The message texts shown since the test began, joined.
    QString messages() const;

    RegionScope region{RegionScope::german(), QDateTime(QDate(2025, 3, 14), QTime(12, 0))};
    double project = 0;
};
