#include "x11/DesktopSession.h"

#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "support/FreshDatabase.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

namespace {

const QString kMainWindow = QStringLiteral("^DemoKV-HT$");
// The message window's width and the place of its OK button, from its bottom right corner.
constexpr int kMessageWidth = 390;
const QRect kOkFromBottom(292, -40, 78, 20);

// The real program on a virtual desktop, its import folder holding a file with a bad date.
class DesktopImportMessageTest : public FreshDatabase {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        if (!desktop.running())
            GTEST_SKIP() << "Xvfb, jwm or xdotool is missing";
        const QString folder = path("Import/");
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + "Kundenprojekt Nord.csv");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Tätigkeiten;Datum;Start;Ende;Zeit;Betrag;Buchungstyp (P/T/K/E)\r"
                   "\"Besprechung\";30.02.2003;08:00;09:30;01:30:00;75,00;T\r");
        file.close();
        mdlMain::SaveOption(0, "ImportPath", folder, "Null", "Null");
        mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null");
        db().commit();
        mdlMain::gActiveProjectsDB->close();
    }

    QRect inside(const QString& window) { return desktop.inside(window); }

    void clickAt(const QString& window, int x, int y) {
        desktop.xdotool({"mousemove", "--window", window, QString::number(x), QString::number(y),
                         "click", "1"});
        DesktopSession::pause(300);
    }

    QString message() {
        for (const QString& window : desktop.windows("^KV-Horatally$"))
            if (inside(window).width() == kMessageWidth)
                return window;
        return {};
    }

    DesktopSession desktop;
};

// A refused import shows its message with nothing over it: the picture of the screen shows the
// OK button's caption, and a click on the button closes the message.
TEST_F(DesktopImportMessageTest, TheRefusalOfAnImportIsNotCoveredByTheStatusWindow) {
    QProcess& program = desktop.start(QStringLiteral(KVHT_PROGRAM));
    QStringList main;
    ASSERT_TRUE(DesktopSession::waitFor(
        [&] { return !(main = desktop.windows(kMainWindow)).isEmpty(); }, 90000))
        << "the main window did not show";

    // Ablage, Import, Import.
    desktop.xdotool({"windowactivate", "--sync", main.first()});
    clickAt(main.first(), 20, 10);
    for (const char* key : {"Down", "Right", "Return"}) {
        desktop.xdotool({"key", key});
        DesktopSession::pause(200);
    }
    QStringList import;
    ASSERT_TRUE(DesktopSession::waitFor(
        [&] { return !(import = desktop.windows("^Import$")).isEmpty(); }, 30000))
        << "the import window did not show";
    DesktopSession::pause(500);
    clickAt(import.first(), 60, 192);  // the file, the list's first row
    clickAt(import.first(), 234, 465); // "Import"

    QString shown;
    ASSERT_TRUE(DesktopSession::waitFor([&] { return !(shown = message()).isEmpty(); }, 30000))
        << "no message came";
    DesktopSession::pause(1000);
    const QRect box = inside(shown);
    const QRect ok = kOkFromBottom.translated(box.left(), box.bottom() + 1);
    const QString picture = path("message.png");
    desktop.run("import", {"-window", "root", picture});
    const QImage screen(picture);
    ASSERT_FALSE(screen.isNull()) << "no picture was taken";
    // The caption "OK" is dark on the light button, in the button's middle.
    int dark = 0;
    const QRect caption = ok.adjusted(24, 4, -24, -4);
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(); x <= caption.right(); ++x)
            dark += qGray(screen.pixel(x, y)) < 100;
    EXPECT_GT(dark, 10) << "the OK button is covered; see " << picture.toStdString();
    for (const QString& status : desktop.windows("^Import-Status$"))
        EXPECT_FALSE(inside(status).intersects(box)) << "the status window lies over the message";

    clickAt(shown, kOkFromBottom.center().x(), box.height() + kOkFromBottom.center().y());
    EXPECT_TRUE(DesktopSession::waitFor([&] { return message().isEmpty(); }, 10000))
        << "a click on the OK button did not reach it";
    program.terminate();
    program.waitForFinished(10000);
}

} // namespace
