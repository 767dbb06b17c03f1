/*
 * Prices a booking and normalises its time and date texts. Prices reads a project's program list
 * and hourly price once in its constructor; of() then works on those copies alone, first choosing
 * an amount in priced(), then capping it in heldWithinLimit().
 */
#include "db/BookingRules.h"

#include "common/CRound.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_readamount.h"
#include "db/CPrefs.h"
#include "db/Log.h"
#include "fw/DatabaseError.h"
#include "fw/Regional.h"

#include <QDate>

namespace BookingRules {

QString withTwoDigitHour(const QString& time) {
    // Only the length decides: 11 characters gain a "0", and a text of another length passes
    // unchanged.
    return time.size() == 11 ? QLatin1Char('0') + time : time;
}

QDate readStartDate(const QString& startDate) {
    QDate date;
    if (!fw::Regional::readDate(mdlMain::FormatDateToSystem(startDate), date))
        throw fw::DatabaseError(QStringLiteral("invalid start date: %1").arg(startDate), 1);
    return date;
}

Prices::Prices(double projectKey) {
    CPrefs programs;
    programs.GetAvailiblePrograms(projectKey);
    // Starts at 1, so the entry at index 0 never becomes a program.
    for (int i = 1; i < programs.sProgramName.size(); ++i)
        m_programs << Program{programs.sProgramName[i], programs.dPrice[i],
                              programs.bIgnoreProgram[i]};
    m_projectPrice = CPrefs().LoadOptionDouble(projectKey, QStringLiteral("ProjectPrice"));
}

Price Prices::of(const QString& text, const QString& endTime, int seconds, double amount) const {
    return heldWithinLimit(priced(text, endTime, seconds, amount), text);
}

Price Prices::priced(const QString& text, const QString& endTime, int seconds,
                     double amount) const {
    Price price{amount, false};
    if (endTime == QLatin1String("-"))
        return price;
    // The loop runs on after a match: of two entries with the same name, the later one sets the
    // ignore flag and, unless ignored, the amount.
    for (const Program& program : m_programs) {
        if (program.name.compare(text, Qt::CaseInsensitive) != 0)
            continue;
        if (!program.ignore)
            price.amount = CRound::NewCommercialRound(program.price / 60 / 60 * seconds);
        price.ignore = program.ignore;
    }
    // Also reached when a listed program came to 0 or is ignored with no amount given.
    if (price.amount == 0)
        price.amount = CRound::NewCommercialRound(m_projectPrice / 60 / 60 * seconds);
    return price;
}

// Also an amount handed over as it is: an earlier version may have stored one beyond the limit.
Price Prices::heldWithinLimit(Price price, const QString& text) {
    if (mdlMain::IsWithinLargestAmount(price.amount))
        return price;
    qCWarning(lcDb) << "amount of" << text << "held at the largest amount:" << price.amount;
    price.amount = mdlMain::HeldToLargestAmount(price.amount);
    price.held = true;
    return price;
}

} // namespace BookingRules
