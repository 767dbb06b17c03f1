#pragma once

#include <QVariantList>

namespace fw {
class Database;
}

// Where the data of the connection stands: it moves with every row written by this connection
// or another, and with every new connection. What was read from the action log may be kept for
// as long as it stays the same.
QVariantList LogDataState(fw::Database& db);
