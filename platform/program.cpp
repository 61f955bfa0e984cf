#include "platform/program.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits.h>
#include <new>
#include <unistd.h>

namespace {

bool programEndThrows = false;

void onFatalSignal(int) {
    static const char message[] = "Received Signal\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(255);
}

void installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGILL, SIGSEGV, SIGABRT, SIGTERM}) ::sigaction(signal, &action, nullptr);
}

std::string folderOf(const std::string& path) {
    const size_t separator = path.find_last_of('/');
    if (separator == std::string::npos || separator == 0) return {};
    return path.substr(0, separator);
}

}  // namespace

void setProgramEndThrows(bool throws) { programEndThrows = throws; }

void endProgram(int code) {
    std::fflush(stdout);
    if (programEndThrows) throw ProgramEnded(code, "");
    std::exit(code);
}

void fatalError(const std::string& message) {
    std::fflush(stdout);
    if (programEndThrows) throw ProgramEnded(255, message);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(255);
}

std::string applicationFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    return folderOf(std::string(path, static_cast<size_t>(length)));
}

int runProgram(void (*mainRoutine)()) {
    // Output going to a file or a pipe would otherwise wait in a buffer that a signal
    // throws away; every printed line is the program's record of what it did.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    installSignalHandlers();
    const std::string folder = applicationFolder();
    // Without it every data path would resolve against the wrong folder.
    if (folder.empty() || ::chdir(folder.c_str()) != 0)
        fatalError("Could not find the program's own folder");
    try {
        mainRoutine();
    } catch (const std::bad_alloc&) {
        fatalError("Unhandled Memory Exception Error");
    }
    endProgram(0);
}
