#pragma once

#include <QString>

namespace mdlMain {

// One exchange with the invoice plug-in through its request and answer files: a waiting request
// of the registered plug-in in front is answered with the rows of the view shown, in the columns
// and order it names; nothing when no request waits.
void CheckForPlugInSQL();

// A stored text for the answer file: the umlaut escapes become their letters again; every other
// escape stays.
QString CastFromDBToFile(const QString& stored);

} // namespace mdlMain
