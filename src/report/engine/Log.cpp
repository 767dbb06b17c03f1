/*
 * Defines the logging category that the report engine's warnings go to.
 */
#include "report/engine/Log.h"

Q_LOGGING_CATEGORY(lcReport, "kvht.report")
