#pragma once

#include <QString>

namespace fw {

// The file and folder dialogs. Each runs a QFileDialog through Modal::exec, so a test answers it
// like any other modal window; an empty result means the user cancelled.
class FileChooser {
public:
    // A file to write, proposing name in the Documents folder. filter: "CSV (*.csv)"; suffix:
    // added to a typed name without one.
    static QString saveFile(const QString& name, const QString& filter, const QString& suffix);
    // An existing folder.
    static QString folder();
};

} // namespace fw
