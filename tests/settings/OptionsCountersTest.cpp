#include "settings/OptionsWindowFixture.h"

#include "db/mdlMain_database.h"
#include "support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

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

TEST_F(OptionsCounters, TheFieldsShowTheFirstLinesAndAnEditedCounterIsStored) {
    write("InvoiceNumber", "R-26-0041\r\nalt\n");
    frmOptionsDialog& w = window();
    EXPECT_EQ(w.txtInvoiceNumber->text(), "R-26-0041");
    EXPECT_EQ(w.txtOfferNumber->text(), ""); // no file
    w.txtInvoiceNumber->setText("");
    ok();
    EXPECT_EQ(read("InvoiceNumber"), "\n");
    EXPECT_EQ(read("OfferNumber"), "\n"); // a missing counter is made
    reopened().txtOfferNumber->setText("A-7");
    ok();
    EXPECT_EQ(read("OfferNumber"), "A-7\n");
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
