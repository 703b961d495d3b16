#include "app/LockPilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "game/locks/ElectroLockController.h"
#include "game/locks/FingerPrintLockController.h"
#include "game/locks/LockController.h"
#include "game/locks/LockScreens.h"
#include "game/locks/SimpleLockController.h"
#include "game/screens/ScreenProbe.h"
#include "game/ui/ScreensManager.h"

namespace app {
namespace {

constexpr float CircleShare = 0.3f;     // of the screen width: the radius the finger circles at
constexpr float MaxFingerTurn = 7.0f;   // degrees round the pick per frame
constexpr float MaxFingerSlide = 0.04f;  // of the screen width per frame, dragging the scanner
constexpr int DragFrames = 20;          // a plug's drag from its place to where it goes
constexpr int HoldFrames = 4;           // held still at the end, so the socket takes it
constexpr int SnapFrames = 15;          // after the release: the snap, and the lamps' answer
constexpr int NoVideoFrames = 60;       // after a skip tap: the lock still runs, so no video came

float Wrap180(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a - 180.0f;
}

glm::vec2 ScreenOf(eng::Scene& scene, const glm::vec3& world) {
  eng::Camera* camera = eng::Camera::Main(scene);
  return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(0.0f);
}

float ScreenWidth(eng::Scene& scene) {
  eng::Camera* camera = eng::Camera::Main(scene);
  return camera ? camera->PixelRect().z : 0.0f;
}

// The colour a renderer shows now, as a player would compare plugs and sockets.
std::optional<glm::vec4> ColourOf(eng::MeshRenderer* renderer) {
  if (!renderer || renderer->MaterialCount() == 0) return std::nullopt;
  const auto& material = renderer->DrawnMaterial(0);
  if (!material) return std::nullopt;
  return material->Color();
}

bool SameColour(const std::optional<glm::vec4>& a, const std::optional<glm::vec4>& b) {
  return a && b && glm::length(*a - *b) < 0.02f;
}

// A point to aim at inside the zone, on the pick's 0..360 scale (a zone past 360 is reached
// from below its end, since the bar does not wrap).
float AimOf(const game::OpenSimpleLockInfo& zone) {
  float lo = zone.OpeningAngle - 0.5f * zone.RangeAngle, hi = zone.OpeningAngle + 0.5f * zone.RangeAngle;
  return std::clamp(zone.OpeningAngle, std::max(lo, 0.0f), std::min(hi, 359.5f));
}

std::optional<eng::UiRect> ButtonOnScreen(const game::ScreenBase& screen, eng::Button* button) {
  if (!button || !screen.IsActive() || screen.IsHiding()) return std::nullopt;
  if (!button->GetNode().ActiveInHierarchy() || !button->IsInteractable()) return std::nullopt;
  auto* rect = button->GetNode().GetComponent<eng::RectTransform>();
  eng::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
  if (!canvas) return std::nullopt;
  eng::UiRect r = rect->CanvasRect();
  return eng::UiRect{canvas->CanvasToScreen(r.min), canvas->CanvasToScreen(r.max)};
}

}  // namespace

LockSight LockPilot::LookAtRunningLock(eng::Scene&) {
  LockSight sight;
  game::LockController* locks = game::LockController::OfCurrentLevel();
  if (!locks || !locks->IsRunning()) return sight;
  sight.lock = locks->CurrentLockController();
  auto* screens = game::ScreensManager::TryGetInstance();
  if (!sight.lock || !screens) return sight;
  for (const auto& popup : screens->ShowedPopups())
    if (popup && popup->IsActive()) return sight;  // the transition still covers it
  sight.tutorialClose = game::ProbeScreens().TutorialClose;
  auto* screen = screens->GetCurrentScreen<game::LockScreenBase>();
  if (!screen || !screen->IsActive() || screen->IsHiding()) return sight;
  eng::UiRaycaster* raycaster = screen->raycaster.Get();
  sight.screenUp = raycaster && raycaster->Enabled();
  if (sight.screenUp) sight.skipButton = ButtonOnScreen(*screen, screen->SkipButton());
  return sight;
}

void LockPilot::Down(eng::InputInjector& inject, glm::vec2 at) {
  _finger = at;
  inject.PointerDown(at);
  _down = true;
}

void LockPilot::Move(eng::InputInjector& inject, glm::vec2 to) {
  _finger = to;
  inject.PointerMove(to);
}

void LockPilot::Up(eng::InputInjector& inject) {
  if (!_down) return;
  inject.PointerUp(_finger);
  _down = false;
}

bool LockPilot::Tap(eng::InputInjector& inject, glm::vec2 at) {
  if (_sinceTap < TapGapFrames) return false;
  Down(inject, at);
  _releaseNext = true;
  return true;
}

void LockPilot::Reset() {
  _frames = 0;
  _fingerAngle = 90.0f;
  _gain = 0.0f;
  _lastStep = 0.0f;
  _plugRest.clear();
  _dragged = nullptr;
  _dragFrames = 0;
  _settle = 0;
  _skipTapped = false;
}

bool LockPilot::BeforeFrame(eng::Scene& scene, eng::InputInjector& inject) {
  ++_sinceTap;
  if (_releaseNext) {
    Up(inject);
    _releaseNext = false;
    _sinceTap = 0;
    return true;
  }
  LockSight sight = _look(scene);
  if (!sight.lock) {
    // The lock is over: the finger comes off before the level gets the pointer back.
    bool held = _down;
    Up(inject);
    _seen = nullptr;
    return held;
  }
  if (_seen.Get() != sight.lock) {
    Reset();
    _seen = sight.lock;
  }
  if (sight.tutorialClose && !_down) {
    Tap(inject, sight.tutorialClose->Center());  // read, and closed: the lock starts after it
    return true;
  }
  if (!sight.screenUp || sight.lock->IsEnded()) {
    Up(inject);
    return true;
  }
  ++_frames;
  switch (_play) {
    case LockPlay::Idle:
      break;
    case LockPlay::Skip:
      Skip(inject, sight);
      break;
    case LockPlay::Solve:
      if (auto* simple = dynamic_cast<game::SimpleLockController*>(sight.lock))
        Simple(scene, inject, *simple);
      else if (auto* electro = dynamic_cast<game::ElectroLockController*>(sight.lock))
        Electro(scene, inject, *electro);
      else if (auto* keypad = dynamic_cast<game::FingerPrintLockController*>(sight.lock))
        FingerPrint(scene, inject, *keypad);
      break;
  }
  return true;
}

void LockPilot::Skip(eng::InputInjector& inject, const LockSight& sight) {
  if (!_skipTapped) {
    if (sight.skipButton && Tap(inject, sight.skipButton->Center())) {
      _skipTapped = true;
      _frames = 0;
    }
    return;
  }
  if (_frames > NoVideoFrames && !_saidNoVideo && _notes) {
    std::fprintf(_notes, "crowdlock: --locks=skip: the skip video was not watched to the end; the lock runs out\n");
    _saidNoVideo = true;
  }
}

// --- the simple lock ---------------------------------------------------------------------------

void LockPilot::Simple(eng::Scene& scene, eng::InputInjector& inject, game::SimpleLockController& lock) {
  eng::Node* pick = lock.Pick();
  if (!pick || !lock.IsTimerActive()) return;
  const glm::vec2 centre = ScreenOf(scene, pick->Position());
  const float radius = CircleShare * ScreenWidth(scene);
  auto fingerAt = [&](float degrees) {
    float a = glm::radians(degrees);
    return centre + radius * glm::vec2(std::cos(a), std::sin(a));
  };
  const float angle = lock.CurrentAngle();
  if (!_down) {
    Down(inject, fingerAt(_fingerAngle));
    _lastPick = angle;
    _lastStep = 0.0f;
    return;
  }
  // How the pick answered the last turn of the finger tells which way and how far it follows.
  float answered = Wrap180(angle - _lastPick);
  if (std::fabs(_lastStep) > 0.5f && std::fabs(answered) > 0.1f) {
    float gain = answered / _lastStep;
    _gain = _gain == 0.0f ? gain : 0.5f * (_gain + gain);
  }
  _lastPick = angle;

  const std::vector<game::OpenSimpleLockInfo>& zones = lock.LockInfos();
  auto next = std::find_if(zones.begin(), zones.end(), [](const auto& z) { return !z.IsOpen; });
  if (next == zones.end()) {
    _lastStep = 0.0f;
    return;
  }
  float aim = AimOf(*next);
  float step = 0.0f;
  // Held while well inside the zone: its fill runs only while the arrow stays there.
  if (std::fabs(angle - aim) >= 0.4f * next->RangeAngle) {
    float wanted = Wrap180(aim - angle);
    if (_gain == 0.0f)
      step = MaxFingerTurn;  // a first turn, to see how the pick follows
    else
      step = std::clamp(wanted / _gain, -MaxFingerTurn, MaxFingerTurn);
  }
  _lastStep = step;
  if (step != 0.0f) {
    _fingerAngle += step;
    Move(inject, fingerAt(_fingerAngle));
  }
}

// --- the electro lock --------------------------------------------------------------------------

void LockPilot::Electro(eng::Scene& scene, eng::InputInjector& inject, game::ElectroLockController& lock) {
  const auto& plugs = lock.Plugs();
  const auto& sockets = lock.Sockets();
  if (_plugRest.empty())
    for (const auto& plug : plugs) _plugRest.push_back(plug ? plug->GetNode().Position() : glm::vec3(0.0f));

  if (eng::Node* plug = _dragged.Get()) {
    ++_dragFrames;
    if (_dragFrames <= DragFrames) {
      glm::vec2 from = ScreenOf(scene, plug->Position());
      glm::vec2 to = ScreenOf(scene, _dragTo);
      // Straight toward the target, a share of what is left each frame, so the plug arrives
      // however the lock scales the finger's movement.
      int left = DragFrames - _dragFrames + 1;
      Move(inject, _finger + (to - from) / float(left));
      return;
    }
    if (_dragFrames <= DragFrames + HoldFrames) return;
    Up(inject);
    _dragged = nullptr;
    _settle = SnapFrames;
    return;
  }
  if (_settle > 0) {
    --_settle;
    return;
  }

  auto holder = [&](const game::Connector* plug) -> const game::InputConnector* {
    for (const auto& s : sockets)
      if (s && s->CurrentConnector() == plug) return s.Get();
    return nullptr;
  };
  auto drag = [&](eng::Node& plug, glm::vec3 to) {
    Down(inject, ScreenOf(scene, plug.Position()));
    _dragged = &plug;
    _dragTo = to;
    _dragFrames = 0;
  };
  for (const auto& socketRef : sockets) {
    const game::InputConnector* socket = socketRef.Get();
    if (!socket || socket->CorrectlyConnected()) continue;
    eng::Node* point = socket->GetNode().FindChild("Point");
    glm::vec3 into = point ? point->Position() : socket->GetNode().Position();
    if (game::Connector* wrong = socket->CurrentConnector()) {
      // It lit nothing: back to where it lay, and the socket now shows the colour it wants.
      for (size_t i = 0; i < plugs.size(); ++i)
        if (plugs[i].Get() == wrong) drag(wrong->GetNode(), _plugRest[i]);
      return;
    }
    std::optional<glm::vec4> wants = ColourOf(socket->Renderer());
    game::Connector* match = nullptr;
    game::Connector* spare = nullptr;
    for (const auto& plugRef : plugs) {
      game::Connector* plug = plugRef.Get();
      if (!plug || holder(plug)) continue;
      if (SameColour(ColourOf(plug->Renderer()), wants)) match = plug;
      if (!spare) spare = plug;
    }
    // No plug shows the socket's colour: any free plug tries it and the socket shows its want.
    if (game::Connector* plug = match ? match : spare) drag(plug->GetNode(), into);
    return;
  }
}

// --- the fingerprint lock ----------------------------------------------------------------------

void LockPilot::FingerPrint(eng::Scene& scene, eng::InputInjector& inject, game::FingerPrintLockController& lock) {
  if (!lock.PrintsFound()) {
    game::FingerPrintFinder* finder = lock.Finder();
    game::FingerPrintButton* target = nullptr;
    for (const auto& key : lock.Buttons())
      if (key && key->IsTargetButton()) {
        target = key.Get();
        break;
      }
    if (!finder || !target) {
      Up(inject);
      return;
    }
    glm::vec2 to = ScreenOf(scene, target->GetNode().Position());
    if (!_down) {
      // The scanner comes to wherever the finger presses (its resting place may lie under the
      // banner, which would take the press): the finger goes down on the print itself.
      Down(inject, to);
      return;
    }
    // The finger slides to the next printed key and stays on it until the print is read.
    glm::vec2 d = to - _finger;
    float most = MaxFingerSlide * ScreenWidth(scene);
    if (glm::length(d) > most) d *= most / glm::length(d);
    if (glm::length(d) > 0.5f) Move(inject, _finger + d);
    return;
  }
  if (_down) {
    Up(inject);  // the scanner parks; the keys take taps from now on
    _sinceTap = 0;
    return;
  }
  if (lock.IsWrongPause() || _sinceTap < TapGapFrames) return;
  std::string code;
  for (const auto& cell : lock.Hints())
    if (cell) code += cell->Shown();
  const std::string& entered = lock.EnteredCode();
  auto capOf = [&](eng::Node& key) {
    eng::Node* cap = key.FindChild("Cap");
    return ScreenOf(scene, (cap ? cap : &key)->Position());
  };
  eng::Node* press = nullptr;
  if (entered == code) {
    if (auto* enter = lock.EnterButton()) press = &enter->GetNode();
  } else if (entered.size() < code.size() && code.compare(0, entered.size(), entered) == 0) {
    int digit = code[entered.size()] - '0';
    for (const auto& key : lock.Buttons())
      if (key && key->Index() == digit) press = &key->GetNode();
  } else if (auto* remove = lock.RemoveButton()) {
    press = &remove->GetNode();  // a digit that should not be there
  }
  if (press) Tap(inject, capOf(*press));
}

}  // namespace app
