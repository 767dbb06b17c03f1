#include "exchange/ImportChange.h"

#include "common/mdlMain_messages.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_rollback.h"
#include "exchange/Log.h"
#include "exchange/frmImportState.h"
#include "fw/BulkChange.h"
#include "fw/DatabaseError.h"

#include <utility>

ImportChange::ImportChange() = default;

ImportChange::~ImportChange() = default;

void ImportChange::begin() {
    if (!m_bulk && open())
        m_bulk = std::make_unique<fw::BulkChange>(mdlMain::ActiveConnection());
}

void ImportChange::tell(const QString& message) {
    m_messages << message;
}

void ImportChange::giveUp() {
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
        } catch (const fw::DatabaseError&) {
            giveUp();
            throw;
        }
        m_bulk.reset();
    }
    m_kept = true;
}

bool ImportChange::end() {
    if (open()) {
        try {
            keep();
        } catch (const fw::DatabaseError& error) {
            qCWarning(lcExchange) << "the import could not be kept:" << error.what();
        }
    }
    if (!m_messages.isEmpty() && frmImportState::exists())
        frmImportState::instance().close();
    for (const QString& message : std::exchange(m_messages, {}))
        mdlMain::MsgBox(true, message, QString(), QStringLiteral("KV-Horatally"));
    return !m_givenUp;
}
