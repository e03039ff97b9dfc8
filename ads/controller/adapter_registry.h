#pragma once
// Which component the facade attaches for each network. Filled once per run by
// whoever links the adapters (the scenes layer, or a test with its own fakes).

#include <array>
#include <functional>

#include "ads/controller/ad_types.h"
#include "engine/core/game_object.h"
#include "engine/core/run.h"

namespace AC {

/// Adds the network's component to `object` and returns it.
using AdapterFactory = std::function<engine::Component*(engine::GameObject& object)>;

struct AdapterRegistry {
  std::array<AdapterFactory, kNetworkCount> factories;
  /// Hands the player's answer on personalised adverts to this build's SDKs,
  /// before any adapter starts; unset: the answer goes nowhere.
  std::function<void(bool personalised)> consent;

  const AdapterFactory& For(NetworkTypes network) const;
  static AdapterRegistry& Of(engine::Run& run) { return run.State<AdapterRegistry>(); }
};

/// Registers `factory` for `network` in `run`, replacing any earlier one.
void RegisterAdapter(engine::Run& run, NetworkTypes network, AdapterFactory factory);

/// Registers component type T for `network`.
template <class T>
void RegisterAdapter(engine::Run& run, NetworkTypes network) {
  RegisterAdapter(run, network, [](engine::GameObject& object) -> engine::Component* {
    return object.AddComponent<T>();
  });
}

}  // namespace AC
