#pragma once
// The navigation mesh of the active scene.
//
// Baked when a scene has been built (SceneTable::OnLoaded) once navigation is in
// use in the run (a NavMeshAgent exists, or code called Bake), and before the
// first move of agents made by code in a scene not baked at its load. The input is
// every static solid collider: enabled, not a trigger, on an active object, with
// no Rigidbody on it or an ancestor, not under a NavMeshAgent, and not under a
// NavMeshModifier that ignores it. Doors and other moving parts carry bodies,
// so they never wall off the mesh.
//
// A scene with agents but without walkable geometry logs one line, and its
// agents stand still.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.3f;    ///< metres kept clear of walls
  float agentHeight = 1.8f;    ///< metres of headroom needed
  float agentClimb = 0.35f;    ///< highest step in metres (stairs)
  float agentMaxSlope = 45.0f; ///< steepest walkable slope in degrees
  float cellSize = 0.1f;       ///< metres; raised for very large scenes (at most 384 cells a side)
  float cellHeight = 0.05f;    ///< metres
};

struct NavMeshHit {
  Vec3 position{0, 0, 0};
  float distance = 0;
};

struct NavMesh {
  /// Bakes the mesh of the current scene now; false when nothing is walkable.
  static bool Bake();
  static const NavMeshBuildSettings& settings();
  /// Takes effect at the next bake.
  static void setSettings(const NavMeshBuildSettings& value);
  /// Nearest point of the mesh within `maxDistance` of `source`.
  static bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance);
  /// Corners of the shortest way over the mesh from `from` to `to`, `from` first
  /// and `to` (put on the mesh) last; false, with what there is of the way,
  /// when the mesh holds no way there (or there is no mesh).
  static bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners);
  /// Polygons of the current mesh (0 when none).
  static int PolygonCount();
  /// Keeps baked meshes in `folder` and reads them back at later bakes of the
  /// same geometry (nav_cache.h); empty: bake every time (the default).
  static void setCacheFolder(const std::string& folder);
  /// Also reads meshes from these folders (never written; nav_cache.h), so that
  /// the first start after an install reads the mesh baked at build time.
  static void setShippedFolders(std::vector<std::string> folders);
  /// Whether the current mesh was read from a cache or shipped folder rather than baked.
  static bool FromCache();
};

}  // namespace engine
