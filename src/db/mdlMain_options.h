#pragma once

#include <QString>

namespace mdlMain {

// The option store: global options under project key 0, project options under the project's key.
// Values are passed as texts; "Null" marks a value that is not given, and all three "Null"
// removes the option. A missing option loads as "Null", 0 or 0.0.
void SaveOption(double projectKey, const QString& option, const QString& text,
                const QString& integer, const QString& dbl);
QString LoadOptionString(double projectKey, const QString& option);
int LoadOptionInteger(double projectKey, const QString& option);
double LoadOptionDouble(double projectKey, const QString& option);

// The global option a new database holds (-1) until the start has made the invoice and offer
// counters that begin its numbers at 1: in any other database a missing counter was lost.
inline constexpr char kCountersToBegin[] = "CountersToBegin";

} // namespace mdlMain
