/*
 * Shows messages, yes/no questions and folder choosers. Each public call first looks for a desktop
 * through DISPLAY or WAYLAND_DISPLAY. With one, it tries an SDL message box, or an outside chooser
 * program run through fork and execv with its standard output piped back. Only when that fails
 * does it print a captioned prompt and read one line of standard input.
 */
#include "platform/dialogs.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/display.h"
#include "platform/folder_window.h"

namespace {

bool desktopAvailable() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

// The program's full path from PATH, or "" when there is none.
std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    // The loop runs once past the last colon, so the final entry is tried too. An empty entry, as
    // in "a::b" or a trailing colon, stands for the current folder. With PATH unset, only ./name
    // is tried.
    for (size_t start = 0; start <= folders.size();) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = (end > start ? folders.substr(start, end - start) : ".") + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

struct Finished {
    int exitCode;
    std::string output;
};

// Runs the program with exactly these arguments (no shell ever reads them) and
// collects what it writes to standard output.
std::optional<Finished> runProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2];
    // O_CLOEXEC keeps the pipe ends out of the started program. dup2 gives the child a standard
    // output without that flag, so only that copy survives execv.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t child = ::fork();
    // In the child, a failed execv exits with 127, which desktopFolderChooser takes to mean no
    // chooser could run.
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    // The parent's write end is closed before this test. That lets read reach end of file once the
    // child's copy closes, and the fork-failure path closes both ends.
    if (child < 0) {
        ::close(pipeEnds[0]);
        return std::nullopt;
    }
    Finished finished{0, ""};
    char chunk[4096];
    ssize_t got;
    // Reads until end of file. A read interrupted by a signal is retried; any other error keeps
    // what was read so far.
    while ((got = ::read(pipeEnds[0], chunk, sizeof chunk)) != 0) {
        if (got > 0) finished.output.append(chunk, size_t(got));
        else if (errno != EINTR) break;
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return std::nullopt;
    // A child ended by a signal reports -1.
    finished.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return finished;
}

std::string withoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// One line from standard input, read byte by byte so nothing after it is consumed;
// nothing at end of input.
std::optional<std::string> readInputLine() {
    std::string line;
    char character;
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, &character, 1);
        if (got < 0 && errno == EINTR) continue;
        // At end of input or on an error, a partial line without a newline is still returned; an
        // empty one gives nothing.
        if (got <= 0) return line.empty() ? std::nullopt : std::optional(withoutLineEnd(line));
        if (character == '\n') return withoutLineEnd(line);
        line += character;
    }
}

void printCaptioned(const std::string& text, const char* ending) {
    const std::string& caption = appTitle();
    std::printf("%s%s%s%s", caption.c_str(), caption.empty() ? "" : ": ", text.c_str(), ending);
    std::fflush(stdout);
}

// The desktop's folder chooser: zenity, else kdialog; nothing when neither is there.
std::optional<std::string> desktopFolderChooser(const std::string& title, const std::string& initialFolder) {
    std::optional<Finished> finished;
    if (const std::string zenity = findProgram("zenity"); !zenity.empty()) {
        std::vector<std::string> arguments = {"zenity", "--file-selection", "--directory", "--title=" + title};
        if (!initialFolder.empty()) arguments.push_back("--filename=" + initialFolder + "/");
        finished = runProgram(zenity, arguments);
    } else if (const std::string kdialog = findProgram("kdialog"); !kdialog.empty()) {
        finished = runProgram(kdialog, {"kdialog", "--getexistingdirectory",
                                        initialFolder.empty() ? "." : initialFolder, "--title", title});
    }
    // Exit 127 gives nothing, so RequestDir falls on to its own window. Any other non-zero exit,
    // such as a cancel, gives "" and ends the request.
    if (!finished || finished->exitCode == 127) return std::nullopt;
    return finished->exitCode == 0 ? withoutLineEnd(finished->output) : "";
}

}  // namespace

void Notify(const std::string& text) {
    // A message box that cannot be shown sends the text to standard output instead.
    if (desktopAvailable() &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, appTitle().c_str(), text.c_str(), nullptr) == 0)
        return;
    printCaptioned(text, "\n");
}

bool Confirm(const std::string& text) {
    if (desktopAvailable()) {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        };
        const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, nullptr, appTitle().c_str(), text.c_str(),
                                        2, buttons, nullptr};
        int chosen = -1;
        if (SDL_ShowMessageBox(&box, &chosen) == 0) return chosen == 1;
    }
    printCaptioned(text, " [y/n] ");
    const std::optional<std::string> answer = readInputLine();
    // Only an answer beginning with y or Y counts as yes; an empty line or end of input is no.
    return answer && !answer->empty() && (answer->front() == 'y' || answer->front() == 'Y');
}

// A desktop without a chooser program still gets a window: started from a file manager,
// the program has no terminal to ask in.
std::string RequestDir(const std::string& title, const std::string& initialFolder) {
    const std::string caption = title.empty() ? appTitle() : title;
    if (desktopAvailable()) {
        if (const std::optional<std::string> chosen = desktopFolderChooser(caption, initialFolder)) return *chosen;
        if (const std::optional<std::string> typed = askFolderInWindow(caption, initialFolder)) return *typed;
    }
    std::printf("%s: ", caption.c_str());
    std::fflush(stdout);
    return readInputLine().value_or("");
}
