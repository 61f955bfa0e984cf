#pragma once

#include <string>
#include <utility>

#include "platform/load_failure.h"

// What one file decoded to, wherever it was decoded: the contents, or nothing and the
// reason the decoders gave. The reason is taken on the decoding thread, where the
// decoders leave it, so that the main thread can still name the file and say why.
template <typename Contents>
struct DecodedFile {
    std::string path;
    Contents contents;  // null or empty when the file could not be decoded
    std::string whyNot;

    explicit operator bool() const { return static_cast<bool>(contents); }
    const auto* operator->() const { return &*contents; }
};

template <typename Contents>
DecodedFile<Contents> decodedFrom(const std::string& path, Contents contents) {
    std::string whyNot = contents ? std::string() : lastLoadFailure();
    return {path, std::move(contents), std::move(whyNot)};
}
