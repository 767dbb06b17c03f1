#pragma once

#include <functional>

class QDialog;

namespace fw {

// The one seam through which every modal window is shown. For a person the dialog runs its own
// event loop; a test installs an answerer that inspects the dialog and presses its buttons
// without blocking.
class Modal {
public:
    using Answerer = std::function<void(QDialog&)>;

    // Shows the dialog modally and returns its result code.
    static int exec(QDialog& dialog);

    static void setAnswerer(Answerer answerer);
    static bool hasAnswerer();
    // While refusing, and once the program is asked from outside to end (QuitRequest), no modal
    // window is shown: each is refused at once (QDialog::Rejected). The program is ending and
    // nobody is there to answer.
    static void setRefusing(bool refusing);
};

} // namespace fw
