#pragma once

#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "projects/mdlMain_projects.h"
#include "support/EmptyDatabase.h"
#include "support/RegionScope.h"

#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class FensterMenuBar;

// An empty database with the projects a test names, German regional settings, the currency "€",
// recording on and a Fenster menu for the check marks. Every window is closed afterwards.
class PricesFixture : public EmptyDatabase {
protected:
    PricesFixture();
    ~PricesFixture() override;
    void SetUp() override;
    void TearDown() override;

    void useProjects(const QStringList& projects);
    double keyOf(const QString& project);
    void addProgram(const QString& project, const QString& program, double price,
                    bool ignore = false);
    // "program=price" of the project's entries, ignored ones marked "!", in key order.
    QStringList programsOf(const QString& project);
    void setOption(const QString& project, const QString& option, const QString& integer,
                   const QString& dbl);
    double optionDouble(const QString& project, const QString& option);
    bool optionExists(const QString& project, const QString& option);
    // A cost booking of the amount.
    void book(const QString& project, double amount);
    // Texts of every message and question shown since the last call.
    QStringList takeMessages();
    // From now on questions are answered with OK (else with their default button).
    void answerQuestionsWithOk();
    static void closeAllWindows();

private:
    std::unique_ptr<RegionScope> m_region;
    std::unique_ptr<FensterMenuBar> m_menuBar;
    int m_seen = 0;
};
