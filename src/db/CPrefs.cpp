/*
 * Hands text conversion to CCast and new row keys to KeyRule, the latter on the active connection.
 */
#include "db/CPrefs.h"

#include "common/CCast.h"
#include "db/KeyRule.h"
#include "db/mdlMain_database.h"

QString CPrefs::CastToDB(const QString& text) {
    return CCast::CastToDB(text);
}

QString CPrefs::CastFromDB(const QString& stored) {
    return CCast::CastFromDB(stored);
}

double CPrefs::GetNewTKey(const QString& table) {
    return KeyRule::nextKey(mdlMain::ActiveConnection(), table);
}
