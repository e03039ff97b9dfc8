#pragma once
// file:// addresses, read straight from the disk without the HTTP stack.

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

/// The local path of a file address ("file:///a/b%20c.json" -> "/a/b c.json";
/// "file://localhost/..." too), or nothing when `url` is not a file address
/// for this machine.
std::optional<std::string> FileUrlPath(const std::string& url);

struct FileRead {
  enum class Outcome { Read, Missing, TooLarge } outcome = Outcome::Missing;
  std::string body;  ///< the whole file when read
};

/// Reads the file at `path`, refusing one larger than `maxBytes`.
FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes);

}  // namespace engine
