/*
 * Installs the dialog answers before the database is opened and drops them after its release, so
 * that dialogs of either step are answered.
 */
#include "support/FreshDatabase.h"

#include "db/mdlMain_database.h"
#include "fw/Database.h"

void FreshDatabase::SetUp() {
    TempHome::SetUp();
    answers = std::make_unique<DialogAnswers>();
    ASSERT_TRUE(mdlMain::SetActualProjectsDB()) << answers->allText().toStdString();
}

void FreshDatabase::TearDown() {
    mdlMain::gActiveProjectsDB.reset();
    mdlMain::ReleaseDatabaseFolder();
    answers.reset();
    TempHome::TearDown();
}

fw::Database& FreshDatabase::db() {
    return mdlMain::ActiveConnection();
}
