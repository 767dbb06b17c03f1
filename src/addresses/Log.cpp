/*
 * Defines the logging category that the address windows write to.
 */
#include "addresses/Log.h"

Q_LOGGING_CATEGORY(lcAddresses, "kvht.addresses")
