#include "db/CInvProjects.h"

#include "db/Log.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"

void CInvProjects::Constructor() {
    m_db = mdlMain::gActiveProjectsDB.get();
}

QString CInvProjects::GetStructureString(int number) const {
    switch (number) {
    case 1:
        return QStringLiteral("CREATE TABLE T_SysInvAddresses (TKey Integer Primary Key DESC, "
                              "sProcessingDate VarChar, sProcessingTime VarChar, sCalling VarChar, "
                              "sFirstName VarChar, sLastName VarChar, sCompany VarChar, sAddress1 "
                              "VarChar, sAddress2 VarChar, sCountry VarChar, sZipCode VarChar, "
                              "sLocation VarChar)");
    case 2:
        return QStringLiteral("CREATE TABLE T_InvOptions (TKey Integer Primary Key DESC, "
                              "sProcessingDate VarChar, sProcessingTime VarChar, sUstID VarChar, "
                              "sInvoiceNumber VarChar, dMwSt Double, sCurrency VarChar)");
    default:
        return {};
    }
}

void CInvProjects::StructureAvailableAndExecute() {
    if (!m_db || !m_db->isConnected())
        return; // an unreadable file: the opening reports it
    try {
        if (!m_db->tableExists(QStringLiteral("T_SysInvAddresses")))
            m_db->execute(GetStructureString(1));
    } catch (const fw::DatabaseError& error) {
        // A file that cannot take the table (read-only, or the name is taken) still opens.
        qCWarning(lcDb) << "address table not created:" << error.what();
    }
}
