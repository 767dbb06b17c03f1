#include "booking/BookingPrice.h"

#include "common/CCast.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_readamount.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "projects/mdlMain_projects.h"

namespace BookingPrice {
namespace {

// The stored names are escaped (an umlaut becomes a sequence whose letter case differs from
// that of its capital), so the names are compared as they read, letter case folded in every
// alphabet; the first such program in the list counts.
double programPrice(double projectKey, const QString& text) {
    fw::RecordSet rows = mdlMain::ActiveConnection().select(
        QStringLiteral("SELECT sProgram, dPrice FROM T_SysPrograms WHERE dProjectKey = ? AND "
                       "bIgnoreProgram = 0 ORDER BY TKey"),
        {projectKey});
    for (; !rows.eof(); rows.moveNext())
        if (CCast::CastFromDB(rows.text(QStringLiteral("sProgram")))
                .compare(text, Qt::CaseInsensitive) == 0)
            return rows.number(QStringLiteral("dPrice"));
    return 0;
}

} // namespace

double HourlyRate(const QString& project, const QString& text, Sources sources) {
    const double key = mdlMain::GetProjectKey(project);
    double rate = sources.program ? programPrice(key, text.trimmed()) : 0;
    if (rate == 0)
        rate = mdlMain::LoadOptionDouble(key, QStringLiteral("ProjectPrice"));
    if (rate == 0 && sources.calculationPrice)
        rate = mdlMain::LoadOptionDouble(key, QStringLiteral("CalcProjectPrice"));
    return rate;
}

double Amount(double rate, int seconds) {
    return mdlMain::HeldToLargestAmount(mdlMain::ComRound(rate / 60 / 60 * seconds));
}

} // namespace BookingPrice
