#include "booking/BookingPrice.h"

#include "common/CCast.h"
#include "common/mdlMain_amounts.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "projects/mdlMain_projects.h"

namespace BookingPrice {
namespace {

// One keyed lookup of the project's program list; the stored names are escaped, so the final
// comparison is made on the readable names.
double programPrice(double projectKey, const QString& text) {
    fw::RecordSet rows = mdlMain::ActiveConnection().select(
        QStringLiteral("SELECT sProgram, dPrice FROM T_SysPrograms WHERE dProjectKey = ? AND "
                       "bIgnoreProgram = 0 AND sProgram = ? COLLATE NOCASE ORDER BY TKey"),
        {projectKey, CCast::CastToDB(text)});
    for (; !rows.eof(); rows.moveNext())
        if (CCast::CastFromDB(rows.text(QStringLiteral("sProgram")))
                .compare(text, Qt::CaseInsensitive) == 0)
            return rows.number(QStringLiteral("dPrice"));
    return 0;
}

} // namespace

double HourlyRate(const QString& project, const QString& text, Sources sources) {
    const double key = mdlMain::GetProjectKey(project);
    double rate = sources.program ? programPrice(key, text) : 0;
    if (rate == 0)
        rate = mdlMain::LoadOptionDouble(key, QStringLiteral("ProjectPrice"));
    if (rate == 0 && sources.calculationPrice)
        rate = mdlMain::LoadOptionDouble(key, QStringLiteral("CalcProjectPrice"));
    return rate;
}

double Amount(double rate, int seconds) {
    return mdlMain::ComRound(rate / 60 / 60 * seconds);
}

} // namespace BookingPrice
