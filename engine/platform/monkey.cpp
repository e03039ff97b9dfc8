/*
 * Feeds one run a random walk of pointer and key events, one step per frame. StartMonkey registers
 * a phase hook whose shared pointer keeps the Monkey alive, and Frame then sends the events to the
 * run's InputState. All draws share one seeded generator, so adding or reordering one changes the
 * input that follows it.
 */
#include "engine/platform/monkey.h"

#include <array>
#include <memory>
#include <random>

#include "engine/core/hook_order.h"
#include "engine/core/run.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"

namespace engine {

namespace {

class Monkey {
 public:
  Monkey(Run& run, std::uint32_t seed) : run_(run), rng_(seed) {}

  void Frame() {
    InputState& input = InputState::Of(run_);
    const ScreenState& screen = ScreenState::Of(run_);
    if (!pressed_) {
      // A press starts after 12.5 frames on average and lasts about 17 (1 / 0.06).
      if (Chance(0.08)) {
        at_ = Vec2(Uniform(0, static_cast<float>(screen.width)), Uniform(0, static_cast<float>(screen.height)));
        input.PointerDown(at_);
        pressed_ = true;
      }
    } else if (Chance(0.06)) {
      input.PointerUp(at_);
      pressed_ = false;
    } else {
      at_ += Vec2(Uniform(-12, 12), Uniform(-12, 12));
      input.PointerMove(at_);
    }
    if (Chance(0.03)) {
      const KeyCode key = kKeys[static_cast<std::size_t>(rng_() % kKeys.size())];
      std::size_t i = static_cast<std::size_t>(key);
      // held_ mirrors the keys sent down, so drawing a key again releases it; each key flips about
      // once in 300 frames (0.03 / 9).
      if (held_[i]) input.KeyUp(key);
      else input.KeyDown(key);
      held_[i] = !held_[i];
    }
    if (Chance(0.001)) {
      // Down and up go out in the same frame, so Escape is not left held.
      input.KeyDown(KeyCode::Escape);
      input.KeyUp(KeyCode::Escape);
    }
  }

 private:
  static constexpr std::array kKeys = {KeyCode::W,       KeyCode::A,         KeyCode::S,
                                       KeyCode::D,       KeyCode::UpArrow,   KeyCode::DownArrow,
                                       KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::Space};

  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

  Run& run_;
  std::mt19937 rng_;
  bool pressed_ = false;
  Vec2 at_{0, 0};
  std::array<bool, static_cast<std::size_t>(KeyCode::Count)> held_{};
};

}  // namespace

void StartMonkey(Run& run, std::uint32_t seed) {
  InputState::Of(run);  // its fold must be registered before the first frame
  auto monkey = std::make_shared<Monkey>(run, seed);
  run.AddPhaseHook(hook_order::kMonkeyInput, [monkey] { monkey->Frame(); });
}

}  // namespace engine
