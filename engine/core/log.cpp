/*
 * Passes log lines to a set of sinks. The static Info, Warning and Error go through WriteCurrent
 * to the current run's Log, whose Write hands the line to its sinks in the order they were added;
 * with no run the line goes to standard error.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "engine/core/run.h"

namespace engine {

void StdoutSink::Write(LogLevel, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// A failed open does not throw; later writes then have no effect, so check IsOpen.
FileSink::FileSink(const std::string& path) : out_(path, std::ios::app) {}

void FileSink::Write(LogLevel, std::string_view line) {
  out_ << line << '\n';
  out_.flush();
}

void CaptureSink::Write(LogLevel, std::string_view line) { lines_.emplace_back(line); }

int CaptureSink::Count(std::string_view line) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

void Log::AddSink(std::shared_ptr<LogSink> sink) { sinks_.push_back(std::move(sink)); }

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

void Log::Write(LogLevel level, std::string_view line) {
  // A sink must not add or remove sinks on this log from its Write, because the loop walks the
  // live vector.
  for (auto& sink : sinks_) sink->Write(level, line);
}

namespace {
void WriteCurrent(LogLevel level, std::string_view line) {
  if (Run* run = Run::CurrentOrNull()) {
    run->GetLog().Write(level, line);
  } else {
    std::cerr << line << '\n';
  }
}
}  // namespace

void Log::Info(std::string_view line) { WriteCurrent(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { WriteCurrent(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { WriteCurrent(LogLevel::Error, line); }

}  // namespace engine
