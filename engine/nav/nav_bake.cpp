// The bake: static colliders to triangles, triangles to a Detour mesh.

#include <Recast.h>
#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/run.h"
#include "engine/nav/nav_mesh_modifier.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/recast_compat.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

// A wide house is baked on coarser cells: the bake's time grows with the cells,
// and any house the loader accepts must load in a fraction of a second.
constexpr int kMaxCellsPerSide = 384;
// Contour edges are split at 12 m, but never into pieces shorter than this many
// cells: on coarse cells short pieces make contours of thousands of vertices,
// and the polygon mesh's time grows with their square.
constexpr int kMinEdgeCells = 48;

// A bake is a snapshot, so colliders on a rigidbody are passed over. The walk up starts at the
// collider's own object: an agent or an ignoring modifier on an ancestor leaves out all colliders
// below it.
bool LeftOut(const Collider* c) {
  if (!c->enabled() || c->isTrigger() || !c->gameObject()->activeInHierarchy()) return true;
  if (c->attachedRigidbody()) return true;
  for (Transform* t = c->transform(); t; t = t->parent()) {
    if (t->gameObject()->GetComponent<NavMeshAgent>()) return true;
    if (auto* m = t->gameObject()->GetComponent<NavMeshModifier>())
      if (m->ignoreFromBuild) return true;
  }
  return false;
}

int AddVertex(NavGeometry& g, const Vec3& v) {
  g.verts.insert(g.verts.end(), {v.x, v.y, v.z});
  return static_cast<int>(g.verts.size() / 3) - 1;
}

Vec3 VertexAt(const NavGeometry& g, int i) { return Vec3(g.verts[3 * i], g.verts[3 * i + 1], g.verts[3 * i + 2]); }

// Recast takes a triangle as walkable by its normal, so every face points out.
void AddTriangle(NavGeometry& g, int a, int b, int c, const Vec3& outward) {
  const Vec3 first = VertexAt(g, a);
  const Vec3 n = glm::cross(VertexAt(g, b) - first, VertexAt(g, c) - first);
  // Swapping two corners turns the winding round and with it the normal; a dot product of exactly
  // 0 keeps the order given.
  if (glm::dot(n, outward) < 0) std::swap(b, c);
  g.tris.insert(g.tris.end(), {a, b, c});
}

void AddBox(NavGeometry& g, const shapes::Box& box) {
  const glm::mat3 m = glm::mat3_cast(box.rotation);
  const Vec3 ax = m[0] * box.halfExtents.x;
  const Vec3 ay = m[1] * box.halfExtents.y;
  const Vec3 az = m[2] * box.halfExtents.z;
  // Bits 0, 1 and 2 of a corner's number pick the positive side of x, y and z: corner 5 is +x, -y,
  // +z.
  int v[8];
  for (int i = 0; i < 8; ++i)
    v[i] = AddVertex(g, box.center + ((i & 1) ? ax : -ax) + ((i & 2) ? ay : -ay) + ((i & 4) ? az : -az));
  // Faces as corner bit masks: the axis bit fixed to 0 or 1.
  const Vec3 axes[3] = {m[0], m[1], m[2]};
  for (int axis = 0; axis < 3; ++axis) {
    const int bit = 1 << axis;
    const int o1 = 1 << ((axis + 1) % 3);
    const int o2 = 1 << ((axis + 2) % 3);
    for (int side = 0; side < 2; ++side) {
      // For the +y face, axis and side are 1: base is 2, o1 is 4 and o2 is 1, which gives the
      // triangles 2, 6, 7 and 2, 7, 3.
      const int base = side ? bit : 0;
      const Vec3 out = side ? axes[axis] : -axes[axis];
      AddTriangle(g, v[base], v[base | o1], v[base | o1 | o2], out);
      AddTriangle(g, v[base], v[base | o1 | o2], v[base | o2], out);
    }
  }
}

// Two poles and five rings of eight make 42 vertices and 80 triangles. The corners lie on the
// sphere, so the flat faces run slightly inside it.
void AddSphere(NavGeometry& g, const shapes::Sphere& s) {
  constexpr int kRings = 6;
  constexpr int kSegments = 8;
  const int top = AddVertex(g, s.center + Vec3(0, s.radius, 0));
  const int bottom = AddVertex(g, s.center - Vec3(0, s.radius, 0));
  int ring[kRings - 1][kSegments];
  for (int r = 1; r < kRings; ++r) {
    const float phi = Pi * static_cast<float>(r) / kRings;
    for (int k = 0; k < kSegments; ++k) {
      const float theta = 2 * Pi * static_cast<float>(k) / kSegments;
      ring[r - 1][k] = AddVertex(g, s.center + s.radius * Vec3(std::sin(phi) * std::cos(theta), std::cos(phi),
                                                                std::sin(phi) * std::sin(theta)));
    }
  }
  auto tri = [&](int a, int b, int c) {
    // The way from the centre to the triangle's middle points outward on a sphere, so the corner
    // order in the calls below does not matter.
    AddTriangle(g, a, b, c, (VertexAt(g, a) + VertexAt(g, b) + VertexAt(g, c)) / 3.0f - s.center);
  };
  for (int k = 0; k < kSegments; ++k) {
    const int k2 = (k + 1) % kSegments;
    tri(top, ring[0][k], ring[0][k2]);
    tri(bottom, ring[kRings - 2][k2], ring[kRings - 2][k]);
    for (int r = 0; r + 1 < kRings - 1; ++r) {
      tri(ring[r][k], ring[r + 1][k], ring[r + 1][k2]);
      tri(ring[r][k], ring[r + 1][k2], ring[r][k2]);
    }
  }
}

template <class T, void (*Free)(T*)>
struct Owned {
  T* p;
  ~Owned() { Free(p); }
};

}  // namespace

// Fills vertices and triangles only; cuts are not added here.
NavGeometry CollectStaticGeometry() {
  NavGeometry g;
  for (GameObject* o : Run::Current().AllObjects()) {
    if (!o->activeInHierarchy() || o->IsDestroying()) continue;
    for (Collider* c : o->GetComponents<Collider>()) {
      if (LeftOut(c)) continue;
      const shapes::Volume v = c->WorldVolume();
      if (v.isSphere) AddSphere(g, v.sphere);
      else AddBox(g, v.box);
    }
  }
  return g;
}

// Returns the data of one Detour tile, or an empty vector when there are no triangles, a step
// fails or no polygon comes out.
std::vector<unsigned char> BakeNavMeshData(const NavGeometry& geometry, const NavMeshBuildSettings& s) {
  const int nverts = static_cast<int>(geometry.verts.size() / 3);
  const int ntris = static_cast<int>(geometry.tris.size() / 3);
  // rcCalcBounds starts from the first vertex, so an empty mesh has to stop here.
  if (ntris == 0) return {};
  rcContext ctx(false);
  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  rcCalcBounds(geometry.verts.data(), nverts, cfg.bmin, cfg.bmax);
  const float widest = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
  // A site 192 m wide gives 192 / 384 = 0.5 m cells even when the settings ask for 0.2 m; a small
  // one keeps the setting.
  cfg.cs = std::max(s.cellSize, widest / kMaxCellsPerSide);
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so rounding does not grant the agent more
  // than its settings: with 0.2 m cells, a height of 1.9 m is 10 cells and a climb of 0.5 m is 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  // The minimum takes over on cells coarser than 12 / 48 = 0.25 m: at 0.5 m, 24 cells are raised
  // to 48, which is 24 m.
  cfg.maxEdgeLen = std::max(static_cast<int>(12.0f / cfg.cs), kMinEdgeCells);
  cfg.maxSimplificationError = 1.3f;
  // Areas count cells, so they grow on coarse grids: 64 cells are 4 square metres at 0.25 m and 16
  // at 0.5 m.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  // Detour accepts no more than 6 corners a polygon.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  // Room above the highest surface for the agents standing on it.
  cfg.bmax[1] += s.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  Owned<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
  if (!rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return {};
  // 0 is unwalkable. Triangles that are too steep keep it but are still rasterised, so they block.
  std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.verts.data(), nverts, geometry.tris.data(), ntris,
                          areas.data());
  if (!RasterizeTriangles(&ctx, geometry.verts.data(), nverts, geometry.tris.data(), areas.data(), ntris, *solid.p,
                          cfg.walkableClimb))
    return {};
  // Runs first because it marks spans walkable again, such as a kerb within the climb; the ledge
  // and headroom filters can then still refuse them.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p)) return {};
  // Pulls the floor in from walls by the agent's radius, since paths are for its centre. Done
  // before the cuts, which relabel only cells still walkable and so bring none back.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p)) return {};
  // Obstacles get polygons of their own, so a block closes just their box.
  for (const NavCutBox& cut : geometry.cuts)
    rcMarkConvexPolyArea(&ctx, cut.corners, 4, cut.ymin, cut.ymax, kNavCutArea, *chf.p);
  if (!rcBuildDistanceField(&ctx, *chf.p)) return {};
  if (!rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

  Owned<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
  if (!rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p)) return {};
  Owned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
  if (!rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p)) return {};
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
  if (!rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh.p))
    return {};
  if (pmesh.p->npolys == 0) return {};

  // Detour's default filter passes over a polygon without flags. Cut polygons begin open, like the
  // floor.
  for (int i = 0; i < pmesh.p->npolys; ++i) pmesh.p->flags[i] =
        pmesh.p->areas[i] == RC_WALKABLE_AREA || pmesh.p->areas[i] == kNavCutArea ? kNavWalkFlag : 0;

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  // These pointers are borrowed: dtCreateNavMeshData copies from them, so both meshes need only
  // live until it returns.
  params.verts = pmesh.p->verts;
  params.vertCount = pmesh.p->nverts;
  params.polys = pmesh.p->polys;
  params.polyAreas = pmesh.p->areas;
  params.polyFlags = pmesh.p->flags;
  params.polyCount = pmesh.p->npolys;
  params.nvp = pmesh.p->nvp;
  params.detailMeshes = dmesh.p->meshes;
  params.detailVerts = dmesh.p->verts;
  params.detailVertsCount = dmesh.p->nverts;
  params.detailTris = dmesh.p->tris;
  params.detailTriCount = dmesh.p->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  // Polygon vertices are stored as cell counts from this corner, so the origin and cell sizes must
  // be those the mesh was built with.
  rcVcopy(params.bmin, pmesh.p->bmin);
  rcVcopy(params.bmax, pmesh.p->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return {};
  std::vector<unsigned char> out(data, data + size);
  dtFree(data);
  return out;
}

std::unique_ptr<dtNavMesh, NavMeshDeleter> NavMeshFromData(const std::vector<unsigned char>& bytes) {
  if (bytes.empty()) return nullptr;
  // The mesh keeps and frees its own copy.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
  if (!data) return nullptr;
  std::copy(bytes.begin(), bytes.end(), data);
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
  // With DT_TILE_FREE_DATA the mesh owns the bytes only once init succeeds; on failure they are
  // freed here.
  if (!mesh || dtStatusFailed(mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);
    return nullptr;
  }
  return mesh;
}

// A failed bake passes through as empty bytes and comes out as nullptr.
std::unique_ptr<dtNavMesh, NavMeshDeleter> BuildNavMesh(const NavGeometry& geometry, const NavMeshBuildSettings& s) {
  return NavMeshFromData(BakeNavMeshData(geometry, s));
}

}  // namespace engine
