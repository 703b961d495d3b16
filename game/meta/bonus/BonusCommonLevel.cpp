/*
 * Ties a bonus level's markers to its life. Initialize wakes the connectors and files each target
 * with the connector of its type; those that carry a pick-up also go on a pending list, which
 * OnFrame watches until the pick-up is gone. Dispose undoes this in reverse, the base level last.
 */
#include "game/meta/bonus/BonusCommonLevel.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace game {

void BonusLevelConnectorTarget::Describe(eng::Fields& f) {
  f("Type", Type);
  f("Target", Target);
  f("Pickup", Pickup);
}

void BonusCommonLevel::Describe(eng::Fields& f) {
  CommonLevel::Describe(f);
  f("_worldObjectConnectors", _worldObjectConnectors);
  f("_connectorTargets", _connectorTargets);
}

void BonusCommonLevel::Initialize() {
  CommonLevel::Initialize();
  _pending.clear();
  for (const auto& entry : _worldObjectConnectors)
    if (WorldObjectConnector* connector = entry.Get()) {
      // Set before Initialize, so the connector already knows its level when it runs.
      connector->_level = this;
      connector->Initialize();
    }
  for (const BonusLevelConnectorTarget& entry : _connectorTargets) {
    auto* connector = GetWorldObjectConnector<TransformWorldObjectConnector>(entry.Type);
    if (!connector) {
      eng::Log::Error("bonus level '" + GetNode().Name() + "': no connector of type '" + entry.Type + "' for its targets");
      continue;
    }
    WorldObjectConnectorTransformTarget* target = entry.Target.Get();
    // An empty target is skipped quietly, while a missing connector above is logged.
    if (!target) continue;
    connector->AddTarget(target);
    if (entry.Pickup) _pending.push_back(entry);
  }
}

void BonusCommonLevel::Dispose() {
  _pending.clear();
  for (const auto& entry : _worldObjectConnectors)
    if (WorldObjectConnector* connector = entry.Get()) connector->Dispose();
  CommonLevel::Dispose();
}

// The first connector of the type wins; a second one of the same type is never found this way.
WorldObjectConnector* BonusCommonLevel::GetWorldObjectConnector(std::string_view type) const {
  for (const auto& entry : _worldObjectConnectors)
    if (WorldObjectConnector* connector = entry.Get(); connector && connector->Type() == type) return connector;
  return nullptr;
}

void BonusCommonLevel::OnFrame() {
  // The index moves on only when an entry stays, since erasing shifts the next one into its place.
  for (size_t i = 0; i < _pending.size();) {
    const BonusLevelConnectorTarget& entry = _pending[i];
    eng::Node* pickup = entry.Pickup.Get();
    if (pickup && pickup->ActiveInHierarchy()) {
      ++i;
      continue;
    }
    // Must come before the erase, because entry refers into _pending.
    if (auto* connector = GetWorldObjectConnector<TransformWorldObjectConnector>(entry.Type))
      connector->RemoveTarget(entry.Target.Get());
    _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

ENG_COMPONENT(BonusCommonLevel);

}  // namespace game
