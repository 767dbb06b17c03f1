/*
 * Stores invoice addresses and invoice options in the open project database and reads them back
 * into the object's public members. Texts pass through CastToDB on the way in and CastFromDB on
 * the way out, and exact comparisons are made on the stored form. Address fields travel as a list
 * in one fixed order, which the column lists, the statements and the conversions of Address all
 * share, so a change to that order has to be made in all of them. Searches narrow the rows in SQL
 * and then check the shown text in memory.
 */
#include "db/CInvProjects.h"

#include "common/mdlMain_text.h"
#include "db/Log.h"
#include "db/PrefixMatch.h"
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/RecordSet.h"
#include "fw/Regional.h"
#include "fw/Row.h"

#include <QDateTime>

namespace {

const QString kAddresses = QStringLiteral("T_SysInvAddresses");
const QString kOptions = QStringLiteral("T_InvOptions");
const QString kSelect = QStringLiteral(
    "SELECT TKey, sCalling, sFirstName, sLastName, sCompany, sAddress1, sAddress2, sCountry, "
    "sZipCode, sLocation FROM T_SysInvAddresses");

// The umlauts and their stored forms, in the order the casts treat them.
struct Umlaut {
    // Both texts end in a zero character, which the conversions rely on because no length is
    // passed.
    const char16_t* letter;
    const char* stored;
};
constexpr Umlaut kUmlauts[] = {{u"ä", "_ae_"}, {u"ö", "_oe_"}, {u"ü", "_ue_"},
                               {u"Ä", "#Ae#"}, {u"Ö", "#Oe#"}, {u"Ü", "#Ue#"}};

// LIKE compares the ASCII letters without regard to case, every other character exactly.
QString foldedAscii(const QString& text) {
    QString folded = text;
    for (QChar& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return folded;
}

// A search for "MüLL" finds "Müller", while "MÜLL" does not, since "Ü" and "ü" stay different. An
// empty search text is held by every field.
bool holds(const QString& field, const QString& searchText) {
    return foldedAscii(field).contains(foldedAscii(searchText));
}

} // namespace

// The positions here must match FieldColumns() and of(): GetAddresses uses a column's position in
// FieldColumns() to pick the field to test.
QStringList CInvProjects::Address::fields() const {
    return {sCalling,  sFirstName, sLastName, sCompany, sAddress1,
            sAddress2, sCountry,   sZipCode,  sLocation};
}

CInvProjects::Address CInvProjects::Address::of(const QStringList& fields) {
    // value() returns an empty text past the end of the list, where operator[] would be out of
    // range.
    const auto at = [&fields](int i) { return fields.value(i); };
    return {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8)};
}

CInvProjects::CInvProjects() {
    Constructor();
}

void CInvProjects::Constructor() {
    // The pointer is borrowed, so the object must not outlive the connection. If the global
    // connection is replaced, this object keeps the old pointer until Constructor() is called
    // again.
    m_db = mdlMain::gActiveProjectsDB.get();
}

// Turns a missing connection into an exception before a statement could use a null pointer.
// StructureAvailableAndExecute tests m_db itself, since it has to return quietly in that case.
fw::Database& CInvProjects::db() const {
    if (!m_db)
        throw fw::DatabaseError(QStringLiteral("no project database is open"), 0);
    return *m_db;
}

const QStringList& CInvProjects::FieldColumns() {
    static const QStringList columns = {
        QStringLiteral("sCalling"), QStringLiteral("sFirstName"), QStringLiteral("sLastName"),
        QStringLiteral("sCompany"), QStringLiteral("sAddress1"),  QStringLiteral("sAddress2"),
        QStringLiteral("sCountry"), QStringLiteral("sZipCode"),   QStringLiteral("sLocation")};
    return columns;
}

// A change to this form would also affect lookups: IsAddressAvailable and GetTKey compare the cast
// input with stored texts, so rows written in another form would no longer be found.
QString CInvProjects::CastToDB(const QString& text) {
    QString stored = text;
    stored.replace(QLatin1Char('\''), QLatin1String("@#"));
    for (const Umlaut& umlaut : kUmlauts)
        stored = mdlMain::Replace(false, stored, QString::fromUtf16(umlaut.letter),
                                  QString::fromLatin1(umlaut.stored));
    return stored;
}

// Umlauts that were stored unchanged pass through as they are, so a text holding both forms is
// still shown with its umlauts.
QString CInvProjects::CastFromDB(const QString& stored) {
    QString text = stored;
    text.replace(QLatin1String("@#"), QLatin1String("'"));
    for (const Umlaut& umlaut : kUmlauts)
        text.replace(QLatin1String(umlaut.stored), QString::fromUtf16(umlaut.letter));
    return text;
}

// The order of the values is the order of the placeholders in the statements that use them; they
// are bound by position.
QVariantList CInvProjects::storedValues(const Address& address) {
    QVariantList values;
    for (const QString& field : address.fields())
        values << CastToDB(field);
    return values;
}

CInvProjects::Stamp CInvProjects::stamp(const QString& timeSuffix) {
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = fw::Clock::now();
    // The suffix is joined without a blank and before the cast, so it goes through the same
    // conversion as the time.
    return {CastToDB(fw::Regional::longDate(now.date())),
            CastToDB(fw::Regional::longTime(now.time()) + timeSuffix)};
}

// Binds twelve values: key, date and time, then the nine fields. It does not look for an equal
// address, so adding the same one twice gives two rows with different keys.
void CInvProjects::AddAddress(const Address& address) {
    const Stamp written = stamp(QStringLiteral("Uhr"));
    db().execute(QStringLiteral("INSERT INTO T_SysInvAddresses (TKey, sProcessingDate, "
                                "sProcessingTime, sCalling, sFirstName, sLastName, sCompany, "
                                "sAddress1, sAddress2, sCountry, sZipCode, sLocation) VALUES (?, "
                                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 QVariantList{GetNewTKey(kAddresses), written.date, written.time} +
                     storedValues(address));
}

// The key is bound last because its placeholder stands in the WHERE clause after the fields. A key
// without a row changes nothing and raises no error.
void CInvProjects::UpdateAddress(int key, const Address& address) {
    const Stamp written = stamp(QStringLiteral("Uhr"));
    db().execute(QStringLiteral("UPDATE T_SysInvAddresses SET sProcessingDate = ?, "
                                "sProcessingTime = ?, sCalling = ?, sFirstName = ?, sLastName = ?, "
                                "sCompany = ?, sAddress1 = ?, sAddress2 = ?, sCountry = ?, "
                                "sZipCode = ?, sLocation = ? WHERE TKey = ?"),
                 QVariantList{written.date, written.time} + storedValues(address) +
                     QVariantList{key});
}

// With bAll set the key is not looked at and the table is emptied.
void CInvProjects::DeleteAddress(int key, bool bAll) {
    if (bAll)
        db().execute(QStringLiteral("DELETE FROM T_SysInvAddresses"));
    else
        db().execute(QStringLiteral("DELETE FROM T_SysInvAddresses WHERE TKey = ?"), {key});
}

// The stored umlaut forms hold "_", and a stored text may hold other letters than the display
// text: the LIKE only narrows the rows (escaped, on the stored and the typed form), and each row
// is kept only when its shown field holds the text.
void CInvProjects::GetAddresses(const QString& column, const QString& searchText) {
    const QString order = QStringLiteral(" ORDER BY sCompany");
    if (searchText.isEmpty()) {
        // Field -1 switches off the check in readRows, so every row is appended.
        readRows(kSelect + order, {}, -1, searchText);
        return;
    }
    // A column name cannot be bound as a parameter and has to be part of the SQL text. Looking it
    // up in the fixed list first means that only one of the nine known names gets there; the match
    // is exact, letter case included.
    const int field = int(FieldColumns().indexOf(column));
    if (field < 0) {
        qCWarning(lcDb) << "no address field is named" << column << "- nothing is searched";
        return;
    }
    const QString like = FieldColumns()[field] + QStringLiteral(" LIKE ? ESCAPE '\\'");
    const QString contains = QStringLiteral("%");
    // Both patterns are needed because a stored text may hold either form: a search for "Mü" looks
    // for "M_ue_" and for "Mü". The reverse case is why rows are checked again: "ue" matches the
    // stored "M_ue_ller", but the shown "Müller" does not hold it, so readRows drops that row.
    readRows(kSelect + QStringLiteral(" WHERE ") + like + QStringLiteral(" OR ") + like + order,
             {contains + PrefixMatch::likePattern(CastToDB(searchText)),
              contains + PrefixMatch::likePattern(searchText)},
             field, searchText);
}

void CInvProjects::readRows(const QString& sql, const QVariantList& params, int field,
                            const QString& searchText) {
    db().forEachRow(sql, params, [&](const fw::Row& row) {
        QStringList fields;
        // Columns count from 1 in the order of kSelect: the key is column 1, the nine fields are 2
        // to 10. Field 0 in the list is therefore column 2.
        for (int column = 2; column <= 10; ++column)
            fields << CastFromDB(row.text(column));
        if (field >= 0 && !holds(fields[field], searchText))
            return;
        appendRow(int(row.number(1)), Address::of(fields));
    });
}

// Each list gets an entry for each row, even an empty one. Skipping one would shift its later
// entries against the other lists.
void CInvProjects::appendRow(int key, const Address& address) {
    TKey << key;
    sCalling << address.sCalling;
    sFirstName << address.sFirstName;
    sLastName << address.sLastName;
    sCompany << address.sCompany;
    sAddress1 << address.sAddress1;
    sAddress2 << address.sAddress2;
    sCountry << address.sCountry;
    sZipCode << address.sZipCode;
    sLocation << address.sLocation;
}

// An index outside the lists gives an address of empty texts, as does index 0.
CInvProjects::Address CInvProjects::AddressAt(int index) const {
    return {sCalling.value(index), sFirstName.value(index), sLastName.value(index),
            sCompany.value(index), sAddress1.value(index),  sAddress2.value(index),
            sCountry.value(index), sZipCode.value(index),   sLocation.value(index)};
}

void CInvProjects::SaveInvOptions(const QString& ustId, const QString& invoiceNumber, double mwSt,
                                  const QString& currency) {
    const QVariantList values = {CastToDB(ustId), CastToDB(invoiceNumber), mwSt,
                                 CastToDB(currency)};
    // Any existing row leads to the update, which addresses key 1. The insert below produces that
    // key, because GetNewTKey returns 1 for an empty table.
    if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_InvOptions")).toInt() > 0) {
        db().execute(QStringLiteral("UPDATE T_InvOptions SET sUstID = ?, sInvoiceNumber = ?, "
                                    "dMwSt = ?, sCurrency = ? WHERE TKey = 1"),
                     values);
        return;
    }
    // Only the insert writes a stamp, here without the "Uhr" that address rows carry.
    const Stamp written = stamp(QString());
    db().execute(QStringLiteral("INSERT INTO T_InvOptions (TKey, sProcessingDate, "
                                "sProcessingTime, sUstID, sInvoiceNumber, dMwSt, sCurrency) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 QVariantList{GetNewTKey(kOptions), written.date, written.time} + values);
}

void CInvProjects::GetInvOptions() {
    fw::RecordSet options = db().select(
        QStringLiteral("SELECT sUstID, sInvoiceNumber, dMwSt, sCurrency FROM T_InvOptions"));
    // Resets the members, so an object that read options before does not keep the old values when
    // the row is gone.
    if (options.eof()) {
        sUstID.clear();
        sInvoiceNumber.clear();
        sCurrency.clear();
        dMwSt = 0;
        return;
    }
    sUstID = CastFromDB(options.text(QStringLiteral("sUstID")));
    sInvoiceNumber = CastFromDB(options.text(QStringLiteral("sInvoiceNumber")));
    dMwSt = options.number(QStringLiteral("dMwSt"));
    sCurrency = CastFromDB(options.text(QStringLiteral("sCurrency")));
}

namespace {

// Starts with a blank and FROM so that it can follow either select list below. The placeholders
// take storedValues() in field order.
const QString kSameFields = QStringLiteral(
    " FROM T_SysInvAddresses WHERE sCalling = ? AND sFirstName = ? AND sLastName = ? AND "
    "sCompany = ? AND sAddress1 = ? AND sAddress2 = ? AND sCountry = ? AND sZipCode = ? AND "
    "sLocation = ?");

} // namespace

bool CInvProjects::IsAddressAvailable(const Address& address) {
    return db().scalar(QStringLiteral("SELECT COUNT(TKey)") + kSameFields, storedValues(address))
               .toInt() != 0;
}

// Returning 0 for no match is unambiguous for keys made by GetNewTKey, which start at 1.
int CInvProjects::GetTKey(const Address& address) {
    return db().scalar(QStringLiteral("SELECT TKey") + kSameFields, storedValues(address)).toInt();
}

// Keys are not reserved: after the highest address is deleted, the next one takes its key.
int CInvProjects::GetNewTKey(const QString& table) {
    // MAX over an empty table is NULL, which converts to 0 and gives key 1; with 7 as the highest
    // key the next is 8. The table name is joined into the SQL because it cannot be bound, so pass
    // only the class's own table names.
    return db().scalar(QStringLiteral("SELECT MAX(TKey) FROM ") + table).toInt() + 1;
}

// In SQLite an "Integer Primary Key DESC" column is not an alias of the row id, so the database
// does not fill it in by itself. The inserts have to supply the key.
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
    // The existence check stands inside the try block as well, so a database error from it is also
    // logged and not passed on. Only the address table is created here, not the one for the
    // options.
    try {
        if (!m_db->tableExists(kAddresses))
            m_db->execute(GetStructureString(1));
    } catch (const fw::DatabaseError& error) {
        // A file that cannot take the table (read-only, or the name is taken) still opens.
        qCWarning(lcDb) << "address table not created:" << error.what();
    }
}
