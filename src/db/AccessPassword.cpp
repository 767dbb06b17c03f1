/*
 * Keeps the access password in one global option, read afresh for every question. Setting a
 * password and converting an older value both go through Store, so the hash is made in one place
 * and a failed hash leaves the option untouched.
 */
#include "db/AccessPassword.h"

#include "common/CCryptData.h"
#include "common/PasswordHash.h"
#include "db/Log.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"

namespace {

const QString kOption = QStringLiteral("Password");
const QString kNull = QStringLiteral("Null");

QString stored() {
    return mdlMain::LoadOptionString(0, kOption);
}

bool none(const QString& value) {
    return value.isEmpty() || value == kNull;
}

void save(const QString& value) {
    mdlMain::SaveOption(0, kOption, value, kNull, kNull);
}

} // namespace

bool AccessPassword::IsSet() {
    return !none(stored());
}

bool AccessPassword::Matches(const QString& typed) {
    return PasswordHash::matches(stored(), typed);
}

bool AccessPassword::Store(const QString& password) {
    if (password.isEmpty()) {
        save(QString());
        return true;
    }
    const QString hash = PasswordHash::make(password);
    if (hash.isEmpty())
        return false;
    save(hash);
    return true;
}

void AccessPassword::ReplaceOlderForm() {
    const QString value = stored();
    // A value that is already a hash is left alone, so repeated calls change nothing; converting
    // it again would make the real password stop matching.
    if (none(value) || PasswordHash::isHash(value))
        return;
    if (!Store(CCryptData::CryptDataInMemoryDB(false, value))) {
        qCWarning(lcDb) << "the older form of the access password stays until a hash can be made";
        return;
    }
    mdlMain::ActiveConnection().commit();
    qCInfo(lcDb) << "the access password is now kept as a hash";
}
