#pragma once

#include "support/FreshDatabase.h"

#include <QString>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QVariant& value, std::ostream* os) {
    *os << value.typeName() << ' ' << value.toString().toStdString();
}

// One booking row as the tests write it straight into the action log, texts in stored form.
struct Row {
    qint64 key = 0;
    double projectKey = 0;
    QString text;
    QString startDate = QStringLiteral("10.03.2025");
    QString startTime = QStringLiteral("10:00:00 Uhr");
    QString endTime = QStringLiteral("10:30:00 Uhr");
    QString time = QStringLiteral("00:30:00");
    double amount = 0;
    int action = 0;
    QString processingDate = QStringLiteral("Montag, 10. M_ae_rz 2025");
    QString processingTime = QStringLiteral("10:30:00 Uhr");
};

// A fresh database with helpers to write projects, prices and bookings directly and to read
// rows back.
class LogRows : public FreshDatabase {
protected:
    void TearDown() override;

    double addProject(const QString& name);
    void addPrice(double projectKey, const QString& program, double price);
    qint64 addRow(const Row& row);
    // The column of the row with that key; an invalid QVariant when there is no such row.
    QVariant column(const QString& table, qint64 key, const QString& name);
    int count(const QString& table, const QString& where = QString());
    int wordCount(const QString& storedWord);
    // Fixes the clock at the given moment for the rest of the test.
    void setNow(const QString& isoMoment);
};
