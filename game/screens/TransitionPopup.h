#pragma once
// TransitionPopup: a full-screen wipe that covers the game while something changes behind
// it. Its show animation raises "TransitionAnimationShowed" when the screen is covered; then
// the show information's ShowCallback runs, and the caller hides the popup when done. It
// blocks input from its show until its hide has finished. A popup that cannot animate
// covers at once and calls back on the next frame.
#include <functional>
#include <memory>

#include "game/core/DelayManager.h"
#include "game/core/EventsManager.h"
#include "game/ui/ScreenBase.h"

namespace game {

struct TransitionPopupShowInfo : ScreenBaseShowInfo {
  std::function<void()> ShowCallback;  // runs once the screen is covered
};

class TransitionPopup : public PopupBase, public IEventHandler {
 public:
  void Initialize(ScreenShowData data) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;
  void OnEvent(std::string_view eventKey, const EventParams& pars) override;
  void OnDestroyed() override;
  // The cover is complete and the callback has run for this show.
  bool IsCovering() const { return _covered; }

 private:
  void Covered();

  std::shared_ptr<const TransitionPopupShowInfo> _currentShowInfo;
  bool _subscribed = false;
  bool _covered = false;
  DelayHandle _coverCall;
  eng::Subscription _hidden;
};

}  // namespace game
