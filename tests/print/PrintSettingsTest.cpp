/*
 * Checks that the page setup of a report is kept in a file of its own, and what a caller gets when
 * that file is missing, garbled or impossible to replace. The raw text goes through
 * SaveLoadPrintSettings first; the later tests use GetPrintSettings, whose second argument decides
 * whether the page setup dialog comes up. Stored bytes are read straight from the preferences
 * folder, so the tests see the disk and not only what a load reports. A DialogAnswers object has
 * to exist before a call that opens a dialog, as it answers in the user's place.
 */
#include "fw/Folders.h"
#include "fw/PrinterSetup.h"
#include "report/authoring/mdlKernelExtensionsDesktop_reports.h"
#include "report/authoring/mdlMain_printsettings.h"
#include "support/DialogAnswers.h"
#include "support/FullFolder.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrinter>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// As the fixtures of the other tests print a text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using mdlKernelExtensionsDesktop::GetPrintSettings;
using mdlMain::SaveLoadPrintSettings;

class PrintSettings : public TempHome {
protected:
    // No separator is added, so the folder's path has to end in one. The report's own extension
    // stays in the name: "Rechnung.krpt" gives "KVHTRechnung.krpt.ht".
    static QString file(const QString& report) {
        return fw::Folders::preferences() + QStringLiteral("KVHT") + report + QStringLiteral(".ht");
    }
    // A missing file and an empty one both give an empty array, so the tests for "nothing written"
    // ask QFile::exists instead.
    static QByteArray bytes(const QString& report) {
        QFile f(file(report));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // This has to differ from a default-constructed PrinterSetup, or the tests could not tell a
    // stored setup from the default.
    static QString landscape() {
        fw::PrinterSetup setup;
        setup.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                        QMarginsF(20, 20, 20, 20), QPageLayout::Point));
        return setup.SetupString();
    }
};

TEST_F(PrintSettings, EachReportKeepsItsOwnLineAndALoadGivesItBackWithItsLineEnd) {
    // A null text asks for a load, while the texts below are stored and give an empty string back.
    EXPECT_EQ(SaveLoadPrintSettings(QString(), "Stundenzettel"), "");
    EXPECT_FALSE(QFile::exists(file("Stundenzettel")));

    EXPECT_EQ(SaveLoadPrintSettings("erste", "Stundenzettel"), "");
    EXPECT_EQ(SaveLoadPrintSettings("zweite", "Stundenzettel"), "");
    EXPECT_EQ(SaveLoadPrintSettings("Vorlage", "Ohne Titel.krpt"), "");
    EXPECT_EQ(bytes("Stundenzettel"), "zweite\n");
    // The line end belongs to the result, so a caller that compares or parses the text has to
    // allow for it.
    EXPECT_EQ(SaveLoadPrintSettings(QString(), "Stundenzettel"), "zweite\n");
    EXPECT_EQ(SaveLoadPrintSettings(QString(), "Ohne Titel.krpt"), "Vorlage\n");
    // QDir sorts by name unless told otherwise, which puts "Ohne" before "Stundenzettel" in the
    // expected list.
    const QStringList files = QDir(fw::Folders::preferences()).entryList({"KVHT*"}, QDir::Files);
    EXPECT_EQ(files, QStringList({"KVHTOhne Titel.krpt.ht", "KVHTStundenzettel.ht"}));
}

TEST_F(PrintSettings, WithoutAFileTheDefaultSetupComesAndNothingIsWritten) {
    DialogAnswers answers;
    const std::optional<fw::PrinterSetup> setup = GetPrintSettings("Stundenzettel", false);
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->SetupString(), fw::PrinterSetup().SetupString());
    EXPECT_FALSE(QFile::exists(file("Stundenzettel")));
    EXPECT_EQ(answers.count(), 0);
}

TEST_F(PrintSettings, AStoredSetupIsUsedAndAGarbledOneGivesTheDefault) {
    SaveLoadPrintSettings(landscape(), "Rechnung.krpt");
    EXPECT_EQ(GetPrintSettings("Rechnung.krpt", false)->SetupString(), landscape());
    // This replaces the landscape line, so the default expected next cannot come from an earlier
    // good setup.
    SaveLoadPrintSettings("\x01 kein Seitenformat;;", "Rechnung.krpt");
    EXPECT_EQ(GetPrintSettings("Rechnung.krpt", false)->SetupString(),
              fw::PrinterSetup().SetupString());
}

TEST_F(PrintSettings, AConfirmedDialogStoresTheSetupEvenUnchanged) {
    int dialogs = 0;
    DialogAnswers answers([&dialogs](QDialog& dialog) {
        // The cast gives null for a dialog of another kind, so only page setup dialogs are
        // counted.
        dialogs += qobject_cast<QPageSetupDialog*>(&dialog) != nullptr;
        dialog.done(QDialog::Accepted);
    });
    const std::optional<fw::PrinterSetup> setup = GetPrintSettings("Stundenzettel", true);
    ASSERT_TRUE(setup);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(bytes("Stundenzettel"), (setup->SetupString() + "\n").toUtf8());
    // The dialog opens with the stored setup and, confirmed, writes it again.
    QFile stored(file("Rechnung.krpt"));
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    // The line is written by hand with "\r\n". Finding "\n" alone afterwards proves that the
    // confirmed dialog rewrote the file, although the setup itself is unchanged.
    stored.write((landscape() + "\r\n").toUtf8());
    stored.close();
    EXPECT_EQ(GetPrintSettings("Rechnung.krpt", true)->SetupString(), landscape());
    EXPECT_EQ(bytes("Rechnung.krpt"), (landscape() + "\n").toUtf8());
}

TEST_F(PrintSettings, ACancelledDialogGivesNoSetupAndLeavesTheStoredOne) {
    SaveLoadPrintSettings(landscape(), "Rechnung.krpt");
    DialogAnswers answers([](QDialog& dialog) { dialog.done(QDialog::Rejected); });
    EXPECT_FALSE(GetPrintSettings("Rechnung.krpt", true));
    // This report has no file yet, so cancelling must not create one either.
    EXPECT_FALSE(GetPrintSettings("Stundenzettel", true));
    EXPECT_EQ(bytes("Rechnung.krpt"), (landscape() + "\n").toUtf8());
    EXPECT_FALSE(QFile::exists(file("Stundenzettel")));
}

// The page setup confirmed where its file cannot be replaced: the user reads why, the chosen
// setup still prints, and the stored one stays byte for byte for the next print.
TEST_F(PrintSettings, AFolderThatTakesNoFileIsNamedAndTheChosenSetupStillComes) {
    const QString prefs = fw::Folders::preferences();
    struct Case {
        const char* name;
        // The returned handle keeps the folder spoilt for as long as it lives; null means that
        // this machine cannot produce the condition.
        std::function<std::shared_ptr<void>()> spoil;
        QString reason;
    };
    const Case cases[] = {
        {"read-only folder",
         [&] {
             // The setup has to be stored before the lock, because the folder takes no file
             // afterwards.
             SaveLoadPrintSettings(landscape(), "Rechnung.krpt");
             auto locked = std::make_shared<ReadOnlyFolder>(prefs);
             return locked->active() ? std::shared_ptr<void>(locked) : nullptr;
         },
         "Der Ordner ist schreibgeschützt"},
        {"full disk",
         [&] {
             auto full = std::make_shared<FullFolder>(prefs, 64);
             if (!full->active())
                 return std::shared_ptr<void>();
             // Storing comes before fill(), while there is still room for the file that the failed
             // save must leave alone.
             SaveLoadPrintSettings(landscape(), "Rechnung.krpt");
             full->fill();
             // A shared_ptr<void> made from a typed one keeps its deleter, so the FullFolder is
             // still destroyed properly.
             return std::shared_ptr<void>(full);
         },
         "Die Datei lässt sich nicht schreiben (No space left on device)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held until the end of the pass, so the failed save and the reads after it all meet the
        // spoilt folder, and the next case starts without it.
        const std::shared_ptr<void> spoilt = c.spoil();
        if (!spoilt) {
            RecordProperty(c.name, "skipped: the machine does not allow it");
            continue;
        }
        DialogAnswers answers;
        const std::optional<fw::PrinterSetup> setup = GetPrintSettings("Rechnung.krpt", true);
        ASSERT_TRUE(setup);
        // The failed save must not cost the user the setup: it is returned as if it had been
        // stored.
        EXPECT_EQ(setup->SetupString(), landscape());
        EXPECT_TRUE(answers.allText().contains("Die Druckeinstellungen für „Rechnung.krpt“ konnten "
                                               "nicht gespeichert werden: " +
                                               c.reason + "."))
            << answers.allText().toStdString();
        EXPECT_EQ(bytes("Rechnung.krpt"), (landscape() + "\n").toUtf8());
        EXPECT_EQ(GetPrintSettings("Rechnung.krpt", false)->SetupString(), landscape());
    }
}

} // namespace
