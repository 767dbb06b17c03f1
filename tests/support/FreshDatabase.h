#pragma once

#include "support/DialogAnswers.h"
#include "support/TempHome.h"

#include <memory>

namespace fw {
class Database;
}

// A temporary home with a new project database, made by the program's own first start and held
// as the global connection. Every dialog shown meanwhile is answered and recorded in `answers`.
class FreshDatabase : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;

    // The global connection.
    fw::Database& db();

    std::unique_ptr<DialogAnswers> answers;
};
