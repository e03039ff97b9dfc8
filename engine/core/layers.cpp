/*
 * Maps layer names to indexes and back through a table held in the current run's state, which
 * starts with the built-in names. GetMask builds on NameToLayer, so both see names given by
 * SetName.
 */
#include "engine/core/layers.h"

#include <array>

#include "engine/core/check.h"
#include "engine/core/run.h"

namespace engine {

namespace {
struct LayerNames {
  std::array<std::string, Layers::Count> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};
LayerNames& Names() { return Run::Current().State<LayerNames>(); }
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  auto& names = Names().names;
  // Unnamed layers are skipped, so an empty name gives -1; with duplicate names the lowest index
  // wins.
  for (int i = 0; i < Count; ++i)
    if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= Count) return {};
  return Names().names[static_cast<std::size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
  KH_CHECK(layer >= 8 && layer < Count, "user layers are 8..31");
  Names().names[static_cast<std::size_t>(layer)] = std::move(name);
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (auto name : names) {
    int layer = Layers::NameToLayer(name);
    // Unknown names add no bit: Default and UI give 1 | 32 = 33.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
