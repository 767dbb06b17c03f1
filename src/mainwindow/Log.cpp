/*
 * Defines the logging category kvht.mainwindow that the copy and move code logs under.
 */
#include "mainwindow/Log.h"

Q_LOGGING_CATEGORY(lcMainwindow, "kvht.mainwindow")
