#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace fw {
class Database;
}

// The invoice address store: the address book of invoice recipients (T_SysInvAddresses) and the
// one row of invoice options (T_InvOptions). A caller makes one object per operation: a query
// appends its rows to the object's arrays. Texts are stored in the class's own form, which only
// the apostrophe and the umlauts change; backups carry that form byte for byte.
class CInvProjects {
public:
    // The nine fields of an address, in the order every operation takes them.
    struct Address {
        QString sCalling, sFirstName, sLastName, sCompany, sAddress1, sAddress2, sCountry, sZipCode,
            sLocation;

        QStringList fields() const;
        // From nine texts in field order; missing ones stay empty.
        static Address of(const QStringList& fields);
        bool operator==(const Address&) const = default;
    };

    // The rows of the queries on this object, parallel: index 0 belongs to no row, the n-th row
    // of the results stands at index n.
    QList<int> TKey{0};
    QStringList sCalling{QString()}, sFirstName{QString()}, sLastName{QString()},
        sAddress1{QString()}, sAddress2{QString()}, sCountry{QString()}, sZipCode{QString()},
        sLocation{QString()}, sCompany{QString()};

    // The invoice options, read by GetInvOptions.
    QString sUstID;
    QString sInvoiceNumber;
    double dMwSt = 0;
    QString sCurrency;

    CInvProjects();
    // Takes the global connection; every statement of the object runs on it.
    void Constructor();

    // The column names of the nine fields, in field order.
    static const QStringList& FieldColumns();

    // Adds the address under the next key. A refused statement raises fw::DatabaseError.
    void AddAddress(const Address& address);
    // Writes all nine fields and a new processing stamp to the address with the key.
    void UpdateAddress(int key, const Address& address);
    // bAll: every address; otherwise the one with the key.
    void DeleteAddress(int key, bool bAll);
    // Appends the addresses whose field (one of FieldColumns) holds the search text, ASCII
    // letters without regard to case, ordered by the stored company text; an empty text appends
    // every address. "%" and "_" in the text are plain characters.
    void GetAddresses(const QString& column, const QString& searchText);
    // The address at an index of the arrays.
    Address AddressAt(int index) const;

    // Inserts the options row (key 1) or updates it, keeping its processing stamp.
    void SaveInvOptions(const QString& ustId, const QString& invoiceNumber, double mwSt,
                        const QString& currency);
    // Reads the options row; without one the texts are empty and dMwSt 0.
    void GetInvOptions();

    // 1: the address table, 2: the invoice options table; any other number: empty.
    QString GetStructureString(int number) const;
    // Creates the address table on the object's connection when the file lacks it.
    void StructureAvailableAndExecute();

protected:
    // Whether an address with exactly these nine fields (letter case included) is stored.
    bool IsAddressAvailable(const Address& address);
    // The key of the first such address; 0 when there is none.
    int GetTKey(const Address& address);
    // The highest key of the table (one of the class's own) plus one.
    int GetNewTKey(const QString& table);

    // The stored form: the apostrophe becomes "@#", the umlauts "_ae_" ... "#Ue#", each letter
    // from the left up to its first occurrence in the other case.
    static QString CastToDB(const QString& text);
    static QString CastFromDB(const QString& stored);

private:
    // The texts that stamp a written row: the long date and the long time followed by the
    // suffix, both in stored form.
    struct Stamp {
        QString date;
        QString time;
    };
    static Stamp stamp(const QString& timeSuffix);
    fw::Database& db() const;
    // Appends the rows of the query; with a field (0 to 8), only those whose shown field holds
    // the search text.
    void readRows(const QString& sql, const QVariantList& params, int field,
                  const QString& searchText);
    void appendRow(int key, const Address& address);
    // The nine fields in stored form, as statement values.
    static QVariantList storedValues(const Address& address);

    fw::Database* m_db = nullptr;
};
