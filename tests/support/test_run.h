#pragma once
// A fresh run for one test: log captured, preferences in memory unless a path
// is given, fixed 1/60 s frames.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/run.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/http_client.h"
#include "engine/platform/input.h"

namespace keyhouse_test {

class TestRun {
 public:
  explicit TestRun(engine::RunSettings settings = {})
      : capture_(std::make_shared<engine::CaptureSink>()), run_(WithCapture(std::move(settings), capture_)) {}

  engine::Run& run() { return run_; }
  /// Runs `n` frames of 1/60 s.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) run_.Frame(engine::kHeadlessFrameSeconds);
  }
  /// Runs frames until `seconds` of host time have passed (rounded to frames).
  void StepSeconds(double seconds) {
    Step(static_cast<int>(seconds / static_cast<double>(engine::kHeadlessFrameSeconds) + 0.5));
  }
  /// Runs frames while `busy` holds, for at most `seconds` of wall time: real
  /// sockets answer in real time, so each frame leaves them a millisecond.
  void StepWhile(const std::function<bool()>& busy, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (busy() && std::chrono::steady_clock::now() < end) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  /// Runs frames until the run's downloads are over (at most `seconds` of wall time).
  void StepUntilDownloaded(double seconds = 10) {
    engine::HttpClient& http = engine::HttpClient::Of(run_);
    StepWhile([&http] { return http.InFlight() > 0; }, seconds);
  }
  /// A tap at `at` (screen pixels): the pointer goes down in one frame and up in the next.
  void Tap(engine::Vec2 at) {
    engine::InputState& input = engine::InputState::Of(run_);
    input.PointerDown(at);
    Step();
    input.PointerUp(at);
    Step();
  }
  const std::vector<std::string>& Lines() const { return capture_->Lines(); }
  int Count(const std::string& line) const { return capture_->Count(line); }
  bool Logged(const std::string& line) const { return capture_->Contains(line); }
  void ClearLog() { capture_->Clear(); }

 private:
  static engine::RunSettings WithCapture(engine::RunSettings s, std::shared_ptr<engine::CaptureSink> sink) {
    s.sinks.push_back(std::move(sink));
    return s;
  }
  std::shared_ptr<engine::CaptureSink> capture_;
  engine::Run run_;
};

}  // namespace keyhouse_test
