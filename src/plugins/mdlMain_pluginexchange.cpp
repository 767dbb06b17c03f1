/*
 * Answers a plug-in's request file with rows of the action log. CheckForPlugInSQL() takes the
 * request, checks which program is in front, decodes and parses the text, and combines it with the
 * conditions of the last view shown. writeAnswer() then runs the resulting statement under a read
 * scope and streams the rows through PlugInAnswer. A request that fails one of the checks gets no
 * answer.
 */
#include "plugins/mdlMain_pluginexchange.h"

#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/Encoding.h"
#include "fw/Row.h"
#include "fw/TableReadScope.h"
#include "log/ActionLog.h"
#include "plugins/Log.h"
#include "plugins/PlugInAnswer.h"
#include "plugins/PlugInExchangeFiles.h"
#include "plugins/PlugInRequest.h"
#include "plugins/PlugInSender.h"
#include "recording/mdlMain_recordingstate.h"

#include <optional>

namespace mdlMain {
namespace {

const QString kTable = QStringLiteral("T_SysActionLog");

QStringList tableColumns(fw::Database& db) {
    QStringList columns;
    for (fw::RecordSet rs = db.select(QStringLiteral("PRAGMA table_info(T_SysActionLog)"));
         !rs.eof(); rs.moveNext())
        columns << rs.text(QStringLiteral("name"));
    return columns;
}

// Writes the request's rows onto the answer file out; false when the database refused or the
// file took not all of them.
bool writeAnswer(const PlugInRequest& request, const LogQuery& view, QIODevice& out) {
    fw::Database& db = ActiveConnection();
    const SqlPart statement = request.statement(view.where());
    PlugInAnswer answer(request.columns, out);
    // Once an append fails, the && skips further appends; the remaining rows are still walked.
    // finish() runs only if every row was accepted.
    bool written = true;
    try {
        // The view's conditions call these functions; nothing else is needed to read the rows.
        const fw::TableReadScope readOnly(
            db, kTable, {QStringLiteral("like"), QStringLiteral("glob"), QStringLiteral("substr")});
        db.forEachRow(statement.text, statement.params,
                      [&](const fw::Row& row) { written = written && answer.append(row); });
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcPlugins) << "a plug-in request could not be answered:" << error.what();
        return false;
    }
    return written && answer.finish();
}

} // namespace

void CheckForPlugInSQL() {
    if (sgDatabasePath.isEmpty() || !gActiveProjectsDB)
        return;
    PlugInExchangeFiles files(sgDatabasePath + QStringLiteral("PlugIns"));
    QByteArray bytes;
    // The request is taken before its sender is checked, so the early returns below drop it.
    if (files.takeRequest(fw::Clock::now(), bytes) != PlugInExchangeFiles::Request::Taken)
        return;
    if (!PlugInSender::isRegisteredPlugIn(igActualFrontProcessId)) {
        qCWarning(lcPlugins) << "a plug-in request from a program that is no registered plug-in "
                                "was refused; process"
                             << igActualFrontProcessId;
        return;
    }
    const QString text = fw::decode(bytes, fw::Encoding::MacRoman);
    // A cheap test that drops text without the word silently; text that has it but does not parse
    // is logged, cut to 200 characters.
    if (!text.contains(QLatin1String("SELECT"), Qt::CaseInsensitive))
        return;
    const std::optional<PlugInRequest> request =
        PlugInRequest::parse(text, tableColumns(ActiveConnection()));
    if (!request) {
        qCWarning(lcPlugins) << "a plug-in request of another form was refused:" << text.left(200);
        return;
    }
    // The view supplies the row conditions, so without one there is nothing to limit the answer
    // by.
    const LogQuery* view = ActionLog::LastQuery();
    if (!view) {
        qCInfo(lcPlugins) << "a plug-in request came before any view was shown";
        return;
    }
    files.writeAnswer([&](QIODevice& out) { return writeAnswer(*request, *view, out); });
}

// The escapes are matched with letter case: "Gr_ue__ss_e" becomes "Grü_ss_e" and then "Grüße",
// while "_Ue_" stays as it is.
QString CastFromDBToFile(const QString& stored) {
    static const std::pair<const char*, const char*> kUmlauts[] = {
        {"_ae_", "ä"}, {"_oe_", "ö"}, {"_ue_", "ü"}, {"_ss_", "ß"},
        {"#Ae#", "Ä"}, {"#Oe#", "Ö"}, {"#Ue#", "Ü"},
    };
    // Most texts hold no escape at all.
    if (!stored.contains(QLatin1Char('_')) && !stored.contains(QLatin1Char('#')))
        return stored;
    QString text = stored;
    for (const auto& [escape, letter] : kUmlauts)
        text.replace(QLatin1String(escape), QString::fromUtf8(letter));
    return text;
}

} // namespace mdlMain
