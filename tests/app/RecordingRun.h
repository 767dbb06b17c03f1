#pragma once

#include "app/App.h"
#include "app/ProgramRun.h"
#include "app/SettingsClicks.h"
#include "app/mnuMenuX.h"
#include "fw/ScriptedFrontProbe.h"
#include "recording/RunningBooking.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recordingstate.h"
#include "settings/frmOptionsDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <memory>

// The real program on a scripted desktop and a clock of the test's, started by the test.
class RecordingRun : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        // The time that passes is the wall clock's, but for the hours the computer slept.
        fw::Clock::setSource([this] { return now; },
                             [this] { return now.toMSecsSinceEpoch() - sleptMs; });
        answers = std::make_unique<DialogAnswers>();
        auto scripted = std::make_unique<fw::ScriptedFrontProbe>();
        probe = scripted.get();
        fw::FrontProbe::setCurrent(std::move(scripted));
    }
    void TearDown() override {
        RunningBooking::forget();
        mdlMain::bgPaused = false;
        ProgramRun::TearDown();
        fw::FrontProbe::setCurrent(nullptr);
    }

    static frmControlWindow& control() { return frmControlWindow::instance(); }

    // Another program's window comes to the front.
    void away(const QString& window) {
        probe->show("editor", window);
        App::instance().Event_Deactivate();
    }
    void comeForward() {
        probe->show("kv-horatally", "KV-Horatally", true);
        App::instance().Event_Activate();
    }
    // The computer sleeps: the wall clock moves on while no time passes.
    void computerSleeps(int seconds) {
        now = now.addSecs(seconds);
        sleptMs += qint64(seconds) * 1000;
    }
    // The seconds pass; the recording timer ticks at each while it runs.
    void pass(int seconds) {
        for (int second = 0; second < seconds; ++second, now = now.addSecs(1)) {
            if (control().tiRecordCurrentProcess->isActive())
                control().tiRecordCurrentProcess_Action();
        }
    }

    // A click of the mouse on the control window's button, as the window system delivers it: a
    // window that a modal one holds never sees it.
    static void clickControlButton() {
        QPushButton& button = *control().cmdStartStop;
        QTest::mouseClick(control().windowHandle(), Qt::LeftButton, {},
                          button.mapTo(&control(), button.rect().center()));
    }

    // "Einstellungen" on its tab "Optionen", the recording's.
    static frmOptionsDialog& recordingSettings() { return settingsOn(frmOptionsDialog::Options); }
    // A click into the box of a check box or a radio button.
    static void clickBox(QAbstractButton& button) {
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(8, button.height() / 2));
    }

    fw::ScriptedFrontProbe* probe = nullptr;
    qint64 sleptMs = 0;
};
