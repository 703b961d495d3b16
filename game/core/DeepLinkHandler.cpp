/*
 * Matches an incoming key against a list of assets set in content and runs the one found. For a
 * resource link, a flag in the save store decides whether the reward is still to be granted.
 */
#include "game/core/DeepLinkHandler.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"

namespace game {

void DeepLinkImplementation::Describe(eng::Fields& f) { f("_key", _key); }

void ResourceDeepLinkImplementation::Describe(eng::Fields& f) {
  DeepLinkImplementation::Describe(f);
  f("_reward", _reward);
  f("_shouldUse", _shouldUse);
}

bool ResourceDeepLinkImplementation::IsCollected() const { return eng::SaveStore::Shared().Load<bool>(SaveKey(), false); }

void ResourceDeepLinkImplementation::Apply() {
  if (!IsCollected()) {
    // The reference accepts any asset, so the cast checks for the reward interface; an empty
    // reference ends in the error branch too.
    if (auto* reward = dynamic_cast<IDeepLinkReward*>(_reward.Get())) {
      reward->Collect();
      if (_shouldUse) reward->Use();
    } else {
      eng::Log::Error("Deep link '" + _key + "' has no reward to grant");
    }
  }
  eng::SaveStore::Shared().Save<bool>(SaveKey(), true);
}

void DeepLinkHandler::Describe(eng::Fields& f) { f("_implementations", _implementations); }

void DeepLinkHandler::HandleDeepLink(std::string_view value) {
  for (auto& implementation : _implementations) {
    // Empty entries are skipped, and a second entry with the same key is never reached.
    if (DeepLinkImplementation* i = implementation.Get(); i && i->Key() == value) {
      i->Apply();
      return;
    }
  }
}

ENG_ASSET(ResourceDeepLinkImplementation);
ENG_COMPONENT(DeepLinkHandler);

}  // namespace game
