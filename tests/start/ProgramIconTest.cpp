#include "start/StartSupport.h"

namespace {

// Every window of the program carries the program's icon, which the task bar and the window
// manager's title bar show: the main window, the control window, the navigator and the start
// information, in both sizes of the icon the install gives the desktop's menu.
TEST_F(RealProgram, EveryWindowCarriesTheProgramIcon) {
    ProgramRun run(home(), desktop.display());
    ASSERT_TRUE(startToMainWindow(run)) << run.output().toStdString();
    const QList<QPair<QString, QString>> windows = {{kMainTitle, kMain},
                                                    {kTitle, kTool},
                                                    {QStringLiteral("Projektnavigator"), {}},
                                                    {QStringLiteral("Startinformationen"), {}}};
    for (const auto& [title, type] : windows) {
        const QString window = desktop.waitForWindow(run.pid(), title, 30000, type);
        ASSERT_FALSE(window.isEmpty()) << title.toStdString();
        const QString icon =
            desktop.run(QStringLiteral("xprop"),
                        {QStringLiteral("-len"), QStringLiteral("2000000"), QStringLiteral("-id"),
                         window, QStringLiteral("_NET_WM_ICON")});
        EXPECT_TRUE(icon.contains(QLatin1String("Icon (48 x 48)")) &&
                    icon.contains(QLatin1String("Icon (256 x 256)")))
            << title.toStdString() << ": " << icon.left(200).toStdString();
    }
    quit(run);
}

} // namespace
