/*
 * Sets up a self-contained scene for trying the engine: fog and light, a camera, a few primitive
 * shapes, and a panel with a button and two joysticks. The cube turns and logs the passing
 * seconds. The camera reads the sticks every frame; they are created after it and handed over near
 * the end. Button taps update the panel's text, log a count and ask for an interstitial.
 */
#include "scenes/demo_scene.h"

#include <memory>
#include <string>

#include "ads/controller/ads_controller.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "scenes/ads_setup.h"

namespace scenes {

namespace {
// Spins its object and reports once a second, so a headless run shows frames,
// routines and time advancing.
class DemoSpinner : public engine::Component {
 public:
  void Start() override { StartCoroutine(Report()); }
  void Update() override { transform()->Rotate(engine::Vec3(0, 90.0f * engine::Time::deltaTime(), 0)); }

 private:
  // Started once from Start and never finishing by itself: the loop suspends at each wait, so
  // frames go on in between. The number counts completed waits, not clock time, so waits that end
  // a little late add up.
  engine::Routine Report() {
    for (int second = 1;; ++second) {
      co_await engine::WaitForSeconds{1.0f};
      engine::Log::Info("Demo: " + std::to_string(second) + " s, frame " +
                        std::to_string(engine::Time::frameCount()));
    }
  }
};

// Walks the camera with the left joystick and turns it with the right one.
class DemoFly : public engine::Component {
 public:
  // Either stick may stay null; Update then skips that half of the movement.
  engine::Joystick* walk = nullptr;
  engine::Joystick* turn = nullptr;
  void Update() override {
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    if (turn) {
      yaw_ += turn->Horizontal() * 90.0f * dt;
      // Pushing the stick up lowers the pitch, which tips the view upwards. The clamp stops the
      // view at 30 degrees up and 60 down.
      pitch_ = glm::clamp(pitch_ - turn->Vertical() * 60.0f * dt, -30.0f, 60.0f);
      t->setEulerAngles(engine::Vec3(pitch_, yaw_, 0));
    }
    if (walk) {
      // Read after the turn above, so the walk follows this frame's heading. Clearing y keeps the
      // camera at its height, but the vectors aren't lengthened again: at 60 degrees down, forward
      // keeps half its length, so a full push walks 1.5 units a second, not 3.
      engine::Vec3 f = t->forward(), r = t->right();
      f.y = r.y = 0;
      t->setPosition(t->position() + (f * walk->Vertical() + r * walk->Horizontal()) * 3.0f * dt);
    }
  }
  // Must match the angles BuildDemoScene gives the camera, (18, 0, 0); otherwise the view would
  // jump on the first Update that turns it, which writes both angles.
  float yaw_ = 0, pitch_ = 18;
};

engine::GameObject* Shape(const char* name, engine::PrimitiveType type, engine::Vec3 at, engine::Color color) {
  auto* o = engine::GameObject::Create(name);
  o->transform()->setPosition(at);
  engine::AddPrimitiveRenderer(o, type, color);
  return o;
}
}  // namespace

void BuildDemoScene() {
  using engine::Color;
  using engine::PrimitiveType;
  using engine::Vec2;
  using engine::Vec3;

  engine::RenderSettings& look = engine::RenderSettings::Current();
  look.ambientLight = Color(0.38f, 0.36f, 0.40f);
  look.fog = true;
  look.fogColor = Color(0.62f, 0.68f, 0.78f);
  look.fogStartDistance = 12;
  look.fogEndDistance = 40;

  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->setTag("MainCamera");
  cameraObject->transform()->setPosition(Vec3(0, 2.6f, -7.5f));
  cameraObject->transform()->setEulerAngles(Vec3(18, 0, 0));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // The same colour as the fog, so shapes fading out towards 40 units melt into the background
  // with no visible edge.
  camera->backgroundColor = look.fogColor;
  auto* fly = cameraObject->AddComponent<DemoFly>();

  auto* sun = engine::GameObject::Create("Directional Light");
  sun->transform()->setEulerAngles(Vec3(50, -30, 0));
  sun->AddComponent<engine::Light>()->color = Color(1.0f, 0.95f, 0.85f);

  auto* floor = Shape("Floor", PrimitiveType::Plane, Vec3(0, 0, 0), Color(0.55f, 0.50f, 0.44f));
  floor->transform()->setLocalScale(Vec3(10, 1, 10));
  auto* cube = Shape("Cube", PrimitiveType::Cube, Vec3(0, 0.75f, 0), Color(0.85f, 0.25f, 0.20f));
  cube->transform()->setLocalScale(Vec3(1.5f, 1.5f, 1.5f));
  cube->AddComponent<DemoSpinner>();
  Shape("Sphere", PrimitiveType::Sphere, Vec3(-2.4f, 0.6f, 1.0f), Color(0.25f, 0.55f, 0.90f))
      ->transform()->setLocalScale(Vec3(1.2f, 1.2f, 1.2f));
  Shape("Cylinder", PrimitiveType::Cylinder, Vec3(2.4f, 0.8f, 1.2f), Color(0.30f, 0.75f, 0.40f))
      ->transform()->setLocalScale(Vec3(0.9f, 0.8f, 0.9f));
  auto* key = Shape("Capsule", PrimitiveType::Capsule, Vec3(0.2f, 1.0f, 3.2f), Color(0.95f, 0.78f, 0.20f));
  auto* glow = key->GetComponent<engine::MeshRenderer>()->material();
  glow->EnableKeyword("_EMISSION");
  glow->setEmissionColor(Color(0.25f, 0.18f, 0.0f));

  // The interface: a panel with a title, a line of text and a button; two joysticks.
  engine::CreateEventSystem();
  auto* canvas = engine::CreateCanvas("Canvas");
  engine::Transform* root = canvas->transform();
  auto* panel = engine::CreateImage(root, "Panel", Vec2(0.5f, 1), Vec2(0, -40), Vec2(640, 300), Color(0.08f, 0.09f, 0.12f, 0.78f));
  panel->cornerRadius = 24;
  auto* title = engine::CreateText(panel->transform(), "Title", "Keyhouse", Vec2(0.5f, 1), Vec2(0, -24), Vec2(600, 64), 52);
  title->alignment = engine::TextAnchor::UpperCenter;
  auto* info = engine::CreateText(panel->transform(), "Info",
                                  "Walk with the left stick or <b>WASD</b>, look with the right one or the "
                                  "<color=#ffd54a>arrow keys</color>.",
                                  Vec2(0.5f, 1), Vec2(0, -96), Vec2(580, 80), 26, Color(0.85f, 0.87f, 0.92f));
  info->alignment = engine::TextAnchor::UpperCenter;
  auto* button = engine::CreateButton(panel->transform(), "Button", "Tap me", Vec2(0.5f, 0), Vec2(0, 28), Vec2(260, 76));
  // The count is shared because the listener outlives this function; a captured reference to a
  // local would be dead by the first tap. The listener also holds info as a plain pointer, so the
  // text must live as long as the button; both hang under the panel.
  auto clicks = std::make_shared<int>(0);
  button->onClick.AddListener([clicks, info] {
    *clicks += 1;
    info->text = "Button pressed " + std::to_string(*clicks) + (*clicks == 1 ? " time." : " times.");
    engine::Log::Info("Demo: button clicked " + std::to_string(*clicks));
    // A natural break: the chosen network's interstitial, when one has loaded.
    AC::AdsController::ShowInterstitial();
  });

  auto* walk = engine::CreateJoystick(root, "Movement Joystick", Vec2(0, 0), Vec2(70, 90), 220);
  walk->keys = engine::WasdKeys();
  auto* turn = engine::CreateJoystick(root, "Rotation Joystick", Vec2(1, 0), Vec2(-70, 90), 220);
  turn->keys = engine::ArrowKeys();
  turn->joystickUsedFor = JoystickUsedFor::Rotation;
  fly->walk = walk;
  fly->turn = turn;

  BuildAdsLoader(nullptr, nullptr);  // an engine demo: no opening to skip
}

}  // namespace scenes
