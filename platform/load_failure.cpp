/*
 * Keeps one failure reason per thread, replaced by each setLoadFailure, and prints "path: reason"
 * lines to standard error.
 */
#include "platform/load_failure.h"

#include <cstdio>

namespace {

thread_local std::string failure;

}  // namespace

const std::string& lastLoadFailure() { return failure; }

void setLoadFailure(std::string reason) { failure = std::move(reason); }

void reportLoadFailure(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), reason.c_str());
}
