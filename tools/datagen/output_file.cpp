/*
 * Both helpers report a failure the same way: failWriting prints the path and the reason to
 * standard error, then exits with status 1.
 */
#include "output_file.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

void failWriting(const std::string& path, const std::string& reason) {
    std::cerr << "datagen: cannot write " << path << ": " << reason << "\n";
    std::exit(1);
}

void makeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) failWriting(path, error.message());
}
