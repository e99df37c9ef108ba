#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Scene files, pack manifests and touch scripts are read whole; a larger file is taken for a
// mistake (a device, a log named by accident), not read for ever.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// Reads a regular file of at most kMaxFileBytes into `text`. Never blocks on a FIFO and never
// reads a device or a folder. On failure returns false and sets `why` to the reason, as a clause
// ("it is a folder", "it is larger than 64 MB", "No such file or directory").
bool readRegularFile(const std::string& path, std::string& text, std::string& why);

}  // namespace engine
