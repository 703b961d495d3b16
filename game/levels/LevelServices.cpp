#include "game/levels/LevelServices.h"

#include <nlohmann/json.hpp>

namespace game {

LevelServices& LevelServices::Current() {
  static LevelServices services;
  return services;
}

std::string AnalyticsParamsJson(const std::vector<AnalyticsParam>& params) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  for (const auto& param : params)
    std::visit([&](const auto& value) { line[param.Key] = value; }, param.Value);
  return line.dump();
}

}  // namespace game
