#include "db/CProjects.h"

// A new database gets no sample data yet.
bool CProjects::BuildDemoDB() {
    return true;
}

void CProjects::BuildDemoDBExt() {}
