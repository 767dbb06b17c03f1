#include "db/mdlMain_database.h"
#include "fw/Folders.h"
#include "fw/Modal.h"
#include "fw/PrinterSurface.h"
#include "report/ListReportFixture.h"

#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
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
    generator->sPriceAtHour = QStringLiteral("50,00");
    generator->sPriceAtHourUST = QStringLiteral("59,50");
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
    EXPECT_FALSE(
        QFileInfo::exists(folder() + QStringLiteral("Global Resources/InvoiceNumber.kinp")));
}
