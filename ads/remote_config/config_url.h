#pragma once
// Where the configuration document comes from.

#include <string>

namespace AC {

/// The shipped assets/config/ads.json as a file address, found where the other
/// assets are (engine/platform/asset_paths.h); when it is nowhere, one line
/// tells the player where it was looked for.
std::string DefaultConfigUrl();
/// `target` unchanged when it has a scheme ("http://..."), otherwise the file
/// address of that path (made absolute).
std::string ConfigUrlFor(const std::string& target);

}  // namespace AC
