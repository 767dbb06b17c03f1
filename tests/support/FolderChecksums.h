#pragma once

#include <QString>
#include <QStringList>
#include <string>

// Every file of the folder and of its subfolders, by its path there, with its checksum: one line
// each, sorted. Equal texts mean the folder is unchanged byte for byte.
std::string filesIn(const QString& folder);

// What a database move left in the folder that is not a file of either user: a staged copy, a
// temporary copy, a plan (each named with ".kvht").
QStringList moveLeftovers(const QString& folder);
