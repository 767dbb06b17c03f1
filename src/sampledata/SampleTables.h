/*
 * Describes the rows of the seven sample tables and the functions that give them out. The structs
 * are filled by position from constant tables, and SampleScript binds their members to columns, so
 * a changed member order must be followed in every table that lists the values. Texts are pointers
 * to characters the rows do not own, so copying a row is cheap.
 */
#pragma once

#include <optional>
#include <span>

// The rows that every new project database starts with. Texts are in their stored (escaped)
// form; std::nullopt and nullptr stand for SQL NULL.
namespace sampledata {

struct ProjectRow {
    int key;
    const char* processingDate;
    const char* processingTime;
    const char* project;
    std::optional<double> budget;
    int isDefault;
    std::optional<int> alertOnBudget;
    std::optional<int> priceMaster;
    int logAll;
};

struct BookingRow {
    int key;
    const char* processingDate;
    const char* processingTime;
    int projectKey;
    const char* program;
    const char* startDate; // dd.mm.yyyy
    const char* startTime;
    const char* endTime; // "-" for costs and revenues
    const char* time;
    double amount;
    std::optional<int> ignoreProgram;
    int action;
};

struct ProjectSetRow {
    int key;
    const char* processingDate;
    const char* processingTime;
    const char* projectGroup;
    // Names the member project by its text, which must equal ProjectRow::project character by
    // character.
    const char* projectName;
};

struct TemplateRow {
    int key;
    const char* processingDate;
    const char* processingTime;
    const char* text;
};

struct WordRow {
    int key;
    const char* processingDate;
    const char* processingTime;
    const char* word;
    int counter;
};

struct ProgramRow {
    int key;
    const char* processingDate;
    const char* processingTime;
    const char* program;
    double price;
    int ignoreProgram;
    // Refers to the project by ProjectRow::key, unlike a set member, which uses the text.
    int projectKey;
};

struct OptionRow {
    int key;
    int projectKey;
    const char* processingDate;
    const char* processingTime;
    const char* option;
    const char* stringValue;
    std::optional<int> integerValue;
    std::optional<double> doubleValue;
};

std::span<const ProjectRow> projects();
std::span<const BookingRow> bookings();
std::span<const ProjectSetRow> projectSets();
std::span<const TemplateRow> templates();
std::span<const WordRow> words();
std::span<const ProgramRow> programs();
std::span<const OptionRow> options();

} // namespace sampledata
