/*
 * Gathers the writes of one or more files in a single bulk change, which is then either committed
 * or dropped. The first begin opens it and later ones join it; keep commits it, and a
 * DatabaseError there becomes a giveUp plus a waiting message. Kept and given up exclude each
 * other, because either state is entered only while the change is open.
 */
#include "exchange/ImportChange.h"

#include "common/mdlMain_messages.h"
#include "db/DatabaseFiles.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_rollback.h"
#include "exchange/Log.h"
#include "exchange/frmImportState.h"
#include "fw/BulkChange.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/WriteProblems.h"

#include <utility>

ImportChange::ImportChange() = default;

ImportChange::~ImportChange() = default;

QString ImportChange::notWritten(int code, const QStringList& files) {
    if (!fw::WriteProblems::isRefusedWrite(code))
        return {};
    const fw::WriteProblems::Cause cause = fw::WriteProblems::causeOf(code);
    const QString cr = QStringLiteral("\r");
    return QStringLiteral("Es wurde nichts importiert. ") +
           DatabaseFiles::notSavedIn(mdlMain::ActiveConnection().databaseFile, cause) +
           QStringLiteral(" Ihre Daten bleiben, wie sie vor dem Import waren. ") +
           (files.size() == 1 ? QStringLiteral("Die Datei lässt sich importieren, sobald %1:")
                              : QStringLiteral("Die Dateien lassen sich importieren, sobald %1:"))
               .arg(DatabaseFiles::savedAgainWhen(cause)) +
           cr + files.join(cr);
}

void ImportChange::begin(const QString& path) {
    // Comes before the path is noted: if opening the bulk change throws, the file is not listed as
    // written.
    if (!m_bulk && open())
        m_bulk = std::make_unique<fw::BulkChange>(mdlMain::ActiveConnection());
    if (!m_files.contains(path))
        m_files << path;
}

void ImportChange::tell(const QString& message) {
    m_messages << message;
}

void ImportChange::giveUp() {
    // After a successful keep this stays false, so a late call cannot turn a kept import into a
    // given-up one.
    m_givenUp = m_givenUp || open();
    m_bulk.reset();
}

void ImportChange::keep() {
    if (m_bulk) {
        try {
            // The kept import ends the undo chain: the step before it, replayed, would bring back
            // a booking beside its imported copy, or one the import replaced.
            mdlMain::SetRollback(0, QStringLiteral("cle"));
            m_bulk->commit();
        } catch (const fw::DatabaseError& error) {
            qCWarning(lcExchange) << "the import could not be kept:" << error.what();
            giveUp();
            // Empty unless the code is a refused write; the database's own message is then told
            // instead.
            const QString notKept = notWritten(error.code(), m_files);
            tell(notKept.isEmpty() ? QStringLiteral("Es wurde nichts importiert. Die Datenbank "
                                                    "konnte den Import nicht speichern (%1). Ihre "
                                                    "Daten bleiben, wie sie vor dem Import waren.")
                                         .arg(error.message())
                                   : notKept);
            return;
        }
        m_bulk.reset();
    }
    // Also reached when no file was begun: with nothing to commit, the change still counts as
    // kept.
    m_kept = true;
}

bool ImportChange::keepUnlessGivenUp() {
    if (open())
        keep();
    return !m_givenUp;
}

void ImportChange::showMessages() {
    if (!m_messages.isEmpty() && frmImportState::exists())
        frmImportState::instance().close();
    // The list is emptied before the first box opens, so a call from that box's event loop shows
    // no message twice; one told meanwhile waits for the next call.
    for (const QString& message : std::exchange(m_messages, {}))
        mdlMain::MsgBox(true, message, QString(), QStringLiteral("KV-Horatally"));
}

bool ImportChange::end() {
    const bool kept = keepUnlessGivenUp();
    showMessages();
    return kept;
}
