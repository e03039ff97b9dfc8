/*
 * Shows and hides a frame-timing overlay for a run, and keeps its text current while it exists.
 * State kept in the Run holds a weak reference to the overlay's root object, and showing, hiding
 * and querying all go through that reference. Once built, the component updates in three ordered
 * steps: it samples the run's profile into a ring buffer, derives figures from the samples of the
 * last second, and formats them into the label. The steps pass data only through the component's
 * fields, so another order would show figures that lag a frame behind.
 */
#include "engine/ui/frame_stats.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/run.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace engine {

namespace {

constexpr std::size_t kPhases = static_cast<std::size_t>(Phase::Count);

// The reference is weak, so a root destroyed elsewhere reads as null and the next show builds a
// new one.
struct OverlayState {
  WeakRef<GameObject> root;
  bool forced = false;
};

GameObject* Build() {
  Construction batch;
  Canvas* canvas = CreateCanvas("FrameStats");
  canvas->sortingOrder = 10000;  // over every scene's interface
  // Top left, under the clock and the keys, above the joysticks.
  Image* back = CreateImage(canvas->transform(), "FrameStatsBack", Vec2(0, 1), Vec2(8, -200), Vec2(520, 124),
                            Color(0, 0, 0, 0.6f));
  // Neither the panel nor its text takes the pointer, so widgets beneath the overlay still get
  // their presses.
  back->raycastTarget = false;
  Text* text = CreateText(back->transform(), "FrameStatsText", "", Vec2(0, 1), Vec2(10, -6), Vec2(500, 116), 22,
                          Color(0.6f, 1.0f, 0.6f, 1));
  text->raycastTarget = false;
  text->richText = false;
  text->wrap = false;
  auto* overlay = canvas->gameObject()->AddComponent<FrameStatsOverlay>();
  overlay->label = text;
  DontDestroyOnLoad(canvas->gameObject());
  return canvas->gameObject();
}

}  // namespace

// Repeating a call is harmless: a second show finds the root and builds nothing, and a second hide
// finds none to destroy.
void FrameStatsOverlay::SetShown(Run& run, bool shown) {
  auto& state = run.State<OverlayState>();
  if (!shown && state.forced) return;
  GameObject* root = state.root.Get();
  if (shown && !root) state.root = Build();
  if (!shown && root) run.Destroy(root);
  // Cleared at once, so Shown reports false and a later show builds afresh, whenever the
  // destruction itself takes effect.
  if (!shown) state.root = nullptr;
}

void FrameStatsOverlay::ForceOn(Run& run) {
  run.State<OverlayState>().forced = true;
  SetShown(run, true);
}

bool FrameStatsOverlay::Shown(Run& run) { return run.State<OverlayState>().root.Get() != nullptr; }

void FrameStatsOverlay::Update() {
  Take();
  Work();
  Write();
}

// The run's profile holds the last complete frame.
void FrameStatsOverlay::Take() {
  Run& run = Run::Current();
  if (run.GetTime().frameCount <= 1) return;  // no frame finished yet
  Sample& s = samples_[next_];
  s.stamp = run.GetTime().unscaledTime;
  s.delta = static_cast<double>(run.GetTime().unscaledDeltaTime);
  s.micros = run.Profile().micros;
  s.totalMicros = run.Profile().TotalMicros();
  // next_ is the slot to write next. Once the ring is full it is also the oldest sample, which the
  // next Take overwrites; after slot 239 it wraps to 0.
  next_ = (next_ + 1) % kWindow;
  count_ = std::min(count_ + 1, kWindow);
  const RenderStats& render = RenderSystem::Of(run).stats();
  // Draw calls are not sampled: they are the latest counts, not those of the median frame.
  figures_.drawCalls = render.drawCalls + render.uiDrawCalls;
}

void FrameStatsOverlay::Work() {
  if (count_ == 0) return;
  const double now = Run::Current().GetTime().unscaledTime;
  std::size_t n = 0;
  double seconds = 0;
  for (std::size_t i = 0; i < count_; ++i) {
    // kWindow is added before subtracting because the indices are unsigned. With next_ 0 and i 0
    // this gives (0 + 240 - 1 - 0) % 240 = 239, the slot written last.
    const std::size_t at = (next_ + kWindow - 1 - i) % kWindow;  // newest first
    // Stamps only get older from here on, so the first one too old ends the scan. Take has just
    // stamped the newest sample with the current time, so n is at least 1, which the median below
    // relies on.
    if (now - samples_[at].stamp >= 1.0) break;
    order_[n++] = at;
    seconds += samples_[at].delta;
  }
  figures_.fps = seconds > 0 ? static_cast<double>(n) / seconds : 0;
  const auto middle = order_.begin() + static_cast<std::ptrdiff_t>(n / 2);
  // Only the middle element has to land in its sorted place, so a full sort is not needed. For an
  // even n this picks the upper of the two middle frames: with n = 4, index 2, the third smallest.
  // Taking a real frame instead of an average keeps its phases consistent with its total.
  std::nth_element(order_.begin(), middle, order_.begin() + static_cast<std::ptrdiff_t>(n),
                   [this](std::size_t a, std::size_t b) { return samples_[a].totalMicros < samples_[b].totalMicros; });
  const Sample& median = samples_[*middle];
  figures_.frameMs = median.totalMicros / 1000.0;
  std::size_t top = 0;
  for (std::size_t p = 0; p < kPhases; ++p) {
    figures_.phaseMs[p] = median.micros[p] / 1000.0;
    // The strict comparison keeps the earlier phase on a tie.
    if (median.micros[p] > median.micros[top]) top = p;
  }
  figures_.costliest = static_cast<Phase>(top);
}

// snprintf into a fixed buffer, then one assignment that reuses the string's room.
void FrameStatsOverlay::Write() {
  Text* text = label.Get();
  if (!text) return;
  const FrameStatsFigures& f = figures_;
  const auto ms = [&f](Phase p) { return f.phaseMs[static_cast<std::size_t>(p)]; };
  std::snprintf(buffer_, sizeof buffer_,
                "%.0f fps  frame %.3f ms  %d draw calls\n"
                "most: %s %.3f ms\n"
                "input %.3f  physics %.3f  start %.3f\n"
                "update %.3f  routines %.3f  animation %.3f\n"
                "late-update %.3f  render %.3f  end-of-frame %.3f",
                f.fps, f.frameMs, f.drawCalls, PhaseName(f.costliest), ms(f.costliest), ms(Phase::Input),
                ms(Phase::Physics), ms(Phase::Start), ms(Phase::Update), ms(Phase::Routines), ms(Phase::Animation),
                ms(Phase::LateUpdate), ms(Phase::Render), ms(Phase::EndOfFrame));
  text->text.assign(buffer_);
}

}  // namespace engine
