#pragma once
// A system library opened at run time (dlopen), for the big ones a run may not
// need at all: SDL for the window and sound, libcurl for web downloads.

#include <string>

namespace engine {

class SharedLibrary {
 public:
  /// Opens `soname` (e.g. "libcurl.so.4") with every symbol bound at once. A
  /// library once opened stays in the process until it exits: SDL and libcurl
  /// keep state of their own that must not vanish under them.
  explicit SharedLibrary(std::string soname);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool IsOpen() const { return handle_ != nullptr; }
  const std::string& name() const { return name_; }
  /// Why the library could not be opened; empty when it is open.
  const std::string& error() const { return error_; }

  /// The function `symbol` as a pointer of type F, or nullptr.
  template <class F>
  F Symbol(const char* symbol) const {
    return reinterpret_cast<F>(Find(symbol));
  }

  /// Whether `soname` is already in the process (opened or linked by anyone).
  static bool IsLoaded(const char* soname);

 private:
  void* Find(const char* symbol) const;

  std::string name_;
  std::string error_;
  void* handle_ = nullptr;
};

}  // namespace engine
