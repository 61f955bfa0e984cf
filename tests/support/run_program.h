#pragma once

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

// How a whole program run ended, with everything it wrote.
struct ProgramRun {
    int exitCode = -1;  // -1 when it did not exit normally (or was stopped as hung)
    std::string out;
    std::string err;
};

struct ProgramLaunch {
    explicit ProgramLaunch(std::string path) : program(std::move(path)) {}
    std::string program;
    std::vector<std::string> arguments;  // after the program's own name
    std::string input;                   // standard input
    std::string folder = ".";            // current folder of the child
    bool withoutDesktop = true;          // DISPLAY and WAYLAND_DISPLAY removed
    // For a program that runs until its user stops it: once this file exists, the
    // program gets an interrupt, as from Ctrl+C at the terminal, or the signal named.
    std::string interruptOnceExists;
    int interruptSignal = SIGINT;
    // A run that has used this much processor time hangs: the system stops it, and the
    // run reports it in place of an exit code and at the end of its standard error.
    // Processor time, not time on the clock, so that a busy or slow machine cannot make a
    // sound run look hung; the heaviest program here, the data generator, uses about
    // 15 s. A child that hangs without using the processor is left to the suite's
    // time-out (ctest --timeout).
    rlim_t processorSeconds = 200;
};

// Blocks until the interrupt file appears in its folder or the child ends, whichever
// comes first: the folder is watched and the child waited on through descriptors, so
// nothing sleeps or polls.
inline void interruptOnceFileExists(pid_t child, const ProgramLaunch& launch) {
    const std::filesystem::path file = launch.interruptOnceExists;
    const int watcher = inotify_init1(IN_CLOEXEC);
    // By the system call: the C library's wrapper is declared without C linkage.
    const int childEnd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    if (watcher >= 0 && childEnd >= 0 &&
        inotify_add_watch(watcher, file.parent_path().c_str(), IN_CREATE | IN_MOVED_TO) >= 0) {
        pollfd waits[] = {{watcher, POLLIN, 0}, {childEnd, POLLIN, 0}};
        // Checked after the watch is set, so a file made in between is not missed.
        while (!std::filesystem::exists(file)) {
            if (poll(waits, 2, -1) < 0 && errno != EINTR) break;
            if (waits[1].revents != 0) break;
            char events[4096];
            if (waits[0].revents != 0) (void)!read(watcher, events, sizeof events);
        }
        if (std::filesystem::exists(file)) ::kill(child, launch.interruptSignal);
    }
    if (watcher >= 0) close(watcher);
    if (childEnd >= 0) close(childEnd);
}

// Waits for the child's end (interrupting it once the file to watch exists) and returns
// its wait status, or -1 if it cannot be had; `processor` gets the time it used.
inline int waitForChild(pid_t child, const ProgramLaunch& launch, double& processor) {
    if (!launch.interruptOnceExists.empty()) interruptOnceFileExists(child, launch);
    int status = 0;
    rusage usage{};
    pid_t ended = 0;
    while ((ended = wait4(child, &status, 0, &usage)) < 0 && errno == EINTR) {
    }
    const auto seconds = [](const timeval& time) {
        return double(time.tv_sec) + double(time.tv_usec) * 1e-6;
    };
    processor = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return ended == child ? status : -1;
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
    // At the soft limit the system sends SIGXCPU, which ends the program; the hard limit
    // a second later kills one that catches it.
    const rlimit processorLimit{launch.processorSeconds, launch.processorSeconds + 1};
    prlimit(child, RLIMIT_CPU, &processorLimit, nullptr);
    double processor = 0;
    const int status = waitForChild(child, launch, processor);
    if (status >= 0 && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = TempFolder::read(outPath);
    run.err = TempFolder::read(errPath);
    // The system reports the processor time in ticks, so a run stopped at the soft limit
    // may show a little less than it; a run that caught SIGXCPU is killed past it.
    const bool hung = status >= 0 && WIFSIGNALED(status) &&
                      (WTERMSIG(status) == SIGXCPU ||
                       (WTERMSIG(status) == SIGKILL && processor >= double(launch.processorSeconds)));
    if (hung)
        run.err += "\n" + program + " used " + std::to_string(launch.processorSeconds) +
                   " s of processor time and was stopped\n";
    return run;
}
