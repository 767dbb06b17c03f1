#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <functional>

// The exchange folder "PlugIns" with the request "PLS.dat" and the answer "PLR.dat". Another
// program writes into it, so nothing in it is trusted: the folder must be a real directory of
// this user that others cannot write to, and the request a regular file of this user with one
// link, not writable by others and at most 64 KiB; neither is followed as a link. A request is
// taken once it is a second old, so that one still being written waits. The answer is written
// under a temporary name (mode 0600) and renamed into place.
class PlugInExchangeFiles {
public:
    explicit PlugInExchangeFiles(const QString& folder);
    ~PlugInExchangeFiles();
    PlugInExchangeFiles(const PlugInExchangeFiles&) = delete;
    PlugInExchangeFiles& operator=(const PlugInExchangeFiles&) = delete;

    enum class Request {
        None,    // no folder, or no request in it
        Waiting, // younger than a second: left for the next step
        Refused, // deleted unread: the folder or the file may not be trusted
        Taken,   // read and deleted
    };
    // Takes the request into text; it is deleted in every case but None and Waiting.
    Request takeRequest(const QDateTime& now, QByteArray& text);
    // Replaces the answer with what write puts onto the file it is given; nothing is replaced
    // when write gives false or the file could not be written (logged).
    bool writeAnswer(const std::function<bool(QIODevice&)>& write);

    static constexpr qint64 kMaxRequestBytes = 64 * 1024;

private:
    bool trustedFolder() const;
    Request readRequest(QByteArray& text);

    QString m_path;
    int m_folder = -1;
};
