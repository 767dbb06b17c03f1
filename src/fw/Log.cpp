/*
 * Defines the logging category that the fw code writes under.
 */
#include "fw/Log.h"

Q_LOGGING_CATEGORY(lcFw, "kvht.fw")
