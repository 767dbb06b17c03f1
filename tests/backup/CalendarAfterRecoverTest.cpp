#include "backup/BackupFixture.h"
#include "backup/mdlMain_backup.h"
#include "exchange/mdlMain_exchange.h"
#include "fw/Database.h"
#include "mainwindow/frmMainMenu.h"
#include "support/DialogAnswers.h"

#include <QFile>
#include <QFileDialog>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Calendars that took the export before a restore and after it hold every appointment once: the
// restore numbers the bookings anew, their UIDs stay. Two appointments never share one, not
// even two of one project that start at the same moment.
class CalendarAfterRecover : public BackupFixture {
protected:
    void SetUp() override {
        BackupFixture::SetUp();
        // The file dialog takes the target; the question whether to open the file is declined.
        answers.reset();
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            if (files)
                files->selectFile(target);
            dialog.done(files ? QDialog::Accepted : QDialog::Rejected);
        });
        fillSmallDatabase();
        const QString booking =
            "INSERT INTO T_SysActionLog VALUES (?, 'Montag, 2. März 2009', '08:05:00 Uhr', ?, ?, "
            "?, ?, ?, ?, 0, 0, 1, ?)";
        // Keys with gaps, and two activities of one project at the same moment.
        for (const QVariantList& row : {QVariantList{40, 3, "Anruf", "01.03.2009", "09:00:00 Uhr",
                                                     "09:30:00 Uhr", "00:30:00", "2009-03-01"},
                                        QVariantList{41, 3, "Anruf", "01.03.2009", "09:00:00 Uhr",
                                                     "09:30:00 Uhr", "00:30:00", "2009-03-01"},
                                        QVariantList{45, 4, "Anruf", "01.03.2009", "09:00:00 Uhr",
                                                     "09:30:00 Uhr", "00:30:00", "2009-03-01"},
                                        QVariantList{50, 3, "Termin", "02.03.2009", "10:00:00 Uhr",
                                                     "11:00:00 Uhr", "01:00:00", "2009-03-02"}})
            db().execute(booking, row);
        db().commit();
    }

    void TearDown() override {
        // The restore refills the main window: it goes with this database, whose options it
        // keeps.
        if (frmMainMenu::exists())
            delete &frmMainMenu::instance();
        BackupFixture::TearDown();
    }

    // The UIDs of the project's calendar as the menu's export writes it.
    QStringList uids(const QString& project) {
        target = path(project + ".ics");
        mdlMain::ExportToICS(project, QString());
        QFile file(target);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList found;
        for (const QString& line : QString::fromUtf8(file.readAll()).split("\r\n"))
            if (line.startsWith("UID:"))
                found << line;
        return found;
    }

    QString target;
};

TEST_F(CalendarAfterRecover, EveryAppointmentKeepsItsUid) {
    const QStringList before = uids("Kunde A") + uids("Kunde A; Nord");
    ASSERT_EQ(before.size(), 5);
    EXPECT_EQ(QSet<QString>(before.begin(), before.end()).size(), 5);

    backUp();
    mdlMain::StartRecover(folder(), false);
    ASSERT_FALSE(mdlMain::bgRecover);
    ASSERT_EQ(db().scalar("SELECT MAX(TKey) FROM T_SysActionLog").toInt(), 6)
        << "the restore numbers the bookings anew";

    const QStringList after = uids("Kunde A") + uids("Kunde A; Nord");
    EXPECT_EQ(after.join('\n').toStdString(), before.join('\n').toStdString());
}

} // namespace
