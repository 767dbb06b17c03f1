#pragma once

#include <QVariant>

class QString;

namespace SqlNumber {

// A number text as the value that the same text written into SQL as a literal would give:
// an integer or a real. A text that is no number literal raises fw::DatabaseError, as the engine
// refuses such a statement.
QVariant fromLiteral(const QString& text);

} // namespace SqlNumber
