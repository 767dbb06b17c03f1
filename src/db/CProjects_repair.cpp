#include "db/CProjects.h"

// Bookings left open by a crash are not repaired yet.
void CProjects::RepairAfterACrash() {}
