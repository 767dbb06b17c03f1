/*
 * Defines the logging category lcBooking, whose messages can be filtered as "kvht.booking".
 */
#include "booking/Log.h"

Q_LOGGING_CATEGORY(lcBooking, "kvht.booking")
