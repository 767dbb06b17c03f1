#pragma once

#include <QString>

namespace mdlMain {

// Opens the manual "Handbuch.pdf" with the desktop's application for PDF documents; tells the
// user when it cannot be found.
void ShowHelp();
// Opens the named document (extension included) from the manual's folder in the same way.
void ShowWhitePaper(const QString& fileName);
// The path of a document of the manual's folder "Handbuch KV-HT", made on first use from the
// program's own text and made anew once that text is newer; empty when there is no such
// document or it could not be made.
QString HelpDocument(const QString& fileName);

// Starts playing the sound file at that path (a path of the program's data folder, or of its
// built-in copy) without showing anything. Without the file, or without an audio device, nothing
// plays; it never waits for the sound.
void PlaySound(const QString& path);
// The program's own sound.
QString ProgramSound();

} // namespace mdlMain
