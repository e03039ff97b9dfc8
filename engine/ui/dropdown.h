#pragma once
// A dropdown: shows the selected option; a click opens the list of options
// over everything else, a press on an option selects it and closes the list, a
// press elsewhere just closes it. Changing the value calls onValueChanged with
// the new index.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine {

struct OptionData {
  std::string text;
  std::shared_ptr<Sprite> image;
};

class Dropdown : public Selectable, public IPointerClickHandler, public IUiDrawable {
 public:
  std::vector<OptionData> options;
  /// Called with the new index whenever the value changes (not by SetValueWithoutNotify).
  UIEvent<int> onValueChanged;
  /// Shows the selected option's text; when null the dropdown draws its caption itself.
  WeakRef<Text> captionText;
  float fontSize = 28;             ///< canvas units, caption and list
  float itemHeight = 0;            ///< canvas units per list row; 0: the dropdown's own height
  Color textColor{0.12f, 0.12f, 0.14f, 1.0f};
  Color listColor{0.97f, 0.97f, 0.98f, 1.0f};
  Color selectedItemColor{0.80f, 0.88f, 1.0f, 1.0f};

  /// Index of the selected option (0 when there are none).
  int value() const { return value_; }
  /// Selects `index` (clamped to the options); notifies when it changed.
  void setValue(int index);
  void SetValueWithoutNotify(int index);
  /// Removes every option; the value becomes 0 without a notification.
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& more);
  /// Text of the selected option ("" without options).
  std::string SelectedText() const;
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return expanded_; }

  void Start() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& eventData) override;
  void DrawUi(UiDrawContext& ctx) override;

  /// The open list's rectangle (pixels) and the option under a point (-1: none).
  UiRect ListRect() const;
  int OptionAt(Vec2 screenPoint) const;

 private:
  void Set(int index, bool notify);
  float RowPixels() const;
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace engine
