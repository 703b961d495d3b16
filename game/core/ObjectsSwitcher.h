#pragma once
// A pair of node lists, one shown and the other hidden by a flag. SwitchActivity acts only
// when the stored flag is unset, differs, or the call is forced.
#include <optional>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace game {

struct ObjectsSwitcher {
  std::vector<eng::Ref<eng::Node>> enabledObjects;   // on when the flag is true
  std::vector<eng::Ref<eng::Node>> disabledObjects;  // off when the flag is true

  void SwitchActivity(bool isEnabled, bool isForce = false) {
    if (!isForce && _isActive == isEnabled) return;
    _isActive = isEnabled;
    Apply(enabledObjects, isEnabled);
    Apply(disabledObjects, !isEnabled);
  }
  // Both lists to the same state; the flag is not remembered.
  void SwitchFullActivity(bool isEnabled) {
    Apply(enabledObjects, isEnabled);
    Apply(disabledObjects, isEnabled);
  }
  std::optional<bool> IsActive() const { return _isActive; }

  void Describe(eng::Fields& f) {
    f("enabledObjects", enabledObjects);
    f("disabledObjects", disabledObjects);
  }

 private:
  static void Apply(const std::vector<eng::Ref<eng::Node>>& nodes, bool active) {
    for (const auto& node : nodes)
      if (node) node->SetActive(active);
  }

  std::optional<bool> _isActive;  // none until first applied
};

}  // namespace game
