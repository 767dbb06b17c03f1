#include "app/RecordingRun.h"
#include "calc/frmTemplates.h"
#include "fw/RecordSet.h"

#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

// A new database records every program and shows "Tätigk." in the control window, which opens
// the activity window over the program time since the last activity.
class ActivityButton : public RecordingRun {
protected:
    // "text start–end | time" of each stored activity with one of the test's texts, in key
    // order.
    std::string activities() {
        QStringList rows;
        fw::RecordSet log =
            db().select("SELECT sProgram, sStartTime, sEndTime, sTime FROM T_SysActionLog WHERE "
                        "bAction = 1 AND sProgram IN ('Entwurf', 'Verworfen') ORDER BY TKey");
        for (; !log.eof(); log.moveNext())
            rows << log.text("sProgram") + " " + log.text("sStartTime").left(8) + "–" +
                        log.text("sEndTime").left(8) + " | " + log.text("sTime");
        return rows.join("; ").toStdString();
    }

    static bool windowWaits() {
        return frmTemplates::exists() && frmTemplates::instance().isVisible();
    }
};

// Clicked again while the window waits, the button keeps what was typed; Return books it once,
// and Escape drops a window opened anew without booking anything.
TEST_F(ActivityButton, ClickedAgainWhileTheWindowWaitsKeepsTheText) {
    start();
    ASSERT_TRUE(mdlMain::gActiveProjectsDB);
    away("Brief");
    pass(19);
    comeForward();
    ASSERT_EQ(control().cmdStartStop->text().toStdString(), "Tätigk.");
    const int told = answers->count(); // what the first start shows

    clickControlButton();
    ASSERT_TRUE(windowWaits());
    QTest::keyClicks(frmTemplates::instance().txtTemplate, "Entwurf");
    clickControlButton();
    ASSERT_TRUE(windowWaits());
    EXPECT_EQ(frmTemplates::instance().txtTemplate->toPlainText().toStdString(), "Entwurf");
    QTest::keyClick(frmTemplates::instance().txtTemplate, Qt::Key_Return);
    EXPECT_FALSE(windowWaits());
    EXPECT_EQ(activities(), "Entwurf 10:15:00–10:15:19 | 00:00:19");

    away("Brief");
    pass(5);
    comeForward();
    clickControlButton();
    ASSERT_TRUE(windowWaits());
    QTest::keyClicks(frmTemplates::instance().txtTemplate, "Verworfen");
    QTest::keyClick(frmTemplates::instance().txtTemplate, Qt::Key_Escape);
    EXPECT_FALSE(windowWaits());
    EXPECT_EQ(activities(), "Entwurf 10:15:00–10:15:19 | 00:00:19");
    EXPECT_EQ(answers->count(), told) << answers->allText().toStdString();
}

} // namespace
