/*
 * Derives world placement from the chain of parents. The placement setters write local values and
 * end in MarkDirty, which flags and stamps the whole subtree and tells the watch; the matrix is
 * rebuilt only when localToWorldMatrix is next asked. A clean transform has clean ancestors, since
 * building its matrix builds theirs first. Rotation and scale are not cached but multiplied up the
 * chain on each call.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/core/transform_watch.h"

namespace engine {

namespace {
// Starts at 1, the stamp a new transform carries, so the first change is given 2. All transforms
// draw from this one counter.
std::uint64_t g_stampCounter = 1;
std::uint64_t NextStamp() { return ++g_stampCounter; }
}  // namespace

std::uint64_t Transform::LatestChangeStamp() { return g_stampCounter; }

Transform::~Transform() {
  if (watch_) watch_->Forget(this);
}

void Transform::MarkDirty() {
  worldDirty_ = true;
  changeStamp_ = NextStamp();
  if (watch_) watch_->Moved(this);
  // Goes down even through children already dirty: their stamps must move again for a mirror that
  // has read the stamp but not the matrix.
  for (Transform* c : children_) c->MarkDirty();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject()->RootIndex();
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;  // root order is the order of creation
  auto& sib = parent_->children_;
  auto it = std::find(sib.begin(), sib.end(), this);
  sib.erase(it);
  // The index counts places after the removal: in A, B, C, moving A to 1 leaves B, C and gives B,
  // A, C. SetAsLastSibling passes one past the end and relies on the clamp.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  // Each round takes one name off the front: "a/b" finds child a, then b below it. An empty path
  // gives this transform, and the first child wins among equal names.
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // IsChildOf counts the transform itself, so that is refused too; a loop of parents would keep
  // walks such as root() from ending.
  KH_CHECK(!newParent || !newParent->IsChildOf(this), "a transform cannot be parented under its own descendant");
  // Read before the links change, because these values follow from the old parents.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  bool wasActive = gameObject()->activeInHierarchy();
  int formerScene = gameObject()->scene();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(wp);
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
      Vec3 ps = parent_->lossyScale();
      // A world scale of 2 under a parent of 4 becomes 0.5; an axis the parent flattens to 0 has
      // no quotient and gets 0.
      localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  MarkDirty();
  gameObject()->AfterReparent(wasActive, formerScene);
}

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

void Transform::setPosition(const Vec3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}

Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::setRotation(const Quat& q) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  MarkDirty();
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
  return s;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
  // Turned but not scaled, so a delta of length 1 moves 1 world unit; under a parent scaled by 2
  // the local position changes by 0.5.
  Vec3 d = worldSpace ? delta : TransformDirection(delta);
  setPosition(position() + d);
}

void Transform::Rotate(const Vec3& degrees, bool worldSpace) {
  Quat r = QuatFromEuler(degrees);
  // Multiplied on the left, the turn is about the world axes; on the right, about the transform's
  // own.
  if (worldSpace) {
    setRotation(r * rotation());
  } else {
    setLocalRotation(localRotation_ * r);
  }
}

void Transform::Rotate(const Vec3& axis, float degrees, bool worldSpace) {
  Quat r = AngleAxis(degrees, axis);
  if (worldSpace) {
    setRotation(r * rotation());
  } else {
    setLocalRotation(localRotation_ * r);
  }
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& upHint) {
  Vec3 d = worldTarget - position();
  // Nearer than about a millionth of a unit there is no usable direction, and the rotation stays
  // as it is.
  if (glm::dot(d, d) < 1e-12f) return;
  setRotation(LookRotation(d, upHint));
}

}  // namespace engine
