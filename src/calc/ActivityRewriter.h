#pragma once

#include "db/ProcessingStamp.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <optional>

// Rewrites activities in place by their key, with the booking writer's price rules: a listed,
// not ignored program of the activity's text prices it per hour; an amount that is then 0 is
// priced at the project's hourly price, and none goes beyond the largest amount. Price lists and
// hourly prices are read once per project for the rewriter's life. Each activity is stamped with
// the run's moment, changed or not.
class ActivityRewriter {
    struct ProjectPrice {
        double projectKey = 0;
        double price = 0;
    };

public:
    // The values the run read of an activity, where it read them.
    struct Stored {
        QString end;
        QString time;
        double amount = 0;
    };
    struct Activity {
        double key = 0;
        double projectKey = 0;
        QString text;
        QString storedStart; // the start as stored, for a duration that is not handed over
        std::optional<Stored> stored;
    };

    ActivityRewriter() = default;
    // For a run that has read the hourly price of its project already.
    ActivityRewriter(double projectKey, double projectPrice)
        : m_known(ProjectPrice{projectKey, projectPrice}) {}

    // start: left as stored when empty; time: the span from the stored start to end when empty.
    void rewrite(const Activity& activity, const QString& start, const QString& end, QString time,
                 double amount);

private:
    struct Price {
        double perHour = 0;
        bool ignore = false;
    };
    struct Prices {
        QHash<QString, Price> programs; // by case-folded program name
        double projectPrice = 0;
    };
    const Prices& pricesOf(double projectKey);
    // Writes time, amount and stamp alone where start, end and kind stay as the run read them;
    // false where they did not, and nothing was written.
    bool writeTimeAndAmount(const Activity& activity, const QString& start, const QString& end,
                            const QVariantList& values);

    std::optional<ProjectPrice> m_known;
    QHash<double, Prices> m_prices;
    // Every activity of one run is stamped with the moment the run began.
    const ProcessingStamp m_stamp = ProcessingStamp::now();
};
