#pragma once

#include <QList>
#include <QString>

namespace fw {
class Database;
}

// Data access for projects, bookings, text templates, the rollback step and the database file.
// A caller makes a new object for each use. Every query appends its rows to the array properties
// behind the placeholder at index 0, so the rows stand at indexes 1 to the upper bound.
class CProjects {
public:
    QList<QString> sProjects{QString()};
    QList<double> dBudgets{0.0};
    QList<QString> sPrograms{QString()};
    QList<QString> sStartDates{QString()};
    QList<QString> sStartTimes{QString()};
    QList<QString> sEndTimes{QString()};
    QList<double> dAmounts{0.0};
    QList<QString> sTimes{QString()};
    QList<bool> bIgnorePrograms{false};
    QList<bool> bAlertOnBudgets{false};
    QList<double> TKey{0.0};
    QList<double> dProjectKeys{0.0};
    QList<bool> bPriceMaster{false};
    QList<bool> bLogAll{false};
    QList<QString> sTemplates{QString()};
    QList<bool> bActions{false};

    // Opening and creating the database file.
    bool CreateProjectsDB(const QString& databaseFolder, bool unused);
    // After CreateProjectsDB failed: neither the database nor its safety copy opens with the key
    // (another user's database, or a damaged one). Nothing was shown, and nothing written.
    bool OpensUnderNoKey() const { return m_opensUnderNoKey; }

    // Projects table.
    bool IsProjectAvailable(const QString& project);
    bool AddNewProject(const QString& project);
    void GetAvailibleProjects();
    void SetDefaultProject(const QString& project);
    bool IsProjectDefault(const QString& project);
    double GetProjectKey(const QString& project);

    // The booking writer: inserts a booking (close false) or completes one (close true).
    bool AddInProgramLog(const QString& project, double key, const QString& text,
                         const QString& startDate, const QString& startTime, const QString& endTime,
                         const QString& time, double amount, bool isAction, bool close,
                         bool unused = false);
    // The same, raising what refused the booking where AddInProgramLog reports it: for a caller
    // that undoes more than the one booking.
    void WriteInProgramLog(const QString& project, double key, const QString& text,
                           const QString& startDate, const QString& startTime,
                           const QString& endTime, const QString& time, double amount,
                           bool isAction, bool close);

    // Repairs what a crash left in the action log; runs once after the database is opened.
    void RepairAfterACrash();

    QString CastToDB(const QString& text);
    QString CastFromDB(const QString& stored);

    // Sample data of a new database.
    bool BuildDemoDB();
    void BuildDemoDBExt();

    // Booking rows: rewrite, lookup and deletion.
    void UpdateInProgramLog(double key, const QString& text, const QString& startDate,
                            const QString& startTime, const QString& endTime, const QString& time,
                            double amount, bool isAction);
    // Sets the amount alone of the booking with this key, and its processing date and time.
    void UpdateAmountInProgramLog(double key, double amount);
    // Appends nothing when no booking has the key.
    void GetProgramLogValue(double key);
    double GetLastTKeyFromLog(const QString& project);
    QString GetProjectName(double key);
    // Whether the project holds a booking of this kind with the same text, date, start, end and
    // time; one without an end (a cost or revenue) also with the same amount within a cent. The
    // amount of a booking with an end does not count: the writer may price it afresh.
    bool IsEntryAvailableInProgramLog(const QString& project, const QString& text,
                                      const QString& startDate, const QString& startTime,
                                      const QString& endTime, const QString& time, double amount,
                                      bool isAction);
    double GetNumberOfEntrysInLog(const QString& project);
    void ClearProgramLog(const QString& project);
    void DeleteInProgramLog(const QString& project, int key, bool isAction);
    void DeleteAllPrograms(const QString& project, const QString& databaseFolder);
    // Kept for the import's call; the database needs no separate compaction.
    void CompactVDBs(bool, bool, const QString&);

    // Repair of bookings left running; the repair after a crash is declared above.
    void UpdateZeroEntrysInLog();
    void DeleteEmptyEntrysInLog();

    // The one-step rollback of the last change to bookings.
    void SetRollbackTable(double key, const QString& action);
    // The same for every booking whose key the SELECT (a statement of the program's own) gives.
    void SetRollbackTableFor(const QString& keySelect, const QString& action);
    void Rollback();
    bool IsRollbackAvailable();

    // Project rows and flags.
    QString GetDefaultProject();
    void UpdateBudget(const QString& project, double budget, bool alert);
    void UpdateProjectName(const QString& oldName, const QString& newName);
    void SetPriceMaster(const QString& project);
    QString GetPriceMaster();
    void SetLogAll(const QString& project, bool flag);
    bool GetLogAll(const QString& project);
    double CountProjectsInDB();
    void DeleteProject(const QString& project);

    // Booking text templates.
    void AddNewTemplate(const QString& text);
    void DeleteTemplate(const QString& text);
    void GetAvailableTemplates(const QString& prefix);
    bool IsTemplateAvailable(const QString& text);
    void DeleteTemplates();

    // Copies of the database files. CreateBackupDB runs on the copy thread.
    void CreateBackupDB(const QString& databaseFolder, bool withCompact);
    void CreateBackupPlugInDB(const QString& databaseFolder, bool withCompact);
    // False when nothing was restored: no safety copy, or the copy failed.
    bool RestoreDB(const QString& databaseFolder);
    // Moves the database files and "Reports" into the new folder, whole or not at all
    // (DatabaseMove::run): "KVDB.ini" then names the new folder. The old folder keeps its files.
    // False when anything failed or a database of the old folder is not settled (a journal,
    // changes kept for it): "KVDB.ini" and the new folder then stay as they were.
    bool CopyDeleteOldDatabases(const QString& oldFolder, const QString& newFolder,
                                const QString& mark);
    void GetDBTemplate(const QString& targetFile);

private:
    void CreateDBStructure(fw::Database& db);
    double GetObjectNumbers();
    QString GetStructureString(int number);
    double GetNewTKey(const QString& table);

    bool OpenProjectsDB(const QString& file);
    bool NewProjectsDB(const QString& databaseFolder, const QString& file);
    bool BuildNewDatabase(const QString& file, const QString& backupFolder);
    void StampNewDatabase();

    void InsertBooking(const QString& project, const QString& text, const QString& startDate,
                       const QString& startTime, const QString& endTime, double amount,
                       bool isAction);
    void CloseBooking(const QString& project, double key, const QString& text,
                      const QString& startTime, const QString& endTime, QString time, double amount,
                      bool isAction);
    void MoveRollbackCopy(double key);

    // Why the sample data could not be written, for the error report.
    QString m_demoDBFailure;
    bool m_opensUnderNoKey = false;
};
