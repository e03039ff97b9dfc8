#include "game/framework/helper.h"

#include <cmath>
#include <random>

namespace Utils {

void Helper::ShowObject(engine::Transform* transform) { transform->gameObject()->SetActive(true); }

void Helper::HideObject(engine::Transform* transform) { transform->gameObject()->SetActive(false); }

engine::Routine Helper::ShowObjectAfter(engine::Transform* transform, float timeInSeconds) {
  engine::WeakRef<engine::GameObject> target = transform->gameObject();
  co_await engine::WaitForSeconds{timeInSeconds};
  if (target) target->SetActive(true);
}

int Helper::Random(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(engine::Run::Current().Random());
}

float Helper::Random(float min, float max) {
  if (max <= min) return min;
  // uniform_real_distribution excludes its upper bound; widen it by one step so
  // that `max` itself can come out, as the contract says.
  std::uniform_real_distribution<float> dist(min, std::nextafter(max, max + 1.0f));
  float v = dist(engine::Run::Current().Random());
  return v > max ? max : v;
}

bool Helper::IsFirstTime() { return engine::PlayerPrefs::GetInt("IsFirstTime", 0) == 0; }

}  // namespace Utils
