#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// The report templates the program delivers, each with the SHA-256 (lower-case hex) of its bytes
// as delivered today and of every version an earlier release delivered. A copy in the report
// folder that holds an earlier version was never edited: the start renews it. The list is made by
// tools/earlier-reports from the repository's history.
class DeliveredReports {
public:
    struct Template {
        const char* fileName;
        // The version the list was made beside; a test holds it against the delivered file, so
        // that a template cannot change without its former bytes entering the list.
        const char* today;
        std::vector<const char*> earlier;
    };

    static const std::vector<Template>& list();

    // Whether the bytes are a version of the template of that file name that an earlier release
    // delivered.
    static bool isEarlierVersion(const QString& fileName, const QByteArray& bytes);

    static QByteArray sha256(const QByteArray& bytes);
};
