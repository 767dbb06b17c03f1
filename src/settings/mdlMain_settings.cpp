#include "settings/mdlMain_settings.h"

namespace mdlMain {

void ReopenOptionsDialog() {}

} // namespace mdlMain
