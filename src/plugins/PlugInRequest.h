#pragma once

#include "log/LogQuery.h"

#include <QString>
#include <QStringList>
#include <optional>

// The invoice plug-in's SQL request, taken apart and never run as written. It may name columns
// of the action log (or "*") and a sort order of such columns; its own conditions are dropped,
// since the rows are the view's. Anything else in it (another table, a second statement, a
// subquery, a function, a placeholder) makes it no request.
class PlugInRequest {
public:
    // The request "SELECT columns FROM T_SysActionLog WHERE ... ORDER BY sort" with its keywords
    // in any letter case, checked against the table's columns (tableColumns, in the table's
    // order); nullopt when it has any other form.
    static std::optional<PlugInRequest> parse(const QString& text, const QStringList& tableColumns);

    // The columns in the table's own spelling, "*" written out.
    QStringList columns;
    // The sort items, "column" or "column ASC"/"column DESC".
    QStringList order;

    // The statement over the rows that where selects.
    SqlPart statement(const SqlPart& where) const;
};
