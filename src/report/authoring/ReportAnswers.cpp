#include "report/authoring/ReportAnswers.h"

#include "confirm/ConfirmHooks.h"
#include "mainwindow/MainWindowHooks.h"
#include "report/authoring/mdlMain_reporteditor.h"
#include "report/authoring/mdlMain_reportwindows.h"

namespace ReportAnswers {

void install() {
    MainWindowHooks::hooks().ShowReports.set(mdlMain::ShowReports);
    ConfirmHooks::Hooks& confirm = ConfirmHooks::hooks();
    confirm.SaveReportInEditor.set(mdlMain::SaveReportInEditor);
    confirm.DeleteReportInEditor.set(mdlMain::DeleteReportInEditor);
}

} // namespace ReportAnswers
