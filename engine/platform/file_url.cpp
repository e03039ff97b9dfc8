/*
 * Turns a file address into a local path and reads a file into memory up to a size limit. The two
 * steps are independent: FileUrlPath only handles text, and ReadWholeFile takes any path.
 */
#include "engine/platform/file_url.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> FileUrlPath(const std::string& url) {
  constexpr std::size_t kScheme = 7;  // "file://"
  if (url.size() < kScheme) return std::nullopt;
  std::string scheme = url.substr(0, kScheme);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "file://") return std::nullopt;
  std::string rest = url.substr(kScheme);
  // Only this machine: an empty host or "localhost".
  if (rest.rfind("localhost/", 0) == 0) rest.erase(0, 9);
  if (rest.empty() || rest[0] != '/') return std::nullopt;
  // A query or fragment is not part of the path.
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // Decoding comes after the query is cut, so "%3F" can put a question mark in the path. "%20"
    // gives 2 * 16 + 0 = 32, a space; a percent sign without two hex digits stays as it is.
    if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 && HexValue(rest[i + 2]) >= 0) {
      const char decoded = static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
      // A zero byte would end the path early in system calls that take C strings.
      if (decoded == '\0') return std::nullopt;
      path += decoded;
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return path;
}

FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  FileRead read;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return read;
  std::ifstream in(path, std::ios::binary);
  if (!in) return read;
  std::string body;
  char chunk[16384];
  // The last read usually comes up short and fails, yet still delivers bytes: a 20000-byte file
  // arrives as 16384 and then 3616.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    const auto n = static_cast<std::size_t>(in.gcount());
    // Tested before appending, so a file of exactly maxBytes passes and body never grows past the
    // limit.
    if (body.size() + n > maxBytes) {
      read.outcome = FileRead::Outcome::TooLarge;
      return read;
    }
    body.append(chunk, n);
  }
  // A read error leaves the outcome at Missing and drops the partial body.
  if (in.bad()) return read;
  read.outcome = FileRead::Outcome::Read;
  read.body = std::move(body);
  return read;
}

}  // namespace engine
