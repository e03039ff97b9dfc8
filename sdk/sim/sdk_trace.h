#pragma once
// Every call an adapter makes into a simulated SDK and every event the SDK
// delivers back, in order, for tests and for the ads test scene's log.
// Keys passed to an SDK are recorded masked (last four characters only).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

enum class TraceKind { Call, Event };

struct TraceEntry {
  std::int64_t frame = 0;  ///< frame in which it happened
  std::string network;     ///< "MAX", "IS", ..., "OneSignal"
  TraceKind kind = TraceKind::Call;
  std::string name;    ///< "Initialize", "Load", "Loaded", "LoadFailed", ...
  std::string detail;  ///< format and unit, or the error text

  /// "MAX call Load Interstitial unit-1" (no frame number).
  std::string Text() const;
};

class SdkTrace {
 public:
  /// Called with every entry as it is added (the layer that wires the SDKs to
  /// the game reads the networks' events through it); unset: nothing.
  std::function<void(const TraceEntry&)> onAdd;

  void Add(std::string network, TraceKind kind, std::string name, std::string detail = {});
  const std::vector<TraceEntry>& Entries() const { return entries_; }
  /// Text() of every entry.
  std::vector<std::string> Lines() const;
  /// Entries of `network` with `name` (any kind, any detail).
  int Count(std::string_view network, std::string_view name) const;
  /// Entries whose Text() equals `text`.
  int CountText(std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<TraceEntry> entries_;
};

/// `key` with all but its last four characters replaced by '*', as the trace
/// records keys and identifiers handed to an SDK.
std::string MaskedKey(const std::string& key);

}  // namespace sdk
