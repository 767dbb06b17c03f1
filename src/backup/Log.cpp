/*
 * Defines the logging category under which backup warnings are written.
 */
#include "backup/Log.h"

Q_LOGGING_CATEGORY(lcBackup, "kvht.backup")
