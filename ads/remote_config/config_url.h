#pragma once
// Where the configuration document comes from.

#include <optional>
#include <string>

namespace AC {

/// The shipped assets/config/ads.json as a file address, found where the other
/// assets are (engine/platform/asset_paths.h); when it is nowhere, one line
/// tells the player where it was looked for.
std::string DefaultConfigUrl();
/// `target` unchanged when it has a scheme ("http://..."), otherwise the file
/// address of that path (made absolute).
std::string ConfigUrlFor(const std::string& target);

/// The forms a configuration may be given in, for messages.
inline constexpr const char* kConfigForms = "an http://, https:// or file:// address or the path of a file";

/// The address of a configuration given as an http, https or file address
/// (unchanged) or as the path of an existing file (as a file address). Anything
/// else gives nothing, with `error` saying why and naming the accepted forms.
std::optional<std::string> ConfigAddress(const std::string& target, std::string& error);

}  // namespace AC
