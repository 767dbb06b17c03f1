#pragma once

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// The running subtotals of the project of the list's current row.
struct ReportGroup {
    QString sActionLogProjectName;
    QString sActionLogProjectCompleteTime = QStringLiteral("00:00:00");
    QString sActionLogProjectCompleteAmount = QStringLiteral("0,00");
    QString sActionLogProjectCompleteTax = QStringLiteral("0");
    QString sActionLogProjectCompleteTaxes = QStringLiteral("0,00");
    QString sActionLogProjectCompleteAmountWithTaxes = QStringLiteral("0,00");
    double amount = 0;
    // A row of the list has run: until then the fields name the project of the list's first row.
    bool begun = false;
};

// What a report run changes as it goes: positions, page counters, formats, collected blocks and
// the page-break settings. Every run starts from these values.
struct ReportRunState {
    QString sActualDateFormat;
    QString sActualTimeFormat;
    QString sActualAmountFormat;

    bool bHeader = false;
    bool bFooter = false;
    bool bActionLog = false;
    QString sScriptHeader;
    QString sScriptFooter;
    QString sScriptActionLog;

    int iKVHTPos = 0;
    int iKVHTStep = 0;
    int iKVHTPosBegin = 0;
    int iKVHTPosBeginPage2 = 0;
    int iKVHTPosBeginFooter = 0;
    int iKVHTNPos = 0;
    int iPageBreak = 0;
    bool bPageBreakOff = false;
    int iPageCount = 0;
    int iActualPage = 0;

    // The row of the list that the block's lines run for, and its project's subtotals; the
    // subtotals of each project of the block's rows so far, by project key.
    int iActionLogRow = 0;
    ReportGroup group;
    QHash<double, ReportGroup> groups;
    // An action-log block is running its rows: no other begins then.
    int actionLogDepth = 0;
    // The rows took too long: the run reads no further line.
    bool timedOut = false;
    // Keyword listings printed in this pass.
    int listings = 0;

    // Characters that fill runs may still add to the line being run, and that they may still
    // measure in it.
    int fillRoom = 0;
    int measureRoom = 0;
    // Header or footer lines are running: no page begins then.
    int furnitureDepth = 0;
    // What the header and footer drew on the page, and the rows of the action-log block that
    // stand on it. A row keeps clear of those boxes and of the page's foot.
    QList<QRectF> furnitureBoxes;
    int rowsOnPage = 0;
    // A row is being tried on a page that holds its draws, and drew where it has no room.
    bool rowTrial = false;
    bool rowSpilled = false;
    // The run goes to a printer.
    bool printing = false;
    // The counters this pass has advanced, by path, with their numbers so far.
    QHash<QString, QString> counters;
    // The template line being run (from 1), and the first guard that stepped in.
    int line = 0;
    int guardLine = 0;
    QString guardReason;
};
