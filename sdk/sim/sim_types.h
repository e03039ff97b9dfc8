#pragma once
// How the simulated ad networks behave. One NetworkBehaviour per network name
// ("MAX", "IS", "YANDEX", "FAN", "MAS", ...), with defaults for unnamed ones.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace sdk {

/// Starts every log line the SDK stand-ins write themselves, so that no one
/// takes them for the game's own lines or for a real SDK's.
inline constexpr std::string_view kStandInLinePrefix = "[SDK stand-in] ";

enum class SimFormat { Banner, Interstitial, Rewarded };
enum class BannerPosition { TopCenter, BottomCenter };

/// "Banner", "Interstitial", "Rewarded".
std::string_view FormatName(SimFormat format);

struct FormatBehaviour {
  /// [Limit: 0..1] chance that a load fills; drawn from the simulator's seeded generator.
  double fillRate = 1.0;
  /// Seconds of unscaled time before a load answers (at least one frame).
  double loadLatency = 0.5;
  /// Error text of a load that did not fill.
  std::string noFillError = "No fill";
  /// A show of a loaded advert fails (the overlay never opens).
  bool showFails = false;
  std::string showError = "Failed to display ad";
  /// Seconds of unscaled time the overlay stays before it closes itself.
  double showSeconds = 3.0;
  /// A rewarded video watched to its end grants the reward.
  bool grantsReward = true;
};

struct NetworkBehaviour {
  bool initSucceeds = true;
  /// Seconds of unscaled time before initialisation completes (at least one frame).
  double initLatency = 0.1;
  std::string initError = "Initialization failed";
  FormatBehaviour banner, interstitial, rewarded;

  FormatBehaviour& Format(SimFormat format);
  const FormatBehaviour& Format(SimFormat format) const;
};

struct SimSettings {
  std::uint32_t seed = 1;
  /// Networks not named in `networks`.
  NetworkBehaviour defaults;
  std::map<std::string, NetworkBehaviour, std::less<>> networks;
};

/// Reads settings from JSON text (format in assets/config/ads_sim.json). On failure
/// returns false with a message naming the entry; `out` is then unchanged.
bool ParseSimSettings(std::string_view json, SimSettings& out, std::string& error);

}  // namespace sdk
