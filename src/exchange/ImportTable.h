#pragma once

#include <QString>

// The staging table T_SysImport: bookings read from a file, held to be counted and then booked
// into a project in one pass.
class ImportTable {
public:
    static void ClearImportTable();
    // text and date are stored in their escaped forms, the times as given.
    static void AddInImportTable(const QString& text, const QString& date, const QString& start,
                                 const QString& end, const QString& duration, double amount,
                                 bool isAction);
    static double CountValuesInImportTable();
    // Books every staged row into the project, ordered by the text of the end time; with sync
    // a row the project already holds is skipped. The rows stay staged.
    static void AddDataFromImportTable(const QString& project, bool sync);
};
