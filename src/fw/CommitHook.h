#pragma once

#include <functional>

namespace fw {

class Database;

// Called with a connection right before each of its commits, so that a value that belongs to
// every committed state is written with it. Empty: nothing is called.
using CommitHook = std::function<void(Database&)>;
void setBeforeCommit(CommitHook hook);
const CommitHook& beforeCommit();

} // namespace fw
