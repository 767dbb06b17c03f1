#include "backup/mdlMain_backup.h"

namespace mdlMain {

bool bgRecover = false;

void StartBackup(const QString&, bool, bool) {}

void StartRecover(const QString&, bool) {}

} // namespace mdlMain
