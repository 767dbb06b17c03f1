/*
 * Checks how the manual and the white paper are found, made and handed to the desktop, and how the
 * program's sound is loaded. The fixture puts a recorder in the desktop's place, so a test
 * compares the paths that would have been opened, while messages to the user are counted and read
 * through `answers`. A document beside the program is opened from there; the manual is otherwise
 * made in a folder under the home's `.config`.
 */
#include "app/App.h"
#include "app/frmSound.h"
#include "app/mdlMain_help.h"
#include "fw/Desktop.h"
#include "support/DialogAnswers.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace {

class HelpTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        // Returning true reports the document as opened, so no message follows and no real viewer
        // starts.
        fw::Desktop::setOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        });
    }
    void TearDown() override {
        // The recorder captures this test object and must not stay installed once the test is
        // gone.
        fw::Desktop::setOpener({});
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        // Windows that delete themselves on closing only post that deletion, and no event loop
        // runs here, so it is carried out by hand before the application object is released.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::release();
        TempHome::TearDown();
    }

    QString madeFolder() const { return path(".config/KV-Horatally/Handbuch KV-HT"); }

    QStringList opened;
    DialogAnswers answers;
};

TEST_F(HelpTest, TheManualIsMadeOnceAsPdfAndOpenedByTheDesktop) {
    mdlMain::ShowHelp();
    const QString manual = madeFolder() + "/Handbuch.pdf";
    EXPECT_EQ(opened, QStringList{manual});
    EXPECT_EQ(answers.count(), 0);
    QFile pdf(manual);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_GT(pdf.size(), 5000);
    // A document that is there is opened as it is.
    pdf.close();
    // Cut to 100 bytes, the file shows what the second call does: a manual made anew would be over
    // 5000 bytes again.
    QFile::resize(manual, 100);
    mdlMain::ShowHelp();
    EXPECT_EQ(QFileInfo(manual).size(), 100);
}

// A manual made by an earlier version of the program is made anew from the text of this one.
TEST_F(HelpTest, AManualMadeFromAnEarlierTextIsMadeAnew) {
    const QString manual = madeFolder() + "/Handbuch.pdf";
    QDir().mkpath(madeFolder());
    QFile earlier(manual);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("%PDF-1.4 früher");
    // Bytes still buffered would be written on closing and set the file's time to now, undoing the
    // date of 2020 given next.
    earlier.flush();
    ASSERT_TRUE(earlier.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)),
                                    QFileDevice::FileModificationTime));
    earlier.close();
    mdlMain::ShowHelp();
    EXPECT_EQ(opened, QStringList{manual});
    EXPECT_GT(QFileInfo(manual).size(), 5000);
}

TEST_F(HelpTest, ADocumentBesideTheProgramIsOpenedFromThere) {
    const QString folder = path("app/Resources/Handbuch KV-HT");
    QDir().mkpath(folder);
    QFile own(folder + "/White Paper IPhone bzw. IPod Touch.pdf");
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("%PDF-1.4 eigenes");
    own.close();
    mdlMain::ShowWhitePaper("White Paper IPhone bzw. IPod Touch.pdf");
    EXPECT_EQ(opened, QStringList{own.fileName()});
}

TEST_F(HelpTest, AMissingDocumentIsToldAndNothingOpens) {
    // The white paper is looked up by its exact file name, not by the menu's caption.
    mdlMain::ShowWhitePaper("White Paper iPhone, iPad bzw. iPod Touch.pdf");
    // A file where the manual's folder should be: the manual cannot be made.
    QDir().mkpath(path(".config/KV-Horatally"));
    // A plain file under the folder's name keeps the folder from being created.
    QFile blocker(madeFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    mdlMain::ShowHelp();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(answers.count(), 2);
    EXPECT_EQ(answers.shown()[0].title, "KV-Horatally");
    EXPECT_TRUE(answers.allText().contains("Das WhitePaper konnte nicht gefunden werden!"));
    EXPECT_TRUE(answers.allText().contains("Das Handbuch konnte nicht gefunden werden! "));
}

// Without a program for PDF documents the user learns where the document lies.
TEST_F(HelpTest, ADocumentTheDesktopCannotOpenIsNamedInAMessage) {
    // Takes the recorder's place; false reports that the desktop opened nothing.
    fw::Desktop::setOpener([](const QUrl&) { return false; });
    mdlMain::ShowHelp();
    mdlMain::ShowWhitePaper("White Paper IPhone bzw. IPod Touch.pdf");
    ASSERT_EQ(answers.count(), 2);
    EXPECT_EQ(answers.shown()[0].title, "KV-Horatally");
    for (const QString name : {"/Handbuch.pdf", "/White Paper IPhone bzw. IPod Touch.pdf"})
        EXPECT_TRUE(answers.allText().contains("Das Dokument konnte nicht geöffnet werden:\n" +
                                               madeFolder() + name))
            << answers.allText().toStdString();
}

TEST_F(HelpTest, TheSoundIsSetOnOneHiddenPlayerAndAMissingFileIsSkipped) {
    mdlMain::PlaySound(mdlMain::ProgramSound());
    ASSERT_TRUE(frmSound::exists());
    // Kept to compare after the last call: the same pointer means the player was reused.
    QSoundEffect* player = frmSound::instance().qtSound;
    EXPECT_EQ(player->source(), QUrl("qrc:/Resources/Sounds/SoundKV.wav"));
    mdlMain::PlaySound(path("gibt es nicht.wav"));
    // The missing file must leave the earlier source in place, not clear it.
    EXPECT_EQ(player->source(), QUrl("qrc:/Resources/Sounds/SoundKV.wav"));
    mdlMain::PlaySound(mdlMain::ProgramSound());
    EXPECT_EQ(frmSound::instance().qtSound, player);
    EXPECT_FALSE(frmSound::instance().isVisible());
}

} // namespace
