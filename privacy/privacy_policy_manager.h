#pragma once
// The privacy policy screen's label: fills the placeholder words of its text
// from its settings when it is created, and opens the advertising partner's
// privacy page of a tapped link (link i stands for entry i of Links).

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_life.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"

class PrivacyPolicyManager : public engine::Component, public engine::IPointerClickHandler {
 public:
  static constexpr int kLinkCount = 8;

  engine::WeakRef<engine::Text> Txt;  ///< editor setting: the policy text with links and placeholders
  std::string AppName;                ///< editor setting: replaces "AppName"
  std::string ConsoleName;            ///< editor setting: replaces "ConsoleName"
  std::string ContactEmail;           ///< editor setting: replaces "ContactEmail"
  /// The partners' privacy pages by link order; filled when the component is created.
  std::array<std::string, kLinkCount> Links;

  void Awake() override;
  /// A tap on the label: the link under it is logged (its index) and its page opened.
  void OnPointerClick(engine::PointerEventData& eventData) override;

  /// The address opened for link `index`; "" for an index outside the table.
  std::string LinkAddress(int index) const;
  /// The fixed table: index 3 is the game's own privacy text shipped with it.
  static std::array<std::string, kLinkCount> PartnerPages();

 private:
  void TextChanger();
};
