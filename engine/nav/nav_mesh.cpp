/*
 * Static front for navigation: bakes and queries go to the current run's NavWorld, while the cache
 * folders go to a separate NavCacheSettings state that a bake reads, so they must be set before
 * the bake meant to use them.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/core/run.h"
#include "engine/nav/nav_cache.h"
#include "engine/nav/nav_world.h"

namespace engine {

bool NavMesh::Bake() { return NavWorld::Get().Bake(); }
const NavMeshBuildSettings& NavMesh::settings() { return NavWorld::Get().settings; }
void NavMesh::setSettings(const NavMeshBuildSettings& value) { NavWorld::Get().settings = value; }
int NavMesh::PolygonCount() { return NavWorld::Get().PolygonCount(); }
// Kept apart from NavWorld: making that would bake every scene of the run.
bool NavMesh::FromCache() { return NavWorld::Get().BakedFromCache(); }
void NavMesh::setCacheFolder(const std::string& folder) { Run::Current().State<NavCacheSettings>().folder = folder; }
void NavMesh::setShippedFolders(std::vector<std::string> folders) {
  Run::Current().State<NavCacheSettings>().shippedFolders = std::move(folders);
}

bool NavMesh::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance) {
  // Written negated so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0)) return false;
  dtPolyRef ref;
  Vec3 at;
  if (!NavWorld::Get().Nearest(source, Vec3(maxDistance), ref, at)) return false;
  const float d = glm::length(at - source);
  // The search covers a box, whose corners lie beyond maxDistance: with 1, a point off by (1, 1,
  // 1) is 1.73 away and is refused.
  if (d > maxDistance) return false;
  hit.position = at;
  hit.distance = d;
  return true;
}

bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) {
  return NavWorld::Get().Path(from, to, corners);
}

}  // namespace engine
