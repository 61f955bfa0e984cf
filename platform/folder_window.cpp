/*
 * Asks for a folder in a small window of its own. askFolderInWindow loops, drawing the title and
 * typed line and then waiting for events. handleEvents passes each queued event to the input layer
 * before takeTypedCharacters applies the collected characters. Enter or Escape ends the loop, and
 * the display is closed on every path once it has opened.
 */
#include "platform/folder_window.h"

#include <SDL2/SDL.h>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/input_events.h"
#include "platform/key_codes.h"

namespace {

constexpr int windowWidth = 560;
constexpr int windowHeight = 84;
constexpr int margin = 12;
constexpr int lineTop = 44;
constexpr int lineHeight = 24;

enum class Answer { Typing, Accepted, Cancelled };

// As much of the line's end as fits, so the caret stays in view in a long path.
std::string visibleEnd(const std::string& line, int width) {
    // Drops one character at a time from the front until the rest fits, so an over-long path keeps
    // its end, where the caret is.
    size_t start = 0;
    while (start < line.size() && TextWidth(line.substr(start)) > width) ++start;
    return line.substr(start);
}

void drawWindow(const std::string& title, const std::string& line) {
    clearDisplay();
    SetImageFont(nullptr);
    SetAlpha(1.0f);
    SetColor(255, 255, 255);
    DrawText(title + ": type the folder, then Enter (Escape cancels)", margin, margin);
    DrawRect(margin, lineTop, windowWidth - 2 * margin, lineHeight);
    SetColor(0, 0, 0);
    // Centres the text in the box: with a text height of 16 it starts at 44 + (24 - 16) / 2 = 48.
    const int textTop = lineTop + (lineHeight - TextHeight(line)) / 2;
    DrawText(visibleEnd(line + "_", windowWidth - 4 * margin), 2 * margin, textTop);
    flipDisplay();
}

// Applies the characters typed since the last call to the line.
Answer takeTypedCharacters(std::string& line) {
    for (int character = GetChar(); character != 0; character = GetChar()) {
        if (character == Key::enter) return Answer::Accepted;
        if (character == Key::escape) return Answer::Cancelled;
        if (character == Key::backspace) {
            if (!line.empty()) line.pop_back();
        } else if (character >= ' ') {
            line += static_cast<char>(character);
        }
    }
    return Answer::Typing;
}

// Waits for the next events and handles all that are queued.
Answer handleEvents(std::string& line) {
    SDL_Event event;
    // A failed wait would never bring Enter, so it cancels rather than looping.
    if (!SDL_WaitEvent(&event)) return Answer::Cancelled;
    do {
        if (isCloseRequest(event)) return Answer::Cancelled;
        handleInputEvent(event);
    } while (SDL_PollEvent(&event));
    return takeTypedCharacters(line);
}

}  // namespace

std::optional<std::string> askFolderInWindow(const std::string& title, const std::string& initialFolder) {
    if (!openDisplay(windowWidth, windowHeight, 0, 60)) return std::nullopt;
    FlushKeys();
    std::string line = initialFolder;
    Answer answer = Answer::Typing;
    while (answer == Answer::Typing) {
        drawWindow(title, line);
        answer = handleEvents(line);
    }
    closeDisplay();
    // Cancelling gives an empty string, whereas nullopt comes only from a display that would not
    // open.
    return answer == Answer::Accepted ? line : "";
}
