#pragma once

#include "fw/Hook.h"

// What the recording asks of the subsystems above it; those register the answers at start-up.
namespace RecordingHooks {

struct Hooks {
    // The activity window over the program bookings since the last activity; registered by the
    // calculation.
    fw::Hook<void()> ShowTemplateWindow{"mdlMain.ShowTemplateWindow"};
    // The activity window for the time of a stop of the manual watch, which ran in the project
    // named; registered by the calculation.
    fw::Hook<void(const QString&)> ShowWatchedTimeWindow{"mdlMain.ShowWatchedTimeWindow"};
    // One exchange with the invoice plug-in; registered by the plug-ins.
    fw::Hook<void()> CheckForPlugInSQL{"mdlMain.CheckForPlugInSQL"};
};
Hooks& hooks();

} // namespace RecordingHooks
