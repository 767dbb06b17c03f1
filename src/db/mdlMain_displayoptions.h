#pragma once

#include <QString>

namespace mdlMain {

// The display options while the program runs (the date and time display forms live with the
// formatting services).
extern bool bgEndTimeCol;
extern bool bgHideProjectWindow;
extern bool bgPrintWithPrice;
extern bool bgStartTimeCol;
extern int igStopAfterMinutes;
extern double dgTaxes;
extern QString sgBeforeAmount;
extern QString sgBehindAmount;
// Automatic recording on (option "AutomaticTime" -1).
extern bool bgAutomaticTime;
// The option "Currency", or "Null" when it is missing.
extern QString sgCurrency;

// Loads the display options and the options "AutomaticTime" and "Currency" into the globals.
void GetProgramOptions();
// Saves the globals into the display options and the option "AutomaticTime".
void SetProgramOptions();

} // namespace mdlMain
