#include "print/TimeSheetFixture.h"

#include "common/CCast.h"
#include "db/CProjectSets.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "mainwindow/frmMainMenu.h"
#include "prices/mdlMain_prices.h"
#include "print/mdlMain_printview.h"
#include "projects/mdlMain_projects.h"
#include "report/authoring/frmSubject.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "report/engine/CReportGenerator.h"
#include "report/engine/ReportDialogs.h"
#include "support/PdfPrint.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTime>
#include <functional>
#include <gtest/gtest.h>

// The period the invoice and the activity proof state, and the proof's running subtotals and its
// last line, printed over the views a user makes: the list sorted by a click on a heading,
// cumulated by week or month, drilled down into a month.

namespace {

class PeriodAndProofTest : public TimeSheetFixture {
protected:
    void SetUp() override {
        TimeSheetFixture::SetUp();
        CReportGenerator().CreateReportFolder();
        // No address book and no subject window: the run goes straight on to the printer.
        const auto start = [](CReportGenerator& run) { run.Generate_Start(); };
        ReportDialogs::pickAddress().set(start);
        ReportDialogs::askSubject().set(start);
        pdf = path("Bericht.pdf");
        printTo(pdf);
        frmMainMenu::instance().show();
    }
    void TearDown() override {
        ReportDialogs::pickAddress().set({});
        ReportDialogs::askSubject().set({});
        TimeSheetFixture::TearDown();
    }

    // A booking of the project: program time (or an activity) of the hours from 09:00, or with
    // no hours a cost.
    void book(double owner, const QString& text, const QString& date, int minutes, double amount,
              bool action = false) {
        const QTime end = QTime(9, 0).addSecs(minutes * 60);
        const qint64 key =
            db().scalar("SELECT IFNULL(MAX(TKey), 0) + 1 FROM T_SysActionLog").toLongLong();
        db().execute("INSERT INTO T_SysActionLog (TKey, sProcessingDate, sProcessingTime, "
                     "dProjectKey, sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, "
                     "bAction, bIgnoreProgram, daStartDate) VALUES (?, 'x', 'x', ?, ?, ?, ?, ?, "
                     "?, ?, ?, 0, ?)",
                     {key, owner, CCast::CastToDB(text), date,
                      minutes ? QStringLiteral("09:00:00 Uhr") : QStringLiteral("12:00:00 Uhr"),
                      minutes ? end.toString("hh:mm:ss") + " Uhr" : QStringLiteral("-"),
                      QTime(0, 0).addSecs(minutes * 60).toString("hh:mm:ss"), amount,
                      action ? 1 : 0,
                      QDate::fromString(date, "dd.MM.yyyy").toString("yyyy-MM-dd")});
    }
    double project(const char* name, double rate) {
        const double key = addProject(QString::fromUtf8(name));
        setOption("ProjectTaxes", rate, key);
        return key;
    }
    // Set "Kunde Y": Delta at 19 %, Epsilon at 7 %, Zeta without VAT; on the n-th of January n
    // hours at 10,00 an hour, and a cost of Delta of 100,00 on the 8th.
    void kundeY() {
        const double delta = project("Delta", 19);
        const double epsilon = project("Epsilon", 7);
        const double zeta = project("Zeta", -1);
        const struct {
            double owner;
            const char* text;
        } days[] = {{delta, "Angebot"},  {epsilon, "Besprechung"}, {delta, "Entwurf"},
                    {zeta, "Korrektur"}, {epsilon, "Planung"},     {zeta, "Zusammenfassung"},
                    {delta, "Umsetzung"}};
        for (int day = 1; day <= 7; ++day)
            book(days[day - 1].owner, QString::fromUtf8(days[day - 1].text),
                 QStringLiteral("%1.01.2026").arg(day, 2, 10, QChar('0')), day * 60, day * 10.0);
        book(delta, "Lizenz", "08.01.2026", 0, 100);
        CProjectSets().AddNewProjectSet("Kunde Y", "Delta");
        CProjectSets().AddNewProjectInSet("Epsilon", "Kunde Y");
        CProjectSets().AddNewProjectInSet("Zeta", "Kunde Y");
        show(QString(), "Kunde Y");
    }
    // "Alpha" at 7 %: activities of 06:40 hours and 323,40 between the 1st and the 17th of
    // December 2026, and program time of 04:55 hours and 295,00 that they stand for.
    void alpha() {
        const double key = project("Alpha", 7);
        book(key, "Konzept", "01.12.2026", 120, 100, true);
        book(key, "Writer", "01.12.2026", 60, 60);
        book(key, "Abstimmung", "02.12.2026", 100, 83.4, true);
        book(key, "Writer", "10.12.2026", 235, 235);
        book(key, "Umsetzung", "17.12.2026", 180, 140, true);
        show("Alpha", QString());
    }
    // Set "Fuenf", both members at 19 % on top: Calc's work is its activities of 04:30 hours and
    // 405,00 (the program time they stand for bills nothing), Prog's its program time of 02:55
    // hours and 175,00; in January and February 2026.
    void fuenf() {
        const double calc = project("Calc", 19);
        const double prog = project("Prog", 19);
        book(calc, "Writer", "05.01.2026", 120, 120);
        book(calc, "Konzept", "06.01.2026", 90, 135, true);
        book(prog, "Editor", "07.01.2026", 105, 105);
        book(calc, "Writer", "12.01.2026", 150, 150);
        book(calc, "Entwurf", "13.01.2026", 140, 210, true);
        book(prog, "Editor", "14.01.2026", 50, 50);
        book(calc, "Abnahme", "03.02.2026", 40, 60, true);
        book(prog, "Terminal", "04.02.2026", 20, 20);
        CProjectSets().AddNewProjectSet("Fuenf", "Calc");
        CProjectSets().AddNewProjectInSet("Prog", "Fuenf");
        show(QString(), "Fuenf");
    }
    void show(const QString& name, const QString& set) {
        mdlMain::sgActiveProject = name;
        mdlMain::sgActiveProjectSet = set;
        mdlMain::SetTaxes(name, set);
        frmMainMenu::instance().FillLog(false, "", "", "");
    }

    // A click on the heading of the list's column.
    static void clickHeading(int column) {
        QHeaderView& header = *frmMainMenu::instance().lstPrograms->header();
        const QPoint middle(header.sectionViewportPosition(column) + header.sectionSize(column) / 2,
                            header.height() / 2);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, middle);
    }
    // The grouping of the popup under the list ("Woche", "Monat") chosen with the arrow keys,
    // which turns the cumulated view on.
    static void cumulateBy(const QString& grouping) {
        frmMainMenu& window = frmMainMenu::instance();
        QComboBox& popup = *window.cmbAggregate;
        const int entry = popup.findText(grouping);
        ASSERT_GE(entry, 0);
        while (popup.currentIndex() != entry)
            QTest::keyClick(&popup, popup.currentIndex() < entry ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_TRUE(window.chkAggregate->isChecked());
    }
    // A double-click on the list's first row.
    static void drillIntoFirstRow() {
        fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
        const QRect row = list.visualRect(list.model()->index(0, 1));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row.center());
    }

    // The report printed over the main window's view, its text with every run of blanks one.
    QString print(const QString& report) {
        QFile::remove(pdf);
        mdlMain::PrintActualView(report, false);
        const QString text = PdfPrint::pages(pdf).join('\n');
        lines = text.split('\n');
        return text.simplified();
    }
    // The activity proof's column "Projekt bisher": the last time of each row's line.
    QStringList runningSubtotals() const {
        static const QRegularExpression row(
            QStringLiteral("^\\s*\\d\\d\\.\\d\\d\\.\\d{4}\\s.*\\s(\\d\\d:\\d\\d)\\s*$"));
        QStringList found;
        for (const QString& line : lines)
            if (const QRegularExpressionMatch m = row.match(line); m.hasMatch())
                found << m.captured(1);
        return found;
    }
    // The window's totals as the proof's last line words them.
    static QString windowFigures() {
        const frmMainMenu& w = frmMainMenu::instance();
        const auto amount = [](const QLabel* label) { return label->text().remove("€") + " €"; };
        // "06:40:00 Std" as the proof's short time "06:40".
        const QString time = w.lblCompleteTime->text().section(':', 0, 1);
        return time + " Stunden, " + amount(w.lblCosts) + " netto";
    }

    QString pdf;
    QStringList lines;
};

} // namespace

// The period's fields give the earliest and the latest date of the bookings, whatever the rows'
// order, and in a cumulated view of the bookings its groups hold.
TEST_F(PeriodAndProofTest, ThePeriodRunsFromTheEarliestToTheLatestBookingInEveryView) {
    const struct {
        const char* view;
        std::function<void()> make;
        const char* invoice;
        const char* proof;
    } cases[] = {
        {"date order", [this] { kundeY(); }, "Leistungszeitraum: 01.01.2026 bis 08.01.2026",
         "Zeitraum: Do, 01. Januar 2026 bis Do, 08. Januar 2026 Vom 01. Januar 2026 bis zum 08. "
         "Januar 2026"},
        {"sorted by text", [] { clickHeading(0); }, "Leistungszeitraum: 01.01.2026 bis 08.01.2026",
         "Zeitraum: Do, 01. Januar 2026 bis Do, 08. Januar 2026"},
        {"sorted by text again", [] { clickHeading(0); },
         "Leistungszeitraum: 01.01.2026 bis 08.01.2026",
         "Zeitraum: Do, 01. Januar 2026 bis Do, 08. Januar 2026"},
        {"month",
         [this] {
             alpha();
             cumulateBy("Monat");
         },
         "Leistungszeitraum: 01.12.2026 bis 17.12.2026",
         "Zeitraum: Di, 01. Dezember 2026 bis Do, 17. Dezember 2026"},
        {"week", [] { cumulateBy("Woche"); }, "Leistungszeitraum: 01.12.2026 bis 17.12.2026",
         "Zeitraum: Di, 01. Dezember 2026 bis Do, 17. Dezember 2026"},
        // Program time that the activities stand for bills nothing and dates nothing.
        {"month after unbilled program time",
         [this] {
             book(mdlMain::GetProjectKey("Alpha"), "Writer", "30.11.2026", 30, 30);
             cumulateBy("Monat");
         },
         "Leistungszeitraum: 01.12.2026 bis 17.12.2026",
         "Zeitraum: Di, 01. Dezember 2026 bis Do, 17. Dezember 2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        c.make();
        const QString invoice = print("Rechnung.krpt");
        EXPECT_TRUE(invoice.contains(QString::fromUtf8(c.invoice))) << invoice.toStdString();
        const QString proof = print(QString::fromUtf8("Tätigkeitsnachweis.krpt"));
        EXPECT_TRUE(proof.contains(QString::fromUtf8(c.proof))) << proof.toStdString();
    }
}

// Each member's running subtotal goes on from its own last row, whatever rows of others come
// between, and the last line carries the whole figures of the last row's member.
TEST_F(PeriodAndProofTest, EachMembersSubtotalRunsOnAcrossTheRowsOfOthers) {
    kundeY();
    QString proof = print(QString::fromUtf8("Tätigkeitsnachweis.krpt"));
    EXPECT_EQ(runningSubtotals(),
              QStringList({"01:00", "02:00", "04:00", "04:00", "07:00", "10:00", "11:00", "11:00"}))
        << proof.toStdString();
    const QString delta = QString::fromUtf8("Letztes Projekt: Delta, 11:00 Stunden, 210,00 € "
                                            "netto, 19 % MwSt. 39,90 €, brutto 249,90 €");
    EXPECT_TRUE(proof.contains(delta)) << proof.toStdString();
    // Descending by text: the last row is Delta's of the 1st.
    clickHeading(0);
    proof = print(QString::fromUtf8("Tätigkeitsnachweis.krpt"));
    EXPECT_EQ(runningSubtotals(),
              QStringList({"06:00", "07:00", "05:00", "07:00", "10:00", "10:00", "07:00", "11:00"}))
        << proof.toStdString();
    EXPECT_TRUE(proof.contains(delta)) << proof.toStdString();
}

// The proof counts what the window's totals count: a project's activities in place of the
// program time they stand for, each project at its own rate, the view's project named in a
// cumulated view, and a set's VAT over its members' shares.
TEST_F(PeriodAndProofTest, TheProofCountsWhatTheWindowCountsInEveryView) {
    const QString alphaLine = QString::fromUtf8("Letztes Projekt: Alpha, 06:40 Stunden, 323,40 € "
                                                "netto, 7 % MwSt. 22,64 €, brutto 346,04 €");
    const struct {
        const char* view;
        std::function<void()> make;
        QString total;
        QString line;
    } cases[] = {
        {"set by month",
         [this] {
             kundeY();
             cumulateBy("Monat");
         },
         "Gesamtdauer: 28:00",
         QString::fromUtf8("Letztes Projekt: Kunde Y, 28:00 Stunden, 380,00 € netto, 19 %, 7 %, "
                           "0 % MwSt. 44,80 €, brutto 424,80 €")},
        {"date order",
         [this] {
             alpha();
             QTest::mouseClick(frmMainMenu::instance().chkAggregate, Qt::LeftButton);
             ASSERT_FALSE(frmMainMenu::instance().chkAggregate->isChecked());
         },
         "Gesamtdauer: 06:40", alphaLine},
        {"type", [] { cumulateBy("Typ"); }, "Gesamtdauer: 06:40", alphaLine},
        {"booking", [] { cumulateBy("Buchung"); }, "Gesamtdauer: 06:40", alphaLine},
        {"week", [] { cumulateBy("Woche"); }, "Gesamtdauer: 06:40", alphaLine},
        {"month", [] { cumulateBy("Monat"); }, "Gesamtdauer: 06:40", alphaLine},
        {"drilled into the month", [] { drillIntoFirstRow(); }, "Gesamtdauer: 06:40", alphaLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        c.make();
        const QString proof = print(QString::fromUtf8("Tätigkeitsnachweis.krpt"));
        EXPECT_TRUE(proof.contains(c.total)) << proof.toStdString();
        EXPECT_TRUE(proof.contains(c.line)) << proof.toStdString();
        // The window says the same.
        EXPECT_TRUE(c.line.contains(windowFigures())) << windowFigures().toStdString();
        EXPECT_TRUE(c.line.contains(frmMainMenu::instance().lblProfit->text().remove("€")));
    }
}

// A subject typed into "Betreff" heads the paper; the proof's last line goes on naming the project
// or set with its own figures, and the invoice bills the window's totals.
TEST_F(PeriodAndProofTest, ASubjectTypedHeadsThePaperAndLeavesTheProjectsNameAndFigures) {
    const QString subject = QStringLiteral("Leistungen Januar 2026");
    ReportDialogs::pickAddress().set(
        [](CReportGenerator& run) { ReportDialogs::askSubject()(run); });
    ReportDialogs::askSubject().set(mdlMain::AskReportSubject);
    const DialogAnswers::Action toPdf = PdfPrint::into(pdf);
    answers.reset();
    answers = std::make_unique<DialogAnswers>([toPdf, subject](QDialog& dialog) {
        auto* window = qobject_cast<frmSubject*>(&dialog);
        if (!window) {
            toPdf(dialog);
            return;
        }
        QTest::mouseClick(window->txtSubject, Qt::LeftButton);
        QTest::keyClick(window->txtSubject, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(window->txtSubject, subject);
        QTest::keyClick(window->txtSubject, Qt::Key_Return);
    });
    // A double-click on the report in "Report wählen": the printed text, every run of blanks one.
    const auto printFromChooser = [this](const QString& report) {
        QFile::remove(pdf);
        doubleClickInChooser(report);
        EXPECT_TRUE(QFileInfo::exists(pdf)) << report.toStdString();
        return PdfPrint::pages(pdf).join('\n').simplified();
    };
    // Set "Inklusiv": 19 % and 7 % within the amounts booked.
    const auto included = [this] {
        for (const auto& [name, rate, amount] :
             {std::tuple{"Inkl19", 19, 119.0}, std::tuple{"Inkl7", 7, 107.0}}) {
            const double key = project(name, rate);
            setFlag("WithMwSt", true, key);
            book(key, name, "12.01.2026", 60, amount);
        }
        CProjectSets().AddNewProjectSet("Inklusiv", "Inkl19");
        CProjectSets().AddNewProjectInSet("Inkl7", "Inklusiv");
        show(QString(), "Inklusiv");
    };
    const struct {
        const char* view;
        std::function<void()> make;
        QString line;
        const char* invoice; // net, VAT and gross as the window's totals give them
    } cases[] = {
        {"set by month",
         [this] {
             kundeY();
             cumulateBy("Monat");
         },
         QString::fromUtf8("Letztes Projekt: Kunde Y, 28:00 Stunden, 380,00 € netto, 19 %, 7 %, "
                           "0 % MwSt. 44,80 €, brutto 424,80 €"),
         "Nettobetrag.*380,00 €.*MwSt.*44,80 €.*Gesamtbetrag.*424,80 €"},
        {"set with VAT included by week",
         [&] {
             included();
             cumulateBy("Woche");
         },
         QString::fromUtf8("Letztes Projekt: Inklusiv, 02:00 Stunden, 200,00 € netto, 19 %, 7 % "
                           "MwSt. 26,00 €, brutto 226,00 €"),
         "Nettobetrag.*200,00 €.*MwSt.*26,00 €.*Gesamtbetrag.*226,00 €"},
        {"project by month",
         [this] {
             alpha();
             cumulateBy("Monat");
         },
         QString::fromUtf8("Letztes Projekt: Alpha, 06:40 Stunden, 323,40 € netto, 7 % MwSt. "
                           "22,64 €, brutto 346,04 €"),
         "Nettobetrag.*323,40 €.*MwSt.*22,64 €.*Gesamtbetrag.*346,04 €"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        c.make();
        const QString proof = printFromChooser(QString::fromUtf8("Tätigkeitsnachweis.krpt"));
        EXPECT_TRUE(proof.contains(QString::fromUtf8("Tätigkeitsnachweis ") + subject))
            << proof.toStdString();
        EXPECT_TRUE(proof.contains(c.line)) << proof.toStdString();
        EXPECT_TRUE(c.line.contains(frmMainMenu::instance().lblProfit->text().remove("€")));
        const QString invoice = printFromChooser(QStringLiteral("Rechnung.krpt"));
        EXPECT_TRUE(invoice.contains(subject)) << invoice.toStdString();
        EXPECT_TRUE(invoice.contains(QRegularExpression(QString::fromUtf8(c.invoice))))
            << invoice.toStdString();
    }
}

// Members of one rate in both VAT modes: the proof takes each member's VAT as the window does.
TEST_F(PeriodAndProofTest, ASetOfOneRateInBothVatModesKeepsEachMembersVatByMonth) {
    const double included = project("Inklusive", 19);
    setFlag("WithMwSt", true, included);
    const double onTop = project("Obendrauf", 19);
    book(included, "Beratung", "05.01.2026", 60, 119);
    book(onTop, "Beratung", "06.01.2026", 60, 100);
    CProjectSets().AddNewProjectSet("Mix", "Inklusive");
    CProjectSets().AddNewProjectInSet("Obendrauf", "Mix");
    show(QString(), "Mix");
    cumulateBy("Monat");
    const QString proof = print(QString::fromUtf8("Tätigkeitsnachweis.krpt"));
    EXPECT_TRUE(proof.contains(QString::fromUtf8("Letztes Projekt: Mix, 02:00 Stunden, 200,00 € "
                                                 "netto, 19 % MwSt. 38,00 €, brutto 238,00 €")))
        << proof.toStdString();
    EXPECT_EQ(frmMainMenu::instance().lblProfit->text().remove("€"), "238,00");
}

// Rows alike in every column the list sorts by come on paper in the order they were booked,
// whichever member of the set holds them.
TEST_F(PeriodAndProofTest, RowsThatTieComeOnPaperInTheOrderTheyWereBooked) {
    const double first = project("Erster", 19);
    const double second = project("Zweiter", 19);
    book(second, "Zuerst gebucht", "10.03.2026", 60, 50);
    book(first, "Danach gebucht", "10.03.2026", 60, 50);
    CProjectSets().AddNewProjectSet("Paar", "Erster");
    CProjectSets().AddNewProjectInSet("Zweiter", "Paar");
    show(QString(), "Paar");
    const QRegularExpression order(QStringLiteral("Zuerst gebucht.*Danach gebucht"));
    for (const char* sort : {"date", "amount", "amount again"}) {
        SCOPED_TRACE(sort);
        if (QString::fromLatin1(sort).startsWith("amount"))
            clickHeading(5);
        for (const char* paper : {"Tätigkeitsnachweis.krpt", "Rechnung.krpt", "Stundenzettel"}) {
            const QString printed = print(QString::fromUtf8(paper));
            EXPECT_TRUE(printed.contains(order)) << paper << ": " << printed.toStdString();
        }
    }
}

// A set bills the same money in every view: each member's work as the window counts it, Calc's
// activities and Prog's program time, on the invoice, the offer, the time sheet and the proof.
TEST_F(PeriodAndProofTest, ASetBillsWhatItsMembersHoldInEveryView) {
    fuenf();
    const QString invoice = QString::fromUtf8(
        "Nettobetrag.* 580,00 € zuzüglich 19% MwSt.* 110,20 € Gesamtbetrag.* 690,20 € "
        "Gesamtdauer: 07:25 Stunden");
    const QString offer = QString::fromUtf8("Angebotspreis netto.* € 580,00 zuzüglich 19% MwSt.* € "
                                            "110,20 Angebotspreis brutto.* € 690,20");
    const QString sheet = QString::fromUtf8(
        "Summen: EUR 580,00 MwSt. 19% : EUR 110,20 Gesamt: 07:25:00 Std EUR 690,20");
    const QString proof = QString::fromUtf8("Gesamtdauer: 07:25 Letztes Projekt: Fuenf, 07:25 "
                                            "Stunden, 580,00 € netto, 19 % MwSt. 110,20 €, brutto "
                                            "690,20 €");
    for (const char* view : {"Typ", "Buchung", "Tag", "Woche", "Monat", "Jahr"}) {
        SCOPED_TRACE(view);
        cumulateBy(view);
        const frmMainMenu& w = frmMainMenu::instance();
        EXPECT_EQ(QStringList({w.lblCompleteTime->text(), w.lblCosts->text(), w.lblTaxes->text(),
                               w.lblProfit->text()}),
                  QStringList({"07:25:00 Std", "€580,00", "€110,20", "€690,20"}));
        const QString invoiced = print("Rechnung.krpt");
        EXPECT_TRUE(invoiced.contains(QRegularExpression(invoice))) << invoiced.toStdString();
        const QString offered = print("Angebot.krpt");
        EXPECT_TRUE(offered.contains(QRegularExpression(offer))) << offered.toStdString();
        const QString sheeted = print("Stundenzettel");
        EXPECT_TRUE(sheeted.contains(sheet)) << sheeted.toStdString();
        const QString proved = print(QString::fromUtf8("Tätigkeitsnachweis.krpt"));
        EXPECT_TRUE(proved.contains(proof)) << proved.toStdString();
    }
}
