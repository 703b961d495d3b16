#pragma once
// The bonus level's root: a common level that owns world-object connectors and registers its
// targets with them when it is initialised - the finish under "Default", the coin piles
// under "Coins" - so the bonus screen's markers point at them. A target filed with a pick-up
// leaves its connector when that pick-up switches itself off (the coins once collected).
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"
#include "game/levels/common/CommonLevel.h"
#include "game/meta/markers/WorldObjectConnector.h"

namespace eng {
class Node;
}

namespace game {

struct BonusLevelTargetTypes {
  static constexpr const char* Coins = "Coins";
};

struct BonusLevelConnectorTarget {
  std::string Type = WorldObjectConnectorTypes::Default;
  eng::Ref<WorldObjectConnectorTransformTarget> Target;
  eng::Ref<eng::Node> Pickup;  // optional: once switched off, the target is taken off
  void Describe(eng::Fields& f);
};

class BonusCommonLevel : public CommonLevel {
 public:
  void Describe(eng::Fields& f) override;
  void OnFrame() override;
  void Initialize() override;
  void Dispose() override;
  using CommonLevel::GetWorldObjectConnector;
  WorldObjectConnector* GetWorldObjectConnector(std::string_view type) const override;

  std::vector<eng::Ref<WorldObjectConnector>> _worldObjectConnectors;
  std::vector<BonusLevelConnectorTarget> _connectorTargets;

 private:
  // Registered targets still waiting for their pick-up.
  std::vector<BonusLevelConnectorTarget> _pending;
};

}  // namespace game
