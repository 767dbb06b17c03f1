#include "start/StartSupport.h"

#include <QThread>

namespace {

// A word selected in the editor's description and pasted into the source with the middle
// button, as on any X11 desktop: no key is pressed, and still the close by the window manager
// (Alt+F4) asks whether to save the report.
TEST_F(RealProgram, APasteWithTheMiddleButtonIsOfferedForSavingAtAltF4) {
    ProgramRun run(home(), desktop.display());
    ASSERT_TRUE(startToMainWindow(run)) << run.output().toStdString();
    const QString main = desktop.windows(run.pid(), kMainTitle, kMain).value(0);
    desktop.xdotool({"windowactivate", "--sync", main, "key", "ctrl+shift+b"});
    const QString editor =
        desktop.waitForWindow(run.pid(), QStringLiteral("Ohne Titel.krpt"), 30000);
    ASSERT_FALSE(editor.isEmpty()) << run.output().toStdString();
    const auto clickAt = [&](int x, int y, const char* button, const char* repeat = "1") {
        desktop.xdotool({"mousemove", "--window", editor, QString::number(x), QString::number(y),
                         "click", "--repeat", repeat, "--delay", "80", button});
        QThread::msleep(300);
    };
    clickAt(60, 104, "1");       // the navigator's first word: its description shows
    clickAt(345, 106, "1", "2"); // the description's first word, selected
    clickAt(300, 300, "2");      // pasted into the source
    desktop.xdotool({"windowactivate", "--sync", editor, "key", "alt+F4"});
    const QString question =
        desktop.waitForWindow(run.pid(), QStringLiteral("Bericht speichern?"), 20000);
    EXPECT_FALSE(question.isEmpty()) << "closed without asking";
    if (!question.isEmpty())
        desktop.pressUntilGone(question, {"Return"}, 20000); // "Abbrechen"
    EXPECT_TRUE(desktop.waitForNoWindow(run.pid(), QStringLiteral("Ohne Titel.krpt"), 20000));
    quit(run);
}

} // namespace
