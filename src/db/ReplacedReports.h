#pragma once

#include <QString>
#include <QStringList>

// What a copy of one report folder (ours) into another (target) changes there. Nothing of target
// is overwritten: an entry of target that ours replace with other content is put aside under a
// kept name first, and ours takes its name whole. A template ("<name>.krpt") goes together with
// its resource folder ("<name> Resources"), whose counters it reads first: target's template and
// folder go aside together whenever ours would change either or leave a counter of target's in
// the folder beside our template, and ours take both names. The counters of target's
// "Global Resources" are put aside too where ours do not hold the same number, so that our
// templates never read or advance another user's counter; a kept template reads the counters
// kept with it (keptCounter).
namespace ReplacedReports {

// The folder of the counters that all reports share.
inline const QString kCounterFolder = QStringLiteral("Global Resources");

struct Changes {
    // Entries of target put aside, files or folders, as paths relative to target.
    QStringList aside;
    // Of aside: those that are folders.
    QStringList asideFolders;
    // Entries of ours placed whole into target under the same relative paths, files or folders.
    QStringList place;
    // Of aside: the counters of "Global Resources".
    QStringList counters;
    // Of aside: the templates ("….krpt").
    QStringList templates;
    // The templates of target's top level that ours lack: they stay under their names.
    QStringList staying;
};

// What copying the report folder ours into target does; target exists.
Changes changes(const QString& ours, const QString& target);

// What a kept name carries: " ersetzt <stamp>".
QString keptMark(const QString& stamp);

// The name the entry (a path relative to the report folder) is kept under, with the date and
// time written as stamp: "Rechnung.krpt" → "Rechnung ersetzt <stamp>.krpt", the folder
// "Rechnung Resources" → "Rechnung ersetzt <stamp> Resources", "Logo.png" → "Logo ersetzt
// <stamp>.png", another folder "Kanzlei" → "Kanzlei ersetzt <stamp>".
QString keptName(const QString& relative, const QString& stamp, bool folder);

// The counter of "Global Resources" that the template (its name without ".krpt") reads for the
// counter: for a kept template "<name> ersetzt <stamp>" the counter kept with it, "<counter>
// ersetzt <stamp>"; empty for every other template, which reads "<counter>".
QString keptCounter(const QString& report, const QString& counter);

} // namespace ReplacedReports
