/*
 * Builds a timeline and samples its camera paths. AddCameraKey and AddMarker insert in time order,
 * which the binary search in Sample and the director's forward walk over the markers depend on.
 * Rotations are normalised as they are added, so Sample can slerp between them directly.
 */
#include "engine/anim/timeline_asset.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

CameraKey CameraPathTrack::Sample(double time) const {
  if (keys.empty()) return CameraKey{};
  if (time <= keys.front().time) return keys.front();
  if (time >= keys.back().time) return keys.back();
  // The checks above leave only times strictly between the first and last key, so next is neither
  // begin() nor end(). Keys at 0 and 4 sampled at 1 give f = 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](double t, const CameraKey& k) { return t < k.time; });
  const CameraKey& b = *next;
  const CameraKey& a = *(next - 1);
  const double span = b.time - a.time;
  const float f = span > 0 ? static_cast<float>((time - a.time) / span) : 1.0f;
  return CameraKey{time, glm::mix(a.position, b.position, f), glm::slerp(a.rotation, b.rotation, f)};
}

TimelineAsset::TimelineAsset(std::string name, double duration)
    : name_(std::move(name)), duration_(duration > 0 ? duration : 0) {}

void TimelineAsset::AddCameraKey(std::string_view track, double time, const Vec3& position, const Quat& rotation) {
  auto it = std::find_if(cameraPaths_.begin(), cameraPaths_.end(), [&](const auto& t) { return t.name == track; });
  if (it == cameraPaths_.end()) {
    cameraPaths_.push_back(CameraPathTrack{std::string(track), {}});
    it = cameraPaths_.end() - 1;
  }
  CameraKey key{time, position, glm::normalize(rotation)};
  auto at = std::upper_bound(it->keys.begin(), it->keys.end(), time,
                             [](double t, const CameraKey& k) { return t < k.time; });
  it->keys.insert(at, key);
}

void TimelineAsset::AddActivation(std::string_view track, double start, double end, PostPlayback postPlayback) {
  // Unlike camera keys, a repeated name adds a second track; the director applies both in order,
  // so the later one decides.
  activations_.push_back(ActivationTrack{std::string(track), start, end, postPlayback});
}

void TimelineAsset::AddMarker(double time, std::string signal) {
  // Only a warning: the marker is stored all the same. One exactly at the duration still fires.
  if (time > duration_)
    Log::Warning("Timeline \"" + name_ + "\": marker \"" + signal + "\" lies after the end and never fires");
  SignalMarker m{time, std::move(signal)};
  auto at = std::upper_bound(markers_.begin(), markers_.end(), time,
                             [](double t, const SignalMarker& k) { return t < k.time; });
  markers_.insert(at, std::move(m));
}

}  // namespace engine
