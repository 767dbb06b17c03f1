/*
 * Exercises the address list and the invoice options of CInvProjects on an empty database and
 * looks at both sides: the raw rows through SQL and what an object reads back. Writes go through
 * temporary objects, so what a later read shows came from the table and not from fields left in
 * memory. GetAddresses fills parallel lists whose entry 0 is blank, so real addresses begin at 1.
 * Locale and clock start out fixed, because the stamps are stored as German text.
 */
#include "db/CInvProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/RecordSet.h"
#include "support/EmptyDatabase.h"
#include "support/RegionScope.h"

#include <QLocale>

namespace {

using Address = CInvProjects::Address;

// The store with its own lookups open to the tests.
class Store : public CInvProjects {
public:
    using CInvProjects::GetTKey;
    using CInvProjects::IsAddressAvailable;
};

// The other seven fields keep their defaults. Results come ordered by company, so a test that
// checks an order has to pass one.
Address named(const QString& lastName, const QString& company = QString()) {
    Address address;
    address.sLastName = lastName;
    address.sCompany = company;
    return address;
}

class InvAddresses : public EmptyDatabase {
protected:
    // The default locale belongs to the whole process, so TearDown has to put the system's back,
    // or tests run later would inherit German.
    void SetUp() override {
        EmptyDatabase::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        EmptyDatabase::TearDown();
    }

    // The column name goes into the SQL text because a placeholder can stand only for a value. The
    // text comes back unconverted, so expectations use the stored form, such as M_ae_rz.
    QString stored(int key, const QString& column) {
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM T_SysInvAddresses WHERE TKey = ?").arg(column),
                    {key})
            .toString();
    }
    QList<int> keys() {
        QList<int> found;
        fw::RecordSet rows = db().select("SELECT TKey FROM T_SysInvAddresses ORDER BY TKey");
        for (; !rows.eof(); rows.moveNext())
            found << int(rows.integer("TKey"));
        return found;
    }
    // The last names that a search gives, in its order.
    static QStringList lastNamesFound(const QString& column, const QString& text) {
        // A new object for each search, since GetAddresses appends to the lists it finds. Dropping
        // the blank entry 0 makes a search without hits give an empty list.
        CInvProjects search;
        search.GetAddresses(column, text);
        return search.sLastName.mid(1);
    }

    // The expected stamps spell out this moment until a test sets another clock source.
    RegionScope region{RegionScope::german(), QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9))};
};

TEST_F(InvAddresses, TextsAreStoredInTheClassOwnFormAndReadBackAsTyped) {
    struct Case {
        const char* typed;
        const char* storedForm;
    };
    const Case cases[] = {
        {"O'Neil", "O@#Neil"},
        {"Müller Öztürk Bär", "M_ue_ller #Oe#zt_ue_rk B_ae_r"},
        {"Straße € 100% a_b \\", "Straße € 100% a_b \\"},
        // Each letter is replaced from the left up to its first occurrence in the other case.
        {"Äpfel und äpfel", "#Ae#pfel und äpfel"},
        {"äÄä öÖ üÜü", "_ae_#Ae#ä _oe_#Oe# _ue_#Ue#ü"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptying the table lets the next address take key 1 again, which the reads by key 1
        // below count on.
        CInvProjects().DeleteAddress(0, true);
        const QString typed = QString::fromUtf8(c.typed);
        CInvProjects().AddAddress(Address::of(QStringList(9, typed)));
        for (const QString& column : CInvProjects::FieldColumns())
            EXPECT_EQ(stored(1, column), QString::fromUtf8(c.storedForm)) << column.toStdString();
        CInvProjects read;
        read.GetAddresses(QString(), QString());
        // Stops the test unless there is exactly the blank entry and one address, since
        // AddressAt(1) needs that second entry.
        ASSERT_EQ(read.TKey, QList<int>({0, 1}));
        EXPECT_EQ(read.AddressAt(1), Address::of(QStringList(9, typed)));
    }
}

TEST_F(InvAddresses, EveryWriteIsStampedWithTheLongDateAndTheTimeWithUhr) {
    CInvProjects().AddAddress(named("Muster"));
    // The stamp is converted like typed text: März becomes M_ae_rz.
    EXPECT_EQ(stored(1, "sProcessingDate"), "Donnerstag, 5. M_ae_rz 2026");
    EXPECT_EQ(stored(1, "sProcessingTime"), "14:07:09Uhr");

    // The later moment tells the update's stamp from the insert's, which would still read 5.
    // M_ae_rz.
    fw::Clock::setSource([] { return QDateTime(QDate(2026, 4, 1), QTime(9, 0, 1)); });
    Address changed = named("Neu", "Firma");
    changed.sLocation = QStringLiteral("Köln");
    CInvProjects().UpdateAddress(1, changed);
    CInvProjects().UpdateAddress(7, named("Niemand")); // no such key: nothing changes
    EXPECT_EQ(stored(1, "sProcessingDate"), "Mittwoch, 1. April 2026");
    EXPECT_EQ(stored(1, "sProcessingTime"), "09:00:01Uhr");
    CInvProjects read;
    read.GetAddresses(QString(), QString());
    // The blank entry plus one address: the update of key 7 added no row.
    ASSERT_EQ(read.TKey.size(), 2);
    EXPECT_EQ(read.AddressAt(1), changed);
}

// A new key is the highest one present plus one: with 1 and 2 left after key 3 is deleted, D gets
// 3. A key remembered from before a deletion can therefore come to mean another address.
TEST_F(InvAddresses, KeysCountFromOneAndADeletedHighestKeyIsTakenAgain) {
    for (const char* name : {"A", "B", "C"})
        CInvProjects().AddAddress(named(name));
    EXPECT_EQ(keys(), QList<int>({1, 2, 3}));
    CInvProjects().DeleteAddress(3, false);
    CInvProjects().AddAddress(named("D"));
    EXPECT_EQ(keys(), QList<int>({1, 2, 3}));
    EXPECT_EQ(stored(3, "sLastName"), "D");
    CInvProjects().DeleteAddress(2, false);
    EXPECT_EQ(keys(), QList<int>({1, 3}));
    // With true the whole table is emptied; the key 0 belongs to no row and selects nothing.
    CInvProjects().DeleteAddress(0, true);
    EXPECT_TRUE(keys().isEmpty());
}

// The order follows the stored characters: Äpfel AG is stored as #Ae#pfel AG, and # sorts before
// letters. Capitals sort before small letters, which puts Zeta ahead of alpha.
TEST_F(InvAddresses, AllAddressesComeOrderedByTheStoredCompanyAndQueriesAppend) {
    for (const char* company : {"zeta", "Beta", "Zeta", "Äpfel AG", "alpha"})
        CInvProjects().AddAddress(named(QString::fromUtf8(company), QString::fromUtf8(company)));
    CInvProjects all;
    all.GetAddresses(QStringLiteral("sLastName"), QString());
    EXPECT_EQ(all.sCompany, QStringList({"", "Äpfel AG", "Beta", "Zeta", "alpha", "zeta"}));
    // The same object again: the blank entry and the five addresses stay and the hit joins at the
    // end, which makes 7. No second blank entry is added.
    all.GetAddresses(QStringLiteral("sCompany"), QStringLiteral("beta"));
    EXPECT_EQ(all.TKey.size(), 7);
    EXPECT_EQ(all.sCompany.last(), "Beta");
}

// A search has to match what was typed, not how it is stored: the apostrophe is stored as @#, yet
// @# finds nothing, and # does not find Über, stored as #Ue#ber. Plain letters ignore case, so m
// finds Mäh, while ü and Ü stay apart. The characters %, _ and the backslash stand for themselves.
TEST_F(InvAddresses, ASearchFindsExactlyTheAddressesWhoseFieldHoldsTheText) {
    for (const char* name :
         {"Müller", "Bäcker", "Maex", "Über", "O'Neil", "100% a_b", "Back\\slash", "Mäh"})
        CInvProjects().AddAddress(named(QString::fromUtf8(name), QString::fromUtf8(name)));
    const QString last = QStringLiteral("sLastName");
    struct Case {
        const char* text;
        QStringList found;
    };
    const Case cases[] = {
        {"mü", {"Müller"}},
        {"ä", {"Bäcker", "Mäh"}}, // not "Maex": "_" of the stored form is no wildcard
        {"ae", {"Maex"}},         // not the stored "_ae_" of "Bäcker"
        {"ü", {"Müller"}},        // a capital Ü is another letter
        {"Ü", {"Über"}},
        {"'", {"O'Neil"}},
        {"@#", {}},
        {"%", {"100% a_b"}},
        {"_", {"100% a_b"}},
        {"#", {}},
        {"\\", {"Back\\slash"}},
        // In the order of the stored companies: "M_ae_h", "M_ue_ller", "Maex".
        {"m", {"Mäh", "Müller", "Maex"}},
        {"", {"Über", "100% a_b", "Bäcker", "Back\\slash", "Mäh", "Müller", "Maex", "O'Neil"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lastNamesFound(last, QString::fromUtf8(c.text)), c.found);
    }
    EXPECT_EQ(lastNamesFound(QStringLiteral("sCompany"), QStringLiteral("slash")),
              QStringList({"Back\\slash"}));
    EXPECT_EQ(lastNamesFound(QStringLiteral("sCity"), QStringLiteral("a")), QStringList());
    // A column text that is more than a name finds nothing; taken into the statement as it stands,
    // 1=1 would let the rows through.
    EXPECT_EQ(lastNamesFound(QStringLiteral("1=1 OR sLastName"), QStringLiteral("a")),
              QStringList());
}

// The row is stored as #Ae#pfel und äpfel, so looking for the converted _ae_ alone would miss it.
// The search has to look for the typed letter as well.
TEST_F(InvAddresses, AnUmlautLeftInItsTypedFormIsFoundToo) {
    CInvProjects().AddAddress(named(QStringLiteral("Äpfel und äpfel")));
    EXPECT_EQ(lastNamesFound(QStringLiteral("sLastName"), QStringLiteral("ä")),
              QStringList({"Äpfel und äpfel"}));
}

// The address has an umlaut, an apostrophe and an empty field, so the lookup must cope with
// converted texts and blanks alike. Erster goes in first, which makes 2 the right key. The answer
// 0 means no match and cannot clash with a row, as keys count from 1.
TEST_F(InvAddresses, LookupsCompareAllNineFieldsExactly) {
    Address full = Address::of(
        {"Herr", "Jörg", "O'Neil", "Bau GmbH", "Weg 1", "", "Deutschland", "55116", "Mainz"});
    CInvProjects().AddAddress(named("Erster"));
    CInvProjects().AddAddress(full);
    Store store;
    EXPECT_TRUE(store.IsAddressAvailable(full));
    EXPECT_EQ(store.GetTKey(full), 2);
    Address otherCase = full;
    otherCase.sLocation = QStringLiteral("mainz");
    EXPECT_FALSE(store.IsAddressAvailable(otherCase));
    EXPECT_EQ(store.GetTKey(otherCase), 0);
}

TEST_F(InvAddresses, InvoiceOptionsAreInsertedOnceThenUpdatedKeepingTheirStamp) {
    CInvProjects empty;
    empty.GetInvOptions();
    EXPECT_TRUE(empty.sUstID.isEmpty() && empty.sCurrency.isEmpty());
    EXPECT_EQ(empty.dMwSt, 0);

    CInvProjects().SaveInvOptions("DE123'ä", "R-1", 19.5, "€");
    // The second save runs at a later moment, so the March stamp found below shows that an update
    // leaves the stamp alone.
    fw::Clock::setSource([] { return QDateTime(QDate(2026, 5, 1), QTime(8, 0)); });
    CInvProjects().SaveInvOptions("DE999", "R-2", 7, "EUR");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM T_InvOptions").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT TKey FROM T_InvOptions").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT sProcessingDate FROM T_InvOptions").toString(),
              "Donnerstag, 5. M_ae_rz 2026");
    // The time is stored without Uhr here, unlike in the address stamps.
    EXPECT_EQ(db().scalar("SELECT sProcessingTime FROM T_InvOptions").toString(), "14:07:09");
    CInvProjects read;
    read.GetInvOptions();
    EXPECT_EQ(read.sUstID, "DE999");
    EXPECT_EQ(read.sInvoiceNumber, "R-2");
    EXPECT_EQ(read.dMwSt, 7);
    EXPECT_EQ(read.sCurrency, "EUR");

    // The second save overwrote the first one's text, so the conversion is checked with this third
    // save, on the update path: the apostrophe becomes @# and ä becomes _ae_.
    CInvProjects().SaveInvOptions("DE123'ä", "R-1", 19.5, "€");
    EXPECT_EQ(db().scalar("SELECT sUstID FROM T_InvOptions").toString(), "DE123@#_ae_");
    // The object is filled a second time: options are replaced, not appended as addresses are.
    read.GetInvOptions();
    EXPECT_EQ(read.sUstID, "DE123'ä");
    EXPECT_EQ(read.dMwSt, 19.5);
}

TEST_F(InvAddresses, ReopeningTheDatabaseKeepsItsAddresses) {
    CInvProjects().AddAddress(named("Bleibt"));
    // Committed first, so that the row does not hang on what closing does with an open
    // transaction.
    db().commit();
    mdlMain::gActiveProjectsDB.reset();
    ASSERT_TRUE(mdlMain::SetActualProjectsDB());
    EXPECT_EQ(lastNamesFound(QString(), QString()), QStringList({"Bleibt"}));
}

TEST_F(InvAddresses, WithoutADatabaseTheStoreRaisesAndTheTableCheckStaysQuiet) {
    mdlMain::gActiveProjectsDB.reset();
    EXPECT_THROW(CInvProjects().AddAddress(named("X")), fw::DatabaseError);
    // GoogleTest fails a test that an exception escapes from, so the bare call is itself the check
    // that nothing is thrown.
    CInvProjects().StructureAvailableAndExecute();
}

} // namespace
