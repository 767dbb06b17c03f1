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

} // namespace mdlMain
