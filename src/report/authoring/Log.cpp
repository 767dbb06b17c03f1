#include "report/authoring/Log.h"

Q_LOGGING_CATEGORY(lcReportAuthoring, "kvht.reportauthoring")
