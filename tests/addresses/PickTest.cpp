/*
 * Runs a report whose script needs an address and checks how the address book serves as its
 * picker. Each test writes a script with writeInvoice(), sets onPick to act in the book, and calls
 * Generate(), which opens the book modally, fills the generator's address fields and prints to
 * `pdf`. The lambda in onPick therefore runs in the middle of Generate(), and what it sees is kept
 * in `seen` for the checks afterwards. Every test ends by making sure that the book is gone and
 * has left no entry in the Windows menu.
 */
#include "addresses/AddressesFixture.h"
#include "addresses/frmAddress.h"
#include "addresses/mdlMain_addresswindows.h"
#include "fw/Encoding.h"
#include "fw/ListBox.h"
#include "fw/PrinterSetup.h"
#include "report/engine/CReportGenerator.h"
#include "report/engine/ReportDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>

namespace {

using Address = CInvProjects::Address;

// The nine values stand in the order of the field names in invoice(). None is empty, so each gives
// the text search something to find, and the umlauts and the apostrophe have to survive the way
// into the PDF.
const Address kInvoiceAddress =
    Address::of({"Frau", "Jördis", "O'Neil", "Bäckerei Groß", "Hauptstraße 5", "Hinterhaus",
                 "Österreich", "1010", "Wien"});

// An invoice that prints the nine address fields, each on a line of its own.
QStringList invoice(bool subject) {
    QStringList lines;
    int top = 40;
    for (const char* field : {"Title", "FirstName", "LastName", "Company", "Address1", "Address2",
                              "Country", "ZipCode", "Place"}) {
        lines << QStringLiteral("KDrawString \"Feld <KVHT-Address.%1>\", 40, %2")
                     .arg(QLatin1String(field))
                     .arg(top);
        // The fields stand at heights 40, 60 and so on up to 200, which keeps them clear of the
        // subject at 300.
        top += 20;
    }
    if (subject)
        lines << QStringLiteral("KDrawString \"<KVHT-Subject>\", 40, 300");
    return lines;
}

class Pick : public AddressesFixture {
protected:
    void SetUp() override {
        AddressesFixture::SetUp();
        addAddresses({address("Anders", "Alpha"), kInvoiceAddress});
        QDir().mkpath(path("Reports"));
        pdf = path("Rechnung.pdf");
        generator = std::make_shared<CReportGenerator>();
        generator->setSReportPath(path("Reports/"));
        generator->setSReportName(QStringLiteral("Rechnung.krpt"));
        generator->setBDisplayDialogs(true);
        fw::PrinterSetup setup;
        setup.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                        QMarginsF(10, 10, 10, 10), QPageLayout::Point));
        generator->setOPrinterSetup(setup);
        // The handler only counts the call and leaves the generator as it is, which counts as a
        // cancelled subject.
        ReportDialogs::askSubject().set([this](CReportGenerator&) { ++subjectsAsked; });
    }
    void TearDown() override {
        // The handler captures this fixture, so it must be gone before the fixture is.
        ReportDialogs::askSubject().set({});
        AddressesFixture::TearDown();
    }

    void writeInvoice(bool subject) {
        // A failed ASSERT leaves only this helper; the test itself runs on and fails later for
        // want of its script.
        ASSERT_TRUE(fw::writeTextFile(path("Reports/Rechnung.krpt"), invoice(subject).join('\r'),
                                      fw::Encoding::MacRoman));
    }
    // The book's state as the pick found it, and its title while the report ran.
    struct Seen {
        QString title;
        bool modal = false;
        bool buttons = false;
    };
    // Picks the address with that last name by a double-click.
    void pickByDoubleClick(const QString& lastName) {
        // The name is captured by value because the lambda runs later, inside Generate(). The
        // state is read before the double-click, which ends the pick.
        onPick = [this, lastName](frmAddress& book) {
            seen.title = book.windowTitle();
            seen.modal = QApplication::activeModalWidget() == &book;
            seen.buttons = book.cmdAddAdress->isVisible() || book.cmdEdit->isVisible() ||
                           book.cmdDelete->isVisible();
            for (int row = 0; row < book.lstAddress->ListCount(); ++row)
                if (book.lstAddress->Cell(row, 3) == lastName)
                    doubleClick(book, row);
        };
    }
    static QString pdfText(const QString& file) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, "-"});
        // Waits up to 30 seconds. If the tool can't run, the result is an empty text and the
        // searches for the fields fail.
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }
    void expectGoneWithoutMenuEntry() {
        // Deletions queued with deleteLater() wait for an event loop; running them here lets
        // exists() show the final state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmAddress::exists());
        EXPECT_TRUE(windowEntries().isEmpty());
    }

    std::shared_ptr<CReportGenerator> generator;
    Seen seen;
    int subjectsAsked = 0;
};

TEST_F(Pick, ADoubleClickedAddressIsPrintedIntoTheInvoice) {
    writeInvoice(false);
    pickByDoubleClick("O'Neil");
    generator->Generate();
    EXPECT_EQ(seen.title, "Adresse für die Rechnung wählen");
    EXPECT_TRUE(seen.modal);
    EXPECT_FALSE(seen.buttons);
    // Between the pick and the print dialog the book's title changes from the request to the name
    // of the report.
    EXPECT_EQ(bookTitleAtPrint, "Rechnung.krpt");
    EXPECT_EQ(generator->sAddressLastName, "O'Neil");
    EXPECT_EQ(generator->sAddressPlace, "Wien");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString printed = pdfText(pdf);
    // The search includes the word before the field, so "1010" counts only where the script's own
    // line printed it, as "Feld 1010".
    for (const QString& field : kInvoiceAddress.fields())
        EXPECT_TRUE(printed.contains("Feld " + field)) << field.toStdString();
    EXPECT_EQ(subjectsAsked, 0);
    expectGoneWithoutMenuEntry();
}

TEST_F(Pick, ACancelledSubjectPrintsNothingAndClosesTheBook) {
    writeInvoice(true);
    pickByDoubleClick("O'Neil");
    generator->Generate();
    EXPECT_EQ(subjectsAsked, 1);
    // The address reaches the generator before the subject is asked for, so it is set although
    // nothing is printed.
    EXPECT_EQ(generator->sAddressCompany, "Bäckerei Groß");
    EXPECT_FALSE(QFileInfo::exists(pdf));
    expectGoneWithoutMenuEntry();
}

TEST_F(Pick, ClosingTheBookWithoutAPickEndsTheRun) {
    writeInvoice(false);
    onPick = [](frmAddress& book) { book.close(); };
    generator->Generate();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(generator->sAddressLastName.isEmpty());
    expectGoneWithoutMenuEntry();
}

TEST_F(Pick, AnOpenMaintenanceBookServesThePickAndClosesAfterIt) {
    writeInvoice(false);
    // The book is already open for maintenance when the report asks for an address. The pick then
    // uses it as it is, which is why the title and the buttons differ from those of a book opened
    // for the pick.
    mdlMain::OpenAddressBook();
    frmAddress* open = &frmAddress::instance();
    pickByDoubleClick("O'Neil");
    generator->Generate();
    EXPECT_EQ(seen.title, "Adressen pflegen");
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.buttons);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    (void)open;
    expectGoneWithoutMenuEntry();
}

} // namespace
