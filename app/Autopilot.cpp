#include "app/Autopilot.h"

#include "app/LockPilot.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Scene.h"

namespace app {
namespace {

constexpr float DragShare = 0.1f;     // of the screen width
constexpr float PressHeight = 0.35f;  // of the screen height: the lower middle, where a thumb rests

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); }

// Near the point, or already beyond it on the leg that leads there. (Beyond it "along the next
// leg" would give up a corner as soon as the crowd drifted toward the side the path turns to,
// walking it into whatever the corner steers round.) The start point has no leading leg.
bool Reached(glm::vec3 crowd, const std::vector<glm::vec3>& path, size_t i) {
  if (Flat(crowd, path[i]) < Autopilot::ReachDistance) return true;
  const glm::vec3& from = i > 0 ? path[i - 1] : path[i];
  const glm::vec3& to = i > 0 ? path[i] : path[i + 1];
  glm::vec2 leg(to.x - from.x, to.z - from.z);
  glm::vec2 along(crowd.x - path[i].x, crowd.z - path[i].z);
  return glm::dot(leg, along) > 0.0f;
}

}  // namespace

glm::vec2 FingerToward(glm::vec2 pressPoint, float screenWidth, glm::vec3 from, glm::vec3 to) {
  glm::vec2 d(to.x - from.x, to.z - from.z);
  float length = glm::length(d);
  if (length < 1e-4f) return pressPoint;
  return pressPoint + (DragShare * screenWidth / length) * d;
}

std::string ResultLine(const LevelResult& r) {
  nlohmann::ordered_json line;
  line["level"] = r.number;
  line["name"] = r.name;
  line["result"] = r.result;
  line["finish_type"] = r.finishType;
  // Rounded to milliseconds so that equal runs print equal lines.
  line["play_time"] = std::round(r.playTime * 1000.0f) / 1000.0;
  line["finished_characters"] = r.finishedCharacters;
  line["lost_characters"] = r.lostCharacters;
  if (r.mainCurrency >= 0) line["main_currency"] = r.mainCurrency;
  if (!r.skin.empty()) line["skin"] = r.skin;
  return line.dump();
}

void Autopilot::CountLosses(const std::optional<LevelView>& level) {
  if (!level || level->waitingForPress) {
    _lastAccounted = -1;
    return;
  }
  const int accounted = level->crowdMembers + level->finishedCharacters;
  // Recruits raise the sum; only drops are losses. A revive's restored members count as back.
  if (_lastAccounted >= 0 && accounted < _lastAccounted) _lost += _lastAccounted - accounted;
  _lastAccounted = accounted;
}

void Autopilot::Print(const LevelResult& result) {
  std::fprintf(_out, "%s\n", ResultLine(result).c_str());
  std::fflush(_out);
  ++_levelsPlayed;
  if (result.result == "win") ++_levelsWon;
}

bool Autopilot::Tap(eng::InputInjector& inject, const std::optional<eng::UiRect>& button) {
  if (_tapping) {
    inject.PointerUp(_finger);
    _tapping = false;
    _clickFrame = 0;
    return true;
  }
  if (!button) return false;
  if (_clickFrame < TapGapFrames) return true;  // let the screen answer the last tap first
  _finger = button->Center();
  inject.PointerDown(_finger);
  _tapping = true;
  return true;
}

bool Autopilot::VisitShop(eng::InputInjector& inject, const LevelView& level) {
  if (_shop != Shop::BuyCheapest) return false;
  if (_scrollFrame >= 0) {
    // A slow drag up the grid, held still before the release so nothing is thrown.
    constexpr int MoveFrames = 20, HoldFrames = 10;
    ++_scrollFrame;
    if (_scrollFrame <= MoveFrames) {
      _finger = glm::mix(_scrollFrom, _scrollTo, static_cast<float>(_scrollFrame) / MoveFrames);
      inject.PointerMove(_finger);
    } else if (_scrollFrame > MoveFrames + HoldFrames) {
      inject.PointerUp(_finger);
      _scrollFrame = -1;
      _clickFrame = 0;
    }
    return true;
  }
  if (level.shopView) {
    if (!level.ownsCoinSkin && level.shopCheapestAffordable) {
      const eng::UiRect& target = *level.shopCheapestAffordable;
      const eng::UiRect& view = *level.shopView;
      if (target.min.y >= view.min.y && target.max.y <= view.max.y) return Tap(inject, target);
      if (_clickFrame < TapGapFrames) return true;
      // Below the view: drag the grid up by what is missing, at most most of the view.
      float missing = view.min.y - target.min.y + 0.1f * view.Height();
      if (target.max.y > view.max.y) missing = -(target.max.y - view.max.y + 0.1f * view.Height());
      const float step = glm::clamp(missing, -0.7f * view.Height(), 0.7f * view.Height());
      _scrollFrom = {view.Center().x, view.Center().y - 0.35f * step};
      _scrollTo = _scrollFrom + glm::vec2(0.0f, step);
      _finger = _scrollFrom;
      inject.PointerDown(_finger);
      _scrollFrame = 0;
      return true;
    }
    _shopVisited = true;
    return level.shopCloseButton ? Tap(inject, level.shopCloseButton) : true;
  }
  // In the menu: look into the shop once per visit until a coin skin is owned.
  if (_shopVisited || level.ownsCoinSkin || !level.shopButton) return false;
  _shopVisited = true;
  return Tap(inject, level.shopButton);
}

void Autopilot::BeforeFrame(eng::Scene& scene, glm::vec2 screenSize) {
  eng::InputInjector inject(eng::Input::Of(scene));
  ++_clickFrame;
  // Counted before the result is taken, so the frame that ends a level is counted too.
  std::optional<LevelView> level = _game->CurrentLevel(scene);
  if (!_awaitingStart) CountLosses(level);
  if (std::optional<LevelResult> done = _game->TakeFinishedLevel(scene)) {
    done->lostCharacters = _lost;
    _lost = 0;
    _lastAccounted = -1;
    _playingSince = -1.0;
    if (_pressed) inject.PointerUp(_finger);
    _pressed = false;
    _awaitingStart = true;
    // Printed once the next level waits in the menu: by then the win's coins are paid.
    _unprinted = *done;
    return;
  }
  if (level && _unprinted && level->waitingForPress) {
    _unprinted->mainCurrency = level->mainCurrency;
    if (_shop != Shop::None) _unprinted->skin = level->wornSkin;
    Print(*_unprinted);
    _unprinted.reset();
  }
  if (_tapping) {
    Tap(inject, std::nullopt);  // the release of this frame's tap
    return;
  }
  if (Finished()) return;
  if (!level) {
    // Without a level to wait for, the run would idle for ever.
    if (std::string why = _game->UnplayableReason(scene); !why.empty()) {
      std::fprintf(stderr, "crowdlock: %s\n", why.c_str());
      _nothingToPlay = _gaveUp = true;
    }
    return;
  }
  auto lift = [&] {
    if (!_pressed) return;
    inject.PointerUp(_finger);
    _pressed = false;
  };
  // A lock's screen is up: the lock pilot has the pointer (the crowd's finger is off by then).
  if (_lockPilot && !_pressed && _lockPilot->BeforeFrame(scene, inject)) return;
  if (level->reviveButton || level->declineButton) {
    if (_pressed) {
      lift();  // the drag ends first; the tap comes on a later frame
      return;
    }
    bool take = _revive == Revive::Take && level->videoReady && level->reviveButton;
    if (_revive == Revive::Take && !take && !_saidNoVideo) {
      std::fprintf(stderr, "crowdlock: --revive=take: no rewarded video can be shown (no ad network answers); declining\n");
      _saidNoVideo = true;
    }
    Tap(inject, take ? level->reviveButton : level->declineButton);
    return;
  }
  // The privacy consent at first start: agree, then accept.
  if (level->privacyToggle || level->privacyAccept) {
    lift();
    Tap(inject, level->privacyAccept ? level->privacyAccept : level->privacyToggle);
    return;
  }
  // Income waiting at start: collected.
  if (level->idleCollect) {
    lift();
    Tap(inject, level->idleCollect);
    return;
  }
  // The rate prompt over the win screen: five stars, then rate.
  if (level->rateStar || level->rateButton) {
    Tap(inject, level->rateButton ? level->rateButton : level->rateStar);
    return;
  }
  if (level->takeButton) {
    Tap(inject, level->takeButton);
    return;
  }
  if (level->offerSkipButton) {
    // A full progress bar's offer: the autopilot keeps the skin it wears.
    Tap(inject, level->offerSkipButton);
    return;
  }
  if (level->loseNextButton) {
    Tap(inject, level->loseNextButton);
    return;
  }
  if (level->waitingForPress || level->shopView) {
    lift();
    if (_unprinted) return;
    if (VisitShop(inject, *level)) return;
    if (level->startButton && Tap(inject, level->startButton)) {
      _nextHint = 0;
      _awaitingStart = false;
      _shopVisited = false;
    }
    return;
  }
  if (!level->playing || _awaitingStart) return;
  _pressPoint = glm::vec2(0.5f * screenSize.x, PressHeight * screenSize.y);
  const double now = scene.GetClock().time;
  if (_playingSince < 0.0) _playingSince = now;
  if (now - _playingSince > LevelTimeLimit) {
    LevelResult stuck{level->number, level->name, "unfinished", "", static_cast<float>(now - _playingSince),
                      level->finishedCharacters, _lost, level->mainCurrency};
    std::fprintf(_out, "%s\n", ResultLine(stuck).c_str());
    std::fflush(_out);
    lift();
    _gaveUp = true;
    return;
  }
  if (!level->dragArea || level->screensBlocked) {
    lift();  // the game screen is away (an offer, a lock): the finger comes back with it
    return;
  }
  if (!_pressed) {
    _finger = _pressPoint;
    inject.PointerDown(_finger);
    _pressed = true;
    return;
  }
  if (_steering == Steering::Straight) return;  // the finger stays where it pressed
  const std::vector<glm::vec3>& path = level->hintPath;
  while (_nextHint + 1 < path.size() && Reached(level->crowdPosition, path, _nextHint)) ++_nextHint;
  if (path.empty()) return;  // no hints: run straight ahead
  _finger = FingerToward(_pressPoint, screenSize.x, level->crowdPosition, path[_nextHint]);
  inject.PointerMove(_finger);
}

}  // namespace app
