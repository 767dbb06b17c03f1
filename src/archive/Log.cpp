/*
 * Defines the logging category that the archive code writes to.
 */
#include "archive/Log.h"

Q_LOGGING_CATEGORY(lcArchive, "kvht.archive")
