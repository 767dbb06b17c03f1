#pragma once

#include <QString>

class QKeyEvent;

namespace fw {

// The character codes by which key handlers tell keys apart: the code of the first character a
// key delivers, with the control keys mapped to the codes the handlers expect.
namespace KeyCodes {

constexpr int kNone = 0; // modifier keys and shortcuts with Ctrl: no code of their own
constexpr int kHome = 1;
constexpr int kEnter = 3; // the keypad's Enter
constexpr int kEnd = 4;
constexpr int kHelp = 5; // Help and Insert
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kPageUp = 11;
constexpr int kPageDown = 12;
constexpr int kReturn = 13;
constexpr int kFunction = 16; // every function key, F13 among them
constexpr int kEscape = 27;
constexpr int kLeft = 28;
constexpr int kRight = 29;
constexpr int kUp = 30;
constexpr int kDown = 31;
constexpr int kDelete = 127;

int code(const QKeyEvent& event);
// The key as the one-character text that handlers keep ("sKey"); empty for kNone.
QString text(int code);
// The code of such a text: its first character, kNone when empty.
int codeOf(const QString& key);

} // namespace KeyCodes
} // namespace fw
