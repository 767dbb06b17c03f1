#include "db/mdlMain_database.h"
#include "fw/Folders.h"
#include "fw/Modal.h"
#include "fw/PreviewPages.h"
#include "fw/PrinterSurface.h"
#include "report/ListReportFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

// The reports delivered with the program: copied into a new report folder from the copy built
// into the program, writable, and each printing from a list of bookings.

namespace {

const QStringList kDefaults = {
    QStringLiteral("Angebot.krpt"), QStringLiteral("Berichtssprache.krpt"),
    QStringLiteral("Rechnung.krpt"), QStringLiteral("Tätigkeitsnachweis.krpt")};

class DefaultReportsTest : public ListReportFixture {
protected:
    void SetUp() override {
        ListReportFixture::SetUp();
        // A program folder without a data folder beside it.
        m_application = fw::Folders::application();
        fw::Folders::setApplication(path(QStringLiteral("Programm/")));
        m_databasePath = mdlMain::sgDatabasePath;
        mdlMain::sgDatabasePath = path(QStringLiteral("Daten/"));
        QDir().mkpath(mdlMain::sgDatabasePath);
    }
    void TearDown() override {
        fw::Folders::setApplication(m_application);
        mdlMain::sgDatabasePath = m_databasePath;
        fw::Modal::setAnswerer({});
        ListReportFixture::TearDown();
    }
    QString folder() const { return mdlMain::sgDatabasePath + QStringLiteral("Reports/"); }

    // Prints the report to a PDF and gives the text of its pages.
    QStringList print(const QString& report) {
        const QString pdf = path(QStringLiteral("out.pdf"));
        QFile::remove(pdf);
        fw::Modal::setAnswerer([pdf](QDialog& dialog) {
            if (auto* printDialog = qobject_cast<QPrintDialog*>(&dialog)) {
                printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                printDialog->printer()->setOutputFileName(pdf);
            }
            dialog.done(QDialog::Accepted);
        });
        generator->setSReportPath(folder());
        generator->setSReportName(report);
        generator->setOPreview(nullptr);
        generator->setOPreviewThumbnail(nullptr);
        generator->Generate();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        if (!text.waitForFinished(30000))
            return {};
        return QString::fromUtf8(text.readAllStandardOutput())
            .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    }

private:
    QString m_application;
    QString m_databasePath;
};

} // namespace

TEST_F(DefaultReportsTest, AFirstStartCopiesTheBuiltInReportsWritableAndALaterOneKeepsTheUsers) {
    CReportGenerator().CreateReportFolder();
    for (const QString& report : kDefaults) {
        SCOPED_TRACE(report.toStdString());
        const QFileInfo copy(folder() + report);
        ASSERT_TRUE(copy.isFile());
        EXPECT_TRUE(copy.permissions() & QFile::WriteOwner);
    }
    EXPECT_TRUE(QFileInfo(folder() + QStringLiteral("Rechnung Resources/Logo.png")).isFile());
    EXPECT_TRUE(QFileInfo(folder() + QStringLiteral("Global Resources")).isDir());

    QFile changed(folder() + QStringLiteral("Rechnung.krpt"));
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    changed.write("KDrawString \"meine\", 10, 10\n");
    changed.close();
    QFile::remove(folder() + QStringLiteral("Angebot.krpt"));
    CReportGenerator().CreateReportFolder();
    ASSERT_TRUE(changed.open(QIODevice::ReadOnly));
    EXPECT_EQ(changed.readAll(), QByteArray("KDrawString \"meine\", 10, 10\n"));
    EXPECT_TRUE(QFileInfo(folder() + QStringLiteral("Angebot.krpt")).isFile());
}

TEST_F(DefaultReportsTest, EachDefaultReportPrintsItsTextsFromTheList) {
    CReportGenerator().CreateReportFolder();
    const double project = addProject(QStringLiteral("Website"));
    addRow({project, "Entwurf der Startseite", "04.03.2003", "09:00:00 Uhr", "12:00:00 Uhr",
            "03:00:00"},
           QStringLiteral("150,00 €"));
    addRow({project, "Abstimmung mit dem Kunden", "05.03.2003", "14:00:00 Uhr", "15:30:00 Uhr",
            "01:30:00"},
           QStringLiteral("75,00 €"));
    generator->setSProjectName(QStringLiteral("Website"));
    generator->sAddressCompany = QStringLiteral("Muster GmbH");
    generator->sAddressPlace = QStringLiteral("Bonn");
    generator->sActionLogCompleteTime = QStringLiteral("04:30:00");
    generator->sActionLogCompleteAmount = QStringLiteral("225,00");
    generator->sActionLogCompleteTax = QStringLiteral("19%");
    generator->sActionLogCompleteTaxes = QStringLiteral("42,75");
    generator->sActionLogCompleteAmountWithTaxes = QStringLiteral("267,75");
    generator->sBudget = QStringLiteral("1.000,00");

    const struct {
        const char* report;
        QStringList texts;
    } cases[] = {
        {"Rechnung.krpt",
         {"Muster GmbH", "Rechnung Nr. 1", "Website", "Entwurf der Startseite", "Gesamtbetrag",
          "zuzüglich 19% MwSt.", "267,75 €", "Seite 1 von 1"}},
        {"Angebot.krpt", {"Angebot Nr. 1", "€ 225,00", "€ 42,75", "€ 267,75", "1.000,00"}},
        {"Tätigkeitsnachweis.krpt",
         {"Tätigkeitsnachweis Website", "Abstimmung mit dem Kunden", "14:00", "Gesamtdauer: 04:30",
          "Seite 1 von 1"}},
        {"Berichtssprache.krpt",
         {"Die Berichtssprache von KV-Horatally", "hat 7 Zeichen", "Befehle", "Blöcke", "Felder",
          "KInterpreterElements"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        const QStringList pages = print(QString::fromUtf8(c.report));
        ASSERT_FALSE(pages.isEmpty());
        const QString all = pages.join(QLatin1Char('\n'));
        for (const QString& text : c.texts)
            EXPECT_TRUE(all.contains(text)) << text.toStdString() << "\n" << all.toStdString();
    }
    EXPECT_GT(print(QStringLiteral("Berichtssprache.krpt")).size(), 3);
}

TEST_F(DefaultReportsTest, APrintUsesUpOneInvoiceNumberAndAPreviewNone) {
    CReportGenerator().CreateReportFolder();
    addRow(QStringLiteral("Beratung"));
    const QString counter = folder() + QStringLiteral("Global Resources/InvoiceNumber.kinp");
    QFile file(counter);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("2003041\n");
    file.close();
    EXPECT_TRUE(print(QStringLiteral("Rechnung.krpt"))
                    .join(QString())
                    .contains(QStringLiteral("Rechnung Nr. 2003042")));
    generator->setOPreview(&preview);
    generator->setOPreviewThumbnail(&thumbnail);
    generator->Generate();
    EXPECT_TRUE(shown(preview.draws()).contains(QStringLiteral("Rechnung Nr. 2003043")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("2003042\n"));
}

// The chooser's thumbnail of the invoice: no dialog has picked an address, the number is the one
// a print would take.
TEST_F(DefaultReportsTest, TheThumbnailShowsPlaceholdersAndTheNextNumberAndNoTags) {
    CReportGenerator().CreateReportFolder();
    addRow(QStringLiteral("Beratung"));
    generator->setSReportPath(folder());
    generator->setSReportName(QStringLiteral("Rechnung.krpt"));
    generator->setBThumbnail(true);
    generator->Generate();
    const QStringList texts = shown(preview.draws());
    for (const char* text :
         {"Firma", "Anrede Vorname Name", "Adresse 1", "PLZ Ort", "Land", "Rechnung Nr. 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << "\n"
                                                             << texts.join('|').toStdString();
    EXPECT_TRUE(texts.filter(QStringLiteral("<KVHT-")).isEmpty()) << texts.join('|').toStdString();
    // The new database's counter has still given no number.
    QFile counter(folder() + QStringLiteral("Global Resources/InvoiceNumber.kinp"));
    ASSERT_TRUE(counter.open(QIODevice::ReadOnly));
    EXPECT_EQ(counter.readAll(), QByteArray());
}

namespace {

// A set's rows in the activity proof: Delta at 19 % on top, Epsilon at 7 %, Zeta free of VAT
// with a cost of 50,00 and no time.
class ActivityProof : public DefaultReportsTest {
protected:
    void SetUp() override {
        DefaultReportsTest::SetUp();
        CReportGenerator().CreateReportFolder();
        generator->setSReportPath(folder());
        generator->setSReportName(QStringLiteral("Tätigkeitsnachweis.krpt"));
        const struct {
            const char* name;
            double rate;
        } projects[] = {{"Delta", 19}, {"Epsilon", 7}, {"Zeta", -1}};
        for (const auto& p : projects) {
            keys[p.name] = addProject(QString::fromUtf8(p.name));
            setOption(keys[p.name], QStringLiteral("ProjectTaxes"), p.rate);
        }
    }
    // A row of the project, a day after the one before.
    void book(const char* project, const QString& amount, const QString& time = "00:30:00") {
        const QString day = QDate(2025, 3, 10).addDays(rows.ListCount()).toString("dd.MM.yyyy");
        addRow({keys.value(project), "Entwurf", day, "10:00:00 Uhr", "10:30:00 Uhr", time}, amount);
    }
    QHash<QString, double> keys;
};

} // namespace

// The line after the rows names the project whose subtotals it prints: the last row's.
TEST_F(ActivityProof, TheLastProjectLineNamesTheProjectOfItsFigures) {
    const struct {
        QStringList order;
        const char* line;
    } cases[] = {
        {{"Delta", "Epsilon", "Zeta"},
         "Letztes Projekt: Zeta, 00:00 Stunden, 50,00 € netto, 0 % MwSt. 0,00 €, brutto 50,00 €"},
        {{"Delta", "Zeta", "Epsilon"},
         "Letztes Projekt: Epsilon, 00:30 Stunden, 70,00 € netto, 7 % MwSt. 4,90 €, brutto 74,90 "
         "€"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order.join(' ').toStdString());
        rows.DeleteAllRows();
        for (const QString& project : c.order) {
            if (project == "Delta")
                book("Delta", "100,00 €");
            else if (project == "Epsilon")
                book("Epsilon", "70,00 €");
            else
                book("Zeta", "50,00 €", "00:00:00");
        }
        preview.forget();
        generator->Generate();
        const QString all = shown(preview.draws()).join(' ');
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.line))) << all.toStdString();
    }
}

namespace {

// The colour that most of the ink of the row on the page's picture has: "blue", "black", or
// empty where nothing is painted. The row's 9-point texts stand on the baseline, in points.
QString inkOf(const QImage& page, int baseline, double scale) {
    int blue = 0;
    int black = 0;
    for (int y = int((baseline - 8) * scale); y < int((baseline + 2) * scale); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.blue() - c.red() > 60 && c.blue() - c.green() > 60)
                ++blue;
            else if (std::max({c.red(), c.green(), c.blue()}) < 110)
                ++black;
        }
    if (blue == 0 && black == 0)
        return QString();
    return blue > black ? QStringLiteral("blue") : QStringLiteral("black");
}

} // namespace

// Each project's first row is blue, every other row black, as painted: the rows after the first
// on a page are held while they are tried, and each must still paint in its own colour and leave
// the next in its own.
TEST_F(ActivityProof, EachProjectsFirstRowIsPaintedBlueAndTheOthersBlack) {
    for (const char* project : {"Delta", "Delta", "Epsilon", "Epsilon"})
        book(project, "10,00 €");
    constexpr double kScale = 2;
    fw::PreviewPages page(500, 800, kScale);
    fw::PreviewPages thumbnail(500, 800, 0.5);
    generator->setOPreview(&page);
    generator->setOPreviewThumbnail(&thumbnail);
    generator->Generate();
    QStringList colours;
    // The block's rows begin at 116 and step down by 13 points.
    for (int row = 0; row < 4; ++row)
        colours << inkOf(page.first(), 116 + 13 * row, kScale);
    EXPECT_EQ(colours, (QStringList{"blue", "black", "blue", "black"}));
}
