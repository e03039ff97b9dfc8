#pragma once
// SDL2 and SDL_mixer, opened the first time a window or a sound device is
// wanted. A headless run never gets here, so it does not pay for SDL and the
// dozens of libraries SDL brings with it (X11, Wayland, PulseAudio, D-Bus...).
//
// Each function the engine uses is one pointer of the tables below, named as in
// SDL; call it as `sdl.SDL_PollEvent(&e)`. A function not in the lists is not
// reachable: add it to the list (the name is all it takes).

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace engine {

#define KEYHOUSE_SDL_FUNCTIONS(X)                                                                                   \
  X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError) X(SDL_SetHintWithPriority) X(SDL_ResetHint)             \
  X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_GetWindowSize) X(SDL_PollEvent) X(SDL_GetPerformanceCounter)       \
  X(SDL_GetPerformanceFrequency) X(SDL_Delay) X(SDL_RWFromFile) X(SDL_GL_ResetAttributes)                           \
  X(SDL_GL_SetAttribute) X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext) X(SDL_GL_MakeCurrent)                      \
  X(SDL_GL_SetSwapInterval) X(SDL_GL_GetProcAddress) X(SDL_GL_GetDrawableSize) X(SDL_GL_SwapWindow)                 \
  X(SDL_GetCurrentVideoDriver) X(SDL_GetHint)

#define KEYHOUSE_MIXER_FUNCTIONS(X)                                                                            \
  X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_LoadWAV_RW) X(Mix_FreeChunk)              \
  X(Mix_PlayChannelTimed) X(Mix_HaltChannel) X(Mix_Volume) X(Mix_SetPosition)

#define KEYHOUSE_SDL_POINTER(fn) decltype(&::fn) fn = nullptr;

struct SdlLibrary {
  KEYHOUSE_SDL_FUNCTIONS(KEYHOUSE_SDL_POINTER)
};

struct MixerLibrary {
  KEYHOUSE_MIXER_FUNCTIONS(KEYHOUSE_SDL_POINTER)
};

#undef KEYHOUSE_SDL_POINTER

/// SDL2, opened on the first call and kept for the process; nullptr when it
/// cannot be opened, with the reason in `error` (when given).
const SdlLibrary* Sdl(std::string* error = nullptr);
/// SDL_mixer (and SDL2 with it), as Sdl().
const MixerLibrary* SdlMixer(std::string* error = nullptr);

/// Whether SDL2 has been opened by this process (for tests of what a run loads).
bool SdlLoaded();

}  // namespace engine
