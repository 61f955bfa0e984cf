#pragma once

#include <stdexcept>
#include <string>

// Every way the program ends goes through here, so tests can watch it happen.

// The message on stderr, then exit code 255.
[[noreturn]] void fatalError(const std::string& message);

// Flushes standard output and ends the process with `code`.
[[noreturn]] void endProgram(int code);

// Thrown instead of ending the process while a test has asked for it.
struct ProgramEnded : std::runtime_error {
    ProgramEnded(int exitCode, const std::string& message) : std::runtime_error(message), code(exitCode) {}
    int code;
};

// While set, fatalError and endProgram throw ProgramEnded rather than exit.
void setProgramEndThrows(bool throws);

// The folder that holds the running executable, without a trailing "/".
std::string applicationFolder();

// What both programs' entry points do: turn fatal signals into "Received Signal",
// make the application folder current, run the main routine and end with code 0.
int runProgram(void (*mainRoutine)());
