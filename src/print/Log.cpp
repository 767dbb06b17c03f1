/*
 * Defines the logging category "kvht.print" that the printing code logs under.
 */
#include "print/Log.h"

Q_LOGGING_CATEGORY(lcPrint, "kvht.print")
