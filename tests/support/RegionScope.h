#pragma once

#include "fw/Clock.h"
#include "fw/Regional.h"

// Sets the regional settings (German by default) and optionally fixes the clock for the
// lifetime of the object; both are put back afterwards.
class RegionScope {
public:
    static fw::Regional::Settings german() {
        return {QStringLiteral("dd.MM.yyyy"), QStringLiteral("dd.MM.yyyy"),
                QStringLiteral("HH:mm:ss"), QLatin1Char(','), QLatin1Char('.')};
    }
    // Month/day/year with "/", two-digit years, a 12-hour clock and the decimal point.
    static fw::Regional::Settings american() {
        return {QStringLiteral("M/d/yy"), QStringLiteral("MMM d, yyyy"),
                QStringLiteral("h:mm:ss AP"), QLatin1Char('.'), QLatin1Char(',')};
    }

    explicit RegionScope(const fw::Regional::Settings& settings = german(),
                         const QDateTime& now = {}) {
        fw::Regional::set(settings);
        if (now.isValid())
            fw::Clock::setSource([now] { return now; });
    }
    ~RegionScope() {
        fw::Regional::reset();
        fw::Clock::setSource({});
    }
    RegionScope(const RegionScope&) = delete;
    RegionScope& operator=(const RegionScope&) = delete;
};
