#include "projects/mdlMain_projects.h"

#include "db/CProjects.h"

namespace mdlMain {

double GetProjectKey(const QString& project) {
    if (project.isEmpty())
        return 0;
    return CProjects().GetProjectKey(project);
}

} // namespace mdlMain
