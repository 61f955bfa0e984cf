#pragma once

#include <string>

// System dialogs captioned with the application title. With a desktop they are real
// dialogs; without one they use the terminal. The folder chooser is zenity or kdialog,
// else a small window of our own; the terminal asks only when no window can open.

void Notify(const std::string& text);
bool Confirm(const std::string& text);
// The chosen folder, or "" when cancelled.
std::string RequestDir(const std::string& title, const std::string& initialFolder = "");
