#include "game/house/house_reader.h"

#include <cstdio>

namespace house {

std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Reader::RangeText(Range range) {
  auto number = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return std::string(text);
  };
  return number(range.min) + " to " + number(range.max);
}

}  // namespace house
