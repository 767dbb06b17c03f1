#include "report/engine/CReportGenerator.h"

#include "common/CTime.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_readamount.h"
#include "common/mdlMain_times.h"
#include "fw/Cursor.h"
#include "fw/PageSurface.h"
#include "log/LogTimeOut.h"
#include "log/LogTotals.h"
#include "log/ViewRows.h"
#include "log/mdlMain_fills.h"
#include "report/engine/ReportLine.h"
#include "report/engine/ReportNumbers.h"

#include <QCoreApplication>

// The action-log block: the lines between "BEGINActionLog = y, step, y on later pages" and
// "ENDActionLog" run once per row of the list, a row that would not fit beginning a new page,
// with the running subtotals of the row's project brought up to date before its lines run. A row
// after the first of a page is tried first, so that a row whose texts wrap to more lines than
// the page has room for below it begins a new page instead of reaching the footer.

namespace {

// A block's rows stop once they have taken longer than this.
constexpr qint64 kTimeOutMs = 30000;
// Room a row keeps at the page's bottom.
constexpr int kBottomRoom = 25;
// The subtotals of the cumulated rows, which stand for the whole view; no project has this key.
constexpr double kViewGroup = -1;

void letEventsRun() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace

QString CReportGenerator::BEGINActionLog(const ReportLine& line) {
    const QString text = line.text();
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    const int position = equals < 0 ? 0 : ReportNumbers::integer(text.mid(equals + 1));
    m_run.iKVHTStep = ReportNumbers::afterComma(text, int(std::max<qsizetype>(equals, 0)), 1);
    m_run.iKVHTPosBeginPage2 =
        ReportNumbers::afterComma(text, int(std::max<qsizetype>(equals, 0)), 2);
    m_run.iKVHTPos = position;
    m_run.iKVHTPosBegin = position;
    m_run.bActionLog = true;
    return QString();
}

QString CReportGenerator::ENDActionLog(const ReportLine&, bool pass) {
    if (m_run.actionLogDepth > 0) {
        // A row (or a header a row's new page runs) that ends a block would run the rows again
        // from within themselves.
        guard(QStringLiteral("Ein Buchungsblock innerhalb eines Buchungsblocks wurde übergangen"));
        m_run.bActionLog = false;
        return QString();
    }
    const bool done = StartActionLogScript(pass);
    m_run.iActionLogRow = 0;
    m_run.sScriptActionLog.clear();
    if (done)
        return QString();
    m_run.timedOut = true;
    return QStringLiteral("Error: TimeOut");
}

bool CReportGenerator::StartActionLogScript(bool pass) {
    m_run.bActionLog = false;
    const int rows = m_actionLogRows ? m_actionLogRows->count(m_bThumbnail ? 2 : INT_MAX) : 0;
    if (rows < 1)
        return true;
    QStringList lines = m_run.sScriptActionLog.split(QLatin1Char('\r'));
    lines.removeLast(); // every collected line ends with CR
    const qint64 rowHeight = rowEstimate(lines);
    const qint64 start = LogTimeOut::now();
    ++m_run.actionLogDepth;
    m_run.groups.clear();
    bool done = true;
    for (int row = 0; row < rows && done; ++row) {
        m_run.iActionLogRow = row;
        StartActionLogScriptGetGroupValues();
        bool ran = false;
        if (!m_run.bPageBreakOff &&
            (rowBeginsPage(rowHeight) || (m_run.rowsOnPage > 0 && !tryRow(lines, pass, ran))))
            NextPage(pass);
        if (!ran)
            runRow(lines, pass);
        ++m_run.rowsOnPage;
        m_run.iKVHTPos = ReportNumbers::add(m_run.iKVHTPos, m_run.iKVHTStep);
        done = LogTimeOut::now() - start <= kTimeOutMs;
    }
    --m_run.actionLogDepth;
    if (!done)
        tellTimeOut();
    return done;
}

// What a row adds below the position: a step for each line that prints at "<KVHT-Pos>" and what
// its "KADDPos" lines add, read from the block's lines as written.
qint64 CReportGenerator::rowEstimate(const QStringList& lines) const {
    qint64 positions = 0;
    qint64 added = 0;
    for (const QString& line : lines) {
        if (line.contains(QLatin1String("<KVHT-Pos>"), Qt::CaseInsensitive))
            ++positions;
        if (line.contains(QLatin1String("KADDPos"), Qt::CaseInsensitive)) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals >= 0)
                added = ReportNumbers::add(int(std::clamp<qint64>(added, INT_MIN, INT_MAX)),
                                           ReportNumbers::integer(line.mid(equals + 1)));
        }
    }
    return qint64(m_run.iKVHTStep) * positions + added;
}

bool CReportGenerator::rowBeginsPage(qint64 rowHeight) const {
    return qint64(m_run.iKVHTPos) + rowHeight + kBottomRoom >= oGraphic->Height() ||
           (m_run.iPageBreak >= 1 && m_run.iKVHTPos >= m_run.iPageBreak);
}

void CReportGenerator::runRow(const QStringList& lines, bool pass) {
    for (const QString& line : lines) {
        Interpreter(ReportLine(line), pass);
        letEventsRun();
    }
}

// Runs the row's lines from the state the run is in, the page holding what they draw, and gives
// whether all they draw keeps clear of the header's and footer's boxes and of the page's foot.
// A row that does is done (ran): it keeps what it did and its draws are made. Else the run and
// the page go on from the state they were in.
bool CReportGenerator::tryRow(const QStringList& lines, bool pass, bool& ran) {
    const ReportRunState kept = m_run;
    const fw::PageStyle style = oGraphic->style();
    oGraphic->hold();
    m_run.rowTrial = true;
    m_run.rowSpilled = false;
    runRow(lines, pass);
    ran = !m_run.rowSpilled;
    if (ran) {
        m_run.rowTrial = false;
        oGraphic->release();
        return true;
    }
    oGraphic->drop();
    oGraphic->setStyle(style);
    m_run = kept;
    return false;
}

void CReportGenerator::tellTimeOut() {
    fw::Cursor::setArrow();
    mdlMain::MsgBox(
        true,
        QStringLiteral("Die Abfrage benötigt länger wie 30 Sekunden. Mit \"ok\" wird die "
                       "Abfrage beendet und Sie können die Filtereinstellungen ändern!"),
        QString(), QStringLiteral("KV-Horatally"));
}

// The running subtotals of the row's project: each project's go on from its own last row,
// whatever rows of other projects come between, and add what the main window's totals count of
// the row. A cumulated row stands for bookings of the whole view; it adds to the view's
// subtotals, named after the project or set the view shows.
void CReportGenerator::StartActionLogScriptGetGroupValues() {
    const int row = m_run.iActionLogRow;
    // Looking the booking up may read other rows: the row is read after it.
    const ReportBookings::Booking& booking = m_bookings.bookingOfRow(row);
    const LogRow& shown = m_actionLogRows->row(row);
    const bool cumulated = shown.tag == mdlMain::kAggregateRow;
    ReportGroup& group = m_run.groups[cumulated ? kViewGroup : booking.projectKey];
    group.sActionLogProjectName = cumulated ? m_sProjectName : booking.project;
    group.begun = true;
    if (cumulated || m_bookings.counts(shown.tag, booking.projectKey)) {
        // A group holding bookings the totals leave out adds only those they count.
        const QString length =
            shown.counted ? CTime::GetFormatedTimeFromSeconds(int(shown.counted->seconds), false)
                          : ActionLogFormatTimeToLong(booking, shown.cells[4]);
        group.sActionLogProjectCompleteTime =
            CTime::AddTimeOnOtherTime(group.sActionLogProjectCompleteTime, length);
        group.amount += shown.counted ? shown.counted->amount : amountOfCell(shown.cells[5]);
    }
    if (cumulated)
        setViewGroupAmounts(group);
    else
        setProjectGroupAmounts(group, booking.projectKey);
    m_run.group = group;
}

// The group's amount as its rows show it; prices with VAT included hold the VAT, which the net
// then leaves out, so that net and VAT add up to the gross amount to the cent.
void CReportGenerator::setGroupAmounts(ReportGroup& group, double taxes, double vatOnTop) {
    const double amount = mdlMain::ComRound(group.amount);
    const double net = amount - (taxes - vatOnTop);
    group.sActionLogProjectCompleteAmount = groupedAmount(net);
    group.sActionLogProjectCompleteTaxes = groupedAmount(taxes);
    group.sActionLogProjectCompleteAmountWithTaxes = groupedAmount(net + taxes);
}

void CReportGenerator::setProjectGroupAmounts(ReportGroup& group, double projectKey) {
    const double rate = m_bookings.rateOf(projectKey);
    const bool withVat = m_bookings.project(projectKey).withVat;
    group.sActionLogProjectCompleteTax = plainNumber(rate);
    const double taxes = mdlMain::VatOf(mdlMain::ComRound(group.amount), rate, withVat);
    setGroupAmounts(group, taxes, withVat ? 0 : taxes);
}

// The view's rate, or each of a set's rates, parted so that the unit printed after the field
// closes the last: "7 %, 19". A set of several rates takes the share of the main window's VAT
// that its amount so far has of the view's net total.
void CReportGenerator::setViewGroupAmounts(ReportGroup& group) {
    const ReportBookings::ViewVat& vat = m_bookings.viewVat(m_sProjectName);
    QStringList rates;
    for (double rate : vat.rates)
        rates << plainNumber(rate);
    group.sActionLogProjectCompleteTax = rates.join(QStringLiteral(" %, "));
    const double amount = mdlMain::ComRound(group.amount);
    if (vat.single) {
        const double taxes = mdlMain::VatOf(amount, vat.rates.value(0), vat.withVat);
        setGroupAmounts(group, taxes, vat.withVat ? 0 : taxes);
        return;
    }
    const double share = vat.net == 0 ? 0 : amount / vat.net;
    setGroupAmounts(group, mdlMain::ComRound(vat.vat * share),
                    mdlMain::ComRound(vat.vatOnTop * share));
}
