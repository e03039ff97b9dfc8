#pragma once
// The 32 object layers and layer masks used by ray casts and overlap queries.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct Layers {
  static constexpr int Count = 32;
  static constexpr int Default = 0;
  static constexpr int TransparentFX = 1;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int Water = 4;
  static constexpr int UI = 5;

  /// Layer index for a name, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  /// Name of a layer ("" for an unnamed one).
  static std::string LayerToName(int layer);
  /// Names a user layer (8..31) for the current run.
  static void SetName(int layer, std::string name);
};

struct LayerMask {
  std::uint32_t value = 0;
  /// Every layer but "Ignore Raycast".
  static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << Layers::IgnoreRaycast);
  static constexpr std::uint32_t Everything = ~0u;
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
  static constexpr std::uint32_t Of(int layer) { return 1u << layer; }
};

}  // namespace engine
