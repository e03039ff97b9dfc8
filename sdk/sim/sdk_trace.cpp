/*
 * Appends SDK calls and events to one list and answers queries by scanning it; Lines and CountText
 * both work on the one-line form that Text builds.
 */
#include "sdk/sim/sdk_trace.h"

#include "engine/core/time.h"

namespace sdk {

std::string TraceEntry::Text() const {
  std::string text = network + (kind == TraceKind::Call ? " call " : " event ") + name;
  if (!detail.empty()) text += " " + detail;
  return text;
}

void SdkTrace::Add(std::string network, TraceKind kind, std::string name, std::string detail) {
  entries_.push_back(TraceEntry{engine::Time::frameCount(), std::move(network), kind, std::move(name), std::move(detail)});
  // The listener gets a reference into entries_; a nested Add may reallocate the list, so it must
  // not use the reference after that.
  if (onAdd) onAdd(entries_.back());
}

std::vector<std::string> SdkTrace::Lines() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (auto& e : entries_) out.push_back(e.Text());
  return out;
}

int SdkTrace::Count(std::string_view network, std::string_view name) const {
  int n = 0;
  for (auto& e : entries_)
    if (e.network == network && e.name == name) ++n;
  return n;
}

std::string MaskedKey(const std::string& key) {
  // Short keys are masked whole, as showing four characters would reveal them; "abcdef" becomes
  // "**cdef".
  if (key.size() <= 4) return std::string(key.size(), '*');
  return std::string(key.size() - 4, '*') + key.substr(key.size() - 4);
}

int SdkTrace::CountText(std::string_view text) const {
  int n = 0;
  for (auto& e : entries_)
    if (e.Text() == text) ++n;
  return n;
}

}  // namespace sdk
