#include "privacy/privacy_policy_manager.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/asset_paths.h"

namespace {

// Every occurrence of `word`, ordinal and case-sensitive, left to right; a
// replacement is not searched again.
std::string ReplaceAll(std::string text, std::string_view word, std::string_view with) {
  if (word.empty()) return text;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + with.size()))
    text.replace(at, word.size(), with);
  return text;
}

// The game's own policy: on the web the copy served beside the page (the
// packed assets are no address a browser can open); elsewhere the shipped
// file, as a file address ("" when missing).
std::string OwnPolicyAddress() {
  const std::string page = engine::Application::PageFileAddress("privacy_policy.html");
  if (!page.empty()) return page;
  const std::string path = engine::FindAsset("privacy/privacy_policy.html");
  if (path.empty()) return {};
  std::string address = "file://";
  for (char c : path) address += c == ' ' ? std::string("%20") : std::string(1, c);  // a folder name with spaces
  return address;
}

}  // namespace

std::array<std::string, PrivacyPolicyManager::kLinkCount> PrivacyPolicyManager::PartnerPages() {
  return {
      "https://policies.google.com/privacy",
      "https://support.google.com/admob/answer/6128543?hl=en",
      "https://www.facebook.com/privacy/policy/printable/",
      OwnPolicyAddress(),
      "https://www.applovin.com/privacy/",
      "https://vungle.com/privacy/",
      "https://www.is.com/privacy-policy/",
      "https://www.adcolony.com/privacy-policy/",
  };
}

void PrivacyPolicyManager::Awake() {
  Links = PartnerPages();
  TextChanger();
}

void PrivacyPolicyManager::TextChanger() {
  engine::Text* label = Txt.Get();
  if (!label) return;
  label->text = ReplaceAll(label->text, "ConsoleName", ConsoleName);
  label->text = ReplaceAll(label->text, "AppName", AppName);
  label->text = ReplaceAll(label->text, "ContactEmail", ContactEmail);
}

std::string PrivacyPolicyManager::LinkAddress(int index) const {
  if (index < 0 || index >= kLinkCount) return {};
  return Links[static_cast<std::size_t>(index)];
}

void PrivacyPolicyManager::OnPointerClick(engine::PointerEventData& eventData) {
  engine::Text* label = Txt.Get();
  if (!label) return;
  const int index = engine::TextUtilities::FindIntersectingLink(label, engine::Vec3(eventData.position, 0), nullptr);
  if (index == -1) return;
  engine::Log::Info(std::to_string(index));
  const std::string address = LinkAddress(index);
  if (address.empty()) {
    // A link beyond the table opens nothing; our own page missing from this install is told.
    if (index < kLinkCount) engine::Log::Warning("OpenURL (not opened): the game's own privacy notes are missing from this install");
    return;
  }
  engine::Application::OpenURL(address);
}
