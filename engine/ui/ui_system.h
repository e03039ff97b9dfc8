#pragma once
// The UI of a run: the font, the pointers' dispatch (Input phase) and the
// drawing of every active canvas through Dear ImGui draw lists (Render phase,
// over the 3D scene). Made by the first widget, canvas or event system that
// wakes up. Headless runs lay out and dispatch exactly the same; only the GPU
// drawing is skipped.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_life.h"

struct ImFont;
struct ImGuiContext;

namespace engine {

class Run;
class Canvas;
class Graphic;
class Dropdown;
class GameObject;
class Component;
struct IUiDrawable;

class UISystem {
 public:
  static UISystem& Of(Run& run);
  UISystem();
  ~UISystem();
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  /// The bundled font at its baked size (text scales it), or ImGui's own when the file is missing.
  ImFont* Font() const;

  /// Raycast-target graphics under `screenPoint`, topmost first.
  std::vector<Graphic*> RaycastAll(Vec2 screenPoint) const;
  /// The topmost raycast-target graphic's object under `screenPoint`, or nullptr.
  GameObject* TopmostAt(Vec2 screenPoint) const;
  /// Everything drawable in drawing order (bottom first), for active root
  /// canvases. Gathered anew by each call into a list the system keeps (a
  /// steady frame allocates nothing): the next call overwrites it.
  const std::vector<std::pair<Component*, IUiDrawable*>>& Drawables() const;

  Dropdown* OpenDropdown() const { return openDropdown_.Get(); }
  /// The dropdown whose list is open (it takes the next press), or nullptr.
  void SetOpenDropdown(Dropdown* d);

  /// UI draw calls of the last drawn frame.
  int lastDrawCalls() const { return lastDrawCalls_; }

 private:
  void Dispatch();
  void Draw();
  void Release();

  ImGuiContext* context_ = nullptr;
  WeakRef<Dropdown> openDropdown_;
  int lastDrawCalls_ = 0;
  mutable std::vector<Canvas*> canvases_;
  mutable std::vector<std::pair<Component*, IUiDrawable*>> drawables_;
  struct Gl;
  std::unique_ptr<Gl> gl_;
};

}  // namespace engine
