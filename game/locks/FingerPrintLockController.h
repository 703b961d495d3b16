#pragma once
// The fingerprint lock: a keypad whose printed keys are the digits of a hidden code. The player
// first drags the scanner over the keys; held on a printed key for the scan time it reads the
// digit into its hint cell (so the player learns digits and order). With every print read the
// scanner parks, the paper lights and the keys take presses: digits, delete, enter. A right
// code opens the lock; a wrong one shakes red, freezes the countdown for a moment and clears.
//
// A code longer than the digits or keys available is cut to what there is (logged); a code of
// no digits opens the lock as soon as its countdown starts; the wrong-code pause ends with the
// lock, so it never restarts the countdown of an ended lock.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/Color.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/core/DelayManager.h"
#include "game/core/EventsManager.h"
#include "game/locks/BaseLockController.h"
#include "game/triggers/ClickableGameButton.h"

namespace eng {
class Animator;
class Node;
class Template;
class Text;
}  // namespace eng

namespace game {

class CameraController;
class ClickableButtonsController;
class SegmentDisplay;

class FingerPrintButton : public ClickableGameButton {
 public:
  int Index() const { return _index; }
  void SetIndex(int index) { _index = index; }
  bool IsTargetButton() const { return _isTargetButton; }
  void SwitchFingerPrintActivity(bool isActive);

  void OnCreated() override;
  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<eng::Node> _fingerPrint;
  int _index = 0;
  bool _isTargetButton = false;
};

// One cell of the hint row: "_" until its digit is read.
class FingerPrintHintElement : public eng::Component {
 public:
  static const int Change;  // animator trigger "Change"

  void SetText();
  void SetText(const std::string& text, bool isDefault);
  bool IsDefault() const { return _isDefault; }
  const std::string& Shown() const { return _shown; }
  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<eng::Text> _hintText;
  eng::Ref<SegmentDisplay> _display;  // the 3D read-out, when there is one
  std::string _defaultSymbol = "_";
  eng::Ref<eng::Animator> _animator;
  bool _isDefault = true;
  std::string _shown;
};

// The scanner: follows the finger while it is down, searches the keys under it every little
// while, and reads a printed key it stays on for the scan time.
class FingerPrintFinder : public eng::Component, public IEventHandler {
 public:
  eng::Event<FingerPrintButton&> OnCollideButton;

  void Initialize();
  void Dispose();
  // Reads `key` if the scanner stays on it for the scan time; leaving it breaks the scan.
  void Scan(FingerPrintButton& key, std::function<void()> success);
  // One search along the rays; the key the first ray that hits anything lands on, if any.
  FingerPrintButton* SearchOnce() const;
  bool IsWorking() const { return _working; }
  bool IsScanning() const { return bool(_scanKey); }

  void OnEvent(std::string_view eventKey, const EventParams& pars) override;
  void OnFrame() override;
  void Describe(eng::Fields& f) override;

 private:
  void StopAll();

  float _finderDistanceFromCamera = 4.0f;
  float _moveAcceleration = 12.0f;
  float _delayBetweenFinds = 0.1f;
  glm::vec3 _finderOffset{0.0f};
  eng::Ref<eng::Node> _defaultPoint;
  eng::Ref<eng::Node> _finishPoint;
  eng::Ref<eng::Node> _scanEffect;
  float _scanTime = 0.6f;
  eng::Ref<eng::Node> _raycastsForwardsRoot;
  glm::vec3 targetMovingPosition{0.0f};
  bool _isDragging = false;
  eng::Ref<eng::Node> _currentDefaultPoint;
  bool _working = false;        // the periodic search runs
  float _nextSearchIn = 0.0f;
  eng::Ref<FingerPrintButton> _scanKey;
  float _scanElapsed = 0.0f;
  std::function<void()> _scanSuccess;
};

class FingerPrintLockController : public BaseLockController {
 public:
  static const int Shake;                          // "Shake"
  static const int PaperCompleteIdleAnimationName;  // "CompleteIdle"

  eng::Event<> OnButtonClicked;
  eng::Event<> OnPrintsFound;

  std::string_view CameraType() const override { return "OpenFingerPrintLock"; }
  std::string_view LoseType() const override { return "fingerprint_lock_lose"; }
  game::TutorialType TutorialType() const override { return TutorialType::OpenFingerprintLock; }

  void SetSettings(const BaseLockSettings& settings) override;
  void EndGame(bool isOpenLock, bool isSkipped) override;

  const std::string& CurrentCode() const { return _currentCode; }
  void SetCurrentCode(std::string code) { _currentCode = std::move(code); }
  const std::string& EnteredCode() const { return _enteredCode; }
  void SetEnteredCode(std::string code);
  int EmptyNumbersCount() const { return int(_createdHints.size()) - int(_enteredCode.size()); }
  // What the code display shows: the digits typed, then "_" per empty place.
  const std::string& CodeShown() const { return _codeShown; }
  const eng::Color& CodeColor() const { return _codeColor; }
  bool PrintsFound() const { return _printsFound; }
  bool IsWrongPause() const { return bool(_wrongPause); }
  const std::vector<eng::Ref<FingerPrintButton>>& Buttons() const { return _fingerPrintButtons; }
  ClickableGameButton* EnterButton() const { return _enterGameButton.Get(); }
  ClickableGameButton* RemoveButton() const { return _removeGameButton.Get(); }
  FingerPrintFinder* Finder() const { return _finderPrintFinder.Get(); }
  const std::vector<eng::Ref<FingerPrintHintElement>>& Hints() const { return _createdHints; }

  std::vector<int> AvailableNumbers{1, 2, 3, 4, 5, 6, 7, 8, 9};

  void OnFrame() override;
  void OnDestroyed() override;
  void Describe(eng::Fields& f) override;

 protected:
  void ShowLockScreen() override;

 private:
  void NumberPressed(ClickableGameButton& key);
  void RemovePressed();
  void EnterPressed();
  void KeyFound(FingerPrintButton& key);
  void CheckPrints();
  void TrackClicks(bool track);
  void SetCodeColor(const eng::Color& color);

  eng::Ref<eng::Node> _hintRoot;
  eng::Ref<eng::Text> _enteredCodeText;
  eng::Ref<eng::Node> _enteredCodeRoot;        // a cell per digit of the code, built there
  eng::Ref<eng::Template> _codeCellTemplate;   // a SegmentDisplay
  float _cellSpacing = 0.4f;                   // between hint cells and code cells
  eng::Ref<eng::Template> _fingerPrintHintTemplate;
  std::vector<eng::Ref<FingerPrintButton>> _fingerPrintButtons;
  eng::Ref<FingerPrintFinder> _finderPrintFinder;
  eng::Ref<ClickableGameButton> _enterGameButton;
  eng::Ref<ClickableGameButton> _removeGameButton;
  eng::Ref<ClickableButtonsController> _clickableButtonsController;
  float _timeOfColorChanged = 1.5f;
  eng::Color _defaultColor = eng::Color(1, 1, 1, 1);
  eng::Color _wrongColor = eng::Color(1, 0, 0, 1);
  eng::Color _rightColor = eng::Color(0, 1, 0, 1);
  eng::Ref<eng::Animator> _enteredCodeAnimator;
  eng::Ref<eng::Animator> _paperAnimator;
  eng::Ref<eng::Node> _paperOutline;
  std::vector<eng::Ref<FingerPrintHintElement>> _createdHints;
  std::vector<eng::Ref<SegmentDisplay>> _codeCells;
  std::string _enteredCode;
  std::string _currentCode;
  std::string _codeShown;
  eng::Color _codeColor = eng::Color(1, 1, 1, 1);
  bool _printsFound = false;
  DelayHandle _wrongPause;
  std::vector<eng::Subscription> _subscriptions;
};

}  // namespace game
