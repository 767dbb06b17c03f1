#include "print/TimeSheetFixture.h"

#include "calc/frmAddCost.h"
#include "calc/mdlMain_calcwindows.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_readamount.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Clock.h"
#include "fw/Encoding.h"
#include "fw/ListBox.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlMain_windows.h"
#include "prices/mdlMain_prices.h"
#include "print/mdlMain_printview.h"
#include "projects/frmInfo.h"
#include "report/authoring/frmReports.h"
#include "report/authoring/frmSubject.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "report/engine/CReportGenerator.h"
#include "report/engine/ReportDialogs.h"
#include "support/AmountCases.h"
#include "support/PaintedTexts.h"
#include "support/PdfPrint.h"
#include "view/mdlMain_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A user's way to an invoice: "Drucken", a double-click on the delivered invoice, an address
// (picked in the address book above, stood in for here), the subject typed in its window and
// the printer, here a PDF file.
class ChooserPrintTest : public TimeSheetFixture {
protected:
    void SetUp() override {
        TimeSheetFixture::SetUp();
        CReportGenerator().CreateReportFolder();
        ASSERT_TRUE(fw::writeTextFile(mdlMain::sgDatabasePath +
                                          "Reports/Global Resources/InvoiceNumber.kinp",
                                      "4711\r", fw::Encoding::MacRoman));
        ReportDialogs::pickAddress().set([](CReportGenerator& run) {
            run.sAddressCompany = QStringLiteral("Bäckerei Groß");
            run.sAddressPlace = QStringLiteral("Wien");
            ReportDialogs::askSubject()(run);
        });
        ReportDialogs::askSubject().set(mdlMain::AskReportSubject);
        pdf = path("Rechnung.pdf");
        answers.reset();
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            if (auto* subject = qobject_cast<frmSubject*>(&dialog)) {
                subject->txtSubject->setText(typedSubject);
                subject->cmdGenerate->click();
            } else if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
                print->printer()->setOutputFormat(QPrinter::PdfFormat);
                print->printer()->setOutputFileName(pdf);
                print->done(QDialog::Accepted);
            } else {
                shown << dialog.windowTitle();
                DialogAnswers::pressDefault(dialog);
            }
        });
    }
    void TearDown() override {
        ReportDialogs::pickAddress().set({});
        ReportDialogs::askSubject().set({});
        TimeSheetFixture::TearDown();
    }

    QString pdf;
    QString typedSubject = QStringLiteral("Wartung März");
    QStringList shown;
};

} // namespace

TEST_F(ChooserPrintTest, AnInvoicePrintedFromTheChooserCarriesSubjectRowsAndNumber) {
    plainRows(3);
    mdlMain::ShowReports();
    frmReports& chooser = frmReports::instance();
    const QStringList names = [&chooser] {
        QStringList all;
        for (int row = 0; row < chooser.lstReportFiles->ListCount(); ++row)
            all << chooser.lstReportFiles->Cell(row, 0);
        return all;
    }();
    ASSERT_TRUE(names.contains("Rechnung.krpt")) << names.join('|').toStdString();
    chooser.lstReportFiles->setListIndex(int(names.indexOf("Rechnung.krpt")));
    chooser.lstReportFiles_DoubleClick();

    ASSERT_TRUE(QFileInfo::exists(pdf)) << shown.join('|').toStdString();
    const QString text = PdfPrint::pages(pdf).join('\n');
    EXPECT_TRUE(text.contains("Wartung März"))
        << text.toStdString(); // "Betreff" may come as a ligature
    EXPECT_TRUE(text.contains("Bäckerei Groß"));
    for (const char* row : {"Zeile 1", "Zeile 2", "Zeile 3"})
        EXPECT_TRUE(text.contains(row)) << row;
    EXPECT_TRUE(text.contains("Rechnung Nr. 4712")) << text.toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmReports::exists());
}

TEST_F(ChooserPrintTest, ATemplateGoneBeforeTheDoubleClickIsToldOnceAndNothingPrints) {
    plainRows(1);
    mdlMain::ShowReports();
    frmReports& chooser = frmReports::instance();
    int row = 0;
    while (chooser.lstReportFiles->Cell(row, 0) != "Angebot.krpt")
        ASSERT_LT(++row, chooser.lstReportFiles->ListCount());
    ASSERT_TRUE(QFile::remove(mdlMain::sgDatabasePath + "Reports/Angebot.krpt"));
    chooser.lstReportFiles->setListIndex(row);
    chooser.lstReportFiles_DoubleClick();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(answers->allText().count("konnte nicht gelesen werden"), 1)
        << answers->allText().toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmReports::exists());
}

namespace {

// The delivered reports printed as a user prints them, for views of a project with a name of 60
// characters, bookings of 1:30 hours at 19 % VAT, and a long subject.
class DeliveredReports : public ChooserPrintTest {
protected:
    void SetUp() override {
        ChooserPrintTest::SetUp();
        typedSubject =
            QStringLiteral("Wartung und Pflege der Internetseiten im ersten Vierteljahr, "
                           "mit allen Abstimmungen, Entwürfen und Korrekturen nach "
                           "Absprache mit der Geschäftsführung");
    }
    void view(int bookings) {
        const QString name =
            QStringLiteral("Neugestaltung des Auftritts der Bäckerei Groß in Wien 2025");
        const double key = addProject(name.leftJustified(60, QLatin1Char('.')));
        mdlMain::sgActiveProject = name.leftJustified(60, QLatin1Char('.'));
        setOption("ProjectTaxes", 19, key);
        mdlMain::SetTaxes(mdlMain::sgActiveProject, "");
        for (int i = 0; i < bookings; ++i)
            program(QDate(2025, 1, 1).addDays(i % 300).toString("dd.MM.yyyy"), "09:00:00",
                    "10:30:00", "01:30:00", 47.53 + i % 7, key);
        frmMainMenu::instance().FillLog(false, "", "", "");
    }
    PdfPrint::Layout print(const QString& report) {
        QFile::remove(pdf);
        mdlMain::PrintActualView(report, false);
        return PdfPrint::layout(pdf);
    }
    // Prints the report on the paper, and expects every word on the page and none over another.
    PdfPrint::Layout printClean(const Paper& paper, const QString& report) {
        sheetPage(QPageSize(paper.size), paper.orientation, report);
        const PdfPrint::Layout layout = print(report);
        EXPECT_FALSE(layout.pages.isEmpty());
        EXPECT_EQ(layout.outside(35), QStringList());
        EXPECT_EQ(layout.overlaps(), QStringList());
        return layout;
    }
    static std::string where(const QString& report, const Paper& paper, int bookings) {
        return QStringLiteral("%1 on %2, %3 bookings")
            .arg(report, paper.name)
            .arg(bookings)
            .toStdString();
    }
    // The amount after the words in the text, as German grouped amounts read.
    static double after(const QString& text, const QString& words) {
        const QRegularExpression amount(QRegularExpression::escape(words) +
                                        "[\\s.€]*(-?[\\d.]+,\\d\\d)");
        const QRegularExpressionMatch m = amount.match(text);
        EXPECT_TRUE(m.hasMatch()) << words.toStdString() << " in " << text.toStdString();
        return mdlMain::ReadAmount(m.captured(1)).value_or(-1);
    }
    // Net, VAT at 19 % of it, rounded once, and their sum as gross, all as printed: the VAT
    // worked out in whole cents, half away from zero.
    static void addsUp(const QString& text, const QString& net, const QString& vat,
                       const QString& gross) {
        const qint64 n = qRound64(after(text, net) * 100);
        const qint64 v = (n * 19 + (n < 0 ? -50 : 50)) / 100;
        EXPECT_EQ(qRound64(after(text, vat) * 100), v) << text.toStdString();
        EXPECT_EQ(qRound64(after(text, gross) * 100), n + v) << text.toStdString();
    }
    // The first amount printed after the words, whatever stands between.
    static double amountAfter(const QString& text, const QString& words) {
        const QRegularExpression amount(QRegularExpression::escape(words) + ".*?(-?[\\d.]+,\\d\\d)",
                                        QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = amount.match(text);
        EXPECT_TRUE(m.hasMatch()) << words.toStdString() << " in " << text.toStdString();
        return mdlMain::ReadAmount(m.captured(1)).value_or(-1);
    }
};

TEST_F(DeliveredReports, PrintCleanOnTheUsualPagesAndTheirSumsAddUp) {
    const QStringList reports = {"Rechnung.krpt", "Angebot.krpt", "Tätigkeitsnachweis.krpt",
                                 "Berichtssprache.krpt", "Stundenzettel"};
    const QHash<QString, QStringList> footers = {
        {"Rechnung.krpt", {"Steuernummer:", "IBAN:", "Rechnungsnummer an."}},
        {"Angebot.krpt", {"Steuernummer:", "IBAN:"}},
        {"Tätigkeitsnachweis.krpt", {"Erstellt am"}},
    };
    int made = 0;
    for (const int bookings : {1, 24, 60, 500}) {
        view(bookings - made);
        made = bookings;
        for (const Paper& paper : usualPapers()) {
            for (const QString& report : reports) {
                SCOPED_TRACE(where(report, paper, bookings));
                ASSERT_FALSE(printClean(paper, report).pages.isEmpty());
                const QStringList pages = PdfPrint::pages(pdf);
                const QString all = pages.join('\n');
                // The language's own listing names its tags and words.
                if (report != "Berichtssprache.krpt") {
                    for (const char* never : {"<KVHT-", "% %", "Position ", "True", "False"})
                        EXPECT_FALSE(all.contains(never)) << never;
                }
                // Every page carries its footer, whole, on every paper.
                for (int page = 0; page < pages.size(); ++page) {
                    SCOPED_TRACE(page + 1);
                    for (const QString& part : footers.value(report))
                        EXPECT_TRUE(pages[page].contains(part)) << part.toStdString();
                    if (report == "Tätigkeitsnachweis.krpt") {
                        EXPECT_TRUE(pages[page].contains(
                            QStringLiteral("Seite %1 von %2").arg(page + 1).arg(pages.size())));
                    }
                }
                // The rows begin on the first page, below the letter's head.
                if (report != "Angebot.krpt" && report != "Berichtssprache.krpt") {
                    EXPECT_TRUE(pages.first().contains("01.01.2025"));
                }
                const QString last = pages.last();
                if (report == "Rechnung.krpt") {
                    addsUp(last, "Nettobetrag", "zuzüglich 19% MwSt.", "Gesamtbetrag");
                    EXPECT_TRUE(last.contains("Zahlbar innerhalb"));
                } else if (report == "Angebot.krpt") {
                    addsUp(last, "Angebotspreis netto", "zuzüglich 19% MwSt.",
                           "Angebotspreis brutto");
                } else if (report == "Tätigkeitsnachweis.krpt") {
                    addsUp(last, "Stunden,", "MwSt.", "brutto");
                    EXPECT_TRUE(last.contains(QStringLiteral("Seite %1 von %1").arg(pages.size())));
                }
            }
        }
    }
}

// Window titles and document names as booking texts, 100 characters of the widest letters, with
// and without blanks, under a subject and a project name as long, on the longest German date:
// every word stays in its column and on its page, and none is lost below a page.
class LongTexts : public DeliveredReports {
protected:
    // length characters of wide letters, with a blank after every word of the given length
    // (none with 0).
    static QString wide(const QString& letters, int length, int word) {
        QString text;
        while (text.size() < length)
            text += word > 0 && text.size() % (word + 1) == word ? QChar(' ')
                                                                 : letters[text.size() % 2];
        return text;
    }
    void view(int bookings) {
        const QString name = wide("MW", 100, 9);
        const double key = addProject(name);
        mdlMain::sgActiveProject = name;
        setOption("ProjectTaxes", 19, key);
        mdlMain::SetTaxes(name, "");
        for (int i = 0; i < bookings; ++i) {
            // Short words, long words that leave lines part empty, one long word.
            const QString text = wide(QStringLiteral("WÖ"), 100, std::array{9, 16, 0}[i % 3]);
            activity(QDate(2026, 9, 24).addDays(-(i % 300)).toString("dd.MM.yyyy"), "09:00:00",
                     "10:30:00", text, key, "01:30:00");
            booked += text.size() - text.count(QChar(' '));
        }
        frmMainMenu::instance().FillLog(false, "", "", "");
    }
    // The letters of the booking texts in the view.
    qsizetype booked = 0;
    // The letters of the booking texts printed, counted over all pages.
    static qsizetype bookingLetters(const PdfPrint::Layout& layout) {
        static const QRegularExpression booking(QStringLiteral("^[WÖ]+$"));
        qsizetype letters = 0;
        for (const PdfPrint::Word& word : layout.words)
            if (booking.match(word.text).hasMatch())
                letters += word.text.size();
        return letters;
    }
};

TEST_F(LongTexts, StayInTheirColumnsOnEveryPageOfEveryDeliveredReport) {
    fw::Clock::setSource([] { return QDateTime(QDate(2026, 9, 24), QTime(10, 0)); });
    typedSubject = wide("MW", 100, 9);
    int made = 0;
    for (const int bookings : {1, 30}) {
        view(bookings - made);
        made = bookings;
        for (const Paper& paper : usualPapers()) {
            for (const QString report : {"Rechnung.krpt", "Angebot.krpt", "Tätigkeitsnachweis.krpt",
                                         "Berichtssprache.krpt", "Stundenzettel"}) {
                SCOPED_TRACE(where(report, paper, bookings));
                const PdfPrint::Layout layout = printClean(paper, report);
                if (report == "Rechnung.krpt" || report == "Tätigkeitsnachweis.krpt") {
                    EXPECT_EQ(bookingLetters(layout), booked);
                }
                if (report == "Angebot.krpt") {
                    EXPECT_TRUE(layout.pageTexts().first().contains(
                        QStringLiteral("Donnerstag, 24. September 2026")));
                }
            }
        }
    }
}

// Booking texts that wrap to many lines, as the last row that begins above the page's break:
// 250 capitals (a window title) and 600 ordinary characters (a pasted note).
class TextsAtTheFoot : public LongTexts {
protected:
    // A project of its own: the short rows, then a row with the text, on a later day.
    void project(int shortRows, const QString& text) {
        const QString name = QStringLiteral("Fuß %1").arg(++projects);
        const double key = addProject(name);
        mdlMain::sgActiveProject = name;
        for (int i = 0; i < shortRows; ++i)
            activity(QDate(2026, 6, 1).addDays(i).toString("dd.MM.yyyy"), "09:00:00", "10:30:00",
                     QStringLiteral("kurz"), key, "01:30:00");
        activity("24.09.2026", "09:00:00", "10:30:00", text, key, "01:30:00");
        frmMainMenu::instance().FillLog(false, "", "", "");
    }
    // The rows of one line that the report's first page holds.
    int rowsOnFirstPage(const QString& report) {
        project(60, QStringLiteral("kurz"));
        int rows = 0;
        for (const PdfPrint::Word& word : print(report).words)
            rows += word.page == 0 && word.text == QLatin1String("kurz");
        return rows;
    }
    // The first word of the footer.
    static QString footer(const QString& report) {
        return report == "Rechnung.krpt" ? QStringLiteral("Steuernummer:")
                                         : QStringLiteral("Erstellt");
    }
    // 600 characters of a note: words of one line, as people write them.
    static QString note() {
        const QString sentence = QStringLiteral(
            "Notiz: Rückfragen wegen Entwurf beantwortet, Farben abgestimmt, Schriften geprüft; "
            "Änderungen eingearbeitet (Logo, Kopfzeile, Menü), Bilder ausgesucht. ");
        return sentence.repeated(5).left(600).trimmed();
    }
    int projects = 0;
};

TEST_F(TextsAtTheFoot, GoWholeToTheNextPageWhenTheyWouldReachTheFooter) {
    fw::Clock::setSource([] { return QDateTime(QDate(2026, 9, 24), QTime(10, 0)); });
    const QList<Paper> papers = {usualPapers()[0], usualPapers()[3]};
    for (const Paper& paper : papers) {
        for (const QString report : {"Rechnung.krpt", "Tätigkeitsnachweis.krpt"}) {
            sheetPage(QPageSize(paper.size), paper.orientation, report);
            const int rows = rowsOnFirstPage(report);
            ASSERT_GT(rows, 1) << where(report, paper, 60);
            for (const QString& text : {wide(QStringLiteral("WÖ"), 250, 9), note()}) {
                SCOPED_TRACE(where(report, paper, rows) + ", " + text.left(20).toStdString());
                project(rows - 1, text);
                const PdfPrint::Layout layout = printClean(paper, report);
                // The top of the footer on each page.
                QList<double> foot(layout.pages.size(), -1);
                for (const PdfPrint::Word& word : layout.words)
                    if (word.text == footer(report))
                        foot[word.page] = word.box.top();
                const QStringList words = text.split(QChar(' '));
                qsizetype letters = 0;
                QSet<int> pages;
                for (const PdfPrint::Word& word : layout.words) {
                    if (!words.contains(word.text))
                        continue;
                    letters += word.text.size();
                    pages << word.page;
                    ASSERT_GT(foot[word.page], 0) << word.page + 1;
                    EXPECT_LE(word.box.bottom(), foot[word.page])
                        << word.page + 1 << ":" << word.text.toStdString();
                }
                EXPECT_EQ(letters, text.size() - text.count(QChar(' ')));
                // The row went to the next page whole.
                EXPECT_EQ(pages, QSet<int>{1});
            }
        }
    }
}

// The table worked out by hand, as the main window, the time sheet, the invoice, the offer and
// the activity proof give it: an hour's work of the net amount in a project of the rate.
TEST_F(DeliveredReports, VatAndGrossOfTheHandWrittenTableOnEveryPaper) {
    frmMainMenu& window = frmMainMenu::instance();
    int made = 0;
    for (const AmountCases::Vat& c : AmountCases::kVat) {
        SCOPED_TRACE(testing::Message() << c.net << " at " << c.rate);
        const QString name = QStringLiteral("Kunde %1").arg(++made);
        const double key = addProject(name);
        mdlMain::sgActiveProject = name;
        setOption("ProjectTaxes", c.rate, key);
        mdlMain::SetTaxes(name, "");
        program("01.01.2025", "09:00:00", "10:00:00", "01:00:00", c.net, key);
        window.FillLog(false, "", "", "");
        const double vat = mdlMain::ReadAmount(QLatin1String(c.vat)).value();
        const double gross = mdlMain::ReadAmount(QLatin1String(c.gross)).value();
        EXPECT_EQ(window.lblTaxes->text(), QStringLiteral("€") + QLatin1String(c.vat));
        EXPECT_EQ(window.lblProfit->text(), QStringLiteral("€") + QLatin1String(c.gross));
        const auto printed = [this](const char* report) {
            print(QString::fromUtf8(report));
            return PdfPrint::pages(pdf).join('\n');
        };
        QString text = printed("Stundenzettel");
        // The sheet prints the VAT without its sign; its columns hold amounts below a billion.
        if (std::fabs(gross) < 1e9) {
            EXPECT_EQ(amountAfter(text, "MwSt."), std::fabs(vat)) << text.toStdString();
            EXPECT_EQ(amountAfter(text, "Gesamt:"), gross) << text.toStdString();
        }
        text = printed("Rechnung.krpt");
        EXPECT_EQ(amountAfter(text, "MwSt."), vat) << text.toStdString();
        EXPECT_EQ(amountAfter(text, "Gesamtbetrag"), gross) << text.toStdString();
        text = printed("Angebot.krpt");
        EXPECT_EQ(amountAfter(text, "MwSt."), vat) << text.toStdString();
        EXPECT_EQ(amountAfter(text, "Angebotspreis brutto"), gross) << text.toStdString();
        text = printed("Tätigkeitsnachweis.krpt");
        EXPECT_EQ(amountAfter(text, "MwSt."), vat) << text.toStdString();
        EXPECT_EQ(amountAfter(text, "brutto"), gross) << text.toStdString();
    }
}

// Projects that book with VAT included at 7 % and 19 %, on top at 19 % and without VAT, alone and
// in sets, at real hourly rates of whole cents and of fractions of a cent. The offer of the view's
// hours prints the net, VAT and gross of the main window and the invoice to the cent, and
// "Informationen" gives the real hourly rates rounded to the cent.
TEST_F(DeliveredReports, AnOfferPricesTheViewsHoursToTheCentAsTheWindowAndTheInvoiceDo) {
    struct Member {
        const char* name;
        double rate; // -1: no VAT
        bool included;
        const char *end, *time; // of each booking from 9 o'clock, one a day
        QList<double> amounts;
    };
    const Member members[] = {
        {"EpsilonH", 7, true, "10:00:00", "01:00:00", QList<double>(10, 107)},
        {"ZetaH", 19, false, "10:00:00", "01:00:00", QList<double>(10, 100)},
        {"Inkl7", 7, true, "10:00:00", "01:00:00", {100, 100, 100}},
        {"Inkl19", 19, true, "09:45:00", "00:45:00", {59.5, 59.5}},
        {"Auf19", 19, false, "10:00:00", "01:00:00", {54.11, 54.11, 54.12}},
        {"DreiInkl7", 7, true, "09:45:00", "00:45:00", {100, 100}},
        {"DreiAuf19", 19, false, "09:45:00", "00:45:00", {100}},
        {"DreiOhne", -1, false, "09:45:00", "00:45:00", {61.88}},
    };
    for (const Member& m : members) {
        const double key = addProject(m.name);
        setOption("ProjectTaxes", m.rate, key);
        setFlag("WithMwSt", m.included, key);
        for (int day = 0; day < m.amounts.size(); ++day)
            program(QDate(2025, 3, 3).addDays(day).toString("dd.MM.yyyy"), "09:00:00", m.end,
                    m.time, m.amounts[day], key);
    }
    CProjectSets().AddNewProjectSet("Gemischt", "EpsilonH");
    CProjectSets().AddNewProjectInSet("ZetaH", "Gemischt");
    CProjectSets().AddNewProjectSet("Drei", "DreiInkl7");
    CProjectSets().AddNewProjectInSet("DreiAuf19", "Drei");
    CProjectSets().AddNewProjectInSet("DreiOhne", "Drei");
    struct Case {
        QString project, set;
        double net, vat, gross, rate, grossRate;
    };
    const Case cases[] = {
        {"EpsilonH", "", 1000, 70, 1070, 100, 107},
        {"", "Gemischt", 2000, 260, 2260, 100, 113},
        // 93,46 an hour for three hours would be 280,38.
        {"Inkl7", "", 280.37, 19.63, 300, 93.46, 100},
        // 66,67 for an hour and a half would be 100,01.
        {"Inkl19", "", 100, 19, 119, 66.67, 79.33},
        // 54,11 for three hours would be 162,33.
        {"Auf19", "", 162.34, 30.84, 193.18, 54.11, 64.39},
        // 116,27 for three hours would be 348,81.
        {"", "Drei", 348.80, 32.08, 380.88, 116.27, 126.96},
    };
    frmMainMenu& window = frmMainMenu::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE((c.project + c.set).toStdString());
        mdlMain::sgActiveProject = c.project;
        mdlMain::sgActiveProjectSet = c.set;
        mdlMain::SetTaxes(c.project, c.set);
        window.FillLog(false, "", "", "");
        EXPECT_DOUBLE_EQ(amountAfter(window.lblTaxes->text(), "€"), c.vat);
        EXPECT_DOUBLE_EQ(amountAfter(window.lblProfit->text(), "€"), c.gross);
        print("Rechnung.krpt");
        QString text = PdfPrint::pages(pdf).join('\n');
        EXPECT_DOUBLE_EQ(amountAfter(text, "Nettobetrag"), c.net) << text.toStdString();
        EXPECT_DOUBLE_EQ(amountAfter(text, "MwSt."), c.vat) << text.toStdString();
        EXPECT_DOUBLE_EQ(amountAfter(text, "Gesamtbetrag"), c.gross) << text.toStdString();
        print("Angebot.krpt");
        text = PdfPrint::pages(pdf).join('\n');
        EXPECT_DOUBLE_EQ(amountAfter(text, "Angebotspreis netto"), c.net) << text.toStdString();
        EXPECT_DOUBLE_EQ(amountAfter(text, "MwSt."), c.vat) << text.toStdString();
        EXPECT_DOUBLE_EQ(amountAfter(text, "Angebotspreis brutto"), c.gross) << text.toStdString();
        frmInfo& info = frmInfo::instance();
        EXPECT_DOUBLE_EQ(amountAfter(info.lblPriceAtHourReal->text(), "exkl."), c.rate);
        EXPECT_DOUBLE_EQ(amountAfter(info.lblPriceAtHourUST->text(), "inkl."), c.grossRate);
        info.close();
    }
}

// In Silent Mode every amount, rate and share of the budget prints as its mask, on every report
// that prints one, never as a number: no amount stands beside a currency, no digit before a
// percent sign. So
// when Silent Mode was on from the start, and when the main window showed the figures before.
TEST_F(DeliveredReports, SilentModePrintsTheMaskWhereverAnAmountIsHidden) {
    mdlMain::SaveOption(0, "SilentMode", "Null", "-1", "Null");
    view(3);
    CProjects().UpdateBudget(mdlMain::sgActiveProject, 1000, false);
    const QRegularExpression number(
        QStringLiteral("\\d,\\d\\d\\s*€|€\\s*-?[\\d.]+,\\d\\d|\\d\\s*%"));
    const QHash<QString, QStringList> masks = {
        {"Rechnung.krpt", {"x.xx €", "zuzüglich x% MwSt.", "Gesamtbetrag"}},
        {"Angebot.krpt",
         {"€ x.xx", "zuzüglich x% MwSt.", "x.xx €, davon verfügbar: x.xx € (x %, verbraucht x %)"}},
        {"Tätigkeitsnachweis.krpt", {"x.xx € netto, x % MwSt. x.xx €, brutto x.xx €"}},
        {"Berichtssprache.krpt", {}},
        {"Stundenzettel", {"x.xx"}},
    };
    for (const bool shownBefore : {false, true}) {
        if (shownBefore) {
            mdlMain::SaveOption(0, "SilentMode", "Null", "0", "Null");
            frmMainMenu::instance().FillLog(false, "", "", "");
            mdlMain::SaveOption(0, "SilentMode", "Null", "-1", "Null");
        }
        frmMainMenu::instance().FillLog(false, "", "", "");
        for (auto it = masks.cbegin(); it != masks.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString() + (shownBefore ? ", shown before" : ""));
            print(it.key());
            const QString text = PdfPrint::pages(pdf).join('\n').simplified();
            ASSERT_FALSE(text.isEmpty());
            EXPECT_FALSE(text.contains(number)) << text.toStdString();
            EXPECT_FALSE(text.contains("MwSt MwSt")) << text.toStdString();
            for (const QString& mask : it.value())
                EXPECT_TRUE(text.contains(mask))
                    << mask.toStdString() << " in " << text.toStdString();
        }
    }
}

// A desktop whose language writes numbers with a decimal point (C.UTF-8, en_US): the window
// paints, and every paper prints, each amount as a German reader reads it, large and small alike.
TEST_F(DeliveredReports, AmountsTakeTheGermanFormWhateverTheDesktopsLanguage) {
    RegionScope american(RegionScope::american(), QDateTime(QDate(2025, 6, 2), QTime(8, 0)));
    setOption("ProjectTaxes", 19);
    mdlMain::SetTaxes(mdlMain::sgActiveProject, "");
    program("30.05.2025", "09:00:00", "10:00:00", "01:00:00", 1234567);
    program("30.05.2025", "11:00:00", "11:00:18", "00:00:18", 0.5);
    program("31.05.2025", "09:00:00", "09:10:00", "00:10:00", 12.35);
    money("31.05.2025", -17.49);
    frmMainMenu& window = frmMainMenu::instance();
    window.FillLog(false, "", "", "");
    const QStringList rows = {"1.234.567,00", "0,50", "12,35", "-17,49"};
    const QStringList totals = {"1.234.562,36", "234.566,85", "1.469.129,21"};
    QStringList painted;
    for (QWidget* shown :
         {static_cast<QWidget*>(window.lstPrograms->viewport()),
          static_cast<QWidget*>(window.lblCosts), static_cast<QWidget*>(window.lblTaxes),
          static_cast<QWidget*>(window.lblProfit)})
        for (const PaintedText& text : paintedTexts(*shown))
            painted << text.text;
    for (const QString& amount : rows + totals)
        EXPECT_TRUE(painted.contains("€" + amount))
            << amount.toStdString() << " in " << painted.join('|').toStdString();
    // An amount in the decimal point's form: "1,234.56", "12.35".
    const QRegularExpression pointForm(
        QStringLiteral("\\d,\\d{3}\\.\\d\\d|(?<![\\d.])\\d+\\.\\d\\d(?![\\d.])"));
    // The offer prices the hours of the view and the activity proof sums without the rows.
    const QList<std::pair<const char*, QStringList>> papers = {{"Stundenzettel", rows + totals},
                                                               {"Rechnung.krpt", rows + totals},
                                                               {"Angebot.krpt", {}},
                                                               {"Tätigkeitsnachweis.krpt", totals}};
    for (const auto& [report, amounts] : papers) {
        SCOPED_TRACE(report);
        print(QString::fromUtf8(report));
        const QString text = PdfPrint::pages(pdf).join('\n');
        ASSERT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains(pointForm)) << text.toStdString();
        for (const QString& amount : amounts)
            EXPECT_TRUE(text.contains(amount))
                << amount.toStdString() << " in " << text.toStdString();
    }
    addsUp(PdfPrint::pages(pdf).join('\n'), "Stunden,", "MwSt.", "brutto");
}

TEST_F(DeliveredReports, LettersCarrySenderTaxNumberAndBankDetailsToReplace) {
    view(1);
    for (const char* report : {"Rechnung.krpt", "Angebot.krpt"}) {
        SCOPED_TRACE(report);
        print(report);
        const QString text = PdfPrint::pages(pdf).join('\n');
        for (const char* part : {"Ihre Firma", "Ihre Straße 1", "12345 Ihr Ort",
                                 "Steuernummer:", "USt-IdNr.:", "IBAN:", "BIC:"})
            EXPECT_TRUE(text.contains(part)) << part;
    }
}

} // namespace

namespace {

// Booking texts as they are pasted, typed over two lines or recorded: line breaks of each kind
// and a tab, between rows of one line.
class TextsOfSeveralLines : public DeliveredReports {
protected:
    void view() {
        const double key = addProject(QStringLiteral("Kunde Y"));
        mdlMain::sgActiveProject = QStringLiteral("Kunde Y");
        const QStringList texts = {"Zeile1\nZeile2", "Tab\there", "Zeile3\r\nZeile4\rZeile5",
                                   "Danach"};
        for (int i = 0; i < texts.size(); ++i)
            activity(QDate(2025, 3, 10).addDays(i).toString("dd.MM.yyyy"), "09:00:00", "10:00:00",
                     texts[i], key, "01:00:00");
        frmMainMenu::instance().FillLog(false, "", "", "");
    }
};

} // namespace

// Each line of a row's text prints on a line of its own, below the one before and above the next
// row, and a tab prints as a blank: on paper every word of the texts stands, none over another.
TEST_F(TextsOfSeveralLines, PrintEachLineApartFromTheNextRowAndATabAsABlank) {
    view();
    const QStringList order = {"Zeile1", "Zeile2", "Tab", "Zeile3", "Zeile4", "Zeile5", "Danach"};
    for (const QString report : {"Stundenzettel", "Rechnung.krpt", "Tätigkeitsnachweis.krpt"}) {
        SCOPED_TRACE(report.toStdString());
        const PdfPrint::Layout layout = printClean(usualPapers()[0], report);
        QHash<QString, QRectF> boxes;
        for (const PdfPrint::Word& word : layout.words)
            if (word.page == 0 && !boxes.contains(word.text))
                boxes[word.text] = word.box;
        QStringList missing;
        for (const QString& word : order + QStringList{"here"})
            if (!boxes.contains(word))
                missing << word;
        EXPECT_EQ(missing, QStringList()) << layout.pageTexts().join('|').toStdString();
        if (!missing.isEmpty())
            continue;
        for (int i = 1; i < order.size(); ++i)
            EXPECT_GE(boxes[order[i]].top(), boxes[order[i - 1]].bottom() - 1)
                << order[i].toStdString();
        EXPECT_NEAR(boxes["here"].top(), boxes["Tab"].top(), 1);
        EXPECT_GT(boxes["here"].left(), boxes["Tab"].right());
    }
}

namespace {

// Costs typed one after another into the cost window on one day: neither their date nor their
// time tells them apart in the list's order.
class CostsOfOneDay : public DeliveredReports {
protected:
    const QStringList typed{"Erster", "Zweiter", "Dritter", "Vierter", "Fuenfter"};

    // Each cost typed at the next full hour from 08:00 on 01.01.2026 and confirmed with a click.
    void typeCosts() {
        for (int i = 0; i < typed.size(); ++i) {
            const QDateTime now(QDate(2026, 1, 1), QTime(8 + i, 0));
            fw::Clock::setSource([now] { return now; });
            mdlMain::ShowAddCost("Add");
            frmAddCost& window = frmAddCost::instance();
            QTest::keyClicks(window.txtTitle, typed[i]);
            window.txtAmount->selectAll();
            QTest::keyClicks(window.txtAmount, "12,50");
            QTest::mouseClick(window.cmdAdd, Qt::LeftButton);
            ASSERT_FALSE(frmAddCost::exists()) << messages().toStdString();
        }
    }
    QString messages() const { return answers ? answers->allText() : QString(); }
    static QStringList listed() {
        const fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
        QStringList texts;
        for (int row = 0; row < list.ListCount(); ++row)
            texts << list.Cell(row, 0);
        return texts;
    }
    // The typed texts in the order the paper prints them: by page, then from the top.
    QStringList printedOrder(const QString& report) {
        const PdfPrint::Layout layout = printClean(usualPapers()[0], report);
        QList<const PdfPrint::Word*> found;
        for (const PdfPrint::Word& word : layout.words)
            if (typed.contains(word.text))
                found << &word;
        std::stable_sort(found.begin(), found.end(), [](const auto* a, const auto* b) {
            return std::pair(a->page, a->box.top()) < std::pair(b->page, b->box.top());
        });
        QStringList order;
        for (const PdfPrint::Word* word : found)
            order << word->text;
        return order;
    }
    // A click on the heading of the list's column, as a user sorts by it.
    static void clickHeading(int column) {
        QHeaderView& header = *frmMainMenu::instance().lstPrograms->header();
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                          QPoint(header.sectionViewportPosition(column) + 5, header.height() / 2));
    }
};

} // namespace

// The list shows the costs in the order they were typed, and the time sheet, the invoice and the
// activity proof print them in the list's order: as it opens, and sorted by a heading under
// which they are all alike.
TEST_F(CostsOfOneDay, EveryPaperPrintsThemInTheOrderOfTheList) {
    frmMainMenu::instance().FillLog(false, "", "", "");
    typeCosts();
    for (const int heading : {-1, 4}) {
        SCOPED_TRACE(heading < 0 ? "as the list opens" : "sorted by the heading \"Zeit\"");
        if (heading >= 0)
            clickHeading(heading);
        EXPECT_EQ(listed(), typed);
        for (const QString report : {"Stundenzettel", "Rechnung.krpt", "Tätigkeitsnachweis.krpt"})
            EXPECT_EQ(printedOrder(report), listed()) << report.toStdString();
    }
}
