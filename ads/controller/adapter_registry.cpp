/*
 * Keeps one adapter factory per network, indexed by the enum value; a network without one yields
 * an empty function, which the caller must test before calling.
 */
#include "ads/controller/adapter_registry.h"

namespace AC {

const AdapterFactory& AdapterRegistry::For(NetworkTypes network) const {
  // Static, because For returns a reference that must outlive the call.
  static const AdapterFactory none;
  auto i = static_cast<std::int32_t>(network);
  return (i >= 0 && i < kNetworkCount) ? factories[static_cast<std::size_t>(i)] : none;
}

void RegisterAdapter(engine::Run& run, NetworkTypes network, AdapterFactory factory) {
  auto i = static_cast<std::int32_t>(network);
  if (i < 0 || i >= kNetworkCount) return;
  AdapterRegistry::Of(run).factories[static_cast<std::size_t>(i)] = std::move(factory);
}

}  // namespace AC
