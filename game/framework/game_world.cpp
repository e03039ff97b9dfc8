/*
 * Registers the game's tags with the current run, then makes physics queries pass through trigger
 * volumes.
 */
#include "game/framework/game_world.h"

#include "engine/core/run.h"
#include "engine/physics/physics.h"

namespace ravo_games {

void RegisterGameTags() {
  for (const char* tag : kGameTags) engine::Run::Current().AddTag(tag);
}

void SetUpGameWorld() {
  RegisterGameTags();
  engine::Physics::setQueriesHitTriggers(false);
}

}  // namespace ravo_games
