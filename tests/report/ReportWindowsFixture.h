#pragma once

#include "support/EmptyDatabase.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class FensterMenuBar;
class QDialog;
class QTimer;
class frmSubject;
namespace fw {
class PrinterSetup;
}

// The report windows over an empty database: a report folder, a Fenster menu and the real
// subject window, answered by `onSubject` (default: "Start"). Every other modal window is
// accepted with its default button and its title kept in `dialogs`.
class ReportWindowsFixture : public EmptyDatabase {
public:
    ReportWindowsFixture();
    ~ReportWindowsFixture() override;

protected:
    void SetUp() override;
    void TearDown() override;

    // The report folder, ending with "/".
    static QString reports();
    // Writes a template of the report folder (lines joined by CR, MacRoman).
    static void writeTemplate(const QString& fileName, const QStringList& lines);
    // A page setup whose printable area is width x height points.
    static fw::PrinterSetup page(int width, int height);
    // The Fenster menu's entry names after the first.
    QStringList windowEntries() const;
    // Whether the picture holds anything but white.
    static bool drawn(const QImage& page);
    // A template of 200 lines: its run lets events run between them.
    static QStringList longTemplate();
    // Does the action once from inside the render that the armed timer starts: in the events that
    // the run lets through after the timer has fired, before the timer's handlers have returned.
    // False when the timer was not armed or its render returned without letting events run.
    static bool insideRender(QTimer& timer, const std::function<void()>& action);
    // Waits until the timer has fired and its handlers have returned; false when it does not
    // fire within a minute.
    static bool fired(QTimer& timer);

    std::function<void(frmSubject&)> onSubject;
    int subjectsAsked = 0;
    QStringList dialogs;

private:
    std::unique_ptr<FensterMenuBar> m_menuBar;
};
