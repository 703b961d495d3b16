/*
 * Builds the puzzle from its settings and runs it in two phases that share one row of hint cells.
 * In the first, the finder's OnFrame raises OnCollideButton, KeyFound answers by starting a Scan,
 * and the scan's callback fills a cell and calls CheckPrints. When no cell is left at its default,
 * CheckPrints disposes the finder and turns on click tracking. From then on EnterPressed compares
 * the typed string with the code and either ends the game or starts a timed pause. The number of
 * hint cells also limits how many digits can be typed.
 */
#include "game/locks/FingerPrintLockController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/content/Clone.h"
#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/EventKeys.h"
#include "game/locks/LockScreens.h"
#include "game/locks/SegmentDisplay.h"
#include "game/services/HapticManager.h"
#include "game/triggers/ClickableButtonsController.h"
#include "game/ui/ScreensManager.h"

namespace game {

ENG_COMPONENT(FingerPrintButton);
ENG_COMPONENT(FingerPrintHintElement);
ENG_COMPONENT(FingerPrintFinder);
ENG_COMPONENT(FingerPrintLockController);

const int FingerPrintHintElement::Change = eng::Animator::StringToHash("Change");
const int FingerPrintLockController::Shake = eng::Animator::StringToHash("Shake");
const int FingerPrintLockController::PaperCompleteIdleAnimationName = eng::Animator::StringToHash("CompleteIdle");

// --- FingerPrintButton ---

void FingerPrintButton::Describe(eng::Fields& f) {
  ClickableGameButton::Describe(f);
  f("_fingerPrint", _fingerPrint);
}

// Hides the print until SetSettings shows it on the keys that carry a digit of the code.
void FingerPrintButton::OnCreated() {
  if (eng::Node* print = _fingerPrint.Get()) print->SetActive(false);
}

// Flag and print change together: KeyFound ignores a key without the flag, so switching it off
// after a scan keeps that key from being read again.
void FingerPrintButton::SwitchFingerPrintActivity(bool isActive) {
  _isTargetButton = isActive;
  if (eng::Node* print = _fingerPrint.Get()) print->SetActive(isActive);
}

// --- FingerPrintHintElement ---

void FingerPrintHintElement::Describe(eng::Fields& f) {
  f("_hintText", _hintText);
  f("_display", _display);
  f("_defaultSymbol", _defaultSymbol);
  f("_animator", _animator);
}

void FingerPrintHintElement::SetText() { SetText(_defaultSymbol, true); }

void FingerPrintHintElement::SetText(const std::string& text, bool isDefault) {
  _isDefault = isDefault;
  _shown = text;
  if (eng::Text* label = _hintText.Get()) label->SetText(text);
  if (SegmentDisplay* display = _display.Get()) display->Show(text.empty() ? ' ' : text[0]);
  // Placeholders set with isDefault true fire no trigger, so the change animation belongs to read
  // digits alone.
  if (!isDefault)
    if (eng::Animator* animator = _animator.Get()) animator->SetTrigger(Change);
}

// --- FingerPrintFinder ---

void FingerPrintFinder::Describe(eng::Fields& f) {
  f("_finderDistanceFromCamera", _finderDistanceFromCamera);
  f("_moveAcceleration", _moveAcceleration);
  f("_delayBetweenFinds", _delayBetweenFinds);
  f("_finderOffset", _finderOffset);
  f("_defaultPoint", _defaultPoint);
  f("_finishPoint", _finishPoint);
  f("_scanEffect", _scanEffect);
  f("_scanTime", _scanTime);
  f("_raycastsForwardsRoot", _raycastsForwardsRoot);
}

// The zero wait makes the first OnFrame search at once. The two subscriptions are undone in
// Dispose.
void FingerPrintFinder::Initialize() {
  auto& bus = EventsManager::Instance();
  bus.Subscribe(EventKeys::GameDraggingStart, this);
  bus.Subscribe(EventKeys::GameDraggingEnd, this);
  _working = true;
  _nextSearchIn = 0.0f;
  _currentDefaultPoint = _defaultPoint;
  if (eng::Node* effect = _scanEffect.Get()) effect->SetActive(false);
}

void FingerPrintFinder::Dispose() {
  _isDragging = false;
  StopAll();
  // OnFrame keeps moving the node even when the search is off, so changing the rest point is what
  // makes the scanner glide to its parking place.
  _currentDefaultPoint = _finishPoint;
  if (EventsManager* bus = EventsManager::TryGetInstance()) {
    bus->Unsubscribe(EventKeys::GameDraggingStart, this);
    bus->Unsubscribe(EventKeys::GameDraggingEnd, this);
  }
  if (eng::Node* effect = _scanEffect.Get()) effect->SetActive(false);
}

// Also turns the periodic search off, so a caller that wants it to go on must set _working again
// afterwards.
void FingerPrintFinder::StopAll() {
  _working = false;
  _scanKey = nullptr;
  _scanSuccess = nullptr;
  _scanElapsed = 0.0f;
}

void FingerPrintFinder::OnEvent(std::string_view eventKey, const EventParams&) {
  if (eventKey == EventKeys::GameDraggingStart) {
    if (eng::Node* effect = _scanEffect.Get()) effect->SetActive(true);
    _isDragging = true;
  } else if (eventKey == EventKeys::GameDraggingEnd) {
    _isDragging = false;
    if (eng::Node* effect = _scanEffect.Get()) effect->SetActive(false);
  }
}

FingerPrintButton* FingerPrintFinder::SearchOnce() const {
  eng::Node* root = _raycastsForwardsRoot.Get();
  auto* physics = GetScene().FindSystem<eng::PhysicsWorld>();
  if (!root || !physics) return nullptr;
  uint32_t mask = eng::PhysicsLayers::Project().Mask({"Character"});
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    eng::Node* child = root->Child(i);
    auto hit = physics->Raycast(child->Position(), child->Forward(), 10.0f, mask);
    if (!hit) continue;
    // The ray may hit a collider on a child of the key, so the key is looked for from the hit node
    // upwards.
    for (eng::Node* node = hit->node; node; node = node->Parent())
      if (auto* key = node->GetComponent<FingerPrintButton>()) return key;
    // A hit on something that is no key ends the search. If the first ray misses and the second
    // meets such a body, a third ray is not tried.
    return nullptr;
  }
  return nullptr;
}

// Drops any scan in progress together with its callback. Progress counts from the next OnFrame,
// and the periodic search stays off until the scan completes or breaks.
void FingerPrintFinder::Scan(FingerPrintButton& key, std::function<void()> success) {
  StopAll();
  _scanKey = &key;
  _scanSuccess = std::move(success);
  _scanElapsed = 0.0f;
}

void FingerPrintFinder::OnFrame() {
  float dt = GetScene().GetClock().deltaTime;
  if (eng::Camera* camera = eng::Camera::Main(GetScene())) {
    glm::vec3 target;
    if (_isDragging) {
      auto ray = camera->ScreenPointToRay(eng::Input::Of(GetScene()).PointerPosition());
      target = ray.PointAt(_finderDistanceFromCamera) + _finderOffset;
    } else {
      eng::Node* rest = _currentDefaultPoint.Get();
      target = rest ? rest->Position() : GetNode().Position();
      // At rest only x and y come from the rest point; z is taken at the finder's distance along
      // the ray through the screen origin.
      target.z = camera->ScreenPointToRay({0.0f, 0.0f}).PointAt(_finderDistanceFromCamera).z;
    }
    targetMovingPosition = target;
    glm::vec3 at = GetNode().Position();
    // Covers a share of the remaining gap each frame: with an acceleration of 12 and a frame of
    // 1/60 s, one fifth of it. The cap at 1 makes a frame longer than 1/12 s land on the target
    // instead of overshooting.
    GetNode().SetPosition(at + (target - at) * std::min(_moveAcceleration * dt, 1.0f));
  }

  if (FingerPrintButton* key = _scanKey.Get()) {
    HapticManager::Instance().Impact(HapticSettings::Instance().FingerprintLockScan());
    if (SearchOnce() != key) {  // moved off: the scan breaks, the search starts again
      StopAll();
      // StopAll has just cleared this flag; without setting it again no further key would be
      // found.
      _working = true;
      return;
    }
    _scanElapsed += dt;
    if (_scanElapsed >= _scanTime) {
      // The callback is moved out before StopAll clears it and is called last. It can reach
      // Dispose through CheckPrints, and setting _working after that would restart the search of a
      // parked scanner.
      auto success = std::move(_scanSuccess);
      StopAll();
      _working = true;
      _nextSearchIn = _delayBetweenFinds;
      if (success) success();
    }
    return;
  }
  if (!_working) return;
  _nextSearchIn -= dt;
  if (_nextSearchIn > 0.0f) return;
  _nextSearchIn = _delayBetweenFinds;
  // The finder does not judge whether the key is printed; KeyFound does, and starts the scan from
  // inside this event.
  if (FingerPrintButton* found = SearchOnce()) OnCollideButton(*found);
}

// --- FingerPrintLockController ---

void FingerPrintLockController::Describe(eng::Fields& f) {
  BaseLockController::Describe(f);
  f("AvailableNumbers", AvailableNumbers);
  f("_hintRoot", _hintRoot);
  f("_enteredCodeText", _enteredCodeText);
  f("_enteredCodeRoot", _enteredCodeRoot);
  f("_codeCellTemplate", _codeCellTemplate);
  f("_cellSpacing", _cellSpacing);
  f("_fingerPrintHintTemplate", _fingerPrintHintTemplate);
  f("_fingerPrintButtons", _fingerPrintButtons);
  f("_finderPrintFinder", _finderPrintFinder);
  f("_enterGameButton", _enterGameButton);
  f("_removeGameButton", _removeGameButton);
  f("_clickableButtonsController", _clickableButtonsController);
  f("_timeOfColorChanged", _timeOfColorChanged);
  f("_defaultColor", _defaultColor);
  f("_wrongColor", _wrongColor);
  f("_rightColor", _rightColor);
  f("_enteredCodeAnimator", _enteredCodeAnimator);
  f("_paperAnimator", _paperAnimator);
  f("_paperOutline", _paperOutline);
}

void FingerPrintLockController::SetSettings(const BaseLockSettings& settings) {
  BaseLockController::SetSettings(settings);
  const auto* prints = dynamic_cast<const FingerPrintLockSettings*>(&settings);
  if (!prints) return;
  std::vector<int> numbers;
  // Number n belongs to the key at place n - 1, so numbers without a key are dropped here and the
  // lookup by digit - 1 below stays in range. With six keys, 1 to 9 shrinks to 1 to 6.
  for (int n : AvailableNumbers)
    if (n >= 1 && size_t(n) <= _fingerPrintButtons.size()) numbers.push_back(n);
  for (size_t i = 0; i < _fingerPrintButtons.size(); ++i)
    if (FingerPrintButton* key = _fingerPrintButtons[i].Get()) {
      key->SetIndex(int(i) + 1);
      _subscriptions.push_back(key->OnDownEvent.Add([this](ClickableGameButton& k) { NumberPressed(k); }));
    }
  int count = std::max(prints->NumbersCount, 0);
  if (size_t(count) > numbers.size()) {
    eng::Log::Error("Fingerprint lock '" + GetNode().Path() + "' asks for a code of " + std::to_string(count) +
                    " digits but has " + std::to_string(numbers.size()) + " keys to print; the code has " +
                    std::to_string(numbers.size()));
    count = int(numbers.size());
  }
  std::string code;
  for (int i = 0; i < count; ++i) {
    // A picked number is erased, so it cannot be drawn again. From {1, 2, 3}, pick 1 gives digit
    // 2, shows the print on the second key and leaves {1, 3}.
    size_t pick = size_t(eng::Random::Shared().Range(0, int(numbers.size())));
    int digit = numbers[pick];
    // Each key stands for one character: 7 gives '7' and 10 gives '0'. KeyFound and NumberPressed
    // use the same mapping, so the three must change together.
    code += char('0' + digit % 10);
    if (FingerPrintButton* key = _fingerPrintButtons[size_t(digit - 1)].Get()) key->SwitchFingerPrintActivity(true);
    numbers.erase(numbers.begin() + long(pick));
    eng::Template* cellTemplate = _fingerPrintHintTemplate.Get();
    eng::Node* cellNode = cellTemplate ? eng::Clone(*cellTemplate, _hintRoot ? _hintRoot.Get() : &GetNode()) : nullptr;
    FingerPrintHintElement* cell = cellNode ? cellNode->GetComponentInChildren<FingerPrintHintElement>(true) : nullptr;
    // Without a usable template a bare element takes the cell's place, because EmptyNumbersCount
    // and CheckPrints need one cell per digit.
    if (!cell) {
      eng::Node* plain = GetScene().CreateNode("Hint" + std::to_string(i), _hintRoot ? _hintRoot.Get() : &GetNode());
      cell = plain->AddComponent<FingerPrintHintElement>();
    }
    cell->SetText();
    _createdHints.emplace_back(cell);
  }
  // Cells side by side, centred on their roots.
  auto place = [this, count](eng::Node& node, int i) {
    // Four cells at a spacing of 0.4 land at -0.6, -0.2, 0.2 and 0.6.
    node.SetLocalPosition({(float(i) - float(count - 1) / 2.0f) * _cellSpacing, 0.0f, 0.0f});
  };
  for (int i = 0; i < int(_createdHints.size()); ++i)
    if (_createdHints[size_t(i)]) place(_createdHints[size_t(i)]->GetNode(), i);
  if (eng::Template* cellTemplate = _codeCellTemplate.Get())
    if (eng::Node* root = _enteredCodeRoot.Get())
      for (int i = 0; i < count; ++i)
        if (eng::Node* node = eng::Clone(*cellTemplate, root)) {
          place(*node, i);
          _codeCells.emplace_back(node->GetComponentInChildren<SegmentDisplay>(true));
        }
  _currentCode = code;
  // Must follow the creation of the hint cells, whose count sets the number of underscores: four
  // cells show "____".
  SetEnteredCode("");
  if (FingerPrintFinder* finder = _finderPrintFinder.Get()) {
    _subscriptions.push_back(finder->OnCollideButton.Add([this](FingerPrintButton& key) { KeyFound(key); }));
    finder->Initialize();
  }
  if (ClickableGameButton* enter = _enterGameButton.Get())
    _subscriptions.push_back(enter->OnDownEvent.Add([this](ClickableGameButton&) { EnterPressed(); }));
  if (ClickableGameButton* remove = _removeGameButton.Get())
    _subscriptions.push_back(remove->OnDownEvent.Add([this](ClickableGameButton&) { RemovePressed(); }));
  TrackClicks(false);
  if (eng::Node* outline = _paperOutline.Get()) outline->SetActive(false);
}

void FingerPrintLockController::SetEnteredCode(std::string code) {
  _enteredCode = std::move(code);
  // With four places, "72" is shown as "72__". The max keeps a code longer than the row from
  // turning into a huge unsigned length.
  _codeShown = _enteredCode + std::string(size_t(std::max(EmptyNumbersCount(), 0)), '_');
  if (eng::Text* text = _enteredCodeText.Get()) text->SetText(_codeShown);
  for (size_t i = 0; i < _codeCells.size(); ++i)
    if (SegmentDisplay* cell = _codeCells[i].Get()) cell->Show(i < _codeShown.size() ? _codeShown[i] : ' ');
}

void FingerPrintLockController::SetCodeColor(const eng::Color& color) {
  _codeColor = color;
  if (eng::Text* text = _enteredCodeText.Get()) text->SetColor(color);
  for (auto& cell : _codeCells)
    if (cell) cell->SetColor(color);
}

void FingerPrintLockController::TrackClicks(bool track) {
  if (ClickableButtonsController* clicks = _clickableButtonsController.Get()) {
    if (track)
      clicks->Initialize();
    else
      clicks->Dispose();
  }
}

void FingerPrintLockController::KeyFound(FingerPrintButton& key) {
  if (!key.IsTargetButton()) return;
  // The digit's place in the code is also the index of its hint cell: in "427" the key 2 is found
  // at 1 and fills the second cell.
  size_t at = _currentCode.find(char('0' + key.Index() % 10));
  if (at == std::string::npos || at >= _createdHints.size()) return;
  FingerPrintHintElement* cell = _createdHints[at].Get();
  if (!cell || !cell->IsDefault()) return;
  FingerPrintFinder* finder = _finderPrintFinder.Get();
  if (!finder) return;
  // The scan lasts many frames, so key and cell are held as Refs and checked again when it
  // completes.
  eng::Ref<FingerPrintButton> scanned(&key);
  eng::Ref<FingerPrintHintElement> hint(cell);
  finder->Scan(key, [this, scanned, hint] {
    FingerPrintButton* k = scanned.Get();
    FingerPrintHintElement* h = hint.Get();
    if (!k || !h) return;
    k->SwitchFingerPrintActivity(false);
    h->SetText(std::string(1, char('0' + k->Index() % 10)), false);
    CheckPrints();
    HapticManager::Instance().Impact(HapticSettings::Instance().FingerprintLockOpenNumber());
  });
}

void FingerPrintLockController::CheckPrints() {
  for (auto& cell : _createdHints)
    if (cell && cell->IsDefault()) return;
  if (FingerPrintFinder* finder = _finderPrintFinder.Get()) finder->Dispose();
  TrackClicks(true);
  if (eng::Node* outline = _paperOutline.Get()) outline->SetActive(true);
  if (eng::Animator* paper = _paperAnimator.Get()) paper->SetTrigger(PaperCompleteIdleAnimationName);
  // Set before the event is raised, so listeners already see PrintsFound() as true.
  _printsFound = true;
  OnPrintsFound();
}

void FingerPrintLockController::NumberPressed(ClickableGameButton& key) {
  // A full row takes no more digits, and the refused press raises no OnButtonClicked either.
  if (IsEnded() || EmptyNumbersCount() <= 0) return;
  if (auto* number = dynamic_cast<FingerPrintButton*>(&key)) SetEnteredCode(_enteredCode + char('0' + number->Index() % 10));
  OnButtonClicked();
}

void FingerPrintLockController::RemovePressed() {
  // The empty check also keeps size() - 1 from wrapping around.
  if (IsEnded() || _enteredCode.empty()) return;
  SetEnteredCode(_enteredCode.substr(0, _enteredCode.size() - 1));
}

void FingerPrintLockController::EnterPressed() {
  if (IsEnded()) return;
  // Countdown and presses stop for both outcomes; only the wrong branch brings them back, when its
  // pause runs out. A code typed in part counts as wrong.
  SetTimerActive(false);
  TrackClicks(false);
  if (_enteredCode == _currentCode) {
    SetCodeColor(_rightColor);
    EndGame(true, false);
    return;
  }
  if (eng::Animator* animator = _enteredCodeAnimator.Get()) animator->SetTrigger(Shake);
  SetCodeColor(_wrongColor);
  _wrongPause.Cancel();
  _wrongPause = DelayManager::Instance().ExecuteInTime(_timeOfColorChanged, [this] {
    // Clears the handle so that IsWrongPause() turns false.
    _wrongPause = {};
    if (IsEnded()) return;
    SetCodeColor(_defaultColor);
    SetTimerActive(true);
    SetEnteredCode("");
    TrackClicks(true);
  });
}

void FingerPrintLockController::OnFrame() {
  StepCountdown();
  // A code of no digits has nothing to find or type: it opens once the countdown runs.
  if (IsTimerActive() && _currentCode.empty() && !IsEnded()) EndGame(true, false);
}

// The finder is disposed here as well, since the lock can end before all prints are read and would
// otherwise leave it searching and subscribed.
void FingerPrintLockController::EndGame(bool isOpenLock, bool isSkipped) {
  _wrongPause.Cancel();
  BaseLockController::EndGame(isOpenLock, isSkipped);
  if (FingerPrintFinder* finder = _finderPrintFinder.Get()) finder->Dispose();
}

// The delayed call and the subscribed lambdas hold a plain this, so both are dropped before the
// controller goes.
void FingerPrintLockController::OnDestroyed() {
  _wrongPause.Cancel();
  _subscriptions.clear();
}

void FingerPrintLockController::ShowLockScreen() {
  if (ScreensManager* screens = ScreensManager::TryGetInstance()) screens->ShowScreen<FingerprintLockScreen>();
  BaseLockController::ShowLockScreen();
}

}  // namespace game
