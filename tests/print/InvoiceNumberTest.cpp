#include "print/TimeSheetFixture.h"

#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "report/authoring/frmSubject.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "report/engine/CReportGenerator.h"
#include "report/engine/ReportDialogs.h"
#include "support/FullFolder.h"
#include "support/PdfPrint.h"
#include "support/ReadOnlyFolder.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Invoices and offers printed as a user prints them: a double-click on the delivered report in
// the chooser, an address (picked in the address book above, stood in for here), the subject
// window and the print dialog, here a PDF file. The counter files are read after every print.
class InvoiceNumberTest : public TimeSheetFixture {
protected:
    void SetUp() override {
        TimeSheetFixture::SetUp();
        CReportGenerator().CreateReportFolder();
        ReportDialogs::pickAddress().set([](CReportGenerator& run) {
            run.sAddressCompany = QStringLiteral("Bäckerei Groß");
            ReportDialogs::askSubject()(run);
        });
        ReportDialogs::askSubject().set(mdlMain::AskReportSubject);
        pdf = path("Rechnung.pdf");
        answers.reset();
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            if (auto* subject = qobject_cast<frmSubject*>(&dialog)) {
                answerSubject(*subject);
            } else if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
                print->printer()->setOutputFormat(QPrinter::PdfFormat);
                print->printer()->setOutputFileName(pdf);
                print->done(printCancelled ? QDialog::Rejected : QDialog::Accepted);
            } else {
                DialogAnswers::pressDefault(dialog);
            }
        });
        plainRows(3);
    }
    void TearDown() override {
        ReportDialogs::pickAddress().set({});
        ReportDialogs::askSubject().set({});
        TimeSheetFixture::TearDown();
    }

    static QString folder() {
        return mdlMain::sgDatabasePath + QStringLiteral("Reports/Global Resources");
    }
    static QString counterPath(const QString& name) {
        return folder() + QLatin1Char('/') + name + QStringLiteral(".kinp");
    }
    static QByteArray counter(const QString& name) {
        QFile file(counterPath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("fehlt");
    }
    static void setCounter(const QString& name, const QByteArray& bytes) {
        QFile file(counterPath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // The database's note of the counters that have given no number yet: both as a new database
    // begins, "-" for none, empty for no note (a database an earlier version made).
    void noteWaiting(const QString& names) {
        const QString null = QStringLiteral("Null");
        mdlMain::SaveOption(0, QStringLiteral("CountersWithoutNumber"),
                            names.isEmpty() ? null : names, null, null);
        db().commit();
    }

    // Double-clicks the report in the chooser: the text of the printed pages, none when no PDF
    // was written.
    QStringList print(const QString& report) {
        QFile::remove(pdf);
        doubleClickInChooser(report);
        return QFileInfo::exists(pdf) ? PdfPrint::pages(pdf) : QStringList();
    }
    // The messages shown since the last call.
    QStringList told() {
        QStringList texts;
        for (qsizetype i = seen; i < answers->shown().size(); ++i) {
            if (answers->shown()[i].title == QStringLiteral("KV-Horatally"))
                texts << answers->shown()[i].texts.join(QString()).trimmed();
        }
        seen = answers->shown().size();
        return texts;
    }
    // "Rechnung Nr. …" or "Angebot Nr. …" as printed, the number as it stands on the page.
    static QString numberLine(const QStringList& pages, const QString& heading) {
        const QRegularExpression line(QRegularExpression::escape(heading) +
                                      QStringLiteral(" Nr\\.[^\\S\\n]*(\\S*)"));
        const QRegularExpressionMatch m = line.match(pages.join(QLatin1Char('\n')));
        return m.hasMatch() ? heading + QStringLiteral(" Nr. ") + m.captured(1) : QString();
    }

    QString pdf;
    bool printCancelled = false;
    std::function<void(frmSubject&)> answerSubject = [](frmSubject& w) {
        QTest::mouseClick(w.cmdGenerate, Qt::LeftButton);
    };
    qsizetype seen = 0;
};

QString stopped(const QString& report, const QString& reason) {
    return QStringLiteral("Der Bericht „%1“ wurde nicht gedruckt: %2.").arg(report, reason);
}

} // namespace

// A counter holds a number in digits: it goes on from there, leading zeros kept, blank lines
// around it and an editor's byte-order mark read past. Anything else (blanks alone too) stops the
// print before a page is drawn, and so does a counter at its highest number.
TEST_F(InvoiceNumberTest, ACounterOfDigitsRunsOnAndAnyOtherStopsThePrintNamingItsFile) {
    const struct {
        QByteArray stored;
        QStringList printed; // one print each; empty: stopped
        QByteArray after;
        const char* reason; // of the stop, with %1 for the file
        bool offer = false;
        // What the user is told to do: by default, as the series has begun, to type the last
        // number given.
        const char* advice = nullptr;
    } cases[] = {
        {"", {"1", "2"}, "2\n", nullptr}, // a counter that gave no number yet
        {"0099\n", {"0100", "0101", "0102"}, "0102\n", nullptr},
        // Emptied after its first number: 1 again would number an invoice twice.
        {"", {"", ""}, "", "Die Zählerdatei „%1“ ist leer, obwohl schon Nummern vergeben wurden"},
        {"\n0099\n", {"0100", "0101"}, "0101\n", nullptr},
        {"\r\n0100\r\n\r\n", {"0101"}, "0101\n", nullptr},
        {" \t\n\n0050\n", {"0051"}, "0051\n", nullptr, true},
        {"\xEF\xBB\xBF"
         "0099\r\n",
         {"0100"},
         "0100\n",
         nullptr},
        {"\n", {"", ""}, "\n", "Die Zählerdatei „%1“ enthält nur Leerzeilen und keine Nummer"},
        {" \r\n\t\r\n",
         {""},
         " \r\n\t\r\n",
         "Die Zählerdatei „%1“ enthält nur Leerzeilen und keine Nummer",
         true},
        {"RE-0099\n",
         {"", ""},
         "RE-0099\n",
         "Die Zählerdatei „%1“ enthält „RE-0099“ und keine Nummer aus höchstens 10 Ziffern"},
        {"2024-0099\n",
         {""},
         "2024-0099\n",
         "Die Zählerdatei „%1“ enthält „2024-0099“ und keine Nummer aus höchstens 10 Ziffern"},
        {"12345678901234567890\n",
         {""},
         "12345678901234567890\n",
         "Die Zählerdatei „%1“ enthält „12345678901234567890“ und keine Nummer aus höchstens 10 "
         "Ziffern"},
        {"0099\n0100\n",
         {"", ""},
         "0099\n0100\n",
         "Die Zählerdatei „%1“ enthält „0099 0100“ und keine Nummer aus höchstens 10 Ziffern"},
        {"\r\n0099\r\n\r\n0100\r\n",
         {""},
         "\r\n0099\r\n\r\n0100\r\n",
         "Die Zählerdatei „%1“ enthält „0099 0100“ und keine Nummer aus höchstens 10 Ziffern",
         true},
        {"9999999998\n",
         {"9999999999", ""},
         "9999999999\n",
         "Die Zählerdatei „%1“ hat mit 9999999999 ihre höchste Nummer erreicht",
         false,
         "; tragen Sie in den Einstellungen unter „Ausdruck“ die Rechnungsnummer ein, auf die die "
         "nächste folgen soll"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        const QString name =
            c.offer ? QStringLiteral("OfferNumber") : QStringLiteral("InvoiceNumber");
        const QString heading = c.offer ? QStringLiteral("Angebot") : QStringLiteral("Rechnung");
        const QString report = heading + QStringLiteral(".krpt");
        const QString advice =
            c.advice ? QString::fromUtf8(c.advice)
                     : QStringLiteral("; tragen Sie die zuletzt vergebene %1 in den Einstellungen "
                                      "unter „Ausdruck“ ein")
                           .arg(c.offer ? "Angebotsnummer" : "Rechnungsnummer");
        setCounter(name, c.stored);
        told();
        for (const QString& number : c.printed) {
            SCOPED_TRACE(number.toStdString());
            const QStringList pages = print(report);
            if (number.isEmpty()) {
                EXPECT_FALSE(QFileInfo::exists(pdf));
                EXPECT_EQ(told(), QStringList{stopped(
                                      report, QString::fromUtf8(c.reason).arg(counterPath(name)) +
                                                  advice)});
                continue;
            }
            EXPECT_EQ(numberLine(pages, heading), heading + " Nr. " + number);
            EXPECT_EQ(told(), QStringList());
        }
        EXPECT_EQ(counter(name), c.after);
    }
}

// Every stop names the counter and says what to type in the settings so that it gives a number
// again: the last number given where the series has begun, 0 where none was given yet (the series
// then begins at 1), and either where the database does not tell.
TEST_F(InvoiceNumberTest, EveryStopNamesTheCounterAndTheAdviceThatFitsItsSeries) {
    const QString last = QStringLiteral("; tragen Sie die zuletzt vergebene %1 in den "
                                        "Einstellungen unter „Ausdruck“ ein");
    const QString none = QStringLiteral("; es wurde noch keine %1 vergeben: tragen Sie in den "
                                        "Einstellungen unter „Ausdruck“ 0 ein, damit die Nummern "
                                        "bei 1 beginnen");
    const QString unknown = last + QStringLiteral(" (0, wenn noch keine vergeben wurde)");
    const QString both = QStringLiteral("InvoiceNumber OfferNumber");
    const QByteArray tooLarge = "1" + QByteArray(70000, ' ') + "\n";
    const struct {
        const char* what;
        QString waiting; // the note of the series
        bool offer;
        std::function<void(const QString& name)> spoil;
        QString reason; // %1: the counter's file, %2: its folder
        QString advice;
    } cases[] = {
        {"blanks, none given", both, false, [](const QString& n) { setCounter(n, "\n \n"); },
         "Die Zählerdatei „%1“ enthält nur Leerzeilen und keine Nummer", none},
        {"blanks, not told",
         {},
         true,
         [](const QString& n) { setCounter(n, " \r\n"); },
         "Die Zählerdatei „%1“ enthält nur Leerzeilen und keine Nummer",
         unknown},
        {"other content, none given", both, false,
         [](const QString& n) { setCounter(n, "RE-1\n"); },
         "Die Zählerdatei „%1“ enthält „RE-1“ und keine Nummer aus höchstens 10 Ziffern", none},
        {"unreadable, none given", both, true, [&](const QString& n) { setCounter(n, tooLarge); },
         "Die Zählerdatei „%1“ konnte nicht gelesen werden: Die Datei ist mit mehr als 64 KB zu "
         "groß für einen Zähler",
         none},
        {"file missing, none given", both, false,
         [](const QString& n) { QFile::remove(counterPath(n)); }, "Die Zählerdatei „%1“ fehlt",
         none},
        {"folder missing, none given", both, true,
         [](const QString&) { QDir(folder()).removeRecursively(); },
         "Der Ordner „%2“ mit dem Zähler „OfferNumber“ fehlt", none},
        {"folder missing, not told",
         {},
         false,
         [](const QString&) { QDir(folder()).removeRecursively(); },
         "Der Ordner „%2“ mit dem Zähler „InvoiceNumber“ fehlt",
         unknown},
        {"other content, begun", QStringLiteral("-"), true,
         [](const QString& n) { setCounter(n, "12 13\n"); },
         "Die Zählerdatei „%1“ enthält „12 13“ und keine Nummer aus höchstens 10 Ziffern", last},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name =
            c.offer ? QStringLiteral("OfferNumber") : QStringLiteral("InvoiceNumber");
        const QString report =
            c.offer ? QStringLiteral("Angebot.krpt") : QStringLiteral("Rechnung.krpt");
        const QString title =
            c.offer ? QStringLiteral("Angebotsnummer") : QStringLiteral("Rechnungsnummer");
        ASSERT_TRUE(QDir().mkpath(folder()));
        setCounter(name, "");
        noteWaiting(c.waiting);
        c.spoil(name);
        const QByteArray kept = counter(name);
        told();
        EXPECT_TRUE(print(report).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(pdf));
        EXPECT_EQ(
            told(),
            QStringList{stopped(
                report, QString(c.reason).replace("%1", counterPath(name)).replace("%2", folder()) +
                            c.advice.arg(title))});
        EXPECT_EQ(counter(name), kept);
    }
}

// A database an earlier version made notes nothing of its series: an empty counter there stops
// the print without claiming that numbers were given, and says how to begin at 1.
TEST_F(InvoiceNumberTest, AnEmptyCounterOfAnEarlierVersionsDatabaseStopsWithoutClaimingNumbers) {
    db().execute(QStringLiteral("DELETE FROM T_SysDynOptions WHERE sOption = ?"),
                 {QStringLiteral("CountersWithoutNumber")});
    db().commit();
    const QString name = QStringLiteral("InvoiceNumber");
    setCounter(name, "");
    told();
    print(QStringLiteral("Rechnung.krpt"));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(told(), QStringList{stopped(
                          QStringLiteral("Rechnung.krpt"),
                          QStringLiteral("Die Zählerdatei „%1“ ist leer, und die Datenbank hält "
                                         "nicht fest, ob schon Nummern vergeben wurden; tragen Sie "
                                         "die zuletzt vergebene Rechnungsnummer in den "
                                         "Einstellungen unter „Ausdruck“ ein (0, wenn noch keine "
                                         "vergeben wurde)")
                              .arg(counterPath(name)))});
    EXPECT_EQ(counter(name), "");
}

// Many pages: every page's head carries the one number the invoice took.
TEST_F(InvoiceNumberTest, EveryPageOfALongInvoiceCarriesItsOneNumber) {
    plainRows(150);
    setCounter(QStringLiteral("InvoiceNumber"), "0041\n");
    const QStringList pages = print(QStringLiteral("Rechnung.krpt"));
    ASSERT_GE(pages.size(), 5);
    EXPECT_EQ(numberLine(pages, QStringLiteral("Rechnung")), "Rechnung Nr. 0042");
    for (int page = 1; page < pages.size(); ++page)
        EXPECT_TRUE(pages[page].contains(
            QStringLiteral("Rechnung 0042 · Seite %1 von %2").arg(page + 1).arg(pages.size())))
            << pages[page].toStdString();
    EXPECT_EQ(counter(QStringLiteral("InvoiceNumber")), "0042\n");
}

// A number goes on paper only once its file holds it: where the counter cannot be stored, the
// print stops with the message and no page is printed; the next print once it can be stored
// takes the next number.
TEST_F(InvoiceNumberTest, ACounterThatCannotBeStoredStopsThePrintAndNoNumberIsGivenTwice) {
    const struct {
        const char* name;
        std::function<std::shared_ptr<void>()> spoil; // nothing: it cannot be made here
        const char* reason;
    } cases[] = {
        {"read-only share",
         [] {
             auto locked = std::make_shared<ReadOnlyFolder>(folder());
             return locked->active() ? std::shared_ptr<void>(locked) : nullptr;
         },
         "Der Ordner ist schreibgeschützt"},
        {"full disk",
         [] {
             auto full = std::make_shared<FullFolder>(folder(), 64);
             if (!full->active())
                 return std::shared_ptr<void>();
             setCounter(QStringLiteral("InvoiceNumber"), "4\n");
             QFile filler(folder() + QStringLiteral("/Füllung"));
             filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
             while (filler.write(QByteArray(4096, 'x')) > 0) {
             }
             filler.close();
             return std::shared_ptr<void>(full);
         },
         "Die Datei lässt sich nicht schreiben"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setCounter(QStringLiteral("InvoiceNumber"), "4\n");
        told();
        {
            const std::shared_ptr<void> spoilt = c.spoil();
            if (!spoilt) {
                RecordProperty(c.name, "skipped: the machine does not allow it");
                continue;
            }
            for (int attempt = 0; attempt < 2; ++attempt) {
                EXPECT_TRUE(print(QStringLiteral("Rechnung.krpt")).isEmpty());
                EXPECT_FALSE(QFileInfo::exists(pdf));
                const QStringList messages = told();
                ASSERT_EQ(messages.size(), 1);
                EXPECT_TRUE(messages[0].startsWith(
                    stopped(
                        QStringLiteral("Rechnung.krpt"),
                        QStringLiteral("Die Zählerdatei „%1“ konnte nicht gespeichert werden: %2")
                            .arg(counterPath("InvoiceNumber"), QString::fromUtf8(c.reason)))
                        .chopped(1)))
                    << messages[0].toStdString();
                EXPECT_EQ(counter(QStringLiteral("InvoiceNumber")), "4\n");
            }
        }
        EXPECT_EQ(numberLine(print(QStringLiteral("Rechnung.krpt")), QStringLiteral("Rechnung")),
                  "Rechnung Nr. 5");
        EXPECT_EQ(counter(QStringLiteral("InvoiceNumber")), "5\n");
        EXPECT_EQ(told(), QStringList());
    }
}

// Without the counters' folder neither invoice nor offer prints, and a restart does not make
// the folder anew, which would begin the numbers again at 1.
TEST_F(InvoiceNumberTest, WithoutTheCounterFolderNothingPrintsAndARestartDoesNotBeginAtOne) {
    setCounter(QStringLiteral("InvoiceNumber"), "41\n");
    noteWaiting(QStringLiteral("-"));
    ASSERT_TRUE(QDir(folder()).removeRecursively());
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        for (const char* report : {"Rechnung", "Angebot"}) {
            const QString name = QString::fromUtf8(report) + QStringLiteral(".krpt");
            EXPECT_TRUE(print(name).isEmpty()) << report;
            EXPECT_FALSE(QFileInfo::exists(pdf));
            const bool invoice = report == QStringLiteral("Rechnung");
            EXPECT_EQ(told(),
                      QStringList{stopped(
                          name, QStringLiteral("Der Ordner „%1“ mit dem Zähler „%2“ fehlt; tragen "
                                               "Sie die zuletzt vergebene %3 in den Einstellungen "
                                               "unter „Ausdruck“ ein")
                                    .arg(folder(), invoice ? "InvoiceNumber" : "OfferNumber",
                                         invoice ? "Rechnungsnummer" : "Angebotsnummer"))});
        }
        EXPECT_FALSE(QFileInfo::exists(folder()));
        CReportGenerator().CreateReportFolder(); // the next start
    }
    // The folder back from a backup: the numbers run on.
    ASSERT_TRUE(QDir().mkpath(folder()));
    setCounter(QStringLiteral("InvoiceNumber"), "41\n");
    EXPECT_EQ(numberLine(print(QStringLiteral("Rechnung.krpt")), QStringLiteral("Rechnung")),
              "Rechnung Nr. 42");
}

// A print cancelled at its subject or at the print dialog uses no number.
TEST_F(InvoiceNumberTest, APrintCancelledAtAnyWindowUsesNoNumber) {
    setCounter(QStringLiteral("InvoiceNumber"), "41\n");
    answerSubject = [](frmSubject& w) { QTest::mouseClick(w.cmdBreak, Qt::LeftButton); };
    EXPECT_TRUE(print(QStringLiteral("Rechnung.krpt")).isEmpty());
    answerSubject = [](frmSubject& w) { QTest::mouseClick(w.cmdGenerate, Qt::LeftButton); };
    printCancelled = true;
    EXPECT_TRUE(print(QStringLiteral("Rechnung.krpt")).isEmpty());
    EXPECT_EQ(counter(QStringLiteral("InvoiceNumber")), "41\n");
    EXPECT_EQ(told(), QStringList());
    printCancelled = false;
    EXPECT_EQ(numberLine(print(QStringLiteral("Rechnung.krpt")), QStringLiteral("Rechnung")),
              "Rechnung Nr. 42");
}

// The subject typed stays when the user looks at another window and comes back before Start.
TEST_F(InvoiceNumberTest, TheSubjectTypedStaysWhenAnotherWindowWasActive) {
    mdlMain::sgActiveProject = QStringLiteral("Kunde xy (Wird dem Kunden in Rechnung gestellt)");
    bool wentAway = false;
    bool cameBack = false;
    answerSubject = [&](frmSubject& w) {
        QTest::mouseClick(w.txtSubject, Qt::LeftButton);
        QTest::keyClick(w.txtSubject, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.txtSubject, QStringLiteral("Auftrag 4711 vom 3. Mai"));
        // The mail the order number is copied from: a window of its own.
        QWidget mail(&w, Qt::Window);
        mail.setWindowTitle(QStringLiteral("Posteingang"));
        mail.show();
        mail.activateWindow();
        wentAway = QTest::qWaitForWindowActive(&mail);
        w.activateWindow();
        cameBack = QTest::qWaitForWindowActive(&w);
        mail.close();
        QTest::mouseClick(w.cmdGenerate, Qt::LeftButton);
    };
    const QStringList pages = print(QStringLiteral("Rechnung.krpt"));
    EXPECT_TRUE(wentAway);
    EXPECT_TRUE(cameBack);
    ASSERT_FALSE(pages.isEmpty());
    // "ff" may come as its ligature.
    EXPECT_TRUE(pages[0].contains(
        QRegularExpression(QStringLiteral("Betre(ff|ﬀ): Auftrag 4711 vom 3\\. Mai\\s"))))
        << pages[0].toStdString();
}
