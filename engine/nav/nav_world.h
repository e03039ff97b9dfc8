#pragma once
// The run's navigation over Recast/Detour. Internal to engine/nav: only this
// folder's sources include it.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"

namespace engine {

struct NavMeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct NavQueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

/// Polygon flags: walkable ground, and ground an obstacle closes off.
inline constexpr unsigned short kNavWalkFlag = 1;
inline constexpr unsigned short kNavBlockedFlag = 2;
/// Area of the mesh cut out under obstacles (walkable like the rest).
inline constexpr unsigned char kNavCutArea = 1;

/// An obstacle's box on the ground: four corners (x, y, z each, in order
/// round the box) and the heights it spans, world space.
struct NavCutBox {
  float corners[12];
  float ymin;
  float ymax;
};

/// Static solid geometry of the scene as triangles (world space).
struct NavGeometry {
  std::vector<float> verts;    // x, y, z per vertex
  std::vector<int> tris;       // three vertex indices per triangle
  std::vector<NavCutBox> cuts;  // where the mesh is cut for obstacles
};

/// Collects the bake's input from the current run's objects.
NavGeometry CollectStaticGeometry();
/// Builds a one-tile mesh; nullptr when nothing is walkable.
std::unique_ptr<dtNavMesh, NavMeshDeleter> BuildNavMesh(const NavGeometry& geometry, const NavMeshBuildSettings& s);
/// The bake alone: Detour's data of a one-tile mesh; empty when nothing is walkable.
std::vector<unsigned char> BakeNavMeshData(const NavGeometry& geometry, const NavMeshBuildSettings& s);
/// A mesh made from baked data (copied); nullptr when Detour refuses it.
std::unique_ptr<dtNavMesh, NavMeshDeleter> NavMeshFromData(const std::vector<unsigned char>& data);

class NavWorld {
 public:
  NavWorld();
  static NavWorld& Get();

  bool Bake();
  void Add(NavMeshAgent* a);
  void Remove(NavMeshAgent* a);
  void Update();

  bool Place(NavMeshAgent* a, const Vec3& position);
  bool SendTo(NavMeshAgent* a);
  void Halt(NavMeshAgent* a);
  void Stand(NavMeshAgent* a);  // forgets the target
  void ApplyParams(NavMeshAgent* a);
  const dtCrowdAgent* CrowdAgent(const NavMeshAgent* a) const;
  /// Nearest mesh point within a box of `halfExtents` about `p`.
  bool Nearest(const Vec3& p, const Vec3& halfExtents, dtPolyRef& ref, Vec3& out) const;
  /// Nearest mesh point to `p`, searching ever wider.
  bool NearestAnywhere(const Vec3& p, dtPolyRef& ref, Vec3& out) const;
  /// Corners of the shortest way over the mesh from `from` to `to` (both put on
  /// the mesh first); false without a mesh or a way.
  bool Path(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;

  /// Obstacles: known from their Awake, blocking while in force.
  void Know(NavMeshObstacle* o);
  void Forget(NavMeshObstacle* o);
  void SetBlocking(NavMeshObstacle* o, bool blocking);
  /// Whether the last bake was read from the cache (NavCacheSettings).
  bool BakedFromCache() const { return fromCache_; }
  int PolygonCount() const { return polygons_; }

  NavMeshBuildSettings settings;

 private:
  void Unplace(NavMeshAgent* a);
  void WriteBack(NavMeshAgent* a, float dt);
  NavCutBox CutBoxOf(const NavMeshObstacle* o) const;
  void RefreshBlocks();
  void Replan();

  struct Block {
    NavMeshObstacle* obstacle;
    NavCutBox box;
  };

  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh_;
  std::unique_ptr<dtNavMeshQuery, NavQueryDeleter> query_;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  dtQueryFilter filter_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshObstacle*> obstacles_;
  std::vector<Block> blocks_;
  int polygons_ = 0;
  int bakedScene_ = -1;  // scene handle of the last bake
  bool fromCache_ = false;
};

}  // namespace engine
