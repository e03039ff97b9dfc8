/*
 * Keeps the table of registered scenes and switches the world from one to the next. The public
 * loads look a scene up, log an error and return false when there is none, and end in Load, either
 * at once or through pendingLoad_, which PerformRequestedLoad picks up. Each load takes a new
 * handle, so even reloading the active scene changes it.
 */
#include "engine/core/scene_table.h"

#include "engine/core/log.h"
#include "engine/core/object_world.h"

namespace engine {

namespace {
void NotRegistered(int buildIndex) {
  Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it is not registered.");
}
void NotRegistered(std::string_view name) {
  Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered.");
}
}  // namespace

void SceneTable::Register(int buildIndex, std::string name, std::function<void()> build) {
  scenes_.push_back(SceneInfo{buildIndex, std::move(name), std::move(build)});
}

// The first match in order of registration wins, so a later scene with the same index is not
// reached.
const SceneInfo* SceneTable::Find(int buildIndex) const {
  for (auto& s : scenes_)
    if (s.buildIndex == buildIndex) return &s;
  return nullptr;
}

const SceneInfo* SceneTable::Find(std::string_view name) const {
  for (auto& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

bool SceneTable::LoadNow(int buildIndex) {
  const SceneInfo* info = Find(buildIndex);
  if (!info) {
    NotRegistered(buildIndex);
    return false;
  }
  return Load(*info);
}

bool SceneTable::LoadNow(std::string_view name) {
  const SceneInfo* info = Find(name);
  if (!info) {
    NotRegistered(name);
    return false;
  }
  return Load(*info);
}

bool SceneTable::RequestLoad(int buildIndex) {
  const SceneInfo* info = Find(buildIndex);
  if (!info) {
    NotRegistered(buildIndex);
    return false;
  }
  // One slot: a later request replaces this one, while a refused request leaves it standing.
  pendingLoad_ = info;
  return true;
}

bool SceneTable::RequestLoad(std::string_view name) {
  const SceneInfo* info = Find(name);
  if (!info) {
    NotRegistered(name);
    return false;
  }
  pendingLoad_ = info;
  return true;
}

void SceneTable::PerformRequestedLoad() {
  if (const SceneInfo* load = pendingLoad_) {
    // Cleared before the load, so a request made while the new scene is built stays for the next
    // call.
    pendingLoad_ = nullptr;
    Load(*load);
  }
}

bool SceneTable::Load(const SceneInfo& info) {
  // Copy: a builder may register scenes and move the table.
  SceneInfo scene = info;
  world_.UnloadScene();
  activeHandle_ = nextHandle_++;
  world_.SetActiveScene(activeHandle_);
  activeBuildIndex_ = scene.buildIndex;
  activeName_ = scene.name;
  {
    Construction batch(world_);
    if (scene.build) scene.build();
  }
  for (auto& hook : loadedHooks_) hook();
  return true;
}

}  // namespace engine
