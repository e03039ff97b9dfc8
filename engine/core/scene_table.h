#pragma once
// The scenes of a run: registered by build index and name, the active one, and
// a load requested during a frame, performed when the frame ends. A load
// destroys every object not kept across loads, builds the new scene inside one
// construction batch, then calls the scene-loaded hooks (navigation bakes there).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ObjectWorld;

struct SceneInfo {
  int buildIndex = -1;
  std::string name;
  std::function<void()> build;  ///< creates the scene's objects (inside a construction batch)
};

class SceneTable {
 public:
  explicit SceneTable(ObjectWorld& world) : world_(world) {}
  SceneTable(const SceneTable&) = delete;
  SceneTable& operator=(const SceneTable&) = delete;

  void Register(int buildIndex, std::string name, std::function<void()> build);
  const SceneInfo* Find(int buildIndex) const;
  const SceneInfo* Find(std::string_view name) const;
  /// Loads a scene at once (outside a frame: the run's first scene, tests).
  bool LoadNow(int buildIndex);
  bool LoadNow(std::string_view name);
  /// Requests a load at the end of the current frame; false for an unknown scene.
  bool RequestLoad(int buildIndex);
  bool RequestLoad(std::string_view name);
  /// Performs the load requested during the frame, if any.
  void PerformRequestedLoad();

  int ActiveBuildIndex() const { return activeBuildIndex_; }
  const std::string& ActiveName() const { return activeName_; }
  /// Handle of the active scene (changes with every load).
  int ActiveHandle() const { return activeHandle_; }
  /// Called after every scene has been built.
  void OnLoaded(std::function<void()> fn) { loadedHooks_.push_back(std::move(fn)); }
  void ClearHooks() { loadedHooks_.clear(); }

 private:
  bool Load(const SceneInfo& info);

  ObjectWorld& world_;
  std::vector<SceneInfo> scenes_;
  int activeHandle_ = 0;
  int nextHandle_ = 1;
  int activeBuildIndex_ = -1;
  std::string activeName_;
  const SceneInfo* pendingLoad_ = nullptr;
  std::vector<std::function<void()>> loadedHooks_;
};

}  // namespace engine
