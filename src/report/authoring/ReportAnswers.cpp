#include "report/authoring/ReportAnswers.h"

#include "confirm/ConfirmHooks.h"
#include "mainwindow/MainWindowHooks.h"
#include "report/authoring/mdlMain_reporteditor.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "report/engine/ReportDialogs.h"

namespace ReportAnswers {

void install() {
    MainWindowHooks::hooks().ShowReports.set(mdlMain::ShowReports);
    ReportDialogs::askSubject().set(mdlMain::AskReportSubject);
    ConfirmHooks::Hooks& confirm = ConfirmHooks::hooks();
    confirm.SaveReportInEditor.set(mdlMain::SaveReportInEditor);
    confirm.DeleteReportInEditor.set(mdlMain::DeleteReportInEditor);
}

} // namespace ReportAnswers
