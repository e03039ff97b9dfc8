/*
 * Copies materials and reads or writes their colours by name; an unknown name writes nothing but
 * reads the main colour.
 */
#include "engine/render/material.h"

namespace engine {

Material::Material(std::string name, Color color) : name_(std::move(name)), color_(color) {}

std::shared_ptr<Material> Material::Clone() const {
  // The copy points to the same main texture.
  auto m = std::make_shared<Material>(*this);
  m->name_ = name_ + " (Instance)";
  return m;
}

void Material::SetColor(std::string_view property, const Color& c) {
  if (property == "_Color") color_ = c;
  else if (property == "_EmissionColor") emission_ = c;
}

Color Material::GetColor(std::string_view property) const {
  if (property == "_EmissionColor") return emission_;
  return color_;
}

}  // namespace engine
