#include "scenes/house_setup.h"

#include <iostream>

#include "game/house/house_rules.h"

namespace scenes {

int RunHouseCheck(const std::string& path) { return house::RunHouseCheck(path, std::cout); }

}  // namespace scenes
