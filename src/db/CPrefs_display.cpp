/*
 * Saves the display options to T_SysOptions and loads them back into the object's public fields.
 * Saving takes its values from the arguments and leaves the fields as they were, so an object
 * shows the saved values only after a load. Both directions pass the two amount texts through a
 * mapping between the euro sign and a plain-letter code.
 */
#include "db/CPrefs.h"

#include "db/ProcessingStamp.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"

namespace {

const QString kEuro = QStringLiteral("€");
const QString kStoredEuro = QStringLiteral("EU");

// Only a text that is exactly the euro sign is replaced: "€" is stored as "EU", while "5 €" goes
// in unchanged.
QString toStored(const QString& amountText) {
    return amountText == kEuro ? kStoredEuro : amountText;
}

// Must stay the reverse of toStored: "EU" loads as "€" and other texts pass through.
QString fromStored(const QString& amountText) {
    return amountText == kStoredEuro ? kEuro : amountText;
}

} // namespace

void CPrefs::SetProgramOptions(bool endTimeCol, bool hideProjectWindow, bool printWithPrice,
                               bool startTimeCol, int stopAfterMinutes, double taxes,
                               const QString& beforeAmount, const QString& behindAmount,
                               const QString& dateFormat, const QString& timeFormat) {
    fw::Database& db = mdlMain::ActiveConnection();
    const ProcessingStamp stamp = ProcessingStamp::now();
    // The order must match the column lists of both statements below, from bEndTimeCol to
    // sTimeFormat, because the values are bound by position.
    const QVariantList values = {endTimeCol ? 1 : 0,
                                 hideProjectWindow ? 1 : 0,
                                 printWithPrice ? 1 : 0,
                                 startTimeCol ? 1 : 0,
                                 stopAfterMinutes,
                                 taxes,
                                 toStored(beforeAmount),
                                 toStored(behindAmount),
                                 dateFormat,
                                 timeFormat};
    // Without a row an UPDATE would match nothing and the options would be lost, so the table's
    // state picks the statement.
    const bool empty = db.select(QStringLiteral("SELECT * FROM T_SysOptions")).eof();
    if (empty) {
        // Thirteen placeholders take the new key, the two stamp parts and then the ten values.
        db.execute(QStringLiteral("INSERT INTO T_SysOptions (TKey, sProcessingDate, "
                                  "sProcessingTime, bEndTimeCol, bHideProjectWindow, "
                                  "bPrintWithPrice, bStartTimeCol, iStopAfterMinutes, dTaxes, "
                                  "sBeforeAmount, sBehindAmount, sDateFormat, sTimeFormat) VALUES "
                                  "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   QVariantList{qint64(GetNewTKey(QStringLiteral("T_SysOptions"))), stamp.date,
                                stamp.time} +
                       values);
        return;
    }
    // The table keeps one row; every row there is takes the new values and the key 1.
    db.execute(QStringLiteral("UPDATE T_SysOptions SET TKey = 1, sProcessingDate = ?, "
                              "sProcessingTime = ?, bEndTimeCol = ?, bHideProjectWindow = ?, "
                              "bPrintWithPrice = ?, bStartTimeCol = ?, iStopAfterMinutes = ?, "
                              "dTaxes = ?, sBeforeAmount = ?, sBehindAmount = ?, sDateFormat = ?, "
                              "sTimeFormat = ?"),
               QVariantList{stamp.date, stamp.time} + values);
}

// The defaults for an empty table go into the fields only; the table stays empty until
// SetProgramOptions writes a row.
void CPrefs::GetProgramOptions() {
    fw::RecordSet rs =
        mdlMain::ActiveConnection().select(QStringLiteral("SELECT * FROM T_SysOptions"));
    if (rs.eof()) {
        // A file without the row shows what a new database starts with.
        bEndTimeCol = bHideProjectWindow = bStartTimeCol = true;
        bPrintWithPrice = false;
        iStopAfterMinutes = 0;
        dTaxes = 19;
        sBeforeAmount.clear();
        sBehindAmount = kEuro;
        // This default is a written-out sample date, not a letter pattern like the time format
        // below.
        sDateFormat = QStringLiteral("Dienstag, 30. Mai 2003");
        sTimeFormat = QStringLiteral("hh:mm:ss");
        return;
    }
    // Columns are fetched by name, so the column order behind SELECT * does not matter.
    bEndTimeCol = rs.boolean(QStringLiteral("bEndTimeCol"));
    bHideProjectWindow = rs.boolean(QStringLiteral("bHideProjectWindow"));
    bPrintWithPrice = rs.boolean(QStringLiteral("bPrintWithPrice"));
    bStartTimeCol = rs.boolean(QStringLiteral("bStartTimeCol"));
    iStopAfterMinutes = int(rs.integer(QStringLiteral("iStopAfterMinutes")));
    dTaxes = rs.number(QStringLiteral("dTaxes"));
    sBeforeAmount = fromStored(rs.text(QStringLiteral("sBeforeAmount")));
    sBehindAmount = fromStored(rs.text(QStringLiteral("sBehindAmount")));
    sDateFormat = rs.text(QStringLiteral("sDateFormat"));
    sTimeFormat = rs.text(QStringLiteral("sTimeFormat"));
}
