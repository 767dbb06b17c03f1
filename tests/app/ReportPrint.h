#pragma once

#include "app/App.h"
#include "app/mnuMenuX.h"
#include "db/CProjects.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "report/authoring/frmReports.h"
#include "report/engine/CReportGenerator.h"
#include "report/engine/ReportDialogs.h"
#include "support/ContextMenuClick.h"
#include "support/PdfPrint.h"
#include "view/mdlMain_view.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QVariantList>
#include <string>

// Printing a report of the chooser as a user does, into a PDF file (the print dialog answered by
// PdfPrint::into).

// A booking of the active project, for an invoice to bill.
inline void addBookingToBill(fw::Database& db) {
    db.execute("INSERT INTO T_SysActionLog SELECT MAX(TKey) + 1, '', '', ?, 'Beratung', "
               "'09.03.2026', '08:00:00 Uhr', '09:00:00 Uhr', '01:00:00', 1, 0, 0, "
               "'2026-03-09' FROM T_SysActionLog",
               QVariantList{CProjects().GetProjectKey(mdlMain::sgActiveProject)});
}

// The address book, above the report, is stood in for by one address.
inline void standInForTheAddressBook() {
    ReportDialogs::pickAddress().set([](CReportGenerator& run) {
        run.sAddressCompany = QStringLiteral("Bäckerei Groß");
        ReportDialogs::askSubject()(run);
    });
}

// "Drucken", then a double-click on the report in the chooser: "Rechnung Nr. …" or "Angebot Nr. …"
// as printed into pdf, empty when nothing was printed.
inline std::string printedNumber(const QString& pdf, const QString& heading,
                                 const QString& report = {}) {
    QFile::remove(pdf);
    App::instance().menuBar().item("mnuPrint")->trigger();
    frmReports& chooser = frmReports::instance();
    const QString file = (report.isEmpty() ? heading : report) + QStringLiteral(".krpt");
    int row = 0;
    while (row < chooser.lstReportFiles->ListCount() &&
           chooser.lstReportFiles->Cell(row, 0) != file)
        ++row;
    const QPoint at = pointOf(*chooser.lstReportFiles, row);
    QTest::mouseClick(chooser.lstReportFiles->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(chooser.lstReportFiles->viewport(), Qt::LeftButton, {}, at);
    chooser.close();
    if (!QFileInfo::exists(pdf))
        return {};
    const QRegularExpression line(QRegularExpression::escape(heading) +
                                  QStringLiteral(" Nr\\.[^\\S\\n]*(\\S*)"));
    return line.match(PdfPrint::pages(pdf).join(QLatin1Char('\n'))).captured(0).toStdString();
}
