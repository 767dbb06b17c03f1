#pragma once

#include <QString>
#include <QStringList>

// The project sets ("Projektgruppen"): one row of T_SysProjectGroups per set and member. An
// empty set keeps one row whose member is the placeholder kEmptyMember.
class CProjectSets {
public:
    static inline const QString kEmptyMember = QStringLiteral("KV-Empty-KV");

    // Rows of GetAvailableProjectSets, from index 1 on, in step.
    QStringList sProjectSets{QString()};
    QStringList sProjectNames{QString()};

    void AddNewProjectSet(const QString& setName, const QString& memberName);
    // Appends the rows of one set, or of all sets for an empty name.
    void GetAvailableProjectSets(const QString& setName);
    bool IsProjectSetAvailable(const QString& setName);
    void AddNewProjectInSet(const QString& projectName, const QString& setName);
    bool IsProjectInProjectSet(const QString& projectName);
    void DeleteProjectInSet(const QString& setName, const QString& projectName);
    void DeleteProjectSet(const QString& setName);
    QString CastFromDB(const QString& text);
    QString CastToDB(const QString& text);
    void UpdateProjectSetName(const QString& oldName, const QString& newName);
    void UpdateProjectNameInSets(const QString& oldName, const QString& newName);
    double CountProjectSetsInDB();
    // The bookings of every member of the set (of every set for an empty name).
    double CountEntrysInLog(const QString& setName);

private:
    void InsertRow(const QString& date, const QString& time, const QString& setName,
                   const QString& storedMember);
    double GetNewTKey(const QString& table);
};
