/*
 * Turns the sample tables into SQL statements with bound values and runs them as one unit. build()
 * calls the add functions, which append one statement per row to m_statements, and run() later
 * executes the list in that order. Columns, "?" marks and values of a statement are matched by
 * position, so a new column has to be added at the same place in all three. A refused statement
 * ends the run, and its position in the list goes into the failure text.
 */
#include "sampledata/SampleScript.h"

#include "common/mdlMain_dates.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "sampledata/SampleTables.h"

#include <optional>

namespace {

const QString kSavepoint = QStringLiteral("SampleData");

// A null pointer gives an invalid QVariant, which stands for SQL NULL, whereas an empty text would
// stay a text.
QVariant text(const char* value) {
    return value ? QVariant(QString::fromUtf8(value)) : QVariant();
}

// An optional that holds 0 is not empty: an alertOnBudget of 0 is bound as 0, std::nullopt as
// NULL.
template <typename T> QVariant orNull(const std::optional<T>& value) {
    return value ? QVariant(*value) : QVariant();
}

} // namespace

// This order is the order of execution and so the numbering in the failure text. Projects come
// before the bookings, sets and programs that refer to them.
SampleScript SampleScript::build() {
    SampleScript script;
    script.addProjects();
    script.addBookings();
    script.addProjectSets();
    script.addTemplates();
    script.addWords();
    script.addPrograms();
    script.addOptions();
    return script;
}

void SampleScript::addProjects() {
    const QString sql = QStringLiteral(
        "INSERT INTO T_SysProjects (TKey, sProcessingDate, sProcessingTime, sProject, dBudget, "
        "bDefault, bAlertOnBudget, bPriceMaster, bLogAll) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& row : sampledata::projects())
        m_statements.append({sql,
                             {row.key, text(row.processingDate), text(row.processingTime),
                              text(row.project), orNull(row.budget), row.isDefault,
                              orNull(row.alertOnBudget), orNull(row.priceMaster), row.logAll}});
}

// The start date goes in twice: as the row's own text in sStartDate and, converted from
// dd.mm.yyyy, as the last value in daStartDate.
void SampleScript::addBookings() {
    const QString sql = QStringLiteral(
        "INSERT INTO T_SysActionLog (TKey, sProcessingDate, sProcessingTime, dProjectKey, "
        "sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, bIgnoreProgram, bAction, "
        "daStartDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& row : sampledata::bookings())
        m_statements.append(
            {sql,
             {row.key, text(row.processingDate), text(row.processingTime), row.projectKey,
              text(row.program), text(row.startDate), text(row.startTime), text(row.endTime),
              text(row.time), row.amount, orNull(row.ignoreProgram), row.action,
              mdlMain::FormatDateToSystemDB(QString::fromUtf8(row.startDate))}});
}

void SampleScript::addProjectSets() {
    const QString sql =
        QStringLiteral("INSERT INTO T_SysProjectGroups (TKey, sProcessingDate, sProcessingTime, "
                       "sProjectGroup, sProjectName) VALUES (?, ?, ?, ?, ?)");
    for (const auto& row : sampledata::projectSets())
        m_statements.append({sql,
                             {row.key, text(row.processingDate), text(row.processingTime),
                              text(row.projectGroup), text(row.projectName)}});
}

void SampleScript::addTemplates() {
    const QString sql = QStringLiteral("INSERT INTO T_SysTemplates (TKey, sProcessingDate, "
                                       "sProcessingTime, sTemplate) VALUES (?, ?, ?, ?)");
    for (const auto& row : sampledata::templates())
        m_statements.append(
            {sql, {row.key, text(row.processingDate), text(row.processingTime), text(row.text)}});
}

void SampleScript::addWords() {
    const QString sql = QStringLiteral("INSERT INTO T_SysDictionary (TKey, sProcessingDate, "
                                       "sProcessingTime, sWord, iCounter) VALUES (?, ?, ?, ?, ?)");
    for (const auto& row : sampledata::words())
        m_statements.append({sql,
                             {row.key, text(row.processingDate), text(row.processingTime),
                              text(row.word), row.counter}});
}

void SampleScript::addPrograms() {
    const QString sql = QStringLiteral(
        "INSERT INTO T_SysPrograms (TKey, sProcessingDate, sProcessingTime, sProgram, dPrice, "
        "bIgnoreProgram, dProjectKey) VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const auto& row : sampledata::programs())
        m_statements.append({sql,
                             {row.key, text(row.processingDate), text(row.processingTime),
                              text(row.program), row.price, row.ignoreProgram, row.projectKey}});
}

void SampleScript::addOptions() {
    // Empties the whole table, not just the rows with sample keys, so that the inserts below
    // supply its entire content. It is a statement of the list like the others: it counts in the
    // numbering and is undone with them.
    m_statements.append({QStringLiteral("DELETE FROM T_SysDynOptions"), {}});
    const QString sql = QStringLiteral(
        "INSERT INTO T_SysDynOptions (TKey, dProjectKey, sProcessingDate, sProcessingTime, "
        "sOption, sString, iInteger, dDouble) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& row : sampledata::options())
        m_statements.append({sql,
                             {row.key, row.projectKey, text(row.processingDate),
                              text(row.processingTime), text(row.option), text(row.stringValue),
                              orNull(row.integerValue), orNull(row.doubleValue)}});
}

bool SampleScript::run(fw::Database& db, QString& failure) const {
    db.execute(QStringLiteral("SAVEPOINT ") + kSavepoint);
    for (qsizetype i = 0; i < m_statements.size(); ++i) {
        // Refusals are caught for the script's own statements; an exception from one of the
        // savepoint commands goes on to the caller.
        try {
            db.execute(m_statements[i].sql, m_statements[i].values);
        } catch (const fw::DatabaseError& error) {
            // ROLLBACK TO undoes the changes but leaves the savepoint standing. The RELEASE after
            // it removes the savepoint, so that the surrounding transaction can go on.
            db.execute(QStringLiteral("ROLLBACK TO ") + kSavepoint);
            db.execute(QStringLiteral("RELEASE ") + kSavepoint);
            // Positions count from 1: a refusal at i = 2 of 300 statements reads "Anweisung 3 von
            // 300: " and the message. The message is inserted last, so a "%1" within it is not
            // taken for a place to fill.
            failure = QStringLiteral("Anweisung %1 von %2: %3")
                          .arg(i + 1)
                          .arg(m_statements.size())
                          .arg(error.message());
            return false;
        }
    }
    // Drops the savepoint but keeps the changes as part of the surrounding transaction; whether
    // they last is decided when that one ends.
    db.execute(QStringLiteral("RELEASE ") + kSavepoint);
    return true;
}
