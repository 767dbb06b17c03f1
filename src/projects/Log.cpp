/*
 * Defines the logging category whose messages appear under the name kvht.projects.
 */
#include "projects/Log.h"

Q_LOGGING_CATEGORY(lcProjects, "kvht.projects")
