/*
 * Turns a component on and off, and passes its routines and delayed calls to the run's schedulers,
 * which it reaches through the owning object. Each request carries the component's pointer, so
 * stopping or cancelling is done per owner. Callables registered by name wait in a table that
 * Invokable searches. The delayed-call methods and CompareTag use the object unchecked, so the
 * component must already be attached to one.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/run.h"

namespace engine {

Component::Component() : life_(std::make_shared<ObjectLife>()) {}

Component::~Component() { life_->alive = false; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

// On an inactive object only the flag and the index change; the callbacks wait until the object
// itself becomes active.
void Component::setEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!gameObject_) return;
  ObjectWorld& world = gameObject_->run_.World();
  world.RefreshIndex(this);
  if (!gameObject_->activeInHierarchy() || destroyed_) return;
  if (value) {
    world.ActivateComponent(this);
  } else {
    world.DeactivateComponent(this);
  }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" +
               (gameObject_ ? gameObject_->name() : std::string()) + "' is inactive!");
    return {};
  }
  // Set before Start because the routine runs at once up to its first wait: a StopAllCoroutines
  // made inside it would otherwise return early.
  hasRoutines_ = true;
  return RoutineHandle(gameObject_->run_.Routines().Start(std::move(routine), this));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  if (auto r = handle.Record().lock())
    if (r->owner == this) gameObject_->run_.Routines().Stop(*r);
}

void Component::StopAllCoroutines() {
  if (hasRoutines_) gameObject_->run_.Routines().StopAllOf(this);
}

void Component::RegisterInvokable(const std::string& name, std::function<void()> fn) {
  if (!invokables_) invokables_ = std::make_unique<std::unordered_map<std::string, std::function<void()>>>();
  (*invokables_)[name] = std::move(fn);
}

const std::function<void()>* Component::Invokable(const std::string& name) const {
  if (!invokables_) return nullptr;
  auto it = invokables_->find(name);
  return it == invokables_->end() ? nullptr : &it->second;
}

// Schedules by absolute game time: at time 10, a delay of 2.5 falls due at 12.5. The period -1
// cannot be mistaken for a repeating one, since InvokeRepeating raises negative periods to 0.
void Component::Invoke(const std::string& name, float delay) {
  Run& run = gameObject_->run_;
  run.Invokes().Schedule(this, name, run.GetTime().time + static_cast<double>(delay), -1, run.GetTime().frameCount);
}

void Component::InvokeRepeating(const std::string& name, float delay, float period) {
  Run& run = gameObject_->run_;
  run.Invokes().Schedule(this, name, run.GetTime().time + static_cast<double>(delay),
                         static_cast<double>(period < 0 ? 0 : period), run.GetTime().frameCount);
}

bool Component::IsInvoking(const std::string& name) const {
  return gameObject_->run_.Invokes().IsScheduled(this, &name);
}
bool Component::IsInvoking() const { return gameObject_->run_.Invokes().IsScheduled(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { gameObject_->run_.Invokes().Cancel(this, &name); }
void Component::CancelInvoke() { gameObject_->run_.Invokes().Cancel(this, nullptr); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

}  // namespace engine
