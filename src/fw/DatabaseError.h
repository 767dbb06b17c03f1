#pragma once

#include <QString>
#include <stdexcept>

namespace fw {

// A statement that the engine refused, with SQLite's own message and result code.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& message, int code)
        : std::runtime_error(message.toStdString()), m_code(code) {}
    int code() const { return m_code; }
    QString message() const { return QString::fromStdString(what()); }

private:
    int m_code;
};

} // namespace fw
