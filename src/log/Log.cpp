/*
 * Defines the logging category kvht.log, which the action log's warnings use.
 */
#include "log/Log.h"

Q_LOGGING_CATEGORY(lcLog, "kvht.log")
