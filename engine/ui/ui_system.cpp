#include "engine/ui/ui_system.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/platform/asset_paths.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/imgui_gl_renderer.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

/// Glyphs are baked once at this height and scaled for every text size.
constexpr float kBakedFontPixels = 48.0f;

// One font atlas for the whole process: baking it is the slow part, and every
// run (every test) would otherwise bake it again.
struct SharedFont {
  ImFontAtlas atlas;
  ImFont* font = nullptr;
  std::string path;  // the font file, or "" when it cannot be read (ImGui's own font then)
  bool built = false;
  std::shared_ptr<Texture2D> texture;
};

// The atlas before its font is added: a context can share it. The font file is
// looked for here, so that a missing one is told when the interface starts, but
// read only when the atlas is baked (three quarters of a megabyte a headless
// run has no use for).
SharedFont& UnbakedFontAtlas() {
  static SharedFont* shared = [] {
    auto* s = new SharedFont;
    const std::string path = RequireAsset("fonts/DejaVuSans.ttf");
    if (FILE* probe = std::fopen(path.c_str(), "rb")) {
      std::fclose(probe);
      s->path = path;
    }
    return s;
  }();
  return *shared;
}

// The atlas baked, the first time glyph metrics are wanted (a text laid out
// to be drawn or hit-tested); a headless run that never does so never bakes
// it. The texture is made when the interface is first drawn (FontTexture).
SharedFont& SharedFontAtlas() {
  SharedFont& s = UnbakedFontAtlas();
  if (!s.built) {
    static const ImWchar ranges[] = {
#include "engine/ui/font_glyph_ranges.inc"
        0};
    if (!s.path.empty()) {
      ImFontConfig cfg;
      cfg.OversampleH = 2;
      cfg.OversampleV = 1;
      s.font = s.atlas.AddFontFromFileTTF(s.path.c_str(), kBakedFontPixels, &cfg, ranges);
    }
    if (!s.font) {
      ImFontConfig fallback;
      fallback.SizePixels = kBakedFontPixels;
      s.font = s.atlas.AddFontDefault(&fallback);
    }
    s.atlas.Build();
    s.built = true;
  }
  return s;
}

// The atlas as a texture, made the first time it is drawn.
const std::shared_ptr<Texture2D>& FontTexture(SharedFont& font) {
  if (!font.texture) {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    font.atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    font.texture = std::make_shared<Texture2D>(w, h, "UI font");
    font.texture->SetPixels(pixels, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    font.atlas.SetTexID(static_cast<ImTextureID>(font.texture.get()));
  }
  return font.texture;
}

// The first object, from `start` up through its parents, that has an enabled
// component implementing T.
template <class T>
GameObject* HandlerObject(GameObject* start) {
  for (GameObject* o = start; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
    for (auto& c : o->components())
      if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return o;
  return nullptr;
}

template <class T, class F>
void Execute(GameObject* target, F&& call) {
  if (!target) return;
  std::vector<WeakRef<Component>> handlers;
  for (auto& c : target->components())
    if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
  for (auto& h : handlers)
    if (Component* c = h.Get())
      if (c->isActiveAndEnabled()) call(*dynamic_cast<T*>(c));
}

void Collect(GameObject* o, std::vector<std::pair<Component*, IUiDrawable*>>& out) {
  if (!o->activeInHierarchy()) return;
  for (auto& c : o->components())
    if (auto* d = dynamic_cast<IUiDrawable*>(c.get()))
      if (c->isActiveAndEnabled()) out.emplace_back(c.get(), d);
  for (Transform* child : o->transform()->children()) Collect(child->gameObject(), out);
}

}  // namespace

/// A draw list takes at most this many vertices before the next widget starts a
/// fresh one: indices are 16-bit, and OpenGL ES 3.0 has no base-vertex draws.
constexpr int kVerticesPerList = 40000;

struct UISystem::Gl {
  ImGuiGlRenderer renderer;
  // Kept from frame to frame so their storage is reused.
  std::vector<std::unique_ptr<ImDrawList>> lists;
  std::vector<ImDrawList*> order;
  std::unordered_map<const void*, std::shared_ptr<Texture2D>> textures;
};

UISystem& UISystem::Of(Run& run) { return run.State<UISystem>(); }

UISystem::UISystem() : gl_(std::make_unique<Gl>()) {
  Run& run = Run::Current();
  InputState::Of(run);    // folds before the dispatch
  RenderSystem::Of(run);  // clears and draws the scene before the UI
  SharedFont& font = UnbakedFontAtlas();
  context_ = ImGui::CreateContext(&font.atlas);
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  run.AddPhaseHook(hook_order::kUiDispatch, [this] { Dispatch(); });
  run.AddPhaseHook(hook_order::kRenderUi, [this] { Draw(); });
  ScreenState::Of(run).onGraphicsLost.push_back([this] { Release(); });
}

UISystem::~UISystem() {
  if (context_) ImGui::DestroyContext(context_);
}

ImFont* UISystem::Font() const { return SharedFontAtlas().font; }

void UISystem::SetOpenDropdown(Dropdown* d) {
  Dropdown* previous = openDropdown_.Get();
  openDropdown_ = d;
  if (previous && previous != d) previous->Hide();
}

const std::vector<std::pair<Component*, IUiDrawable*>>& UISystem::Drawables() const {
  Run::Current().FindObjectsOfType(canvases_);
  std::erase_if(canvases_, [](const Canvas* c) {
    const Transform* parent = c->transform()->parent();
    return parent && parent->gameObject()->GetComponentInParent<Canvas>();
  });
  // A stable insertion sort: there are a handful of canvases, and std::stable_sort takes a heap buffer.
  for (auto it = canvases_.begin(); it != canvases_.end(); ++it)
    std::rotate(std::upper_bound(canvases_.begin(), it, *it,
                                 [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; }),
                it, it + 1);
  drawables_.clear();
  for (Canvas* c : canvases_) Collect(c->gameObject(), drawables_);
  return drawables_;
}

std::vector<Graphic*> UISystem::RaycastAll(Vec2 p) const {
  std::vector<Graphic*> hits;
  for (auto& [component, drawable] : Drawables())
    if (auto* g = dynamic_cast<Graphic*>(component))
      if (g->raycastTarget && g->Raycast(p)) hits.push_back(g);
  std::reverse(hits.begin(), hits.end());
  return hits;
}

GameObject* UISystem::TopmostAt(Vec2 p) const {
  const auto& drawables = Drawables();
  for (auto it = drawables.rbegin(); it != drawables.rend(); ++it)
    if (auto* g = dynamic_cast<Graphic*>(it->first))
      if (g->raycastTarget && g->Raycast(p)) return g->gameObject();
  return nullptr;
}

void UISystem::Dispatch() {
  EventSystem* es = EventSystem::current();
  if (!es) return;
  const InputState& in = InputState::Of(Run::Current());
  auto topmost = [&](Vec2 at) { return TopmostAt(at); };
  es->primary_ = in.primaryPointer();

  // Whether a pointer other than `self` holds `object` (took its press or its drag).
  auto heldByAnother = [&](PointerId self, GameObject* object) {
    if (!object) return false;
    for (auto& [id, other] : es->pointers_)
      if (id != self && (other.data.pointerPress.Get() == object || other.data.pointerDrag.Get() == object)) return true;
    return false;
  };

  auto press = [&](EventSystem::Tracked& tr) {
    PointerEventData& ev = tr.data;
    ev.pressPosition = ev.position;
    ev.dragging = false;
    tr.swallowed = false;
    if (Dropdown* open = openDropdown_.Get()) {
      // An open list takes the press: an option is chosen, anywhere else closes it.
      int option = open->OptionAt(ev.position);
      open->Hide();
      if (option >= 0) open->setValue(option);
      tr.swallowed = true;
      return;
    }
    GameObject* over = topmost(ev.position);
    ev.pointerCurrentRaycast = over;
    GameObject* target = HandlerObject<IPointerDownHandler>(over);
    if (!target) target = HandlerObject<IPointerClickHandler>(over);
    GameObject* drag = HandlerObject<IDragHandler>(over);
    // One pointer per widget: a stick held by one thumb ignores the other.
    if (heldByAnother(ev.pointerId, target)) target = nullptr;
    if (heldByAnother(ev.pointerId, drag)) drag = nullptr;
    es->selected_ = HandlerObject<Selectable>(over);
    ev.pointerPress = target;
    ev.pointerDrag = drag;
    Execute<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(ev); });
  };

  auto release = [&](EventSystem::Tracked& tr) {
    PointerEventData& ev = tr.data;
    if (!tr.swallowed) {
      GameObject* target = ev.pointerPress.Get();
      Execute<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(ev); });
      GameObject* clickTarget = HandlerObject<IPointerClickHandler>(topmost(ev.position));
      if (target && clickTarget == target)
        Execute<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(ev); });
    }
    ev.pointerPress = nullptr;
    ev.pointerDrag = nullptr;
    ev.dragging = false;
    tr.swallowed = false;
  };

  for (const PointerView& p : in.pointers()) {
    const bool known = es->pointers_.count(p.id) != 0;
    EventSystem::Tracked& tr = es->pointers_[p.id];
    PointerEventData& ev = tr.data;
    ev.pointerId = p.id;
    if (!known) ev.position = p.position;
    ev.delta = p.position - ev.position;
    ev.position = p.position;
    // Pressed and released in one frame while still held: it went up, then down again.
    const bool liftedFirst = p.pressedThisFrame && p.releasedThisFrame && p.held;
    if (liftedFirst) release(tr);
    if (p.pressedThisFrame) press(tr);
    if (p.held && !tr.swallowed && ev.delta != Vec2(0, 0))
      if (GameObject* drag = ev.pointerDrag.Get()) {
        ev.dragging = true;
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(ev); });
      }
    if (p.releasedThisFrame && !liftedFirst) release(tr);
  }

  // Pointers that are gone are forgotten; the primary's last press is kept.
  for (auto it = es->pointers_.begin(); it != es->pointers_.end();) {
    const PointerView* p = in.pointer(it->first);
    if (it->first != es->primary_ && (!p || !p->held))
      it = es->pointers_.erase(it);
    else
      ++it;
  }
}

void UISystem::Draw() {
  Run& run = Run::Current();
  const ScreenState& screen = ScreenState::Of(run);
  if (!screen.hasGraphics) return;
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(screen.width), static_cast<float>(screen.height));
  io.DeltaTime = std::max(run.GetTime().unscaledDeltaTime, 1e-4f);
  SharedFont& font = SharedFontAtlas();
  const std::shared_ptr<Texture2D>& fontTexture = FontTexture(font);
  ImGui::NewFrame();  // sets up the shared draw data (full-screen clip, font)
  std::size_t used = 0;
  auto fresh = [&]() -> ImDrawList* {
    if (used == gl_->lists.size()) gl_->lists.push_back(std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData()));
    ImDrawList* l = gl_->lists[used++].get();
    l->_ResetForNewFrame();
    l->PushTextureID(font.atlas.TexID);
    l->PushClipRectFullScreen();
    return l;
  };
  auto& textures = gl_->textures;
  textures[fontTexture.get()] = fontTexture;
  UiDrawContext ctx;
  ImDrawList* foreground = fresh();
  ctx.list = fresh();
  ctx.foreground = foreground;
  ctx.font = font.font;
  ctx.screenHeight = static_cast<float>(screen.height);
  ctx.textures = &textures;
  for (auto& [component, drawable] : Drawables()) {
    if (ctx.list->VtxBuffer.Size > kVerticesPerList) ctx.list = fresh();
    drawable->DrawUi(ctx);
  }
  ImGui::EndFrame();

  std::vector<ImDrawList*>& order = gl_->order;
  order.clear();
  for (std::size_t i = 1; i < used; ++i) order.push_back(gl_->lists[i].get());
  order.push_back(foreground);
  ImDrawData data;
  data.Valid = true;
  data.DisplayPos = ImVec2(0, 0);
  data.DisplaySize = io.DisplaySize;
  data.FramebufferScale = ImVec2(1, 1);
  for (ImDrawList* l : order) {
    l->_PopUnusedDrawCmd();
    data.TotalVtxCount += l->VtxBuffer.Size;
    data.TotalIdxCount += l->IdxBuffer.Size;
  }
  data.CmdLists = order.data();
  data.CmdListsCount = static_cast<int>(order.size());
  lastDrawCalls_ = gl_->renderer.Render(run, data, textures);
  textures.clear();  // the frame is drawn: the widgets' textures need not be held any longer
  RenderSystem::Of(run).mutableStats().uiDrawCalls = lastDrawCalls_;
}

void UISystem::Release() { gl_->renderer.Release(); }

}  // namespace engine
