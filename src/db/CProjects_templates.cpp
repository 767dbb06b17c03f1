/*
 * Stores, lists and deletes the template texts in T_SysTemplates. A template is addressed by its
 * whole text, converted with CastToDB, and not by its key. Listing puts the texts into sTemplates,
 * either all of them or a limited number that match a prefix.
 */
#include "db/CProjects.h"

#include "db/CDictionary.h"
#include "db/PrefixMatch.h"
#include "db/ProcessingStamp.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"

// Does not look for an equal text first; IsTemplateAvailable answers that question.
void CProjects::AddNewTemplate(const QString& text) {
    const ProcessingStamp stamp = ProcessingStamp::now();
    const double key = GetNewTKey(QStringLiteral("T_SysTemplates"));
    mdlMain::ActiveConnection().execute(
        QStringLiteral("INSERT INTO T_SysTemplates (TKey, sProcessingDate, sProcessingTime, "
                       "sTemplate) VALUES (?, ?, ?, ?)"),
        {qint64(key), stamp.date, stamp.time, CastToDB(text)});
}

// Removes every row with this text, repeated ones too.
void CProjects::DeleteTemplate(const QString& text) {
    mdlMain::ActiveConnection().execute(
        QStringLiteral("DELETE FROM T_SysTemplates WHERE sTemplate = ?"), {CastToDB(text)});
}

void CProjects::GetAvailableTemplates(const QString& prefix) {
    fw::RecordSet rs;
    // Without a prefix the whole table is listed, with no limit on the number.
    if (prefix.isEmpty()) {
        rs = mdlMain::ActiveConnection().select(
            QStringLiteral("SELECT sTemplate FROM T_SysTemplates ORDER BY sTemplate ASC"));
    } else {
        // "+sTemplate" keeps the planner on the index ranges: only the matches are sorted.
        const PrefixMatch match(QStringLiteral("sTemplate"), CastToDB(prefix));
        // The limit's placeholder stands after those of the condition, so its value is appended
        // last.
        rs = mdlMain::ActiveConnection().select(
            QStringLiteral("SELECT sTemplate FROM T_SysTemplates WHERE %1 "
                           "ORDER BY +sTemplate ASC LIMIT ?")
                .arg(match.condition()),
            match.params() << CDictionary::kMaxProposals);
    }
    // Adds to what sTemplates already holds.
    for (; !rs.eof(); rs.moveNext())
        sTemplates << CastFromDB(rs.text(QStringLiteral("sTemplate")));
}

bool CProjects::IsTemplateAvailable(const QString& text) {
    return !mdlMain::ActiveConnection()
                .select(QStringLiteral("SELECT sTemplate FROM T_SysTemplates WHERE sTemplate = ?"),
                        {CastToDB(text)})
                .eof();
}

void CProjects::DeleteTemplates() {
    mdlMain::ActiveConnection().execute(QStringLiteral("DELETE FROM T_SysTemplates"));
}
