#pragma once

#include <QString>
#include <string>

// Every file of the folder and of its subfolders, by its path there, with its checksum: one line
// each, sorted. Equal texts mean the folder is unchanged byte for byte.
std::string filesIn(const QString& folder);
