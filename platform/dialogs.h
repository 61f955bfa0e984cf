#pragma once

#include <string>

// System dialogs captioned with the application title. With a desktop they are real
// dialogs; without one (or without a dialog program) they use the terminal.

void Notify(const std::string& text);
bool Confirm(const std::string& text);
// The chosen folder, or "" when cancelled.
std::string RequestDir(const std::string& title, const std::string& initialFolder = "");
