/*
 * Checks the plug-in menu from the table row to the click. Tests put rows into T_SysPlugIns, have
 * mdlMain::ViewPlugIns fill the menu from them and trigger an item. The outcome shows in one of
 * three places: the marker file of a started script, the paths handed to the desktop opener, or
 * the texts of the windows that DialogAnswers closed. A row counts as shown only after the next
 * ViewPlugIns, so the order of row changes and that call is what several tests are about.
 */
#include "app/App.h"
#include "common/MenuItems.h"
#include "fw/Database.h"
#include "fw/Desktop.h"
#include "fw/ScriptedFrontProbe.h"
#include "plugins/mdlMain_plugins.h"
#include "recording/frmControlWindow.h"
#include "support/FreshDatabase.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace {

// Compared with the whole trimmed text of a window, so a change of one letter in the program's
// message fails the tests.
const QString kMissing = "Das PlugIn ist leider nicht vorhanden. Bitte installieren Sie es erneut "
                         "oder wenden Sie sich an den Hersteller!";

// The plug-in menu of the real menu bar over plug-ins that the test registers.
class PlugInMenuTest : public FreshDatabase {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        App::instance();
        // Takes the place of the desktop, so no viewer opens during the tests; true reports the
        // file as opened. The lambda holds this fixture, which is why TearDown has to take it out
        // again.
        fw::Desktop::setOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        });
    }
    void TearDown() override {
        fw::Desktop::setOpener({});
        fw::FrontProbe::setCurrent(nullptr);
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        // No event loop runs here, so deletions that the closing windows posted are carried out by
        // hand, before the application object and then the database go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::release();
        FreshDatabase::TearDown();
    }

    void registerPlugIn(int key, const QString& title, const QString& path) {
        db().execute("INSERT INTO T_SysPlugIns (TKey, sPlugIn, sPath) VALUES (?, ?, ?)",
                     {key, title, path});
    }
    // A program that leaves a marker file named after itself in the home folder, holding its
    // process id.
    QString program(const QString& name) {
        const QString file = path(name);
        QFile script(file);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // $$ is the process id of the shell itself, the very process the menu started. The
        // marker's path is quoted for the sake of blanks in it.
        script.write("#!/bin/sh\necho $$ > \"" + path(name + ".marker").toUtf8() + "\"\n");
        // Closed before anyone starts it: the bytes are then on file, and Linux refuses to execute
        // a file still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file;
    }
    // The started program runs by itself; the test waits for its marker.
    bool started(const QString& name) const {
        const QDeadlineTimer deadline(10000);
        while (!QFile::exists(path(name + ".marker")) && !deadline.hasExpired())
            QThread::msleep(10);
        return QFile::exists(path(name + ".marker"));
    }
    QStringList titles() const {
        QStringList list;
        // Items count from 1, and the first index without an item ends the list.
        for (int i = 1; mnuPlugIn(i); ++i)
            list << mnuPlugIn(i)->text();
        return list;
    }
    // One entry for each window shown, its texts joined. Comparing with a list of one text
    // therefore also proves that no second window came up.
    QStringList messages() const {
        QStringList list;
        for (const DialogAnswers::Shown& shown : answers->shown())
            list << shown.texts.join("").trimmed();
        return list;
    }

    QStringList opened;
};

TEST_F(PlugInMenuTest, TheMenuListsEveryRegisteredPlugInAndPollsOnlyWithOne) {
    struct Case {
        QStringList plugIns;
        bool shown;
    };
    for (const Case& c : {Case{{}, false}, Case{{"Rechner"}, true},
                          Case{{"Rechner", "Kalender", "Rechnung f_ue_r #Ae#rzte"}, true}}) {
        SCOPED_TRACE(c.plugIns.join(",").toStdString());
        db().execute("DELETE FROM T_SysPlugIns");
        for (int i = 0; i < c.plugIns.size(); ++i)
            registerPlugIn(10 + i, c.plugIns[i], "/nirgends");
        // A new application object for each case, so that no menu filled for the case before can
        // satisfy the checks.
        App::release();
        App::instance();
        // Stopped first, so a timer found active below was started by ViewPlugIns.
        frmControlWindow::instance().tiCheckPlugInSQL->stop();
        mdlMain::ViewPlugIns();
        EXPECT_EQ(mnuPlugIns()->menuAction()->isVisible(), c.shown);
        EXPECT_EQ(frmControlWindow::instance().tiCheckPlugInSQL->isActive(), c.shown);
        if (!c.shown)
            continue;
        EXPECT_EQ(mnuPlugIns()->title(), "PlugIns");
        QStringList expected = c.plugIns;
        // The coded letters are turned back as the menu should show them: "Rechnung f_ue_r
        // #Ae#rzte" is expected as "Rechnung für Ärzte".
        expected.replaceInStrings("f_ue_r", "für").replaceInStrings("#Ae#", "Ä");
        EXPECT_EQ(titles(), expected);
    }
}

TEST_F(PlugInMenuTest, AnItemStartsTheProgramOfItsOwnRowAfterRowsChanged) {
    registerPlugIn(7, "Rechner", program("rechner"));
    registerPlugIn(9, "Kalender", program("kalender"));
    mdlMain::ViewPlugIns();
    db().execute("DELETE FROM T_SysPlugIns WHERE TKey = 7");
    // The menu was filled from keys 7 and 9, while the table now holds 3 and 9. An item that
    // looked up its row by position would start "fremd" from item 1; one that remembers its key
    // finds nothing there.
    registerPlugIn(3, "Fremd", program("fremd"));

    mnuPlugIn(2)->trigger();
    EXPECT_TRUE(started("kalender"));
    EXPECT_TRUE(messages().isEmpty());

    mnuPlugIn(1)->trigger(); // its row is gone
    EXPECT_EQ(messages(), QStringList{kMissing});
    EXPECT_FALSE(QFile::exists(path("fremd.marker")));
    EXPECT_FALSE(QFile::exists(path("rechner.marker")));
}

TEST_F(PlugInMenuTest, TheStartedProgramsWindowIsBroughtToTheFrontOnceItShows) {
    auto scripted = std::make_unique<fw::ScriptedFrontProbe>();
    // The probe's ownership moves on in the next line; this pointer stays usable until TearDown
    // replaces the current probe.
    fw::ScriptedFrontProbe* probe = scripted.get();
    fw::FrontProbe::setCurrent(std::move(scripted));
    probe->processWindows.insert(1, 5); // another program's window
    registerPlugIn(1, "Rechner", program("rechner"));
    mdlMain::ViewPlugIns();
    mnuPlugIn(1)->trigger();
    ASSERT_TRUE(started("rechner"));
    QFile marker(path("rechner.marker"));
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    const qint64 pid = marker.readAll().trimmed().toLongLong();

    // Its window shows a moment after the start.
    QCoreApplication::processEvents();
    // The window is entered only now, after the start, so the program has to keep looking for it.
    // Window 5 of process 1 is there all along and would turn up in the list below if the process
    // id were ignored.
    probe->processWindows.insert(pid, 77);
    const QDeadlineTimer deadline(5000);
    while (probe->activated.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(probe->activated, QList<quint64>{77});
}

TEST_F(PlugInMenuTest, APathIsReadAtTheLaunchWithItsLettersRestored) {
    ASSERT_TRUE(QDir().mkpath(path("Programme für")));
    const QString document = path("Programme für/Notiz.txt");
    QFile(document).open(QIODevice::WriteOnly);
    registerPlugIn(1, "Notiz", "/nirgends/Notiz.txt");
    mdlMain::ViewPlugIns();
    // The menu was filled with a path that leads nowhere. Only a path read again at the click,
    // with "f_ue_r" turned into "für", reaches the document created above.
    db().execute("UPDATE T_SysPlugIns SET sPath = ?",
                 {path("Programme f_ue_r/Notiz.txt")}); // after the menu was filled
    mnuPlugIn(1)->trigger();
    EXPECT_EQ(opened, QStringList{document}); // no program: the desktop opens it
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PlugInMenuTest, AMissingFileGivesTheMessage) {
    // A missing file in an existing folder, a missing folder, and a row without a path.
    for (const QString& missing : {path("gibtsnicht"), path("fehlt/auch/Rechner"), QString()}) {
        SCOPED_TRACE(missing.toStdString());
        db().execute("DELETE FROM T_SysPlugIns");
        registerPlugIn(1, "Rechner", missing);
        App::release();
        App::instance();
        mdlMain::ViewPlugIns();
        answers.reset(); // the old answerer leaves before the new one comes
        // A new answerer starts with an empty list, so each case sees just its own message.
        answers = std::make_unique<DialogAnswers>();
        mnuPlugIn(1)->trigger();
        EXPECT_EQ(messages(), QStringList{kMissing});
        EXPECT_TRUE(opened.isEmpty());
    }
}

} // namespace
