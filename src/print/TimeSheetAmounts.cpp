/*
 * Reads amount texts through mdlMain::ReadAmount and writes them back with one fixed pattern;
 * normalised chains the two, with commercial rounding in between.
 */
#include "print/TimeSheetAmounts.h"

#include "common/mdlMain_amounts.h"
#include "common/mdlMain_readamount.h"
#include "print/Log.h"

namespace TimeSheetAmounts {

double valueOf(const QString& text) {
    if (const std::optional<double> value = mdlMain::ReadAmount(text))
        return *value;
    // An unreadable text is logged and counts as 0, so the printing goes on.
    qCInfo(lcPrint).noquote() << "no amount in" << text << "- printed as 0";
    return 0;
}

QString formatted(double value) {
    return mdlMain::FormatAmount(value, QStringLiteral("###,##0.00"));
}

QString normalised(const QString& text) {
    return formatted(mdlMain::ComRound(valueOf(text)));
}

} // namespace TimeSheetAmounts
