/*
 * Defines the logging category that the plug-in sources write to.
 */
#include "plugins/Log.h"

Q_LOGGING_CATEGORY(lcPlugins, "kvht.plugins")
