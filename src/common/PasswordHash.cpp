/*
 * Makes and checks password hashes with libsodium. Making, matching and recognising a hash first
 * pass ready(), and matches() also lets isHash() refuse other texts before verifying. The limits
 * are shared by the whole process, so setLimits() has to come before the make() it is meant for.
 */
#include "common/PasswordHash.h"

#include "common/Log.h"

#include <sodium.h>

namespace {

struct Limits {
    unsigned long long operations = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    size_t memory = crypto_pwhash_MEMLIMIT_INTERACTIVE;
};

Limits& limits() {
    static Limits current;
    return current;
}

bool ready() {
    // The static runs sodium_init() once; a library that was already initialised gives 1, which is
    // no error.
    static const bool initialised = sodium_init() >= 0;
    if (!initialised)
        qCWarning(lcCommon) << "the hash library could not be initialised";
    return initialised;
}

} // namespace

QString PasswordHash::make(const QString& password) {
    if (!ready())
        return {};
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), size_t(utf8.size()), limits().operations,
                          limits().memory) != 0) {
        qCWarning(lcCommon) << "the password hash could not be made (out of memory)";
        return {};
    }
    return QString::fromLatin1(hash);
}

bool PasswordHash::matches(const QString& stored, const QString& typed) {
    if (!ready() || !isHash(stored))
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    // No limits are passed: the hash text carries its own salt and limits, so hashes made under
    // other limits still verify.
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), size_t(utf8.size())) == 0;
}

bool PasswordHash::isHash(const QString& stored) {
    // STRBYTES includes the closing zero, so a text of that many characters is already too long.
    if (!ready() || !stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX)) ||
        stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    // Any limits will do: the answer -1 says that the text is no hash of this kind at all.
    const QByteArray hash = stored.toLatin1();
    return crypto_pwhash_str_needs_rehash(hash.constData(), limits().operations, limits().memory) !=
           -1;
}

void PasswordHash::setLimits(unsigned long long operations, size_t memory) {
    limits() = {operations, memory};
}
