/*
 * Registers functions of the report windows in the hooks of the main window, the confirmations and
 * the report dialogs, so that those need not include these headers. Their calls find these answers
 * only once install() has run.
 */
#include "report/authoring/ReportAnswers.h"

#include "confirm/ConfirmHooks.h"
#include "mainwindow/MainWindowHooks.h"
#include "report/authoring/CReportsSyntaxHighlighting.h"
#include "report/authoring/mdlMain_reporteditor.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "report/engine/ReportDialogs.h"

namespace ReportAnswers {

void install() {
    MainWindowHooks::hooks().ShowReports.set(mdlMain::ShowReports);
    ConfirmHooks::Hooks& confirm = ConfirmHooks::hooks();
    confirm.SaveReportInEditor.set(mdlMain::SaveReportInEditor);
    confirm.DeleteReportInEditor.set(mdlMain::DeleteReportInEditor);
    // A factory is registered, not an object: each call makes a highlighter with an empty line
    // cache of its own.
    ReportDialogs::makeHighlighter().set(
        [] { return std::make_unique<CReportsSyntaxHighlighting>(); });
}

} // namespace ReportAnswers
