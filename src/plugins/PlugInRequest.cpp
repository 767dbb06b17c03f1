/*
 * Builds a new statement from a received one instead of running it. parse() cuts the text into
 * column list, table and sort list and replaces each name by the table's own spelling; one unknown
 * name rejects the whole request. statement() joins these names with the caller's conditions, so
 * of the request only known columns and ASC or DESC reach the SQL.
 */
#include "plugins/PlugInRequest.h"

#include <QRegularExpression>

namespace {

const QString kTable = QStringLiteral("T_SysActionLog");

// The table's spelling of a column name given in any letter case; empty when it has none.
QString columnNamed(const QString& name, const QStringList& tableColumns) {
    for (const QString& column : tableColumns) {
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return {};
}

std::optional<QStringList> columnsOf(const QString& list, const QStringList& tableColumns) {
    QStringList columns;
    // An empty item, as after a trailing comma, matches no column and refuses the whole list. "*"
    // may stand beside names, and a column named twice stays twice.
    for (const QString& item : list.split(QLatin1Char(','))) {
        const QString name = item.trimmed();
        if (name == QLatin1String("*")) {
            columns += tableColumns;
            continue;
        }
        const QString column = columnNamed(name, tableColumns);
        if (column.isEmpty())
            return std::nullopt;
        columns << column;
    }
    return columns;
}

std::optional<QStringList> orderOf(QString rest, const QStringList& tableColumns) {
    rest = rest.trimmed();
    if (rest.endsWith(QLatin1Char(';')))
        rest.chop(1);
    // One word and an optional direction: "tkey desc" gives "TKey DESC" when the table spells it
    // TKey, while "lower(a)", "a.b" or text after a ";" gives nullopt.
    static const QRegularExpression item(QStringLiteral("^\\s*(\\w+)(?:\\s+(ASC|DESC))?\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList order;
    for (const QString& one : rest.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = item.match(one);
        const QString column = m.hasMatch() ? columnNamed(m.captured(1), tableColumns) : QString();
        if (column.isEmpty())
            return std::nullopt;
        const QString direction = m.captured(2).toUpper();
        order << (direction.isEmpty() ? column : column + QLatin1Char(' ') + direction);
    }
    return order;
}

} // namespace

std::optional<PlugInRequest> PlugInRequest::parse(const QString& text,
                                                  const QStringList& tableColumns) {
    // The first "FROM", the first "WHERE" after the table and the first "ORDER BY" after that.
    static const QRegularExpression form(
        QStringLiteral(
            "^\\s*SELECT\\s+(.+?)\\s+FROM\\s+(\\w+)\\s+WHERE\\b.*?\\bORDER\\s+BY\\s+(.+)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch() || m.captured(2).compare(kTable, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const std::optional<QStringList> columns = columnsOf(m.captured(1), tableColumns);
    const std::optional<QStringList> order = orderOf(m.captured(3), tableColumns);
    if (!columns || !order)
        return std::nullopt;
    return PlugInRequest{*columns, *order};
}

SqlPart PlugInRequest::statement(const SqlPart& where) const {
    // where.text follows the table name directly, so unless it is empty it must bring its own
    // leading space and WHERE. Its params go along unchanged.
    return {QLatin1String("SELECT ") + columns.join(QLatin1String(", ")) + QLatin1String(" FROM ") +
                kTable + where.text + QLatin1String(" ORDER BY ") + order.join(QLatin1String(", ")),
            where.params};
}
