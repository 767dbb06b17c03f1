#include "settings/OptionsWindowFixture.h"

#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "support/ReadOnlyFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace mdlMain;

namespace {

// The invoice and offer numbers on the tab "Ausdruck" and their counter files.
class OptionsCounters : public OptionsWindowFixture {
protected:
    void SetUp() override {
        OptionsWindowFixture::SetUp();
        QDir().mkpath(folder());
    }
    static QString folder() { return sgDatabasePath + "Reports/Global Resources/"; }
    static QString file(const char* name) { return folder() + name + ".kinp"; }
    static QByteArray read(const char* name) {
        QFile in(file(name));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("fehlt");
    }
    static void write(const char* name, const QByteArray& content) {
        QFile out(file(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
};

// Types into a number field on "Ausdruck" as a user does: the tab, a click into the field, all of
// it selected and written over.
void typeNumber(frmOptionsDialog& w, QLineEdit* field, const QString& text) {
    QTest::mouseClick(w.tabOptionsDialog, Qt::LeftButton, {},
                      w.tabOptionsDialog->tabRect(frmOptionsDialog::Printing).center());
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

TEST_F(OptionsCounters, TheFieldsShowTheCountersAndOnlyATypedNumberIsStored) {
    write("InvoiceNumber", "0041\r\n");
    frmOptionsDialog& w = window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.txtInvoiceNumber->text(), "0041");
    EXPECT_EQ(w.txtOfferNumber->text(), ""); // no file
    typeNumber(w, w.txtInvoiceNumber, "0100");
    QTest::mouseClick(w.cmdOptionsOk, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(read("InvoiceNumber"), "0100\n");
    EXPECT_EQ(read("OfferNumber"), "fehlt"); // untouched, not made
    // Without the folder an OK that sets no number does not make it anew with empty counters.
    ASSERT_TRUE(QDir(folder()).removeRecursively());
    QTest::mouseClick(reopened().cmdOptionsOk, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(folder()));
    frmOptionsDialog& again = reopened();
    typeNumber(again, again.txtOfferNumber, "0007");
    QTest::mouseClick(again.cmdOptionsOk, Qt::LeftButton);
    EXPECT_EQ(read("OfferNumber"), "0007\n");
}

// The fields show a counter whole, as its file holds it, past blank lines and an editor's
// byte-order mark; an OK that leaves it so writes nothing over it, whatever it holds, and stores
// the other settings.
TEST_F(OptionsCounters, TheFieldsShowTheCounterAsItsFileHoldsItAndAnUntouchedOkKeepsIt) {
    const struct {
        QByteArray stored;
        const char* shown;
    } cases[] = {{"\n0099\n", "0099"},
                 {"\r\n0100\r\n", "0100"},
                 {"\xEF\xBB\xBF"
                  "0042\n",
                  "0042"},
                 {" \n\r\n", ""},
                 {"12345678901234567890\n", "12345678901234567890"},
                 {"00000000000000000099\n", "00000000000000000099"},
                 {"RE-2024-0099\n", "RE-2024-0099"},
                 {"0099\n0100\n", "0099 0100"},
                 {"0099\r\n\r\n0100\r\n", "0099 0100"}};
    bool withRate = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        write("OfferNumber", c.stored);
        write("InvoiceNumber", c.stored);
        frmOptionsDialog& w = reopened();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(w.txtInvoiceNumber->text(), c.shown);
        EXPECT_EQ(w.txtOfferNumber->text(), c.shown);
        QTest::mouseClick(w.tabOptionsDialog, Qt::LeftButton, {},
                          w.tabOptionsDialog->tabRect(frmOptionsDialog::Printing).center());
        QTest::mouseClick(w.chkPrintWithPrice, Qt::LeftButton, {}, QPoint(8, 10));
        withRate = !withRate;
        QTest::mouseClick(w.cmdOptionsOk, Qt::LeftButton);
        EXPECT_FALSE(frmOptionsDialog::exists());
        EXPECT_EQ(bgPrintWithPrice, withRate);
        EXPECT_EQ(read("InvoiceNumber"), c.stored);
        EXPECT_EQ(read("OfferNumber"), c.stored);
    }
    EXPECT_EQ(messages(), QStringList());
}

// A number that is not digits alone is refused with a word; the window stays on the field.
TEST_F(OptionsCounters, ANumberThatIsNotDigitsAloneIsRefused) {
    write("InvoiceNumber", "41\n");
    write("OfferNumber", "7\n");
    const struct {
        const char* typed;
        bool offer;
    } cases[] = {{"RE-0099", false}, {"2024-0099", false}, {"", false},
                 {" 41", false},     {"4,5", true},        {"A-7", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        frmOptionsDialog& w = reopened();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QLineEdit* field = c.offer ? w.txtOfferNumber : w.txtInvoiceNumber;
        typeNumber(w, field, QString::fromUtf8(c.typed));
        QTest::mouseClick(w.tabOptionsDialog, Qt::LeftButton, {},
                          w.tabOptionsDialog->tabRect(frmOptionsDialog::Display).center());
        const qsizetype before = messages().size();
        QTest::mouseClick(w.cmdOptionsOk, Qt::LeftButton);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().last(),
                  QStringLiteral("Die aktuelle %1 darf nur aus höchstens 10 Ziffern bestehen, "
                                 "z. B. 0099. Bitte erfassen Sie die Nummer erneut!")
                      .arg(c.offer ? "Angebotsnummer" : "Rechnungsnummer"));
        ASSERT_TRUE(frmOptionsDialog::exists());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.tabOptionsDialog->currentIndex(), frmOptionsDialog::Printing);
        EXPECT_EQ(w.focusWidget(), field);
        EXPECT_EQ(read("InvoiceNumber"), "41\n");
        EXPECT_EQ(read("OfferNumber"), "7\n");
    }
    // A counter that holds letters from elsewhere is refused only once the user changes it.
    write("InvoiceNumber", "R-26-0041\n");
    QTest::mouseClick(reopened().cmdOptionsOk, Qt::LeftButton);
    EXPECT_FALSE(frmOptionsDialog::exists());
    EXPECT_EQ(read("InvoiceNumber"), "R-26-0041\n");
    // The field that shows a longer counter whole takes no longer number for it.
    write("InvoiceNumber", "12345678901234567890\n");
    frmOptionsDialog& w = reopened();
    typeNumber(w, w.txtInvoiceNumber, "123456789012");
    QTest::mouseClick(w.cmdOptionsOk, Qt::LeftButton);
    EXPECT_TRUE(frmOptionsDialog::exists());
    EXPECT_TRUE(messages().last().startsWith("Die aktuelle Rechnungsnummer darf nur aus höchstens "
                                             "10 Ziffern bestehen"));
    EXPECT_EQ(read("InvoiceNumber"), "12345678901234567890\n");
}

// A report that advances a number while the window is open keeps its step: OK writes only a
// counter the user changed.
TEST_F(OptionsCounters, AnIncrementMadeMeanwhileSurvivesAnUntouchedOk) {
    write("InvoiceNumber", "41\n");
    write("OfferNumber", "7\n");
    frmOptionsDialog& w = window();
    write("InvoiceNumber", "42\n");
    w.txtOfferNumber->setText("100");
    ok();
    EXPECT_EQ(read("InvoiceNumber"), "42\n");
    EXPECT_EQ(read("OfferNumber"), "100\n");
}

TEST_F(OptionsCounters, ACounterThatCannotBeStoredIsNamedAndKept) {
    write("InvoiceNumber", "41\n");
    write("OfferNumber", "7\n");
    frmOptionsDialog& w = window();
    w.txtInvoiceNumber->setText("50");
    const ReadOnlyFolder locked(folder());
    if (!locked.active())
        GTEST_SKIP() << "the file system lets every folder be written";
    ok();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Der Zähler „InvoiceNumber“ konnte nicht gespeichert "
                                         "werden: "))
        << messages()[0].toStdString();
    EXPECT_EQ(read("InvoiceNumber"), "41\n");
}

} // namespace
