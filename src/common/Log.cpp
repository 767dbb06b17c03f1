/*
 * Defines the logging category under which PasswordHash reports its warnings.
 */
#include "common/Log.h"

Q_LOGGING_CATEGORY(lcCommon, "kvht.common")
