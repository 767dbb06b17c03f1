#include "db/ChangedData.h"

#include "fw/Change.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

QString unquoted(const QString& name) {
    return name.startsWith(QLatin1Char('"')) ? name.mid(1, name.size() - 2) : name;
}

// The value a change binds to "column = ?"; invalid where it binds none.
QVariant boundTo(const fw::Change& change, const QString& column) {
    const QRegularExpression form(QStringLiteral(R"(\b%1\s*=\s*\?)").arg(column),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(change.sql);
    if (!match.hasMatch())
        return {};
    return change.params.value(change.sql.left(match.capturedEnd()).count(QLatin1Char('?')) - 1);
}

// A statement on a table of the scratch schema, which a run makes for itself.
bool onScratch(const QString& sql) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(?:(?:INSERT|REPLACE)(?:\s+OR\s+\w+)?\s+INTO|UPDATE(?:\s+OR\s+\w+)?|)"
                       R"(DELETE\s+FROM|DROP\s+(?:TABLE|INDEX)(?:\s+IF\s+EXISTS)?)\s+temp\s*\.)"),
        QRegularExpression::CaseInsensitiveOption);
    return form.match(sql).hasMatch();
}

// The savepoint commands and the tables and indexes made at a start (a file of an earlier
// version lacks them) change none of the user's data.
bool changesNoTable(const QString& sql) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(SAVEPOINT|RELEASE|ROLLBACK\s+TO|CREATE)\s)"),
        QRegularExpression::CaseInsensitiveOption);
    return form.match(sql).hasMatch() || onScratch(sql);
}

// What the program notes for itself at a start and as it runs: which project is the active one,
// and the clean-ups every start makes (empty program bookings, bookings of no project, options
// kept twice), which the start of a copy makes too.
bool programsOwnNote(const QString& sql) {
    static const QRegularExpression form(
        QStringLiteral(
            R"(^\s*(UPDATE\s+T_SysProjects\s+SET\s+bDefault\s*=\s*[01?]\s*(WHERE\s+)"
            R"(sProject\s*=\s*\?\s*)?$|DELETE\s+FROM\s+T_SysActionLog\s+(INDEXED\s+BY\s+)"
            R"(idx_ActionLogEmptyPrograms\s|WHERE\s+dProjectKey\s*=\s*0\s*$)|DELETE\s+)"
            R"(FROM\s+T_SysDynOptions\s+WHERE\s+TKey\s+NOT\s+IN\s*\(\s*SELECT\s+)"
            R"(MIN\(TKey\)))"),
        QRegularExpression::CaseInsensitiveOption);
    return form.match(sql).hasMatch();
}

// A setting of the program: an option of no project. Not those that stand for booked time or
// numbers given: the moment a running booking is known to have run until (a crash books up to
// it), and the counters that wait for their number.
bool isProgramSetting(const fw::Change& change, bool insert) {
    static const QStringList booked{QStringLiteral("LastRunningMoment"),
                                    QStringLiteral("RunningBookingStart"),
                                    QStringLiteral("CountersWithoutNumber")};
    const QHash<QString, QVariant> inserted =
        insert ? ChangedData::insertedValues(change) : QHash<QString, QVariant>();
    const auto value = [&](const QString& column) {
        return insert ? inserted.value(column.toLower()) : boundTo(change, column);
    };
    const QVariant project = value(QStringLiteral("dProjectKey"));
    const QVariant option = value(QStringLiteral("sOption"));
    return project.isValid() && project.toDouble() == 0 && option.isValid() &&
           !booked.contains(option.toString());
}

bool touchesUserData(const fw::Change& change) {
    const std::optional<ChangedData::Target> target = ChangedData::targetOf(change.sql);
    if (!target)
        return !changesNoTable(change.sql);
    const std::optional<ChangedData::Kind> kind = ChangedData::kindOf(target->table);
    if (!kind || programsOwnNote(change.sql) ||
        target->table.compare(QLatin1String("T_SysOptions"), Qt::CaseInsensitive) == 0)
        return false;
    if (target->table.compare(QLatin1String("T_SysDynOptions"), Qt::CaseInsensitive) != 0)
        return true;
    return !isProgramSetting(change, target->insert);
}

} // namespace

std::optional<ChangedData::Target> ChangedData::targetOf(const QString& sql) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(?:(INSERT|REPLACE)(?:\s+OR\s+\w+)?\s+INTO|UPDATE(?:\s+OR\s+\w+)?|)"
                       R"(DELETE\s+FROM)\s+(?:(\w+|"[^"]*")\s*\.\s*)?(\w+|"[^"]*"))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(sql);
    if (!match.hasMatch() ||
        unquoted(match.captured(2)).compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return Target{unquoted(match.captured(3)), !match.captured(1).isEmpty()};
}

std::optional<ChangedData::Kind> ChangedData::kindOf(const QString& table) {
    static const QHash<QString, std::optional<Kind>> known{
        {QStringLiteral("t_sysactionlog"), Kind::Bookings},
        {QStringLiteral("t_sysprojects"), Kind::Projects},
        {QStringLiteral("t_sysprojectgroups"), Kind::ProjectGroups},
        {QStringLiteral("t_sysprograms"), Kind::Programs},
        {QStringLiteral("t_sysoptions"), Kind::Settings},
        {QStringLiteral("t_sysdynoptions"), Kind::Settings},
        {QStringLiteral("t_invoptions"), Kind::Settings},
        {QStringLiteral("t_sysplugins"), Kind::Settings},
        {QStringLiteral("t_sysinvaddresses"), Kind::Addresses},
        {QStringLiteral("t_syswatchedtimes"), Kind::Watch},
        {QStringLiteral("t_syswaitingwatch"), Kind::Watch},
        {QStringLiteral("t_systemplates"), Kind::Templates},
        {QStringLiteral("t_sysdictionary"), std::nullopt},
        {QStringLiteral("t_sysrollbacktable"), std::nullopt},
        {QStringLiteral("t_sysrollbacktableupd"), std::nullopt},
        {QStringLiteral("t_sysversionstamp"), std::nullopt},
        {QStringLiteral("t_sysimport"), std::nullopt},
        {QStringLiteral("t_sysdatabaselineage"), std::nullopt},
        {QStringLiteral("t_sysdatabaselines"), std::nullopt},
    };
    const QString name = table.toLower();
    if (const auto found = known.constFind(name); found != known.cend())
        return *found;
    if (name.endsWith(QLatin1String("archive")))
        return Kind::Archive;
    if (name.startsWith(QLatin1String("t_")))
        return Kind::Other;
    return std::nullopt;
}

QHash<QString, QVariant> ChangedData::insertedValues(const fw::Change& change) {
    static const QRegularExpression form(
        QStringLiteral(R"(INTO\s+\S+\s*\(([^)]*)\)\s*VALUES\s*\(([^)]*)\))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(change.sql);
    QHash<QString, QVariant> values;
    if (!match.hasMatch())
        return values;
    const QStringList columns = match.captured(1).split(QLatin1Char(','));
    const QStringList given = match.captured(2).split(QLatin1Char(','));
    if (columns.size() != given.size())
        return values;
    qsizetype parameter = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (given[i].trimmed() == QLatin1String("?"))
            values.insert(columns[i].trimmed().toLower(), change.params.value(parameter++));
    }
    return values;
}

bool ChangedData::touchUserData(const QList<fw::Change>& changes) {
    return std::any_of(changes.cbegin(), changes.cend(), touchesUserData);
}
