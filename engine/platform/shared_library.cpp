#include "engine/platform/shared_library.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(std::string soname) : name_(std::move(soname)) {
  handle_ = dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = why ? why : name_ + ": cannot be opened";
  }
}

void* SharedLibrary::Find(const char* symbol) const { return handle_ ? dlsym(handle_, symbol) : nullptr; }

bool SharedLibrary::IsLoaded(const char* soname) {
#ifdef __EMSCRIPTEN__
  // A WebAssembly program is linked whole: it loads no shared object at run
  // time (and its dlopen would abort the program).
  (void)soname;
  return false;
#endif
  void* handle = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) return false;
  dlclose(handle);
  return true;
}

}  // namespace engine
