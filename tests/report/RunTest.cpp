#include "report/ReportFixture.h"
#include "report/engine/ReportDialogs.h"

#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class RunTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        generator->setBDisplayDialogs(true);
        // The address book picks an address and continues through the subject window when the
        // template names the subject; the subject window types a subject and continues.
        ReportDialogs::pickAddress().set([this](CReportGenerator& run) {
            shown.append(QStringLiteral("Adresse"));
            run.sAddressLastName = QStringLiteral("Muster");
            if (run.bSubject())
                ReportDialogs::askSubject()(run);
            else
                run.Generate_Start();
        });
        ReportDialogs::askSubject().set([this](CReportGenerator& run) {
            shown.append(QStringLiteral("Betreff"));
            // The subject starts out as the project name, so with "Projekt" this gives "Betreff
            // Projekt".
            run.setSSubject(QStringLiteral("Betreff ") + run.sSubject());
            run.Generate_Start();
        });
        generator->setSProjectName(QStringLiteral("Projekt"));
    }
    void TearDown() override {
        // The hooks outlive the test and hold its `this`, so they are emptied before the fixture
        // goes.
        ReportDialogs::pickAddress().set({});
        ReportDialogs::askSubject().set({});
        ReportFixture::TearDown();
    }

    QStringList texts(const QStringList& lines) {
        return drawsWith(run(lines), QStringLiteral("text"));
    }

    QStringList shown;
};

} // namespace

TEST_F(RunTest, AskForAddressAndSubjectWhereTheTemplateNamesThem) {
    const QString both =
        QStringLiteral("KDrawString \"<KVHT-Address.LastName> <KVHT-Subject>\", 1, 9");
    // value(0) gives an empty string when nothing was drawn, so the check fails instead of reading
    // past the list.
    EXPECT_TRUE(texts({both}).value(0).endsWith(QLatin1String("\"Muster Betreff Projekt\"")));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Adresse"), QStringLiteral("Betreff")}));

    // A token counts wherever it stands, even alone or in a comment line. Without its closing ">"
    // it is no token and nothing is asked.
    struct Case {
        QStringList lines;
        QStringList asked;
    } cases[] = {
        {{QStringLiteral("<KVHT-Subject>")}, {QStringLiteral("Betreff")}},
        {{QStringLiteral("// <KVHT-Address.Place>"), QStringLiteral("x")},
         {QStringLiteral("Adresse")}},
        {{QStringLiteral("<KVHT-Subject")}, {}},
        {{QStringLiteral("Error: TimeOut"), QStringLiteral("nichts")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(QLatin1Char('|')).toStdString());
        shown.clear();
        run(c.lines);
        EXPECT_EQ(shown, c.asked);
        // The run log holds this run only: the template, then both passes.
        EXPECT_EQ(generator->sScript().count(QStringLiteral("\r\n")), 3 * c.lines.size());
    }
}

TEST_F(RunTest, NoDialogsInThumbnailsOrWhenDialogsAreOff) {
    // With dialogs off the address keeps what was set before and the subject is the project name,
    // which gives "früherProjekt".
    generator->sAddressLastName = QStringLiteral("früher");
    generator->setBDisplayDialogs(false);
    const QStringList drawn =
        texts({QStringLiteral("KDrawString \"<KVHT-Address.LastName><KVHT-Subject>\", 1, 9")});
    EXPECT_TRUE(drawn.value(0).endsWith(QStringLiteral("\"früherProjekt\"")))
        << drawn.join(QLatin1Char('\n')).toStdString();
    generator->setBDisplayDialogs(true);
    generator->setBThumbnail(true);
    run({QStringLiteral("<KVHT-Address.LastName><KVHT-Subject>")});
    // `shown` is not cleared between the two runs, so this covers dialogs switched off as well as
    // the thumbnail with dialogs on.
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(RunTest, ClosingTheAddressBookEndsTheRunWithNothingDrawn) {
    // Returns without Generate_Start, as a window closed without a choice would.
    ReportDialogs::pickAddress().set([](CReportGenerator&) {});
    EXPECT_TRUE(run({QStringLiteral("<KVHT-Address.Place>")}).isEmpty());
}

TEST_F(RunTest, AnUnreadableTemplateIsToldAndDrawsNothing) {
    generator->setSReportName(QStringLiteral("Fehlt.krpt"));
    generator->Generate();
    EXPECT_TRUE(preview.draws().isEmpty());
    // Stops the test here if no message came, before its text is looked at.
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains(
        QStringLiteral("Der Bericht „Fehlt.krpt“ konnte nicht gelesen werden.")));
}

TEST_F(RunTest, BinaryLinesAreLeftOutAndToldAfterTheRun) {
    QFile file(reports() + QStringLiteral("Test.krpt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the text holds a zero byte, at which a QByteArray made from the
    // bare literal would end.
    file.write(
        QByteArray("KDrawString \"a\", 1, 9\rKDrawLine 1, 2\0, 3, 4\rKDrawString \"b\", 1, 9", 62));
    // Closing writes out the buffer; the generator opens the file by itself right after.
    file.close();
    generator->Generate();
    EXPECT_EQ(drawsWith(preview.draws(), QStringLiteral("text")).size(), 2);
    EXPECT_TRUE(drawsWith(preview.draws(), QStringLiteral("line")).isEmpty());
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains(QStringLiteral("in Zeile 2 nicht ausgeführt werden")));
}

TEST_F(RunTest, OneRunAtATimeAndTheGeneratorLivesToItsEnd) {
    const QStringList lines = {QStringLiteral("KDrawString \"eins\", 1, 9"),
                               QStringLiteral("KDrawString \"zwei\", 1, 19")};
    // The undisturbed run is the measure: draws from a second run followed inside the first would
    // make the lists differ.
    const QStringList alone = run(lines);
    // A click that starts another run while this one lets events run is not followed.
    QTimer::singleShot(0, [this] { generator->Generate(); });
    EXPECT_EQ(run(lines), alone);

    // The window that held the generator closes during the run.
    std::weak_ptr<CReportGenerator> watched = generator;
    preview.forget();
    QTimer::singleShot(0, [this] { generator.reset(); });
    // The pointer from lock() lasts to the end of this statement and keeps the generator alive
    // after the timer has dropped the fixture's. That it has expired afterwards shows both that
    // the timer fired during the run and that the run left no owner behind.
    watched.lock()->Generate();
    EXPECT_EQ(preview.draws(), alone);
    EXPECT_TRUE(watched.expired());
}
