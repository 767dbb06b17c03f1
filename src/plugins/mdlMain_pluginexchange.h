#pragma once

namespace mdlMain {

// One exchange with the invoice plug-in through its request and result files; nothing when no
// request waits.
void CheckForPlugInSQL();

} // namespace mdlMain
