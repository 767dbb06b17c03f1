/*
 * Checks how the control window answers SQL requests that a plug-in leaves as a file. A test
 * writes PLS.dat into the exchange folder, runs one check with tick(), and then looks at PLR.dat
 * and at whether the request is gone. The fixture prepares what an accepted request needs: a front
 * window with a registered process, a folder with strict permissions, a view with rows, and a
 * clock that runs ahead. The refusal tests then spoil one of these at a time.
 */
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/ScriptedFrontProbe.h"
#include "log/ActionLog.h"
#include "log/LogQuery.h"
#include "plugins/PluginsAnswers.h"
#include "recording/frmControlWindow.h"
#include "support/FreshDatabase.h"
#include "support/RegionScope.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kProject = 900;

// The invoice plug-in in front (this test program, registered as a plug-in), an exchange folder
// and three bookings of a project of their own, shown in the view.
class PlugInExchangeTest : public FreshDatabase {
protected:
    // The base class comes first because the bookings and the plug-in's row need its database. The
    // folder gets its mode by chmod, which unlike mkpath does not depend on the umask; a
    // group-writable folder would have its requests refused.
    void SetUp() override {
        FreshDatabase::SetUp();
        PluginsAnswers::install();
        auto scripted = std::make_unique<fw::ScriptedFrontProbe>();
        // Ownership moves on in the next line, so this plain pointer is kept to change the probe
        // later. It must not be used after TearDown replaces the probe.
        probe = scripted.get();
        fw::FrontProbe::setCurrent(std::move(scripted));
        probe->show("KV-HTGenerateInvoiceX");
        // The process in front is this test program, and its path is what T_SysPlugIns registers
        // below. Without the matching pair the sender counts as unknown and its request is deleted
        // unanswered.
        probe->front.pid = QCoreApplication::applicationPid();
        db().execute("INSERT INTO T_SysPlugIns (TKey, sPlugIn, sPath) VALUES (1, 'Rechnung', ?)",
                     {QCoreApplication::applicationFilePath()});
        ASSERT_TRUE(QDir().mkpath(folder()));
        ::chmod(QFile::encodeName(folder()).constData(), 0755);
        // The three bookings cover the awkward values: escaped umlauts next to a lone "@#", a
        // separator and a line break inside a text, and a row with no date and a negative amount.
        book(901, "05.03.2009", "Br_ue_cke @# #Ae#rger", 12.5, "2009-03-05");
        book(902, "07.03.2009", "a;b\nc", 0, "2009-03-07");
        book(903, "-", "Kosten", -3, "");
        show({kProject});
        // A request counts once it is a second old.
        fw::Clock::setSource([] { return QDateTime::currentDateTime().addSecs(60); });
    }
    void TearDown() override {
        fw::Clock::setSource({});
        fw::FrontProbe::setCurrent(nullptr);
        FreshDatabase::TearDown();
    }

    void book(qint64 key, const QString& date, const QString& program, double amount,
              const QString& sortDate) {
        // The values follow the column list, not the order of this method's parameters: the
        // program comes before the date.
        db().execute("INSERT INTO T_SysActionLog (TKey, dProjectKey, sProgram, sStartDate, "
                     "sStartTime, sEndTime, sTime, dAmount, bAction, bIgnoreProgram, "
                     "daStartDate) VALUES (?, ?, ?, ?, '09:00:00', '10:00:00', '01:00:00', ?, "
                     "0, 0, ?)",
                     {key, kProject, program, date, amount, sortDate});
    }
    // The rows of an answer come from this last query, not from the WHERE of the request, so each
    // test chooses its rows here.
    static void show(const QList<qint64>& projects) {
        LogQuery view;
        view.projectKeys = projects;
        ActionLog::SetLastQuery(view);
    }
    QString folder() const { return mdlMain::sgDatabasePath + "PlugIns"; }
    QString request() const { return folder() + "/PLS.dat"; }
    QString answer() const { return folder() + "/PLR.dat"; }
    void writeRequest(const QByteArray& sql) const {
        QFile file(request());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sql);
    }
    // A missing file gives "(none)", which keeps it apart from an answer that exists but is empty.
    QByteArray answered() const {
        QFile file(answer());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    // Runs one check directly, so no test has to wait for a timer.
    static void tick() { frmControlWindow::instance().tiCheckPlugInSQL_Action(); }
    // QFileInfo::exists() follows links and is false for a dangling one, so the link itself is
    // asked for too.
    static bool exists(const QString& file) {
        return QFileInfo(file).exists() || QFileInfo(file).isSymLink();
    }

    // Owned by fw::FrontProbe, not by the fixture.
    fw::ScriptedFrontProbe* probe = nullptr;
};

// Both requests ask for the same columns, the second in small letters, with odd spacing, a line
// break and a closing semicolon. Column names are thus matched without regard to case, and a lone
// semicolon at the end is allowed.
TEST_F(PlugInExchangeTest, TheAnswerHoldsTheViewsRowsByteForByte) {
    struct Case {
        const char* region;
        fw::Regional::Settings settings;
        QByteArray request;
        QByteArray expected;
    };
    // The literal is split after \x9f because the "c" that follows is a hex digit and would be
    // read as part of the escape. Each escaped umlaut of the stored text becomes one byte.
    // daStartDate comes out as its year, so "2009-03-05" gives 2009 and the empty date gives 0.
    const QByteArray german = "05.03.2009;901;Br\x9f"
                              "cke @# \x80rger;2009;12,5;05.03.2009\r\n"
                              "07.03.2009;902;a;b\nc;2009;0;07.03.2009\r\n"
                              "-;903;Kosten;0;-3;-\r\n";
    // Only the decimal separator follows the region; the start date is stored text and stays as it
    // is.
    QByteArray american = german;
    american.replace("12,5", "12.5");
    const Case cases[] = {
        {"d.m.y", RegionScope::german(),
         "SELECT sStartDate, TKey, sProgram, daStartDate, dAmount, sStartDate FROM "
         "T_SysActionLog WHERE dProjectKey = @ActiveProjectKey@ ORDER BY TKey",
         german},
        {"m/d/y, small letters", RegionScope::american(),
         "select sstartdate,tkey , SPROGRAM, dastartdate, damount, sStartDate\r\nfrom "
         "t_sysactionlog where 1 order by tkey asc;\r\n",
         american},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        fw::Regional::set(c.settings);
        writeRequest(c.request);
        tick();
        // An answered request is removed, which also clears the way for the next case.
        EXPECT_FALSE(exists(request()));
        EXPECT_EQ(answered().toStdString(), c.expected.toStdString());
    }
    fw::Regional::reset();
    // The answer holds the user's bookings, so neither the group nor others may read it.
    EXPECT_EQ(QFileInfo(answer()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);

    // No booking belongs to project 901, so the earlier answer must be replaced by an empty file
    // rather than left in place.
    show({kProject + 1}); // a view without rows
    writeRequest("SELECT * FROM T_SysActionLog WHERE 1 ORDER BY sProgram DESC, TKey");
    tick();
    EXPECT_EQ(answered(), "");
}

// A long answer goes onto the file in stretches: every row is there, a character the encoding
// lacks is "?" wherever it stands, and a text's own substitute character stays as it is.
TEST_F(PlugInExchangeTest, ALongAnswerHoldsEveryRowAndMarksWhatTheEncodingLacks) {
    const QString lacking = QStringLiteral("Zeichen \u5b57");
    // The second run puts a real U+001A into the last row. It must come out as byte 0x1A while the
    // characters the encoding lacks become "?" in the same answer.
    for (const bool ownSubstitute : {false, true}) {
        SCOPED_TRACE(ownSubstitute);
        // The keys repeat in the second run, so the rows of the run before have to go first.
        db().execute("DELETE FROM T_SysActionLog WHERE dProjectKey = ?", {kProject});
        QByteArray expected;
        // 6000 rows of mostly 64 bytes make an answer of about 384000 bytes.
        for (qint64 key = 100000; key < 106000; ++key) {
            QString text =
                QStringLiteral("Buchung %1 mit einem l\u00e4ngeren Text f\u00fcr die Rechnung")
                    .arg(key);
            QByteArray line = "Buchung " + QByteArray::number(key) +
                              " mit einem l\x8angeren Text f\x9f"
                              "r die Rechnung";
            // Meets the keys 100000, 102000 and 104000, so a lacking character stands at the very
            // start and also deep inside the answer.
            if (key % 2000 == 0) {
                text = lacking;
                line = "Zeichen ?";
            } else if (ownSubstitute && key == 105999) {
                text = QStringLiteral("Ende \u001a");
                line = "Ende \x1a";
            }
            book(key, "05.03.2009", text, 0, "2009-03-05");
            expected += QByteArray::number(key) + ';' + line + "\r\n";
        }
        writeRequest("SELECT TKey, sProgram FROM T_SysActionLog WHERE 1 ORDER BY TKey");
        tick();
        const QByteArray got = answered();
        // Size and content are compared apart, so a failure does not print both long texts.
        ASSERT_EQ(got.size(), expected.size());
        EXPECT_TRUE(got == expected);
    }
}

// WHERE 0 would select nothing, yet all three bookings come: only the columns and the order are
// taken from the request. Sorted by amount they are 903 (-3), 902 (0) and 901 (12.5).
TEST_F(PlugInExchangeTest, TheWholeRowAndTheSortOrderOfTheRequestAreTaken) {
    writeRequest("SELECT * FROM T_SysActionLog WHERE 0 ORDER BY dAmount");
    tick();
    const QList<QByteArray> lines = answered().split('\n');
    // Three rows end in three line breaks and the text of 902 holds a fourth, which makes five
    // pieces, the last one empty. That is why 901 is found at index 3.
    ASSERT_EQ(lines.size(), 5); // one split inside a text
    EXPECT_TRUE(lines[0].startsWith("903;")) << lines[0].constData();
    // Twelve separators mean thirteen columns.
    EXPECT_EQ(lines[0].count(';'), 12);
    EXPECT_TRUE(lines[1].startsWith("902;"));
    EXPECT_TRUE(lines[3].startsWith("901;"));
}

// With the real clock the request is less than a second old and stays untouched, since its writer
// may not be done. Two seconds later by the clock the same file is answered.
TEST_F(PlugInExchangeTest, AFreshRequestWaitsATick) {
    fw::Clock::setSource({});
    writeRequest("SELECT TKey FROM T_SysActionLog WHERE 1 ORDER BY TKey");
    tick();
    EXPECT_TRUE(exists(request()));
    EXPECT_FALSE(exists(answer()));
    fw::Clock::setSource([] { return QDateTime::currentDateTime().addSecs(2); });
    tick();
    EXPECT_FALSE(exists(request()));
    EXPECT_EQ(answered(), "901\r\n902\r\n903\r\n");
}

// The title only begins like the plug-in's, which is not enough. The request is left in place
// here, unlike the refused ones, which are deleted.
TEST_F(PlugInExchangeTest, NothingButTheInvoicePlugInInFrontIsAnswered) {
    writeRequest("SELECT TKey FROM T_SysActionLog WHERE 1 ORDER BY TKey");
    probe->show("KV-HTGenerateInvoiceX - Rechnung");
    probe->front.pid = QCoreApplication::applicationPid();
    tick();
    EXPECT_TRUE(exists(request()));
}

// Every refused request is gone unanswered, the earlier answer and the database unchanged.
TEST_F(PlugInExchangeTest, RefusedRequestsAreDeletedUnanswered) {
    const QByteArray valid = "SELECT TKey FROM T_SysActionLog WHERE 1 ORDER BY TKey";
    struct Case {
        const char* what;
        QByteArray request;
        // Runs after the request is written and just before the tick, so it can change the file,
        // the folder or the sender.
        std::function<void()> arrange = {};
    };
    // The first cases are refused for their text. The later ones send a valid statement, or link
    // to one, and spoil the file, the folder or the sender instead, so the refusal can only come
    // from that change.
    const Case cases[] = {
        {"another table", "SELECT * FROM T_SysDynOptions WHERE 1 ORDER BY TKey"},
        {"a second statement", valid + "; DELETE FROM T_SysActionLog"},
        {"a second statement after the table",
         "SELECT TKey FROM T_SysActionLog; DELETE FROM T_SysActionLog; SELECT 1 FROM "
         "T_SysActionLog WHERE 1 ORDER BY TKey"},
        {"a subquery",
         "SELECT (SELECT sProject FROM T_SysProjects) FROM T_SysActionLog WHERE 1 ORDER BY TKey"},
        {"a function", "SELECT upper(sProgram) FROM T_SysActionLog WHERE 1 ORDER BY TKey"},
        {"a function in the order", "SELECT TKey FROM T_SysActionLog WHERE 1 ORDER BY random()"},
        {"an unknown column", "SELECT TKey, sKunde FROM T_SysActionLog WHERE 1 ORDER BY TKey"},
        {"an unknown column in the order",
         "SELECT TKey FROM T_SysActionLog WHERE 1 ORDER BY sKunde, TKey"},
        {"a placeholder kept",
         "SELECT TKey FROM T_SysActionLog WHERE 1 ORDER BY @ActiveProjectKey@"},
        {"no select", "DELETE FROM T_SysActionLog"},
        {"no order", "SELECT TKey FROM T_SysActionLog WHERE 1"},
        {"too long", valid + QByteArray(70000, ' ')},
        {"a symlinked request",
         {},
         [this, &valid] {
             // The request of this case is empty, so no file is written first and the link can
             // take its name.
             QFile target(path("request.sql"));
             ASSERT_TRUE(target.open(QIODevice::WriteOnly));
             target.write(valid);
             target.close();
             ASSERT_TRUE(QFile::link(target.fileName(), request()));
         }},
        {"a second link", valid,
         [this] {
             // A hard link leaves the name and the content as they were; only the link count tells
             // that the file can be reached from elsewhere.
             ASSERT_EQ(::link(QFile::encodeName(request()).constData(),
                              QFile::encodeName(path("x")).constData()),
                       0);
         }},
        {"a group-writable folder", valid,
         [this] { ::chmod(QFile::encodeName(folder()).constData(), 0775); }},
        {"a request others may write", valid,
         [this] { ::chmod(QFile::encodeName(request()).constData(), 0646); }},
        {"an unregistered sender", valid, [this] { db().execute("DELETE FROM T_SysPlugIns"); }},
        {"no process", valid, [this] { probe->front.pid = 0; }},
    };
    // Shows afterwards that no DELETE hidden in a request was run.
    const int bookings = db().scalar("SELECT count(*) FROM T_SysActionLog").toInt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // An earlier answer is laid down anew for each case, so one that was overwritten or
            // removed would show.
            QFile old(answer());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("alt");
        }
        if (!c.request.isEmpty())
            writeRequest(c.request);
        if (c.arrange)
            c.arrange();
        tick();
        EXPECT_FALSE(exists(request()));
        EXPECT_EQ(answered(), "alt");
        EXPECT_EQ(db().scalar("SELECT count(*) FROM T_SysActionLog").toInt(), bookings);
        // Put back what the case changed.
        ::chmod(QFile::encodeName(folder()).constData(), 0755);
        QFile::remove(path("x"));
        // Only the case of the unregistered sender empties the table; inserting the same key again
        // after the others would clash.
        if (db().scalar("SELECT count(*) FROM T_SysPlugIns").toInt() == 0)
            db().execute("INSERT INTO T_SysPlugIns (TKey, sPlugIn, sPath) VALUES (1, 'R', ?)",
                         {QCoreApplication::applicationFilePath()});
        probe->front.pid = QCoreApplication::applicationPid();
    }
}

// Only root may give a file away, so the test is skipped for other users.
TEST_F(PlugInExchangeTest, ARequestOfAnotherUserIsDeletedUnanswered) {
    if (geteuid() != 0)
        GTEST_SKIP() << "giving the request to another user needs root";
    writeRequest("SELECT TKey FROM T_SysActionLog WHERE 1 ORDER BY TKey");
    ASSERT_EQ(::chown(QFile::encodeName(request()).constData(), 65534, 65534), 0);
    tick();
    EXPECT_FALSE(exists(request()));
    EXPECT_FALSE(exists(answer()));
}

// The request is written through the link and lands in the folder behind it. There it must stay as
// it is, neither answered nor deleted, which shows that the check stops at the folder itself.
TEST_F(PlugInExchangeTest, ALinkedFolderIsNotUsed) {
    ASSERT_TRUE(QDir(folder()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(path("elsewhere")));
    ASSERT_TRUE(QFile::link(path("elsewhere"), folder()));
    writeRequest("SELECT TKey FROM T_SysActionLog WHERE 1 ORDER BY TKey");
    tick();
    EXPECT_TRUE(QFile::exists(path("elsewhere/PLS.dat")));
    EXPECT_FALSE(QFile::exists(path("elsewhere/PLR.dat")));
}

} // namespace
