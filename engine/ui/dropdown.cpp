/*
 * Keeps a selected index within a list of options, and opens, places, hit-tests and draws that
 * list. Index changes pass through Set, apart from the reset in ClearOptions, and the caption is
 * refreshed after each. Opening registers the dropdown with the UISystem and closing withdraws it.
 * ListRect and RowPixels serve both OptionAt and DrawUi, so the row drawn under a point is the row
 * picked there.
 */
#include "engine/ui/dropdown.h"

#include <imgui.h>

#include <algorithm>

#include "engine/core/run.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Dropdown::Set(int index, bool notify) {
  if (options.empty()) {
    value_ = 0;
    RefreshShownValue();
    return;
  }
  // With three options, index 7 selects 2 and index -1 selects 0.
  int clamped = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
  // Choosing the current option again ends here, so listeners hear only of real changes.
  if (clamped == value_) return;
  // Stored before the listeners run, so one that reads value() or the caption finds the new
  // selection.
  value_ = clamped;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::setValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back(OptionData{t, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

std::string Dropdown::SelectedText() const {
  if (value_ < 0 || value_ >= static_cast<int>(options.size())) return {};
  return options[static_cast<std::size_t>(value_)].text;
}

void Dropdown::RefreshShownValue() {
  if (Text* t = captionText.Get()) t->text = SelectedText();
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::Show() {
  // An empty dropdown never opens, as it would have no row to pick.
  if (!IsInteractable() || options.empty()) return;
  expanded_ = true;
  UISystem::Of(Run::Current()).SetOpenDropdown(this);
}

void Dropdown::Hide() {
  expanded_ = false;
  UISystem& ui = UISystem::Of(Run::Current());
  // Withdraws only its own registration, so hiding this dropdown cannot close another one that is
  // registered as open.
  if (ui.OpenDropdown() == this) ui.SetOpenDropdown(nullptr);
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // A disabled dropdown must not stay registered as the open one.
  if (expanded_) Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (expanded_) Hide();
  else Show();
}

float Dropdown::RowPixels() const {
  const RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return 40;
  // itemHeight is in canvas units and needs scaling; ScreenRect is already in pixels.
  return itemHeight > 0 ? itemHeight * rt->PixelScale() : rt->ScreenRect().height();
}

UiRect Dropdown::ListRect() const {
  const RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return {};
  UiRect own = rt->ScreenRect();
  const float h = RowPixels() * static_cast<float>(options.size());
  // Below the dropdown when it fits, above it otherwise.
  if (own.min.y - h >= 0 || own.max.y + h > static_cast<float>(Screen::height()))
    return UiRect{Vec2(own.min.x, own.min.y - h), Vec2(own.max.x, own.min.y)};
  // Reached only when the list would run off the bottom and fits above. On a 1280-pixel screen, a
  // dropdown from y 100 to 160 with three 60-pixel rows needs 180, so its list spans 160 to 340.
  return UiRect{Vec2(own.min.x, own.max.y), Vec2(own.max.x, own.max.y + h)};
}

int Dropdown::OptionAt(Vec2 p) const {
  UiRect list = ListRect();
  if (!list.Contains(p) || options.empty()) return -1;
  // Screen y grows upwards, so rows count down from the top edge: with the top at 340 and 60-pixel
  // rows, y 250 gives 90 / 60, row 1. The clamp holds a point right at the bottom edge to the last
  // row.
  int row = static_cast<int>((list.max.y - p.y) / RowPixels());
  return std::clamp(row, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::DrawUi(UiDrawContext& ctx) {
  const RectTransform* rt = GetComponent<RectTransform>();
  if (!rt || !ctx.font) return;
  const float s = rt->PixelScale();
  const float px = fontSize * s;
  UiRect own = rt->ScreenRect();
  Color tc = textColor;
  // Dims the caption and arrow only; the list rows below use textColor as it is.
  if (!interactable) tc = tc * colors.disabledColor;
  if (!captionText) {
    std::string caption = SelectedText();
    ctx.list->AddText(ctx.font, px, ImVec2(own.min.x + 14 * s, ctx.Y(own.center().y + px * 0.5f)), tc.ToPackedABGR(),
                      caption.c_str());
  }
  // The arrow.
  const float ax = own.max.x - 26 * s, ay = ctx.Y(own.center().y), aw = 9 * s;
  // Y runs downwards in ImGui, so the smaller y is the tip of an upward arrow, shown while the
  // list is open.
  if (expanded_)
    ctx.list->AddTriangleFilled(ImVec2(ax - aw, ay + aw * 0.5f), ImVec2(ax + aw, ay + aw * 0.5f), ImVec2(ax, ay - aw * 0.6f),
                                tc.ToPackedABGR());
  else
    ctx.list->AddTriangleFilled(ImVec2(ax - aw, ay - aw * 0.5f), ImVec2(ax + aw, ay - aw * 0.5f), ImVec2(ax, ay + aw * 0.6f),
                                tc.ToPackedABGR());
  if (!expanded_) return;
  UiRect list = ListRect();
  const float row = RowPixels();
  // The list goes to the foreground layer, not ctx.list, so that it covers other widgets. Within
  // it, the order is background, highlight, text, then border, each over the last.
  ctx.foreground->AddRectFilled(ImVec2(list.min.x, ctx.Y(list.max.y)), ImVec2(list.max.x, ctx.Y(list.min.y)),
                                listColor.ToPackedABGR(), 6 * s);
  for (std::size_t i = 0; i < options.size(); ++i) {
    float top = list.max.y - row * static_cast<float>(i);
    if (static_cast<int>(i) == value_)
      ctx.foreground->AddRectFilled(ImVec2(list.min.x, ctx.Y(top)), ImVec2(list.max.x, ctx.Y(top - row)),
                                    selectedItemColor.ToPackedABGR());
    // Half the spare height goes above the text: a 60-pixel row with 28-pixel text starts it 16
    // below the row's top.
    ctx.foreground->AddText(ctx.font, px, ImVec2(list.min.x + 14 * s, ctx.Y(top - (row - px) * 0.5f)),
                            textColor.ToPackedABGR(), options[i].text.c_str());
  }
  ctx.foreground->AddRect(ImVec2(list.min.x, ctx.Y(list.max.y)), ImVec2(list.max.x, ctx.Y(list.min.y)),
                          Color(0.6f, 0.6f, 0.65f, 1).ToPackedABGR(), 6 * s);
}

}  // namespace engine
