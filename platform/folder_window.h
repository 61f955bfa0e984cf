#pragma once

#include <optional>
#include <string>

// A small window of our own that asks for a folder as one line of text, for a desktop
// without a folder chooser program: the line starts as `initialFolder`, Enter accepts
// it, Escape or closing the window cancels (""). Nothing when no window can be opened.
std::optional<std::string> askFolderInWindow(const std::string& title, const std::string& initialFolder);
