#pragma once

class QLabel;
class QWidget;

namespace fw {

// Makes a fixed-size window taller by what its word-wrapped label lacks to show its whole text,
// at most as tall as the screen's free area allows; the controls below the label move down with
// the window's bottom edge, so they stay on the screen. A text that still lacks room scrolls in
// the label's place. A text that fits changes nothing.
void growToShowText(QWidget& window, QLabel& label);

} // namespace fw
