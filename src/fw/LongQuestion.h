#pragma once

#include <QDialog>

namespace fw {

// A question with two answers whose text may run to any length, a list of files for instance:
// the window grows with its text as far as the screen allows, a longer text scrolls, and both
// buttons stay on the screen. The answer that changes nothing is the default; Escape and the
// window's close give it as well.
class LongQuestion : public QDialog {
    Q_OBJECT
public:
    LongQuestion(QWidget* parent, const QString& title, const QString& text, const QString& yes,
                 const QString& no);

    // Asks through the modal seam; true when the user chose yes.
    bool ask();
};

} // namespace fw
