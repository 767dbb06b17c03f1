#pragma once

#include <QString>

namespace fw {

// The file and folder dialogs. Each runs a QFileDialog through Modal::exec, so a test answers it
// like any other modal window; an empty result means the user cancelled. Every dialog carries the
// caller's German title and German button texts, whatever translations the toolkit found.
class FileChooser {
public:
    // A file to write, proposing name in the Documents folder. filter: "CSV (*.csv)"; suffix:
    // added to a typed name without one.
    static QString saveFile(const QString& title, const QString& name, const QString& filter,
                            const QString& suffix);
    // An existing file, offered by filter ("Textdateien (*.txt)"), from the Documents folder.
    static QString openFile(const QString& title, const QString& filter);
    // An existing folder, starting in start when it exists, else in the Documents folder.
    static QString folder(const QString& title, const QString& start = QString());
};

} // namespace fw
