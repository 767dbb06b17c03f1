/*
 * Builds a stamp's two texts; now() reads the clock once, so that date and time belong to the same
 * moment.
 */
#include "db/ProcessingStamp.h"

#include "common/CCast.h"
#include "common/mdlMain_dates.h"
#include "fw/Clock.h"

#include <QDateTime>

ProcessingStamp ProcessingStamp::of(const QDateTime& moment) {
    return {CCast::CastToDB(mdlMain::FormatDateToGerman(moment.date(), true)),
            mdlMain::FormatTimeToGerman(moment.time())};
}

ProcessingStamp ProcessingStamp::now() {
    return of(fw::Clock::now());
}
