#pragma once

#include <QString>

namespace mdlMain {

// The page setup of each report, kept across starts as its settings text in "KVHT" + report
// name + ".ht" in the Preferences folder. With a settings text: stores it (one line) and gives
// an empty text; a file that cannot be written is named in a message and the old one stays.
// With an empty text: gives the stored text with its line end, or an empty text when the report
// has none. An empty text is never stored.
QString SaveLoadPrintSettings(const QString& settings, const QString& reportName);

} // namespace mdlMain
