#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/byte_stream.h"

// What the three data files share when they are read: a missing file is first created
// from the values in memory (announced by `creatingLine` on standard output), then the
// file is read up to `largestSize`, the most its layout can hold; what lies beyond is
// ignored with a line on standard error naming the file. Nothing when the file still
// cannot be read, after a line on standard error that names it; the caller then keeps
// what it has in memory.
std::optional<ReadStream> openDataFile(const std::string& path, size_t largestSize, const std::string& creatingLine,
                                       const std::function<void()>& create);
