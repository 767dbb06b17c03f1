#pragma once

#include "app/App.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

// The program run in the test's process has quit: its windows and its application object are
// gone, and the next start is that of a new process.
inline void endProgramRun() {
    if (App::exists())
        App::instance().closeOnce();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    App::release();
    mdlMain::gActiveProjectsDB.reset();
}
