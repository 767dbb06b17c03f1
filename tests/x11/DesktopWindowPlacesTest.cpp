/*
 * Runs the real program on a desktop of its own and checks that windows return to their stored
 * places after a restart. SetUp() fills the options and closes the database before any program
 * starts. Each round then goes through start(), which waits for a framed control window, the
 * geometry checks, quit(), and usually stored(), which reads the saved place over a connection of
 * its own. Client geometry comes from the desktop session, while frame and work area are parsed
 * from xprop output.
 */
#include "x11/DesktopSession.h"

#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "support/FreshDatabase.h"

#include <QRect>
#include <gtest/gtest.h>

namespace {

// controlWindow() tells the control window from others of the same title by this exact client
// size, so a changed layout makes start() time out.
const QSize kControlSize(185, 70);

// The numbers of an X property such as "_NET_FRAME_EXTENTS(CARDINAL) = 4, 4, 27, 4".
QList<int> numbers(const QString& property) {
    // The part after the first "=" is split at the commas, so the line above gives 4, 4, 27, 4.
    // Output without "=" gives an empty list, which callers take as a missing property.
    QList<int> result;
    const QString values = property.section(QLatin1Char('='), 1);
    for (const QString& value : values.split(QLatin1Char(','), Qt::SkipEmptyParts))
        result << value.trimmed().toInt();
    return result;
}

// The real program, started again and again on a desktop whose window manager frames windows.
class DesktopWindowPlacesTest : public FreshDatabase {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        if (!desktop.running())
            GTEST_SKIP() << "Xvfb, jwm or xdotool is missing";
        mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null");
        mdlMain::SaveOption(0, "ShowControlWindow", "Null", "-1", "Null");
        mdlMain::SaveOption(0, "frmControlWindowLeft", "Null", "Null", "600");
        mdlMain::SaveOption(0, "frmControlWindowTop", "Null", "Null", "300");
        mdlMain::SaveOption(0, "frmAddressTop", "Null", "Null", "200");
        mdlMain::SaveOption(0, "frmAddressLeft", "Null", "Null", "300");
        mdlMain::SaveOption(0, "frmAddressWidth", "Null", "Null", "800");
        mdlMain::SaveOption(0, "frmAddressHeight", "Null", "Null", "320");
        // Other connections see only committed rows, so this has to come before the program
        // starts. The path is kept for stored().
        db().commit();
        file = db().databaseFile;
        mdlMain::gActiveProjectsDB->close();
    }

    QRect inside(const QString& window) { return desktop.inside(window); }

    // The whole window, its frame included.
    QRect outside(const QString& window) {
        // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
        // bottom, hence the indexes 0, 2, 1, 3. With 4, 4, 27, 4 a client of 185x70 at (600, 300)
        // becomes 193x101 at (596, 273).
        const QList<int> extents =
            numbers(desktop.run("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}));
        // Without frame extents the result is an invalid rectangle, and the waiting loops poll
        // until it turns valid.
        if (extents.size() != 4)
            return {};
        return inside(window).marginsAdded({extents[0], extents[2], extents[1], extents[3]});
    }

    QRect workArea() {
        // The property holds four numbers per virtual desktop; the first four are used.
        const QList<int> area = numbers(desktop.run("xprop", {"-root", "_NET_WORKAREA"}));
        return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect();
    }

    QString controlWindow() {
        for (const QString& window : desktop.windows("^KV-Horatally$"))
            if (inside(window).size() == kControlSize)
                return window;
        return {};
    }

    // Starts the program; the control window's id once it shows, framed.
    QString start() {
        // Only the address of the session's process object is kept, and the next start()
        // overwrites it, so quit() has to come first.
        program = &desktop.start(QStringLiteral(KVHT_PROGRAM));
        QString window;
        // A timeout doesn't end the test here; the caller then goes on with whatever id the last
        // poll left, possibly an empty one.
        EXPECT_TRUE(DesktopSession::waitFor(
            [&] {
                window = controlWindow();
                return !window.isEmpty() && outside(window).isValid();
            },
            90000))
            << "the control window did not show";
        return window;
    }

    void quit() {
        // The exit is awaited so that stored() reads what the program left behind and two runs
        // don't overlap.
        program->terminate();
        EXPECT_TRUE(program->waitForFinished(30000));
    }

    // A window's place as the option store holds it, by the options' common beginning.
    QPoint stored(const QString& window = QStringLiteral("frmControlWindow")) {
        // A failed connection yields (0, 0), which matches none of the expected places.
        fw::Database reader;
        reader.databaseFile = file;
        if (!reader.connect())
            return {};
        const auto value = [&](const char* option) {
            return reader
                .scalar(QStringLiteral("SELECT dDouble FROM T_SysDynOptions WHERE dProjectKey = 0 "
                                       "AND sOption = ?"),
                        {window + QString::fromLatin1(option)})
                .toInt();
        };
        return {value("Left"), value("Top")};
    }

    DesktopSession desktop;
    QString file;
    QProcess* program = nullptr;
};

TEST_F(DesktopWindowPlacesTest, TheControlWindowComesBackWhereItWasAndItsCornerKeepsItOnScreen) {
    // The second round catches drift: a frame counted on saving but not on restoring, say 27 at
    // the top, would move 300 to 327 or 273.
    for (int run = 0; run < 2; ++run) {
        const QString window = start();
        EXPECT_EQ(inside(window).topLeft(), QPoint(600, 300)) << "start " << run + 1;
        quit();
        EXPECT_EQ(stored(), QPoint(600, 300)) << "start " << run + 1;
    }

    // A click and a contextual click right after it put the window into its corner.
    QString window = start();
    desktop.xdotool({"mousemove", "--window", window, "150", "4", "click", "1", "click", "3"});
    EXPECT_TRUE(DesktopSession::waitFor(
        [&] { return inside(window).topLeft() != QPoint(600, 300); }, 30000));
    // The wait above ends at the first change of place; the pause lets any further movement finish
    // before the corner is measured.
    DesktopSession::pause(1000);
    const QRect corner = inside(window);
    const QRect area = workArea();
    EXPECT_TRUE(area.contains(outside(window)))
        << "the window reaches past the free area: " << outside(window).bottom();
    // The corner meant is the lower right one: the client's top left point lies beyond the centre
    // in both directions.
    EXPECT_GT(corner.left(), area.center().x());
    EXPECT_GT(corner.top(), area.center().y());
    quit();

    window = start();
    EXPECT_EQ(inside(window), corner);
    quit();
}

TEST_F(DesktopWindowPlacesTest, TheAddressBookComesBackWhereItWasAfterEachRestart) {
    for (int run = 0; run < 3; ++run) {
        start();
        QStringList main;
        // An assertion that ends the test, since main.first() below needs a list that isn't empty.
        ASSERT_TRUE(DesktopSession::waitFor(
            [&] { return !(main = desktop.windows("^DemoKV-HT$")).isEmpty(); }, 30000));
        // The shortcut goes to the active window, so activation is awaited before the keys are
        // sent.
        desktop.xdotool({"windowactivate", "--sync", main.first(), "key", "ctrl+shift+a"});
        QStringList book;
        ASSERT_TRUE(DesktopSession::waitFor(
            [&] {
                book = desktop.windows("^Adressen pflegen$");
                return !book.isEmpty() && outside(book.first()).isValid();
            },
            30000))
            << "the address book did not show";
        DesktopSession::pause(500);
        EXPECT_EQ(inside(book.first()), QRect(300, 200, 800, 320)) << "start " << run + 1;
        quit();
        EXPECT_EQ(stored("frmAddress"), QPoint(300, 200)) << "start " << run + 1;
    }
}

} // namespace
