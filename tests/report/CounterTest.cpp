/*
 * Tests the numbered counters that a report template takes from small .kinp files with its Load
 * tag. The first tests call CounterFile directly, for the rules on values, names and the bytes of
 * a file. The others write a template, run it through the generator as a print or a preview, and
 * then compare the resulting lines, the bytes left in the counter file and the messages shown. A
 * print stores the numbers it gave, while a preview starts again from the stored one each time.
 */
#include "fw/Encoding.h"
#include "fw/PrinterSurface.h"
#include "report/ReportFixture.h"
#include "report/engine/CounterFile.h"
#include "support/FileBytes.h"
#include "support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Begins each test with the invoice number at 1041 and an empty offer number, both in the shared
// folder. The report's own folder is not made here, so the shared counters apply until a test
// creates it.
class CounterTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        QDir().mkpath(shared());
        writeBytes(invoiceNumber(), "1041\n");
        // As a new database begins it: no number given yet.
        writeBytes(shared() + QStringLiteral("OfferNumber.kinp"), "");
    }
    QString shared() const { return reports() + QStringLiteral("Global Resources/"); }
    QString invoiceNumber() const { return shared() + QStringLiteral("InvoiceNumber.kinp"); }
    // The folder's name follows the report's, which print sets to Test.
    QString own() const { return reports() + QStringLiteral("Test Resources/"); }

    // Prints the template to a PDF and gives the draw pass's line results.
    QStringList print(const QStringList& lines) {
        // The template and the PDF printer have to be in place before Generate, and null previews
        // make the run a print. Earlier passes leave their results in front, so only the last
        // ones, one per template line, are returned.
        writeTemplate(QStringLiteral("Test"), lines);
        printTo(path(QStringLiteral("out.pdf")));
        generator->setOPreview(nullptr);
        generator->setOPreviewThumbnail(nullptr);
        generator->Generate();
        return results().mid(int(results().size()) - int(lines.size()));
    }
    // The messages shown that hold the text.
    int told(const QString& text) const {
        // Counts messages, not occurrences: a message that holds the text twice still counts once.
        int count = 0;
        for (const DialogAnswers::Shown& shown : answers->shown())
            count += shown.texts.join(QLatin1Char('\n')).contains(text) ? 1 : 0;
        return count;
    }
    // The same as a preview.
    QStringList look(const QStringList& lines) {
        // A print before this leaves both previews null, so they are set again ahead of the run.
        generator->setOPreview(&preview);
        generator->setOPreviewThumbnail(&thumbnail);
        run(lines);
        return results().mid(int(results().size()) - int(lines.size()));
    }
};

} // namespace

// Leading zeros are kept by padding to the old width, as 0099 gives 0100, but a number that
// outgrows its width gets longer, as 99 gives 100. Ten digits are the limit, so 9999999999 has no
// successor and gives an empty text.
TEST(CounterFile, AdvancesANumberOfDigitsByOneKeepingTheWidth) {
    const struct {
        const char* stored;
        const char* next; // empty: none after it
    } cases[] = {
        {"1041", "1042"},
        {"0041", "0042"},
        {"0099", "0100"},
        {"099", "100"},
        {"99", "100"},
        {"9", "10"},
        {"", "1"},
        {"999999999", "1000000000"},
        {"0999999999", "1000000000"},
        {"9999999999", ""},
    };
    for (const auto& c : cases) {
        // The empty value and the highest number count as valid too. That a value holds a number
        // therefore does not mean that advance can give another.
        EXPECT_TRUE(CounterFile::holdsNumber(QString::fromUtf8(c.stored))) << c.stored;
        EXPECT_EQ(CounterFile::advance(QString::fromUtf8(c.stored)), QString::fromUtf8(c.next))
            << c.stored;
    }
}

TEST(CounterFile, HoldsNoNumberWithAnythingButDigitsOrWithMoreThanTen) {
    // The last two values are Arabic-Indic and full-width digits. Unicode counts them as digits,
    // so a test such as QChar::isDigit would let them in; only 0 to 9 are allowed. Signs and
    // spaces at either end are refused as well, not trimmed.
    for (const char* value : {"ABC", "RE-0099", "2024-0099", "-5", "+5", " 41", "41 ", "4,5",
                              "12345678901", "١٢", "０１"})
        EXPECT_FALSE(CounterFile::holdsNumber(QString::fromUtf8(value))) << value;
}

TEST(CounterFile, RefusesNamesThatLeaveTheFolder) {
    // Two dots are refused even inside a name, as in x..y, and so is a leading dot. Inner spaces
    // and digits are allowed.
    for (const char* name : {"", "../InvoiceNumber", "a/b", "a\\b", ".hidden", "x..y"})
        EXPECT_FALSE(CounterFile::isSafeName(QString::fromUtf8(name))) << name;
    EXPECT_TRUE(CounterFile::isSafeName(QStringLiteral("Invoice Number 2")));
}

// A file of several lines is read whole, so that a second number or a note after the first is
// not dropped unseen: it holds no number.
TEST_F(CounterTest, TheFileIsReadWholeAndWrittenAsOneLineEndedByLf) {
    // CR LF, a lone CR and LF each end a line. The lines are joined by one space and the empty
    // ones at the end are dropped, so the words left in the value keep it from passing as 0042.
    writeBytes(invoiceNumber(), "0042\r\nzweite\rdritte\n\n");
    QString value;
    EXPECT_EQ(CounterFile::read(invoiceNumber(), value), CounterFile::Read::Done);
    EXPECT_EQ(value, QStringLiteral("0042 zweite dritte"));
    EXPECT_FALSE(CounterFile::holdsNumber(value));
    // Saved by an editor as UTF-16 with its byte-order mark.
    writeBytes(invoiceNumber(), QByteArray("\xFF\xFE\n\0"
                                           "0\0"
                                           "0\0"
                                           "4\0"
                                           "3\0",
                                           12));
    // The length 12 is given because the text holds zero bytes, and the literal is split so that a
    // zero byte and the digit after it do not read as one octal escape. The line break in front is
    // dropped.
    EXPECT_EQ(CounterFile::read(invoiceNumber(), value), CounterFile::Read::Done);
    EXPECT_EQ(value, QStringLiteral("0043"));
    // Writing does not ask for a number. The é becomes the single byte 8E, as in Mac Roman, where
    // UTF-8 would take two.
    ASSERT_TRUE(CounterFile::write(invoiceNumber(), QStringLiteral("Nr. 7 é")));
    EXPECT_EQ(bytesOf(invoiceNumber()), QByteArray("Nr. 7 \x8e\n"));
    EXPECT_EQ(CounterFile::read(shared() + QStringLiteral("None.kinp"), value),
              CounterFile::Read::Missing);
    // The value still held 0043 from the read before, so a missing file has to clear it.
    EXPECT_TRUE(value.isEmpty());
}

TEST_F(CounterTest, APrintAdvancesOncePerDrawAndStoresTheNumber) {
    // Equal tags in one line share one number, and a tag without a step shows the number last
    // given. The 5 does not make the counter go up by five: the empty offer number becomes 1.
    // Without the comma the tag prints nothing, and with a space too many it stays as text;
    // neither moves the counter.
    const QStringList lines = {
        QStringLiteral("Nr. <KVHT-Load InvoiceNumber, 1> = <KVHT-Load InvoiceNumber, 1>"),
        QStringLiteral("wieder <KVHT-Load InvoiceNumber>"),
        QStringLiteral("Angebot <KVHT-Load OfferNumber, 5>"),
        QStringLiteral("ohne Komma <KVHT-Load InvoiceNumber 1>"),
        QStringLiteral(
            "anders geschrieben <KVHT-Load  InvoiceNumber, 1> <KVHT-Load InvoiceNumber ,1>"),
    };
    const QStringList expected = {
        QStringLiteral("Nr. 1042 = 1042"),
        QStringLiteral("wieder 1042"),
        QStringLiteral("Angebot 1"),
        QStringLiteral("ohne Komma "),
        QStringLiteral(
            "anders geschrieben <KVHT-Load  InvoiceNumber, 1> <KVHT-Load InvoiceNumber ,1>"),
    };
    EXPECT_EQ(print(lines), expected);
    // The count pass showed the same numbers and stored nothing.
    EXPECT_EQ(results().mid(int(lines.size()), 1), expected.mid(0, 1));
    EXPECT_EQ(bytesOf(invoiceNumber()), QByteArray("1042\n"));
    EXPECT_EQ(bytesOf(shared() + QStringLiteral("OfferNumber.kinp")), QByteArray("1\n"));

    EXPECT_EQ(print(lines.mid(0, 1)), QStringList{QStringLiteral("Nr. 1043 = 1043")});
    // The same line drawn twice takes two numbers, since sharing ends with the line.
    EXPECT_EQ(print({lines[0], lines[0]}),
              (QStringList{QStringLiteral("Nr. 1044 = 1044"), QStringLiteral("Nr. 1045 = 1045")}));
    EXPECT_EQ(bytesOf(invoiceNumber()), QByteArray("1045\n"));
}

// The chooser's thumbnail too shows the number a print would take, and uses none up.
TEST_F(CounterTest, APreviewAndAThumbnailShowTheNextNumbersAndKeepTheStoredOne) {
    const QStringList lines = {QStringLiteral("<KVHT-Load InvoiceNumber, 1>"),
                               QStringLiteral("<KVHT-Load InvoiceNumber, 1>"),
                               QStringLiteral("<KVHT-Load InvoiceNumber>")};
    // Each mode runs twice, so that a number kept from one run to the next would show as 1044. The
    // last round leaves the thumbnail mode on for the look at the empty counter below.
    for (const bool thumbnail : {false, false, true, true}) {
        generator->setBThumbnail(thumbnail);
        EXPECT_EQ(look(lines), (QStringList{QStringLiteral("1042"), QStringLiteral("1043"),
                                            QStringLiteral("1043")}));
    }
    EXPECT_EQ(bytesOf(invoiceNumber()), QByteArray("1041\n"));
    // A counter that has given no number yet shows the first one.
    writeBytes(invoiceNumber(), "");
    EXPECT_EQ(look(lines.mid(0, 1)), QStringList{QStringLiteral("1")});
    EXPECT_EQ(bytesOf(invoiceNumber()), QByteArray());
}

TEST_F(CounterTest, TheReportsOwnCounterComesFirst) {
    QDir().mkpath(own());
    writeBytes(own() + QStringLiteral("InvoiceNumber.kinp"), "0099\n");
    EXPECT_EQ(print({QStringLiteral("<KVHT-Load InvoiceNumber, 1>")}),
              QStringList{QStringLiteral("0100")});
    EXPECT_EQ(bytesOf(own() + QStringLiteral("InvoiceNumber.kinp")), QByteArray("0100\n"));
    // Only the counter that was used is advanced; the shared one of the same name stays.
    EXPECT_EQ(bytesOf(invoiceNumber()), QByteArray("1041\n"));
}

// A new database begins the invoice number with an empty file: without it, or without its
// folder, it was lost, and nothing is printed or written until the user gives it anew. A counter
// of another name begins at 1.
TEST_F(CounterTest, WithoutTheInvoiceNumberOrItsFolderNothingIsPrintedOrWritten) {
    const QStringList lines = {QStringLiteral("[<KVHT-Load InvoiceNumber, 1>]")};
    // Of a report folder that is not the database's, nothing tells whether numbers were given.
    const QString give = QStringLiteral("; tragen Sie die zuletzt vergebene Rechnungsnummer in den "
                                        "Einstellungen unter „Ausdruck“ ein (0, wenn noch keine "
                                        "vergeben wurde).");
    QFile::remove(invoiceNumber());
    print(lines);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out.pdf"))));
    // The missing file must not be created by the failed print, or the numbering would start again
    // at 1 unnoticed.
    EXPECT_FALSE(QFileInfo::exists(invoiceNumber()));
    EXPECT_EQ(
        told(QStringLiteral("Der Bericht „Test.krpt“ wurde nicht gedruckt: Die Zählerdatei „") +
             invoiceNumber() + QStringLiteral("“ fehlt") + give),
        1);
    look(lines);
    EXPECT_EQ(
        told(QStringLiteral("Der Bericht „Test.krpt“ wird nicht angezeigt: Die Zählerdatei „") +
             invoiceNumber() + QStringLiteral("“ fehlt") + give),
        1);
    EXPECT_EQ(print({QStringLiteral("<KVHT-Load Mahnung, 1>")}), QStringList{QStringLiteral("1")});
    // The print of the other counter made a PDF, which would spoil the check after the next print.
    QFile::remove(path(QStringLiteral("out.pdf")));
    QDir(shared()).removeRecursively();
    print(lines);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(shared()));
    // With the folder gone the message names the folder, without its closing slash, and the
    // counter instead of the file.
    EXPECT_EQ(told(QStringLiteral("Der Bericht „Test.krpt“ wurde nicht gedruckt: Der Ordner „") +
                   shared().chopped(1) + QStringLiteral("“ mit dem Zähler „InvoiceNumber“ fehlt") +
                   give),
              1);
}

TEST_F(CounterTest, RefusedNamesPrintNothingAndAreToldOnce) {
    // This file lies just where ../Outside leads from the shared folder, so following the name
    // would turn its 5 into 6.
    writeBytes(reports() + QStringLiteral("Outside.kinp"), "5\n");
    EXPECT_EQ(print({QStringLiteral("[<KVHT-Load ../Outside, 1>][<KVHT-Load .x, 1>]"),
                     QStringLiteral("[<KVHT-Load /etc/passwd>][<KVHT-Load a\\b, 1>]")}),
              (QStringList{QStringLiteral("[][]"), QStringLiteral("[][]")}));
    EXPECT_EQ(bytesOf(reports() + QStringLiteral("Outside.kinp")), QByteArray("5\n"));
    // The line is worked out in more than one pass, yet its message comes once. Unlike a lost
    // invoice number, a refused name does not stop the report.
    EXPECT_EQ(told(QStringLiteral("konnte in Zeile 1 nicht ausgeführt werden: Der Zählername "
                                  "„../Outside“ ist nicht zulässig.")),
              1);
}

// The run stores its numbers before the printer takes a page: one that cannot be stored stops it.
TEST_F(CounterTest, ACounterThatCannotBeStoredKeepsItsFileAndNothingIsPrinted) {
    const ReadOnlyFolder readOnly(shared());
    // Where the folder still takes writes, as it may for a superuser, the store would succeed and
    // the test could show nothing.
    if (!readOnly.active())
        GTEST_SKIP() << "the file system lets every write through";
    // The two lines would take 1042 and 1043. Neither may reach the file, and the failure is told
    // once for both.
    print({QStringLiteral("<KVHT-Load InvoiceNumber, 1>"),
           QStringLiteral("<KVHT-Load InvoiceNumber, 1>")});
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out.pdf"))));
    EXPECT_EQ(bytesOf(invoiceNumber()), QByteArray("1041\n"));
    EXPECT_EQ(
        told(QStringLiteral("Der Bericht „Test.krpt“ wurde nicht gedruckt: Die Zählerdatei „") +
             invoiceNumber() +
             QStringLiteral("“ konnte nicht gespeichert werden: Der Ordner ist "
                            "schreibgeschützt; sie ist unverändert, und der Bericht lässt sich "
                            "drucken, sobald sie gespeichert werden kann.")),
        1);
}

TEST_F(CounterTest, ACounterThatCannotBeReadIsNeitherAdvancedNorOverwritten) {
    QFile::remove(invoiceNumber());
    // A folder of that name exists but cannot be read as a file, so this is a failed read and not
    // a missing counter.
    QDir().mkpath(invoiceNumber()); // a folder where the file should be
    print({QStringLiteral("[<KVHT-Load InvoiceNumber, 1>]")});
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out.pdf"))));
    EXPECT_TRUE(QFileInfo(invoiceNumber()).isDir());
    EXPECT_EQ(told(QStringLiteral("Die Zählerdatei „") + invoiceNumber() +
                   QStringLiteral("“ konnte nicht gelesen werden")),
              1);
    // A second number past many blank lines is no less a second number.
    QDir(invoiceNumber()).removeRecursively();
    // 4 + 70000 + 5 bytes are 70009, more than the 65536 of 64 KB. Reading just the first part
    // would find 0099 and blank lines, and would give out 0100 a second time.
    const QByteArray tooLarge = "0099" + QByteArray(70000, '\n') + "0100\n";
    writeBytes(invoiceNumber(), tooLarge);
    print({QStringLiteral("[<KVHT-Load InvoiceNumber, 1>]")});
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out.pdf"))));
    EXPECT_EQ(bytesOf(invoiceNumber()), tooLarge);
    // The reason is part of the text looked for, so the message about the folder above is not
    // counted.
    EXPECT_EQ(told(QStringLiteral("Die Zählerdatei „") + invoiceNumber() +
                   QStringLiteral("“ konnte nicht gelesen werden: Die Datei ist mit mehr als 64 KB "
                                  "zu groß für einen Zähler; tragen Sie die zuletzt vergebene "
                                  "Rechnungsnummer in den Einstellungen unter „Ausdruck“ ein (0, "
                                  "wenn noch keine vergeben wurde).")),
              1);
}

// A preview shows no number a print could not give either.
TEST_F(CounterTest, APreviewOfACounterWithoutANumberShowsNothingAndTells) {
    writeBytes(invoiceNumber(), "RE-0099\n");
    look({QStringLiteral("Nr. <KVHT-Load InvoiceNumber, 1>")});
    // The whole preview stays empty, not just the line with the tag.
    EXPECT_TRUE(preview.draws().isEmpty());
    EXPECT_EQ(
        told(QStringLiteral("Der Bericht „Test.krpt“ wird nicht angezeigt: Die Zählerdatei „") +
             invoiceNumber() +
             QStringLiteral("“ enthält „RE-0099“ und keine Nummer aus höchstens 10 Ziffern; "
                            "tragen Sie die zuletzt vergebene Rechnungsnummer in den "
                            "Einstellungen unter „Ausdruck“ ein (0, wenn noch keine vergeben "
                            "wurde).")),
        1);
    EXPECT_EQ(bytesOf(invoiceNumber()), QByteArray("RE-0099\n"));
}
