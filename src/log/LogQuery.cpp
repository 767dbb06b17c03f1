#include "log/LogQuery.h"

#include "common/CCast.h"
#include "common/CRound.h"
#include "common/mdlMain_dates.h"
#include "db/CProjects.h"
#include "fw/Regional.h"
#include "log/Log.h"
#include "log/LogHeaderIndexes.h"

#include <QDate>
#include <QRegularExpression>

namespace {

const QString kColumns = QStringLiteral(
    "TKey, sProcessingDate, sProcessingTime, dProjectKey, sProgram, sStartDate, sStartTime, "
    "sEndTime, sTime, dAmount, bAction, bIgnoreProgram, daStartDate");

// Kind conditions of the view's check boxes.
const QString kCost = QStringLiteral("(sEndTime = '-' AND dAmount >= 0)");
const QString kRevenue = QStringLiteral("(sEndTime = '-' AND dAmount < 0)");
const QString kMoney = QStringLiteral("sEndTime = '-'");
const QString kAction = QStringLiteral("bAction = 1");
const QString kProgram = QStringLiteral("(sEndTime <> '-' AND bAction = 0)");

QString kindText(const LogKinds& k) {
    // Combinations first, in the order the view has always tested them; activities win over
    // program time.
    if (k.costs && k.revenues && k.actions)
        return kMoney + QLatin1String(" OR ") + kAction;
    if (k.costs && k.revenues && k.programs)
        return kMoney + QLatin1String(" OR bAction = 0");
    if (k.costs && k.revenues)
        return kMoney;
    if (k.costs && k.actions)
        return kCost + QLatin1String(" OR ") + kAction;
    if (k.revenues && k.actions)
        return kRevenue + QLatin1String(" OR ") + kAction;
    if (k.costs && k.programs)
        return kCost + QLatin1String(" OR ") + kProgram;
    if (k.revenues && k.programs)
        return kRevenue + QLatin1String(" OR ") + kProgram;
    if (k.costs)
        return kCost;
    if (k.revenues)
        return kRevenue;
    if (k.actions)
        return kAction;
    if (k.programs)
        return kProgram;
    return {};
}

// LIKE patterns use "\" as their escape character, so "%" and "_" typed by the user match only
// themselves.
QString escapedForLike(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return escaped;
}

const QString kLike = QStringLiteral(" LIKE ? ESCAPE '\\'");

QStringList termsOf(const QString& value) {
    QStringList terms;
    QString rest = value + QLatin1String("b&");
    for (qsizetype at = rest.indexOf(QLatin1String("b&"), 0, Qt::CaseInsensitive); at >= 0;
         at = rest.indexOf(QLatin1String("b&"), 0, Qt::CaseInsensitive)) {
        terms << rest.left(at);
        rest = rest.mid(at + 2);
    }
    return terms;
}

SqlPart textCondition(const QString& value) {
    SqlPart part{QStringLiteral("("), {}};
    const QStringList terms = termsOf(value);
    for (const QString& term : terms) {
        // A term with a comma (an amount) or a joker is taken as it stands; any other is found
        // anywhere in the text.
        const bool asIs = term.contains(QLatin1Char(',')) || term.contains(QLatin1Char('*'));
        QString pattern = escapedForLike(CCast::CastToDB(term));
        pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
        if (!asIs)
            pattern = QLatin1Char('%') + pattern + QLatin1Char('%');
        if (part.params.size() > 0)
            part.text += QLatin1String(" OR ");
        part.text += QLatin1String("sProgram") + kLike;
        part.params << pattern;
    }
    part.text += QLatin1Char(')');
    return part;
}

[[noreturn]] void noDate(const QString& typed) {
    throw LogQueryError(
        QStringLiteral("Das Filterdatum \"%1\" ist kein gültiges Datum!").arg(typed));
}

QString sqlDate(const QString& typed) {
    QDate date;
    if (!fw::Regional::readDayMonthYear(typed, date))
        noDate(typed);
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

bool isYearlyDate(const QString& date) {
    return date.endsWith(QLatin1Char('*')) && date.indexOf(QLatin1Char('*')) == date.size() - 1;
}

// 0101* and 01.01* become 01.01.*.
QString normalisedYearly(QString date) {
    if (!date.endsWith(QLatin1String(".*")))
        date.replace(date.indexOf(QLatin1Char('*')), 1, QLatin1String(".*"));
    if (date.size() < 3 || date.at(2) != QLatin1Char('.'))
        date.insert(2, QLatin1Char('.'));
    return date;
}

// "-mm-dd" of a day in every year; the day must exist in 1900.
QString yearlySuffix(const QString& typed) {
    const QString date = normalisedYearly(typed);
    QString in1900 = date;
    in1900.replace(in1900.indexOf(QLatin1Char('*')), 1, QLatin1String("1900"));
    QDate read;
    if (!fw::Regional::readDate(mdlMain::FormatDateToSystem(in1900), read))
        noDate(typed);
    return mdlMain::FormatDateToSystemDB(in1900).mid(4);
}

SqlPart singleDate(const QString& typed) {
    if (!typed.contains(QLatin1Char('*')))
        return {QStringLiteral(" AND daStartDate = ?"), {sqlDate(typed)}};
    QString pattern = typed;
    pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
    pattern = mdlMain::FormatDateToSystemDB(pattern);
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    pattern.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return {QLatin1String(" AND daStartDate") + kLike, {pattern}};
}

SqlPart dateCondition(const QString& date1, const QString& date2) {
    const bool both = !date1.isEmpty() && !date2.isEmpty();
    if (both && !date1.contains(QLatin1Char('*')) && !date2.contains(QLatin1Char('*')))
        return {QStringLiteral(" AND daStartDate BETWEEN ? AND ?"),
                {sqlDate(date1), sqlDate(date2)}};
    if (both && isYearlyDate(date1) && isYearlyDate(date2)) {
        // The same span of days in every year from 1900 to 2100: the year part must be one
        // of those years, the rest of the date lie within the span.
        return {QStringLiteral(" AND (substr(daStartDate, 1, 4) GLOB '[0-9][0-9][0-9][0-9]' "
                               "AND substr(daStartDate, 1, 4) BETWEEN '1900' AND '2100' "
                               "AND substr(daStartDate, 5) BETWEEN ? AND ?)"),
                {yearlySuffix(date1), yearlySuffix(date2)}};
    }
    SqlPart part;
    if (!date1.isEmpty())
        part += singleDate(date1);
    if (!date2.isEmpty())
        part += singleDate(date2);
    return part;
}

const QStringList kSortColumns{QStringLiteral("TKey"),
                               QStringLiteral("sProcessingDate"),
                               QStringLiteral("sProcessingTime"),
                               QStringLiteral("dProjectKey"),
                               QStringLiteral("sProgram"),
                               QStringLiteral("sStartDate"),
                               QStringLiteral("sStartTime"),
                               QStringLiteral("sEndTime"),
                               QStringLiteral("sTime"),
                               QStringLiteral("dAmount"),
                               QStringLiteral("bAction"),
                               QStringLiteral("bIgnoreProgram"),
                               QStringLiteral("daStartDate")};

// A sort list of the table's columns, each optionally followed by ASC or DESC.
bool isSortList(const QString& orderBy) {
    static const QRegularExpression item(QStringLiteral("^\\s*(\\w+)(\\s+(ASC|DESC))?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QStringList items = orderBy.split(QLatin1Char(','));
    return std::all_of(items.begin(), items.end(), [](const QString& one) {
        const QRegularExpressionMatch m = item.match(one);
        return m.hasMatch() && kSortColumns.contains(m.captured(1), Qt::CaseInsensitive);
    });
}

// The rows after the anchor in the list's own order (date and end time from the newest, then
// kind and row id). Undated rows would come last and are not found this way; the caller seeks
// only in selections without them.
SqlPart afterAnchor(const LogAnchor& anchor) {
    const QVariant date = anchor.key.value(0);
    if (anchor.key.size() == 1)
        return {QStringLiteral(" AND daStartDate <= ?"), {date}};
    const QVariant end = anchor.key.value(1);
    const QVariant kind = anchor.key.value(2);
    return {QStringLiteral(" AND daStartDate <= ? AND (daStartDate < ? OR sEndTime < ? OR "
                           "sEndTime IS NULL OR (sEndTime = ? AND (bAction > ? OR (bAction = ? "
                           "AND rowid > ?))))"),
            {date, date, end, end, kind, kind, anchor.key.value(3)}};
}

// For a click on a heading the index of that column; empty where the view index serves: for the
// list's date orders, and for the days of a filter or a drill-down, which it finds.
QString headerIndex(const LogQuery& query) {
    const bool dated = !query.filter.isEmpty() || query.hasViewWindow();
    return dated ? QString() : LogHeaderIndexes::of(query.orderBy);
}

QString literal(const QVariant& value) {
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString();
        text.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    return value.toString();
}

} // namespace

SqlPart& SqlPart::operator+=(const SqlPart& other) {
    text += other.text;
    params += other.params;
    return *this;
}

QString SqlPart::inlined() const {
    QString out;
    qsizetype next = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('?') && next < params.size())
            out += literal(params.at(next++));
        else
            out += c;
    }
    return out;
}

LogQueryError::LogQueryError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString LogQueryError::message() const {
    return QString::fromStdString(what());
}

SqlPart LogKinds::condition() const {
    SqlPart part{kindText(*this), {}};
    if (part.isEmpty() || programs || programsIn.isEmpty())
        return part;
    part.text = QLatin1Char('(') + part.text + QLatin1String(") OR (") + kProgram +
                QLatin1String(" AND dProjectKey IN (?") +
                QStringLiteral(", ?").repeated(programsIn.size() - 1) + QLatin1String("))");
    for (qint64 key : programsIn)
        part.params << key;
    return part;
}

SqlPart LogFilter::condition() const {
    if (isEmpty())
        return {};
    SqlPart part = exactText ? SqlPart{QStringLiteral("(sProgram = ?)"), {CCast::CastToDB(value)}}
                             : textCondition(value);
    part += dateCondition(date1, date2);
    part.text = QLatin1Char('(') + part.text + QLatin1Char(')');
    return part;
}

bool LogQuery::hasViewWindow() const {
    return !viewDate.isEmpty() && !viewStartTime.isEmpty() && !viewEndTime.isEmpty();
}

SqlPart LogQuery::where() const {
    SqlPart part{QStringLiteral(" WHERE dProjectKey IN ("), {}};
    const QList<qint64> keys = projectKeys.isEmpty() ? QList<qint64>{0} : projectKeys;
    for (qint64 key : keys) {
        part.text += part.params.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        part.params << key;
    }
    part.text += QLatin1Char(')');
    SqlPart kind = kinds.condition();
    // Under a date condition the view index finds the rows; a kind's flag must not lead the
    // planner to the sums index instead, which walks every booking of that kind.
    if (!filter.date1.isEmpty() || !filter.date2.isEmpty())
        kind.text.replace(QLatin1String("bAction"), QLatin1String("+bAction"));
    if (!kind.isEmpty())
        part += SqlPart{QLatin1String(" AND (") + kind.text + QLatin1Char(')'), kind.params};
    const SqlPart filtered = filter.condition();
    if (!filtered.isEmpty())
        part += SqlPart{QLatin1String(" AND ") + filtered.text, filtered.params};
    if (hasViewWindow())
        part += SqlPart{QStringLiteral(" AND (sStartDate = ? AND sStartTime >= ? AND "
                                       "sStartTime <= ? AND sEndTime <= ?)"),
                        {viewDate, viewStartTime, viewEndTime, viewEndTime}};
    if (!days.isEmpty()) {
        part.text += QStringLiteral(" AND daStartDate IN (?") +
                     QStringLiteral(", ?").repeated(days.size() - 1) + QLatin1Char(')');
        for (const QString& day : days)
            part.params << day;
    }
    return part;
}

QString LogQuery::order(const QString& rowId) const {
    return QLatin1String(" ORDER BY ") + sortColumns() + QLatin1String(", ") + rowId;
}

QString LogQuery::sortColumns() const {
    if (!orderBy.isEmpty()) {
        if (isSortList(orderBy))
            return orderBy + QLatin1String(", sEndTime, bAction");
        qCWarning(lcLog) << "sort order ignored, not a list of booking columns:" << orderBy;
    }
    if (orderByName)
        return QStringLiteral("sProgram");
    if (dateASC)
        return QStringLiteral("daStartDate ASC, sEndTime, bAction");
    return QStringLiteral("daStartDate DESC, sEndTime DESC, bAction");
}

QStringList LogQuery::columns() {
    static const QStringList names = kColumns.split(QStringLiteral(", "));
    return names;
}

SqlPart LogQuery::select(int fromRow, int toRow, const LogAnchor* after) const {
    if (toRow == -1) {
        SqlPart part{QLatin1String("SELECT ") + kColumns + QLatin1String(" FROM T_SysActionLog"),
                     {}};
        part += where();
        part.text += order();
        return part;
    }
    // The page's rows are found first by their row ids alone, which the index of the order answers
    // without reading the rows it skips; then only the page's rows are read. The index
    // is named: with the rows of several projects to sort, the database's own choice, the
    // totals' index, gave the rows of a wrong page.
    const int offset = qMax(fromRow, 1) - 1;
    const bool seek = after && seeksFromAnchor() && after->row >= 1 && after->row <= offset;
    const QString header = headerIndex(*this);
    SqlPart part{
        QStringLiteral("SELECT T_SysActionLog.rowid AS iRowId, ") + kColumns +
            QLatin1String(" FROM (SELECT rowid AS iPageRow FROM T_SysActionLog INDEXED BY ") +
            (header.isEmpty() ? QStringLiteral("idx_ActionLogView") : header),
        {}};
    part += where();
    if (!header.isEmpty())
        part.text += QLatin1String(" AND ") + LogHeaderIndexes::condition();
    if (seek)
        part += afterAnchor(*after);
    part.text += order() +
                 QLatin1String(" LIMIT ? OFFSET ?) JOIN T_SysActionLog ON "
                               "T_SysActionLog.rowid = iPageRow") +
                 order(QStringLiteral("T_SysActionLog.rowid"));
    part.params << qMax(toRow - offset, 0) << (seek ? offset - after->row : offset);
    return part;
}

SqlPart LogQuery::selectKeys() const {
    SqlPart part{QStringLiteral("SELECT TKey, dProjectKey, bAction, sEndTime, dAmount FROM "
                                "T_SysActionLog"),
                 {}};
    part += where();
    part.text += order();
    return part;
}

bool LogQuery::seeksFromAnchor() const {
    return orderBy.isEmpty() && !orderByName && !dateASC;
}

QList<qint64> LogQuery::keysOf(const QString& project, const QString& projectKeys) {
    if (projectKeys.isEmpty())
        return {qint64(CProjects().GetProjectKey(project))};
    QList<qint64> keys;
    for (const QString& key : projectKeys.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys << key.trimmed().toLongLong();
    return keys;
}

QString LogQuery::secondsOfTime(const QString& row) {
    return QStringLiteral("(CASE WHEN %1sTime GLOB '*[0-9]:[0-9][0-9]:[0-9][0-9]' THEN "
                          "CAST(substr(%1sTime, 1, length(%1sTime) - 6) AS INTEGER) * 3600 + "
                          "CAST(substr(%1sTime, -5, 2) AS INTEGER) * 60 + CAST(substr(%1sTime, -2) "
                          "AS INTEGER) "
                          "ELSE 0 END)")
        .arg(row);
}

QString LogQuery::centsOfAmount(const QString& row) {
    // Rounded as a shown amount is, so that the totals are the sum of the rows as they show.
    return CRound::CentsSql(row + QStringLiteral("dAmount"));
}
