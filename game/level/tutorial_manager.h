#pragma once
// Marks the tutorial's objects; it has no behaviour of its own.

#include "engine/core/component.h"

namespace ravo_games {

class TutorialManager : public engine::Component {};

}  // namespace ravo_games
