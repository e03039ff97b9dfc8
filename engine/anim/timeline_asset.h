#pragma once
// Cutscene asset: a duration, tracks and signal markers. Shared data (held by
// std::shared_ptr); a PlayableDirector plays it and binds its tracks, by name,
// to scene objects, and its signals to operations.
//
// Tracks:
//   camera path  keyframes of world position and rotation written to the bound
//                object's transform (linear / spherical between keys, the first
//                key before it, the last key after it);
//   activation   the bound object is active while start <= time < end.
// Markers: at `time`, the director calls every operation bound to `signal`.
// All times are seconds from the asset's start.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct CameraKey {
  double time = 0;
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
};

struct CameraPathTrack {
  std::string name;
  std::vector<CameraKey> keys;  ///< kept sorted by time
  /// Placement at `time`; the identity placement for a track without keys.
  CameraKey Sample(double time) const;
};

/// What an activation track leaves behind when playback stops.
enum class PostPlayback { Revert, Active, Inactive, LeaveAsIs };

struct ActivationTrack {
  std::string name;
  double start = 0;
  double end = 0;
  PostPlayback postPlayback = PostPlayback::Revert;  ///< Revert: the state the object had at Play
};

struct SignalMarker {
  double time = 0;
  std::string signal;
};

class TimelineAsset {
 public:
  /// `duration` in seconds; a negative value counts as 0.
  explicit TimelineAsset(std::string name = "Timeline", double duration = 0);

  const std::string& name() const { return name_; }
  double duration() const { return duration_; }

  /// Adds a key to the camera path `track` (made on first use).
  void AddCameraKey(std::string_view track, double time, const Vec3& position, const Quat& rotation);
  /// Adds an activation track: the bound object is active during [start, end).
  void AddActivation(std::string_view track, double start, double end,
                     PostPlayback postPlayback = PostPlayback::Revert);
  /// Adds a marker; a marker after the duration never fires (logged).
  void AddMarker(double time, std::string signal);

  const std::vector<CameraPathTrack>& cameraPaths() const { return cameraPaths_; }
  const std::vector<ActivationTrack>& activations() const { return activations_; }
  /// Sorted by time; equal times keep the order they were added in.
  const std::vector<SignalMarker>& markers() const { return markers_; }

 private:
  std::string name_;
  double duration_;
  std::vector<CameraPathTrack> cameraPaths_;
  std::vector<ActivationTrack> activations_;
  std::vector<SignalMarker> markers_;
};

}  // namespace engine
