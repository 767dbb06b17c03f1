#pragma once

#include <QString>

namespace MessageText {

// A booking text as a message names it: on one line, and cut after its first words where it
// is long.
QString named(const QString& text);

} // namespace MessageText
