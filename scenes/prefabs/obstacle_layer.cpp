/*
 * Walks an object's subtree depth first and moves what has a solid collider to the obstacle layer,
 * where it blocks the enemy's sight.
 */
#include "scenes/prefabs/obstacle_layer.h"

#include "engine/physics/collider.h"
#include "game/objects/item_tag.h"
#include "scenes/prefabs/game_layers.h"

namespace scenes {

namespace {

bool HasSolidCollider(const engine::GameObject& object) {
  for (const engine::Collider* c : object.GetComponents<engine::Collider>())
    if (!c->isTrigger()) return true;
  return false;
}

}  // namespace

void PutSolidsOnObstacleLayer(engine::GameObject* root) {
  // A key is skipped with everything under it, even inside a drawer.
  if (!root || root->CompareTag(ravo_games::TagName(ravo_games::ItemTag::Key))) return;
  // An object with only triggers keeps its layer, but its children are still visited.
  if (HasSolidCollider(*root)) root->setLayer(kObstacleLayer);
  for (engine::Transform* child : root->transform()->children()) PutSolidsOnObstacleLayer(child->gameObject());
}

}  // namespace scenes
