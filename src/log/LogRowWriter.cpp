/*
 * Turns the bookings of a result into rows of text cells with a picture, a kind tag and the plain
 * amount. write builds a LogRow through row and passes it to add, which hands it to the row sink
 * when the targets name one and otherwise puts it into the list box with its tags, alignment and
 * font. Options, program prices and formatted dates are looked up on first need and kept in the
 * writer, so a value once read stays the same for the writer's life.
 */
#include "log/LogRowWriter.h"

#include "common/CCast.h"
#include "common/WallClock.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_display.h"
#include "common/mdlMain_times.h"
#include "db/AccessState.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "fw/RecordSet.h"
#include "log/LogRowSink.h"

#include <QTreeWidgetItem>

namespace {

// The end time by which kind and picture tell a cost or revenue from booked time.
const QString kDash = QStringLiteral("-");

// An earlier version stored the wall clock's difference as the length of a booking across the
// night the clock is set back: negative. Such a row shows, and goes into files as, the time that
// passed between its start and end.
QString lengthOf(const CProjects& result, int i) {
    return WallClock::shownLength(result.sStartDates[i], result.sStartTimes[i], result.sEndTimes[i],
                                  result.sTimes[i]);
}

} // namespace

void LogRowWriter::alignRight(fw::ListBox& list, int row) {
    QTreeWidgetItem* item = list.topLevelItem(row);
    if (!item)
        return;
    for (int column = 2; column <= 5; ++column)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

// The targets are copied, but the list, the pictures and the sink they point to are not: these
// must outlive the writer's use of them.
LogRowWriter::LogRowWriter(const LogTargets& targets)
    : m_targets(targets), m_silent(AccessState::AmountsHidden()) {}

// The cache is keyed by project alone, so each option name needs a cache of its own. A value of 0
// is kept like any other, which spares a second read for a project without that price.
double LogRowWriter::option(QHash<qint64, double>& cache, double projectKey, const char* name) {
    const qint64 key = qint64(projectKey);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    const double value = mdlMain::LoadOptionDouble(projectKey, QString::fromLatin1(name));
    cache.insert(key, value);
    return value;
}

double LogRowWriter::calcPrice(double projectKey) {
    return option(m_calcPrices, projectKey, "CalcProjectPrice");
}

double LogRowWriter::projectPrice(double projectKey) {
    return option(m_projectPrices, projectKey, "ProjectPrice");
}

// The first call for a project loads all its prices with one statement. A project without prices
// leaves an empty table in the cache and is not asked for again. A text without a price gives 0,
// which rate takes as not set.
double LogRowWriter::programPrice(const QString& text, double projectKey) {
    const qint64 key = qint64(projectKey);
    auto prices = m_programPrices.find(key);
    if (prices == m_programPrices.end()) {
        QHash<QString, double> loaded;
        fw::RecordSet rs = mdlMain::ActiveConnection().select(
            QStringLiteral("SELECT sProgram, dPrice FROM T_SysPrograms WHERE dProjectKey = ?"),
            {key});
        for (; !rs.eof(); rs.moveNext()) {
            const QString program = rs.text(QStringLiteral("sProgram"));
            // Of several rows with the same text, the first one read keeps its price.
            if (!loaded.contains(program))
                loaded.insert(program, rs.number(QStringLiteral("dPrice")));
        }
        prices = m_programPrices.insert(key, loaded);
    }
    // The prices are keyed by the text as stored, so the text is converted to that form before the
    // lookup.
    return prices->value(CCast::CastToDB(text), 0.0);
}

// A price of 0 passes the choice on to the next source. With no program price, a calculation price
// of 80 and a project price of 60, an activity gets 80 and program time gets 60.
double LogRowWriter::rate(const QString& text, double projectKey, bool isAction) {
    double value = programPrice(text, projectKey);
    if (value == 0 && isAction)
        value = calcPrice(projectKey);
    if (value == 0)
        value = projectPrice(projectKey);
    return value;
}

QString LogRowWriter::kind(const CProjects& result, int i) {
    return kind(result.bActions[i], result.dProjectKeys[i], result.sEndTimes[i],
                result.dAmounts[i]);
}

QString LogRowWriter::kind(bool isAction, double projectKey, const QString& endTime,
                           double amount) {
    // The flag is tested before the end time, the reverse of picture: an activity with end time
    // "-" and amount -5 is tagged as an activity but carries the revenue picture.
    if (isAction)
        return calcPrice(projectKey) != 0 ? QStringLiteral("CalcAction") : QStringLiteral("Action");
    if (endTime != kDash)
        return QStringLiteral("Program");
    // An amount of 0 counts as a cost, here as in picture.
    return amount >= 0 ? QStringLiteral("Cost") : QStringLiteral("Exchange");
}

const QPixmap* LogRowWriter::picture(bool isAction, double projectKey, const QString& endTime,
                                     double amount) {
    // Money wins over the activity picture.
    if (endTime == kDash)
        return amount < 0 ? m_targets.pictures.Exchange : m_targets.pictures.Costs;
    if (isAction)
        return calcPrice(projectKey) > 0 ? m_targets.pictures.TextCalc : m_targets.pictures.Text;
    return nullptr;
}

QString LogRowWriter::amountText(double amount) {
    return mdlMain::sgCurrency + mdlMain::FormatAmount(amount, QStringLiteral("###,##0.00"));
}

QString LogRowWriter::dateCell(const QString& date) const {
    // The key is the stored date without its form, so the date form has to stay the same while the
    // writer is in use.
    const auto known = m_dateCells.constFind(date);
    if (known != m_dateCells.constEnd())
        return *known;
    const QString cell = mdlMain::FormatDate(date, dateForm());
    m_dateCells.insert(date, cell);
    return cell;
}

QString LogRowWriter::dateCell(const QDate& date) const {
    return mdlMain::FormatDate(date, dateForm());
}

const QString& LogRowWriter::dateForm() const {
    return m_targets.dateFormat.isEmpty() ? mdlMain::sgDateFormat : m_targets.dateFormat;
}

QString LogRowWriter::timeCell(const QString& time, bool duration) const {
    return mdlMain::FormatTime(time, duration,
                               m_targets.timeFormat.isEmpty() ? mdlMain::sgTimeFormat
                                                              : m_targets.timeFormat);
}

bool LogRowWriter::startCells() const {
    return m_targets.allTimeCells || mdlMain::bgStartTimeCol;
}

bool LogRowWriter::endCells() const {
    return m_targets.allTimeCells || mdlMain::bgEndTimeCol;
}

void LogRowWriter::setAmount(LogRow& row, double amount) const {
    row.cells[5] = m_silent ? QStringLiteral("x.xx") : amountText(amount);
    row.amount = amount;
}

LogRow LogRowWriter::row(const CProjects& result, int i) {
    LogRow row;
    const bool isAction = result.bActions[i];
    const double projectKey = result.dProjectKeys[i];
    row.cells[0] = result.sPrograms[i];
    row.picture = picture(isAction, projectKey, result.sEndTimes[i], result.dAmounts[i]);
    // The operations on selected rows tell the kind by this tag.
    row.tag = kind(result, i);
    row.cells[1] = dateCell(result.sStartDates[i]);
    // A start or end cell that is not written stays empty but keeps its place, so the duration is
    // in cell 4 and the amount in cell 5 either way.
    if (startCells())
        row.cells[2] = timeCell(result.sStartTimes[i], false);
    if (endCells())
        row.cells[3] = timeCell(result.sEndTimes[i], false);
    row.cells[4] = timeCell(lengthOf(result, i), true);
    // Only the cell and row.amount take the rounded amount; the picture and the tag above go by
    // the sign of the unrounded one.
    setAmount(row, mdlMain::ComRound(result.dAmounts[i]));
    row.cells[6] = QString::number(qint64(result.TKey[i]));
    row.cells[7] = QString::number(rate(result.sPrograms[i], projectKey, isAction));
    row.ignored = result.bIgnorePrograms[i];
    return row;
}

void LogRowWriter::write(const CProjects& result, int i) {
    add(row(result, i));
}

// With a sink the row is moved on whole, its ignored flag and counted share included, and the list
// is not touched. Without one, lstPrograms must be set.
void LogRowWriter::add(LogRow row) {
    if (m_targets.rows) {
        m_targets.rows->add(std::move(row));
        return;
    }
    fw::ListBox& list = *m_targets.lstPrograms;
    const int index = list.AddRow(QStringList(row.cells.begin(), row.cells.end()));
    list.setRowPicture(index, row.picture);
    list.setRowTag(index, row.tag);
    // The cell's text may be the mask "x.xx", so the number is attached separately.
    list.setCellTag(index, 5, row.amount);
    // A group's counted share goes with its time.
    if (row.counted)
        list.setCellTag(index, 4, QVariantList{row.counted->seconds, row.counted->amount});
    alignRight(list, index);
    if (!row.ignored)
        return;
    for (int column = 0; column <= 5; ++column) {
        list.setCellItalic(index, column, true);
        list.setCellBold(index, column, true);
    }
}
