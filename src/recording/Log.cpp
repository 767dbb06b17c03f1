/*
 * Defines the logging category that the recording code writes to.
 */
#include "recording/Log.h"

Q_LOGGING_CATEGORY(lcRecording, "kvht.recording")
