/*
 * Runs the built pfxupdater as a child process with a given text as its standard input, and
 * returns its exit code and what it wrote to standard output and standard error. The three streams
 * are files in a temporary folder, attached to descriptors 0, 1 and 2 by posix_spawn file actions.
 * The child gets the caller's environment without DISPLAY and WAYLAND_DISPLAY. The parent waits
 * for the child to end before it reads the two output files back.
 */
#include "updater/updater_process.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "support/temp_folder.h"

extern char** environ;

namespace {

// The caller's environment without the variables that announce a desktop.
std::vector<std::string> environmentWithoutDesktop() {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        // Matching includes the "=", so a variable such as DISPLAYED=1 is kept.
        if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=")) continue;
        variables.push_back(entry);
    }
    return variables;
}

// The pointers point into the strings' own buffers, so `texts` must outlive them and must not be
// resized; the trailing null ends the list as posix_spawn requires.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

UpdaterRun runUpdater(const std::string& input) {
    TempFolder streams;
    const std::string inPath = streams.write("in", input);
    const std::string outPath = streams / "out";
    const std::string errPath = streams / "err";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens run in the child before the program starts; O_TRUNC empties any earlier output.
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<std::string> arguments = {TALVORIC_BUILD_DIR "/pfxupdater"};
    std::vector<std::string> environment = environmentWithoutDesktop();
    const std::vector<char*> argv = pointersTo(arguments);
    const std::vector<char*> envp = pointersTo(environment);
    pid_t child = 0;
    // posix_spawn does no PATH search, so argv[0] must be the full path.
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);

    UpdaterRun run;
    if (spawned != 0) {
        run.err = "could not start " + arguments[0];
        return run;
    }
    int status = 0;
    pid_t ended = 0;
    // Retries when a signal interrupts the wait, so the child is always reaped before its files
    // are read.
    do {
        ended = waitpid(child, &status, 0);
    } while (ended < 0 && errno == EINTR);
    // The exit code is only recorded for a normal exit, not for a child killed by a signal.
    if (ended == child && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = TempFolder::read(outPath);
    run.err = TempFolder::read(errPath);
    return run;
}
