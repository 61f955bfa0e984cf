#pragma once

// Captures what the code under test writes to standard output or standard error.
// The program writes through both C stdio and iostreams, and children it starts
// inherit the descriptors, so the capture swaps the descriptor itself for a
// temporary file rather than a stream buffer.

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

class OutputCapture {
public:
    enum class Stream { Out, Err };

    explicit OutputCapture(Stream stream)
        : descriptor(stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO) {
        flushAll();
        file = std::tmpfile();
        saved = dup(descriptor);
        if (file == nullptr || saved < 0 || dup2(fileno(file), descriptor) < 0) {
            throw std::runtime_error("cannot capture the output stream");
        }
    }

    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    ~OutputCapture() {
        restore();
        if (file != nullptr) {
            std::fclose(file);
        }
    }

    // Ends the capture (later output goes where it went before) and returns what it caught.
    std::string text() {
        restore();
        std::string caught;
        std::rewind(file);
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            caught.append(buffer, got);
        }
        return caught;
    }

    // Ends the capture early and drops what it caught: output a test keeps off its own
    // log without checking it.
    void drop() { restore(); }

private:
    static void flushAll() {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
    }

    void restore() {
        if (saved < 0) {
            return;
        }
        flushAll();
        dup2(saved, descriptor);
        close(saved);
        saved = -1;
    }

    int descriptor;
    int saved = -1;
    std::FILE* file = nullptr;
};

inline OutputCapture captureStdout() { return OutputCapture(OutputCapture::Stream::Out); }
inline OutputCapture captureStderr() { return OutputCapture(OutputCapture::Stream::Err); }
