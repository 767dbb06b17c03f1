/*
 * Passes each load or save of an option to a CPrefs made for that one call, so callers need no
 * such object and nothing is kept here between calls.
 */
#include "db/mdlMain_options.h"

#include "db/CPrefs.h"

namespace mdlMain {

void SaveOption(double projectKey, const QString& option, const QString& text,
                const QString& integer, const QString& dbl) {
    CPrefs().SaveOption(projectKey, option, text, integer, dbl);
}

QString LoadOptionString(double projectKey, const QString& option) {
    return CPrefs().LoadOptionString(projectKey, option);
}

int LoadOptionInteger(double projectKey, const QString& option) {
    return CPrefs().LoadOptionInteger(projectKey, option);
}

double LoadOptionDouble(double projectKey, const QString& option) {
    return CPrefs().LoadOptionDouble(projectKey, option);
}

} // namespace mdlMain
