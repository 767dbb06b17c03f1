#pragma once

#include "support/FreshDatabase.h"

#include <QString>
#include <QStringList>

class ProjectList;

// A new database with its sample data, the application's menu bar, and the active-target state
// of a running program (after the start). Every window is closed afterwards.
class ProjectsFixture : public FreshDatabase {
protected:
    void SetUp() override;
    void TearDown() override;

    // Empties projects, sets and bookings, then stores the projects and the (set, member) rows.
    void useProjects(const QStringList& projects,
                     const QList<std::pair<QString, QString>>& memberships = {});
    // The navigator filled and shown, its Fenster item checked.
    ProjectList& navigator();
    // The row of the navigator whose name is text; -1 when none.
    int rowOf(const QString& text);
    // Column 0 of every navigator row, members indented by "  ".
    QStringList rows();
    int scalarInt(const QString& sql, const QVariantList& params = {});
    QString defaultProject();
    static void closeAllWindows();
};
