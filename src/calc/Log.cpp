/*
 * Defines the logging category of the calc code, which Qt's logging rules address as kvht.calc.
 */
#include "calc/Log.h"

Q_LOGGING_CATEGORY(lcCalc, "kvht.calc")
