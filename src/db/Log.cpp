/*
 * Defines the logging category "kvht.db", by which these messages can be filtered.
 */
#include "db/Log.h"

Q_LOGGING_CATEGORY(lcDb, "kvht.db")
