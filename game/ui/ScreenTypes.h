#pragma once
// What screens are told when they are shown and hidden, and the interfaces of a screen and
// of its parts (screen components). Screens with extra input derive their own show
// information from ScreenBaseShowInfo; it travels as a shared pointer because the screen
// keeps the last one it received.
#include <memory>

namespace game {

struct ScreenBaseShowInfo {
  virtual ~ScreenBaseShowInfo() = default;
  bool ShouldShowWithAnimation = true;
};
using ScreenShowData = std::shared_ptr<const ScreenBaseShowInfo>;

struct ScreenBaseHideInfo {
  bool IsCreationHide = false;          // the hide that follows creation
  bool ShouldHideWithAnimation = true;
  bool ShouldUnBlockUiOnHide = true;    // hiding also takes the blocker down
};

class IScreen {
 public:
  virtual ~IScreen() = default;
  virtual void Initialize(ScreenShowData data) = 0;
  virtual void Show() = 0;
  virtual void Hide(const ScreenBaseHideInfo& data) = 0;
};

// A part of a screen; the screen finds its parts when it is created and passes on the show
// information and the show and hide moments. Subscriptions made in Show are removed in Hide.
class IScreenComponent {
 public:
  virtual ~IScreenComponent() = default;
  virtual void Create() = 0;
  virtual void Initialize(const ScreenShowData& info) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace game
