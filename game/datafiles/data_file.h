#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/byte_stream.h"

// What the three data files share when they are read: a missing file is first created
// from the values in memory (announced by `creatingLine` on standard output), then the
// file is read whole. Nothing when it still cannot be read, after a line on standard
// error that names the file; the caller then keeps what it has in memory.
std::optional<ReadStream> openDataFile(const std::string& path, const std::string& creatingLine,
                                       const std::function<void()>& create);
