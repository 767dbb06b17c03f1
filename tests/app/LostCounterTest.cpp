#include "app/App.h"
#include "app/ProgramRun.h"
#include "app/ReportPrint.h"
#include "app/mnuMenuX.h"
#include "db/CProjects.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "report/engine/ReportDialogs.h"
#include "settings/frmOptionsDialog.h"
#include "support/PdfPrint.h"
#include "support/ReadOnlyFolder.h"
#include "view/mdlMain_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

// The invoice and offer numbers of a database in use after a part of its report folder was lost,
// or a counter emptied, while the program was closed. They begin at 1 only with the new database;
// a lost or emptied one stops the print, naming it, until the user gives its number in the
// settings, and giving one begins no other anew.

namespace {

// What the user loses: a path within the report folder.
struct Loss {
    const char* name;
    const char* lost;
    // The offer number went with it.
    bool offerLost;
    // The file stays, emptied.
    bool emptied = false;
};

[[maybe_unused]] void PrintTo(const Loss& loss, std::ostream* out) {
    *out << loss.name;
}

const Loss kLosses[] = {
    {"WholeReportFolder", "", true},
    {"GlobalResources", "Global Resources", true},
    // Also what a user of an earlier version has who never numbered an invoice: that version
    // made no counter before the first number.
    {"InvoiceCounter", "Global Resources/InvoiceNumber.kinp", false},
    {"InvoiceCounterEmptied", "Global Resources/InvoiceNumber.kinp", false, true},
};

std::string stopped(const QString& report, const QString& missing, const QString& number) {
    return QStringLiteral("Der Bericht „%1.krpt“ wurde nicht gedruckt: %2; tragen Sie die zuletzt "
                          "vergebene %3 in den Einstellungen unter „Ausdruck“ ein.")
        .arg(report, missing, number)
        .toStdString();
}

class LostCounter : public ProgramRun, public ::testing::WithParamInterface<Loss> {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        pdf = path("Druck.pdf");
        // The subject's "Generieren" is its default button.
        answers = std::make_unique<DialogAnswers>(PdfPrint::into(pdf));
    }
    void TearDown() override {
        ReportDialogs::pickAddress().set({});
        ProgramRun::TearDown();
    }

    // A start; the address book, above the report, is stood in for by one address.
    void startProgram() {
        start();
        standInForTheAddressBook();
    }

    void addBooking() { addBookingToBill(db()); }

    QString reports() const { return databaseFolder() + QStringLiteral("Reports/"); }
    QString counterPath(const char* name) const {
        return reports() + QStringLiteral("Global Resources/") + QLatin1String(name) + ".kinp";
    }
    QByteArray counter(const char* name) const {
        QFile file(counterPath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("fehlt");
    }

    std::string print(const QString& heading, const QString& report = {}) {
        return printedNumber(pdf, heading, report);
    }

    // "Einstellungen" › "Ausdruck": the number typed into the field, then OK.
    void giveNumber(QLineEdit* frmOptionsDialog::*field, const QString& number) {
        App::instance().menuBar().item("mnuOptions")->trigger();
        frmOptionsDialog& w = frmOptionsDialog::instance();
        QTest::mouseClick(w.tabOptionsDialog, Qt::LeftButton, {},
                          w.tabOptionsDialog->tabRect(frmOptionsDialog::Printing).center());
        QTest::mouseClick(w.*field, Qt::LeftButton);
        QTest::keyClick(w.*field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.*field, number);
        QTest::mouseClick(w.cmdOptionsOk, Qt::LeftButton);
        ASSERT_FALSE(frmOptionsDialog::exists());
    }

    // The messages shown since the last call, one a line.
    std::string told() {
        QStringList texts;
        for (qsizetype i = seen; i < answers->shown().size(); ++i) {
            if (answers->shown()[i].title == QStringLiteral("KV-Horatally"))
                texts << answers->shown()[i].texts.join(QString()).trimmed();
        }
        seen = answers->shown().size();
        return texts.join(QLatin1Char('\n')).toStdString();
    }

    // The next invoice stops, as its emptied counter belongs to a series that has begun.
    void expectStoppedAsEmptied() {
        told();
        EXPECT_EQ(print("Rechnung"), "");
        EXPECT_EQ(told(), stopped("Rechnung",
                                  QStringLiteral("Die Zählerdatei „%1“ ist leer, obwohl schon "
                                                 "Nummern vergeben wurden")
                                      .arg(counterPath("InvoiceNumber")),
                                  "Rechnungsnummer"));
    }

    QString pdf;
    qsizetype seen = 0;
};

TEST_P(LostCounter, StopsThePrintUntilItsNumberIsGivenAndBeginsNoOtherAnew) {
    const Loss& loss = GetParam();
    startProgram();
    addBooking();
    EXPECT_EQ(print("Rechnung"), "Rechnung Nr. 1");
    EXPECT_EQ(print("Angebot"), "Angebot Nr. 1");
    giveNumber(&frmOptionsDialog::txtInvoiceNumber, "0003");
    giveNumber(&frmOptionsDialog::txtOfferNumber, "0051");
    endRun();
    if (loss.emptied)
        ASSERT_TRUE(QFile(reports() + loss.lost).resize(0));
    else
        ASSERT_TRUE(QString(loss.lost).endsWith(".kinp")
                        ? QFile::remove(reports() + loss.lost)
                        : QDir(reports() + loss.lost).removeRecursively());

    startProgram();
    told();
    const QString folder = reports() + QStringLiteral("Global Resources");
    const QString invoiceMissing =
        loss.emptied ? QStringLiteral("Die Zählerdatei „%1“ ist leer, obwohl schon Nummern "
                                      "vergeben wurden")
                           .arg(counterPath("InvoiceNumber"))
        : QFileInfo(folder).isDir()
            ? QStringLiteral("Die Zählerdatei „%1“ fehlt").arg(counterPath("InvoiceNumber"))
            : QStringLiteral("Der Ordner „%1“ mit dem Zähler „InvoiceNumber“ fehlt").arg(folder);
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(print("Rechnung"), "");
        EXPECT_EQ(told(), stopped("Rechnung", invoiceMissing, "Rechnungsnummer"));
    }
    EXPECT_EQ(counter("InvoiceNumber"), loss.emptied ? "" : "fehlt");
    giveNumber(&frmOptionsDialog::txtInvoiceNumber, "0003");
    EXPECT_EQ(print("Rechnung"), "Rechnung Nr. 0004");
    if (loss.offerLost) {
        EXPECT_EQ(print("Angebot"), "");
        EXPECT_EQ(
            told(),
            stopped("Angebot",
                    QStringLiteral("Die Zählerdatei „%1“ fehlt").arg(counterPath("OfferNumber")),
                    "Angebotsnummer"));
        EXPECT_EQ(counter("OfferNumber"), "fehlt");
        giveNumber(&frmOptionsDialog::txtOfferNumber, "0051");
    }
    EXPECT_EQ(print("Angebot"), "Angebot Nr. 0052");
    EXPECT_EQ(told(), "");
    EXPECT_EQ(counter("InvoiceNumber"), "0004\n");
    EXPECT_EQ(counter("OfferNumber"), "0052\n");
}

// A template a user keeps under a name of his own, with a counter file named alike beside the
// shared ones (as earlier versions kept another user's templates after a move), is a template like
// any other: it counts on with the database's own invoice number, in one series with the others,
// and no number is given twice.
TEST_F(LostCounter, ATemplateUnderAKeptNameCountsInTheOneSeries) {
    startProgram();
    addBooking();
    const QString kept = QStringLiteral("Rechnung ersetzt 2026-03-09 10-15-00");
    ASSERT_TRUE(QFile::copy(reports() + "Rechnung.krpt", reports() + kept + ".krpt"));
    QFile keptCounter(reports() +
                      "Global Resources/InvoiceNumber ersetzt 2026-03-09 10-15-00.kinp");
    ASSERT_TRUE(keptCounter.open(QIODevice::WriteOnly));
    keptCounter.write("1042\n");
    keptCounter.close();
    giveNumber(&frmOptionsDialog::txtInvoiceNumber, "1042");
    EXPECT_EQ(print("Rechnung"), "Rechnung Nr. 1043");
    EXPECT_EQ(print("Rechnung", kept), "Rechnung Nr. 1044");
    EXPECT_EQ(print("Rechnung"), "Rechnung Nr. 1045");
    EXPECT_EQ(counter("InvoiceNumber"), "1045\n");
}

// A number the user typed in the settings before anything was printed is a number given: the
// series has begun, and the counter emptied afterwards stops the print instead of giving 1 again.
TEST_F(LostCounter, ANumberTypedBeforeTheFirstPrintBeginsTheSeries) {
    startProgram();
    addBooking();
    giveNumber(&frmOptionsDialog::txtInvoiceNumber, "0041");
    EXPECT_EQ(counter("InvoiceNumber"), "0041\n");
    endRun();
    ASSERT_TRUE(QFile(counterPath("InvoiceNumber")).resize(0));

    startProgram();
    expectStoppedAsEmptied();
    EXPECT_EQ(counter("InvoiceNumber"), "");
}

// A new database that finds a counter with a number in its report folder (left there from before)
// takes its series as begun: that counter emptied afterwards stops the print instead of giving 1.
TEST_F(LostCounter, ACounterANewDatabaseFindsWithANumberHasBegunItsSeries) {
    ASSERT_TRUE(QDir().mkpath(reports() + QStringLiteral("Global Resources")));
    QFile left(counterPath("InvoiceNumber"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("0041\n");
    left.close();
    startProgram();
    addBooking();
    endRun();
    ASSERT_TRUE(QFile(counterPath("InvoiceNumber")).resize(0));

    startProgram();
    expectStoppedAsEmptied();
    EXPECT_EQ(print("Angebot"), "Angebot Nr. 1");
}

// The series begins with the first number its counter holds: a first print whose number could not
// be stored gave none, and the next one, once the counter can be stored, gives 1.
TEST_F(LostCounter, AFirstPrintThatCouldNotStoreItsNumberGaveNone) {
    startProgram();
    addBooking();
    told();
    {
        const ReadOnlyFolder locked(reports() + QStringLiteral("Global Resources"));
        if (!locked.active())
            GTEST_SKIP() << "the file system lets every folder be written";
        EXPECT_EQ(print("Rechnung"), "");
        EXPECT_EQ(told(), QStringLiteral("Der Bericht „Rechnung.krpt“ wurde nicht gedruckt: Die "
                                         "Zählerdatei „%1“ konnte nicht gespeichert werden: Der "
                                         "Ordner ist schreibgeschützt; sie ist unverändert, und "
                                         "der Bericht lässt sich drucken, sobald sie gespeichert "
                                         "werden kann.")
                              .arg(counterPath("InvoiceNumber"))
                              .toStdString());
    }
    EXPECT_EQ(counter("InvoiceNumber"), "");
    endRun();
    startProgram();
    told();
    EXPECT_EQ(print("Rechnung"), "Rechnung Nr. 1");
    EXPECT_EQ(told(), "");
    EXPECT_EQ(counter("InvoiceNumber"), "1\n");
}

INSTANTIATE_TEST_SUITE_P(Table, LostCounter, ::testing::ValuesIn(kLosses),
                         [](const ::testing::TestParamInfo<Loss>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
