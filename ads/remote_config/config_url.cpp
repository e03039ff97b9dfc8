/*
 * Turns what a user or the game names as the configuration, a path or an address, into an address
 * that can be fetched. ConfigAddress is the strict entry: it refuses unsupported schemes,
 * incomplete addresses and paths that are not regular files. It leaves the conversion to
 * ConfigUrlFor, which checks nothing and escapes paths through FileUrl.
 */
#include "ads/remote_config/config_url.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/asset_paths.h"

namespace AC {

namespace {

namespace fs = std::filesystem;

constexpr const char* kShipped = "config/ads.json";

// Percent-encodes what a file address cannot carry literally.
std::string FileUrl(const fs::path& path) {
  std::string out = "file://";
  for (unsigned char c : path.generic_string()) {
    // The percent sign is escaped too, so that a file really named "a%20b" is not read back as "a
    // b". A space (0x20) becomes %20, and each byte of a UTF-8 character is escaped by itself. The
    // unsigned type keeps bytes from 0x80 up from giving a negative index into `hex`.
    if (c == '%' || c == ' ' || c == '#' || c == '?' || c < 0x20 || c >= 0x7f) {
      static const char* hex = "0123456789ABCDEF";
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::string DefaultConfigUrl() {
  const std::string found = engine::RequireAsset(kShipped);
  if (!found.empty()) return ConfigUrlFor(found);
  // Not found (and told, once): the download fails with its "Result :" line and
  // the game goes on without advertising.
  std::vector<engine::AssetRoot> roots = engine::AssetRoots();
  return FileUrl(fs::path(roots.empty() ? "assets" : roots.front().path) / kShipped);
}

std::string ConfigUrlFor(const std::string& target) {
  if (target.find("://") != std::string::npos) return target;
  std::error_code ec;
  fs::path absolute = fs::absolute(target, ec);
  // Normalising works on the text alone: /a/b/../c.json becomes /a/c.json. If no absolute path can
  // be made, the path is used as given.
  return FileUrl(ec ? fs::path(target) : absolute.lexically_normal());
}

std::optional<std::string> ConfigAddress(const std::string& target, std::string& error) {
  const auto end = target.find("://");
  if (end != std::string::npos) {
    std::string scheme = target.substr(0, end);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https" && scheme != "file") {
      error = "\"" + scheme + "\" addresses are not supported; give " + kConfigForms;
      return std::nullopt;
    }
    // What follows the scheme: a host (and its path) for the web, a path for a file.
    const std::string rest = target.substr(end + 3);
    if (scheme != "file" && (rest.empty() || rest.front() == '/' || rest.front() == ':' || rest.front() == '?')) {
      error = "the address has no host; give " + std::string(kConfigForms);
      return std::nullopt;
    }
    if (scheme == "file" && rest.empty()) {
      error = "the address has no path; give " + std::string(kConfigForms);
      return std::nullopt;
    }
    return target;
  }
  std::error_code ec;
  // Folders are tested first to get their own message; the next test would call them missing
  // files.
  if (!target.empty() && fs::is_directory(target, ec)) {
    error = "is a folder, not a file; give " + std::string(kConfigForms);
    return std::nullopt;
  }
  if (target.empty() || !fs::is_regular_file(target, ec)) {
    error = "no such file; give " + std::string(kConfigForms);
    return std::nullopt;
  }
  return ConfigUrlFor(target);
}

}  // namespace AC
