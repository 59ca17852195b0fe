#include "Platform/FileBytes.h"

#include <SDL.h>

namespace Platform {

bool ReadWholeFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
  // SDL opens UTF-8 paths on every target (Windows' own calls want UTF-16).
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    error = std::string("cannot be opened (") + SDL_GetError() + ")";
    return false;
  }
  // A folder opens, tells a size of its own and reads nothing: the first byte says which.
  const Sint64 size = SDL_RWsize(file);
  std::uint8_t first = 0;
  if (size > 0 && (SDL_RWread(file, &first, 1, 1) != 1 || SDL_RWseek(file, 0, RW_SEEK_SET) != 0)) {
    SDL_RWclose(file);
    error = "cannot be read";
    return false;
  }
  const std::size_t kLimit = limit;
  if (size > static_cast<Sint64>(kLimit)) {
    SDL_RWclose(file);
    error = "too large: " + std::to_string(size) + " bytes, over the limit of " +
            std::to_string(kLimit >> 20) + " MiB";
    return false;
  }
  // A size the file cannot tell (a pipe) is read a block at a time up to the limit.
  bytes.resize(size >= 0 ? static_cast<std::size_t>(size) : 0);
  std::size_t got = 0;
  for (std::size_t n = 1; got < bytes.size() && n > 0; got += n)
    n = SDL_RWread(file, bytes.data() + got, 1, bytes.size() - got);
  if (size < 0) {
    std::uint8_t block[65536];
    for (std::size_t n; (n = SDL_RWread(file, block, 1, sizeof block)) > 0;) {
      if (got + n > kLimit) {
        SDL_RWclose(file);
        error = "too large: over the limit of " + std::to_string(kLimit >> 20) + " MiB";
        return false;
      }
      bytes.insert(bytes.end(), block, block + n);
      got += n;
    }
  }
  SDL_RWclose(file);
  if (got != bytes.size()) {
    error = "cannot be read";
    return false;
  }
  return true;
}

}  // namespace Platform
