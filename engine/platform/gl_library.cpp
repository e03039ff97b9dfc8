#include "engine/platform/gl_library.h"

namespace engine {

namespace {

GlLibrary table;
bool loaded = false;

}  // namespace

std::string LoadGl(GlResolver resolve) {
  GlLibrary out;
  std::string missing;
#ifdef __EMSCRIPTEN__
  // The web build links WebGL into the program: the table points straight at it.
  (void)resolve;
#define KEYHOUSE_GL_RESOLVE(fn) out.fn = &::fn;
#else
#define KEYHOUSE_GL_RESOLVE(fn) \
  if (missing.empty() && !(out.fn = reinterpret_cast<decltype(&::fn)>(resolve(#fn)))) missing = #fn;
#endif
  KEYHOUSE_GL_FUNCTIONS(KEYHOUSE_GL_RESOLVE)
#undef KEYHOUSE_GL_RESOLVE
  loaded = missing.empty();
  table = loaded ? out : GlLibrary{};
  return missing;
}

const GlLibrary& gl() { return table; }

bool GlLoaded() { return loaded; }

}  // namespace engine
