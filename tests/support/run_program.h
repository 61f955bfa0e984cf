#pragma once

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

// How a whole program run ended, with everything it wrote.
struct ProgramRun {
    int exitCode = -1;  // -1 when it did not exit normally (or was killed as hung)
    std::string out;
    std::string err;
};

struct ProgramLaunch {
    explicit ProgramLaunch(std::string path) : program(std::move(path)) {}
    std::string program;
    std::vector<std::string> arguments;  // after the program's own name
    std::string input;              // standard input
    std::string folder = ".";       // current folder of the child
    bool withoutDesktop = true;     // DISPLAY and WAYLAND_DISPLAY removed
    // For a program that runs until its user stops it: once this file exists, the
    // program gets an interrupt, as from Ctrl+C at the terminal, or the signal named.
    std::string interruptOnceExists;
    int interruptSignal = SIGINT;
    // A run still going after this long hangs: it is killed, and the run reports it in
    // place of an exit code and at the end of its standard error. Far beyond any run on a
    // busy machine, and short of the suite's time-out, so that the failure names the
    // program and no child outlives its test.
    std::chrono::seconds timeLimit = std::chrono::seconds(200);
};

// Waits for the child's end and returns its wait status (-1 if it cannot be had), or
// nothing when the child ran past the time limit and was killed. With a file to watch,
// interrupts the child once the file exists.
inline std::optional<int> waitForChild(pid_t child, const ProgramLaunch& launch) {
    const auto deadline = std::chrono::steady_clock::now() + launch.timeLimit;
    bool interrupted = false;
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) return status;
        if (ended < 0 && errno != EINTR) return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return std::nullopt;
        }
        if (!launch.interruptOnceExists.empty() && !interrupted &&
            std::filesystem::exists(launch.interruptOnceExists)) {
            ::kill(child, launch.interruptSignal);
            interrupted = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Runs a built program to its end, as a user would from a terminal.
inline ProgramRun runProgramToEnd(const ProgramLaunch& launch) {
    TempFolder streams;
    const std::string inPath = streams.write("in", launch.input);
    const std::string outPath = streams / "out";
    const std::string errPath = streams / "err";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, launch.folder.c_str());

    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        const bool desktop = entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=");
        if (!(desktop && launch.withoutDesktop)) environment.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = launch.program;
    std::vector<std::string> arguments = launch.arguments;
    std::vector<char*> argv = {program.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // An interrupt must reach the child even where this process ignores it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    posix_spawnattr_setsigdefault(&attributes, &interrupt);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    ProgramRun run;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        run.err = "could not start " + program;
        return run;
    }
    const std::optional<int> status = waitForChild(child, launch);
    if (status && *status >= 0 && WIFEXITED(*status)) run.exitCode = WEXITSTATUS(*status);
    run.out = TempFolder::read(outPath);
    run.err = TempFolder::read(errPath);
    if (!status)
        run.err += "\n" + program + " still ran after " + std::to_string(launch.timeLimit.count()) +
                   " s and was killed\n";
    return run;
}
