#pragma once

#include <QString>
#include <stdexcept>

// Why a backup could not be written, as a German sentence for the user.
class BackupError : public std::runtime_error {
public:
    explicit BackupError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
