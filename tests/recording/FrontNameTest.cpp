/*
 * Checks how the name of the front window is put together from process and title. A scripted probe
 * takes the place of the desktop, answers with what the test sets and counts the reads, so the
 * tests also see how often the front and its title were asked for.
 */
#include "fw/FrontProbe.h"
#include "fw/ScriptedFrontProbe.h"
#include "recording/mdlMain_recording.h"

#include <gtest/gtest.h>

namespace {

class FrontNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The raw pointer is taken before the move, since FrontProbe owns the probe afterwards. It
        // is valid only until TearDown replaces the probe.
        auto scripted = std::make_unique<fw::ScriptedFrontProbe>();
        probe = scripted.get();
        fw::FrontProbe::setCurrent(std::move(scripted));
    }
    void TearDown() override { fw::FrontProbe::setCurrent(nullptr); }

    fw::ScriptedFrontProbe* probe = nullptr;
};

TEST_F(FrontNameTest, NamesTheProcessAndItsWindow) {
    struct Case {
        QString process, title, expected;
    };
    // An empty title and the title "Error" both leave the bare process name. Null characters are
    // dropped, while blanks around the process name stay.
    const QList<Case> cases{
        {"gedit", "Brief an Müller \"Entwurf\".txt", "gedit - Brief an Müller \"Entwurf\".txt"},
        {"gedit", "", "gedit"},
        {"gedit", "Error", "gedit"},
        {"gedit", QStringLiteral("Brief") + QChar(0) + "txt" + QChar(0), "gedit - Brieftxt"},
        {" xterm ", "", " xterm "},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        probe->show(c.process, c.title);
        EXPECT_EQ(mdlMain::GetActualFrontProcessName(), c.expected) << c.process.toStdString();
    }
}

TEST_F(FrontNameTest, TheProgramItselfIsHortalWithoutAskingForItsWindow) {
    probe->show("firefox", "KV-Horatally", true);
    EXPECT_EQ(mdlMain::GetActualFrontProcessName(), "Hortal");
    probe->show("kv-hortal-helper", "Fenster");
    EXPECT_EQ(mdlMain::GetActualFrontProcessName(), "Hortal");
    EXPECT_EQ(probe->titleReads, 0);
}

TEST_F(FrontNameTest, TheWindowIsReadOnceTwoReadsOfTheFrontAgree) {
    probe->show("gedit", "Brief");
    probe->changing = {{"gedit"}, {"mail"}, {"gedit"}};
    EXPECT_EQ(mdlMain::GetActualFrontProcessName(), "gedit - Brief");
    EXPECT_EQ(probe->titleReads, 1);
    EXPECT_EQ(probe->frontReads, 5); // the first read, three until two agree, the last read
}

TEST_F(FrontNameTest, AFrontThatNeverSettlesEndsTheReadsAfterABound) {
    probe->show("gedit", "Brief");
    // Neighbouring answers always differ, so only the bound can end the reads. The title is still
    // read once.
    for (int i = 0; i < 1000; ++i)
        probe->changing << fw::FrontApplication{i % 2 ? "mail" : "gedit"};
    mdlMain::GetActualFrontProcessName();
    EXPECT_LE(probe->frontReads, 12);
    EXPECT_EQ(probe->titleReads, 1);
}

} // namespace
