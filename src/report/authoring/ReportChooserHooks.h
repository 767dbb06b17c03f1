#pragma once

#include "fw/Hook.h"

#include <QString>

namespace fw {
class PageSurface;
}

// The report chooser frmReports and the time sheet's printing of a report, which lies above
// this folder. The chooser registers its title and its preview page while it is open; the time
// sheet registers its print at start. Without a registration a call is only logged.
namespace ReportChooserHooks {

struct Hooks {
    // Prints the named report for the current view (preview: draws the time sheet's preview
    // onto the chooser's preview page): mdlMain::PrintActualView.
    fw::Hook<void(const QString& reportName, bool preview)> PrintActualView{
        "mdlMain.PrintActualView"};
    // Sets the chooser's window title.
    fw::Hook<void(const QString& title)> SetTitle{"frmReports.Title"};
    // The page the chooser's preview shows, sized as the report's page setup; nullptr while
    // there is none.
    fw::Hook<fw::PageSurface*()> PreviewPage{"frmReports.canPreview", nullptr};
};
Hooks& hooks();

} // namespace ReportChooserHooks
