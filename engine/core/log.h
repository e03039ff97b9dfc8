#pragma once
// The engine log. Lines are written exactly as given; sinks add nothing to them.

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

/// Prints each line to standard output, one per line, flushed.
class StdoutSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override;
};

/// Appends each line to a file.
class FileSink : public LogSink {
 public:
  explicit FileSink(const std::string& path);
  bool IsOpen() const { return out_.is_open(); }
  void Write(LogLevel level, std::string_view line) override;

 private:
  std::ofstream out_;
};

/// Keeps every line in memory, for tests.
class CaptureSink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override;
  const std::vector<std::string>& Lines() const { return lines_; }
  /// Number of lines equal to `line`.
  int Count(std::string_view line) const;
  bool Contains(std::string_view line) const { return Count(line) > 0; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

/// The run's log. Reach it through the class-wide calls, which write to the
/// current run's log (and to standard error when no run exists).
class Log {
 public:
  void AddSink(std::shared_ptr<LogSink> sink);
  void RemoveSink(const std::shared_ptr<LogSink>& sink);
  void Write(LogLevel level, std::string_view line);

  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);

 private:
  std::vector<std::shared_ptr<LogSink>> sinks_;
};

}  // namespace engine
