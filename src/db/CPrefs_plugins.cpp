/*
 * Reads the plug-in list and the version stamp from the database into the object's fields.
 */
#include "db/CPrefs.h"

#include "db/mdlMain_database.h"
#include "fw/Database.h"

void CPrefs::GetAvailablePlugIns() {
    fw::RecordSet rs =
        mdlMain::ActiveConnection().select(QStringLiteral("SELECT * FROM T_SysPlugIns"));
    // The three lists and the counter grow together; a second call on the same object appends the
    // rows again.
    for (; !rs.eof(); rs.moveNext()) {
        sPlugIn << CastFromDB(rs.text(QStringLiteral("sPlugIn")));
        sPlugInPath << CastFromDB(rs.text(QStringLiteral("sPath")));
        dPlugInKey << rs.number(QStringLiteral("TKey"));
        ++iPlugInCounter;
    }
}

void CPrefs::GetVersionStamp() {
    fw::Database& db = mdlMain::ActiveConnection();
    // A database of an older release has no version stamp table.
    if (!db.tableExists(QStringLiteral("T_SysVersionStamp"))) {
        sVersionStamp = QStringLiteral("Nil");
        return;
    }
    fw::RecordSet rs = db.select(QStringLiteral("SELECT sVersion FROM T_SysVersionStamp"));
    // An existing table without a row gives an empty stamp, distinct from "Nil".
    sVersionStamp = rs.eof() ? QString() : CastFromDB(rs.text(QStringLiteral("sVersion")));
}
