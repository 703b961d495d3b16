#pragma once
// Settings and show data of the progress skins: the share each win (or progress video) adds
// and the texts and ad placements of the win screen's progress element, and what the win
// screen and the offer screen are shown with (the skin progress goes to).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/content/Asset.h"
#include "game/ui/ScreenTypes.h"

namespace game {

class DefaultSkinReward;

class ProgressSkinSettings : public eng::Asset {
 public:
  int32_t ProgressForAdd = 20;  // percent added per win and per progress video
  std::string ProgressTextFormat = "{0}%";
  std::string AddProgressAdPlacement = "add_skin_progress_screen";
  std::string AddSkinAdPlacement = "add_skin_screen";
  void Describe(eng::Fields& f) override;
};

// Show data that names the skin progress goes to (none: there is no skin to work on).
class IUiProgressSkinInfo {
 public:
  virtual ~IUiProgressSkinInfo() = default;
  virtual DefaultSkinReward* Reward() const = 0;
};

struct FinishWinScreenInfo : ScreenBaseShowInfo, IUiProgressSkinInfo {
  DefaultSkinReward* Skin = nullptr;
  DefaultSkinReward* Reward() const override { return Skin; }
};

struct CommonProgressSkinScreenInfo : ScreenBaseShowInfo, IUiProgressSkinInfo {
  DefaultSkinReward* Skin = nullptr;
  std::function<void()> Callback;  // the offer is over (taken or skipped)
  DefaultSkinReward* Reward() const override { return Skin; }
};

}  // namespace game
