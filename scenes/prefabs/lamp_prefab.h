#pragma once
// A ceiling lamp: a warm point light with its fall-off, hung on a cord under a
// shade, with a glowing bulb so the player sees where the light comes from.

#include "engine/core/game_object.h"
#include "game/house/house_data.h"

namespace scenes {

engine::GameObject* BuildLamp(engine::Transform* parent, const house::Lamp& lamp);

}  // namespace scenes
