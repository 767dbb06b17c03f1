#pragma once

// The report engine. For now it only prepares the report folder of the database folder.
class CReportGenerator {
public:
    // Creates "Reports/" and "Reports/Global Resources/" in the database folder when missing and
    // copies the reports delivered with the program ("Resources/Reports") that are not there yet.
    void CreateReportFolder();
};
