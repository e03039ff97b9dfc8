#pragma once
// `keyhouse config check FILE|URL`: what in a configuration document would
// quietly switch adverts off or send them to the wrong network.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace AC {

/// One line per problem: keys given more than once, unknown keys, keys of the
/// wrong type, network names that fall back to ADMOB, a format given to a network
/// that cannot serve it or is switched off, switched-on networks whose unit
/// identifier for a format they serve is empty, and switched-on networks whose SDK
/// key is empty; the operator's optional keys with a bad value. A text that is
/// not a JSON object gives one line.
std::vector<std::string> CheckConfigText(std::string_view text);

/// One line per operator's key present with a good value, saying what it does
/// ("InterstitialMinSeconds: at most one interstitial every 90 s").
std::vector<std::string> DescribeConfigText(std::string_view text);

/// Fetches `target` (a path or an http, https or file address), writes the
/// problems to `out` (or, for a valid document, what each operator's key
/// present does, then "no problems found") and returns the exit code:
/// 0 clean, 1 problems found or the document could not be fetched.
int RunConfigCheck(const std::string& target, std::ostream& out);

}  // namespace AC
