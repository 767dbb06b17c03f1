#include "db/AccessPassword.h"
#include "common/CCryptData.h"
#include "common/PasswordHash.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "support/FreshDatabase.h"

namespace {

class AccessPasswordTest : public FreshDatabase {
protected:
    void SetUp() override {
        PasswordHash::setLimits(1, 8192); // the least work the hash allows: tests stay fast
        FreshDatabase::SetUp();
    }
    static QString storedIn(fw::Database& connection) {
        fw::RecordSet rs = connection.select("SELECT sString FROM T_SysDynOptions WHERE "
                                             "dProjectKey = 0 AND sOption = 'Password'");
        return rs.eof() ? QString("(none)") : rs.field("sString").toString();
    }
    QString storedRaw() { return storedIn(db()); }
    // As the file holds it: what was committed.
    QString committedRaw() {
        fw::Database other;
        other.databaseFile = db().databaseFile;
        return other.connect() ? storedIn(other) : QString("(not opened)");
    }
    // Closes the database without a commit and opens it again, as the next start does.
    void reopen() {
        mdlMain::gActiveProjectsDB.reset();
        ASSERT_TRUE(mdlMain::SetActualProjectsDB()) << answers->allText().toStdString();
    }
};

// A database of an earlier version keeps the password scrambled: opening it replaces that by a
// hash at once, which takes the same password, exactly, and holds nothing of it.
TEST_F(AccessPasswordTest, TheOlderScrambledPasswordBecomesAHashWhenTheDatabaseOpens) {
    const QString password = QString::fromUtf8("d'Aßo/dß");
    mdlMain::SaveOption(0, "Password", CCryptData::CryptDataInMemoryDB(true, password), "Null",
                        "Null");
    db().commit();
    const QString older = storedRaw();
    ASSERT_FALSE(older.startsWith("$argon2id$"));
    reopen();
    const QString hash = committedRaw();
    EXPECT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
    EXPECT_FALSE(hash.contains(older));
    EXPECT_FALSE(hash.contains("Aßo"));
    EXPECT_TRUE(AccessPassword::IsSet());
    EXPECT_TRUE(AccessPassword::Matches(password));
    for (const QString& other : {QString::fromUtf8("D'Aßo/dß"), QString::fromUtf8("d'ASSO/DSS"),
                                 QString::fromUtf8("d'Aßo/d"), QString()})
        EXPECT_FALSE(AccessPassword::Matches(other)) << other.toStdString();
    reopen();
    EXPECT_EQ(storedRaw(), hash); // a hash stays as it is
}

TEST_F(AccessPasswordTest, NoPasswordIsNullOrTheEmptyTextAndOpensNothing) {
    EXPECT_FALSE(AccessPassword::IsSet());
    EXPECT_FALSE(AccessPassword::Matches(""));
    for (const QString& none : {QString(""), QString("Null")}) {
        mdlMain::SaveOption(0, "Password", none, "Null", "Null");
        reopen();
        EXPECT_FALSE(AccessPassword::IsSet());
        EXPECT_FALSE(AccessPassword::Matches(none));
    }
}

// Each hash is salted: the same password stored twice gives two hashes; fifteen characters and
// umlauts are kept whole.
TEST_F(AccessPasswordTest, StoringHashesWithASaltOfItsOwn) {
    const QString password = QString::fromUtf8("Überweisung15ä!");
    ASSERT_TRUE(AccessPassword::Store(password));
    const QString first = storedRaw();
    ASSERT_TRUE(AccessPassword::Store(password));
    EXPECT_NE(storedRaw(), first);
    EXPECT_TRUE(AccessPassword::Matches(password));
    EXPECT_FALSE(AccessPassword::Matches(password.left(14)));
    EXPECT_FALSE(AccessPassword::Matches(QString::fromUtf8("Uberweisung15a!")));
    ASSERT_TRUE(AccessPassword::Store(""));
    EXPECT_EQ(storedRaw(), "");
    EXPECT_FALSE(AccessPassword::IsSet());
}

} // namespace
