#pragma once
// What a lock needs of the screens that it does not own: the full-screen transition that
// hides the switch to and from the lock, and the tutorial screen. The screens code fills
// these in when it starts; until then the lock goes on at once (no cover, no tutorial), which
// is also what tests of the locks alone see.
#include <functional>

#include "game/locks/LockTypes.h"

namespace game {

struct LockPresenter {
  // Covers the screen, runs `behindCover` once covered, then uncovers.
  std::function<void(std::function<void()> behindCover)> Cover;
  // Shows the tutorial of `type`; its close button runs `onClosed`.
  std::function<void(TutorialType type, std::function<void()> onClosed)> ShowTutorial;

  void RunCovered(std::function<void()> behindCover) const {
    if (Cover)
      Cover(std::move(behindCover));
    else if (behindCover)
      behindCover();
  }

  static LockPresenter& Current() {
    static LockPresenter presenter;
    return presenter;
  }
};

}  // namespace game
