#include "app/ProgramRun.h"
#include "common/PasswordHash.h"
#include "db/AccessPassword.h"
#include "mainwindow/frmMainMenu.h"
#include "settings/frmPassword.h"
#include "support/DialogAnswers.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A start of the program on a database with an access password.
class PasswordStartTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        PasswordHash::setLimits(1, 8192); // the least work the hash allows: tests stay fast
        answers = std::make_unique<DialogAnswers>();
        start(); // the first start makes the database
        ASSERT_TRUE(AccessPassword::Store("Zugang"));
        endRun();
        exits = 0;
        filesBefore = files();
        start();
    }

    // Every file beside the database (the backups too), with its size and time.
    QStringList files() const {
        QStringList found;
        QDirIterator it(databaseFolder(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            if (info.fileName().startsWith("HortalProjects.ht"))
                continue; // the database itself (and its journal)
            found << info.filePath() + " " + QString::number(info.size()) + " " +
                         info.lastModified().toString(Qt::ISODateWithMs);
        }
        found.sort();
        return found;
    }

    static void answer(const QString& typed) {
        frmPassword::instance().txtPassword->setText(typed);
        frmPassword::instance().cmdOk->click();
    }

    QStringList filesBefore;
};

TEST_F(PasswordStartTest, NothingIsShownBeforeTheRightPassword) {
    ASSERT_TRUE(frmPassword::exists());
    EXPECT_TRUE(frmPassword::instance().isVisible());
    EXPECT_EQ(frmPassword::instance().sMode, "");
    EXPECT_FALSE(frmMainMenu::exists());
    for (const char* wrong : {"zugang", "", "Zugang "}) {
        answer(wrong);
        EXPECT_TRUE(frmPassword::exists());
        EXPECT_FALSE(frmMainMenu::exists());
    }
    answer("Zugang");
    EXPECT_FALSE(frmPassword::exists());
    ASSERT_TRUE(frmMainMenu::exists());
    EXPECT_TRUE(frmMainMenu::instance().isVisible());
    EXPECT_EQ(exits, 0);
}

// "Abbrechen" ends the program before anything of it ran: no backup is written (in the clear,
// for one who lacks the password), no safety copy, no running booking closed.
TEST_F(PasswordStartTest, CancelEndsTheProgramAndWritesNothing) {
    frmPassword::instance().cmdBreak->click();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(frmMainMenu::exists());
    endRun();
    EXPECT_EQ(files(), filesBefore);
}

} // namespace
