// The main camera and its screen/world mapping, as the tap dispatcher uses it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "tests/support/test_run.h"

namespace {

using engine::Vec3;

// Checks the choice of the main camera, the mapping between screen and world and, apart from the
// camera, how light falls off with distance. The fixture puts one tagged camera at (1, 2, 3)
// looking along +x. The expected rays follow from that pose, the screen's shape and a vertical
// field of view of 60 degrees.
class CameraTest : public ::testing::Test {
 protected:
  keyhouse_test::TestRun run_;  // a 720 × 1280 screen
  // Set up after run_, which is declared first, so the object is created while the run exists.
  engine::Camera* camera = [] {
    auto* o = engine::GameObject::Create("Main Camera");
    o->setTag("MainCamera");
    o->transform()->setPosition(Vec3(1, 2, 3));
    o->transform()->setEulerAngles(Vec3(0, 90, 0));  // looking along +x
    return o->AddComponent<engine::Camera>();
  }();
};

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
  auto* other = engine::GameObject::Create("Other")->AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(), camera);
  camera->setEnabled(false);
  EXPECT_EQ(engine::Camera::main(), nullptr);  // the untagged one never counts
  // The tag is set after the camera was added, so main() has to go by the tag as it is now.
  other->gameObject()->setTag("MainCamera");
  EXPECT_EQ(engine::Camera::main(), other);
}

TEST_F(CameraTest, TheTaggedCameraOfHighestDepthIsMainWhileItsObjectIsActive) {
  auto* cutscene = engine::GameObject::Create("Cutscene Camera");
  cutscene->setTag("MainCamera");
  cutscene->AddComponent<engine::Camera>()->depth = 1;
  EXPECT_EQ(engine::Camera::main()->gameObject(), cutscene);
  // The camera component stays enabled; switching off its object is enough to take it out of the
  // choice.
  cutscene->SetActive(false);
  EXPECT_EQ(engine::Camera::main(), camera);
}

TEST(LightAttenuation, IsWholeAtTheLampFallsSmoothlyAndEndsAtTheRange) {
  EXPECT_FLOAT_EQ(engine::Light::Attenuation(0, 5), 1.0f);
  float last = 1.0f;
  // Samples 0.5 to 4.5, each strictly darker than the last but not yet 0; the range itself is
  // checked below.
  for (float d = 0.5f; d < 5; d += 0.5f) {
    const float a = engine::Light::Attenuation(d, 5);
    EXPECT_LT(a, last) << d;
    EXPECT_GT(a, 0) << d;
    last = a;
  }
  EXPECT_EQ(engine::Light::Attenuation(5, 5), 0.0f);
  EXPECT_EQ(engine::Light::Attenuation(9, 5), 0.0f);
  // A range of 0 must give 0, not the result of a division by zero.
  EXPECT_EQ(engine::Light::Attenuation(1, 0), 0.0f);
}

TEST_F(CameraTest, ARayThroughTheScreenCentreRunsAlongTheViewFromTheNearPlane) {
  engine::Ray ray = camera->ScreenPointToRay(Vec3(360, 640, 0));
  EXPECT_NEAR(ray.direction.x, 1, 1e-5f);
  EXPECT_NEAR(ray.direction.y, 0, 1e-5f);
  EXPECT_NEAR(ray.direction.z, 0, 1e-5f);
  EXPECT_NEAR(glm::distance(ray.origin, Vec3(1 + camera->nearClipPlane, 2, 3)), 0, 1e-5f);
}

TEST_F(CameraTest, ARayThroughTheBottomLeftCornerOpensByHalfTheFieldOfView) {
  engine::Ray ray = camera->ScreenPointToRay(Vec3(0, 0, 0));
  // Half the view's height at distance 1, about 0.577. Times the aspect of 0.5625 it gives the
  // half width, about 0.325.
  const float t = std::tan(30.0f * engine::Deg2Rad);  // 60° vertical field of view
  const float aspect = 720.0f / 1280.0f;
  // In the camera's frame: right is -z (looking along +x), up is +y.
  Vec3 expected = glm::normalize(Vec3(1, -t, t * aspect));
  EXPECT_NEAR(glm::distance(ray.direction, expected), 0, 1e-5f);
  EXPECT_LT(ray.direction.y, 0);  // down
  EXPECT_GT(ray.direction.z, 0);  // to the left of +x in a left-handed world
}

TEST_F(CameraTest, WorldToScreenIsTheInverseOfTheRay) {
  for (Vec3 screen : {Vec3(360, 640, 5), Vec3(10, 1200, 12), Vec3(700, 30, 2.5f)}) {
    engine::Ray ray = camera->ScreenPointToRay(screen);
    Vec3 world = ray.GetPoint(7.0f);
    Vec3 back = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
    // The depth comes from back.z, not screen.z: the point was chosen 7 units along the ray, and
    // its depth in front of the camera follows from that.
    Vec3 again = camera->ScreenToWorldPoint(Vec3(screen.x, screen.y, back.z));
    EXPECT_NEAR(glm::distance(again, world), 0, 1e-3f);
  }
  EXPECT_LT(camera->WorldToScreenPoint(Vec3(-10, 2, 3)).z, 0);  // behind the camera
}

TEST_F(CameraTest, RaysFollowTheScreenShape) {
  engine::Screen::SetSize(1280, 720);  // landscape
  // The middle of the right edge, so only the width counts: 0.577 * 1280 / 720 is about 1.026 to
  // the right, which is -z.
  engine::Ray ray = camera->ScreenPointToRay(Vec3(1280, 360, 0));
  const float t = std::tan(30.0f * engine::Deg2Rad);
  EXPECT_NEAR(glm::distance(ray.direction, glm::normalize(Vec3(1, 0, -t * 1280.0f / 720.0f))), 0, 1e-5f);
}

}  // namespace
