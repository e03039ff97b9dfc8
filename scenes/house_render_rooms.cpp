/*
 * Registers each room's box with the current run's RenderRooms, then the gaps between rooms, and
 * last stamps the built meshes with the rooms their world bounds reach. The order matters: a gap
 * names its two sides by the indices AddRoom returned, and a mesh is matched against the boxes
 * already added. A house with more than kMaxRooms rooms leaves before the first step, so none of
 * its meshes are marked.
 */
#include "scenes/house_render_rooms.h"

#include <array>
#include <map>
#include <vector>

#include "engine/core/run.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_rooms.h"
#include "engine/render/view_frustum.h"
#include "game/house/house_walls.h"
#include "scenes/prefabs/door_prefab.h"

namespace scenes {

namespace {

// The room's space from under its floor slab up to its ceiling.
engine::Bounds RoomBox(const house::Room& r) {
  const engine::Vec3 lo(r.minX, r.floorY - house::kSlabThickness, r.minZ), hi(r.maxX, r.floorY + r.height, r.maxZ);
  // Bounds takes a centre and half sizes: a room from x 2 to 6 gives centre 4 and extent 2.
  return engine::Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void MarkRooms(engine::RenderRooms& rooms, engine::GameObject* object) {
  if (!object) return;
  std::vector<engine::MeshRenderer*> renderers;
  object->GetComponentsInChildren(renderers, true);
  for (engine::MeshRenderer* r : renderers) {
    // Without a mesh there are no bounds to place, so such a renderer keeps the rooms value it
    // had.
    if (!r->mesh) continue;
    // Worked out once, from where the object stands now; a later move does not bring it up to
    // date.
    r->rooms = rooms.RoomsReached(
        engine::ViewFrustum::WorldBounds(r->mesh->bounds(), r->transform()->localToWorldMatrix()));
  }
}

}  // namespace

void SetUpRenderRooms(const house::HouseData& data, const BuiltHouse& built) {
  auto& rooms = engine::RenderRooms::Of(engine::Run::Current());
  // Past the renderer's count of rooms nothing is left out: a room without a
  // bit would lose what stands in it.
  if (data.rooms.size() > static_cast<std::size_t>(engine::kMaxRooms)) return;
  std::map<std::string, int> index;
  for (const house::Room& r : data.rooms) index[r.name] = rooms.AddRoom(RoomBox(r));
  // Gives -1 for a name no room carries; the gap is still added, with -1 for that side.
  const auto roomIndex = [&index](const std::string& name) {
    const auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
  };
  for (const house::WallGap& g : house::WallGaps(data)) {
    // Stays null for a gap without a door, and for a door that was not built or has no leaf.
    engine::Transform* leaf = nullptr;
    if (g.door) {
      const auto it = built.doors.find(g.door->name);
      if (it != built.doors.end())
        if (engine::GameObject* l = DoorLeaf(it->second)) leaf = l->transform();
    }
    rooms.AddGap(roomIndex(g.rooms[0]), roomIndex(g.rooms[1]), {g.corners[0], g.corners[1], g.corners[2], g.corners[3]},
                 leaf);
  }
  // Rooms are assigned, not merged, so an object met both under the root and in a map below ends
  // with the same value.
  MarkRooms(rooms, built.root);
  for (const auto& [name, o] : built.doors) MarkRooms(rooms, o);
  for (const auto& [name, o] : built.furniture) MarkRooms(rooms, o);
  for (const auto& [name, o] : built.keys) MarkRooms(rooms, o);
}

}  // namespace scenes
