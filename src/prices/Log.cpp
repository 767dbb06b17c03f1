/*
 * Defines the Qt logging category that filter rules address as "kvht.prices".
 */
#include "prices/Log.h"

Q_LOGGING_CATEGORY(lcPrices, "kvht.prices")
