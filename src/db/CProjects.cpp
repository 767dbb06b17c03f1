/*
 * Turns text into its stored form and back through CCast, and draws new row keys on the shared
 * active connection.
 */
#include "db/CProjects.h"

#include "common/CCast.h"
#include "db/KeyRule.h"
#include "db/mdlMain_database.h"

QString CProjects::CastToDB(const QString& text) {
    return CCast::CastToDB(text);
}

QString CProjects::CastFromDB(const QString& stored) {
    return CCast::CastFromDB(stored);
}

double CProjects::GetNewTKey(const QString& table) {
    return KeyRule::nextKey(mdlMain::ActiveConnection(), table);
}
