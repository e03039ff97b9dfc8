/*
 * Keeps an object's components, active state and scene consistent as it is built, switched or
 * moved in the hierarchy. Attach fills in a component's links before the world hears of it.
 * SetActive and AfterReparent both end in UpdateActiveInHierarchy, which carries a change down the
 * subtree. The static lookups scan the current run's object table in its order.
 */
#include "engine/core/game_object.h"

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/run.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Run::Current().World().CreateObject(std::move(name), parent);
}

GameObject::GameObject(Run& run, std::string name)
    : run_(run), name_(std::move(name)), life_(std::make_shared<ObjectLife>()) {}

GameObject::~GameObject() { life_->alive = false; }

void GameObject::setTag(std::string_view tag) {
  if (!run_.World().HasTag(tag)) {
    Log::Error("Tag: " + std::string(tag) + " is not defined.");
    return;
  }
  tag_ = std::string(tag);
}

void GameObject::setLayer(int layer) {
  KH_CHECK(layer >= 0 && layer < 32, "layers are 0..31");
  layer_ = layer;
}

// Only the root's scene_ counts, so moving a whole tree to another scene needs no change in its
// children.
int GameObject::scene() const {
  const Transform* t = transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject()->scene_;
}

// Counts the roots listed before this object: in the order root A, child, root B, B gets 1. A
// child gets the number of roots ahead of it.
int GameObject::RootIndex() const {
  int index = 0;
  for (GameObject* o : run_.AllObjects()) {
    if (o == this) return index;
    if (!o->transform()->parent()) ++index;
  }
  return index;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::size_t typeSlot, FrameCalls calls) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->typeSlot_ = typeSlot;
  c->frameCalls_ = calls;
  c->sequence_ = run_.World().nextSequence_++;
  c->order_ = c->ExecutionOrder();
  components_.push_back(std::move(component));
  // The first Transform attached becomes the object's own, and the next line hands it to every
  // component, the Transform itself included. A component attached before it would keep a null
  // transform_.
  if (!transform_) transform_ = dynamic_cast<Transform*>(c);
  c->transform_ = transform_;
  // Comes last because activation may run callbacks, which need the object, the transform and the
  // cached order in place.
  run_.World().OnAttached(c);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
  Transform* parent = transform_->parent();
  bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  // An unchanged result ends the walk here: a child switched off by its own flag stays off when
  // its parent turns on, and its subtree is not visited.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // This object first, then its children, as a hierarchy is switched on or off.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // The index loop survives a callback that adds a component, which could move the vector's
    // storage and invalidate iterators.
    Component* c = components_[i].get();
    run_.World().RefreshIndex(c);
    if (c->destroyed_) continue;
    if (now) {
      run_.World().ActivateComponent(c);
    } else {
      run_.World().DeactivateComponent(c);
      c->StopAllCoroutines();
    }
  }
  auto children = transform_->children();  // a callback may re-parent
  for (Transform* child : children) child->gameObject()->UpdateActiveInHierarchy();
}

void GameObject::AfterReparent(bool wasActive, int formerScene) {
  (void)wasActive;
  // An object that has just become a root now answers for its whole tree in scene(), so it takes
  // over the scene it was in before the move.
  if (!transform_->parent()) scene_ = formerScene;
  // Recompute from the new parent; this compares with the stored flag and calls
  // OnEnable / OnDisable for the whole subtree when it changes.
  UpdateActiveInHierarchy();
}

GameObject* GameObject::Find(std::string_view name) {
  // Objects marked for destruction stay in the table until the end of the frame, hence the
  // destroying_ test.
  for (GameObject* o : Run::Current().AllObjects())
    if (o->activeInHierarchy_ && !o->destroying_ && o->name_ == name) return o;
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* o : Run::Current().AllObjects())
    if (o->activeInHierarchy_ && !o->destroying_ && o->tag_ == tag) return o;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* o : Run::Current().AllObjects())
    if (o->activeInHierarchy_ && !o->destroying_ && o->tag_ == tag) out.push_back(o);
  return out;
}

}  // namespace engine
