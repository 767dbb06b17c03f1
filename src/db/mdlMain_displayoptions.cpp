/*
 * Holds the display options as globals and moves them between those globals and CPrefs. Loading
 * overwrites them all, along with sgDateFormat and sgTimeFormat, which are defined elsewhere.
 * Saving stores whatever the globals hold at that moment, so a save before the first load would
 * store the defaults below. sgCurrency is loaded here but not saved.
 */
#include "db/mdlMain_displayoptions.h"

#include "common/mdlMain_display.h"
#include "db/CPrefs.h"
#include "db/mdlMain_options.h"

namespace mdlMain {

bool bgEndTimeCol = false;
bool bgHideProjectWindow = false;
bool bgPrintWithPrice = false;
bool bgStartTimeCol = false;
int igStopAfterMinutes = 0;
double dgTaxes = 0;
QString sgBeforeAmount;
QString sgBehindAmount;
bool bgAutomaticTime = false;
QString sgCurrency;

void GetProgramOptions() {
    CPrefs prefs;
    prefs.GetProgramOptions();
    bgEndTimeCol = prefs.bEndTimeCol;
    bgHideProjectWindow = prefs.bHideProjectWindow;
    bgPrintWithPrice = prefs.bPrintWithPrice;
    bgStartTimeCol = prefs.bStartTimeCol;
    igStopAfterMinutes = prefs.iStopAfterMinutes;
    dgTaxes = prefs.dTaxes;
    sgBeforeAmount = prefs.sBeforeAmount;
    sgBehindAmount = prefs.sBehindAmount;
    sgDateFormat = prefs.sDateFormat;
    sgTimeFormat = prefs.sTimeFormat;
    // Only -1 counts as on; a missing option loads as 0 and leaves automatic recording off.
    bgAutomaticTime = LoadOptionInteger(0, QStringLiteral("AutomaticTime")) == -1;
    sgCurrency = LoadOptionString(0, QStringLiteral("Currency"));
}

void SetProgramOptions() {
    CPrefs().SetProgramOptions(bgEndTimeCol, bgHideProjectWindow, bgPrintWithPrice, bgStartTimeCol,
                               igStopAfterMinutes, dgTaxes, sgBeforeAmount, sgBehindAmount,
                               sgDateFormat, sgTimeFormat);
    const QString null = QStringLiteral("Null");
    if (bgAutomaticTime) {
        SaveOption(0, QStringLiteral("AutomaticTime"), null, QStringLiteral("-1"), null);
        return;
    }
    SaveOption(0, QStringLiteral("AutomaticTime"), null, QStringLiteral("0"), null);
    // With automatic recording off, both StartStop options are removed: three "Null" values delete
    // an option.
    SaveOption(0, QStringLiteral("StartStopInControlWindow"), null, null, null);
    SaveOption(0, QStringLiteral("StartStopAddAction"), null, null, null);
}

} // namespace mdlMain
