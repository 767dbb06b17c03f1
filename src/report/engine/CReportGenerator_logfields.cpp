#include "report/engine/CReportGenerator.h"

#include "common/mdlMain_amounts.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_display.h"
#include "common/mdlMain_readamount.h"
#include "common/mdlMain_times.h"
#include "log/ViewRows.h"
#include "report/engine/ReportLine.h"

#include <QLocale>
#include <optional>

// The fields of the list: the rows' texts, the earliest and latest dates, the view's totals, the
// running subtotals of the row's project and the amounts of the view's hours at its real rates.

namespace {

const QString kShortDate = QStringLiteral("30.05.2003");

QString withoutFirst(QString text, const QString& part) {
    if (part.isEmpty())
        return text;
    const qsizetype at = text.indexOf(part);
    return at < 0 ? text : text.remove(at, part.size());
}

// An amount text of the list or of the view's figures ("1.234,56", "12,50"), 0 when it is none.
double amountOf(const QString& text) {
    return mdlMain::ReadAmount(text.trimmed()).value_or(0);
}

} // namespace

// A rate's plain text: as few decimals as it needs and a decimal comma.
QString CReportGenerator::plainNumber(double value) {
    QString text = QString::number(value == 0 ? 0.0 : value, 'f', 6);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Grouped thousands, two decimals and a decimal comma, a minus sign where the value is below 0,
// as the main window shows its totals.
QString CReportGenerator::groupedAmount(double value) {
    const double rounded = mdlMain::ComRound(value);
    return QLocale(QLocale::German).toString(rounded == 0 ? 0.0 : rounded, 'f', 2);
}

double CReportGenerator::amountOfCell(const QString& cell) const {
    return amountOf(withoutFirst(cell, m_sCurrency));
}

QString CReportGenerator::ActionLogFormatTime(const QString& text) const {
    if (mdlMain::sgTimeFormat == m_run.sActualTimeFormat)
        return withoutFirst(text, QStringLiteral(" Std"));
    return ActionLogFormatTimeWithoutCheck(text);
}

QString CReportGenerator::ActionLogFormatTimeWithoutCheck(const QString& text) const {
    return withoutFirst(mdlMain::FormatTime(text, true, m_run.sActualTimeFormat),
                        QStringLiteral(" Std"));
}

// A row's duration as HH:MM:SS: the booking's stored duration, or for a cumulated row (and a
// booking deleted since the list was filled) the row's own.
QString CReportGenerator::ActionLogFormatTimeToLong(const ReportBookings::Booking& booking,
                                                    const QString& duration) const {
    if (booking.found && !booking.storedTime.isEmpty())
        return booking.storedTime;
    return withoutFirst(mdlMain::FormatTime(duration, true, QStringLiteral("hh:mm:ss")),
                        QStringLiteral(" Std"));
}

void CReportGenerator::replaceActionLogFields(ReportLine& line) {
    if (!m_actionLogRows || !line.holds(QStringLiteral("<KVHT-ActionLog.")) ||
        m_actionLogRows->count(1) < 1)
        return;
    if (line.holds(QStringLiteral("<KVHT-ActionLog.First")))
        replaceDateParts(line, QStringLiteral("First"), m_bookings.period().first);
    if (line.holds(QStringLiteral("<KVHT-ActionLog.Last")))
        replaceDateParts(line, QStringLiteral("Last"), m_bookings.period().last);
    const int row =
        std::clamp(m_run.iActionLogRow, 0, m_actionLogRows->count(m_run.iActionLogRow + 1) - 1);
    const auto cell = [&](int column) { return m_actionLogRows->row(row).cells[column]; };
    line.replaceAll(QStringLiteral("<KVHT-ActionLog.Action>"), cell(0));
    if (line.holds(QStringLiteral("<KVHT-ActionLog.Date>")))
        line.replaceAll(QStringLiteral("<KVHT-ActionLog.Date>"),
                        mdlMain::FormatDate(cell(1), m_run.sActualDateFormat));
    const std::pair<const char*, int> times[] = {{"<KVHT-ActionLog.StartTime>", 2},
                                                 {"<KVHT-ActionLog.EndTime>", 3},
                                                 {"<KVHT-ActionLog.Time>", 4}};
    for (const auto& [tag, column] : times)
        if (line.holds(QString::fromLatin1(tag)))
            line.replaceAll(QString::fromLatin1(tag), ActionLogFormatTime(cell(column)));
    if (line.holds(QStringLiteral("<KVHT-ActionLog.CompleteTime>")))
        line.replaceAll(QStringLiteral("<KVHT-ActionLog.CompleteTime>"),
                        ActionLogFormatTime(sActionLogCompleteTime));
    line.replaceAll(QStringLiteral("<KVHT-ActionLog.CompleteTax>"),
                    shownRate(sActionLogCompleteTax, QStringLiteral("%")));
    GetAmountCommands(line, QStringLiteral("<KVHT-ActionLog.CompleteAmountWithTaxes"),
                      sActionLogCompleteAmountWithTaxes);
    GetAmountCommands(line, QStringLiteral("<KVHT-ActionLog.CompleteAmount"),
                      sActionLogCompleteAmount);
    GetAmountCommands(line, QStringLiteral("<KVHT-ActionLog.CompleteTaxes"),
                      sActionLogCompleteTaxes);
    GetAmountCommands(line, QStringLiteral("<KVHT-ActionLog.Amount"),
                      withoutFirst(cell(5), m_sCurrency).trimmed());
    if (line.holds(QStringLiteral("<KVHT-ActionLog.Project.")))
        replaceProjectFields(line, row);
}

// The day, month, year and whole date of the date.
void CReportGenerator::replaceDateParts(ReportLine& line, const QString& which,
                                        const QString& date) {
    const QString shortDate = mdlMain::FormatDate(date, kShortDate);
    const QString month = m_run.sActualDateFormat == kShortDate
                              ? shortDate.mid(3, 2)
                              : mdlMain::GetMonthInDate(shortDate, QStringLiteral("Names"));
    const QString tag = QStringLiteral("<KVHT-ActionLog.") + which;
    line.replaceAll(tag + QStringLiteral("Month>"), month);
    line.replaceAll(tag + QStringLiteral("Year>"), shortDate.right(4));
    line.replaceAll(tag + QStringLiteral("Day>"), shortDate.left(2));
    if (line.holds(tag + QStringLiteral("Date>")))
        line.replaceAll(tag + QStringLiteral("Date>"),
                        mdlMain::FormatDate(date, m_run.sActualDateFormat));
}

void CReportGenerator::replaceProjectFields(ReportLine& line, int row) {
    const ReportGroup& group = m_run.group;
    GetAmountCommands(line, QStringLiteral("<KVHT-ActionLog.Project.CompleteAmountWithTaxes"),
                      group.sActionLogProjectCompleteAmountWithTaxes);
    GetAmountCommands(line, QStringLiteral("<KVHT-ActionLog.Project.CompleteAmount"),
                      group.sActionLogProjectCompleteAmount);
    if (line.holds(QStringLiteral("<KVHT-ActionLog.Project.CompleteTime>")))
        line.replaceAll(QStringLiteral("<KVHT-ActionLog.Project.CompleteTime>"),
                        ActionLogFormatTimeWithoutCheck(group.sActionLogProjectCompleteTime));
    if (line.holds(QStringLiteral("<KVHT-ActionLog.Project.FirstEntry>")) ||
        line.holds(QStringLiteral("<KVHT-ActionLog.Project.LastEntry>"))) {
        const ReportBookings::Booking& booking = m_bookings.bookingOfRow(row);
        const qint64 key = m_actionLogRows->bookingKey(row);
        const ReportBookings::Project& project = m_bookings.project(booking.projectKey);
        const auto truth = [&](qint64 entry) {
            return booking.found && key != 0 && key == entry ? QStringLiteral("True")
                                                             : QStringLiteral("False");
        };
        line.replaceAll(QStringLiteral("<KVHT-ActionLog.Project.FirstEntry>"),
                        truth(project.firstKey));
        line.replaceAll(QStringLiteral("<KVHT-ActionLog.Project.LastEntry>"),
                        truth(project.lastKey));
    }
    // The project whose subtotals the fields print; after the block, the last row's.
    if (line.holds(QStringLiteral("<KVHT-ActionLog.Project.ProjectName>")))
        line.replaceAll(QStringLiteral("<KVHT-ActionLog.Project.ProjectName>"),
                        group.begun ? group.sActionLogProjectName
                                    : m_bookings.bookingOfRow(row).project);
    GetAmountCommands(line, QStringLiteral("<KVHT-ActionLog.Project.CompleteTaxes"),
                      group.sActionLogProjectCompleteTaxes);
    line.replaceAll(QStringLiteral("<KVHT-ActionLog.Project.CompleteTax>"),
                    shownRate(group.sActionLogProjectCompleteTax));
}

// The view's hours at its real hourly rates: those rates are the view's net and gross over its
// hours, so the amounts are the view's own net, VAT and gross, each rounded once as the main
// window and the invoice give them. A rate rounded to the cent would miss them by cents.
void CReportGenerator::replaceCalculatedFields(ReportLine& line) {
    if (!line.holds(QStringLiteral("<KVHT-Calculate.")))
        return;
    GetAmountCommands(line, QStringLiteral("<KVHT-Calculate.CompleteAmountWithTaxes"),
                      sActionLogCompleteAmountWithTaxes);
    GetAmountCommands(line, QStringLiteral("<KVHT-Calculate.CompleteAmount"),
                      sActionLogCompleteAmount);
    GetAmountCommands(line, QStringLiteral("<KVHT-Calculate.CompleteTaxes"),
                      sActionLogCompleteTaxes);
}
