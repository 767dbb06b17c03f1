/*
 * Defines the logging category "kvht.authoring", by which the messages of the report windows can
 * be filtered.
 */
#include "report/authoring/Log.h"

Q_LOGGING_CATEGORY(lcAuthoring, "kvht.authoring")
