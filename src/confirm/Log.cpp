/*
 * Defines the logging category lcConfirm, which filter rules address as kvht.confirm.
 */
#include "confirm/Log.h"

Q_LOGGING_CATEGORY(lcConfirm, "kvht.confirm")
