#include "engine/platform/window_host.h"

#include "engine/platform/gl_library.h"

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/finger_pointers.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/platform/screenshot.h"
#include "engine/platform/sdl_library.h"

namespace engine {

namespace {

// Reached only once Window::Open has opened SDL.
const SdlLibrary& sdl() { return *Sdl(); }

// With no display named SDL settles for its offscreen or dummy video driver,
// and the game would run where nobody sees it. Those count only when asked for
// by name in SDL_VIDEODRIVER. (A display that is named but cannot be reached
// falls back the same way; that is left to SDL, as test runs under a shared
// virtual display lean on it.) Returns why there is no display, or "".
std::string NoDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return {};
  const char* current = sdl().SDL_GetCurrentVideoDriver();
  const std::string driver = current ? current : "";
  if (!driver.empty() && driver != "offscreen" && driver != "dummy") return {};
  const char* hint = sdl().SDL_GetHint(SDL_HINT_VIDEODRIVER);
  std::string asked = hint ? hint : "";
  for (char& c : asked) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (!driver.empty() && asked.find(driver) != std::string::npos) return {};
  return "DISPLAY and WAYLAND_DISPLAY are not set; SDL found only its " +
         (driver.empty() ? std::string("(no)") : driver) + " video driver";
}

KeyCode KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_w: return KeyCode::W;
    case SDLK_a: return KeyCode::A;
    case SDLK_s: return KeyCode::S;
    case SDLK_d: return KeyCode::D;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back button
    case SDLK_RETURN: return KeyCode::Return;
    default: return KeyCode::None;
  }
}

// Owns the window and the context; tears both down in the right order.
class Window {
 public:
  ~Window() {
    if (context_) sdl().SDL_GL_DeleteContext(context_);
    if (window_) sdl().SDL_DestroyWindow(window_);
    if (videoUp_) sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(const WindowSettings& s) {
    std::string missing;
    if (!Sdl(&missing)) {
      Log::Error("Window: cannot load SDL2: " + missing);
      return false;
    }
    if (sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("Window: cannot start video: ") + sdl().SDL_GetError());
      return false;
    }
    videoUp_ = true;
    if (std::string why = NoDisplay(); !why.empty()) {
      Log::Error("Window: no display to show a window on (" + why + ")");
      return false;
    }
    // ES 3.0 first: it is what phones have, and it keeps us honest on desktop.
    if (!TryContext(s, SDL_GL_CONTEXT_PROFILE_ES, 3, 0) && !TryContext(s, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3)) {
      Log::Error(std::string("Window: no OpenGL ES 3.0 or desktop GL 3.3 context: ") + sdl().SDL_GetError());
      return false;
    }
    if (std::string absent = LoadGl(sdl().SDL_GL_GetProcAddress); !absent.empty()) {
      Log::Error("Window: the OpenGL driver has no " + absent);
      return false;
    }
    sdl().SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);
    return true;
  }

  SDL_Window* window() const { return window_; }

 private:
  bool TryContext(const WindowSettings& s, int profile, int major, int minor) {
    if (context_) sdl().SDL_GL_DeleteContext(context_);
    if (window_) sdl().SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    sdl().SDL_GL_ResetAttributes();
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    sdl().SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    sdl().SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl().SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl().SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl().SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl().SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= s.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    window_ = sdl().SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!window_) return false;
    context_ = sdl().SDL_GL_CreateContext(window_);
    if (!context_) return false;
    return sdl().SDL_GL_MakeCurrent(window_, context_) == 0;
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoUp_ = false;
};

// SDL's window coordinates are points from the top-left; the engine's screen is
// pixels from the bottom-left.
Vec2 ToScreen(SDL_Window* w, float x, float y) {
  int ww = 1, wh = 1, pw = 1, ph = 1;
  sdl().SDL_GetWindowSize(w, &ww, &wh);
  sdl().SDL_GL_GetDrawableSize(w, &pw, &ph);
  float sx = static_cast<float>(pw) / static_cast<float>(ww);
  float sy = static_cast<float>(ph) / static_cast<float>(wh);
  return Vec2(x * sx, static_cast<float>(ph) - y * sy);
}

class EventPump {
 public:
  EventPump(Run& run, SDL_Window* w) : run_(run), window_(w), input_(InputState::Of(run)), fingers_(input_) {}

  /// Handles pending events; false once the window was closed.
  bool Pump() {
    SDL_Event e;
    while (sdl().SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT: OnWindow(e.window); break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input_.PointerDown(ToScreen(window_, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            input_.PointerUp(ToScreen(window_, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID)
            input_.PointerMove(ToScreen(window_, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: OnFinger(e.tfinger); break;
        case SDL_KEYDOWN:
          if (!e.key.repeat) input_.KeyDown(KeyOf(e.key.keysym.sym));
          break;
        case SDL_KEYUP: input_.KeyUp(KeyOf(e.key.keysym.sym)); break;
        default: break;
      }
    }
    return true;
  }

 private:
  void OnWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:  // a browser tab put in the background
        input_.ReleaseAll();
        fingers_.Forget();
        run_.SetApplicationPaused(true);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN: run_.SetApplicationPaused(false); break;
      default: break;
    }
  }

  // Every finger is a pointer of its own (FingerPointers); the first one down
  // is the primary pointer until it lifts.
  void OnFinger(const SDL_TouchFingerEvent& f) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // a mouse posing as a finger: the mouse events have it
    int pw = 1, ph = 1;
    sdl().SDL_GL_GetDrawableSize(window_, &pw, &ph);
    const auto phase = f.type == SDL_FINGERDOWN ? FingerPointers::Phase::Down
                       : f.type == SDL_FINGERUP ? FingerPointers::Phase::Up
                                                : FingerPointers::Phase::Move;
    fingers_.Touch(phase, static_cast<std::int64_t>(f.touchId), static_cast<std::int64_t>(f.fingerId), f.x, f.y, pw, ph);
  }

 public:
  bool closeRequested_ = false;

 private:
  Run& run_;
  SDL_Window* window_;
  InputState& input_;
  FingerPointers fingers_;
};

// Keeps to the game's frame-rate cap: waits out what is left of the frame.
void PaceFrame(Run& run, Uint64 frameStart) {
#ifdef __EMSCRIPTEN__
  // A page must not sleep: the browser's frame callback keeps the pace (web_host.cpp).
  (void)run;
  (void)frameStart;
  return;
#endif
  const double took = static_cast<double>(sdl().SDL_GetPerformanceCounter() - frameStart) /
                      static_cast<double>(sdl().SDL_GetPerformanceFrequency());
  const double pause = FramePauseSeconds(took, ApplicationState::Of(run).targetFrameRate);
  if (pause > 0) sdl().SDL_Delay(static_cast<Uint32>(pause * 1000.0));
}

}  // namespace

struct WindowHost::Impl {
  explicit Impl(Run& r) : run(r) {}
  Run& run;
  WindowSettings settings;
  std::unique_ptr<Window> window;
  std::unique_ptr<EventPump> pump;
  PixelImage last;
  Uint64 previous = 0;
  long frames = 0;
  bool open = false;
};

WindowHost::WindowHost(Run& run) : impl_(std::make_unique<Impl>(run)) {}
WindowHost::~WindowHost() { Close(); }
long WindowHost::framesRun() const { return impl_->frames; }

bool WindowHost::Open(const WindowSettings& settings) {
  Close();
  impl_->settings = settings;
  impl_->window = std::make_unique<Window>();
  if (!impl_->window->Open(settings)) {
    impl_->window.reset();
    return false;
  }
  ScreenState& screen = ScreenState::Of(impl_->run);
  InputState::Of(impl_->run);  // its fold must be registered before the first frame
  screen.hasGraphics = true;
  Log::Info(std::string("Window: ") + reinterpret_cast<const char*>(gl().glGetString(GL_VERSION)));
  impl_->pump = std::make_unique<EventPump>(impl_->run, impl_->window->window());
  impl_->previous = sdl().SDL_GetPerformanceCounter();
  impl_->frames = 0;
  impl_->open = true;
  return true;
}

bool WindowHost::Frame() {
  Impl& m = *impl_;
  if (!m.open || m.run.QuitRequested()) return false;
  // The size first: the frame's input and its driver (a recorder notes it) see the window as it is.
  ScreenState& screen = ScreenState::Of(m.run);
  int pw = 1, ph = 1;
  sdl().SDL_GL_GetDrawableSize(m.window->window(), &pw, &ph);
  screen.width = pw > 0 ? pw : 1;
  screen.height = ph > 0 ? ph : 1;
  if (!m.pump->Pump() || m.pump->closeRequested_) return false;
  FrameDriver* driver = m.settings.driver;
  if (driver && !driver->BeforeFrame(m.run)) return false;
  Uint64 now = sdl().SDL_GetPerformanceCounter();
  float dt = static_cast<float>(static_cast<double>(now - m.previous) / static_cast<double>(sdl().SDL_GetPerformanceFrequency()));
  m.previous = now;
  // The very first frame has no measured time; it gets the headless step.
  const float measured = m.frames == 0 ? kHeadlessFrameSeconds : ClampFrameSeconds(dt);
  m.run.Frame(driver ? driver->FrameSeconds(measured) : measured);
  ++m.frames;
  // Kept every frame when asked for, because a close from the window manager
  // arrives after the last frame has already been presented.
  if (!m.settings.screenshotPath.empty()) m.last = ReadFramebuffer(screen.width, screen.height);
  sdl().SDL_GL_SwapWindow(m.window->window());
  PaceFrame(m.run, now);
  return true;
}

void WindowHost::Close() {
  Impl& m = *impl_;
  if (!m.open) return;
  m.open = false;
  if (!m.settings.screenshotPath.empty() && !m.last.rgba.empty() && WritePng(m.settings.screenshotPath, m.last))
    Log::Info("Screenshot: " + m.settings.screenshotPath);
  m.last = PixelImage{};
  ScreenState& screen = ScreenState::Of(m.run);
  for (auto& lost : screen.onGraphicsLost) lost();
  screen.hasGraphics = false;
  m.pump.reset();
  m.window.reset();
}

#ifndef __EMSCRIPTEN__
// (The browser's host, which hands its frames to the page, is web_host.cpp.)
int RunWindowed(Run& run, const WindowSettings& settings) {
  WindowHost host(run);
  if (!host.Open(settings)) return 1;
  while (!StopSignalled() && (settings.frames <= 0 || host.framesRun() < settings.frames))
    if (!host.Frame()) break;
  AcknowledgeStop();
  host.Close();
  return 0;
}
#endif

}  // namespace engine
