/*
 * Runs the simulated ad networks on a queue of delayed events. Initialisations and loads settle
 * their outcome at the call, from a script or the settings, and queue a closure that carries it;
 * Tick, hooked into the run by the first Of, fires the closures that have fallen due. Overlay and
 * banner are plain state that the renderer polls. Ads are referenced weakly throughout, so the
 * simulator does not keep one alive after its owner lets go.
 */
#include "sdk/sim/ad_simulator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/run.h"

namespace sdk {

AdSimulator& AdSimulator::Of(engine::Run& run) {
  auto& sim = run.State<AdSimulator>();
  // Registers one hook per simulator, however often Of is called. The hook holds a reference, so
  // the run's state object must stay at its address as long as the hook can fire.
  if (!sim.attached_) {
    sim.attached_ = true;
    run.AddPhaseHook(engine::hook_order::kAdSimulator, [&sim] { sim.Tick(); });
  }
  return sim;
}

AdSimulator& AdSimulator::Current() { return Of(engine::Run::Current()); }

// Discards edits made through Behaviour, but leaves scripted outcomes and pending events alone.
// Reseeding restarts the sequence of fill draws.
void AdSimulator::Apply(const SimSettings& settings) {
  settings_ = settings;
  rng_.seed(settings_.seed);
}

bool AdSimulator::LoadSettingsFile(const std::string& path) {
  std::string text, problem;
  std::error_code ec;
  std::ifstream in;
  // The error_code overloads report failure without throwing. The type is checked before opening
  // because opening a named pipe, for instance, could block.
  if (!std::filesystem::is_regular_file(path, ec)) {
    problem = std::filesystem::exists(path, ec) ? path + " is not a regular file" : "cannot read " + path;
  } else if (in.open(path, std::ios::binary); !in) {
    problem = "cannot read " + path;
  } else {
    // A settings file is a few lines: one past the cap is refused before it fills the memory.
    text.resize(kMaxSettingsBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Hitting the end of the file is the normal case here, so gcount, not the stream state, gives
    // the length. A file of exactly 1048576 bytes passes; one byte more fills the buffer and is
    // refused.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxSettingsBytes) problem = path + " is larger than " + std::to_string(kMaxSettingsBytes) + " bytes";
  }
  if (!problem.empty()) {
    engine::Log::Error(std::string(kStandInLinePrefix) + "Ad simulator: " + problem + "; using the default behaviour");
    return false;
  }
  // Parsed into a local, so a file that fails to parse leaves settings_ untouched.
  SimSettings parsed;
  std::string error;
  if (!ParseSimSettings(text, parsed, error)) {
    engine::Log::Error(std::string(kStandInLinePrefix) + "Ad simulator: " + path + ": " + error +
                       "; using the default behaviour");
    return false;
  }
  Apply(parsed);
  return true;
}

// The first lookup copies the defaults into an entry of the network's own. The reference points
// into settings_, so do not hold it across Apply.
NetworkBehaviour& AdSimulator::Behaviour(const std::string& network) {
  auto it = settings_.networks.find(network);
  if (it == settings_.networks.end()) it = settings_.networks.emplace(network, settings_.defaults).first;
  return it->second;
}

void AdSimulator::ScriptLoads(const std::string& network, SimFormat format, std::vector<bool> fills) {
  auto& queue = scriptedLoads_[Key{network, format}];
  queue.insert(queue.end(), fills.begin(), fills.end());
}

void AdSimulator::ScriptInit(const std::string& network, bool succeeds) { scriptedInits_[network].push_back(succeeds); }

void AdSimulator::Initialize(const std::string& network, const std::string& key,
                             std::function<void(bool, const std::string&)> done) {
  if (consent_) trace_.Add(network, TraceKind::Call, "Consent", *consent_ ? "personalised" : "non-personalised");
  trace_.Add(network, TraceKind::Call, "Initialize", MaskedKey(key));
  initKeys_[network] = key;
  const NetworkBehaviour& behaviour = Behaviour(network);
  bool succeeds = behaviour.initSucceeds;
  // Each call uses up one scripted result; with none left, initSucceeds decides again.
  if (auto it = scriptedInits_.find(network); it != scriptedInits_.end() && !it->second.empty()) {
    succeeds = it->second.front();
    it->second.pop_front();
  }
  // The outcome and error text are captured by value, since Apply may replace the settings before
  // delivery. A failure does not clear an earlier success in initialized_.
  Queue(behaviour.initLatency, [this, network, succeeds, error = behaviour.initError, done = std::move(done)] {
    if (succeeds) initialized_[network] = true;
    trace_.Add(network, TraceKind::Event, succeeds ? "Initialized" : "InitFailed", succeeds ? "" : error);
    if (done) done(succeeds, succeeds ? std::string() : error);
  });
}

bool AdSimulator::Initialized(const std::string& network) const {
  auto it = initialized_.find(network);
  return it != initialized_.end() && it->second;
}

std::string AdSimulator::InitKey(const std::string& network) const {
  auto it = initKeys_.find(network);
  return it == initKeys_.end() ? std::string() : it->second;
}

std::shared_ptr<SimAd> AdSimulator::CreateAd(const std::string& network, SimFormat format, const std::string& unit) {
  auto ad = std::make_shared<SimAd>(*this, network, format, unit);
  trace_.Add(network, TraceKind::Call, "Create", ad->Detail());
  return ad;
}

void AdSimulator::TapOverlay() {
  if (overlay_.visible) CloseOverlay(false);
}

void AdSimulator::ClickAd() {
  std::shared_ptr<SimAd> ad = overlay_.visible ? overlayAd_.lock() : nullptr;
  if (!ad && Banner().visible) ad = bannerAd_.lock();
  if (ad) ad->QueueClick();
}

// Worked out afresh from the ad on each call, so hiding, destroying, releasing or reloading the ad
// empties the strip without the simulator being told.
BannerStripState AdSimulator::Banner() const {
  BannerStripState strip;
  auto ad = bannerAd_.lock();
  if (!ad || !ad->WantsStrip() || !ad->IsLoaded()) return strip;
  strip.visible = true;
  strip.network = ad->network();
  strip.unit = ad->unit();
  strip.position = ad->position();
  return strip;
}

double AdSimulator::Now() const { return engine::Time::unscaledTime(); }
std::int64_t AdSimulator::Frame() const { return engine::Time::frameCount(); }

void AdSimulator::Queue(double delay, std::function<void()> fire) {
  // Even with zero delay, an event queued in frame 10 has minFrame 11, so it cannot fire inside
  // the call that caused it. Negative delays count as zero.
  pending_.push_back(Pending{Now() + std::max(0.0, delay), Frame() + 1, nextSeq_++, std::move(fire)});
}

bool AdSimulator::DrawFill(const std::string& network, SimFormat format) {
  // Draw every time, scripted or not, so a script does not shift the outcomes
  // of the loads that follow it.
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  // The comparison is strict: with a rate of 0.3 a draw of 0.25 fills and 0.3 does not, and a rate
  // of 0 never fills.
  const bool drawn = uniform(rng_) < Behaviour(network).Format(format).fillRate;
  auto it = scriptedLoads_.find(Key{network, format});
  if (it != scriptedLoads_.end() && !it->second.empty()) {
    bool scripted = it->second.front();
    it->second.pop_front();
    return scripted;
  }
  return drawn;
}

// SimAd::Show calls this only when no overlay is visible. The ad is held weakly, so the overlay
// stays up until its time even if the ad is released.
void AdSimulator::OpenOverlay(const std::shared_ptr<SimAd>& ad) {
  overlay_.visible = true;
  overlay_.network = ad->network();
  overlay_.format = ad->format();
  overlay_.closesAt = Now() + Behaviour(ad->network()).Format(ad->format()).showSeconds;
  overlayAd_ = ad;
}

// The overlay goes down at once, while the events follow in a later frame. The closure has its own
// weak reference, so another ad may take overlayAd_ in between.
void AdSimulator::CloseOverlay(bool completed) {
  overlay_.visible = false;
  std::weak_ptr<SimAd> self = overlayAd_;
  overlayAd_.reset();
  auto ad = self.lock();
  const bool reward = completed && ad && ad->format() == SimFormat::Rewarded &&
                      Behaviour(ad->network()).Format(SimFormat::Rewarded).grantsReward;
  Queue(0, [self, reward] {
    auto target = self.lock();
    if (!target) return;
    // The reward comes before "Closed", so a listener already knows of it when the advert closes.
    if (reward) target->Deliver(target->onRewarded, "Rewarded");
    target->Deliver(target->onClosed, "Closed");
  });
}

void AdSimulator::Tick() {
  if (overlay_.visible && Now() >= overlay_.closesAt) CloseOverlay(true);
  const double now = Now();
  const std::int64_t frame = Frame();
  // Due events are moved out before any fires, because their callbacks may call Queue and grow
  // pending_, which would invalidate the iterators.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now && it->minFrame <= frame) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // Events due in the same Tick fire in the order they were queued, not by due time: seq 3 due at
  // 2.0 runs before seq 4 due at 1.5.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.seq < b.seq; });
  // Events queued while these run carry minFrame = frame + 1, so they wait.
  for (auto& p : due) p.fire();
}

}  // namespace sdk
