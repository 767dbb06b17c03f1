/*
 * Defines the logging category for the settings, which Qt's filter rules address as
 * "kvht.settings".
 */
#include "settings/Log.h"

Q_LOGGING_CATEGORY(lcSettings, "kvht.settings")
