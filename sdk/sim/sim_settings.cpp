/*
 * Reads simulator settings from JSON and maps an ad format to its name and its behaviour record.
 * ParseSimSettings fills a local SimSettings through Reader, which descends from network to format
 * to single field and stops at the first error. A missing key keeps the value already in the
 * target, which is how a network inherits from the defaults. The caller's settings are replaced
 * only at the very end.
 */
#include <nlohmann/json.hpp>

#include "sdk/sim/sim_types.h"

namespace sdk {

std::string_view FormatName(SimFormat format) {
  switch (format) {
    case SimFormat::Banner: return "Banner";
    case SimFormat::Interstitial: return "Interstitial";
    case SimFormat::Rewarded: return "Rewarded";
  }
  // Reached only by a value outside the three enumerators.
  return {};
}

FormatBehaviour& NetworkBehaviour::Format(SimFormat format) {
  return format == SimFormat::Banner ? banner : format == SimFormat::Interstitial ? interstitial : rewarded;
}
const FormatBehaviour& NetworkBehaviour::Format(SimFormat format) const {
  return format == SimFormat::Banner ? banner : format == SimFormat::Interstitial ? interstitial : rewarded;
}

namespace {

using nlohmann::json;

struct Reader {
  std::string& error;

  // An absent key is a success and leaves out as it was. The JSON type is checked before get, so a
  // wrong one ends in an error text instead of an exception. A whole number such as 1 is accepted
  // for a double.
  template <class T>
  bool Field(const json& object, const char* key, T& out, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    bool ok = false;
    if constexpr (std::is_same_v<T, bool>) ok = it->is_boolean();
    else if constexpr (std::is_same_v<T, std::string>) ok = it->is_string();
    else ok = it->is_number();
    if (!ok) {
      error = where + "." + key + ": wrong type";
      return false;
    }
    out = it->get<T>();
    return true;
  }

  // Both ends are allowed: 0 and 600 pass, 600.5 fails.
  bool Latency(const json& object, const char* key, double& out, const std::string& where) {
    if (!Field(object, key, out, where)) return false;
    if (out < 0 || out > 600) {
      error = where + "." + key + ": must be 0 to 600 seconds";
      return false;
    }
    return true;
  }

  // Each level adds its key to where, so an error can read networks.MAX.banner.fillRate: must be 0
  // to 1.
  bool Format(const json& object, FormatBehaviour& f, const std::string& where) {
    if (!object.is_object()) {
      error = where + ": must be an object";
      return false;
    }
    if (!Field(object, "fillRate", f.fillRate, where) || !Latency(object, "latency", f.loadLatency, where) ||
        !Field(object, "noFillError", f.noFillError, where) || !Field(object, "showFails", f.showFails, where) ||
        !Field(object, "showError", f.showError, where) || !Latency(object, "showSeconds", f.showSeconds, where) ||
        !Field(object, "grantsReward", f.grantsReward, where))
      return false;
    if (f.fillRate < 0 || f.fillRate > 1) {
      error = where + ".fillRate: must be 0 to 1";
      return false;
    }
    return true;
  }

  bool Network(const json& object, NetworkBehaviour& n, const std::string& where) {
    if (!object.is_object()) {
      error = where + ": must be an object";
      return false;
    }
    if (!Field(object, "initSucceeds", n.initSucceeds, where) ||
        !Latency(object, "initLatency", n.initLatency, where) || !Field(object, "initError", n.initError, where))
      return false;
    static const std::pair<const char*, SimFormat> kFormats[] = {
        {"banner", SimFormat::Banner}, {"interstitial", SimFormat::Interstitial}, {"rewarded", SimFormat::Rewarded}};
    for (auto& [key, format] : kFormats)
      if (auto it = object.find(key); it != object.end())
        if (!Format(*it, n.Format(format), where + "." + key)) return false;
    return true;
  }
};

}  // namespace

bool ParseSimSettings(std::string_view text, SimSettings& out, std::string& error) {
  // With exceptions turned off, malformed text comes back as a discarded value.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  SimSettings s;
  Reader r{error};
  if (auto it = doc.find("seed"); it != doc.end()) {
    // Refuses -1 and 1.5 alike.
    if (!it->is_number_unsigned()) {
      error = "seed: must be a non-negative integer";
      return false;
    }
    s.seed = it->get<std::uint32_t>();
  }
  if (auto it = doc.find("defaults"); it != doc.end())
    if (!r.Network(*it, s.defaults, "defaults")) return false;
  if (auto it = doc.find("networks"); it != doc.end()) {
    if (!it->is_object()) {
      error = "networks: must be an object";
      return false;
    }
    for (auto& [name, value] : it->items()) {
      // Starts from a copy of the defaults, which are parsed first wherever they stand in the
      // text. With a default banner fillRate of 0.5, a network that gives its banner only a
      // latency of 2 ends up with 0.5 and 2.
      NetworkBehaviour n = s.defaults;
      if (!r.Network(value, n, "networks." + name)) return false;
      s.networks[name] = n;
    }
  }
  out = std::move(s);
  return true;
}

}  // namespace sdk
