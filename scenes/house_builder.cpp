/*
 * Turns the house data into scene objects and returns them in a BuiltHouse, keyed by name or by
 * level index. BuildHouse sets the fog and ambient light, builds the fixed structure, then the
 * doors, furniture and keys, and last the start points, cutscenes and cutscene camera. Doors,
 * hiding places and keys come from the caller's prefab functions, with plain blocks as the
 * fallback. The name maps are what later setup steps such as AddHints and AddHardMode search.
 */
#include "scenes/house_builder.h"

#include <algorithm>

#include "engine/core/layers.h"
#include "engine/core/run.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "game/house/house_shell.h"
#include "game/house/house_walls.h"
#include "scenes/prefabs/exit_lettering.h"
#include "scenes/prefabs/floor_prefab.h"
#include "scenes/prefabs/game_layers.h"
#include "scenes/prefabs/lamp_prefab.h"
#include "scenes/prefabs/obstacle_layer.h"
#include "scenes/prefabs/prefab_materials.h"
#include "scenes/prefabs/prop_prefab.h"
#include "scenes/prefabs/stair_prefab.h"
#include "scenes/prefabs/wall_prefab.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Vec3;

const Color kExitGreen(0.2f, 1.0f, 0.45f);
const Color kKeyGold(1.0f, 0.78f, 0.2f);

void Place(engine::GameObject* o, const house::Placement& at) {
  o->transform()->setPosition(at.position);
  o->transform()->setEulerAngles(Vec3(0, at.yaw, 0));
}

// Stand-ins while an object kind has no prefab: a block of the piece's size.
engine::GameObject* StandInDoor(const house::Door& d) {
  auto* o = engine::GameObject::Create(d.name);
  // The leaf is a little smaller than the opening: a door 0.9 wide and 2.1 high gets a leaf of 0.8
  // by 2.05, which leaves 0.05 free at each side and 0.025 above and below.
  Block(o->transform(), "Leaf", Vec3(0, d.height / 2, 0), Vec3(d.width - 0.1f, d.height - 0.05f, 0.06f),
        SharedMaterial(Color(0.42f, 0.25f, 0.14f)), true);
  auto* body = o->AddComponent<engine::Rigidbody>();  // kept out of the navmesh bake, as real doors are
  body->setIsKinematic(true);
  body->setUseGravity(false);
  return o;
}

Vec3 StandInSize(const std::string& prefab) {
  if (prefab == "closet") return {1.2f, 2.0f, 0.6f};
  if (prefab == "sofa") return {2.0f, 0.8f, 0.9f};
  if (prefab == "box") return {0.5f, 0.35f, 0.4f};
  if (prefab == "mixed_cabinet") return {1.2f, 0.9f, 0.55f};
  return {1.0f, 0.9f, 0.5f};  // chest
}

engine::GameObject* StandInHidingPlace(const house::Furniture& f) {
  auto* o = engine::GameObject::Create(f.name);
  const Vec3 size = StandInSize(f.prefab);
  // Lifted by half its height so that the block stands on the piece's position instead of being
  // sunk halfway into it.
  Block(o->transform(), "Body", Vec3(0, size.y / 2, 0), size, SharedMaterial(Color(0.5f, 0.33f, 0.2f), 0.25f), true);
  return o;
}

engine::GameObject* StandInKey(const house::KeySpot& k) {
  auto* o = engine::GameObject::Create(k.name);
  Block(o->transform(), "Bow", Vec3(0, 0.03f, 0), Vec3(0.08f, 0.02f, 0.08f), GlowMaterial(kKeyGold, Color(0.5f, 0.36f, 0.05f)), true);
  return o;
}

// A green glowing sign reading EXIT over both faces of an exit door, and a faint green light.
void BuildExitMark(engine::Transform* parent, const house::Door& d) {
  auto* mark = engine::GameObject::Create(d.name + " Exit Mark", parent);
  // The mark takes the door's position and yaw, so the offsets below are along the door's own
  // axes: the signs sit 0.13 to either side of the door's plane, their lower edge 0.11 above the
  // opening.
  mark->transform()->setPosition(d.at.position);
  mark->transform()->setEulerAngles(Vec3(0, d.at.yaw, 0));
  auto glow = std::make_shared<engine::Material>("Exit Sign", Color::white());
  glow->setMainTexture(ExitLettering());
  glow->setUnlit(true);  // lit from within, whatever the room's light
  for (float side : {-1.0f, 1.0f})
    Block(mark->transform(), "Exit Sign", Vec3(0, d.height + 0.22f, side * 0.13f), Vec3(0.7f, 0.22f, 0.04f), glow, false);
  auto* lamp = engine::GameObject::Create("Exit Light", mark->transform());
  lamp->transform()->setLocalPosition(Vec3(0, d.height + 0.1f, 0));
  auto* light = lamp->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = kExitGreen;
  light->intensity = 0.7f;
  light->range = 2.6f;
}

std::shared_ptr<engine::TimelineAsset> MakeCutScene(const house::CutScene& c, const house::Placement& start) {
  auto asset = std::make_shared<engine::TimelineAsset>(c.name.empty() ? "Cutscene" : c.name, c.duration);
  // Starts at 0, so a cutscene without camera keys still gets a valid settling time below.
  double last = 0;
  for (const house::CutSceneKey& k : c.camera) {
    asset->AddCameraKey(kCutsceneCameraTrack, k.time, k.position, engine::QuatFromEuler(k.euler));
    last = std::max(last, k.time);
  }
  // The camera settles on the player's eyes before play begins, so the hand-over does not jump.
  const double settle = std::max(last + 0.01, c.duration - std::min(0.5, c.duration * 0.25));
  // A 4 s cutscene settles at 4 - min(0.5, 1) = 3.5 and a 1 s one at 1 - 0.25 = 0.75. If the
  // data's last key is at 3.8 of 4 s, settling moves to 3.81, so this key stays behind all the
  // others.
  asset->AddCameraKey(kCutsceneCameraTrack, settle, start.position + Vec3(0, kHouseEyeHeight, 0),
                      engine::QuatFromEuler(Vec3(0, start.yaw, 0)));
  // Shows the camera for the whole cutscene; BuildHouse leaves its object inactive.
  asset->AddActivation(kCutsceneCameraTrack, 0, c.duration);
  for (const house::CutScene::Show& s : c.shows) asset->AddActivation(s.object, s.start, s.end);
  for (const house::CutSceneMarker& m : c.markers) asset->AddMarker(m.time, m.signal);
  return asset;
}

}  // namespace

BuiltHouse BuildHouse(const house::HouseData& data, const HousePrefabs& prefabs) {
  BuiltHouse built;
  NameGameLayers();
  auto& look = engine::RenderSettings::Current();
  look.ambientLight = data.ambient;
  look.fog = true;
  look.fogColor = data.fogColor;
  look.fogStartDistance = data.fogStart;
  look.fogEndDistance = data.fogEnd;

  built.root = engine::GameObject::Create("House");
  engine::Transform* root = built.root->transform();
  for (const house::SolidBox& box : house::SolidBoxes(data)) {
    if (box.kind == house::BoxKind::Wall) BuildWall(root, box);
    else BuildFloor(root, box);
  }
  BuildShell(root, house::ShellBoxes(data));
  for (const house::Stairs& s : data.stairs) BuildStairs(root, s);
  for (const house::Lamp& l : data.lamps) BuildLamp(root, l);

  for (const house::Door& d : data.doors) {
    engine::GameObject* o = prefabs.door ? prefabs.door(d) : nullptr;
    if (!o) Place(o = StandInDoor(d), d.at);
    // Set after building, so the object carries the data's name whatever the prefab called it.
    o->setName(d.name);
    // A shut leaf hides the room behind it; swung open it stands aside of the door way.
    PutSolidsOnObstacleLayer(o);
    built.doors[d.name] = o;
  }
  // An exit name with no matching door gets no mark. Marks hang under the House root, not under
  // the door object.
  for (const house::Level& level : data.levels)
    for (const std::string& exit : level.exits)
      if (const house::Door* d = data.FindDoor(exit)) BuildExitMark(root, *d);

  for (const house::Furniture& f : data.furniture) {
    engine::GameObject* o = nullptr;
    if (house::IsHidingPlace(f.prefab)) {
      // Pointers into data.keys, gathered in the order of the entries; they are valid only as long
      // as the data is.
      std::vector<const house::KeySpot*> keys;
      for (const house::KeySpot& k : data.keys)
        if (k.hideIn == f.name) keys.push_back(&k);
      if (prefabs.hidingPlace) o = prefabs.hidingPlace(f, keys);
      if (!o) Place(o = StandInHidingPlace(f), f.at);
    } else {
      // The result is used without a null test: BuildProp has to return an object. Props, unlike
      // hiding places, become children of the House root.
      o = BuildProp(f);
      o->transform()->SetParent(root, false);
      Place(o, f.at);
    }
    o->setName(f.name);
    PutSolidsOnObstacleLayer(o);
    built.furniture[f.name] = o;
  }
  for (const house::KeySpot& k : data.keys) {
    // Entries without a position are the hidden ones, left to the hiding place's function above.
    if (!k.position) continue;
    engine::GameObject* o = prefabs.key ? prefabs.key(k) : nullptr;
    if (!o) Place(o = StandInKey(k), {*k.position, 0});
    o->setName(k.name);
    built.keys[k.name] = o;
  }

  for (std::size_t i = 0; i < data.levels.size(); ++i) {
    const house::Level& level = data.levels[i];
    auto* point = engine::GameObject::Create("Level " + std::to_string(i) + " Start", root);
    point->transform()->setPosition(level.start.position);
    point->transform()->setEulerAngles(Vec3(0, level.start.yaw, 0));
    built.startPoints.push_back(point->transform());
    // A level without a cutscene still adds a null, so that cutscenes, startPoints and data.levels
    // share one index.
    built.cutscenes.push_back(level.cutscene ? MakeCutScene(*level.cutscene, level.start) : nullptr);
  }

  built.enemyPost = engine::GameObject::Create("Enemy Post", root);
  built.enemyPost->transform()->setPosition(data.enemy.at.position);
  built.enemyPost->transform()->setEulerAngles(Vec3(0, data.enemy.at.yaw, 0));

  built.cutsceneCamera = engine::GameObject::Create("Cutscene Camera");
  built.cutsceneCamera->setTag("MainCamera");
  auto* camera = built.cutsceneCamera->AddComponent<engine::Camera>();
  camera->depth = 1;
  camera->nearClipPlane = 0.05f;
  // The same colour as the fog, so distant surfaces fade into the background without an edge.
  camera->backgroundColor = data.fogColor;
  built.cutsceneCamera->SetActive(false);
  return built;
}

}  // namespace scenes
