/*
 * Prepares and clears away what the series window tests share, and supplies the steps they act and
 * read with. SetUp() creates the project and makes it the active one through globals, which
 * TearDown() clears again. open() obtains the single window instance, type() and tick() operate
 * it, closed() tells whether it has ended, and bookings() reads what it stored.
 */
#include "SeriesFixture.h"

#include "booking/DayCheckBox.h"
#include "booking/frmAddEntrys.h"
#include "db/CProjects.h"
#include "fw/Database.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recording.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <ostream>

void SeriesFixture::SetUp() {
    FreshDatabase::SetUp();
    ASSERT_TRUE(CProjects().AddNewProject("Serie"));
    project = CProjects().GetProjectKey("Serie");
    mdlMain::sgActiveProject = "Serie";
    mdlMain::sgActiveProjectSet.clear();
}

void SeriesFixture::TearDown() {
    // Asked first because instance() would create a window just to delete it. The window and
    // objects waiting for deletion go before the database is torn down.
    if (frmAddEntrys::exists())
        delete &frmAddEntrys::instance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mdlMain::sgActiveProject.clear();
    FreshDatabase::TearDown();
}

frmAddEntrys& SeriesFixture::open() {
    frmAddEntrys& window = frmAddEntrys::instance();
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    return window;
}

bool SeriesFixture::closed() {
    // Processing events does not carry out deferred deletions here, so they are forced. Once this
    // returns true, a reference from open() is no longer valid.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !frmAddEntrys::exists();
}

void SeriesFixture::type(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    // Leaving the field is what triggers its checks and completion. The window must already be
    // open.
    frmAddEntrys::instance().txtProgram->setFocus(Qt::TabFocusReason);
}

void SeriesFixture::tick(frmAddEntrys& w, int day) {
    // The box is toggled, so a second call removes the tick.
    QTest::mouseClick(w.chkDay(day), Qt::LeftButton, {}, QPoint(6, 10));
}

QWidget* SeriesFixture::focused() {
    return QApplication::focusWidget();
}

QString SeriesFixture::lastMessage() const {
    // An older message stays the last one, so only the count shows whether a step added another.
    return answers->count() ? answers->shown().last().texts.join("").trimmed() : QString();
}

QList<SeriesFixture::Booking> SeriesFixture::bookings() {
    QList<Booking> all;
    fw::RecordSet rows =
        db().select("SELECT sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, bAction "
                    "FROM T_SysActionLog WHERE dProjectKey = ? ORDER BY daStartDate, TKey",
                    {project});
    for (; !rows.eof(); rows.moveNext())
        all << Booking{rows.text("sProgram"),  rows.text("sStartDate"), rows.text("sStartTime"),
                       rows.text("sEndTime"),  rows.text("sTime"),      rows.number("dAmount"),
                       rows.boolean("bAction")};
    return all;
}

QStringList SeriesFixture::dates() {
    QStringList all;
    for (const Booking& b : bookings())
        all << b.date;
    return all;
}

double SeriesFixture::scalar(const QString& sql) {
    return db().scalar(sql).toDouble();
}

// GoogleTest finds this by the argument's type and uses it to show bookings that differ.
void PrintTo(const SeriesFixture::Booking& b, std::ostream* out) {
    *out << '{' << b.text.toStdString() << ", " << b.date.toStdString() << ", "
         << b.start.toStdString() << ", " << b.end.toStdString() << ", " << b.time.toStdString()
         << ", " << b.amount << ", " << b.activity << '}';
}
