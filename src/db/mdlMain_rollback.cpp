#include "db/mdlMain_rollback.h"

#include "db/CProjects.h"

namespace mdlMain {

bool bgCalculatedValues = false;

void SetRollback(double key, const QString& action) {
    bgCalculatedValues = false;
    CProjects().SetRollbackTable(key, action);
}

} // namespace mdlMain
