#include "start/StartSupport.h"

#include "db/AccessPassword.h"
#include "fw/Database.h"

namespace {

const QString kPrompt = QStringLiteral("Bitte geben Sie Ihr Passwort ein");
const QString kPassword = QStringLiteral("Geheim7");

class PasswordStart : public RealProgram {
protected:
    void SetUp() override {
        RealProgram::SetUp();
        ASSERT_FALSE(createDatabaseIn(home(), [](fw::Database&) {
                         ASSERT_TRUE(AccessPassword::Store(kPassword));
                     }).isEmpty());
    }

    // Starts the program and waits for the prompt that follows the splash.
    QString startToPrompt(ProgramRun& run) {
        if (!run.start())
            return {};
        return desktop.waitForWindow(run.pid(), kPrompt, 60000);
    }

    void type(const QString& window, const QString& text) {
        desktop.xdotool({"windowactivate", "--sync", window, "type", "--delay", "20", text});
        desktop.xdotool({"key", "Return"});
    }
};

// The user may mistype as often as they like: each message is confirmed with Return and the
// prompt waits for the next try.
TEST_F(PasswordStart, WrongPasswordsAreRefusedUntilTheRightOneOpensTheProgram) {
    ProgramRun run(home(), desktop.display());
    const QString prompt = startToPrompt(run);
    ASSERT_FALSE(prompt.isEmpty()) << run.output().toStdString();
    for (int attempt = 0; attempt < 3; ++attempt) {
        type(prompt, QStringLiteral("falsch"));
        const QString message = desktop.waitForWindow(run.pid(), kTitle, 20000, kDialog);
        ASSERT_FALSE(message.isEmpty()) << "attempt " << attempt;
        ASSERT_TRUE(desktop.pressUntilGone(message, {"Return"}, 20000));
        ASSERT_TRUE(desktop.waitForNoWindow(run.pid(), kTitle, 20000, kDialog));
        ASSERT_TRUE(run.running()) << "attempt " << attempt << ": " << run.output().toStdString();
        ASSERT_FALSE(desktop.windows(run.pid(), kPrompt).isEmpty()) << "attempt " << attempt;
        // The field keeps the wrong text; the next try replaces it.
        desktop.xdotool({"windowactivate", "--sync", prompt, "key", "ctrl+a", "BackSpace"});
    }
    type(prompt, kPassword);
    EXPECT_TRUE(mainWindowShows(run)) << run.output().toStdString();
    quit(run);
}

// Closed by the window manager the prompt ends the start as "Abbrechen" does: the program ends,
// no booking or project is written, and the next start asks again.
TEST_F(PasswordStart, ClosingThePromptByTheWindowManagerEndsTheStart) {
    const SampleCounts before = countSamples(databaseFile());
    ProgramRun run(home(), desktop.display());
    const QString prompt = startToPrompt(run);
    ASSERT_FALSE(prompt.isEmpty()) << run.output().toStdString();
    desktop.xdotool({"windowactivate", "--sync", prompt, "key", "alt+F4"});
    ASSERT_TRUE(run.waitForEnd(30000)) << "the program runs on without a window";
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(countSamples(databaseFile()), before);

    ProgramRun again(home(), desktop.display());
    const QString secondPrompt = startToPrompt(again);
    ASSERT_FALSE(secondPrompt.isEmpty()) << again.output().toStdString();
    type(secondPrompt, kPassword);
    EXPECT_TRUE(mainWindowShows(again)) << again.output().toStdString();
    quit(again);
}

} // namespace
