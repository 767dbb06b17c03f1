/*
 * Holds the view window that canPrint_MouseDown passes to FillLog.
 */
#include "mainwindow/mdlMain_view.h"

namespace mdlMain {

QString sgStartDateView;
QString sgStartTimeView;
QString sgEndTimeView;

} // namespace mdlMain
