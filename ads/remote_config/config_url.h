#pragma once
// Where the configuration document comes from.

#include <string>

namespace AC {

/// The shipped assets/config/ads.json as a file address: looked for under the
/// working folder first, then in the folders above the executable.
std::string DefaultConfigUrl();
/// `target` unchanged when it has a scheme ("http://..."), otherwise the file
/// address of that path (made absolute).
std::string ConfigUrlFor(const std::string& target);

}  // namespace AC
