// A whole file's bytes, for the libraries that load files (pictures, sounds): read through
// SDL, whose paths are UTF-8 on every target, and refused over a limit before being read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// The file at path into bytes; false, and what is wrong in error ("cannot be opened (...)",
// "cannot be read", "too large: ..."), when it is missing, a folder, unreadable or over limit
// bytes (a whole number of MiB).
bool ReadWholeFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                   std::string& error);

}  // namespace Platform
