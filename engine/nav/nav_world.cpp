#include "engine/nav/nav_world.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_cache.h"
#include "engine/nav/nav_mesh_obstacle.h"

namespace engine {

namespace {

constexpr int kMaxAgents = 64;
constexpr float kMaxAgentRadius = 2.0f;
constexpr int kQueryNodes = 2048;
// Where to look for the mesh about a point: close by first, then ever wider
// (a wide box tests every polygon in it, so it is the last resort).
const Vec3 kSearchExtents[] = {{1.0f, 2.0f, 1.0f}, {6.0f, 6.0f, 6.0f}, {60.0f, 60.0f, 60.0f}, {1000.0f, 1000.0f, 1000.0f}};
// Metres a target may move and still be reached by sliding the path's end.
constexpr float kSlideTarget = 1.0f;

// The mesh from the cache when the run has one and it holds this bake; else
// baked, and kept there for the next start.
std::unique_ptr<dtNavMesh, NavMeshDeleter> BakeOrRead(const NavGeometry& geometry, const NavMeshBuildSettings& s,
                                                      bool& fromCache) {
  fromCache = false;
  const NavCacheSettings& cache = Run::Current().State<NavCacheSettings>();
  const bool anyFolder = !cache.folder.empty() || !cache.shippedFolders.empty();
  const std::optional<std::string> name = anyFolder ? NavCacheName(geometry, s) : std::nullopt;
  if (!name) return BuildNavMesh(geometry, s);
  const auto read = [&](const std::string& folder) -> std::unique_ptr<dtNavMesh, NavMeshDeleter> {
    if (folder.empty()) return nullptr;
    if (auto data = ReadNavCache(folder, *name)) return NavMeshFromData(*data);
    return nullptr;
  };
  if (auto mesh = read(cache.folder)) {
    fromCache = true;
    return mesh;
  }
  for (const std::string& shipped : cache.shippedFolders)
    if (auto mesh = read(shipped)) {
      fromCache = true;
      return mesh;
    }
  std::vector<unsigned char> data = BakeNavMeshData(geometry, s);
  auto mesh = NavMeshFromData(data);
  if (mesh && !cache.folder.empty()) WriteNavCache(cache.folder, *name, data);
  return mesh;
}

float HorizontalYaw(const Vec3& v) { return std::atan2(v.x, v.z) * Rad2Deg; }


}  // namespace

NavWorld::NavWorld() {
  Run& run = Run::Current();
  run.Scenes().OnLoaded([this] { Bake(); });
  run.AddPhaseHook(hook_order::kNavAgents, [this] { Update(); });
}

NavWorld& NavWorld::Get() { return Run::Current().State<NavWorld>(); }

bool NavWorld::Bake() {
  bakedScene_ = Run::Current().Scenes().ActiveHandle();
  for (NavMeshAgent* a : agents_) Unplace(a);
  crowd_.reset();
  query_.reset();
  mesh_.reset();
  polygons_ = 0;

  NavGeometry geometry = CollectStaticGeometry();
  for (const NavMeshObstacle* o : obstacles_)
    if (o->gameObject()->activeInHierarchy() && !o->gameObject()->IsDestroying()) geometry.cuts.push_back(CutBoxOf(o));
  mesh_ = BakeOrRead(geometry, settings, fromCache_);
  if (mesh_) {
    const dtNavMesh& m = *mesh_;
    for (int i = 0; i < m.getMaxTiles(); ++i)
      if (const dtMeshTile* tile = m.getTile(i); tile && tile->header) polygons_ += tile->header->polyCount;
  }
  if (!mesh_ || polygons_ == 0) {
    mesh_.reset();
    // Scenes without agents (the menu) need no mesh and say nothing.
    if (!agents_.empty())
      Log::Warning("NavMesh: scene \"" + Run::Current().ActiveSceneName() +
                 "\" has no walkable geometry; its agents stand still.");
    return false;
  }
  query_.reset(dtAllocNavMeshQuery());
  query_->init(mesh_.get(), kQueryNodes);
  crowd_.reset(dtAllocCrowd());
  crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_.get());
  filter_.setExcludeFlags(kNavBlockedFlag);
  crowd_->getEditableFilter(0)->setExcludeFlags(kNavBlockedFlag);
  // Blocks were taken before this mesh existed (or on the last one).
  for (Block& b : blocks_) b.box = CutBoxOf(b.obstacle);
  RefreshBlocks();
  for (NavMeshAgent* a : agents_) {
    Place(a, a->FeetPosition());
    if (a->hasDestination_) SendTo(a);
  }
  return true;
}

void NavWorld::Add(NavMeshAgent* a) {
  if (a->registered_) return;
  a->registered_ = true;
  agents_.push_back(a);
  if (mesh_ && bakedScene_ == Run::Current().Scenes().ActiveHandle()) {
    Place(a, a->FeetPosition());
    if (a->hasDestination_) SendTo(a);
  }
}

void NavWorld::Remove(NavMeshAgent* a) {
  if (!a->registered_) return;
  Unplace(a);
  a->registered_ = false;
  agents_.erase(std::remove(agents_.begin(), agents_.end(), a), agents_.end());
}

void NavWorld::Know(NavMeshObstacle* o) {
  if (o->known_) return;
  o->known_ = true;
  obstacles_.push_back(o);
}

void NavWorld::Forget(NavMeshObstacle* o) {
  if (o->blocking_) SetBlocking(o, false);
  o->known_ = false;
  obstacles_.erase(std::remove(obstacles_.begin(), obstacles_.end(), o), obstacles_.end());
}

void NavWorld::SetBlocking(NavMeshObstacle* o, bool blocking) {
  Know(o);
  if (o->blocking_ == blocking) return;
  o->blocking_ = blocking;
  if (blocking) blocks_.push_back({o, CutBoxOf(o)});
  else
    blocks_.erase(std::remove_if(blocks_.begin(), blocks_.end(), [o](const Block& b) { return b.obstacle == o; }),
                  blocks_.end());
  if (!mesh_) return;
  RefreshBlocks();
  Replan();
}

NavCutBox NavWorld::CutBoxOf(const NavMeshObstacle* o) const {
  const Transform* t = o->transform();
  const Vec3 h = o->size * 0.5f;
  NavCutBox box{};
  box.ymin = std::numeric_limits<float>::max();
  box.ymax = std::numeric_limits<float>::lowest();
  // Round the bottom face, so the four corners make a convex outline.
  const Vec3 round[4] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}};
  for (int i = 0; i < 4; ++i) {
    const Vec3 low = t->TransformPoint(o->center + round[i]);
    const Vec3 high = t->TransformPoint(o->center + round[i] + Vec3(0, 2 * h.y, 0));
    box.corners[3 * i] = low.x;
    box.corners[3 * i + 1] = low.y;
    box.corners[3 * i + 2] = low.z;
    box.ymin = std::min({box.ymin, low.y, high.y});
    box.ymax = std::max({box.ymax, low.y, high.y});
  }
  // A box standing on the floor closes the floor: reach down a step.
  box.ymin -= settings.agentClimb;
  return box;
}

namespace {

// Whether (x, z) lies inside the convex outline of `box` (either winding).
bool InsideOutline(const NavCutBox& box, float x, float z) {
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    const float* a = &box.corners[3 * i];
    const float* b = &box.corners[3 * ((i + 1) % 4)];
    const float cross = (b[0] - a[0]) * (z - a[2]) - (b[2] - a[2]) * (x - a[0]);
    const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    if (s == 0) continue;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

}  // namespace

void NavWorld::RefreshBlocks() {
  dtNavMesh& m = *mesh_;
  // Polygons are judged by their middle: the bake cut the mesh along every
  // obstacle's box, so the polygons under a box lie inside it.
  const float slack = 2 * settings.cellHeight;
  for (int ti = 0; ti < m.getMaxTiles(); ++ti) {
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(m).getTile(ti);
    if (!tile || !tile->header) continue;
    const dtPolyRef base = m.getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount == 0) continue;
      float mid[3] = {0, 0, 0};
      for (int v = 0; v < poly.vertCount; ++v) dtVadd(mid, mid, &tile->verts[poly.verts[v] * 3]);
      dtVscale(mid, mid, 1.0f / static_cast<float>(poly.vertCount));
      bool blocked = false;
      for (const Block& b : blocks_)
        if (mid[1] >= b.box.ymin - slack && mid[1] <= b.box.ymax + slack && InsideOutline(b.box, mid[0], mid[2])) {
          blocked = true;
          break;
        }
      const unsigned short flags =
          static_cast<unsigned short>((poly.flags & ~kNavBlockedFlag) | (blocked ? kNavBlockedFlag : 0));
      if (flags != poly.flags) m.setPolyFlags(base | static_cast<dtPolyRef>(i), flags);
    }
  }
}

void NavWorld::Replan() {
  // Every walking agent plans its way anew over the changed mesh: around a
  // new block, to the nearest point it can reach, or on through a lifted one.
  if (!crowd_) return;
  for (NavMeshAgent* a : agents_) {
    if (a->crowdIndex_ < 0) continue;
    const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
    dtPolyRef ref;
    Vec3 at;
    // One standing on ground just closed off steps onto the nearest open ground.
    if (!query_->isValidPolyRef(ag->corridor.getFirstPoly(), &filter_)) Place(a, a->FeetPosition());
    if (!a->hasDestination_ || a->crowdIndex_ < 0) continue;
    a->arrived_ = false;
    a->standing_ = false;
    if (NearestAnywhere(a->destination_, ref, at)) crowd_->requestMoveTarget(a->crowdIndex_, ref, &at.x);
  }
}

void NavWorld::Unplace(NavMeshAgent* a) {
  if (crowd_ && a->crowdIndex_ >= 0) crowd_->removeAgent(a->crowdIndex_);
  a->crowdIndex_ = -1;
}

bool NavWorld::Nearest(const Vec3& p, const Vec3& halfExtents, dtPolyRef& ref, Vec3& out) const {
  if (!query_) return false;
  float nearest[3];
  ref = 0;
  if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, &filter_, &ref, nearest)) || !ref) return false;
  out = Vec3(nearest[0], nearest[1], nearest[2]);
  return true;
}

bool NavWorld::NearestAnywhere(const Vec3& p, dtPolyRef& ref, Vec3& out) const {
  for (const Vec3& extents : kSearchExtents)
    if (Nearest(p, extents, ref, out)) return true;
  return false;
}

bool NavWorld::Path(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
  corners.clear();
  dtPolyRef start = 0, end = 0;
  Vec3 a, b;
  if (!NearestAnywhere(from, start, a) || !NearestAnywhere(to, end, b)) return false;
  constexpr int kMaxPolys = 256;
  dtPolyRef polys[kMaxPolys];
  int count = 0;
  if (dtStatusFailed(query_->findPath(start, end, &a.x, &b.x, &filter_, polys, &count, kMaxPolys)) || count == 0)
    return false;
  Vec3 last = b;
  if (polys[count - 1] != end) {
    // Only part of the way exists: end at the nearest point of the last polygon.
    float closest[3];
    if (dtStatusFailed(query_->closestPointOnPoly(polys[count - 1], &b.x, closest, nullptr))) return false;
    last = Vec3(closest[0], closest[1], closest[2]);
  }
  float straight[kMaxPolys * 3];
  int corners_ = 0;
  if (dtStatusFailed(query_->findStraightPath(&a.x, &last.x, polys, count, straight, nullptr, nullptr, &corners_, kMaxPolys)))
    return false;
  for (int i = 0; i < corners_; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  return polys[count - 1] == end;
}

static dtCrowdAgentParams ParamsOf(const NavMeshAgent* a) {
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof(p));
  p.radius = std::clamp(a->radius(), 0.01f, kMaxAgentRadius);
  p.height = std::max(a->height(), 0.01f);
  p.maxAcceleration = std::max(a->acceleration(), 0.0f);
  // A stopped agent keeps its path and target but may not move.
  p.maxSpeed = a->isStopped() ? 0.0f : std::max(a->speed(), 0.0f);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 3;
  return p;
}

bool NavWorld::Place(NavMeshAgent* a, const Vec3& position) {
  Unplace(a);
  if (!crowd_) return false;
  dtPolyRef ref;
  Vec3 at;
  if (!NearestAnywhere(position, ref, at)) return false;
  const dtCrowdAgentParams params = ParamsOf(a);
  a->crowdIndex_ = crowd_->addAgent(&at.x, &params);
  a->paramsDirty_ = false;
  if (a->crowdIndex_ < 0) return false;
  a->transform()->setPosition(at + Vec3(0, a->baseOffset(), 0));
  a->writtenStamp_ = a->transform()->changeStamp();
  return true;
}

bool NavWorld::SendTo(NavMeshAgent* a) {
  a->arrived_ = false;
  if (!crowd_ || a->crowdIndex_ < 0) return false;
  dtPolyRef ref;
  Vec3 at;
  if (!NearestAnywhere(a->destination_, ref, at)) return false;
  dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
  // One that stopped short of its target stays where it stands while the
  // target only shifts about within its stopping distance. Sent on, it would
  // walk a frame, stop again at the next check and creep on into what it
  // follows.
  if (a->standing_ && a->stoppingDistance_ > 0 && glm::distance(a->arrivedTarget_, at) < kSlideTarget &&
      std::hypot(at.x - ag->npos[0], at.z - ag->npos[2]) <= a->stoppingDistance_) {
    a->arrived_ = true;
    a->arrivedTarget_ = at;
    return true;
  }
  a->standing_ = false;
  // A chasing agent is re-targeted nearly every frame by a little: slide the
  // end of its path along the mesh instead of planning it anew.
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial && ag->corridor.getPathCount() > 0 &&
      dtVdist(ag->targetPos, &at.x) < kSlideTarget &&
      ag->corridor.moveTargetPosition(&at.x, query_.get(), &filter_) &&
      dtVdist2D(ag->corridor.getTarget(), &at.x) < 0.01f) {
    dtVcopy(ag->targetPos, ag->corridor.getTarget());
    ag->targetRef = ag->corridor.getLastPoly();
    return true;
  }
  return crowd_->requestMoveTarget(a->crowdIndex_, ref, &at.x);
}

void NavWorld::Halt(NavMeshAgent* a) {
  if (!crowd_ || a->crowdIndex_ < 0) return;
  ApplyParams(a);
  dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
}

void NavWorld::Stand(NavMeshAgent* a) {
  if (!crowd_ || a->crowdIndex_ < 0) return;
  crowd_->resetMoveTarget(a->crowdIndex_);
  const float zero[3] = {0, 0, 0};
  crowd_->requestMoveVelocity(a->crowdIndex_, zero);
}

void NavWorld::ApplyParams(NavMeshAgent* a) {
  if (!crowd_ || a->crowdIndex_ < 0) return;
  const dtCrowdAgentParams params = ParamsOf(a);
  crowd_->updateAgentParameters(a->crowdIndex_, &params);
  a->paramsDirty_ = false;
}

const dtCrowdAgent* NavWorld::CrowdAgent(const NavMeshAgent* a) const {
  if (!crowd_ || a->crowdIndex_ < 0) return nullptr;
  return crowd_->getAgent(a->crowdIndex_);
}

void NavWorld::Update() {
  // Agents made by code in a scene that was not baked at its load (navigation
  // came into use after it) bake it at their first frame.
  if (!agents_.empty() && bakedScene_ != Run::Current().Scenes().ActiveHandle()) Bake();
  if (!crowd_) return;
  const float dt = Time::deltaTime();
  if (dt <= 0) return;
  for (NavMeshAgent* a : agents_) {
    if (a->crowdIndex_ < 0) continue;
    // Code that moved the object put the agent there.
    if (a->transform()->changeStamp() != a->writtenStamp_) {
      Place(a, a->FeetPosition());
      if (a->hasDestination_) SendTo(a);
      if (a->crowdIndex_ < 0) continue;
    }
    if (a->paramsDirty_) ApplyParams(a);
    if (a->hasDestination_ && !a->arrived_ && a->stoppingDistance_ > 0 && !a->pathPending() &&
        a->remainingDistance() <= a->stoppingDistance_) {
      a->arrived_ = true;
      const float* end = crowd_->getAgent(a->crowdIndex_)->targetPos;
      a->arrivedTarget_ = Vec3(end[0], end[1], end[2]);
      a->standing_ = true;
      Stand(a);
    }
  }
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents_)
    if (a->crowdIndex_ >= 0) WriteBack(a, dt);
}

void NavWorld::WriteBack(NavMeshAgent* a, float dt) {
  const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
  Transform* t = a->transform();
  t->setPosition(Vec3(ag->npos[0], ag->npos[1] + a->baseOffset(), ag->npos[2]));
  const Vec3 v(ag->vel[0], 0, ag->vel[2]);
  if (glm::length(v) > 0.05f && a->angularSpeed_ > 0) {
    const Vec3 e = t->eulerAngles();
    const float turn = WrapAngle180(HorizontalYaw(v) - e.y);
    const float step = std::clamp(turn, -a->angularSpeed_ * dt, a->angularSpeed_ * dt);
    t->setEulerAngles({e.x, e.y + step, e.z});
  }
  a->writtenStamp_ = t->changeStamp();
}

}  // namespace engine
