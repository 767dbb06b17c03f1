#include "db/CProjects.h"
#include "db/DatabaseMove.h"
#include "fw/Clock.h"
#include "fw/Encoding.h"
#include "report/ReportFixture.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The database moved into the folder of another user whose invoices have numbers of their own:
// each user's templates count on in that user's series.
class MovedCounters : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        fw::Clock::setSource([] { return QDateTime(QDate(2026, 3, 9), QTime(10, 15)); });
        writeBytes(mover + "HortalProjects.ht", "unsere Datenbank");
        writeBytes(his + "HortalProjects.ht", "seine Datenbank");
        writeInvoice(mover + "Reports/Rechnung.krpt");
        writeBytes(mover + "Reports/Rechnung Resources/Logo.png", "das Logo");
        writeBytes(mover + "Reports/Global Resources/InvoiceNumber.kinp", "1042\n");
        QDir().mkpath(his + "Reports/Global Resources");
    }
    void TearDown() override {
        fw::Clock::setSource({});
        ReportFixture::TearDown();
    }
    static void writeInvoice(const QString& file, const QString& title = "Rechnung") {
        QDir().mkpath(QFileInfo(file).absolutePath());
        ASSERT_TRUE(fw::writeTextFile(file, title + " Nr. <KVHT-Load InvoiceNumber, 1>",
                                      fw::Encoding::MacRoman));
    }
    // Prints the template of the report folder to a PDF: the line it printed.
    QString printed(const QString& folder, const QString& name) {
        printTo(path("Druck.pdf"));
        generator->setSReportPath(folder + "Reports/");
        generator->setSReportName(name);
        generator->setOPreview(nullptr);
        generator->setOPreviewThumbnail(nullptr);
        generator->Generate();
        return results().value(results().size() - 1);
    }

    const QString mover = path("alt/");
    const QString his = path("Kanzlei/");
    const QString kept = "Rechnung ersetzt 2026-03-09 10-15-00";
};

TEST_F(MovedCounters, EachUsersTemplatesCountOnInThatUsersSeries) {
    const struct {
        const char* where;
        QString counter; // his, relative to his report folder
        bool sameTemplate;
        QString keptCounter; // where it is afterwards
    } cases[] = {
        // His template and logo have our bytes: only the counter beside it is his.
        {"in the template's own folder", "Rechnung Resources/InvoiceNumber.kinp", true,
         "Rechnung ersetzt 2026-03-09 10-15-00 Resources/InvoiceNumber.kinp"},
        {"in Global Resources", "Global Resources/InvoiceNumber.kinp", false,
         "Global Resources/InvoiceNumber ersetzt 2026-03-09 10-15-00.kinp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        QDir(his + "Reports").removeRecursively();
        QDir().mkpath(his + "Reports/Global Resources");
        QFile::remove(his + "HortalProjects ersetzt 2026-03-09 10-15-00.ht");
        writeBytes(his + "HortalProjects.ht", "seine Datenbank");
        writeBytes(mover + "Reports/Global Resources/InvoiceNumber.kinp", "1042\n");
        if (c.sameTemplate) {
            writeInvoice(his + "Reports/Rechnung.krpt");
            writeBytes(his + "Reports/Rechnung Resources/Logo.png", "das Logo");
        } else {
            writeInvoice(his + "Reports/Rechnung.krpt", "Seine Rechnung");
        }
        writeBytes(his + "Reports/" + c.counter, "0099\n");

        const QString question = DatabaseMove::question(mover, his);
        EXPECT_TRUE(question.contains("„Reports/Rechnung.krpt“ als „Reports/Rechnung ersetzt "
                                      "<Datum> <Uhrzeit>.krpt“"))
            << question.toStdString();
        EXPECT_TRUE(question.contains("Die umbenannten Berichte („Reports/Rechnung.krpt“) zählen "
                                      "mit den Zählern dieses Verzeichnisses weiter"))
            << question.toStdString();
        ASSERT_TRUE(CProjects().CopyDeleteOldDatabases(mover, his, "m1"));

        EXPECT_EQ(printed(his, "Rechnung.krpt"), "Rechnung Nr. 1043");
        EXPECT_EQ(printed(his, kept + ".krpt").section(" Nr. ", 1), "0100");
        EXPECT_EQ(printed(his, "Rechnung.krpt"), "Rechnung Nr. 1044");
        EXPECT_EQ(printed(his, kept + ".krpt").section(" Nr. ", 1), "0101");
        EXPECT_EQ(bytesOf(his + "Reports/Global Resources/InvoiceNumber.kinp"), "1044\n");
        EXPECT_EQ(bytesOf(his + "Reports/" + c.keptCounter), "0101\n");
        EXPECT_FALSE(QFile::exists(his + "Reports/Rechnung Resources/InvoiceNumber.kinp"));
        // The mover's own folder counts on from where it stood.
        EXPECT_EQ(bytesOf(mover + "Reports/Global Resources/InvoiceNumber.kinp"), "1042\n");
    }
}

// A counter of his that ours do not have (ours was lost) is put aside too: our template, and a
// template only he has, stop the print for the lost counter as they would have in our folder, and
// never count on from his number.
TEST_F(MovedCounters, OurTemplatesNeverReadHisCounter) {
    QFile::remove(mover + "Reports/Global Resources/InvoiceNumber.kinp");
    writeBytes(his + "Reports/Global Resources/InvoiceNumber.kinp", "0500\n");
    writeInvoice(his + "Reports/Eigene Rechnung.krpt", "Eigene");
    writeInvoice(his + "Reports/Rechnung.krpt"); // the same template as ours
    const QString question = DatabaseMove::question(mover, his);
    EXPECT_TRUE(question.contains(
        "„Reports/Global Resources/InvoiceNumber.kinp“ als „Reports/Global Resources/"
        "InvoiceNumber ersetzt <Datum> <Uhrzeit>.kinp“"))
        << question.toStdString();
    EXPECT_TRUE(question.contains("Berichte, die nur dieses Verzeichnis hat („Reports/Eigene "
                                  "Rechnung.krpt“), bleiben unter ihrem Namen und zählen künftig "
                                  "mit Ihren Zählern."))
        << question.toStdString();
    ASSERT_TRUE(CProjects().CopyDeleteOldDatabases(mover, his, "m1"));
    const QString missing = "Die Zählerdatei „" + his +
                            "Reports/Global Resources/InvoiceNumber.kinp“ fehlt; tragen Sie die "
                            "zuletzt vergebene Rechnungsnummer in den Einstellungen unter "
                            "„Ausdruck“ ein.";
    for (const QString name : {"Rechnung.krpt", "Eigene Rechnung.krpt"}) {
        SCOPED_TRACE(name.toStdString());
        QFile::remove(path("Druck.pdf"));
        printed(his, name);
        EXPECT_FALSE(QFile::exists(path("Druck.pdf")));
        EXPECT_TRUE(answers->allText().contains("„" + name + "“ wurde nicht gedruckt: " + missing))
            << answers->allText().toStdString();
    }
    EXPECT_FALSE(QFile::exists(his + "Reports/Global Resources/InvoiceNumber.kinp"));
    EXPECT_EQ(bytesOf(his + "Reports/Global Resources/InvoiceNumber ersetzt 2026-03-09 "
                            "10-15-00.kinp"),
              "0500\n");
}

} // namespace
