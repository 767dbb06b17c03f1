#pragma once

#include "app/App.h"
#include "app/ProgramEnd.h"
#include "confirm/frmYesNo.h"
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "support/DialogAnswers.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QWidget>
#include <memory>

// Starts the real program on a temporary home, as its event loop would, and quits it again. The
// clock stands at `now`; every end of the event loop is counted in `exits`. A test derived from
// it makes `answers` in its own SetUp.
class ProgramRun : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        fw::Clock::setSource([this] { return now; });
        App::setEventLoopExit([this] { ++exits; });
    }
    void TearDown() override {
        endRun();
        answers.reset();
        App::setEventLoopExit({});
        fw::Clock::setSource({});
        TempHome::TearDown();
    }

    void start() { App::instance().Event_Open(); }

    // The program has quit: its windows and its application object are gone.
    void endRun() { endProgramRun(); }

    fw::Database& db() { return *mdlMain::gActiveProjectsDB; }

    // A question is answered with OK, any other window with its default button.
    static void answerOk(QDialog& dialog) {
        if (auto* question = qobject_cast<frmYesNo*>(&dialog))
            question->cmdOk->click();
        else
            DialogAnswers::pressDefault(dialog);
    }

    QString databaseFolder() const { return path("Documents/KV-HT Datenbanken/"); }
    QString databaseFile() const { return databaseFolder() + "HortalProjects.ht"; }

    QDateTime now{QDate(2026, 3, 9), QTime(10, 15, 0)};
    int exits = 0;
    std::unique_ptr<DialogAnswers> answers;
};
