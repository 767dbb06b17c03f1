#pragma once

#include "support/FreshDatabase.h"

#include <QString>
#include <QStringList>
#include <memory>

class ProjectList;
class FensterMenuBar;

// A new database with its sample data, a Fenster menu with the check marks of the tool windows,
// and the active-target state
// of a running program (after the start). Every window is closed afterwards.
class ProjectsFixture : public FreshDatabase {
protected:
    ProjectsFixture();
    ~ProjectsFixture() override;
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

private:
    std::unique_ptr<FensterMenuBar> m_menuBar;
};
