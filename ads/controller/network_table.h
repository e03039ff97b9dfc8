#pragma once
// Every advertising network in one row: its name, its keys in the configuration
// document, the formats the game serves through it, where the run keeps its
// record and its adapter object, and when its adapter is created.
//
// The facade (which network takes a request), the loader (which document keys
// make a network's record), the configuration state and `keyhouse config
// check` all read this table; none of them lists the networks itself. A new
// network is one enumeration member and one row.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "ads/controller/ad_types.h"
#include "ads/controller/network_data.h"
#include "engine/core/object_life.h"

namespace engine {
class GameObject;
}

namespace AC {

struct AdsConfigState;
struct AdsControllerState;

struct NetworkRow {
  NetworkTypes network;
  /// The member name: a network name in the document, the adapter object's
  /// name, a dropdown entry of the ads test scene.
  std::string_view name;
  /// The document flag that switches the network on (its record's IsOn).
  std::string_view switchKey;
  /// The document text that becomes the record's ID (the SDK or application
  /// key); "" when the network takes none.
  std::string_view sdkKey;
  /// The document texts of the record's BNR_ID, INTER_ID and REWARD_ID, indexed
  /// by AdFormat; "" where the network takes no unit identifier.
  std::array<std::string_view, 3> unitKeys;
  /// The document text of the record's NATIVE_ID, or "".
  std::string_view nativeKey;
  /// Whether the facade forwards requests of each format (by AdFormat) to the
  /// network's adapter. A network serving nothing never receives a request.
  std::array<bool, 3> serves;
  /// Position (1, 2, ...) in which the facade creates the network's adapter
  /// object; 0 when it never creates one, whatever the flag says.
  int adapterStart;
  /// Where the run keeps the network's record and its adapter object.
  std::optional<Network_Data> AdsConfigState::*record;
  engine::WeakRef<engine::GameObject> AdsControllerState::*slot;

  /// The network serves at least one format.
  bool ServesAny() const { return serves[0] || serves[1] || serves[2]; }
};

/// One row per network, in value order.
const std::array<NetworkRow, kNetworkCount>& NetworkRows();
/// The row of `network`; a value outside the enumeration gets ADMOB's row,
/// which serves nothing.
const NetworkRow& Row(NetworkTypes network);
/// Whether the facade forwards requests of `format` to `network`.
bool Serves(NetworkTypes network, AdFormat format);
/// The networks whose adapters the facade creates, in creation order.
const std::vector<NetworkTypes>& AdapterStartOrder();

}  // namespace AC
