#pragma once

#include "fw/Hook.h"

// What the projects and their navigator ask of the subsystems above them; those register the
// answers at start-up.
namespace ProjectsHooks {

struct Hooks {
    // Registered by the recording.
    // A program other than this one is in front.
    fw::Hook<bool()> OtherProgramInFront{"recording.OtherProgramInFront", false};
    // The control window's watch shows a time other than zero.
    fw::Hook<bool()> ControlWindowCountsTime{"recording.ControlWindowCountsTime", false};
    // Ends the running booking now, in the project that was active until a switch.
    fw::Hook<void()> CloseRunningBooking{"RunningBooking.close"};
    fw::Hook<void(bool, const QString&)> RecordCurrentProcess{"mdlMain.RecordCurrentProcess"};
    fw::Hook<void(bool)> AppActivate{"mdlKernelExtensionsDesktop.AppActivate"};
    // The project name shown in the control window (made on first use).
    fw::Hook<void(const QString&)> SetControlWindowTitle{"frmControlWindow.lblProjectName"};

    // Registered by the prices.
    fw::Hook<void(const QString&, const QString&)> SetTaxes{"mdlMain.SetTaxes"};
    fw::Hook<void(const QString&)> CopyPricesFromMaster{"mdlMain.CopyPricesFromMaster"};

    // Registered by the confirmed operations: the yes/no window.
    fw::Hook<void(const QString&, const QString&, const QString&, const QString&)>
        DisplayMessageYesNo{"mdlKernelExtensionsDesktop.DisplayMessageYesNo"};

    // Registered by the archive.
    fw::Hook<bool(const QString&)> AddNewObjectInArchive{
        "mdlKernelExtensionsDesktop.AddNewObjectInArchive", false};
    fw::Hook<bool(const QString&)> AddNewObjectInProjectSwitcher{
        "mdlKernelExtensionsDesktop.AddNewObjectInProjectSwitcher", false};
    fw::Hook<void()> FillArchive{"mdlMain.FillArchive"};
    fw::Hook<void()> ShowArchive{"mdlMain.ShowArchive"};
};
Hooks& hooks();

} // namespace ProjectsHooks
