/*
 * Sets up the surroundings that the report windows reach through global hooks (menu bar, screen,
 * subject window, modal answers) and takes them down again. SetUp installs hooks that point into
 * the fixture, so TearDown first closes and deletes the windows, then clears the hooks, then frees
 * what they pointed to. The helpers write templates, judge rendered pages and step into a render
 * while it runs.
 */
#include "report/ReportWindowsFixture.h"

#include "db/mdlMain_database.h"
#include "fw/Cursor.h"
#include "fw/Encoding.h"
#include "fw/PrinterSetup.h"
#include "mainwindow/mdlMain_windows.h"
#include "report/authoring/frmSubject.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "report/engine/ReportDialogs.h"
#include "support/FensterMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

ReportWindowsFixture::ReportWindowsFixture() = default;
ReportWindowsFixture::~ReportWindowsFixture() = default;

void ReportWindowsFixture::SetUp() {
    EmptyDatabase::SetUp();
    QDir().mkpath(reports());
    m_menuBar = std::make_unique<FensterMenuBar>(QStringList{"mnuMainWindow"});
    MenuBar::setProvider([this]() -> MenuBar& { return *m_menuBar; });
    ReportDialogs::askSubject().set(mdlMain::AskReportSubject);
    // A screen that holds every page of the tests; a test may inject a smaller one.
    mdlMain::setScreenSource([](const QWidget&) {
        return mdlMain::ScreenArea{{0, 0, 1920, 1200}, {0, 0, 1920, 1200}};
    });
    // Assigning directly would construct the new answerer while the old one still exists, and
    // destroy the old one last.
    answers.reset(); // the old answerer leaves before the new one comes
    answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
        // The subject window is counted and answered apart, so its title never appears in
        // `dialogs`.
        if (auto* subject = qobject_cast<frmSubject*>(&dialog)) {
            ++subjectsAsked;
            if (onSubject)
                onSubject(*subject);
            else
                subject->cmdGenerate->click();
            return;
        }
        dialogs << dialog.windowTitle();
        DialogAnswers::pressDefault(dialog);
    });
}

void ReportWindowsFixture::TearDown() {
    // The windows go while the menu bar and the database still stand: a closing preview removes
    // its menu entry and stores its place.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (QByteArray(window->metaObject()->className()).startsWith("frmReport"))
            window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ReportDialogs::askSubject().set({});
    mdlMain::setScreenSource({});
    fw::Cursor::setArrow();
    MenuBar::setProvider({});
    m_menuBar.reset();
    EmptyDatabase::TearDown();
}

QString ReportWindowsFixture::reports() {
    return mdlMain::sgDatabasePath + QStringLiteral("Reports/");
}

void ReportWindowsFixture::writeTemplate(const QString& fileName, const QStringList& lines) {
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(fw::writeTextFile(reports() + fileName, lines.join(QLatin1Char('\r')),
                                  fw::Encoding::MacRoman));
}

fw::PrinterSetup ReportWindowsFixture::page(int width, int height) {
    fw::PrinterSetup setup;
    // Without margins the printable area is the whole page. Portrait takes the sizes unswapped, so
    // 400 x 300 stays wider than high.
    setup.setPageLayout(QPageLayout(QPageSize(QSizeF(width, height), QPageSize::Point),
                                    QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    return setup;
}

QStringList ReportWindowsFixture::windowEntries() const {
    QStringList names;
    const QList<QAction*> items = m_menuBar->windows.actions();
    for (int i = 1; i < items.size(); ++i)
        names << items[i]->objectName();
    return names;
}

bool ReportWindowsFixture::drawn(const QImage& page) {
    if (page.isNull())
        return false;
    // Stops at the first pixel that is not opaque white; a transparent pixel therefore counts as
    // drawn.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

QStringList ReportWindowsFixture::longTemplate() {
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("KDrawString \"Zeile %1\", 20, %2").arg(i).arg(20 + i);
    return lines;
}

bool ReportWindowsFixture::insideRender(QTimer& timer, const std::function<void()>& action) {
    if (!timer.isActive())
        return false;
    bool returned = false;
    // Qt calls handlers in the order of connection, so this one, connected last, runs when the
    // render has returned.
    const QMetaObject::Connection after =
        QObject::connect(&timer, &QTimer::timeout, [&returned] { returned = true; });
    bool done = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A single-shot timer is inactive once it fires. Inactive and not yet returned thus means
        // inside the render; a repeating timer would never get past this test.
        if (done || returned || timer.isActive())
            return;
        // Marked before the action, which may let events run itself and must not be entered twice.
        done = true;
        poll.stop();
        action();
    });
    poll.start(0);
    (void)QTest::qWaitFor([&] { return done || returned; }, 60000);
    // The handler writes to a local variable, so it must not outlive this function.
    QObject::disconnect(after);
    return done;
}

bool ReportWindowsFixture::fired(QTimer& timer) {
    bool returned = false;
    // Connected last, so it is called after the timer's other handlers; the disconnect below keeps
    // it from writing to a dead local.
    const QMetaObject::Connection after =
        QObject::connect(&timer, &QTimer::timeout, [&returned] { returned = true; });
    (void)QTest::qWaitFor([&returned] { return returned; }, 60000);
    QObject::disconnect(after);
    return returned;
}
