#pragma once
// The loader's second half: the parsed document's sections read into the house
// data (house_sections.cpp), apart from the parsing so each compiles on its own.

#include <nlohmann/json.hpp>

#include "game/house/house_data.h"
#include "game/house/house_reader.h"

namespace house {

/// What messages call the file's top level.
inline const std::string kTop = "house";

/// Reads every section of `root` into `h`; problems go to `r`.
void ReadAll(Reader& r, const nlohmann::json& root, HouseData& h);

}  // namespace house
