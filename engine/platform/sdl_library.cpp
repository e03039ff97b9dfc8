#include "engine/platform/sdl_library.h"

#include "engine/platform/shared_library.h"

namespace engine {

namespace {

[[maybe_unused]] constexpr const char* kSdl = "libSDL2-2.0.so.0";
[[maybe_unused]] constexpr const char* kMixer = "libSDL2_mixer-2.0.so.0";

template <class Table>
struct Loaded {
  Table table;
  bool ok = false;
  std::string error;
};

#ifdef __EMSCRIPTEN__
// The web build links SDL into the program: the tables point straight at it.
bool sdlReached = false;  // SDL's table was asked for (SdlLoaded)
#define KEYHOUSE_SDL_LOAD(soname, list)         \
  out.ok = true;                                \
  sdlReached = true;                            \
  list(KEYHOUSE_SDL_DIRECT)
#define KEYHOUSE_SDL_DIRECT(fn) out.table.fn = &::fn;
#else
#define KEYHOUSE_SDL_LOAD(soname, list)         \
  static SharedLibrary library(soname);         \
  out.ok = library.IsOpen();                    \
  out.error = library.error();                  \
  list(KEYHOUSE_SDL_RESOLVE)
#define KEYHOUSE_SDL_RESOLVE(fn)                                              \
  if (out.ok && !(out.table.fn = library.Symbol<decltype(&::fn)>(#fn))) { \
    out.error = library.name() + " has no " #fn;                             \
    out.ok = false;                                                            \
  }
#endif

const Loaded<SdlLibrary>& SdlOnce() {
  static const Loaded<SdlLibrary> loaded = [] {
    Loaded<SdlLibrary> out;
    KEYHOUSE_SDL_LOAD(kSdl, KEYHOUSE_SDL_FUNCTIONS);
    return out;
  }();
  return loaded;
}

const Loaded<MixerLibrary>& MixerOnce() {
  static const Loaded<MixerLibrary> loaded = [] {
    Loaded<MixerLibrary> out;
    KEYHOUSE_SDL_LOAD(kMixer, KEYHOUSE_MIXER_FUNCTIONS);
    return out;
  }();
  return loaded;
}

}  // namespace

const SdlLibrary* Sdl(std::string* error) {
  const auto& l = SdlOnce();
  if (!l.ok && error) *error = l.error;
  return l.ok ? &l.table : nullptr;
}

const MixerLibrary* SdlMixer(std::string* error) {
  // SDL_mixer needs SDL itself: open it first so that its failure is the one told.
  if (!Sdl(error)) return nullptr;
  const auto& l = MixerOnce();
  if (!l.ok && error) *error = l.error;
  return l.ok ? &l.table : nullptr;
}

bool SdlLoaded() {
#ifdef __EMSCRIPTEN__
  // Linked in, not loaded (dlopen would abort): SDL counts as loaded once the
  // game has reached for it.
  return sdlReached;
#else
  return SharedLibrary::IsLoaded(kSdl);
#endif
}

}  // namespace engine
