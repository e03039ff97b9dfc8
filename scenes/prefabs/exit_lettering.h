#pragma once
// The word on an exit's sign: "EXIT" in block letters, light on deep green, as a
// texture for a sign's unlit (or glowing) material. One texture a run, shared
// by every sign.

#include <memory>

#include "engine/render/texture.h"

namespace scenes {

std::shared_ptr<engine::Texture2D> ExitLettering();

}  // namespace scenes
