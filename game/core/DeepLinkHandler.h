#pragma once
// Deep links: string keys handed in from outside that trigger an action. The handler runs
// the first implementation whose key matches; other values are ignored (a key is only ever
// compared, never used as a path or a command). A resource deep link grants its reward once
// per installation and remembers that under "<key>_deeplink_collected".
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/scene/Ref.h"
#include "game/core/SingletonComponent.h"

namespace game {

// What a resource deep link pays; the reward assets implement it.
class IDeepLinkReward {
 public:
  virtual ~IDeepLinkReward() = default;
  virtual void Collect() = 0;
  virtual void Use() = 0;
};

class DeepLinkImplementation : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override;
  virtual void Apply() = 0;
  const std::string& Key() const { return _key; }

  std::string _key;
};

class ResourceDeepLinkImplementation : public DeepLinkImplementation {
 public:
  static constexpr std::string_view CollectedPostfix = "_deeplink_collected";

  void Describe(eng::Fields& f) override;
  void Apply() override;
  bool IsCollected() const;
  std::string SaveKey() const { return _key + std::string(CollectedPostfix); }

  eng::Ref<eng::Asset> _reward;  // an asset that is an IDeepLinkReward
  bool _shouldUse = true;
};

class DeepLinkHandler : public SingletonComponent<DeepLinkHandler> {
 public:
  void Describe(eng::Fields& f) override;
  void HandleDeepLink(std::string_view value);

  std::vector<eng::Ref<DeepLinkImplementation>> _implementations;
};

}  // namespace game
