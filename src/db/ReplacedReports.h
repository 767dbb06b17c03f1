#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class QDateTime;

// The files of a report folder that a copy of another report folder over it replaces with other
// content, kept under other names first. A template ("<name>.krpt") is kept together with its
// resource folder ("<name> Resources"), so that the kept one still finds its pictures and
// counters.
namespace ReplacedReports {

// The items of target that source replaces, as paths relative to target: a template by its file
// (also where only a file of its resource folder differs), every other file by its own path.
QStringList items(const QString& source, const QString& target);

// Each item, and a template's resource folder where target has one, with the name it is kept
// under, relative to target, the date and time written as dateAndTime.
QList<std::pair<QString, QString>> keptNames(const QString& target, const QStringList& items,
                                             const QString& dateAndTime);

// Copies each item of target, a template with its resource folder, to its kept name, dated at.
// made lists the copies; false when one failed (those made are removed again then).
bool keep(const QString& target, const QStringList& items, const QDateTime& at, QStringList& made);

// Removes the copies keep() made.
void removeKept(const QStringList& made);

} // namespace ReplacedReports
